/*
 * Fills the settings of a wind-shear analysis from a data frame, copies and compares them, and
 * turns them into column lists, a filter and a text. Construction from a frame has two steps:
 * fixed defaults first, then the values the frame supplies, so a missing direction or primary
 * speed column leaves the fixed value in place. The members are public and may be changed
 * afterwards; the const methods read them at each call, so their results follow the latest values.
 * Columns are held as keys and looked up in whichever frame a call passes.
 */
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Used for the target height alone; the optional floats are compared by their own operator. As a
// relative tolerance it lets heights near 50 m differ by about 0.005 m.
constexpr double kTolerance = 1e-4;

// Copies the lists themselves, so two settings objects never share one. Null stays null and does
// not become an empty list, because operator== tells the two apart.
std::unique_ptr<std::vector<std::vector<std::string>>> CopyCombinations(
    const std::unique_ptr<std::vector<std::vector<std::string>>>& combinations) {
  return combinations != nullptr ? std::make_unique<std::vector<std::vector<std::string>>>(*combinations) : nullptr;
}

// One filled part is enough: a key with just a column ID still counts as text. Describe uses this
// to leave out keys that were never chosen.
bool HasText(const TriKey& key) {
  return !key.m_sDatasetID.empty() || !key.m_sRevisionID.empty() || !key.m_sColumnID.empty();
}

// Appends in the given order and skips a column that is already in the pairs, whatever its flag
// there. The first mention therefore decides the flag, and callers must append the selected
// columns before the others.
void AppendUnlisted(const std::vector<CDataColumn*>& columns, bool selected,
                    std::vector<std::pair<CDataColumn*, bool>>& pairs) {
  for (CDataColumn* column : columns) {
    // Columns are matched by address, which works because both lists of a caller come from the
    // same frame.
    const bool listed = std::any_of(pairs.begin(), pairs.end(), [column](const auto& p) { return p.first == column; });
    if (!listed) {
      pairs.emplace_back(column, selected);
    }
  }
}

}  // namespace

// The subtype is set in the initialiser list because InitialiseFromDataFrame reads it to choose
// the default columns and the aggregation method. The reset has to come first: run afterwards, it
// would clear the columns and the direction key again.
CVizadivaSettingsWindShear::CVizadivaSettingsWindShear(const CDataFrame& frame, std::int32_t subtype,
                                                       bool withCombinations)
    : m_eColumnSubtype(subtype), m_FilterCriteria(frame) {
  ResetToDefaults();
  InitialiseFromDataFrame(frame, {}, withCombinations);
}

// Written out because the unique_ptr member rules out a generated copy. A new member must be added
// here, in operator= and in operator==; one forgotten here would silently start from its default
// initialiser instead of the other object's value.
CVizadivaSettingsWindShear::CVizadivaSettingsWindShear(const CVizadivaSettingsWindShear& other)
    : m_eColumnSubtype(other.m_eColumnSubtype),
      m_akColumnsFromWhichToCalculate(other.m_akColumnsFromWhichToCalculate),
      m_akAdditionalColumnsToQuery(other.m_akAdditionalColumnsToQuery),
      m_eShearAggregationMethod(other.m_eShearAggregationMethod),
      m_kWDColumn(other.m_kWDColumn),
      m_iSectors(other.m_iSectors),
      m_kBinColumn(other.m_kBinColumn),
      m_BinSettings(other.m_BinSettings),
      m_ofMinSpeedMPSForTargetHeightSpeedSensors(other.m_ofMinSpeedMPSForTargetHeightSpeedSensors),
      m_fMinSpeedTargetHeightInMetres(other.m_fMinSpeedTargetHeightInMetres),
      m_FilterCriteria(other.m_FilterCriteria),
      m_bCalculateTwoHeightColumnCombinations(other.m_bCalculateTwoHeightColumnCombinations),
      m_bEnforceAdditionalFilterCriteria(other.m_bEnforceAdditionalFilterCriteria),
      m_ofMaxVeer(other.m_ofMaxVeer),
      m_ofEverySensorMinSpeed(other.m_ofEverySensorMinSpeed),
      m_iSpecificHeightPair(other.m_iSpecificHeightPair),
      m_ofDisplacementHeightOverride(other.m_ofDisplacementHeightOverride),
      m_paaTwoHeightColumnCombinations(CopyCombinations(other.m_paaTwoHeightColumnCombinations)) {}

