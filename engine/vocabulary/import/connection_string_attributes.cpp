/*
 * Splits a connection string into attributes with byte offsets, and builds on that split to find,
 * strip, mask, list and restore passwords and to name what is wrong with the string.
 * ReadConnectionAttributes is the single parser; FindPasswords turns its result into ordered
 * ranges that do not overlap, and the public password functions copy the text between those
 * ranges. FindConnectionStringFault runs its checks over the same attributes and returns one code,
 * which ConnectionStringFaultReason turns into a sentence. Nothing is kept between calls: each
 * function reads the string again, so offsets hold only for the very text they were read from.
 */
#include "engine/vocabulary/import/connection_string_attributes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>
#include <utility>

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {
namespace {

// The white space the driver manager and the drivers pass over; every
// other control character is refused (FindControlCharacter), so that no
// byte is read as a blank here and as a character of a value there.
constexpr std::string_view kBlanks = " \t\r\n";

// Line ends count as blanks here, so code that must tell them from spaces asks IsLineEnd as well.
bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }
std::string Trim(std::string_view text) { return utilities::Trim(text, kBlanks); }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
// The cast keeps isalnum defined for bytes above 127, which are negative where char is signed.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The value of the brace at `open` read into `value` ("}}" read as "}");
// the closing brace's index, or `limit` when none closes it before.
std::size_t ReadBracedValue(const std::string& text, std::size_t open, std::size_t limit, std::string& value) {
  // Characters are appended to `value`, which is not cleared first, so callers pass an empty
  // string. For "{a}}b}" with `open` 0, the pair at 2 and 3 gives one "}", the loop goes on at 4,
  // and the result is index 5 with "a}b".
  std::size_t at = open + 1;
  for (; at < limit; ++at) {
    // The pair is tested before the single brace, or "}}" would close the value at its first half.
    // A "}" that is the last character before `limit` has no partner and so closes.
    if (text[at] == '}' && at + 1 < limit && text[at + 1] == '}') {
      value += '}';
      ++at;
    } else if (text[at] == '}') {
      break;
    } else {
      value += text[at];
    }
  }
  return at;
}

// A password of the string: a whole attribute, left out with its ";", or a
// key that stands inside another attribute.
struct SPassword {
  std::size_t m_iStart = 0;       // its key's first character
  std::size_t m_iValueStart = 0;  // the first character shown masked
  std::size_t m_iEnd = 0;         // one past its last, before any ";"
  bool m_bAttribute = false;
  std::string m_sValue;
};

// `at` must not exceed the text's size: the subtraction is unsigned and would wrap to a huge
// length.
bool StartsWithIgnoringCase(const std::string& text, std::size_t at, std::string_view word) {
  return text.size() - at >= word.size() &&
         utilities::AreEqualIgnoringCase(std::string_view(text).substr(at, word.size()), word);
}

// A "PWD" or "PASSWORD" key at `at`, blanks, "=" and a value, the key
// before `limit` (the end of the attribute it stands in). An unbraced value
// runs to the line end or the limit; a braced one to its closing brace
// (where the driver, too, reads past a ";") and what follows it up to a
// line end or a ";".
bool ReadPasswordWithinAttribute(const std::string& text, std::size_t at, std::size_t limit, SPassword& password) {
  // Only the start of the word is matched here; the "=" test below turns away longer keys. For
  // "PWDX=1" the key length is 3, the next character is "X", and the function returns false.
  const std::size_t key =
      StartsWithIgnoringCase(text, at, "PASSWORD") ? 8 : StartsWithIgnoringCase(text, at, "PWD") ? 3 : 0;
  if (key == 0) return false;
  // Blanks and line ends may stand about the "=" (the string is refused,
  // and the password masked all the same).
  auto passBlanks = [&](std::size_t from) {
    while (from < limit && IsBlank(text[from])) ++from;
    return from;
  };
  const std::size_t equals = passBlanks(at + key);
  if (equals >= limit || text[equals] != '=') return false;
  // The value may begin on a later line, since line ends are skipped after the "=" too: in
  // "PWD=\nS3cret" it starts at the "S".
  password = {at, passBlanks(equals + 1), limit, false, {}};
  std::size_t from = password.m_iValueStart;
  const bool braced = from < limit && text[from] == '{';
  if (braced) {
    // The brace is read to the end of the text, not to `limit`, because its closing "}" may stand
    // beyond the ";" where the enclosing attribute was cut. Unclosed, it takes all the rest of the
    // string.
    from = ReadBracedValue(text, from, text.size(), password.m_sValue);
    // The range now reaches the first ";" after the closing brace, or the end of the text, and
    // never shrinks below the old limit. The loop that follows still stops earlier at a line end.
    limit = std::max(limit, std::min(text.find(';', from), text.size()));
  }
  while (from < limit && !IsLineEnd(text[from])) ++from;
  password.m_iEnd = from;
  if (!braced) {
    // Only the value is trimmed. m_iEnd keeps the trailing blanks in the range, so they are masked
    // or removed together with the password.
    password.m_sValue =
        Trim(std::string_view(text).substr(password.m_iValueStart, from - password.m_iValueStart));
  }
  // An empty value is no find. `password` has been overwritten by then, so a caller may use it
  // only when the result is true.
  return !password.m_sValue.empty();
}

// Looks at the text because m_sValue has already lost its braces. The offset test comes before the
// index, since an empty value at the end of the string starts one past the last character.
bool IsBracedValue(const std::string& text, const SConnectionAttribute& attribute) {
  return attribute.m_bHasValue && attribute.m_iValueStart < attribute.m_iEnd && text[attribute.m_iValueStart] == '{';
}

// The passwords in the string's order. An attribute that starts inside a
// password read past its attribute's ";" is the password's.
std::vector<SPassword> FindPasswords(const std::string& text) {
  std::vector<SPassword> passwords;
  // The end of the latest password found inside an attribute or stretched to a closing quote;
  // attributes that start before it are pieces of that password.
  std::size_t covered = 0;
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    if (attribute.m_iStart < covered) continue;
    if (IsPasswordAttribute(attribute)) {
      passwords.push_back({attribute.m_iStart, attribute.m_iValueStart, attribute.m_iEnd, true, attribute.m_sValue});
      // A value in quotes, which the grammar does not know, is masked up
      // to its closing quote, past a ";" (the string is refused).
      const char quote = attribute.m_iValueStart < attribute.m_iEnd ? text[attribute.m_iValueStart] : '\0';
      // In UID=x;PWD="se;cret";SERVER=h the attribute ends at 13 but the closing quote is at 18.
      // The password's end moves to the ";" at 19, and the piece starting at 14 is skipped as
      // covered, while SERVER at 20 is read as usual. Without a closing quote the attribute's own
      // end stands.
      const std::size_t close =
          quote == '"' || quote == '\'' ? text.find(quote, attribute.m_iValueStart + 1) : std::string::npos;
      if (close != std::string::npos && close > attribute.m_iEnd) {
        SPassword& quoted = passwords.back();
        quoted.m_iEnd = std::min(text.find(';', close), text.size());
        quoted.m_sValue =
            Trim(std::string_view(text).substr(quoted.m_iValueStart, quoted.m_iEnd - quoted.m_iValueStart));
        covered = quoted.m_iEnd;
      }
      continue;
    }
    // A braced value under a key the driver reads whole is the grammar's,
    // whatever it holds; under any other the driver reads it to the next
    // ";", and a password in it is the driver's, up to its ";" or "}".
    const bool braced = IsBracedValue(text, attribute);
    const bool readWhole = braced && IsBraceQuotingKey(CanonicalConnectionKey(attribute.m_sKey));
    // The scan starts one character in, because each candidate needs a character before it to look
    // at; a password key that opens the attribute was dealt with above.
    for (std::size_t at = attribute.m_iStart + 1; at < attribute.m_iEnd; ++at) {
      const bool inside = braced && at >= attribute.m_iValueStart && at < attribute.m_iValueEnd;
      // Only the inside of the braces is passed over. Text after the closing brace is still
      // searched, which finds the password in "DRIVER={MariaDB} pwd=S3cret".
      if (inside && readWhole) continue;
      // In "APP={x;PWD=S3cret;}" the limit is the ";" after "S3cret", so the rest of the braced
      // text stays out of the password.
      const std::size_t limit = inside ? std::min(text.find_first_of(";}", at), attribute.m_iValueEnd) : attribute.m_iEnd;
      SPassword password;
      // The character before the key must not belong to a word: "x,PWD=1" matches, "XPWD=1" does
      // not.
      if (!IsWordCharacter(text[at - 1]) && ReadPasswordWithinAttribute(text, at, limit, password)) {
        // The loop's increment then steps over the character at m_iEnd, so the search goes on
        // behind the whole password and no key inside its value is reported as a second one.
        at = password.m_iEnd;
        covered = password.m_iEnd;
        passwords.push_back(std::move(password));
      }
    }
  }
  // The ranges ascend without overlap. The functions that copy the text between them depend on
  // this, as their substr lengths would wrap otherwise.
  return passwords;
}

