/*
 * Starts the program with a window inside the test process and checks what the user would then
 * see: datasets, title, recent files, message boxes, status bar and help pages. A scratch home
 * holds the profile, and a script of prompt answers stands in for the user, so answers are queued
 * before the start or command that asks for them. One fixture leaves the start to the test; the
 * one derived from it starts with an empty profile and runs commands through the frame's actions.
 * The session refers to the application and the prompts, so it has to go before them.
 */
#include "app/window_mode.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/aeolyte_doc.h"
#include "app/aeolyte_view.h"
#include "app/app_test_helpers.h"
#include "app/main_frame.h"
#include "app/message_catalogue.h"
#include "app/main_frame_document_windows.h"
#include "app/window_families.h"
#include "engine/io/workbookfiles/arriving_data_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "platform/file_size_limit_test_helper.h"
#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "plotting/plot.h"
#include "plotting/plot_dialogs.h"
#include "widgets/command_ids.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/context_menu_manager.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_alert_data_destination.h"
#include "widgets/dialogs/dlg_help_about.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/legacy_smart_dialog.h"
#include "widgets/lists/list_ctrl_datasets.h"
#include "ui/analysis/dlg_analyze_dmap.h"
#include "ui/analysis/dlg_analyze_forecast_error.h"
#include "ui/analysis/dlg_analyze_ratios.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "ui/flags/dlg_flag_with_rules.h"
#include "ui/flags/page_flag_rules_execute.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/window_factory.h"
#include "widgets/status/splash.h"

namespace {

using app_testing::AnswerTheStandardPressureBox;
using app_testing::CampbellFile;
using app_testing::GenericFile;
using app_testing::TestDataPath;
using platform::CScriptedUserPrompts;
using platform::EPromptAnswer;
using Question = CScriptedUserPrompts::SQuestion;
using Kind = CScriptedUserPrompts::EKind;

// These two names key the profile store that the helpers below write and read, so they have to be
// the names the application itself uses. With any other pair the tests would prepare and inspect a
// profile the start does not look at. The message about a missing help file is built from them
// too.
constexpr const char* kCompany = "ZK Zuderuveve";
constexpr const char* kProduct = "Aeolyte";

// Starts of the program with a window, as main makes them: a new user's
// profile, the arguments, and the prompts answered from the script.
class WindowStartTest : public ::testing::Test {
 protected:
  // Replaces m_pApp, so a session of an earlier start must be gone before this is called again,
  // since it holds a reference to the application that is destroyed here. The result is null when
  // the start ends with an error, and the caller has to check it before use.
  std::unique_ptr<CWindowSession> Start(const std::vector<std::string>& arguments = {}) {
    m_pApp = std::make_unique<CAeolyteApp>();
    const CAeolyteApp::EStartupBranch branch = m_pApp->InitInstance(arguments);
    return StartMainWindow(*m_pApp, branch, m_prompts);
  }

  // Writes the profile the next start reads.
  static void WriteProfile(const std::string& section, const std::string& entry, const std::string& value) {
    // The store lives only for this call, and the entry is written before the start that reads it.
    // The ASSERT leaves only this helper when it fails; the calling test is marked failed but goes
    // on.
    platform::CProfileStore store(kCompany, kProduct);
    ASSERT_TRUE(store.WriteProfileString(section, entry, value));
  }
  // Reads the mark from the stored profile and not from the running application, so it shows what
  // the next start would find. The default of -1 keeps a mark that was not stored apart from a
  // cleared one (0) and a set one (1).
  static std::int32_t StoredCrashMark() {
    return platform::CProfileStore(kCompany, kProduct).ReadProfileInt("Settings", "ReloadCrash", -1);
  }
  // A copy of a file of the test data in the scratch folder.
  std::string Copy(const std::string& name) {
    // Only the last part of the name is kept, so "workbooks/toa5_mast_demo.aeolyx" lands directly
    // in the scratch folder as toa5_mast_demo.aeolyx.
    const std::string path = Path(std::filesystem::path(name).filename().string());
    // A test that loops over cases copies the same file into the same folder several times;
    // without overwrite_existing the second copy would throw.
    std::filesystem::copy_file(TestDataPath(name), path, std::filesystem::copy_options::overwrite_existing);
    return path;
  }
  // Plain concatenation, which relies on the folder's path ending in a separator. The file need
  // not exist: several tests use this for names that are to be missing.
  std::string Path(const std::string& name) const { return m_folder.GetPath() + name; }
  // Reads the list the application holds in memory, the newest file first, and not the stored
  // profile. It needs m_pApp, so an application must have been made before.
  std::vector<std::string> RecentFiles() const {
    std::vector<std::string> files;
    for (std::size_t n = 0; n < m_pApp->GetRecentFileList()->GetCount(); ++n) {
      files.push_back(m_pApp->GetRecentFileList()->GetEntry(n));
    }
    return files;
  }
  // The script records file choosers and dialogs among its questions as well; this keeps the
  // message boxes alone, in the order they came. Nothing is cleared between starts, so the list
  // covers the whole test so far.
  std::vector<std::string> MessageBoxTexts() const {
    std::vector<std::string> texts;
    for (const Question& question : m_prompts.GetQuestions()) {
      if (question.eKind == Kind::MessageBox) {
        texts.push_back(question.strText);
      }
    }
    return texts;
  }

