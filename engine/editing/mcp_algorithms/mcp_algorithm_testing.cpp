// An MCP algorithm's part in a performance test: the results it keeps.

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

void CMCPAlgorithm::CreateTestResults(const CWorkbook& workbook, const CMCPPerformanceTestInputs& inputs) {
  m_pTestResults.reset();
  if (m_pDataPackage == nullptr || inputs.m_pMeasuredPowerFrame == nullptr) {
    return;
  }
  const CDataset* target = workbook.GetDataset(m_pDataPackage->m_kTarget.m_sDatasetID);
  const CDataset* reference = workbook.GetDataset(m_pDataPackage->m_kReference.m_sDatasetID);
  if (target == nullptr || reference == nullptr) {
    return;
  }
  m_pTestResults = std::make_shared<CMCPAlgorithmTestResultsAggregate>(
      target->m_pDataFrame.get(), inputs.m_pMeasuredPowerFrame.get(), reference->m_pDataFrame.get(), &inputs.m_turbine,
      GetMCPPerformanceTestScenarioCount(inputs.m_eTestType));
}

}  // namespace aeolyx_engine_lib
