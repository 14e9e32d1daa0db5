#include "engine/vocabulary/kinds/mcp_methods.h"

#include <gtest/gtest.h>

#include <climits>

namespace aeolyx_engine_lib {
namespace {

TEST(MCPMethods, NamesAbbreviationsAndKindsOfEveryMethod) {
  struct Case {
    std::int32_t id;
    const char* display;
    const char* name;
    const char* abbreviation;
    EMCPSettingsKind kind;
  };
  const Case cases[] = {
      {0, "Linear Least Squares", "LINEAR_LEAST_SQUARES", "LLS", EMCPSettingsKind::LINEAR},
      {1, "Total Least Squares", "TOTAL_LEAST_SQUARES", "TLS", EMCPSettingsKind::LINEAR},
      {2, "Variance Ratio", "VARIANCE_RATIO", "VR", EMCPSettingsKind::LINEAR},
      {3, "Weibull Fit", "WEIBULL_FIT", "WBL", EMCPSettingsKind::BASE},
      {4, "SpeedSort", "SPEEDSORT", "SS", EMCPSettingsKind::SPEED_SORT},
      {5, "Vertical Slice", "VERTICAL_SLICE", "VS", EMCPSettingsKind::PIECEWISE_LINEAR},
      {6, "Bulk Speed Ratio", "BULK_SPEED_RATIO", "BSR", EMCPSettingsKind::LINEAR},
      {7, "Matrix Time Series", "MATRIX_TIME_SERIES", "MTS", EMCPSettingsKind::MATRIX},
      {8, "Constant Offset", "CONSTANT_OFFSET", "CO", EMCPSettingsKind::CONSTANT_OFFSET},
  };
  for (const Case& c : cases) {
    const auto algorithm = static_cast<EMCPAlgorithm>(c.id);
    EXPECT_EQ(GetMCPAlgorithmDisplayName(algorithm), c.display);
    EXPECT_EQ(GetMCPAlgorithmName(algorithm), c.name);
    EXPECT_EQ(GetMCPAlgorithmDefaultAbbreviation(algorithm), c.abbreviation);
    ASSERT_NE(FindMCPMethod(algorithm), nullptr);
    EXPECT_EQ(FindMCPMethod(algorithm)->m_eSettingsKind, c.kind);
    EXPECT_EQ(GetMCPAlgorithmFromName(c.name), algorithm);
  }
}

// A damaged id is named, never looked up out of range.
TEST(MCPMethods, IdsOutsideTheTableAreUnknown) {
  for (const std::int32_t id : {-1, 9, 1000, INT_MIN, INT_MAX}) {
    const auto algorithm = static_cast<EMCPAlgorithm>(id);
    EXPECT_EQ(GetMCPAlgorithmDisplayName(algorithm), "<unknown>") << id;
    EXPECT_EQ(GetMCPAlgorithmName(algorithm), "<unknown>") << id;
    EXPECT_EQ(GetMCPAlgorithmDefaultAbbreviation(algorithm), "") << id;
    EXPECT_EQ(FindMCPMethod(algorithm), nullptr) << id;
  }
  for (const char* name : {"<unknown>", "LINEAR", "linear_least_squares", "", "Linear Least Squares"}) {
    EXPECT_EQ(GetMCPAlgorithmFromName(name), EMCPAlgorithm::UNKNOWN) << name;
  }
}

TEST(MCPMethods, GapFillingMethodNames) {
  EXPECT_EQ(GetReconstructionMechanismName(EReconstructionMechanism::PATTERN_BASED), "PATTERN_BASED");
  EXPECT_EQ(GetReconstructionMechanismName(EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED),
            "PATTERN_BASED_AND_MARKOV_BASED");
  EXPECT_EQ(GetReconstructionMechanismName(static_cast<EReconstructionMechanism>(7)), "<unknown>");
  EXPECT_EQ(GetReconstructionMechanismFromName("PATTERN_BASED_AND_MARKOV_BASED"),
            EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED);
  EXPECT_EQ(GetReconstructionMechanismFromName("MARKOV"), EReconstructionMechanism::UNKNOWN);
}

}  // namespace
}  // namespace aeolyx_engine_lib