  // The order of these members matters. The scratch home is made first and removed last, so that
  // it is there for as long as the application is. The application is destroyed first, while the
  // prompts and the folders still stand.
  platform::testing::CScratchUserHome m_home{"aeolyte_window_"};
  file_functions::CTemporaryFolder m_folder{"aeolyte_window_files_"};
  CScriptedUserPrompts m_prompts;
  std::unique_ptr<CAeolyteApp> m_pApp;
};

// The profile of the last run and the command line against what the start
// opens: the workbook, its path, the recent files and the crash guard once
// the window shows.
TEST_F(WindowStartTest, TheProfileAndTheCommandLineDecideTheWorkbookTheWindowShows) {
  // One start: what is stored in the profile, what the command line names, and what the window
  // then shows. The short words in the string members are keys that pathOf below turns into real
  // paths, because the scratch paths are known only at run time.
  struct SCase {
    const char* szWhat;
    const char* szRecentFile;  // "": none; "site": a workbook; "gone": a removed one
    const char* szReload;      // "": not stored
    const char* szCrashMark;
    const char* szNamedFile;  // "": none; "mast": a logger file; "missing": none there
    std::vector<std::string> expectedDatasets;
    const char* szExpectedPath;  // as szRecentFile and szNamedFile
    const char* szExpectedTitle;
    std::size_t nNotFound;  // "Could not find the file" boxes
    bool bStarts;
  };
  // In the last case the start tries the named file twice, hence two boxes, and then gives up. Its
  // expected datasets, path and title are not compared, since there is no window to ask. The file
  // named on the command line wins over the stored recent file, which is not opened beside it.
  const std::vector<SCase> cases = {
      {"an empty profile", "", "", "", "", {}, "", "Untitled - Aeolyte", 0, true},
      {"the last workbook present", "site", "", "", "", {"toa5_mast_demo"}, "site",
       "toa5_mast_demo.aeolyx - Aeolyte", 0, true},
      {"the crash mark set", "site", "", "1", "", {}, "", "Untitled - Aeolyte", 0, true},
      {"reloading switched off", "site", "0", "", "", {}, "", "Untitled - Aeolyte", 0, true},
      {"the last workbook gone", "gone", "", "", "", {}, "", "Untitled - Aeolyte", 1, true},
      {"a file named on the command line", "site", "", "", "mast", {"mast_10min_demo"}, "mast",
       "mast_10min_demo.csv - Aeolyte", 0, true},
      {"a named file that cannot be opened", "site", "", "", "missing", {}, "", "", 2, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // Each case gets a home of its own, so that a crash mark or a switched-off reload written for
    // one case does not decide the start of the next. It is declared before the session and
    // therefore outlives it.
    const platform::testing::CScratchUserHome home("aeolyte_window_case_");
    CScriptedUserPrompts& prompts = m_prompts;
    const std::string site = Copy("workbooks/toa5_mast_demo.aeolyx");
    const std::string mast = GenericFile();
    const std::string missing = Path("missing.aeolyx");
    // An empty key gives an empty path, which is also the path expected of an untitled document.
    // The path for "gone" names a file that was not written at all.
    const auto pathOf = [&](const std::string& kind) {
      return kind == "site" ? site : kind == "mast" ? mast : kind == "missing" ? missing : kind == "gone" ? Path("gone.aeolyx") : "";
    };
    // An empty string means that the entry is left out of the profile, not that an empty value is
    // stored. That way the cases test the defaults as well: with no ReloadLastProject stored, the
    // last workbook is reopened.
    if (*c.szRecentFile != '\0') {
      WriteProfile("Recent File List", "File1", pathOf(c.szRecentFile));
    }
    if (*c.szReload != '\0') {
      WriteProfile("Settings", "ReloadLastProject", c.szReload);
    }
    if (*c.szCrashMark != '\0') {
      WriteProfile("Settings", "ReloadCrash", c.szCrashMark);
    }
    // The boxes come up inside Start, so their answers are queued before it, one for each box
    // expected.
    for (std::size_t n = 0; n < c.nNotFound; ++n) {
      prompts.AnswerMessageBox(EPromptAnswer::Ok);
    }
    // The generic mast file has no barometer: its open ends with that box.
    const bool bNoBarometer = std::string_view(c.szNamedFile) == "mast";
    if (bNoBarometer) {
      AnswerTheStandardPressureBox(prompts);
    }
    // The script keeps the questions of the earlier cases, so this case's are counted from here.
    // For the last case two were asked before, one about the removed workbook and one about the
    // pressure, so its two boxes stand at positions 2 and 3.
    const std::size_t nAsked = prompts.GetQuestions().size();
    std::unique_ptr<CWindowSession> session =
        Start(*c.szNamedFile != '\0' ? std::vector<std::string>{pathOf(c.szNamedFile)} : std::vector<std::string>{});

    // An ASSERT and not an EXPECT, because the checks below use the session: a start that fails
    // unexpectedly must end the test here and not reach a null pointer.
    ASSERT_EQ(session != nullptr, c.bStarts);
    EXPECT_EQ(prompts.GetQuestions().size() - nAsked, c.nNotFound + (bNoBarometer ? 1 : 0));
    // A reverse search from position 0 can match only at the very beginning, so a result of 0
    // means that the text starts with this sentence. The path that follows it differs from run to
    // run.
    for (std::size_t n = nAsked; n < nAsked + c.nNotFound; ++n) {
      EXPECT_EQ(prompts.GetQuestions()[n].strText.rfind("Could not find the file: `", 0), 0u);
    }
    if (!c.bStarts) {
      // The start ended: the next one does not reopen the last workbook.
      EXPECT_EQ(StoredCrashMark(), 1);
      // There is no session in this case, so the checks of the window are passed over.
      continue;
    }
    CAeolyteDoc& document = session->GetDocument();
    EXPECT_EQ(document.GetWorkbook().GetDatasetIDs(false), c.expectedDatasets);
    EXPECT_EQ(document.GetPathName(), pathOf(c.szExpectedPath));
    EXPECT_EQ(session->GetFrame().windowTitle().toStdString(), c.szExpectedTitle);
    EXPECT_TRUE(session->GetFrame().isVisible());
    EXPECT_TRUE(session->GetFrame().acceptDrops());
    EXPECT_TRUE(m_pApp->IsStartupComplete());
    // The guard is cleared only by a start that ran to its end. In the case that begins with a
    // stored mark of 1, this shows that one good start is enough for the next one to reopen the
    // last workbook again.
    EXPECT_EQ(StoredCrashMark(), 0);
    // The newest recent file is the one opened, or the list is as it was.
    const std::vector<std::string> recent = RecentFiles();
    // The named file goes in front and the older entry moves to the second place, although that
    // older workbook was not opened.
    if (*c.szNamedFile != '\0') {
      EXPECT_EQ(recent, (std::vector<std::string>{mast, pathOf(c.szRecentFile)}));
    } else if (*c.szRecentFile != '\0') {
      // This holds for the removed workbook too: a start that cannot find it leaves its entry in
      // the list, whereas choosing it from the File menu takes it out.
      EXPECT_EQ(recent, std::vector<std::string>{pathOf(c.szRecentFile)});
    } else {
      EXPECT_TRUE(recent.empty());
    }
    // The summary graphs have no window yet: no pane.
    EXPECT_TRUE(session->GetFrame().GetPaneList().empty());
  }
}

// A logger file named on the command line and its Configure Dataset
// cancelled: one Cancel ends the import, as in File > Open, and the window
// shows an empty workbook (the dialog once came again and its second
// Cancel ended the program).
TEST_F(WindowStartTest, ACancelledImportOfTheNamedFileStartsWithAnEmptyWorkbook) {
  int nAsked = 0;
  // Replaces the Configure Dataset dialog for the whole process with a function that counts and
  // cancels. It has to be in place before the start, since the named file is imported during the
  // start.
  ui::SetImportConfigurationDialog([&nAsked](aeolyx_engine_lib::CWorkbook&, const std::string&, std::int32_t, QWidget*) {
    ++nAsked;
    return ui::IDCANCEL;
  });
  const std::size_t nQuestions = m_prompts.GetQuestions().size();
  std::unique_ptr<CWindowSession> session = Start({CampbellFile()});
  // Taken away before the first check that can end the test. The function holds a reference to the
  // local counter, so it must not stay installed after this test returns.
  ui::SetImportConfigurationDialog({});
  ASSERT_NE(session, nullptr) << "the start ended";
  EXPECT_EQ(nAsked, 1);
  EXPECT_EQ(MessageBoxTexts().size(), 0u) << "a cancel is no failure to report";
  EXPECT_EQ(m_prompts.GetQuestions().size(), nQuestions);
  CAeolyteDoc& document = session->GetDocument();
  EXPECT_TRUE(document.GetWorkbook().GetAllDatasets().empty());
  // The cancelled import must leave no trace: no datasets, no path, no recent file, and no
  // modified state that would bring up the save-changes question when the window is closed.
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(document.GetPathName(), "");
  EXPECT_EQ(session->GetFrame().windowTitle().toStdString(), "Untitled - Aeolyte");
  EXPECT_TRUE(session->GetFrame().isVisible());
  EXPECT_TRUE(RecentFiles().empty());
  EXPECT_TRUE(m_pApp->IsStartupComplete());
  EXPECT_EQ(StoredCrashMark(), 0);
}

// Files named beside the first are not opened, and the window says which,
// after the first has opened.
TEST_F(WindowStartTest, FilesNamedAfterTheFirstAreSaidNotToBeOpened) {
  const std::string mast = GenericFile();
  const std::string second = CampbellFile();
  // This file is not created. The names after the first are only repeated in the message and not
  // opened, so it makes no difference that the file is missing.
  const std::string third = Path("third.csv");
  // The answers are queued in the order of the boxes: the first file's open brings the pressure
  // box, and only after the open has ended comes the box about the other files.
  AnswerTheStandardPressureBox(m_prompts);
  m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
  std::unique_ptr<CWindowSession> session = Start({mast, second, third});
  ASSERT_NE(session, nullptr) << "the start ended";
  EXPECT_EQ(session->GetDocument().GetWorkbook().GetDatasetIDs(false), std::vector<std::string>{"mast_10min_demo"});
  const std::vector<std::string> texts = MessageBoxTexts();
  ASSERT_FALSE(texts.empty());
  // Checked against the last box, since the pressure box came earlier. Each name stands in
  // backquotes with a comma between them, in the order of the command line.
  EXPECT_EQ(texts.back(), "Only the first file named on the command line is opened, `" + mast + "`. Not opened: `" +
                              second + "`, `" + third +
                              "`. Add them with File > Add Dataset(s), or open them with File > Open.");
}

// A pane window that counts its full refreshes.
class CCountingWindow final : public ui::IDlgForDockablePaneBase {
 public:
  // The serial number tells the windows of one pane apart, so a test can see whether a window was
  // replaced or merely refreshed. The dialog ID 700 must match the one the window is added to the
  // factory under.
  CCountingWindow(int nSerial, QWidget* pParent) : IDlgForDockablePaneBase(700, pParent), m_nSerial(nSerial) {}
  std::string GetPaneTitle() const override { return "Counting"; }
  // Left empty because the refreshes are counted where their message arrives, in event() below.
  void RefreshFromWorkbook() override {}
  int GetSerial() const { return m_nSerial; }
  int GetRefreshes() const { return m_nRefreshes; }

 protected:
  // Sees the refresh message before the base class does and then passes every event on, so the
  // window behaves like any other pane window while it counts. An event that is no window message
  // gives a null pointer here and is only passed on.
  bool event(QEvent* pEvent) override {
    if (const auto* pMessage = platform::AsWindowMessage(pEvent);
        pMessage != nullptr && pMessage->GetMessage() == platform::WMU_REFRESH) {
      ++m_nRefreshes;
    }
    return IDlgForDockablePaneBase::event(pEvent);
  }

 private:
  int m_nSerial;
  int m_nRefreshes = 0;
};

// Emptying the workbook gives every pane a new window over the emptied
// workbook, computed at once before any message arrives: nothing the
// window that went showed or chose stays.
TEST_F(WindowStartTest, EmptyingTheWorkbookGivesEveryPaneANewWindow) {
  // The document, the frame and its link are built by hand and not through Start, because the
  // frame has to take a factory that knows only the counting window.
  m_pApp = std::make_unique<CAeolyteApp>();
  m_pApp->InitInstance({});
  CAeolyteDoc document(*m_pApp);
  int nMade = 0;
  ui::CAnalysisWindowFactory factory;
  // The factory function numbers the windows as it makes them: the two panes opened below get 1
  // and 2, so any window made by the emptying has a number above 2.
  factory.Add(700, [&nMade](aeolyx_engine_lib::CWorkbook&, QWidget* pParent) {
    return std::make_unique<CCountingWindow>(++nMade, pParent);
  });
  CMainFrame frame(*m_pApp, document, factory);
  CMainFrameDocumentWindows windows(frame);
  // Without this link the document could not tell the frame that the workbook was emptied, and the
  // panes would keep their windows.
  document.SetWindows(&windows);
  frame.OpenAnalysisPane(700);
  frame.OpenAnalysisPane(700);
  ASSERT_EQ(frame.GetPaneList().size(), 2u);
  document.OnNewDocument();
  // Two windows from opening the panes and two from emptying the workbook. A fifth would mean that
  // some pane had its window made twice.
  EXPECT_EQ(nMade, 4);
  for (const ui::CAeolytePane* pPane : frame.GetPaneList()) {
    const auto* pWindow = dynamic_cast<const CCountingWindow*>(pPane->GetDialog());
    ASSERT_NE(pWindow, nullptr);
    EXPECT_GT(pWindow->GetSerial(), 2);
    // The new window must sit in the pane's client area, where the old one was, and not stand by
    // itself as a window of its own.
    EXPECT_EQ(pWindow->parentWidget(), pPane->GetClient());
    EXPECT_EQ(pWindow->GetRefreshes(), 1) << "computed at once, as a pane just opened";
  }
  // The link and the frame are declared after the document and are destroyed before it, so the
  // document must let go of its pointer to the link first.
  document.SetWindows(nullptr);
}

// The splash of a file opened while the program starts stands in the
// taskbar on its own; later ones belong to the main window.
TEST_F(WindowStartTest, TheSplashHasATaskbarButtonOnlyWhileTheProgramStarts) {
  m_pApp = std::make_unique<CAeolyteApp>();
  m_pApp->InitInstance({});
  // Qt's window types are made of overlapping bits, and Qt::Tool shares one with an ordinary
  // window. Testing for a set bit would therefore take a plain window for a tool window; the type
  // has to be cut out with the mask and compared as a whole.
  const auto isTool = [](const QWidget& window) { return (window.windowFlags() & Qt::WindowType_Mask) == Qt::Tool; };
  EXPECT_FALSE(isTool(*CreateSplashStatus(nullptr)));
  // The application's start-up state is what changes between the two checks. Both splashes are
  // made in the same way, with no main window present.
  m_pApp->CompleteStartup();
  EXPECT_TRUE(isTool(*CreateSplashStatus(nullptr)));
}

// The window's File commands, on a start with an empty profile.
class WindowCommandTest : public WindowStartTest {
 protected:
  // When the ASSERT fails here, the test framework skips the body of the test, so the tests can
  // use m_pSession without checking it.
  void SetUp() override {
    m_pSession = Start();
    ASSERT_NE(m_pSession, nullptr);
  }
  // Closes the session while the application and the prompts it refers to still exist. For a test
  // that has already reset the session this does nothing.
  void TearDown() override { m_pSession.reset(); }

  // Goes through the frame's action, as a menu click would, so a command that is missing or
  // disabled fails the test instead of running anyway. The tests look at the outcome straight
  // after this returns, so the answers to whatever the command asks must be queued before the
  // call. A failed ASSERT leaves only this helper.
  void Run(int nCommandID) {
    QAction* pAction = Frame().GetCommandAction(nCommandID);
    ASSERT_NE(pAction, nullptr);
    ASSERT_TRUE(pAction->isEnabled());
    pAction->trigger();
  }
  CMainFrame& Frame() { return m_pSession->GetFrame(); }
  CAeolyteDoc& Document() { return m_pSession->GetDocument(); }
  std::vector<std::string> Datasets() { return Document().GetWorkbook().GetDatasetIDs(false); }
  // Needs at least one question to have been asked, as it takes the last element of the list
  // without looking whether there is one.
  const Question& LastQuestion() const { return m_prompts.GetQuestions().back(); }

  std::unique_ptr<CWindowSession> m_pSession;
};

// Three logger files chosen in one file dialog become three datasets of one workbook. Path, title
// and recent entry come from the first file chosen and not from the last one read, so the order
// given to the file dialog matters here.
TEST_F(WindowCommandTest, OpenTakesTheChosenFilesInOneRequestAndIsNamedAfterTheFirst) {
  const std::string nrg = TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt");
  m_prompts.AnswerOpenFiles({CampbellFile(), GenericFile(), nrg});
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_OPEN);
  // One question is the file dialog, the other the pressure box. A save-changes question would be
  // a third, but the workbook is still empty and unmodified.
  ASSERT_EQ(m_prompts.GetQuestions().size(), 2u);
  const Question& chooser = m_prompts.GetQuestions().front();
  EXPECT_EQ(chooser.strTitle, "Choose files to open");
  EXPECT_EQ(chooser.strFilter, CAeolyteApp::BuildOpenFileFilter(true));
  EXPECT_TRUE(chooser.bMultiple);
  EXPECT_EQ(Datasets().size(), 3u);
  ASSERT_NE(Document().GetLastAddDataResults(), nullptr);
  // One result for each file in the last request's record shows that the three went through
  // together; with a request for each file the last one would hold a single result.
  EXPECT_EQ(Document().GetLastAddDataResults()->m_aImportResults.size(), 3u);
  EXPECT_EQ(Document().GetPathName(), CampbellFile());
  EXPECT_EQ(Frame().windowTitle().toStdString(), "toa5_mast_demo.csv - Aeolyte");
  EXPECT_EQ(RecentFiles(), std::vector<std::string>{CampbellFile()});
  // Of the three, the generic mast file has no barometer: the box says so.
  EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(), "Encountered a warning while opening 3 files.");
  EXPECT_TRUE(Frame().GetCommandAction(command_ids::ID_FILE_SAVE)->isEnabled());
  // The explorer lists them once the dataset-list message has gone through
  // the frame to the view.
  for (int n = 0; n < 3; ++n) {
    // Several rounds, because a handler can post a further message while the first is delivered:
    // the news of the changed list travels from the document to the frame and from there to the
    // view.
    QCoreApplication::sendPostedEvents();
  }
  EXPECT_EQ(Frame().GetView()->GetDatasetList().GetDatasetIDs({0, 1, 2}), Datasets());
}

