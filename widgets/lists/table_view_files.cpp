#include "widgets/lists/table_view_files.h"

#include <QHeaderView>
#include <QTableView>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "engine/foundation/texts/string_utilities.h"
#include "platform/file_replacement.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Headings are read as the header gives them: at most this many characters.
constexpr int kLongestListHeading = 255;

// A stored width: its leading number, 0 when there is none, taken modulo
// 65536 as the list's widths are.
int StoredColumnWidth(const std::string& piece) { return static_cast<std::uint16_t>(std::atoi(piece.c_str())); }

int ColumnCount(const QTableView& view) { return view.model() != nullptr ? view.model()->columnCount() : 0; }

}  // namespace

bool ExportTableViewToTextFile(const QTableView& view, const std::string& path) {
  const QAbstractItemModel* pModel = view.model();
  return ExportTableViewToTextFile(view, path, [pModel](int nRow, int nColumn) {
    return pModel->index(nRow, nColumn).data().toString();
  });
}

bool ExportTableViewToTextFile(const QTableView& view, const std::string& path,
                               const std::function<QString(int nRow, int nColumn)>& cellText) {
  // Written beside the target and moved over it when whole, so that a
  // failed export leaves the old file as it was.
  platform::CFileReplacement replacement(path);
  if (!replacement.IsOpen()) {
    return false;
  }
  std::ostream& file = replacement.GetStream();
  const QAbstractItemModel* pModel = view.model();
  std::vector<int> shown;
  for (int nColumn = 0; nColumn < ColumnCount(view); ++nColumn) {
    if (view.horizontalHeader()->sectionSize(nColumn) > 0) {
      shown.push_back(nColumn);
    }
  }
  // The last shown column ends the line, also when a hidden column follows
  // it, so that every row keeps a line of its own.
  const auto writeLine = [&file, &shown](const auto& textOf) {
    for (std::size_t n = 0; n < shown.size(); ++n) {
      file << utilities::ToUTF8(textOf(shown[n])) << (n + 1 < shown.size() ? '\t' : '\n');
    }
  };
  if (pModel != nullptr) {
    writeLine([pModel](int nColumn) {
      return pModel->headerData(nColumn, Qt::Horizontal).toString().left(kLongestListHeading);
    });
    for (int nRow = 0; nRow < pModel->rowCount(); ++nRow) {
      writeLine([&cellText, nRow](int nColumn) { return cellText(nRow, nColumn); });
    }
  }
  return replacement.Commit();
}

void SaveTableViewColumnWidths(const QTableView& view, const std::string& section, const std::string& entry) {
  utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return;
  }
  std::string text;
  for (int nColumn = 0; nColumn < ColumnCount(view); ++nColumn) {
    if (nColumn > 0) {
      text += ',';
    }
    text += std::to_string(view.horizontalHeader()->sectionSize(nColumn));
  }
  utilities::WriteProfileString(*pApplication, section, entry, text);
}

bool LoadTableViewColumnWidths(QTableView& view, const std::string& section, const std::string& entry) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return false;
  }
  const std::string text = utilities::ReadProfileString(*pApplication, section, entry, "");
  utilities::StringList pieces;
  const int nColumns = ColumnCount(view);
  if (text.empty() || utilities::SplitString(text, pieces, "\t,", false) != static_cast<std::size_t>(nColumns)) {
    return false;
  }
  for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
    view.horizontalHeader()->resizeSection(nColumn, StoredColumnWidth(pieces[static_cast<std::size_t>(nColumn)]));
  }
  return true;
}

}  // namespace ui
