#include "engine/analysis/statistics/summaries/calibration_history.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

CCalibrationEvent Event(float scale, float offset, const char* serial) {
  CCalibrationEvent event;
  event.m_fScale = scale;
  event.m_fOffset = offset;
  event.m_sSerialNumber = serial;
  return event;
}

// A day of ten-minute steps. Spd: events before the day (A), at noon (B),
// at the day's end (E) and after it (C); SpdSD, its standard deviation,
// keeps no history of its own; Dir one event before the day; T none.
class CalibrationHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "M", "2020-01-01T00:00:00Z", 144).m_pDataFrame;
    CDataColumn& speed = AddColumn(frame, "Spd", 3, 1);
    auto& events = speed.GetOwnCalibrationEventsForWriting(TestWriteKey());
    events.AddEvent(Event(0.75f, 0.2f, "A"), T("2019-06-01T00:00:00Z"));
    events.AddEvent(Event(0.8f, 0.3f, "B"), T("2020-01-01T12:00:00Z"));
    events.AddEvent(Event(0.85f, 0.35f, "E"), T("2020-01-02T00:00:00Z"));
    events.AddEvent(Event(0.9f, 0.4f, "C"), T("2020-03-01T00:00:00Z"));
    testing::Link(AddColumn(frame, "SpdSD", 3, 2), speed, LINK_TO_MEAN);
    AddColumn(frame, "Dir", 5, 1)
        .GetOwnCalibrationEventsForWriting(TestWriteKey())
        .AddEvent(Event(1.0f, 10.0f, "D"), T("2019-01-01T00:00:00Z"));
    AddColumn(frame, "T", 6, 1);
    m_pFrame = &frame;
    m_range = CDateRange(T("2020-01-01T00:00:00Z"), T("2020-01-02T00:00:00Z"));
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CDateRange m_range;
};

TEST_F(CalibrationHistory, PerColumnPeriodsOfOwnEvents) {
  CVizadivaCalibrationHistory history;
  ASSERT_TRUE(history.Calculate(*m_pFrame, m_range, false, false));
  // The standard deviation takes its data from its mean: no history of its own.
  EXPECT_EQ(history.GetColumnIDs(), (std::vector<std::string>{"Spd", "Dir", "T"}));
  // Before the range: clipped to it; at its end and after it: none.
  EXPECT_EQ(history.GetPeriodCounts(), (std::vector<std::size_t>{2, 1, 0}));
  EXPECT_EQ(history.GetRowCount(), 3u);
  struct SRow {
    const char* m_sSerial;
    const char* m_sStart;
    const char* m_sEnd;
  };
  const SRow rows[] = {{"A", "2020-01-01T00:00:00Z", "2020-01-01T12:00:00Z"},
                       {"B", "2020-01-01T12:00:00Z", "2020-01-02T00:00:00Z"},
                       {"D", "2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z"}};
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    SCOPED_TRACE(r);
    const auto* period = history.GetPeriodAtRow(r);
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->m_event.m_sSerialNumber, rows[r].m_sSerial);
    EXPECT_TRUE(period->m_drPeriod == CDateRange(T(rows[r].m_sStart), T(rows[r].m_sEnd)));
  }
  EXPECT_EQ(history.GetPeriodAtRow(3), nullptr);
  EXPECT_EQ(history.GetColumnHistory(2)->m_strLabel, m_pFrame->FindColumnByID("T")->GetLabel(false));
  EXPECT_EQ(history.GetColumnHistory(3), nullptr);
}

TEST_F(CalibrationHistory, CommonPeriodsShareBoundaries) {
  CVizadivaCalibrationHistory history;
  ASSERT_TRUE(history.Calculate(*m_pFrame, m_range, true, false));
  // The range start (for the events before it), noon, and the range's end,
  // where the last period starts and ends.
  ASSERT_EQ(history.GetRowCount(), 3u);
  ASSERT_EQ(history.GetColumnIDs(), (std::vector<std::string>{"Spd", "SpdSD", "Dir", "T"}));
  EXPECT_EQ(history.GetPeriodCounts(), (std::vector<std::size_t>(4, 3)));
  const auto& columns = history.GetColumnHistories();
  EXPECT_TRUE(columns[0].m_aPeriods[2].m_drPeriod == CDateRange(T("2020-01-02T00:00:00Z"), T("2020-01-02T00:00:00Z")));
  EXPECT_EQ(columns[0].m_aPeriods[1].m_event.m_sSerialNumber, "B");
  EXPECT_EQ(columns[0].m_aPeriods[2].m_event.m_sSerialNumber, "E");
  // The standard deviation: its mean's calibration without offsets.
  EXPECT_FLOAT_EQ(columns[1].m_aPeriods[1].m_event.m_fScale, 0.8f);
  EXPECT_FLOAT_EQ(columns[1].m_aPeriods[1].m_event.m_fOffset, 0.0f);
  EXPECT_EQ(columns[2].m_aPeriods[1].m_event.m_sSerialNumber, "D");
  // Without events: the default calibration in every period.
  for (const auto& period : columns[3].m_aPeriods) {
    EXPECT_FLOAT_EQ(period.m_event.m_fScale, 1.0f);
    EXPECT_FLOAT_EQ(period.m_event.m_fOffset, 0.0f);
  }
  EXPECT_EQ(history.GetPeriodAtRow(3), nullptr);
}

TEST_F(CalibrationHistory, TableUnitOverTheFiltersPeriod) {
  CVizadivaCalibrationHistory history;
  CVizadivaSettings settings;
  settings.m_idDataset = "nowhere";
  EXPECT_FALSE(history.Generate(m_workbook, settings));
  EXPECT_EQ(history.GetRowCount(), 0u);
  settings.m_idDataset = "M";
  settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  settings.m_FilterCriteria.SetSegmentChain(CSegmentChain(*m_pFrame, CSegment(72, 143)));
  ASSERT_TRUE(history.Generate(m_workbook, settings));
  EXPECT_FALSE(history.HasCommonPeriods());
  // The afternoon only: B for the speed, D for the direction.
  EXPECT_EQ(history.GetPeriodCounts(), (std::vector<std::size_t>{1, 1, 0}));
  EXPECT_EQ(history.GetPeriodAtRow(0)->m_event.m_sSerialNumber, "B");
  EXPECT_FALSE(history.AllowsRequireValidData());
  EXPECT_TRUE(history.AllowsDataFilter());
  EXPECT_FALSE(history.UsesDataColumn());
}

}  // namespace
}  // namespace aeolyx_engine_lib
