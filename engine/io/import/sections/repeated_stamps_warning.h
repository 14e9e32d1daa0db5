#pragma once
// The import's words for stamps the file gives more than once: how many,
// the first of them and what the repeated-stamp setting made of them.

#include <string_view>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/sections/file_time_series_section.h"

namespace aeolyx_engine_lib {

// `mergedNoun` names what was merged into the stamps: the rows of a text
// file, the records of a binary one.
callbacks::general_exception MakeRepeatedStampsWarning(const SFileTimeSeriesSection::SRepeatedStamps& repeated,
                                                       std::string_view mergedNoun = "row");

}  // namespace aeolyx_engine_lib
