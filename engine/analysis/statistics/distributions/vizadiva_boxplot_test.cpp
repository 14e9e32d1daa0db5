/*
 * Checks the box plot data at two levels. The BoxplotData tests feed hand-made lists straight to
 * Compute and compare quartiles, whiskers and outlier lists with figures worked out by hand. The
 * Boxplot fixture builds an hourly frame with a value column and a bin column in a workbook, and
 * its tests run the month and bin groupings over it, mostly checking labels and counts. The column
 * pattern repeats within each day, so an expected count is a number of days times a count per day.
 */
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;
using Values = std::vector<float>;

// Unsorted on purpose, so that a box comes out right only when Compute orders the values itself.
Values OneToNine() { return {5, 3, 9, 1, 7, 2, 8, 4, 6}; }

// With x outside 3 .. 8 at the upper end the quartiles stay 3, 5.5 and 8, so a case can move x
// across a fence without moving the fence.
Values OneToNineAnd(float x) {
  Values values = OneToNine();
  values.push_back(x);
  return values;
}

// Quartiles interpolated on the sampled percentages (k + 0.5) x 100 / n;
// fences at 1.5 and 3 interquartile ranges, a value on a fence inside it.
TEST(BoxplotData, QuartilesWhiskersAndOutliers) {
  struct Case {
    const char* name;
    Values values;
    // The members are filled by position in the table below, so their order here must match the
    // order of the figures there.
    float q1, median, q3, lowerWhisker, upperWhisker;
    Values mildHigh, extremeHigh, mildLow, extremeLow;
  };
  // With nine values the samples lie at 5.56, 16.67, 27.78 and so on; 25 is three quarters of the
  // way from 16.67 to 27.78, which gives Q1 = 2 + 0.75 = 2.75. With ten values 25 and 75 fall
  // exactly on the third and eighth value, and the median lies halfway between the fifth and
  // sixth.
  const Case cases[] = {
      {"1 .. 9", OneToNine(), 2.75f, 5, 7.25f, 1, 9, {}, {}, {}, {}},
      {"one value", {4.5f}, 4.5f, 4.5f, 4.5f, 4.5f, 4.5f, {}, {}, {}, {}},
      {"1 .. 9 and 100", OneToNineAnd(100), 3, 5.5f, 8, 1, 9, {}, {100}, {}, {}},
      // Q1 3, Q3 8: the inner fences at -4.5 and 15.5, the outer at -12 and 23.
      {"on the upper inner fence", OneToNineAnd(15.5f), 3, 5.5f, 8, 1, 15.5f, {}, {}, {}, {}},
      {"past the upper inner fence", OneToNineAnd(15.6f), 3, 5.5f, 8, 1, 9, {15.6f}, {}, {}, {}},
      {"on the upper outer fence", OneToNineAnd(23), 3, 5.5f, 8, 1, 9, {23}, {}, {}, {}},
      {"past the upper outer fence", OneToNineAnd(23.5f), 3, 5.5f, 8, 1, 9, {}, {23.5f}, {}, {}},
      {"on the lower inner fence", {-4.5f, 3, 3, 4, 5, 6, 7, 8, 8, 10}, 3, 5.5f, 8, -4.5f, 10, {}, {}, {}, {}},
      {"past the lower fences", {-20, -5, 3, 4, 5, 6, 7, 8, 8, 10}, 3, 5.5f, 8, 3, 10, {}, {}, {-5}, {-20}},
  };
  for (const Case& c : cases) {
    CBoxplotData box;
    box.Compute(c.name, c.values);
    EXPECT_EQ(box.m_sLabel, c.name);
    EXPECT_EQ(box.m_nCount, c.values.size()) << c.name;
    EXPECT_FLOAT_EQ(box.m_fQ1, c.q1) << c.name;
    EXPECT_FLOAT_EQ(box.m_fMedian, c.median) << c.name;
    EXPECT_FLOAT_EQ(box.m_fQ3, c.q3) << c.name;
    EXPECT_FLOAT_EQ(box.m_fLowerWhisker, c.lowerWhisker) << c.name;
    EXPECT_FLOAT_EQ(box.m_fUpperWhisker, c.upperWhisker) << c.name;
    EXPECT_EQ(box.m_afMildHighOutliers, c.mildHigh) << c.name;
    EXPECT_EQ(box.m_afExtremeHighOutliers, c.extremeHigh) << c.name;
    EXPECT_EQ(box.m_afMildLowOutliers, c.mildLow) << c.name;
    EXPECT_EQ(box.m_afExtremeLowOutliers, c.extremeLow) << c.name;
  }
}

