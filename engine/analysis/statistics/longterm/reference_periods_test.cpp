// Reference periods of every length and start, their statistics and the
// recommendation of the periods no other one beats.
#include "engine/analysis/statistics/longterm/reference_periods.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kHour = kMicrosecondsPerHour;

CDataFrame& AddHourlySite(CWorkbook& workbook, const std::string& id, const char* start, std::uint64_t hours) {
  CDataFrame& frame = *testing::AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, start, kHour, hours);
  return frame;
}

TEST(ReferencePeriods, AnEndOnTheFirstOfAMonthStillGainsAMonth) {
  // 2010 and 2011 hourly, ending at 2012-01-01 00:00: the range runs to
  // 2012-02-01, 25 months, two 2-year periods and 14 one-year periods, the
  // last of each length reaching a month past the data.
  CWorkbook workbook;
  CDataFrame& mast = AddHourlySite(workbook, "Mast", "2010-01-01T00:00:00Z", (365 + 365) * 24);
  std::vector<float> speeds(mast.GetNumberOfTimeSteps(), 6.0f);
  std::fill(speeds.begin(), speeds.begin() + 31 * 24, 10.0f);  // a windy first January
  testing::AddColumn(mast, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = speeds;
  testing::AddColumn(AddHourlySite(workbook, "Vane only", "2010-01-01T00:00:00Z", 24), "WD", 5, 1);
  CVizadivaReferencePeriods unit;
  ASSERT_TRUE(unit.Generate(workbook, {"Mast", "Vane only"}, CFilterCriteria(workbook)));
  ASSERT_EQ(unit.m_aDatasets.size(), 1u);  // no speed column, no entry
  ASSERT_EQ(unit.m_aReferencePeriods.size(), 16u);
  const auto& longest = unit.m_aReferencePeriods[0];
  EXPECT_EQ(longest.m_iLength, 2u);
  EXPECT_EQ(longest.m_iPossibleDataPoints, 730 * 24);
  EXPECT_FLOAT_EQ(longest.GetRecoveryRate(), 100.0f);
  const auto& later = unit.m_aReferencePeriods[1];
  EXPECT_EQ(later.m_iLength, 2u);
  EXPECT_TRUE(date_time_functions::AreEqual(later.m_Start, testing::T("2010-02-01T00:00:00Z")));
  EXPECT_EQ(later.GetStats("Mast").m_nCount, (730u - 31u) * 24);
  const auto& whole = unit.m_aReferencePeriods[14];
  EXPECT_TRUE(date_time_functions::AreEqual(whole.m_Start, testing::T("2011-01-01T00:00:00Z")));
  EXPECT_EQ(whole.GetStats("Mast").m_nCount, 365u * 24);
  const auto& last = unit.m_aReferencePeriods.back();
  EXPECT_EQ(last.m_iLength, 1u);
  EXPECT_TRUE(date_time_functions::AreEqual(last.m_Start, testing::T("2011-02-01T00:00:00Z")));
  EXPECT_EQ(last.GetStats("Mast").m_nCount, 334u * 24);
  // The long-term mean is that of the monthly means: January weighs 31
  // days of 365.24.
  const float longTerm = (31.0f * 8.0f + 334.24f * 6.0f) / 365.24f;
  EXPECT_NEAR(unit.m_aDatasets[0].m_fLongTermMeanSpeed, longTerm, 1e-4f);
  const auto& first = unit.m_aReferencePeriods[2];  // 2010
  EXPECT_NEAR(first.GetStats("Mast").m_fMean, (31.0f * 10.0f + 334.0f * 6.0f) / 365.0f, 1e-4f);
  EXPECT_NEAR(first.GetStats("Mast").m_fMax, 10.0f, 1e-6f);
  EXPECT_NEAR(unit.GetError(2, "Mast"), first.GetStats("Mast").m_fMean - longTerm, 1e-5f);
  EXPECT_EQ(unit.GetError(99, "Mast"), 0.0f);
  EXPECT_EQ(unit.GetError(2, "Vane only"), 0.0f);
  EXPECT_EQ(unit.GetDatasetID(0), "Mast");
  EXPECT_TRUE(unit.GetDatasetID(1).empty());
  // The 2-year period beats every one-year period on length.
  EXPECT_TRUE(longest.m_bRecommended);
}

TEST(ReferencePeriods, LessThanAYearGivesOneYearPastTheData) {
  CWorkbook workbook;
  CDataFrame& mast = AddHourlySite(workbook, "Mast", "2010-03-15T00:00:00Z", 100 * 24);
  testing::AddColumn(mast, "WS", 3, 1, 80.0f);
  CVizadivaReferencePeriods unit;
  ASSERT_TRUE(unit.Generate(workbook, {"Mast"}, CFilterCriteria(workbook)));
  ASSERT_EQ(unit.m_aReferencePeriods.size(), 1u);
  const auto& period = unit.m_aReferencePeriods[0];
  EXPECT_TRUE(date_time_functions::AreEqual(period.m_Start, testing::T("2010-03-01T00:00:00Z")));
  EXPECT_EQ(period.m_iPossibleDataPoints, 365 * 24);
  EXPECT_EQ(period.GetStats("Mast").m_nCount, 100u * 24);
  EXPECT_FALSE(unit.Generate(workbook, {}, CFilterCriteria(workbook)));
  EXPECT_TRUE(unit.m_aDatasets.empty());
}

// A hundred days from Monday 15 March 2010 in the year from March: past
// the record a period's possible steps are those the filter's time
// selections take in (53 Mondays of the year, 15 of them in the record),
// and none where it asks for a value (a condition met on the first 50
// days: those days alone), as pandas counts them. A flag selection takes
// no step out of them: of one that takes in no step, or only a flag no
// step carries, every step stays possible and none is valid.
TEST(ReferencePeriods, ThePossiblePointsPastTheRecordAreThoseTheFilterCouldPass) {
  struct SCase {
    const char* szName;
    std::function<void(CFilterCriteria&, const TriKey&)> select;
    std::int64_t iPossible;
    std::uint64_t iValid;
  };
  const SCase cases[] = {
      {"every step", [](CFilterCriteria&, const TriKey&) {}, 365 * 24, 100 * 24},
      {"Mondays", [](CFilterCriteria& filter, const TriKey&) { filter.GetTimeCriterionForChange().m_iWeekday = 0; },
       53 * 24, 15 * 24},
      {"a condition on the speed",
       [](CFilterCriteria& filter, const TriKey& speed) { filter.AddDataCriterionAtLeast(speed, 7.0f); }, 50 * 24,
       50 * 24},
      {"no flag taken in",
       [](CFilterCriteria& filter, const TriKey&) { filter.m_flagCriterion = CFilterCriterionFlag(std::set<std::string>{}); },
       365 * 24, 0},
      {"a flag no step carries",
       [](CFilterCriteria& filter, const TriKey&) { filter.m_flagCriterion = CFilterCriterionFlag({"Icing"}); },
       365 * 24, 0},
  };
  CWorkbook workbook;
  CDataFrame& mast = AddHourlySite(workbook, "Mast", "2010-03-15T00:00:00Z", 100 * 24);
  std::vector<float> speeds(100 * 24, 5.0f);
  std::fill(speeds.begin(), speeds.begin() + 50 * 24, 8.0f);
  CDataColumn& speed = testing::AddColumn(mast, "WS", 3, 1, 80.0f);
  speed.GetValuesForWriting(TestWriteKey()) = speeds;
  for (const SCase& each : cases) {
    SCOPED_TRACE(each.szName);
    CFilterCriteria filter(workbook);
    each.select(filter, speed.GetTriKey());
    CVizadivaReferencePeriods unit;
    ASSERT_TRUE(unit.Generate(workbook, {"Mast"}, filter));
    ASSERT_EQ(unit.m_aReferencePeriods.size(), 1u);
    EXPECT_EQ(unit.m_aReferencePeriods[0].m_iPossibleDataPoints, each.iPossible);
    EXPECT_EQ(unit.m_aReferencePeriods[0].GetStats("Mast").m_nCount, each.iValid);
  }
}

// The hourly dataset's speeds over 2015: none on its first day, 9 m/s on
// its last ten, 5 m/s otherwise.
std::vector<float> HourlySpeedsOf2015() {
  std::vector<float> speeds(365 * 24, 5.0f);
  std::fill(speeds.begin(), speeds.begin() + 24, MissingValue);
  std::fill(speeds.end() - 240, speeds.end(), 9.0f);
  return speeds;
}

// "Ten", ten-minute speeds of 6 m/s over 2015, and "Hourly", of those
// speeds, in the order asked.
void AddTenMinuteAndHourlyDatasets(CWorkbook& workbook, bool hourlyFirst) {
  const auto addTenMinute = [&workbook] {
    CDataFrame& frame = *testing::AddDataset(workbook, "Ten", nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, "2015-01-01T00:00:00Z", kMicrosecondsPerTenMinutes, 365 * 144);
    testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) =
        std::vector<float>(365 * 144, 6.0f);
  };
  const auto addHourly = [&workbook] {
    CDataFrame& frame = AddHourlySite(workbook, "Hourly", "2015-01-01T00:00:00Z", 365 * 24);
    testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = HourlySpeedsOf2015();
  };
  if (hourlyFirst) {
    addHourly();
    addTenMinute();
  } else {
    addTenMinute();
    addHourly();
  }
}

