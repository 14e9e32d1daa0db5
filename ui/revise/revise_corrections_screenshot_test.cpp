// The sensor-correction dialogs of the Revise menu on a real X server over
// the Campbell mast (N and S anemometers at three heights, three vanes),
// grabbed through the server into AEOLYTE_SCREENSHOT_DIR, with no caption
// cut off in the program's font. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_test_helpers.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/dlg_revise_combine_anemometers.h"
#include "ui/revise/dlg_revise_combine_direction_sensors.h"
#include "ui/revise/dlg_revise_correct_tower_distortion.h"
#include "ui/revise/dlg_revise_special_adjustments.h"
#include "ui/revise/page_special_adjustments.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

// TowerDistortion compares the method with this value to pick the sheet; any other method gets the
// DEWI sheet.
constexpr int kAnnexS = aeolyx_engine_lib::CModSettingsCorrectTowerDistortion::CORRECT_DISTORTION_IEC_ANNEX_S;
constexpr int kControl = aeolyx_engine_lib::CModSettingsCorrectTowerDistortion::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;

// The method's sheet on its settings (0) or results (1) page.
std::unique_ptr<QDialog> TowerDistortion(aeolyx_engine_lib::CWorkbook& workbook, int nMethod, int nPage) {
  auto pDialog = std::make_unique<CDlgReviseCorrectTowerDistortion>(&workbook);
  pDialog->show();
  auto& method = testing::Control<CComboBoxOfIntegers>(*pDialog, IDC_CTD_METHOD);
  method.SelectItemData(nMethod);
  // Qt emits activated only when a user picks an item, not when code selects one, so the signal is
  // sent by hand to make the dialog react to the new method.
  emit method.activated(method.currentIndex());
  (nMethod == kAnnexS ? pDialog->GetAnnexSSheet() : pDialog->GetDEWISheet()).SetActivePage(nPage);
  // The caller takes ownership through the base class; QDialog's virtual destructor still destroys
  // the whole dialog.
  return std::unique_ptr<QDialog>(std::move(pDialog));
}

TEST(ReviseCorrectionScreenshots, EachDialogShowsWithNoCaptionCut) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  testing::CTestPreferences preferences{false};
  const testing::CProgramFontGuard font;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
  struct SCase {
    const char* szFile;
    std::function<std::unique_ptr<QDialog>()> make;
  };
  // Each case holds a function and not a finished dialog, so a dialog is built only when its turn
  // comes and is destroyed before the next one.
  const SCase cases[] = {
      {"combine_anemometers.png",
       [&] {
         // By boom orientation: the offset shows beside the method.
         auto pDialog = std::make_unique<CDlgReviseCombineAnemometers>(&workbook);
         pDialog->show();
         auto& method = testing::Control<CComboBoxOfIntegers>(*pDialog, IDC_COMBINE_ANEMOMETERS_METHOD);
         method.SelectItemData(aeolyx_engine_lib::CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION);
         emit method.activated(method.currentIndex());
         return std::unique_ptr<QDialog>(std::move(pDialog));
       }},
      {"combine_direction_sensors.png",
       [&] { return std::make_unique<CDlgReviseCombineDirectionSensors>(&workbook); }},
      {"tower_distortion_annex_s_settings.png", [&] { return TowerDistortion(workbook, kAnnexS, 0); }},
      {"tower_distortion_annex_s_results.png", [&] { return TowerDistortion(workbook, kAnnexS, 1); }},
      {"tower_distortion_control_settings.png", [&] { return TowerDistortion(workbook, kControl, 0); }},
      {"tower_distortion_control_results.png", [&] { return TowerDistortion(workbook, kControl, 1); }},
      {"special_adjustments.png",
       [&] {
         // Two sensors ticked: the table shows their effect.
         auto pDialog = std::make_unique<CDlgReviseSpecialAdjustments>(&workbook);
         // This dialog applies its preview to the shared workbook as a tentative change; being the
         // last case, it cannot alter what the others show.
         pDialog->show();
         CCheckboxList& list = pDialog->GetPage(0).GetList();
         // With fewer than two sensors in the list, the loop ticks what there is instead of
         // reaching past the end.
         for (int n = 0; n < std::min(2, list.GetItemCount()); ++n) {
           // A click sends the same signals as the user's, so the page updates its preview.
           list.GetItemButton(n)->click();
         }
         return std::unique_ptr<QDialog>(std::move(pDialog));
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szFile);
    std::unique_ptr<QDialog> pDialog = c.make();
    // Some cases have shown their dialog already, for which this changes nothing; the direction
    // sensors case only builds it.
    pDialog->show();
    // Lets pending layout and paint events run, so that the grab does not catch a half-drawn
    // window.
    QApplication::processEvents();
    const QImage image = testing::Grab(*pDialog, c.szFile);
    // A null image ends the whole test here, while the expectations after it let the remaining
    // cases run.
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    // Comparing with an empty list, not checking a flag, makes a failure print the captions that
    // were cut.
    EXPECT_EQ(testing::CutTexts(*pDialog), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ui
