/*
 * Holds, defaults, checks and stores the valid ranges of six variables, arranged over wind speed
 * bins. The entries sit in one map keyed by variable code, and the speed bins are derived from the
 * bin width on each call instead of being stored. A list with one range stands for all bins, while
 * a longer list is meant to hold one range per bin, so AdjustRangeCounts has to run after the
 * width changes or the per-bin lookups come back empty. HasErrors tests the entries against a data
 * frame, and save and load must keep the same field order.
 */
#include "engine/model/modifications/power_curve_validity_settings.h"

#include <cereal/archives/binary.hpp>
#include <cereal/types/vector.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;

// Written first by save and handed to LoadArchiveSchema by load; a change of layout has to be
// reflected in both.
constexpr std::uint16_t kValiditySchema = 1;
// Used for the bin width and the range limits in comparisons, so that tiny rounding differences do
// not make two settings unequal.
constexpr float kValidityTolerance = 1e-4f;
constexpr std::int32_t kVariableCount = 6;

struct SVariable {
  const char* m_sDisplayName;
  const char* m_sName;
  const char* m_sUnits;
  SFloatRange m_defaultRange;
};

// Indexed directly by variable code, so the rows must stay in the order of EVariable. The unit of
// the first row is split into two literals because C is a hex digit and would otherwise be taken
// into the escape before it.
const SVariable kVariables[kVariableCount] = {
    {"Temperature", "temperature", "\xC2\xB0" "C", {-20.0f, 35.0f}},
    {"Air Density", "air density", "kg/m\xC2\xB3", {0.8f, 1.4f}},
    {"Turbulence", "turbulence", "", {0.0f, 0.9f}},
    {"Shear", "shear", "", {-0.1f, 0.6f}},
    {"Veer", "veer", "\xC2\xB0/100m", {-100.0f, 100.0f}},
    {"Inflow Angle", "inflow angle", "\xC2\xB0", {-8.0f, 8.0f}},
};

// Null for codes outside 0 to 5. Such codes can occur, since load accepts whatever key the record
// holds; the name and unit getters then return an empty string.
const SVariable* FindVariable(std::int32_t variable) {
  return variable >= 0 && variable < kVariableCount ? &kVariables[variable] : nullptr;
}

bool SameFloat(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, kValidityTolerance); }

// The sizes are compared first because this form of std::equal takes no end for the second list
// and would run past a shorter one.
bool SameRanges(const std::vector<SFloatRange>& a, const std::vector<SFloatRange>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const SFloatRange& x, const SFloatRange& y) {
           return SameFloat(x.m_fMinimum, y.m_fMinimum) && SameFloat(x.m_fMaximum, y.m_fMaximum);
         });
}

// Source columns are compared as an ordered list, so the same IDs in another order make the
// entries differ. Column IDs must match exactly, unlike the flag.
bool SameEntry(const CPCV::CSettingAndDefinition& a, const CPCV::CSettingAndDefinition& b) {
  return a.m_eVariable == b.m_eVariable && a.m_eSetting == b.m_eSetting &&
         a.m_definition.m_bUseDataColumn == b.m_definition.m_bUseDataColumn &&
         a.m_definition.m_idDataColumn == b.m_definition.m_idDataColumn &&
         a.m_definition.m_asSourceColumnIDs == b.m_definition.m_asSourceColumnIDs &&
         SameRanges(a.m_definition.m_aValidRanges, b.m_definition.m_aValidRanges) &&
         utilities::AreEqualIgnoringCase(a.m_idFlag, b.m_idFlag);
}

// The entry's data column becomes the column, when there is one.
void UseColumn(CPCV::CSettingAndDefinition& entry, const std::string& columnID) {
  // Without a column the entry keeps its setting and sources, so callers can pass the result of a
  // failed lookup directly.
  if (columnID.empty()) {
    return;
  }
  entry.m_eSetting = CPCV::ONE_RANGE;
  entry.m_definition.m_bUseDataColumn = true;
  entry.m_definition.m_idDataColumn = columnID;
  entry.m_definition.m_asSourceColumnIDs.clear();
}

