#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// An hourly 2021 whose power column holds the value of (month 1..12, day
// of the year 1..365, hour 0..23).
class HourlyYear {
 public:
  explicit HourlyYear(const std::function<float(int, int, int)>& value) {
    CDataset& dataset = testing::AddDataset(m_workbook, "D", "2021-01-01T00:00:00Z", 8760);
    m_pFrame = dataset.m_pDataFrame.get();
    testing::SetGrid(*m_pFrame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, 8760);
    CDataColumn& column =
        testing::AddColumn(*m_pFrame, "P", ToCode(EMeasurementType::WTO), ToCode(EMeasurementSubtype::NA));
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    int day = 1;
    for (int month = 1; month <= 12; ++month) {
      for (int d = 0; d < kMonthDays[month - 1]; ++d, ++day) {
        for (int hour = 0; hour < 24; ++hour) {
          values[static_cast<std::size_t>((day - 1) * 24 + hour)] = value(month, day, hour);
        }
      }
    }
  }
  testing::CStatisticsTestPreferences m_preferences{false};
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

// The unflagged steps without the "Icing" flag's, within days first..last
// of each year.
CFilterCriteria UnflaggedBetweenDays(const CDataFrame& frame, int first, int last) {
  CFilterCriteria base(frame);
  base.m_flagCriterion.m_bApply = true;
  base.m_flagCriterion.m_setSelectedFlagIDs = {"<Unflagged data>"};
  base.m_flagCriterion.m_setExcludedFlagIDs = {"Icing"};
  base.GetTimeCriterionForChange().m_iFirstDayOfYear = first;
  base.GetTimeCriterionForChange().m_iLastDayOfYear = last;
  return base;
}

// The month table computed from an emptied cache, and each row and every
// `hourStep`-th cell checked by `matches` against its chain under the
// month base (the column's filtered steps under `base`), which it returns.
using FMatches = std::function<bool(const CFilterCriteria&, const CSegmentChain&, const CStatsBasic&)>;
CFilterCriteria CheckMonthTable(CDataFrame& frame, CDataColumn& column, const CFilterCriteria& base, int hourStep,
                                const FMatches& matches, CVizadivaStatisticsByMonthAndHourOfDay& byMonth) {
  const SDateTime& zone = frame.GetReferenceDate();
  CFilterCriteria monthBase(GetFilteredSegmentChain(frame, {column.GetID()}, base));
  column.ClearCache(1);
  EXPECT_TRUE(byMonth.Calculate(frame, column.GetID(), base));
  for (int month = 1; month <= 12; ++month) {
    const CSegmentChain row = frame.GetMonthOfYearSegmentChain(month, zone);
    const auto m = static_cast<std::size_t>(month - 1);
    EXPECT_TRUE(matches(monthBase, row, byMonth.m_aRowStats[m])) << "month " << month;
    for (int hour = 0; hour < 24; hour += hourStep) {
      CSegmentChain cell = row;
      cell.And(frame.GetHourOfDaySegmentChain(hour, zone));
      EXPECT_TRUE(matches(monthBase, cell, byMonth.m_aaCellStats[m][static_cast<std::size_t>(hour)]))
          << "month " << month << ", hour " << hour;
    }
  }
  return monthBase;
}

TEST(StatisticsByHourOfDay, MonthsAndDaysByHour) {
  const HourlyYear year([](int month, int, int hour) { return 100.0f * static_cast<float>(month) + static_cast<float>(hour); });
  CVizadivaStatisticsByMonthAndHourOfDay byMonth;
  ASSERT_TRUE(byMonth.Calculate(*year.m_pFrame, "P", CFilterCriteria(*year.m_pFrame)));
  EXPECT_FLOAT_EQ(byMonth.m_aaCellStats[2][5].m_fMean, 305.0f);
  EXPECT_EQ(byMonth.m_aaCellStats[1][0].m_nCount, 28u);
  EXPECT_FLOAT_EQ(byMonth.m_aRowStats[11].m_fMean, 1211.5f);
  EXPECT_EQ(byMonth.m_aHourStats[23].m_nCount, 365u);
  EXPECT_EQ(byMonth.m_OverallStats.m_nCount, 8760u);
  EXPECT_EQ(byMonth.m_iDecimals, 1);  // means from 100 to 1223: 4 - 3

  CVizadivaStatisticsByDayOfYearAndHourOfDay byDay;
  ASSERT_TRUE(byDay.Calculate(*year.m_pFrame, "P", CFilterCriteria(*year.m_pFrame)));
  EXPECT_FLOAT_EQ(byDay.m_aaCellStats[59][7].m_fMean, 307.0f);  // 1 March
  EXPECT_EQ(byDay.m_aaCellStats[364][23].m_nCount, 1u);

  // A copy rescaled: means, extremes and spreads doubled, counts kept.
  CVizadivaStatisticsByMonthAndHourOfDay doubled = byMonth;
  doubled.Scale(2.0f);
  EXPECT_FLOAT_EQ(doubled.m_aaCellStats[2][5].m_fMean, 610.0f);
  EXPECT_FLOAT_EQ(doubled.m_OverallStats.m_fSD, 2.0f * byMonth.m_OverallStats.m_fSD);
  EXPECT_EQ(doubled.m_aaCellStats[2][5].m_nCount, 31u);
  EXPECT_EQ(doubled.m_iDecimals, 1);
  doubled.Scale(0.0001f);  // means from 0.02 to 0.24: the larger order (-1) decides
  EXPECT_EQ(doubled.m_iDecimals, 5);

  // A column the frame lacks changes nothing.
  EXPECT_FALSE(byMonth.Calculate(*year.m_pFrame, "none", CFilterCriteria(*year.m_pFrame)));
  EXPECT_FLOAT_EQ(byMonth.m_aaCellStats[2][5].m_fMean, 305.0f);
}

// Under a base that keeps only some of the column's steps (missing values,
// a flag left out, days of the year), every row and cell of both tables
// equals the column's statistics under the base narrowed to it, evaluated
// on its own: the cells cut from their rows keep neither more nor fewer
// steps, and the means come out bit for bit.
TEST(StatisticsByHourOfDay, CellsEqualTheirOwnFilters) {
  HourlyYear year([](int month, int day, int hour) {
    return (day * 24 + hour) % 11 == 4 ? MissingValue : static_cast<float>((day * 37 + hour * 5 + month) % 97) / 3.0f;
  });
  CDataFrame& frame = *year.m_pFrame;
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  CDataColumn& column = *frame.FindColumnByID("P");
  CSegmentChain icing(frame, {30 * 24 + 5, 45 * 24 + 17});
  icing.Or(CSegmentChain(frame, {200 * 24 + 3, 200 * 24 + 9}));
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icing);

