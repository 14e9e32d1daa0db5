#include "platform/user_locale.h"

#include <langinfo.h>
#include <locale.h>

namespace platform {

SUserNumberSeparators GetUserNumberSeparators() {
  SUserNumberSeparators result{".", ""};
  locale_t loc = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) {
    loc = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  }
  if (loc == static_cast<locale_t>(nullptr)) {
    return result;
  }
  if (const char* d = ::nl_langinfo_l(RADIXCHAR, loc); d != nullptr && *d != '\0') {
    result.decimal = d;
  }
  if (const char* t = ::nl_langinfo_l(THOUSEP, loc); t != nullptr) {
    result.thousands = t;
  }
  ::freelocale(loc);
  return result;
}

}  // namespace platform