// Schema, u64 count, per range a schema and two floats.
constexpr std::uint64_t kMinimumRangeBytes = 10;
// Key, entry schema, variable, setting, definition schema, switch, three
// u64 counts, then the flag's length.
constexpr std::uint64_t kMinimumEntryBytes = 4 + 2 + 4 + 4 + 2 + 1 + 8 + 8 + 8 + 8;

// The definition carries its own schema, separate from that of the whole settings, and each range
// carries one too. LoadDefinition reads the fields in this same order.
void SaveDefinition(cereal::BinaryOutputArchive& ar, const CPCV::CDefinition& definition) {
  ar(std::uint16_t{1}, definition.m_bUseDataColumn, definition.m_idDataColumn, definition.m_asSourceColumnIDs,
     static_cast<std::uint64_t>(definition.m_aValidRanges.size()));
  for (const SFloatRange& range : definition.m_aValidRanges) {
    ar(std::uint16_t{0}, range.m_fMinimum, range.m_fMaximum);
  }
}

void LoadDefinition(cereal::BinaryInputArchive& ar, CPCV::CDefinition& definition) {
  const std::uint16_t schema =
      utilities::LoadArchiveSchema(ar, 1, "CModSettingsFlagPowerCurveValidity::CDefinition");
  utilities::LoadBool(ar, definition.m_bUseDataColumn);
  utilities::LoadArchiveText(ar, definition.m_idDataColumn);
  definition.m_asSourceColumnIDs = utilities::LoadArchiveTextList(ar);
  // A schema 0 record ends here; reading on would take the bytes of the entry's flag for a range
  // count. The ranges stay as the caller passed them, which is empty for the fresh entry that load
  // supplies.
  if (schema == 0) {
    return;
  }
  // The ranges are read into a local list and swapped in at the end, so a read that throws midway
  // leaves no half-filled list in the definition.
  std::vector<SFloatRange> ranges(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumRangeBytes)));
  for (SFloatRange& range : ranges) {
    utilities::LoadArchiveSchema(ar, 0, "SFloatRange");
    ar(range.m_fMinimum, range.m_fMaximum);
  }
  definition.m_aValidRanges.swap(ranges);
}

}  // namespace

// ---- CDefinition ----

CPCV::CDefinition::~CDefinition() = default;

// With 9 bins, 9 ranges come back as they are and a single range comes back 9 times, but 4 ranges
// give an empty list because they cannot be assigned to bins. The exact match is tested first, so
// 1 range for 1 bin is simply returned.
std::vector<SFloatRange> CPCV::CDefinition::GetRangesForBins(std::size_t bins) const {
  if (m_aValidRanges.size() == bins) {
    return m_aValidRanges;
  }
  if (m_aValidRanges.size() == 1 && bins > 0) {
    return std::vector<SFloatRange>(bins, m_aValidRanges.front());
  }
  return {};
}

// Passing -1 is a way to ask for all bins together. A single range is stored at index 0 only, yet
// a higher bin still gets it through the distinct list.
std::vector<SFloatRange> CPCV::CDefinition::GetRangesAt(std::int64_t bin) const {
  if (bin >= 0 && static_cast<std::uint64_t>(bin) < m_aValidRanges.size()) {
    return {m_aValidRanges[static_cast<std::size_t>(bin)]};
  }
  std::vector<SFloatRange> distinct;
  for (const SFloatRange& range : m_aValidRanges) {
    // Limits are compared exactly here, without the tolerance used by operator==, so nearly equal
    // ranges stay separate.
    const bool seen = std::any_of(distinct.begin(), distinct.end(), [&range](const SFloatRange& other) {
      return other.m_fMinimum == range.m_fMinimum && other.m_fMaximum == range.m_fMaximum;
    });
    if (!seen) {
      distinct.push_back(range);
    }
  }
  return distinct;
}

