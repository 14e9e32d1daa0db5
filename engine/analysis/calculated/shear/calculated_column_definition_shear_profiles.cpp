/*
 * Fits a straight line against height through direction or temperature columns at each step and
 * stores the slopes as a calculated column. Both definitions get their inputs from
 * GetProfileInputs, steered by m_bUseAllColumns, and CheckInputs, UsesColumn and Calculate start
 * from that same list. The fits themselves are left to FitVeerRates and FitProfileSlopes, which
 * get a filter built from the frame. The two classes differ in the order of their checks, in their
 * status codes and in how values are prepared for the fit.
 */
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_profiles.h"

#include <algorithm>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/analysis/calculated/shear/profile_slopes.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearDirection)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearTemperature)

namespace aeolyx_engine_lib {
namespace {

// The frame's colocation threshold decides which heights count as one level, so several columns
// can still give a single level and fail the test for two.
std::size_t CountHeightLevels(const CDataFrame& frame, const std::vector<CDataColumn*>& columns) {
  return CDataFrameQuery(&frame).GetDistinctHeights(GetColumnIDs(columns), frame.GetMetadata().m_fColocationThreshold, true).size();
}

// An empty list passes, since std::all_of finds nothing to reject, so callers must test the number
// of columns as well. The subtype counts too: a standard deviation of the right type fails.
bool AllOfType(const std::vector<CDataColumn*>& columns, std::int32_t type) {
  return std::all_of(columns.begin(), columns.end(), [type](const CDataColumn* c) {
    return c->GetType() == type && c->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  });
}

}  // namespace

CCalculatedColumnDefinitionShearDirection::CCalculatedColumnDefinitionShearDirection()
    : CCalculatedColumnDefinition(kCalculatedTypeWindVeerRate) {}

void CCalculatedColumnDefinitionShearDirection::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // The class code guards the cast. From a definition of another class only the base part is
  // taken, and the switch here keeps its value.
  if (other.BelongsToClass(CALCULATED_CLASS_SHEAR_DIRECTION)) {
    m_bUseAllColumns = static_cast<const CCalculatedColumnDefinitionShearDirection&>(other).m_bUseAllColumns;
  }
}

bool CCalculatedColumnDefinitionShearDirection::IsEqual(const CCalculatedColumnDefinition& other,
                                                        bool compareBase) const {
  // The order of the terms matters: the cast in the last one is reached only after the class code
  // has matched.
  return CCalculatedColumnDefinition::IsEqual(other, compareBase) &&
         other.BelongsToClass(CALCULATED_CLASS_SHEAR_DIRECTION) &&
         m_bUseAllColumns == static_cast<const CCalculatedColumnDefinitionShearDirection&>(other).m_bUseAllColumns;
}

bool CCalculatedColumnDefinitionShearDirection::GetOutputType(const CDataFrame& /*frame*/, std::int32_t& type,
                                                              std::int32_t& subtype) const {
  type = ToCode(EMeasurementType::SHEAR_DIR);
  subtype = ToCode(EMeasurementSubtype::MEAN);
  return true;
}

bool CCalculatedColumnDefinitionShearDirection::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  units = SUnits{ToCode(EUnit::DEGREES_PER_100M), {}};
  return true;
}

std::vector<CDataColumn*> CCalculatedColumnDefinitionShearDirection::GetInputColumns(const CDataFrame& frame) const {
  return GetProfileInputs(*this, m_bUseAllColumns, ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN),
                          frame);
}

bool CCalculatedColumnDefinitionShearDirection::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  const std::vector<CDataColumn*> inputs = GetInputColumns(frame);
  // Counting comes before the base check, so a list that is too short reports 14 even when an
  // input is also not found. The temperature class asks the base first and reports the base's code
  // in that case.
  if (inputs.size() < 2) {
    status = 14;
    return false;
  }
  if (!CCalculatedColumnDefinition::CheckInputs(frame, status)) {
    return false;
  }
  if (!AllOfType(inputs, ToCode(EMeasurementType::WD))) {
    status = 13;
    return false;
  }
  // The number of columns says nothing about their heights: two mean directions both at 60 m pass
  // the tests above and fail here with 16.
  if (CountHeightLevels(frame, inputs) < 2) {
    status = 16;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionShearDirection::UsesColumn(const CDataFrame& frame, const CDataColumn* column) const {
  // The lambda judges only the list it is handed, so the same rules can run with and without the
  // column. With directions at 40, 60 and 80 m as separate levels, dropping one still leaves two
  // levels and none is a dependency; with 40 and 80 m alone, both are.
  return IsDependency(GetInputColumns(frame), column,
                      [&frame](const std::vector<CDataColumn*>& inputs, std::int32_t& status) {
                        if (inputs.size() < 2 || !AllOfType(inputs, ToCode(EMeasurementType::WD)) ||
                            CountHeightLevels(frame, inputs) < 2) {
                          // One code stands for the three failures, unlike the separate 13, 14 and
                          // 16 of CheckInputs.
                          status = 2;
                          return false;
                        }
                        return true;
                      });
}

bool CCalculatedColumnDefinitionShearDirection::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  if (column.GetDataFrame() == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> inputs = GetInputColumns(*column.GetDataFrame());
  // Only the count is tested again here. Types and height levels are not, so a caller that relies
  // on them has to run CheckInputs first.
  if (inputs.size() < 2) {
    return false;
  }
  const CDataFrame& frame = *column.GetDataFrame();
  // Directions wrap at 360 degrees and cannot be fitted as plain numbers. Readings of 350 at 40 m
  // and 10 at 80 m are 20 degrees apart, not 340: unwrapped against the first they are 350 and
  // 370, a slope of 0.5 degrees per metre or 50 per 100 m. The column's own length is passed as
  // the number of steps because the swap below replaces its whole vector.
  std::vector<float> slopes = FitVeerRates(inputs, CFilterCriteria(frame), column.GetValues().size(), false);
  CDataColumnChangerForSettingDataPoints changer(column);
  changer.GetValues().swap(slopes);
  return true;
}

void CCalculatedColumnDefinitionShearDirection::ResetToDefaults() {
  // The base is reset as well, so initialising a used definition for another frame also drops the
  // inputs chosen for the former one.
  CCalculatedColumnDefinition::ResetToDefaults();
  m_bUseAllColumns = true;
}

void CCalculatedColumnDefinitionShearDirection::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  ResetToDefaults();
}

