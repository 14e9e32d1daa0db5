/*
 * Runs the calibration history over one day in both shapes, per column and with common periods.
 * The fixture's events lie before, inside and after that day, so each test sees an event carried
 * into the range, one that splits it and one that is left out.
 */
#include "engine/analysis/statistics/calibration_history.h"

#include <gtest/gtest.h>

#include "engine/model/data_frame.h"
#include "engine/model/data_frame_test_helpers.h"
#include "engine/model/data_column.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;
using testing::T;

CCalibrationEvent Event(float scale, float offset, const char* serial) {
  CCalibrationEvent event;
  event.m_fScale = scale;
  event.m_fOffset = offset;
  event.m_sSerialNumber = serial;
  return event;
}

// A day of ten-minute steps; Spd recalibrated at noon, Dir with one event
// before the day, T with none.
class CalibrationHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGrid(m_frame, "2020-01-01T00:00:00Z", kTenMinutes, 144);
    CDataColumn& speed = AddColumn(m_frame, "Spd", 3, 1);
    // Half a year before the range, so A covers the morning until B takes over at noon.
    speed.m_calibrationEvents.AddEvent(Event(0.75f, 0.2f, "A"), T("2019-06-01T00:00:00Z"));
    speed.m_calibrationEvents.AddEvent(Event(0.8f, 0.3f, "B"), T("2020-01-01T12:00:00Z"));
    // After the range's end, so C must produce neither a period nor a common boundary.
    speed.m_calibrationEvents.AddEvent(Event(0.9f, 0.4f, "C"), T("2020-03-01T00:00:00Z"));
    CDataColumn& direction = AddColumn(m_frame, "Dir", 5, 1);
    direction.m_calibrationEvents.AddEvent(Event(1.0f, 10.0f, "D"), T("2019-01-01T00:00:00Z"));
    AddColumn(m_frame, "T", 6, 1);
    m_range = CDateRange(T("2020-01-01T00:00:00Z"), T("2020-01-02T00:00:00Z"));
  }

  CDataFrame m_frame;
  CDateRange m_range;
};

TEST_F(CalibrationHistory, PerColumnPeriodsOfOwnEvents) {
  CVizadivaCalibrationHistory history;
  ASSERT_TRUE(history.Calculate(m_frame, m_range, false, false));
  EXPECT_EQ(history.GetColumnIDs(), (std::vector<std::string>{"Spd", "Dir", "T"}));
  const auto& speed = history.GetColumnHistories()[0].m_aPeriods;
  ASSERT_EQ(speed.size(), 2u);  // the event after the range gives none
  EXPECT_EQ(speed[0].m_event.m_sSerialNumber, "A");
  EXPECT_TRUE(speed[0].m_drPeriod == CDateRange(T("2020-01-01T00:00:00Z"), T("2020-01-01T12:00:00Z")));
  EXPECT_TRUE(history.GetColumnHistories()[2].m_aPeriods.empty());
  // Two periods for Spd, one for Dir and none for T, although T is still listed as a column.
  EXPECT_EQ(history.GetRowCount(), 3u);
}

TEST_F(CalibrationHistory, CommonPeriodsShareBoundaries) {
  CVizadivaCalibrationHistory history;
  ASSERT_TRUE(history.Calculate(m_frame, m_range, true, false));
  // A and D both move to midnight and merge into one boundary, B adds noon and C drops out.
  ASSERT_EQ(history.GetRowCount(), 2u);  // the range start (for events before it) and noon
  const auto& columns = history.GetColumnHistories();
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].m_aPeriods[1].m_event.m_sSerialNumber, "B");
  EXPECT_TRUE(columns[0].m_aPeriods[1].m_drPeriod == CDateRange(T("2020-01-01T12:00:00Z"), T("2020-01-02T00:00:00Z")));
  // Dir has no event at noon; the boundary comes from Spd, and D simply continues through it.
  EXPECT_EQ(columns[1].m_aPeriods[1].m_event.m_sSerialNumber, "D");
  // Without events: the default calibration in every period.
  EXPECT_FLOAT_EQ(columns[2].m_aPeriods[0].m_event.m_fScale, 1.0f);
  // Read from the second period to show that the default is filled in for later periods too.
  EXPECT_FLOAT_EQ(columns[2].m_aPeriods[1].m_event.m_fOffset, 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