// The text the password's value stands in: braces and all.
std::string TypedValueText(const std::string& text, const SPassword& password) {
  return text.substr(password.m_iValueStart, password.m_iEnd - password.m_iValueStart);
}

}  // namespace

// Every attribute is returned, the empty one of ";;" included, but a ";" at the very end adds
// none: "A=1;" gives one attribute, "A=1;;B=2" three, and an empty string none. Malformed input is
// not rejected here; FindConnectionStringFault judges it.
std::vector<SConnectionAttribute> ReadConnectionAttributes(const std::string& text) {
  std::vector<SConnectionAttribute> attributes;
  std::size_t at = 0;
  while (at < text.size()) {
    SConnectionAttribute attribute;
    attribute.m_iStart = at;
    // Whichever comes first decides: a ";" before any "=" means a key without a value.
    const std::size_t equals = text.find_first_of("=;", at);
    if (equals == std::string::npos || text[equals] == ';') {
      attribute.m_iEnd = equals == std::string::npos ? text.size() : equals;
      // Both value offsets collapse onto the end, so range tests on the value see it as empty
      // without asking m_bHasValue.
      attribute.m_iValueStart = attribute.m_iEnd;
      attribute.m_iValueEnd = attribute.m_iEnd;
      attribute.m_sKey = Trim(std::string_view(text).substr(at, attribute.m_iEnd - at));
    } else {
      attribute.m_bHasValue = true;
      attribute.m_sKey = Trim(std::string_view(text).substr(at, equals - at));
      std::size_t value = equals + 1;
      while (value < text.size() && IsBlank(text[value]) && text[value] != ';') {
        ++value;
      }
      attribute.m_iValueStart = value;
      at = value;
      if (at < text.size() && text[at] == '{') {
        at = ReadBracedValue(text, at, text.size(), attribute.m_sValue);
        // An unclosed brace returns the text's size, and the clamp keeps the offset within the
        // text. A brace closed by the last character gives the same m_iValueEnd, so this field
        // cannot tell the two apart; IsClosedBrace reads the value again for that.
        attribute.m_iValueEnd = std::min(at + 1, text.size());
        // What follows the closing brace up to the ";" stays with the
        // attribute.
        const std::size_t end = text.find(';', at);
        attribute.m_iEnd = end == std::string::npos ? text.size() : end;
      } else {
        const std::size_t end = text.find(';', at);
        attribute.m_iEnd = end == std::string::npos ? text.size() : end;
        attribute.m_iValueEnd = attribute.m_iEnd;
        // The trailing blanks leave the value but stay between m_iValueStart and m_iEnd.
        attribute.m_sValue = Trim(std::string_view(text).substr(at, attribute.m_iEnd - at));
      }
    }
    // Steps over the ";". After the last attribute this is one past the text's size, which ends
    // the loop.
    at = attribute.m_iEnd + 1;
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

// An empty value still counts as a password attribute: "PWD=" is removed by
// WithoutPasswordAttributes, though it is neither masked nor listed.
bool IsPasswordAttribute(const SConnectionAttribute& attribute) {
  return attribute.m_bHasValue && (utilities::AreEqualIgnoringCase(attribute.m_sKey, "PWD") ||
                                   utilities::AreEqualIgnoringCase(attribute.m_sKey, "PASSWORD"));
}

bool HasLineEndWithinAttribute(const std::string& text) {
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    const bool braced = IsBracedValue(text, attribute);
    // The blanks at both edges are cut off first, so the line end in "A=1;\nB=2", which opens the
    // second attribute, is accepted, while the one in "A=1\nB=2" has text on both sides.
    std::size_t first = attribute.m_iStart;
    while (first < attribute.m_iEnd && IsBlank(text[first])) ++first;
    std::size_t last = attribute.m_iEnd;
    while (last > first && IsBlank(text[last - 1])) --last;
    for (std::size_t at = first; at < last; ++at) {
      if (braced && at >= attribute.m_iValueStart && at < attribute.m_iValueEnd) continue;
      if (IsLineEnd(text[at])) return true;
    }
  }
  return false;
}

namespace {

// A braced value closed, with nothing but blanks after its "}".
bool IsClosedBrace(const std::string& text, const SConnectionAttribute& attribute) {
  // Call it only for an attribute whose value opens with a brace. The value is read just for the
  // index where it closes: "PWD={ab}}" reads its last two characters as one "}" and so never
  // closes.
  std::string value;
  const std::size_t close = ReadBracedValue(text, attribute.m_iValueStart, text.size(), value);
  if (close >= text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(close + 1),
                     text.begin() + static_cast<std::ptrdiff_t>(attribute.m_iEnd), IsBlank);
}

// The keys the driver manager reads itself, which it takes as typed
// between the blanks before the key and the ";": a blank before the "=",
// or about an unbraced value, makes another key or value of it.
constexpr std::array<std::string_view, 4> kManagerKeys{"DSN", "DRIVER", "FILEDSN", "SAVEFILE"};

bool HasBlankAboutManagerValue(const std::string& text, const SConnectionAttribute& attribute) {
  const bool managerKey = std::any_of(kManagerKeys.begin(), kManagerKeys.end(), [&](std::string_view key) {
    return utilities::AreEqualIgnoringCase(attribute.m_sKey, key);
  });
  if (!managerKey || !attribute.m_bHasValue) return false;
  const std::size_t equals = text.find('=', attribute.m_iStart);
  // A value start other than the place right after the "=" means that the parser skipped blanks
  // there. The test for 0 guards the index before the "=".
  if (equals == 0 || IsBlank(text[equals - 1]) || attribute.m_iValueStart != equals + 1) return true;
  if (IsBracedValue(text, attribute)) return false;
  // Line ends that close the string are no part of what is sent.
  std::size_t end = attribute.m_iEnd;
  // Only the last attribute is relieved of its line ends: "DSN=site\r\n" passes, while "DSN=site
  // \r\n" is still caught by the space before them.
  if (end == text.size()) {
    while (end > attribute.m_iValueStart && IsLineEnd(text[end - 1])) --end;
  }
  return end > attribute.m_iValueStart && IsBlank(text[end - 1]);
}

// Gives one fault per attribute, the first test that fails. Later tests lean on earlier ones: the
// key and value must exist before the braces are judged. An empty or blank attribute has no fault
// of its own, since only its neighbours decide whether it matters.
EConnectionStringFault AttributeFault(const std::string& text, const SConnectionAttribute& attribute) {
  const bool blank = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(attribute.m_iStart),
                                 text.begin() + static_cast<std::ptrdiff_t>(attribute.m_iEnd), IsBlank);
  if (blank) return EConnectionStringFault::NONE;
  if (!attribute.m_bHasValue || attribute.m_sKey.empty()) return EConnectionStringFault::NOT_KEY_AND_VALUE;
  if (IsBracedValue(text, attribute) && !IsClosedBrace(text, attribute)) return EConnectionStringFault::TEXT_AFTER_BRACE;
  if (HasBlankAboutManagerValue(text, attribute)) return EConnectionStringFault::BLANK_ABOUT_MANAGER_VALUE;
  // A quote inside braces is an ordinary character, so PWD={"se;cret"} passes.
  if (IsPasswordAttribute(attribute) && !IsBracedValue(text, attribute) && !attribute.m_sValue.empty() &&
      (attribute.m_sValue.front() == '"' || attribute.m_sValue.front() == '\'')) {
    return EConnectionStringFault::QUOTED_PASSWORD;
  }
  return EConnectionStringFault::NONE;
}

struct SFaultReason {
  EConnectionStringFault m_eFault;
  const char* m_szReason;
};

// The array's size must equal its rows. A spare slot would be filled with NONE and a null pointer,
// and the lookup of NONE would then return null instead of an empty text. A new fault needs a row
// here, or its reason comes back empty.
constexpr std::array<SFaultReason, 12> kFaultReasons{{
    {EConnectionStringFault::CONTROL_CHARACTER,
     "The connection string holds a control character (other than a tab or a line end), which the driver reads "
     "otherwise than this program: remove it."},
    {EConnectionStringFault::LINE_END_WITHIN_ATTRIBUTE,
     "The attributes of a connection string are separated by \";\": end each attribute that a line end follows "
     "with \";\"."},
    {EConnectionStringFault::NOT_KEY_AND_VALUE,
     "Each attribute of a connection string is KEY=VALUE, separated by \";\": put a value holding \";\" in "
     "braces, as PWD={se;cret}."},
    {EConnectionStringFault::TEXT_AFTER_BRACE,
     "A value in braces runs from \"{\" to its closing \"}\" (\"}}\" for a \"}\" in it), and the \";\" "
     "follows it: close the brace, or put nothing between it and the \";\"."},
    {EConnectionStringFault::BRACE_UNDER_PLAIN_KEY,
     "A value in braces is read as one value only under the keys DSN, DRIVER, FILEDSN, SAVEFILE, SERVER, PORT, "
     "SOCKET, DATABASE, UID, PWD, CHARSET, OPTION and DESCRIPTION: under any other the driver reads up to the "
     "next \";\" and takes what follows in the braces as attributes of their own. Remove the braces, and any "
     "\";\" from such a value."},
    {EConnectionStringFault::BLANK_ATTRIBUTE,
     "An attribute of blanks alone (\"; ;\") ends the driver's reading of the connection string, and what "
     "follows it would never be sent: remove the blanks between the two \";\"."},
    {EConnectionStringFault::BLANK_ABOUT_MANAGER_VALUE,
     "The driver manager reads DSN, DRIVER, FILEDSN and SAVEFILE as typed: remove the blanks between such a key "
     "and its \"=\", and about its value (a braced one may be followed by blanks)."},
    {EConnectionStringFault::QUOTED_PASSWORD,
     "Quotes do not enclose a value in a connection string: put a value holding \";\" or quotes in braces, "
     "as PWD={se;cret}."},
    {EConnectionStringFault::PASSWORD_WITHIN_ATTRIBUTE,
     "A password attribute stands inside another attribute: put \";\" before \"PWD=\" (not a comma, a blank "
     "or a line end)."},
    {EConnectionStringFault::REPEATED_KEY,
     "A key is given twice in the connection string (\"UID\" and \"USER\", \"PWD\" and \"PASSWORD\", "
     "\"DATABASE\" and \"DB\", \"SERVER\" and \"SERVERNAME\", \"OPTION\" and \"OPTIONS\" count as one, and the user name and password fields give them too): the driver would read one and this program the "
     "other, so give each key once."},
    {EConnectionStringFault::PORT_NOT_ITS_NUMBER,
     "A PORT is the server's port as a number from 1 to 65535, written without a leading zero or any other "
     "character (as PORT=3306): the program compares it with the port the server says it listens at."},
    {EConnectionStringFault::SOCKET_AND_PORT,
     "The connection string names both a SOCKET and a PORT: the driver connects through the socket and passes "
     "the port over, so the server reached may not be the one the port names. Give the SOCKET alone, or the "
     "SERVER and PORT alone."},
}};

// The drivers' second spellings of a key, and the key they stand for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kKeySpellings{{
    {"PASSWORD", "PWD"},
    {"USER", "UID"},
    {"DB", "DATABASE"},
    {"SERVERNAME", "SERVER"},
    {"OPTIONS", "OPTION"},
}};

}  // namespace

