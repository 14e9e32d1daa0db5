/*
 * Turns a reader's tally of repeated stamps into one warning with severity argument 1: a message
 * key for what was done with them and an English detail text with the counts.
 */
#include "engine/vocabulary/import/repeated_stamps_warning.h"

#include <string>

#include "engine/foundation/dates/date_time_text.h"

namespace aeolyx_engine_lib {

callbacks::general_exception MakeRepeatedStampsWarning(const SRepeatedStamps& repeated,
                                                       std::string_view mergedNoun) {
  const char* key = "WARNING_IMPORT_REPEATED_TIME_STAMPS_AVERAGED";
  // Re-spacing is tested first because it merges no row, whatever m_eDone holds. A setting other
  // than first or last, UNSPECIFIED included, keeps the averaged key.
  if (repeated.m_bRespaced) {
    key = "WARNING_IMPORT_REPEATED_TIME_STAMPS_RESPACED";
  } else if (repeated.m_eDone == ERepeatedTimestamps::USE_FIRST) {
    key = "WARNING_IMPORT_REPEATED_TIME_STAMPS_FIRST_KEPT";
  } else if (repeated.m_eDone == ERepeatedTimestamps::USE_LAST) {
    key = "WARNING_IMPORT_REPEATED_TIME_STAMPS_LAST_KEPT";
  }
  const std::string noun(mergedNoun);
  const std::size_t rows = repeated.m_bRespaced ? repeated.m_nRowsMoved : repeated.m_nRowsMerged;
  // Two stamps and one merged row read "2 time stamps repeated, ...; 1 row merged into them"; the
  // plural only adds an "s".
  const std::string detail =
      std::to_string(repeated.m_nStamps) + (repeated.m_nStamps == 1 ? " time stamp" : " time stamps") +
      " repeated, the first " + date_time_functions::FormatWithPattern(repeated.m_iFirstTicks, "%Y-%m-%d %H:%M:%S") +
      "; " + std::to_string(rows) + " " + noun + (rows == 1 ? "" : "s") +
      (repeated.m_bRespaced ? " re-spaced onto the regular series of time steps" : " merged into them");
  return {key, detail, 1};
}

}  // namespace aeolyx_engine_lib