// The status bar's time of an open is the program's: the time the user
// spends in Configure Dataset on the way is not in it.
TEST_F(WindowCommandTest, TheTimeOfAnOpenLeavesOutTheUsersTimeInConfigureDataset) {
  // Static, so that the function below can use it without capturing it, even where it is passed on
  // by reference.
  static constexpr int kUserMilliseconds = 1500;
  bool bAsked = false;
  // Plays a user who takes a second and a half over the dialog and then accepts it. The wait
  // happens inside the command, so a clock that simply ran from start to end would include it.
  ui::SetImportConfigurationDialog([&bAsked](aeolyx_engine_lib::CWorkbook&, const std::string&, std::int32_t, QWidget*) {
    bAsked = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(kUserMilliseconds));
    return ui::IDOK;
  });
  m_prompts.AnswerOpenFiles({CampbellFile()});
  const auto start = std::chrono::steady_clock::now();
  Run(command_ids::ID_FILE_OPEN);
  // The time of the whole command as seen from outside, including the wait. It is an upper limit
  // for what the program can have spent itself, however fast or slow the machine is.
  const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  ui::SetImportConfigurationDialog({});
  // If the dialog was not asked for, nothing waited, and the comparison at the end would prove
  // nothing.
  ASSERT_TRUE(bAsked);
  const std::string status = Frame().statusBar()->currentMessage().toStdString();
  const std::string prefix = "Successfully opened 'toa5_mast_demo.csv' in ";
  ASSERT_EQ(status.rfind(prefix, 0), 0u) << status;
  // The search begins behind the prefix, so the file name cannot be taken for the number's end.
  // What lies between the prefix and the unit is the number alone.
  const std::size_t nUnit = status.find(" ms.", prefix.size());
  ASSERT_NE(nUnit, std::string::npos) << status;
  std::string digits = status.substr(prefix.size(), nUnit - prefix.size());
  // A long time is written with commas between the thousands, and std::stoi stops at the first
  // one: "1,234" would be read as 1 and pass the comparison wrongly.
  std::erase(digits, ',');
  // However long the program itself took, the user's time is left out of
  // the command's whole time (a millisecond for the rounding).
  EXPECT_LE(std::stoi(digits), whole.count() - kUserMilliseconds + 1) << status;
}

