// The long-term adjustments window on a real X server, over the Campbell
// mast with a long reference beside it: one picture with each set of pages,
// one of each later page of the scaling-target set, of each correlation
// page, of the synthesis page and its scale pop-up, of each MCP method's
// panel and of the pop-up that adds one, one of the shear model window,
// one of the results window and one of the reference datasets dialog; the
// scaling pages, the results window and the correlation pages once more on
// a two-year mast, for the help. In AEOLYTE_SCREENSHOT_DIR; no caption is
// cut. Run inside scripts/xsession;
// elsewhere it is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRadioButton>

#include <set>

#include "engine/model/workbook/workbook.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/longterm/dlg_lta_aggregate_results.h"
#include "ui/longterm/dlg_lta_long_term_reference_datasets.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "ui/longterm/page_revise_lta_extrapolation.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "ui/longterm/dlg_popup_scale_onsite_dataset.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"

namespace ui {
namespace {

void ExpectPicture(QWidget& window, const char* szFile) {
  SCOPED_TRACE(szFile);
  QCoreApplication::processEvents();
  const QImage image = testing::Grab(window, szFile);
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(testing::CountColours(image), 8u) << "a grab of one colour shows nothing";
  EXPECT_EQ(testing::CutTexts(window), std::vector<std::string>{});
}

// On the X server of scripts/xsession, with the services, the profile and
// the preferences of a test.
class LongTermScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
  }
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
  aeolyx_engine_lib::CWorkbook m_workbook;
};

TEST_F(LongTermScreenshots, TheWindowWithEachSetOfPagesAndTheReferenceDatasets) {
  aeolyx_engine_lib::CWorkbook& workbook = m_workbook;
  testing::MakeMastWithLongReference(workbook);
  CDlgReviseLongTermAdjustments dialog(workbook, nullptr);
  dialog.resize(1440, 860);
  dialog.show();
  QCoreApplication::processEvents();
  dialog.OnAdd();
  FindControlAs<QRadioButton>(dialog, CDlgReviseLongTermAdjustments::kExtendRadioID)->click();
  ExpectPicture(dialog, "long_term_adjustments_extension.png");
  // The correlation pages, and on "Correlate Speed" each method's panel.
  CEmbeddedPropertySheet& sheet = *dialog.GetExtensionSheet();
  auto& adjustment = dynamic_cast<aeolyx_engine_lib::CLongTermAdjustment&>(*workbook.m_apAdjustments.back());
  {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
    for (const auto type : {aeolyx_engine_lib::EMCPAlgorithm::WEIBULL_FIT, aeolyx_engine_lib::EMCPAlgorithm::SPEEDSORT,
                            aeolyx_engine_lib::EMCPAlgorithm::BULK_SPEED_RATIO,
                            aeolyx_engine_lib::EMCPAlgorithm::VERTICAL_SLICE}) {
      changer.AddSpeedAlgorithm(adjustment.GetID(), aeolyx_engine_lib::CreateMCPAlgorithm(type));
    }
  }
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    dynamic_cast<CPageReviseLTABase&>(*sheet.GetPage(i)).m_bUpdateNeeded = true;
  }
  // The help's pictures of these pages come from the long record below;
  // here they show the mast's two days.
  const char* const kPages[] = {"long_term_correlate_speed_two_days.png", "long_term_correlate_direction_two_days.png",
                                "long_term_correlate_temperature_two_days.png"};
  for (int i = 0; i < 3; ++i) {
    sheet.SetActivePage(i + 1);
    ExpectPicture(dialog, kPages[i]);
  }
  // The synthesis page once extended, and its scale pop-up.
  sheet.SetActivePage(4);
  auto& synthesis = dynamic_cast<CPageReviseLTASynthesizeData&>(*sheet.GetPage(4));
  // Hourly, the mast's two days give the fits enough concurrent steps.
  aeolyx_engine_lib::CWorkbookChangerLTA(workbook).SetTimeStepOfComparisonInMinutes(adjustment.GetID(), 60);
  synthesis.UpdateFromAdjustment();
  synthesis.OnExtendOnsiteDataset();
  ExpectPicture(dialog, "long_term_synthesize_data.png");
  {
    CDlgPopupScaleOnsiteDataset scale(adjustment.m_outputs.m_beforeAfter, &dialog);
    scale.resize(1100, 820);
    scale.show();
    ExpectPicture(scale, "long_term_scale_onsite_dataset.png");
  }
  sheet.SetActivePage(1);
  auto& speed = dynamic_cast<CPageReviseLTACorrelateHWS&>(*sheet.GetPage(1));
  for (std::size_t i = 0; i < speed.GetPanels().size(); ++i) {
    speed.SelectAlgorithm(static_cast<int>(i));
    const std::string name = "long_term_mcp_panel_" + adjustment.m_apSpeedAlgorithms[i]->GetAbbreviation() + ".png";
    ExpectPicture(*speed.GetPanels()[i], name.c_str());
  }
  // The pop-up of "Add...", left with Cancel.
  bool bPopupShown = false;
  m_services.Prompts().AnswerDialog([&bPopupShown](QDialog& popup) {
    ExpectPicture(popup, "new_mcp_algorithm.png");
    bPopupShown = true;
    return false;
  });
  speed.OnAdd();
  EXPECT_TRUE(bPopupShown);
  FindControlAs<QRadioButton>(dialog, CDlgReviseLongTermAdjustments::kScalingRadioID)->click();
  ExpectPicture(dialog, "long_term_adjustments_scaling_target.png");
  // Each page of the scaling-target set, and the results window.
  CEmbeddedPropertySheet* pSheet = dialog.GetScalingSheet();
  ASSERT_NE(pSheet, nullptr);
  const char* const pictures[] = {"", "lta_scaling_targets.png", "lta_extrapolation.png", "lta_month_selection.png"};
  ASSERT_EQ(pSheet->GetPageCount(), 4);
  for (int nPage = 1; nPage < pSheet->GetPageCount(); ++nPage) {
    ASSERT_TRUE(pSheet->SetActivePage(nPage));
    ExpectPicture(dialog, pictures[nPage]);
  }
  // The shear model window that "Details..." opens.
  ASSERT_TRUE(pSheet->SetActivePage(2));
  bool bViewerShown = false;
  m_services.Prompts().AnswerDialog([&bViewerShown](QDialog& viewer) {
    viewer.resize(1100, 640);
    ExpectPicture(viewer, "shear_model_viewer.png");
    bViewerShown = true;
    return false;
  });
  dynamic_cast<CPageReviseLTAExtrapolation&>(*pSheet->GetPage(2)).OnDetails();
  EXPECT_TRUE(bViewerShown);
  dialog.OnResults();
  ASSERT_NE(dialog.GetResultsWindow(), nullptr);
  dialog.GetResultsWindow()->resize(1200, 760);
  ExpectPicture(*dialog.GetResultsWindow(), "lta_results_two_days.png");

  CDlgLTALongTermReferenceDatasets references(workbook, &dialog);
  references.resize(900, 520);
  references.show();
  ExpectPicture(references, "long_term_reference_datasets.png");
}

