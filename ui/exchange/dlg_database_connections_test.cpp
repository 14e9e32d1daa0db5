// The saved database connections and the connections dialog: names in use,
// a connection made, tested against the local server, saved, edited,
// renamed and removed; the edit that cannot write; an older folder's files;
// the data sources of unixODBC; the password kept out of every text.
#include "ui/exchange/dlg_database_connections.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>


#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/database/database_password.h"
#include "engine/io/database/db_connection_file.h"
#include "platform/recording_odbc_calls.h"
#include "widgets/combos/combo_box_of_db_connections.h"
#include "widgets/control_ids.h"
#include "ui/exchange/connect_runner.h"
#include "ui/exchange/cancelled_connect_test_helper.h"
#include "ui/exchange/saved_connection_buttons.h"
#include "ui/exchange/database_dialogs_test_helper.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EConnectionStringType;
using aeolyx_engine_lib::SDBConnectionProperties;

SDBConnectionProperties Connection(const std::string& name, const std::string& source = "SourceA") {
  SDBConnectionProperties connection;
  connection.m_sName = name;
  connection.m_sDatasource = source;
  return connection;
}

class DatabaseConnectionsTest : public testing::CDatabaseDialogTest {
 protected:
  void Save(const SDBConnectionProperties& connection) { ASSERT_TRUE(AddConnectionFile(m_folder, connection)); }

  // Types into a line edit as a user does.
  static void Type(QDialog& dialog, int nID, const QString& text) {
    auto* pEdit = FindControlAs<QLineEdit>(dialog, nID);
    ASSERT_NE(pEdit, nullptr) << nID;
    pEdit->setText(text);
    emit pEdit->textEdited(text);
  }
  static std::string PlainText(QDialog& dialog, int nID) {
    return FindControlAs<QPlainTextEdit>(dialog, nID)->toPlainText().toStdString();
  }
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static SDBConnectionProperties Typed(const std::string& name, const std::string& datasource) {
    SDBConnectionProperties connection = Connection(name, datasource);
    connection.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    return connection;
  }
  // As a value of ";" and "}" must be typed between braces.
  static std::string Braced(const std::string& value) {
    std::string braced;
    for (const char c : value) {
      braced += c == '}' ? std::string("}}") : std::string(1, c);
    }
    return braced;
  }
  static std::filesystem::perms Permissions(const std::string& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
  }

};

// A text that brings its own blank continues the line; one that begins
// with a letter starts a new one. A report after the dialog went is still
// kept and logged, and posts nothing.
TEST_F(DatabaseConnectionsTest, TheDialogsReceiverJoinsTheReportsAndOutlivesItsDialog) {
  CDialogLogText log;
  auto pDialog = std::make_unique<QWidget>();
  const auto pCallback = SDBInteractionCallback::Create(log, pDialog.get());
  ASSERT_TRUE(pCallback->OpenDialogLog("Aeolyx_ReceiverTest.log"));
  for (const char* text : {"Connecting", "", "Connected", " in 3 ms."}) {
    pCallback->SetStatusText(text, false);
  }
  EXPECT_EQ(log.GetText(), "Connecting\r\nConnected in 3 ms.");
  pDialog.reset();
  pCallback->SetStatusText("After the dialog", false);
  EXPECT_EQ(log.GetText(), "Connecting\r\nConnected in 3 ms.\r\nAfter the dialog");
  pCallback->CloseLogFile();
  const std::string path = GetDialogLogPath("Aeolyx_ReceiverTest.log");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::ifstream in(path);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("\r\nAfter the dialog"), std::string::npos) << written;
}

TEST_F(DatabaseConnectionsTest, FileTitlesKeepLettersDigitsBlanksDashesAndUnderscores) {
  EXPECT_EQ(MakeConnectionFileTitle("My DB (test)"), "My DB test");
  EXPECT_EQ(MakeConnectionFileTitle("  a/b\\c:d_e-f  "), "abcd_e-f");
  EXPECT_EQ(MakeConnectionFileTitle("\xC3\xA9t\xC3\xA9"), "t");
  Save(Connection("My DB (test)"));
  EXPECT_TRUE(file_functions::FileExists(m_folder + "/My DB test.xml"));
  EXPECT_EQ(ListConnectionNames(m_folder), std::vector<std::string>{"my db test"});
}

