/*
 * Draws small surfaces into an image or a recording context and checks pixels, fills and lines
 * against the plot's own coordinate conversion. Most tests follow one path: Fill sets a 3 x 2
 * table, SetPlotSize and Refresh lay it out, and DrawForOutput produces the picture to inspect.
 * Because expected positions come from XToPixel and YToPixel after that Refresh, the tests hold no
 * fixed pixel coordinates for the cells. The remaining tests cover stored settings, settings
 * groups and the settings dialog, which is replaced by a scripted one.
 */
#include "plotting/plot_surface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/profile_store.h"
#include "plotting/plot_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace plotting {
namespace {

using platform::ColorRef;
using platform::SDrawRecord;
using testing::CScriptedPlotDialogs;
using testing::PixelAt;

constexpr ColorRef kGrid = platform::MakeColorRef(0, 0, 0);
// The marker colour a new surface has by default. The tests find marker lines by it without
// setting it, so a changed default must be changed here as well.
constexpr ColorRef kMarker = platform::MakeColorRef(180, 61, 63);

// A surface of 3 x 2 classes: x edges 0, 1, 2, 3 and y edges 10, 20, 30,
// the values rising along x and far higher in the upper row.
void Fill(MPlotSurface& plot) {
  plot.m_aXEdges = {0.0f, 1.0f, 2.0f, 3.0f};
  plot.m_aYEdges = {10.0f, 20.0f, 30.0f};
  // Rows come first: two y classes, then three x classes.
  plot.m_values.Resize(2, 3);
  const float values[2][3] = {{1.0f, 2.0f, 3.0f}, {7.0f, 8.0f, 9.0f}};
  for (std::size_t i = 0; i < 2; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      plot.m_values(i, j) = values[i][j];
    }
  }
}

// Pen colour is the only thing that tells grid lines from marker lines in the recording, so a test
// that counts one kind needs a colour no other line uses.
std::vector<SDrawRecord> LinesIn(const platform::CRecordingDC& dc, ColorRef color) {
  std::vector<SDrawRecord> lines;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Line && r.state.pen.color == color) {
      lines.push_back(r);
    }
  }
  return lines;
}

// The fills inside the plot area narrower than it: the cells of tables of
// more than one x class, not the area's own background.
std::vector<SDrawRecord> CellFills(const platform::CRecordingDC& dc, const platform::SPixelRect& plotArea) {
  std::vector<SDrawRecord> fills;
  for (const SDrawRecord& r : dc.GetRecords()) {
    // The left and right limits also keep out fills of the colour scale, which stands to the right
    // of the plot area.
    if (r.eKind == SDrawRecord::EKind::FillRect && r.rect.nLeft >= plotArea.nLeft &&
        r.rect.nRight <= plotArea.nRight && r.rect.Width() < plotArea.Width()) {
      fills.push_back(r);
    }
  }
  return fills;
}

TEST(SurfacePlot, CellsTakeTheSchemeColourOfTheirValueWithTheFirstRowAtTheBottom) {
  MPlotSurface plot;
  Fill(plot);
  // Size and Refresh come before drawing; the pixel conversions used further down rely on this
  // layout too.
  plot.SetPlotSize(400, 300);
  plot.Refresh();
  platform::CImageDC dc(400, 300);
  plot.DrawForOutput(dc);
  const QImage& image = dc.PeekImage();
  platform::CImageDC forOwner(400, 300);
  plot.DrawPlotForOutput(forOwner);
  EXPECT_EQ(forOwner.PeekImage(), image) << "the owners' entry draws the same picture";
  for (std::size_t i = 0; i < 2; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      // Samples the middle of each cell, away from the grid lines that run along the inner edges.
      const int x = (plot.XToPixel(plot.m_aXEdges[j]) + plot.XToPixel(plot.m_aXEdges[j + 1])) / 2;
      const int y = (plot.YToPixel(plot.m_aYEdges[i]) + plot.YToPixel(plot.m_aYEdges[i + 1])) / 2;
      // The expected colour comes from the plot's own lookup, so the loop checks which cell a
      // value lands in and not the palette itself.
      const ColorRef expected = plot.GetLevelColor(plot.ValueToColorIndex(plot.m_values(i, j)), plot.GetRangeSide());
      EXPECT_EQ(PixelAt(image, x, y), expected) << i << "," << j;
    }
  }
  // Row 0 holds the lower y class: the lower half of the plot has the low
  // values' colour.
  EXPECT_GT(plot.YToPixel(10.0f), plot.YToPixel(30.0f));
  // Guards the loop above: if the lowest and highest value shared a colour, cells in the wrong
  // rows could pass unnoticed.
  EXPECT_NE(plot.GetLevelColor(plot.ValueToColorIndex(1.0f), 1), plot.GetLevelColor(plot.ValueToColorIndex(9.0f), 1));
  // The scale stands right of the plot area and spans the values.
  EXPECT_FALSE(plot.IsColorSchemeLegendHidden());
  EXPECT_GE(plot.GetColorSchemeLegendRect().nLeft, plot.GetPlotRect().nRight);
  // The scale may reach beyond the data, so its ends are only required to enclose 1 and 9.
  EXPECT_LE(plot.GetLegendMin(), 1.0f);
  EXPECT_GE(plot.GetLegendMax(), 9.0f);
}

