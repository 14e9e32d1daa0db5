#include "engine/io/export/mm2_air_density.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kColdest = 213.15f;  // K: the range the 1/T terms take
constexpr float kWarmest = 333.15f;
constexpr float kAssumedHumidity = 50.0f;  // %

// A value of the column in the unit; a column without a unit is taken to
// be in it.
float Convert(float value, const CDataColumn& column, EUnit unit) {
  const std::int32_t from = column.GetUnits().m_iUnits;
  return from == 0 ? value : utilities::ConvertUnitsOfValue(value, from, ToCode(unit));
}

std::vector<bool> GetMask(const CSegmentChain& chain, const CDataFrame& frame) {
  std::vector<bool> mask = chain.GetTimeStepMask(CSmartSegment(frame));
  mask.resize(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), false);
  return mask;
}

std::vector<bool> GetColumnMask(const CDataColumn* column, const CDataFrame& frame, const CFilterCriteria& filter,
                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return column == nullptr ? std::vector<bool>(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), false)
                           : GetMask(GetFilteredSegmentChainForColumn(*column, filter, receiver), frame);
}

void FillBKRO(const CDataFrame& frame, float z, SAirDensityGroup& group) {
  const std::vector<bool> valid = GetMask(group.m_temperatureChain, frame);
  const float gravity = (1.039704f - 0.000025f * z) * (-9.81f * z);
  for (std::size_t i = 0; i < group.m_vDensity.size(); ++i) {
    float t = GetStandardAtmosphereTemperature(z);
    if (group.m_pTemperature != nullptr && valid[i]) {
      t = Convert(group.m_pTemperature->GetValue(frame, static_cast<std::int64_t>(i)), *group.m_pTemperature,
                  EUnit::KELVIN);
    }
    t = std::clamp(t, kColdest, kWarmest);
    group.m_vDensity[i] = 101.325f / (0.287f * t) * std::exp(gravity / (287.0f * t));
  }
}

void FillFromSensors(const CDataFrame& frame, const CFilterCriteria& filter, float elevation, float z,
                     SAirDensityGroup& group, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrameQuery query(&frame);
  struct SPressureSensor {
    const CDataColumn* m_pColumn;
    std::vector<bool> m_abValid;
    float m_fOffset;  // kPa, from the sensor's height to the speed sensor's
  };
  std::vector<SPressureSensor> pressures;
  const std::vector<CDataColumn*> pressureColumns = query.GetColumnsOfTypeAndSubtype(
      ToCode(EMeasurementType::PRES), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::NONE);
  for (const auto& [column, distance] : query.GetColumnsByHeightDistance(pressureColumns, group.m_fSpeedHeight)) {
    const float height = elevation + query.GetColumnHeightInMetres(column->GetID());
    pressures.push_back({column, GetColumnMask(column, frame, filter, receiver),
                         GetStandardAtmospherePressure(z) - GetStandardAtmospherePressure(height)});
  }
  const CDataColumn* temperature = query.FindColumnOfTypeAtHeight(
      {ToCode(EMeasurementType::TMP), ToCode(EMeasurementSubtype::MEAN)}, group.m_fSpeedHeightInMetres);
  const CDataColumn* humidity = query.FindColumnOfTypeAtHeight(
      {ToCode(EMeasurementType::RH), ToCode(EMeasurementSubtype::MEAN)}, query.GetMaximumHeightInMetres());
  const std::vector<bool> temperatureValid = GetColumnMask(temperature, frame, filter, receiver);
  const std::vector<bool> humidityValid = GetColumnMask(humidity, frame, filter, receiver);
  for (std::size_t i = 0; i < group.m_vDensity.size(); ++i) {
    const auto step = static_cast<std::int64_t>(i);
    const float t = temperatureValid[i] ? Convert(temperature->GetValue(frame, step), *temperature, EUnit::KELVIN)
                                        : GetStandardAtmosphereTemperature(z);
    const float rh = humidityValid[i] ? humidity->GetValue(frame, step) : kAssumedHumidity;
    float p = GetStandardAtmospherePressure(z);
    // The sensors are visited nearest first; the last valid one is taken.
    for (const SPressureSensor& sensor : pressures) {
      if (sensor.m_abValid[i]) {
        p = Convert(sensor.m_pColumn->GetValue(frame, step), *sensor.m_pColumn, EUnit::KILOPASCALS) + sensor.m_fOffset;
      }
    }
    group.m_vDensity[i] = CalculateAirDensity(t, p, rh);
  }
}

}  // namespace

bool CalculateMM2AirDensity(const CDataFrame& frame, const CFilterCriteria& filter, bool useBKROEquation,
                            SAirDensityGroup& group, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  group.m_vDensity.clear();
  const CLocation& location = frame.GetMetadata().m_location;
  const float elevation = location.GetElevationInMetres();
  if (!std::isfinite(elevation)) {
    return false;
  }
  const float z = elevation + group.m_fSpeedHeightInMetres;
  group.m_vDensity.assign(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), 0.0f);
  if (useBKROEquation) {
    FillBKRO(frame, z, group);
  } else {
    FillFromSensors(frame, filter, elevation, z, group, receiver);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
