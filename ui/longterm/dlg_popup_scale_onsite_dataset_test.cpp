/*
 * Drives the real dialog on an adjustment whose data has been synthesized, finding the controls by
 * ID and clicking them as a user would. Expected factors are not written as numbers: a second
 * settings object is built from the same statistics and given the same source, and the two are
 * compared. Predictions are checked against the linear rule, offset plus scale times mean. The
 * export test answers the file and message prompts in advance and then looks at the file and the
 * questions asked.
 */
#include "ui/longterm/dlg_popup_scale_onsite_dataset.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_scale_offset.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDatasetScaleSettings;
using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::EMonthlyScaleFactorsSource;
using aeolyx_engine_lib::EOverallScaleFactorSource;
using aeolyx_engine_lib::EScaleMode;
using Popup = CDlgPopupScaleOnsiteDataset;

// The Campbell mast extended on the long modelled reference.
class ScaleOnsiteDatasetTest : public ::testing::Test {
 protected:
  // The order is fixed: the adjustment needs the mast's dataset and the reference, and the
  // synthesis is run on the finished adjustment to give the statistics the dialog works on. If it
  // fails, the test body is not run.
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    m_pAdjustment = &aeolyx_engine_lib::testing::AddAdjustment(
        m_workbook, m_workbook.m_apDatasets.front()->m_sDatasetID, testing::kLongReferenceID);
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    ASSERT_TRUE(changer.SynthesizeData(m_pAdjustment->GetID()));
  }
  // Each call builds a new dialog, which reads the profile again. The events are processed so that
  // showing has taken full effect before a test touches the controls.
  std::unique_ptr<Popup> Open() {
    auto pPopup = std::make_unique<Popup>(m_pAdjustment->m_outputs.m_beforeAfter);
    pPopup->show();
    QCoreApplication::processEvents();
    return pPopup;
  }
  template <typename T>
  static T& Control(const Popup& popup, int nID) {
    // The ID must belong to a control of type T, as the pointer found is dereferenced directly.
    return *FindControlAs<T>(popup, nID);
  }
  static bool OKEnabled(const Popup& popup) { return Control<QPushButton>(popup, IDOK).isEnabled(); }

  testing::CTestApplicationServices m_services;
  // Belongs to the fixture, so a master setting written by one test does not reach the next.
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  // Points into m_workbook, which owns the adjustment.
  CLongTermAdjustment* m_pAdjustment = nullptr;
  aeolyx_engine_lib::testing::CScratchFolder m_folder;
};