  const CFilterCriteria base = UnflaggedBetweenDays(frame, 20, 300);
  const SDateTime& zone = frame.GetReferenceDate();
  // The figures as the table holds them; the whole record kept in the
  // cache (selected steps included) is checked on the way.
  const auto expectedUnder = [&](const CFilterCriteria& under, const CSegmentChain& chain) {
    CFilterCriteria narrowed(under);
    narrowed.AndSegmentChain(chain);
    const std::shared_ptr<const CStatsDataColumn> alone = CDataColumn::ComputeStats(column, narrowed, false, {});
    const std::shared_ptr<const CStatsDataColumn> kept = GetCachedStatsOfColumn(column, narrowed, false);
    EXPECT_EQ(kept->m_nPossibleTimeSteps, alone->m_nPossibleTimeSteps);
    EXPECT_EQ(*kept, *alone);
    return CStatsBasic(*alone);
  };
  const auto expected = [&](const CSegmentChain& chain) { return expectedUnder(base, chain); };
  const auto same = [](const CStatsBasic& a, const CStatsBasic& b) {
    return a.m_nCount == b.m_nCount && a.m_fMean == b.m_fMean && a.m_fMin == b.m_fMin && a.m_fMax == b.m_fMax &&
           a.m_fSD == b.m_fSD;
  };
  column.ClearCache(1);
  CVizadivaStatisticsByDayOfYearAndHourOfDay byDay;
  ASSERT_TRUE(byDay.Calculate(frame, "P", base));
  for (int day = 1; day <= 365; ++day) {
    const CSegmentChain row = frame.GetDayOfYearSegmentChain(day, zone);
    ASSERT_TRUE(same(byDay.m_aRowStats[static_cast<std::size_t>(day - 1)], expected(row))) << "day " << day;
    for (int hour = 0; hour < 24; hour += 5) {
      CSegmentChain cell = row;
      cell.And(frame.GetHourOfDaySegmentChain(hour, zone));
      ASSERT_TRUE(same(byDay.m_aaCellStats[static_cast<std::size_t>(day - 1)][static_cast<std::size_t>(hour)],
                       expected(cell)))
          << "day " << day << ", hour " << hour;
    }
  }
  EXPECT_EQ(byDay.m_aaCellStats[24][9].m_nCount, 0u);  // the step at 9:00 on day 25 is missing
  EXPECT_EQ(byDay.m_aRowStats[35].m_nCount, 0u);       // day 36 is flagged
  EXPECT_GT(byDay.m_aRowStats[100].m_nCount, 0u);