// Upper case has to come before the table, whose spellings are all in capitals: " db " becomes
// "DB" and then "DATABASE". A key not in the table is returned trimmed and in upper case.
std::string CanonicalConnectionKey(const std::string& key) {
  std::string upper = Trim(key);
  utilities::ToUpperCaseAscii(upper);
  for (const auto& [other, canonical] : kKeySpellings) {
    if (upper == other) return std::string(canonical);
  }
  return upper;
}

namespace {

bool IsControlCharacter(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and pass the
  // "below 0x20" test, so accented UTF-8 text would be refused.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 || byte == 0x7f) && !IsBlank(c);
}

}  // namespace

bool HasControlCharacter(const std::string& text) { return std::any_of(text.begin(), text.end(), IsControlCharacter); }

std::string DescribeControlCharacterPlace(const std::string& text) {
  const auto found = std::find_if(text.begin(), text.end(), IsControlCharacter);
  if (found == text.end()) return {};
  const auto at = static_cast<std::size_t>(found - text.begin());
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(*found);
  // Positions are shown counting from 1, in bytes. The two digits are the byte's halves: 0x7F
  // gives 7 and 15, written "7F".
  std::string place = "It is character " + std::to_string(at + 1) + " (byte 0x" +
                      std::string(1, kDigits[byte >> 4]) + std::string(1, kDigits[byte & 15]) + ")";
  // The key, never the value: the value may be a password.
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    // A control character in the key itself names no key. One in the value follows its key, and
    // being the first in the string, it leaves the printed key free of such bytes.
    if (at >= attribute.m_iStart && at < attribute.m_iEnd && attribute.m_bHasValue && !attribute.m_sKey.empty() &&
        at >= attribute.m_iValueStart) {
      place += ", in the value of " + attribute.m_sKey;
      break;
    }
  }
  return place;
}