TEST_F(DatabaseConnectionsTest, NamesInUseAreRefusedButTheEditedConnectionKeepsItsOwn) {
  Save(Connection("My DB (test)"));
  Save(Connection("Other"));
  struct SCase {
    int nMode;
    const char* szOriginal;
    SDBConnectionProperties edited;
    CDlgDatabaseConnections::EValidation eExpected;
  };
  SDBConnectionProperties typed = Connection("", "");
  typed.m_eConnectionType = EConnectionStringType::USER_DEFINED;
  SDBConnectionProperties typedString = typed;
  typedString.m_sDatasource = "DRIVER=x";
  const SCase cases[] = {
      {0, "", Connection("my db test"), CDlgDatabaseConnections::NAME_IN_USE},
      {0, "", Connection("MY DB (TEST)"), CDlgDatabaseConnections::NAME_IN_USE},
      {0, "", Connection("My DB test!"), CDlgDatabaseConnections::NAME_IN_USE},
      {0, "", Connection("My DB 2"), CDlgDatabaseConnections::VALID},
      {1, "My DB (test)", Connection("my db test"), CDlgDatabaseConnections::VALID},
      {1, "My DB (test)", Connection("other"), CDlgDatabaseConnections::NAME_IN_USE},
      {0, "", Connection(""), CDlgDatabaseConnections::NO_NAME},
      {0, "", typed, CDlgDatabaseConnections::NO_CONNECTION_STRING},
      {0, "", typedString, CDlgDatabaseConnections::VALID},
  };
  for (const SCase& test : cases) {
    CDlgDatabaseConnections dialog(test.nMode, Connection(test.szOriginal), nullptr);
    EXPECT_EQ(dialog.ValidateProperties(test.edited), test.eExpected)
        << test.nMode << " '" << test.szOriginal << "' -> '" << test.edited.m_sName << "'";
  }
}

TEST_F(DatabaseConnectionsTest, HalfALoginOpensEmptyAndTheMissingHalfIsHighlighted) {
  SDBConnectionProperties connection = Connection("Half");
  connection.m_sUserName = "someone";
  CDlgDatabaseConnections dialog(1, connection, nullptr);
  dialog.show();
  auto* pUser = FindControlAs<QLineEdit>(dialog, CDlgDatabaseConnections::kUserNameID);
  auto* pPassword = FindControlAs<QLineEdit>(dialog, CDlgDatabaseConnections::kPasswordID);
  EXPECT_TRUE(pUser->text().isEmpty());
  const QColor highlight(255, 220, 220);
  Type(dialog, CDlgDatabaseConnections::kPasswordID, "secret");
  EXPECT_EQ(pUser->palette().color(QPalette::Base), highlight);
  EXPECT_NE(pPassword->palette().color(QPalette::Base), highlight);
  Type(dialog, CDlgDatabaseConnections::kPasswordID, "");
  Type(dialog, CDlgDatabaseConnections::kUserNameID, "someone");
  EXPECT_EQ(pPassword->palette().color(QPalette::Base), highlight);
  EXPECT_NE(pUser->palette().color(QPalette::Base), highlight);
}

TEST_F(DatabaseConnectionsTest, CancelAsksOnlyAfterAValidConnectionWasChanged) {
  {
    CDlgDatabaseConnections dialog(1, Connection("Kept"), nullptr);
    dialog.show();
    Type(dialog, CDlgDatabaseConnections::kNameID, "Renamed");
    m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::No);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
    m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Yes);
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
  }
  CDlgDatabaseConnections dialog(1, Connection("Kept"), nullptr);
  dialog.show();
  Type(dialog, CDlgDatabaseConnections::kNameID, "");
  dialog.reject();
  EXPECT_FALSE(dialog.isVisible()) << "an invalid configuration closes without a question";
}

TEST_F(DatabaseConnectionsTest, DataSourcesOfBothListsWithoutTheSampleNames) {
  platform::CRecordingOdbcCalls calls;
  calls.SetDataSources({{"Excel Files", "x"}, {"Site", "User's site"}}, {{"Site", "Machine's site"}, {"Other", ""}});
  const std::vector<SODBCDataSource> sources = ListODBCDataSources(calls);
  CComboBoxOfODBCDataSources combo;
  combo.SetSources(sources);
  combo.FillSources("Site", true);
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), "<Select a source>");
  EXPECT_EQ(combo.itemText(1), "[UserDSN] Site");
  EXPECT_EQ(combo.itemText(2), "[SystemDSN] Site");
  EXPECT_EQ(combo.itemText(3), "[SystemDSN] Other");
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(combo.GetSelectedSource().m_strDescription, "User's site");
  combo.FillSources("Nowhere", true);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_TRUE(combo.GetSelectedSource().m_strName.empty());
}

TEST_F(DatabaseConnectionsTest, TheConnectionComboSkipsUnreadableFilesAndSortsByName) {
  Save(Connection("Zulu"));
  Save(Connection("alpha"));
  std::ofstream(m_folder + "/broken.xml") << "<virarurar><nothing/>";
  CComboBoxOfDBconnections combo;
  combo.FillFromFolder(m_folder);
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.GetSelectedConnection().m_sName, "alpha");
  EXPECT_FALSE(combo.SelectConnectionByName("nobody"));
  EXPECT_EQ(combo.GetSelectedConnection().m_sName, "alpha");
  EXPECT_TRUE(combo.SelectConnectionByName("Zulu"));
  EXPECT_EQ(combo.GetSelectedConnection().m_sFilePath, m_folder + "/Zulu.xml");
  combo.FillFromFolder(m_folder + "/missing");
  EXPECT_EQ(combo.GetSelectedConnection().m_iVersion, -1);
}

