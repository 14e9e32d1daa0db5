/*
 * Checks the rose mostly through the drawing calls it leaves in a CRecordingDC, picked out by kind
 * and colour, which is why series compared within a test usually get different colours. RoseTest
 * holds a rose of 400 by 400 and one recorder; a test adds series, edits their records in place
 * and then calls Drawn to draw afresh. Other tests read back an exported text file, or script the
 * settings dialog through a hook. The last one builds a real window with a legend and clicks in
 * it, so it needs a running QApplication.
 */
#include "plotting/plot_polar_rose.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::CRecordingDC;
using platform::SDrawRecord;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

std::vector<float> Sectors(std::size_t n, float value) { return std::vector<float>(n, value); }

// The position of the first record in the colour and kind; -1 without.
int FirstIndex(const CRecordingDC& dc, platform::ColorRef color, SDrawRecord::EKind eKind) {
  const std::vector<SDrawRecord>& records = dc.GetRecords();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Either tool may carry the colour: a line has it in the pen, a filled area in the brush.
    if (records[i].eKind == eKind && (records[i].state.pen.color == color || records[i].state.brush.color == color)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

class RoseTest : public ::testing::Test {
 protected:
  void SetUp() override { m_rose.SetPlotSize(400, 400); }

  // Writes straight into the record, with no redraw, so it takes effect at the next Drawn.
  void SetStyle(std::size_t i, ERoseStyle eStyle) { m_rose.GetRoseSettings().m_channels[i].m_eSeriesKind = eStyle; }

  // Returns the fixture's own recorder, so a second call overwrites what an earlier reference
  // showed.
  const CRecordingDC& Drawn() {
    m_dc.Clear();
    m_rose.Draw(m_dc);
    return m_dc;
  }

  MPlotRose m_rose;
  CRecordingDC m_dc;
};

TEST_F(RoseTest, AnEmptyRoseDrawsTheGridOfSixteenSectors) {
  // With no series, GetMinimum and GetMaximum return their starting values.
  EXPECT_EQ(m_rose.GetRadialMinimum(), 0.0f);
  EXPECT_EQ(m_rose.GetRadialMaximum(), 1.0f);
  const CRecordingDC& dc = Drawn();
  std::size_t spokes = 0;
  for (const SDrawRecord& r : dc.GetRecords()) {
    // Spokes are told from other lines by their dotted pen in the spoke colour. The 16 expected
    // below is the sector count DrawPolarData falls back on without series.
    spokes += r.eKind == SDrawRecord::EKind::Line && r.state.pen.eStyle == platform::EPenStyle::Dot &&
                      r.state.pen.color == m_rose.GetPolarSettings().m_crSpoke
                  ? 1
                  : 0;
    EXPECT_NE(r.eKind, SDrawRecord::EKind::Pie);
    EXPECT_NE(r.eKind, SDrawRecord::EKind::FillRegion);
  }
  EXPECT_EQ(spokes, 16u);
  EXPECT_EQ(m_rose.GetRadialMin(), 0.0f);
  EXPECT_GE(m_rose.GetRadialMax(), 1.0f);
}

TEST_F(RoseTest, ASingleValueDrawsACircleWhateverItsStyleAndAMissingOneNothing) {
  // Fixing the axis end at 10 keeps the radius for 5 from depending on automatic scaling.
  m_rose.GetPolarSettings().m_radialAxis.fixedMaximum = true;
  m_rose.GetPolarSettings().m_radialAxis.maximum = 10.0f;
  m_rose.AddSeries({5.0f}, kRed, "One", true);
  for (const ERoseStyle eStyle : {ROSE_MARKERS, ROSE_AREA, ROSE_BARS, ROSE_LINE}) {
    SetStyle(0, eStyle);
    const CRecordingDC& dc = Drawn();
    const std::vector<SDrawRecord> circles = testing::RecordsInColor(dc, SDrawRecord::EKind::Ellipse, kRed);
    ASSERT_EQ(circles.size(), 1u) << eStyle;
    const int r = m_rose.ValueToRadius(5.0f);
    // The rectangle reaches r to each side of the centre, hence a width of 2 * r.
    EXPECT_EQ(circles[0].rect.Width(), 2 * r) << eStyle;
    EXPECT_EQ(circles[0].state.brush.eKind, platform::EBrushKind::Null);
    EXPECT_EQ(circles[0].state.pen.nWidth, 2);
  }
  MPlotRose missing;
  missing.SetPlotSize(400, 400);
  missing.AddSeries({MPlotPolar::kMissing}, kBlue, "Gap", true);
  CRecordingDC dc;
  missing.Draw(dc);
  // DrawSeries returns on the missing value before it selects a pen, so nothing blue is drawn as
  // an ellipse.
  EXPECT_TRUE(testing::RecordsInColor(dc, SDrawRecord::EKind::Ellipse, kBlue).empty());
}

TEST_F(RoseTest, ShownBarSeriesShareEachSectorAndAHiddenOneTakesNoSlot) {
  m_rose.AddSeries(Sectors(12, 4.0f), kRed, "A", true);
  // The hidden series sits between the two shown ones, so a slot wrongly kept for it would shift
  // or narrow the others.
  m_rose.AddSeries(Sectors(12, 5.0f), kGreen, "B", false);
  m_rose.AddSeries(Sectors(12, 3.0f), kBlue, "C", true);
  for (std::size_t i = 0; i < 3; ++i) {
    SetStyle(i, ROSE_BARS);
  }
  SetStyle(2, ROSE_OUTLINED_BARS);
  const CRecordingDC& dc = Drawn();
  const std::vector<SDrawRecord> red = testing::RecordsInColor(dc, SDrawRecord::EKind::Pie, kRed);
  const std::vector<SDrawRecord> blue = testing::RecordsInColor(dc, SDrawRecord::EKind::Pie, kBlue);
  ASSERT_EQ(red.size(), 12u);
  ASSERT_EQ(blue.size(), 12u);
  EXPECT_TRUE(testing::RecordsInColor(dc, SDrawRecord::EKind::Pie, kGreen).empty());
  // Sector 0: A from -15 to 0 degrees, C from 0 to 15 with a black outline.
  const int ra = m_rose.ValueToRadius(4.0f);
  const int rc = m_rose.ValueToRadius(3.0f);
  // Twelve sectors are 30 degrees wide, and two shown series get 15 each; three slots would make
  // them 10. For these pies points[1] is the start of the arc and points[0] its end.
  EXPECT_EQ(red[0].points[1].x, m_rose.PixelAt(ra, -15.0f).x);
  EXPECT_EQ(red[0].points[0].x, m_rose.PixelAt(ra, 0.0f).x);
  EXPECT_EQ(blue[0].points[1].x, m_rose.PixelAt(rc, 0.0f).x);
  EXPECT_EQ(blue[0].points[0].x, m_rose.PixelAt(rc, 15.0f).x);
  // Plain bars are edged in their own colour, outlined ones in black.
  EXPECT_EQ(red[0].state.pen.color, kRed);
  EXPECT_EQ(blue[0].state.pen.color, platform::kBlack);
}

TEST_F(RoseTest, LinesAndMarkersLieOverAreasAndBarsWhateverTheOrder) {
  // The line is added before the area on purpose: drawing simply in series order would put the
  // area on top of it.
  m_rose.AddSeries(Sectors(8, 4.0f), kRed, "Line", true);
  m_rose.AddSeries(Sectors(8, 5.0f), kGreen, "Area", true);
  m_rose.AddSeries(Sectors(8, 3.0f), kBlue, "Markers", true);
  SetStyle(1, ROSE_AREA);
  SetStyle(2, ROSE_MARKERS);
  const CRecordingDC& dc = Drawn();
  const int area = FirstIndex(dc, kGreen, SDrawRecord::EKind::FillRegion);
  const int line = FirstIndex(dc, kRed, SDrawRecord::EKind::Line);
  const int marker = FirstIndex(dc, kBlue, SDrawRecord::EKind::Polygon);  // diamonds
  ASSERT_GE(area, 0);
  ASSERT_GE(line, 0);
  ASSERT_GE(marker, 0);
  EXPECT_LT(area, line);
  EXPECT_LT(area, marker);
  // The closed line's eight segments and the legend's sample.
  EXPECT_EQ(testing::RecordsInColor(dc, SDrawRecord::EKind::Line, kRed).size(), 9u);
}

TEST_F(RoseTest, HiddenSeriesLeaveTheRadialRange) {
  m_rose.AddSeries(Sectors(8, 4.0f), kRed, "Small", true);
  // Adding a shown series lays the rose out again as a square.
  EXPECT_EQ(m_rose.GetPlotRect().Width(), m_rose.GetPlotRect().Height());
  // Four values beside a series of eight: the range spans both, whatever their sector counts. The
  // missing value must not count, so the minimum expected below is 1.
  m_rose.AddSeries({1.0f, 30.0f, 2.0f, MPlotPolar::kMissing}, kGreen, "Large", true);
  m_rose.RecomputeRadialRange();
  EXPECT_GE(m_rose.GetRadialMax(), 30.0f);
  EXPECT_EQ(m_rose.GetRadialMinimum(), 1.0f);
  // Hiding alone does not refresh the range, hence the explicit call after it. Only the 4s are
  // left to count.
  m_rose.SetSeriesShown(1, false);
  m_rose.RecomputeRadialRange();
  EXPECT_LT(m_rose.GetRadialMax(), 10.0f);
  EXPECT_EQ(m_rose.GetRadialMinimum(), 4.0f);
  EXPECT_EQ(m_rose.GetShownOrder(), (std::vector<std::size_t>{0}));
  // Shown again: last in the shown order.
  m_rose.SetSeriesShown(1, true);
  // Series 0 drops out of the order and comes back at its end, behind series 1.
  m_rose.SetSeriesShown(0, false);
  m_rose.SetSeriesShown(0, true);
  EXPECT_EQ(m_rose.GetShownOrder(), (std::vector<std::size_t>{1, 0}));
}

TEST_F(RoseTest, TheExportWritesOneTablePerSectorCountOfTheShownSeries) {
  // Has to come before AddSeries, which copies the radial units into each new record.
  m_rose.GetPolarSettings().m_strRadialUnits = "%";
  m_rose.AddSeries({1.0f, 2.5f, MPlotPolar::kMissing, 10.0f}, kRed, "A", true);
  m_rose.AddSeries({0.5f, 0.25f}, kGreen, "B", true);
  m_rose.AddSeries({7.0f, 7.0f, 7.0f, 7.0f}, kBlue, "Hidden", false);
  m_rose.AddSeries({100.0f, 200.0f, 300.0f, 400.0f}, kBlue, "C", true);
  // Empty units leave the heading without brackets, as for B below.
  m_rose.GetRoseSettings().m_channels[1].m_sUnits.clear();
  // The auxiliary text takes the place of the "%" in C's heading.
  m_rose.GetRoseSettings().m_channels[3].m_sAuxiliaryText = "m/s";
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_rose_export");
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(m_rose.ExportDataToTextFile(folder + "rose.txt"));
  // The first group holds series 0, 2 and 3, with no column for the hidden one. A reaches 10 and
  // so gets 2 decimals, C reaches 400 and gets 1, B reaches 0.5 and gets 4. The two tabs in a row
  // mark A's missing value.
  EXPECT_EQ(testing::ReadTextFile(folder + "rose.txt"),
            "Direction Sector Midpoint (\xC2\xB0)\tA (%)\tC (m/s)\n"
            "0.0\t1.00\t100.0\n"
            "90.0\t2.50\t200.0\n"
            "180.0\t\t300.0\n"
            "270.0\t10.00\t400.0\n"
            "Direction Sector Midpoint (\xC2\xB0)\tB\n"
            "0.0\t0.5000\n"
            "180.0\t0.2500\n");
  // An ofstream does not create folders, so opening the file fails.
  EXPECT_FALSE(m_rose.ExportDataToTextFile(folder + "missing/rose.txt"));
  std::error_code error;
  // The overload with an error code keeps a failed clean-up from throwing.
  std::filesystem::remove_all(folder, error);
}

TEST_F(RoseTest, SavedStylesReturnAfterARebuild) {
  m_rose.AddSeries(Sectors(4, 1.0f), kRed, "A", true);
  m_rose.AddSeries(Sectors(4, 2.0f), kGreen, "B", true);
  // A copy, since ClearData empties the rose's own list.
  MPlotRoseSettings saved = m_rose.GetRoseSettings();
  // The styles differ while the widths agree, which the second half needs to tell inherited
  // properties from kept ones.
  saved.m_channels[0].m_eSeriesKind = ROSE_AREA;
  saved.m_channels[0].m_iLineWidth = 4;
  saved.m_channels[0].m_sLabel = "Mine";
  saved.m_channels[1].m_eSeriesKind = ROSE_BARS;
  saved.m_channels[1].m_iLineWidth = 4;
  // Whether a series stands without data is the new rose's own, never the
  // saved looks'.
  saved.m_channels[1].m_bStandsWithoutData = true;

  // As many series: by position, names and colours from the new ones.
  m_rose.ClearData();
  m_rose.AddSeries(Sectors(4, 1.0f), kBlue, "X", true);
  m_rose.AddSeries(Sectors(4, 2.0f), kBlue, "Y", true);
  m_rose.SetRoseSettings(saved);
  const std::vector<CChannelPropertiesMPlotRose>& same = m_rose.GetRoseSettings().m_channels;
  EXPECT_EQ(same[0].m_eSeriesKind, ROSE_AREA);
  EXPECT_EQ(same[0].m_sName, "X");
  EXPECT_EQ(same[0].m_sLabel, "Mine");
  EXPECT_EQ(same[0].m_crDefaultColor, kBlue);
  EXPECT_EQ(same[1].m_eSeriesKind, ROSE_BARS);
  EXPECT_FALSE(same[1].m_bStandsWithoutData);

  // Other counts: by display name; the others take what all saved agree
  // on (the width), not what they differ in (the style).
  m_rose.ClearData();
  // Three series against two saved records rule out matching by position. "B" matches a name,
  // "Mine" the label set on the first saved record, and "New" nothing.
  m_rose.AddSeries(Sectors(4, 1.0f), kBlue, "B", true);
  m_rose.AddSeries(Sectors(4, 1.0f), kBlue, "New", true);
  m_rose.AddSeries(Sectors(4, 1.0f), kBlue, "Mine", true);
  m_rose.GetRoseSettings().m_channels[2].m_bStandsWithoutData = true;
  m_rose.SetRoseSettings(saved);
  const std::vector<CChannelPropertiesMPlotRose>& named = m_rose.GetRoseSettings().m_channels;
  EXPECT_EQ(named[0].m_eSeriesKind, ROSE_BARS);
  EXPECT_EQ(named[0].m_crDefaultColor, kGreen);  // the saved record as a whole
  EXPECT_EQ(named[1].m_eSeriesKind, ROSE_LINE);
  EXPECT_EQ(named[1].m_iLineWidth, 4);
  EXPECT_EQ(named[2].m_eSeriesKind, ROSE_AREA);  // matched by the user's name
  EXPECT_FALSE(named[0].m_bStandsWithoutData);
  EXPECT_TRUE(named[2].m_bStandsWithoutData);

  // An empty saved list returns early, so the bars taken over above must remain.
  m_rose.SetRoseSettings(MPlotRoseSettings());
  EXPECT_EQ(m_rose.GetRoseSettings().m_channels[0].m_eSeriesKind, ROSE_BARS);
}

TEST_F(RoseTest, VisibilityFollowsTheDisplayName) {
  m_rose.AddSeries(Sectors(4, 1.0f), kRed, "A", true);
  m_rose.AddSeries(Sectors(4, 2.0f), kGreen, "B", false);
  m_rose.AddSeries(Sectors(4, 3.0f), kBlue, "C", true);
  // The label takes over from the name in GetText, so the entry is filed under "Renamed" and none
  // under "C".
  m_rose.GetRoseSettings().m_channels[2].m_sLabel = "Renamed";
  const MPlotVisibilitySettings visibility = m_rose.GetVisibilitySettings();
  EXPECT_TRUE(visibility.IsShown("A"));
  EXPECT_FALSE(visibility.IsShown("B"));
  EXPECT_TRUE(visibility.IsShown("Renamed"));
  EXPECT_FALSE(visibility.HasEntry("C"));

  MPlotVisibilitySettings wanted;
  // Both switches are the reverse of the present ones, so each entry has to cause a change.
  wanted.m_shown = {{"A", false}, {"B", true}};
  m_rose.ApplyVisibilitySettings(wanted);
  EXPECT_FALSE(m_rose.IsSeriesShown(0));
  EXPECT_TRUE(m_rose.IsSeriesShown(1));
  EXPECT_TRUE(m_rose.IsSeriesShown(2));  // no entry: unchanged
}

TEST_F(RoseTest, ExportLineWidthsScaleWhileRenderingOnly) {
  m_rose.AddSeries(Sectors(8, 4.0f), kRed, "Line", true);
  m_rose.GetRoseSettings().m_channels[0].m_iLineWidth = 3;
  MPlotExportSettings record = m_rose.MakeExportImageSettings();
  record.m_fLineWidthFactor = 0.5f;
  CRecordingDC dc;
  m_rose.RenderWithSettings(dc, record);
  const std::vector<SDrawRecord> lines = testing::RecordsInColor(dc, SDrawRecord::EKind::Line, kRed);
  ASSERT_FALSE(lines.empty());
  // 3 * 0.5 is 1.5, cut to 1 by the cast. The stored width checked next shows that the record was
  // put back.
  EXPECT_EQ(lines[0].state.pen.nWidth, 1);
  EXPECT_EQ(m_rose.GetRoseSettings().m_channels[0].m_iLineWidth, 3);
}

TEST_F(RoseTest, TheSettingsDialogTakesBackLooksAndNothingOnCancel) {
  m_rose.AddSeries(Sectors(8, 4.0f), kRed, "Line", true);
  m_rose.RecomputeRadialRange();
  testing::CScriptedPlotDialogs dialogs;
  float shownMaximum = 0.0f;
  // Stands in for the user: it notes the axis maximum the dialog is given, then edits the copies.
  dialogs.m_edit = [&](SPlotSettingsCopies& copies) {
    shownMaximum = copies.polar->m_radialAxis.maximum;
    copies.rose->m_channels[0].m_eSeriesKind = ROSE_BARS;
    copies.polar->m_nInnerHolePercent = 40;
  };
  // The edit still runs on cancel, so this shows that changed copies are dropped rather than
  // applied.
  dialogs.m_bConfirm = false;
  EXPECT_FALSE(m_rose.ShowSettingsDialog());
  EXPECT_EQ(m_rose.GetRoseSettings().m_channels[0].m_eSeriesKind, ROSE_LINE);
  EXPECT_EQ(shownMaximum, m_rose.GetRadialMax());
  dialogs.m_bConfirm = true;
  EXPECT_TRUE(m_rose.ShowSettingsDialog());
  EXPECT_EQ(m_rose.GetRoseSettings().m_channels[0].m_eSeriesKind, ROSE_BARS);
  EXPECT_EQ(m_rose.GetPolarSettings().m_nInnerHolePercent, 40);
  // The hole is a percentage of the outer radius in integer arithmetic, so the expected value
  // divides last.
  EXPECT_EQ(m_rose.GetInnerRadius(), m_rose.GetOuterRadius() * 40 / 100);
}

TEST(RoseWithLegendTest, OnlySeriesInTheRoseUnitsCanBeSwitchedAndHidingRescalesAtOnce) {
  QWidget parent;
  parent.resize(500, 400);
  MPlotRoseWithLegend window;
  MPlotRose& rose = window.GetRose();
  // Each series takes the axis units in force when it is added, so switching them between the
  // calls gives two series in "m/s" and one in "%".
  rose.GetPolarSettings().m_strRadialUnits = "m/s";
  rose.AddSeries(Sectors(8, 4.0f), kRed, "Speed", true);
  rose.AddSeries(Sectors(8, 40.0f), kGreen, "Gust", true);
  rose.GetPolarSettings().m_strRadialUnits = "%";
  rose.AddSeries(Sectors(8, 12.0f), kBlue, "Frequency", false);
  window.Create(&parent, {0, 0, 500, 400});
  window.CreateLegendButtons();
  window.RecalcLayout();
  parent.show();
  window.UpdateScrollButtons();
  // The axis now reads "%": only the last series matches it.
  EXPECT_FALSE(window.GetLegendButton(0)->isEnabled());
  // This series is hidden, yet its button is enabled: the units decide, not the switch.
  EXPECT_TRUE(window.GetLegendButton(2)->isEnabled());
  EXPECT_FALSE(rose.toolTip().isEmpty());
  rose.GetPolarSettings().m_strRadialUnits = "m/s";
  rose.RecomputeRadialRange();
  // The buttons are brought up to date here, after the axis units were changed directly in the
  // settings.
  window.UpdateScrollButtons();
  EXPECT_GE(rose.GetRadialMax(), 40.0f);
  QCheckBox* pGust = window.GetLegendButton(1);
  // The click lands 6 pixels from the left edge, to hit the check box's indicator rather than
  // empty space beside the text.
  QTest::mouseClick(pGust, Qt::LeftButton, Qt::NoModifier, QPoint(6, pGust->height() / 2));
  EXPECT_FALSE(rose.IsSeriesShown(1));
  // No recompute is called after the click: the window itself has to refresh the range, leaving
  // only the 4s.
  EXPECT_LT(rose.GetRadialMax(), 10.0f);
  EXPECT_TRUE(window.GetLegendButton(0)->isEnabled());
  EXPECT_FALSE(window.GetLegendButton(2)->isEnabled());
}

}  // namespace
}  // namespace plotting
