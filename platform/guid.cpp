/*
 * Makes random GUID text with libuuid, leaving out its closing null.
 */
#include "platform/guid.h"

#include <uuid/uuid.h>

namespace platform {

std::string NewGuidText() {
  uuid_t id;
  uuid_generate_random(id);
  char text[37];
  uuid_unparse_lower(id, text);
  return std::string(text, 36);
}

}  // namespace platform