// Works through a temporary copy, so the combination lists are duplicated before any member of
// this object changes. The swapped containers carry the old contents into the temporary, which
// frees them at the end of the block.
CVizadivaSettingsWindShear& CVizadivaSettingsWindShear::operator=(const CVizadivaSettingsWindShear& other) {
  if (&other != this) {
    CVizadivaSettingsWindShear copy(other);
    std::swap(m_eColumnSubtype, copy.m_eColumnSubtype);
    m_akColumnsFromWhichToCalculate.swap(copy.m_akColumnsFromWhichToCalculate);
    m_akAdditionalColumnsToQuery.swap(copy.m_akAdditionalColumnsToQuery);
    std::swap(m_eShearAggregationMethod, copy.m_eShearAggregationMethod);
    m_kWDColumn = copy.m_kWDColumn;
    std::swap(m_iSectors, copy.m_iSectors);
    m_kBinColumn = copy.m_kBinColumn;
    m_BinSettings = copy.m_BinSettings;
    m_ofMinSpeedMPSForTargetHeightSpeedSensors = copy.m_ofMinSpeedMPSForTargetHeightSpeedSensors;
    m_fMinSpeedTargetHeightInMetres = copy.m_fMinSpeedTargetHeightInMetres;
    m_FilterCriteria = copy.m_FilterCriteria;
    m_bCalculateTwoHeightColumnCombinations = copy.m_bCalculateTwoHeightColumnCombinations;
    m_bEnforceAdditionalFilterCriteria = copy.m_bEnforceAdditionalFilterCriteria;
    m_ofMaxVeer = copy.m_ofMaxVeer;
    m_ofEverySensorMinSpeed = copy.m_ofEverySensorMinSpeed;
    m_iSpecificHeightPair = copy.m_iSpecificHeightPair;
    m_ofDisplacementHeightOverride = copy.m_ofDisplacementHeightOverride;
    m_paaTwoHeightColumnCombinations.swap(copy.m_paaTwoHeightColumnCombinations);
  }
  return *this;
}

CVizadivaSettingsWindShear::~CVizadivaSettingsWindShear() = default;

// Key lists are compared in order, so the same columns in another sequence make the settings
// unequal. Optional floats are handed over whole, set or not.
bool CVizadivaSettingsWindShear::operator==(const CVizadivaSettingsWindShear& other) const {
  // If either pointer is null, the pointers themselves are compared, which gives true only when
  // both are null. Otherwise the lists are compared by content, so separate copies of the same
  // lists are equal.
  const bool combinationsEqual =
      m_paaTwoHeightColumnCombinations == nullptr || other.m_paaTwoHeightColumnCombinations == nullptr
          ? m_paaTwoHeightColumnCombinations == other.m_paaTwoHeightColumnCombinations
          : *m_paaTwoHeightColumnCombinations == *other.m_paaTwoHeightColumnCombinations;
  return m_eColumnSubtype == other.m_eColumnSubtype &&
         m_akColumnsFromWhichToCalculate == other.m_akColumnsFromWhichToCalculate &&
         m_akAdditionalColumnsToQuery == other.m_akAdditionalColumnsToQuery &&
         m_eShearAggregationMethod == other.m_eShearAggregationMethod && m_kWDColumn == other.m_kWDColumn &&
         m_iSectors == other.m_iSectors && m_kBinColumn == other.m_kBinColumn &&
         m_BinSettings == other.m_BinSettings &&
         m_ofMinSpeedMPSForTargetHeightSpeedSensors == other.m_ofMinSpeedMPSForTargetHeightSpeedSensors &&
         utilities::AreAlmostEqual(m_fMinSpeedTargetHeightInMetres, other.m_fMinSpeedTargetHeightInMetres,
                                   kTolerance) &&
         m_FilterCriteria == other.m_FilterCriteria &&
         m_bCalculateTwoHeightColumnCombinations == other.m_bCalculateTwoHeightColumnCombinations &&
         m_bEnforceAdditionalFilterCriteria == other.m_bEnforceAdditionalFilterCriteria &&
         m_ofMaxVeer == other.m_ofMaxVeer && m_ofEverySensorMinSpeed == other.m_ofEverySensorMinSpeed &&
         m_iSpecificHeightPair == other.m_iSpecificHeightPair &&
         m_ofDisplacementHeightOverride == other.m_ofDisplacementHeightOverride && combinationsEqual;
}

