#include "engine/analysis/statistics/recovery/data_recovery_stats.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::T;
using EDateMode = CFilterCriterionTime::CDateRangeFilter::EDateMode;

constexpr std::int64_t kStatsStepsPerDay = 144;

// The table's figures of a row.
struct SFigures {
  std::size_t m_nSegments;
  std::size_t m_nGaps;
  std::uint64_t m_nPossible;
  std::int64_t m_nValid;
};

SFigures FiguresOf(const CDataCoverageInfo& row) {
  return {row.m_Chain.GetSegmentCount(), row.m_GapChain.GetSegmentCount(), row.GetPossibleCount(),
          row.m_Chain.GetNumberOfTimeSteps()};
}

void ExpectFigures(const CDataCoverageInfo& row, const SFigures& expected) {
  SCOPED_TRACE(row.m_sLabel);
  const SFigures figures = FiguresOf(row);
  EXPECT_EQ(figures.m_nSegments, expected.m_nSegments);
  EXPECT_EQ(figures.m_nGaps, expected.m_nGaps);
  EXPECT_EQ(figures.m_nPossible, expected.m_nPossible);
  EXPECT_EQ(figures.m_nValid, expected.m_nValid);
}

// Mast: three days from 31 December 2019; S1 lacks the first ten steps,
// S2 is complete, D lacks 20 steps of the second day. Other: an inactive
// dataset of three days from 2 January 2020.
class DataRecoveryStats : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pMast = AddDataset(m_workbook, "Mast", "2019-12-31T00:00:00Z", 3 * kStatsStepsPerDay).m_pDataFrame.get();
    m_pMast->GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
    m_pMast->GetMetadataForWriting(TestWriteKey()).m_crColor = 0x00FF00;
    std::vector<float>& s1 = AddColumn(*m_pMast, "S1", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::fill(s1.begin(), s1.begin() + 10, MissingValue);
    CDataColumn& s2 = AddColumn(*m_pMast, "S2", 3, 1, 60.0f);
    s2.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    s2.SetCustomColor(0x123456);
    std::vector<float>& d = AddColumn(*m_pMast, "D", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    std::fill(d.begin() + kStatsStepsPerDay + 100, d.begin() + kStatsStepsPerDay + 120, MissingValue);
    CDataset& other = AddDataset(m_workbook, "Other", "2020-01-02T00:00:00Z", 3 * kStatsStepsPerDay);
    other.m_bActive = false;
    other.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sNickname = "Other";
    other.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_crColor = 0x0000FF;
    AddColumn(*other.m_pDataFrame, "S", 3, 1, 80.0f);
    m_filter = CFilterCriteria(*m_pMast);
  }

  TriKey Key(const std::string& dataset, const std::string& column) const { return TriKey(dataset, "", column); }

  CWorkbook m_workbook;
  CDataFrame* m_pMast = nullptr;
  CFilterCriteria m_filter;
};

TEST_F(DataRecoveryStats, EachColumnAloneOrAllTogetherByConcurrency) {
  const SFigures s1 = {1, 1, 3 * kStatsStepsPerDay, 3 * kStatsStepsPerDay - 10};
  const SFigures s2 = {1, 0, 3 * kStatsStepsPerDay, 3 * kStatsStepsPerDay};
  const SFigures d = {2, 1, 3 * kStatsStepsPerDay, 3 * kStatsStepsPerDay - 20};
  const SFigures together = {2, 2, 3 * kStatsStepsPerDay, 3 * kStatsStepsPerDay - 30};
  const struct {
    std::int32_t m_iMode;
    SFigures m_s1, m_s2, m_d;
  } cases[] = {
      {CConcurrencyRequirement::NONE, s1, s2, d},
      // Within layers asks nothing of one column: each alone, not no data.
      {CConcurrencyRequirement::WITHIN_LAYERS, s1, s2, d},
      {CConcurrencyRequirement::WITHIN_DATASETS, together, together, together},
      {CConcurrencyRequirement::ACROSS_DATASETS, together, together, together},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_iMode);
    m_filter.m_concurrency.m_iMode = c.m_iMode;
    CVizadivaDataRecoveryStats unit;
    unit.Generate(*m_pMast, m_filter);
    ASSERT_EQ(unit.m_aCoverage.size(), 3u);
    ExpectFigures(unit.m_aCoverage[0], c.m_s1);
    ExpectFigures(unit.m_aCoverage[1], c.m_s2);
    ExpectFigures(unit.m_aCoverage[2], c.m_d);
    // All data: the unit spans nothing, the rows the frame's period.
    EXPECT_FALSE(unit.m_DateRange.GetStart().IsValid());
    EXPECT_TRUE(unit.m_aCoverage[0].m_DateRange == m_pMast->GetDateRange());
  }
}

