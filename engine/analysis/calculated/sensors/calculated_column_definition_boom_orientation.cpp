/*
 * Merges two sensors into one column by picking, step by step, the one whose boom lies nearer a
 * chosen angle from the wind. Calculate looks up the direction and the two sources, works out
 * where each is usable, reads the boom orientations through CBoomOrientations and leaves the
 * choice to IsFirstBoomPreferred. GetPreferredBoomSectors runs the same choice over the whole
 * circle, so the sectors agree with the calculated values at the directions it samples. Name,
 * units, height and most input checks are delegated to the shared sensor-pair functions.
 * CheckInputs is where an offset that is not a number gets refused; Calculate does not test for
 * it.
 */
#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/calculated/sensors/calculated_column_sensor_pair.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/units/measurement_types.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionCombineByBoomOrientation)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kStatusInvalidDefinition = 2;
constexpr std::int32_t kStatusDirectionNotMean = 32;

// The boom orientation of a sensor at a step's centre, from its calibration
// history; NaN where the history is empty (the orientation is unknown).
class CBoomOrientations {
 public:
  // A null column is accepted and leaves the history empty, so At then answers NaN. The frame is
  // held by reference and has to outlive this object.
  CBoomOrientations(const CDataColumn* column, const CDataFrame& frame) : m_frame(frame) {
    if (column != nullptr) {
      m_events = column->GetCalibrationEvents();
    }
  }

  float At(std::size_t step) const {
    // The lookup below dereferences what GetEventAt returns, so an empty history must be answered
    // before it.
    if (m_events.IsEmpty()) {
      return std::nanf("");
    }
    std::int64_t ticks = 0;
    // The centre time decides for the whole step: a boom turned partway through a step gives that
    // step a single orientation, never a blend of two.
    return m_events.GetEventAt(m_frame.GetRecordCentreTime(static_cast<std::int64_t>(step)), ticks)
        ->second.m_fBoomOrientation;
  }

 private:
  const CDataFrame& m_frame;
  CEventSequence<CCalibrationEvent> m_events;
};

}  // namespace

CCalculatedColumnDefinitionCombineByBoomOrientation::CCalculatedColumnDefinitionCombineByBoomOrientation()
    : CCalculatedColumnDefinition(kCalculatedTypeCombineByBoomOrientation) {}

