// Registers the speed-sort MCP algorithm's settings for polymorphic
// archiving: an algorithm stores its settings through a pointer to the
// base, so the archives name the class before its fields. Each
// registration instantiates the bindings of every archive (seconds of
// compiling each), so every class is registered in a unit of its own
// (mcp_algorithm_settings_registration*.cpp), which the stored forms force
// in.

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/polymorphic.hpp>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/archives/archive_text.h"

CEREAL_REGISTER_TYPE_WITH_NAME(aeolyx_engine_lib::CMCPAlgorithmSettingsSpeedSort,
                               "aeolyx_engine_lib::CMCPAlgorithmSettingsSpeedSort")
CEREAL_REGISTER_POLYMORPHIC_RELATION(aeolyx_engine_lib::CMCPAlgorithmSettings,
                                     aeolyx_engine_lib::CMCPAlgorithmSettingsSpeedSort)

CEREAL_REGISTER_DYNAMIC_INIT(aeolyx_mcp_speed_sort_settings)
