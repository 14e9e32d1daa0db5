/*
 * Tests connection records on their own, as typed strings, as pairs and as XML files. The
 * table-driven tests run each case through one function and print the case's name or string on a
 * failure, so a new rule is usually one more row. Two kinds of sameness are kept apart:
 * IsSameDatabase asks which database a connection reaches, while operator== compares the stored
 * settings. The XML tests share a fixture with one file path, which a test fills by hand or
 * through SaveToXMLFile before LoadFromXMLFile reads it.
 */
#include "engine/vocabulary/import/db_connection_properties.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"

namespace aeolyx_engine_lib {
namespace {

// A filled record that keeps the default type, version and file path. The equality test takes a
// new copy for each case, so one case's change cannot reach the next. The capitals in the data
// source, user and password matter: the letter-case cases alter them.
SDBConnectionProperties Saved() {
  SDBConnectionProperties p;
  p.m_sName = "Mast archive";
  p.m_sDescription = "north site";
  p.m_sDatasource = "AeolyteDSN";
  p.m_sUserName = "reader";
  p.m_sPassword = "0123456789ABCDEF0123456789ABCDEF";
  return p;
}

// Version 0 sets a new record apart from a loaded one: the XML tests below expect 1 for the older
// form and 2 or more for the current one.
TEST(DBConnectionPropertiesTest, NewRecordIsAnUnreadOdbcConnection) {
  const SDBConnectionProperties p;
  EXPECT_EQ(p.m_eConnectionType, EConnectionStringType::ODBC);
  EXPECT_EQ(p.m_iVersion, 0);
  EXPECT_TRUE(p.m_sName.empty() && p.m_sDatasource.empty() && p.m_sPassword.empty() && p.m_sFilePath.empty());
}

// The user a connection string names: the key in any case with blanks
// around it, a braced value with ";" and "}}" in it, the first of two, and
// none where only a longer key or no "=" holds the letters.
TEST(DBConnectionPropertiesTest, AnAttributeIsReadFromTheTypedString) {
  // An empty uid stands for an attribute that is not found.
  struct SCase {
    const char* text;
    const char* uid;
  };
  // In the third string the ";" after "ana" lies inside the braces and does not end the value, and
  // "}}" gives one "}", hence "ana;ly}st". In the fifth, XUID and UIDX only contain the letters
  // and the last UID has no "=", so nothing is found.
  const SCase cases[] = {
      {"DRIVER={MariaDB};SERVER=h;UID=probe1;DATABASE=wind", "probe1"},
      {"DRIVER={MariaDB}; uid = probe2 ;PWD=x", "probe2"},
      {"Uid={ana;ly}}st};PWD={a;b}", "ana;ly}st"},
      {"UID=first;UID=second", "first"},
      {"DRIVER={MariaDB};XUID=other;UIDX=more;UID;", ""},
      {"", ""},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(ConnectionStringAttribute(c.text, "UID"), c.uid) << c.text;
  }
}

// Which database a connection reaches, as a link compares it, on the safe
// side: every attribute of the string of any product decides, but the
// password and those known to change nothing (a character set, a time-out,
// the description); the connection's name, the order of the attributes,
// their keys' letter case and the line ends between them do not. A string
// that gives a key twice reaches no known database.
TEST(DBConnectionPropertiesTest, TheSameDatabaseIsWhatTheStringNamesNotTheConnectionsName) {
  // For a user-defined connection m_sDatasource holds the whole connection string. The user field
  // stays empty unless a case gives one, so the string alone decides the user.
  const auto typed = [](const std::string& text, const std::string& user = {}) {
    SDBConnectionProperties p;
    p.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    p.m_sName = "Mast archive";
    p.m_sDescription = "north site";
    p.m_sDatasource = text;
    p.m_sUserName = user;
    return p;
  };
  // Ends in ";" so that a case can append an attribute directly, as in base + "OPTION=3;".
  const std::string base = "DRIVER={MariaDB};SERVER=db.example;PORT=3306;DATABASE=wind;UID=analyst;";
  // Fills the password but not the user field. Compare loggedIn, where both are filled and the
  // expected result turns to false.
  const auto renamed = [&] {
    SDBConnectionProperties p = typed(base);
    p.m_sName = "Another name";
    p.m_sDescription = "edited";
    p.m_sPassword = "0123456789ABCDEF0123456789ABCDEF";
    return p;
  };
  // With a password the user field goes to the driver as well, beside the UID in the string. The
  // case expects no match, although both name the same user, analyst.
  const auto loggedIn = [&] {
    SDBConnectionProperties p = typed(base, "analyst");
    p.m_sPassword = "0123456789ABCDEF0123456789ABCDEF";
    return p;
  };
  // The string of base without its UID, so the user can come from the field alone: "analyst" then
  // matches base and "reviewer" does not.
  const auto userField = [&](const std::string& user) {
    return typed("DRIVER={MariaDB};SERVER=db.example;PORT=3306;DATABASE=wind;", user);
  };
  // Keeps the default ODBC type, for which m_sDatasource is the name of a data source and not a
  // string of attributes. It has to match a typed string that gives the same name as DSN and the
  // same user as UID.
  const auto dataSource = [](const std::string& name, const std::string& user) {
    SDBConnectionProperties p;
    p.m_sName = "Through the data source";
    p.m_sDatasource = name;
    p.m_sUserName = user;
    return p;
  };
  // Holds whole records, so a case can pair connections of different types.
  struct SCase {
    const char* m_szWhat;
    SDBConnectionProperties m_first;
    SDBConnectionProperties m_second;
    bool m_bSame;
  };
  // Letter case is ignored in the driver, server and data source names but counts in the database
  // name: DB.example matches db.example, while Wind is not wind. The relation is not reflexive: a
  // string that names no database, or repeats a key, does not even match itself. Braces quote a
  // value only when they open it. In "DESCRIPTION=\x01{x;DATABASE=wind_b;}" the control byte comes
  // first, so the ";" after x ends the value and DATABASE counts as given a second time.
  const std::vector<SCase> cases{
      {"itself", typed(base), typed(base), true},
      {"another name, description and password", typed(base), renamed(), true},
      {"a harmless attribute added", typed(base), typed(base + "CHARSET=utf8mb4;"), true},
      {"a typed password", typed(base), typed(base + "PWD={se;cret}"), true},
      {"the attributes in another order and case",
       typed(base), typed("uid=analyst;database=wind;Driver={mariadb};Server=DB.example;Port=3306"), true},
      {"one attribute a line, CRLF and doubled",
       typed(base), typed("DRIVER={MariaDB};\r\n\r\nSERVER=db.example;\r\r\nPORT=3306;\nDATABASE=wind;\r\nUID=analyst;\r\n"),
       true},
      {"the user in the field or the string", typed(base), userField("analyst"), true},
      {"another server", typed(base), typed("DRIVER={MariaDB};SERVER=db2.example;PORT=3306;DATABASE=wind;UID=analyst;"),
       false},
      {"another port", typed(base), typed("DRIVER={MariaDB};SERVER=db.example;PORT=3307;DATABASE=wind;UID=analyst;"),
       false},
      {"another database", typed(base), typed("DRIVER={MariaDB};SERVER=db.example;PORT=3306;DATABASE=Wind;UID=analyst;"),
       false},
      {"another user", typed(base), userField("reviewer"), false},
      {"another driver", typed(base), typed("DRIVER={MySQL};SERVER=db.example;PORT=3306;DATABASE=wind;UID=analyst;"),
       false},
      {"another socket", typed("DRIVER={MariaDB};SOCKET=/run/a.sock;DATABASE=wind;UID=analyst;"),
       typed("DRIVER={MariaDB};SOCKET=/run/b.sock;DATABASE=wind;UID=analyst;"), false},
      {"the data source by name in any case", dataSource("AeolyteDSN", "reader"), dataSource("aeolytedsn", "reader"),
       true},
      {"the data source typed into a string", dataSource("AeolyteDSN", "reader"), typed("DSN=AeolyteDSN;UID=reader;"),
       true},
      {"another data source", dataSource("AeolyteDSN", "reader"), dataSource("OtherDSN", "reader"), false},
      {"a data source and a driver's string", dataSource("AeolyteDSN", "analyst"), typed(base), false},
      {"a string that names no database", typed("CHARSET=utf8mb4;"), typed("CHARSET=utf8mb4;"), false},
      {"a time-out and a description added", typed(base),
       typed(base + "CONN_TIMEOUT=5;Connection Timeout=9;DESCRIPTION={north mast};"), true},
      {"an attribute not known to change nothing", typed(base), typed(base + "OPTION=3;"), false},
      {"a database given twice", typed(base), typed(base + "DATABASE=wind_b;"), false},
      {"a database given twice, the last the other's",
       typed("DRIVER={MariaDB};SERVER=db.example;PORT=3306;DATABASE=wind_b;UID=analyst;"),
       typed(base + "DATABASE=wind_b;"), false},
      {"a repeated string is no database, not even its own", typed(base + "uid=other;"), typed(base + "uid=other;"),
       false},
      {"a user of the string and of the login fields", loggedIn(), typed(base), false},
      {"Oracle, the same database", typed("DRIVER={Oracle 19 ODBC driver};DBQ=PRODDB;UID=ana"),
       typed("Driver={Oracle 19 ODBC driver};dbq=PRODDB;UID=ana;"), true},
      {"Oracle, another database", typed("DRIVER={Oracle 19 ODBC driver};DBQ=PRODDB;UID=ana"),
       typed("DRIVER={Oracle 19 ODBC driver};DBQ=TESTDB;UID=ana"), false},
      {"PostgreSQL, another server",
       typed("DRIVER={PostgreSQL Unicode};Servername=db1.example;Port=5432;Database=wind;UID=ana"),
       typed("DRIVER={PostgreSQL Unicode};Servername=db2.example;Port=5432;Database=wind;UID=ana"), false},
      {"SQL Server, another address",
       typed("DRIVER={ODBC Driver 18 for SQL Server};Address=10.0.0.1,1433;Database=wind;UID=ana"),
       typed("DRIVER={ODBC Driver 18 for SQL Server};Address=10.0.0.2,1433;Database=wind;UID=ana"), false},
      // The field's user goes to the driver only with a password: without
      // one, the string's user is the one that logs in.
      {"Oracle, two schemas beside one user field without a password",
       typed("DRIVER={Oracle 19 ODBC driver};DBQ=PRODDB;UID=ana", "shared"),
       typed("DRIVER={Oracle 19 ODBC driver};DBQ=PRODDB;UID=bob", "shared"), false},
      {"the string's user beside a user field without a password", typed(base, "reviewer"), typed(base), true},
      // Values as the driver reads them.
      {"a value ending in a control byte", typed(base),
       typed("DRIVER={MariaDB};SERVER=db.example;PORT=3306;DATABASE=wind\x01;UID=analyst;"), false},
      {"a control byte before a brace", typed(base), typed(base + "DESCRIPTION=\x01{x;DATABASE=wind_b;}"), false},
      {"a braced value keeps its blanks", typed(base),
       typed("DRIVER={MariaDB};SERVER=db.example;PORT=3306;DATABASE={wind };UID=analyst;"), false},
      {"the database by its other spelling", typed(base),
       typed("DRIVER={MariaDB};SERVER=db.example;PORT=3306;DB=wind;UID=analyst;"), true},
      {"SQL Server, another instance", typed("DRIVER={FreeTDS};SERVERNAME=site;Initial Catalog=wind;UID=ana"),
       typed("DRIVER={FreeTDS};SERVERNAME=site;Initial Catalog=archive;UID=ana"), false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(IsSameDatabase(c.m_first, c.m_second), c.m_bSame) << c.m_szWhat;
    // The comparison has to be symmetric. A check made on one argument only, such as the one for a
    // repeated key, could pass in one order and fail in the other.
    EXPECT_EQ(IsSameDatabase(c.m_second, c.m_first), c.m_bSame) << c.m_szWhat << ", the other way";
  }
}

// Equality is stricter than IsSameDatabase: a blank after the name or other letter case in the
// data source makes two records differ, though "aeolytedsn" and "AeolyteDSN" reach the same
// database.
TEST(DBConnectionPropertiesTest, EqualityLeavesOutWhereAndHowItWasRead) {
  struct SCase {
    const char* change;
    // Changes one member in place, so that a wrong result points to that member.
    std::function<void(SDBConnectionProperties&)> apply;
    bool equal;
  };
  const SCase cases[] = {
      {"version", [](SDBConnectionProperties& p) { p.m_iVersion = 1; }, true},
      {"file path", [](SDBConnectionProperties& p) { p.m_sFilePath = "/home/u/a.xml"; }, true},
      {"type", [](SDBConnectionProperties& p) { p.m_eConnectionType = EConnectionStringType::USER_DEFINED; }, false},
      {"name", [](SDBConnectionProperties& p) { p.m_sName += " "; }, false},
      {"description", [](SDBConnectionProperties& p) { p.m_sDescription.clear(); }, false},
      {"datasource", [](SDBConnectionProperties& p) { p.m_sDatasource = "aeolytedsn"; }, false},
      {"user", [](SDBConnectionProperties& p) { p.m_sUserName = "Reader"; }, false},
      {"password case", [](SDBConnectionProperties& p) { p.m_sPassword = "0123456789abcdef0123456789ABCDEF"; }, false},
  };
  for (const auto& c : cases) {
    SDBConnectionProperties changed = Saved();
    c.apply(changed);
    EXPECT_EQ(changed == Saved(), c.equal) << c.change;
    EXPECT_EQ(Saved() == changed, c.equal) << c.change;
  }
}

// GoogleTest builds a new fixture object for each test, so m_folder is not shared between tests.
// Within one test Path() stays the same, and a second write replaces the first file.
class DBConnectionPropertiesXmlTest : public ::testing::Test {
 protected:
  // Adds no separator, so GetPath() has to end in one for the file to lie inside the folder.
  std::string Path() const { return m_folder.GetPath() + "connection.xml"; }
  // A settings file whose record element holds the attributes and body.
  void WriteRecord(const std::string& attributes, const std::string& body) const {
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before a test loads it. Attributes follow the element name directly and need a
    // leading blank, as in " version=\"2\"". The body is written as it is, so the caller escapes
    // any markup in its text.
    std::ofstream(Path()) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar version=\"2\">\n"
                          << "<db_connection_properties" << attributes << ">" << body
                          << "</db_connection_properties>\n</virarurar>\n";
  }
  std::string FileText() const {
    std::ostringstream text;
    // Copies the whole file at once, line ends included. A file that is missing or empty gives an
    // empty string.
    text << std::ifstream(Path()).rdbuf();
    return text.str();
  }

  file_functions::CTemporaryFolder m_folder{"db_connection_"};
};

// The older form has an extra connectionType element before the password. Its value is 3 in every
// older case while the expected type changes, which shows that the type comes from
// connectionStringType alone. The type is inserted unescaped.
std::string Children(const std::string& type, bool older) {
  return "<name>Mast archive</name><description>north site</description><datasource>AeolyteDSN</datasource>"
         "<username>reader</username><connectionStringType>" +
         type + "</connectionStringType>" + (older ? "<connectionType>3</connectionType>" : "") +
         "<password>pw</password>";
}

// The version decides how the type is read: as a number below 2, where 1 is user-defined, and as
// an exact name from 2 on. A missing or unreadable version counts as 1, and "3.2" gives 3. A type
// that is not recognised becomes ODBC and does not fail the read.
TEST_F(DBConnectionPropertiesXmlTest, BothFormsReadTheirTypeAndVersion) {
  const auto odbc = EConnectionStringType::ODBC;
  const auto user = EConnectionStringType::USER_DEFINED;
  const struct {
    const char* name;
    std::string attributes;
    std::string type;
    bool older;
    EConnectionStringType expected;
    std::int32_t version;
  } cases[] = {
      {"older, user-defined", "", "1", true, user, 1},
      {"older, zero", "", "0", true, odbc, 1},
      {"older, a word", "", "true", true, odbc, 1},
      {"older, empty", "", "", true, odbc, 1},
      {"older, numbered", " version=\"1\"", "1", true, user, 1},
      {"a version that is no number is the older form", " version=\"two\"", "1", true, user, 1},
      {"current, user-defined", " version=\"2\"", "USER_DEFINED", false, user, 2},
      {"current, ODBC", " version=\"2\"", "ODBC", false, odbc, 2},
      {"current, another case", " version=\"2\"", "user_defined", false, odbc, 2},
      {"current, no type", " version=\"2\"", "<na>", false, odbc, 2},
      {"a newer version", " version=\"3.2\"", "USER_DEFINED", false, user, 3},
  };
  for (const auto& c : cases) {
    // The angle brackets of "<na>" would open an element, so the text goes into the file as
    // entities.
    WriteRecord(c.attributes, Children(c.type == "<na>" ? "&lt;na&gt;" : c.type, c.older));
    // A new record for each case, so that values left from the case before cannot satisfy the
    // checks.
    SDBConnectionProperties read;
    // Ends the whole test on a failure, since the members of a record that was not read tell
    // nothing.
    ASSERT_TRUE(LoadFromXMLFile(Path(), read, {})) << c.name;
    EXPECT_EQ(read.m_eConnectionType, c.expected) << c.name;
    EXPECT_EQ(read.m_iVersion, c.version) << c.name;
    EXPECT_EQ(read.m_sUserName, "reader") << c.name;
    EXPECT_EQ(read.m_sPassword, "pw") << c.name;
  }
}

TEST_F(DBConnectionPropertiesXmlTest, AMissingChildFailsTheRead) {
  // Only the password element is left out; the empty elements are present. The failure has to come
  // back as false, because an exception that leaves the test body would fail the test.
  WriteRecord(" version=\"2\"", "<name>a</name><description/><datasource/><username/>"
                                "<connectionStringType>ODBC</connectionStringType>");
  SDBConnectionProperties read;
  EXPECT_FALSE(LoadFromXMLFile(Path(), read, {}));
}

TEST_F(DBConnectionPropertiesXmlTest, SavedAsVersionTwoAndReadBackEqual) {
  // Has version 0, yet the file must say 2: the saved number is that of the format, not the
  // record's own.
  const SDBConnectionProperties fresh;
  ASSERT_TRUE(SaveToXMLFile(Path(), fresh, {}));
  const std::string text = FileText();
  EXPECT_NE(text.find("<db_connection_properties version=\"2\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<connectionStringType>ODBC</connectionStringType>"), std::string::npos) << text;
  // "connectionStringType>" does not contain this text, because "String" stands between the two
  // words, so only the older element could match.
  EXPECT_EQ(text.find("connectionType>"), std::string::npos) << "the older form's extra element";

  SDBConnectionProperties saved = Saved();
  saved.m_eConnectionType = EConnectionStringType::USER_DEFINED;
  // This version and the path below must not reach the file; the checks after the load look for 2
  // and an empty path.
  saved.m_iVersion = 7;
  saved.m_sFilePath = "/elsewhere";
  ASSERT_TRUE(SaveToXMLFile(Path(), saved, {}));
  SDBConnectionProperties read;
  ASSERT_TRUE(LoadFromXMLFile(Path(), read, {}));
  // Holds although the versions are 7 and 2 and the paths differ, since equality leaves both out.
  // It also shows that the password comes back unchanged.
  EXPECT_TRUE(read == saved);
  EXPECT_EQ(read.m_iVersion, 2) << "the version is never written";
  // Loading does not note the path it read from; a caller that needs it has to set it.
  EXPECT_TRUE(read.m_sFilePath.empty());
}

// A type the table lacks is written by the table's first name, which reads
// back as an ODBC connection, instead of failing the save.
TEST_F(DBConnectionPropertiesXmlTest, ATypeWithoutNameIsWrittenAsTheFirstName) {
  SDBConnectionProperties odd = Saved();
  // No enumerator is needed for the cast; 7 stands for any value without a name in the table.
  odd.m_eConnectionType = static_cast<EConnectionStringType>(7);
  ASSERT_TRUE(SaveToXMLFile(Path(), odd, {}));
  EXPECT_NE(FileText().find("<connectionStringType>&lt;na&gt;</connectionStringType>"), std::string::npos)
      << FileText();
  SDBConnectionProperties read;
  ASSERT_TRUE(LoadFromXMLFile(Path(), read, {}));
  // The type is lost on the way: 7 is written as "<na>" and read as ODBC, while the load still
  // succeeds.
  EXPECT_EQ(read.m_eConnectionType, EConnectionStringType::ODBC);
}

}  // namespace
}  // namespace aeolyx_engine_lib
