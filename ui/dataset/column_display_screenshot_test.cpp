// The column display settings dialog on its Colors page, shown on a real X
// server and grabbed through it: each swatch paints its colour. The
// picture stays in AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on
// any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string>

#include "engine/model/display/column_display_settings.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/screenshot_test_helper.h"
#include "ui/dataset/dlg_column_display_settings.h"
#include "ui/dataset/page_column_display_colors.h"

namespace ui {
namespace {

using testing::Grab;
using testing::Pixel;

TEST(ColumnDisplayScreenshot, TheColorsPagePaintsEverySwatch) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CColumnDisplaySettings settings;
  settings.SetName("Site colours");
  CDlgColumnDisplaySettings dialog(settings, false, nullptr);
  dialog.resize(900, 760);
  dialog.show();
  // The pages with the most controls, for the reader of the pictures.
  for (int page : {0, 1, 2}) {
    ASSERT_TRUE(dialog.GetSheet().SetActivePage(page));
    Grab(dialog, "column_display_page_" + std::to_string(page) + ".png");
  }
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(3));
  const QImage image = Grab(dialog, "column_display_colors.png");
  QWidget& page = *dialog.GetSheet().GetPage(3);
  const auto& colors = settings.m_ColorSettings.m_aColors;
  for (std::size_t row = 0; row < colors.size(); ++row) {
    const auto& ids = CPageColumnDisplayColors::GetRowIDs()[row];
    for (const auto& [id, color] : {std::pair{ids.m_nHighestSwatchID, colors[row].m_Colors.m_crUpper},
                                    std::pair{ids.m_nLowestSwatchID, colors[row].m_Colors.m_crLower}}) {
      const auto* pSwatch = FindControlAs<CColorStatic>(page, id);
      ASSERT_NE(pSwatch, nullptr) << row;
      EXPECT_EQ(Pixel(image, pSwatch->mapTo(&dialog, pSwatch->rect().center())), color) << row << " " << id;
    }
  }
}

}  // namespace
}  // namespace ui
