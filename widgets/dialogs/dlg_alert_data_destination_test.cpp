#include "widgets/dialogs/dlg_alert_data_destination.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

void AddNamedDataset(CWorkbook& workbook, const std::string& id) {
  auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0);
  dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname("Mast " + id, 3);
}

struct SDestinationCase {
  const char* szWhat;
  std::size_t nDatasets;
  int nMode;
  std::vector<std::string> files;
  std::string strQuestionEnd;
  std::string strFirstRadio;
  int nPreselected;
  bool bSingleShown;
  bool bExistingShown;
};

TEST(DataDestination, QuestionChoicesAndPreselectionFollowTheFilesAndTheWorkbook) {
  const std::vector<std::string> three = {"/d/a.txt", "/d/b.txt", "/d/c.txt"};
  const std::vector<SDestinationCase> cases = {
      {"one file into a workbook with data", 2, 3, {"/d/a.txt"}, "this file?", "Into a new dataset", 0, false, true},
      {"three files into one dataset", 1, 3, three, "these 3 files?", "Into 3 new datasets, one per file", 2, true,
       true},
      {"three files replacing the workbook", 1, 2, three, "these 3 files?", "Into 3 new datasets, one per file", 1,
       true, false},
      {"three files into an empty workbook", 0, 3, three, "these 3 files?", "Into 3 new datasets, one per file", 1,
       true, false},
      {"a workbook file among them", 1, 3, {"/d/a.txt", "/d/site.aeolyx"}, "these 2 files?",
       "Into 2 new datasets, one per file", 0, true, true},
      {"the extension is compared with its case", 1, 3, {"/d/a.txt", "/d/site.AEOLYX"}, "these 2 files?",
       "Into 2 new datasets, one per file", 2, true, true},
      {"counts are grouped", 0, 3, std::vector<std::string>(1234, "/d/a.txt"), "these 1,234 files?",
       "Into 1,234 new datasets, one per file", 1, true, false},
  };
  for (const SDestinationCase& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CWorkbook workbook;
    for (std::size_t n = 0; n < c.nDatasets; ++n) {
      AddNamedDataset(workbook, std::string(1, static_cast<char>('A' + n)));
    }
    CDlgAlertDataDestination dialog(&workbook, c.nMode, &c.files, nullptr);
    dialog.show();
    EXPECT_EQ(FindControlAs<QLabel>(dialog, IDC_DESTINATION_QUESTION)->text().toStdString(),
              "Where should Aeolyte place the data from " + c.strQuestionEnd);
    EXPECT_EQ(FindControlAs<QRadioButton>(dialog, IDC_DESTINATION_NEW_PER_FILE)->text().toStdString(), c.strFirstRadio);
    EXPECT_EQ(dialog.m_iDestination, c.nPreselected);
    const int nRadios[] = {IDC_DESTINATION_NEW_PER_FILE, IDC_DESTINATION_SINGLE_NEW, IDC_DESTINATION_EXISTING};
    EXPECT_TRUE(FindControlAs<QRadioButton>(dialog, nRadios[c.nPreselected])->isChecked());
    EXPECT_EQ(FindControlAs<QRadioButton>(dialog, IDC_DESTINATION_SINGLE_NEW)->isVisible(), c.bSingleShown);
    EXPECT_EQ(FindControlAs<QRadioButton>(dialog, IDC_DESTINATION_EXISTING)->isVisible(), c.bExistingShown);
    auto* pCombo = FindControlAs<CComboBoxOfDatasets>(dialog, IDC_DESTINATION_DATASET);
    EXPECT_EQ(pCombo->isVisible(), c.bExistingShown);
    EXPECT_EQ(pCombo->isEnabled(), c.nPreselected == CDlgAlertDataDestination::EXISTING_DATASET);
  }
}

TEST(DataDestination, WithOneFileTheExistingDatasetTakesThePlaceOfTheHiddenChoice) {
  CWorkbook workbook;
  AddNamedDataset(workbook, "A");
  const std::vector<std::string> one = {"/d/a.txt"};
  const std::vector<std::string> two = {"/d/a.txt", "/d/b.txt"};
  CDlgAlertDataDestination several(&workbook, 3, &two, nullptr);
  several.show();
  const int nSingleTop = FindControl(several, IDC_DESTINATION_SINGLE_NEW)->y();
  const int nComboTop = FindControl(several, IDC_DESTINATION_DATASET)->y();
  const int nUp = FindControl(several, IDC_DESTINATION_EXISTING)->y() - nSingleTop;

  CDlgAlertDataDestination single(&workbook, 3, &one, nullptr);
  single.show();
  EXPECT_EQ(FindControl(single, IDC_DESTINATION_EXISTING)->y(), nSingleTop);
  EXPECT_EQ(FindControl(single, IDC_DESTINATION_DATASET)->y(), nComboTop - nUp);
}

// What the user chose comes back after OK: the destination, and the dataset
// of the combo, which is enabled only for the existing-dataset choice.
TEST(DataDestination, TheUsersChoiceComesBackAfterOk) {
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  AddNamedDataset(workbook, "A");
  AddNamedDataset(workbook, "B");
  const std::vector<std::string> five(5, "/d/a.txt");
  CDlgAlertDataDestination dialog(&workbook, 3, &five, nullptr);
  services.Prompts().AnswerDialog([](QDialog& shown) {
    auto* pCombo = FindControlAs<CComboBoxOfDatasets>(shown, IDC_DESTINATION_DATASET);
    EXPECT_FALSE(pCombo->isEnabled());
    QTest::mouseClick(FindControlAs<QRadioButton>(shown, IDC_DESTINATION_EXISTING), Qt::LeftButton);
    EXPECT_TRUE(pCombo->isEnabled());
    pCombo->setCurrentIndex(1);
    return true;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_iDestination, CDlgAlertDataDestination::EXISTING_DATASET);
  EXPECT_EQ(dialog.m_strSelectedDatasetID, "B");
  EXPECT_EQ(services.Prompts().GetQuestions().back().strTitle, "Data Destination");
}

}  // namespace
}  // namespace ui
