#include "engine/foundation/texts/markup_escaping.h"

namespace utilities {

void AppendEscaped(std::string& out, std::string_view text) {
  // Most texts hold nothing to escape: one append then.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* szEntity = nullptr;
    switch (text[i]) {
      case '&':
        szEntity = "&amp;";
        break;
      case '<':
        szEntity = "&lt;";
        break;
      case '>':
        szEntity = "&gt;";
        break;
      case '"':
        szEntity = "&quot;";
        break;
      case '\'':
        szEntity = "&#39;";
        break;
      default:
        continue;
    }
    out.append(text.substr(start, i - start));
    out.append(szEntity);
    start = i + 1;
  }
  out.append(text.substr(start));
}

std::string EscapeAngleBrackets(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  AppendEscaped(escaped, text);
  return escaped;
}

}  // namespace utilities