// InitialiseFromDataFrame later overwrites several of these values, but the veer limit of 100, the
// two minimum speeds and the height pair of -1 come from here alone.
void CVizadivaSettingsWindShear::ResetToDefaults() {
  m_akColumnsFromWhichToCalculate.clear();
  m_akAdditionalColumnsToQuery.clear();
  m_kWDColumn = TriKey();
  m_iSectors = 0;
  m_kBinColumn = TriKey();
  m_bCalculateTwoHeightColumnCombinations = false;
  m_ofMaxVeer = COptionalFloat(100.0f, true);
  m_ofEverySensorMinSpeed = COptionalFloat(3.0f, true);
  m_iSpecificHeightPair = -1;
  m_eShearAggregationMethod = ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  m_ofMinSpeedMPSForTargetHeightSpeedSensors = COptionalFloat(4.0f, true);
  m_fMinSpeedTargetHeightInMetres = 50.0f;
  // Only the mode is replaced; whatever else the filter took from the frame at construction stays.
  m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  m_ofDisplacementHeightOverride = COptionalFloat(0.0f, false);
}

// Can be called again on existing settings, as it does not reset first: members it does not
// assign, such as the minimum speeds and the filter, keep what the caller has set.
void CVizadivaSettingsWindShear::InitialiseFromDataFrame(const CDataFrame& frame, const std::vector<TriKey>& keys,
                                                         bool withCombinations) {
  const CDataFrameQuery spy(&frame);
  const std::vector<TriKey> defaultColumns = spy.GetShearColumnKeys(m_eColumnSubtype);
  // Keys are resolved to columns and back, which drops those the frame does not have. If two of
  // three keys are found, those two form the profile; the defaults step in only when none is left.
  m_akColumnsFromWhichToCalculate = GetTriKeys(spy.GetColumnsByKeys(keys));
  if (m_akColumnsFromWhichToCalculate.empty()) {
    m_akColumnsFromWhichToCalculate = defaultColumns;
  }
  // Without a primary direction column the key keeps its earlier value, which is an empty one
  // right after a reset.
  if (const CDataColumn* direction = spy.GetPrimaryColumn(ToCode(EMeasurementType::WD))) {
    m_kWDColumn = direction->GetTriKey();
  }
  // The frame's metadata holds one method for mean speeds and another for standard deviations, so
  // the subtype must be final before this point. Other subtypes get the profile mean.
  switch (m_eColumnSubtype) {
    case ToCode(EMeasurementSubtype::MEAN):
      m_eShearAggregationMethod = frame.GetMetadata().m_eSAMSpeed;
      break;
    case ToCode(EMeasurementSubtype::SD):
      m_eShearAggregationMethod = frame.GetMetadata().m_eSAMSpeedSD;
      break;
    default:
      m_eShearAggregationMethod = ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
      break;
  }
  // The target height follows the primary speed column; the 50 m of the reset remains when the
  // frame has none.
  if (const CDataColumn* speed = spy.GetPrimaryColumn(ToCode(EMeasurementType::HWS))) {
    m_fMinSpeedTargetHeightInMetres = speed->GetHeightInMetres();
  }
  // Veer is a difference between directions at different heights, so the limit is switched on only
  // with at least two of them: sensors at 38 m and 58 m turn it on, 38 m alone turns it off. The
  // limit's value is left as it was.
  m_ofMaxVeer.m_bIsSet =
      spy.CountDistinctHeights(spy.GetColumnsOfTypeAndSubtype(
          ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::NONE)) > 1;
  // The frame's height is stored but flagged as not set, so it is at hand as a starting value
  // without acting as an override.
  m_ofDisplacementHeightOverride =
      COptionalFloat(frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight(), false);
  // Dropped first, so that a call without combinations does not leave lists from an earlier frame
  // behind.
  m_paaTwoHeightColumnCombinations.reset();
  if (withCombinations) {
    m_paaTwoHeightColumnCombinations = spy.GetTwoHeightColumnCombinations(GetColumnIDs(spy.GetColumnsOfTypeAndSubtype(
        ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::NONE)));
  }
  m_iSectors = GetDefaultDirectionSectors();
  // The columns chosen from the keys above stay: setting the defaults once
  // more here would throw away every caller's choice of columns.
  m_bCalculateTwoHeightColumnCombinations = true;
}

