// The polar surface and the stacked-bar rose.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_polar_stacked_bars.h"
#include "plotting/plot_polar_surface.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::CDrawRegion;
using platform::CRecordingDC;
using platform::SDrawPoint;
using platform::SDrawRecord;

constexpr float kNoValue = MPlotPolar::kMissing;

// A table of n sectors by the values' classes, limits 0, 10, 20, ...
void Fill(MPlotPolarClassTable& plot, const std::vector<std::vector<float>>& rows) {
  // The column count comes from the first row, so the rows must be equally long. One limit more
  // than classes is added: two classes get 0, 10 and 20. Limits and size are set before Refresh,
  // which needs them for the layout.
  plot.m_values.Resize(rows.size(), rows.empty() ? 0 : rows[0].size());
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (std::size_t i = 0; i < rows[j].size(); ++i) {
      plot.m_values(j, i) = rows[j][i];
    }
  }
  plot.m_aClassLimits.clear();
  for (std::size_t i = 0; i <= (rows.empty() ? 0 : rows[0].size()); ++i) {
    plot.m_aClassLimits.push_back(10.0f * static_cast<float>(i));
  }
  plot.SetPlotSize(500, 400);
  plot.Refresh();
}

// Drawn clears the shared recording first, so the records come from one drawing alone. It returns
// a reference to that recording, and a second call replaces what the first one gave.
class PolarSurfaceTest : public ::testing::Test {
 protected:
  const CRecordingDC& Drawn() {
    m_dc.Clear();
    m_plot.Draw(m_dc);
    return m_dc;
  }

  MPlotPolarSurface m_plot;
  CRecordingDC m_dc;
};

// With one sector the cells are full rings, recorded from the inner class outward. The radius of
// value 15 is the middle of class 1 (10 to 20), so at the four compass points it must lie in the
// second fill and outside the first.
TEST_F(PolarSurfaceTest, OneSectorFillsWholeRingsAndHasOneSpokeAtNorth) {
  Fill(m_plot, {{1.0f, 2.0f}});
  const CRecordingDC& dc = Drawn();
  const std::vector<SDrawRecord> cells = testing::SolidFills(dc);
  ASSERT_EQ(cells.size(), 2u);
  const int mid = m_plot.ValueToRadius(15.0f);
  for (const float d : {0.0f, 90.0f, 180.0f, 270.0f}) {
    const SDrawPoint p = m_plot.PixelAt(mid, d);
    EXPECT_TRUE(testing::FilledPixels(cells[1]).Contains(p.x, p.y)) << d;
    EXPECT_FALSE(testing::FilledPixels(cells[0]).Contains(p.x, p.y)) << d;
  }
  std::vector<SDrawRecord> spokes;
  // The search takes black lines, then keeps the solid ones with both ends inside the circle. One
  // pixel of slack allows for rounding of the end points.
  for (const SDrawRecord& r : testing::RecordsInColor(dc, SDrawRecord::EKind::Line, 0)) {
    // Inside the circle: the colour scale draws black lines of its own.
    const SDrawPoint c = m_plot.GetCentre();
    const auto inside = [&](const SDrawPoint& p) {
      return std::hypot(p.x - c.x, p.y - c.y) <= m_plot.GetOuterRadius() + 1;
    };
    if (r.state.pen.eStyle == platform::EPenStyle::Solid && inside(r.points[0]) && inside(r.points[1])) {
      spokes.push_back(r);
    }
  }
  // The spoke ends straight above the centre: the same x and a smaller y, as y grows downward.
  ASSERT_EQ(spokes.size(), 1u);
  EXPECT_EQ(spokes[0].points[1].x, m_plot.GetCentre().x);
  EXPECT_LT(spokes[0].points[1].y, m_plot.GetCentre().y);
}

