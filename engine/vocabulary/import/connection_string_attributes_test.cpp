#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/import/db_connection_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// Each spelling a user may type, as the driver reads it: what stays
// without the passwords, what is shown masked, and the passwords found.
TEST(ConnectionStringAttributes, FindATypedPasswordWhereverTheDriverWouldRead) {
  struct SCase {
    const char* m_szTyped;
    const char* m_szWithout;
    const char* m_szMasked;
    std::vector<std::string> m_asPasswords;
  };
  const SCase cases[] = {
      {"DRIVER={MariaDB};SERVER=h;UID=a;PWD=S3cret;DATABASE=wind", "DRIVER={MariaDB};SERVER=h;UID=a;DATABASE=wind",
       "DRIVER={MariaDB};SERVER=h;UID=a;PWD=********;DATABASE=wind", {"S3cret"}},
      // One attribute a line, as the multi-line box invites.
      {"DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nPWD=S3cretJ10;\nDATABASE=wind",
       "DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nDATABASE=wind",
       "DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nPWD=********;\nDATABASE=wind", {"S3cretJ10"}},
      {"DRIVER={MariaDB};\r\nUID=a;\r\nPWD=S3cretJ10;\r\n", "DRIVER={MariaDB};\r\nUID=a;\r\n",
       "DRIVER={MariaDB};\r\nUID=a;\r\nPWD=********;\r\n", {"S3cretJ10"}},
      {"UID=a;\n\t Password = {x;y} ;SERVER=h", "UID=a;SERVER=h", "UID=a;\n\t Password = ********;SERVER=h", {"x;y"}},
      // A brace opens a value only at its start.
      {"UID=ana{lyst;PWD=S3cretM13;SERVER=h", "UID=ana{lyst;SERVER=h", "UID=ana{lyst;PWD=********;SERVER=h",
       {"S3cretM13"}},
      {"DRIVER={a;b}};pwd=c};pwd=S3cret", "DRIVER={a;b}};pwd=c};", "DRIVER={a;b}};pwd=c};pwd=********", {"S3cret"}},
      {"pwd={semi;colon}}Zq};UID=site", "UID=site", "pwd=********;UID=site", {"semi;colon}Zq"}},
      // Up to the ";" after the closing brace, the attribute's.
      {"PWD={ab}cd;UID=u", "UID=u", "PWD=********;UID=u", {"ab"}},
      // An unclosed brace takes the rest of the string.
      {"UID=u;PWD={ab;SERVER=h", "UID=u;", "UID=u;PWD=********", {"ab;SERVER=h"}},
      // Not passwords: no "=", another key, an empty value.
      {"PWD;PWDX=1;XPWD=2;PWD=", "PWD;PWDX=1;XPWD=2;", "PWD;PWDX=1;XPWD=2;PWD=", {}},
      {"", "", "", {}},
      // One attribute a line without the ";": the driver reads one
      // attribute, but a password key on a line of its own, or after a
      // blank, is still a password.
      {"DRIVER={MariaDB}\nSERVER=h\nUID=a\nPWD=S3cret\nDATABASE=wind",
       "DRIVER={MariaDB}\nSERVER=h\nUID=a\n\nDATABASE=wind", "DRIVER={MariaDB}\nSERVER=h\nUID=a\nPWD=********\nDATABASE=wind",
       {"S3cret"}},
      {"UID=a\r\n Password = S3cret \r\nSERVER=h;DATABASE=w", "UID=a\r\n \r\nSERVER=h;DATABASE=w",
       "UID=a\r\n Password = ********\r\nSERVER=h;DATABASE=w", {"S3cret"}},
      {"DRIVER={MariaDB} pwd=S3cret", "DRIVER={MariaDB} ", "DRIVER={MariaDB} pwd=********", {"S3cret"}},
      // A braced one runs past a ";", as the driver reads it.
      {"UID=a\nPWD={x;y}}z}\nSERVER=h;DATABASE=w", "UID=a\n\nSERVER=h;DATABASE=w",
       "UID=a\nPWD=********\nSERVER=h;DATABASE=w", {"x;y}z"}},
      {"UID=a\nPWD={x;y} tail;SERVER=h", "UID=a\n;SERVER=h", "UID=a\nPWD=********;SERVER=h", {"x;y"}},
      // Spellings the grammar refuses: a comma typed for the ";", a value
      // in quotes that holds one.
      {"UID=x,PWD=S3cret;SERVER=h", "UID=x,;SERVER=h", "UID=x,PWD=********;SERVER=h", {"S3cret"}},
      {"UID=x;PWD=\"se;cret\";SERVER=h", "UID=x;SERVER=h", "UID=x;PWD=********;SERVER=h", {"\"se;cret\""}},
      // Not passwords: glued to another word. A value on the line after
      // the "=" is one.
      {"A=XPWD=1\nPWDX=2\nPWD=\nB", "A=XPWD=1\nPWDX=2\n", "A=XPWD=1\nPWDX=2\nPWD=\n********", {"B"}},
      {"UID=x PWD=\nS3cret;SERVER=h", "UID=x ;SERVER=h", "UID=x PWD=\n********;SERVER=h", {"S3cret"}},
      {"UID=x PWD=\r\n\tS3cret\nSERVER=h", "UID=x \nSERVER=h", "UID=x PWD=\r\n\t********\nSERVER=h", {"S3cret"}},
      // A control byte is no blank: the brace after it opens no value, as
      // the driver reads it, and the password after the ";" is one.
      {"UID=a;DESCRIPTION=\x01{x;PWD=S3cret;}", "UID=a;DESCRIPTION=\x01{x;}", "UID=a;DESCRIPTION=\x01{x;PWD=********;}",
       {"S3cret"}},
      {"UID=a;DESCRIPTION=\x1f{x;Password=S3cret;}", "UID=a;DESCRIPTION=\x1f{x;}",
       "UID=a;DESCRIPTION=\x1f{x;Password=********;}", {"S3cret"}},
      {"UID=a;\x01PWD=S3cret", "UID=a;\x01", "UID=a;\x01PWD=********", {"S3cret"}},
      // Under a key the driver does not know, it reads a braced value to
      // the next ";": the password inside is one; under one it reads whole
      // (DESCRIPTION), the value is the user's text.
      {"UID=a;APP={x;PWD=S3cret;};SERVER=h", "UID=a;APP={x;;};SERVER=h", "UID=a;APP={x;PWD=********;};SERVER=h",
       {"S3cret"}},
      // A braced password in it runs to its own closing brace and the ";"
      // after, as the driver reads it.
      {"UID=a;TRACE={x;pwd = {S3cret}}} ;SERVER=h", "UID=a;TRACE={x;;SERVER=h",
       "UID=a;TRACE={x;pwd = ********;SERVER=h", {"S3cret}"}},
      {"UID=a;DESCRIPTION={x;PWD=kept;}", "UID=a;DESCRIPTION={x;PWD=kept;}", "UID=a;DESCRIPTION={x;PWD=kept;}", {}},
      {"UID=x PWD\n=\nS3cret", "UID=x ", "UID=x PWD\n=\n********", {"S3cret"}},
  };
  // A NUL byte, after which the driver reads nothing, hides no password.
  const std::string nul("UID=a;\0PWD=S3cret", 17);
  EXPECT_EQ(MaskedPasswordAttributes(nul), std::string("UID=a;\0PWD=********", 19));
  EXPECT_EQ(TypedPasswords(nul), std::vector<std::string>{"S3cret"});
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szTyped);
    EXPECT_EQ(WithoutPasswordAttributes(c.m_szTyped), c.m_szWithout);
    EXPECT_EQ(MaskedPasswordAttributes(c.m_szTyped), c.m_szMasked);
    EXPECT_EQ(TypedPasswords(c.m_szTyped), c.m_asPasswords);
  }
}