// A ten-minute and an hourly dataset over 2015, the hourly one without its
// first day, in either workbook order, with and without concurrency across
// datasets: both are counted on the first dataset's grid, the other's frame
// resampled there (the ten-minute speeds' hourly means, or each hourly
// speed held through its six steps), against one count of the period's
// possible steps there. Ten-minute first: 52,560 possible, the hourly
// dataset's 8,736 hours 52,416 steps (and under concurrency the ten-minute
// one's too); hourly first: 8,760 possible, the ten-minute dataset's 8,760
// hourly means (8,736 under concurrency). The period's recovery is of the
// datasets' mean count.
TEST(ReferencePeriods, EveryDatasetIsCountedOnTheFirstDatasetsGrid) {
  struct SCase {
    bool bHourlyFirst;
    bool bConcurrent;
    std::int64_t iPossible;
    std::uint64_t iTen;
    std::uint64_t iHourly;
  };
  const SCase cases[] = {
      {false, false, 52560, 52560, 52416},
      {false, true, 52560, 52416, 52416},
      {true, false, 8760, 8760, 8736},
      {true, true, 8760, 8736, 8736},
  };
  const std::vector<float> speeds = HourlySpeedsOf2015();
  for (const SCase& each : cases) {
    SCOPED_TRACE(std::string(each.bHourlyFirst ? "hourly first" : "ten-minute first") +
                 (each.bConcurrent ? ", concurrent" : ""));
    CWorkbook workbook;
    AddTenMinuteAndHourlyDatasets(workbook, each.bHourlyFirst);
    // The second dataset on the first one's grid, as resampling leaves it.
    if (each.bHourlyFirst) {
      testing::AddColumn(testing::AddResampledFrame(*workbook.FindDataset("Ten"), "2015-01-01T00:00:00Z", kHour, 365 * 24),
                         "WS", 3, 1, 80.0f)
          .GetValuesForWriting(TestWriteKey()) = std::vector<float>(365 * 24, 6.0f);
    } else {
      CDataColumn& held = testing::AddColumn(testing::AddResampledFrame(*workbook.FindDataset("Hourly"),
                                                                        "2015-01-01T00:00:00Z",
                                                                        kMicrosecondsPerTenMinutes, 365 * 144),
                                             "WS", 3, 1, 80.0f);
      testing::FillValues(held, 365 * 144, [&speeds](std::int64_t i) { return speeds[static_cast<std::size_t>(i / 6)]; });
    }
    CFilterCriteria filter(workbook);
    if (each.bConcurrent) {
      filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
    }
    CVizadivaReferencePeriods unit;
    ASSERT_TRUE(unit.Generate(workbook, {"Ten", "Hourly"}, filter));
    ASSERT_EQ(unit.m_aReferencePeriods.size(), 2u);  // 2015, and February on
    const auto& period = unit.m_aReferencePeriods[0];
    EXPECT_EQ(period.m_iPossibleDataPoints, each.iPossible);
    EXPECT_EQ(period.GetStats("Ten").m_nCount, each.iTen);
    EXPECT_EQ(period.GetStats("Hourly").m_nCount, each.iHourly);
    const auto possible = static_cast<float>(each.iPossible);
    EXPECT_FLOAT_EQ(period.GetRecoveryRate("Ten"), static_cast<float>(each.iTen) * 100.0f / possible);
    EXPECT_FLOAT_EQ(period.GetRecoveryRate("Hourly"), static_cast<float>(each.iHourly) * 100.0f / possible);
    EXPECT_FLOAT_EQ(period.GetRecoveryRate(), static_cast<float>(each.iTen + each.iHourly) / 2.0f * 100.0f / possible);
    EXPECT_NEAR(period.GetStats("Ten").m_fMean, 6.0f, 1e-5f);
    EXPECT_NEAR(period.GetStats("Hourly").m_fMean, (8496.0f * 5.0f + 240.0f * 9.0f) / 8736.0f, 1e-5f);
    EXPECT_NEAR(period.GetStats("Hourly").m_fMax, 9.0f, 1e-6f);
  }
}

