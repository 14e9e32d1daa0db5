// The append status window as the receiver of the engine's append of real
// logger files: its rows and outcomes, the settings dialog it shows, Skip
// File, Cancel, and the finished state with its exported list.
#include "ui/exchange/dlg_status_append.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <fstream>
#include <iterator>

#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/import/result_status.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_status.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/exchange/dlg_append_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbookSettingsAddData;
using Rows = std::vector<std::vector<std::string>>;

// Clicks the button of the dialog the prompts show.
platform::CScriptedUserPrompts::FDialogUser Press(int nButtonID) {
  // The ID is captured by value because the function runs later, once the dialog is up. click()
  // runs the button's slots before it returns, so the result is already set: true after IDOK,
  // false after IDCANCEL.
  return [nButtonID](QDialog& dialog) {
    auto* pButton = qobject_cast<QPushButton*>(FindControl(dialog, nButtonID));
    EXPECT_NE(pButton, nullptr);
    // A failed EXPECT does not leave the function, so null is kept from the click here.
    if (pButton != nullptr) {
      pButton->click();
    }
    return dialog.result() == QDialog::Accepted;
  };
}

// Presses Cancel of the window once the status line has shown the text the
// given number of times: the user cancels while that file is worked on.
class CCancelAtText final : public QObject {
 public:
  // Watches the label through an event filter, so it has to exist while the append runs. Qt drops
  // the filter when this object is destroyed.
  CCancelAtText(CDlgStatusAppend& window, std::string text, int nTimes)
      : m_window(window), m_strText(std::move(text)), m_nTimes(nTimes) {
    window.GetStatusLabel()->installEventFilter(this);
  }

  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    const QString shown = m_window.GetStatusLabel()->text();
    // A label may be painted several times with the same text, so a paint counts only if the text
    // differs from the last one seen. With nTimes 2, the first match leaves 1 and the second
    // reaches 0 and presses Cancel; further matches go below 0 and do nothing.
    if (pEvent->type() == QEvent::Paint && shown != m_strLastSeen) {
      m_strLastSeen = shown;
      if (shown.startsWith(QString::fromStdString(m_strText)) && --m_nTimes == 0) {
        // The zero timer moves the click out of the paint event into a later turn of the messages,
        // where a user's click would arrive.
        QTimer::singleShot(0, m_window.GetCancelButton(), &QPushButton::click);
      }
    }
    // The event is passed on, so the label still paints itself.
    return QObject::eventFilter(pWatched, pEvent);
  }

 private:
  CDlgStatusAppend& m_window;
  std::string m_strText;
  int m_nTimes;
  QString m_strLastSeen;
};

class DlgStatusAppendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pMaster = &testing::ImportAsDataset(m_workbook, m_parts.Write("master.csv", 1, 60));
    // Counted after the master's import, so that AddedRevisions sees just what the append adds.
    m_nRevisions = m_pMaster->m_revisionStack.m_aRevisions.size();
    m_pWindow = CDlgStatusAppend::Create(nullptr);
    // Every report shows and answers the user's input at once, so that the
    // user's Cancel lands where the test presses it.
    m_pWindow->m_pumpInterval = std::chrono::milliseconds(0);
  }

  // The append has ended when this returns, so the tests can check list, window and dataset right
  // away. Dialogs come up inside the call, which is why their answers are queued before it.
  std::shared_ptr<aeolyx_engine_lib::CWorkbookResultsAddData> Append(const std::vector<std::string>& files) {
    return aeolyx_engine_lib::AddDataToWorkbook(
        m_workbook,
        CWorkbookSettingsAddData(CWorkbookSettingsAddData::MODE_APPEND, files, m_pMaster->m_sDatasetID),
        m_pWindow);
  }

  // Each row reads as number, file name, status, description and time steps, all as the text
  // shown.
  Rows ListRows() const {
    Rows rows;
    const CListCtrlStatus& list = *m_pWindow->GetList();
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      std::vector<std::string> row;
      for (int nColumn = 0; nColumn < list.GetColumnCount(); ++nColumn) {
        row.push_back(list.GetItemText(nRow, nColumn).toStdString());
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  // The time steps of the lines [first, last) read as one file.
  std::int64_t StepsOfLines(std::size_t first, std::size_t last) const {
    // A workbook of its own keeps this reference import out of the one under test.
    aeolyx_engine_lib::CWorkbook whole;
    return testing::ImportAsDataset(whole, m_parts.Write("whole.csv", first, last)).m_pDataFrame->GetNumberOfTimeSteps();
  }
  std::size_t AddedRevisions() const { return m_pMaster->m_revisionStack.m_aRevisions.size() - m_nRevisions; }
  std::int64_t MasterSteps() const { return m_pMaster->m_pDataFrame->GetNumberOfTimeSteps(); }

  testing::CTestApplicationServices m_services;
  testing::COutcomeNamePreferences m_preferences;
  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataset* m_pMaster = nullptr;
  std::size_t m_nRevisions = 0;
  // Declared last and therefore destroyed first, while the services and the workbook still exist.
  std::shared_ptr<CDlgStatusAppend> m_pWindow;
};

TEST_F(DlgStatusAppendTest, OneFileIsListedAskedAboutAndAppended) {
  const std::string file = m_parts.Write("part_b.csv", 60, 100);
  m_services.Prompts().AnswerDialog(Press(IDOK));
  const auto results = Append({file});

  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  EXPECT_EQ(m_services.Prompts().GetQuestions().front().strTitle, "Append Settings");
  EXPECT_EQ(results->GetStatus(), aeolyx_engine_lib::RESULT_STATUS_SUCCESS);
  EXPECT_EQ(ListRows(), (Rows{{"1", "part_b.csv", "success", "", "40"}}));
  EXPECT_EQ(MasterSteps(), StepsOfLines(1, 100));
  EXPECT_EQ(AddedRevisions(), 1u);
  // Ended: the window offers Close and the export of its list.
  EXPECT_TRUE(m_pWindow->IsFinished());
  EXPECT_FALSE(m_pWindow->GetCancelButton()->isEnabled());
  EXPECT_FALSE(m_pWindow->GetStatusLabel()->isVisible());
  EXPECT_TRUE(m_pWindow->GetCloseButton()->isVisible());
  EXPECT_TRUE(m_pWindow->GetExportButton()->isVisible());

  const std::string exported = m_parts.GetFolder() + "list.txt";
  m_services.Prompts().AnswerSaveFile(exported);
  m_pWindow->GetExportButton()->click();
  std::ifstream stream(exported);
  const std::string text((std::istreambuf_iterator<char>(stream)), {});
  // Cells are separated by tabs, so the empty description leaves two tabs in a row between the
  // status and the 40.
  EXPECT_EQ(text, "#\tFile Name\tStatus\tDescription\tTime Steps\n1\tpart_b.csv\tsuccess\t\t40\n");
  m_pWindow->GetCloseButton()->click();
  // The fixture's pointer still holds the object; what Close ended is the window behind it.
  EXPECT_FALSE(m_pWindow->IsWindow());
}

TEST_F(DlgStatusAppendTest, AFileThatCannotBeReadFailsAndTheOthersAreAppended) {
  const std::string first = m_parts.Write("part_b.csv", 60, 100);
  const std::string broken = m_parts.WriteText("part_c.csv", "not a logger file\n");
  // Starts where the first part ends, so the two readable files complete the log although the one
  // between them fails.
  const std::string third = m_parts.Write("part_d.csv", 100, m_parts.GetLineCount());
  // Only the first file is put to the user: the others are appended with
  // its settings.
  m_services.Prompts().AnswerDialog(Press(IDOK));
  Append({first, broken, third});

  const Rows rows = ListRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "part_b.csv", "success", "", "40"}));
  // The cells with fixed texts are compared here; the wording of the description is left to the
  // engine and just has to be present.
  EXPECT_EQ((std::vector<std::string>{rows[1][0], rows[1][1], rows[1][2]}),
            (std::vector<std::string>{"2", "part_c.csv", "failed"}));
  EXPECT_FALSE(rows[1][3].empty()) << "the failure's description";
  EXPECT_EQ(rows[2][2], "success");
  EXPECT_EQ(MasterSteps(), StepsOfLines(1, m_parts.GetLineCount()));
  // However many files are queued, one append adds one revision.
  EXPECT_EQ(AddedRevisions(), 1u);
}