// The comparison is exact, so pass a key through CanonicalConnectionKey first: "db" or "USER"
// would not be found.
bool IsBraceQuotingKey(const std::string& canonicalKey) {
  static const std::set<std::string> kKeys{"DSN",      "DRIVER", "FILEDSN", "SAVEFILE", "SERVER",  "PORT",
                                           "SOCKET",   "DATABASE", "UID",   "PWD",      "CHARSET", "OPTION",
                                           "DESCRIPTION"};
  return kKeys.count(canonicalKey) != 0;
}

namespace {

// The port as the server answers it: digits, no leading zero, 1 to 65535.
bool IsPortNumber(const std::string& value) {
  // At most five digits keeps the number within int for the conversion below, and refusing a
  // leading "0" also rules out port 0.
  if (value.empty() || value.size() > 5 || value.front() == '0') return false;
  if (!std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // The digit test above has to come first, as stoi throws on text without a number and ignores
  // what follows one.
  return std::stoi(value) <= 65535;
}

}  // namespace

EConnectionStringFault FindConnectionStringFault(const std::string& text) {
  // These two faults come first in the enumeration, so no later check could replace them and the
  // function can return at once.
  if (HasControlCharacter(text)) return EConnectionStringFault::CONTROL_CHARACTER;
  if (HasLineEndWithinAttribute(text)) return EConnectionStringFault::LINE_END_WITHIN_ATTRIBUTE;
  EConnectionStringFault found = EConnectionStringFault::NONE;
  std::set<std::string> keys;
  bool repeated = false;
  bool blankBefore = false;
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    const bool blank = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(attribute.m_iStart),
                                   text.begin() + static_cast<std::ptrdiff_t>(attribute.m_iEnd), IsBlank);
    EConnectionStringFault fault = AttributeFault(text, attribute);
    if (fault == EConnectionStringFault::NONE && IsBracedValue(text, attribute) &&
        !IsBraceQuotingKey(CanonicalConnectionKey(attribute.m_sKey))) {
      fault = EConnectionStringFault::BRACE_UNDER_PLAIN_KEY;
    }
    // Blanks count only once a further attribute with text follows: "A=1; ;B=2" is refused, "A=1;
    // " is not.
    if (fault == EConnectionStringFault::NONE && !blank && blankBefore) fault = EConnectionStringFault::BLANK_ATTRIBUTE;
    // The length test leaves out the empty attribute of ";;", which all_of also calls blank.
    if (blank && attribute.m_iEnd > attribute.m_iStart) blankBefore = true;
    // The lowest code wins, not the leftmost attribute. PWD="se;cret" gives QUOTED_PASSWORD for
    // its first piece and NOT_KEY_AND_VALUE for the second, and the latter is returned.
    if (fault != EConnectionStringFault::NONE && (found == EConnectionStringFault::NONE || fault < found)) {
      found = fault;
    }
    if (attribute.m_bHasValue && !attribute.m_sKey.empty()) {
      // Keys are compared in canonical form, so "UID=a;USER=b" inserts "UID" twice and counts as
      // repeated.
      repeated = !keys.insert(CanonicalConnectionKey(attribute.m_sKey)).second || repeated;
    }
  }
  const std::vector<SPassword> passwords = FindPasswords(text);
  const bool within = std::any_of(passwords.begin(), passwords.end(),
                                  [](const SPassword& password) { return !password.m_bAttribute; });
  // Reported only when no attribute has a fault of its own, and ahead of a repeated key.
  if (found == EConnectionStringFault::NONE && within) return EConnectionStringFault::PASSWORD_WITHIN_ATTRIBUTE;
  if (found == EConnectionStringFault::NONE && repeated) return EConnectionStringFault::REPEATED_KEY;
  if (found != EConnectionStringFault::NONE) return found;
  // Repeated keys have been returned by now, so there is at most one PORT and one SOCKET. The
  // values come without braces, which lets PORT={3306} pass, and an empty PORT is treated as not
  // given.
  std::string port;
  bool socket = false;
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    const std::string key = CanonicalConnectionKey(attribute.m_sKey);
    if (key == "PORT" && attribute.m_bHasValue) port = attribute.m_sValue;
    socket = socket || (key == "SOCKET" && attribute.m_bHasValue && !attribute.m_sValue.empty());
  }
  if (!port.empty() && !IsPortNumber(port)) return EConnectionStringFault::PORT_NOT_ITS_NUMBER;
  if (!port.empty() && socket) return EConnectionStringFault::SOCKET_AND_PORT;
  return found;
}