// Ranges 0 to 10 and 0 to 8 give 0, 8, 10: the shared minimum appears once.
std::vector<float> CPCV::CDefinition::GetLimitValues(std::int64_t bin) const {
  std::vector<float> limits;
  for (const SFloatRange& range : GetRangesAt(bin)) {
    for (const float limit : {range.m_fMinimum, range.m_fMaximum}) {
      if (std::find(limits.begin(), limits.end(), limit) == limits.end()) {
        limits.push_back(limit);
      }
    }
  }
  std::sort(limits.begin(), limits.end());
  return limits;
}

// With ranges 0 to 10 and 2 to 8 and an overall range of -5 to 20, below becomes 2 down to 0 as
// {0, 2}, then {-5, 0}, and above becomes {8, 10}, then {10, 20}. Band k lies outside k + 1 of the
// ranges on that side. Both lists get one band per range, and two ranges sharing a limit produce a
// band of zero width.
bool CPCV::CDefinition::GetOutOfRangeBands(std::int64_t bin, const SFloatRange& overall,
                                           std::vector<SFloatRange>& below, std::vector<SFloatRange>& above) const {
  below.clear();
  above.clear();
  const std::vector<SFloatRange> ranges = GetRangesAt(bin);
  if (ranges.empty()) {
    return false;
  }
  std::vector<float> minima;
  std::vector<float> maxima;
  for (const SFloatRange& range : ranges) {
    minima.push_back(range.m_fMinimum);
    maxima.push_back(range.m_fMaximum);
  }
  // Minima and maxima are sorted independently, so after this the same index no longer refers to
  // the same range. Descending minima and ascending maxima both put the innermost limit first.
  std::sort(minima.begin(), minima.end(), std::greater<>());
  std::sort(maxima.begin(), maxima.end());
  const std::size_t n = ranges.size();
  for (std::size_t k = 0; k < n; ++k) {
    // The last band has no further limit to reach and is closed by the overall range.
    below.push_back({k + 1 < n ? minima[k + 1] : overall.m_fMinimum, minima[k]});
    above.push_back({maxima[k], k + 1 < n ? maxima[k + 1] : overall.m_fMaximum});
  }
  return true;
}

// ---- CSettingAndDefinition ----

CPCV::CSettingAndDefinition::~CSettingAndDefinition() = default;

void CPCV::CSettingAndDefinition::Reset(std::int32_t variable) {
  m_eVariable = variable;
  m_eSetting = DO_NOT_CONSIDER;
  // Assigning a fresh definition also turns m_bUseDataColumn back on, its default.
  m_definition = CDefinition();
  m_idFlag.clear();
}

// Going from 3 ranges to 5 repeats the third one twice, while going from 5 to 3 drops the last two
// for good. An empty list has no last range to copy and stays empty.
bool CPCV::CSettingAndDefinition::ResizeRanges(std::size_t n) {
  std::vector<SFloatRange>& ranges = m_definition.m_aValidRanges;
  if (ranges.size() == n) {
    return false;
  }
  if (ranges.size() > n) {
    ranges.resize(n);
  } else if (!ranges.empty()) {
    ranges.resize(n, ranges.back());
  }
  return true;
}

// ---- The settings ----

CPCV::CModSettingsFlagPowerCurveValidity() : IModSettings(MOD_KIND_FLAG_POWER_CURVE_VALIDITY) { SetDefaults(); }

CPCV::~CModSettingsFlagPowerCurveValidity() = default;

// The index operator creates entries that are missing, so codes 0 to 5 exist afterwards. The speed
// column is not touched.
void CPCV::SetDefaults() {
  m_fSpeedBinWidth = 3.0f;
  for (std::int32_t variable = 0; variable < kVariableCount; ++variable) {
    m_mapDefinitions[variable].Reset(variable);
  }
}

