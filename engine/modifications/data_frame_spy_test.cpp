/*
 * Checks the ways a frame's spy pairs its own columns with those of a master frame: by position,
 * with nothing, by equal ID, and with freshly named columns. The fixture gives the appended frame
 * five columns and the master three, with WA and WC in both but at other positions, so the first
 * and third way give different answers.
 */
#include "engine/modifications/data_frame_spy.h"

#include <gtest/gtest.h>

#include "engine/modifications/data_frame_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

std::vector<std::string> Masters(const std::vector<SDataColumnLink>& links) {
  std::vector<std::string> ids;
  for (const SDataColumnLink& link : links) {
    ids.push_back(link.m_idMasterColumn);
  }
  return ids;
}

class AppendLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetGrid(m_appended, "2020-01-01T00:00", testing::kTenMinutes, 2);
    testing::SetGrid(m_master, "2020-01-01T00:00", testing::kTenMinutes, 2);
    for (const char* id : {"WA", "WB", "WC", "WD", "WE"}) {
      AddColumn(m_appended, id, 3, 1);
    }
    for (const char* id : {"WC", "WX", "WA"}) {
      AddColumn(m_master, id, 3, 1);
    }
  }
  CDataFrame m_appended;
  CDataFrame m_master;
};

TEST_F(AppendLinks, ReadyMadeLinks) {
  const CDataFrameSpy& spy = m_appended.m_spy;
  const std::vector<SDataColumnLink> across = spy.MakeStraightAcrossLinks(m_master);
  ASSERT_EQ(across.size(), 5u);
  EXPECT_EQ(across[0].m_idAppendedColumn, "WA");
  // The links follow the appended frame's column order, and an empty master ID means no partner,
  // as for WD and WE beyond the master's three columns.
  EXPECT_EQ(Masters(across), (std::vector<std::string>{"WC", "WX", "WA", "", ""}));
  EXPECT_EQ(Masters(spy.MakeIgnoreLinks()), std::vector<std::string>(5, ""));
  EXPECT_EQ(Masters(spy.MakeLinksByColumnID(m_master)), (std::vector<std::string>{"WA", "", "WC", "", ""}));
  const std::vector<std::string> fresh = Masters(spy.MakeLinksToNewColumns(m_master));
  // WB is free in the master, so it keeps its ID.
  EXPECT_EQ(fresh[1], "WB");
  EXPECT_NE(fresh[0], "WA");  // taken in the master
  EXPECT_EQ(fresh[0], m_master.MakeUniqueColumnID("WA"));
}

}  // namespace
}  // namespace aeolyx_engine_lib
