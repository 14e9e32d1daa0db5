#include "engine/editing/mcp_algorithms/mcp_outputs.h"

#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

CMCPOutputs::CMCPOutputs() = default;

CMCPOutputs::~CMCPOutputs() = default;

void CMCPOutputs::Invalidate() {
  m_bStatisticsOutOfDate = true;
  m_pExtendedDataset.reset();
}

}  // namespace aeolyx_engine_lib