// A filter that names another grid gives way to the first dataset's: its
// condition is read there. Of ten-minute speeds of 6 m/s over 2015 but for
// 10, 10, 10, 0, 0, 0 m/s in the first hour of June, a condition of at
// least 7 m/s on the hourly grid (that hour's mean 5 m/s passes none) takes
// in the three steps of 10 m/s, all valid.
TEST(ReferencePeriods, AFiltersOwnGridGivesWayToTheFirstDatasets) {
  CWorkbook workbook;
  CDataFrame& ten = *testing::AddDataset(workbook, "Ten", nullptr, 0).m_pDataFrame;
  testing::SetGrid(ten, "2015-01-01T00:00:00Z", kMicrosecondsPerTenMinutes, 365 * 144);
  std::vector<float> speeds(365 * 144, 6.0f);
  const std::size_t june = (31 + 28 + 31 + 30 + 31) * 144;
  std::fill(speeds.begin() + june, speeds.begin() + june + 3, 10.0f);
  std::fill(speeds.begin() + june + 3, speeds.begin() + june + 6, 0.0f);
  CDataColumn& speed = testing::AddColumn(ten, "WS", 3, 1, 80.0f);
  speed.GetValuesForWriting(TestWriteKey()) = speeds;
  CDataFrame& hourly = AddHourlySite(workbook, "Hourly", "2015-01-01T00:00:00Z", 365 * 24);
  CFilterCriteria filter(workbook);
  filter.AddDataCriterionAtLeast(speed.GetTriKey(), 7.0f);
  ASSERT_TRUE(filter.SetTimeContext(hourly));
  CVizadivaReferencePeriods unit;
  ASSERT_TRUE(unit.Generate(workbook, {"Ten"}, filter));
  ASSERT_FALSE(unit.m_aReferencePeriods.empty());
  const auto& period = unit.m_aReferencePeriods[0];
  EXPECT_EQ(period.m_iPossibleDataPoints, 3);
  EXPECT_EQ(period.GetStats("Ten").m_nCount, 3u);
  EXPECT_NEAR(period.GetStats("Ten").m_fMean, 10.0f, 1e-6f);
}

