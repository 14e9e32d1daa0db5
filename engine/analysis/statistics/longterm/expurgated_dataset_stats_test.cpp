/*
 * Checks the counting and the balancing of expurgated datasets in two ways. The counting tests run
 * Generate on a small workbook of daily steps over 2019 and 2020, where each day's speed encodes
 * its month and year, so expected counts and means can be worked out by hand. The balancing tests
 * skip Generate: MakeUnit fills the public members directly, with a coverage function deciding
 * which months are best and worst. The colour test needs only a group with a colour.
 */
#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/vizadiva_segment_chains.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

CYearMonthArray Months(std::initializer_list<CYearMonth> months) {
  CYearMonthArray list;
  list.m_aMonths = months;
  return list;
}

// Daily steps over 2019 and 2020. The speed of a day is its month plus 10
// in 2020 (January 2019: 1, February 2020: 12).
class CDailyMast {
 public:
  CDailyMast() {
    m_pFrame = testing::AddDataset(m_workbook, "Site", nullptr, 0).m_pDataFrame.get();
    // 731 daily steps are the 365 days of 2019 and the 366 of the leap year 2020, so the last
    // valid index is 730.
    testing::SetGrid(*m_pFrame, "2019-01-01T00:00:00Z", kMicrosecondsPerDay, 731);
    std::vector<float>& speed = AddColumn(*m_pFrame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    AddColumn(*m_pFrame, "WD", 5, 1, 78.0f);
    AddColumn(*m_pFrame, "T", 6, 1, 2.0f);
    for (int year = 2019; year <= 2020; ++year) {
      for (int month = 1; month <= 12; ++month) {
        const auto [first, last] = Days(year, month);
        for (std::int64_t day = first; day <= last; ++day) {
          // No two months share a speed except where the month plus 10 meets a 2019 month, as
          // January 2020 and November 2019 both give 11; the months selected below give 1 and 12.
          speed[static_cast<std::size_t>(day)] = static_cast<float>(month + 10 * (year - 2019));
        }
      }
    }
  }

  // The first and last day of the month.
  std::pair<std::int64_t, std::int64_t> Days(int year, int month) const {
    const CDateRange range = CDateRange::Month(year, month, m_pFrame->GetReferenceDate());
    const std::int64_t start = m_pFrame->GetReferenceDate().GetTicks();
    // The range's end is the start of the next month, so 1 is taken off to get the last day.
    // January 2019 gives 0 and 30, February 2019 gives 31 and 58.
    return {(range.GetStart().GetTicks() - start) / kTicksPerDay, (range.GetEnd().GetTicks() - start) / kTicksPerDay - 1};
  }
  // Both ends of each pair are inclusive, so {0, 9} stands for ten steps.
  CSegmentChain Chain(std::initializer_list<std::pair<std::int64_t, std::int64_t>> segments) const {
    CSegmentChain chain(static_cast<const ITimeContext&>(*m_pFrame));
    for (const auto& [first, last] : segments) {
      chain.AppendSegment(CSegment(first, last));
    }
    return chain;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

// Speed and direction have data except in February 2019, the temperature
// only in 2020. Selected: January and February 2019, February 2020, and
// March 2021 beyond the data.
TEST(ExpurgatedDatasetStatistics, CountsOfASelection) {
  CDailyMast mast;
  const auto feb2019 = mast.Days(2019, 2);
  const auto jan2020 = mast.Days(2020, 1);
  const auto feb2020 = mast.Days(2020, 2);
  CVizadivaSegmentChains chains;
  // The speed chain leaves out the 28 days of February 2019. The temperature chain starts at day
  // 365, the first of January 2020.
  chains.m_aEntries.push_back({{TriKey("Site", "", "WS"), TriKey("Site", "", "WD")},
                               "speed",
                               utilities::MakeColor(0, 0, 200),
                               mast.Chain({{0, feb2019.first - 1}, {feb2019.second + 1, 730}}),
                               mast.m_pFrame->GetDateRange()});
  chains.m_aEntries.push_back({{TriKey("Site", "", "T")}, "temperature", utilities::MakeColor(200, 0, 0),
                               mast.Chain({{jan2020.first, 730}}),
                               CDateRange(SDateTime::FromTicks(mast.m_pFrame->GetReferenceDate().GetTicks() + 365 * kTicksPerDay, 0),
                                          mast.m_pFrame->GetEnd())});
  const CYearMonthArray selected =
      Months({CYearMonth(2019, 1), CYearMonth(2019, 2), CYearMonth(2020, 2), CYearMonth(2021, 3)});
  // The selection chain holds days 0 to 58 and February 2020. March 2021 is in the month list but
  // has no steps here, which separates possible steps from data steps.
  const CSegmentChain selection = mast.Chain({{0, feb2019.second}, {feb2020.first, feb2020.second}});

  CVizadivaExpurgatedDatasetStats unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, chains, selection, selected));
  // The first entry's range spans the whole frame, so it already contains the second one's and is
  // the expected bound of both.
  EXPECT_TRUE(unit.m_dateRange == mast.m_pFrame->GetDateRange());
  ASSERT_EQ(unit.m_aGroups.size(), 2u);
  EXPECT_EQ(unit.m_aGroups[0].m_nDataSteps, 731 - 28);
  EXPECT_EQ(unit.m_aGroups[1].m_nDataSteps, 366);
  EXPECT_EQ(unit.m_aGroups[1].m_sName, "temperature");

  const struct {
    CYearMonth m_month;
    std::int64_t m_nPossible;
    std::int64_t m_nSpeed;
    std::int64_t m_nTemperature;
  } months[] = {{CYearMonth(2019, 1), 31, 31, 0},
                {CYearMonth(2019, 2), 28, 0, 0},
                {CYearMonth(2020, 2), 29, 29, 29},
                {CYearMonth(2021, 3), 31, 0, 0}};  // beyond the selection: possible steps only
  ASSERT_EQ(unit.m_aSelectedMonths.size(), std::size(months));
  for (std::size_t i = 0; i < std::size(months); ++i) {
    SCOPED_TRACE(i);
    const auto& record = unit.m_aSelectedMonths[i];
    EXPECT_TRUE(record.m_month == months[i].m_month);
    ASSERT_EQ(record.m_aGroups.size(), 2u);
    EXPECT_EQ(record.m_aGroups[0].m_nPossibleSteps, months[i].m_nPossible);
    EXPECT_EQ(record.m_aGroups[0].m_nDataSteps, months[i].m_nSpeed);
    EXPECT_EQ(record.m_aGroups[1].m_nDataSteps, months[i].m_nTemperature);
    EXPECT_EQ(record.m_aGroups[1].m_aKeys, chains.m_aEntries[1].m_aKeys);
  }
  // Data steps are 31 + 0 + 29 + 0 = 60 for speed. Possible steps are 31 + 28 + 29 + 31 = 119, so
  // March 2021 lowers the recovery to about 50.4 percent.
  EXPECT_EQ(unit.GetDataStepsOfSelectedMonths(0), 60);
  EXPECT_FLOAT_EQ(unit.GetDataRecoveryOfSelectedMonths(0), 100.0f * 60 / 119);
  EXPECT_FLOAT_EQ(unit.GetDataRecoveryOfSelectedMonths(1), 100.0f * 29 / 119);
  // February 2019 has no values in the chain and March 2021 has no data, so only January 2019 (31
  // days at 1) and February 2020 (29 days at 12) carry weight.
  EXPECT_FLOAT_EQ(unit.GetMeanOfSelectedMonths(0), (31.0f * 1 + 29.0f * 12) / 60);
  EXPECT_EQ(unit.FindDataRecoveryOfSelectedMonths(1), unit.GetDataRecoveryOfSelectedMonths(1));
  EXPECT_EQ(unit.FindMeanOfSelectedMonths(0), unit.GetMeanOfSelectedMonths(0));

  // Calendar months: selected, their steps in the frame's grid, and the
  // data of each group among the selected steps.
  const struct {
    std::size_t m_iMonth;
    std::int64_t m_nSelected;
    std::int64_t m_nSteps;
    float m_fSpeed;
    float m_fTemperature;
  } calendar[] = {{0, 1, 31, 31, 0}, {1, 2, 28 + 29, 29, 29}, {2, 1, 31, 0, 0}, {6, 0, 0, 0, 0}};
  for (const auto& c : calendar) {
    SCOPED_TRACE(c.m_iMonth);
    EXPECT_EQ(unit.m_aCalendarMonths[c.m_iMonth].m_nMonthsInRange, 2);
    EXPECT_EQ(unit.m_aCalendarMonths[c.m_iMonth].m_nMonthsSelected, c.m_nSelected);
    EXPECT_EQ(unit.m_aCalendarMonths[c.m_iMonth].m_nStepsSelected, c.m_nSteps);
    EXPECT_EQ(unit.GetDataStepsPerCalendarMonth(0)[c.m_iMonth], c.m_fSpeed);
    EXPECT_EQ(unit.GetDataStepsPerCalendarMonth(1)[c.m_iMonth], c.m_fTemperature);
  }
  // The coverage of the months the speed's monthly statistics hold.
  const auto coverage = unit.GetMonthlyCoverage(Months({CYearMonth(2021, 3), CYearMonth(2020, 2), CYearMonth(2019, 2)}));
  ASSERT_GE(coverage.size(), 1u);
  EXPECT_TRUE(coverage.front().first == CYearMonth(2020, 2));
  EXPECT_FLOAT_EQ(coverage.front().second, 100.0f);

  // A new generation starts from nothing.
  ASSERT_TRUE(unit.Generate(mast.m_workbook, CVizadivaSegmentChains(), selection, CYearMonthArray()));
  EXPECT_FALSE(unit.m_dateRange.GetStart().IsValid());
  EXPECT_TRUE(unit.m_aGroups.empty());
  EXPECT_TRUE(unit.m_aSelectedMonths.empty());
  for (const auto& month : unit.m_aCalendarMonths) {
    EXPECT_TRUE(month.m_aGroups.empty());
    EXPECT_EQ(month.m_nMonthsInRange + month.m_nMonthsSelected + month.m_nStepsSelected, 0);
  }
  EXPECT_EQ(unit.GetDataStepsPerCalendarMonth(0), (std::array<float, 12>{}));
  EXPECT_EQ(unit.GetDataStepsOfSelectedMonths(0), 0);
  EXPECT_EQ(unit.GetDataRecoveryOfSelectedMonths(0), 0.0f);
  EXPECT_EQ(unit.GetMeanOfSelectedMonths(0), 0.0f);
  // Where the figures above are 0 for want of data, there is none to find.
  EXPECT_EQ(unit.FindDataRecoveryOfSelectedMonths(0), std::nullopt);
  EXPECT_EQ(unit.FindMeanOfSelectedMonths(0), std::nullopt);
  EXPECT_TRUE(unit.GetMonthlyCoverage(selected).empty());
  // An unknown group has colour 0, whose lightness is 0, so the lighter shade is that colour with
  // 70 added in the lightness byte, which starts at bit 16.
  EXPECT_EQ(unit.GetLighterColour(0), utilities::HSLToRGB(utilities::RGBToHSL(0) + (70u << 16)));
}

TEST(ExpurgatedDatasetStatistics, AMissingMainColumnStillCountsItsSteps) {
  CDailyMast mast;
  CVizadivaSegmentChains chains;
  // No column named Gone was added to the workbook, so the lookup of the main column fails while
  // the chain still holds ten steps.
  chains.m_aEntries.push_back({{TriKey("Site", "", "Gone")}, "gone", 0, mast.Chain({{0, 9}}), mast.m_pFrame->GetDateRange()});
  CVizadivaExpurgatedDatasetStats unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, chains, mast.Chain({{0, 730}}), Months({CYearMonth(2019, 1)})));
  ASSERT_EQ(unit.m_aGroups.size(), 1u);
  EXPECT_EQ(unit.m_aGroups[0].m_nDataSteps, 10);
  EXPECT_TRUE(unit.m_aGroups[0].m_monthlyStats.m_Periods.empty());
  EXPECT_EQ(unit.m_aGroups[0].m_nDecimals, 0);
  // Step counts come from the chains alone and need no column, which is why the ten days still
  // show up for January 2019.
  EXPECT_EQ(unit.m_aSelectedMonths[0].m_aGroups[0].m_nDataSteps, 10);
  EXPECT_EQ(unit.m_aCalendarMonths[0].m_nStepsSelected, 0);  // no frame found for the steps
  EXPECT_EQ(unit.GetMeanOfSelectedMonths(0), 0.0f);
  EXPECT_EQ(unit.FindMeanOfSelectedMonths(0), std::nullopt);
}

