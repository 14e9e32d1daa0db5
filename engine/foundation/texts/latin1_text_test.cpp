#include "engine/foundation/texts/latin1_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Latin1Text, CharactersAndReplacements) {
  struct SCase {
    const char* m_sName;
    std::string m_sUTF8;
    std::string m_sLatin1;
  };
  const SCase cases[] = {
      {"ascii", "Torre: M1", "Torre: M1"},
      {"accents and degree", "Pressão Início Código média Anemômetro °",
       "Press\xE3o In\xED" "cio C\xF3" "digo m\xE9" "dia Anem\xF4metro \xB0"},
      {"last Latin-1 character", "\xC3\xBF", "\xFF"},
      {"beyond Latin-1", "M\xE2\x82\xAC" "1 \xF0\x9F\x98\x80", "M?1 ?"},
      {"lone continuation byte", "a\x80" "b", "a?b"},
      {"Latin-1 byte that is not UTF-8", "caf\xE9 x", "caf? x"},
      {"cut at the end", "ab\xC3", "ab?"},
      {"overlong form", "\xC0\xAF", "?"},
      {"surrogate", "\xED\xA0\x80", "?"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(utilities::Latin1FromUTF8(c.m_sUTF8), c.m_sLatin1) << c.m_sName;
  }
}

}  // namespace
