/*
 * Converts a connection's password between plain text and its stored forms. Reading tries the
 * current form first and the older one second, with key material taken from the user preferences
 * on each call.
 */
#include "engine/io/database/database_password.h"

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/database/enciphered_strings.h"
#include "engine/vocabulary/import/db_connection_properties.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kCurrentBlockDigits = 32;
constexpr std::size_t kOlderDigits = 64;

bool IsUpperHex(const std::string& text) { return text.find_first_not_of("0123456789ABCDEF") == std::string::npos; }

// Made on every use, never kept.
std::string CurrentKey() {
  return aescypher_functions::encrypt_string_rijndael(GetUserPreferences().GetDatabasePasswordPassphrase());
}

std::string Unmasked(const std::string& stored) {
  // Text that cannot be the current form is returned as it stands: 40 hexadecimal digits leave 8
  // over after a block of 32, so they are a plain password.
  if (stored.empty() || !IsUpperHex(stored) || stored.size() % kCurrentBlockDigits != 0) {
    return stored;
  }
  std::string password = DecryptDatabasePassword(stored);
  // An empty result means the current form did not fit; only 64 digits get a second try with the
  // older key.
  if (password.empty() && stored.size() == kOlderDigits) {
    password = aescypher_functions::decrypt_string_rijndael(GetUserPreferences().GetDatabasePasswordOlderKey(), stored);
  }
  return password;
}

}  // namespace

std::string EncryptDatabasePassword(const std::string& password) {
  if (password.empty()) {
    return {};
  }
  return aescypher_functions::encrypt_string_aes_cbc_hex(password, CurrentKey(),
                                                         GetUserPreferences().GetDatabasePasswordVector());
}

std::string DecryptDatabasePassword(const std::string& stored) {
  if (stored.empty()) {
    return {};
  }
  // Key and vector must match those used in EncryptDatabasePassword, or the stored password no
  // longer reads.
  return aescypher_functions::decrypt_string_aes_cbc_hex(stored, CurrentKey(),
                                                         GetUserPreferences().GetDatabasePasswordVector());
}

std::string ReadStoredDatabasePassword(const std::string& stored, bool masked) {
  const std::string password = Unmasked(stored);
  // The mask appears only if a password could be read, so an unreadable one shows as empty.
  return masked && !password.empty() ? std::string(kPasswordMask) : password;
}

std::string SDBConnectionProperties::GetPassword(bool masked) const {
  return ReadStoredDatabasePassword(m_sPassword, masked);
}

}  // namespace aeolyx_engine_lib