TEST_F(DataRecoveryStats, RowsTakeLabelsAndColoursOfTheirColumns) {
  CVizadivaDataRecoveryStats unit;
  unit.Generate(*m_pMast, {"S2", "nowhere", "S1"}, m_filter);
  EXPECT_EQ(unit.m_sRowHeading, "Data Column");
  ASSERT_EQ(unit.m_aCoverage.size(), 3u);
  EXPECT_EQ(unit.m_aCoverage[0].m_sLabel, "S2");
  EXPECT_EQ(unit.m_aCoverage[0].m_iColor, 0x123456);
  EXPECT_TRUE(unit.m_aCoverage[0].m_bValid);
  // An ID the frame lacks keeps its row, without label or colour.
  EXPECT_EQ(unit.m_aCoverage[1].m_sLabel, "");
  EXPECT_EQ(unit.m_aCoverage[1].m_iColor, 0);
  EXPECT_TRUE(unit.m_aCoverage[1].m_bValid);
  EXPECT_TRUE(unit.m_aCoverage[2].m_bValid);
  ASSERT_NE(unit.m_pFilter, nullptr);
  EXPECT_TRUE(*unit.m_pFilter == m_filter);
}

// The table shows the figures of valid rows only: a row of a column the
// unit cannot find stays valid and shows the steps the filter gives for it,
// alone or together with the other columns.
TEST_F(DataRecoveryStats, AColumnNotFoundKeepsAValidRowWithTheFiltersSteps) {
  const SFigures frameSteps = {1, 0, 3 * kStatsStepsPerDay, 3 * kStatsStepsPerDay};
  const SFigures withS1 = {1, 1, 3 * kStatsStepsPerDay, 3 * kStatsStepsPerDay - 10};
  const SFigures noSteps = {0, 0, 0, 0};
  const struct {
    bool m_bOverWorkbook;
    std::int32_t m_iMode;
    SFigures m_missing;
  } cases[] = {
      {false, CConcurrencyRequirement::NONE, frameSteps},
      {false, CConcurrencyRequirement::WITHIN_DATASETS, withS1},
      {true, CConcurrencyRequirement::NONE, noSteps},
      {true, CConcurrencyRequirement::WITHIN_DATASETS, noSteps},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "workbook " << c.m_bOverWorkbook << ", mode " << c.m_iMode);
    CFilterCriteria filter = c.m_bOverWorkbook ? CFilterCriteria(m_workbook) : m_filter;
    filter.m_concurrency.m_iMode = c.m_iMode;
    CVizadivaDataRecoveryStats unit;
    if (c.m_bOverWorkbook) {
      unit.Generate(m_workbook, {Key("Mast", "S1"), Key("Mast", "nowhere")}, filter, false);
    } else {
      unit.Generate(*m_pMast, {"S1", "nowhere"}, filter);
    }
    ASSERT_EQ(unit.m_aCoverage.size(), 2u);
    const CDataCoverageInfo& missing = unit.m_aCoverage[1];
    EXPECT_TRUE(missing.m_bValid);
    EXPECT_EQ(missing.m_sLabel, "");
    ExpectFigures(missing, c.m_missing);
    EXPECT_TRUE(unit.m_aCoverage[0].m_bValid);
  }
}

TEST_F(DataRecoveryStats, OneChosenYearNarrowsTheUnitAndItsRows) {
  m_filter.GetTimeCriterionForChange().SetYear(2020);
  CVizadivaDataRecoveryStats unit;
  unit.Generate(*m_pMast, m_filter);
  const CDateRange year2020(T("2020-01-01T00:00:00Z"), T("2020-01-03T00:00:00Z"));
  EXPECT_TRUE(unit.m_DateRange == year2020);
  ASSERT_EQ(unit.m_aCoverage.size(), 3u);
  EXPECT_TRUE(unit.m_aCoverage[0].m_DateRange == year2020);
  // S1's missing steps lie in 2019.
  ExpectFigures(unit.m_aCoverage[0], {1, 0, 2 * kStatsStepsPerDay, 2 * kStatsStepsPerDay});
  ExpectFigures(unit.m_aCoverage[2], {2, 1, 2 * kStatsStepsPerDay, 2 * kStatsStepsPerDay - 20});
}

