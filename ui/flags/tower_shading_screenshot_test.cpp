// Flag Tower Shading on the generic demo mast on a real X server, grabbed
// through it: in pattern mode the Cartesian ratio plots shade sector A
// (across north) and sector B in their colours behind the data, and the
// polar plots shade the same sectors; in boom-orientation mode the
// diagram shades the sector behind the boom. The pictures stay in
// AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

#include <set>

#include "plotting/diagrams/shaded_sector_diagrams.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_test_helpers.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/dlg_flag_tower_shading.h"
#include "ui/flags/tower_shading_test_helpers.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using testing::Control;
using testing::Grab;
using testing::Pixel;
using testing::TypeInto;

class TowerShadingScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

TEST_F(TowerShadingScreenshot, PatternModeShadesBothSectorsBehindTheRatios) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgFlagTowerShading dialog(&real.m_workbook);
  dialog.resize(1300, 900);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_TRUE(Control<QRadioButton>(dialog, IDC_SHADING_MODE_PAIRS).isChecked());
  TypeInto(dialog, IDC_SHADING_CENTRE_A, "350");
  TypeInto(dialog, IDC_SHADING_WIDTH_A, "40");
  TypeInto(dialog, IDC_SHADING_CENTRE_B, "200");
  TypeInto(dialog, IDC_SHADING_WIDTH_B, "60");
  const QImage cartesian = Grab(dialog, "tower_shading_pattern_cartesian.png");
  auto& points = Control<plotting::MPlotCurvilinear>(dialog, IDC_SHADING_POINTS_CARTESIAN);
  // The colours a few pixels round a direction, just under the top of the
  // plot area (above the cloud of ratios): grid lines cross the bands, so
  // a band shows in most of them but not necessarily in all.
  const int y = points.GetPlotRect().nTop + 4;
  const auto coloursAt = [&](float direction) {
    std::set<platform::ColorRef> colours;
    const int x = points.DataToPixelXY(direction, 0.0f, true).x;
    for (int dx = -3; dx <= 3; ++dx) {
      colours.insert(Pixel(cartesian, points.mapTo(&dialog, QPoint(x + dx, y))));
    }
    return colours;
  };
  const struct {
    float fDirection;
    platform::ColorRef crBand;  // 0: outside both sectors
  } cases[] = {{335.0f, kShadedSectorColorA},
               {5.0f, kShadedSectorColorA},
               {185.0f, kShadedSectorColorB},
               {225.0f, kShadedSectorColorB},
               {100.0f, 0},
               {160.0f, 0},
               {320.0f, 0}};
  for (const auto& c : cases) {
    const std::set<platform::ColorRef> colours = coloursAt(c.fDirection);
    EXPECT_EQ(colours.contains(kShadedSectorColorA), c.crBand == kShadedSectorColorA) << c.fDirection << " degrees";
    EXPECT_EQ(colours.contains(kShadedSectorColorB), c.crBand == kShadedSectorColorB) << c.fDirection << " degrees";
  }

  Control<QRadioButton>(dialog, IDC_SHADING_POLAR).click();
  const QImage polar = Grab(dialog, "tower_shading_pattern_polar.png");
  EXPECT_NE(polar, cartesian) << "the polar plots replaced the Cartesian ones";
}

TEST_F(TowerShadingScreenshot, TheDiagramShadesTheSectorBehindTheBoom) {
  testing::SRealDataset real(testing::kGenericMast);
  testing::AddBoomOrientations(real.Dataset());
  CDlgFlagTowerShading dialog(&real.m_workbook);
  dialog.resize(1300, 900);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_TRUE(Control<QRadioButton>(dialog, IDC_SHADING_MODE_SENSORS).isChecked());
  TypeInto(dialog, IDC_SHADING_SENSOR_WIDTH, "40");
  const QImage image = Grab(dialog, "tower_shading_booms.png");
  auto& diagram = Control<plotting::CDiagramShadedSectorCartesian>(dialog, IDC_SHADING_DIAGRAM_CARTESIAN);
  ASSERT_EQ(diagram.m_aPeriods.size(), 2u);
  const platform::SPixelRect strip = diagram.GetStrip(0);
  const int y = (strip.nTop + strip.nBottom) / 2;
  const auto at = [&](float direction) {
    return diagram.mapTo(&dialog, QPoint(diagram.XOfDirection(0, direction), y));
  };
  const platform::ColorRef shade = platform::MakeColorRef(255, 255, 179);
  EXPECT_EQ(Pixel(image, at(testing::kFirstShadedCentre + 5.0f)), shade);
  EXPECT_EQ(Pixel(image, at(testing::kFirstShadedCentre + 60.0f)), platform::kWhite);
}

}  // namespace
}  // namespace ui