// The masked string edited in the box: a password still masked is the one
// typed before, of the same rank; one typed anew or removed is the edit's.
TEST(ConnectionStringAttributes, AMaskLeftInAnEditKeepsThePasswordTypedBefore) {
  struct SCase {
    const char* m_szEdited;
    const char* m_szOriginal;
    const char* m_szRestored;
  };
  const SCase cases[] = {
      {"UID=b;PWD=********;SERVER=h", "UID=a;PWD=S3cret", "UID=b;PWD=S3cret;SERVER=h"},
      {"UID=a;\nPWD=********", "UID=a;\nPWD={a;}}b} ", "UID=a;\nPWD={a;}}b} "},
      {"DRIVER=x\nPWD=********\nSERVER=h", "DRIVER=x\nPWD=S3cret\nSERVER=h", "DRIVER=x\nPWD=S3cret\nSERVER=h"},
      {"PWD=********;Password=********", "PWD=ab;Password=cde", "PWD=ab;Password=cde"},
      // Typed anew, of another length or not the mask; removed; none before.
      {"UID=a;PWD=New0ne", "UID=a;PWD=S3cret", "UID=a;PWD=New0ne"},
      {"UID=a;PWD=******", "UID=a;PWD=S3cret", "UID=a;PWD=******"},
      {"UID=a;PWD=*********", "UID=a;PWD=S3cret", "UID=a;PWD=*********"},
      {"UID=a", "UID=a;PWD=S3cret", "UID=a"},
      {"UID=a;PWD=********", "UID=a", "UID=a;PWD=********"},
      {"PWD=********;Password=********", "PWD=ab", "PWD=ab;Password=********"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szEdited);
    EXPECT_EQ(WithMaskedPasswordsRestored(c.m_szEdited, c.m_szOriginal), c.m_szRestored);
    EXPECT_EQ(WithMaskedPasswordsRestored(MaskedPasswordAttributes(c.m_szOriginal), c.m_szOriginal), c.m_szOriginal);
  }
}