TEST(SurfacePlot, AnAxisWithFewerThanTwoEdgesSpansZeroToOneWithoutCells) {
  struct SCase {
    std::vector<float> xEdges;
    std::vector<float> yEdges;
    float xMin, xMax, yMin, yMax;
    std::size_t cells;
  };
  // The table stays 2 x 3 throughout and only the edges vary. One missing axis leaves no cells, as
  // 2 rows times 0 columns is 0; the last case is the full 2 x 3 = 6.
  const SCase cases[] = {
      {{}, {10, 20, 30}, 0, 1, 10, 30, 0},
      {{5}, {10, 20, 30}, 0, 1, 10, 30, 0},
      {{0, 1, 2, 3}, {10}, 0, 3, 0, 1, 0},
      {{0, 1, 2, 3}, {10, 20, 30}, 0, 3, 10, 30, 6},
  };
  for (const SCase& c : cases) {
    MPlotSurface plot;
    Fill(plot);
    plot.m_aXEdges = c.xEdges;
    plot.m_aYEdges = c.yEdges;
    // Starts at -1, which no case expects, so a range that was not written would be noticed.
    float min = -1;
    float max = -1;
    plot.GetDataXRange(min, max);
    EXPECT_EQ(min, c.xMin);
    EXPECT_EQ(max, c.xMax);
    plot.GetDataYRange(min, max);
    EXPECT_EQ(min, c.yMin);
    EXPECT_EQ(max, c.yMax);
    plot.m_surfaceSettings.m_bShowGrid = false;
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.DrawForOutput(dc);
    EXPECT_EQ(CellFills(dc, plot.GetPlotRect()).size(), c.cells) << c.xEdges.size() << " " << c.yEdges.size();
  }
}

TEST(SurfacePlot, ATableSmallerThanItsEdgesDrawsWhatItHas) {
  MPlotSurface plot;
  Fill(plot);
  plot.SetPlotSize(400, 300);
  plot.Refresh();
  // No Refresh follows, so five x edges ask for four columns while the colour indices still have
  // three. DrawCells takes the smaller count, 3.
  plot.m_aXEdges.push_back(4.0f);  // the owner's table no longer matches
  platform::CRecordingDC dc;
  EXPECT_NO_THROW(plot.DrawForOutput(dc));
}