TEST_F(DatabaseConnectionsTest, AnEditThatCannotBeWrittenKeepsTheSavedConnection) {
  Save(Connection("Before"));
  // A folder where the renamed connection's file would go: the write fails
  // whoever runs the test.
  ASSERT_TRUE(std::filesystem::create_directory(m_folder + "/After.xml"));
  EXPECT_FALSE(ReplaceConnectionFile(m_folder, m_folder + "/Before.xml", Connection("After")));
  EXPECT_TRUE(file_functions::FileExists(m_folder + "/Before.xml"));
  // The same title: written in place, nothing removed.
  SDBConnectionProperties same = Connection("Before");
  same.m_sDescription = "edited";
  EXPECT_TRUE(ReplaceConnectionFile(m_folder, m_folder + "/Before.xml", same));
  CComboBoxOfDBconnections combo;
  combo.FillFromFolder(m_folder);
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.GetSelectedConnection().m_sDescription, "edited");
}

TEST_F(DatabaseConnectionsTest, AnEarlierFolderIsCopiedOnceWithItsPasswordsEncipheredAnew) {
  const std::string parent = m_folder.substr(0, m_folder.find_last_of('/'));
  // Files of the earlier folder, one with its password in plain text.
  SDBConnectionProperties old = Connection("Old one");
  old.m_sUserName = "me";
  old.m_sPassword = "plain-secret";
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(parent + "/Old one.xml", old, {}));
  SDBConnectionProperties noUser = Connection("No user");
  noUser.m_sPassword = aeolyx_engine_lib::EncryptDatabasePassword("orphan");
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(parent + "/No user.xml", noUser, {}));
  std::ofstream(parent + "/notes.xml") << "<notes/>";
  MigrateConnectionFiles(m_folder);
  SDBConnectionProperties copied;
  ASSERT_TRUE(aeolyx_engine_lib::LoadDBConnectionFile(m_folder + "/Old one.xml", copied, {}));
  EXPECT_EQ(aeolyx_engine_lib::DecryptDatabasePassword(copied.m_sPassword), "plain-secret");
  std::ifstream in(m_folder + "/Old one.xml");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("plain-secret"), std::string::npos);
  SDBConnectionProperties orphan;
  ASSERT_TRUE(aeolyx_engine_lib::LoadDBConnectionFile(m_folder + "/No user.xml", orphan, {}));
  EXPECT_TRUE(orphan.m_sPassword.empty());
  // The earlier files, one with the password in plain text, are gone (they
  // were once left behind); a file of the folder that is no connection
  // stays.
  EXPECT_FALSE(file_functions::FileExists(parent + "/Old one.xml"));
  EXPECT_FALSE(file_functions::FileExists(parent + "/No user.xml"));
  EXPECT_TRUE(file_functions::FileExists(parent + "/notes.xml"));
  EXPECT_FALSE(file_functions::FileExists(m_folder + "/notes.xml"));
  // Not again: the folder has files now.
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(parent + "/No user.xml", noUser, {}));
  file_functions::RemoveFile(m_folder + "/No user.xml");
  MigrateConnectionFiles(m_folder);
  EXPECT_FALSE(file_functions::FileExists(m_folder + "/No user.xml"));
  EXPECT_TRUE(file_functions::FileExists(parent + "/No user.xml"));
}

