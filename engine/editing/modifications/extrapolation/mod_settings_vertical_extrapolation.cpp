/*
 * Holds the choices for synthesizing data at new heights, split into four settings objects for
 * speed, speed SD, direction and temperature. Speed and speed SD share one switch; the other two
 * have their own. The settings are first filled from a data frame, and later brought up to date
 * against a frame without discarding choices that still fit. Requested heights are stored here and
 * passed on to all four objects, so they should be changed through the setter. The two checking
 * methods return true when they have a message to show, and false when there is nothing to report.
 */
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"

#include <algorithm>
#include <array>

#include "engine/foundation/system/system_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Hidden and calculated columns count too. No sort order is asked for because only whether the
// list is empty matters.
bool HasColumnOfKey(const CDataFrame& frame, const STypeSubtypeKey& key) {
  return !frame
              .FindColumns(CColumnExpression("", key, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                                             EColumnSortOrder::NONE))
              .empty();
}

// Equal floats, a NaN never.
bool SameHeights(const std::vector<float>& a, const std::vector<float>& b) {
  // Both ends are passed, so lists of different length are unequal instead of being read past the
  // end. Order matters: 40, 80 does not equal 80, 40.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float x, float y) { return x == y; });
}

// The start and end are compared even when neither range is set, so two unset ranges that carry
// different dates are different.
bool SameSpans(const COptionalDateRange& a, const COptionalDateRange& b) {
  return a.IsSet() == b.IsSet() && a.GetStart() == b.GetStart() && a.GetEnd() == b.GetEnd();
}

}  // namespace

CModSettingsVerticalExtrapolation::CInitializationReport::~CInitializationReport() = default;

// Each part receives a pointer to this object. The defaults are applied in the body, once all four
// parts exist, because the reset reaches into each of them.
CModSettingsVerticalExtrapolation::CModSettingsVerticalExtrapolation()
    : IModSettings(MOD_KIND_VERTICAL_EXTRAPOLATION),
      speed_settings(this),
      speedSD_settings(this),
      direction_settings(this),
      temperature_settings(this) {
  ResetToDefaults();
}

// The parts are constructed with this object's pointer, not copied from the other, so they do not
// start out tied to the source. The assignment in the body then brings the values over. The
// callback transmitter is built new, not copied.
CModSettingsVerticalExtrapolation::CModSettingsVerticalExtrapolation(const CModSettingsVerticalExtrapolation& other)
    : IModSettings(other),
      callbacks::CCallbackTransmitter(),
      cereal::IAeolyxTextArchiveClass(other),
      speed_settings(this),
      speedSD_settings(this),
      direction_settings(this),
      temperature_settings(this) {
  *this = other;
}

// Copies member by member, so a new setting has to be added here, in operator== and in
// ResetToDefaults, or copies and comparisons will miss it.
CModSettingsVerticalExtrapolation& CModSettingsVerticalExtrapolation::operator=(
    const CModSettingsVerticalExtrapolation& other) {
  if (this == &other) {
    return *this;
  }
  IModSettings::operator=(other);
  synthesize_speed_data = other.synthesize_speed_data;
  speed_settings = other.speed_settings;
  // The shear law is assigned by itself after the speed settings, just as operator== compares it
  // by itself.
  speed_settings.shear_law = other.speed_settings.shear_law;
  speedSD_settings = other.speedSD_settings;
  synthesize_direction_data = other.synthesize_direction_data;
  direction_settings = other.direction_settings;
  synthesize_temperature_data = other.synthesize_temperature_data;
  temperature_settings = other.temperature_settings;
  requested_heights = other.requested_heights;
  m_bApplyFlag = other.m_bApplyFlag;
  apply_flag = other.apply_flag;
  date_range = other.date_range;
  displacement_height_override = other.displacement_height_override;
  return *this;
}

CModSettingsVerticalExtrapolation::~CModSettingsVerticalExtrapolation() = default;

void CModSettingsVerticalExtrapolation::ResetToDefaults() {
  synthesize_speed_data = true;
  speed_settings.ResetToDefaults();
  speedSD_settings.ResetToDefaults();
  synthesize_direction_data = true;
  direction_settings.ResetToDefaults();
  synthesize_temperature_data = true;
  temperature_settings.ResetToDefaults();
  m_bApplyFlag = true;
  apply_flag.clear();
  date_range = COptionalDateRange();
  displacement_height_override = COptionalFloat();
  // Goes through the setter and not a plain clear, so the four parts drop their heights as well.
  SetRequestedHeights({});
}

