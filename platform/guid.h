#pragma once

#include <string>

namespace platform {

// A new random GUID in the usual 36-character lower-case form
// (8-4-4-4-12 hexadecimal digits).
std::string NewGuidText();

}  // namespace platform
