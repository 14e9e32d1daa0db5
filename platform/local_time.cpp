#include "platform/local_time.h"

namespace platform {

bool BreakDownUtc(std::int64_t secondsSince1970, std::tm& out) {
  const std::time_t t = static_cast<std::time_t>(secondsSince1970);
  return ::gmtime_r(&t, &out) != nullptr;
}

bool BreakDownLocal(std::int64_t secondsSince1970, std::tm& out) {
  const std::time_t t = static_cast<std::time_t>(secondsSince1970);
  return ::localtime_r(&t, &out) != nullptr;
}

}  // namespace platform
