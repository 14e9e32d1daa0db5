#include "engine/io/database/database_password.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/database/enciphered_strings_test_helpers.h"
#include "engine/vocabulary/import/db_connection_properties.h"

namespace aeolyx_engine_lib {
namespace {

using aescypher_functions::testing::OlderStored;

std::string PasswordOf(std::size_t length) {
  std::string password;
  for (std::size_t i = 0; i < length; ++i) {
    password += static_cast<char>('!' + (i * 11) % 90);
  }
  return password;
}

TEST(DatabasePasswordTest, StoredPasswordsOfEveryLengthReadBack) {
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string password = PasswordOf(length);
    const std::string stored = EncryptDatabasePassword(password);
    EXPECT_EQ(stored.empty(), password.empty());
    if (!password.empty()) {
      EXPECT_EQ(stored.size(), 32 * (length / 16 + 1));
    }
    SDBConnectionProperties properties;
    properties.m_sPassword = stored;
    // 16 to 31 bytes give 64 digits, as many as the older form has.
    EXPECT_EQ(properties.GetPassword(false), password) << length;
    // The mask tells nothing of the length.
    EXPECT_EQ(properties.GetPassword(true), length == 0 ? std::string() : std::string(kPasswordMask)) << length;
  }
}

TEST(DatabasePasswordTest, OlderFormIsStillRead) {
  const std::string key = GetUserPreferences().GetDatabasePasswordOlderKey();
  for (const std::size_t length : {1u, 7u, 15u, 16u, 31u}) {
    EXPECT_EQ(ReadStoredDatabasePassword(OlderStored(key, PasswordOf(length)), false), PasswordOf(length)) << length;
  }
}

TEST(DatabasePasswordTest, OtherTextsAreThePasswordItself) {
  const std::string lower = "0123456789abcdef0123456789abcdef";
  struct SCase {
    std::string stored;
    std::string password;
  };
  const SCase cases[] = {
      {"", ""},
      {"plain text password", "plain text password"},
      {lower, lower},
      {std::string(31, 'A'), std::string(31, 'A')},
      {std::string(33, 'A'), std::string(33, 'A')},
      // Digits of the current form that do not decipher are no password.
      {std::string(32, 'A'), ""},
      {std::string(96, '0'), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadStoredDatabasePassword(c.stored, false), c.password) << c.stored;
    EXPECT_EQ(ReadStoredDatabasePassword(c.stored, true), c.password.empty() ? "" : kPasswordMask) << c.stored;
  }
}

TEST(DatabasePasswordTest, EmptyAndUndecipherableTextsDecipherToNothing) {
  for (const std::string& stored : {std::string(), std::string("XYZ"), std::string(32, '0'), std::string(31, '0')}) {
    EXPECT_EQ(DecryptDatabasePassword(stored), "") << stored;
  }
  EXPECT_EQ(EncryptDatabasePassword(""), "");
}

}  // namespace
}  // namespace aeolyx_engine_lib