// Works on top of the present entries and does not reset them first: ranges and flags are replaced
// for all six variables, but a variable for which no column is found keeps its earlier setting.
// Call SetDefaults before it when nothing old should survive.
void CPCV::SetDefaultsForDataFrame(const CDataFrame& frame) {
  const CColumnFinderDF finder(&frame);
  const std::vector<CDataColumn*> speeds = finder.FindColumns(
      CColumnExpression("", MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                        EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::STATIC, EColumnSortOrder::HEIGHT_DESCENDING));
  // The search sorts by descending height, so the first hit is the highest column.
  m_idHubHeightSpeedColumn = speeds.empty() ? std::string() : speeds.front()->GetID();
  const std::vector<CFlag>& flags = frame.GetFlagManager().GetFlagList();
  const std::string flagID = flags.empty() ? std::string() : flags.front().m_sFlagID;
  const CDataFrameQuery query(&frame);
  // Returns a reference into the map. It stays valid while later calls add other entries, because
  // std::map does not move its nodes.
  const auto rangeOf = [this](std::int32_t variable) -> CSettingAndDefinition& {
    CSettingAndDefinition& entry = m_mapDefinitions[variable];
    entry.m_definition.m_aValidRanges = {kVariables[variable].m_defaultRange};
    return entry;
  };
  // Fills in the sources but leaves m_eSetting alone, so on newly constructed settings a variable
  // calculated this way is still not considered. UseColumn, by contrast, switches the variable to
  // ONE_RANGE.
  const auto calculateFrom = [&frame](CSettingAndDefinition& entry, const std::vector<STypePair>& types) {
    entry.m_definition.m_bUseDataColumn = false;
    entry.m_definition.m_idDataColumn.clear();
    entry.m_definition.m_asSourceColumnIDs.clear();
    for (const CDataColumn* column : GetColumnsOfTypes(frame, types)) {
      entry.m_definition.m_asSourceColumnIDs.push_back(column->GetID());
    }
  };

  UseColumn(rangeOf(TEMPERATURE), query.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::TMP)));
  UseColumn(rangeOf(AIR_DENSITY), query.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::AIR_DENSITY)));
  CSettingAndDefinition& turbulence = rangeOf(TURBULENCE);
  // The turbulence column belonging to the primary speed column is preferred, and the primary
  // column of the turbulence type is the fallback. Without a primary speed column, turbulence gets
  // only its default range.
  if (const CDataColumn* speed = query.GetPrimaryColumn(ToCode(EMeasurementType::HWS))) {
    const CDataColumn* ti = FindTIColumn(*speed);
    UseColumn(turbulence, ti != nullptr ? ti->GetID() : query.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::TI)));
  }
  CSettingAndDefinition& shear = rangeOf(SHEAR);
  const std::string shearColumn = query.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::SHEAR_SPD));
  // An existing shear column wins over calculating shear from speeds at several heights; veer
  // follows the same pattern below.
  if (!shearColumn.empty()) {
    UseColumn(shear, shearColumn);
  } else {
    calculateFrom(shear, GetSourceColumnTypes(SHEAR));
  }
  CSettingAndDefinition& veer = rangeOf(VEER);
  const std::string veerColumn = query.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::SHEAR_DIR));
  if (!veerColumn.empty()) {
    UseColumn(veer, veerColumn);
  } else {
    calculateFrom(veer, GetSourceColumnTypes(VEER));
  }
  CSettingAndDefinition& inflow = rangeOf(INFLOW_ANGLE);
  const std::string vertical = query.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::VWS));
  // The inflow angle is always set up as a calculated variable, with the vertical speed as its one
  // source.
  if (!vertical.empty()) {
    inflow.m_definition.m_bUseDataColumn = false;
    inflow.m_definition.m_idDataColumn.clear();
    inflow.m_definition.m_asSourceColumnIDs = {vertical};
  }
  for (std::int32_t variable = 0; variable < kVariableCount; ++variable) {
    m_mapDefinitions[variable].m_idFlag = flagID;
  }
}

