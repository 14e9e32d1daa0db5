#pragma once

#include <string>
#include <string_view>

namespace utilities {

// Makes a text safe inside HTML or XML markup, as element content and as a
// quoted attribute value: every character with a meaning in markup is
// replaced by its entity, "&" by "&amp;", "<" by "&lt;", ">" by "&gt;", '"'
// by "&quot;" and "'" by "&#39;". Escaping the angle brackets alone would let
// a name carry an attribute or an entity into a report.
std::string EscapeAngleBrackets(std::string_view text);
// The same escaping appended to a text being built, for pages of many cells.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace utilities
