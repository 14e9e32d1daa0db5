#include "engine/model/workbook/linked_record_facts.h"

#include <gtest/gtest.h>

#include <string>

namespace aeolyx_engine_lib {
namespace {

// The facts go through the link's text as they were, IDs and user names of
// any characters included; a text cut short, extended or of another form
// leaves nothing known rather than facts a guess made.
TEST(LinkedRecordFacts, GoThroughTheirTextWholeOrNotAtAll) {
  SLinkedRecordFacts facts;
  facts.m_bKnown = true;
  facts.m_sName = "t8";
  facts.m_start = 638'000'000'000'000'000;
  facts.m_end = 638'000'036'000'000'000;
  facts.m_nTimeStep = 600'000'000;
  facts.m_columns = {{"C1", 80.25}, {"12:3;x", 0.1}, {"", -2.5e-7}};
  facts.m_history = {{13, "ada|b", 6}, {0, "", 0}, {2, std::string("n\0l", 3), -1}};
  const std::string text = LinkedRecordFactsText(facts);
  SLinkedRecordFacts read;
  ASSERT_TRUE(ReadLinkedRecordFactsText(text, read));
  EXPECT_EQ(read, facts);

  EXPECT_EQ(LinkedRecordFactsText({}), "");
  for (const std::string& damaged : {text.substr(0, text.size() - 1), text + "1:x", std::string("1:2") + text.substr(3),
                                     std::string(""), std::string("99999999999999999999:x")}) {
    SLinkedRecordFacts none;
    none.m_bKnown = true;
    EXPECT_FALSE(ReadLinkedRecordFactsText(damaged, none)) << damaged;
    EXPECT_FALSE(none.m_bKnown);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