// Four sectors by two classes make eight cells, one of them missing. Seven solid fills must
// remain, and the range must be 1 to 8, untouched by the marker for the missing value.
TEST_F(PolarSurfaceTest, CellsWithoutAValueShowTheHatch) {
  Fill(m_plot, {{1.0f, kNoValue}, {3.0f, 4.0f}, {5.0f, 6.0f}, {7.0f, 8.0f}});
  float lo = 0.0f;
  float hi = 0.0f;
  ASSERT_TRUE(m_plot.GetDataRange(lo, hi));
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 8.0f);
  const CRecordingDC& dc = Drawn();
  // The first hatched region is enough, since the hatch is laid once for the whole ring and not
  // cell by cell.
  const SDrawRecord* pHatch = nullptr;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::FillRegion && r.state.brush.eKind == platform::EBrushKind::Hatch) {
      pHatch = &r;
      break;
    }
  }
  ASSERT_NE(pHatch, nullptr);
  EXPECT_EQ(pHatch->state.brush.eHatch, platform::EHatchStyle::DiagonalCross);
  EXPECT_EQ(pHatch->state.brush.color, platform::MakeColorRef(209, 209, 209));
  const std::vector<SDrawRecord> cells = testing::SolidFills(dc);
  EXPECT_EQ(cells.size(), 7u);
  // Sector 0, class 1 (north, 10 to 20) is left to the hatch.
  const SDrawPoint gap = m_plot.PixelAt(m_plot.ValueToRadius(15.0f), 0.0f);
  for (const SDrawRecord& cell : cells) {
    EXPECT_FALSE(testing::FilledPixels(cell).Contains(gap.x, gap.y));
  }
  // A table holding nothing but a missing value still reports success, with the fallback range.
  // The limits left over from the check above, 1 and 8, must both be overwritten.
  MPlotPolarSurface none;
  Fill(none, {{kNoValue}});
  ASSERT_TRUE(none.GetDataRange(lo, hi));
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 1.0f);
}

// The value 0 gets colour index -1 whether or not zero cells are drawn, as the flag acts when
// drawing and not when indexing. Of the four cells, three are filled without the flag and four
// with it.
TEST_F(PolarSurfaceTest, ZeroCellsAreColouredOnlyWhenAsked) {
  for (const bool bDrawZero : {false, true}) {
    MPlotPolarSurface plot;
    plot.m_bDrawZeroCells = bDrawZero;
    Fill(plot, {{0.0f, 5.0f}, {2.0f, 9.0f}});
    ASSERT_EQ(plot.m_colorIndices(0, 0), -1);
    CRecordingDC dc;
    plot.Draw(dc);
    EXPECT_EQ(testing::SolidFills(dc).size(), bDrawZero ? 4u : 3u) << bDrawZero;
  }
}

// Two sectors are half circles: sector 0 runs from 270 over north to 90 degrees, sector 1 from 90
// to 270. The samples stand 5 degrees inside the edges and at the middle, so a sector filled on
// the wrong side of its edges fails. Sector 0 also crosses north, where its start angle is larger
// than its end.
TEST_F(PolarSurfaceTest, TwoSectorsFillTheirWholeHalves) {
  Fill(m_plot, {{1.0f}, {2.0f}});
  const std::vector<SDrawRecord> cells = testing::SolidFills(Drawn());
  ASSERT_EQ(cells.size(), 2u);
  const int mid = m_plot.ValueToRadius(5.0f);
  for (const float d : {275.0f, 0.0f, 85.0f}) {
    const SDrawPoint p = m_plot.PixelAt(mid, d);
    EXPECT_TRUE(testing::FilledPixels(cells[0]).Contains(p.x, p.y)) << d;
  }
  for (const float d : {95.0f, 180.0f, 265.0f}) {
    const SDrawPoint p = m_plot.PixelAt(mid, d);
    EXPECT_TRUE(testing::FilledPixels(cells[1]).Contains(p.x, p.y)) << d;
  }
}