// Each mode and source gives the factors the engine's scale settings give
// for the same statistics, and the prediction that follows from them.
TEST_F(ScaleOnsiteDatasetTest, EachModeGivesTheEnginesFactors) {
  auto pPopup = Open();
  const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& statistics = m_pAdjustment->m_outputs.m_beforeAfter;
  // The defaults: speeds scaled overall from the means of monthly means.
  EXPECT_TRUE(pPopup->GetSettings().m_speed.m_bScale);
  EXPECT_FALSE(pPopup->GetSettings().m_temperature.m_bScale);
  EXPECT_TRUE(OKEnabled(*pPopup));
  const struct {
    const char* m_szCase;
    int m_nRadio;
    EScaleMode m_eMode;
    // Applies only the source under test to fresh settings, giving the factors to compare with.
    std::function<void(CDatasetScaleSettings&)> m_expected;
  } cases[] = {
      {"overall from means", Popup::kSpeedIDs.m_nFromMeans, EScaleMode::OVERALL,
       [](CDatasetScaleSettings& s) { s.SetSpeedOverallSource(EOverallScaleFactorSource::FROM_MEANS); }},
      {"overall from MoMMs", Popup::kSpeedIDs.m_nFromMoMMs, EScaleMode::OVERALL,
       [](CDatasetScaleSettings& s) { s.SetSpeedOverallSource(EOverallScaleFactorSource::FROM_MOMMS); }},
      {"by month", Popup::kSpeedIDs.m_nByMonth, EScaleMode::BY_MONTH,
       [](CDatasetScaleSettings& s) { s.SetSpeedMonthlySource(EMonthlyScaleFactorsSource::FROM_MEANS); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szCase);
    // click() emits the signals of a user's click, which setChecked() would not, so the dialog's
    // whole update runs.
    Control<QRadioButton>(*pPopup, c.m_nRadio).click();
    CDatasetScaleSettings expected(&statistics);
    c.m_expected(expected);
    const auto& shown = pPopup->GetSettings().m_speed;
    EXPECT_EQ(shown.m_eScaleMode, c.m_eMode);
    if (c.m_eMode == EScaleMode::OVERALL) {
      EXPECT_FLOAT_EQ(shown.m_scaleAndOffset.m_constant.m_fScale, expected.m_speed.m_scaleAndOffset.m_constant.m_fScale);
      EXPECT_EQ(shown.m_scaleAndOffset.m_constant.m_fOffset, 0.0f);
      // A ratio of exactly 1 would let the comparisons pass without any scaling, so the data must
      // yield another one.
      EXPECT_NE(shown.m_scaleAndOffset.m_constant.m_fScale, 1.0f);
      // With an offset of 0 the mean scales by the factor alone: a mean of 6 and a scale of 1.1
      // would give 6.6.
      EXPECT_NEAR(pPopup->GetPredictedResults().m_speedStats.m_fMean,
                  statistics.m_statsOriginal.m_speedStats.m_fMean * shown.m_scaleAndOffset.m_constant.m_fScale, 1e-3f);
      EXPECT_TRUE(Control<QLineEdit>(*pPopup, Popup::kSpeedIDs.m_nScaleEdit).isReadOnly());
    } else {
      // Asserted, not just expected, because the loop indexes twelve months.
      ASSERT_EQ(shown.m_scaleAndOffset.m_aByMonth.size(), 12u);
      for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_FLOAT_EQ(shown.m_scaleAndOffset.m_aByMonth[m].m_fScale,
                        expected.m_speed.m_scaleAndOffset.m_aByMonth[m].m_fScale)
            << m;
      }
      // isVisibleTo asks whether the control would show along with the dialog, so the result does
      // not depend on the window really being on screen.
      EXPECT_TRUE(Control<CGridTableScaleOffsetByMonth>(*pPopup, Popup::kSpeedIDs.m_nMonthTable).isVisibleTo(pPopup.get()));
      EXPECT_FALSE(Control<QLineEdit>(*pPopup, Popup::kSpeedIDs.m_nScaleEdit).isVisibleTo(pPopup.get()));
      // Puts the dialog back in overall mode, as the loop found it.
      Control<QRadioButton>(*pPopup, Popup::kSpeedIDs.m_nOverall).click();
    }
  }
  // No quantity scaled: only Cancel ends the dialog.
  Control<QCheckBox>(*pPopup, Popup::kSpeedIDs.m_nScale).click();
  EXPECT_FALSE(pPopup->GetSettings().m_speed.m_bScale);
  EXPECT_FALSE(OKEnabled(*pPopup));
  // Works only because the data has temperatures on both sides; otherwise the box would be
  // disabled and the click ignored.
  Control<QCheckBox>(*pPopup, Popup::kTemperatureIDs.m_nScale).click();
  EXPECT_TRUE(pPopup->GetSettings().m_temperature.m_bScale);
  EXPECT_TRUE(OKEnabled(*pPopup));
}

