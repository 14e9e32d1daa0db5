// The one factory of MCP algorithms by type id.

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/default_mcp_algorithms.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_distribution.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_vertical_slice.h"

namespace aeolyx_engine_lib {

// Each call builds a new object that the caller owns through the returned pointer. An id that
// matches no case ends in null, so a caller has to test the result before using it.
std::unique_ptr<CMCPAlgorithm> CreateMCPAlgorithm(EMCPAlgorithm algorithm) {
  switch (algorithm) {
    case EMCPAlgorithm::LINEAR_LEAST_SQUARES:
      return std::make_unique<CMCPAlgorithmLinearLeastSquares>();
    case EMCPAlgorithm::TOTAL_LEAST_SQUARES:
      return MakeDefaultTotalLeastSquares();
    case EMCPAlgorithm::VARIANCE_RATIO:
      return MakeDefaultVarianceRatio();
    case EMCPAlgorithm::WEIBULL_FIT:
      return std::make_unique<CMCPAlgorithmWeibullFit>();
    case EMCPAlgorithm::SPEEDSORT:
      return CreateSpeedSortAlgorithm();
    case EMCPAlgorithm::VERTICAL_SLICE:
      return std::make_unique<CMCPAlgorithmVerticalSlice>();
    case EMCPAlgorithm::BULK_SPEED_RATIO:
      return std::make_unique<CMCPAlgorithmBulkSpeedRatio>();
    case EMCPAlgorithm::CONSTANT_OFFSET:
      return std::make_unique<CMCPAlgorithmConstantOffset>();
    case EMCPAlgorithm::MATRIX_TIME_SERIES:
      return MakeDefaultMatrixTimeSeries();
    // Named as a case of its own rather than caught by a default label, so that a compiler which
    // warns of unhandled enumerators can point at an id added without a case.
    case EMCPAlgorithm::UNKNOWN:
      break;
  }
  // Also reached by a number cast to the enumeration that equals none of its values.
  return nullptr;
}

}  // namespace aeolyx_engine_lib
