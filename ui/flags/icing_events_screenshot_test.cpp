// Flag Icing Events on a real X server, grabbed through it: the demo mast
// as the observed dataset with a made reference, the observed page's
// monthly hours in their table, Help at the bottom left and OK and Cancel
// at the bottom right below the pages. The picture stays in
// AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include <set>
#include <utility>

#include "engine/vocabulary/flags/flag.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/dlg_flag_icing_events.h"
#include "ui/flags/icing_events_test_helpers.h"

namespace ui {
namespace {

using testing::Control;
using testing::Grab;
using testing::Pixel;

TEST(IcingEventsScreenshot, TheButtonsFrameThePagesAtTheBottomCorners) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  aeolyx_engine_lib::CWorkbook workbook;
  testing::AddIcingDatasets(workbook);
  for (const char* flag : {"Ice formation", "Ice presence"}) {
    testing::AddFlagToEveryDataset(workbook, aeolyx_engine_lib::CFlag(flag, 1, true, false, ""));
  }
  CDlgFlagIcingEvents dialog(workbook, nullptr);
  dialog.resize(1100, 760);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(0) || dialog.GetSheet().GetActiveIndex() == 0);
  QTest::qWait(100);
  const QImage image = Grab(dialog, "icing_events_observed.png");

  const QRect help = Control<QPushButton>(dialog, IDHELP).geometry();
  const QRect ok = Control<QPushButton>(dialog, IDOK).geometry();
  const QRect sheet = dialog.GetSheet().geometry();
  EXPECT_LT(help.right(), dialog.width() / 2) << "Help at the left";
  EXPECT_GT(ok.left(), dialog.width() / 2) << "OK at the right";
  EXPECT_LT(sheet.bottom(), help.top());
  // The window's ground between the buttons, and a painted button face
  // with its caption's darker pixels.
  const platform::ColorRef ground = Pixel(image, QPoint(dialog.width() / 2, help.center().y()));
  EXPECT_EQ(ground, Pixel(image, QPoint(dialog.width() / 2 + 40, help.center().y())));
  std::set<platform::ColorRef> face;
  for (int x = ok.left() + 2; x < ok.right() - 1; ++x) {
    face.insert(Pixel(image, QPoint(x, ok.center().y())));
  }
  EXPECT_GT(face.size(), 2u) << "the OK caption drawn";

  // The other two pages, their tables fitted to their texts.
  for (const auto& [nPage, name] : {std::pair{1, "icing_events_reference.png"}, std::pair{2, "icing_events_adjusted.png"}}) {
    ASSERT_TRUE(dialog.GetSheet().SetActivePage(nPage) || dialog.GetSheet().GetActiveIndex() == nPage);
    QTest::qWait(100);
    Grab(dialog, name);
  }
}

}  // namespace
}  // namespace ui
