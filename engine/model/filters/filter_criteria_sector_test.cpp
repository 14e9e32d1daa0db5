// The direction-sector conditions a filter takes one by one.
#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"

namespace aeolyx_engine_lib {
namespace {

TEST(FilterCriteriaSectors, DirectionSectorsAddUp) {
  CFilterCriteria filter;
  // The hash is taken while the filter is still empty, so the last hash check can show that the
  // added sectors enter it.
  const std::uint64_t before = filter.GetHash();
  filter.AddDirectionSector(3, 16, TriKey("M", "", "Dir"));
  filter.AddDirectionSector(0, 4, TriKey("M", "", "Dir2"));
  ASSERT_EQ(filter.m_sectorCriteria.m_aSectors.size(), 2u);
  const CFilterCriterionDirectionSector& first = filter.m_sectorCriteria.m_aSectors[0];
  EXPECT_EQ(first.m_iSector, 3u);
  EXPECT_EQ(first.m_nSectors, 16u);
  EXPECT_EQ(first.m_kDirectionColumn.m_sColumnID, "Dir");
  EXPECT_NE(filter.GetHash(), before);
  // The sectors read different columns, Dir and Dir2, so two keys come back; a shared column would
  // come once.
  EXPECT_EQ(filter.GetReferencedColumnKeys().size(), 2u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