// Gives each test a temporary folder of its own and removes it afterwards. The error code overload
// of remove_all keeps a failed clean-up from throwing out of TearDown.
class ClassTableExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = platform::CreateUniqueTempFolder("aeolyte_polar_table");
    ASSERT_FALSE(m_folder.empty());
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  // The file name is appended without a separator, so the folder path has to end in one. EXPECT is
  // used because the fatal ASSERT macros can't stand in a function that returns a value.
  std::string Exported(MPlot& plot) {
    EXPECT_TRUE(plot.ExportDataToTextFile(m_folder + "table.txt"));
    return testing::ReadTextFile(m_folder + "table.txt");
  }

  std::string m_folder;
};

// Units follow a class after a space, except the percent sign, which is joined on, and empty units
// add nothing. Values keep three significant digits: 12.345 becomes 12.3 and 0.01234 becomes
// 0.0123. Larger ones keep their whole part, so 1234.4 gives 1,234. A missing value leaves an
// empty field between its tabs, which keeps the columns aligned.
TEST_F(ClassTableExportTest, TheSurfaceWritesClassesWithTheirUnitsAndThreeDigitValues) {
  struct SCase {
    const char* units;
    const char* firstClass;
  };
  for (const SCase& c : {SCase{"%", "0 - 10%"}, SCase{"m/s", "0 - 10 m/s"}, SCase{"", "0 - 10"}}) {
    MPlotPolarSurface plot;
    plot.GetPolarSettings().m_strTitle = "Shear";
    plot.GetPolarSettings().m_strRadialUnits = c.units;
    plot.m_strTableCornerText = "Bin";
    Fill(plot, {{12.345f, 2.5f}, {0.01234f, kNoValue}, {1234.4f, 7.0f}, {1.0f, 1.0f}});
    // The second line's class is built from the first: the six characters of "0 - 10" are replaced
    // by "10 - 20", and the units after them stay.
    EXPECT_EQ(Exported(plot), std::string("Shear\nBin\tN\tE\tS\tW\n") + c.firstClass +
                                  "\t12.3\t0.0123\t1,234\t1\n" + std::string(c.firstClass).replace(0, 6, "10 - 20") +
                                  "\t2.5\t\t7\t1\n")
        << c.units;
  }
}

// Here the units stand in the title and not after the classes, and the legend title fills the
// corner. Values are rounded to whole numbers, but a small one may keep a decimal: 12.4 gives 12,
// 0.05 gives 0.1 and 0.034 gives 0. With two sectors the headings are the spans of the sectors,
// not compass letters.
TEST_F(ClassTableExportTest, StackedBarsWriteWholeValuesUnderTheTitleWithUnits) {
  MPlotPolarStackedBars plot;
  plot.GetPolarSettings().m_strTitle = "Frequency";
  plot.GetPolarSettings().m_strRadialUnits = "%";
  plot.m_surfaceSettings.m_strLegendTitle = "Speed";
  Fill(plot, {{12.4f, 0.05f}, {0.034f, 1234.0f}});
  EXPECT_EQ(Exported(plot), "Frequency (%)\nSpeed\t270\xC2\xB0 - 90\xC2\xB0\t90\xC2\xB0 - 270\xC2\xB0\n"
            "0 - 10\t12\t0\n10 - 20\t0.1\t1,234\n");
  // The folder in this path doesn't exist, so the file can't be opened and the export must return
  // false.
  EXPECT_FALSE(plot.ExportDataToTextFile(m_folder + "missing/table.txt"));
}

class StackedBarsTest : public ::testing::Test {
 protected:
  const CRecordingDC& Drawn() {
    m_dc.Clear();
    m_plot.Draw(m_dc);
    return m_dc;
  }

  MPlotPolarStackedBars m_plot;
  CRecordingDC m_dc;
};