  // The month table narrows a base that owns the column's filtered steps.
  CVizadivaStatisticsByMonthAndHourOfDay byMonth;
  const CFilterCriteria monthBase = CheckMonthTable(
      frame, column, base, 1,
      [&](const CFilterCriteria& under, const CSegmentChain& chain, const CStatsBasic& held) {
        return same(held, expectedUnder(under, chain));
      },
      byMonth);
  for (int hour = 0; hour < 24; ++hour) {
    const CSegmentChain steps = frame.GetHourOfDaySegmentChain(hour, zone);
    const auto h = static_cast<std::size_t>(hour);
    ASSERT_TRUE(same(byMonth.m_aHourStats[h], expectedUnder(monthBase, steps))) << "hour " << hour;
    ASSERT_TRUE(same(byDay.m_aHourStats[h], expected(steps))) << "hour " << hour;
  }
  EXPECT_EQ(byMonth.m_aRowStats[11].m_nCount, 0u);  // December lies after day 300
  EXPECT_GT(byMonth.m_aRowStats[0].m_nCount, 0u);
}

// Ten-minute steps over 2019 to 2021 (a leap year among them), gaps every
// thirteenth step, a flag that ends inside an hour and a day-of-year range:
// each cell is several runs a year, cut by gaps and the flag. Every cell
// the two tables keep equals its own filter's record in full.
TEST(StatisticsByHourOfDay, CellsOfSeveralYearsEqualTheirOwnFilters) {
  testing::CStatisticsTestPreferences preferences{false};
  CWorkbook workbook;
  constexpr std::int64_t kSteps = (365 * 3 + 1) * 144;
  CDataFrame& frame = *testing::AddDataset(workbook, "D", "2019-01-01T00:00:00Z", kSteps).m_pDataFrame;
  testing::SetGrid(frame, "2019-01-01T00:00:00Z", 10 * kMicrosecondsPerMinute, kSteps);
  CDataColumn& column = testing::AddColumn(frame, "WS", 3, 1, 80.0f);
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  for (std::int64_t i = 0; i < kSteps; ++i) {
    values[static_cast<std::size_t>(i)] = i % 13 == 5 ? MissingValue : static_cast<float>((i * 7919) % 1000) / 37.0f;
  }
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  CSegmentChain icing(frame, {40 * 144 + 63, 52 * 144 + 100});
  icing.Or(CSegmentChain(frame, {(365 + 200) * 144 + 7, (365 + 200) * 144 + 80}));
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icing);
  const CFilterCriteria base = UnflaggedBetweenDays(frame, 30, 330);
  const SDateTime& zone = frame.GetReferenceDate();
  const auto matches = [&](const CFilterCriteria& under, const CSegmentChain& chain, const CStatsBasic& held) {
    CFilterCriteria narrowed(under);
    narrowed.AndSegmentChain(chain);
    const std::shared_ptr<const CStatsDataColumn> alone = CDataColumn::ComputeStats(column, narrowed, false, {});
    const std::shared_ptr<const CStatsDataColumn> kept = GetCachedStatsOfColumn(column, narrowed, false);
    const CStatsBasic expected(*alone);
    return *kept == *alone && held.m_nCount == expected.m_nCount && held.m_fMean == expected.m_fMean &&
           held.m_fMin == expected.m_fMin && held.m_fMax == expected.m_fMax && held.m_fSD == expected.m_fSD;
  };
  column.ClearCache(1);
  // Two cells of a row kept before the table: it finds them among the
  // row's misses, and they stay.
  std::vector<std::pair<CFilterCriteria, std::shared_ptr<const CStatsDataColumn>>> early;
  for (const int hour : {7, 8}) {
    CSegmentChain cell = frame.GetDayOfYearSegmentChain(41, zone);
    cell.And(frame.GetHourOfDaySegmentChain(hour, zone));
    CFilterCriteria narrowed(base);
    narrowed.AndSegmentChain(cell);
    early.emplace_back(narrowed, GetCachedStatsOfColumn(column, narrowed, false));
  }
  CVizadivaStatisticsByDayOfYearAndHourOfDay byDay;
  ASSERT_TRUE(byDay.Calculate(frame, "WS", base));
  for (const auto& [narrowed, stats] : early) {
    EXPECT_EQ(GetCachedStatsOfColumn(column, narrowed, false), stats);
  }
  // Days at the range's ends, inside the flag, its last day and a leap
  // year's 29 February and 31 December.
  for (const int day : {1, 29, 30, 41, 53, 60, 201, 330, 331, 365}) {
    const CSegmentChain row = frame.GetDayOfYearSegmentChain(day, zone);
    const auto d = static_cast<std::size_t>(day - 1);
    ASSERT_TRUE(matches(base, row, byDay.m_aRowStats[d])) << "day " << day;
    for (int hour = 0; hour < 24; ++hour) {
      CSegmentChain cell = row;
      cell.And(frame.GetHourOfDaySegmentChain(hour, zone));
      ASSERT_TRUE(matches(base, cell, byDay.m_aaCellStats[d][static_cast<std::size_t>(hour)]))
          << "day " << day << ", hour " << hour;
    }
  }
  EXPECT_GT(byDay.m_aaCellStats[45][12].m_nCount, 0u);  // the flag covers day 46 in 2019 only
  for (int hour = 0; hour < 24; ++hour) {
    const CSegmentChain steps = frame.GetHourOfDaySegmentChain(hour, zone);
    EXPECT_TRUE(matches(base, steps, byDay.m_aHourStats[static_cast<std::size_t>(hour)])) << "hour " << hour;
  }

  CVizadivaStatisticsByMonthAndHourOfDay byMonth;
  const CFilterCriteria monthBase = CheckMonthTable(frame, column, base, 3, matches, byMonth);
  for (int hour = 0; hour < 24; ++hour) {
    const CSegmentChain steps = frame.GetHourOfDaySegmentChain(hour, zone);
    const auto h = static_cast<std::size_t>(hour);
    EXPECT_TRUE(matches(monthBase, steps, byMonth.m_aHourStats[h])) << "hour " << hour;
  }
}