TEST(SurfacePlot, MarkerLinesNeedTwoValuesAndStayOffThePlotAreaEdges) {
  struct SCase {
    std::vector<float> xMarkers;
    std::vector<float> yMarkers;
    std::vector<int> columns;  // of the vertical lines drawn
    std::vector<int> rows;     // of the horizontal lines drawn
  };
  // Laid out with the same table and size as the plots under test, so its pixel positions can
  // serve as their expected ones.
  MPlotSurface probe;
  Fill(probe);
  probe.SetPlotSize(400, 300);
  probe.Refresh();
  // In order: one marker per axis draws nothing; of 0, 1.5 and 3 only 1.5 is drawn, since 0 and 3
  // lie on the area's borders; the same for y with 25; and last, both axes with two inner markers
  // each. The second and third cases also show that an axis without markers does not hold back the
  // other.
  const SCase cases[] = {
      {{1.5f}, {15.0f}, {}, {}},
      {{0.0f, 1.5f, 3.0f}, {}, {probe.XToPixel(1.5f)}, {}},
      {{}, {10.0f, 25.0f, 30.0f}, {}, {probe.YToPixel(25.0f)}},
      {{1.0f, 2.0f}, {15.0f, 25.0f}, {probe.XToPixel(1.0f), probe.XToPixel(2.0f)},
       {probe.YToPixel(15.0f), probe.YToPixel(25.0f)}},
  };
  for (const SCase& c : cases) {
    MPlotSurface plot;
    Fill(plot);
    plot.m_aXMarkers = c.xMarkers;
    plot.m_aYMarkers = c.yMarkers;
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.DrawForOutput(dc);
    std::vector<int> columns;
    std::vector<int> rows;
    const platform::SPixelRect& area = plot.GetPlotRect();
    for (const SDrawRecord& line : LinesIn(dc, kMarker)) {
      // The default marker width. The recorded pen carries it with each line.
      EXPECT_EQ(line.state.pen.nWidth, 3);
      const platform::SDrawPoint& a = line.points[0];
      const platform::SDrawPoint& b = line.points[1];
      // Equal x at both ends means a vertical line, which belongs to the x markers. It must
      // overhang the area by 4 pixels above and below; a horizontal one does so left and right.
      if (a.x == b.x) {
        columns.push_back(a.x);
        EXPECT_EQ(a.y, area.nTop - 4);
        EXPECT_EQ(b.y, area.nBottom + 4);
      } else {
        rows.push_back(a.y);
        EXPECT_EQ(a.x, area.nLeft - 4);
        EXPECT_EQ(b.x, area.nRight + 4);
      }
    }
    // The lines are recorded in the order of the markers, so the comparison covers order as well
    // as number.
    EXPECT_EQ(columns, c.columns) << c.xMarkers.size();
    EXPECT_EQ(rows, c.rows) << c.yMarkers.size();
  }
}

TEST(SurfacePlot, TheGridSwitchRemovesOnlyTheInnerEdgeLines) {
  for (bool bGrid : {true, false}) {
    MPlotSurface plot;
    Fill(plot);
    // Lie between the edges 1, 2 and 3, so marker lines and grid lines do not fall on the same
    // columns.
    plot.m_aXMarkers = {1.5f, 2.5f};
    plot.m_surfaceSettings.m_bShowGrid = bGrid;
    // Differs from the marker colour, so LinesIn can separate the two kinds.
    plot.m_surfaceSettings.m_crGrid = testing::kGreen;
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.DrawForOutput(dc);
    const std::vector<SDrawRecord> grid = LinesIn(dc, testing::kGreen);
    // Cells and marker lines are counted in both passes, which shows that the switch leaves them
    // alone.
    EXPECT_EQ(CellFills(dc, plot.GetPlotRect()).size(), 6u);
    EXPECT_EQ(LinesIn(dc, kMarker).size(), 2u);
    if (!bGrid) {
      EXPECT_TRUE(grid.empty());
      continue;
    }
    // Two inner x edges, one inner y edge, across the whole table.
    ASSERT_EQ(grid.size(), 3u);
    // DrawGrid draws the vertical lines first, from left to right and each from the top down, and
    // the horizontal ones after them. Hence indices 0 and 1 are x = 1 and x = 2, and index 2 is y
    // = 20.
    EXPECT_EQ(grid[0].points[0].x, plot.XToPixel(1.0f));
    EXPECT_EQ(grid[0].points[0].y, plot.YToPixel(30.0f));
    EXPECT_EQ(grid[0].points[1].y, plot.YToPixel(10.0f));
    EXPECT_EQ(grid[1].points[0].x, plot.XToPixel(2.0f));
    EXPECT_EQ(grid[2].points[0].y, plot.YToPixel(20.0f));
    EXPECT_EQ(grid[2].points[0].x, plot.XToPixel(0.0f));
    EXPECT_EQ(grid[2].points[1].x, plot.XToPixel(3.0f));
  }
  // The default grid colour is black.
  EXPECT_EQ(MPlotSurfaceSettings().m_crGrid, kGrid);
}

TEST(SurfacePlot, TheMissingValueCountsInTheLegendRangeLikeAnyValue) {
  MPlotSurface plot;
  Fill(plot);
  // No Refresh is needed, because GetDataRange reads the values directly. The result is a minimum
  // of -999999, so an owner that stores this value stretches the colour scale down to it.
  plot.m_values(0, 0) = -999999.0f;
  float min = 0;
  float max = 0;
  ASSERT_TRUE(plot.GetDataRange(min, max));
  EXPECT_EQ(min, -999999.0f);
  EXPECT_EQ(max, 9.0f);
}