// A modified workbook asks before the file dialog; Cancel leaves all as it
// was, No goes on to the dialog, Yes saves first.
TEST_F(WindowCommandTest, TheSaveChangesQuestionComesBeforeTheFileDialog) {
  // A logger file just opened counts as modified, since its data are not yet in a workbook file.
  // That is why the next File > Open asks at once, with no edit made in between.
  m_prompts.AnswerOpenFiles({CampbellFile()});
  Run(command_ids::ID_FILE_OPEN);
  const std::string question = "Save changes to " + CampbellFile() + "?";

  m_prompts.AnswerMessageBox(EPromptAnswer::Cancel);
  Run(command_ids::ID_FILE_OPEN);
  // The question about the changes is the last one recorded, so after Cancel no file dialog came
  // up.
  EXPECT_EQ(LastQuestion().strText, question);
  EXPECT_EQ(LastQuestion().eButtons, platform::EMessageBoxButtons::YesNoCancel);
  m_prompts.AnswerMessageBox(EPromptAnswer::No);
  // An empty list of files stands for a file dialog that was cancelled. Having answered No to
  // saving does not yet throw the workbook away: its data, path and modified state remain until
  // another file is really opened.
  m_prompts.AnswerOpenFiles({});
  Run(command_ids::ID_FILE_OPEN);
  EXPECT_EQ(Datasets(), std::vector<std::string>{"toa5_mast_demo"});
  EXPECT_EQ(Document().GetPathName(), CampbellFile());
  EXPECT_TRUE(Document().IsModified());

  // With Yes the document still bears the name of a logger file, which is no workbook, so the save
  // asks for a file name before the file dialog opens. The answers below follow that order: save,
  // name, files to open, pressure box.
  const std::string saved = Path("site.aeolyx");
  m_prompts.AnswerMessageBox(EPromptAnswer::Yes);
  m_prompts.AnswerSaveFile(saved);
  m_prompts.AnswerOpenFiles({GenericFile()});
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_OPEN);
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(Datasets(), std::vector<std::string>{"mast_10min_demo"});
  // The workbook saved on the way enters the list before the new file is opened, and so stands
  // between the new file and the old one.
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{GenericFile(), saved, CampbellFile()}));

  // File > New asks the same way.
  m_prompts.AnswerMessageBox(EPromptAnswer::Cancel);
  Run(command_ids::ID_FILE_NEW);
  EXPECT_EQ(Datasets().size(), 1u);
  m_prompts.AnswerMessageBox(EPromptAnswer::No);
  Run(command_ids::ID_FILE_NEW);
  EXPECT_TRUE(Datasets().empty());
  EXPECT_EQ(Frame().windowTitle().toStdString(), "Untitled - Aeolyte");
}

// The first file added to an empty workbook gives it path, title and recent entry, just as an open
// would. A second one adds its dataset but leaves the name alone, so a later save is still offered
// for the file the workbook began with.
TEST_F(WindowCommandTest, AddedDatasetsNameOnlyAnEmptyWorkbook) {
  m_prompts.AnswerOpenFiles({GenericFile()});
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_ADD_DATASETS);
  EXPECT_EQ(m_prompts.GetQuestions().front().strTitle, "Choose datasets to add to the workbook");
  EXPECT_EQ(Document().GetPathName(), GenericFile());
  EXPECT_EQ(RecentFiles(), std::vector<std::string>{GenericFile()});

  m_prompts.AnswerOpenFiles({CampbellFile()});
  Run(command_ids::ID_FILE_ADD_DATASETS);
  // The dataset is appended behind the one already there. No answer to a pressure box is queued
  // for this file, nor one for a save-changes question, as adding throws nothing away.
  EXPECT_EQ(Datasets(), (std::vector<std::string>{"mast_10min_demo", "toa5_mast_demo"}));
  EXPECT_EQ(Document().GetPathName(), GenericFile());
  EXPECT_EQ(Frame().windowTitle().toStdString(), "mast_10min_demo.csv - Aeolyte");
}

// From five files the user chooses where the data go; Cancel runs nothing.
TEST_F(WindowCommandTest, FiveFilesAskForTheirDestination) {
  // The same path five times is enough, because the number of chosen files decides whether the
  // question is asked.
  const std::vector<std::string> five(5, GenericFile());
  m_prompts.AnswerOpenFiles(five);
  // The function stands for the user in front of the dialog: false dismisses it as Cancel does,
  // true accepts it.
  m_prompts.AnswerDialog([](QDialog&) { return false; });
  Run(command_ids::ID_FILE_ADD_DATASETS);
  EXPECT_EQ(LastQuestion().strTitle, "Data Destination");
  EXPECT_TRUE(Datasets().empty());

  m_prompts.AnswerOpenFiles(five);
  m_prompts.AnswerDialog([](QDialog& dialog) {
    auto* pQuestion = dynamic_cast<QLabel*>(ui::FindControl(dialog, ui::IDC_DESTINATION_QUESTION));
    EXPECT_EQ(pQuestion->text().toStdString(), "Where should Aeolyte place the data from these 5 files?");
    // A real mouse click, so that the dialog reacts as it does for a user and not only the
    // button's state changes.
    QTest::mouseClick(dynamic_cast<QRadioButton*>(ui::FindControl(dialog, ui::IDC_DESTINATION_NEW_PER_FILE)),
                      Qt::LeftButton);
    return true;
  });
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_ADD_DATASETS);
  // Five datasets from one and the same file: with a new dataset for each file, equal sources are
  // not merged.
  EXPECT_EQ(Datasets().size(), 5u);
}

// A save that fails on a full disk tells why, in the catalogue's words, and
// leaves the document as it was.
TEST_F(WindowCommandTest, AFailedSaveShowsTheCataloguesSentence) {
  m_prompts.AnswerOpenFiles({CampbellFile()});
  Run(command_ids::ID_FILE_OPEN);
  // A good name is chosen and only the writing fails. The answer queued after it closes the
  // message about the failure.
  m_prompts.AnswerSaveFile(Path("full.aeolyx"));
  m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
  {
    // The limit holds only inside this block. It must cover the save and nothing more, since it
    // would also cut off other files the process writes.
    const platform::testing::CFileSizeLimit full(64);
    Run(command_ids::ID_FILE_SAVE_AS);
  }
  EXPECT_EQ(LastQuestion().strText.rfind("Aeolyte could not save the workbook.", 0), 0u) << LastQuestion().strText;
  // The new name is taken over only after a successful save. Had the document become full.aeolyx
  // here, or lost its modified state, the user could close the window without being asked and lose
  // the data.
  EXPECT_EQ(Document().GetPathName(), CampbellFile());
  EXPECT_TRUE(Document().IsModified());
}

// Runs three commands that do not touch the workbook. Each dialog is recognised by the question
// recorded last, so a command that silently did nothing would show up as the question before it.
TEST_F(WindowCommandTest, AboutPrintSetupAndTheInertClose) {
  m_prompts.AnswerDialog([](QDialog& dialog) {
    auto* pVersion = dynamic_cast<QLabel*>(ui::FindControl(dialog, ui::IDC_ABOUT_VERSION));
    EXPECT_NE(pVersion->text().toStdString().find("5.2.14"), std::string::npos);
    return true;
  });
  Run(command_ids::ID_APP_ABOUT);
  EXPECT_EQ(LastQuestion().strTitle, "About Aeolyte");
  m_prompts.AnswerPrintSetup(true);
  Run(command_ids::ID_FILE_PRINT_SETUP);
  EXPECT_EQ(LastQuestion().eKind, Kind::PrintSetup);
  const std::size_t nAsked = m_prompts.GetQuestions().size();
  // Handed straight to the application instead of going through Run, so no action of the frame
  // takes part. Nothing may be asked in answer to it.
  m_pApp->OnCommand(command_ids::ID_FILE_CLOSE);
  EXPECT_EQ(m_prompts.GetQuestions().size(), nAsked);
}

// A recent file reopens and goes first; one that cannot be opened leaves
// the list, one whose question was cancelled stays.
TEST_F(WindowCommandTest, RecentFilesReopenAndAMissingOneLeavesTheList) {
  m_prompts.AnswerOpenFiles({GenericFile()});
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_OPEN);
  m_prompts.AnswerMessageBox(EPromptAnswer::No);
  m_prompts.AnswerOpenFiles({CampbellFile()});
  Run(command_ids::ID_FILE_OPEN);
  // An ASSERT, because the commands below choose entries by their position and would open other
  // files if the order were different.
  ASSERT_EQ(RecentFiles(), (std::vector<std::string>{CampbellFile(), GenericFile()}));

  m_prompts.AnswerMessageBox(EPromptAnswer::Cancel);
  // The recent-file commands are numbered from ID_FILE_MRU_FILE1, so adding 1 chooses the second
  // entry, here the generic file. Cancelling the save-changes question leaves the order of the
  // list unchanged.
  Run(command_ids::ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{CampbellFile(), GenericFile()}));
  m_prompts.AnswerMessageBox(EPromptAnswer::No);
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(Datasets(), std::vector<std::string>{"mast_10min_demo"});
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{GenericFile(), CampbellFile()}));

  // A copy, because the file is deleted two lines further on and the shared test data must stay.
  // It enters the list by hand and stands first, so the first recent-file command chooses it.
  const std::string gone = Copy("generic/mast_10min_demo.csv");
  m_pApp->AddToRecentFileList(gone);
  std::filesystem::remove(gone);
  // Two questions in this order: the changes of the open workbook, then the box that the file was
  // not found. The file is only looked for after the user has let the changes go.
  m_prompts.AnswerMessageBox(EPromptAnswer::No);
  m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
  Run(command_ids::ID_FILE_MRU_FILE1);
  EXPECT_EQ(LastQuestion().strText, "Could not find the file: `" + gone + "`");
  // Only the entry that failed is gone; the two older ones keep their places.
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{GenericFile(), CampbellFile()}));
}

