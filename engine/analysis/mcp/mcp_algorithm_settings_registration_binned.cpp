// The registration of the MCP algorithm settings of the binned methods (the
// matrix and the piecewise-linear fit) for polymorphic archiving; the
// fitted lines' are in mcp_algorithm_settings_registration.cpp.

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/polymorphic.hpp>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/archive_text.h"

CEREAL_REGISTER_TYPE_WITH_NAME(aeolyx_engine_lib::CMCPAlgorithmSettingsMatrix,
                               "aeolyx_engine_lib::CMCPAlgorithmSettingsMatrix")
CEREAL_REGISTER_POLYMORPHIC_RELATION(aeolyx_engine_lib::CMCPAlgorithmSettings,
                                     aeolyx_engine_lib::CMCPAlgorithmSettingsMatrix)
CEREAL_REGISTER_TYPE_WITH_NAME(aeolyx_engine_lib::CMCPAlgorithmSettingsPiecewiseLinear,
                               "aeolyx_engine_lib::CMCPAlgorithmSettingsPiecewiseLinear")
CEREAL_REGISTER_POLYMORPHIC_RELATION(aeolyx_engine_lib::CMCPAlgorithmSettings,
                                     aeolyx_engine_lib::CMCPAlgorithmSettingsPiecewiseLinear)

CEREAL_REGISTER_DYNAMIC_INIT(aeolyx_mcp_binned_settings)
