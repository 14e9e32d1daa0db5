#include "engine/analysis/statistics/distributions/vizadiva_qq.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;

std::vector<float> Ramp(std::size_t count, float start) {
  std::vector<float> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = start + static_cast<float>(count - 1 - i);  // descending: the unit sorts
  }
  return values;
}

TEST(QQ, TooFewValuesKeepTheDecilesAndCounts) {
  CVizadivaQQ unit;
  EXPECT_FALSE(unit.ComputeQuantiles(Ramp(49, 0.0f), Ramp(10'000, 0.0f)));
  EXPECT_TRUE(unit.m_afXQuantiles.empty());
  EXPECT_TRUE(unit.m_afYQuantiles.empty());
  EXPECT_EQ(unit.m_seriesX.m_nValues, 49);
  EXPECT_EQ(unit.m_seriesY.m_nValues, 10'000);
  // Index floor(n x p / 100): 49 values at 10 % give index 4, at 90 % 44.
  ASSERT_EQ(unit.m_afXDeciles.size(), 9u);
  EXPECT_EQ(unit.m_afXDeciles.front(), 4.0f);
  EXPECT_EQ(unit.m_afXDeciles.back(), 44.0f);
  EXPECT_EQ(unit.m_afYDeciles[4], 5'000.0f);
}

// The levels run from 0 to 100 % in min(count, 1000) steps; with the
// shorter list's count every one of its values is a quantile once.
TEST(QQ, LevelsForListsOfUnequalLength) {
  struct Case {
    std::size_t x;
    std::size_t y;
    std::size_t levels;
  };
  for (const Case& c : {Case{50, 60, 50}, Case{60, 50, 50}, Case{5'000, 5'000, 1'000}, Case{999, 2'000, 999}}) {
    CVizadivaQQ unit;
    ASSERT_TRUE(unit.ComputeQuantiles(Ramp(c.x, 0.0f), Ramp(c.y, 100.0f))) << c.x;
    ASSERT_EQ(unit.m_afXQuantiles.size(), c.levels) << c.x;
    ASSERT_EQ(unit.m_afYQuantiles.size(), c.levels) << c.x;
    EXPECT_EQ(unit.m_afXQuantiles.front(), 0.0f);
    EXPECT_EQ(unit.m_afXQuantiles.back(), static_cast<float>(c.x - 1));
    EXPECT_EQ(unit.m_afYQuantiles.front(), 100.0f);
    EXPECT_EQ(unit.m_afYQuantiles.back(), 100.0f + static_cast<float>(c.y - 1));
    if (c.levels == std::min(c.x, c.y)) {
      const std::vector<float>& shorter = c.x <= c.y ? unit.m_afXQuantiles : unit.m_afYQuantiles;
      const float start = c.x <= c.y ? 0.0f : 100.0f;
      for (std::size_t i = 0; i < shorter.size(); ++i) {
        ASSERT_EQ(shorter[i], start + static_cast<float>(i)) << c.x << " " << i;
      }
    }
  }
  // Levels 100 / 999 percent apart: level 1 of 5000 values is index 5.
  CVizadivaQQ unit;
  ASSERT_TRUE(unit.ComputeQuantiles(Ramp(5'000, 0.0f), Ramp(5'000, 0.0f)));
  EXPECT_EQ(unit.m_afXQuantiles[1], 5.0f);
}

// The line through the quantile pairs is the least-squares line of Y on
// X, drawn from the smallest to the largest X quantile.
TEST(QQ, FittedLineOverTheQuantilePairs) {
  struct Case {
    const char* name;
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> lineX;
    std::vector<float> lineY;
  };
  std::vector<float> doubled = Ramp(200, 0.0f);
  for (float& v : doubled) {
    v = 2.0f * v + 3.0f;
  }
  // Y quantiles 0, 1, 2, ... 48 and then 100: the outlier tilts the line
  // (slope 1.12 and intercept -1.92 by the normal equations over the 50
  // pairs, computed independently).
  std::vector<float> bent = Ramp(50, 0.0f);
  bent.front() = 100.0f;
  const Case cases[] = {
      {"y = 2x + 3", Ramp(200, 0.0f), doubled, {0.0f, 199.0f}, {3.0f, 401.0f}},
      {"outlier", Ramp(50, 0.0f), bent, {0.0f, 49.0f}, {-1.92f, 52.96f}},
      {"too few values", Ramp(49, 0.0f), Ramp(49, 0.0f), {}, {}},
      {"no spread of x", std::vector<float>(60, 5.0f), Ramp(60, 0.0f), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaQQ unit;
    // A line of an earlier run does not outlive a failed one.
    ASSERT_TRUE(unit.ComputeQuantiles(Ramp(60, 0.0f), Ramp(60, 1.0f)));
    unit.ComputeQuantiles(c.x, c.y);
    const std::vector<float>& x = unit.m_afLineX;
    const std::vector<float>& y = unit.m_afLineY;
    ASSERT_EQ(x.size(), c.lineX.size());
    ASSERT_EQ(y.size(), c.lineY.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
      EXPECT_FLOAT_EQ(x[i], c.lineX[i]);
      EXPECT_NEAR(y[i], c.lineY[i], 1e-3);
    }
  }
}

// Two datasets of 200 steps: "A" from the start, "B" from step 100, and a
// third active one "C" over steps 150 to 160 only.
class QQWorkbook : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& a = *AddDataset(m_workbook, "A", "2020-01-01T00:00:00Z", 200).m_pDataFrame;
    CDataFrame& b = *AddDataset(m_workbook, "B", "2020-01-01T16:40:00Z", 200).m_pDataFrame;
    CDataFrame& c = *AddDataset(m_workbook, "C", "2020-01-02T01:00:00Z", 10).m_pDataFrame;
    a.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast A";
    b.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast B";
    m_pX = &AddColumn(a, "WS", 3, 1);
    m_pX2 = &AddColumn(a, "WS2", 3, 1);
    m_pY = &AddColumn(b, "WS", 3, 1);
    AddColumn(c, "WS", 3, 1);
    m_pX->GetValuesForWriting(TestWriteKey()) = Ramp(200, 0.0f);
    m_pX2->GetValuesForWriting(TestWriteKey()) = Ramp(200, 1000.0f);
    m_pY->GetValuesForWriting(TestWriteKey()) = Ramp(200, 500.0f);
    m_pY->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KNOTS);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pX = nullptr;
  CDataColumn* m_pX2 = nullptr;
  CDataColumn* m_pY = nullptr;
};

TEST_F(QQWorkbook, SeriesAreLabelledWithTheirDatasetOnlyAcrossDatasets) {
  CVizadivaQQ unit;
  CFilterCriteria all;
  ASSERT_TRUE(unit.Generate(m_workbook, all, m_pX->GetTriKey(), m_pY->GetTriKey(), false, "caption"));
  EXPECT_EQ(unit.m_seriesX.m_sLabel.rfind("Mast A", 0), 0u);
  EXPECT_EQ(unit.m_seriesY.m_sLabel.rfind("Mast B", 0), 0u);
  EXPECT_EQ(unit.m_seriesY.m_sUnits, "knots");
  EXPECT_EQ(unit.m_seriesX.m_iType, 3);
  EXPECT_EQ(unit.m_sDescription, "caption");

  ASSERT_TRUE(unit.Generate(m_workbook, all, m_pX->GetTriKey(), m_pX2->GetTriKey(), false, ""));
  EXPECT_EQ(unit.m_seriesX.m_sLabel, "WS");
  EXPECT_EQ(unit.m_seriesY.m_sLabel, "WS2");

  EXPECT_FALSE(unit.Generate(m_workbook, all, m_pX->GetTriKey(), TriKey("A", "", "none"), false, "missing"));
  EXPECT_EQ(unit.m_seriesY.m_nValues, 0);
  EXPECT_EQ(unit.m_seriesY.m_iColor, 255);
  EXPECT_TRUE(unit.m_seriesY.m_sLabel.empty());
  EXPECT_EQ(unit.m_sDescription, "missing");
}

// Concurrent values are those of the steps where both pass; otherwise a
// step counts for each column that passes there.
TEST_F(QQWorkbook, ConcurrencyDecidesWhichStepsCount) {
  std::vector<float>& x2 = m_pX2->GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < 30; ++i) {
    x2[i] = MissingValue;
  }
  CVizadivaQQ unit;
  CFilterCriteria all;
  ASSERT_TRUE(unit.Generate(m_workbook, all, m_pX->GetTriKey(), m_pX2->GetTriKey(), true, ""));
  EXPECT_EQ(unit.m_seriesX.m_nValues, 170);
  EXPECT_EQ(unit.m_seriesY.m_nValues, 170);
  ASSERT_TRUE(unit.Generate(m_workbook, all, m_pX->GetTriKey(), m_pX2->GetTriKey(), false, ""));
  EXPECT_EQ(unit.m_seriesX.m_nValues, 200);
  EXPECT_EQ(unit.m_seriesY.m_nValues, 170);
}

// Over the datasets' common period the two columns' datasets decide: A and
// B share 100 steps, whatever the short third dataset covers.
TEST_F(QQWorkbook, CommonPeriodOfTheTwoColumnsDatasets) {
  CFilterCriteria overlap(m_workbook);
  overlap.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode =
      CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD;
  CVizadivaQQ unit;
  ASSERT_TRUE(unit.Generate(m_workbook, overlap, m_pX->GetTriKey(), m_pY->GetTriKey(), false, ""));
  EXPECT_EQ(unit.m_seriesX.m_nValues, 100);
  EXPECT_EQ(unit.m_seriesY.m_nValues, 100);
  // A's last 100 steps (values 0 to 99) and B's first 100 (values 699 down to 600).
  EXPECT_EQ(unit.m_afXQuantiles.back(), 99.0f);
  EXPECT_EQ(unit.m_afYQuantiles.front(), 600.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
