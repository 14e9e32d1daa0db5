// The tables of a long-term adjustment and of the gap-filling uncertainty
// test in the table preview on a real X server, made on the demo masts (the
// first adjusted on the second, its first speed tested) and grabbed
// through the server, one picture each in AEOLYTE_SCREENSHOT_DIR. A grab of
// one colour fails. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <set>
#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/preview/table_preview_window.h"
#include "grids/grid_formatted_data.h"
#include "widgets/screenshot_test_helper.h"

namespace ui::preview {
namespace {

TEST(LongTermAdjustmentPreviewScreenshots, EveryTableShowsOnTheServer) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CPreviewTableRegistry registry;
  RegisterLongTermAdjustmentPreviews(registry);
  RegisterGapFillUncertaintyPreviews(registry);
  CTablePreviewWindow window(workbook, registry);
  window.resize(1200, 700);
  window.show();
  // The adjustment's seven tables of the first mast, the four uncertainty
  // tables of each mast.
  ASSERT_EQ(window.count(), 7 + 2 * 4);
  for (int tab = 0; tab < window.count(); ++tab) {
    window.setCurrentIndex(tab);
    std::string name = window.tabText(tab).toStdString();
    std::replace_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == ':'; }, '_');
    const QImage image = testing::Grab(window, "lta_table_" + name + ".png");
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
      for (int x = 0; x < image.width(); x += 4) {
        colours.insert(image.pixel(x, y));
      }
    }
    EXPECT_GT(colours.size(), 2U) << name;
  }
}

}  // namespace
}  // namespace ui::preview
