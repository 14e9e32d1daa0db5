// Power Curve Validity's Outputs page on a real X server, grabbed through
// it: the boxplot of the temperature of the demo mast, warmed above its
// valid range over part of the record, shades what lies above the range in
// the out-of-range colour and leaves the range itself unshaded. The
// picture stays in AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on
// any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtTest/QTest>

#include <memory>
#include <set>

#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_test_helpers.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/page_flag_power_curve_validity_outputs.h"
#include "ui/flags/power_curve_validity_test_helpers.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_jpd_surface.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;
using testing::Grab;
using testing::Pixel;

// The window on the demo mast, warmed or as logged, shown at a fixed size.
class PowerCurveValidityScreenshot : public ::testing::Test {
 protected:
  void Open(bool bWarm) {
    if (bWarm) {
      testing::WarmTheMast(m_real.Dataset());
    }
    m_pDialog = std::make_unique<CDlgFlagPowerCurveValidity>(m_real.m_workbook);
    m_pDialog->GetOutputsPage().SetDelayMs(0);
    m_pDialog->resize(1300, 900);
    m_pDialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
  testing::SRealDataset m_real{testing::kGenericMast};
  std::unique_ptr<CDlgFlagPowerCurveValidity> m_pDialog;
};

// At its least size, in the program's font, the inputs page shows every
// text whole: where the screen is smaller it scrolls inside the window.
TEST_F(PowerCurveValidityScreenshot, TheInputsPageShowsItsTextsWholeAtTheLeastSize) {
  const testing::CProgramFontGuard font;
  Open(false);
  m_pDialog->GetSheet().SetActivePage(0);
  m_pDialog->resize(m_pDialog->minimumSize());
  Grab(*m_pDialog, "power_curve_validity_inputs.png");
  EXPECT_EQ(testing::CutTexts(*m_pDialog), std::vector<std::string>{});
}

TEST_F(PowerCurveValidityScreenshot, TheBoxplotShadesTheTemperaturesAboveTheValidRange) {
  Open(true);
  CDlgFlagPowerCurveValidity& dialog = *m_pDialog;
  CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
  CPlotBoxplot& plot = page.GetBoxplot();
  testing::ShowTemperatureGraph(dialog, CPageFlagPowerCurveValidityOutputs::BOXPLOT, plot);
  const QImage image = Grab(dialog, "power_curve_validity_boxplot.png");

  const auto& range = dialog.GetSettings()
                          .m_mapDefinitions.at(CModSettingsFlagPowerCurveValidity::TEMPERATURE)
                          .m_definition.m_aValidRanges.front();
  // The colours a few pixels round a point at the left edge of the first
  // bin, where no box is drawn: grid lines cross the bands.
  const auto coloursAt = [&](float value) {
    std::set<platform::ColorRef> colours;
    const platform::SDrawPoint at = plot.DataToPixelXY(0.1f, value, true);
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        colours.insert(Pixel(image, plot.mapTo(&dialog, QPoint(at.x + dx, at.y + dy))));
      }
    }
    return colours;
  };
  EXPECT_TRUE(coloursAt(range.m_fMaximum + 3.0f).contains(GetPcvShadingColor())) << "above the range";
  EXPECT_FALSE(coloursAt((range.m_fMinimum + range.m_fMaximum) / 2.0f).contains(GetPcvShadingColor()))
      << "within the range";
}

// The heatmap's display fills the left column (both bin panels, the second
// variable, the speed bin) and the filter below it; the heatmap of the
// temperature and the air density takes the rest, right of the filter,
// down to the page's bottom.
TEST_F(PowerCurveValidityScreenshot, TheHeatmapDisplayArrangesTheColumnAndTheGraph) {
  Open(false);
  CDlgFlagPowerCurveValidity& dialog = *m_pDialog;
  CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
  testing::ShowTemperatureGraph(dialog, CPageFlagPowerCurveValidityOutputs::HEATMAP, page.GetHeatmap());
  const QImage image = Grab(dialog, "power_curve_validity_heatmap.png");

  const QRect filter(page.GetFilterSubdialog()->mapTo(&dialog, QPoint(0, 0)), page.GetFilterSubdialog()->size());
  const QRect heatmap(page.GetHeatmap().mapTo(&dialog, QPoint(0, 0)), page.GetHeatmap().size());
  const QRect panel(page.GetBinSettingsSubdialog(1).mapTo(&dialog, QPoint(0, 0)),
                    page.GetBinSettingsSubdialog(1).size());
  EXPECT_TRUE(page.GetBinSettingsSubdialog(1).isVisible());
  EXPECT_LT(panel.bottom(), filter.top()) << "the second panel above the filter";
  EXPECT_EQ(heatmap.left(), filter.right() + 1 + 5);
  EXPECT_GE(heatmap.width(), 400);
  // The gap between the filter and the heatmap is one ground colour down
  // its height; the heatmap paints its colour scale and cells.
  const platform::ColorRef ground = Pixel(image, QPoint(filter.right() + 3, heatmap.center().y()));
  EXPECT_EQ(ground, Pixel(image, QPoint(filter.right() + 3, heatmap.top() + 20)));
  std::set<platform::ColorRef> painted;
  for (int x = heatmap.left(); x < heatmap.right(); x += 7) {
    for (int y = heatmap.top(); y < heatmap.bottom(); y += 7) {
      painted.insert(Pixel(image, QPoint(x, y)));
    }
  }
  EXPECT_GT(painted.size(), 8u) << "the cells' colours";
  EXPECT_GT(page.GetStatisticsByTwoBins().m_Totals.m_Total.m_nCount, 0u) << "common data points";
}

}  // namespace
}  // namespace ui
