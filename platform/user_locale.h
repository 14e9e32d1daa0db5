#pragma once
// The user's regional number settings, read from the environment's locale
// (LC_NUMERIC / LANG) without changing the process-wide locale.

#include <string>

namespace platform {

struct SUserNumberSeparators {
  std::string decimal;    // "." when the locale names none
  std::string thousands;  // may be empty: the locale does not group
};

SUserNumberSeparators GetUserNumberSeparators();

}  // namespace platform
