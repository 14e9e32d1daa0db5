/*
 * Shared helpers for calculated columns that combine two sensors, with or without a direction
 * column. Some derive the output's default name, units and height from the two sources, and one
 * checks that the sources and the direction are there. The others deal with filtering: which steps
 * of a column pass, and how to turn a filter round so that it picks the shaded steps. They keep no
 * state; everything comes from the definition, the frame and the filter passed in.
 */
#include "engine/analysis/calculated/sensors/calculated_column_sensor_pair.h"

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

bool GetSensorPairDefaultName(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                              std::string& name) {
  const CDataColumn* first = definition.FindInputColumn(frame, INPUT_FIRST_SOURCE);
  const CDataColumn* second = definition.FindInputColumn(frame, INPUT_SECOND_SOURCE);
  if (first == nullptr || second == nullptr) {
    // The name is left untouched here, so a caller must look at the result before using it.
    return false;
  }
  name = "Combination of " + first->GetLabel(false) + " and " + second->GetLabel(false);
  return true;
}

bool GetSensorPairOutputUnits(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                              SUnits& units) {
  const CDataColumn* first = definition.FindInputColumn(frame, INPUT_FIRST_SOURCE);
  const CDataColumn* second = definition.FindInputColumn(frame, INPUT_SECOND_SOURCE);
  // Cleared first, so a false result leaves default units and never those of one sensor.
  units = SUnits{};
  if (first == nullptr) {
    return false;
  }
  const SUnits& a = first->GetUnits();
  if (second != nullptr) {
    const SUnits& b = second->GetUnits();
    // Under unit code 0 the text has to agree too; under other codes the code alone decides. A
    // missing second sensor is no obstacle, and the first one's units are used.
    if (a.m_iUnits != b.m_iUnits || (a.m_iUnits == 0 && a.m_sUnits != b.m_sUnits)) {
      return false;
    }
  }
  units = a;
  return true;
}

bool GetSensorPairOutputHeight(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                               float& height) {
  const CDataColumn* first = definition.FindInputColumn(frame, INPUT_FIRST_SOURCE);
  const CDataColumn* second = definition.FindInputColumn(frame, INPUT_SECOND_SOURCE);
  if (first == nullptr || second == nullptr) {
    return false;
  }
  const float mean = (first->GetHeight() + second->GetHeight()) * 0.5f;
  // Heights of 80.25 and 78.004 have the mean 79.127 and give 79.13.
  height = static_cast<float>(utilities::RoundToDecimals(mean, 2));
  return true;
}

bool CheckSensorPairWithDirection(const CCalculatedColumnDefinition& definition, const CDataFrame& frame,
                                  std::int32_t directionStatus, std::int32_t& status) {
  const CDataColumn* direction = definition.FindInputColumn(frame, INPUT_DIRECTION);
  // Must precede the type check, which dereferences the direction. The caller chooses the status
  // for a wrong direction type, but not the one for a missing column.
  if (definition.FindInputColumn(frame, INPUT_FIRST_SOURCE) == nullptr ||
      definition.FindInputColumn(frame, INPUT_SECOND_SOURCE) == nullptr || direction == nullptr) {
    status = kInputStatusInvalidColumn;
    return false;
  }
  if (direction->GetMeasurementType() != EMeasurementType::WD ||
      direction->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    status = directionStatus;
    return false;
  }
  return true;
}

std::vector<bool> GetUsableSteps(const CDataFrame& frame, const CDataColumn* column, const CFilterCriteria& filter,
                                 const FilterReceiver& receiver) {
  const auto steps = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
  if (column == nullptr) {
    // Full length and all false, so callers can index it by step without asking whether the column
    // exists.
    return std::vector<bool>(steps, false);
  }
  return GetStepMembership(GetFilteredSegmentChain(frame, {column->GetID()}, filter, receiver), steps);
}

const std::string& GetTowerShadingFlagID(const CDataFrame& frame) {
  return frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
}

// Works on a copy, so the default filter can still be used for the unshaded steps.
CFilterCriteria MakeShadedOnlyFilter(const CFilterCriteria& defaultFilter, const std::string& shadingFlagID) {
  CFilterCriteria filter(defaultFilter);
  filter.m_flagCriterion.m_bApply = true;
  filter.m_flagCriterion.m_setSelectedFlagIDs = {shadingFlagID};
  // A flag both required and excluded would let no step through. With TS and Bad excluded by
  // default, the result requires TS and still excludes Bad.
  RemoveFlagID(filter.m_flagCriterion.m_setExcludedFlagIDs, shadingFlagID);
  return filter;
}

}  // namespace aeolyx_engine_lib