// Replaces the choices with ones that suit the frame: each switch is on exactly when a column of
// its kind exists, and the speed switch looks at mean speed only, not at SD. The requested heights
// are emptied.
void CModSettingsVerticalExtrapolation::InitializeFromDataFrame(CDataFrame& frame) {
  const std::string datasetID = frame.GetDatasetID();
  if (m_idDataset != datasetID) {
    m_idDataset = datasetID;
  }
  ResetDataFrameDependents();
  m_sSessionTag = utilities::CreateGUIDText();
  synthesize_speed_data = HasColumnOfKey(frame, CVESettingsType::kSpeedKey);
  speed_settings.InitializeFromDataFrame(frame);
  speedSD_settings.InitializeFromDataFrame(frame);
  synthesize_direction_data = HasColumnOfKey(frame, CVESettingsType::kDirectionKey);
  direction_settings.InitializeFromDataFrame(frame);
  synthesize_temperature_data = HasColumnOfKey(frame, CVESettingsType::kTemperatureKey);
  temperature_settings.InitializeFromDataFrame(frame);
  // Must follow ResetDataFrameDependents, which clears this flag.
  apply_flag = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
  // The frame's full range is stored but not switched on, so it serves as a starting value without
  // limiting anything. The displacement height below is treated the same way.
  date_range = COptionalDateRange(frame.GetDateRange(), false);
  displacement_height_override =
      COptionalFloat(frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight(), false);
  SetRequestedHeights({});
}

// Gentler than a full initialization: heights, date range and consistent parts are kept, and the
// report names what had to change. Switches are only turned off here, never back on.
CModSettingsVerticalExtrapolation::CInitializationReport CModSettingsVerticalExtrapolation::ReinitializeForDataFrame(
    CDataFrame& frame) {
  ResetDataFrameDependents();
  m_sSessionTag = utilities::CreateGUIDText();
  CInitializationReport report;
  // Only a switch that was on is reported as disabled. The parts are checked whatever the switch
  // says, so one that is switched off but no longer matches the frame is initialized again and
  // reported too.
  const auto bringUpToDate = [&](bool& synthesize, const STypeSubtypeKey& key, std::initializer_list<CVESettingsType*> types) {
    if (synthesize && !HasColumnOfKey(frame, key)) {
      synthesize = false;
      report.m_aeDisabledColumnTypes.push_back(key.m_iType);
    }
    for (CVESettingsType* type : types) {
      if (!type->IsConsistentWithDataFrame(frame)) {
        type->InitializeFromDataFrame(frame);
        report.m_akReinitializedTypes.push_back(type->GetTypeSubtype());
      }
    }
  };
  // One switch covers two parts here. A frame that has mean speed but no speed SD keeps the switch
  // on.
  bringUpToDate(synthesize_speed_data, CVESettingsType::kSpeedKey, {&speed_settings, &speedSD_settings});
  bringUpToDate(synthesize_direction_data, CVESettingsType::kDirectionKey, {&direction_settings});
  bringUpToDate(synthesize_temperature_data, CVESettingsType::kTemperatureKey, {&temperature_settings});
  return report;
}

void CModSettingsVerticalExtrapolation::ResetDataFrameDependents() {
  apply_flag.clear();
  for (CVESettingsType* type : GetTypes()) {
    type->ResetCalculatedShearParameters();
  }
}

// Goes further than ResetDataFrameDependents, which resets only calculated shear parameters: this
// resets those of each layer in all four parts.
void CModSettingsVerticalExtrapolation::ResetAllShearParameters() {
  for (CVESettingsType* type : GetTypes()) {
    for (CShearParameterSource& source : type->layers) {
      source.ResetShearParameters();
    }
  }
}

void CModSettingsVerticalExtrapolation::SetRequestedHeights(const std::vector<float>& heights) {
  requested_heights = heights;
  for (CVESettingsType* type : GetTypes()) {
    type->SetRequestedHeights(heights);
  }
}

// The pointers refer to members of this object, so they must not outlive it. A part left out of
// this list would miss the resets and the requested heights.
std::array<CVESettingsType*, 4> CModSettingsVerticalExtrapolation::GetTypes() {
  return {&speed_settings, &speedSD_settings, &direction_settings, &temperature_settings};
}

