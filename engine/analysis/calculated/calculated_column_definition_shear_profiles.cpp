/*
 * Computes, for each time step, how fast wind direction or temperature changes with height, as the
 * slope of a straight line per 100 m. Both definitions follow the same path: GetInputColumns finds
 * the columns in the frame, CheckInputs judges them, and Calculate passes them to FitSlopes and
 * swaps the result into the output column. They differ in the input type, the status codes and the
 * preparation of the values, since directions wrap round and temperatures do not. The setting
 * m_bUseAllColumns goes to the column search and is copied, compared and saved with the
 * definition.
 */
#include "engine/analysis/calculated/calculated_column_definition_shear_profiles.h"

#include <algorithm>
#include <functional>

#include "engine/vocabulary/calculated_column_kinds.h"
#include "engine/model/calculated_column_registration.h"
#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/foundation/archive_schema.h"
#include "engine/foundation/curves_and_directions.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_frame_query.h"
#include "engine/vocabulary/column_units.h"
#include "engine/model/data_column.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/data_column_changer.h"
#include "engine/model/filtered_segment_chain.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearDirection)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearTemperature)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kDirection = 5;
constexpr std::int32_t kTemperature = 6;
constexpr std::int32_t kDirectionShear = 21;
constexpr std::int32_t kMean = 1;
constexpr std::int32_t kDegreesPer100Metres = 12;
constexpr std::int32_t kDegreesCelsiusPer100Metres = 10;

// Counts distinct heights, not columns: two sensors at the same height give one level, and one
// level cannot define a slope. The frame's colocation threshold goes into the comparison.
std::size_t CountHeightLevels(const CDataFrame& frame, const std::vector<CDataColumn*>& columns) {
  return CDataFrameQuery(&frame).GetDistinctHeights(GetColumnIDs(columns), frame.m_metadata.m_fColocationThreshold, true).size();
}

// True for an empty list as well, so callers need their own test for the number of columns.
bool AllOfType(const std::vector<CDataColumn*>& columns, std::int32_t type) {
  return std::all_of(columns.begin(), columns.end(),
                     [type](const CDataColumn* c) { return c->m_iType == type && c->m_iSubtype == kMean; });
}

// Per step, the slope x 100 of a line through the (height, value) pairs of
// the inputs valid at the step, the values made relative by `prepare`;
// missing below two pairs or for a failed fit.
std::vector<float> FitSlopes(const CDataFrame& frame, const std::vector<CDataColumn*>& inputs, std::size_t count,
                             const std::function<void(std::vector<double>&)>& prepare) {
  const CFilterCriteria filter(frame);
  std::vector<std::vector<bool>> valid;
  for (const CDataColumn* input : inputs) {
    valid.push_back(GetStepMembership(GetFilteredSegmentChainForColumn(*input, filter), count));
  }
  std::vector<float> slopes(count, MissingValue);
  std::vector<double> heights;
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) {
    heights.clear();
    values.clear();
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const float value = ValueAtStep(inputs[k]->m_afValues, i);
      // A step can be valid for one input and not for another, so the line may run through a
      // different set of heights from step to step. Both lists grow together, which keeps each
      // height paired with its value.
      if (valid[k][i] && value != MissingValue) {
        heights.push_back(inputs[k]->GetHeightInMetres());
        values.push_back(value);
      }
    }
    // The step keeps the MissingValue set at the start. The test also guarantees prepare a
    // non-empty list, which the direction version needs for front().
    if (values.size() < 2) {
      continue;
    }
    prepare(values);
    double slope = 0.0;
    double intercept = 0.0;
    // CheckInputs counts height levels over all inputs, but those valid at this step may cover
    // fewer, so the fit has to be tested here again; a failed one leaves the step missing.
    if (FitStraightLine(heights, values, slope, intercept)) {
      // The heights are in metres, so 0.5 degrees per metre becomes 50 degrees per 100 m. The
      // output units of both definitions depend on this factor.
      slopes[i] = static_cast<float>(slope * 100.0);
    }
  }
  return slopes;
}

}  // namespace

CCalculatedColumnDefinitionShearDirection::CCalculatedColumnDefinitionShearDirection()
    : CCalculatedColumnDefinition(kCalculatedTypeWindVeerRate) {}

void CCalculatedColumnDefinitionShearDirection::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  if (other.BelongsToClass(CALCULATED_CLASS_SHEAR_DIRECTION)) {
    m_bUseAllColumns = static_cast<const CCalculatedColumnDefinitionShearDirection&>(other).m_bUseAllColumns;
  }
}

bool CCalculatedColumnDefinitionShearDirection::IsEqual(const CCalculatedColumnDefinition& other,
                                                        bool compareBase) const {
  return CCalculatedColumnDefinition::IsEqual(other, compareBase) &&
         other.BelongsToClass(CALCULATED_CLASS_SHEAR_DIRECTION) &&
         m_bUseAllColumns == static_cast<const CCalculatedColumnDefinitionShearDirection&>(other).m_bUseAllColumns;
}

bool CCalculatedColumnDefinitionShearDirection::GetOutputType(const CDataFrame& /*frame*/, std::int32_t& type,
                                                              std::int32_t& subtype) const {
  // The output has its own type, 21, so AllOfType does not accept it as a direction input (type 5)
  // for another column of this kind.
  type = kDirectionShear;
  subtype = kMean;
  return true;
}

bool CCalculatedColumnDefinitionShearDirection::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  units = SUnits{kDegreesPer100Metres, {}};
  return true;
}