// Each key of the main window runs its command, or nothing while the
// command is disabled.
TEST_F(WindowCommandTest, EachAcceleratorRunsItsCommandOrIsDisabled) {
  // With a modified workbook open, New and Open begin with the save-changes question. Cancelling
  // it lets each command run without changing anything for the next key.
  m_prompts.AnswerOpenFiles({GenericFile()});
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_OPEN);
  // One key of the main window. An entry without a function for the answers is expected to ask
  // nothing, and an entry with one exactly one question.
  struct SCase {
    int m_nKey;
    Qt::KeyboardModifiers m_modifiers;
    int m_nCommandID;
    bool m_bEnabled;
    // Scripts the questions the command asks.
    std::function<void()> m_answer;
    // The explorer, which has the focus, answers the key with its own
    // command instead.
    bool m_bExplorersOwn = false;
  };
  const auto cancelSaveChanges = [this] { m_prompts.AnswerMessageBox(EPromptAnswer::Cancel); };
  // Some commands have two keys, such as Ctrl+Z and Alt+Backspace for Undo, and each has its own
  // row. For Save the empty file name cancels the dialog, which comes up because the open file is
  // not a workbook.
  const SCase cases[] = {
      {Qt::Key_N, Qt::ControlModifier, command_ids::ID_FILE_NEW, true, cancelSaveChanges},
      {Qt::Key_O, Qt::ControlModifier, command_ids::ID_FILE_OPEN, true, cancelSaveChanges},
      {Qt::Key_S, Qt::ControlModifier, command_ids::ID_FILE_SAVE, true, [this] { m_prompts.AnswerSaveFile({}); }},
      {Qt::Key_P, Qt::ControlModifier, command_ids::ID_FILE_PRINT, false, {}},
      {Qt::Key_Z, Qt::ControlModifier, command_ids::ID_EDIT_UNDO, false, {}},
      {Qt::Key_Backspace, Qt::AltModifier, command_ids::ID_EDIT_UNDO, false, {}},
      {Qt::Key_X, Qt::ControlModifier, command_ids::ID_EDIT_CUT, false, {}},
      {Qt::Key_Delete, Qt::ShiftModifier, command_ids::ID_EDIT_CUT, false, {}},
      {Qt::Key_C, Qt::ControlModifier, command_ids::ID_EDIT_COPY, false, {}},
      {Qt::Key_Insert, Qt::ControlModifier, command_ids::ID_EDIT_COPY, false, {}},
      {Qt::Key_V, Qt::ControlModifier, command_ids::ID_EDIT_PASTE, false, {}},
      {Qt::Key_Insert, Qt::ShiftModifier, command_ids::ID_EDIT_PASTE, false, {}},
      {Qt::Key_F6, Qt::NoModifier, command_ids::ID_NEXT_PANE, true, {}},
      {Qt::Key_F6, Qt::ShiftModifier, command_ids::ID_PREV_PANE, true, {}},
      {Qt::Key_F1, Qt::NoModifier, ui::ID_HELP, true, {}, true},
  };
  std::vector<std::string> opened;
  // Records the pages instead of showing them in a browser. The function refers to a local list
  // and is therefore removed after the loop, before any further check can end the test.
  ui::SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  // Focus and shortcuts depend on an active window, and a test cannot rely on the desktop to
  // activate the frame.
  QApplication::setActiveWindow(&Frame());
  for (const SCase& c : cases) {
    SCOPED_TRACE(QKeySequence(c.m_nKey | c.m_modifiers.toInt()).toString().toStdString());
    QAction* pAction = Frame().GetCommandAction(c.m_nCommandID);
    ASSERT_NE(pAction, nullptr);
    // Looks for the key among all shortcuts of the action, since a second key for the same command
    // would not be the action's primary one.
    EXPECT_TRUE(pAction->shortcuts().contains(QKeySequence(c.m_nKey | c.m_modifiers.toInt())));
    EXPECT_EQ(pAction->isEnabled(), c.m_bEnabled);
    int nRan = 0;
    // Counts whether the action itself fired, apart from what its handler does. The counter
    // belongs to this turn of the loop, so the connection is cut after the key and before the
    // counter goes.
    const QMetaObject::Connection counting = QObject::connect(pAction, &QAction::triggered, [&nRan] { ++nRan; });
    if (c.m_answer) {
      c.m_answer();
    }
    const std::size_t nAsked = m_prompts.GetQuestions().size();
    // The keys of the help reach only the explorer with the focus.
    Frame().GetView()->setFocus();
    // The key goes to the widget with the focus, as it would from a keyboard. Sent to the frame,
    // it would pass the explorer by, and F1 would not reach the explorer's own help command.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(c.m_nKey), c.m_modifiers);
    QObject::disconnect(counting);
    // The frame's action fires once for an enabled command. It does not fire for a disabled one,
    // nor for F1, which the explorer takes for itself although the frame's help action is enabled.
    EXPECT_EQ(nRan, c.m_bEnabled && !c.m_bExplorersOwn ? 1 : 0);
    EXPECT_EQ(m_prompts.GetQuestions().size(), nAsked + (c.m_answer ? 1 : 0));
  }
  ui::SetHelpPageOpener({});
  // Exactly one page over the whole loop: F1 opened the explorer's topic, and the frame did not
  // open a second page for the same key.
  ASSERT_EQ(opened.size(), 1u) << "F1 opens the help";
  EXPECT_EQ(std::filesystem::path(opened.front()).filename(), "workbook-explorer.html") << "at the explorer's topic";
  EXPECT_EQ(Datasets(), std::vector<std::string>{"mast_10min_demo"});
}

// The help the build puts beside the program: the help commands and the
// About box's Help open its pages; without it the message names the help
// file and the program's folder.
TEST_F(WindowCommandTest, TheHelpOpensItsPagesOrNamesTheMissingHelpFileAndTheProgramsFolder) {
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();
  const std::string contents = folder + "/help/index.html";
  // The rest of the test compares pages with this path, so a wrong start value or a help that was
  // not built ends it here.
  ASSERT_EQ(ui::GetHelpFilePath(), contents);
  ASSERT_TRUE(std::filesystem::is_regular_file(contents)) << "the build makes the help beside the program";
  std::vector<std::string> opened;
  ui::SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  for (const int nCommandID : {command_ids::ID_HELP_CONTENTS, command_ids::ID_HELP_INDEX, ui::ID_HELP}) {
    Run(nCommandID);
  }
  m_prompts.AnswerDialog([](QDialog& dialog) {
    // Presses Help while the About box is open, then dismisses the box by returning false. The
    // page it opens is the fourth, after those of the three commands.
    QTest::mouseClick(dynamic_cast<QAbstractButton*>(ui::FindControl(dialog, ui::IDHELP)), Qt::LeftButton);
    return false;
  });
  Run(command_ids::ID_APP_ABOUT);
  ui::SetHelpPageOpener({});
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], contents);
  EXPECT_EQ(opened[1], folder + "/help/topics.html");
  EXPECT_EQ(opened[2], contents);
  EXPECT_EQ(opened[3], folder + "/help/about-aeolyte.html") << "the About box's own topic";

  // A path in the scratch folder where nothing was made. Its last two parts mirror the real
  // layout, because the message splits the path into the help file and the program's folder.
  const std::string missing = Path("program/help/index.html");
  ui::SetHelpFilePath(missing);
  // The expected text comes from the same function the program uses, so comparing the two alone
  // would not notice a wrong split. The two checks that follow look for the parts themselves:
  // help/index.html as the file, and the folder above it.
  const std::string expected = ui::MakeMissingHelpFileMessage(kProduct, missing, kCompany);
  ASSERT_NE(expected.find("help file, help/index.html\n"), std::string::npos) << expected;
  ASSERT_NE(expected.find("which is:\n\n" + Path("program/") + "\n\n"), std::string::npos) << expected;
  m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
  Run(command_ids::ID_HELP_CONTENTS);
  EXPECT_EQ(LastQuestion().strText, expected);
  ui::SetHelpFilePath(contents);
}