// With A and B in the profile and B and C as additional columns, the result is A and B selected,
// then C not selected; B is not repeated.
std::vector<std::pair<CDataColumn*, bool>> CVizadivaSettingsWindShear::GetColumnsWithSelection(
    const CDataFrame& frame) const {
  std::vector<std::pair<CDataColumn*, bool>> pairs;
  AppendUnlisted(CDataFrameQuery(&frame).GetColumnsByKeys(m_akColumnsFromWhichToCalculate), true, pairs);
  AppendUnlisted(CDataFrameQuery(&frame).GetColumnsByKeys(m_akAdditionalColumnsToQuery), false, pairs);
  return pairs;
}

// The IDs take the place of the stored profile columns, so a profile column that is neither among
// the IDs nor among the additional keys does not appear.
std::vector<std::pair<CDataColumn*, bool>> CVizadivaSettingsWindShear::GetColumnsWithSelection(
    const CDataFrame& frame, const std::vector<std::string>& columnIDs) const {
  std::vector<std::pair<CDataColumn*, bool>> pairs;
  AppendUnlisted(frame.FindColumnsByIDs(columnIDs), true, pairs);
  AppendUnlisted(CDataFrameQuery(&frame).GetColumnsByKeys(m_akAdditionalColumnsToQuery), false, pairs);
  return pairs;
}

// Works on keys without a frame, so keys that match no column are kept too. Only the additional
// keys are checked for repeats: A, A with A, B gives A, A, B.
std::vector<TriKey> CVizadivaSettingsWindShear::GetAllColumnKeys() const {
  std::vector<TriKey> keys = m_akColumnsFromWhichToCalculate;
  for (const TriKey& key : m_akAdditionalColumnsToQuery) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      keys.push_back(key);
    }
  }
  return keys;
}

void CVizadivaSettingsWindShear::SetTwoHeightColumnCombinations(
    const std::vector<std::vector<std::string>>& combinations) {
  m_paaTwoHeightColumnCombinations = std::make_unique<std::vector<std::vector<std::string>>>(combinations);
}

// Works on a copy, so m_FilterCriteria stays as it is and repeated calls do not pile up criteria.
CFilterCriteria CVizadivaSettingsWindShear::BuildFilterCriteria(const CDataFrame& frame) const {
  CFilterCriteria filter(m_FilterCriteria);
  if (IsMaxVeerEnforced()) {
    filter.SetDatasetVeerLimit(frame.GetDatasetID(), m_ofMaxVeer.m_fValue);
  }
  // The set flag alone picks the branch, so the two minimum speeds are never combined. The
  // target-height minimum applies even when the enforce switch is off, while the every-sensor
  // minimum needs that switch.
  if (m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet) {
    AddTargetHeightCriterion(
        frame,
        CDataFrameQuery(&frame).FindColumnOfTypeAtHeight(MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                                                         m_fMinSpeedTargetHeightInMetres),
        filter);
  } else if (m_bEnforceAdditionalFilterCriteria && m_ofEverySensorMinSpeed.m_bIsSet) {
    for (const TriKey& key : m_akColumnsFromWhichToCalculate) {
      // The limit is passed on unconverted and so counts in the unit the column is stored in,
      // unlike the target-height minimum.
      filter.AddDataCriterionAtLeast(key, m_ofEverySensorMinSpeed.m_fValue);
    }
  }
  return filter;
}

// Leaves the filter unchanged when there is no target column.
void CVizadivaSettingsWindShear::AddTargetHeightCriterion(const CDataFrame& frame, const CDataColumn* target,
                                                          CFilterCriteria& filter) const {
  if (target == nullptr) {
    return;
  }
  float threshold = m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_fValue;
  const std::int32_t units =
      CDataFrameQuery(&frame).GetUnitsOfFirstColumnOfQuantity(ToCode(EUnitQuantity::SPEED)).m_iUnits;
  // A unit code of 0 skips the conversion, and a NaN result is discarded; in both cases the limit
  // keeps its value in m/s. For a frame in mph, 4 m/s becomes 4 / 0.44704, about 8.95.
  if (units != 0) {
    const float converted = utilities::ConvertUnitsOfValue(threshold, ToCode(EUnit::METRES_PER_SECOND), units);
    if (!std::isnan(converted)) {
      threshold = converted;
    }
  }
  filter.AddDataCriterionAtLeast(target->GetTriKey(), threshold);
}