std::vector<float> CPCV::GetSpeedBins() const {
  // A damaged record may hold a width that is not a number; it must not
  // reach the conversion to an integer.
  const float width = std::isfinite(m_fSpeedBinWidth) && m_fSpeedBinWidth >= 0.1f ? m_fSpeedBinWidth : 1.0f;
  // Rounding may land below 25, and the next line then adds an edge. Width 3 gives n = 8, which
  // reaches only 24, so there are 10 edges from 0 to 27. Width 10 gives 2.5, rounded to 3, which
  // reaches 30, so there are 4 edges. A width of 60 gives n = 0 and still yields the two edges 0
  // and 60.
  const auto n = static_cast<std::int32_t>(std::round(25.0f / width));
  const std::int32_t edges = n + 1 + (static_cast<float>(n) * width < 25.0f ? 1 : 0);
  std::vector<float> bins;
  for (std::int32_t i = 0; i < edges; ++i) {
    // Each edge is multiplied out instead of added to the one before, so rounding errors do not
    // build up along the list.
    bins.push_back(static_cast<float>(i) * width);
  }
  return bins;
}

std::size_t CPCV::GetSpeedBinCount() const {
  const std::size_t edges = GetSpeedBins().size();
  // Bins lie between edges: the 10 edges of width 3 make 9 bins. The test keeps the unsigned
  // subtraction from wrapping.
  return edges < 2 ? 0 : edges - 1;
}

// Checks run in a fixed order and stop at the first failure, so the message names one problem at a
// time. When the result is false, message is left as it was.
bool CPCV::HasErrors(const CDataFrame& frame, std::string& message) const {
  if (frame.FindColumnByID(m_idHubHeightSpeedColumn) == nullptr) {
    message = "Invalid hub height wind speed column";
    return true;
  }
  // Entries that are not considered are skipped from here on, so a leftover column ID in one of
  // them does not block the settings.
  const std::vector<std::int32_t> considered = GetConsideredVariables();
  if (considered.empty()) {
    message = "You must consider at least one variable";
    return true;
  }
  const CDataFrameQuery query(&frame);
  for (const std::int32_t variable : considered) {
    const CSettingAndDefinition& entry = m_mapDefinitions.at(variable);
    const CDefinition& definition = entry.m_definition;
    const std::string name = GetVariableName(variable);
    if (!definition.m_bUseDataColumn) {
      if (definition.m_asSourceColumnIDs.empty()) {
        message = "No source data columns specified for " + name + " variable";
        return true;
      }
      const bool unknown = std::any_of(definition.m_asSourceColumnIDs.begin(), definition.m_asSourceColumnIDs.end(),
                                       [&frame](const std::string& id) { return frame.FindColumnByID(id) == nullptr; });
      if (unknown) {
        message = "One or more invalid source data columns specified for " + name + " variable";
        return true;
      }
      // Shear and veer describe change with height, so sources that all sit at one height cannot
      // yield them. The frame's colocation threshold is passed along to the height count.
      if ((variable == SHEAR || variable == VEER) &&
          query.GetDistinctHeights(definition.m_asSourceColumnIDs, frame.GetMetadata().m_fColocationThreshold, true)
                  .size() < 2) {
        message = "Source data columns for " + name + " variable must span multiple multiple measurement heights";
        return true;
      }
    } else if (frame.FindColumnByID(definition.m_idDataColumn) == nullptr) {
      message = GetVariableDisplayName(variable) + " data column is invalid";
      return true;
    }
    // Equal limits count as erroneous as well, and so does a NaN limit, since IsErroneous negates
    // the test that the maximum is greater.
    const auto erroneous = std::count_if(definition.m_aValidRanges.begin(), definition.m_aValidRanges.end(),
                                         [](const SFloatRange& range) { return range.IsErroneous(); });
    if (erroneous > 0) {
      message = GetVariableDisplayName(variable) + " variable contains " +
                (erroneous == 1 ? std::string("an erroneous range") : std::to_string(erroneous) + " erroneous ranges");
      return true;
    }
  }
  return false;
}

