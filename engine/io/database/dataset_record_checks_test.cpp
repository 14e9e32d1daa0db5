/*
 * Takes a record that passes, puts one thing at a time out of bounds or at its edge, and compares
 * the key of the exception with the expected one. GoodRecord supplies the record and KeyOf turns
 * the outcome of a check into a string, so that accepted and refused records can stand in one
 * table. Column heights have a test of their own with the same helper.
 */
#include "engine/io/database/dataset_record_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/db_column_properties.h"

namespace aeolyx_engine_lib {
namespace {

// Ticks of 100 ns counted from 1970-01-01: divided by 10^7 they give 1,672,531,200 seconds.
constexpr std::int64_t kStart2023 = 16'725'312'000'000'000;     // 2023-01-01 in ticks

// Six ten-minute steps, one hour east of UTC, a place and heights.
SDatasetParameters GoodRecord() {
  SDatasetParameters record;
  record.m_strDatasetID = "T-1";
  record.m_nTimeStep = 10 * kMicrosecondsPerMinute;
  record.m_timeZone = 60;
  record.m_start = kStart2023;
  // The last step stands at the end itself, so six steps span 50 minutes, not 60: 50 / 10 + 1 = 6.
  record.m_end = kStart2023 + 50 * kTicksPerMinute;
  record.m_fDisplacementHeight = 3.5f;
  record.m_fElevation = 250.0f;
  record.m_dLatitude = 51.5;
  record.m_dLongitude = -2.25;
  record.m_bCoordinatesGiven = true;
  return record;
}

// An empty result means that the check threw nothing. An exception of another type is not caught
// here and fails the test.
std::string KeyOf(const std::function<void()>& check) {
  try {
    check();
  } catch (const callbacks::general_exception& e) {
    return e.what();
  }
  return {};
}

// What a hostile or damaged record once did: a period of 4.7 x 10^9
// one-minute steps (six rows of data) asked for gigabytes; steps of -10
// and 0 minutes and a reversed period gave an empty dataset; a step of
// 2^31 - 1 minutes folded the rows into one; offsets and heights beyond
// any site were kept.
TEST(DatasetRecordChecks, EachFieldOutOfBoundsIsNamed) {
  // Being constexpr, it can be read in the lambdas below without a capture.
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::function<void(SDatasetParameters&)> change;
    const char* key;
  } cases[] = {
      {"as stored", [](SDatasetParameters&) {}, ""},
      {"one step", [](SDatasetParameters& r) { r.m_end = r.m_start; }, ""},
      {"no zone, no place", [](SDatasetParameters& r) { r.m_timeZone.reset(); r.m_bCoordinatesGiven = false; r.m_dLatitude = nan; }, ""},
      {"zone just within a day", [](SDatasetParameters& r) { r.m_timeZone = -1439; }, ""},
      {"step of 0", [](SDatasetParameters& r) { r.m_nTimeStep = 0; }, "ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED"},
      {"step of -10 min", [](SDatasetParameters& r) { r.m_nTimeStep = -10 * kMicrosecondsPerMinute; }, "ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED"},
      {"step of 2^31 - 1 min", [](SDatasetParameters& r) { r.m_nTimeStep = 2'147'483'647 * kMicrosecondsPerMinute; }, "ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED"},
      {"reversed period", [](SDatasetParameters& r) { r.m_end = r.m_start - 1; }, "ERROR_DB_DATASET_PERIOD_REVERSED"},
      {"years 1000 to 9999 by the minute",
       [](SDatasetParameters& r) {
         r.m_nTimeStep = kMicrosecondsPerMinute;
         r.m_start = -306'102'240'000'000'000;  // 1000-01-01
         // With the start above this is 4,733,540,640 minutes, so 4,733,540,641 steps. That is
         // more than 2^32: a count kept in 32 bits would wrap to 438,573,345.
         r.m_end = 2'534'022'144'000'000'000;  // 9999-12-31
       },
       "ERROR_DB_DATASET_PERIOD_TOO_LONG"},
      {"zone of a day", [](SDatasetParameters& r) { r.m_timeZone = 1440; }, "ERROR_DB_DATASET_TIME_ZONE_OUT_OF_RANGE"},
      {"zone of -2^31 min", [](SDatasetParameters& r) { r.m_timeZone = std::numeric_limits<std::int32_t>::min(); }, "ERROR_DB_DATASET_TIME_ZONE_OUT_OF_RANGE"},
      {"infinite displacement", [](SDatasetParameters& r) { r.m_fDisplacementHeight = std::numeric_limits<float>::infinity(); }, "ERROR_DB_DATASET_HEIGHT_NOT_A_NUMBER"},
      {"elevation not a number", [](SDatasetParameters& r) { r.m_fElevation = std::numeric_limits<float>::quiet_NaN(); }, "ERROR_DB_DATASET_HEIGHT_NOT_A_NUMBER"},
      {"latitude not a number", [](SDatasetParameters& r) { r.m_dLatitude = nan; }, "ERROR_DB_DATASET_COORDINATES_NOT_NUMBERS"},
      // The import takes the dataset without its place.
      {"latitude off the globe", [](SDatasetParameters& r) { r.m_dLatitude = 91; }, ""},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so that no change carries over into the next and hides which field
    // was refused.
    SDatasetParameters record = GoodRecord();
    c.change(record);
    EXPECT_EQ(KeyOf([&record] { CheckDatasetRecord(record); }), c.key) << c.what;
  }
}

TEST(DatasetRecordChecks, AColumnHeightBeyondSinglePrecisionIsNamed) {
  // The first two are finite doubles too large for a float, the second negative to show that the
  // magnitude is what counts.
  for (const double height : {1e308, -1e39, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SDBColumnProperties column;
    column.m_strColumnID = "C1";
    column.m_dHeight = height;
    EXPECT_EQ(KeyOf([&column] { CheckColumnRecord(column); }), "ERROR_DB_COLUMN_HEIGHT_NOT_A_NUMBER") << height;
  }
  // The counterpart that must pass: without it, a check that refused every height would satisfy
  // the loop above.
  SDBColumnProperties column;
  column.m_dHeight = 80.0;
  EXPECT_EQ(KeyOf([&column] { CheckColumnRecord(column); }), "");
}

}  // namespace
}  // namespace aeolyx_engine_lib
