// The database dialogs on a real X server against the local test server:
// the connections dialog after a test, the export dialog with its list, the
// import dialog with its coverage strip, and the import dialog in web-page
// mode on a local page whose submit script answers a number (run as the
// superuser too, as in containers, the program starting the browser as
// that requires), its connect to a server that does not answer cancelled
// or closed, and a page whose process crashes, for which the list stands
// in. Each picture
// goes to AEOLYTE_SCREENSHOT_DIR; no caption may be cut. Run inside
// scripts/xsession; on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/io/database/test_sql_helper.h"
#include "engine/model/workbook/workbook.h"
#include "plotting/date_range_viewer_segment_chain.h"
#include "widgets/control_ids.h"
#include "widgets/controls/web_browser.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/lists/list_ctrl_datasets_export.h"
#include "widgets/lists/list_ctrl_datasets_import.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/exchange/cancelled_connect_test_helper.h"
#include "ui/exchange/database_dialogs_test_helper.h"
#include "ui/exchange/dlg_database_connections.h"
#include "ui/exchange/dlg_export_to_database.h"
#include "ui/exchange/dlg_import_from_database.h"

namespace ui {
namespace {

bool WaitFor(const std::function<bool()>& done, int nMilliseconds = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < nMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

class DatabaseDialogsScreenshot : public testing::CDatabaseDialogTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
    UseTestServer();
    // The browser's module of the build tree: the test program lives in
    // another folder than the program.
    if (const char* pFolder = std::getenv("AEOLYTE_WEB_BROWSER_MODULE_DIR")) {
      SetWebBrowserModuleFolder(pFolder);
    }
  }
  void TearDown() override { SetWebBrowserModuleFolder({}); }
  void Show(QDialog& dialog, int nWidth, int nHeight) {
    dialog.resize(nWidth, nHeight);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(100);
  }
  aeolyx_engine_lib::CWorkbook m_workbook;
};

TEST_F(DatabaseDialogsScreenshot, TheConnectionsDialogAfterATest) {
  CDlgDatabaseConnections dialog(1, aeolyx_engine_lib::TestDatabaseProperties(), nullptr);
  Show(dialog, 720, 640);
  dialog.OnTestConnection();
  QTest::qWait(100);
  testing::Grab(dialog, "database_connections.png");
  EXPECT_NE(dialog.GetTestOutput().find("implementing rev"), std::string::npos) << dialog.GetTestOutput();
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
}

TEST_F(DatabaseDialogsScreenshot, TheExportDialogWithItsList) {
  for (const char* name : {"mast_10min_demo.csv", "mast_10min_shifted.csv"}) {
    testing::ImportAsDataset(m_workbook, std::string(std::getenv("AEOLYTE_TEST_DATA")) + "/generic/" + name);
  }
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  Show(dialog, 900, 560);
  testing::Grab(dialog, "export_to_database.png");
  EXPECT_EQ(dialog.GetList().GetItemCount(), 2);
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
}

TEST_F(DatabaseDialogsScreenshot, TheImportDialogWithTheCoverageStrip) {
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  Show(dialog, 1000, 680);
  ASSERT_TRUE(WaitFor([&dialog] { return !dialog.IsRetrieving(); }));
  CListCtrlDatasetsImport& list = dialog.GetList();
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    const std::string& name = list.GetRowParameters(nRow)->m_strDatasetID;
    list.SetCheck(nRow, name == "Import mast" || name == "No place");
  }
  QTest::qWait(100);
  testing::Grab(dialog, "import_from_database.png");
  EXPECT_EQ(dialog.GetStrip().GetRowCount(), 2);
  EXPECT_TRUE(dialog.GetStrip().isVisible());
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
}

