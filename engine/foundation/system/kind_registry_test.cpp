/*
 * Checks that TKindRegistry finds entries by kind and refuses a clash without losing the first
 * entry.
 */
#include "engine/foundation/system/kind_registry.h"

#include <gtest/gtest.h>

namespace {

using namespace aeolyx_engine_lib;

using FMakeNumber = int (*)();

int MakeOne() { return 1; }
int MakeTwo() { return 2; }

TEST(KindRegistry, FindsWhatWasRegisteredInKindOrder) {
  TKindRegistry<FMakeNumber> registry;
  // 20 goes in before 10, so the ascending result of GetKinds cannot come from the order of
  // registration.
  registry.Register(20, "two", &MakeTwo);
  registry.Register(10, "one", &MakeOne);
  EXPECT_EQ(registry.FindMake(10)(), 1);
  EXPECT_EQ(registry.FindName(20), "two");
  EXPECT_EQ(registry.FindMake(30), nullptr);
  EXPECT_TRUE(registry.FindName(30).empty());
  EXPECT_EQ(registry.GetKinds(), (std::vector<std::int32_t>{10, 20}));
}

TEST(KindRegistry, RepeatedRegistrationChangesNothingAndAClashIsRefused) {
  TKindRegistry<FMakeNumber> registry;
  registry.Register(10, "one", &MakeOne);
  EXPECT_NO_THROW(registry.Register(10, "one", &MakeOne));
  EXPECT_THROW(registry.Register(10, "one", &MakeTwo), std::logic_error);
  EXPECT_THROW(registry.Register(10, "uno", &MakeOne), std::logic_error);
  // try_emplace leaves an existing entry untouched, so the first function still answers after both
  // refusals.
  EXPECT_EQ(registry.FindMake(10)(), 1);
  EXPECT_EQ(registry.GetKinds().size(), 1u);
}

}  // namespace
