// The help's table of each MCP method's least concurrent data says what
// the method table holds, row by row: the least pairs every method needs,
// and for a method whose least is a division's that of hourly steps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/vocabulary/kinds/mcp_methods.h"

namespace {

using aeolyx_engine_lib::kMCPMethods;
using aeolyx_engine_lib::SMCPMethod;

// Each method's row of the help's table: its name, then its least.
TEST(HelpOfTheLeastData, NamesEachMethodsLeastAsTheMethodTableHoldsIt) {
  const char* szHelp = std::getenv("AEOLYTE_HELP_DIR");
  if (szHelp == nullptr) {
    GTEST_SKIP() << "AEOLYTE_HELP_DIR names the built help (CTest sets it)";
  }
  std::ifstream file(std::string(szHelp) + "/mcp-methods.html");
  ASSERT_TRUE(file) << szHelp;
  std::stringstream page;
  page << file.rdbuf();
  const std::string text = page.str();
  ASSERT_NE(text.find("id=\"least-concurrent-data\""), std::string::npos);
  for (const SMCPMethod& method : kMCPMethods) {
    const std::string name(method.m_sDisplayName);
    SCOPED_TRACE(name);
    const std::string head = "<td>" + name + "</td><td>";
    const std::size_t row = text.find(head);
    ASSERT_NE(row, std::string::npos);
    const std::string cell = text.substr(row + head.size(), text.find("</td>", row + head.size()) - row - head.size());
    EXPECT_EQ(cell.rfind(std::to_string(method.m_nLeastPairs) + " time steps", 0), 0u) << cell;
    if (method.m_bNeedsLeastPerDivision) {
      const std::size_t hourly = aeolyx_engine_lib::GetMCPAlgorithmLeastPairs(method.m_eAlgorithm, 24);
      EXPECT_NE(cell.find("(" + std::to_string(hourly) + " at hourly steps)"), std::string::npos) << cell;
    }
  }
}

}  // namespace