// The connection to the local server made through the dialog as a user
// makes it: a typed connection string, user and password; tested, saved,
// renamed and removed through the buttons of the database dialogs.
TEST_F(DatabaseConnectionsTest, AConnectionToTheServerIsMadeTestedSavedRenamedAndRemoved) {
  using aeolyx_engine_lib::TestDatabaseConnectionString;
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::string password = aeolyx_engine_lib::kTestDatabasePassword;
  QWidget owner;
  CComboBoxOfDBconnections combo(&owner);
  int nChanges = 0;
  CSavedConnectionButtons buttons(owner, combo, m_folder, [&nChanges] { ++nChanges; });
  std::string shownString;
  std::string testOutput;
  m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
    auto& connections = dynamic_cast<CDlgDatabaseConnections&>(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Add Database Connection");
    EXPECT_FALSE(FindControl(dialog, IDOK)->isEnabled()) << "no name yet";
    FindControlAs<QRadioButton>(dialog, CDlgDatabaseConnections::kConnectionStringTypeID)->setChecked(true);
    FindControlAs<QPlainTextEdit>(dialog, CDlgDatabaseConnections::kConnectionStringID)
        ->setPlainText(QString::fromStdString(aeolyx_engine_lib::TestDatabaseConnectionString()));
    Type(dialog, CDlgDatabaseConnections::kNameID, "Local server");
    Type(dialog, CDlgDatabaseConnections::kUserNameID, "aeolyte");
    Type(dialog, CDlgDatabaseConnections::kPasswordID, QString::fromStdString(password));
    shownString = PlainText(dialog, CDlgDatabaseConnections::kResultingStringID);
    connections.OnTestConnection();
    testOutput = PlainText(dialog, CDlgDatabaseConnections::kTestOutputID);
    return FindControl(dialog, IDOK)->isEnabled();
  });
  buttons.OnAdd();
  EXPECT_NE(shownString.find(std::string(aeolyx_engine_lib::kPasswordMask)), std::string::npos) << shownString;
  EXPECT_EQ(shownString.find(password), std::string::npos);
  EXPECT_NE(testOutput.find("server"), std::string::npos) << testOutput;
  EXPECT_NE(testOutput.find("implementing rev"), std::string::npos) << testOutput;
  EXPECT_NE(testOutput.find("rocedure"), std::string::npos) << testOutput;
  EXPECT_EQ(testOutput.find(password), std::string::npos);
  ASSERT_EQ(combo.GetSelectedConnection().m_sName, "Local server");
  EXPECT_EQ(aeolyx_engine_lib::DecryptDatabasePassword(combo.GetSelectedConnection().m_sPassword), password);
  std::ifstream saved(m_folder + "/Local server.xml");
  const std::string file((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file.find(password), std::string::npos);

  m_services.Prompts().AnswerDialog([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Edit Database Connection");
    EXPECT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << "its own name is no name in use";
    Type(dialog, CDlgDatabaseConnections::kNameID, "Local (renamed)");
    return true;
  });
  buttons.OnEdit();
  EXPECT_FALSE(file_functions::FileExists(m_folder + "/Local server.xml"));
  EXPECT_TRUE(file_functions::FileExists(m_folder + "/Local renamed.xml"));
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.GetSelectedConnection().m_sName, "Local (renamed)");
  EXPECT_EQ(aeolyx_engine_lib::DecryptDatabasePassword(combo.GetSelectedConnection().m_sPassword), password)
      << "the stored password survives an edit that left it";

  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to remove Local (renamed)?",
                                              platform::EPromptAnswer::No);
  buttons.OnRemove();
  EXPECT_EQ(combo.count(), 1);
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Yes);
  buttons.OnRemove();
  EXPECT_EQ(combo.count(), 0);
  EXPECT_TRUE(file_functions::FindFiles(m_folder, "*.xml").empty());
  EXPECT_EQ(nChanges, 3);
}

// The password typed into the connection string, one attribute a line as
// the box invites, the user name and password fields left empty: the
// string connects, and the resulting string, the test's output and the
// connection's file never hold the password; the saved connection reads
// back as typed.
TEST_F(DatabaseConnectionsTest, APasswordTypedIntoTheStringIsShownMaskedAndSavedEnciphered) {
  using aeolyx_engine_lib::TestDatabaseConnectionString;
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::string password = aeolyx_engine_lib::kTestDatabasePassword;
  std::string typed;
  for (const char c : TestDatabaseConnectionString()) {
    typed += c == ';' ? std::string(";\n") : std::string(1, c);
  }
  const std::string braced = Braced(password);
  typed += "UID=aeolyte;\nPWD={" + braced + "}";
  QWidget owner;
  CComboBoxOfDBconnections combo(&owner);
  CSavedConnectionButtons buttons(owner, combo, m_folder, [] {});
  std::string shownString;
  std::string testOutput;
  m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
    auto& connections = dynamic_cast<CDlgDatabaseConnections&>(dialog);
    FindControlAs<QRadioButton>(dialog, CDlgDatabaseConnections::kConnectionStringTypeID)->setChecked(true);
    FindControlAs<QPlainTextEdit>(dialog, CDlgDatabaseConnections::kConnectionStringID)
        ->setPlainText(QString::fromStdString(typed));
    Type(dialog, CDlgDatabaseConnections::kNameID, "Typed login");
    shownString = PlainText(dialog, CDlgDatabaseConnections::kResultingStringID);
    connections.OnTestConnection();
    testOutput = PlainText(dialog, CDlgDatabaseConnections::kTestOutputID);
    return FindControl(dialog, IDOK)->isEnabled();
  });
  buttons.OnAdd();
  EXPECT_NE(shownString.find("PWD=" + std::string(aeolyx_engine_lib::kPasswordMask)), std::string::npos) << shownString;
  EXPECT_NE(testOutput.find("implementing rev"), std::string::npos) << testOutput;
  std::ifstream saved(m_folder + "/Typed login.xml");
  const std::string file((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("datasourceEnciphered"), std::string::npos) << file;
  for (const std::string& secret : {password, braced}) {
    EXPECT_EQ(shownString.find(secret), std::string::npos) << shownString;
    EXPECT_EQ(testOutput.find(secret), std::string::npos) << testOutput;
    EXPECT_EQ(file.find(secret), std::string::npos) << file;
  }
  ASSERT_EQ(combo.GetSelectedConnection().m_sName, "Typed login");
  EXPECT_EQ(combo.GetSelectedConnection().m_sDatasource, typed);
}

