/*
 * Holds the choices behind one quantity's vertical gradient, builds its list of sources from user
 * preferences and a data frame, and judges whether the result fits a frame. Construction sets the
 * preference defaults; InitializeFromDataFrame then rebuilds the sources, after which the
 * consistency checks, the permitted range and the carried column can be asked for. The sources in
 * `layers` are the central state: their back pointers must lead to this object, and their
 * calculated tables and statistics have to go when an input changes. m_bUserSpecified marks the
 * tables that a reset of calculated values or a changed limit leaves alone.
 */
#include "engine/editing/modifications/extrapolation/ve_settings_type.h"

#include <algorithm>
#include <limits>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace aeolyx_engine_lib {
namespace {

// Shared by the limit setters and operator==, so a difference too small to drop tables is also too
// small to make the plain float settings unequal.
constexpr float kTypeTolerance = 1e-4f;

// The speed preference is read first and doubles as the fallback: a key that matches none of the
// three tests gets the mean-speed method.
EShearEvaluationMethod PreferredMethod(const STypeSubtypeKey& key) {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  std::int32_t method = preferences.GetDefaultShearEvaluationMethodSpeed();
  if (key == CVESettingsType::kSpeedSDKey) {
    method = preferences.GetDefaultShearEvaluationMethodSpeedSD();
  } else if (key == CVESettingsType::kDirectionKey) {
    method = preferences.GetDefaultShearEvaluationMethodDirection();
  } else if (key == CVESettingsType::kTemperatureKey) {
    method = preferences.GetDefaultShearEvaluationMethodTemperature();
  }
  return static_cast<EShearEvaluationMethod>(method);
}

// Follows the same pattern as PreferredMethod, with mean speed as the fallback; a new quantity
// needs a branch in both functions.
ELookupTableType PreferredLookupType(const STypeSubtypeKey& key) {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  std::int32_t type = preferences.GetDefaultShearLookupTableTypeSpeed();
  if (key == CVESettingsType::kSpeedSDKey) {
    type = preferences.GetDefaultShearLookupTableTypeSpeedSD();
  } else if (key == CVESettingsType::kDirectionKey) {
    type = preferences.GetDefaultShearLookupTableTypeDirection();
  } else if (key == CVESettingsType::kTemperatureKey) {
    type = preferences.GetDefaultShearLookupTableTypeTemperature();
  }
  return static_cast<ELookupTableType>(type);
}

// The table a sector type stands for where the frame has no direction.
ELookupTableType WithoutSectors(ELookupTableType type) {
  // Only the sector part is given up, so a month or hour split survives. Types without sectors
  // pass through unchanged, which makes a second call harmless.
  switch (type) {
    case ELookupTableType::BY_SECTOR:
    case ELookupTableType::BY_SECTOR_TS: return ELookupTableType::CONSTANT;
    case ELookupTableType::BY_MONTH_AND_SECTOR: return ELookupTableType::BY_MONTH;
    case ELookupTableType::BY_HOUR_AND_SECTOR:
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS: return ELookupTableType::BY_HOUR;
    default: return type;
  }
}

// Considers visible columns only, of any origin. The order matters to callers that take the front
// element.
std::vector<CDataColumn*> ColumnsOfKey(const CDataFrame& frame, const STypeSubtypeKey& key, EColumnSortOrder order) {
  return frame.FindColumns(CColumnExpression("", key, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, order));
}

// The null test has to come first, because an ID kept in the settings may name a column this frame
// does not have. Unlike ColumnsOfKey, no visibility is asked for.
bool IsColumnOfKey(const CDataFrame& frame, const std::string& columnID, const STypeSubtypeKey& key) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  return column != nullptr && column->GetType() == key.m_iType && column->GetSubtype() == key.m_iSubtype;
}

}  // namespace

// The key must be in place before the defaults are set, since they are chosen by it. The pure
// virtual ResetToDefaults cannot be called here: the derived part does not exist yet.
CVESettingsType::CVESettingsType(const CModSettingsVerticalExtrapolation* owner, STypeSubtypeKey key)
    : m_pOwner(owner), m_kTypeSubtype(key) {
  ResetCommonDefaults();
}

