#include "platform/user_prompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>

#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_user_prompts_test_helper.h"

namespace {

using platform::CScriptedUserPrompts;
using platform::EPromptAnswer;

TEST(ScriptedUserPromptsTest, AnswersInOrderAndRecordsEveryQuestion) {
  CScriptedUserPrompts prompts;
  prompts.AnswerMessageBox(EPromptAnswer::No);
  prompts.AnswerOpenFiles({"/data/a.txt", "/data/b.csv"});
  prompts.AnswerSaveFile(std::nullopt);
  prompts.AnswerPrintSetup(true);

  EXPECT_EQ(prompts.ShowMessageBox({nullptr, "Save changes?", "", platform::EMessageBoxButtons::YesNoCancel,
                                    platform::EMessageBoxIcon::Question}),
            EPromptAnswer::No);
  EXPECT_EQ(prompts.ChooseFilesToOpen({nullptr, "Choose files to open", "Text (*.txt)|*.txt||", "aeolyx", ""}, true),
            (std::vector<std::string>{"/data/a.txt", "/data/b.csv"}));
  EXPECT_EQ(prompts.ChooseFileToSave({nullptr, "Save As", "", "aeolyx", "/data/a.aeolyx"}), std::nullopt);
  EXPECT_TRUE(prompts.ShowPrintSetup(nullptr));

  const auto& questions = prompts.GetQuestions();
  ASSERT_EQ(questions.size(), 4u);
  EXPECT_EQ(questions[0].strText, "Save changes?");
  EXPECT_EQ(questions[0].eButtons, platform::EMessageBoxButtons::YesNoCancel);
  EXPECT_EQ(questions[1].strTitle, "Choose files to open");
  EXPECT_EQ(questions[1].strFilter, "Text (*.txt)|*.txt||");
  EXPECT_TRUE(questions[1].bMultiple);
  EXPECT_EQ(questions[2].strInitialPath, "/data/a.aeolyx");
}

// A scripted modal dialog shows while the script plays its user, and ends
// as the script answers; one that is not scripted is cancelled.
TEST(ScriptedUserPromptsTest, AModalDialogRunsShownAndEndsAsTheScriptAnswers) {
  CScriptedUserPrompts prompts;
  QDialog dialog;
  dialog.setWindowTitle("Data Destination");
  bool shown = false;
  prompts.AnswerDialog([&shown](QDialog& d) {
    shown = d.isVisible();
    return true;
  });
  prompts.AnswerDialog([](QDialog&) { return false; });
  EXPECT_TRUE(prompts.RunModalDialog(dialog));
  EXPECT_TRUE(shown);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(prompts.RunModalDialog(dialog));
  EXPECT_EQ(prompts.GetQuestions().back().strTitle, "Data Destination");
  EXPECT_NONFATAL_FAILURE(
      {
        CScriptedUserPrompts unscripted;
        QDialog unexpected;
        EXPECT_FALSE(unscripted.RunModalDialog(unexpected));
      },
      "unexpected prompt");
}

// A dialog with OK and Cancel; a wrong one whose Cancel accepts; its own
// accept and reject counted.
class CTwoButtonDialog final : public QDialog {
 public:
  explicit CTwoButtonDialog(bool bCancelAccepts) {
    connect(&m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_cancel, &QPushButton::clicked, this, bCancelAccepts ? &QDialog::accept : &QDialog::reject);
  }
  void accept() override {
    ++m_nAccepts;
    QDialog::accept();
  }
  void reject() override {
    ++m_nRejects;
    QDialog::reject();
  }

