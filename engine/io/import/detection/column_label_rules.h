#pragma once
// Column labels of logger files mix the measured quantity, the statistic
// and the height in short texts ("Avg_WS80m_SD"). Each import format types
// its columns with a list of label rules, each a regular expression for one
// measurement type or statistic subtype; the list also tells a file type by
// how many labels match. The height parser reads heights from labels.
// Labels are searched as UTF-8 text cut to 256 bytes; unit texts found in
// a label are escaped before they become part of a pattern.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CMemoryMappedImportFile;
class CNeighbourNames;
class CTextFileReadSettings;

struct SColumnLabelRule {
  // 0 for none.
  std::int32_t m_nMeasurementType = 0;
  std::int32_t m_nStatisticSubtype = 0;
  // ECMAScript.
  std::string m_sPattern;
};

class CColumnLabelRules {
 public:
  using Match = std::pair<STypeSubtypeKey, utilities::StringList>;

  CColumnLabelRules() = default;
  explicit CColumnLabelRules(std::vector<SColumnLabelRule> rules) : m_aRules(std::move(rules)) {}

  const std::vector<SColumnLabelRule>& GetRules() const { return m_aRules; }

  // With a type and a subtype given: whether the rule of that pair finds
  // its pattern in the label. Otherwise the first rule that agrees with
  // the given half and finds its pattern fills the missing half (false
  // when it has none). `groups`: the whole match and the groups. The first
  // rule of a pair is the one used for the pair.
  bool MatchLabel(const std::string& label, STypeSubtypeKey& pair, utilities::StringList& groups,
                  bool caseSensitive) const;
  // The labels in which the rule of the pair is found (case matters).
  std::uint64_t CountMatchingLabels(const std::vector<std::string>& labels, const STypeSubtypeKey& pair) const;
  // The same over the labels of every line from the file's label line to
  // its data start.
  std::uint64_t CountMatchingLabelsInFile(CMemoryMappedImportFile& file, const CTextFileReadSettings& settings,
                                          const STypeSubtypeKey& pair) const;
  // The type (subtype) of the rules found in the label; among several,
  // the last one with the longest captured text, or the first when no rule
  // captures.
  bool DetectMeasurementType(const std::string& label, std::int32_t& type) const;
  bool DetectStatisticSubtype(const std::string& label, std::int32_t& subtype, bool caseSensitive) const;
  // Every rule with a type that is found in the label, with its groups.
  bool FindAllMatches(const std::string& label, std::vector<Match>& matches, bool caseSensitive) const;
  // The subtype of a column without one, read from its label after the
  // longest neighbouring column name in it is removed ("Avg_WS80_SD" next
  // to "Avg_WS80" leaves "_SD"). A turbulence-intensity column is a mean.
  void DetectSubtypeForColumn(const CNeighbourNames& neighbours, SColumnDataAndMetaData& record) const;

 private:
  const SColumnLabelRule* FindRule(const STypeSubtypeKey& pair) const;
  // Matches of the rules selected by `kind` (type or subtype).
  template <typename Selector>
  bool DetectBest(const std::string& label, bool caseSensitive, Selector select, std::int32_t& value) const;

  std::vector<SColumnLabelRule> m_aRules;
};

// The names of a section's columns (a column's ID, or without one its label
// of the given row), so that the longest of them inside a label is found
// by looking up the label's pieces, not by comparing it with every column.
class CNeighbourNames {
 public:
  CNeighbourNames(const SectionColumnMap& columns, std::size_t row);

  // The longest name that the label contains, other than the label
  // itself; of equal lengths that of the first column. Empty when none.
  std::string FindLongestIn(const std::string& label) const;

 private:
  struct SHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  // Name -> the first column that has it.
  std::unordered_map<std::string, std::size_t, SHash, std::equal_to<>> m_mapFirstColumn;
  // The lengths of the names, longest first.
  std::vector<std::size_t> m_anLengths;
};

// The rules of the generic text format, built anew on every call: a
// measurement-type rule per quantity, then the four statistic rules. The
// order matters: where several rules could apply the first one wins.
CColumnLabelRules GetDefaultColumnLabelRules();

// No label row index: use the other rows.
inline constexpr std::size_t kNoLabelRow = static_cast<std::size_t>(-1);

// The height of a column from its label rows: the preferred row alone when
// it is a valid index, else every other row when there are at least two;
// a height without a unit is taken as metres. `speedDirection` belongs to
// the caller and is kept across the columns of a file. False, with the
// height and its text untouched, when none is found.
bool FindHeightInLabels(const std::vector<std::string>& rows, std::size_t preferredRow, std::string& heightText,
                        float& height, std::int32_t& heightUnit, bool& speedDirection);
// The height in one label: a number with a length unit ("80m", "30 ft"),
// a number after a speed or direction abbreviation ("WS80"), or the first
// number. `heightUnit` is the label's length unit, 0 for none.
bool ParseHeightFromLabel(const std::string& label, std::string& heightText, float& height, std::int32_t& heightUnit,
                          bool& speedDirection);

}  // namespace aeolyx_engine_lib
