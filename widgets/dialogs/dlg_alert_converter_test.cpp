// The questions of an import that needs a converter: the enabling rules of
// codes, Skip and Cancel, the remembered location, and requests from a
// thread other than the window's.
#include "widgets/dialogs/dlg_alert_converter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <thread>

#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/hyper_link.h"
#include "widgets/status/popup_status.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

TEST(DlgAlertConverterTest, AnSDRCodeIsFourDigits) {
  CDlgAlertSDREncryptionCode dialog("", false);
  // show() is enough to have OnInitDialog run, so the state of the controls can be tested without
  // a modal loop.
  dialog.show();
  struct SCase {
    const char* code;
    bool bEnabled;
  };
  // The lengths on both sides of four are tried; the last case also goes from a filled edit back
  // to an empty one.
  for (const SCase& test : {SCase{"123", false}, SCase{"1234", true}, SCase{"12345", false}, SCase{"", false}}) {
    dialog.GetCodeEdit()->setText(QString::fromLatin1(test.code));
    EXPECT_EQ(dialog.GetOpenButton()->isEnabled(), test.bEnabled) << test.code;
  }
  // Letters never reach the code.
  dialog.GetCodeEdit()->clear();
  // The validator turns the whole insertion down, so the edit stays empty and Open stays disabled.
  dialog.GetCodeEdit()->insert(QStringLiteral("12a4"));
  EXPECT_FALSE(dialog.GetOpenButton()->isEnabled());

  CDlgAlertSymPROEncryptionCode pro("", false);
  pro.show();
  EXPECT_FALSE(pro.GetOpenButton()->isEnabled());
  // One letter is enough here, since this dialog only refuses an empty code.
  pro.GetCodeEdit()->setText(QStringLiteral("k"));
  EXPECT_TRUE(pro.GetOpenButton()->isEnabled());
  EXPECT_FALSE(pro.GetOpenWithoutCodeButton()->isVisibleTo(&pro));
}

TEST(DlgAlertConverterTest, TheCodeThatDidNotWorkShowsInRed) {
  // The constructor replaces "123" with an empty previous code, so there is nothing to report as
  // failed.
  CDlgAlertSDREncryptionCode invalid("123", true);
  invalid.show();
  EXPECT_FALSE(invalid.GetFailedCodeLine()->isVisible()) << "three digits are no SDR code";
  CDlgAlertSDREncryptionCode valid("4711", true);
  valid.show();
  EXPECT_TRUE(valid.GetFailedCodeLine()->isVisible());
  EXPECT_EQ(valid.GetFailedCodeLine()->text().toStdString(), "* 4711 did not work");
  EXPECT_EQ(valid.GetFailedCodeLine()->GetTextColor(), platform::MakeColorRef(255, 0, 0));
  // "ab" would be dropped by the four-digit dialog; this one accepts any text as a code and
  // therefore reports it.
  CDlgAlertSymPROEncryptionCode pro("ab", false);
  pro.show();
  EXPECT_EQ(pro.GetFailedCodeLine()->text().toStdString(), "* ab did not work");
}

