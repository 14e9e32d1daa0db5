// The polar scatter plot and the hodograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_polar_hodograph.h"
#include "plotting/plot_polar_scatter.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::CRecordingDC;
using platform::SDrawPoint;
using platform::SDrawRecord;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// Gives each export test a temporary folder of its own and a helper that exports a plot and reads
// the text back.
class PolarExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = platform::CreateUniqueTempFolder("aeolyte_polar_export");
    // A fatal failure here makes the framework skip the test body, so no test writes to an empty
    // path.
    ASSERT_FALSE(m_folder.empty());
  }
  void TearDown() override {
    std::error_code error;
    // The overload with an error code does not throw when a file cannot be removed, so a failed
    // clean-up leaves the test's result alone.
    std::filesystem::remove_all(m_folder, error);
  }
  std::string Exported(MPlot& plot) {
    const std::string path = m_folder + "data.txt";
    // A failed export is recorded, but the helper goes on and returns whatever could be read.
    EXPECT_TRUE(plot.ExportDataToTextFile(path));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string m_folder;
};

TEST(PolarScatterTest, PointsOutsideTheRangeAndMissingValuesAreNotDrawn) {
  MPlotPolarScatterplot plot;
  plot.SetPlotSize(400, 400);
  // The axis end is fixed at 10 while the data reach 12, so one point has to fall outside the
  // drawn disc.
  plot.GetPolarSettings().m_radialAxis.fixedMaximum = true;
  plot.GetPolarSettings().m_radialAxis.maximum = 10.0f;
  plot.SetData({1.0f, 5.0f, 12.0f, MPlotPolar::kMissing, 8.0f}, {0, 90, 180, 270, 45}, kRed, "m/s");
  // The missing value stays out of the range.
  EXPECT_EQ(plot.GetRadialMinimum(), 1.0f);
  // The fixed end limits the drawing only; the data maximum still reports 12.
  EXPECT_EQ(plot.GetRadialMaximum(), 12.0f);
  EXPECT_GT(plot.GetRadialMin(), -1.0f);
  CRecordingDC dc;
  plot.Draw(dc);
  // Two lines per cross: 1, 5 and 8 are drawn, 12 lies beyond the fixed end.
  EXPECT_EQ(testing::RecordsInColor(dc, SDrawRecord::EKind::Line, kRed).size(), 6u);
  EXPECT_NE(testing::FindText(dc, "10 m/s"), nullptr);
}

TEST(PolarScatterTest, APlotWithoutPointsDrawsTheGridOf24Sectors) {
  MPlotPolarScatterplot plot;
  plot.SetPlotSize(400, 400);
  plot.SetData({}, {}, kRed, "");
  CRecordingDC dc;
  plot.Draw(dc);
  // The pen serves for its colour alone. Rings have the same default colour as spokes, so the
  // filter below also asks for line records.
  const platform::SPen spoke{platform::EPenStyle::Dot, 0, plot.GetPolarSettings().m_crSpoke};
  std::vector<SDrawRecord> spokes;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Line && r.state.pen.color == spoke.color) {
      spokes.push_back(r);
    }
  }
  ASSERT_EQ(spokes.size(), 24u);
  // With 24 sectors of 15 degrees, each centred on its direction, the first boundary lies at 7.5
  // degrees. The second point of a spoke is its outer end.
  const SDrawPoint end = plot.PixelAt(plot.GetOuterRadius(), 7.5f);
  EXPECT_EQ(spokes[0].points[1].x, end.x);
  EXPECT_EQ(spokes[0].points[1].y, end.y);
}

TEST_F(PolarExportTest, TheScatterExportWritesFourDigitsAcrossEachColumn) {
  MPlotPolarScatterplot plot;
  plot.SetData({12.34f, 5.43f, 0.57f, MPlotPolar::kMissing, 0.5f}, {10.0f, 123.4f, 359.0f, 40.0f, 0.0f}, kRed, "m/s");
  // The five points give four lines, as the one at 40 degrees has no value. Decimals vary within a
  // column: 12.34 is written as 12, 5.43 as 5.4, and 0.57 keeps both.
  EXPECT_EQ(Exported(plot),
            "Direction (\xC2\xB0)\tValue (m/s )\n"
            "10\t12\n"
            "123\t5.4\n"
            "359\t0.57\n"
            "0\t0.5\n");
  // Without points or units the header stands alone and has no brackets.
  MPlotPolarScatterplot empty;
  empty.SetData({}, {}, kRed, "");
  EXPECT_EQ(Exported(empty), "Direction (\xC2\xB0)\tValue\n");
  // Opening a file for writing does not create its folder, so the export reports failure.
  EXPECT_FALSE(empty.ExportDataToTextFile(m_folder + "missing/data.txt"));
}

