/*
 * Works out from a column's label what the column measures, which statistic it holds and at what
 * height. Ordered lists of regular expressions are searched in the label, and where several rules
 * match, the detection functions compare the lengths of the captured texts. Subtype detection
 * first takes a neighbouring column's name out of the label, so the name index over the section's
 * columns has to be built before it. Height parsing uses no rules: it masks digits that belong to
 * channels, indexes and powers, then tries patterns from the strictest to the loosest. A flag
 * owned by the caller carries what one label showed to the next.
 */
#include "engine/io/import/detection/column_label_rules.h"

#include <algorithm>
#include <functional>
#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/foundation/texts/ascii_digit.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Heights that a number separated from its unit may give, in metres.
constexpr float kMaxSeparatedHeightInMetres = 300.0f;
// Labels are short; the patterns of the rules and of the height parser
// backtrack over the whole text, so a longer one is cut first.
constexpr std::size_t kMaxLabelLength = 256;

// Rule searches and height parsing take their text through this cut, so nothing beyond it can
// match or be captured: 100000 letters followed by "80m" give no height.
std::string BoundLabel(const std::string& label) { return std::string(utilities::CutUtf8(label, kMaxLabelLength)); }

// The whole text as a float: nothing left over and in range.
bool ConvertWhole(const std::string& text, float& value) {
  // The end check refuses texts that "[0-9.]+" can capture but that are not one number: "1.2.3"
  // stops after "1.2". On failure `value` keeps what it had, so a caller can go on with its next
  // pattern.
  float converted = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), converted);
  if (error != std::errc() || end != text.data() + text.size()) {
    return false;
  }
  value = converted;
  return true;
}

// The longest text of a match's groups (not the whole match); -1 when the
// pattern has no group.
std::ptrdiff_t LongestGroup(const utilities::StringList& groups) {
  // Signed, so that -1 (no group) stays apart from 0 (a group that captured nothing).
  std::ptrdiff_t longest = -1;
  for (std::size_t i = 1; i < groups.size(); ++i) {
    longest = std::max(longest, static_cast<std::ptrdiff_t>(groups[i].size()));
  }
  return longest;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
using utilities::IsDigit;
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the label has the word at `at`, letter case ignored.
bool HasWordAt(const std::string& label, std::size_t at, std::string_view word) {
  // `at` must not exceed the label's length, or the unsigned difference wraps; the callers pass an
  // index inside the label or the one right after it. `word` has to be in lower case, since only
  // the label's letters are folded.
  if (label.size() - at < word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (LowerAscii(label[at + i]) != word[i]) {
      return false;
    }
  }
  return true;
}

// The label with the digits that are never a height replaced by '#': the
// number of a logger channel ("Ch100", "CH4Avg", "Channel 3"), the index of
// an array element ("AirT_C(42)", "T[3]", "X(1,2)") and the power of a unit
// ("W/m^2", "W/m2").
std::string MaskNumbersThatAreNoHeights(std::string label) {
  // Digits are overwritten one for one, so the other characters keep their places and the height
  // text captured later is still the label's own. The '#' is neither digit nor point and so ends a
  // number for the height patterns.
  const auto mask = [&label](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (IsDigit(label[i])) {
        label[i] = '#';
      }
    }
  };
  for (std::size_t i = 0; i < label.size(); ++i) {
    const char c = label[i];
    // The letter check keeps the "ch" inside "Tech4" from counting as a channel. "Cheap2" passes
    // this line but is left alone below, because no digit follows the "Ch".
    if ((c == 'c' || c == 'C') && (i == 0 || !IsAsciiLetter(label[i - 1])) && HasWordAt(label, i, "ch")) {
      // One separator may stand before the number: in "Channel 3" j starts at 7, steps over the
      // blank to 8, and the 3 is masked.
      std::size_t j = i + (HasWordAt(label, i, "channel") ? 7 : 2);
      if (j < label.size() && (label[j] == ' ' || label[j] == '_' || label[j] == '#')) {
        ++j;
      }
      std::size_t end = j;
      while (end < label.size() && IsDigit(label[end])) {
        ++end;
      }
      if (end > j) {
        mask(j, end);
        // The loop's own increment then lands on the first character after the number.
        i = end - 1;
      }
    } else if ((c == '(' || c == '[') && i > 0 && (IsAsciiLetter(label[i - 1]) || IsDigit(label[i - 1]) ||
                                                   label[i - 1] == '_')) {
      const char close = c == '(' ? ')' : ']';
      // An index starts with a digit and holds only digits and commas up to the matching bracket.
      // "X(1,2)" is masked; in "WS(80m)" the scan stops at the m, so the height stays. A bracket
      // at the start of the label or after a blank is not taken for an index.
      std::size_t end = i + 1;
      while (end < label.size() && (IsDigit(label[end]) || (label[end] == ',' && end > i + 1))) {
        ++end;
      }
      if (end > i + 1 && end < label.size() && label[end] == close) {
        mask(i + 1, end);
        i = end;
      }
    } else if (c == '^') {
      // Without a digit right after the '^', as in "m^-1", the range is empty and nothing changes.
      std::size_t end = i + 1;
      while (end < label.size() && IsDigit(label[end])) {
        ++end;
      }
      mask(i + 1, end);
    } else if (c == '/') {
      // A squared or cubed unit of length or time below the line ("W/m2").
      for (const std::string_view unit : {"m", "s", "ft", "km"}) {
        const std::size_t power = i + 1 + unit.size();
        // Only a lone 2 or 3 is a power: the 2 of "W/m2" is masked, the 20 of "/m20" is not.
        if (HasWordAt(label, i + 1, unit) && power < label.size() && (label[power] == '2' || label[power] == '3') &&
            (power + 1 == label.size() || !IsDigit(label[power + 1]))) {
          mask(power, power + 1);
          break;
        }
      }
    }
  }
  return label;
}

