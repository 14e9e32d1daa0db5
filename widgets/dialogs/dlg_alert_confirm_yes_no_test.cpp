/*
 * Runs the yes/no question once for each way of ending it and checks the result and the switch.
 * Each row of the table supplies the input as a function; the handler first checks how the dialog
 * looks, then performs that input on it.
 */
#include "widgets/dialogs/dlg_alert_confirm_yes_no.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

TEST(ConfirmYesNo, YesHandsTheSwitchBackAndNoOrEscapeCancel) {
  // result is what DoModal must return and alwaysAsk what m_bAlwaysAsk must hold afterwards; every
  // case starts with true.
  struct SCase {
    const char* what;
    bool showSwitch;
    std::function<void(QDialog&)> act;
    int result;
    bool alwaysAsk;
  };
  const std::vector<SCase> cases{
      {"Yes with the switch turned off", true,
       [](QDialog& shown) {
         QTest::mouseClick(FindControlAs<QCheckBox>(shown, IDC_CONFIRM_ALWAYS_ASK), Qt::LeftButton);
         QTest::mouseClick(FindControlAs<QPushButton>(shown, IDOK), Qt::LeftButton);
       },
       IDOK, false},
      {"Yes, switch untouched", true,
       [](QDialog& shown) { QTest::mouseClick(FindControlAs<QPushButton>(shown, IDOK), Qt::LeftButton); }, IDOK, true},
      {"No after turning the switch off", true,
       [](QDialog& shown) {
         // The box is off when No is pressed, yet the field must stay true because only accept
         // reads the box.
         QTest::mouseClick(FindControlAs<QCheckBox>(shown, IDC_CONFIRM_ALWAYS_ASK), Qt::LeftButton);
         QTest::mouseClick(FindControlAs<QPushButton>(shown, IDCANCEL), Qt::LeftButton);
       },
       IDCANCEL, true},
      {"Escape", false, [](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Escape); }, IDCANCEL, true},
  };
  for (const SCase& c : cases) {
    testing::CTestApplicationServices services;
    CDlgAlertConfirmYesNo dialog;
    dialog.m_strMessage = "Discard the flags?";
    dialog.m_bAlwaysAsk = true;
    dialog.m_bShowAlwaysAsk = c.showSwitch;
    services.Prompts().AnswerDialog([&](QDialog& shown) {
      EXPECT_EQ(FindControlAs<QLabel>(shown, IDC_CONFIRM_MESSAGE)->text(), "Discard the flags?");
      // isVisibleTo asks whether the switch would show if the dialog does, so it tests the
      // switch's own hidden flag.
      EXPECT_EQ(FindControlAs<QCheckBox>(shown, IDC_CONFIRM_ALWAYS_ASK)->isVisibleTo(&shown), c.showSwitch);
      EXPECT_TRUE(FindControlAs<QCheckBox>(shown, IDC_CONFIRM_ALWAYS_ASK)->isChecked());
      EXPECT_EQ(FindControlAs<QPushButton>(shown, IDOK)->text(), "Yes");
      EXPECT_EQ(FindControlAs<QPushButton>(shown, IDCANCEL)->text(), "No");
      EXPECT_TRUE(FindControlAs<QPushButton>(shown, IDCANCEL)->isDefault()) << "No is the default";
      EXPECT_FALSE(FindControlAs<QLabel>(shown, IDC_CONFIRM_ICON)->pixmap().isNull());
      c.act(shown);
      // The input has already ended the dialog; its own result is passed on so that the handler
      // agrees with the button or key used.
      return shown.result() == QDialog::Accepted;
    });
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(dialog.m_bAlwaysAsk, c.alwaysAsk) << c.what;
    EXPECT_EQ(services.Prompts().GetQuestions().back().strTitle, "Confirm Action");
  }
}

}  // namespace
}  // namespace ui