void CCalculatedColumnDefinitionCombineByBoomOrientation::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // The class test must come before the cast, because other may be any definition. From another
  // class only the base part is taken and the offset here stays.
  if (other.BelongsToClass(CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION)) {
    m_fOptimalBoomOffset =
        static_cast<const CCalculatedColumnDefinitionCombineByBoomOrientation&>(other).m_fOptimalBoomOffset;
  }
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::IsEqual(const CCalculatedColumnDefinition& other,
                                                                  bool compareBase) const {
  if (!CCalculatedColumnDefinition::IsEqual(other, compareBase) ||
      !other.BelongsToClass(CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION)) {
    return false;
  }
  // Exact comparison, so offsets that differ in the last bit count as different, and a NaN offset
  // makes a definition unequal even to its own copy.
  return m_fOptimalBoomOffset ==
         static_cast<const CCalculatedColumnDefinitionCombineByBoomOrientation&>(other).m_fOptimalBoomOffset;
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::GetDefaultName(const CDataFrame& frame,
                                                                         std::string& name) const {
  return GetSensorPairDefaultName(*this, frame, name);
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::GetOutputType(const CDataFrame& /*frame*/,
                                                                        std::int32_t& type,
                                                                        std::int32_t& subtype) const {
  // Fixed whatever the inputs are, including columns of other types that InitialiseForDataFrame
  // may have fallen back to.
  type = ToCode(EMeasurementType::HWS);
  subtype = ToCode(EMeasurementSubtype::MEAN);
  return true;
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::GetOutputUnits(const CDataFrame& frame,
                                                                         SUnits& units) const {
  return GetSensorPairOutputUnits(*this, frame, units);
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::GetOutputHeight(const CDataFrame& frame,
                                                                          float& height) const {
  return GetSensorPairOutputHeight(*this, frame, height);
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::CheckInputs(const CDataFrame& frame,
                                                                      std::int32_t& status) const {
  // The pair check runs first, so its status is the one reported when the offset is bad as well.
  if (!CheckSensorPairWithDirection(*this, frame, kStatusDirectionNotMean, status)) {
    return false;
  }
  // An offset that is no number chooses no sensor anywhere.
  if (std::isnan(m_fOptimalBoomOffset)) {
    status = kStatusInvalidDefinition;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  const CDataColumn* d = FindInputColumn(*frame, INPUT_DIRECTION);
  // Without a direction column nothing is written. The two sources are not required here: the loop
  // reads a and b only at steps GetUsableSteps marks, so a null source must come back with no
  // usable step.
  if (d == nullptr) {
    return false;
  }
  const CDataColumn* a = FindInputColumn(*frame, INPUT_FIRST_SOURCE);
  const CDataColumn* b = FindInputColumn(*frame, INPUT_SECOND_SOURCE);
  const CFilterCriteria filter(*frame);
  const std::vector<bool> aUsable = GetUsableSteps(*frame, a, filter, receiver);
  const std::vector<bool> bUsable = GetUsableSteps(*frame, b, filter, receiver);
  const std::vector<bool> dUsable = GetUsableSteps(*frame, d, filter, receiver);
  CBoomOrientations aBoom(a, *frame);
  CBoomOrientations bBoom(b, *frame);

  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& out = changer.GetValues();
  // The smaller of the two lengths keeps the writes inside the output and the step lookups inside
  // the frame.
  const std::size_t steps = std::min(out.size(), static_cast<std::size_t>(frame->GetNumberOfTimeSteps()));
  for (std::size_t i = 0; i < steps; ++i) {
    // The direction is tested first, so a step without it is missing even when one or both sensors
    // have a value.
    if (!dUsable[i]) {
      out[i] = MissingValue;
    } else if (aUsable[i] && bUsable[i]) {
      const float aOrientation = aBoom.At(i);
      const float bOrientation = bBoom.At(i);
      const bool known = !std::isnan(aOrientation) && !std::isnan(bOrientation);
      // The test for known orientations must come first. With a NaN boom every comparison in
      // IsFirstBoomPreferred is false, which would select the second sensor instead of the first.
      const bool first = !known || IsFirstBoomPreferred(d->GetValues()[i], aOrientation, bOrientation);
      out[i] = first ? a->GetValues()[i] : b->GetValues()[i];
    } else if (aUsable[i]) {
      out[i] = a->GetValues()[i];
    } else if (bUsable[i]) {
      out[i] = b->GetValues()[i];
    } else {
      out[i] = MissingValue;
    }
  }
  return true;
}

void CCalculatedColumnDefinitionCombineByBoomOrientation::ResetToDefaults() {
  CCalculatedColumnDefinition::ResetToDefaults();
}

void CCalculatedColumnDefinitionCombineByBoomOrientation::InitialiseForDataFrame(const CDataFrame& frame) {
  // Set here because ResetToDefaults leaves the offset alone.
  m_fOptimalBoomOffset = 45.0f;
  // Sorted by descending height, so the highest sensor becomes the first source, the one that also
  // wins ties and steps with an unknown boom.
  std::vector<CDataColumn*> speeds = frame.FindColumns(
      CColumnExpression("", MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                        EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::HEIGHT_DESCENDING));
  if (speeds.size() >= 2) {
    SetSensorColumnIDs(speeds[0]->GetID(), speeds[1]->GetID());
    return;
  }
  // Reached with no or one mean speed. A lone speed gets no preference here: the first two visible
  // columns are taken whatever they measure.
  const std::vector<CDataColumn*> any = frame.FindColumns(
      CColumnExpression("", MakeTypeKey(EMeasurementType::NA, EMeasurementSubtype::NA),
                        EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
  if (any.size() >= 2) {
    SetSensorColumnIDs(any[0]->GetID(), any[1]->GetID());
  } else if (any.size() == 1) {
    // With no visible column at all neither branch runs and the source inputs stay as they were.
    SetSensorColumnIDs(any[0]->GetID(), any[0]->GetID());
  }
}

void CCalculatedColumnDefinitionCombineByBoomOrientation::SetSensorColumnIDs(const std::string& firstColumnID,
                                                                             const std::string& secondColumnID) {
  SetFirstSourceColumnID(firstColumnID);
  SetSecondColumnID(secondColumnID);
}

bool CCalculatedColumnDefinitionCombineByBoomOrientation::IsFirstBoomPreferred(float direction, float firstBoom,
                                                                               float secondBoom) const {
  // How far the angle between wind and boom, folded into 0 to 180, misses the optimal offset. With
  // wind from 10 and an offset of 45, a boom at 325 gives -135, normalised 225, less 180 is 45, so
  // the error is 0; a boom at 235 gives 135 and an error of 90.
  auto offError = [this, direction](float boom) {
    return std::fabs(std::fabs(utilities::NormalizeDirection(direction - boom + 180.0f) - 180.0f) -
                     m_fOptimalBoomOffset);
  };
  const float a = offError(firstBoom);
  const float b = offError(secondBoom);
  if (a < b) {
    return true;
  }
  // A zero error cannot serve as the divisor of the relative test below, so zeros are compared by
  // an absolute tolerance.
  if (a == 0.0f) {
    return b <= 1e-4f;
  }
  if (b == 0.0f) {
    return a <= 1e-4f;
  }
  // Nearly equal errors count as a tie for the first boom, so rounding does not flip the choice.
  // Errors of 10.0005 and 10 differ by a share of 0.00005 and tie; 10.01 and 10 differ by about
  // 0.001 and the second wins.
  return std::fabs((a - b) / a) <= 1e-4f;
}

std::vector<CCalculatedColumnDefinitionCombineByBoomOrientation::SBoomSector>
CCalculatedColumnDefinitionCombineByBoomOrientation::GetPreferredBoomSectors(float firstBoom,
                                                                             float secondBoom) const {
  std::vector<SBoomSector> sectors;
  float direction = 0.0f;
  // 0.25 is exact in binary, so adding it repeatedly gathers no rounding error; the last direction
  // tried is 359.75.
  for (int i = 0; i < 1440; ++i, direction += 0.25f) {
    const std::int32_t sensor = IsFirstBoomPreferred(direction, firstBoom, secondBoom) ? 0 : 1;
    // A sector opens where the choice changes, and its start closes the one before. Booms at 0 and
    // 180 with offset 45 give the first sensor from 0 to 90.25, the second to 270 and the first
    // again from there. The ranges on either side of north are not joined, and equal booms give
    // one sector for the full circle.
    if (sectors.empty() || sectors.back().m_iSensor != sensor) {
      if (!sectors.empty()) {
        sectors.back().m_fEnd = direction;
      }
      sectors.push_back({direction, 0.0f, sensor});
    }
  }
  return sectors;
}

void CCalculatedColumnDefinitionCombineByBoomOrientation::save(cereal::BinaryOutputArchive& ar) const {
  // The binary archive stores no field names, so load must read the same fields in the same order.
  SaveRecordStart(ar, 0);
  ar(m_fOptimalBoomOffset);
}

void CCalculatedColumnDefinitionCombineByBoomOrientation::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionCombineByBoomOrientation");
  ar(m_fOptimalBoomOffset);
}

void RegisterBoomOrientationDefinition() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION,
                                "CCalculatedColumnDefinitionCombineByBoomOrientation",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionCombineByBoomOrientation>);
}

}  // namespace aeolyx_engine_lib
