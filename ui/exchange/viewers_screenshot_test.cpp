// The append settings dialog with its coverage strip, and a window holding
// a triple time-series plot of the repository's mast file, shown on a real
// X server and grabbed through it. Checks pixels of the strip's two rows,
// the legend's colour lines and the lower pane's frame, and keeps the
// pictures in AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any
// other platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtTest/QTest>
#include <string>

#include "engine/editing/modifications/append/append_progress.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "plotting/data_coverage.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/controls/color_controls.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/exchange/dlg_append_settings.h"

namespace ui {
namespace {

using testing::Grab;
using testing::Pixel;

class ViewersScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
  }
  testing::CTestApplicationServices m_services;
  testing::CMastFileParts m_parts;
};

TEST_F(ViewersScreenshot, TheAppendDialogShowsTheMasterAndTheAppendedRange) {
  aeolyx_engine_lib::CWorkbook masterBook;
  aeolyx_engine_lib::CWorkbook appendedBook;
  aeolyx_engine_lib::CDataset& master = testing::ImportAsDataset(masterBook, m_parts.Write("master.csv", 1, 120));
  aeolyx_engine_lib::CDataset& appended = testing::ImportAsDataset(appendedBook, m_parts.Write("appended.csv", 90, 190));
  master.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_crColor =
      platform::MakeColorRef(30, 90, 200);
  aeolyx_engine_lib::SAppendSettingsQuery query;
  query.m_pAppendedDataFrame = appended.m_pDataFrame.get();
  query.m_pMasterDataset = &master;
  query.m_sFilePath = m_parts.GetFolder() + "appended.csv";
  CDlgAppendSettings dialog(query, nullptr);
  dialog.resize(1100, 700);
  dialog.show();
  const QImage image = Grab(dialog, "append_settings.png");
  plotting::CDataCoverage& strip = *dialog.GetCoverage();
  ASSERT_EQ(strip.GetRowCount(), 2);
  const QPoint origin = strip.mapTo(&dialog, QPoint(0, 0));
  const auto at = [&](const aeolyx_engine_lib::SDateTime& t, int row) {
    return origin + QPoint(strip.DateToPixel(t), strip.GetRowBandTop(row) + 5);
  };
  const aeolyx_engine_lib::CDateRange masterRange(*master.m_pDataFrame);
  const aeolyx_engine_lib::CDateRange appendedRange(*appended.m_pDataFrame);
  // The master row is solid over its range, the appended row over its own
  // and white before it.
  EXPECT_EQ(Pixel(image, at(masterRange.GetMidpoint(), 0)), dialog.GetMasterColor());
  EXPECT_EQ(Pixel(image, at(appendedRange.GetMidpoint(), 1)), dialog.GetAppendedColor());
  EXPECT_EQ(Pixel(image, at(masterRange.GetStart(), 1) + QPoint(3, 0)), platform::kWhite);
  EXPECT_NE(dialog.GetMasterColor(), dialog.GetAppendedColor());
}

TEST_F(ViewersScreenshot, ATripleTimeSeriesPlotOfTheMastFile) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& mast = testing::ImportAsDataset(workbook, m_parts.Write("mast.csv", 1, 190));
  QWidget window;
  window.resize(1200, 700);
  plotting::CTripleTimeSeriesPlot plot(&window);
  plot.setGeometry(0, 0, 1200, 700);
  window.show();
  plot.ShowDataFrame(*mast.m_pDataFrame, {}, {}, true);
  plotting::CTripleTSPlotWithLegend& panel = plot.GetPanel();
  panel.SetChannelVisible(plotting::CTripleTSPlotWithLegend::PANE_LOWER, 0, true, true);
  panel.SetChannelVisible(plotting::CTripleTSPlotWithLegend::PANE_UPPER, 19, true, true);
  panel.RefreshPlots();
  plot.UpdateScrollBar();
  const QImage image = Grab(window, "triple_plot.png");
  // The colour line left of the first channel's first box.
  const plotting::CTriplePlotLegend& legend = panel.GetLegend();
  const CColorButton* pBox = const_cast<plotting::CTriplePlotLegend&>(legend).GetRowBox(0, 0);
  const QPoint box = pBox->mapTo(&window, QPoint(0, pBox->height() / 2));
  const platform::ColorRef color = panel.GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER).GetSeriesColor(0);
  EXPECT_EQ(Pixel(image, box - QPoint(10, 0)), color);
  // The lower pane's plot area sits in a black frame.
  const plotting::MPlotTimeSeriesWithCommonData& lower = plot.GetLowerPane();
  const platform::SPixelRect& area = lower.GetPlotRect();
  const QPoint left = lower.mapTo(&window, QPoint(area.nLeft - 1, (area.nTop + area.nBottom) / 2));
  EXPECT_EQ(Pixel(image, left), platform::kBlack);
  // And the line of channel 0 crosses it in the channel's colour.
  int inColour = 0;
  for (int y = area.nTop; y < area.nBottom; ++y) {
    inColour += Pixel(image, lower.mapTo(&window, QPoint((area.nLeft + area.nRight) / 2, y))) == color ? 1 : 0;
  }
  EXPECT_GT(inColour, 0);
}

}  // namespace
}  // namespace ui
