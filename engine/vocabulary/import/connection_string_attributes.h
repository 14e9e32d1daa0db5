#pragma once
// The attributes of an ODBC connection string the user typed, read as the
// driver manager and the drivers read them, so that a password typed into
// the string is found wherever the user put it.

#include <cstddef>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

// One "key=value" up to the next ";". Blanks, tabs and line ends around the
// key are passed over, as after the "=" (no other control character); a value whose first character is "{"
// runs to the "}" that closes it ("}}" standing for "}"), so only there may
// it hold ";". A "{" anywhere else is a character of the value.
struct SConnectionAttribute {
  std::size_t m_iStart = 0;       // the attribute's first character
  std::size_t m_iEnd = 0;         // one past its last, before its ";"
  std::size_t m_iValueStart = 0;  // the value's first character (m_iEnd without "=")
  std::size_t m_iValueEnd = 0;    // one past a closing brace, else m_iEnd
  std::string m_sKey;             // without the blanks around it
  std::string m_sValue;           // without its braces, "}}" read as "}"
  bool m_bHasValue = false;       // the attribute has an "="
};

std::vector<SConnectionAttribute> ReadConnectionAttributes(const std::string& text);

// A "PWD" or "PASSWORD" attribute (any letter case) with a value.
bool IsPasswordAttribute(const SConnectionAttribute& attribute);

// Where a line end stands inside an attribute, outside a braced value,
// with text before and after it: the user put one attribute a line
// without the ";" that separates them, and the driver reads the lines as
// one attribute.
bool HasLineEndWithinAttribute(const std::string& text);

// A byte below 32 or 127, but a tab and a line end (which the drivers pass
// over as white space, as they do a blank): NUL included, which would end
// the string the driver reads.
bool HasControlCharacter(const std::string& text);

// Where the first such byte stands, for the user to find it: "It is
// character 12 (byte 0x01), in the value of SERVER" (the key named, never
// the value, which may be a password; no full stop); empty where there is
// none.
std::string DescribeControlCharacterPlace(const std::string& text);

// What the grammar cannot read as the driver does, or reads in a way
// that would keep a password, or part of one, in plain text. Such a
// string is refused wherever it is taken, never read by a guess.
enum class EConnectionStringFault {
  NONE,
  CONTROL_CHARACTER,          // HasControlCharacter
  LINE_END_WITHIN_ATTRIBUTE,  // HasLineEndWithinAttribute
  NOT_KEY_AND_VALUE,          // text without "=", or an "=" without a key
  TEXT_AFTER_BRACE,           // a braced value unclosed, or text after its "}"
  BRACE_UNDER_PLAIN_KEY,      // a braced value under a key the drivers read to the next ";" (IsBraceQuotingKey)
  BLANK_ATTRIBUTE,            // an attribute of blanks alone ("; ;") before another: the driver stops there
  BLANK_ABOUT_MANAGER_VALUE,  // a blank before the "=" of DSN, DRIVER, FILEDSN or SAVEFILE, or about its value
  QUOTED_PASSWORD,            // a password value that opens with a quote
  PASSWORD_WITHIN_ATTRIBUTE,  // "PWD=" or "PASSWORD=" after another attribute's text
  REPEATED_KEY,               // a key given twice, in any case ("UID" and "USER" count as one)
  PORT_NOT_ITS_NUMBER,        // a PORT value other than the port's number as the server gives it (1 to 65535, no leading zero)
  SOCKET_AND_PORT,            // a SOCKET with a PORT: the driver takes the socket and passes the port over
};

// The key as the drivers compare it: without blanks, in upper case, and
// one name for each key of two spellings ("USER" is "UID", "PASSWORD"
// "PWD", "DB" "DATABASE", "SERVERNAME" "SERVER", "OPTIONS" "OPTION").
std::string CanonicalConnectionKey(const std::string& key);

// A key (CanonicalConnectionKey) whose value the driver manager or the
// MariaDB driver reads up to its closing brace: under any other, the
// driver reads a braced value up to the next ";", and what follows inside
// the braces as attributes of its own.
bool IsBraceQuotingKey(const std::string& canonicalKey);

// The first fault of the string, in the order of the enumeration.
EConnectionStringFault FindConnectionStringFault(const std::string& text);

// The sentence that tells the user what to change.
const char* ConnectionStringFaultReason(EConnectionStringFault fault);

// The mask a password is shown as, whatever its length.
inline constexpr const char* kPasswordMask = "********";

// The password functions below also find a password key that stands
// inside another attribute after a character that is no letter, digit or
// "_" ("PWD=" or "Password=" on a line of its own without the ";" before
// it, or after a comma typed for it): its value runs to its line end or to
// the attribute's end (a braced one to its closing brace); and a password
// value in quotes runs to its closing quote, past a ";". So a string the
// grammar refuses keeps no password in plain text either.

// The string without its passwords, each other attribute as typed, with
// the ";" after it.
std::string WithoutPasswordAttributes(const std::string& text);

// The string with the value of each password (braces and all, up to its
// end) written as kPasswordMask.
std::string MaskedPasswordAttributes(const std::string& text);

// The values of the passwords, in the string's order.
std::vector<std::string> TypedPasswords(const std::string& text);

// The edited string with each password that is still kPasswordMask, where
// the original string has a password of the same rank (the n-th password of each
// string) given back that password as typed (braces and all): an edit that
// leaves the masked password keeps it; a password typed anew, or removed,
// stays as edited.
std::string WithMaskedPasswordsRestored(const std::string& edited, const std::string& original);

}  // namespace aeolyx_engine_lib