CVESettingsType::~CVESettingsType() = default;

// Self-assignment returns early and so keeps the statistics, which a real assignment drops at the
// end.
CVESettingsType& CVESettingsType::operator=(const CVESettingsType& other) {
  if (this == &other) {
    return *this;
  }
  shear_evaluation_method = other.shear_evaluation_method;
  lookup_table_type = other.lookup_table_type;
  WD_column = other.WD_column;
  sectors = other.sectors;
  layers = other.layers;
  shear_parameter_restriction_type = other.shear_parameter_restriction_type;
  restriction_absolute_min = other.restriction_absolute_min;
  m_fRestrictionAbsoluteMax = other.m_fRestrictionAbsoluteMax;
  restriction_relative = other.restriction_relative;
  min_speed = other.min_speed;
  max_veer = other.max_veer;
  scale_to_option = other.scale_to_option;
  scale_to_targets = other.scale_to_targets;
  m_afRequestedHeights = other.m_afRequestedHeights;
  // The sources were just copied from the other object, so they must be pointed at this one before
  // anything reaches the settings through them.
  SetBackPointers();
  DropStatistics();
  return *this;
}

void CVESettingsType::ResetCommonDefaults() {
  shear_evaluation_method = PreferredMethod(m_kTypeSubtype);
  lookup_table_type = PreferredLookupType(m_kTypeSubtype);
  WD_column.clear();
  // The preference is signed and the field is not: without the clamp, -1 would turn into
  // 18446744073709551615 sectors.
  sectors = static_cast<std::uint64_t>(std::max<std::int32_t>(GetUserPreferences().GetDefaultWindRoseDirectionSectors(), 0));
  layers.assign(1, CShearParameterSource());
  SetBackPointers();
  shear_parameter_restriction_type = EShearParameterRestrictionType::ABSOLUTE;
  restriction_absolute_min = 0.0f;
  m_fRestrictionAbsoluteMax = 0.0f;
  restriction_relative = 2.0f;
  min_speed.SetValue(3.0f);
  max_veer.SetValue(100.0f);
  scale_to_option = EScaleToOption::NONE;
  scale_to_targets.clear();
}

