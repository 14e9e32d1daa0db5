#include "engine/vocabulary/import/connection_string_attributes.h"

#include <gtest/gtest.h>

#include <string>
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
       "DRIVER={MariaDB};SERVER=h;UID=a;PWD=******;DATABASE=wind", {"S3cret"}},
      // One attribute a line, as the multi-line box invites.
      {"DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nPWD=S3cretJ10;\nDATABASE=wind",
       "DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nDATABASE=wind",
       "DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nPWD=*********;\nDATABASE=wind", {"S3cretJ10"}},
      {"DRIVER={MariaDB};\r\nUID=a;\r\nPWD=S3cretJ10;\r\n", "DRIVER={MariaDB};\r\nUID=a;\r\n",
       "DRIVER={MariaDB};\r\nUID=a;\r\nPWD=*********;\r\n", {"S3cretJ10"}},
      {"UID=a;\n\t Password = {x;y} ;SERVER=h", "UID=a;SERVER=h", "UID=a;\n\t Password = ***;SERVER=h", {"x;y"}},
      // A brace opens a value only at its start.
      {"UID=ana{lyst;PWD=S3cretM13;SERVER=h", "UID=ana{lyst;SERVER=h", "UID=ana{lyst;PWD=*********;SERVER=h",
       {"S3cretM13"}},
      {"DRIVER={a;b}};pwd=c};pwd=S3cret", "DRIVER={a;b}};pwd=c};", "DRIVER={a;b}};pwd=c};pwd=******", {"S3cret"}},
      {"pwd={semi;colon}}Zq};UID=site", "UID=site", "pwd=*************;UID=site", {"semi;colon}Zq"}},
      // Up to the ";" after the closing brace, the attribute's.
      {"PWD={ab}cd;UID=u", "UID=u", "PWD=**;UID=u", {"ab"}},
      // An unclosed brace takes the rest of the string.
      {"UID=u;PWD={ab;SERVER=h", "UID=u;", "UID=u;PWD=***********", {"ab;SERVER=h"}},
      // Not passwords: no "=", another key, an empty value.
      {"PWD;PWDX=1;XPWD=2;PWD=", "PWD;PWDX=1;XPWD=2;", "PWD;PWDX=1;XPWD=2;PWD=", {}},
      {"", "", "", {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szTyped);
    EXPECT_EQ(WithoutPasswordAttributes(c.m_szTyped), c.m_szWithout);
    EXPECT_EQ(MaskedPasswordAttributes(c.m_szTyped), c.m_szMasked);
    EXPECT_EQ(TypedPasswords(c.m_szTyped), c.m_asPasswords);
  }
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