// A period's recovery is the datasets' mean count of valid steps in
// percent of its possible steps, a dataset of none counting 0; of no
// possible step there is none (0, shown blank).
TEST(ReferencePeriods, APeriodsRecoveryIsOfTheDatasetsMeanCount) {
  const auto stats = [](std::uint64_t count) {
    CStatsBasic made;
    made.m_nCount = count;
    return made;
  };
  CVizadivaReferencePeriods::CReferencePeriodProperties period;
  period.m_iPossibleDataPoints = 60;
  period.AddDataset("A", stats(30));
  period.AddDataset("B", stats(0));
  period.AddDataset("A", stats(60));  // the first entry stays
  EXPECT_FLOAT_EQ(period.GetRecoveryRate(), 25.0f);
  EXPECT_FLOAT_EQ(period.GetRecoveryRate("A"), 50.0f);
  EXPECT_EQ(period.GetRecoveryRate("B"), 0.0f);
  EXPECT_EQ(period.GetRecoveryRate("C"), 0.0f);
  CVizadivaReferencePeriods::CReferencePeriodProperties none;
  none.AddDataset("A", stats(0));
  EXPECT_EQ(none.GetRecoveryRate(), 0.0f);
  EXPECT_EQ(none.GetRecoveryRate("A"), 0.0f);
  EXPECT_EQ(CVizadivaReferencePeriods::CReferencePeriodProperties().GetRecoveryRate(), 0.0f);
}