// Edit shows a password typed into the string masked in the box, as the
// resulting string shows it. OK with the mask left, whatever else changed,
// keeps the stored password; a password typed over the mask replaces it;
// one deleted is gone. The password as typed reaches neither the box nor
// the file.
TEST_F(DatabaseConnectionsTest, EditShowsATypedPasswordMaskedAndKeepsItUnlessTypedAnew) {
  const std::string typed = "DRIVER={MariaDB};\nSERVER=localhost;\nUID=a;\nPWD={S3cret;E1};\nDATABASE=wind";
  const std::string mask = "PWD=" + std::string(aeolyx_engine_lib::kPasswordMask);
  struct SCase {
    const char* m_szName;
    std::function<std::string(const std::string&)> m_edit;
    std::string m_sStored;
  };
  const SCase cases[] = {
      {"left as it is", [](const std::string& box) { return box; }, typed},
      {"another attribute added",
       [](const std::string& box) { return box + ";\nCHARSET=utf8mb4"; }, typed + ";\nCHARSET=utf8mb4"},
      {"typed anew",
       [&mask](const std::string& box) { return QString::fromStdString(box).replace(QString::fromStdString(mask),
                                                                                 "PWD=N3wSecret").toStdString(); },
       "DRIVER={MariaDB};\nSERVER=localhost;\nUID=a;\nPWD=N3wSecret;\nDATABASE=wind"},
      {"deleted",
       [&mask](const std::string& box) {
         return QString::fromStdString(box).remove(QString::fromStdString(mask + ";\n")).toStdString();
       },
       "DRIVER={MariaDB};\nSERVER=localhost;\nUID=a;\nDATABASE=wind"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    Save(Typed("Typed", typed));
    QWidget owner;
    CComboBoxOfDBconnections combo(&owner);
    combo.FillFromFolder(m_folder);
    CSavedConnectionButtons buttons(owner, combo, m_folder, [] {});
    std::string box;
    std::string shown;
    m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
      box = PlainText(dialog, CDlgDatabaseConnections::kConnectionStringID);
      shown = PlainText(dialog, CDlgDatabaseConnections::kResultingStringID);
      FindControlAs<QPlainTextEdit>(dialog, CDlgDatabaseConnections::kConnectionStringID)
          ->setPlainText(QString::fromStdString(c.m_edit(box)));
      return FindControl(dialog, IDOK)->isEnabled();
    });
    buttons.OnEdit();
    EXPECT_NE(box.find(mask + ";"), std::string::npos) << box;
    EXPECT_NE(shown.find(mask + ";"), std::string::npos) << shown;
    const std::string file = FileText(m_folder + "/Typed.xml");
    for (const char* secret : {"S3cret", "E1}", "N3wSecret"}) {
      EXPECT_EQ(box.find(secret), std::string::npos) << box;
      EXPECT_EQ(file.find(secret), std::string::npos) << file;
    }
    SDBConnectionProperties read;
    ASSERT_TRUE(aeolyx_engine_lib::LoadDBConnectionFile(m_folder + "/Typed.xml", read, {}));
    EXPECT_EQ(read.m_sDatasource, c.m_sStored);
    EXPECT_EQ(combo.GetSelectedConnection().m_sDatasource, c.m_sStored);
  }
}

// Against the server: the edited connection, its typed password masked in
// the box, still connects with it, and neither the test's output nor its
// log holds it.
TEST_F(DatabaseConnectionsTest, AnEditedConnectionConnectsWithTheMaskedPasswordAndLogsItMasked) {
  using aeolyx_engine_lib::TestDatabaseConnectionString;
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::string password = aeolyx_engine_lib::kTestDatabasePassword;
  const std::string braced = Braced(password);
  const std::string typed = TestDatabaseConnectionString() + ";\nUID=aeolyte;\nPWD={" + braced + "}";
  m_preferences.m_bVerboseDatabase = true;
  CDlgDatabaseConnections dialog(CDlgDatabaseConnections::MODE_EDIT, Typed("Typed", typed), nullptr);
  dialog.show();
  const std::string box = PlainText(dialog, CDlgDatabaseConnections::kConnectionStringID);
  EXPECT_NE(box.find("PWD=" + std::string(aeolyx_engine_lib::kPasswordMask)), std::string::npos) << box;
  dialog.OnTestConnection();
  const std::string output = dialog.GetTestOutput();
  EXPECT_NE(output.find("implementing rev"), std::string::npos) << output;
  dialog.reject();
  const std::string log = FileText(GetDialogLogPath("Aeolyx_DatabaseTestConnection.log"));
  EXPECT_NE(log.find("Connection string:"), std::string::npos) << log;
  for (const std::string& secret : {password, braced}) {
    EXPECT_EQ(box.find(secret), std::string::npos) << box;
    EXPECT_EQ(output.find(secret), std::string::npos) << output;
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
  }
  EXPECT_EQ(dialog.GetConnectionProperties().m_sDatasource, typed);
}

