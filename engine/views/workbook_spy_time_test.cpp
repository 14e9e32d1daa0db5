/*
 * Checks how CWorkbookSpy derives date ranges, time grids and calibration periods from several
 * datasets at once. AddTimedDataset builds datasets with chosen starts and lengths, and the
 * expected values follow from those by calendar arithmetic. Recurring themes are grids that do not
 * line up, clocks with different UTC offsets, and the fallback to the first dataset when an ID is
 * unknown. The order in which datasets are added therefore matters to the expected results.
 */
#include "engine/views/workbook_spy.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing_support::T;

// A null start leaves the new frame without a grid, which stands for a dataset without data. The
// returned reference survives later additions, because the workbook holds its datasets through
// unique_ptr.
CDataset& AddTimedDataset(CWorkbook& workbook, const std::string& id, const char* start, std::uint64_t steps) {
  auto dataset = std::make_unique<CDataset>();
  dataset->m_sDatasetID = id;
  dataset->m_pWorkbook = &workbook;
  if (start != nullptr) {
    SetGrid(*dataset->m_pDataFrame, start, kTenMinutes, steps);
  }
  workbook.m_apDatasets.push_back(std::move(dataset));
  return *workbook.m_apDatasets.back();
}

TEST(WorkbookSpyTime, OverallAndCommonDateRanges) {
  CWorkbook workbook;
  // With no dataset to take a range from, the answer is a range with an invalid start; callers
  // have to test for that.
  EXPECT_FALSE(workbook.GetSpy().GetOverallDateRange({}).GetStart().IsValid());
  EXPECT_FALSE(workbook.GetSpy().GetCommonDateRange({"D1"}).GetStart().IsValid());

  AddTimedDataset(workbook, "D1", "2020-01-01T00:00:00", 10 * 144);
  AddTimedDataset(workbook, "D2", "2020-01-05T00:05:00", 10 * 144);  // off D1's grid
  AddTimedDataset(workbook, "Empty", nullptr, 0);

  // An empty list of IDs means the whole workbook. D1 runs from 1 to 11 January and D2 for ten
  // days from 5 January 00:05, so together they end on 15 January at 00:05. The dataset without a
  // grid adds nothing.
  EXPECT_TRUE(workbook.GetSpy().GetOverallDateRange({}) == CDateRange(T("2020-01-01T00:00:00"), T("2020-01-15T00:05:00")));
  EXPECT_TRUE(workbook.GetSpy().GetOverallDateRange({"D2", "Empty", "Unknown"}) ==
              CDateRange(T("2020-01-05T00:05:00"), T("2020-01-15T00:05:00")));
  // D2 widened onto D1's grid, then the overlap.
  EXPECT_TRUE(workbook.GetSpy().GetCommonDateRange({"D1", "D2"}) ==
              CDateRange(T("2020-01-05T00:00:00"), T("2020-01-11T00:00:00")));
  // The overlap above starts at 00:00 and not 00:05 because D2 is first widened to whole steps of
  // D1. Here a known dataset gives its own grid, and an unknown one falls back to that of the
  // first dataset, D1.
  EXPECT_TRUE(workbook.GetSpy().GetTimeContextOfDatasets({"D2"}).GetReferenceDate() == T("2020-01-05T00:05:00"));
  EXPECT_TRUE(workbook.GetSpy().GetTimeContextOfDatasets({"Unknown"}).GetReferenceDate() == T("2020-01-01T00:00:00"));

  AddTimedDataset(workbook, "D3", "2021-01-01T00:00:00", 144);
  // D1 and D2 still overlap, but D3 lies a year later. One dataset without overlap makes the whole
  // result invalid, even when it is not the last in the list.
  EXPECT_FALSE(workbook.GetSpy().GetCommonDateRange({"D1", "D3", "D2"}).GetStart().IsValid());
}

