/*
 * Checks how a curvilinear plot names and divides its x axis when the points stand for months,
 * quarters, years, weekdays or numbered categories. Each test sets an axis flag and, where it
 * matters, the first month, quarter or year, then calls Lay and reads back the label rows, the
 * ticks and the range. Labels and Positions turn those rows into plain vectors that compare as a
 * whole. In the slotted layouts point k fills the span from k to k + 1, so its name stands at k +
 * 0.5.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using testing::kBlue;

struct SLabel {
  float position;
  std::string label;
  std::string shortLabel;
  bool operator==(const SLabel&) const = default;
};

std::vector<SLabel> Labels(const CLabeledPointArray& row) {
  std::vector<SLabel> labels;
  for (const CLabeledPoint& p : row.GetPoints()) {
    labels.push_back({p.m_fPosition, p.m_sLabel, p.m_sShortLabel});
  }
  return labels;
}

std::vector<float> Positions(const CLabeledPointArray& row) {
  std::vector<float> positions;
  for (const CLabeledPoint& p : row.GetPoints()) {
    positions.push_back(p.m_fPosition);
  }
  return positions;
}

// The small margin keeps the last value when repeated float addition lands just above the end:
// Steps(12, 120, 12) yields the ten values 12 to 120.
std::vector<float> Steps(float from, float to, float step) {
  std::vector<float> values;
  for (float v = from; v <= to + 1e-4f; v += step) {
    values.push_back(v);
  }
  return values;
}

// Zero points means no series at all rather than an empty one. The refresh is the last step, so
// axis flags and first month, quarter or year must be set before this call.
void Lay(MPlotCurvilinear& plot, std::size_t points) {
  if (points > 0) {
    plot.AddLineSeries(std::vector<float>(points, 1.0f), kBlue, "Monthly means", "m/s");
  }
  plot.SetPlotSize(600, 300);
  plot.Refresh();
}

TEST(CategoryAxis, MonthsOfOneYearAreNamedAndAThirteenthPointIsTheAnnualValue) {
  for (std::size_t n : {std::size_t{12}, std::size_t{13}}) {
    MPlotCurvilinear plot;
    plot.m_bMonthAxis = true;
    Lay(plot, n);
    const std::vector<SLabel> labels = Labels(plot.GetXLabelRow1());
    ASSERT_EQ(labels.size(), n) << n;
    EXPECT_EQ(labels[0], (SLabel{0.5f, "Jan", "J"}));
    EXPECT_EQ(labels[11], (SLabel{11.5f, "Dec", "D"}));
    if (n == 13) {
      EXPECT_EQ(labels[12].label, "Ann");
      EXPECT_EQ(labels[12].position, 12.5f);
    }
    // Ticks mark the borders of the slots, so n slots have n + 1 of them, and they carry no text.
    EXPECT_EQ(Positions(plot.GetXMajorTicks()), Steps(0, static_cast<float>(n), 1));
    EXPECT_FALSE(plot.GetXMajorTicks().HasAnyLabel());
    EXPECT_EQ(plot.GetXMin(), 0.0f);
    EXPECT_EQ(plot.GetXMax(), static_cast<float>(n));
  }
}

TEST(CategoryAxis, MonthsOverSeveralYearsCarryAYearRowAndTenYearsOrMoreOnlyTheYears) {
  MPlotCurvilinear twoYears;
  twoYears.m_bMonthAxis = true;
  // From March 2019, 24 points reach February 2021. 2019 fills 0 to 10, 2020 fills 10 to 22 and
  // 2021 fills 22 to 24, which gives the centres 5, 16 and 23.
  twoYears.m_nFirstMonth = 3;
  twoYears.m_nFirstYear = 2019;
  Lay(twoYears, 24);
  const std::vector<SLabel> months = Labels(twoYears.GetXLabelRow1());
  ASSERT_EQ(months.size(), 24u);
  EXPECT_EQ(months[0], (SLabel{0.5f, "Mar", "M"}));
  EXPECT_EQ(months[10], (SLabel{10.5f, "Jan", "J"}));
  EXPECT_EQ(Labels(twoYears.GetXLabelRow2()),
            (std::vector<SLabel>{{5.0f, "2019", "19"}, {16.0f, "2020", "20"}, {23.0f, "2021", "21"}}));

  MPlotCurvilinear decade;
  decade.m_bMonthAxis = true;
  decade.m_nFirstMonth = 1;
  decade.m_nFirstYear = 2000;
  // 120 months are ten years of 12 units each. Year k is centred at 12k + 6, so 2009 stands at
  // 114, and the first tick is at the end of the first year, not at 0.
  Lay(decade, 120);
  const std::vector<SLabel> years = Labels(decade.GetXLabelRow1());
  ASSERT_EQ(years.size(), 10u);
  EXPECT_EQ(years[0], (SLabel{6.0f, "2000", "2000"}));
  EXPECT_EQ(years[9], (SLabel{114.0f, "2009", "2009"}));
  EXPECT_EQ(Positions(decade.GetXMajorTicks()), Steps(12, 120, 12));
  EXPECT_TRUE(decade.GetXLabelRow2().IsEmpty());
}

TEST(CategoryAxis, WithoutSeriesTheMonthsAndQuartersOfOneYearShow) {
  MPlotCurvilinear months;
  months.m_bMonthAxis = true;
  Lay(months, 0);
  EXPECT_EQ(months.GetXLabelRow1().GetSize(), 12u);
  EXPECT_TRUE(months.GetXMajorTicks().IsEmpty());
  EXPECT_EQ(months.GetXMin(), 0.0f);
  EXPECT_EQ(months.GetXMax(), 12.0f);
  MPlotCurvilinear quarters;
  quarters.m_bQuarterAxis = true;
  Lay(quarters, 0);
  EXPECT_EQ(Labels(quarters.GetXLabelRow1()).back(), (SLabel{3.5f, "Q4", "4"}));
  MPlotCurvilinear years;
  years.m_bYearAxis = true;
  Lay(years, 0);
  // Unlike months and quarters, years have nothing to list without a series.
  EXPECT_TRUE(years.GetXLabelRow1().IsEmpty());
}

TEST(CategoryAxis, QuartersYearsAndNamedCategories) {
  MPlotCurvilinear quarters;
  quarters.m_bQuarterAxis = true;
  // Two quarters of 2020 fill 0 to 2 and four of 2021 fill 2 to 6, so the years are centred at 1
  // and 4.
  quarters.m_nFirstQuarter = 3;
  quarters.m_nFirstYear = 2020;
  Lay(quarters, 6);
  std::vector<std::string> names;
  for (const SLabel& label : Labels(quarters.GetXLabelRow1())) {
    names.push_back(label.label);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Q3", "Q4", "Q1", "Q2", "Q3", "Q4"}));
  EXPECT_EQ(Labels(quarters.GetXLabelRow2()), (std::vector<SLabel>{{1.0f, "2020", "20"}, {4.0f, "2021", "21"}}));

  MPlotCurvilinear years;
  years.m_bYearAxis = true;
  years.m_nFirstYear = 2018;
  Lay(years, 3);
  EXPECT_EQ(Labels(years.GetXLabelRow1()),
            (std::vector<SLabel>{{0.5f, "2018", "2018"}, {1.5f, "2019", "2019"}, {2.5f, "2020", "2020"}}));

  MPlotCurvilinear categories;
  categories.m_bCategoryAxis = true;
  Lay(categories, 5);
  EXPECT_EQ(Positions(categories.GetXMinorTicks()), Steps(0, 5, 1));
  EXPECT_TRUE(categories.GetXMajorTicks().IsEmpty());
  const std::vector<SLabel> labels = Labels(categories.GetXLabelRow1());
  ASSERT_EQ(labels.size(), 5u);
  // Categories are numbered from 0, so the fifth is named 4.
  EXPECT_EQ(labels[4], (SLabel{4.5f, "4", "4"}));
  EXPECT_EQ(categories.GetXMin(), 0.0f);
  EXPECT_EQ(categories.GetXMax(), 5.0f);
}

TEST(CategoryAxis, WeekdayTicksAreNamedByTheirRoundedValue) {
  struct SCase {
    float max, interval;
    std::vector<std::string> labels;
  };
  // Ticks at 0, 2, 4 and 6 give the short names; the tick at 7, one past Sunday, gives the long
  // form Monday.
  for (const SCase& c : {SCase{6, 2, {"Mon", "Wed", "Fri", "Sun"}}, SCase{7, 7, {"Mon", "Monday"}}}) {
    MPlotCurvilinear plot;
    plot.m_bWeekdayAxis = true;
    MPlotAxis& axis = plot.GetRectangularSettings().xAxis;
    axis.fixedMinimum = axis.fixedMaximum = axis.fixedInterval = true;
    axis.minimum = 0;
    axis.maximum = c.max;
    axis.majorInterval = c.interval;
    axis.minorInterval = 1;
    Lay(plot, 8);
    std::vector<std::string> labels;
    for (const SLabel& label : Labels(plot.GetXMajorTicks())) {
      labels.push_back(label.label);
    }
    EXPECT_EQ(labels, c.labels) << c.max;
    EXPECT_FALSE(plot.GetXMinorTicks().HasAnyLabel());
  }
}

}  // namespace
}  // namespace plotting