// Spellings the grammar refuses: one attribute a line without the ";", a
// comma typed for it, a password in quotes, a key given twice, a user of
// the string beside the login fields. The dialog gives the reason and takes
// no OK, Test Connection sends nothing, and the password is masked in the
// resulting string and reaches neither the test's output nor its log; a
// file an earlier version saved with such a string is refused and left as
// it is.
TEST_F(DatabaseConnectionsTest, AStringTheGrammarRefusesIsRefusedWithItsReasonAndNeverSent) {
  using aeolyx_engine_lib::TestDatabaseConnectionString;
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::string password = aeolyx_engine_lib::kTestDatabasePassword;
  const std::string braced = Braced(password);
  const auto withLines = [](const std::string& line) {
    std::string typed;
    for (const char c : TestDatabaseConnectionString()) {
      typed += c == ';' ? line : std::string(1, c);
    }
    return typed;
  };
  const std::string server = TestDatabaseConnectionString();
  struct SCase {
    std::string m_sTyped;
    std::string m_sReason;  // a part of the dialog's message
    bool m_bLogin;          // the user and password fields filled too
  };
  const SCase cases[] = {
      {withLines("\n") + "\nUID=aeolyte\nPWD={" + braced + "}\n", "separated by \";\"", false},
      {withLines("\r\n") + "\r\nUID=aeolyte\r\nPassword={" + braced + "}\r\n", "separated by \";\"", false},
      {server + ";UID=aeolyte,PWD={" + braced + "}", "put \";\" before \"PWD=\"", false},
      {server + ";UID=aeolyte;PWD=\"" + password + ";x\"", "put a value holding \";\" in braces", false},
      {server + ";UID=aeolyte;PWD={" + braced + "};DATABASE=aeolyte_test", "given twice", false},
      {server + ";UID=aeolyte", "given twice", true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sTyped);
    m_preferences.m_bVerboseDatabase = true;
    CDlgDatabaseConnections dialog(CDlgDatabaseConnections::MODE_ADD, {}, nullptr);
    dialog.show();
    FindControlAs<QRadioButton>(dialog, CDlgDatabaseConnections::kConnectionStringTypeID)->setChecked(true);
    FindControlAs<QPlainTextEdit>(dialog, CDlgDatabaseConnections::kConnectionStringID)
        ->setPlainText(QString::fromStdString(c.m_sTyped));
    Type(dialog, CDlgDatabaseConnections::kNameID, "Refused");
    if (c.m_bLogin) {
      Type(dialog, CDlgDatabaseConnections::kUserNameID, "aeolyte");
      Type(dialog, CDlgDatabaseConnections::kPasswordID, QString::fromStdString(password));
    }
    EXPECT_FALSE(FindControl(dialog, IDOK)->isEnabled());
    const std::string message = FindControlAs<QLabel>(dialog, CDlgDatabaseConnections::kMessageID)->text().toStdString();
    EXPECT_NE(message.find(c.m_sReason), std::string::npos) << message;
    const std::string shown = PlainText(dialog, CDlgDatabaseConnections::kResultingStringID);
    EXPECT_NE(shown.find(aeolyx_engine_lib::kPasswordMask), std::string::npos) << shown;
    dialog.OnTestConnection();
    const std::string output = dialog.GetTestOutput();
    EXPECT_NE(output.find("was not sent: "), std::string::npos) << output;
    EXPECT_NE(output.find(message), std::string::npos) << output;
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    const std::string log = FileText(GetDialogLogPath("Aeolyx_DatabaseTestConnection.log"));
    EXPECT_EQ(log.find("Connection string:"), std::string::npos) << log;
    SDBConnectionProperties older = Typed("Refused", c.m_sTyped);
    ASSERT_TRUE(aeolyx_engine_lib::SaveDBConnectionFile(m_folder + "/Refused.xml", older, {}));
    const std::string file = FileText(m_folder + "/Refused.xml");
    SDBConnectionProperties read;
    EXPECT_EQ(aeolyx_engine_lib::LoadDBConnectionFile(m_folder + "/Refused.xml", read, {}), c.m_bLogin);
    EXPECT_EQ(FileText(m_folder + "/Refused.xml"), file);
    for (const std::string& secret : {password, braced, std::string(";x\"")}) {
      EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
      EXPECT_EQ(output.find(secret), std::string::npos) << output;
      EXPECT_EQ(log.find(secret), std::string::npos) << log;
      EXPECT_EQ(file.find(secret), std::string::npos) << file;
    }
  }
}

// The test output tells of the string and login it was made with: edited
// to a string the grammar refuses, the earlier "Connected" goes.
TEST_F(DatabaseConnectionsTest, AnEditOfTheStringClearsTheEarlierTestsOutput) {
  using aeolyx_engine_lib::TestDatabaseConnectionString;
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CDlgDatabaseConnections dialog(CDlgDatabaseConnections::MODE_EDIT, aeolyx_engine_lib::TestDatabaseProperties(),
                                 nullptr);
  dialog.show();
  dialog.OnTestConnection();
  const std::string tested = PlainText(dialog, CDlgDatabaseConnections::kTestOutputID);
  EXPECT_NE(tested.find("implementing rev"), std::string::npos) << tested;
  auto* pString = FindControlAs<QPlainTextEdit>(dialog, CDlgDatabaseConnections::kConnectionStringID);
  pString->setPlainText(pString->toPlainText() + ";UID=aeolyte");
  EXPECT_FALSE(FindControl(dialog, IDOK)->isEnabled());
  EXPECT_EQ(PlainText(dialog, CDlgDatabaseConnections::kTestOutputID), "");
  EXPECT_EQ(dialog.GetTestOutput(), "");
  dialog.reject();
}

