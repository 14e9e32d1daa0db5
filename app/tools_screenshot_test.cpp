// The options sheet, one picture per page, and the standard atmosphere
// tool on a real X server in the program's font, grabbed through it: no
// caption of these dialogs is cut off. The pictures stay in
// AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>
#include <string>

#include "app/app_test_helpers.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/screenshot_test_helper.h"
#include "ui/tools/dlg_tool_standard_atmosphere.h"
#include "ui/tools/dlg_tools_options.h"
#include "ui/tools/page_options.h"

namespace {

class ToolsScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
    ui::SetApplicationPrompts(&m_prompts);
  }
  void TearDown() override { ui::SetApplicationPrompts(nullptr); }

  const ui::testing::CProgramFontGuard m_font;
  app_testing::CStartedApp m_started;
  platform::CScriptedUserPrompts m_prompts;
};

TEST_F(ToolsScreenshot, OptionsPagesShowEveryCaptionWhole) {
  ui::CDlgToolsOptions dialog(nullptr);
  dialog.show();
  for (int nPage = 0; nPage < dialog.GetSheet().GetPageCount(); ++nPage) {
    ASSERT_TRUE(dialog.GetSheet().SetActivePage(nPage));
    const std::string name = dialog.GetSheet().GetPage(nPage)->windowTitle().toLower().toStdString();
    SCOPED_TRACE(name);
    const QImage image = ui::testing::Grab(dialog, "options_" + name + ".png");
    EXPECT_EQ(image.size(), dialog.size() * dialog.devicePixelRatio());
    EXPECT_EQ(ui::testing::CutTexts(dialog), std::vector<std::string>{});
  }
  dialog.reject();
}

TEST_F(ToolsScreenshot, StandardAtmosphereShowsEveryCaptionWhole) {
  ui::CDlgToolStandardAtmosphere dialog(nullptr);
  dialog.show();
  const QImage image = ui::testing::Grab(dialog, "standard_atmosphere.png");
  EXPECT_EQ(image.size(), dialog.size() * dialog.devicePixelRatio());
  EXPECT_EQ(ui::testing::CutTexts(dialog), std::vector<std::string>{});
}

}  // namespace
