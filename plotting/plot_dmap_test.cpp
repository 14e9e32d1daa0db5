/*
 * Draws the day-by-hour map into a recording context and compares the recorded fills with pixel
 * edges worked out from the plot area. Show feeds a plot with a small series through SetData, and
 * Cells picks the map's cells out of the recording by their place after the hatch and left of the
 * colour scale. The later tests cover axis labels, plots too small for labels, the stored profile,
 * settings groups and the dialog. A plot whose drawing is checked gets its size before its data.
 */
#include "plotting/plot_dmap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "platform/profile_store.h"
#include "plotting/date_range_divider.h"
#include "plotting/plot_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CSmartSegment;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::kMicrosecondsPerDay;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SDateTime;
using platform::ColorRef;
using platform::SDrawRecord;
using platform::SPixelRect;

SDateTime At(int year, int month, int day, int hour = 0) {
  return SDateTime::FromTicks(
      date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(year, month, day), hour, 0, 0, 0));
}

// The plot with its frame open to the tests.
class CTestDMap : public MPlotDMap {
 public:
  void SetTimeStep(std::int64_t microseconds) { m_nTimeStepMicroseconds = microseconds; }
  const CLabeledPointArray& DayLabels() const { return m_aXLabelRow1; }
};

// A series of `values` from `start` at `step`, every step shown, over the
// days of `range`.
void Show(MPlotDMap& plot, const SDateTime& start, std::int64_t step, const std::vector<float>& values,
          const CDateRange& range) {
  // The chain is built on the series' own grid, so a step has the same index in both and indexes
  // values directly.
  const CSmartSegment series(CTimeContext(start, step), static_cast<std::int64_t>(values.size()));
  const CSegmentChain steps(series, CSegment(0, static_cast<std::int64_t>(values.size()) - 1));
  plot.SetData(series, values, steps, range, "Speed 80 m", "m/s");
}

// The cells: the solid fills after the hatch, left of the colour scale.
std::vector<SDrawRecord> Cells(const platform::CRecordingDC& dc, const SPixelRect& plotArea) {
  std::vector<SDrawRecord> cells;
  bool bHatched = false;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind != SDrawRecord::EKind::FillRect) {
      continue;
    }
    if (r.state.brush.eKind == platform::EBrushKind::Hatch) {
      // The map draws its hatch before the first cell, so a solid fill seen earlier is something
      // else.
      bHatched = true;
    } else if (bHatched && r.rect.nLeft < plotArea.nRight) {
      cells.push_back(r);
    }
  }
  return cells;
}

// Rising(3) gives 1, 2, 3: step i is known by its value i + 1, and none equals the negative
// missing value.
std::vector<float> Rising(std::size_t count) {
  std::vector<float> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = static_cast<float>(i + 1);
  }
  return values;
}

TEST(DayByHourMap, HourlyStepsGiveTwentyFourCellsADayWithMidnightAtTheBottomOrInvertedAtTheTop) {
  for (bool bInverted : {false, true}) {
    CTestDMap plot;
    plot.m_dmapSettings.m_bInvertYAxis = bInverted;
    plot.SetPlotSize(600, 400);
    // The end of the range is exclusive: 1 to 4 March is three days, which the 72 hourly steps
    // fill.
    Show(plot, At(2012, 3, 1), kMicrosecondsPerHour, Rising(72), CDateRange(At(2012, 3, 1), At(2012, 3, 4)));
    ASSERT_EQ(plot.GetDayCount(), 3u);
    platform::CRecordingDC dc;
    plot.DrawForOutput(dc);
    const SPixelRect& area = plot.GetPlotRect();
    const std::vector<SDrawRecord> cells = Cells(dc, area);
    ASSERT_EQ(cells.size(), 72u) << bInverted;
    // The owners' entry draws the same cells as the window's drawing.
    platform::CRecordingDC window;
    plot.Draw(window);
    platform::CRecordingDC owner;
    plot.DrawPlot(owner);
    const std::vector<SDrawRecord> ownerCells = Cells(owner, area);
    const std::vector<SDrawRecord> windowCells = Cells(window, area);
    ASSERT_EQ(ownerCells.size(), 72u);
    ASSERT_EQ(windowCells.size(), 72u);
    for (std::size_t i = 0; i < 72; ++i) {
      EXPECT_EQ(ownerCells[i].rect, windowCells[i].rect) << i;
    }
    const int W = area.nRight - area.nLeft + 1;
    const int H = area.nBottom - area.nTop + 1;
    // Day 0's first hour; day 1 starts a third of the way across.
    const SPixelRect& first = cells[0].rect;
    EXPECT_EQ(first.nLeft, area.nLeft);
    EXPECT_EQ(first.nRight, area.nLeft + static_cast<int>(std::lround(W / 3.0f)));
    // Cells are recorded day by day and by hour within the day, so 24 is the first hour of day 1.
    // It must start where day 0 ends, without a gap.
    EXPECT_EQ(cells[24].rect.nLeft, first.nRight);
    // Matches the rounding of the upright rows. Inverted rows are cut down to whole pixels
    // instead, so that branch checks only the outer edges of the day.
    const int hourHeight = static_cast<int>(std::lround(H / 24.0f));
    if (bInverted) {
      EXPECT_EQ(first.nTop, area.nTop);
      EXPECT_EQ(cells[23].rect.nBottom, area.nTop + H);
    } else {
      EXPECT_EQ(first.nBottom, area.nBottom + 1);
      EXPECT_EQ(first.nTop, area.nBottom + 1 - hourHeight);
      EXPECT_EQ(cells[23].rect.nTop, area.nTop);
    }
    // Each cell in its value's colour.
    for (std::size_t i : {0u, 30u, 71u}) {
      // No step is missing here and the window starts with the range, so cell i shows value i.
      const float v = plot.GetValues()[i];
      EXPECT_EQ(cells[i].state.brush.color, plot.GetLevelColor(plot.ValueToColorIndex(v), plot.GetRangeSide()));
    }
  }
}