TEST(SurfacePlot, TheScaleGoesWhenThePlotAreaWouldBeTooSmall) {
  struct SCase {
    int width, height;
    bool hidden;
  };
  // One plot with enough room, then one too narrow and one too low; either dimension alone is
  // enough to hide the scale.
  const SCase cases[] = {{400, 300, false}, {130, 300, true}, {400, 60, true}};
  for (const SCase& c : cases) {
    MPlotSurface plot;
    Fill(plot);
    plot.SetPlotSize(c.width, c.height);
    plot.Refresh();
    EXPECT_EQ(plot.IsColorSchemeLegendHidden(), c.hidden) << c.width << "x" << c.height;
    // The width reserved is the scale's own plus 6 pixels, and 0 when hidden, which gives the
    // space back to the plot area.
    EXPECT_EQ(plot.GetLegendWidth(), c.hidden ? 0 : plot.GetColorSchemeLegendWidth() + 6);
    if (c.hidden) {
      // Without the scale the plot area is wider, not the scale squeezed.
      EXPECT_EQ(plot.GetPlotRect().nRight, plot.GetRegionRect().nRight - plot.GetRightMargin());
    }
  }
}

TEST(SurfacePlot, TheDataExportAnswersFalseAndWritesNothing) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "aeolyte_surface_export.txt";
  // Removes a leftover from an earlier run, which would otherwise make the check for a missing
  // file fail.
  std::filesystem::remove(path);
  MPlotSurface plot;
  Fill(plot);
  plot.Refresh();
  EXPECT_FALSE(plot.ExportDataToTextFile(path.string()));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SurfacePlot, TheSchemeAndTheGridSwitchAreKeptInTheProfile) {
  // Declared before the plots and so destroyed after them, which keeps the profile available while
  // a named plot saves itself in its destructor.
  ui::testing::CTestApplicationServices services;
  {
    MPlotSurface plot;
    // The name comes before the changes. It makes the destructor save, and setting it also loads
    // stored values, which could overwrite changes made earlier.
    plot.SetSettingsName("Surface");
    plot.GetSettings().m_nColorScheme = 3;
    plot.GetSettings().m_bInvertedScheme = true;
    plot.m_surfaceSettings.m_bShowGrid = false;
  }  // saved as the plot goes
  platform::CProfileStore& profile = services.Profile();
  // The fallback -1 tells an entry that was never written from a stored 0, which matters most for
  // ShowGrid below.
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\Surface", "ColorScheme", -1), 3);
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\Surface", "InvertColorScheme", -1), 1);
  EXPECT_EQ(profile.ReadProfileInt("PlotSettings\\Surface", "ShowGrid", -1), 0);
  MPlotSurface loaded;
  // Nothing else triggers the load: giving the name is enough to bring the stored values in.
  loaded.SetSettingsName("Surface");
  EXPECT_EQ(loaded.GetSettings().m_nColorScheme, 3);
  EXPECT_TRUE(loaded.GetSettings().m_bInvertedScheme);
  EXPECT_FALSE(loaded.m_surfaceSettings.m_bShowGrid);
  // A stored 2 is not on; a missing value keeps what the plot has.
  profile.WriteProfileInt("PlotSettings\\Other", "InvertColorScheme", 2);
  MPlotSurface other;
  // Set before the name, so the load runs afterwards and finds no ColorScheme entry. The 2 must
  // survive it.
  other.GetSettings().m_nColorScheme = 2;
  other.SetSettingsName("Other");
  EXPECT_FALSE(other.GetSettings().m_bInvertedScheme);
  EXPECT_EQ(other.GetSettings().m_nColorScheme, 2);
  EXPECT_TRUE(other.m_surfaceSettings.m_bShowGrid);
}

