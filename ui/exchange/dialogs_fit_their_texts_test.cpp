// Every dialog and status window built so far, in the program's font:
// no label, button or combo box shows a text wider than the room it has.
// The exchange windows are the highest layer with dialogs, so the common
// ones are built here too.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/append/append_progress.h"
#include "engine/vocabulary/discrepancies/discrepancy.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/dlg_alert_checkbox_menu.h"
#include "widgets/dialogs/dlg_alert_confirm_yes_no.h"
#include "widgets/dialogs/dlg_alert_converter.h"
#include "widgets/dialogs/dlg_alert_data_destination.h"
#include "widgets/dialogs/dlg_help_about.h"
#include "widgets/dialogs/dlg_select_dataset.h"
#include "widgets/dialogs/dlg_select_excel_sheet.h"
#include "widgets/status/popup_status.h"
#include "widgets/status/splash.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/exchange/dlg_append_conflicts.h"
#include "ui/exchange/dlg_append_settings.h"
#include "ui/exchange/dlg_status_append.h"

namespace ui {
namespace {

// Gives the windows something to lay out: two imported datasets, a query that ties them together
// and a hand-made list of discrepancies. The raw dataset pointers stay null until SetUp has run,
// so a window that reads them can only be made inside a test body.
class DialogsFitTheirTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pMaster = &testing::ImportAsDataset(m_masterBook, m_parts.Write("master.csv", 1, 60));
    m_pAppended = &testing::ImportAsDataset(m_appendedBook, m_parts.Write("appended.csv", 50, 100));
    m_query.m_pAppendedDataFrame = m_pAppended->m_pDataFrame.get();
    m_query.m_pMasterDataset = m_pMaster;
    // A count above zero makes the settings dialog show its Skip File button and the check box
    // that names the remaining files; at zero both are hidden.
    m_query.m_nRemainingFiles = 2;
    m_query.m_sFilePath = m_parts.GetFolder() + "appended.csv";
    // One conflict is open and one is settled. The conflicts dialog starts with its
    // unresolved-only filter on and passes that filter to its list.
    m_discrepancies.AddDiscrepancy(4, "Spd80mN", "values", "1", "2", aeolyx_engine_lib::CDiscrepancy::UNRESOLVED);
    m_discrepancies.AddDiscrepancy(3, "Spd80mN", "height", "80", "81",
                                   aeolyx_engine_lib::CDiscrepancy::RESOLVED_LHS);
  }

  // Declared first, so it is constructed before the other members and destroyed after them; the
  // windows are made while it is in place.
  const testing::CProgramFontGuard m_font;
  testing::CTestApplicationServices m_services;
  ui::testing::CTestPreferences m_preferences{false};
  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_masterBook;
  aeolyx_engine_lib::CWorkbook m_appendedBook;
  aeolyx_engine_lib::CDataset* m_pMaster = nullptr;
  aeolyx_engine_lib::CDataset* m_pAppended = nullptr;
  aeolyx_engine_lib::SAppendSettingsQuery m_query;
  aeolyx_engine_lib::CDiscrepancyList m_discrepancies;
  // A member rather than a temporary, because the data destination window is handed its address.
  const std::vector<std::string> m_asFiles{"/data/north_mast_2019.csv", "/data/south_mast_2019.csv"};
};

TEST_F(DialogsFitTheirTexts, NoDialogCutsALabelAButtonOrAComboBox) {
  // Pairs a name for the failure trace with a factory, so each window is built when its turn comes
  // and not while the table is filled.
  struct SWindow {
    const char* szName;
    std::function<std::shared_ptr<QWidget>()> make;
  };
  // The lambdas that capture by reference use the fixture's members and run before this test body
  // ends, so those references hold.
  const std::vector<SWindow> windows{
      {"Append Settings", [&] { return std::make_shared<CDlgAppendSettings>(m_query, nullptr); }},
      {"Append Conflicts", [&] { return std::make_shared<CDlgAppendConflicts>(&m_discrepancies, nullptr); }},
      {"Append Status", [] { return CDlgStatusAppend::Create(nullptr); }},
      {"Select Dataset",
       [&] {
         return std::make_shared<CDlgSelectDataset>(&m_masterBook, "To which dataset would you like to append data?",
                                                    nullptr);
       }},
      {"Select Worksheet",
       [] { return std::make_shared<CDlgSelectExcelSheet>(std::vector<std::string>{"Summary", "Mast 10 min"}); }},
      {"Data Destination",
       [&] { return std::make_shared<CDlgAlertDataDestination>(&m_masterBook, 0, &m_asFiles, nullptr); }},
      {"Checkbox Menu",
       [] {
         return std::make_shared<CDlgAlertCheckboxMenu>(
             "Columns", "Choose the columns to export:",
             CDlgAlertCheckboxMenu::Items{{"Spd80mN", true}, {"Dir78m", false}}, nullptr);
       }},
      {"Confirm", [] { return std::make_shared<CDlgAlertConfirmYesNo>(nullptr); }},
      {"SDR Location", [] { return std::make_shared<CDlgAlertSDRLocation>("", true); }},
      {"SymphoniePRO Location", [] { return std::make_shared<CDlgAlertSymPROLocation>("", false); }},
      {"SDR Code", [] { return std::make_shared<CDlgAlertSDREncryptionCode>("", true); }},
      {"SymphoniePRO Code", [] { return std::make_shared<CDlgAlertSymPROEncryptionCode>("", false); }},
      {"About", [] { return std::make_shared<CDlgHelpAbout>("Aeolyte", "5.2.14", "May 6, 2024"); }},
      {"Status", [] { return CDlgPopUpStatus::Create(nullptr, "", true, 50); }},
      {"Splash",
       [] {
         auto pSplash = std::make_shared<CDlgSplash>();
         pSplash->CreateOverParent(nullptr, true);
         return pSplash;
       }},
  };
  for (const SWindow& window : windows) {
    SCOPED_TRACE(window.szName);
    const std::shared_ptr<QWidget> pWindow = window.make();
    // Showing the window and then draining the event queue lets Qt carry out the layout, so the
    // texts are measured against the widths the controls have on screen.
    pWindow->show();
    QApplication::processEvents();
    // Comparing with an empty vector, not testing for emptiness, makes a failure print the texts
    // that were cut; EXPECT lets the loop go on to the next window.
    EXPECT_EQ(testing::CutTexts(*pWindow), std::vector<std::string>{});
    pWindow->hide();
  }
}

}  // namespace
}  // namespace ui