TEST(StatisticsByHourOfDay, DecimalsFromTheMeans) {
  struct SCase {
    float m_fValue;
    std::int64_t m_iDecimals;
  };
  const SCase cases[] = {{5.0f, 4}, {500.0f, 2}, {20000.0f, 0}, {0.05f, 6}};
  for (const SCase& c : cases) {
    const HourlyYear year([&c](int, int, int) { return c.m_fValue; });
    CVizadivaStatisticsByMonthAndHourOfDay unit;
    ASSERT_TRUE(unit.Calculate(*year.m_pFrame, "P", CFilterCriteria(*year.m_pFrame)));
    EXPECT_EQ(unit.m_iDecimals, c.m_iDecimals) << c.m_fValue;
  }
  EXPECT_EQ(CVizadivaStatisticsByMonthAndHourOfDay().ComputeDecimals(), 0);
}

// Through the settings: the value column in the frame of its key's
// revision, under the settings' filter.
TEST(StatisticsByHourOfDay, GenerateTakesTheSettingsColumnAndFilter) {
  const HourlyYear year([](int month, int, int) { return static_cast<float>(month); });
  CVizadivaSettings settings;
  settings.m_kValueColumn = year.m_pFrame->FindColumnByID("P")->GetTriKey();
  settings.m_FilterCriteria = CFilterCriteria(*year.m_pFrame);
  settings.m_FilterCriteria.AddDataCriterionAtLeast(settings.m_kValueColumn, 7.0f);
  CVizadivaStatisticsByMonthAndHourOfDay byMonth;
  ASSERT_TRUE(byMonth.Generate(year.m_workbook, settings));
  EXPECT_EQ(byMonth.m_aRowStats[0].m_nCount, 0u);
  EXPECT_EQ(byMonth.m_aRowStats[6].m_nCount, 31u * 24u);
  EXPECT_EQ(byMonth.m_OverallStats.m_nCount, 184u * 24u);  // July to December
  CVizadivaStatisticsByDayOfYearAndHourOfDay byDay;
  ASSERT_TRUE(byDay.Generate(year.m_workbook, settings));
  EXPECT_EQ(byDay.m_OverallStats.m_nCount, 184u * 24u);

  for (const TriKey& key : {TriKey("D", "", "none"), TriKey("Nothing", "", "P"), TriKey("D", "No revision", "P")}) {
    settings.m_kValueColumn = key;
    EXPECT_FALSE(byMonth.Generate(year.m_workbook, settings)) << key.m_sDatasetID << key.m_sRevisionID;
    EXPECT_FALSE(byDay.Generate(year.m_workbook, settings)) << key.m_sDatasetID << key.m_sRevisionID;
  }
  EXPECT_EQ(byMonth.m_aRowStats[6].m_nCount, 31u * 24u);
}

// A leap year: 29 February and 31 December take rows of their own choosing,
// but every step counts in its hour and in the whole.
TEST(StatisticsByHourOfDay, LeapYearStepsCountInTheirHoursAndTheWhole) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "D", nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, 8784);
  testing::AddColumn(frame, "P", ToCode(EMeasurementType::WTO), ToCode(EMeasurementSubtype::NA));
  CVizadivaStatisticsByDayOfYearAndHourOfDay byDay;
  ASSERT_TRUE(byDay.Calculate(frame, "P", CFilterCriteria(frame)));
  EXPECT_EQ(byDay.m_OverallStats.m_nCount, 8784u);
  for (const CStatsBasic& hour : byDay.m_aHourStats) {
    EXPECT_EQ(hour.m_nCount, 366u);
  }
  CVizadivaStatisticsByMonthAndHourOfDay byMonth;
  ASSERT_TRUE(byMonth.Calculate(frame, "P", CFilterCriteria(frame)));
  EXPECT_EQ(byMonth.m_aRowStats[1].m_nCount, 29u * 24u);
  EXPECT_EQ(byMonth.m_OverallStats.m_nCount, 8784u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