TEST(ExpurgatedDatasetStatistics, LighterAndDarkerColours) {
  // A lightness of about 100 leaves room for 70 either way, so neither shift hits an end of the
  // scale as white and black do.
  const std::uint32_t mid = utilities::HSLToRGB(10 | (200u << 8) | (100u << 16));
  const struct {
    std::uint32_t m_uColor;
    std::uint32_t m_uLightness;  // of the lighter and the darker colour
    std::uint32_t m_uLighter;
    std::uint32_t m_uDarker;
  } cases[] = {{0xFFFFFF, 255, 255, 185}, {0, 0, 70, 0}, {mid, (utilities::RGBToHSL(mid) >> 16) & 0xFF, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_uColor);
    CVizadivaExpurgatedDatasetStats unit;
    unit.m_aGroups.emplace_back().m_uColor = c.m_uColor;
    const std::uint32_t lighter = (utilities::RGBToHSL(unit.GetLighterColour(0)) >> 16) & 0xFF;
    const std::uint32_t darker = (utilities::RGBToHSL(unit.GetDarkerColour(0)) >> 16) & 0xFF;
    if (c.m_uColor == mid) {
      // One unit of tolerance absorbs the rounding of converting between RGB and HSL and back.
      EXPECT_NEAR(lighter, c.m_uLightness + 70, 1);
      EXPECT_NEAR(darker, c.m_uLightness - 70, 1);
    } else {
      EXPECT_NEAR(lighter, c.m_uLighter, 1);
      EXPECT_NEAR(darker, c.m_uDarker, 1);
    }
  }
  CVizadivaExpurgatedDatasetStats white;
  white.m_aGroups.emplace_back().m_uColor = 0xFFFFFF;
  EXPECT_EQ(white.GetLighterColour(0), 0xFFFFFFu);
  CVizadivaExpurgatedDatasetStats black;
  black.m_aGroups.emplace_back().m_uColor = 0;
  EXPECT_EQ(black.GetDarkerColour(0), 0u);
}