TEST(ReferencePeriods, ConcurrencyAcrossDatasetsKeepsCommonSteps) {
  // Two masts over 2015; the second lacks its speeds in the first half.
  CWorkbook workbook;
  for (const char* id : {"A", "B"}) {
    CDataFrame& frame = AddHourlySite(workbook, id, "2015-01-01T00:00:00Z", 8760);
    testing::AddColumn(frame, "WS", 3, 1, 80.0f);
    testing::AddColumn(frame, "WD", 5, 1, 78.0f);
  }
  std::vector<float>& late = workbook.FindDataset("B")->m_pDataFrame->FindColumnByID("WS")->GetValuesForWriting(
      TestWriteKey());
  std::fill(late.begin(), late.begin() + 4380, MissingValue);
  CFilterCriteria filter(workbook);
  CVizadivaReferencePeriods unit;
  ASSERT_TRUE(unit.Generate(workbook, {"A", "B"}, filter));
  ASSERT_EQ(unit.m_aReferencePeriods.size(), 2u);  // 2015, and February on
  EXPECT_EQ(unit.m_aReferencePeriods[0].GetStats("A").m_nCount, 8760u);
  EXPECT_FLOAT_EQ(unit.m_aReferencePeriods[0].GetRecoveryRate(), 75.0f);
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  ASSERT_TRUE(unit.Generate(workbook, {"A", "B"}, filter));
  EXPECT_EQ(unit.m_aReferencePeriods[0].GetStats("A").m_nCount, 4380u);
  EXPECT_EQ(unit.m_aReferencePeriods[0].GetStats("B").m_nCount, 4380u);
}

TEST(ReferencePeriods, RecommendsThePeriodsNoOtherBeats) {
  CVizadivaReferencePeriods unit;
  unit.m_aDatasets.resize(1);
  unit.m_aDatasets[0].m_sDatasetID = "A";
  unit.m_aDatasets[0].m_fLongTermMeanSpeed = 7.0f;
  struct SCase {
    std::uint64_t m_iLength;
    std::uint64_t m_iCount;  // of 100 possible
    float m_fMean;
    bool m_bRecommended;
  };
  const SCase cases[] = {
      {2, 90, 7.5f, true},   // 0: longest with the least error of its recovery
      {1, 90, 7.5f, false},  // 1: beaten by 0 on length alone
      {1, 95, 7.5f, true},   // 2: more complete than 0
      {1, 95, 8.0f, false},  // 3: beaten by 2 on error
      {1, 95, 7.5f, true},   // 4: equal to 2 in all three: neither excludes the other
      {2, 80, 7.1f, true},   // 5: the closest
      {1, 0, 0.0f, false},   // 6: no data
  };
  for (const SCase& c : cases) {
    CVizadivaReferencePeriods::CReferencePeriodProperties period;
    period.m_iLength = c.m_iLength;
    CStatsBasic stats;
    stats.m_nCount = c.m_iCount;
    stats.m_fMean = c.m_fMean;
    period.m_iPossibleDataPoints = 100;
    period.AddDataset("A", stats);
    unit.m_aReferencePeriods.push_back(period);
  }
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(unit.IsRecommended(k), cases[k].m_bRecommended) << k;
  }
  EXPECT_NEAR(unit.GetMeanAbsoluteError(3), 1.0f, 1e-6f);
  EXPECT_EQ(unit.GetPeriodIndices(false).size(), 6u);  // the empty period is left out
  unit.m_bRequireDataInEveryDataset = false;
  EXPECT_EQ(unit.GetPeriodIndices(false).size(), 7u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
