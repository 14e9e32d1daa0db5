#pragma once
// The settings panel of each MCP method that has one, by the method.

#include <cstdint>
#include <memory>

#include "ui/longterm/dlg_mcp_algorithm_settings.h"

namespace ui {

// The panel of the algorithm's kind; null for a kind without one.
std::shared_ptr<CDlgMCPAlgorithmSettings> CreateMCPSettingsPanel(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                 std::int64_t adjustmentID,
                                                                 aeolyx_engine_lib::CMCPAlgorithm& algorithm,
                                                                 QWidget* pParent);

}  // namespace ui