// Runs from the start of the first year to the end of the last, so Years(2010, 2012) covers 36
// months.
CDateRange Years(int firstYear, int lastYear) {
  const SDateTime utc = SDateTime::FromTicks(0, 0);
  return CDateRange(CDateRange::Year(firstYear, utc).GetStart(), CDateRange::Year(lastYear, utc).GetEnd());
}

// A unit as Generate leaves it over the range, with the coverage of each
// month of the range that `coverage` gives (none below 0).
CVizadivaExpurgatedDatasetStats MakeUnit(const CDateRange& range, const CYearMonthArray& selection,
                                         float (*coverage)(const CYearMonth&)) {
  CVizadivaExpurgatedDatasetStats unit;
  unit.m_dateRange = range;
  unit.m_selection = selection;
  auto& monthly = unit.m_aGroups.emplace_back().m_monthlyStats;
  monthly.m_eMeasurementType = ToCode(EMeasurementType::HWS);
  monthly.m_bNotDirection = true;
  // These counters must agree with the range and the selection as they do after Generate, because
  // the balancing reads them instead of counting again.
  for (const CYearMonth& month : CYearMonthArray(unit.m_dateRange).m_aMonths) {
    ++unit.m_aCalendarMonths[static_cast<std::size_t>(month.m_iMonthOneIndexed - 1)].m_nMonthsInRange;
    const float covered = coverage(month);
    // Without a period GetMonthlyCoverage skips the month, so a negative coverage makes it
    // unavailable to balancing.
    if (covered >= 0.0f) {
      auto& period = monthly.m_Periods.emplace_back();
      period.m_nYear = static_cast<std::int32_t>(month.m_iYear);
      period.m_nMonth = static_cast<std::int32_t>(month.m_iMonthOneIndexed);
      period.m_fDataCoverage = covered;
    }
  }
  for (const CYearMonth& month : selection.m_aMonths) {
    ++unit.m_aCalendarMonths[static_cast<std::size_t>(month.m_iMonthOneIndexed - 1)].m_nMonthsSelected;
  }
  return unit;
}