// The sources are built first, because later steps mark them as user-specified or clear their
// sector tables. The direction columns are fetched before the lookup type is settled, as their
// absence rules out sector types.
void CVESettingsType::InitializeFromDataFrame(CDataFrame& frame) {
  ResetCalculatedShearParameters();
  if (m_kTypeSubtype == CVESettingsType::kSpeedKey) {
    const CShearModel& model = frame.GetShearModel();
    // A shear model without layers leaves this list empty, which IsConsistentWithDataFrame
    // accepts, as it then expects 0 sources.
    layers.clear();
    for (std::size_t i = 0; i < model.GetHeightLayers().size(); ++i) {
      CShearParameterSource source;
      source.SetColumnsFromDataFrame(frame, m_kTypeSubtype);
      source.m_bUserSpecified = false;
      std::vector<std::string> ids = GetColumnIDs(model.GetLayerColumns(frame, i));
      // SetColumnsFromDataFrame is not told which layer it serves, so its choice is replaced by
      // the layer's own columns where they differ. Parameters and statistics belong to the former
      // columns and go with them.
      if (ids != source.columns_from_which_to_calculate) {
        source.columns_from_which_to_calculate = std::move(ids);
        source.ResetShearParameters();
        source.m_pStatistics.reset();
      }
      // Without a basis column for the layer, the source keeps whatever SetColumnsFromDataFrame
      // left there.
      if (const CDataColumn* basis = model.GetLayerBasisColumn(frame, i); basis != nullptr) {
        source.column_from_which_to_extrapolate = basis->GetID();
      }
      layers.push_back(source);
    }
  } else {
    layers.assign(1, CShearParameterSource());
    layers.front().SetColumnsFromDataFrame(frame, m_kTypeSubtype);
  }
  SetBackPointers();

  shear_evaluation_method = PreferredMethod(m_kTypeSubtype);
  lookup_table_type = PreferredLookupType(m_kTypeSubtype);
  // Descending order puts the highest direction column in front, and that one becomes WD_column
  // below.
  const std::vector<CDataColumn*> directions = ColumnsOfKey(frame, CVESettingsType::kDirectionKey, EColumnSortOrder::HEIGHT_DESCENDING);
  if (directions.empty()) {
    lookup_table_type = WithoutSectors(lookup_table_type);
  }
  // A gradient needs two heights. Two sensors at the same height form one level, so they still
  // lead to lookup tables that the user fills in.
  if (CountLevels(frame, GetColumnIDs(ColumnsOfKey(frame, m_kTypeSubtype, EColumnSortOrder::NONE))) < 2) {
    shear_evaluation_method = EShearEvaluationMethod::LOOKUP_TABLE;
    for (CShearParameterSource& source : layers) {
      // The mark also protects the tables entered later, since ResetCalculatedShearParameters
      // skips such sources.
      source.m_bUserSpecified = true;
    }
  }
  // Sector tables are tied to the direction column that sorted the data, so a different column
  // invalidates them. With no direction column the old ID stays, which does no harm: the lookup
  // type is sectorless by now and the ID is checked only for sector types.
  if (!directions.empty() && directions.front()->GetID() != WD_column) {
    WD_column = directions.front()->GetID();
    for (CShearParameterSource& source : layers) {
      source.ResetSectorShearParameters();
    }
  }
  // Only the presence flags change here; the limit values stay. Veer is the difference in
  // direction between heights, so its limit is present only with direction columns at two or more
  // heights.
  min_speed.m_bIsSet = true;
  max_veer.m_bIsSet = CDataFrameQuery(&frame).CountDistinctHeights(directions) >= 2;
  DropStatistics();
}

// The base version ignores the frame and answers from the source's cache. Do not hold the pointer
// across a change to `layers` or a call to DropStatistics.
const CStatsWithDistribution* CVESettingsType::GetShearParameterStatisticsForDataFrame(const CDataFrame&,
                                                                                     std::size_t index) {
  return index < layers.size() ? &layers[index].GetCachedStatistics() : nullptr;
}

const CStatsWithDistribution* CVESettingsType::GetShearParameterStatisticsForColumn(const CDataColumn&,
                                                                                  std::size_t index) {
  return index < layers.size() ? &layers[index].GetCachedStatistics() : nullptr;
}

// Tables the user entered cannot be calculated again, so only the others are reset. Statistics are
// dropped for both kinds.
void CVESettingsType::ResetCalculatedShearParameters() {
  for (CShearParameterSource& source : layers) {
    if (!source.m_bUserSpecified) {
      source.ResetShearParameters();
    }
  }
  DropStatistics();
}

void CVESettingsType::DropStatistics() {
  for (CShearParameterSource& source : layers) {
    source.m_pStatistics.reset();
  }
}

// The early return tells the caller that nothing changed and leaves the present source untouched.
// When the list holds several sources, do not pass one of its own elements: vector::assign
// requires a value from outside the vector.
bool CVESettingsType::SetSingleSource(const CShearParameterSource& source) {
  if (layers.size() == 1 && layers.front() == source) {
    return false;
  }
  layers.assign(1, source);
  SetBackPointers();
  return true;
}