// Twelve sectors are 30 degrees wide and a bar takes 70 % of that, 21 degrees. The bar at 120
// degrees therefore covers 109.5 to 130.5, which puts 111 and 129 inside and 108 and 132 outside.
// Class 1 stacks on the first 10 and reaches from 10 to 30, so the radius of 20 is its middle.
TEST_F(StackedBarsTest, BarsAreCentredOnTheirSectorsAndStackFromZero) {
  std::vector<std::vector<float>> rows(12, {10.0f, 20.0f});
  rows[3] = {0.0f, 0.0f};
  Fill(m_plot, rows);
  // The radial range is a field of its own and doesn't follow the values, so it is set by hand and
  // the plot refreshed again.
  m_plot.m_fRadialRangeMax = 40.0f;
  m_plot.Refresh();
  const std::vector<SDrawRecord> segments = testing::SolidFills(Drawn());
  ASSERT_EQ(segments.size(), 11u * 2u);  // the empty sector has none
  // Segments are recorded sector by sector and by class within a sector. The empty sector 3 adds
  // none, so sector 4 starts at index 6 and its class 1 is index 7.
  const CDrawRegion east = testing::FilledPixels(segments[2 * 3 + 1]);  // sector 4 (120 degrees), class 1
  const int r = m_plot.ValueToRadius(20.0f);
  for (const float d : {111.0f, 120.0f, 129.0f}) {
    const SDrawPoint p = m_plot.PixelAt(r, d);
    EXPECT_TRUE(east.Contains(p.x, p.y)) << d;
  }
  for (const float d : {108.0f, 132.0f}) {
    const SDrawPoint p = m_plot.PixelAt(r, d);
    EXPECT_FALSE(east.Contains(p.x, p.y)) << d;
  }
  // The second class starts where the first ends.
  const SDrawPoint below = m_plot.PixelAt(m_plot.ValueToRadius(8.0f), 120.0f);
  EXPECT_FALSE(east.Contains(below.x, below.y));
}

// Sector 0 stacks 10, nothing and 5: the last class must run from 10 to 15, as if the missing one
// had length zero. It is the second fill recorded, index 1. Value 12.5 lies inside it and 16 just
// beyond its end. Adding the missing marker to the running radius would throw the segment far off.
TEST_F(StackedBarsTest, AMissingClassLeavesTheRunningRadiusAsItWas) {
  Fill(m_plot, {{10.0f, kNoValue, 5.0f}, {1.0f, 1.0f, 1.0f}});
  m_plot.m_fRadialRangeMax = 20.0f;
  m_plot.Refresh();
  const std::vector<SDrawRecord> segments = testing::SolidFills(Drawn());
  ASSERT_EQ(segments.size(), 2u + 3u);
  const CDrawRegion third = testing::FilledPixels(segments[1]);
  const SDrawPoint inside = m_plot.PixelAt(m_plot.ValueToRadius(12.5f), 0.0f);
  const SDrawPoint beyond = m_plot.PixelAt(m_plot.ValueToRadius(16.0f), 0.0f);
  EXPECT_TRUE(third.Contains(inside.x, inside.y));
  EXPECT_FALSE(third.Contains(beyond.x, beyond.y));
}

