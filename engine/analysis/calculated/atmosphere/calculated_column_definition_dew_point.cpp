/*
 * Computes a dew-point column step by step from a temperature input and the frame's relative
 * humidity. Initialising picks the frame's primary temperature as the one stored input,
 * CheckInputs confirms that it exists, and Calculate looks it up again, finds the humidity itself
 * and fills the output. Since the humidity is not a stored input, inputs that pass the check can
 * still make Calculate return false.
 */
#include "engine/analysis/calculated/atmosphere/calculated_column_definition_dew_point.h"

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/foundation/numbers/dew_point.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionDewPoint)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kStatusNoTemperature = 31;

}  // namespace

CCalculatedColumnDefinitionDewPoint::CCalculatedColumnDefinitionDewPoint()
    : CCalculatedColumnDefinition(kCalculatedTypeDewPoint) {
  // ResetToDefaults restores this same setting, so a new definition and a reset one treat their
  // inputs alike.
  m_bUnfilteredInputs = true;
}

bool CCalculatedColumnDefinitionDewPoint::GetDefaultName(const CDataFrame& /*frame*/, std::string& name) const {
  name = "Dew point";
  return true;
}

bool CCalculatedColumnDefinitionDewPoint::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  units = SUnits{ToCode(EUnit::DEGREES_CELSIUS), {}};
  return true;
}

bool CCalculatedColumnDefinitionDewPoint::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  // The status is written only on failure; on success the caller's value stays as it was.
  if (FindInputColumn(frame, INPUT_TEMPERATURE) == nullptr) {
    status = kStatusNoTemperature;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionDewPoint::Calculate(CDataColumn& column,
                                                    const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  // The inputs are looked up through the output column's own frame, so a column that belongs to no
  // frame can't be calculated.
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  const CDataColumn* temperature = FindInputColumn(*frame, INPUT_TEMPERATURE);
  // Takes the first visible mean humidity column, measured or calculated. It is searched for on
  // every run, so a humidity column added later is used without setting the inputs again.
  const CDataColumn* humidity = frame->FindFirstColumn(
      CColumnExpression("", {ToCode(EMeasurementType::RH), ToCode(EMeasurementSubtype::MEAN)},
                        EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
  if (temperature == nullptr || humidity == nullptr) {
    return false;
  }
  // Unconverted when the units have no conversion to °C.
  SUnitConversion toCelsius;
  convert_units(temperature->GetUnits().m_iUnits, ToCode(EUnit::DEGREES_CELSIUS), toCelsius);
  // Created only after the checks above, so a run that returns false leaves the output untouched.
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float t = ValueAtStep(temperature->GetValues(), i);
    const float rh = ValueAtStep(humidity->GetValues(), i);
    // The missing-value test comes before the conversion, because a converted marker would no
    // longer compare equal to MissingValue and would pass as a temperature. The humidity is used
    // as stored, without a unit conversion.
    values[i] =
        t == MissingValue || rh == MissingValue ? MissingValue : utilities::CalculateDewPoint(toCelsius.Apply(t), rh);
  }
  return true;
}

void CCalculatedColumnDefinitionDewPoint::ResetToDefaults() { ResetToDefaultsWithUnfilteredInputs(); }

void CCalculatedColumnDefinitionDewPoint::InitialiseForDataFrame(const CDataFrame& frame) {
  // The reset must come first, since it clears the inputs and would otherwise drop the temperature
  // set next.
  ResetToDefaults();
  SetTemperatureColumnID(CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(ToCode(EMeasurementType::TMP)));
}

// The class has no fields of its own, so the version and the base part are the whole record; load
// must read the same layout.
void CCalculatedColumnDefinitionDewPoint::save(cereal::BinaryOutputArchive& ar) const { SaveRecordStart(ar, 0); }

void CCalculatedColumnDefinitionDewPoint::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionDewPoint");
}

void RegisterDewPointDefinition() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_DEW_POINT, "CCalculatedColumnDefinitionDewPoint",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionDewPoint>);
}

}  // namespace aeolyx_engine_lib