TEST(DayByHourMap, StepsAreCutAtTheDayBoundariesTheyCross) {
  struct SCase {
    const char* name;
    SDateTime start;
    std::int64_t step;
    std::size_t values;
    CDateRange range;
    // Per cell: its day column and the hours it covers.
    std::vector<std::vector<int>> cells;  // {day, from hour, to hour}
  };
  // In the second case the steps cover 22:00 to 01:00 and 01:00 to 04:00. The first crosses
  // midnight and becomes two cells, 22 to 24 on day 0 and 0 to 1 on day 1, so two values give
  // three cells. In the first case two steps of 48 hours give four full days.
  const SCase cases[] = {
      {"two-day steps fill every day they touch",
       At(2012, 1, 1),
       2 * kMicrosecondsPerDay,
       2,
       CDateRange(At(2012, 1, 1), At(2012, 1, 5)),
       {{0, 0, 24}, {1, 0, 24}, {2, 0, 24}, {3, 0, 24}}},
      {"a step over midnight is split",
       At(2012, 1, 1, 22),
       3 * kMicrosecondsPerHour,
       2,
       CDateRange(At(2012, 1, 1), At(2012, 1, 3)),
       {{0, 22, 24}, {1, 0, 1}, {1, 1, 4}}},
  };
  for (const SCase& c : cases) {
    CTestDMap plot;
    plot.SetPlotSize(600, 400);
    Show(plot, c.start, c.step, Rising(c.values), c.range);
    platform::CRecordingDC dc;
    plot.DrawForOutput(dc);
    const SPixelRect& area = plot.GetPlotRect();
    const std::vector<SDrawRecord> cells = Cells(dc, area);
    ASSERT_EQ(cells.size(), c.cells.size()) << c.name;
    const float W = static_cast<float>(area.nRight - area.nLeft + 1);
    const float H = static_cast<float>(area.nBottom - area.nTop + 1);
    const float days = static_cast<float>(plot.GetDayCount());
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const int day = c.cells[k][0];
      // The upright row of an hour, rounded as DrawCells does it. Hour 0 is nBottom + 1 and hour
      // 24 is nTop, so a cell's earlier hour is its bottom edge and its later hour its top edge.
      const auto row = [&](int hour) { return area.nBottom + 1 - static_cast<int>(std::lround(H * hour / 24.0f)); };
      // The division comes before the multiplication as in the plot; another order could round to
      // a neighbouring pixel.
      EXPECT_EQ(cells[k].rect.nLeft, area.nLeft + static_cast<int>(std::lround(day / days * W))) << c.name << k;
      EXPECT_EQ(cells[k].rect.nBottom, row(c.cells[k][1])) << c.name << k;
      EXPECT_EQ(cells[k].rect.nTop, row(c.cells[k][2])) << c.name << k;
    }
  }
}