std::vector<std::int32_t> CPCV::GetConsideredVariables() const {
  std::vector<std::int32_t> variables;
  // The map iterates by key, so the codes come out ascending, and HasErrors reports on variables
  // in that order.
  for (const auto& [key, entry] : m_mapDefinitions) {
    if (entry.IsConsidered()) {
      variables.push_back(key);
    }
  }
  return variables;
}

std::size_t CPCV::CountVariablesWithBinRanges() const {
  return static_cast<std::size_t>(std::count_if(m_mapDefinitions.begin(), m_mapDefinitions.end(), [](const auto& item) {
    return item.second.m_eSetting == RANGE_BY_SPEED_BIN;
  }));
}

// Answers for any entry in the map, considered or not; an empty string means either no such entry
// or no flag set.
std::string CPCV::GetFlagID(std::int32_t variable) const {
  const auto found = m_mapDefinitions.find(variable);
  return found != m_mapDefinitions.end() ? found->second.m_idFlag : std::string();
}

std::vector<std::string> CPCV::GetFlagIDs() const {
  std::set<std::string> flags;
  for (const auto& [key, entry] : m_mapDefinitions) {
    if (entry.IsConsidered()) {
      flags.insert(entry.m_idFlag);
    }
  }
  return {flags.begin(), flags.end()};
}

// Decides by the number of ranges, not by m_eSetting: a single range already covers all bins and
// is left alone. If the width goes from 3 to 5, the bins drop from 9 to 5 and a list of 9 ranges
// is cut to its first 5.
bool CPCV::AdjustRangeCounts() {
  const std::size_t bins = GetSpeedBinCount();
  bool changed = false;
  for (auto& [key, entry] : m_mapDefinitions) {
    if (entry.IsConsidered() && entry.m_definition.m_aValidRanges.size() >= 2) {
      // ResizeRanges stands on the left so that it runs for each entry; with the operands swapped,
      // the first change would stop the later lists from being resized.
      changed = entry.ResizeRanges(bins) || changed;
    }
  }
  return changed;
}

std::vector<std::vector<float>> CPCV::GetValidRangeRows(std::int32_t variable) const {
  const std::vector<float> edges = GetSpeedBins();
  const auto found = m_mapDefinitions.find(variable);
  if (edges.size() < 2 || found == m_mapDefinitions.end()) {
    return {};
  }
  const std::vector<SFloatRange>& ranges = found->second.m_definition.m_aValidRanges;
  // One range becomes one row over the whole speed span, for example 0 to 27 at width 3.
  if (ranges.size() == 1) {
    return {{edges.front(), edges.back(), ranges.front().m_fMinimum, ranges.front().m_fMaximum}};
  }
  std::vector<std::vector<float>> rows;
  // Requires one more edge than ranges, which keeps edges[i + 1] in bounds. If the counts
  // disagree, no rows are returned until AdjustRangeCounts has been run.
  if (edges.size() == ranges.size() + 1) {
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      rows.push_back({edges[i], edges[i + 1], ranges[i].m_fMinimum, ranges[i].m_fMaximum});
    }
  }
  return rows;
}

bool CPCV::operator==(const CModSettingsFlagPowerCurveValidity& other) const {
  // The map sizes are compared here because the std::equal below relies on the other map being at
  // least as long.
  if (!IModSettings::operator==(other) || m_idHubHeightSpeedColumn != other.m_idHubHeightSpeedColumn ||
      !SameFloat(m_fSpeedBinWidth, other.m_fSpeedBinWidth) || m_mapDefinitions.size() != other.m_mapDefinitions.size()) {
    return false;
  }
  return std::equal(m_mapDefinitions.begin(), m_mapDefinitions.end(), other.m_mapDefinitions.begin(),
                    [](const auto& a, const auto& b) { return a.first == b.first && SameEntry(a.second, b.second); });
}

std::string CPCV::GetVariableDisplayName(std::int32_t variable) {
  const SVariable* found = FindVariable(variable);
  return found != nullptr ? found->m_sDisplayName : "";
}

std::string CPCV::GetVariableName(std::int32_t variable) {
  const SVariable* found = FindVariable(variable);
  return found != nullptr ? found->m_sName : "";
}

