/*
 * Builds the entries of the append status list from an older record, from a stored status line or
 * from a list of paths. A line is split at "|" and its numbers are read leniently through
 * LegacyStatusNumber, while paths are shortened to what lies below their common folder.
 */
#include "widgets/lists/append_status_summary.h"

#include <cmath>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"

namespace ui {
namespace {

// Halves away from zero; a piece that is no number reads as 0.
std::int32_t LegacyStatusNumber(const std::string& piece) {
  const double value = utilities::StringToDouble(piece, false, 0.0);
  return static_cast<std::int32_t>(std::lround(value));
}

}  // namespace

CImportResults::CImportResults(const LegacyFileOpen::SLegacyImportResult& item)
    : m_strFileName(item.m_sFileName),
      m_nStateCode(item.m_nCode),
      m_strStatus(item.m_sText1),
      m_nPercent(item.m_nValue),
      m_strDescription(item.m_sText2),
      m_nTimeSteps(item.m_nCount) {}

void CImportResults::Reset() { *this = CImportResults(); }

bool CImportResults::ParseLegacyStatusLine(const std::string& line) {
  // Comes before any check, so a refused line leaves no old values, and an accepted one has
  // percentage -1.
  Reset();
  utilities::StringList pieces;
  utilities::SplitAtCharacter(line, pieces, '|', false);
  // The count is tested first because pieces[0] may not exist otherwise. Empty pieces count, so a
  // line without a description still has six.
  if (pieces.size() != 6 || LegacyStatusNumber(pieces[0]) != 0) {
    return false;
  }
  m_strFileName = pieces[1];
  m_nStateCode = LegacyStatusNumber(pieces[2]);
  m_strStatus = pieces[3];
  m_strDescription = pieces[4];
  m_nTimeSteps = LegacyStatusNumber(pieces[5]);
  return true;
}

void CAppendStatusSummary::SizeForFiles(const std::vector<std::string>& paths) {
  // Replaces all earlier entries, including their status and counts.
  m_aResults.assign(paths.size(), CImportResults());
  const std::string common = file_functions::GetCommonDirectory(paths);
  for (std::size_t n = 0; n < paths.size(); ++n) {
    std::string name = common.empty() ? paths[n] : file_functions::GetRelativePath(paths[n], common);
    // Drops a leading current-folder prefix in either separator style, so "./a.csv" becomes
    // "a.csv".
    if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0) {
      name.erase(0, 2);
    }
    m_aResults[n].m_strFileName = name;
    m_aResults[n].m_nStateCode = 1;
  }
}

}  // namespace ui