// Stops at the first problem, so the message describes one fault at a time. Parts whose switch is
// off are not validated.
bool CModSettingsVerticalExtrapolation::Validate(const CDataFrame& frame, std::string& message) const {
  // This check must come first: for an empty list min_element returns the end iterator, which may
  // not be dereferenced.
  if (requested_heights.empty()) {
    message = "Please enter at least one height for which to synthesize data.";
    return true;
  }
  // Looking at the smallest height is enough to cover the whole list. Zero, negative heights and
  // anything under 0.001 are refused.
  if (*std::min_element(requested_heights.begin(), requested_heights.end()) < 0.001f) {
    message = "Heights must exceed zero.";
    return true;
  }
  if (synthesize_speed_data &&
      (speed_settings.Validate(frame, message) || speedSD_settings.Validate(frame, message))) {
    return true;
  }
  if (synthesize_direction_data && direction_settings.Validate(frame, message)) {
    return true;
  }
  return synthesize_temperature_data && temperature_settings.Validate(frame, message);
}

// Kinds are examined in a fixed order, speed, direction, temperature, and the first message ends
// the search. A kind that is switched off needs no data and is skipped.
bool CModSettingsVerticalExtrapolation::CheckDataAvailability(CDataFrame& frame, std::string& message) const {
  if (synthesize_speed_data) {
    if (!HasColumnOfKey(frame, speed_settings.GetTypeSubtype())) {
      message = speed_settings.GetTypeSubtype().m_iSubtype == ToCode(EMeasurementSubtype::SD)
                    ? "Aeolyte cannot synthesize speed SD values without existing speed SD data."
                    : "Aeolyte cannot synthesize speed values without existing speed data.";
      return true;
    }
    if (speed_settings.DescribeSynthesisAtSensorHeight(frame, requested_heights, message)) {
      return true;
    }
    if (!HasColumnOfKey(frame, CVESettingsType::kSpeedKey)) {
      message = "Aeolyte needs existing wind speed data to synthesize wind speed data.";
      return true;
    }
    if (speedSD_settings.DescribeSynthesisAtSensorHeight(frame, requested_heights, message)) {
      return true;
    }
  }
  if (synthesize_direction_data) {
    if (!HasColumnOfKey(frame, CVESettingsType::kDirectionKey)) {
      message = "Aeolyte cannot synthesize directions with no existing direction data.";
      return true;
    }
    if (direction_settings.DescribeSynthesisAtSensorHeight(frame, requested_heights, message)) {
      return true;
    }
  }
  if (synthesize_temperature_data) {
    if (!HasColumnOfKey(frame, CVESettingsType::kTemperatureKey)) {
      message = "Aeolyte cannot synthesize temperatures with no existing temperature data.";
      return true;
    }
    if (temperature_settings.DescribeSynthesisAtSensorHeight(frame, requested_heights, message)) {
      return true;
    }
  }
  return false;
}

// Heights must match exactly, with no tolerance, and in the same order.
bool CModSettingsVerticalExtrapolation::operator==(const CModSettingsVerticalExtrapolation& other) const {
  return IModSettings::operator==(other) && synthesize_speed_data == other.synthesize_speed_data &&
         speed_settings == other.speed_settings && speed_settings.shear_law == other.speed_settings.shear_law &&
         speedSD_settings == other.speedSD_settings && synthesize_direction_data == other.synthesize_direction_data &&
         direction_settings == other.direction_settings &&
         synthesize_temperature_data == other.synthesize_temperature_data &&
         temperature_settings == other.temperature_settings && SameHeights(requested_heights, other.requested_heights) &&
         m_bApplyFlag == other.m_bApplyFlag && apply_flag == other.apply_flag &&
         SameSpans(date_range, other.date_range) &&
         !(displacement_height_override != other.displacement_height_override);
}

// Uses the copy constructor, so the parts of the clone are built with the clone's own pointer.
std::unique_ptr<IModSettings> CModSettingsVerticalExtrapolation::Clone() const {
  return std::make_unique<CModSettingsVerticalExtrapolation>(*this);
}

bool CModSettingsVerticalExtrapolation::IsEqualTo(const IModSettings& other) const {
  // The pointer form of the cast gives null for settings of another kind, so they compare as
  // unequal instead of throwing.
  const auto* settings = dynamic_cast<const CModSettingsVerticalExtrapolation*>(&other);
  return settings != nullptr && *this == *settings;
}

}  // namespace aeolyx_engine_lib
