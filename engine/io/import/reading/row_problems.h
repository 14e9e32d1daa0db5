#pragma once
// What one reading pass met in the data rows that it could not take as
// written: per kind, how many rows (or values), the numbers of the first
// lines where it happened and the text of the first such row. They become
// the import's warnings, so that nothing is dropped or changed unseen.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {

enum class ERowProblem : std::int32_t {
  // The row's time stamp could not be read: the row is left out.
  UNREADABLE_TIME_STAMP,
  // A SCADA row without its turbine identifier: left out.
  NO_TURBINE_ID,
  // More fields than the file has columns: the values cannot be placed
  // and are left out, the time stamp stays.
  EXTRA_FIELDS,
  // Fewer fields than columns: the columns at the end are missing.
  MISSING_FIELDS,
  // A value that is not a finite number ("1e39", "-inf", "nan"): missing.
  NOT_FINITE_VALUE,
};

class CRowProblems {
 public:
  // The first lines of each kind that a warning names.
  static constexpr std::size_t kLinesNamed = 5;

  // `count` more of the kind on the 1-based line.
  void Add(ERowProblem problem, std::uint64_t line, std::uint64_t count = 1);
  // The text of the first row of a kind; kept only while none is kept.
  void SetFirstRowText(ERowProblem problem, const std::string& text);
  std::uint64_t GetCount(ERowProblem problem) const;
  // Whether the next one of the kind has its line named.
  bool NamesNextLine(ERowProblem problem) const;

  // One warning for each kind met; `columns` is the file's column count.
  std::vector<callbacks::general_exception> MakeWarnings(std::uint64_t columns) const;

 private:
  struct SKind {
    std::uint64_t m_nCount = 0;
    std::uint64_t m_nRows = 0;
    std::vector<std::uint64_t> m_anLines;
    std::string m_sFirstRow;
  };
  static constexpr std::size_t kKinds = 5;

  std::array<SKind, kKinds> m_aKinds;
};

}  // namespace aeolyx_engine_lib