// A connection file whose enciphered string is damaged is left out of the
// list, and the user is told once, by the file's name; the other
// connections are listed.
TEST_F(DatabaseConnectionsTest, ADamagedConnectionFileIsRefusedByItsName) {
  Save(Typed("Damaged", "DRIVER={MariaDB};SERVER=h;UID=a;PWD=S3cretF1;DATABASE=wind"));
  Save(Connection("Sound"));
  const std::string path = m_folder + "/Damaged.xml";
  SDBConnectionProperties stored;
  ASSERT_TRUE(aeolyx_engine_lib::LoadFromXMLFile(path, stored, {}));
  ASSERT_FALSE(stored.m_sEncipheredDatasource.empty());
  stored.m_sEncipheredDatasource[5] = stored.m_sEncipheredDatasource[5] == 'A' ? 'B' : 'A';
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(path, stored, {}));
  const std::string before = FileText(path);
  QWidget owner;
  CComboBoxOfDBconnections combo(&owner);
  m_services.Prompts().AnswerMessageBoxSaying("\"" + path + "\" cannot be used", platform::EPromptAnswer::Ok);
  combo.FillFromFolder(m_folder);
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.GetSelectedConnection().m_sName, "Sound");
  // Filled again, as after an edit: nothing more to answer.
  combo.FillFromFolder(m_folder);
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(FileText(path), before);
}

// A file the last release saved with a string this one refuses (a user in
// the string beside filled login fields) is listed, marked as refused, and
// told once with its reason; Edit mends it, and the saved password stays,
// enciphered, in the mended file.
TEST_F(DatabaseConnectionsTest, ARefusedConnectionFileIsListedAndMendedWithItsPassword) {
  const std::string password = "S3cretM1";
  SDBConnectionProperties older = Typed("Older", "DRIVER={MariaDB};SERVER=h;UID=a;DATABASE=wind");
  older.m_sUserName = "a";
  older.m_sPassword = aeolyx_engine_lib::EncryptDatabasePassword(password);
  const std::string path = m_folder + "/Older.xml";
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(path, older, {}));
  Save(Connection("Sound"));
  QWidget owner;
  CComboBoxOfDBconnections combo(&owner);
  m_services.Prompts().AnswerMessageBoxSaying("click Edit to mend it", platform::EPromptAnswer::Ok);
  combo.FillFromFolder(m_folder);
  ASSERT_EQ(combo.count(), 2);
  EXPECT_NE(combo.itemText(0).toStdString().find("Older (refused"), std::string::npos) << combo.itemText(0).toStdString();
  ASSERT_TRUE(combo.SelectConnectionByName("Older"));
  CSavedConnectionButtons buttons(owner, combo, m_folder, [] {});
  std::string message;
  m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
    message = FindControlAs<QLabel>(dialog, CDlgDatabaseConnections::kMessageID)->text().toStdString();
    FindControlAs<QPlainTextEdit>(dialog, CDlgDatabaseConnections::kConnectionStringID)
        ->setPlainText("DRIVER={MariaDB};SERVER=h;DATABASE=wind");
    return FindControl(dialog, IDOK)->isEnabled();
  });
  buttons.OnEdit();
  EXPECT_NE(message.find("given twice"), std::string::npos) << message;
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0).toStdString(), "Older");
  SDBConnectionProperties mended;
  ASSERT_TRUE(aeolyx_engine_lib::LoadDBConnectionFile(path, mended, {}));
  EXPECT_EQ(mended.m_sDatasource, "DRIVER={MariaDB};SERVER=h;DATABASE=wind");
  EXPECT_EQ(mended.m_sUserName, "a");
  EXPECT_EQ(aeolyx_engine_lib::DecryptDatabasePassword(mended.m_sPassword), password);
  EXPECT_EQ(FileText(path).find(password), std::string::npos);
}

