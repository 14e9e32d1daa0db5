// The gap-filling dialogs on a real X server over the two mast files of
// the test data, grabbed through the server into AEOLYTE_SCREENSHOT_DIR:
// one dataset, across datasets after a run with its results, and both
// uncertainty windows. No caption may be cut. Run inside scripts/xsession;
// on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <functional>
#include <memory>

#include "engine/model/modifications/reconstruction_results.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets_results.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets_uncertainty.h"
#include "ui/revise/dlg_revise_reconstruct_single_dataset.h"
#include "ui/revise/dlg_revise_reconstruct_single_dataset_uncertainty.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

TEST(ReconstructScreenshots, EveryGapFillingWindowShowsOnTheServerUncut) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  testing::CTestPreferences preferences{false};
  CWorkbook masts;
  testing::ImportAsDataset(masts, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  testing::ImportAsDataset(masts, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));

  // The run the results window shows: the first speed from the other mast.
  CDlgReviseReconstructAcrossDatasets across(&masts);
  across.resize(1050, 700);
  across.show();
  auto& columns = testing::Control<CCheckboxListOfColumns>(across, IDC_ACROSS_COLUMNS);
  columns.UncheckAll();
  columns.item(0)->setCheckState(Qt::Checked);
  across.StartReconstruction();
  ASSERT_EQ(across.GetLastOutcome(), 1);
  across.hide();
  const aeolyx_engine_lib::CModSettingsReconstruction singleSettings;

  struct SCase {
    const char* szFile;
    std::function<QDialog*()> make;
  };
  std::unique_ptr<QDialog> pOwned;
  const SCase cases[] = {
      {"reconstruct_single_dataset.png",
       [&] {
         auto pDialog = std::make_unique<CDlgReviseReconstructSingleDataset>(&masts);
         pDialog->show();
         auto& list = testing::Control<CCheckboxListOfColumns>(*pDialog, IDC_RECONSTRUCT_COLUMNS);
         list.item(0)->setCheckState(Qt::Checked);
         pOwned = std::move(pDialog);
         return pOwned.get();
       }},
      {"reconstruct_single_dataset_uncertainty.png",
       [&] {
         pOwned = std::make_unique<CDlgReviseReconstructSingleDatasetUncertainty>(&masts, singleSettings, nullptr);
         return pOwned.get();
       }},
      {"reconstruct_across_datasets.png", [&] { return static_cast<QDialog*>(&across); }},
      {"reconstruct_across_datasets_results.png",
       [&] {
         pOwned = std::make_unique<CDlgReviseReconstructAcrossDatasetsResults>(masts, *across.GetResults(), nullptr);
         return pOwned.get();
       }},
      {"reconstruct_across_datasets_uncertainty.png",
       [&] {
         pOwned = std::make_unique<CDlgReviseReconstructAcrossDatasetsUncertainty>(masts, across.m_settings, nullptr);
         return pOwned.get();
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szFile);
    QDialog* pDialog = c.make();
    pDialog->resize(1050, 700);
    pDialog->show();
    const QImage image = testing::Grab(*pDialog, c.szFile);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    EXPECT_EQ(testing::CutTexts(*pDialog), std::vector<std::string>{}) << "captions cut off";
    EXPECT_EQ(testing::CutGridTexts(*pDialog), std::vector<std::string>{}) << "cells cut off";
    // The server grabs what lies on the screen: no window may cover the next.
    pDialog->hide();
  }
}

}  // namespace
}  // namespace ui