// An open that fails or is cancelled leaves the workbook in the window as
// it was (its datasets, title and modified state), however it was asked
// for.
TEST_F(WindowCommandTest, AnOpenThatFailsOrIsCancelledLeavesTheWorkbookAsItWas) {
  const std::string damaged = Path("damaged.aeolyx");
  // The stream is a temporary and is closed at the end of this statement, so the whole content is
  // on the disk before the program reads the file.
  std::ofstream(damaged, std::ios::binary) << std::string("\x13\x99\x02 no workbook at all");
  const std::string failure = "Failed to open 'damaged.aeolyx':\r\n\r\nThe Aeolyte file appears to be damaged.\r\n";
  struct SCase {
    const char* m_szName;
    // The workbook before: the generic file opened, or a new one.
    bool m_bWithData;
    // Queues the answers, runs the failing open and checks the last thing the user saw. The checks
    // that hold for all ways of opening come afterwards in the loop.
    std::function<void()> m_open;
  };
  const std::vector<SCase> cases = {
      {"File > Open of a damaged file", true,
       [&] {
         // The cases with data begin with a modified workbook and so have to answer the
         // save-changes question first. The No must not cost the user the workbook when the open
         // then fails.
         m_prompts.AnswerMessageBox(EPromptAnswer::No);
         m_prompts.AnswerOpenFiles({damaged});
         m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
         Run(command_ids::ID_FILE_OPEN);
         EXPECT_EQ(LastQuestion().strText, failure);
       }},
      {"File > Open cancelled in the destination choice", true,
       [&] {
         m_prompts.AnswerMessageBox(EPromptAnswer::No);
         // Five files bring up the question about the destination; cancelling there ends the open
         // after the files were chosen but before any was read into the window.
         m_prompts.AnswerOpenFiles(std::vector<std::string>(5, CampbellFile()));
         m_prompts.AnswerDialog([](QDialog&) { return false; });
         Run(command_ids::ID_FILE_OPEN);
         EXPECT_EQ(LastQuestion().strTitle, "Data Destination");
       }},
      {"File > Open cancelled in the choice of the worksheet", true,
       [&] {
         m_prompts.AnswerMessageBox(EPromptAnswer::No);
         m_prompts.AnswerOpenFiles({TestDataPath("import_formats/spreadsheet/book.xlsx")});
         m_prompts.AnswerDialog([](QDialog&) { return false; });
         Run(command_ids::ID_FILE_OPEN);
         EXPECT_EQ(LastQuestion().strTitle, "Select Worksheet");
       }},
      {"a recent file that cannot be read", true,
       [&] {
         // Put into the list by hand, as the damaged file has not been opened with success. Being
         // the newest entry, it is the one the first recent-file command chooses.
         m_pApp->AddToRecentFileList(damaged);
         m_prompts.AnswerMessageBox(EPromptAnswer::No);
         m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
         Run(command_ids::ID_FILE_MRU_FILE1);
         EXPECT_EQ(LastQuestion().strText, failure);
         EXPECT_EQ(RecentFiles().front(), GenericFile()) << "the file left the list";
       }},
      {"a dropped file that cannot be read", false,
       [&] {
         m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
         // Calls the frame's handler directly with the dropped names. This case starts from an
         // empty, unmodified workbook, so the message about the failure is the only box to answer.
         Frame().OnDropFiles({damaged});
         EXPECT_EQ(LastQuestion().strText, failure);
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    if (c.m_bWithData) {
      m_prompts.AnswerOpenFiles({GenericFile()});
      AnswerTheStandardPressureBox(m_prompts);
      Run(command_ids::ID_FILE_OPEN);
    } else {
      Document().OnNewDocument();
    }
    // Delivers what the preparation has posted, so that the state noted below is the settled one
    // and a late message is not mistaken for an effect of the failed open.
    app_testing::Drain();
    // Pointers, not names: a workbook that was emptied and read again would have the same dataset
    // names but other objects, and this comparison would find it out.
    const std::vector<aeolyx_engine_lib::CDataset*> before = Document().GetWorkbook().GetAllDatasets();
    const QString title = Frame().windowTitle();
    const std::string path = Document().GetPathName();
    const bool modified = Document().IsModified();

    c.m_open();
    app_testing::Drain();
    EXPECT_EQ(Document().GetWorkbook().GetAllDatasets(), before);
    EXPECT_EQ(Frame().windowTitle(), title);
    EXPECT_EQ(Document().GetPathName(), path);
    EXPECT_EQ(Document().IsModified(), modified);
    if (c.m_bWithData) {
      EXPECT_EQ(Frame().GetView()->GetDatasetList().GetDatasetIDs({0}), std::vector<std::string>{"mast_10min_demo"});
      m_prompts.AnswerMessageBox(EPromptAnswer::No);
      // Empties the workbook for the next case, which can then open its file without being asked
      // about changes. This itself asks once more, because the workbook is still modified after
      // the failed open.
      Run(command_ids::ID_FILE_NEW);
    }
  }
}

// The frame asks the document before it closes. Cancel refuses the close and keeps the window on
// the screen; No lets it close without saving. The result of close() tells the two apart.
TEST_F(WindowCommandTest, ClosingAModifiedWorkbookAsksFirst) {
  m_prompts.AnswerOpenFiles({GenericFile()});
  AnswerTheStandardPressureBox(m_prompts);
  Run(command_ids::ID_FILE_OPEN);
  m_prompts.AnswerMessageBox(EPromptAnswer::Cancel);
  EXPECT_FALSE(Frame().close());
  EXPECT_TRUE(Frame().isVisible());
  m_prompts.AnswerMessageBox(EPromptAnswer::No);
  EXPECT_TRUE(Frame().close());
}

// The registered menus are looked up by number. One of them has a name but shows no popup, so a
// caller of ShowPopupMenu has to be ready for a null result.
TEST_F(WindowCommandTest, TheContextMenusAreRegisteredByName) {
  const ui::CContextMenuManager& menus = *m_pApp->GetContextMenuManager();
  EXPECT_EQ(menus.GetMenuName(108), "Edit");
  EXPECT_EQ(menus.GetMenuName(109), "Explorer");
  EXPECT_EQ(menus.GetMenuName(110), "##");
  EXPECT_EQ(menus.ShowPopupMenu(109, {}, &Frame(), [](int) {}), nullptr);
  int nChosen = 0;
  // The menu is returned while it is still open and the chosen command arrives later through the
  // function, so this call does not wait for the user.
  QMenu* pMenu = menus.ShowPopupMenu(108, {}, &Frame(), [&nChosen](int nCommand) { nChosen = nCommand; });
  ASSERT_NE(pMenu, nullptr);
  ASSERT_EQ(pMenu->actions().size(), 1);
  EXPECT_EQ(pMenu->actions().front()->text().toStdString(), "Dock Menus");
  pMenu->actions().front()->trigger();
  EXPECT_EQ(nChosen, command_ids::ID_DOCK_MENUS);
  pMenu->close();
}

// The plots of the program's windows offer their dialogs: Properties...
// and Export Image... are enabled, and a double click opens the settings,
// which Cancel leaves as they were.
TEST_F(WindowCommandTest, ThePlotsOfTheWindowsOpenTheirDialogs) {
  ASSERT_NE(plotting::GetPlotDialogs(), nullptr);
  // The panes opened below come from the program's factory, which has to know the window families
  // first. Doing this after the frame was made is early enough for opening panes.
  RegisterWindowFamilies(ui::GetProgramWindowFactory());
  m_prompts.AnswerOpenFiles({CampbellFile()});
  Run(command_ids::ID_FILE_OPEN);
  for (const int nDialogID : {ui::IDD_ANALYZE_FORECAST_ERROR, ui::IDD_ANALYZE_RATIOS, ui::IDD_ANALYZE_SCATTER_PLOT}) {
    Frame().OpenAnalysisPane(nDialogID);
  }
  for (int n = 0; n < 3; ++n) {
    QCoreApplication::sendPostedEvents();
  }
  std::vector<plotting::MPlot*> plots;
  // Looks through the widgets of the whole process, because the plots are nested at different
  // depths in their windows and some may be hidden.
  for (QWidget* pWidget : QApplication::allWidgets()) {
    if (auto* pPlot = dynamic_cast<plotting::MPlot*>(pWidget)) {
      plots.push_back(pPlot);
    }
  }
  int nOffered = 0;
  for (plotting::MPlot* pPlot : plots) {
    // A plot may offer no context menu at all; it is passed over and not counted as an error.
    const std::unique_ptr<QMenu> pMenu = pPlot->CreateContextMenu();
    if (pMenu == nullptr) {
      continue;
    }
    for (QAction* pAction : pMenu->actions()) {
      const QString text = pAction->text();
      if (text == QStringLiteral("Properties...") || text == QStringLiteral("Export &Image...")) {
        EXPECT_TRUE(pAction->isEnabled()) << text.toStdString() << " of " << pPlot->GetTitle();
        ++nOffered;
      }
    }
  }
  // Without this the loop could pass by finding no entry to check, for instance after the wording
  // of the menu had changed.
  ASSERT_GT(nOffered, 0);
  // A plot the user can double-click: one on the screen (the widgets come
  // in no fixed order).
  const auto shown = std::find_if(plots.begin(), plots.end(), [](const plotting::MPlot* p) {
    return p->isVisible() && p->width() > 0 && p->height() > 0;
  });
  ASSERT_NE(shown, plots.end());
  plotting::MPlot& plot = **shown;
  // A copy taken before the dialog opens, to compare with after Cancel.
  const plotting::MPlotSettings before = plot.GetSettings();
  QString shownTitle;
  m_prompts.AnswerDialog([&shownTitle](QDialog& shown) {
    shownTitle = shown.windowTitle();
    // Cancels the dialog. Its title is kept for checking afterwards, and stays empty if the double
    // click opened no dialog.
    return false;
  });
  QTest::mouseDClick(&plot, Qt::LeftButton, {}, QPoint(plot.width() / 2, plot.height() / 2));
  EXPECT_EQ(shownTitle, QStringLiteral("Properties"));
  EXPECT_EQ(plot.GetSettings().m_fontSizes, before.m_fontSizes);
  // Ends the session early to see that it withdraws the plots' dialogs again. The windows go with
  // it, so neither the plot nor the frame may be used after this line.
  m_pSession.reset();
  EXPECT_EQ(plotting::GetPlotDialogs(), nullptr);
}

// F1 in the plots' dialogs opens their topics: Export Image's, and each
// Properties page's from a control on it.
TEST_F(WindowCommandTest, FOneInThePlotsDialogsOpensTheirTopics) {
  RegisterWindowFamilies(ui::GetProgramWindowFactory());
  m_prompts.AnswerOpenFiles({CampbellFile()});
  Run(command_ids::ID_FILE_OPEN);
  for (const int nDialogID : {ui::IDD_ANALYZE_SCATTER_PLOT, ui::IDD_ANALYZE_DMAP}) {
    Frame().OpenAnalysisPane(nDialogID);
  }
  for (int n = 0; n < 3; ++n) {
    QCoreApplication::sendPostedEvents();
  }
  std::vector<std::string> opened;
  ui::SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  // Gives the page for a help context. A context without a topic of its own leads to the help's
  // first page, which is why the check of each page below compares against that path.
  const auto topicOf = [](int nContext) {
    return ui::GetHelpPageFor(ui::GetHelpFilePath(), ui::HH_HELP_CONTEXT, static_cast<std::uintptr_t>(nContext));
  };
  // F1 on the first control of the widget the user can tab to: the pages
  // that opens.
  const auto pressOnAControlOf = [&opened](QWidget& widget) {
    // Forgets the pages of earlier calls, so the result holds only what this one key press opened.
    // If no control can take the focus, the result is empty and the caller's comparison fails.
    opened.clear();
    for (QWidget* pChild : widget.findChildren<QWidget*>()) {
      // The focus policy is a set of bits, so controls that take the focus both by Tab and by
      // mouse click are found too.
      if (pChild->isVisible() && pChild->isEnabled() && (pChild->focusPolicy() & Qt::TabFocus) != 0) {
        pChild->setFocus();
        QTest::keyClick(pChild, Qt::Key_F1);
        break;
      }
    }
    return opened;
  };
  std::set<int> reached;
  // Guarded pointers, since opening dialogs and delivering events in between may destroy a plot.
  // Such a pointer turns null, which is checked before the plot is used.
  std::vector<QPointer<plotting::MPlot>> plots;
  for (QWidget* pWidget : QApplication::allWidgets()) {
    if (auto* pPlot = dynamic_cast<plotting::MPlot*>(pWidget)) {
      plots.emplace_back(pPlot);
    }
  }
  const auto onDialog = [&reached, &pressOnAControlOf, &topicOf](QDialog& dialog) {
    // Lets the dialog finish what it posted while it was being made, so that its controls are
    // there and can take the focus.
    QCoreApplication::sendPostedEvents();
    // The sheet has no meta-object of its own: found by its type.
    ui::CEmbeddedPropertySheet* pSheet = nullptr;
    for (QWidget* pChild : dialog.findChildren<QWidget*>()) {
      pSheet = pSheet != nullptr ? pSheet : dynamic_cast<ui::CEmbeddedPropertySheet*>(pChild);
    }
    // A dialog without pages is the Export Image one, which has a single topic. The others hold a
    // sheet, and each of its pages is checked by itself.
    if (pSheet == nullptr) {
      EXPECT_EQ(pressOnAControlOf(dialog), std::vector<std::string>{topicOf(584)});
      reached.insert(584);
      return;
    }
    ui::CEmbeddedPropertySheet& sheet = *pSheet;
    for (int nPage = 0; nPage < sheet.GetPageCount(); ++nPage) {
      // Only the active page has visible controls, so each page is brought to the front before a
      // control on it is looked for.
      sheet.SetActivePage(nPage);
      QCoreApplication::sendPostedEvents();
      ui::CSmartPropertyPage* pPage = sheet.GetPage(nPage);
      const int nContext = pPage->GetHelpContextID();
      SCOPED_TRACE("page " + std::to_string(nPage) + ", context " + std::to_string(nContext));
      EXPECT_NE(topicOf(nContext), ui::GetHelpFilePath()) << "the page has a topic";
      EXPECT_EQ(pressOnAControlOf(*pPage), std::vector<std::string>{topicOf(nContext)});
      reached.insert(nContext);
    }
  };
  for (const QPointer<plotting::MPlot>& pPlot : plots) {
    for (const QString& text : {QStringLiteral("Properties..."), QStringLiteral("Export &Image...")}) {
      // The menu is made anew for each of the two commands and kept until the command has run,
      // because it owns the action that is triggered.
      const std::unique_ptr<QMenu> pMenu = pPlot.isNull() ? nullptr : pPlot->CreateContextMenu();
      QAction* pAction = nullptr;
      for (QAction* pEntry : pMenu != nullptr ? pMenu->actions() : QList<QAction*>{}) {
        if (pEntry->text() == text && pEntry->isEnabled()) {
          pAction = pEntry;
        }
      }
      if (pAction == nullptr) {
        continue;
      }
      SCOPED_TRACE(text.toStdString() + " of " + pPlot->GetTitle());
      bool bShown = false;
      // Runs while the dialog is open, inside the trigger below, so it may refer to the locals of
      // this turn. The false at the end cancels the dialog, and the plot keeps its settings.
      m_prompts.AnswerDialog([&bShown, &onDialog](QDialog& dialog) {
        bShown = true;
        onDialog(dialog);
        return false;
      });
      pAction->trigger();
      ASSERT_TRUE(bShown) << "the command shows its dialog";
    }
  }
  ui::SetHelpPageOpener({});
  // Proves that the dialogs of interest were really visited: a plot or command that is not found
  // is skipped above without an error.
  EXPECT_TRUE(reached.contains(584) && reached.contains(713) && reached.contains(714) && reached.contains(717))
      << "Export Image, the fonts, legend and colour-map axes pages";
}

// A workbook of other flag settings, added through the menu: its dataset's
// figures are those of its file under its own setting, and the window
// says what became of its flag.
TEST_F(WindowCommandTest, AnAddedWorkbookKeepsItsFlagSettingsAndTheWindowSaysSo) {
  using namespace aeolyx_engine_lib::testing;
  // The two workbooks differ in the setting of their flag: in the first the flagged values are
  // left out of calculations, in the second they count. This conflict is what forces the arriving
  // flag to take a new ID.
  const std::string site = SaveFlaggedWorkbook(CampbellFile(), "Spd80mN", false, Path("site.aeolyx"));
  const std::string other = SaveFlaggedWorkbook(GenericFile(), "Spd80mN", true, Path("other.aeolyx"));
  m_prompts.AnswerOpenFiles({site});
  Run(command_ids::ID_FILE_OPEN);
  ASSERT_EQ(Datasets(), std::vector<std::string>{"toa5_mast_demo"});

  // Taken from the catalogue by its key, so a change of wording there does not break the test,
  // while the part with the dataset and flag names is spelled out below.
  const std::string sentence = CMessageCatalogue::Get().GetMessage("WARNING_IMPORT_FLAG_KEPT_UNDER_NEW_ID");
  m_prompts.AnswerOpenFiles({other});
  m_prompts.AnswerMessageBoxSaying(sentence, EPromptAnswer::Ok);
  Run(command_ids::ID_FILE_ADD_DATASETS);
  ASSERT_EQ(Datasets(), (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo"}));
  const std::vector<std::string> boxes = MessageBoxTexts();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find(sentence + " (`Low quality` of `mast_10min_demo` counts in calculations, the "
                                         "workbook's does not: kept as `Low quality (1)`)"),
            std::string::npos)
      << boxes.back();
  EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(),
            "Encountered a warning while opening 'other.aeolyx': " + sentence);
  const aeolyx_engine_lib::CWorkbook& workbook = Document().GetWorkbook();
  const SFigures arriving =
      AsCalculated(*workbook.GetDataset("mast_10min_demo")->m_pDataFrame, "Spd80mN");
  // The arriving flag counts in calculations, so its dataset is compared with all values of the
  // column in the file, flagged or not.
  const SFigures file = OfValues(ColumnOfFile(GenericFile(), "Spd80mN", 0, 1));
  EXPECT_EQ(arriving.m_nSteps, file.m_nSteps);
  EXPECT_NEAR(arriving.m_fMean, file.m_fMean, 1e-5);
  EXPECT_NEAR(arriving.m_fMaximum, file.m_fMaximum, 1e-5);
  const SFigures opened = AsCalculated(*workbook.GetDataset("toa5_mast_demo")->m_pDataFrame, "Spd80mN");
  // The flag of the workbook opened first does not count, so the flagged speeds are taken out of
  // the file's column before the comparison. Adding the other workbook must not have changed this.
  const SFigures openedFile = OfValues(BelowFlagged(ColumnOfFile(CampbellFile(), "Spd80mN", 1, 4)));
  EXPECT_EQ(opened.m_nSteps, openedFile.m_nSteps);
  EXPECT_NEAR(opened.m_fMean, openedFile.m_fMean, 1e-5);
}

// A scatter plot whose filter takes in the steps of the workbook's flag is
// open when a workbook arrives whose dataset keeps its flag of that name
// under a new ID: the filter takes in the kept flag's steps too, as many
// as the arriving file has speeds flagged.
TEST_F(WindowCommandTest, AnOpenWindowsFilterTakesInTheStepsOfTheKeptFlag) {
  using namespace aeolyx_engine_lib::testing;
  RegisterWindowFamilies(ui::GetProgramWindowFactory());
  const std::string site = SaveFlaggedWorkbook(CampbellFile(), "Spd80mN", false, Path("site.aeolyx"));
  const std::string other = SaveFlaggedWorkbook(GenericFile(), "Spd80mN", true, Path("other.aeolyx"));
  m_prompts.AnswerOpenFiles({site});
  Run(command_ids::ID_FILE_OPEN);
  Frame().OpenAnalysisPane(ui::IDD_ANALYZE_SCATTER_PLOT);
  const std::vector<ui::CAeolytePane*> panes = Frame().GetDockedPanes();
  const auto pane = std::find_if(panes.begin(), panes.end(), [](const ui::CAeolytePane* pPane) {
    return pPane->GetDialogID() == ui::IDD_ANALYZE_SCATTER_PLOT;
  });
  // The pane is found by its dialog ID, not by its position, since other panes may be docked
  // beside it.
  ASSERT_NE(pane, panes.end());
  const auto* pWindow = dynamic_cast<const ui::CDlgWorkbookFiltered*>((*pane)->GetDialog());
  ASSERT_NE(pWindow, nullptr);
  // The window makes its filter panel at its first computation.
  ASSERT_TRUE(QTest::qWaitFor([pWindow] { return pWindow->GetFilterCriteria() != nullptr; }, 10000))
      << "the scatter plot's filter panel";
  // A reference into the window's own criteria: the lines below change the filter of the open
  // window, as a user would in its panel.
  aeolyx_engine_lib::CFilterCriterionFlag& flags = pWindow->GetFilterCriteria()->m_flagCriterion;
  flags.m_bApply = true;
  flags.m_setSelectedFlagIDs = {kFlag};
  // With one flag selected and none excluded, only the steps under that flag pass the filter.
  flags.m_setExcludedFlagIDs.clear();

  m_prompts.AnswerOpenFiles({other});
  m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
  Run(command_ids::ID_FILE_ADD_DATASETS);
  ASSERT_EQ(Datasets(), (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo"}));
  // The old ID stays, for the dataset already there, and the new one joins it. Without it the
  // filter would find nothing in the arriving dataset.
  EXPECT_EQ(pWindow->GetFilterCriteria()->m_flagCriterion.m_setSelectedFlagIDs,
            (std::set<std::string>{kFlag, "Low quality (1)"}));
  const aeolyx_engine_lib::CDataFrame& arriving = *Document().GetWorkbook().GetDataset("mast_10min_demo")->m_pDataFrame;
  // Fresh criteria for the arriving dataset that take over only the flag part, so that no other
  // condition of the window can change the count.
  aeolyx_engine_lib::CFilterCriteria taken(arriving);
  taken.m_flagCriterion = pWindow->GetFilterCriteria()->m_flagCriterion;
  const std::vector<double> all = ColumnOfFile(GenericFile(), "Spd80mN", 0, 1);
  // The flagged speeds are the difference of the two lists: of 100 values with 88 left after
  // removing the flagged ones, 12 steps must pass the filter.
  EXPECT_EQ(aeolyx_engine_lib::GetFilteredSegmentChain(arriving, {"Spd80mN"}, taken).GetNumberOfTimeSteps(),
            static_cast<std::int64_t>(all.size() - BelowFlagged(all).size()));
}

// The added workbook's rule, run through Flag With Rules: it flags with
// the flag its dataset kept, and the column's figures are those of its
// file under the arriving setting.
TEST_F(WindowCommandTest, AnAddedWorkbooksRuleFlagsWithTheFlagItKept) {
  using namespace aeolyx_engine_lib::testing;
  constexpr float kAbove = 8.9995f;
  const std::string site = SaveFlaggedWorkbook(CampbellFile(), "Spd80mN", false, Path("site.aeolyx"));
  const std::string other = SaveFlaggedWorkbook(GenericFile(), "Spd80mN", true, Path("other.aeolyx"));
  // The rule is written into the file before it is added. It tests the 60 m speed, while the saved
  // flag lies on the 80 m speed, so flags found on the 60 m column afterwards come from the rule.
  AddRuleToSavedWorkbook(other, MakeRuleAbove("Spd60mN", kAbove));
  // The program's windows, known before its window starts, as main makes
  // them.
  const std::vector<int> known = ui::GetProgramWindowFactory().GetCommandDialogs();
  // The program's factory outlives a single test, and an earlier one in the same process may have
  // filled it already; the families are then not registered again.
  if (std::find(known.begin(), known.end(), command_ids::ID_FLAG_WITH_RULES) == known.end()) {
    RegisterWindowFamilies(ui::GetProgramWindowFactory());
  }
  // The frame that SetUp made may have started without these windows, so the program is started
  // again. The old session has to go first, because Start destroys the application it refers to.
  m_pSession.reset();
  m_pSession = Start();
  ASSERT_NE(m_pSession, nullptr);
  m_prompts.AnswerOpenFiles({site});
  Run(command_ids::ID_FILE_OPEN);
  m_prompts.AnswerOpenFiles({other});
  m_prompts.AnswerMessageBoxSaying(CMessageCatalogue::Get().GetMessage("WARNING_IMPORT_FLAG_KEPT_UNDER_NEW_ID"),
                                   EPromptAnswer::Ok);
  Run(command_ids::ID_FILE_ADD_DATASETS);
  ASSERT_EQ(Datasets(), (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo"}));

  std::size_t nResults = 0;
  m_prompts.AnswerDialog([&nResults](QDialog& dialog) {
    auto& window = dynamic_cast<ui::CDlgFlagWithRules&>(dialog);
    window.GetSheet().SetActivePage(1);
    // Lets the page take in the rules, so that the Run button is enabled before it is looked at.
    app_testing::Drain();
    auto* pRun = ui::FindControlAs<QPushButton>(window.GetExecutePage(), ui::IDC_EXECUTE_RUN);
    EXPECT_TRUE(pRun != nullptr && pRun->isEnabled());
    if (pRun != nullptr) {
      pRun->click();
    }
    // Read while the dialog is still open, as the window with its results is not available after
    // the command returns. The count stays 0 if no dialog was shown.
    nResults = window.GetExecutePage().GetResults().size();
    return true;
  });
  // The menu's commands follow the workbook as the menu opens.
  emit app_testing::MenuOf(Frame(), "F&lag")->aboutToShow();
  Run(command_ids::ID_FLAG_WITH_RULES);
  EXPECT_GE(nResults, 1u) << "the rule ran";

  const aeolyx_engine_lib::CDataFrame& frame = *Document().GetWorkbook().GetDataset("mast_10min_demo")->m_pDataFrame;
  const std::vector<double> all = ColumnOfFile(GenericFile(), "Spd60mN", 0, 1);
  const SFigures figures = AsCalculated(frame, "Spd60mN");
  // The rule's flag counts in calculations, so flagging must leave steps, mean and maximum as they
  // are in the file. With the setting of the workbook opened first, the highest speeds would be
  // missing.
  const SFigures file = OfValues(all);
  EXPECT_EQ(figures.m_nSteps, file.m_nSteps);
  EXPECT_NEAR(figures.m_fMean, file.m_fMean, 1e-5);
  EXPECT_NEAR(figures.m_fMaximum, file.m_fMaximum, 1e-5);
  const auto& segments = frame.FindColumnByID("Spd60mN")->GetFlaggedSegments();
  // Exactly the kept flag: had the rule gone on using its old name, the steps would carry the
  // other workbook's flag and be left out of calculations.
  EXPECT_EQ(segments.GetFlagIDs(), std::set<std::string>{"Low quality (1)"});
  ASSERT_NE(segments.FindChain("Low quality (1)"), nullptr);
  // Counted from the file with the same limit as the rule and the same strict comparison, so a
  // speed equal to the limit is not flagged.
  EXPECT_EQ(segments.FindChain("Low quality (1)")->GetNumberOfTimeSteps(),
            std::count_if(all.begin(), all.end(), [](double v) { return v > kAbove; }));
}

// A logger's file with one day's hours written twice, added through the
// menu: the box and the status bar tell how many stamps repeated, the
// first of them and that their rows were averaged.
TEST_F(WindowCommandTest, RepeatedStampsAreToldWhereTheUserSeesThem) {
  const std::string path = Path("mast_day_twice.csv");
  aeolyx_engine_lib::testing::WriteDayWrittenTwice(path);
  const std::string sentence = CMessageCatalogue::Get().GetMessage("WARNING_IMPORT_REPEATED_TIME_STAMPS_AVERAGED");
  m_prompts.AnswerOpenFiles({path});
  m_prompts.AnswerMessageBoxSaying(sentence, EPromptAnswer::Ok);
  Run(command_ids::ID_FILE_ADD_DATASETS);
  ASSERT_EQ(Datasets(), std::vector<std::string>{"mast_day_twice"});
  // The day's 24 hours stand in the file twice, 48 rows in all. Merging each pair into one leaves
  // 24 steps.
  EXPECT_EQ(Document().GetWorkbook().GetDataset("mast_day_twice")->m_pDataFrame->GetNumberOfTimeSteps(), 24);
  const std::vector<std::string> boxes = MessageBoxTexts();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find(sentence +
                              " (24 time stamps repeated, the first 2021-03-04 00:00:00; 24 rows merged into them)"),
            std::string::npos)
      << boxes.back();
  // The status bar has the sentence alone; the counts and the first repeated stamp are given only
  // in the box.
  EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(),
            "Encountered a warning while opening 'mast_day_twice.csv': " + sentence);
}

}  // namespace