namespace {

// The two tables of the two-height profiles depend on the limits.
void DropTwoHeightTables(std::vector<CShearParameterSource>& layers) {
  for (CShearParameterSource& source : layers) {
    // A user's table was not derived from the limits, so a new limit does not make it stale.
    if (!source.m_bUserSpecified) {
      source.shear_parameter_by_sector_ts.reset();
      source.shear_parameter_by_sector_and_hour_ts.reset();
    }
  }
}

void SetLimitPresent(COptionalFloat& limit, bool present, std::vector<CShearParameterSource>& layers) {
  if (limit.m_bIsSet != present) {
    DropTwoHeightTables(layers);
    limit.m_bIsSet = present;
  }
}

// A value within the tolerance is not stored: going from 3.0 to 3.0001 keeps 3.0, while 3.01 is
// stored and drops the tables. Small steps cannot creep past unnoticed, because each is compared
// with the stored value. The tables go even when the limit is currently absent.
void SetLimitValue(COptionalFloat& limit, float value, std::vector<CShearParameterSource>& layers) {
  if (!utilities::AreAlmostEqualFloat(limit.m_fValue, value, kTypeTolerance)) {
    DropTwoHeightTables(layers);
    limit.m_fValue = value;
  }
}

}  // namespace

// Change the limits through these four setters when sources already hold tables; a direct write to
// the fields leaves tables calculated under the old limit.
void CVESettingsType::SetMinSpeedPresent(bool present) { SetLimitPresent(min_speed, present, layers); }
void CVESettingsType::SetMinSpeed(float value) { SetLimitValue(min_speed, value, layers); }
void CVESettingsType::SetMaxVeerPresent(bool present) { SetLimitPresent(max_veer, present, layers); }
void CVESettingsType::SetMaxVeer(float value) { SetLimitValue(max_veer, value, layers); }

void CVESettingsType::SetRequestedHeights(const std::vector<float>& heights) {
  m_afRequestedHeights = heights;
  // Targets are matched to heights by position. With targets 6 and 7 and three new heights the
  // list becomes 6, 7, 0; with one height only 6 remains. Inserting a height in front therefore
  // does not shift the targets along.
  scale_to_targets.resize(heights.size(), 0.0f);
}

bool CVESettingsType::IsSectorLookup() const {
  // These are the same five types that WithoutSectors replaces; a new sector type has to be added
  // to both switches.
  switch (lookup_table_type) {
    case ELookupTableType::BY_SECTOR:
    case ELookupTableType::BY_MONTH_AND_SECTOR:
    case ELookupTableType::BY_HOUR_AND_SECTOR:
    case ELookupTableType::BY_SECTOR_TS:
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS: return true;
    default: return false;
  }
}

bool CVESettingsType::IsConsistentWithDataFrame(CDataFrame& frame) const {
  if (IsSectorLookup() && !IsColumnOfKey(frame, WD_column, CVESettingsType::kDirectionKey)) {
    return false;
  }
  // A speed type with one source fails against a model of three layers and has to be initialised
  // again.
  const std::size_t expected = m_kTypeSubtype == CVESettingsType::kSpeedKey ? frame.GetShearModel().GetHeightLayers().size() : 1;
  if (layers.size() != expected) {
    return false;
  }
  for (const CShearParameterSource& source : layers) {
    // An empty carried column passes, as calculation in each time step does not need one;
    // HasRequiredColumns insists on it for lookup tables.
    if (!source.column_from_which_to_extrapolate.empty() &&
        !IsColumnOfKey(frame, source.column_from_which_to_extrapolate, m_kTypeSubtype)) {
      return false;
    }
    for (const std::string& id : source.columns_from_which_to_calculate) {
      if (!IsColumnOfKey(frame, id, m_kTypeSubtype)) {
        return false;
      }
    }
  }
  return true;
}

// With calculation, only the presence of an ID is tested; IsConsistentWithDataFrame is what looks
// the IDs up in the frame. An empty source list yields true.
bool CVESettingsType::HasRequiredColumns(const CDataFrame& frame) const {
  return std::all_of(layers.begin(), layers.end(), [&](const CShearParameterSource& source) {
    return shear_evaluation_method == EShearEvaluationMethod::LOOKUP_TABLE
               ? IsColumnOfKey(frame, source.column_from_which_to_extrapolate, m_kTypeSubtype)
               : !source.columns_from_which_to_calculate.empty();
  });
}

