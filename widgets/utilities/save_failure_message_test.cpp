#include "widgets/utilities/save_failure_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using callbacks::general_exception;

// One error reads with its detail; several each on a line; any warning
// among them makes the box a warning.
TEST(SaveFailureMessage, OneErrorWithItsDetailOrEachOnALine) {
  const struct {
    const char* name;
    std::vector<general_exception> errors;
    std::string text;
    bool warning;
  } cases[] = {
      {"one with detail", {general_exception("ERROR_A", "/tmp/x", 2)}, "[ERROR_A]\nDetails: /tmp/x", false},
      {"one without", {general_exception("ERROR_A", 3)}, "[ERROR_A]", true},
      {"two", {general_exception("ERROR_A", "d", 2), general_exception("ERROR_B", 3)}, "[ERROR_A]\r\n[ERROR_B]\r\n",
       true},
  };
  for (const auto& c : cases) {
    const SSaveFailureMessage message = MakeSaveFailureMessage(
        c.errors, [](const general_exception& error) { return "[" + std::string(error.what()) + "]"; });
    EXPECT_EQ(message.m_strText, c.text) << c.name;
    EXPECT_EQ(message.m_bWarning, c.warning) << c.name;
  }
}

}  // namespace
}  // namespace ui