TEST(HodographTest, TheRangeStartsAtZeroAndEveryArrowAtTheInnerCircle) {
  MPlotHodograph plot;
  plot.SetPlotSize(400, 400);
  plot.AddVector(5.0f, 90.0f, kRed, "40 m");
  plot.AddVector(8.0f, 180.0f, kBlue, "80 m");
  // The smallest vector is 5, yet the axis starts at 0, so an arrow's length shows its whole
  // value.
  EXPECT_EQ(plot.GetRadialMin(), 0.0f);
  EXPECT_GE(plot.GetRadialMax(), 8.0f);
  CRecordingDC dc;
  plot.Draw(dc);
  const std::vector<SDrawRecord> shaft = testing::RecordsInColor(dc, SDrawRecord::EKind::Line, kBlue);
  ASSERT_FALSE(shaft.empty());
  // PixelAt takes a radius in pixels, whereas PixelOf takes a value and scales it by the radial
  // axis.
  const SDrawPoint inner = plot.PixelAt(plot.GetInnerRadius(), 180.0f);
  const SDrawPoint outer = plot.PixelOf({8.0f, 180.0f});
  // One matching line is enough, because the legend sample may have the arrow's colour too.
  EXPECT_TRUE(std::any_of(shaft.begin(), shaft.end(), [&](const SDrawRecord& r) {
    return r.points[0].x == inner.x && r.points[0].y == inner.y && r.points[1].x == outer.x &&
           r.points[1].y == outer.y;
  }));
  // The filled region is the arrow's head, one for each vector.
  EXPECT_EQ(testing::RecordsInColor(dc, SDrawRecord::EKind::FillRegion, kRed).size(), 1u);
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  plot.GetLegendEntries(entries, listed);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].m_strLabel, "80 m");
  EXPECT_EQ(listed, (std::vector<int>{0, 1}));
}

TEST(HodographTest, AZeroVectorKeepsItsHeadAndALongOneIsCutAtTheCircle) {
  MPlotHodograph plot;
  plot.SetPlotSize(400, 400);
  plot.GetPolarSettings().m_radialAxis.fixedMaximum = true;
  plot.GetPolarSettings().m_radialAxis.maximum = 10.0f;
  plot.AddVector(0.0f, 135.0f, kGreen, "calm");
  plot.AddVector(20.0f, 90.0f, kRed, "storm");
  CRecordingDC dc;
  plot.Draw(dc);
  // The calm vector: no shaft, a head on the inner circle pointing north.
  for (const SDrawRecord& r : testing::RecordsInColor(dc, SDrawRecord::EKind::Line, kGreen)) {
    // A legend sample is a horizontal line with some length. Any other green line must start and
    // end on the same pixel, which is how a shaft of length zero shows up.
    const bool bLegendSample = r.points[0].y == r.points[1].y && r.points[0].x != r.points[1].x;
    EXPECT_TRUE(bLegendSample || (r.points[0].x == r.points[1].x && r.points[0].y == r.points[1].y));
  }
  const std::vector<SDrawRecord> calm = testing::RecordsInColor(dc, SDrawRecord::EKind::FillRegion, kGreen);
  ASSERT_EQ(calm.size(), 1u);
  const SDrawPoint tip = plot.PixelAt(plot.GetInnerRadius(), 135.0f);
  EXPECT_NEAR(calm[0].rect.nTop, tip.y, 1);  // the region may leave out its corner pixel
  // The head reaches more than 10 pixels below its tip, so it points up although the vector's
  // direction is 135.
  EXPECT_GT(calm[0].rect.nBottom, tip.y + 10);
  // The storm: the head at the cut just beyond the outer circle.
  const std::vector<SDrawRecord> storm = testing::RecordsInColor(dc, SDrawRecord::EKind::FillRegion, kRed);
  ASSERT_EQ(storm.size(), 1u);
  // The value 20 is cut to 10.01, a thousandth beyond the fixed end of 10. Direction 90 points
  // right, so the head's right edge marks the cut.
  const SDrawPoint cut = plot.PixelOf({10.01f, 90.0f});
  EXPECT_NEAR(storm[0].rect.nRight, cut.x + 1, 1);
  EXPECT_LE(cut.x, plot.GetCentre().x + plot.GetOuterRadius() + 1);
}

TEST_F(PolarExportTest, TheHodographExportKeepsTheUnitsAsTheyAre) {
  MPlotHodograph plot;
  // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
  // the escape before it.
  plot.GetPolarSettings().m_strRadialUnits = "\xC2\xB0" "C";
  plot.AddVector(5.25f, 91.5f, kRed, "40 m");
  plot.AddVector(12.0f, 270.0f, kBlue, "80 m");
  // Both 5.25 and 91.5 lie exactly between two results, and the expected texts take the even
  // digit: 5.2 and 92.
  EXPECT_EQ(Exported(plot),
            "Label\tDirection (\xC2\xB0)\tValue (\xC2\xB0" "C)\n"
            "40 m\t92\t5.2\n"
            "80 m\t270\t12\n");
}

}  // namespace
}  // namespace plotting