// A factor typed by hand is kept and changes the prediction; going back to
// a calculated source replaces it and locks the edit again.
TEST_F(ScaleOnsiteDatasetTest, ATypedFactorIsKeptUntilACalculatedSourceReplacesIt) {
  auto pPopup = Open();
  const float fOriginalMean = m_pAdjustment->m_outputs.m_beforeAfter.m_statsOriginal.m_speedStats.m_fMean;
  // The manual source has to be chosen first: under a calculated one the save would replace the
  // typed numbers at once.
  Control<QRadioButton>(*pPopup, Popup::kSpeedIDs.m_nOverallManually).click();
  auto& scale = Control<QLineEdit>(*pPopup, Popup::kSpeedIDs.m_nScaleEdit);
  auto& offset = Control<QLineEdit>(*pPopup, Popup::kSpeedIDs.m_nOffsetEdit);
  ASSERT_FALSE(scale.isReadOnly());
  scale.setText("1.25");
  // setText does not emit textEdited, so the signal is sent by hand to stand for typing.
  emit scale.textEdited("1.25");
  offset.setText("0.5");
  emit offset.textEdited("0.5");
  const auto& settings = pPopup->GetSettings().m_speed.m_scaleAndOffset.m_constant;
  EXPECT_FLOAT_EQ(settings.m_fScale, 1.25f);
  EXPECT_FLOAT_EQ(settings.m_fOffset, 0.5f);
  // For an original mean of 6 this would be 0.5 + 1.25 * 6 = 8.
  EXPECT_NEAR(pPopup->GetPredictedResults().m_speedStats.m_fMean, 0.5f + 1.25f * fOriginalMean, 1e-3f);
  // Another choice keeps what was typed.
  Control<QCheckBox>(*pPopup, Popup::kTemperatureIDs.m_nScale).click();
  // The click saves both quantities, so the speed edits were read again and had to give the same
  // number.
  EXPECT_FLOAT_EQ(pPopup->GetSettings().m_speed.m_scaleAndOffset.m_constant.m_fScale, 1.25f);

  Control<QRadioButton>(*pPopup, Popup::kSpeedIDs.m_nFromMoMMs).click();
  CDatasetScaleSettings expected(&m_pAdjustment->m_outputs.m_beforeAfter);
  expected.SetSpeedOverallSource(EOverallScaleFactorSource::FROM_MOMMS);
  EXPECT_FLOAT_EQ(pPopup->GetSettings().m_speed.m_scaleAndOffset.m_constant.m_fScale,
                  expected.m_speed.m_scaleAndOffset.m_constant.m_fScale);
  EXPECT_EQ(pPopup->GetSettings().m_speed.m_scaleAndOffset.m_constant.m_fOffset, 0.0f);
  // Looks at the text and not only the setting: it proves that the edits were reloaded after the
  // recalculation.
  EXPECT_EQ(offset.text(), "0");
  EXPECT_TRUE(scale.isReadOnly());
}

// "Export XML..." shows in master mode only; it writes the settings, JSON
// by the extension, and a file that cannot be made says so.
TEST_F(ScaleOnsiteDatasetTest, TheExportWritesTheSettingsOrSaysItFailed) {
  {
    // The inner scope ends this dialog before the profile changes, since the mode is read only in
    // the constructor.
    auto pPopup = Open();
    EXPECT_FALSE(Control<QPushButton>(*pPopup, Popup::kExportID).isVisibleTo(pPopup.get()));
  }
  m_profile.WriteProfileInt("Settings", "Master", 1);
  auto pPopup = Open();
  ASSERT_TRUE(Control<QPushButton>(*pPopup, Popup::kExportID).isVisibleTo(pPopup.get()));
  const std::string path = m_folder.File("Scale.JSON");
  // The answer must be waiting before the click, which asks for the path and writes the file
  // before it returns.
  m_services.Prompts().AnswerSaveFile(path);
  Control<QPushButton>(*pPopup, Popup::kExportID).click();
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // The names in double quotes are JSON keys, so finding them shows the format as well as the
  // content.
  EXPECT_NE(text.str().find("\"dataset_scale_settings\""), std::string::npos);
  EXPECT_NE(text.str().find("\"spd_settings\""), std::string::npos);

  // The folder is never created, so the file cannot be opened for writing.
  const std::string missing = m_folder.File("no such folder/Scale.xml");
  m_services.Prompts().AnswerSaveFile(missing);
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  Control<QPushButton>(*pPopup, Popup::kExportID).click();
  const auto& questions = m_services.Prompts().GetQuestions();
  // One question from the first export, which raised no message, and two from the second: the path
  // and the warning.
  ASSERT_EQ(questions.size(), 3u);
  // rfind from position 0 tests the beginning only, leaving room for the error sentence that may
  // follow.
  EXPECT_EQ(questions.back().strText.rfind("Failed to export file.", 0), 0u);
  EXPECT_EQ(questions.back().eIcon, platform::EMessageBoxIcon::Warning);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace ui
