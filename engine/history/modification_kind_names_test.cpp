// The fallback names of kinds and the names of the history's types: the
// edges of the current kinds, the older kinds below them, and numbers no
// table holds.
#include "engine/history/modification_kind_names.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib::modification_texts {
namespace {

TEST(ModificationKindNames, CurrentOlderAndUnknownKinds) {
  const struct {
    std::int32_t m_iKind;
    const char* m_sName;
  } cases[] = {
      {100001, "Open text file"},
      {100009, "Apply scale or offset"},
      {100016, "Appended to database dataset"},
      {100020, "Shear model"},
      {200001, "Configuration change"},
      {200002, "Manually apply flags"},
      {99999, "Unknown legacy mod type (99,999)"},
      {0, "Unknown legacy mod type (0)"},
      {304, "Flag rule execution"},
      {100000, "Unknown modification (type 100000)"},
      {100021, "Unknown modification (type 100021)"},
      {150000, "Unknown modification (type 150000)"},
      {200003, "Unknown modification (type 200003)"},
      {-2147483647 - 1, "Unknown legacy mod type (-2,147,483,648)"},
      {2147483647, "Unknown modification (type 2147483647)"},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(GetModificationKindName(entry.m_iKind), entry.m_sName) << entry.m_iKind;
  }
}

TEST(ModificationKindNames, TypeNamesAndTheirEdges) {
  EXPECT_EQ(GetModificationTypeName(1), "File import");
  EXPECT_EQ(GetModificationTypeName(12), "MCP");
  EXPECT_EQ(GetModificationTypeName(24), "Combine direction sensors");
  for (const std::int32_t outside : {0, 25, -1, 1000}) {
    EXPECT_EQ(GetModificationTypeName(outside), "<unknown>") << outside;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