// A line end that the driver reads inside an attribute, not in a braced
// value nor at an attribute's edge.
TEST(ConnectionStringAttributes, FindALineEndWithoutTheSeparatorBeforeIt) {
  const std::pair<const char*, bool> cases[] = {
      {"A=1;\nB=2", false},  {"A=1;\r\nB=2;\r\n", false}, {"\nA=1 \n;B", false},
      {"A={x\ny};B=2", false}, {"A=1\nB=2", true},          {"A=1\r\nB=2;C=3", true},
      {"TRUSTED\nB=2", true},  {"A={x}\nB=2", true},         {"A=1;B=2 \n C", true},
      {"", false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(HasLineEndWithinAttribute(text), expected) << text;
  }
}

// What the grammar cannot read as every driver does, or would read with a
// password left in plain text, is refused, each with its reason.
TEST(ConnectionStringAttributes, RefuseWhatTheGrammarCannotReadUnambiguously) {
  using F = EConnectionStringFault;
  const std::pair<const char*, F> cases[] = {
      {"DRIVER={MariaDB};SERVER=h;UID=a;PWD={se;cret};DATABASE=wind", F::NONE},
      {"DRIVER={MariaDB} ;\r\nUID=a;\r\n\r\nPWD=S3cret;\n", F::NONE},
      {"A=1;;B=2;", F::NONE},
      {"DRIVER={Oracle in OraClient19Home1};DBQ=PRODDB;UID=ana", F::NONE},
      // The port as the server gives it, and never beside a socket.
      {"SERVER=h;PORT=3306;DATABASE=w", F::NONE},
      {"SERVER=h;PORT={3306};DATABASE=w", F::NONE},
      {"SERVER=h;PORT=03306;DATABASE=w", F::PORT_NOT_ITS_NUMBER},
      {"SERVER=h;PORT=65536", F::PORT_NOT_ITS_NUMBER},
      {"SERVER=h;PORT=0", F::PORT_NOT_ITS_NUMBER},
      {"SERVER=h;PORT=33 06", F::PORT_NOT_ITS_NUMBER},
      {"SOCKET=/run/mysqld.sock;DATABASE=w", F::NONE},
      {"SERVER=h;PORT=3307;SOCKET=/run/mysqld.sock;DATABASE=w", F::SOCKET_AND_PORT},
      {"A=XPWD=1;B=PWDX", F::NONE},
      {"", F::NONE},
      // A key given twice: the driver may read the last, this program the
      // first.
      {"DRIVER={MariaDB};DATABASE=wind_a;UID=a;DATABASE=wind_b", F::REPEATED_KEY},
      {"UID=a;SERVER=h; uid = b", F::REPEATED_KEY},
      {"UID=a;USER=b", F::REPEATED_KEY},
      {"PWD=x;Password=y", F::REPEATED_KEY},
      {"A=1\nB=2", F::LINE_END_WITHIN_ATTRIBUTE},
      {"UID=x\nPWD=S3cret", F::LINE_END_WITHIN_ATTRIBUTE},
      // Quotes are no part of the grammar: the ";" ends the value.
      {"UID=a;PWD=\"se;cret\"", F::NOT_KEY_AND_VALUE},
      {"UID=a;PWD=\"S3cret\"", F::QUOTED_PASSWORD},
      {"UID=a;Password='se;cret=x'", F::QUOTED_PASSWORD},
      {"UID=a;PWD={\"se;cret\"}", F::NONE},
      {"TRUSTED;UID=a", F::NOT_KEY_AND_VALUE},
      {"=x;UID=a", F::NOT_KEY_AND_VALUE},
      // A comma or a blank typed for the ";".
      {"DRIVER={MariaDB};UID=x,PWD=S3cret", F::PASSWORD_WITHIN_ATTRIBUTE},
      {"UID=x PWD=S3cret;SERVER=h", F::PASSWORD_WITHIN_ATTRIBUTE},
      {"SERVER=h;UID=x, password = {S3cret}", F::PASSWORD_WITHIN_ATTRIBUTE},
      {"PWD={ab}cd;UID=u", F::TEXT_AFTER_BRACE},
      {"UID=u;PWD={ab;SERVER=h", F::TEXT_AFTER_BRACE},
      {"UID=u;PWD={ab}}", F::TEXT_AFTER_BRACE},
      // The driver's other spellings of a key.
      {"DATABASE=wind_a;DB=wind_b", F::REPEATED_KEY},
      {"SERVER=h1;SERVERNAME=h2", F::REPEATED_KEY},
      {"OPTION=3;Options=67108864", F::REPEATED_KEY},
      // Every control byte but a tab and a line end: the driver reads no
      // blank in it.
      {"DRIVER={MariaDB};DATABASE=wind_a;DESCRIPTION=\x01{x;DATABASE=wind_b;}", F::CONTROL_CHARACTER},
      {"DRIVER={MariaDB};DATABASE=wind_a;DESCRIPTION=\x1f{x;PWD=S3cret;}", F::CONTROL_CHARACTER},
      {"DRIVER={MariaDB};DATABASE=wind_a\x01", F::CONTROL_CHARACTER},
      {"DRIVER={MariaDB};DATABASE=wind_a\x0b", F::CONTROL_CHARACTER},
      {"DRIVER={MariaDB};DATABASE=wind_a\x7f", F::CONTROL_CHARACTER},
      {"DRIVER={MariaDB};\tDATABASE = \twind_a\t;\r\n", F::NONE},
      // The driver manager's own keys, read as typed.
      {"DRIVER ={MariaDB};UID=a", F::BLANK_ABOUT_MANAGER_VALUE},
      {"DRIVER= {MariaDB};UID=a", F::BLANK_ABOUT_MANAGER_VALUE},
      {"dsn=site ;UID=a", F::BLANK_ABOUT_MANAGER_VALUE},
      {"DSN=\tsite;UID=a", F::BLANK_ABOUT_MANAGER_VALUE},
      {"UID=a;FILEDSN\t=/x.dsn", F::BLANK_ABOUT_MANAGER_VALUE},
      {"\n\tDriver={MariaDB} ;\nUID=a", F::NONE},
      {"UID=a;\nDSN=site\r\n", F::NONE},
      // A brace quotes only under the keys the driver reads braces for;
      // under another the driver reads to the next ";".
      {"DRIVER={MariaDB};DATABASE=wind_a;APP={x;DATABASE=wind_b;}", F::BRACE_UNDER_PLAIN_KEY},
      {"DRIVER={MariaDB};APP={x;PWD=S3cret};UID=a", F::BRACE_UNDER_PLAIN_KEY},
      {"DRIVER={MariaDB};INITSTMT={SET @a=1}", F::BRACE_UNDER_PLAIN_KEY},
      {"DRIVER={MariaDB};APP=plain;server={h};Port={3306};db={wind};User={u};Password={p};Charset={utf8mb4};"
       "Option={3};Description={x;y}",
       F::NONE},
      {"DRIVER={MariaDB};Socket={/s};db={wind};Description={x;y}", F::NONE},
      // An attribute of blanks ends the driver's reading; an empty one, or
      // blanks at the end, do not hide anything.
      {"DRIVER={MariaDB};SERVER=h; ;DATABASE=wind_b", F::BLANK_ATTRIBUTE},
      {"DRIVER={MariaDB};\t;PWD={x}", F::BLANK_ATTRIBUTE},
      {"DRIVER={MariaDB};;DATABASE=wind_a; ", F::NONE},
  };
  EXPECT_EQ(FindConnectionStringFault(std::string("DATABASE=wind_a\0;DATABASE=wind_b", 33)), F::CONTROL_CHARACTER);
  for (const auto& [text, fault] : cases) {
    EXPECT_EQ(FindConnectionStringFault(text), fault) << text;
  }
  for (const F fault : {F::CONTROL_CHARACTER, F::LINE_END_WITHIN_ATTRIBUTE, F::NOT_KEY_AND_VALUE, F::TEXT_AFTER_BRACE,
                        F::BLANK_ABOUT_MANAGER_VALUE, F::QUOTED_PASSWORD,
                        F::PASSWORD_WITHIN_ATTRIBUTE, F::REPEATED_KEY, F::BRACE_UNDER_PLAIN_KEY,
                        F::BLANK_ATTRIBUTE, F::PORT_NOT_ITS_NUMBER, F::SOCKET_AND_PORT}) {
    EXPECT_GT(std::string(ConnectionStringFaultReason(fault)).size(), 20u) << static_cast<int>(fault);
  }
  EXPECT_NE(std::string(ConnectionStringFaultReason(F::NOT_KEY_AND_VALUE)).find("put a value holding \";\" in braces"),
            std::string::npos);
}

// The control byte's place is told by its position and its key, never by
// the value around it, which may be a password.
TEST(ConnectionStringAttributes, AControlCharacterIsToldWhereItStands) {
  SDBConnectionProperties typed;
  typed.m_eConnectionType = EConnectionStringType::USER_DEFINED;
  typed.m_sDatasource = "DRIVER={MariaDB};PWD={se\x01" "cret};UID=a";
  const std::string text = DescribeConnectionPropertiesFault(typed);
  EXPECT_NE(text.find("It is character 25 (byte 0x01), in the value of PWD."), std::string::npos) << text;
  EXPECT_EQ(text.find("cret"), std::string::npos) << "no part of the value: " << text;
  SDBConnectionProperties source;
  source.m_sDatasource = "Site\x7f";
  EXPECT_NE(DescribeConnectionPropertiesFault(source).find("It is character 5 (byte 0x7F) of the data source's name."),
            std::string::npos)
      << DescribeConnectionPropertiesFault(source);
  typed.m_sDatasource = "DRIVER={MariaDB};UID=a";
  EXPECT_EQ(DescribeConnectionPropertiesFault(typed), "");
}

TEST(ConnectionStringAttributes, ReadKeysAndValuesByTheGrammar) {
  const std::vector<SConnectionAttribute> read = ReadConnectionAttributes(" DRIVER = {My}}SQL} ;\nUID=a{b;;TRUSTED");
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0].m_sKey, "DRIVER");
  EXPECT_EQ(read[0].m_sValue, "My}SQL");
  EXPECT_EQ(read[1].m_sKey, "UID");
  EXPECT_EQ(read[1].m_sValue, "a{b");
  EXPECT_TRUE(read[2].m_sKey.empty());
  EXPECT_FALSE(read[2].m_bHasValue);
  EXPECT_EQ(read[3].m_sKey, "TRUSTED");
  EXPECT_FALSE(read[3].m_bHasValue);
}

}  // namespace
}  // namespace aeolyx_engine_lib
