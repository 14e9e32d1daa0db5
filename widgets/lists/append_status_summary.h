#pragma once
// What older workbooks kept of an import or an append: one status line per
// file, read into entries that the append status list shows.

#include <cstdint>
#include <string>
#include <vector>

namespace LegacyFileOpen {
struct SLegacyImportResult;
}

namespace ui {

class CImportResults {
 public:
  CImportResults() = default;
  // The older record's result of one file, field by field.
  explicit CImportResults(const LegacyFileOpen::SLegacyImportResult& item);
  virtual ~CImportResults() = default;

  // Empty texts, -1 in every number: a negative count is not shown.
  void Reset();
  // A line of six pieces joined by "|" whose first piece is 0 or no
  // number: file name, state code, status text, description and time-step
  // count. Any other line leaves the entry reset and gives false.
  bool ParseLegacyStatusLine(const std::string& line);

  std::string m_strFileName;
  std::int32_t m_nStateCode = -1;
  std::string m_strStatus;
  std::int32_t m_nPercent = -1;
  std::string m_strDescription;
  std::int32_t m_nTimeSteps = -1;
};

class CAppendStatusSummary {
 public:
  virtual ~CAppendStatusSummary() = default;

  // One entry per path, named by its path below the folder all paths
  // share, in state 1.
  void SizeForFiles(const std::vector<std::string>& paths);

  std::vector<CImportResults> m_aResults;
};

}  // namespace ui