TEST_F(DatabaseDialogsScreenshot, TheWebPageModeRunsThePagesSubmitScript) {
  const std::string page = m_data + "/dataset_page.html";
  std::ofstream(page) << "<html><body><h3>Dataset choice</h3><p>Mast: Import mast</p>"
                         "<script>function bttnSubmitConfigClicked() { return 42; }</script></body></html>";
  m_preferences.m_webPage = "file://" + page;
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  Show(dialog, 1000, 680);
  ASSERT_TRUE(dialog.IsWebMode());
  ASSERT_NE(dialog.GetBrowser(), nullptr);
  EXPECT_TRUE(dialog.GetBrowser()->isVisible());
  EXPECT_FALSE(dialog.GetList().isVisible());
  EXPECT_FALSE(dialog.IsRetrieving()) << "no list is read for a page";
  ASSERT_TRUE(WaitFor([&dialog] { return dialog.GetBrowser()->IsLoaded(); }));
  dialog.OnSubmitScript();
  auto* pLog = FindControlAs<QPlainTextEdit>(dialog, CDlgImportFromDatabase::kLogID);
  ASSERT_TRUE(WaitFor([pLog] { return !pLog->toPlainText().isEmpty(); }));
  EXPECT_EQ(pLog->toPlainText(), "The 'bttnSubmitConfigClicked' script returned 42");
  testing::Grab(dialog, "import_from_database_web_page.png");
  EXPECT_TRUE(FindControl(dialog, IDOK)->isEnabled());
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});

  // The database offers the dataset the page prepared (the schema's web
  // dataset): Import takes exactly that one, once its year has the rows
  // that fill it.
  struct SFilledYear {
    SFilledYear() {
      m_bSet = m_admin.Connect() &&
               aeolyx_engine_lib::ExecuteTestSql(
                   m_admin.m_connection,
                   "INSERT INTO data_points (dataset_id, column_id, time_stamp, step_number, value) SELECT 'M-001', "
                   "'Speed 80 m', TIMESTAMPADD(MINUTE, 10 * seq, '2023-01-01 00:00:00'), seq, 7.5 FROM "
                   "seq_2_to_52559");
    }
    ~SFilledYear() {
      aeolyx_engine_lib::ExecuteTestSql(m_admin.m_connection,
                                        "DELETE FROM data_points WHERE dataset_id = 'M-001' AND step_number >= 2");
    }
    aeolyx_engine_lib::CTestServer m_admin;
    bool m_bSet = false;
  } const filled;
  ASSERT_TRUE(filled.m_bSet);
  // The import tells what it kept or noted about the page's dataset.
  m_services.Prompts().AnswerMessageBoxSaying("Encountered warnings while importing", platform::EPromptAnswer::Ok);
  dialog.OnImport();
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.GetLogText();
  ASSERT_EQ(m_workbook.GetAllDatasets().size(), 1u) << dialog.GetLogText();
  EXPECT_EQ(m_workbook.GetAllDatasets().front()->m_sDatasetID, "Mast one");
  EXPECT_NE(dialog.GetLogText().find("Database creating dataset..."), std::string::npos) << dialog.GetLogText();

  // The page's dataset once more, now that the workbook holds it: the
  // dialog stays and says why (it once closed with nothing added and no
  // word).
  CDlgImportFromDatabase again(m_workbook, nullptr);
  Show(again, 1000, 680);
  ASSERT_TRUE(again.IsWebMode());
  ASSERT_TRUE(WaitFor([&again] { return again.GetBrowser()->IsLoaded(); }));
  again.OnImport();
  EXPECT_NE(again.result(), QDialog::Accepted);
  EXPECT_TRUE(again.isVisible());
  EXPECT_NE(again.GetLogText().find("You have already imported the `Mast one`"), std::string::npos)
      << again.GetLogText();
  EXPECT_EQ(m_workbook.GetAllDatasets().size(), 1u);
}

// In web-page mode, Import and Test of a saved connection to a server that
// does not answer show that they connect and offer Cancel; Cancel gives the
// dialog back at once as it was (its log, the page; nothing imported), and
// closing the dialog instead closes it at once. The connects' workers end
// by themselves once the server goes and report nothing to the dialog.
TEST_F(DatabaseDialogsScreenshot, TheWebPageModesConnectToAServerThatDoesNotAnswerIsCancelledAtOnce) {
  const std::string page = m_data + "/dataset_page.html";
  std::ofstream(page) << "<html><body><h3>Dataset choice</h3></body></html>";
  m_preferences.m_webPage = "file://" + page;
  testing::CSilentServer server;
  ASSERT_NE(server.GetPort(), 0);
  aeolyx_engine_lib::SDBConnectionProperties silent = aeolyx_engine_lib::TestDatabaseProperties("silent-server-word");
  silent.m_sName = "Silent server";
  silent.m_sDatasource = testing::SilentServerConnectionString(server);
  ASSERT_TRUE(AddConnectionFile(m_folder, silent));
  m_application.WriteProfileString(kImportDialogSection, "MostRecentlyUsedConnection", silent.m_sName);
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  Show(dialog, 1000, 680);
  ASSERT_TRUE(dialog.IsWebMode());
  ASSERT_TRUE(WaitFor([&dialog] { return dialog.GetBrowser()->IsLoaded(); }));
  ASSERT_TRUE(FindControl(dialog, IDOK)->isEnabled());
  const std::string log = dialog.GetLogText();

  CWorkerConnectRunner runner;
  const CConnectRunnerChoice choice(runner);
  using EAnswer = testing::CCancellingUser::EAnswer;
  const std::vector<std::tuple<const char*, EAnswer, std::function<void()>>> actions = {
      {"Import", EAnswer::CANCEL, [&dialog] { dialog.OnImport(); }},
      {"Test", EAnswer::CANCEL, [&dialog] { dialog.OnTestConnection(); }},
      {"Import closed", EAnswer::CLOSE_WINDOW, [&dialog] { dialog.OnImport(); }}};
  for (const auto& [name, answer, action] : actions) {
    testing::AnswerTheConnect(dialog, server, answer, action, runner, name);
    EXPECT_TRUE(dialog.IsWebMode()) << name;
    EXPECT_EQ(dialog.GetLogText(), log) << name;
    EXPECT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << name;
  }
  EXPECT_TRUE(m_workbook.GetAllDatasets().empty());
  server.Close();
  EXPECT_TRUE(WaitFor([&runner] { return runner.GetRunningWorkers() == 0; }, 120000))
      << "the abandoned connects' workers to end once the server went";
  EXPECT_EQ(dialog.GetLogText(), log) << "the abandoned connects report nothing to the dialog";
  EXPECT_EQ(dialog.GetLogText().find("silent-server-word"), std::string::npos);
}

