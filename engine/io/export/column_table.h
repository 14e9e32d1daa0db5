#pragma once
// The table that the time-series, combined-data and RSD calibration exports
// share: a heading line, then one line per step of the row grid with an
// optional time stamp, one field per column and an optional flag field
// after each column. Each row is assembled in memory and written with one
// stream operation, so rows that the inclusion criterion drops cost no file
// output.

#include <map>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;
class CSmartSegment;
class CWorkbookExporter;

struct SColumnTableLayout {
  // The first field of the heading when time stamps are exported.
  std::string m_sTimeStampHeading;
  // Labels with the frame's nickname and "~" in front.
  bool m_bLabelsWithFrameName = false;
  // Values in the system's number format (no grouping) or the classic one.
  bool m_bSystemNumbers = false;
};

// The flag abbreviations of the flags that mark a column of the frame of
// the first column (the header notes' codes).
std::map<std::string, std::string> GetFlagAbbreviationsOfColumns(const CDataColumn& first);

// Writes the heading and the rows (at most 1002 in a preview) of the
// columns over the grid, with the exporter's settings and inclusion test.
void WriteColumnTable(CWorkbookExporter& exporter, const std::vector<CDataColumn*>& columns,
                      const CSmartSegment& rows, const SColumnTableLayout& layout,
                      const std::map<std::string, std::string>& abbreviations, bool preview);

}  // namespace aeolyx_engine_lib
