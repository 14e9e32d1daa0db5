/*
 * Reads what a column measures, which statistic it holds and at what height out of label texts, by
 * regular expressions. A rule ties a pattern to a type and a subtype, where 0 leaves that side
 * open; exact lookups, open searches and the best-match detection all work on the same ordered
 * list, so the order of the rules decides ties. The height functions are separate from the rules:
 * one goes through the header rows and calls the other for each text. Labels are shortened before
 * a pattern runs on them.
 */
#include "engine/io/import/column_label_rules.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/foundation/number_text.h"
#include "engine/io/import/memory_mapped_import_file.h"
#include "engine/vocabulary/measurement_units.h"
#include "engine/vocabulary/text_file_read_settings.h"
#include "engine/vocabulary/column_vocabulary.h"

namespace aeolyx_engine_lib {

namespace {

constexpr std::int32_t kTurbulenceIntensity = static_cast<std::int32_t>(EMeasurementType::TI);
constexpr std::int32_t kMean = static_cast<std::int32_t>(EMeasurementSubtype::MEAN);
constexpr std::int32_t kUnitless = 1;
constexpr std::int32_t kMetre = 23;
constexpr std::int32_t kLengthQuantity = 3;
// Heights that a number separated from its unit may give, in metres.
constexpr float kMaxSeparatedHeightInMetres = 300.0f;
// Labels are short; the patterns of the rules and of the height parser
// backtrack over the whole text, so a longer one is cut first.
constexpr std::size_t kMaxLabelLength = 256;

std::string BoundLabel(const std::string& label) { return std::string(utilities::CutUtf8(label, kMaxLabelLength)); }

// The whole text as a float: nothing left over and in range.
bool ConvertWhole(const std::string& text, float& value) {
  // Parsing goes into a local first, so value keeps its content on failure. "10.5.2" stops after
  // 10.5 with ".2" left over and is refused.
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
  std::ptrdiff_t longest = -1;
  // Starts at 1 because the default patterns run from ^ to $: group 0 is then the whole label and
  // would make all matches equally long.
  for (std::size_t i = 1; i < groups.size(); ++i) {
    longest = std::max(longest, static_cast<std::ptrdiff_t>(groups[i].size()));
  }
  return longest;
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

// Compares both sides exactly, 0 included, and returns the first rule of the pair. With the
// default rules {3, 0} is found but {3, 1} is not. The pointer refers into the rule list.
const SColumnLabelRule* CColumnLabelRules::FindRule(const STypeSubtypeKey& pair) const {
  for (const SColumnLabelRule& rule : m_aRules) {
    if (rule.m_nMeasurementType == pair.m_iType && rule.m_nStatisticSubtype == pair.m_iSubtype) {
      return &rule;
    }
  }
  return nullptr;
}

// Works in two ways. A pair with both sides set is only tested against its own rule. Otherwise the
// rules are tried in order and the first one that matches fills the open side of the pair: with
// the default rules {0, 0} and "ws80" becomes {3, 0}.
bool CColumnLabelRules::MatchLabel(const std::string& label, STypeSubtypeKey& pair, utilities::StringList& groups,
                                   bool caseSensitive) const {
  groups.clear();
  const std::string subject = BoundLabel(label);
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
    // The first matching rule settles the search even if it has nothing to add. {3, 0} with "ws80"
    // matches the default speed rule, which names no subtype, so the result is false, the pair
    // stays as it was and groups hold the match.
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
  // Only the first rule of exactly this pair counts; a pair without a rule gives 0, the same as a
  // rule that matches no label.
  const SColumnLabelRule* rule = FindRule(pair);
  if (rule == nullptr) {
    return 0;
  }
  return static_cast<std::uint64_t>(std::count_if(labels.begin(), labels.end(), [rule](const std::string& label) {
    return utilities::RegexSearch(BoundLabel(label), rule->m_sPattern, true);
  }));
}

// Adds up the matches of all label lines, from the label line up to, but not including, the first
// data line. It moves the file's cursor and does not put it back, so a caller that reads on must
// set its position again.
std::uint64_t CColumnLabelRules::CountMatchingLabelsInFile(CMemoryMappedImportFile& file,
                                                           const CTextFileReadSettings& settings,
                                                           const STypeSubtypeKey& pair) const {
  const char* labelLine = file.GetLabelLine();
  const char* dataStart = file.GetDataStart();
  // Equal positions mean that no line lies between the labels and the data, so there is nothing to
  // count.
  if (labelLine == nullptr || dataStart == nullptr || labelLine == dataStart) {
    return 0;
  }
  const bool hasDelimiter = settings.m_cDelimiter.IsSet() && settings.m_cDelimiter.value != 0;
  std::uint64_t count = 0;
  CMemoryMappedImportFile::FieldList labels;
  file.MoveToLineAt(labelLine);
  while (!file.IsPastEnd() && file.GetCursor() < dataStart) {
    labels.clear();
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

// Collects the rules that match and lets the longest captured text win, since a longer text is the
// more specific one. With the default rules "vertical wind speed" matches rule 3 by "speed" (5
// characters) and rule 4 by the whole phrase (19), so the type is 4. Rules for which select gives
// 0 say nothing about the wanted side and are skipped; value is left alone when nothing matches.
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
    // Never null, as the rule itself is in the list. If a pair occurs twice, both entries are
    // tested with the pattern of the first.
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
    // Runs through to the end without stopping, which makes the last of equally long matches win.
    // "WS80_max_std" captures "std" for subtype 2 and "max" for subtype 4, three characters each;
    // the rule of 4 stands later in the default list, so 4 is the result.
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

// Unlike the detection of one best type, this returns each matching rule that names a type, in
// rule order, with its captured groups. "solar" gives {12, 0}, {15, 0} and {14, 0} with the
// default rules. Rules for a statistic alone are left out.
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

// Fills the subtype only where none is set yet. Many files name a statistic by adding to the name
// of its main column, so the longest name of another column found inside this label is removed and
// the rest is examined first. "Peak_A_std" beside "Peak_A" leaves "_std" and gives 2; the whole
// label would give 4, because "Peak" is longer than "std".
void CColumnLabelRules::DetectSubtypeForColumn(const SectionColumnMap& columns, std::size_t row,
                                               SColumnDataAndMetaData& record) const {
  if (record.m_nStatisticSubtype != 0 || record.m_sColumnID.empty()) {
    return;
  }
  // Turbulence intensity is taken as a mean whatever its label says, and a unit already set is
  // kept.
  if (record.m_nMeasurementType == kTurbulenceIntensity) {
    record.m_nStatisticSubtype = kMean;
    if (record.m_nUnits == 0) {
      record.m_nUnits = kUnitless;
    }
    return;
  }
  const std::string& label = record.m_sColumnID;
  std::string neighbour;
  for (const auto& [column, other] : columns) {
    // Skips the column itself and others of the same ID; removing such a name would leave nothing
    // to examine.
    if (other.m_sColumnID == label) {
      continue;
    }
    std::string name = other.m_sColumnID;
    if (name.empty() && !other.m_asHeaderTexts.empty()) {
      // A column without an ID is known by its header text in the given row, or by its first one
      // if it has fewer rows.
      name = row < other.m_asHeaderTexts.size() ? other.m_asHeaderTexts[row] : other.m_asHeaderTexts.front();
    }
    // The comparison is strict, so of equally long names the first in map order stays. The search
    // in the label respects case.
    if (!name.empty() && name.size() > neighbour.size() && label.find(name) != std::string::npos) {
      neighbour = std::move(name);
    }
  }
  std::int32_t subtype = 0;
  if (!neighbour.empty()) {
    const std::string rest = utilities::ReplaceAll(label, neighbour, "");
    if (DetectStatisticSubtype(rest, subtype, false)) {
      record.m_nStatisticSubtype = subtype;
      return;
    }
  }
  // Reached when no neighbour's name is part of the label or when the rest names no statistic. The
  // subtype stays 0 if this fails too.
  if (DetectStatisticSubtype(label, subtype, false)) {
    record.m_nStatisticSubtype = subtype;
  }
}

// Each rule names either a type or a subtype and leaves the other 0. Order matters: the open
// search takes the first match, the best-match detection the last of equally long ones. The
// repeated tail in many type patterns draws a following height into the captured group, so
// "spd_80m" counts with 7 characters and not 3.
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

// Tries the preferred row alone if it is valid, otherwise all rows when there are at least two; a
// single row without a valid preference gives false. speedDirection is handed from row to row, so
// a form recognized in one row affects how the later ones are read.
bool FindHeightInLabels(const std::vector<std::string>& rows, std::size_t preferredRow, std::string& heightText,
                        float& height, std::int32_t& heightUnit, bool& speedDirection) {
  if (rows.empty()) {
    return false;
  }
  std::vector<const std::string*> tried;
  if (preferredRow != kNoLabelRow && preferredRow < rows.size()) {
    tried.push_back(&rows[preferredRow]);
  } else if (rows.size() >= 2) {
    for (const std::string& row : rows) {
      tried.push_back(&row);
    }
  }
  for (const std::string* row : tried) {
    if (ParseHeightFromLabel(*row, heightText, height, heightUnit, speedDirection)) {
      // The number was found without a unit, and metres are assumed.
      if (heightUnit == 0) {
        heightUnit = kMetre;
      }
      return true;
    }
  }
  // A plain number of a plausible height.
  utilities::StringList groups;
  for (const std::string* row : tried) {
    // The count includes the whole match, so 2 means exactly one captured number, in groups[1].
    if (utilities::RegexSearchGroups(BoundLabel(*row), R"(^.*(?:[^0-9.]|^)([0-9.]+)\b.*$)", true,
                                     groups) != 2) {
      continue;
    }
    const std::string& number = groups[1];
    if (utilities::IsDecimalNumber(number)) {
      const auto value = static_cast<float>(utilities::StringToDouble(number));
      // Both branches accept only plausible heights: decimals strictly between 0 and 1000,
      // integers from 1 to 999. heightText is not set on this path.
      if (value > 0.0f && value < 1000.0f) {
        height = value;
        heightUnit = kMetre;
        return true;
      }
    } else if (IsIntegerShape(utilities::Trim(number)) && utilities::IsNumber(number)) {
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      if (error == std::errc() && value >= 1 && value <= 999) {
        height = static_cast<float>(value);
        heightUnit = kMetre;
        return true;
      }
    }
  }
  return false;
}

// Goes from the surest form to the vaguest: a number with a length unit, a number after a speed or
// direction abbreviation, a number after an underscore, then the first number anywhere. heightUnit
// is 0 unless the first form matched. speedDirection is input and output: it is set here but never
// cleared.
bool ParseHeightFromLabel(const std::string& label, std::string& heightText, float& height, std::int32_t& heightUnit,
                          bool& speedDirection) {
  heightUnit = 0;
  const std::string subject = BoundLabel(label);
  utilities::StringList groups;
  std::string unitText;
  if (const std::int32_t unit = DetectUnitsInLabel(subject, kLengthQuantity, false, unitText); unit != 0) {
    heightUnit = unit;
    // The unit text comes from the label and may hold characters with a meaning in a pattern.
    const std::string u = utilities::EscapeRegex(unitText);
    // The outer group closes behind the unit, so "Spd 80m avg" gives "80m" as groups[1] and "80"
    // as groups[2]. The character before the number must be neither digit nor point; otherwise the
    // greedy start would swallow the 8 and leave "0m".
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
      // The loosest pattern allows up to three separators, where number and unit may not belong
      // together. It therefore needs a unit text of two or more characters and a plausible height.
      if (p.separated && unitText.size() < 2) {
        continue;
      }
      float value = 0.0f;
      if (utilities::RegexSearchGroups(subject, p.pattern, p.caseSensitive, groups) != 3 ||
          !ConvertWhole(groups[2], value)) {
        continue;
      }
      if (p.separated) {
        // Only the check is made in metres; height keeps the label's own unit. With two blanks
        // before "ft", 900 passes as about 274 m and 1000 fails as about 305 m.
        const float metres = utilities::ConvertUnitsOfValue(value, unit, kMetre);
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
  // Kept apart from the conversion: an abbreviation with an unusable number, as in "ws1.2.3",
  // still rules out the underscore form below.
  const bool afterAbbreviation =
      utilities::RegexSearchGroups(subject, R"(.*(?:spd[_]?|ws[_]?|dir[_]?|wd[_]?)([0-9.]+).*)", false, groups) >= 2;
  if (afterAbbreviation && ConvertWhole(groups[1], value)) {
    height = value;
    heightText = groups[1];
    speedDirection = true;
    return true;
  }
  // In a file that names heights that way, the last number after an
  // underscore.
  if (speedDirection && !afterAbbreviation &&
      utilities::RegexSearchGroups(subject, R"(.*_([0-9]{1,3}).*)", false, groups) >= 2 &&
      ConvertWhole(groups[1], value)) {
    height = value;
    heightText = groups[1];
    return true;
  }
  // Last resort, without a check of the range. For "Temp1_40" without a unit this gives 1, while
  // the underscore form gives 40 once speedDirection is set.
  if (utilities::RegexSearchGroups(subject, R"(([0-9]+[.]?[0-9]*))", true, groups) >= 2 &&
      ConvertWhole(groups[1], value)) {
    height = value;
    heightText = groups[1];
    return true;
  }
  return false;
}

}  // namespace aeolyx_engine_lib