// Fifty calms and the speeds 1 .. 10: every quartile 0, so the calms are
// the box and the speeds its outliers.
TEST(BoxplotData, EqualQuartilesMakeNoOutliersOfTheEqualValues) {
  // Of 60 values the 75 percent point falls near the 45th, still a calm. The interquartile range
  // is then 0 and all four fences coincide at 0.
  Values values(50, 0.0f);
  for (int i = 1; i <= 10; ++i) {
    values.push_back(static_cast<float>(i));
  }
  CBoxplotData box;
  box.Compute("calms", values);
  EXPECT_EQ(box.m_fQ1, 0.0f);
  EXPECT_EQ(box.m_fQ3, 0.0f);
  EXPECT_EQ(box.m_fLowerWhisker, 0.0f);
  EXPECT_EQ(box.m_fUpperWhisker, 0.0f);
  EXPECT_TRUE(box.m_afExtremeLowOutliers.empty());
  EXPECT_TRUE(box.m_afMildLowOutliers.empty());
  // With the inner and outer fences both at 0 there is no room for mild outliers, so all ten
  // speeds are extreme.
  EXPECT_EQ(box.m_afExtremeHighOutliers.size(), 10u);
  // The same box is used again, so this also shows that an empty list wipes the count, whisker and
  // outliers of the previous result.
  box.Compute("none", {});
  EXPECT_EQ(box.m_nCount, 0u);
  EXPECT_EQ(box.m_fUpperWhisker, 0.0f);
  EXPECT_TRUE(box.m_afExtremeHighOutliers.empty());
}

// Hourly values from 15 November 2019 to 10 February 2020; the bin column
// runs 0.5 .. 1.5 and the value column misses every fourth step.
class Boxplot : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    // The days of November from the 15th, December, January and the first nine of February: 87
    // days, 2088 steps.
    const std::int64_t hours = (16 + 31 + 31 + 9) * 24;
    SetGrid(*m_pFrame, "2019-11-15T00:00:00Z", kMicrosecondsPerHour, static_cast<std::uint64_t>(hours));
    m_pValue = &AddColumn(*m_pFrame, "V", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
    m_pBin = &AddColumn(*m_pFrame, "B", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
    for (std::int64_t i = 0; i < hours; ++i) {
      const auto index = static_cast<std::size_t>(i);
      // 24 is a multiple of 4, so each day lacks exactly 6 values and keeps 18, whichever month it
      // falls in.
      m_pValue->GetValuesForWriting(TestWriteKey())[index] = i % 4 == 3 ? MissingValue : static_cast<float>(i % 10);
      // Even steps go to the bin 0.5-1.0 and odd steps to 1.0-1.5; no step lies on an edge.
      m_pBin->GetValuesForWriting(TestWriteKey())[index] = i % 2 == 0 ? 0.75f : 1.25f;
    }
  }

  CWorkbook m_workbook;
  // Plain pointers to objects held elsewhere; the workbook member lives as long as the fixture and
  // so outlasts their use in a test.
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pValue = nullptr;
  CDataColumn* m_pBin = nullptr;
};