// The bar reaches 126 degrees to either side of north, so 120 lies inside and 180 in the gap. The
// radius of 2.5 is the middle of the first segment, 0 to 5.
TEST_F(StackedBarsTest, OneWideBarFillsItsWholeSpanAndClassesTakeSpreadColours) {
  Fill(m_plot, {{5.0f, 5.0f, 5.0f}});
  m_plot.m_fRadialRangeMax = 20.0f;
  m_plot.Refresh();
  const std::vector<SDrawRecord> segments = testing::SolidFills(Drawn());
  ASSERT_EQ(segments.size(), 3u);
  // 70 % of one sector: 252 degrees centred on north.
  const SDrawPoint p = m_plot.PixelAt(m_plot.ValueToRadius(2.5f), 120.0f);
  EXPECT_TRUE(testing::FilledPixels(segments[0]).Contains(p.x, p.y));
  const SDrawPoint gap = m_plot.PixelAt(m_plot.ValueToRadius(2.5f), 180.0f);
  EXPECT_FALSE(testing::FilledPixels(segments[0]).Contains(gap.x, gap.y));
  const int side = m_plot.GetRangeSide();
  // Segments are coloured by class position and not by value, so the three equal values still
  // differ. Three classes spread over the scheme take the indices 0, 20 and 39.
  EXPECT_EQ(segments[0].state.brush.color, m_plot.GetSchemeColor(0, side));
  EXPECT_EQ(segments[1].state.brush.color, m_plot.GetSchemeColor(20, side));
  EXPECT_EQ(segments[2].state.brush.color, m_plot.GetSchemeColor(39, side));
  // The segments' outlines in the grid colour.
  EXPECT_FALSE(testing::RecordsInColor(m_dc, SDrawRecord::EKind::Arc, 0).empty());
}

// Shown is the main switch, and the mode then decides between screen and output. Render stands for
// output and Draw for the screen, so a legend meant for export alone is absent in the third case
// and present in the fourth.
TEST_F(StackedBarsTest, TheScaleStandsBesideTheCircleWhileTheLegendIsAvailable) {
  m_plot.m_surfaceSettings.m_strLegendTitle = "Speed classes";
  struct SCase {
    bool shown;
    int mode;
    bool output;
    bool drawn;
  };
  const SCase cases[] = {{true, MPlotSettings::LEGEND_ALWAYS, false, true},
                         {false, MPlotSettings::LEGEND_ALWAYS, false, false},
                         {true, MPlotSettings::LEGEND_ONLY_ON_EXPORT, false, false},
                         {true, MPlotSettings::LEGEND_ONLY_ON_EXPORT, true, true}};
  for (const SCase& c : cases) {
    m_plot.GetSettings().m_legend.m_bShown = c.shown;
    m_plot.GetSettings().m_legend.m_nMode = c.mode;
    // Fill comes after the legend settings because its Refresh does the layout, where the room for
    // the scale is settled.
    Fill(m_plot, {{5.0f, 5.0f}, {1.0f, 2.0f}});
    CRecordingDC dc;
    if (c.output) {
      m_plot.Render(dc);
    } else {
      m_plot.Draw(dc);
    }
    EXPECT_EQ(testing::FindText(dc, "Speed classes") != nullptr, c.drawn) << c.shown << c.mode << c.output;
    // A hidden scale must also take no width on screen, so that the circle isn't pushed aside for
    // nothing.
    if (!c.output) {
      EXPECT_EQ(m_plot.GetLegendWidth() > 0, c.drawn) << c.shown << c.mode;
    }
  }
}

// One limit makes no class, so the call returns false yet still writes 0 and 1. The variables
// start at -1 to show that they were written.
TEST_F(StackedBarsTest, TheLegendRangeIsTheClassLimits) {
  float lo = -1.0f;
  float hi = -1.0f;
  m_plot.m_aClassLimits = {4.0f};
  EXPECT_FALSE(m_plot.GetDataRange(lo, hi));
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 1.0f);
  m_plot.m_aClassLimits = {0.0f, 3.0f, 7.0f, 25.0f};
  EXPECT_TRUE(m_plot.GetDataRange(lo, hi));
  EXPECT_EQ(hi, 25.0f);
}

