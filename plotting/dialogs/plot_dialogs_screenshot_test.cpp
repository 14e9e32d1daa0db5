// A curvilinear plot's settings dialog and its Export Image dialog shown
// over a window holding the plot, on a real X server, and grabbed through
// it. Checks the channel colour swatch and the preview's pixels against
// the picture the dialog rendered, and keeps the pictures in
// AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any other
// platform the tests are skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtTest/QTest>

#include <string>

#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"
#include "plotting/dialogs/dlg_plot_export_settings.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/settings_copies.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace {

constexpr platform::ColorRef kSeriesColor = platform::MakeColorRef(210, 30, 40);

using ui::testing::Grab;
using ui::testing::Pixel;

class PlotDialogsScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
    ui::SetApplicationPrompts(&m_prompts);
    m_window.resize(640, 420);
    m_plot.setGeometry(0, 0, 640, 420);
    std::vector<float> values;
    for (int n = 0; n < 48; ++n) {
      values.push_back(5.0f + 4.0f * static_cast<float>(n % 12) / 11.0f);
    }
    m_plot.AddLineSeries(values, kSeriesColor, "Speed at 80 m", "m/s");
    m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = "Speed at 80 m";
    m_plot.Refresh();
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  }
  void TearDown() override { ui::SetApplicationPrompts(nullptr); }

  ui::testing::CMemoryProfileApplication m_profile{""};
  platform::CScriptedUserPrompts m_prompts;
  QWidget m_window;
  plotting::MPlotCurvilinear m_plot{&m_window};
};

TEST_F(PlotDialogsScreenshot, TheChannelsPageShowsTheSeriesColour) {
  plotting::CDlgMPlotCurvilinearSettings dialog(&m_plot);
  plotting::SPlotSettingsCopies copies;
  m_plot.GetSettingsCopies(copies);
  dialog.LoadCopies(copies);
  dialog.show();
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(1));
  const QImage image = Grab(dialog, "curvilinear_settings_channels.png");
  const ui::CColorStatic& swatch = *ui::FindControlAs<ui::CColorStatic>(*dialog.GetSheet().GetPage(1), 1748);
  const QPoint centre = swatch.mapTo(&dialog, swatch.rect().center());
  EXPECT_EQ(Pixel(image, centre), kSeriesColor);
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(0));
  Grab(dialog, "curvilinear_settings_axes.png");
}

TEST_F(PlotDialogsScreenshot, TheExportPreviewShowsTheRenderedPicture) {
  plotting::CDlgMPlotExportSettings dialog(m_plot, m_plot.MakeExportImageSettings());
  dialog.show();
  dialog.resize(1000, 760);
  // At this size the 640 x 420 picture is shown at full scale, once the
  // window manager has given the window its size.
  ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.GetPreviewScale() == 1.0f; }, 10000))
      << dialog.GetPreviewScale();
  const QImage image = Grab(dialog, "export_image.png");
  const QImage& preview = dialog.GetPreviewImage();
  ASSERT_EQ(preview.size(), QSize(640, 420));
  const QWidget& shown = *ui::FindControl(dialog, 5742);
  const QPoint origin = shown.mapTo(&dialog, QPoint(0, 0));
  // Known places: the corners and the middle of the picture, and every
  // tenth pixel along its middle row, where the series line crosses.
  int nSeriesPixels = 0;
  for (const QPoint at : {QPoint(2, 2), QPoint(637, 2), QPoint(2, 417), QPoint(637, 417), QPoint(320, 210)}) {
    EXPECT_EQ(Pixel(image, origin + at), Pixel(preview, at)) << at.x() << "," << at.y();
  }
  for (int x = 0; x < preview.width(); x += 10) {
    for (int y = 0; y < preview.height(); ++y) {
      if (Pixel(preview, {x, y}) == kSeriesColor) {
        ++nSeriesPixels;
        EXPECT_EQ(Pixel(image, origin + QPoint(x, y)), kSeriesColor) << x << "," << y;
      }
    }
  }
  EXPECT_GT(nSeriesPixels, 10) << "the series is drawn in the preview";
}

}  // namespace