TEST_F(Boxplot, ByCalendarMonthAndByMonthOfYear) {
  CVizadivaBoxplot unit;
  unit.GenerateByMonth(*m_pValue, CFilterCriteria(*m_pFrame), false);
  ASSERT_EQ(unit.m_aGroups.size(), 4u);
  const char* labels[] = {"Nov19", "Dec19", "Jan20", "Feb20"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(unit.m_aGroups[i].m_sLabel, labels[i]);
  }
  EXPECT_EQ(unit.m_aGroups[0].m_nCount, 16u * 18);  // three of every four steps
  EXPECT_EQ(unit.m_Overall.m_sLabel, "All");
  EXPECT_EQ(unit.m_Overall.m_nCount, 87u * 18);
  EXPECT_EQ(unit.GetNumberOfBoxes(), 5u);
  // Compares addresses: the overall box is handed out by reference, not as a copy.
  EXPECT_EQ(&unit.GetBox(4), &unit.m_Overall);
  EXPECT_EQ(unit.GetBox(5).m_nCount, 0u);  // past the boxes: an empty box
  EXPECT_EQ(unit.m_sValueLabel, "V");
  EXPECT_FALSE(unit.m_bByBin);

  // The second run on the same unit must replace the four calendar months, not add to them.
  unit.GenerateByMonth(*m_pValue, CFilterCriteria(*m_pFrame), true);
  ASSERT_EQ(unit.m_aGroups.size(), 12u);
  EXPECT_EQ(unit.m_aGroups[0].m_sLabel, "Jan");
  EXPECT_EQ(unit.m_aGroups[0].m_nCount, 31u * 18);
  EXPECT_EQ(unit.m_aGroups[5].m_nCount, 0u);  // no June
  EXPECT_EQ(unit.GetNumberOfBoxes(), 13u);
  // Hiding the overall box changes only the count and the lookup; index 12, which was the overall
  // box, now lies past the end.
  unit.m_bShowOverall = false;
  EXPECT_EQ(unit.GetNumberOfBoxes(), 12u);
  EXPECT_EQ(unit.GetBox(12).m_nCount, 0u);
}

TEST_F(Boxplot, ByBinsOfAnotherColumn) {
  CVizadivaBoxplot unit;
  unit.GenerateByBin(*m_pValue, *m_pBin, {0.5f, 1.0f, 1.5f}, CFilterCriteria(*m_pFrame));
  ASSERT_EQ(unit.m_aGroups.size(), 2u);
  EXPECT_EQ(unit.m_aGroups[0].m_sLabel, "0.5-1.0");
  EXPECT_EQ(unit.m_aGroups[1].m_sLabel, "1.0-1.5");
  // Even steps have the values 0, 2, 4, 6, 8 and lack none; odd steps
  // lack every other one.
  EXPECT_EQ(unit.m_aGroups[0].m_nCount, 87u * 12);
  // Of the 12 odd steps a day, those with i % 4 == 3 are missing, which leaves 6.
  EXPECT_EQ(unit.m_aGroups[1].m_nCount, 87u * 6);
  EXPECT_EQ(unit.m_Overall.m_nCount, 87u * 18);
  EXPECT_TRUE(unit.m_bByBin);
  EXPECT_EQ(unit.m_sBinLabel, "B");

  unit.GenerateByBin(*m_pValue, *m_pBin, {0.0f, 1000.0f, 2000.0f}, CFilterCriteria(*m_pFrame));
  ASSERT_EQ(unit.m_aGroups.size(), 2u);
  EXPECT_EQ(unit.m_aGroups[1].m_sLabel, "1,000-2,000");
  // Every bin value is below 1000, and the empty second bin is still kept as a group.
  EXPECT_EQ(unit.m_aGroups[1].m_nCount, 0u);
  // Too few edges, or more bins than may be split: no groups.
  unit.GenerateByBin(*m_pValue, *m_pBin, {1.0f}, CFilterCriteria(*m_pFrame));
  // The unit held two groups from the run before, so a refused call must also clear the old ones.
  EXPECT_TRUE(unit.m_aGroups.empty());
  unit.GenerateByBin(*m_pValue, *m_pBin, std::vector<float>(1002, 1.0f), CFilterCriteria(*m_pFrame));
  EXPECT_TRUE(unit.m_aGroups.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
