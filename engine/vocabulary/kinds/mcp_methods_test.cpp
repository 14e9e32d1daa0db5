/*
 * Checks the method table through its public lookups: ids to names and back, ids and names that do
 * not exist, and the rule that a relation needs references that vary. The first test repeats the
 * table's contents as literals, so a changed stored name or abbreviation is noticed. The relation
 * test walks the table itself instead, so a method added there is tested without a new case.
 */
#include "engine/vocabulary/kinds/mcp_methods.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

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
    // The ids are plain numbers here, so renumbering the enumeration fails the test; settings are
    // found by these names and the methods by these ids.
    const auto algorithm = static_cast<EMCPAlgorithm>(c.id);
    EXPECT_EQ(GetMCPAlgorithmDisplayName(algorithm), c.display);
    EXPECT_EQ(GetMCPAlgorithmName(algorithm), c.name);
    EXPECT_EQ(GetMCPAlgorithmDefaultAbbreviation(algorithm), c.abbreviation);
    // ASSERT ends the test on a null row, before the next line reads through the pointer.
    ASSERT_NE(FindMCPMethod(algorithm), nullptr);
    EXPECT_EQ(FindMCPMethod(algorithm)->m_eSettingsKind, c.kind);
    EXPECT_EQ(GetMCPAlgorithmFromName(c.name), algorithm);
  }
}

// A damaged id is named, never looked up out of range.
TEST(MCPMethods, IdsOutsideTheTableAreUnknown) {
  // -1 has an entry in the name table but no method row, 9 is the first id past the last method,
  // and the two extremes would show an id being used as an index.
  for (const std::int32_t id : {-1, 9, 1000, INT_MIN, INT_MAX}) {
    const auto algorithm = static_cast<EMCPAlgorithm>(id);
    EXPECT_EQ(GetMCPAlgorithmDisplayName(algorithm), "<unknown>") << id;
    EXPECT_EQ(GetMCPAlgorithmName(algorithm), "<unknown>") << id;
    EXPECT_EQ(GetMCPAlgorithmDefaultAbbreviation(algorithm), "") << id;
    EXPECT_EQ(FindMCPMethod(algorithm), nullptr) << id;
  }
  // "<unknown>" is itself an entry, of value -1. The others match nothing: part of a name, the
  // wrong case, an empty text, and a display name where the enumeration name is wanted.
  for (const char* name : {"<unknown>", "LINEAR", "linear_least_squares", "", "Linear Least Squares"}) {
    EXPECT_EQ(GetMCPAlgorithmFromName(name), EMCPAlgorithm::UNKNOWN) << name;
  }
}

// Every method's rule of the pairs asks for spread of the references: of
// the least pairs of any relation on, one value throughout (calm or
// constant) makes no relation; fewer pairs are too few whatever they hold,
// and one value apart is spread.
TEST(MCPMethods, EveryMethodsRelationNeedsSpreadOfTheReference) {
  using ENotMade = CFigureOutcome::ENotMade;
  // Four equal values are the fewest for which spread is asked; with three, the shortage of pairs
  // is reported instead. In the last case a single 7.01 among sevens is enough to count as spread.
  const struct {
    std::vector<float> m_references;
    ENotMade m_eReason;
  } cases[] = {
      {std::vector<float>(48, 5.0f), ENotMade::NO_SPREAD},
      {std::vector<float>(48, 0.0f), ENotMade::NO_SPREAD},
      {std::vector<float>(4, 7.0f), ENotMade::NO_SPREAD},
      {std::vector<float>(3, 7.0f), ENotMade::TOO_FEW_VALUES},
      {{7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 7.01f}, ENotMade::MADE},
  };
  for (const SMCPMethod& method : kMCPMethods) {
    SCOPED_TRACE(std::string(method.m_sDisplayName));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.m_references.size());
      // No least per division is set, so the Weibull fit keeps its 4 pairs like the methods
      // without a least of their own.
      const CFigureOutcome outcome = GetMCPRelationOutcome(method.m_eAlgorithm, c.m_references, kNoLeastPerDivision);
      if (c.m_eReason == ENotMade::MADE) {
        // Spread; the method's own least may still ask for more.
        EXPECT_NE(outcome.GetReason(), ENotMade::NO_SPREAD);
      } else {
        EXPECT_EQ(outcome.GetReason(), c.m_eReason);
      }
      // The count equals the number of references even for the speed sort, which drops low ones.
      // Equal references of 7 have their end at 3.5, so all lie above it, and the mixed case
      // differs hardly from that. The calm case returns before any pair is dropped. A case with
      // references below the end would need its own expected count.
      EXPECT_EQ(outcome.GetCount(), c.m_references.size());
    }
  }
}

TEST(MCPMethods, GapFillingMethodNames) {
  EXPECT_EQ(GetReconstructionMechanismName(EReconstructionMechanism::PATTERN_BASED), "PATTERN_BASED");
  EXPECT_EQ(GetReconstructionMechanismName(EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED),
            "PATTERN_BASED_AND_MARKOV_BASED");
  // 7 has no entry, so it is named by the fallback.
  EXPECT_EQ(GetReconstructionMechanismName(static_cast<EReconstructionMechanism>(7)), "<unknown>");
  EXPECT_EQ(GetReconstructionMechanismFromName("PATTERN_BASED_AND_MARKOV_BASED"),
            EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED);
  // Part of a stored name is not enough; the whole name must match.
  EXPECT_EQ(GetReconstructionMechanismFromName("MARKOV"), EReconstructionMechanism::UNKNOWN);
}

}  // namespace
}  // namespace aeolyx_engine_lib
