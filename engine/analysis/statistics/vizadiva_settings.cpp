#include "engine/analysis/statistics/vizadiva_settings.h"

namespace aeolyx_engine_lib {

CVizadivaSettings::~CVizadivaSettings() = default;

}  // namespace aeolyx_engine_lib