void CVESettingsType::GetShearParameterRange(const CDataColumn& column, std::size_t index, float& minimum,
                                             float& maximum) {
  switch (shear_parameter_restriction_type) {
    case EShearParameterRestrictionType::ABSOLUTE:
      minimum = restriction_absolute_min;
      maximum = m_fRestrictionAbsoluteMax;
      return;
    case EShearParameterRestrictionType::RELATIVE: {
      if (index >= layers.size()) {
        minimum = maximum = 0.0f;
        return;
      }
      const CStatsWithDistribution& statistics = layers[index].GetStatistics(column);
      // With a mean of 0.2, a deviation of 0.05 and a factor of 2 the range is 0.1 to 0.3. A
      // negative factor would put the minimum above the maximum, which is why CheckRestriction
      // reports it.
      minimum = statistics.m_fMean - restriction_relative * statistics.m_fSD;
      maximum = statistics.m_fMean + restriction_relative * statistics.m_fSD;
      return;
    }
    default:
      // Bounds this wide let a caller apply the range in the same way whether or not there is a
      // restriction.
      minimum = -1e8f;
      maximum = 1e8f;
  }
}

std::size_t CVESettingsType::CountLevels(const CDataFrame& frame, const std::vector<std::string>& columnIDs) const {
  return CDataFrameQuery(&frame)
      .GetDistinctHeights(columnIDs, frame.GetMetadata().m_fColocationThreshold, false)
      .size();
}

// The empty test guards front(), which is undefined on an empty vector.
std::size_t CVESettingsType::CountHeightsOfFirstSource(const CDataFrame& frame) const {
  return layers.empty() ? 0 : CountLevels(frame, layers.front().columns_from_which_to_calculate);
}

std::string CVESettingsType::GetCarriedColumnForHeight(CDataFrame& frame, float heightInMetres) const {
  std::size_t index = 0;
  if (m_kTypeSubtype == CVESettingsType::kSpeedKey && layers.size() > 1) {
    const std::vector<CShearModel::CHeightLayer>& model = frame.GetShearModel().GetHeightLayers();
    // Takes the first layer whose upper height reaches the requested one, which relies on layers
    // listed upwards. With upper heights 40, 80 and 120, a request for 60 or 80 gives index 1, and
    // 150 falls back to the last layer, index 2.
    const auto above = std::find_if(model.begin(), model.end(), [heightInMetres](const CShearModel::CHeightLayer& layer) {
      return layer.m_fUpperHeight >= heightInMetres;
    });
    index = above != model.end() ? static_cast<std::size_t>(above - model.begin())
                                 : (model.empty() ? 0 : model.size() - 1);
  }
  // The model may have more layers than there are sources if the settings no longer fit the frame,
  // so the index is checked again before use.
  if (index < layers.size() && layers[index].IsColumnFromWhichToExtrapolateAtHeight(frame, heightInMetres)) {
    return layers[index].column_from_which_to_extrapolate;
  }
  return {};
}

bool CVESettingsType::DescribeSynthesisAtSensorHeight(CDataFrame& frame, const std::vector<float>& heights,
                                                      std::string& note) const {
  const CDataColumn* column = nullptr;
  // The search ends at the first height with a carried column, so the note names one sensor even
  // when several heights qualify. Without a match the note is left as it was.
  for (const float height : heights) {
    column = frame.FindColumnByID(GetCarriedColumnForHeight(frame, height));
    if (column != nullptr) {
      break;
    }
  }
  if (column == nullptr) {
    return false;
  }
  note = GetDomainPreferences().GetColumnTypeKeyText(m_kTypeSubtype, false, 1) + " values synthesized at " +
         CDataFrameQuery(&frame).GetColumnHeightText(column->GetID()) + " will equal those reported by `" +
         column->GetLabel(false) + "`.";
  return true;
}