std::string CPCV::GetVariableUnits(std::int32_t variable) {
  const SVariable* found = FindVariable(variable);
  return found != nullptr ? found->m_sUnits : "";
}

std::vector<CPCV::STypePair> CPCV::GetDefinitionColumnTypes(std::int32_t variable) {
  switch (variable) {
    case TEMPERATURE: return {{6, 1}};
    case AIR_DENSITY: return {{11, 1}};
    case TURBULENCE: return {{10, 1}, {2, 1}};
    case SHEAR: return {{20, 1}, {2, 1}};
    case VEER: return {{21, 1}, {2, 1}};
    case INFLOW_ANGLE: return {{2, 1}};
    default: return {};
  }
}

// Variables missing here have no source types, and GetColumnsOfTypes then finds no columns for
// them.
std::vector<CPCV::STypePair> CPCV::GetSourceColumnTypes(std::int32_t variable) {
  switch (variable) {
    case SHEAR: return {{3, 1}};
    case VEER: return {{5, 1}};
    case INFLOW_ANGLE: return {{4, 1}};
    default: return {};
  }
}

// Each pair is type, then subtype, and a column must match both parts of the same pair.
std::vector<CDataColumn*> CPCV::GetColumnsOfTypes(const CDataFrame& frame, const std::vector<STypePair>& types) {
  std::vector<CDataColumn*> columns;
  for (CDataColumn* column : frame.GetColumns()) {
    if (std::find(types.begin(), types.end(), STypePair(column->GetType(), column->GetSubtype())) != types.end()) {
      columns.push_back(column);
    }
  }
  SortColumnsInDisplayOrder(columns);
  return columns;
}

void CPCV::save(cereal::BinaryOutputArchive& ar) const {
  ar(kValiditySchema);
  SaveCommon(ar);
  // The count is cast to a fixed 64 bits, so the record does not depend on the platform's size_t.
  ar(m_idHubHeightSpeedColumn, m_fSpeedBinWidth, static_cast<std::uint64_t>(m_mapDefinitions.size()));
  for (const auto& [key, entry] : m_mapDefinitions) {
    ar(key, std::uint16_t{1}, entry.m_eVariable, entry.m_eSetting);
    SaveDefinition(ar, entry.m_definition);
    ar(entry.m_idFlag);
  }
}

void CPCV::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kValiditySchema, "CModSettingsFlagPowerCurveValidity");
  serialize(ar);
  utilities::LoadArchiveText(ar, m_idHubHeightSpeedColumn);
  ar(m_fSpeedBinWidth);
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kMinimumEntryBytes);
  // Entries are gathered in a local map and swapped in after the last one, so a read that throws
  // partway leaves the old entries in place. The speed column and width have already been
  // overwritten by then.
  std::map<std::int32_t, CSettingAndDefinition> definitions;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::int32_t key = utilities::LoadInt32(ar);
    CSettingAndDefinition entry;
    utilities::LoadArchiveSchema(ar, 1, "CModSettingsFlagPowerCurveValidity::CSettingAndDefinition");
    entry.m_eVariable = utilities::LoadInt32(ar);
    entry.m_eSetting = utilities::LoadInt32(ar);
    LoadDefinition(ar, entry.m_definition);
    utilities::LoadArchiveText(ar, entry.m_idFlag);
    definitions.emplace(key, std::move(entry));  // a repeated key keeps the first entry
  }
  m_mapDefinitions.swap(definitions);
}

std::unique_ptr<IModSettings> CPCV::Clone() const { return std::make_unique<CModSettingsFlagPowerCurveValidity>(*this); }

bool CPCV::IsEqualTo(const IModSettings& other) const {
  // The type test must come first: it short-circuits for other kinds of settings, and only then is
  // the static_cast valid.
  return typeid(other) == typeid(*this) && *this == static_cast<const CModSettingsFlagPowerCurveValidity&>(other);
}

}  // namespace aeolyx_engine_lib