TEST(SurfacePlot, ASettingsGroupCarriesTheLookAndKeepsThePlotsDefaultTexts) {
  MPlotSurface source;
  source.GetSettings().m_nColorScheme = 4;
  source.GetSettings().m_crBackground = testing::kBlue;
  // This default text goes into the group as well, but the target must not take it over; the
  // user's text for the x title must arrive.
  source.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Source";
  source.GetRectangularSettings().m_astrUserTexts[TEXT_X_TITLE] = "Mine";
  source.GetRectangularSettings().xAxis.fixedMinimum = true;
  source.m_surfaceSettings.m_strLegendTitle = "Frequency";
  source.m_surfaceSettings.m_strNoteText = "note";
  source.m_surfaceSettings.m_crMarkerLine = testing::kGreen;
  source.m_surfaceSettings.m_nMarkerLineWidth = 5;
  const CSettingsGroupMPlotSurface group = source.GetSettingsGroup();

  MPlotSurface target;
  Fill(target);
  target.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Target";
  // The target was never refreshed before this call. The group's application lays it out itself,
  // so the table is filled beforehand.
  target.ApplySettingsGroup(group);
  EXPECT_EQ(target.GetSettings().m_nColorScheme, 4);
  EXPECT_EQ(target.GetSettings().m_crBackground, testing::kBlue);
  EXPECT_EQ(target.GetTitle(), "Target");
  EXPECT_EQ(target.GetRectangularSettings().GetText(TEXT_X_TITLE), "Mine");
  EXPECT_TRUE(target.GetRectangularSettings().xAxis.fixedMinimum);
  EXPECT_EQ(target.m_surfaceSettings.m_strLegendTitle, "Frequency");
  EXPECT_EQ(target.m_surfaceSettings.m_strNoteText, "note");
  EXPECT_EQ(target.m_surfaceSettings.m_crMarkerLine, testing::kGreen);
  EXPECT_EQ(target.m_surfaceSettings.m_nMarkerLineWidth, 5);
  EXPECT_EQ(target.GetColorSchemeLegendTitle(), "Frequency");  // laid out again

  // A copied group keeps its own font presets.
  CSettingsGroupMPlotSurface edited = group;
  // An empty list makes the difference visible: a copy that took the presets along would be empty
  // too, but it has as many as a newly made group.
  edited.m_Plot.m_fontPresets.clear();
  const CSettingsGroupMPlotSurface copy(edited);
  EXPECT_EQ(copy.m_Plot.m_fontPresets.size(), CSettingsGroupMPlotSurface().m_Plot.m_fontPresets.size());
  EXPECT_EQ(copy.m_Surface.m_strLegendTitle, "Frequency");
}

TEST(SurfacePlot, TheSettingsDialogAppliesOnOkAndChangesNothingOnCancel) {
  for (bool bConfirm : {false, true}) {
    // Made anew in each pass, so the count of dialogs shown starts again and the replacement is
    // gone once the loop ends.
    CScriptedPlotDialogs dialogs;
    dialogs.m_bConfirm = bConfirm;
    std::vector<std::string> schemeNames;
    // Stands in for the user's editing. An ASSERT that fails in here leaves only this lambda, not
    // the whole test.
    dialogs.m_edit = [&](SPlotSettingsCopies& copies) {
      ASSERT_TRUE(copies.surface.has_value());
      ASSERT_TRUE(copies.rectangular.has_value());
      schemeNames = copies.colorSchemeNames;
      copies.surface->m_bShowGrid = false;
      copies.surface->m_strLegendTitle = "Edited";
      copies.general.m_nColorScheme = 1;
      // Edits a default text on purpose. Even after OK the plot keeps its own, so the title below
      // is the same in both passes.
      copies.rectangular->m_astrDefaultTexts[TEXT_TITLE] = "Dialog";
    };
    MPlotSurface plot;
    Fill(plot);
    plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Plot";
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    EXPECT_EQ(plot.ShowSettingsDialog(), bConfirm);
    EXPECT_EQ(dialogs.m_nSettingsDialogs, 1);
    EXPECT_FALSE(schemeNames.empty());
    // The grid starts switched on and the edit switches it off, so it stays on exactly when the
    // dialog was cancelled.
    EXPECT_EQ(plot.m_surfaceSettings.m_bShowGrid, !bConfirm);
    EXPECT_EQ(plot.m_surfaceSettings.m_strLegendTitle, bConfirm ? "Edited" : "");
    EXPECT_EQ(plot.GetSettings().m_nColorScheme, bConfirm ? 1 : 0);
    EXPECT_EQ(plot.GetTitle(), "Plot");
  }
  MPlotSurface plot;
  EXPECT_FALSE(plot.ShowSettingsDialog());  // no dialog installed
}

}  // namespace
}  // namespace plotting
