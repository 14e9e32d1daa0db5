#pragma once
// What the program's lists keep outside themselves, for any table view
// whatever holds its cells: the shown columns written as a tab-separated
// text file, and the column widths stored in the user's profile.

#include <QString>

#include <functional>
#include <string>

class QTableView;

namespace ui {

// The headings, then one line per row, of the columns wider than 0: each
// value followed by a tab, the last of a line by a line break, written
// beside the file and moved over it when whole. False when the file cannot
// be written (an old file then stays as it was).
bool ExportTableViewToTextFile(const QTableView& view, const std::string& path);
// The same with the cells' texts from the caller (row and column of the
// view's model), for a list whose file takes other texts than it shows.
bool ExportTableViewToTextFile(const QTableView& view, const std::string& path,
                               const std::function<QString(int nRow, int nColumn)>& cellText);

// The widths of every column in pixels, joined by "," ("120,80,61"),
// under the profile's section and entry.
void SaveTableViewColumnWidths(const QTableView& view, const std::string& section, const std::string& entry);

// Applies stored widths split at every tab or comma when there are as
// many as columns (a piece that is no number gives 0); otherwise, and for
// a missing entry, changes nothing and answers false.
bool LoadTableViewColumnWidths(QTableView& view, const std::string& section, const std::string& entry);

}  // namespace ui
