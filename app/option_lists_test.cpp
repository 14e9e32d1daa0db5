/*
 * Checks both forms of lookup, in particular their different answers to a missing code: an empty
 * string from a map, "<unknown>" from a sequence.
 */
#include "app/option_lists.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionLists, MapLookupsAreEmptyForMissingCodes) {
  EXPECT_EQ(GetOptionName(IECEditionNames(), 1), "3rd edition (2005)");
  EXPECT_EQ(GetOptionName(ShearLawNames(), 0), "Logarithmic law");
  EXPECT_EQ(GetOptionName(WeibullFitMethodNames(), 4), "Layoutra");
  // Code 0 is absent from this list, while the same code in the shear laws above has a text.
  EXPECT_EQ(GetOptionName(WeibullFitMethodNames(), 0), "");
  EXPECT_EQ(GetOptionName(TaskOutcomeNames(), 2), "success with warning");
  EXPECT_EQ(GetOptionName(TaskOutcomeNames(), 7), "");
  EXPECT_EQ(GetOptionName(AppendDataOverlapChoices(), 3), "use master data unless it's missing");
  EXPECT_EQ(GetOptionName(TimeStampPositionNames(), 2), "middle");
  for (const COptionMap* list :
       {&AppendPropertyConflictChoices(), &AppendDataOverlapChoices(), &AppendFlaggedSegmentChoices()}) {
    // A text for 0 would turn an unset choice into a selectable one.
    EXPECT_EQ(list->count(0), 0u);
  }
}

TEST(OptionLists, SequencesKeepTheirOwnOrderAndNameUnknownCodes) {
  const COptionSequence& methods = ShearProfileMethodNames();
  ASSERT_EQ(methods.size(), 4u);
  EXPECT_EQ(methods[0].second, "Aggregate profile - mean");
  EXPECT_EQ(methods[1].second, "Aggregate profile - MoMM");
  EXPECT_EQ(GetOptionName(methods, 1), "Time series - median");
  EXPECT_EQ(GetOptionName(methods, 7), "<unknown>");
  EXPECT_EQ(GetOptionName(ShearProfileMethodShortNames(), 3), "AP-MoMM");
  EXPECT_EQ(GetOptionName(TurbulenceCategoryNames(), 0), "A+ (very high turbulence)");
  // The 3 is a position in the list, not a code, so this also pins the order of the categories.
  EXPECT_EQ(TurbulenceCategoryShortNames()[3].second, "C");
}

}  // namespace
