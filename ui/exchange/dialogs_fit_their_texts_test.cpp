// Every dialog and status window built so far, in the program's font:
// no label, button or combo box shows a text wider than the room it has.
// The exchange windows are the highest layer with dialogs, so the common
// ones are built here too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/append/append_progress.h"
#include "engine/vocabulary/discrepancies/discrepancy.h"
#include "ui/common/application_services_test_helper.h"
#include "ui/common/dialogs/dlg_alert_checkbox_menu.h"
#include "ui/common/dialogs/dlg_alert_confirm_yes_no.h"
#include "ui/common/dialogs/dlg_alert_converter.h"
#include "ui/common/dialogs/dlg_alert_data_destination.h"
#include "ui/common/dialogs/dlg_help_about.h"
#include "ui/common/dialogs/dlg_select_dataset.h"
#include "ui/common/dialogs/dlg_select_excel_sheet.h"
#include "ui/common/status/popup_status.h"
#include "ui/common/status/splash.h"
#include "ui/common/status/window_layout.h"
#include "ui/common/ui_test_helpers.h"
#include "ui/common/utilities/append_files_test_helper.h"
#include "ui/exchange/dlg_append_conflicts.h"
#include "ui/exchange/dlg_append_settings.h"
#include "ui/exchange/dlg_status_append.h"

namespace ui {
namespace {

// The text as shown: "&&" is an ampersand, a single "&" marks the mnemonic.
QString ShownText(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The width of the widest line of a text in the widget's font.
int TextWidth(const QWidget& widget, const QString& text) {
  int nWidest = 0;
  for (const QString& line : ShownText(text).split(QLatin1Char('\n'))) {
    nWidest = std::max(nWidest, widget.fontMetrics().horizontalAdvance(line));
  }
  return nWidest;
}

std::string Describe(const QWidget& widget, const QString& text, int nNeeds, int nHas) {
  return std::string(widget.metaObject()->className()) + " \"" + text.toStdString() + "\" needs " +
         std::to_string(nNeeds) + " px, has " + std::to_string(nHas);
}

// The texts of the window's shown labels, buttons and combo boxes that do
// not fit: a label's text against its inside (by height for a wrapping
// one), a button's against its size hint (indicator and margins with the
// text), every item of a combo box against its edit field.
std::vector<std::string> CutTexts(const QWidget& window) {
  std::vector<std::string> cut;
  for (const QLabel* pLabel : window.findChildren<QLabel*>()) {
    if (!pLabel->isVisibleTo(&window) || pLabel->text().isEmpty() || Qt::mightBeRichText(pLabel->text())) {
      continue;
    }
    const QRect inside = pLabel->contentsRect().marginsRemoved(QMargins(pLabel->margin(), pLabel->margin(),
                                                                         pLabel->margin(), pLabel->margin()));
    if (pLabel->wordWrap()) {
      const int nNeeds = pLabel->heightForWidth(pLabel->width());
      if (nNeeds > pLabel->height()) {
        cut.push_back(Describe(*pLabel, pLabel->text(), nNeeds, pLabel->height()) + " rows");
      }
      continue;
    }
    const int nNeeds = TextWidth(*pLabel, pLabel->text());
    if (nNeeds > inside.width()) {
      cut.push_back(Describe(*pLabel, pLabel->text(), nNeeds, inside.width()));
    }
  }
  for (const QAbstractButton* pButton : window.findChildren<QAbstractButton*>()) {
    if (!pButton->isVisibleTo(&window) || pButton->text().isEmpty()) {
      continue;
    }
    // A push button's hint has a least width of its own: its text must fit
    // the room the style leaves inside its frame.
    if (qobject_cast<const QPushButton*>(pButton) != nullptr) {
      QStyleOptionButton option;
      option.initFrom(pButton);
      option.text = pButton->text();
      const int nRoom = pButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, pButton).width();
      const int nIcon = pButton->icon().isNull() ? 0 : pButton->iconSize().width() + 4;
      const int nNeeds = TextWidth(*pButton, pButton->text()) + nIcon;
      if (nNeeds > nRoom) {
        cut.push_back(Describe(*pButton, pButton->text(), nNeeds, nRoom));
      }
    } else if (pButton->sizeHint().width() > pButton->width()) {
      cut.push_back(Describe(*pButton, pButton->text(), pButton->sizeHint().width(), pButton->width()));
    }
  }
  for (const QComboBox* pCombo : window.findChildren<QComboBox*>()) {
    if (!pCombo->isVisibleTo(&window)) {
      continue;
    }
    QStyleOptionComboBox option;
    option.initFrom(pCombo);
    option.editable = pCombo->isEditable();
    const int nField =
        pCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pCombo).width();
    for (int n = 0; n < pCombo->count(); ++n) {
      const int nNeeds = pCombo->fontMetrics().horizontalAdvance(pCombo->itemText(n));
      if (nNeeds > nField) {
        cut.push_back(Describe(*pCombo, pCombo->itemText(n), nNeeds, nField));
      }
    }
  }
  return cut;
}

class DialogsFitTheirTexts : public ::testing::Test {
 protected:
  DialogsFitTheirTexts() : m_previousFont(QApplication::font()) { QApplication::setFont(GetProgramFont()); }
  ~DialogsFitTheirTexts() override { QApplication::setFont(m_previousFont); }

  void SetUp() override {
    m_pMaster = &testing::ImportAsDataset(m_masterBook, m_parts.Write("master.csv", 1, 60));
    m_pAppended = &testing::ImportAsDataset(m_appendedBook, m_parts.Write("appended.csv", 50, 100));
    m_query.m_pAppendedDataFrame = m_pAppended->m_pDataFrame.get();
    m_query.m_pMasterDataset = m_pMaster;
    m_query.m_nRemainingFiles = 2;
    m_query.m_sFilePath = m_parts.GetFolder() + "appended.csv";
    m_discrepancies.AddDiscrepancy(4, "Spd80mN", "values", "1", "2", aeolyx_engine_lib::CDiscrepancy::UNRESOLVED);
    m_discrepancies.AddDiscrepancy(3, "Spd80mN", "height", "80", "81",
                                   aeolyx_engine_lib::CDiscrepancy::RESOLVED_LHS);
  }

  const QFont m_previousFont;
  testing::CTestApplicationServices m_services;
  ui::testing::CTestPreferences m_preferences{false};
  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_masterBook;
  aeolyx_engine_lib::CWorkbook m_appendedBook;
  aeolyx_engine_lib::CDataset* m_pMaster = nullptr;
  aeolyx_engine_lib::CDataset* m_pAppended = nullptr;
  aeolyx_engine_lib::SAppendSettingsQuery m_query;
  aeolyx_engine_lib::CDiscrepancyList m_discrepancies;
  const std::vector<std::string> m_asFiles{"/data/north_mast_2019.csv", "/data/south_mast_2019.csv"};
};

TEST_F(DialogsFitTheirTexts, NoDialogCutsALabelAButtonOrAComboBox) {
  struct SWindow {
    const char* szName;
    std::function<std::shared_ptr<QWidget>()> make;
  };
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
    pWindow->show();
    QApplication::processEvents();
    EXPECT_EQ(CutTexts(*pWindow), std::vector<std::string>{});
    pWindow->hide();
  }
}

}  // namespace
}  // namespace ui
