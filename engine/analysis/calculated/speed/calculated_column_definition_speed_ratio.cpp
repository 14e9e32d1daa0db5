/*
 * Derives a speed ratio and an inflow angle, step by step, from two input columns. Both Calculate
 * methods find their inputs by role in the frame of the output column, return false before
 * anything is written if one is absent, and hand a formula to the shared Combine, which deals with
 * missing values and writes the result. The progress receiver is not used by either.
 */
#include "engine/analysis/calculated/speed/calculated_column_definition_speed_ratio.h"

#include <cmath>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/unit_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionSpeedRatio)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionInflowAngle)

namespace aeolyx_engine_lib {
namespace {

// Writes f(a, b) at every step where both inputs are present; missing
// elsewhere.
template <typename Formula>
void Combine(CDataColumn& column, const CDataColumn& first, const CDataColumn& second, Formula formula) {
  // Callers reach this point only with both inputs found, so a failed calculation never opens the
  // output for writing. The output's length sets the number of steps.
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float a = ValueAtStep(first.GetValues(), i);
    const float b = ValueAtStep(second.GetValues(), i);
    // The formula sees only values that are present, and may itself return the missing marker, as
    // the ratio does for a zero denominator.
    values[i] = a == MissingValue || b == MissingValue ? MissingValue : formula(a, b);
  }
}

}  // namespace

CCalculatedColumnDefinitionSpeedRatio::CCalculatedColumnDefinitionSpeedRatio()
    : CCalculatedColumnDefinition(kCalculatedTypeSpeedRatio) {
  // Puts both roles in place with empty keys from the start; inside the constructor the virtual
  // call resolves to this class's own version.
  ResetToDefaults();
}

bool CCalculatedColumnDefinitionSpeedRatio::Calculate(CDataColumn& column,
                                                      const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  // Inputs are looked up in the column's own frame, so a column without one cannot be calculated.
  if (column.GetDataFrame() == nullptr) {
    return false;
  }
  const CDataColumn* numerator = FindInputColumn(*column.GetDataFrame(), INPUT_FIRST_SOURCE);
  const CDataColumn* denominator = FindInputColumn(*column.GetDataFrame(), INPUT_SECOND_SOURCE);
  if (numerator == nullptr || denominator == nullptr) {
    return false;
  }
  // A zero denominator gives a missing ratio, not an infinite one.
  Combine(column, *numerator, *denominator, [](float a, float b) { return b != 0.0f ? a / b : MissingValue; });
  return true;
}

void CCalculatedColumnDefinitionSpeedRatio::ResetToDefaults() {
  CCalculatedColumnDefinition::ResetToDefaults();
  SetInputColumn(INPUT_FIRST_SOURCE, TriKey());
  SetInputColumn(INPUT_SECOND_SOURCE, TriKey());
  // Has to follow the base reset, which turns the switches off.
  m_bUnfilteredInputs = true;
}

void CCalculatedColumnDefinitionSpeedRatio::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  // The frame is not searched for candidates; the columns are chosen later through
  // SetSpeedColumnIDs.
  ResetToDefaults();
}

void CCalculatedColumnDefinitionSpeedRatio::SetSpeedColumnIDs(const CDataFrame& frame,
                                                              const std::string& firstColumnID,
                                                              const std::string& secondColumnID) {
  // Both columns are looked up before either role changes, so an unknown ID leaves the earlier
  // pair whole instead of mixing old and new. The caller is not told of the failure.
  const CDataColumn* first = frame.FindColumnByID(firstColumnID);
  const CDataColumn* second = frame.FindColumnByID(secondColumnID);
  if (first == nullptr || second == nullptr) {
    return;
  }
  SetInputColumn(INPUT_FIRST_SOURCE, first->GetTriKey());
  SetInputColumn(INPUT_SECOND_SOURCE, second->GetTriKey());
}

// The class has no members of its own to store, so the record is just the version and the base
// part.
void CCalculatedColumnDefinitionSpeedRatio::save(cereal::BinaryOutputArchive& ar) const { SaveRecordStart(ar, 0); }

void CCalculatedColumnDefinitionSpeedRatio::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionSpeedRatio");
}

CCalculatedColumnDefinitionInflowAngle::CCalculatedColumnDefinitionInflowAngle()
    : CCalculatedColumnDefinition(kCalculatedTypeInflowAngle) {
  // Unlike the ratio, no roles are preset, so CheckInputs fails until the speeds are assigned.
  m_bUnfilteredInputs = true;
}

bool CCalculatedColumnDefinitionInflowAngle::GetDefaultName(const CDataFrame& /*frame*/, std::string& name) const {
  name = "Inflow angle";
  return true;
}

bool CCalculatedColumnDefinitionInflowAngle::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  units = SUnits{ToCode(EUnit::DEGREES), {}};
  return true;
}

bool CCalculatedColumnDefinitionInflowAngle::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  // The horizontal speed is tested first, so 29 is reported when both are absent. On success the
  // status is left as the caller set it.
  if (FindInputColumn(frame, INPUT_SPEED) == nullptr) {
    status = 29;
    return false;
  }
  if (FindInputColumn(frame, INPUT_VERTICAL_SPEED) == nullptr) {
    status = 30;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionInflowAngle::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  if (column.GetDataFrame() == nullptr) {
    return false;
  }
  const CDataColumn* horizontal = FindInputColumn(*column.GetDataFrame(), INPUT_SPEED);
  const CDataColumn* vertical = FindInputColumn(*column.GetDataFrame(), INPUT_VERTICAL_SPEED);
  if (horizontal == nullptr || vertical == nullptr) {
    return false;
  }
  // The arctangent of 1 is a quarter of pi.
  const float pi = 4.0f * std::atan(1.0f);
  // This helper takes the horizontal part first, the reverse of std::atan2, so the arguments must
  // not be swapped. A horizontal speed of 10 with a vertical speed of 1 gives about 5.7 degrees,
  // and with -1 about -5.7.
  Combine(column, *horizontal, *vertical, [pi](float h, float v) { return utilities::Atan2(h, v) * 180.0f / pi; });
  return true;
}

void CCalculatedColumnDefinitionInflowAngle::ResetToDefaults() { ResetToDefaultsWithUnfilteredInputs(); }

void CCalculatedColumnDefinitionInflowAngle::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  ResetToDefaults();
}

void CCalculatedColumnDefinitionInflowAngle::save(cereal::BinaryOutputArchive& ar) const { SaveRecordStart(ar, 0); }

void CCalculatedColumnDefinitionInflowAngle::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionInflowAngle");
}

void RegisterSpeedRatioDefinitions() {
  // Ties each class code to a class name and a function that makes an instance; the names are the
  // same strings that the load methods pass, so keep them alike.
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SPEED_RATIO, "CCalculatedColumnDefinitionSpeedRatio",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionSpeedRatio>);
  RegisterCalculatedColumnClass(CALCULATED_CLASS_INFLOW_ANGLE, "CCalculatedColumnDefinitionInflowAngle",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionInflowAngle>);
}

}  // namespace aeolyx_engine_lib