TEST_F(DlgStatusAppendTest, CancelDuringTheSecondFileEndsTheAppendAsCancelled) {
  const std::string first = m_parts.Write("part_b.csv", 60, 100);
  const std::string second = m_parts.Write("part_c.csv", 100, 130);
  const std::string third = m_parts.Write("part_d.csv", 130, m_parts.GetLineCount());
  const std::int64_t before = MasterSteps();
  m_services.Prompts().AnswerDialog(Press(IDOK));
  // The text comes up once per imported file, so its second showing falls into the work on the
  // second file. The interval of 0 set in SetUp lets each report paint the label and handle the
  // click.
  const CCancelAtText user(*m_pWindow, "File import succeeded", 2);
  const auto results = Append({first, second, third});

  EXPECT_EQ(results->GetStatus(), aeolyx_engine_lib::RESULT_STATUS_CANCELLED);
  const Rows rows = ListRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][2], "success") << "the file done before stays listed";
  EXPECT_EQ(rows[2][2], "") << "the third file was never reached";
  // A cancelled append leaves the dataset as it was.
  EXPECT_EQ(MasterSteps(), before);
  // The first file's 40 steps are gone as well, although its row still says success.
  EXPECT_EQ(AddedRevisions(), 0u);
  EXPECT_TRUE(m_pWindow->IsFinished());
}

TEST_F(DlgStatusAppendTest, SkipFileInTheSettingsOfTheSecondFileGoesOnWithTheThird) {
  const std::string first = m_parts.Write("part_b.csv", 60, 100);
  // The second file overlaps what the master holds: the append stops and
  // asks.
  const std::string overlapping = m_parts.Write("part_c.csv", 50, 110);
  const std::string third = m_parts.Write("part_d.csv", 110, m_parts.GetLineCount());
  // Answers are used in the order they are queued: this one for the first file, the next for the
  // overlapping one.
  m_services.Prompts().AnswerDialog(Press(IDOK));
  m_services.Prompts().AnswerDialog([](QDialog& dialog) {
    // A cast to a reference throws std::bad_cast if another dialog comes up, so the test cannot
    // press a button in the wrong one.
    auto& settings = dynamic_cast<CDlgAppendSettings&>(dialog);
    EXPECT_GE(settings.GetStatusLevel(), 2) << settings.GetStatusMessage();
    EXPECT_TRUE(FindControl(dialog, IDC_APPEND_SKIP_FILE)->isVisible()) << "a file remains after it";
    qobject_cast<QPushButton*>(FindControl(dialog, IDC_APPEND_SKIP_FILE))->click();
    // Skip File ends the dialog without accepting it, which Press would report as false too.
    return false;
  });
  const auto results = Append({first, overlapping, third});

  // Three files but two questions: the third goes through with the settings already given.
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 2u);
  const Rows rows = ListRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][2], "success");
  EXPECT_EQ(rows[1][2], "skipped");
  EXPECT_EQ(rows[2][2], "success");
  EXPECT_EQ(MasterSteps(), StepsOfLines(1, m_parts.GetLineCount()));
  EXPECT_EQ(AddedRevisions(), 1u);
}

TEST_F(DlgStatusAppendTest, CancelInTheSettingsDialogCancelsTheAppend) {
  const std::int64_t before = MasterSteps();
  // Cancel leaves the dialog's skip flag unset, so ReviewAppendSettings answers CANCEL_APPEND and
  // not SKIP_FILE.
  m_services.Prompts().AnswerDialog(Press(IDCANCEL));
  const auto results = Append({m_parts.Write("part_b.csv", 60, 100)});
  EXPECT_EQ(results->GetStatus(), aeolyx_engine_lib::RESULT_STATUS_CANCELLED);
  EXPECT_EQ(MasterSteps(), before);
}

