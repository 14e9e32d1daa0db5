#include "engine/io/database/db_connection_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/database/database_password.h"
#include "engine/io/database/enciphered_strings_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/import/db_connection_properties.h"

namespace aeolyx_engine_lib {
namespace {

using aescypher_functions::testing::OlderStored;

SDBConnectionProperties Connection(const std::string& user, const std::string& storedPassword) {
  SDBConnectionProperties p;
  p.m_sName = "Mast archive";
  p.m_sDatasource = "AeolyteDSN";
  p.m_sUserName = user;
  p.m_sPassword = storedPassword;
  return p;
}

bool IsCurrentForm(const std::string& stored) {
  return !stored.empty() && stored.size() % 32 == 0 &&
         stored.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

class DBConnectionFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return m_folder.GetPath() + "connection.xml"; }
  mode_t Mode() const {
    struct stat status {};
    EXPECT_EQ(::stat(Path().c_str(), &status), 0);
    return status.st_mode & 0777;
  }
  std::string FileText() const {
    std::ostringstream text;
    text << std::ifstream(Path()).rdbuf();
    return text.str();
  }

  file_functions::CTemporaryFolder m_folder{"db_connection_file_"};
};

// Whatever form the password came in, the file holds it in the current
// scheme, never as the plain text, and only its owner may read the file,
// also when it replaces one that others could read.
TEST_F(DBConnectionFileTest, SavedForTheOwnerWithThePasswordInTheCurrentScheme) {
  const std::string key = GetUserPreferences().GetDatabasePasswordOlderKey();
  const struct {
    const char* name;
    std::string stored;
  } cases[] = {
      {"plain text of an older file", "s3cret-s3cret"},
      {"older scheme", OlderStored(key, "s3cret-s3cret")},
      {"current scheme", EncryptDatabasePassword("s3cret-s3cret")},
  };
  for (const auto& c : cases) {
    std::ofstream(Path()) << "readable by all";
    ASSERT_EQ(::chmod(Path().c_str(), 0644), 0);
    ASSERT_TRUE(SaveDBConnectionFile(Path(), Connection("reader", c.stored), {})) << c.name;
    EXPECT_EQ(Mode(), 0600U) << c.name;
    EXPECT_EQ(FileText().find("s3cret"), std::string::npos) << c.name;
    SDBConnectionProperties read;
    ASSERT_TRUE(LoadFromXMLFile(Path(), read, {})) << c.name;
    EXPECT_TRUE(IsCurrentForm(read.m_sPassword)) << c.name << ": " << read.m_sPassword;
    EXPECT_EQ(read.GetPassword(false), "s3cret-s3cret") << c.name;
  }
}

// An older file whose <password> element holds the password in plain (or
// in the older scheme), readable by all: the first read writes it again,
// enciphered and its owner's alone, with the password kept.
TEST_F(DBConnectionFileTest, AnOlderFilesPlainPasswordIsEncipheredAtTheFirstRead) {
  const std::string key = GetUserPreferences().GetDatabasePasswordOlderKey();
  for (const std::string& stored : {std::string("s3cret-s3cret"), OlderStored(key, "s3cret-s3cret")}) {
    ASSERT_TRUE(SaveDBConnectionFile(Path(), Connection("reader", "placeholder"), {}));
    std::string text = FileText();
    const std::string current = EncryptDatabasePassword("placeholder");
    ASSERT_NE(text.find(current), std::string::npos);
    text.replace(text.find(current), current.size(), stored);
    std::ofstream(Path(), std::ios::trunc) << text;
    ASSERT_EQ(::chmod(Path().c_str(), 0644), 0);
    SDBConnectionProperties read;
    ASSERT_TRUE(LoadDBConnectionFile(Path(), read, {})) << stored;
    EXPECT_EQ(read.GetPassword(false), "s3cret-s3cret") << stored;
    EXPECT_EQ(Mode(), 0600U) << stored;
    EXPECT_EQ(FileText().find("s3cret"), std::string::npos) << stored;
    EXPECT_EQ(FileText().find(stored), std::string::npos) << stored;
    SDBConnectionProperties again;
    ASSERT_TRUE(LoadDBConnectionFile(Path(), again, {}));
    EXPECT_EQ(again.GetPassword(false), "s3cret-s3cret");
  }
}

TEST_F(DBConnectionFileTest, AFileThatCannotBeWrittenIsReported) {
  const auto receiver = std::make_shared<testing::CStatusReceiver>();
  EXPECT_FALSE(SaveDBConnectionFile(m_folder.GetPath() + "missing/connection.xml", Connection("reader", "pw"),
                                    receiver));
  EXPECT_FALSE(receiver->m_asTexts.empty());
}

// A file whose enciphered string is damaged is refused by its name and
// left as it is: deciphered anyway, it would connect with another string
// than the one typed, and saved again it could write its password where a
// damaged key no longer marks it as one. The file's line ends are no
// damage.
TEST_F(DBConnectionFileTest, AFileWhoseEncipheredStringIsDamagedIsRefusedByItsName) {
  SDBConnectionProperties typed = Connection("", "");
  typed.m_eConnectionType = EConnectionStringType::USER_DEFINED;
  typed.m_sDatasource = "DRIVER={MariaDB};SERVER=h;UID=a;PWD=S3cretD1;DATABASE=wind;OPTION=3;CHARSET=utf8mb4";
  ASSERT_TRUE(SaveDBConnectionFile(Path(), typed, {}));
  SDBConnectionProperties stored;
  ASSERT_TRUE(LoadFromXMLFile(Path(), stored, {}));
  const std::string good = stored.m_sEncipheredDatasource;
  ASSERT_GE(good.size(), 96U);
  const auto changed = [&good](std::size_t at) {
    std::string damaged = good;
    damaged[at] = damaged[at] == '0' ? '1' : '0';
    return damaged;
  };
  const struct {
    const char* m_szName;
    std::string m_sEnciphered;
  } cases[] = {
      {"a digit of the first block", changed(3)},
      {"a digit of the block before the last", changed(good.size() - 40)},
      {"a digit of the last block", changed(good.size() - 1)},
      {"the last block cut off", good.substr(0, good.size() - 32)},
      {"no hexadecimal digits", "DRIVER={MariaDB};PWD=S3cretD1"},
      {"another string's", EncryptDatabasePassword("DRIVER={MariaDB};SERVER=elsewhere;PWD=S3cretD1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szName);
    SDBConnectionProperties damaged = stored;
    damaged.m_sEncipheredDatasource = c.m_sEnciphered;
    ASSERT_TRUE(SaveToXMLFile(Path(), damaged, {}));
    const std::string before = FileText();
    const auto receiver = std::make_shared<testing::CStatusReceiver>();
    SDBConnectionProperties read;
    EXPECT_FALSE(LoadDBConnectionFile(Path(), read, receiver));
    ASSERT_EQ(receiver->m_asTexts.size(), 1U);
    EXPECT_NE(receiver->m_asTexts[0].find("\"" + Path() + "\""), std::string::npos) << receiver->m_asTexts[0];
    EXPECT_NE(receiver->m_asTexts[0].find("damaged"), std::string::npos) << receiver->m_asTexts[0];
    ASSERT_TRUE(receiver->HasExceptions());
    EXPECT_STREQ(receiver->GetLatestException().what(), "ERROR_DB_CONNECTION_FILE_DAMAGED");
    EXPECT_EQ(receiver->GetLatestException().GetDetail(), receiver->m_asTexts[0]);
    EXPECT_EQ(FileText(), before);
  }
  for (const char* line : {"\n", "\r\n"}) {
    SCOPED_TRACE(line == std::string("\n") ? "LF" : "CRLF");
    typed.m_sDatasource = std::string("DRIVER={MariaDB};") + line + "UID=a;" + line + "PWD=S3cretD2;" + line;
    ASSERT_TRUE(SaveDBConnectionFile(Path(), typed, {}));
    SDBConnectionProperties read;
    ASSERT_TRUE(LoadDBConnectionFile(Path(), read, {}));
    EXPECT_EQ(read.m_sDatasource, typed.m_sDatasource);
  }
}

// Reading brings the stored password to the current scheme; without a user
// name or a stored password the record keeps none.
TEST_F(DBConnectionFileTest, ReadingKeepsAPasswordOnlyWithAUser) {
  const std::string key = GetUserPreferences().GetDatabasePasswordOlderKey();
  const struct {
    const char* name;
    SDBConnectionProperties saved;
    std::string password;
  } cases[] = {
      {"older scheme with a user", Connection("reader", OlderStored(key, "pw")), "pw"},
      {"plain text with a user", Connection("reader", "pw"), "pw"},
      {"no user", Connection("", EncryptDatabasePassword("pw")), ""},
      {"no password", Connection("reader", ""), ""},
  };
  for (const auto& c : cases) {
    // Written as an older version wrote it: the stored text as it stands.
    ASSERT_TRUE(SaveToXMLFile(Path(), c.saved, {})) << c.name;
    SDBConnectionProperties read;
    ASSERT_TRUE(LoadDBConnectionFile(Path(), read, {})) << c.name;
    EXPECT_EQ(read.m_sFilePath, Path()) << c.name;
    EXPECT_EQ(read.GetPassword(false), c.password) << c.name;
    EXPECT_EQ(read.m_sPassword.empty(), c.password.empty()) << c.name;
    if (!c.password.empty()) {
      EXPECT_EQ(read.m_sPassword, EncryptDatabasePassword(c.password)) << c.name;
    }
  }
}

// A password typed into the connection string is kept as the password
// field is: the file, for its owner alone, holds it only enciphered (the
// string without it beside, for an older reader), and reading gives the
// string back as typed. A file of an older writer that holds it in plain
// is written again the first time it is read.
TEST_F(DBConnectionFileTest, APasswordTypedIntoTheStringIsEncipheredLikeTheField) {
  const struct {
    const char* m_szTyped;
    const char* m_szSecret;
    const char* m_szWithout;
  } cases[] = {
      {"DRIVER={MariaDB};SERVER=h;UID=a;PWD=S3cretK20;DATABASE=wind", "S3cretK20",
       "DRIVER={MariaDB};SERVER=h;UID=a;DATABASE=wind"},
      {"DRIVER={MariaDB};\nUID=a;\n  Password={S3cret;K21};\nDATABASE=wind", "S3cret;K21",
       "DRIVER={MariaDB};\nUID=a;\nDATABASE=wind"},
      {"DRIVER={MariaDB};UID=ana{lyst;pwd=S3cretK22", "S3cretK22", "DRIVER={MariaDB};UID=ana{lyst;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szTyped);
    SDBConnectionProperties typed = Connection("", "");
    typed.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    typed.m_sDatasource = c.m_szTyped;
    for (const bool older : {false, true}) {
      SCOPED_TRACE(older ? "written in plain by an older writer" : "written now");
      ASSERT_TRUE(older ? SaveToXMLFile(Path(), typed, {}) : SaveDBConnectionFile(Path(), typed, {}));
      SDBConnectionProperties read;
      ASSERT_TRUE(LoadDBConnectionFile(Path(), read, {}));
      EXPECT_EQ(read.m_sDatasource, c.m_szTyped);
      EXPECT_TRUE(read.m_sEncipheredDatasource.empty());
      EXPECT_TRUE(read == typed);
      EXPECT_EQ(Mode(), 0600U);
      const std::string text = FileText();
      EXPECT_EQ(text.find(c.m_szSecret), std::string::npos) << text;
      SDBConnectionProperties stored;
      ASSERT_TRUE(LoadFromXMLFile(Path(), stored, {}));
      EXPECT_EQ(stored.m_sDatasource, c.m_szWithout);
      EXPECT_TRUE(IsCurrentForm(stored.m_sEncipheredDatasource)) << stored.m_sEncipheredDatasource;
    }
  }

  // A string without a password is written as it stands, and read back
  // with its line ends as typed (a CRLF string once came back with each
  // line end doubled).
  for (const char* text : {"DRIVER={MariaDB};SERVER=h", "DRIVER={MariaDB};\r\nSERVER=h;\r\nDATABASE=wind;\r\n",
                           "DRIVER={MariaDB};\nSERVER=h;\rDATABASE=wind"}) {
    SCOPED_TRACE(text);
    SDBConnectionProperties plain = Connection("", "");
    plain.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    plain.m_sDatasource = text;
    ASSERT_TRUE(SaveDBConnectionFile(Path(), plain, {}));
    EXPECT_EQ(FileText().find("datasourceEnciphered"), std::string::npos);
    SDBConnectionProperties read;
    ASSERT_TRUE(LoadDBConnectionFile(Path(), read, {}));
    EXPECT_EQ(read.m_sDatasource, text);
    EXPECT_TRUE(read == plain);
  }
}

// A string the grammar refuses (a password that would be cut or found
// inside another attribute, or on the line after its "=", a key given
// twice) is refused by the file's name and the reason, read whole to be
// mended, and its password is enciphered in the file like any other's,
// also where an older writer kept it in plain; read again, it is the same.
TEST_F(DBConnectionFileTest, AStringTheGrammarRefusesIsReadWholeWithItsPasswordEnciphered) {
  for (const char* text : {"DRIVER={MariaDB};UID=a;PWD=\"se;cretR1\"", "DRIVER={MariaDB};UID=a,PWD=S3cretR2",
                           "DRIVER={MariaDB}\nUID=a PWD=S3cretR3\nDATABASE=wind",
                           "DRIVER={MariaDB};DATABASE=wind_a;PWD=S3cretR4;DATABASE=wind_b",
                           "DRIVER={MariaDB};UID=x PWD=\nS3cretR5;DATABASE=wind"}) {
    SCOPED_TRACE(text);
    SDBConnectionProperties typed = Connection("", "");
    typed.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    typed.m_sDatasource = text;
    for (const bool older : {false, true}) {
      SCOPED_TRACE(older ? "written in plain by an older writer" : "written enciphered");
      ASSERT_TRUE(older ? SaveToXMLFile(Path(), typed, {}) : SaveDBConnectionFile(Path(), typed, {}));
      for (int read = 0; read < 2; ++read) {
        const auto receiver = std::make_shared<testing::CStatusReceiver>();
        SDBConnectionProperties loaded;
        EXPECT_FALSE(LoadDBConnectionFile(Path(), loaded, receiver));
        ASSERT_EQ(receiver->m_asTexts.size(), 1U);
        const std::string told = receiver->m_asTexts[0];
        EXPECT_NE(told.find("\"" + Path() + "\""), std::string::npos) << told;
        EXPECT_NE(told.find(ConnectionStringFaultReason(FindConnectionStringFault(text))), std::string::npos) << told;
        EXPECT_NE(told.find("click Edit"), std::string::npos) << told;
        EXPECT_EQ(told.find("cretR"), std::string::npos) << told;
        ASSERT_TRUE(receiver->HasExceptions());
        EXPECT_STREQ(receiver->GetLatestException().what(), "ERROR_DB_CONNECTION_FILE_REFUSED");
        EXPECT_EQ(loaded.m_sDatasource, text);
        EXPECT_EQ(FileText().find("cretR"), std::string::npos) << FileText();
        EXPECT_EQ(Mode(), 0600);
      }
    }
  }
}

// An older, hand-edited or foreign file whose string holds a password and
// a byte that is not UTF-8 (a Latin-1 "\xE9") is read as its writer meant it,
// written again enciphered, and read as the same at every later load.
TEST_F(DBConnectionFileTest, AnOlderFileWithALatin1ByteLoadsAgainAfterItsRewrite) {
  SDBConnectionProperties older = Connection("", "");
  older.m_eConnectionType = EConnectionStringType::USER_DEFINED;
  older.m_sName = "Mast \xE9t\xE9";
  older.m_sDatasource = "DRIVER={MariaDB};SERVER=h;DATABASE=Caf\xE9;UID=a;PWD=S3cretL1";
  ASSERT_TRUE(SaveToXMLFile(Path(), older, {}));
  const std::string meant = "DRIVER={MariaDB};SERVER=h;DATABASE=Caf\xC3\xA9;UID=a;PWD=S3cretL1";
  for (int load = 1; load <= 3; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    const auto receiver = std::make_shared<testing::CStatusReceiver>();
    SDBConnectionProperties read;
    ASSERT_TRUE(LoadDBConnectionFile(Path(), read, receiver)) << (receiver->m_asTexts.empty() ? "" : receiver->m_asTexts[0]);
    EXPECT_EQ(read.m_sDatasource, meant);
    EXPECT_EQ(read.m_sName, "Mast \xC3\xA9t\xC3\xA9");
    EXPECT_FALSE(receiver->HasExceptions());
    EXPECT_EQ(FileText().find("S3cretL1"), std::string::npos) << FileText();
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