// Month Selection on a two-year ten-minute mast and a twenty-year hourly
// reference, at the window's least size and at the size it opens at, each
// page of the scaling set beside it: no text is cut, the month list's
// names and headings included; then the results window and the
// correlation pages of the same record.
TEST_F(LongTermScreenshots, TheScalingPagesOnALongRecordAtTheLeastAndOpeningSizes) {
  aeolyx_engine_lib::CWorkbook& workbook = m_workbook;
  testing::AddTwoYearMastOnTwentyYearReference(workbook);
  CDlgReviseLongTermAdjustments dialog(workbook, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  dialog.OnAdd();
  FindControlAs<QRadioButton>(dialog, CDlgReviseLongTermAdjustments::kScalingRadioID)->click();
  CEmbeddedPropertySheet* pSheet = dialog.GetScalingSheet();
  ASSERT_NE(pSheet, nullptr);
  for (const bool bLeast : {true, false}) {
    dialog.resize(bLeast ? dialog.minimumSize()
                         : QSize(CDlgReviseLongTermAdjustments::kOpeningWidth,
                                 CDlgReviseLongTermAdjustments::kOpeningHeight));
    for (int nPage = 0; nPage < pSheet->GetPageCount(); ++nPage) {
      ASSERT_TRUE(pSheet->SetActivePage(nPage) || pSheet->GetActiveIndex() == nPage);
      const std::string name = std::string("lta_long_record_page") + std::to_string(nPage) +
                               (bLeast ? "_least_size.png" : ".png");
      ExpectPicture(dialog, name.c_str());
      EXPECT_EQ(testing::CutGridTexts(dialog), std::vector<std::string>{}) << name;
      EXPECT_EQ(testing::CutListTexts(dialog), std::vector<std::string>{}) << name;
    }
  }
  // The results window and the correlation pages on the long record, whose
  // fits give real figures.
  dialog.OnResults();
  ASSERT_NE(dialog.GetResultsWindow(), nullptr);
  dialog.GetResultsWindow()->resize(1200, 760);
  ExpectPicture(*dialog.GetResultsWindow(), "lta_results.png");
  dialog.GetResultsWindow()->close();
  // Wide enough for the speed plot beside its fit's legend.
  dialog.resize(1600, 860);
  FindControlAs<QRadioButton>(dialog, CDlgReviseLongTermAdjustments::kExtendRadioID)->click();
  CEmbeddedPropertySheet* pExtension = dialog.GetExtensionSheet();
  ASSERT_NE(pExtension, nullptr);
  const char* const kPages[] = {"long_term_correlate_speed.png", "long_term_correlate_direction.png",
                                "long_term_correlate_temperature.png"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(pExtension->SetActivePage(i + 1));
    ExpectPicture(dialog, kPages[i]);
  }
}

}  // namespace
}  // namespace ui
