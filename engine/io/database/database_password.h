#pragma once
// The password of a saved database connection as it is stored: empty,
// enciphered in the current form, enciphered in the older form, or, from
// an older file, in plain text. The key material is the configuration's.
// Neither form protects the password from whoever has the program; they
// keep it from being read at a glance.

#include <string>

namespace aeolyx_engine_lib {

// Empty for an empty password; upper-case hexadecimal digits otherwise.
std::string EncryptDatabasePassword(const std::string& password);
// Empty for an empty text and on any failure.
std::string DecryptDatabasePassword(const std::string& stored);
// The password of a stored text. Upper-case hexadecimal digits whose length
// is a multiple of 32 are tried in the current form, which its padding
// check decides; 64 digits that it cannot read are the older form; other
// digits that it cannot read give nothing, and any other text is the
// password itself. Masked: kPasswordMask, whatever its length (empty
// stays empty). A record's stored text
// reads through SDBConnectionProperties::GetPassword, defined here.
std::string ReadStoredDatabasePassword(const std::string& stored, bool masked);

}  // namespace aeolyx_engine_lib
