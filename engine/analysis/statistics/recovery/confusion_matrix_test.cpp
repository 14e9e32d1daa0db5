/*
 * Checks the score against hand-worked tables, including both ways its divisor can become 0, and
 * then checks that assignment carries the fields over.
 */
#include "engine/analysis/statistics/recovery/confusion_matrix.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

TEST(ConfusionMatrix, PeirceSkillScore) {
  const struct {
    // The rows fill these in order, second only before first only: {0, 20, 30, 0} gives (0 - 600)
    // / (30 x 20) = -1.
    float both, secondOnly, firstOnly, neither, score;
  } cases[] = {
      {40, 10, 10, 40, 0.6f},  // (1600 - 100) / (50 x 50)
      {0, 10, 0, 40, 0.0f},    // no positives in the first classification
      {30, 0, 0, 70, 1.0f},    // perfect agreement
      {0, 20, 30, 0, -1.0f},   // complete disagreement
      {5, 0, 5, 0, 0.0f},      // no negatives in the first classification
  };
  for (const auto& c : cases) {
    CVizadivaConfusionMatrix matrix;
    matrix.m_fBoth = c.both;
    matrix.m_fSecondOnly = c.secondOnly;
    matrix.m_fFirstOnly = c.firstOnly;
    matrix.m_fNeither = c.neither;
    // These two cells differ from row to row, so they identify the failing one.
    EXPECT_FLOAT_EQ(matrix.GetPeirceSkillScore(), c.score) << c.both << " " << c.secondOnly;
  }
  CVizadivaConfusionMatrix named;
  named.m_sPositiveClass = L"Ice Formation";
  named.m_fBoth = 3;
  CVizadivaConfusionMatrix copy;
  copy = named;
  EXPECT_EQ(copy.m_sPositiveClass, L"Ice Formation");
  EXPECT_EQ(copy.m_fBoth, 3.0f);
  EXPECT_TRUE(copy.IsDirty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
