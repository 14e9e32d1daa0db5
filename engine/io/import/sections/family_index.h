#pragma once
// The columns that hold a family when the columns of a section are
// grouped, by type and by the pieces of their labels, so that the
// candidates worth comparing with a column are found without comparing it
// with every column: grouping costs as much as the columns, not their
// square.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/import/sections/file_time_series_section.h"

namespace aeolyx_engine_lib {

class CFamilyIndex {
 public:
  // Up to this many candidates of agreeing type, a column has them all.
  static constexpr std::size_t kAllCandidatesUpTo = 64;

  // The columns that hold a family (0 or more) now.
  explicit CFamilyIndex(const SectionColumnMap& columns);

  // The columns whose family the column may join, in column order: those
  // whose type agrees with the column's (either type 0 agrees with any).
  // All of them up to kAllCandidatesUpTo; beyond, those the choice starts
  // from (the nearest earlier one of the column's type, the nearest earlier
  // one, the first), the nearest on either side, and those whose labels
  // share the most pieces with the column's label.
  std::vector<std::size_t> FindCandidates(std::size_t column, const SColumnDataAndMetaData& record) const;

 private:
  // The lists of the candidates that agree with the type: of that type and
  // of type 0, or every one for type 0.
  std::vector<const std::vector<std::size_t>*> ListsAgreeingWith(std::int32_t type) const;

  // Column -> its type, for every column that holds a family.
  std::unordered_map<std::size_t, std::int32_t> m_mapTypes;
  // Per type, in column order; all of them under the key kAnyType.
  std::unordered_map<std::int32_t, std::vector<std::size_t>> m_mapByType;
  // Three-character pieces of the labels -> the columns whose label has
  // the piece, in column order.
  std::unordered_map<std::string, std::vector<std::size_t>> m_mapPieces;
};

}  // namespace aeolyx_engine_lib
