#include "engine/vocabulary/kinds/modification_kinds.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

TEST(ModificationKinds, TableRows) {
  const SModificationKind* row = FindModificationKind(MOD_KIND_FLAG_SEGMENTS);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_sSettingsClass, "CModSettingsFlagSegments");
  EXPECT_EQ(row->m_iResultsType, MOD_RESULTS_BEFORE_AND_AFTER);
  EXPECT_EQ(row->m_iCategory, 15);
  EXPECT_EQ(FindModificationKind(MOD_KIND_SHEAR_MODEL)->m_iResultsType, MOD_RESULTS_DULL);
  for (std::int32_t kind : {0, 100, 100000, 100021, 200000, 200003}) {
    EXPECT_EQ(FindModificationKind(kind), nullptr) << kind;
  }
  // Exactly the flag and flag-rule modifications and the shear model keep no values.
  int withoutValues = 0;
  for (std::int32_t kind = 100001; kind <= 200002; ++kind) {
    if (const SModificationKind* found = FindModificationKind(kind)) {
      withoutValues += found->m_bStoresDataFrameValues ? 0 : 1;
      EXPECT_EQ(found->m_bStoresDataFrameValues, found->m_bChangesDataValues);
    }
    if (kind == 100020) {
      kind = 200000;
    }
  }
  EXPECT_EQ(withoutValues, 3);
}

TEST(ModificationKinds, CategoriesOfCurrentAndOlderKinds) {
  struct SCase {
    std::int32_t m_iKind;
    std::int32_t m_iCategory;
  };
  for (const SCase& c : {SCase{100001, 1},  SCase{100016, 2}, SCase{200001, 3}, SCase{100, 1},   SCase{107, 9},
                         SCase{109, 9},     SCase{110, 12},   SCase{119, 12},   SCase{121, 13},  SCase{123, 4},
                         SCase{125, 0},     SCase{136, 3},    SCase{154, 0},    SCase{158, 3},   SCase{305, 15},
                         SCase{306, 16},    SCase{307, 17},   SCase{315, 15},   SCase{316, 20},  SCase{1100, 1},
                         SCase{1101, 0},    SCase{1124, 14},  SCase{2000, 22},  SCase{-1, 0},    SCase{99999, 0}}) {
    EXPECT_EQ(GetModificationCategory(c.m_iKind), c.m_iCategory) << c.m_iKind;
  }
  // Every append record falls into "File append"; the table holds 100 codes.
  for (std::int32_t kind : {100015, 117, 1117}) {
    EXPECT_EQ(GetModificationCategory(kind), 2) << kind;
  }
  EXPECT_EQ(GetModificationCategory(999), 0);
  int codes = 0;
  for (std::int32_t kind = 0; kind <= 200002; ++kind) {
    codes += GetModificationCategory(kind) != 0 ? 1 : 0;
  }
  EXPECT_EQ(codes, 100);
  EXPECT_EQ(GetRevisionCategoryName(0), "<unknown>");
  EXPECT_EQ(GetRevisionCategoryName(15), "Manual flagging");
  EXPECT_EQ(GetRevisionCategoryName(1), "File import");
  EXPECT_EQ(GetRevisionCategoryName(24), "Combine direction sensors");
  EXPECT_EQ(GetRevisionCategoryName(25), "<unknown>");
  EXPECT_EQ(GetRevisionCategoryName(-3), "<unknown>");
}

}  // namespace
}  // namespace aeolyx_engine_lib