CYearMonthArray WholeYears(int firstYear, int lastYear) { return CYearMonthArray(Years(firstYear, lastYear)); }

CYearMonthArray Without(CYearMonthArray list, const CYearMonthArray& removed) {
  list.RemoveMonths(removed);
  return list;
}

TEST(ExpurgatedDatasetStatistics, BalancingSelections) {
  // 2011 is the worst-covered year of three.
  const auto byYear = [](const CYearMonth& m) { return m.m_iYear == 2011 ? 60.0f : m.m_iYear == 2010 ? 90.0f : 80.0f; };
  CYearMonthArray twoJanuariesAndFebruaries = WholeYears(2019, 2019);
  twoJanuariesAndFebruaries.m_aMonths.push_back(CYearMonth(2020, 1));
  twoJanuariesAndFebruaries.m_aMonths.push_back(CYearMonth(2020, 2));
  // January 2019 and February 2020 are the worse of their pairs.
  const auto pairs = [](const CYearMonth& m) {
    if (m.m_iMonthOneIndexed == 1) return m.m_iYear == 2019 ? 70.0f : 90.0f;
    if (m.m_iMonthOneIndexed == 2) return m.m_iYear == 2019 ? 95.0f : 40.0f;
    return 80.0f;
  };
  // No December can be added (no statistics for it); January is trimmed.
  CYearMonthArray withoutDecember = Without(WholeYears(2019, 2019), Months({CYearMonth(2019, 12)}));
  withoutDecember.m_aMonths.push_back(CYearMonth(2020, 1));
  const auto noDecember = [](const CYearMonth& m) {
    return m.m_iMonthOneIndexed == 12 ? -1.0f : m.m_iYear == 2020 ? 50.0f : 75.0f;
  };
  // A lone month that is the whole range: every other calendar month is
  // short, but the range holds none of them.
  const auto flat = [](const CYearMonth&) { return 80.0f; };

  const struct {
    const char* m_sName;
    CVizadivaExpurgatedDatasetStats m_unit;
    CVizadivaExpurgatedDatasetStats::EBalance m_eResult;
    CYearMonthArray m_balanced;
  } cases[] = {
      {"three of each", MakeUnit(Years(2010, 2012), WholeYears(2010, 2012), byYear),
       CVizadivaExpurgatedDatasetStats::SEASONALLY_BALANCED, Without(WholeYears(2010, 2012), WholeYears(2011, 2011))},
      {"two Januaries and Februaries", MakeUnit(Years(2019, 2020), twoJanuariesAndFebruaries, pairs),
       CVizadivaExpurgatedDatasetStats::SEASONALLY_BALANCED,
       Without(twoJanuariesAndFebruaries, Months({CYearMonth(2019, 1), CYearMonth(2020, 2)}))},
      {"no December", MakeUnit(Years(2019, 2020), withoutDecember, noDecember), CVizadivaExpurgatedDatasetStats::CHANGED,
       Without(withoutDecember, Months({CYearMonth(2020, 1)}))},
      {"one month", MakeUnit(CDateRange::Month(2019, 4, SDateTime::FromTicks(0, 0)), Months({CYearMonth(2019, 4)}), flat),
       CVizadivaExpurgatedDatasetStats::UNCHANGED, Months({CYearMonth(1999, 9)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sName);
    // A month outside all the ranges marks the array as untouched, so the unchanged case can prove
    // that nothing was written to it.
    CYearMonthArray balanced = Months({CYearMonth(1999, 9)});
    EXPECT_EQ(c.m_unit.BalanceSelectedMonths(balanced), c.m_eResult);
    EXPECT_TRUE(balanced == c.m_balanced);
  }
}

// Adding to calendar months that are short of the target takes the best
// covered months that are not selected yet, in order of coverage.
TEST(ExpurgatedDatasetStatistics, TryingOneTarget) {
  // Coverage grows with the year, from 10 for 2010 to 13 for 2013, so the order in which months
  // are picked can be read off the years.
  const auto coverage = [](const CYearMonth& m) { return static_cast<float>(m.m_iYear - 2000); };
  CVizadivaExpurgatedDatasetStats unit = MakeUnit(Years(2010, 2013), WholeYears(2010, 2010), coverage);
  CYearMonthArray balanced;
  EXPECT_TRUE(unit.TryBalanceSelectedMonths(3, balanced));
  // The 12 months of 2010 plus two additions for each calendar month make 36. The additions follow
  // the selection, January's first, so index 12 is the best-covered January and 13 the next best.
  ASSERT_EQ(balanced.m_aMonths.size(), 36u);
  EXPECT_EQ(balanced.GetCountPerCalendarMonth(false), std::vector<std::int64_t>(12, 3));
  EXPECT_TRUE(balanced.m_aMonths[12] == CYearMonth(2013, 1));
  EXPECT_TRUE(balanced.m_aMonths[13] == CYearMonth(2012, 1));
  EXPECT_TRUE(std::none_of(balanced.m_aMonths.begin(), balanced.m_aMonths.end(),
                           [](const CYearMonth& m) { return m.m_iYear == 2011; }));
  // With one month of each already selected, target 1 neither adds nor drops, yet the output is
  // overwritten with the plain selection.
  EXPECT_FALSE(unit.TryBalanceSelectedMonths(1, balanced));
  EXPECT_TRUE(balanced == WholeYears(2010, 2010));
}

}  // namespace
}  // namespace aeolyx_engine_lib
