#pragma once
// The import's words for stamps the file gives more than once: how many,
// the first of them and what the repeated-stamp setting made of them.

#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/sections/file_time_series_section.h"

namespace aeolyx_engine_lib {

callbacks::general_exception MakeRepeatedStampsWarning(const SFileTimeSeriesSection::SRepeatedStamps& repeated);

}  // namespace aeolyx_engine_lib