// Looked up afresh at each call rather than stored, so CheckInputs, UsesColumn and Calculate share
// one rule for choosing columns and follow changes in the frame.
std::vector<CDataColumn*> CCalculatedColumnDefinitionShearDirection::GetInputColumns(const CDataFrame& frame) const {
  return GetProfileInputs(*this, m_bUseAllColumns, kDirection, kMean, frame);
}

bool CCalculatedColumnDefinitionShearDirection::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  const std::vector<CDataColumn*> inputs = GetInputColumns(frame);
  // The number is tested before the base check, so too few columns give status 14 whatever the
  // base check would say.
  if (inputs.size() < 2) {
    status = 14;
    return false;
  }
  if (!CCalculatedColumnDefinition::CheckInputs(frame, status)) {
    return false;
  }
  if (!AllOfType(inputs, kDirection)) {
    status = 13;
    return false;
  }
  if (CountHeightLevels(frame, inputs) < 2) {
    status = 16;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionShearDirection::UsesColumn(const CDataFrame& frame, const CDataColumn* column) const {
  // Repeats the conditions CheckInputs sets for the inputs, without the base check and with the
  // single status 2, so the two need to change together.
  return IsDependency(GetInputColumns(frame), column, [&frame](const std::vector<CDataColumn*>& inputs, std::int32_t& status) {
    if (inputs.size() < 2 || !AllOfType(inputs, kDirection) || CountHeightLevels(frame, inputs) < 2) {
      status = 2;
      return false;
    }
    return true;
  });
}

bool CCalculatedColumnDefinitionShearDirection::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  if (column.m_pDataFrame == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> inputs = GetInputColumns(*column.m_pDataFrame);
  if (inputs.size() < 2) {
    return false;
  }
  // Directions are unwrapped against the first one, so that 350 and 10
  // degrees are 20 degrees apart, not 340.
  std::vector<float> slopes =
      FitSlopes(*column.m_pDataFrame, inputs, column.m_afValues.size(), [](std::vector<double>& directions) {
        // Copied out of the list, because the loop overwrites the first element. It comes from the
        // first input valid at this step, so the reference may differ between steps; a shift
        // shared by all values does not alter the slope.
        const double first = directions.front();
        for (double& d : directions) {
          // Takes the difference the short way round. With 350 degrees at 40 m and 10 at 80 m, 10
          // - 350 + 180 = -160 becomes 200, then 20, while 350 itself becomes 0. The slope is 20 /
          // 40 = 0.5, stored as 50 degrees per 100 m.
          d = utilities::NormalizeDirection(static_cast<float>(d - first + 180.0)) - 180.0;
        }
      });
  if (slopes.size() != column.m_afValues.size()) {
    return false;
  }
  CDataColumnChangerForSettingDataPoints changer(column);
  changer.GetValues().swap(slopes);
  return true;
}

void CCalculatedColumnDefinitionShearDirection::ResetToDefaults() {
  CCalculatedColumnDefinition::ResetToDefaults();
  m_bUseAllColumns = true;
}

// The frame is not needed, since no column is picked here: GetInputColumns searches it later.
void CCalculatedColumnDefinitionShearDirection::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  ResetToDefaults();
}

void CCalculatedColumnDefinitionShearDirection::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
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
  units = SUnits{kDegreesCelsiusPer100Metres, {}};
  return true;
}

std::vector<CDataColumn*> CCalculatedColumnDefinitionShearTemperature::GetInputColumns(const CDataFrame& frame) const {
  return GetProfileInputs(*this, m_bUseAllColumns, kTemperature, kMean, frame);
}

bool CCalculatedColumnDefinitionShearTemperature::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  if (!CCalculatedColumnDefinition::CheckInputs(frame, status)) {
    return false;
  }
  const std::vector<CDataColumn*> inputs = GetInputColumns(frame);
  // The type is tested before the number, the other way round from the direction. An empty list
  // passes AllOfType, so once past the base check it ends with 19, not 18.
  if (!AllOfType(inputs, kTemperature)) {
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
  // The order of the three conditions does not affect the status here, as each of them leads to 2.
  return IsDependency(GetInputColumns(frame), column, [&frame](const std::vector<CDataColumn*>& inputs, std::int32_t& status) {
    if (!AllOfType(inputs, kTemperature) || inputs.size() < 2 || CountHeightLevels(frame, inputs) < 2) {
      status = 2;
      return false;
    }
    return true;
  });
}

bool CCalculatedColumnDefinitionShearTemperature::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  if (column.m_pDataFrame == nullptr) {
    return false;
  }
  // Temperatures need no preparation: 10.0 at 10 m and 9.2 at 90 m give -0.01 per metre, so -1.0
  // per 100 m. With fewer than two inputs no step has two values, so the column is filled with
  // missing values and the method still returns true.
  std::vector<float> slopes = FitSlopes(*column.m_pDataFrame, GetInputColumns(*column.m_pDataFrame),
                                        column.m_afValues.size(), [](std::vector<double>&) {});
  CDataColumnChangerForSettingDataPoints changer(column);
  changer.GetValues().swap(slopes);
  return true;
}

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

// Each entry ties a class code to its name and to the function that makes an empty definition of
// that class.
void RegisterShearProfileDefinitions() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SHEAR_DIRECTION, "CCalculatedColumnDefinitionShearDirection",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionShearDirection>);
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SHEAR_TEMPERATURE, "CCalculatedColumnDefinitionShearTemperature",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionShearTemperature>);
}

}  // namespace aeolyx_engine_lib