void CCalculatedColumnDefinitionShearDirection::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  // The binary archive stores no field names, so load has to read the same fields in the same
  // order and width: the record start, then one byte for the switch.
  ar(static_cast<std::uint8_t>(m_bUseAllColumns));
}

void CCalculatedColumnDefinitionShearDirection::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionShearDirection");
  utilities::LoadBool(ar, m_bUseAllColumns);
}

CCalculatedColumnDefinitionShearTemperature::CCalculatedColumnDefinitionShearTemperature()
    : CCalculatedColumnDefinition(kCalculatedTypeTemperatureGradient) {}

void CCalculatedColumnDefinitionShearTemperature::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  if (other.BelongsToClass(CALCULATED_CLASS_SHEAR_TEMPERATURE)) {
    m_bUseAllColumns = static_cast<const CCalculatedColumnDefinitionShearTemperature&>(other).m_bUseAllColumns;
  }
}

bool CCalculatedColumnDefinitionShearTemperature::IsEqual(const CCalculatedColumnDefinition& other,
                                                          bool compareBase) const {
  return CCalculatedColumnDefinition::IsEqual(other, compareBase) &&
         other.BelongsToClass(CALCULATED_CLASS_SHEAR_TEMPERATURE) &&
         m_bUseAllColumns == static_cast<const CCalculatedColumnDefinitionShearTemperature&>(other).m_bUseAllColumns;
}

bool CCalculatedColumnDefinitionShearTemperature::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  units = SUnits{ToCode(EUnit::DEGREES_CELSIUS_PER_100M), {}};
  return true;
}

std::vector<CDataColumn*> CCalculatedColumnDefinitionShearTemperature::GetInputColumns(const CDataFrame& frame) const {
  return GetProfileInputs(*this, m_bUseAllColumns, ToCode(EMeasurementType::TMP), ToCode(EMeasurementSubtype::MEAN),
                          frame);
}

bool CCalculatedColumnDefinitionShearTemperature::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  if (!CCalculatedColumnDefinition::CheckInputs(frame, status)) {
    return false;
  }
  const std::vector<CDataColumn*> inputs = GetInputColumns(frame);
  // The type test runs before the count, which decides the code for short lists: a single column
  // of the wrong type gives 18, while an empty list passes this test and gives 19.
  if (!AllOfType(inputs, ToCode(EMeasurementType::TMP))) {
    status = 18;
    return false;
  }
  if (inputs.size() < 2) {
    status = 19;
    return false;
  }
  if (CountHeightLevels(frame, inputs) < 2) {
    status = 20;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionShearTemperature::UsesColumn(const CDataFrame& frame,
                                                             const CDataColumn* column) const {
  return IsDependency(GetInputColumns(frame), column,
                      [&frame](const std::vector<CDataColumn*>& inputs, std::int32_t& status) {
                        // These tests repeat those of CheckInputs and have to be kept in step with
                        // them, or a column would be judged a dependency by rules the check does
                        // not apply.
                        if (!AllOfType(inputs, ToCode(EMeasurementType::TMP)) || inputs.size() < 2 ||
                            CountHeightLevels(frame, inputs) < 2) {
                          status = 2;
                          return false;
                        }
                        return true;
                      });
}

bool CCalculatedColumnDefinitionShearTemperature::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  if (column.GetDataFrame() == nullptr) {
    return false;
  }
  const CDataFrame& frame = *column.GetDataFrame();
  // The empty lambda leaves the values as they are before the fit, since temperatures do not wrap.
  // With 15.0 at 10 m and 14.2 at 90 m the slope is -0.8 over 80 m, or -1.0 per 100 m. No count is
  // tested here: with fewer than two columns each step comes out missing and the call still
  // returns true.
  std::vector<float> slopes =
      FitProfileSlopes(GetInputColumns(frame), CFilterCriteria(frame), column.GetValues().size(), [](std::vector<double>&) {});
  CDataColumnChangerForSettingDataPoints changer(column);
  changer.GetValues().swap(slopes);
  return true;
}

// The base reset is not called, so input IDs chosen earlier are still there when the switch is
// turned off again.
void CCalculatedColumnDefinitionShearTemperature::ResetToDefaults() { m_bUseAllColumns = true; }

void CCalculatedColumnDefinitionShearTemperature::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  ResetToDefaults();
}

void CCalculatedColumnDefinitionShearTemperature::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  ar(static_cast<std::uint8_t>(m_bUseAllColumns));
}

void CCalculatedColumnDefinitionShearTemperature::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionShearTemperature");
  utilities::LoadBool(ar, m_bUseAllColumns);
}

void RegisterShearProfileDefinitions() {
  // Each class code is tied to a name and a maker function. The name is the same text that the
  // class's load hands to LoadRecordStart.
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SHEAR_DIRECTION, "CCalculatedColumnDefinitionShearDirection",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionShearDirection>);
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SHEAR_TEMPERATURE, "CCalculatedColumnDefinitionShearTemperature",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionShearTemperature>);
}

}  // namespace aeolyx_engine_lib
