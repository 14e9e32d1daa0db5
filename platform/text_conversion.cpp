/*
 * Converts between UTF-8 and UTF-16 and repairs text that is not well-formed. The strict
 * conversions leave the work to utf8cpp and turn its exceptions into std::invalid_argument. The
 * repairing functions copy nothing until they meet the first fault. For 8-bit text, SkipAscii
 * jumps over plain runs and GetUtf8SequenceLength judges what stops it; the search and the repair
 * share both, so they agree on which bytes are faulty.
 */
#include "platform/text_conversion.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include <utf8cpp/utf8.h>

namespace platform {

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input: a sequence of one to three bytes gives one unit, and one of four bytes
  // gives two.
  out.reserve(text.size());
  try {
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(out));
  } catch (const utf8::exception& e) {
    throw std::invalid_argument(e.what());
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  // Only a starting size, as a single unit can need three bytes; the string grows when it must.
  out.reserve(text.size());
  try {
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(out));
  } catch (const utf8::exception& e) {
    throw std::invalid_argument(e.what());
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  return utf8::is_valid(text.begin(), text.end());
}

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The characters of the bytes 0x80 to 0x9F in Windows-1252; the five bytes
// that the code page leaves undefined keep their own value, as browsers do.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252Character(unsigned char byte) {
  // 0x80 takes entry 0, the euro sign U+20AC. From 0xA0 up the code page matches Unicode, so 0xFC
  // is U+00FC as it stands.
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

}  // namespace

// `i` must be inside the text, since text[i] is read unchecked. The lead byte only proposes a
// length; is_valid then rejects wrong continuation bytes, overlong forms such as E0 80 80 and
// encoded surrogates such as ED A0 80.
std::size_t GetUtf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length == 0 || text.size() - i < length) {
    return 0;
  }
  const std::string_view sequence = text.substr(i, length);
  return utf8::is_valid(sequence.begin(), sequence.end()) ? length : 0;
}

namespace {

// The first byte at or after `i` that is not ASCII; the size when none is.
std::size_t SkipAscii(std::string_view text, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  // Four words at a time over long runs of ASCII, the bulk of a file.
  while (text.size() - i >= 32) {
    std::uint64_t words[4];
    // memcpy because the position need not be aligned for a 64-bit read. A byte is ASCII when its
    // top bit is clear, so one mask tests eight at once in either byte order.
    std::memcpy(words, text.data() + i, sizeof words);
    if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) {
      break;
    }
    i += 32;
  }
  while (text.size() - i >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & kHighBits) != 0) {
      break;
    }
    i += 8;
  }
  // Finds the exact byte inside the word that stopped the loop above, or finishes a tail of fewer
  // than eight bytes.
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
    ++i;
  }
  return i;
}

}  // namespace

std::string Utf8FromUtf16Replacing(std::u16string_view text) {
  std::u16string repaired;
  bool changed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    std::size_t length = 1;
    if (IsLeadSurrogate(unit) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
      length = 2;
    } else if (IsLeadSurrogate(unit) || IsTrailSurrogate(unit)) {
      unit = kReplacementCharacter;
      if (!changed) {
        // The units before the first fault are copied once; from here on each unit or pair is
        // appended.
        repaired.assign(text.substr(0, i));
        changed = true;
      }
    }
    if (changed) {
      repaired.append(length == 2 ? text.substr(i, 2) : std::u16string_view(&unit, 1));
    }
    // Steps over the trail of a pair, which would otherwise be taken for an unpaired one.
    i += length - 1;
  }
  return Utf8FromUtf16(changed ? std::u16string_view(repaired) : text);
}

std::size_t FindNonUtf8Byte(std::string_view text) {
  for (std::size_t i = SkipAscii(text, 0); i < text.size();) {
    const std::size_t length = GetUtf8SequenceLength(text, i);
    if (length == 0) {
      return i;
    }
    i = SkipAscii(text, i + length);
  }
  return text.size();
}

bool RepairUtf8AsWindows1252(std::string_view text, std::string& utf8) {
  std::size_t i = SkipAscii(text, 0);
  // Everything before `copied` is already in `repaired`; well-formed text after it waits and is
  // appended in one piece at the next fault or at the end. For "M\xFCller", "M" and C3 BC are
  // appended at i = 1, `copied` becomes 2, and "ller" follows after the loop.
  std::size_t copied = 0;
  std::string repaired;
  bool changed = false;
  while (i < text.size()) {
    const std::size_t length = GetUtf8SequenceLength(text, i);
    if (length > 0) {
      i = SkipAscii(text, i + length);
      continue;
    }
    if (!changed) {
      repaired.reserve(text.size() + text.size() / 8);
      changed = true;
    }
    repaired.append(text.substr(copied, i - copied));
    // The parameter `utf8` does not hide the library's namespace here, because the lookup of a
    // name before "::" ignores variables.
    utf8::append(Windows1252Character(static_cast<unsigned char>(text[i])), std::back_inserter(repaired));
    copied = ++i;
    i = SkipAscii(text, i);
  }
  if (!changed) {
    return false;
  }
  repaired.append(text.substr(copied));
  // Assigned only after the last read of `text`, so `text` may be a view of this very string.
  utf8 = std::move(repaired);
  return true;
}

}  // namespace platform