// While the append runs, a close of the window system (its close button,
// Alt+F4) leaves the window open, saying why in a box under its title, and
// the append goes on; once it has ended, Escape closes the window as Close
// does, without a word.
TEST_F(DlgStatusAppendTest, TheCloseWhileTheAppendRunsSaysWhyAndEscapeAtTheEndCloses) {
  const char* const why =
      "The append is running: click Cancel to stop it after the file it is reading, then close the window.";
  // Kept outside the dialog's function: if that never runs, the count stays 0 and the check after
  // the append fails.
  std::size_t boxes = 0;
  // The settings dialog is a moment at which the append is surely under way, as it waits for this
  // answer. Capturing by reference works because the function runs inside Append, while the locals
  // still exist.
  m_services.Prompts().AnswerDialog([&](QDialog& settings) {
    EXPECT_FALSE(m_pWindow->IsFinished());
    // The handle is null until the widget has a native window.
    QWindow* pWindow = m_pWindow->windowHandle();
    EXPECT_NE(pWindow, nullptr) << "the window is not on screen";
    if (pWindow != nullptr) {
      m_services.Prompts().AnswerMessageBoxSaying(why, platform::EPromptAnswer::Ok);
      const std::size_t before = m_services.Prompts().GetQuestions().size();
      QCloseEvent request;
      // Sent to the native window, so the request takes the path of a close by the window system
      // and reaches closeEvent from there. A new QCloseEvent starts out accepted; the ignore() in
      // closeEvent is what clears it.
      QCoreApplication::sendEvent(pWindow, &request);
      EXPECT_FALSE(request.isAccepted()) << "the close was taken during the append";
      EXPECT_TRUE(m_pWindow->isVisible()) << "the close ended the window during the append";
      const auto& questions = m_services.Prompts().GetQuestions();
      boxes = questions.size() - before;
      EXPECT_EQ(boxes, 1u) << "the close was refused without a word";
      // back() needs at least one question, and the failed EXPECT above would not stop the
      // function.
      if (boxes == 1) {
        EXPECT_EQ(questions.back().strText, why);
        EXPECT_EQ(questions.back().strTitle, m_pWindow->windowTitle().toStdString());
      }
    }
    // The settings are then accepted as usual, so the append can show that it runs to its end
    // after the refused close.
    return Press(IDOK)(settings);
  });
  const auto results = Append({m_parts.Write("part_b.csv", 60, 100)});
  EXPECT_EQ(boxes, 1u);
  EXPECT_EQ(results->GetStatus(), aeolyx_engine_lib::RESULT_STATUS_SUCCESS) << "the refused close stopped the append";
  EXPECT_EQ(AddedRevisions(), 1u);
  ASSERT_TRUE(m_pWindow->IsFinished());
  const std::size_t questions = m_services.Prompts().GetQuestions().size();
  // The key goes to the list, where the focus of a user would be. The list has no use for Escape,
  // so the key travels up to the window and ends in reject().
  QTest::keyClick(m_pWindow->GetList(), Qt::Key_Escape);
  EXPECT_FALSE(m_pWindow->IsWindow()) << "Escape at the end left the window";
  // An unchanged count shows that the window closed without putting up a box.
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), questions);
}

TEST(DlgStatusAppendWidths, TheListKeepsTheColumnWidthsOfTheLastWindow) {
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication application("/tmp/aeolyte_data");
  const std::pair<std::string, std::string> key{"UserInterface", "StatusAppendColumnWidths"};
  {
    // The inner block ends this window's life: its destructor writes the widths, which are checked
    // right after.
    const std::shared_ptr<CDlgStatusAppend> window = CDlgStatusAppend::Create(nullptr);
    EXPECT_EQ(window->GetList()->GetColumnWidth(1), 240) << "the window's own widths without stored ones";
    window->GetList()->SetColumnWidth(1, 300);
  }
  // Widths are stored in column order, separated by commas: the defaults with 300 in place of 240.
  EXPECT_EQ(application.m_values.at(key), "29,300,120,390,55");
  application.m_values[key] = "30,250,100,400,60";
  // Made after the stored value is replaced, since the widths are read in the constructor.
  const std::shared_ptr<CDlgStatusAppend> window = CDlgStatusAppend::Create(nullptr);
  // A new list of files keeps them.
  window->GetList()->Fill({"a.csv", "b.csv"});
  EXPECT_EQ(window->GetList()->GetColumnWidth(1), 250);
  EXPECT_EQ(window->GetList()->GetColumnWidth(3), 400);
}

TEST(DlgStatusAppendNames, FilesOfOneFolderAreListedByNameOthersWithFullPaths) {
  // The common folder is C:\data, so the file one level down keeps its subfolder in the name.
  EXPECT_EQ(CDlgStatusAppend::MakeDisplayNames({"C:\\data\\a.txt", "C:\\data\\b.txt", "C:\\data\\sub\\c.txt"}),
            (std::vector<std::string>{"a.txt", "b.txt", "sub\\c.txt"}));
  // Two drives share no folder, so the paths come back unchanged.
  EXPECT_EQ(CDlgStatusAppend::MakeDisplayNames({"C:\\data\\a.txt", "D:\\data\\b.txt"}),
            (std::vector<std::string>{"C:\\data\\a.txt", "D:\\data\\b.txt"}));
}

}  // namespace
}  // namespace ui
