/*
 * Builds each default algorithm as a new object that the caller owns through the base class. No
 * default is passed here, so a changed start value belongs in the constructors.
 */
#include "engine/editing/mcp_algorithms/default_mcp_algorithms.h"

#include "engine/editing/mcp_algorithms/mcp_algorithm_distribution.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_matrix.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_speed_sort.h"

namespace aeolyx_engine_lib {

// The constructors take the method's default settings, short name and
// properties (mcp_algorithm_settings.h).

std::unique_ptr<CMCPAlgorithm> MakeDefaultTotalLeastSquares() {
  // A straight line fitted by total least squares is an orthogonal regression, hence this class
  // for that method.
  return std::make_unique<CMCPAlgorithmLinearOrthogonal>();
}

std::unique_ptr<CMCPAlgorithm> MakeDefaultVarianceRatio() { return std::make_unique<CMCPAlgorithmVarianceRatio>(); }

std::unique_ptr<CMCPAlgorithm> MakeDefaultMatrixTimeSeries() { return std::make_unique<CMCPAlgorithmMatrix>(); }

std::unique_ptr<CMCPAlgorithm> CreateSpeedSortAlgorithm() { return std::make_unique<CMCPAlgorithmSpeedSort>(); }

}  // namespace aeolyx_engine_lib