TEST_F(DataRecoveryStats, OverAWorkbookRowsAreNarrowedToTheUnitsPeriod) {
  m_filter = CFilterCriteria(m_workbook);
  m_filter.GetTimeCriterionForChange().SetYear(2020);
  CVizadivaDataRecoveryStats unit;
  unit.Generate(m_workbook, {Key("Mast", "S1"), Key("Other", "S"), Key("Other", "none")}, m_filter, false);
  // The active mast's part of 2020.
  EXPECT_TRUE(unit.m_DateRange == CDateRange(T("2020-01-01T00:00:00Z"), T("2020-01-03T00:00:00Z")));
  ASSERT_EQ(unit.m_aCoverage.size(), 3u);
  // Two datasets: labels with the frame's name, colours of the datasets.
  EXPECT_EQ(unit.m_aCoverage[0].m_sLabel, "Mast~S1");
  EXPECT_EQ(unit.m_aCoverage[0].m_iColor, 0x00FF00);
  EXPECT_EQ(unit.m_aCoverage[1].m_iColor, 0x0000FF);
  // The inactive dataset's steps after the period are cut off with the
  // row's range: never more valid steps than possible ones.
  const CDataCoverageInfo& other = unit.m_aCoverage[1];
  EXPECT_TRUE(other.m_DateRange == CDateRange(T("2020-01-02T00:00:00Z"), T("2020-01-03T00:00:00Z")));
  ExpectFigures(other, {1, 0, kStatsStepsPerDay, kStatsStepsPerDay});
  // A key without a column: a row with the filter's empty chain.
  const CDataCoverageInfo& none = unit.m_aCoverage[2];
  EXPECT_TRUE(none.m_bValid);
  EXPECT_EQ(none.m_sLabel, "");
  EXPECT_EQ(none.GetPossibleCount(), 0u);
  EXPECT_TRUE(none.m_GapChain.IsEmpty());

  // A year the inactive dataset does not reach: its row has no range left.
  m_filter.GetTimeCriterionForChange().SetYear(2019);
  unit.Generate(m_workbook, {Key("Mast", "S1"), Key("Other", "S")}, m_filter, true);
  EXPECT_EQ(unit.m_aCoverage[0].m_sLabel, "Mast~S1");
  ExpectFigures(unit.m_aCoverage[0], {1, 1, kStatsStepsPerDay, kStatsStepsPerDay - 10});
  EXPECT_FALSE(unit.m_aCoverage[1].m_DateRange.GetStart().IsValid());
  ExpectFigures(unit.m_aCoverage[1], {0, 0, 0, 0});
}

// A report's coverage strip shows the visible columns only: a column
// hidden by its own mode, or by the frame's hidden subtypes of its type,
// has no row.
TEST_F(DataRecoveryStats, VisibleColumnsLeaveOutHiddenColumnsAndSubtypes) {
  AddColumn(*m_pMast, "S1 SD", 3, 2, 80.0f);
  AddColumn(*m_pMast, "T", 6, 2, 2.0f);
  const struct {
    const char* m_pszCase;
    bool m_bHideD;
    std::vector<std::int32_t> m_aiHiddenSpeedSubtypes;
    std::vector<std::string> m_asLabels;
  } cases[] = {
      {"nothing hidden", false, {}, {"S1", "S2", "D", "S1 SD", "T"}},
      // Subtype 2 hidden for speeds only: the temperature's stays.
      {"speed deviations hidden", false, {2}, {"S1", "S2", "D", "T"}},
      {"D hidden by its mode", true, {}, {"S1", "S2", "S1 SD", "T"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    m_pMast->FindColumnByID("D")->GetVisibilityForWriting(TestWriteKey()) =
        c.m_bHideD ? EColumnVisibility::HIDDEN : EColumnVisibility::BY_DISPLAY_SETTINGS;
    m_pMast->GetMetadataForWriting(TestWriteKey()).m_columnDisplaySettings.m_VisibilitySettings.m_aHiddenTypes = {
        {3, c.m_aiHiddenSpeedSubtypes}};
    CVizadivaDataRecoveryStats unit;
    unit.GenerateForVisibleColumns(*m_pMast, m_filter, {});
    std::vector<std::string> labels;
    for (const CDataCoverageInfo& row : unit.m_aCoverage) {
      labels.push_back(row.m_sLabel);
    }
    EXPECT_EQ(labels, c.m_asLabels);
  }
}

// Earlier rows go even when no column is visible.
TEST_F(DataRecoveryStats, NoVisibleColumnLeavesNoRow) {
  CVizadivaDataRecoveryStats unit;
  unit.Generate(*m_pMast, m_filter);
  ASSERT_FALSE(unit.m_aCoverage.empty());
  for (CDataColumn* column : m_pMast->GetColumns()) {
    column->GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  }
  unit.GenerateForVisibleColumns(*m_pMast, m_filter, {});
  EXPECT_TRUE(unit.m_aCoverage.empty());
}

TEST(DataCoverageInfo, PossibleStepsAreThoseTheRangeTouches) {
  const CTimeContext grid(T("2020-01-01T00:00:00Z"), testing::kTenMinutes);
  const CSegmentChain chain(grid, CSegment(0, 1));
  const struct {
    const char* m_sStart;
    const char* m_sEnd;
    std::uint64_t m_nPossible;
    std::size_t m_nGaps;
  } cases[] = {
      {"2020-01-01T00:00:00Z", "2020-01-01T01:00:00Z", 6, 1},
      {"2020-01-01T00:05:00Z", "2020-01-01T00:25:00Z", 3, 1},  // partial steps count
      {"2020-01-01T00:30:00Z", "2020-01-01T00:30:00Z", 0, 0},  // no step
      {nullptr, nullptr, 0, 0},                                 // unset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nPossible);
    const CDateRange range = c.m_sStart != nullptr ? CDateRange(T(c.m_sStart), T(c.m_sEnd)) : CDateRange();
    CDataCoverageInfo row("S", 0, range);
    row.Update(chain);
    EXPECT_EQ(row.GetPossibleCount(), c.m_nPossible);
    EXPECT_EQ(row.m_GapChain.GetSegmentCount(), c.m_nGaps);
    EXPECT_EQ(row.m_Chain.GetNumberOfTimeSteps(), 2);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