TEST(DayByHourMap, MissingStepsStayHatchedAndTheMissingValueStaysOutOfTheScale) {
  CTestDMap plot;
  plot.SetPlotSize(600, 400);
  // The series has four steps, so the hours from 04:00 on have no data either. Three cells remain:
  // 5, 7 and 6.
  Show(plot, At(2012, 1, 1), kMicrosecondsPerHour, {5.0f, MissingValue, 7.0f, 6.0f},
       CDateRange(At(2012, 1, 1), At(2012, 1, 2)));
  float min = 0;
  float max = 0;
  ASSERT_TRUE(plot.GetDataRange(min, max));
  EXPECT_EQ(min, 5.0f);
  EXPECT_EQ(max, 7.0f);
  EXPECT_GE(plot.GetLegendMin(), 0.0f);  // not stretched to -999,999
  platform::CRecordingDC dc;
  plot.DrawForOutput(dc);
  const std::vector<SDrawRecord> cells = Cells(dc, plot.GetPlotRect());
  ASSERT_EQ(cells.size(), 3u);
  // Distinct values keep distinct colours.
  EXPECT_NE(cells[0].state.brush.color, cells[1].state.brush.color);
  // The hatch covers the plot area inside its top-left edges.
  const SPixelRect& area = plot.GetPlotRect();
  bool bHatch = false;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::FillRect && r.state.brush.eKind == platform::EBrushKind::Hatch) {
      bHatch = true;
      EXPECT_EQ(r.state.brush.eHatch, platform::EHatchStyle::DiagonalCross);
      EXPECT_EQ(r.state.brush.color, platform::MakeColorRef(209, 209, 209));
      EXPECT_EQ(r.rect, (SPixelRect{area.nLeft + 1, area.nTop + 1, area.nRight, area.nBottom}));
    }
  }
  EXPECT_TRUE(bHatch);
  // A value outside the scale's levels is white.
  plot.SetLevels({5.0f, 6.0f});
  platform::CRecordingDC narrowed;
  plot.DrawForOutput(narrowed);
  // The missing step has no cell, so index 1 is the value 7, above the last level of 6.
  EXPECT_EQ(Cells(narrowed, area)[1].state.brush.color, platform::kWhite);
}

TEST(DayByHourMap, StepsBeyondTheValuesAreSkippedAndAZeroStepDrawsOnlyTheHatch) {
  // A chain reaching past the series' values.
  CTestDMap plot;
  plot.SetPlotSize(600, 400);
  const CSmartSegment series(CTimeContext(At(2012, 1, 1), kMicrosecondsPerHour), 48);
  // Three lengths differ here: the series has 48 steps, the chain reaches to step 200 and only 10
  // values exist. The buffer follows the window of 48, the cells the 10 values.
  const CSegmentChain steps(series, CSegment(0, 200));
  const std::vector<float> values = Rising(10);  // fewer than the series' steps
  EXPECT_NO_THROW(plot.SetData(series, values, steps, CDateRange(At(2012, 1, 1), At(2012, 1, 3)), "a", "b"));
  EXPECT_EQ(plot.GetValues().size(), 48u);
  platform::CRecordingDC dc;
  plot.DrawForOutput(dc);
  EXPECT_EQ(Cells(dc, plot.GetPlotRect()).size(), 10u);
  // SetData is not called again, so the values and days are still there and the step alone stops
  // the cells. Zero would otherwise be a divisor.
  for (std::int64_t step : {std::int64_t{0}, -kMicrosecondsPerHour}) {
    plot.SetTimeStep(step);
    platform::CRecordingDC zero;
    EXPECT_NO_THROW(plot.DrawForOutput(zero));
    EXPECT_TRUE(Cells(zero, plot.GetPlotRect()).empty());
  }
}

TEST(DayByHourMap, TheHourLabelsFollowTheCellsWhenInverted) {
  for (bool bInverted : {false, true}) {
    CTestDMap plot;
    plot.m_dmapSettings.m_bInvertYAxis = bInverted;
    plot.SetPlotSize(600, 400);
    Show(plot, At(2012, 1, 1), kMicrosecondsPerHour, Rising(24), CDateRange(At(2012, 1, 1), At(2012, 1, 2)));
    const std::vector<CLabeledPoint>& ticks = plot.GetYMajorTicks().GetPoints();
    ASSERT_GE(ticks.size(), 3u);
    for (const CLabeledPoint& tick : ticks) {
      // The label of hour h stands at the row where hour h is drawn.
      const float hour = std::stof(tick.m_sLabel);
      // Hour 6, for example, stands at 18 when inverted.
      EXPECT_EQ(tick.m_fPosition, bInverted ? 24.0f - hour : hour) << tick.m_sLabel;
    }
    EXPECT_EQ(plot.GetYAxisLabelText(-1), "");
    EXPECT_EQ(plot.GetYAxisLabelText(static_cast<int>(ticks.size())), "");
    // Mirroring keeps the order of the list, so the last entry holds the latest hour, which stands
    // at the bottom of the inverted axis.
    EXPECT_EQ(plot.GetYAxisLabelText(0), bInverted ? ticks.back().m_sLabel : ticks.front().m_sLabel);
  }
}