TEST(DlgAlertConverterTest, SkipAndCancelFollowTheFilesThatRemain) {
  testing::CTestApplicationServices services;
  // Makes a handler that clicks the control with the given ID and reports how the dialog ended.
  // nID is captured by value because the handler runs later, inside DoModal, when this call has
  // long returned.
  const auto press = [](int nID) {
    return [nID](QDialog& dialog) {
      qobject_cast<QPushButton*>(FindControl(dialog, nID))->click();
      return dialog.result() == QDialog::Accepted;
    };
  };
  {
    CDlgAlertSDRLocation more("/opt/sdr/old.exe", true);
    services.Prompts().AnswerDialog(press(IDCANCEL));
    // The button still carries IDCANCEL although it reads Skip; it is the location dialog's
    // reject() that turns the click into IDSKIP.
    EXPECT_EQ(more.DoModal(), IDSKIP);
    EXPECT_EQ(more.GetCancelButton()->text().toStdString(), "Skip");
    EXPECT_EQ(more.GetLink()->GetTarget(), kConverterMakerWebAddress);
  }
  {
    CDlgAlertSymPROLocation last("", false);
    services.Prompts().AnswerDialog(press(IDCANCEL));
    EXPECT_EQ(last.DoModal(), IDCANCEL);
    EXPECT_EQ(last.GetCancelButton()->text().toStdString(), "Cancel");
  }
  {
    CDlgAlertSDREncryptionCode more("", true);
    // Wraps press to look at the controls while the dialog is open. Holding press by reference is
    // fine, as it outlives the DoModal below.
    services.Prompts().AnswerDialog([&press](QDialog& dialog) {
      EXPECT_TRUE(FindControl(dialog, IDC_ENCRYPTION_SAME_FOR_ALL)->isVisible());
      EXPECT_EQ(FindControl(dialog, IDCANCEL)->property("text").toString().toStdString(), "Skip");
      return press(IDCANCEL)(dialog);
    });
    EXPECT_EQ(more.DoModal(), IDCANCEL) << "a code dialog's Skip cancels";
    CDlgAlertSDREncryptionCode without("", false);
    services.Prompts().AnswerDialog([&press](QDialog& dialog) {
      EXPECT_FALSE(FindControl(dialog, IDC_ENCRYPTION_SAME_FOR_ALL)->isVisible());
      return press(IDC_OPEN_WITHOUT_CODE)(dialog);
    });
    // The same number that means Skip for a location here means that the file is to be opened
    // without a code.
    EXPECT_EQ(without.DoModal(), IDSKIP);
  }
  {
    // Browse puts the chosen program into the path.
    CDlgAlertSDRLocation browse("", false);
    services.Prompts().AnswerDialog([](QDialog& dialog) {
      // This click opens the file chooser from inside the handler, so its answer, queued below,
      // must also be in place before DoModal.
      qobject_cast<QPushButton*>(FindControl(dialog, IDC_CONVERTER_BROWSE))->click();
      return true;
    });
    services.Prompts().AnswerOpenFiles({"/opt/nrg/SDR.exe"});
    EXPECT_EQ(browse.DoModal(), IDOK);
    EXPECT_EQ(browse.GetPath(), "/opt/nrg/SDR.exe");
    // The chooser was asked after the dialog had opened, so it is the last question recorded.
    EXPECT_EQ(services.Prompts().GetQuestions().back().strTitle, "Browse for SDR Software");
  }
}

TEST(DlgAlertConverterTest, TheStatusWindowsAskRememberAndIgnoreOtherThreads) {
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication application("/tmp/aeolyte_data");
  auto window = CDlgPopUpStatus::Create(nullptr, "", false, 50);
  services.Prompts().AnswerDialog([](QDialog& dialog) {
    auto* pCode = qobject_cast<QLineEdit*>(FindControl(dialog, IDC_ENCRYPTION_CODE));
    // Four digits enable Open, without which accept() would ignore the OK. The code is text, so
    // its leading zero must come back too.
    pCode->setText(QStringLiteral("0815"));
    return true;
  });
  std::string answer;
  // A result of 1 goes with a filled answer; the keys below that ask nothing give 0.
  EXPECT_EQ(window->AskAboutExternalProgram("ERROR_SDR_ENCRYPTED_FILE", "", answer), 1);
  EXPECT_EQ(answer, "0815");
  // The ZephIR converter is only set in the options; other keys ask
  // nothing.
  EXPECT_EQ(window->AskAboutExternalProgram("ERROR_ZPH2CSV_NOT_FOUND", "", answer), 0);
  EXPECT_EQ(window->AskAboutExternalProgram("ERROR_IMPORT_UNKNOWN", "", answer), 0);

  window->RememberExternalProgramLocation("ERROR_SDR_NOT_FOUND", "/old/sdr.exe", "/new/sdr.exe");
  window->RememberExternalProgramLocation("ERROR_SDR_ENCRYPTED_FILE", "", "0815");
  // Comparing the whole map also proves that the second call stored nothing under any other key.
  EXPECT_EQ(application.m_values, (std::map<std::pair<std::string, std::string>, std::string>{
                                      {{"Settings", "SDRLocation"}, "/new/sdr.exe"}}))
      << "a location is kept, a code never";

  // From a worker thread: nothing shown (the script has no answer), false.
  int nAnswer = -1;
  std::thread worker([&] {
    std::string workerAnswer;
    nAnswer = window->AskAboutExternalProgram("ERROR_SDR_NOT_FOUND", "/old/sdr.exe", workerAnswer);
    window->RememberExternalProgramLocation("ERROR_SYMPHONIE_PRO_NOT_FOUND", "", "/pro.exe");
  });
  // The join must come before the checks: nAnswer is written by the worker without a lock, and the
  // thread uses the window and local variables by reference.
  worker.join();
  EXPECT_EQ(nAnswer, 0);
  // The worker's request to remember a location has been ignored as well, so no entry exists for
  // it.
  EXPECT_EQ(application.m_values.count({"Settings", "SymPROLocation"}), 0u);
}

}  // namespace
}  // namespace ui