// Labels, order and spacing are part of the result, since the text serves to identify a column;
// changing them changes the text for unchanged settings. Unset optional values are left out, so
// settings that differ only in an unset value read the same here although operator== separates
// them.
void CVizadivaSettingsWindShear::Describe(const CDataFrame* frame, std::ostream& os) const {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  const auto yesNo = [](bool value) { return value ? "yes" : "no"; };
  os << "m_akColumnsFromWhichToCalculate = " << TriKeysToString(m_akColumnsFromWhichToCalculate, false) << "\n";
  if (!m_akAdditionalColumnsToQuery.empty()) {
    os << "m_akAdditionalColumnsToQuery = " << TriKeysToString(m_akAdditionalColumnsToQuery, false) << "\n";
  }
  os << "m_eShearAggregationMethod = " << preferences.GetShearAggregationMethodName(m_eShearAggregationMethod, false)
     << "\n";
  if (HasText(m_kWDColumn)) {
    os << "m_kWDColumn = " << m_kWDColumn << "\n";
  }
  os << "m_iSectors = " << m_iSectors << "\n";
  if (HasText(m_kBinColumn)) {
    os << "m_kBinColumn = " << m_kBinColumn << "\n";
  }
  os << "m_BinSettings = { m_RelevantColumnID = '" << m_BinSettings.m_RelevantColumnID << "'";
  if (m_BinSettings.m_fBinWidth.m_bIsSet) {
    os << " m_fBinWidth = " << m_BinSettings.m_fBinWidth.m_fValue;
  }
  if (m_BinSettings.m_fBinStart.m_bIsSet) {
    os << " m_fBinStart = " << m_BinSettings.m_fBinStart.m_fValue;
  }
  os << " m_bFirstBinHalfWidth = " << yesNo(m_BinSettings.m_bFirstBinHalfWidth) << " }\n";
  // The target height is printed only together with its minimum speed, because BuildFilterCriteria
  // does not use it otherwise.
  if (m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet) {
    os << "m_ofMinSpeedMPSForTargetHeightSpeedSensors = " << m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_fValue
       << "\n";
    os << "m_fMinSpeedTargetHeightInMetres = " << m_fMinSpeedTargetHeightInMetres << "\n";
  }
  // DescribeFilterCriteria takes the frame by reference, so the filter can be described only when
  // there is one.
  if (frame != nullptr) {
    os << "m_FilterCriteria =\n" << DescribeFilterCriteria(m_FilterCriteria, *frame, false) << "\n";
  }
  os << "m_bCalculateTwoHeightColumnCombinations = " << yesNo(m_bCalculateTwoHeightColumnCombinations) << "\n";
  os << "m_bEnforceAdditionalFilterCriteria = " << yesNo(m_bEnforceAdditionalFilterCriteria) << "\n";
  if (m_ofMaxVeer.m_bIsSet) {
    os << "m_ofMaxVeer = " << m_ofMaxVeer.m_fValue << "\n";
  }
  if (m_ofEverySensorMinSpeed.m_bIsSet) {
    os << "m_ofEverySensorMinSpeed = " << m_ofEverySensorMinSpeed.m_fValue << "\n";
  }
  os << "m_iSpecificHeightPair= " << m_iSpecificHeightPair << "\n";
  if (m_ofDisplacementHeightOverride.m_bIsSet) {
    os << "m_ofDisplacementHeightOverride = " << m_ofDisplacementHeightOverride.m_fValue << "\n";
  }
  // Null and empty lists both print nothing. Two combinations, A with B and C alone, appear as { {
  // 'A''B'} { 'C'} }.
  if (m_paaTwoHeightColumnCombinations != nullptr && !m_paaTwoHeightColumnCombinations->empty()) {
    os << "m_paaTwoHeightColumnCombinations = { ";
    for (const std::vector<std::string>& combination : *m_paaTwoHeightColumnCombinations) {
      os << "{ ";
      for (const std::string& id : combination) {
        os << "'" << id << "'";
      }
      os << "} ";
    }
    os << "}\n";
  }
}

}  // namespace aeolyx_engine_lib