  QPushButton m_ok{"OK", this};
  QPushButton m_cancel{"Cancel", this};
  int m_nAccepts = 0;
  int m_nRejects = 0;
};

// The dialog's own result is what the code gets: a dialog the script's
// clicks ended keeps its own result, and a script whose answer is not that
// result fails (a Cancel that accepts is caught); a dialog the script left
// open is ended by the answer through its own accept or reject.
TEST(ScriptedUserPromptsTest, AModalDialogEndsAsItDecidesAndAnAnswerAgainstItFails) {
  enum class EClick { NONE, OK, CANCEL };
  const struct {
    const char* m_sWhat;
    bool m_bCancelAccepts;
    EClick m_eClick;
    bool m_bAnswer;
    bool m_bAccepted;
    bool m_bFails;
  } cases[] = {
      {"Cancel clicked, answered rejected", false, EClick::CANCEL, false, false, false},
      {"OK clicked, answered accepted", false, EClick::OK, true, true, false},
      {"a Cancel that accepts, answered rejected", true, EClick::CANCEL, false, true, true},
      {"OK clicked, answered rejected", false, EClick::OK, false, true, true},
      {"Cancel clicked, answered accepted", false, EClick::CANCEL, true, false, true},
      {"left open, answered accepted", false, EClick::NONE, true, true, false},
      {"left open, answered rejected", true, EClick::NONE, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    CTwoButtonDialog dialog(c.m_bCancelAccepts);
    dialog.setWindowTitle("Two Buttons");
    // A result left from an earlier run decides nothing.
    dialog.setResult(c.m_bAccepted ? QDialog::Rejected : QDialog::Accepted);
    const auto run = [&] {
      CScriptedUserPrompts prompts;
      prompts.AnswerDialog([&c](QDialog& shown) {
        auto& two = static_cast<CTwoButtonDialog&>(shown);
        if (c.m_eClick != EClick::NONE) {
          QTest::mouseClick(c.m_eClick == EClick::OK ? &two.m_ok : &two.m_cancel, Qt::LeftButton);
        }
        return c.m_bAnswer;
      });
      EXPECT_EQ(prompts.RunModalDialog(dialog), c.m_bAccepted);
    };
    if (c.m_bFails) {
      EXPECT_NONFATAL_FAILURE(run(), "where the script answered it");
    } else {
      run();
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_nAccepts + dialog.m_nRejects, 1) << "the dialog was ended more than once";
    EXPECT_EQ(dialog.m_nAccepts, c.m_bAccepted ? 1 : 0);
  }
}

TEST(ScriptedUserPromptsTest, AnUnexpectedOrUnaskedPromptFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        CScriptedUserPrompts prompts;
        EXPECT_TRUE(prompts.ChooseFilesToOpen({}, false).empty());
      },
      "unexpected prompt");
  EXPECT_NONFATAL_FAILURE(
      {
        CScriptedUserPrompts prompts;
        prompts.AnswerOpenFiles({"/x"});
        EXPECT_EQ(prompts.ShowMessageBox({}), EPromptAnswer::Cancel);
        prompts.ChooseFilesToOpen({}, false);
      },
      "another kind");
  EXPECT_NONFATAL_FAILURE(
      {
        CScriptedUserPrompts prompts;
        prompts.AnswerPrintSetup(true);
      },
      "never asked for");
  EXPECT_NONFATAL_FAILURE(
      {
        CScriptedUserPrompts prompts;
        prompts.AnswerMessageBoxSaying("no air pressure", EPromptAnswer::Ok);
        EXPECT_EQ(prompts.ShowMessageBox({nullptr, "Could not find the file", ""}), EPromptAnswer::Cancel);
        prompts.ShowMessageBox({nullptr, "Opened: the dataset has no air pressure column", ""});
      },
      "without the scripted text \"no air pressure\"");
}

// A box that says what its answer expects gets that answer.
TEST(ScriptedUserPromptsTest, ABoxSayingTheScriptedTextGetsItsAnswer) {
  CScriptedUserPrompts prompts;
  prompts.AnswerMessageBoxSaying("no air pressure", EPromptAnswer::Yes);
  EXPECT_EQ(prompts.ShowMessageBox({nullptr, "Opened: the dataset has no air pressure column", ""}),
            EPromptAnswer::Yes);
}

}  // namespace

// The folder picker answers the chosen folder or a cancel in the script's
// order, with its title and starting folder recorded; the folders shown
// in the file manager are recorded without a script.
TEST(ScriptedUserPromptsTest, FolderPickerAnswersAndOpenedFoldersAreRecorded) {
  CScriptedUserPrompts prompts;
  prompts.AnswerFolder("/data/roses");
  prompts.AnswerFolder(std::nullopt);

  EXPECT_EQ(prompts.ChooseFolder(nullptr, "Choose a folder", ""), std::optional<std::string>("/data/roses"));
  EXPECT_EQ(prompts.ChooseFolder(nullptr, "Again", "/data"), std::nullopt);
  EXPECT_TRUE(prompts.OpenFolder("/data/roses"));

  const auto& questions = prompts.GetQuestions();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].eKind, CScriptedUserPrompts::EKind::Folder);
  EXPECT_EQ(questions[0].strTitle, "Choose a folder");
  EXPECT_EQ(questions[1].strInitialPath, "/data");
  EXPECT_EQ(prompts.GetOpenedFolders(), std::vector<std::string>{"/data/roses"});

  EXPECT_NONFATAL_FAILURE(
      {
        CScriptedUserPrompts unscripted;
        EXPECT_EQ(unscripted.ChooseFolder(nullptr, "Choose a folder", ""), std::nullopt);
      },
      "unexpected prompt");
}

