/*
 * Checks how a list of arguments becomes switch pairs, a shell command and a file name. A table of
 * cases compares those three results after one parse; two further tests cover the later file names
 * and the lookups by name. Each parse starts from a fresh record, since parsing appends to the
 * lists a record already holds.
 */
#include "app/command_line_info.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct SCommandLineCase {
  std::vector<std::string> arguments;
  Pairs flags;
  CCommandLineInfo::EShellCommand shellCommand;
  std::string fileName;
};

class CommandLineRecord : public ::testing::TestWithParam<SCommandLineCase> {};

TEST_P(CommandLineRecord, KeepsEverySwitchWithTheValueThatFollowsIt) {
  const SCommandLineCase& c = GetParam();
  CSmartCmdLineInfo info;
  ParseCommandLine(info, c.arguments);
  // The comparison is exact: order, letter case and empty values all count.
  EXPECT_EQ(info.GetFlags(), c.flags);
  EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
  EXPECT_EQ(info.m_strFileName, c.fileName);
}

// These run as Cases/CommandLineRecord, apart from the plain tests that share the suite's name. In
// the third case a.aeolyx is both the value of open and the file name; b.nc, the second plain
// parameter, does not replace it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRecord,
    ::testing::Values(SCommandLineCase{{}, {}, CCommandLineInfo::FileNew, ""},
                      SCommandLineCase{{"/home/u/site.aeolyx"}, {}, CCommandLineInfo::FileOpen, "/home/u/site.aeolyx"},
                      SCommandLineCase{{"-open", "a.aeolyx", "-exportnds", "b.nc"},
                                       {{"open", "a.aeolyx"}, {"exportnds", "b.nc"}},
                                       CCommandLineInfo::FileOpen,
                                       "a.aeolyx"},
                      SCommandLineCase{{"-alldatasetsnumeric", "-open", "a.aeolyx"},
                                       {{"alldatasetsnumeric", ""}, {"open", "a.aeolyx"}},
                                       CCommandLineInfo::FileOpen,
                                       "a.aeolyx"},
                      // Only the first plain parameter after a switch is its value.
                      SCommandLineCase{{"-open", "a", "b"}, {{"open", "a"}}, CCommandLineInfo::FileOpen, "a"},
                      SCommandLineCase{{"-help"}, {{"help", ""}}, CCommandLineInfo::FileNew, ""},
                      // A plain parameter before any switch is the file, no switch value.
                      SCommandLineCase{{"a.aeolyx", "-save"}, {{"save", ""}}, CCommandLineInfo::FileOpen, "a.aeolyx"}));

// The plain parameters after the file name are kept apart, in order.
TEST(CommandLineRecord, KeepsTheFilesNamedAfterTheFirst) {
  CSmartCmdLineInfo info;
  ParseCommandLine(info, {"a.dat", "b.dat", "c.aeolyx"});
  EXPECT_EQ(info.m_strFileName, "a.dat");
  EXPECT_EQ(info.m_aOtherFileNames, (std::vector<std::string>{"b.dat", "c.aeolyx"}));
  CSmartCmdLineInfo one;
  ParseCommandLine(one, {"a.dat"});
  EXPECT_TRUE(one.m_aOtherFileNames.empty());
}

TEST(CommandLineRecord, ValuesAreFoundByNameIgnoringCaseFirstPairCounts) {
  CSmartCmdLineInfo info;
  // -Open and -open are stored as two pairs; the lookup stops at the first, so c.aeolyx is not
  // returned.
  ParseCommandLine(info, {"-Open", "a.aeolyx", "-ExportNDS", "b.nc", "-open", "c.aeolyx", "-schema"});
  EXPECT_EQ(info.GetValue("OPEN"), "a.aeolyx");
  EXPECT_EQ(info.GetValue("exportnds"), "b.nc");
  // An empty value does not tell a switch without a value from an absent one; HasFlag does: true
  // for schema, false for save.
  EXPECT_EQ(info.GetValue("schema"), "");
  EXPECT_TRUE(info.HasFlag("SCHEMA"));
  EXPECT_EQ(info.GetValue("save"), "");
  EXPECT_FALSE(info.HasFlag("save"));
}

}  // namespace
