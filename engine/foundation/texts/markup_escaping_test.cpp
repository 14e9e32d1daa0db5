#include "engine/foundation/texts/markup_escaping.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkupEscaping, ReplacesEveryCharacterWithAMeaningInMarkup) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"WS 80m (\xC2\xB0)", "WS 80m (\xC2\xB0)"},  // UTF-8 passes unchanged
      {"a<b>&c", "a&lt;b&gt;&amp;c"},
      {"\"x\" onclick='y'", "&quot;x&quot; onclick=&#39;y&#39;"},
      {"&lt;", "&amp;lt;"},  // an entity in the text stays text
      {"<script>", "&lt;script&gt;"},
      {"'", "&#39;"},
      {"ab>", "ab&gt;"},  // the last character escaped, nothing after it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::EscapeAngleBrackets(c.text), c.escaped) << c.text;
    // Appended after what a page already holds, which stays as it is.
    std::string page = "<td>";
    utilities::AppendEscaped(page, c.text);
    EXPECT_EQ(page, std::string("<td>") + c.escaped) << c.text;
  }
}

}  // namespace