// In web-page mode the server answers the connect and holds the read of
// the page's dataset: Import still shows that it connects and offers
// Cancel, which gives the dialog back at once as it was (nothing
// imported, the read left held on the server); the read's worker ends once
// the server lets it go.
TEST_F(DatabaseDialogsScreenshot, TheWebPageModesReadOfThePagesDatasetHeldByTheServerIsCancelledAtOnce) {
  const std::string page = m_data + "/dataset_page.html";
  std::ofstream(page) << "<html><body><h3>Dataset choice</h3></body></html>";
  m_preferences.m_webPage = "file://" + page;
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  Show(dialog, 1000, 680);
  ASSERT_TRUE(dialog.IsWebMode());
  ASSERT_TRUE(WaitFor([&dialog] { return dialog.GetBrowser()->IsLoaded(); }));
  const std::string log = dialog.GetLogText();
  aeolyx_engine_lib::CTestReadGate gate(aeolyx_engine_lib::TestDatabaseProperties(), 0);
  ASSERT_TRUE(gate.IsSet());
  CWorkerConnectRunner runner;
  const CConnectRunnerChoice choice(runner);
  testing::CancelTheHeldRead(dialog, gate, [&dialog] { dialog.OnImport(); });
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.IsWebMode());
  EXPECT_EQ(dialog.GetLogText(), log);
  EXPECT_TRUE(FindControl(dialog, IDOK)->isEnabled());
  EXPECT_TRUE(m_workbook.GetAllDatasets().empty());
  gate.Open();
  EXPECT_TRUE(WaitFor([&runner] { return runner.GetRunningWorkers() == 0; }, 120000))
      << "the abandoned read's worker to end once the server let the read go";
  EXPECT_EQ(dialog.GetLogText(), log) << "the abandoned read reports nothing to the dialog";
  EXPECT_TRUE(m_workbook.GetAllDatasets().empty());
}

TEST_F(DatabaseDialogsScreenshot, AnEmptyAddressLeavesThePageBlankAndTheScriptUnanswered) {
  m_preferences.m_webPage = "";
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  Show(dialog, 1000, 680);
  ASSERT_NE(dialog.GetBrowser(), nullptr);
  dialog.OnSubmitScript();
  auto* pLog = FindControlAs<QPlainTextEdit>(dialog, CDlgImportFromDatabase::kLogID);
  ASSERT_TRUE(WaitFor([pLog] { return !pLog->toPlainText().isEmpty(); }, 10000));
  EXPECT_EQ(pLog->toPlainText(), "Failed to execute 'bttnSubmitConfigClicked'.");
  EXPECT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << "the rest of the dialog works";
}

// The page's process ends abnormally (Chromium's debugging address that
// crashes it): the list takes the page's place, the dialog says why, and
// the rest of the dialog works on.
TEST_F(DatabaseDialogsScreenshot, APageWhoseProcessCrashesGivesWayToTheList) {
  m_preferences.m_webPage = "chrome://crash";
  m_services.Prompts().AnswerMessageBoxSaying(
      aeolyx_engine_lib::GetUserPreferences().TranslateMessage("ERROR_WEB_BROWSER_UNAVAILABLE"),
      platform::EPromptAnswer::Ok);
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  Show(dialog, 1000, 680);
  ASSERT_NE(dialog.GetBrowser(), nullptr);
  ASSERT_TRUE(WaitFor([&dialog] { return !dialog.IsWebMode(); }));
  ASSERT_TRUE(WaitFor([&dialog] { return !dialog.IsRetrieving(); }));
  EXPECT_FALSE(dialog.GetBrowser()->isVisible());
  EXPECT_TRUE(dialog.GetList().isVisible());
  EXPECT_GT(dialog.GetList().GetItemCount(), 0);
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  EXPECT_NE(m_services.Prompts().GetQuestions().front().strText.find("process"), std::string::npos)
      << m_services.Prompts().GetQuestions().front().strText;
  testing::Grab(dialog, "import_from_database_web_page_crashed.png");
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
}

}  // namespace
}  // namespace ui