// The scripted dialogs make the edit on the copies and then confirm or cancel. Every edit is tried
// first with a cancel, which must leave the plot as it was, and then with a confirm. The edits
// pile up from case to case, which does no harm as each touches a different field.
TEST_F(StackedBarsTest, TheDialogAppliesAnEditOfAUserTextAlone) {
  Fill(m_plot, {{5.0f, 5.0f}, {1.0f, 2.0f}});
  testing::CScriptedPlotDialogs dialogs;
  struct SCase {
    const char* what;
    std::function<void(MPlotPolarSettings&)> edit;
    std::function<bool(const MPlotPolarSettings&)> applied;
  };
  const SCase cases[] = {
      {"title", [](MPlotPolarSettings& s) { s.m_strTitleOverride = "Mine"; },
       [](const MPlotPolarSettings& s) { return s.m_strTitleOverride == "Mine"; }},
      {"heading", [](MPlotPolarSettings& s) { s.m_strCornerHeadingOverride = "Mast"; },
       [](const MPlotPolarSettings& s) { return s.m_strCornerHeadingOverride == "Mast"; }},
      {"units", [](MPlotPolarSettings& s) { s.m_strRadialUnitsOverride = "h"; },
       [](const MPlotPolarSettings& s) { return s.m_strRadialUnitsOverride == "h"; }},
      {"hole", [](MPlotPolarSettings& s) { s.m_nInnerHolePercent = 40; },
       [](const MPlotPolarSettings& s) { return s.m_nInnerHolePercent == 40; }},
  };
  for (const SCase& c : cases) {
    // The edit function captures the current case by reference, so it is set anew for every case.
    dialogs.m_edit = [&](SPlotSettingsCopies& copies) { c.edit(*copies.polar); };
    dialogs.m_bConfirm = false;
    EXPECT_FALSE(m_plot.ShowSettingsDialog()) << c.what;
    EXPECT_FALSE(c.applied(m_plot.GetPolarSettings())) << c.what;
    dialogs.m_bConfirm = true;
    EXPECT_TRUE(m_plot.ShowSettingsDialog()) << c.what;
    EXPECT_TRUE(c.applied(m_plot.GetPolarSettings())) << c.what;
  }
}

// The comparison decides whether a confirmed dialog changes anything, so a field left out of it
// would make an edit of that field alone vanish.
TEST(PolarSettingsGroupTest, TheStackedBarsGroupComparesEveryPartAndTheUserTexts) {
  struct SCase {
    const char* what;
    std::function<void(CSettingsGroupMPlotPolarStackedBars&)> edit;
  };
  const SCase cases[] = {
      {"user title", [](CSettingsGroupMPlotPolarStackedBars& g) { g.m_Polar.m_strTitleOverride = "x"; }},
      {"user heading", [](CSettingsGroupMPlotPolarStackedBars& g) { g.m_Polar.m_strCornerHeadingOverride = "x"; }},
      {"user units", [](CSettingsGroupMPlotPolarStackedBars& g) { g.m_Polar.m_strRadialUnitsOverride = "x"; }},
      {"polar", [](CSettingsGroupMPlotPolarStackedBars& g) { g.m_Polar.m_nBarWidthPercent = 50; }},
      {"grid", [](CSettingsGroupMPlotPolarStackedBars& g) { g.m_Surface.m_bShowGrid = false; }},
      {"legend title", [](CSettingsGroupMPlotPolarStackedBars& g) { g.m_Surface.m_strLegendTitle = "x"; }},
      {"fonts", [](CSettingsGroupMPlotPolarStackedBars& g) { g.m_Plot.m_fontSizes.m_nAxisNumbers = 20; }},
  };
  const CSettingsGroupMPlotPolarStackedBars base;
  EXPECT_TRUE(base == CSettingsGroupMPlotPolarStackedBars(base));
  for (const SCase& c : cases) {
    // Every case starts from a fresh copy, so exactly one field differs from the base.
    CSettingsGroupMPlotPolarStackedBars other = base;
    c.edit(other);
    EXPECT_FALSE(base == other) << c.what;
  }
  // Shaded sectors belong to the window and do not count.
  CSettingsGroupMPlotPolarStackedBars shaded = base;
  // Adding a shaded sector must leave the groups equal, or the dialog would see a change where the
  // user made none.
  shaded.m_Polar.m_shadedSectors.emplace_back();
  EXPECT_TRUE(base == shaded);
}

}  // namespace
}  // namespace plotting