bool CVESettingsType::operator==(const CVESettingsType& other) const {
  const auto same = [](float a, float b) { return utilities::AreAlmostEqualFloat(a, b, kTypeTolerance); };
  if (m_kTypeSubtype.m_iType != other.m_kTypeSubtype.m_iType || shear_evaluation_method != other.shear_evaluation_method ||
      lookup_table_type != other.lookup_table_type || WD_column != other.WD_column || sectors != other.sectors ||
      layers.size() != other.layers.size()) {
    return false;
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // The sizes were compared above, so the index is valid in both lists.
    if (!layers[i].IsEquivalentForLookupTableType(other.layers[i], lookup_table_type)) {
      return false;
    }
  }
  return shear_parameter_restriction_type == other.shear_parameter_restriction_type &&
         same(restriction_absolute_min, other.restriction_absolute_min) &&
         same(m_fRestrictionAbsoluteMax, other.m_fRestrictionAbsoluteMax) &&
         same(restriction_relative, other.restriction_relative) && min_speed == other.min_speed &&
         max_veer == other.max_veer && scale_to_option == other.scale_to_option &&
         std::equal(scale_to_targets.begin(), scale_to_targets.end(), other.scale_to_targets.begin(),
                    other.scale_to_targets.end(), same);
}

// A user's source without a table of the current lookup type fails both tests. A calculated one
// needs no table, since two columns suffice to calculate it again.
bool CVESettingsType::IsStorableSource(const CShearParameterSource& source) const {
  const bool hasTable = source.HasShearParameters(lookup_table_type);
  if (shear_evaluation_method == EShearEvaluationMethod::LOOKUP_TABLE && source.m_bUserSpecified && hasTable) {
    return true;
  }
  return source.columns_from_which_to_calculate.size() >= 2 && (!source.m_bUserSpecified || hasTable);
}

// Call this after every step that fills or replaces `layers`. Growth of the vector does no harm,
// because the pointer leads to the settings object and not to an element.
void CVESettingsType::SetBackPointers() {
  for (CShearParameterSource& source : layers) {
    source.m_pSettingsType = this;
  }
}

// Without an owner or a set date range the filter stays as the caller built it; otherwise its date
// range is replaced and its mode set to match.
void CVESettingsType::ApplyOwnerDateRange(CFilterCriteria& filter) const {
  if (m_pOwner != nullptr && m_pOwner->date_range.IsSet()) {
    CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.SetDateRange(m_pOwner->date_range.GetRange());
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  }
}

// Accepts a column of any type, whereas IsColumnOfKey also demands the right quantity.
bool CVESettingsType::IsColumnOfFrame(const CDataFrame& frame, const std::string& columnID) const {
  return frame.FindColumnByID(columnID) != nullptr;
}

// True means a problem was found, and only then is the message written. Equal absolute bounds
// pass, so the default of 0 to 0 is accepted. Zero deviations narrow the range to the mean alone,
// which the caller's flag allows or refuses.
bool CVESettingsType::CheckRestriction(const SRangeMessages& messages, std::string& message) const {
  if (shear_parameter_restriction_type == EShearParameterRestrictionType::ABSOLUTE &&
      restriction_absolute_min > m_fRestrictionAbsoluteMax) {
    message = messages.m_sRange;
    return true;
  }
  if (shear_parameter_restriction_type == EShearParameterRestrictionType::RELATIVE &&
      (messages.m_bZeroDeviationsValid ? restriction_relative < 0.0f : restriction_relative <= 0.0f)) {
    message = messages.m_sDeviations;
    return true;
  }
  return false;
}

bool CVESettingsType::CheckScaleTargets(const char* text, std::string& message) const {
  if (scale_to_option != EScaleToOption::SCALE_TO_MEAN && scale_to_option != EScaleToOption::SCALE_TO_MOMM) {
    return false;
  }
  // Starting from infinity, a list that is empty or holds only missing values ends without a
  // complaint.
  float smallest = std::numeric_limits<float>::infinity();
  for (const float target : scale_to_targets) {
    if (target != MissingValue) {
      smallest = std::min(smallest, target);
    }
  }
  // The small margin lets rounding noise such as -0.0000005 count as zero, while -0.01 is
  // reported.
  if (smallest < -1e-6f) {
    message = text;
    return true;
  }
  return false;
}

}  // namespace aeolyx_engine_lib