// NONE has no row and yields an empty text, so the result can be used as a string without a null
// test.
const char* ConnectionStringFaultReason(EConnectionStringFault fault) {
  for (const SFaultReason& reason : kFaultReasons) {
    if (reason.m_eFault == fault) return reason.m_szReason;
  }
  return "";
}

// In "UID=a;PWD=x;DB=w" the password spans 6 to 11 and the copy resumes at 12, leaving
// "UID=a;DB=w". A password inside another attribute leaves the ";" in place, because it ends that
// other attribute: "UID=x,PWD=p;DB=w" becomes "UID=x,;DB=w".
std::string WithoutPasswordAttributes(const std::string& text) {
  std::string kept;
  std::size_t copied = 0;
  for (const SPassword& password : FindPasswords(text)) {
    kept += text.substr(copied, password.m_iStart - copied);
    copied = password.m_iEnd;
    // A whole attribute goes with its ";".
    if (password.m_bAttribute && copied < text.size()) ++copied;
  }
  return kept + text.substr(copied);
}

std::string MaskedPasswordAttributes(const std::string& text) {
  std::string masked;
  std::size_t copied = 0;
  for (const SPassword& password : FindPasswords(text)) {
    if (password.m_sValue.empty()) continue;
    // Copying runs up to the value's start, so the key is shown with its own spelling and blanks;
    // the mask replaces everything up to m_iEnd, braces and trailing blanks included.
    masked += text.substr(copied, password.m_iValueStart - copied) + kPasswordMask;
    copied = password.m_iEnd;
  }
  return masked + text.substr(copied);
}