// Many refused files are told in one message naming each, once: a second
// list (as Import from Database opens after Export to Database) tells
// them no more.
TEST_F(DatabaseConnectionsTest, RefusedConnectionFilesAreToldInOneMessageOnce) {
  std::vector<std::string> paths;
  for (int n = 1; n <= 7; ++n) {
    const std::string name = "Refused " + std::to_string(n);
    Save(Typed(name, "DRIVER={MariaDB};SERVER=h;DATABASE=a;UID=u;PWD=S3cretG" + std::to_string(n)));
    paths.push_back(m_folder + "/" + name + ".xml");
    SDBConnectionProperties stored;
    ASSERT_TRUE(aeolyx_engine_lib::LoadFromXMLFile(paths.back(), stored, {}));
    stored.m_sEncipheredDatasource[5] = stored.m_sEncipheredDatasource[5] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(paths.back(), stored, {}));
  }
  Save(Connection("Sound"));
  const std::size_t asked = m_services.Prompts().GetQuestions().size();
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  QWidget owner;
  CComboBoxOfDBconnections combo(&owner);
  combo.FillFromFolder(m_folder);
  EXPECT_EQ(combo.count(), 1);
  CComboBoxOfDBconnections another(&owner);
  another.FillFromFolder(m_folder);
  EXPECT_EQ(another.count(), 1);
  const auto& questions = m_services.Prompts().GetQuestions();
  ASSERT_EQ(questions.size(), asked + 1) << "one message, once";
  const std::string told = questions.back().strText;
  for (const std::string& path : paths) EXPECT_NE(told.find("\"" + path + "\""), std::string::npos) << told;
}

// The connections folder, and the one above it that held an earlier
// version's files, list the connections' names: their owner's alone, as
// the files are, also where they were made before for all to read.
TEST_F(DatabaseConnectionsTest, TheConnectionsFolderIsItsOwnersAlone) {
  const std::string parent = m_data + "/Elsewhere/DBConnections";
  const std::string folder = parent + "/v5";
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  std::filesystem::permissions(parent, std::filesystem::perms(0755));
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  PrepareConnectionsFolder(folder);
  EXPECT_EQ(Permissions(folder), std::filesystem::perms::owner_all);
  EXPECT_EQ(Permissions(parent), std::filesystem::perms::owner_all);
  PrepareConnectionsFolder(m_data + "/New/DBConnections/v5");
  EXPECT_EQ(Permissions(m_data + "/New/DBConnections/v5"), std::filesystem::perms::owner_all);
}

TEST_F(DatabaseConnectionsTest, AFailingConnectionIsReportedInTheTestOutput) {
  using aeolyx_engine_lib::TestDatabaseConnectionString;
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SDBConnectionProperties connection = aeolyx_engine_lib::TestDatabaseProperties("not the password");
  CDlgDatabaseConnections dialog(1, connection, nullptr);
  dialog.show();
  dialog.OnTestConnection();
  const std::string output = dialog.GetTestOutput();
  // The driver's reason follows the dialog's sentence.
  EXPECT_EQ(output.rfind("Aeolyte failed to connect to the database. The driver said: ", 0), 0u) << output;
  EXPECT_NE(output.find("Access denied for user 'aeolyte'"), std::string::npos) << output;
  EXPECT_EQ(output.find("not the password"), std::string::npos);
}

// Test Connection of a server that does not answer: the dialog shows that
// it connects and offers Cancel, Cancel gives the dialog back at once with
// nothing tested, while the connect still waits; that worker ends by
// itself once the server goes. The password shows nowhere.
TEST_F(DatabaseConnectionsTest, ATestOfAServerThatDoesNotAnswerIsCancelledAtOnceAndChangesNothing) {
  const std::string driver = testing::kMariaDbDriver;
  ASSERT_TRUE(std::filesystem::exists(driver)) << driver;
  testing::CSilentServer server;
  ASSERT_NE(server.GetPort(), 0);
  // Time-outs far beyond the test's own waits: only the server's going
  // ends the connect.
  const std::string typed = "DRIVER={" + driver + "};\nSERVER=127.0.0.1;\nPORT=" + std::to_string(server.GetPort()) +
                            ";\nCONN_TIMEOUT=300;\nREAD_TIMEOUT=300;\nWRITE_TIMEOUT=300;";
  const std::string password = "silent-server-word";
  CWorkerConnectRunner runner;
  const CConnectRunnerChoice choice(runner);
  CDlgDatabaseConnections dialog(CDlgDatabaseConnections::MODE_ADD, Typed("Silent", typed), nullptr);
  dialog.show();
  Type(dialog, CDlgDatabaseConnections::kUserNameID, "aeolyte");
  Type(dialog, CDlgDatabaseConnections::kPasswordID, QString::fromStdString(password));

  testing::CCancellingUser user(dialog, server);
  dialog.OnTestConnection();
  user.Stop();

  EXPECT_EQ(user.GetProgress(), "Connecting to the database...");
  EXPECT_TRUE(user.SawWindowDisabled()) << "the dialog takes no second test while one waits";
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_EQ(dialog.GetTestOutput(), "");
  EXPECT_EQ(PlainText(dialog, CDlgDatabaseConnections::kTestOutputID), "");
  EXPECT_EQ(runner.GetRunningWorkers(), 1) << "the cancelled connect goes on alone";
  EXPECT_EQ(user.GetProgress().find(password), std::string::npos);

  server.Close();
  EXPECT_TRUE(QTest::qWaitFor([&runner] { return runner.GetRunningWorkers() == 0; }, 120000))
      << "the abandoned connect's worker to end once the server went";
  EXPECT_EQ(dialog.GetTestOutput(), "") << "the abandoned connect reports nothing to the dialog";
}

}  // namespace
}  // namespace ui
