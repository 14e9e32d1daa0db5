/*
 * Gathers what went wrong in rows, per kind of problem, and turns each kind that occurred into one
 * warning instead of one per row. Adding a problem raises its totals but notes the line only while
 * few are noted, so the list stays short however many rows fail. The text of the first row is
 * handed in separately, and the warnings are put together from both.
 */
#include "engine/io/import/reading/row_problems.h"

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {
namespace {

// A row quoted in a warning is cut to this length.
constexpr std::size_t kQuotedRowLength = 200;

// The key's sentence says what was done; the detail only counts and
// points, so that the message says it once.
struct SKindText {
  const char* key;
  // What the count counts, for one and for several.
  const char* one;
  const char* several;
  bool quotesRow;
};

std::string LinesText(const std::vector<std::uint64_t>& lines, std::uint64_t rows) {
  std::string text = lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  }
  return rows > lines.size() ? text + ", ..." : text;
}

}  // namespace

// A line equal to the last one noted is not noted again, but its count and row still add up.
void CRowProblems::Add(ERowProblem problem, std::uint64_t line, std::uint64_t count) {
  SKind& kind = m_aKinds[static_cast<std::size_t>(problem)];
  if (kind.m_anLines.size() < kLinesNamed && (kind.m_anLines.empty() || kind.m_anLines.back() != line)) {
    kind.m_anLines.push_back(line);
  }
  kind.m_nCount += count;
  ++kind.m_nRows;
}

// The first text that is not empty stays; later calls change nothing.
void CRowProblems::SetFirstRowText(ERowProblem problem, const std::string& text) {
  SKind& kind = m_aKinds[static_cast<std::size_t>(problem)];
  if (kind.m_sFirstRow.empty()) {
    kind.m_sFirstRow = std::string(utilities::CutUtf8(text, kQuotedRowLength));
  }
}

std::uint64_t CRowProblems::GetCount(ERowProblem problem) const {
  return m_aKinds[static_cast<std::size_t>(problem)].m_nCount;
}

bool CRowProblems::NamesNextLine(ERowProblem problem) const {
  return m_aKinds[static_cast<std::size_t>(problem)].m_anLines.size() < kLinesNamed;
}

std::vector<callbacks::general_exception> CRowProblems::MakeWarnings(std::uint64_t columns) const {
  // Indexed by the value of ERowProblem, as m_aKinds is, so the entries must keep the order of its
  // enumerators.
  const SKindText texts[kKinds] = {
      {"WARNING_IMPORT_ROWS_WITH_UNREADABLE_TIME_STAMP_SKIPPED", "row", "rows", true},
      {"WARNING_IMPORT_SCADA_ROWS_WITHOUT_TURBINE_ID_SKIPPED", "row", "rows", true},
      {"WARNING_IMPORT_ROWS_WITH_EXTRA_FIELDS_LEFT_OUT", "row", "rows", true},
      {"WARNING_IMPORT_ROWS_WITH_MISSING_FIELDS", "row", "rows", true},
      {"WARNING_IMPORT_VALUES_NOT_FINITE_READ_AS_MISSING", "value", "values", false},
  };
  std::vector<callbacks::general_exception> warnings;
  for (std::size_t i = 0; i < kKinds; ++i) {
    const SKind& kind = m_aKinds[i];
    if (kind.m_nCount == 0) {
      continue;
    }
    const auto problem = static_cast<ERowProblem>(i);
    std::string detail = std::to_string(kind.m_nCount) + " " + (kind.m_nCount == 1 ? texts[i].one : texts[i].several);
    if (problem == ERowProblem::EXTRA_FIELDS || problem == ERowProblem::MISSING_FIELDS) {
      detail += " against the file's " + std::to_string(columns) + " columns";
    }
    detail += ", " + LinesText(kind.m_anLines, kind.m_nRows);
    if (texts[i].quotesRow) {
      detail += "; the first: " + kind.m_sFirstRow;
    }
    warnings.emplace_back(texts[i].key, detail, 1);
  }
  return warnings;
}

}  // namespace aeolyx_engine_lib
