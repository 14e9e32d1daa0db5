/*
 * Refuses a database record by throwing at the first value out of bounds, so a record with several
 * faults is reported by one key. The time step is checked before the period because the period's
 * length is divided by it. A column's height is checked by a separate call.
 */
#include "engine/io/database/dataset_record_checks.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/db_column_properties.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

[[noreturn]] void Refuse(const char* key, const std::string& id, const std::string& value) {
  throw callbacks::general_exception(key, "`" + id + "`: " + value, 3);
}

// A height in single precision, as the frame keeps it.
bool IsFloatHeight(double value) {
  // 1e39 is finite as a double yet above the largest float, about 3.4e38, so finiteness alone
  // would let it through.
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

std::string Text(double value) { return std::to_string(value); }

}  // namespace

void CheckDatasetRecord(const SDatasetParameters& record) {
  const std::string& id = record.m_strDatasetID;
  const std::int64_t step = record.m_nTimeStep;
  if (!IsSupportedTimeStep(step)) {
    Refuse("ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED", id, std::to_string(step) + " microseconds");
  }
  if (record.m_end < record.m_start) {
    Refuse("ERROR_DB_DATASET_PERIOD_REVERSED", id,
           std::to_string(record.m_start) + " to " + std::to_string(record.m_end) + " ticks");
  }
  // Subtracted as unsigned: the distance from a far negative start to a far positive end can
  // exceed the signed range, and with the end not before the start the unsigned result is exact.
  const std::uint64_t span = static_cast<std::uint64_t>(record.m_end) - static_cast<std::uint64_t>(record.m_start);
  // Start and end both count as steps, hence the 1: an end equal to the start gives one step.
  const std::uint64_t steps = span / static_cast<std::uint64_t>(step * kTicksPerMicrosecond) + 1;
  if (steps > kMostTimeSteps) {
    Refuse("ERROR_DB_DATASET_PERIOD_TOO_LONG", id, std::to_string(steps) + " time steps");
  }
  // Compared with both bounds, not by absolute value, since -2^31 has no positive counterpart in
  // 32 bits.
  if (record.m_timeZone && (*record.m_timeZone <= -kMinutesPerDay || *record.m_timeZone >= kMinutesPerDay)) {
    Refuse("ERROR_DB_DATASET_TIME_ZONE_OUT_OF_RANGE", id, std::to_string(*record.m_timeZone) + " minutes");
  }
  for (const float height : {record.m_fDisplacementHeight, record.m_fElevation}) {
    if (!std::isfinite(height)) {
      Refuse("ERROR_DB_DATASET_HEIGHT_NOT_A_NUMBER", id, Text(height));
    }
  }
  if (record.m_bCoordinatesGiven && (!std::isfinite(record.m_dLatitude) || !std::isfinite(record.m_dLongitude))) {
    Refuse("ERROR_DB_DATASET_COORDINATES_NOT_NUMBERS", id, Text(record.m_dLatitude) + ", " + Text(record.m_dLongitude));
  }
}

void CheckColumnRecord(const SDBColumnProperties& column) {
  if (!IsFloatHeight(column.m_dHeight)) {
    Refuse("ERROR_DB_COLUMN_HEIGHT_NOT_A_NUMBER", column.m_strColumnID, Text(column.m_dHeight));
  }
}

}  // namespace aeolyx_engine_lib