TEST(WorkbookSpyTime, TimeContextsOfColumnsAndDatasets) {
  CWorkbook workbook;
  // An empty workbook has no first dataset to fall back on, so the time step is 0 and the time
  // zone is absent.
  EXPECT_EQ(workbook.GetSpy().GetCoarsestTimeContext({}).GetTimeStep(), 0);
  EXPECT_FALSE(workbook.GetSpy().GetDatasetTimeZone("D1").has_value());
  AddTimedDataset(workbook, "D1", "2020-01-01T00:00:00+02:00", 144);
  CDataset& hourly = AddTimedDataset(workbook, "D2", "2020-01-01T00:30:00", 24);
  // Replaces the ten-minute grid by an hourly one, so that the 24 steps cover a day.
  hourly.m_pDataFrame->SetTimeContext(CTimeContext(T("2020-01-01T00:30:00"), 6 * kTenMinutes));
  AddTimedDataset(workbook, "D3", "2020-02-01T00:00:00", 144);
  const CWorkbookSpy& spy = workbook.GetSpy();

  // Time zones are offsets in minutes: +02:00 is 120. The unknown ID gets the offset of the first
  // dataset.
  EXPECT_EQ(spy.GetDatasetTimeZone("Unknown"), std::optional<std::int32_t>(120));
  const TriKey tenMinutes("D1", "", "WS");
  const TriKey hour("D2", "", "WS");
  const TriKey later("D3", "", "WS");
  // A known dataset with an unknown revision gets no fallback, unlike an unknown dataset, which
  // takes the grid of D1 at the end of this test.
  EXPECT_EQ(spy.GetTimeContextOfColumn(TriKey("D1", "rev9", "WS")).GetTimeStep(), 0);  // no such revision
  EXPECT_EQ(spy.GetCoarsestTimeContext({tenMinutes, hour}).GetTimeStep(), 6 * kTenMinutes);
  // Equal steps: the first key's grid.
  EXPECT_TRUE(spy.GetCoarsestTimeContext({later, tenMinutes}).GetReferenceDate() == T("2020-02-01T00:00:00"));
  EXPECT_TRUE(spy.GetCoarsestTimeContext({TriKey("Unknown", "", "WS")}).GetReferenceDate() ==
              T("2020-01-01T00:00:00+02:00"));
}

// The grid of the datasets, whichever of their columns the keys name.
TEST(WorkbookSpyTime, CommonTimeContextOfTheKeysDatasets) {
  CWorkbook workbook;
  AddTimedDataset(workbook, "D1", "2020-01-01T00:00:00", 144);
  CDataset& quarter = AddTimedDataset(workbook, "D2", "2020-01-01T00:15:00", 96);
  // Time steps are counted in microseconds, so 15 minutes are 15 * 60 * 1000000, and 96 steps make
  // a day.
  quarter.m_pDataFrame->SetTimeContext(CTimeContext(T("2020-01-01T00:15:00"), 15 * 60 * 1000000LL));
  AddTimedDataset(workbook, "D3", "2020-02-01T00:00:00", 144);
  const CWorkbookSpy& spy = workbook.GetSpy();
  struct SCase {
    std::vector<TriKey> keys;
    const char* reference;
    std::int64_t step;
  };
  // Two keys of one dataset give that dataset's grid. With equal steps, the dataset of the first
  // key supplies the reference date. An unknown dataset is skipped while another key is known, and
  // falls back to the first dataset of the workbook when it stands alone.
  const SCase cases[] = {
      {{TriKey("D3", "", "a"), TriKey("D3", "", "b")}, "2020-02-01T00:00:00", kTenMinutes},
      {{TriKey("D1", "", "a"), TriKey("D3", "", "b")}, "2020-01-01T00:00:00", kTenMinutes},
      // 10 and 15 minutes meet every 30 minutes, on the coarser grid.
      {{TriKey("D1", "", "a"), TriKey("D2", "", "b")}, "2020-01-01T00:15:00", 3 * kTenMinutes},
      {{TriKey("Unknown", "", "a"), TriKey("D3", "", "b")}, "2020-02-01T00:00:00", kTenMinutes},
      {{TriKey("Unknown", "", "a")}, "2020-01-01T00:00:00", kTenMinutes},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.reference);
    const CTimeContext grid = spy.GetCommonTimeContext(c.keys);
    EXPECT_TRUE(grid.GetReferenceDate() == T(c.reference));
    EXPECT_EQ(grid.GetTimeStep(), c.step);
  }
}