namespace {

// Works the file dialog once it shows, from the timer: the test's way into
// a dialog that runs modally.
void WhenFileDialogShows(QTimer& timer, const std::function<void(QFileDialog*)>& work) {
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&timer, work] {
    auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (pDialog != nullptr) {
      timer.stop();
      work(pDialog);
    }
  });
  timer.start();
}

}  // namespace

// Qt's own file dialogs, as the program opens them to open, to save and to
// pick a folder: every heading of the detail view fits its column
// ("Date Modified" was cut by the column's sample date).
TEST(QtUserPromptsTest, EveryFileDialogsColumnsFitTheirHeadings) {
  const std::unique_ptr<platform::IUserPrompts> pPrompts = platform::CreateQtUserPrompts();
  const platform::SFileDialogRequest request{nullptr, "Open", "All files (*.*)|*.*||", "", ""};
  const std::function<void()> opens[] = {
      [&] { pPrompts->ChooseFilesToOpen(request, true); },
      [&] { pPrompts->ChooseFileToSave(request); },
      [&] { pPrompts->ChooseFolder(nullptr, "Folder", ""); },
  };
  for (const std::function<void()>& open : opens) {
    int nHeadings = 0;
    QTimer timer;
    WhenFileDialogShows(timer, [&](QFileDialog* pDialog) {
      for (const QTreeView* pView : pDialog->findChildren<QTreeView*>()) {
        const QHeaderView& header = *pView->header();
        const int nMargins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int n = 0; n < header.count(); ++n) {
          const QString heading = header.model()->headerData(n, Qt::Horizontal).toString();
          ++nHeadings;
          EXPECT_GE(header.sectionSize(n), header.fontMetrics().horizontalAdvance(heading) + nMargins)
              << heading.toStdString();
        }
      }
      pDialog->reject();
    });
    open();
    EXPECT_GE(nHeadings, 4) << "name, size, type and date";
  }
}

// The file type chosen in Qt's save dialog decides the extension of a name
// typed without one, and the proposed name's extension follows the type
// chosen (the dialog hides the case-free patterns it matches with). The
// proposed name's extension picks its type when the dialog opens (the type
// a caller remembers from the last save); one of no type leaves the first.
TEST(QtUserPromptsTest, TheChosenFileTypeDecidesTheSavedExtension) {
  const std::unique_ptr<platform::IUserPrompts> pPrompts = platform::CreateQtUserPrompts();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string filter =
      "MS Word Files (*.doc)|*.doc|Web Page with Pictures (*.htm)|*.htm;*.html|All Files (*.*)|*.*||";
  const struct {
    const char* szInitial;
    int nShownType;
    int nDowns;
    const char* szProposed;
    const char* szSaved;
  } cases[] = {{"overview.doc", 0, 1, "overview.htm", "overview2.htm"},
               {"overview.doc", 0, 0, "overview.doc", "overview2.doc"},
               {"overview.doc", 0, 2, "overview.doc", "overview2.doc"},
               {"overview.htm", 1, 0, "overview.htm", "overview2.htm"},
               {"overview.DOC", 0, 0, "overview.DOC", "overview2.doc"},
               {"overview.txt", 0, 0, "overview.txt", "overview2.doc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szInitial + std::to_string(c.nDowns));
    QString proposed;
    int nShown = -1;
    QTimer timer;
    WhenFileDialogShows(timer, [&](QFileDialog* pDialog) {
      auto* pTypes = pDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (pTypes == nullptr || pName == nullptr) {
        ADD_FAILURE() << "no file type combo or name field";
        pDialog->reject();
        return;
      }
      nShown = pTypes->currentIndex();
      for (int n = 0; n < c.nDowns; ++n) {
        QTest::keyClick(pTypes, Qt::Key_Down);
      }
      proposed = pName->text();
      pName->setText(QStringLiteral("overview2"));
      static_cast<QDialog*>(pDialog)->accept();  // the dialog's own OK
    });
    const std::string initial = folder.path().toStdString() + "/" + c.szInitial;
    const std::optional<std::string> saved = pPrompts->ChooseFileToSave({nullptr, "Save", filter, "doc", initial});
    EXPECT_EQ(nShown, c.nShownType);
    EXPECT_EQ(proposed.toStdString(), c.szProposed);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(QFileInfo(QString::fromStdString(*saved)).fileName().toStdString(), c.szSaved);
  }
}

