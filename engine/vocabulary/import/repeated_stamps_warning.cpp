#include "engine/vocabulary/import/repeated_stamps_warning.h"

#include <string>

#include "engine/foundation/dates/date_time_text.h"

namespace aeolyx_engine_lib {

callbacks::general_exception MakeRepeatedStampsWarning(const SRepeatedStamps& repeated,
                                                       std::string_view mergedNoun) {
  const char* key = "WARNING_IMPORT_REPEATED_TIME_STAMPS_AVERAGED";
  if (repeated.m_eDone == ERepeatedTimestamps::USE_FIRST) {
    key = "WARNING_IMPORT_REPEATED_TIME_STAMPS_FIRST_KEPT";
  } else if (repeated.m_eDone == ERepeatedTimestamps::USE_LAST) {
    key = "WARNING_IMPORT_REPEATED_TIME_STAMPS_LAST_KEPT";
  }
  const std::string detail =
      std::to_string(repeated.m_nStamps) + (repeated.m_nStamps == 1 ? " time stamp" : " time stamps") +
      " repeated, the first " + date_time_functions::FormatWithPattern(repeated.m_iFirstTicks, "%Y-%m-%d %H:%M:%S") +
      "; " + std::to_string(repeated.m_nRowsMerged) + " " + std::string(mergedNoun) +
      (repeated.m_nRowsMerged == 1 ? "" : "s") + " merged into them";
  return {key, detail, 1};
}

}  // namespace aeolyx_engine_lib
