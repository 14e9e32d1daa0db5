#pragma once
// Text for files that other programs read as ISO-8859-1: each character of
// a UTF-8 text becomes its single Latin-1 byte. A character Latin-1 cannot
// hold, and any byte that is not part of valid UTF-8, becomes "?", so the
// file never carries half a character.

#include <string>
#include <string_view>

namespace utilities {

std::string Latin1FromUTF8(std::string_view text);

}  // namespace utilities