bool IsIntegerShape(const std::string& text) {
  for (std::size_t entry = 0; entry < utilities::NumberStyles.size(); ++entry) {
    if (utilities::NumberStyles[entry].kind == 1 && utilities::MatchesNumberStyle(entry, text)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Both halves must be equal, a 0 included, so {type, 0} finds only a rule without a subtype. The
// pointer leads into m_aRules and is good only as long as that list stays as it is.
const SColumnLabelRule* CColumnLabelRules::FindRule(const STypeSubtypeKey& pair) const {
  for (const SColumnLabelRule& rule : m_aRules) {
    if (rule.m_nMeasurementType == pair.m_iType && rule.m_nStatisticSubtype == pair.m_iSubtype) {
      return &rule;
    }
  }
  return nullptr;
}

bool CColumnLabelRules::MatchLabel(const std::string& label, STypeSubtypeKey& pair, utilities::StringList& groups,
                                   bool caseSensitive) const {
  groups.clear();
  const std::string subject = BoundLabel(label);
  // A complete pair leaves nothing to fill, so its one rule decides and `pair` is not changed.
  if (pair.m_iType != 0 && pair.m_iSubtype != 0) {
    const SColumnLabelRule* rule = FindRule(pair);
    return rule != nullptr && utilities::RegexSearchGroups(subject, rule->m_sPattern, caseSensitive, groups) > 0;
  }
  for (const SColumnLabelRule& rule : m_aRules) {
    if ((pair.m_iType != 0 && rule.m_nMeasurementType != pair.m_iType) ||
        (pair.m_iSubtype != 0 && rule.m_nStatisticSubtype != pair.m_iSubtype)) {
      continue;
    }
    if (utilities::RegexSearchGroups(subject, rule.m_sPattern, caseSensitive, groups) == 0) {
      continue;
    }
    const bool fillsType = pair.m_iType == 0 && rule.m_nMeasurementType != 0;
    const bool fillsSubtype = pair.m_iSubtype == 0 && rule.m_nStatisticSubtype != 0;
    // A matching rule that adds nothing ends the search, and later rules are not tried: given {0,
    // mean}, a mean rule without a type matches and the answer is false. `groups` may then still
    // hold that match, so it means nothing after false.
    if (!fillsType && !fillsSubtype) {
      return false;
    }
    pair.m_iType = fillsType ? rule.m_nMeasurementType : pair.m_iType;
    pair.m_iSubtype = fillsSubtype ? rule.m_nStatisticSubtype : pair.m_iSubtype;
    return true;
  }
  return false;
}

std::uint64_t CColumnLabelRules::CountMatchingLabels(const std::vector<std::string>& labels,
                                                     const STypeSubtypeKey& pair) const {
  const SColumnLabelRule* rule = FindRule(pair);
  if (rule == nullptr) {
    return 0;
  }
  // A label counts once, however often the pattern occurs in it. As case matters, a pattern that
  // spells "ws" finds "ws60" but not "WS80".
  return static_cast<std::uint64_t>(std::count_if(labels.begin(), labels.end(), [rule](const std::string& label) {
    return utilities::RegexSearch(BoundLabel(label), rule->m_sPattern, true);
  }));
}

std::uint64_t CColumnLabelRules::CountMatchingLabelsInFile(CMemoryMappedImportFile& file,
                                                           const CTextFileReadSettings& settings,
                                                           const STypeSubtypeKey& pair) const {
  const char* labelLine = file.GetLabelLine();
  const char* dataStart = file.GetDataStart();
  if (labelLine == nullptr || dataStart == nullptr || labelLine == dataStart) {
    return 0;
  }
  const bool hasDelimiter = settings.m_cDelimiter.IsSet() && settings.m_cDelimiter.value != 0;
  std::uint64_t count = 0;
  CMemoryMappedImportFile::FieldList labels;
  // This moves the file's own cursor, which is not put back afterwards; a caller that reads on has
  // to position it again.
  file.MoveToLineAt(labelLine);
  while (!file.IsPastEnd() && file.GetCursor() < dataStart) {
    labels.clear();
    // Without a delimiter a line is not split, so the list stays empty and the line adds 0.
    if (hasDelimiter) {
      file.ReadLabelFields(settings, labels);
    }
    count += CountMatchingLabels(labels, pair);
    if (!file.MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return count;
}

// Collects the matches first and picks afterwards, since the longest capture is known only when
// all selected rules have been searched. The selector gives a rule's type or subtype, and 0 leaves
// the rule out. In "Vertical wind speed" the default speed rule captures just "speed" (5
// characters), because the greedy ".*" pushes the group as far right as it fits, while the
// vertical rule captures all 19 and wins. `value` is untouched when nothing matches.
template <typename Selector>
bool CColumnLabelRules::DetectBest(const std::string& label, bool caseSensitive, Selector select,
                                   std::int32_t& value) const {
  const std::string subject = BoundLabel(label);
  std::vector<std::pair<std::int32_t, utilities::StringList>> matches;
  utilities::StringList groups;
  for (const SColumnLabelRule& rule : m_aRules) {
    const std::int32_t selected = select(rule);
    if (selected == 0) {
      continue;
    }
    // Never null, since the search ends at `rule` itself at the latest. A second rule of a pair is
    // thus searched with the first one's pattern and adds the same match again.
    const SColumnLabelRule* first = FindRule({rule.m_nMeasurementType, rule.m_nStatisticSubtype});
    if (utilities::RegexSearchGroups(subject, first->m_sPattern, caseSensitive, groups) > 0) {
      matches.emplace_back(selected, groups);
    }
  }
  if (matches.empty()) {
    return false;
  }
  // The last match that captured the longest text; the first when none
  // captures.
  std::ptrdiff_t longest = -1;
  for (const auto& match : matches) {
    longest = std::max(longest, LongestGroup(match.second));
  }
  value = matches.front().first;
  if (longest >= 0) {
    // Overwriting in list order lets the last of equal lengths win: for "Solar" the default rules
    // of types 12, 15 and 14 capture 5 characters each, and the result is 14.
    for (const auto& match : matches) {
      const auto& g = match.second;
      if (std::any_of(g.begin() + 1, g.end(), [longest](const std::string& text) {
            return static_cast<std::ptrdiff_t>(text.size()) == longest;
          })) {
        value = match.first;
      }
    }
  }
  return true;
}

bool CColumnLabelRules::DetectMeasurementType(const std::string& label, std::int32_t& type) const {
  return DetectBest(label, false, [](const SColumnLabelRule& rule) { return rule.m_nMeasurementType; }, type);
}

bool CColumnLabelRules::DetectStatisticSubtype(const std::string& label, std::int32_t& subtype,
                                               bool caseSensitive) const {
  return DetectBest(label, caseSensitive, [](const SColumnLabelRule& rule) { return rule.m_nStatisticSubtype; },
                    subtype);
}

// The matches come in the order of the rule list, not of their places in the label. Rules that
// have only a subtype are passed over, and `matches` is empty after false.
bool CColumnLabelRules::FindAllMatches(const std::string& label, std::vector<Match>& matches,
                                       bool caseSensitive) const {
  matches.clear();
  const std::string subject = BoundLabel(label);
  utilities::StringList groups;
  for (const SColumnLabelRule& rule : m_aRules) {
    if (rule.m_nMeasurementType == 0) {
      continue;
    }
    const STypeSubtypeKey pair{rule.m_nMeasurementType, rule.m_nStatisticSubtype};
    if (utilities::RegexSearchGroups(subject, FindRule(pair)->m_sPattern, caseSensitive, groups) > 0) {
      matches.emplace_back(pair, groups);
    }
  }
  return !matches.empty();
}

// Copies the names, so columns renamed later need a new index. A row index beyond a column's label
// rows, kNoLabelRow included, falls back to the column's first label.
CNeighbourNames::CNeighbourNames(const SectionColumnMap& columns, std::size_t row) {
  for (const auto& [column, record] : columns) {
    std::string name = record.m_sColumnID;
    if (name.empty() && !record.m_asHeaderTexts.empty()) {
      name = row < record.m_asHeaderTexts.size() ? record.m_asHeaderTexts[row] : record.m_asHeaderTexts.front();
    }
    if (!name.empty()) {
      // The length has to be read before the name is moved into the map. try_emplace leaves an
      // existing entry alone, so a repeated name keeps the column met first.
      m_anLengths.push_back(name.size());
      m_mapFirstColumn.try_emplace(std::move(name), column);
    }
  }
  // std::unique drops only adjacent equals, so the sort must come first. The falling order lets
  // FindLongestIn stop at the first length that has a hit.
  std::sort(m_anLengths.begin(), m_anLengths.end(), std::greater<>());
  m_anLengths.erase(std::unique(m_anLengths.begin(), m_anLengths.end()), m_anLengths.end());
}

// Slides a window of each name length over the label and looks the piece up without building a
// string. For "Avg_WS80_SD" (11 characters) and name lengths 12, 11 and 8, the first two are
// skipped and the window at 0 finds "Avg_WS80".
std::string CNeighbourNames::FindLongestIn(const std::string& label) const {
  const std::string_view text(label);
  for (const std::size_t length : m_anLengths) {
    if (length >= text.size()) {
      continue;  // the label itself, or longer
    }
    const std::pair<const std::string, std::size_t>* best = nullptr;
    for (std::size_t start = 0; start + length <= text.size(); ++start) {
      const auto found = m_mapFirstColumn.find(text.substr(start, length));
      // The lower column wins, not the place in the label, so all windows of a length are tried
      // before returning.
      if (found != m_mapFirstColumn.end() && (best == nullptr || found->second < best->second)) {
        best = &*found;
      }
    }
    if (best != nullptr) {
      return best->first;
    }
  }
  return {};
}

void CColumnLabelRules::DetectSubtypeForColumn(const CNeighbourNames& neighbours,
                                               SColumnDataAndMetaData& record) const {
  if (record.m_nStatisticSubtype != 0 || record.m_sColumnID.empty()) {
    return;
  }
  // Settled without a look at the label; a unit that is already set is kept.
  if (record.m_nMeasurementType == ToCode(EMeasurementType::TI)) {
    record.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
    if (record.m_nUnits == 0) {
      record.m_nUnits = ToCode(EUnit::UNITLESS);
    }
    return;
  }
  const std::string& label = record.m_sColumnID;
  // Statistic words in a neighbour's name would mislead the search. In the whole "Avg_WS80_SD" the
  // default rules capture "Avg" (3 characters) and "SD" (2), which gives the mean; with "Avg_WS80"
  // taken out, "_SD" is left and gives the deviation.
  const std::string neighbour = neighbours.FindLongestIn(label);
  std::int32_t subtype = 0;
  if (!neighbour.empty()) {
    const std::string rest = utilities::ReplaceAll(label, neighbour, "");
    if (DetectStatisticSubtype(rest, subtype, false)) {
      record.m_nStatisticSubtype = subtype;
      return;
    }
  }
  // Reached without a neighbour, or when the rest names no statistic. Without a match here the
  // subtype stays 0.
  if (DetectStatisticSubtype(label, subtype, false)) {
    record.m_nStatisticSubtype = subtype;
  }
}

// The tail after the quantity words takes in a height, so "WS(80m)" is captured whole and counts
// as longer. "v[0-9]\b" wants the word to end after one digit: "V1" fits, "V12" and "V1_Avg" do
// not. "min" must be followed by a non-letter or the end, which keeps "Minute" out. DetectBest
// gives equal lengths to the later rule, so moving an entry can change results.
CColumnLabelRules GetDefaultColumnLabelRules() {
  return CColumnLabelRules({
      {3, 0,
       R"(^.*((?:windgeschwindigkeit|wind speed|velocity|speed|anem|wspd|spd|ws|v[0-9]\b)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {4, 0,
       R"(^.*((?:vertical wind speed|vertical|vertws|vspeed|z-wind|vspd|vert|vws)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {5, 0,
       R"(^.*((?:windvane|direction|nacelle position|vane|yaw|dir|wd)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {6, 0,
       R"(^.*((?:temperature|temp|tmp|AvgTe|airT|T_mean|T[0-9]+)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      // "pressão" once with the Latin-1 byte and once in UTF-8.
      {7, 0,
       "^.*((?:pressure|press\xE3o|press\xC3\xA3o|baro|airP|BP|B[0-9]+)(?:[_]?[0-9(\\[](?:m|ft)*[)\\]]*)*).*$"},
      {8, 0,
       R"(^.*((?:humidade[ _]?relativa|humidity|%rh|rh)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {16, 0,
       R"(^.*((?:battery|volt|batt)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {12, 0,
       R"(^.*((?:global|solar|pyra|ghi)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {15, 0,
       R"(^.*((?:direct|solar|pyra|dni)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {14, 0,
       R"(^.*((?:diffuse|solar|pyra)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {11, 0,
       R"(^.*((?:density)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {1, 0,
       R"(^(?:(.*(?:availability|reliability|vertrel @|quality|SNRMIN|avail\.).*)|(.*(?:\b|_)(?:count|SNR|qual|flag)(?:\b|_).*)|(.*_flags))$)"},
      {10, 0,
       R"(^.*((?:wind[^a-z]?turbulence|turbulence|intensity|\bTI\b|[0-9]TI\[)(?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*).*$)"},
      {9, 0,
       R"(^.*((?:power|output)).*$)"},
      {18, 0,
       R"(^.*((?:rain|precip)).*$)"},
      {2, 0,
       R"(^.*((?:dew point temperature|stability class|veer|reactive|apparent)).*$)"},
      {0, 1,
       R"(^.*(average|mean|avg).*$)"},
      {0, 2,
       R"(^.*(standard|deviation|dispersion|desvst|std[^a-zA-Z]*dev|sigma|desv|dvh|std|_sig|_SD|s\.d\.|sd).*$)"},
      {0, 4,
       R"(^.*(maximum|peak|_max|max|raf|raj|mx).*$)"},
      {0, 3,
       R"(^.*(?:(minimum).*|(min)[^a-zA-Z].*|(min))$)"},
  });
}

bool FindHeightInLabels(const std::vector<std::string>& rows, std::size_t preferredRow, std::string& heightText,
                        float& height, std::int32_t& heightUnit, bool& speedDirection) {
  if (rows.empty()) {
    return false;
  }
  std::vector<const std::string*> tried;
  // A single row without a valid preferred index leaves `tried` empty, and the result is false.
  if (preferredRow != kNoLabelRow && preferredRow < rows.size()) {
    tried.push_back(&rows[preferredRow]);
  } else if (rows.size() >= 2) {
    for (const std::string& row : rows) {
      tried.push_back(&row);
    }
  }
  for (const std::string* row : tried) {
    // The first row with a height ends the search, whatever later rows hold. The parser sets the
    // unit to 0 on entry, so a 0 here means that this number has no unit, not that an old value
    // was left.
    if (ParseHeightFromLabel(*row, heightText, height, heightUnit, speedDirection)) {
      if (heightUnit == 0) {
        heightUnit = ToCode(EUnit::METRES);
      }
      return true;
    }
  }
  // A plain number of a plausible height.
  utilities::StringList groups;
  for (const std::string* row : tried) {
    // Masked here as well, or the 100 of "Ch100" would come back as a plain height. The 2 is the
    // whole match plus one group. `heightText` is not written in this pass.
    if (utilities::RegexSearchGroups(MaskNumbersThatAreNoHeights(BoundLabel(*row)),
                                     R"(^.*(?:[^0-9.]|^)([0-9.]+)\b.*$)", true, groups) != 2) {
      continue;
    }
    const std::string& number = groups[1];
    if (utilities::IsDecimalNumber(number)) {
      const auto value = static_cast<float>(utilities::StringToDouble(number));
      if (value > 0.0f && value < 1000.0f) {
        height = value;
        heightUnit = ToCode(EUnit::METRES);
        return true;
      }
    } else if (IsIntegerShape(utilities::Trim(number)) && utilities::IsNumber(number)) {
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      if (error == std::errc() && value >= 1 && value <= 999) {
        height = static_cast<float>(value);
        heightUnit = ToCode(EUnit::METRES);
        return true;
      }
    }
  }
  return false;
}

// The first step that yields a number ends the parsing. `height` and `heightText` are written only
// then, while `heightUnit` is overwritten in any case and `speedDirection` is set at most, never
// cleared.
bool ParseHeightFromLabel(const std::string& label, std::string& heightText, float& height, std::int32_t& heightUnit,
                          bool& speedDirection) {
  heightUnit = 0;
  const std::string subject = MaskNumbersThatAreNoHeights(BoundLabel(label));
  utilities::StringList groups;
  std::string unitText;
  if (const std::int32_t unit = DetectUnitsInLabel(subject, ToCode(EUnitQuantity::LENGTH), false, unitText);
      unit != 0) {
    heightUnit = unit;
    // Unescaped, the brackets of a unit text "(m)" would form a group: they would not match the
    // label's brackets and would upset the group count of 3 below.
    const std::string u = utilities::EscapeRegex(unitText);
    // Group 1 is the number with its unit, group 2 the number alone. The character demanded before
    // the number stops the greedy ".*" from taking its first digits, or "80m" would give 0.
    // "(?:\b|_)" is needed because '_' is a word character: "80m_Avg" has no word boundary after
    // the m.
    const struct {
      std::string pattern;
      bool caseSensitive;
      bool separated;
    } patterns[] = {
        {R"(^.*(?:[^0-9.]|^)(([0-9.]+))" + u + R"()(?:\b|_).*$)", false, false},
        {R"(^.*(?:[^0-9.]|^)(([0-9.]+))" + u + R"()(?:[^a-zA-Z]).*$)", false, false},
        {R"(^.*(?:[^0-9.]|^)(([0-9.]+)[ _])" + u + R"()(?:\b|_).*$)", false, false},
        {R"(^.*(?:[^0-9.]|^)(([0-9.]+)[ _]{1,3})" + u + R"()\b.*$)", true, true},
    };
    for (const auto& p : patterns) {
      if (p.separated && unitText.size() < 2) {
        continue;
      }
      float value = 0.0f;
      if (utilities::RegexSearchGroups(subject, p.pattern, p.caseSensitive, groups) != 3 ||
          !ConvertWhole(groups[2], value)) {
        continue;
      }
      // The loosest pattern gets a range check in metres: "80__ft" is about 24.4 m and passes,
      // "1200__ft" is about 366 m and is left to the steps below, without its unit.
      if (p.separated) {
        const float metres = utilities::ConvertUnitsOfValue(value, unit, ToCode(EUnit::METRES));
        if (!(metres > 0.0f && metres < kMaxSeparatedHeightInMetres)) {
          continue;
        }
      }
      height = value;
      heightText = groups[1];
      return true;
    }
  }
  // A number right after a speed or direction abbreviation ("WS80").
  heightUnit = 0;
  float value = 0.0f;
  const bool afterAbbreviation =
      utilities::RegexSearchGroups(subject, R"(.*(?:spd[_]?|ws[_]?|dir[_]?|wd[_]?)([0-9.]+).*)", false, groups) >= 2;
  if (afterAbbreviation && ConvertWhole(groups[1], value)) {
    height = value;
    heightText = groups[1];
    // Tells the following labels that this file puts heights after such names.
    speedDirection = true;
    return true;
  }
  // In a file that names heights that way, the last number after an
  // underscore.
  if (speedDirection && !afterAbbreviation &&
      utilities::RegexSearchGroups(subject, R"(.*_([0-9]{1,3}).*)", false, groups) >= 2 &&
      ConvertWhole(groups[1], value)) {
    // The greedy ".*" runs to the last underscore before a digit: "Avg_12_80" gives 80 with the
    // flag set. With it clear, the last step takes 12.
    height = value;
    heightText = groups[1];
    return true;
  }
  // Not anchored, so the leftmost number is taken.
  if (utilities::RegexSearchGroups(subject, R"(([0-9]+[.]?[0-9]*))", true, groups) >= 2 &&
      ConvertWhole(groups[1], value)) {
    height = value;
    heightText = groups[1];
    return true;
  }
  return false;
}

}  // namespace aeolyx_engine_lib
