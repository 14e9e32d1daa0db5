#pragma once
// The attributes of an ODBC connection string the user typed, read as the
// driver manager and the drivers read them, so that a password typed into
// the string is found wherever the user put it.

#include <cstddef>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

// One "key=value" up to the next ";". Blanks and line ends around the key
// are passed over, as after the "="; a value whose first character is "{"
// runs to the "}" that closes it ("}}" standing for "}"), so only there may
// it hold ";". A "{" anywhere else is a character of the value.
struct SConnectionAttribute {
  std::size_t m_iStart = 0;       // the attribute's first character
  std::size_t m_iEnd = 0;         // one past its last, before its ";"
  std::size_t m_iValueStart = 0;  // the value's first character (m_iEnd without "=")
  std::string m_sKey;             // without the blanks around it
  std::string m_sValue;           // without its braces, "}}" read as "}"
  bool m_bHasValue = false;       // the attribute has an "="
};

std::vector<SConnectionAttribute> ReadConnectionAttributes(const std::string& text);

// A "PWD" or "PASSWORD" attribute (any letter case) with a value.
bool IsPasswordAttribute(const SConnectionAttribute& attribute);

// The string without its password attributes, each other attribute as
// typed, with the ";" after it.
std::string WithoutPasswordAttributes(const std::string& text);

// The string with the value of each password attribute (braces and all,
// up to its ";") written as one "*" a byte of the password.
std::string MaskedPasswordAttributes(const std::string& text);

// The values of the password attributes, in the string's order.
std::vector<std::string> TypedPasswords(const std::string& text);

}  // namespace aeolyx_engine_lib