TEST(DayByHourMap, SmallPlotsDropTheScaleAndTheLabels) {
  struct SCase {
    int width, height;
    bool legend, dayLabels, hourLabels;
  };
  // The plot area is 94 px narrower than the plot with the scale, 39 px
  // without it, and 38 px lower.
  const SCase cases[] = {
      {600, 400, true, true, true}, {150, 400, true, false, true}, {118, 400, false, false, true},
      {600, 86, true, true, true},  {600, 80, false, true, true},  {600, 78, false, true, false},
  };
  // Widths: 150 - 94 = 56 is under the 100 that day labels need; at 118 the scale is gone, but 118
  // - 39 = 79 is still too narrow. Heights: 86 and 80 leave 48 and 42, enough for hour labels; 78
  // leaves exactly 40, and the limit itself does not count.
  for (const SCase& c : cases) {
    CTestDMap plot;
    plot.SetPlotSize(c.width, c.height);
    // January and February 2012 have 31 + 29 = 60 days, so the hourly values fill the range.
    Show(plot, At(2012, 1, 1), kMicrosecondsPerHour, Rising(24 * 60), CDateRange(At(2012, 1, 1), At(2012, 3, 1)));
    const SPixelRect& area = plot.GetPlotRect();
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " area " +
                             std::to_string(area.Width()) + "x" + std::to_string(area.Height());
    EXPECT_EQ(!plot.IsColorSchemeLegendHidden(), c.legend) << name;
    EXPECT_EQ(!plot.DayLabels().IsEmpty(), c.dayLabels) << name;
    EXPECT_EQ(area.Width() >= 100, c.dayLabels) << name;
    EXPECT_EQ(!plot.GetYMajorTicks().IsEmpty(), c.hourLabels) << name;
    EXPECT_EQ(area.Height() > 40, c.hourLabels) << name;
  }
}

TEST(DayByHourMap, TheDayLabelsComeFromTheCompactLadderWithoutTheYearForOneCalendarYear) {
  struct SCase {
    CDateRange range;
    bool bYearInLabels;
    bool bExpectYear;
  };
  // One calendar year drops the year even with the switch on; a year from July keeps it, unless
  // the switch is off.
  const SCase cases[] = {
      {CDateRange(At(2013, 1, 1), At(2014, 1, 1)), true, false},
      {CDateRange(At(2012, 7, 1), At(2013, 7, 1)), true, true},
      {CDateRange(At(2012, 7, 1), At(2013, 7, 1)), false, false},
  };
  for (const SCase& c : cases) {
    CTestDMap plot;
    plot.m_bYearInDateLabels = c.bYearInLabels;
    plot.SetPlotSize(900, 400);
    Show(plot, c.range.GetStart(), kMicrosecondsPerDay, Rising(400), c.range);
    // The expected labels come from a divider set up by hand with the expected year switch; the
    // plot must have reached the same setting by itself.
    CDateRangeDivider divider;
    divider.m_drRange = plot.GetDayRange();
    divider.m_bWithYear = c.bExpectYear;
    divider.m_bCompact = true;
    divider.DivideCompact();
    const std::vector<CLabeledPoint>& labels = plot.DayLabels().GetPoints();
    ASSERT_EQ(labels.size(), divider.m_Fine.m_aLabels.size());
    // Two empty lists would also be equal in size.
    ASSERT_FALSE(labels.empty());
    for (std::size_t k = 0; k < labels.size(); ++k) {
      const CDateRangeDivider::SLabeledDate& date = divider.m_Fine.m_aLabels[k];
      EXPECT_EQ(labels[k].m_sLabel, date.m_sLabel);
      const double days = static_cast<double>(date_time_functions::GetDifference(date.m_dtDate, c.range.GetStart())) /
                          static_cast<double>(aeolyx_engine_lib::kTicksPerDay);
      // The plot's position is a float, whose spacing near 365 is about 0.00003, so an exact
      // comparison with the double could fail.
      EXPECT_NEAR(labels[k].m_fPosition, days, 1e-4);
    }
    EXPECT_EQ(plot.GetXMajorTicks().GetSize(), divider.m_Fine.m_aDivisions.size());
  }
  // A fresh plot's frame is the calendar year 2013.
  CTestDMap fresh;
  EXPECT_EQ(fresh.GetDayCount(), 365u);
  EXPECT_EQ(fresh.GetDayRange().GetStart(), At(2013, 1, 1));
}