TEST(WorkbookSpyTime, CalibrationPeriodsBetweenEvents) {
  CWorkbook workbook;
  CDataset& d1 = AddTimedDataset(workbook, "D1", "2020-01-01T00:00:00", 10 * 144);
  // One day at +01:00, which in UTC runs from 4 January 23:00 to 5 January 23:00.
  CDataset& d2 = AddTimedDataset(workbook, "D2", "2020-01-05T00:00:00+01:00", 144);
  CDataColumn& speed = AddColumn(*d1.m_pDataFrame, "WS", 3, 1);
  CDataColumn& other = AddColumn(*d1.m_pDataFrame, "WD", 5, 1);
  const CWorkbookSpy& spy = workbook.GetSpy();

  // Without any events the whole range of the dataset is one period; numbering starts at MP1.
  const std::vector<SNamedDateRange> whole = spy.GetCalibrationPeriods({speed.GetTriKey()});
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].m_sName, "MP1");
  EXPECT_TRUE(whole[0].m_range == CDateRange(T("2020-01-01T00:00:00"), T("2020-01-11T00:00:00")));

  // Events are keyed by ticks. Those of 3 and 7 January cut the range into 1 to 3, 3 to 7 and 7 to
  // 11 January.
  for (const char* when : {"2020-01-01T00:00:00", "2020-01-03T00:00:00", "2020-01-07T00:00:00"}) {
    speed.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents()[T(when).GetTicks()] = CCalibrationEvent();
  }
  // If events of this column counted, 2 January would split the first period and there would be
  // four.
  other.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents()[T("2020-01-02T00:00:00").GetTicks()] = CCalibrationEvent();
  const std::vector<SNamedDateRange> periods = spy.GetCalibrationPeriods({speed.GetTriKey()});
  ASSERT_EQ(periods.size(), 3u);  // the event at the start adds none, WD's events do not count
  EXPECT_EQ(periods[2].m_sName, "MP3");
  EXPECT_TRUE(periods[1].m_range == CDateRange(T("2020-01-03T00:00:00"), T("2020-01-07T00:00:00")));

  // A dataset in another offset: its start and end are read on the first
  // dataset's clock (UTC here) before they are merged.
  const std::vector<SNamedDateRange> both =
      spy.GetCalibrationPeriods({speed.GetTriKey(), AddColumn(*d2.m_pDataFrame, "WS", 3, 1).GetTriKey()});
  // The starts are collected because the test cares about where the periods are cut, not about
  // their number or names.
  std::vector<std::int64_t> starts;
  for (const SNamedDateRange& period : both) {
    starts.push_back(period.m_range.GetStart().GetTicks());
  }
  // Both instants lie between the events of 3 and 7 January, so D2's start and end each have to
  // open a period of their own.
  EXPECT_NE(std::find(starts.begin(), starts.end(), T("2020-01-04T23:00:00").GetTicks()), starts.end());
  EXPECT_NE(std::find(starts.begin(), starts.end(), T("2020-01-05T23:00:00").GetTicks()), starts.end());
  EXPECT_TRUE(spy.GetCalibrationPeriods({}).empty());
}

TEST(WorkbookSpyTime, LongTermReferenceRanges) {
  CWorkbook workbook;
  // Site covers 30 days, 1 to 31 January. Reference covers 90 days from 1 December, which in the
  // leap year 2020 end on 29 February.
  CDataset& site = AddTimedDataset(workbook, "Site", "2020-01-01T00:00:00", 30 * 144);
  CDataset& reference = AddTimedDataset(workbook, "Reference", "2019-12-01T00:00:00", 90 * 144);
  const CWorkbookSpy& spy = workbook.GetSpy();

  struct SCase {
    const char* start;
    const char* end;
    const char* expectedStart;
    const char* expectedEnd;
  };
  // Open ends give the overall range of both datasets, limits outside it are cut back to it, and
  // limits inside it are taken as they are.
  for (const SCase& c : {SCase{nullptr, nullptr, "2019-12-01T00:00:00", "2020-02-29T00:00:00"},
                         SCase{"2019-01-01T00:00:00", "2021-01-01T00:00:00", "2019-12-01T00:00:00",
                               "2020-02-29T00:00:00"},
                         SCase{"2020-01-10T00:00:00", "2020-02-01T00:00:00", "2020-01-10T00:00:00",
                               "2020-02-01T00:00:00"}}) {
    // A default STimePoint marks an open end.
    const STimePoint start = c.start != nullptr ? T(c.start).m_tp : STimePoint{};
    const STimePoint end = c.end != nullptr ? T(c.end).m_tp : STimePoint{};
    EXPECT_TRUE(spy.GetRestrictedOverallDateRange(start, end) ==
                CDateRange(T(c.expectedStart), T(c.expectedEnd)))
        << (c.start != nullptr ? c.start : "open");
  }

  // The start lies five minutes off the ten-minute grid on purpose, so that the widening to whole
  // steps becomes visible below.
  workbook.SetLongTermDataStart(T("2020-01-10T00:05:00").m_tp);
  workbook.SetLongTermDataEnd(T("2020-02-01T00:00:00").m_tp);
  // Not a reference dataset: its own range.
  EXPECT_TRUE(spy.GetEffectiveDateRange(*site.m_pDataFrame) == site.m_pDataFrame->GetDateRange());
  // From here on the period applies to Reference. The two dates set before do not touch a dataset
  // that is not on this list.
  workbook.SetLongTermReferenceDatasets({"Reference"}, true);
  // Narrowed to the period, then widened to whole steps.
  const CDateRange effective = spy.GetEffectiveDateRange(*reference.m_pDataFrame);
  // 00:05 moves back to the step at 00:00, while the end is already on the grid and stays.
  EXPECT_TRUE(effective == CDateRange(T("2020-01-10T00:00:00"), T("2020-02-01T00:00:00")));
  const CFilterCriteria filter = spy.GetFilterCriteriaForDataFrame(*reference.m_pDataFrame);
  // The criteria of a reference dataset carry the period and so differ from the plain ones of its
  // frame; Site's stay equal to the plain ones.
  EXPECT_FALSE(filter == CFilterCriteria(*reference.m_pDataFrame));
  EXPECT_TRUE(spy.GetFilterCriteriaForDataFrame(*site.m_pDataFrame) == CFilterCriteria(*site.m_pDataFrame));
}

}  // namespace
