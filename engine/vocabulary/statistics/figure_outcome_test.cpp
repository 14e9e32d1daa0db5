/*
 * Checks in one table that the ways of building an outcome, including the one an R squared hands
 * out, give the expected made flag and reason text.
 */
#include "engine/vocabulary/statistics/figure_outcome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/vocabulary/statistics/r_squared.h"

namespace aeolyx_engine_lib {
namespace {

// A statistic is made from one value, a fit from the pairs it needs; the
// reason names what was missing.
TEST(FigureOutcome, MadeFromEnoughValuesAndSaysWhyNot) {
  // Counts just below a need stand next to the need itself: 1 and 2 of 2, 2 and 3 of 3.
  // WithoutSpread(1) still reports too few pairs, because the count is judged before the spread.
  const struct {
    CFigureOutcome m_outcome;
    bool m_bMade;
    const char* m_szReason;
  } cases[] = {
      {CFigureOutcome(), false, "No value"},
      {CFigureOutcome::OfValues(0), false, "No value"},
      {CFigureOutcome::OfValues(1), true, ""},
      {CFigureOutcome::OfPairs(0), false, "No concurrent pair"},
      {CFigureOutcome::OfPairs(1), false, "Too few pairs for a fit (1 of 2)"},
      {CFigureOutcome::OfPairs(2), true, ""},
      {CFigureOutcome::OfPairs(2, 3), false, "Too few pairs for a fit (2 of 3)"},
      {CFigureOutcome::OfPairs(3, 3), true, ""},
      {CFigureOutcome::WithoutSpread(1), false, "Too few pairs for a fit (1 of 2)"},
      {CFigureOutcome::WithoutSpread(40), false, "No spread of the pairs for a fit"},
      {CFigureOutcome::NotFitted(40), false, "The pairs could not be fitted"},
      {CRSquared(0.9f, 1).GetOutcome(), false, "Too few pairs for a fit (1 of 2)"},
      {CRSquared(0.9f, 2).GetOutcome(), true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szReason);
    EXPECT_EQ(c.m_outcome.IsMade(), c.m_bMade);
    EXPECT_EQ(c.m_outcome.GetReasonText(), c.m_szReason);
  }
  // The count is kept as given for a made figure too.
  EXPECT_EQ(CFigureOutcome::OfPairs(7).GetCount(), 7u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