TEST(DayByHourMap, TheSchemeAndTheHourAxisAreKeptInTheProfile) {
  // Declared first so that it outlives the plots: their destructors still write to the profile at
  // the end of the test.
  ui::testing::CTestApplicationServices services;
  {
    // The settings are written by the destructor, so this plot has to go out of scope before the
    // profile is read.
    MPlotDMap plot;
    plot.SetSettingsName("DMap");
    plot.GetSettings().m_nColorScheme = 2;
    plot.m_dmapSettings.m_bInvertYAxis = true;
  }
  platform::CProfileStore& profile = services.Profile();
  // The default of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\DMap", "ColorScheme", -1), 2);
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\DMap", "InvertColorScheme", -1), 0);
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\DMap", "InvertYAxis", -1), 1);
  MPlotDMap loaded;
  // Setting the name loads the stored values; the test makes no separate LoadSettings call.
  loaded.SetSettingsName("DMap");
  EXPECT_EQ(loaded.GetSettings().m_nColorScheme, 2);
  EXPECT_TRUE(loaded.m_dmapSettings.m_bInvertYAxis);
  profile.WriteProfileInt("PlotSettings\\DMap2", "InvertYAxis", 2);
  MPlotDMap two;
  two.SetSettingsName("DMap2");
  EXPECT_FALSE(two.m_dmapSettings.m_bInvertYAxis);  // a stored 2 is off
}

TEST(DayByHourMap, AGroupTakenBeforeTheDataGivesBackTheTitleAndKeepsTheDataTexts) {
  CTestDMap plot;
  plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Before";
  plot.m_dmapSettings.m_strLegendTitle = "Mine";
  plot.m_dmapSettings.m_bInvertYAxis = true;
  plot.GetSettings().m_nColorScheme = 3;
  const CSettingsGroupMPlotDMap group = plot.GetSettingsGroup();
  // These are empty because GetSettingsGroup does not copy the map's default texts, not because
  // the plot has no data yet.
  EXPECT_TRUE(group.m_DMap.m_strDefaultLabelText.empty());
  EXPECT_TRUE(group.m_DMap.m_strDefaultLegendTitle.empty());

  Show(plot, At(2012, 1, 1), kMicrosecondsPerHour, Rising(24), CDateRange(At(2012, 1, 1), At(2012, 1, 2)));
  EXPECT_EQ(plot.GetTitle(), "Speed 80 m");
  // With the user's title out of the way the units show through; applying the group below brings
  // "Mine" back.
  plot.m_dmapSettings.m_strLegendTitle.clear();
  EXPECT_EQ(plot.GetDefaultLegendTitle(), "m/s");
  plot.ApplySettingsGroup(group);
  EXPECT_EQ(plot.GetTitle(), "Before");
  EXPECT_EQ(plot.GetDefaultLegendTitle(), "Mine");
  EXPECT_TRUE(plot.m_dmapSettings.m_bInvertYAxis);
  EXPECT_EQ(plot.GetSettings().m_nColorScheme, 3);
  // The data's own texts stay, the group having none.
  EXPECT_EQ(plot.m_dmapSettings.m_strDefaultLabelText, "Speed 80 m");
  EXPECT_EQ(plot.m_dmapSettings.m_strDefaultLegendTitle, "m/s");
}

TEST(DayByHourMap, TheSettingsDialogAppliesOnOkOnlyAndTheDataExportAnswersFalse) {
  for (bool bConfirm : {false, true}) {
    testing::CScriptedPlotDialogs dialogs;
    dialogs.m_bConfirm = bConfirm;
    dialogs.m_edit = [](SPlotSettingsCopies& copies) {
      ASSERT_TRUE(copies.dmap.has_value());
      copies.dmap->m_bInvertYAxis = true;
      copies.dmap->m_strLegendTitle = "Edited";
    };
    MPlotDMap plot;
    plot.SetPlotSize(600, 400);
    EXPECT_EQ(plot.ShowSettingsDialog(), bConfirm);
    EXPECT_EQ(plot.m_dmapSettings.m_bInvertYAxis, bConfirm);
    // Without data there are no units, so the unconfirmed case falls back to an empty title.
    EXPECT_EQ(plot.GetDefaultLegendTitle(), bConfirm ? "Edited" : "");
    EXPECT_FALSE(plot.ExportDataToTextFile("unused.txt"));
  }
}

}  // namespace
}  // namespace plotting
