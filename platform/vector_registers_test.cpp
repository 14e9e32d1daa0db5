#include "platform/vector_registers.h"

#include <gtest/gtest.h>

#include "platform/vector_registers_test_helper.h"

namespace {

TEST(VectorRegisters, ClearingTakesTheInUseMarkOffUpperHalvesLeftFull) {
  if (!platform::testing::CanReadVectorStateInUse()) {
    GTEST_SKIP() << "the processor does not tell which register states are in use";
  }
  ASSERT_TRUE(platform::HasWideVectorLanes());
  platform::testing::DirtyWideVectorUppers();
  // Full upper halves stay marked across switches of threads.
  ASSERT_TRUE(platform::testing::AreWideVectorUppersInUse());
  platform::ClearWideVectorUppers();
  EXPECT_FALSE(platform::testing::AreWideVectorUppersInUse());
}

}  // namespace