std::vector<std::string> TypedPasswords(const std::string& text) {
  std::vector<std::string> passwords;
  for (const SPassword& password : FindPasswords(text)) {
    // The values are given as read, without braces and with "}}" as "}", so they may differ from
    // the characters in the string.
    if (!password.m_sValue.empty()) passwords.push_back(password.m_sValue);
  }
  return passwords;
}

std::string WithMaskedPasswordsRestored(const std::string& edited, const std::string& original) {
  // The pointers taken below refer into this vector, which must stay unchanged while the loop
  // runs.
  const std::vector<SPassword> typed = FindPasswords(original);
  std::string restored;
  std::size_t copied = 0;
  std::size_t rank = 0;
  for (const SPassword& password : FindPasswords(edited)) {
    const SPassword* pTyped = rank < typed.size() ? &typed[rank] : nullptr;
    // The rank advances before any test can skip the password, so an empty or newly typed one
    // still uses up its place and the later ones keep their partners.
    ++rank;
    if (pTyped == nullptr || pTyped->m_sValue.empty() || password.m_sValue != kPasswordMask) {
      continue;
    }
    // The original's raw text is put back, not its parsed value, so a password that needs braces
    // keeps them. With "UID=b;PWD=********;SERVER=h" and the original "UID=a;PWD=S3cret", the text
    // up to 10 is copied, "S3cret" is added, and copying resumes at 18.
    restored += edited.substr(copied, password.m_iValueStart - copied) + TypedValueText(original, *pTyped);
    copied = password.m_iEnd;
  }
  return restored + edited.substr(copied);
}

}  // namespace aeolyx_engine_lib
