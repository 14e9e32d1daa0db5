/*
 * Pins the state in which the default makers hand out their algorithms. The first test runs one
 * table of expectations over the makers and compares each result with what the factory builds for
 * the same type; the second reads single settings through their concrete classes.
 */
#include "engine/editing/mcp_algorithms/default_mcp_algorithms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_properties_matrix.h"

namespace aeolyx_engine_lib {
namespace {

template <class TProperties>
bool Holds(const CMCPAlgorithm& algorithm) {
  // The pointer form gives null on a mismatch, where a reference cast would throw. A class derived
  // from TProperties passes too.
  return dynamic_cast<const TProperties*>(&algorithm.GetProperties()) != nullptr;
}

// Each maker gives its method with its short name, the properties the
// method fits into and the settings' defaults; the factory makes the same.
TEST(DefaultMCPAlgorithms, MethodNameAndPropertiesOfEachMaker) {
  const struct {
    std::function<std::unique_ptr<CMCPAlgorithm>()> make;
    EMCPAlgorithm type;
    const char* abbreviation;
    // Null leaves the class of the properties unchecked, as in the TLS row.
    bool (*holdsProperties)(const CMCPAlgorithm&);
  } cases[] = {
      {MakeDefaultTotalLeastSquares, EMCPAlgorithm::TOTAL_LEAST_SQUARES, "TLS", nullptr},
      {MakeDefaultVarianceRatio, EMCPAlgorithm::VARIANCE_RATIO, "VR", Holds<CMCPAlgorithmPropertiesVarianceRatio>},
      {MakeDefaultMatrixTimeSeries, EMCPAlgorithm::MATRIX_TIME_SERIES, "MTS", Holds<CMCPAlgorithmPropertiesMatrix>},
      {CreateSpeedSortAlgorithm, EMCPAlgorithm::SPEEDSORT, "SS", Holds<CMCPAlgorithmPropertiesSpeedSort>},
  };
  for (const auto& c : cases) {
    // Names the method in a failure message, since the rows share the same assertions.
    SCOPED_TRACE(c.abbreviation);
    const std::unique_ptr<CMCPAlgorithm> algorithm = c.make();
    // Ends the whole test on null, later rows included, because the next lines dereference the
    // pointer.
    ASSERT_NE(algorithm, nullptr);
    EXPECT_EQ(algorithm->GetAlgorithmType(), c.type);
    // GetAbbreviation returns a std::string, so this compares the text and not the addresses.
    EXPECT_EQ(algorithm->GetAbbreviation(), c.abbreviation);
    if (c.holdsProperties != nullptr) {
      EXPECT_TRUE(c.holdsProperties(*algorithm));
    }
    EXPECT_FALSE(algorithm->HasBootstrapSeed());
    const std::unique_ptr<CMCPAlgorithm> made = CreateMCPAlgorithm(c.type);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetAbbreviation(), c.abbreviation);
    EXPECT_TRUE(made->GetSettings() == algorithm->GetSettings());
  }
}

TEST(DefaultMCPAlgorithms, MatrixAndSpeedSortSettings) {
  const std::unique_ptr<CMCPAlgorithm> matrix = MakeDefaultMatrixTimeSeries();
  // Points into the settings that the algorithm owns, so it is valid only while matrix lives and
  // keeps them.
  const auto* grid = dynamic_cast<const CMCPAlgorithmSettingsMatrix*>(&matrix->GetSettings());
  ASSERT_NE(grid, nullptr);
  // Exact comparison works here: 1 and 3 have exact float forms.
  EXPECT_EQ(grid->m_fReferenceBinSize, 1.0f);
  EXPECT_EQ(grid->m_fTargetBinSize, 1.0f);
  EXPECT_EQ(grid->m_fMovingAverageWindowHours, 3.0f);
  EXPECT_EQ(grid->m_iJPDWindow, 1);
  const std::unique_ptr<CMCPAlgorithm> sort = CreateSpeedSortAlgorithm();
  const auto* speedSort = dynamic_cast<const CMCPAlgorithmSettingsSpeedSort*>(&sort->GetSettings());
  ASSERT_NE(speedSort, nullptr);
  EXPECT_EQ(speedSort->m_fTransitionSpeed, 1.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
