/*
 * Fills the current append settings from one older record: first the answers to each kind of
 * conflict, then the links that pair appended columns with master columns. The conflict part
 * overwrites what the settings held, while links are added behind those already there, so a second
 * call with the same settings object repeats them. Choices and positions from the record are
 * range-checked before use.
 */
#include "engine/io/workbookfiles/legacy_append_settings_conversion.h"

#include <algorithm>
#include <cstdint>

#include "engine/io/workbookfiles/legacy/legacy_append_settings.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/model/append/append_settings.h"

namespace aeolyx_engine_lib {
namespace {

// The older choice counted from `first`, or `otherwise` beyond `last`.
template <class E>
E OptionFrom(std::int32_t choice, E first, E last, E otherwise) {
  // The sum is taken in 64 bits because a damaged choice near the 32-bit limit would overflow an
  // int32. With first 1 and last 3, choice 1 gives 3 - 1 = 2, choice 3 gives 4 and falls back, and
  // so does a negative choice.
  const std::int64_t code = std::int64_t{static_cast<std::int32_t>(first)} + choice;
  return code >= static_cast<std::int32_t>(first) && code <= static_cast<std::int32_t>(last) ? static_cast<E>(code)
                                                                                            : otherwise;
}

}  // namespace

void ConvertLegacyAppendSettings(const LegacyFileOpen::SLegacyAppendSettings& legacy,
                                 const std::vector<std::string>& masterColumnIDs,
                                 const std::vector<std::string>* appendedColumnIDs, SAeolyxAppendSettings& settings) {
  SAppendConflictResolutionSettings& conflicts = settings.m_conflictResolutionSettings;
  const SConflictResolutionOptionBasic stop{EConflictResolutionOption::STOP_AND_REPORT_ERROR, true};
  conflicts.m_datasetProperties = stop;
  conflicts.m_dataColumnRoster = SConflictResolutionOptionColumnRoster{true, false, true};
  conflicts.m_dataColumnProperties = stop;
  // The older choices count from the first option after "stop". A choice
  // beyond the options (a damaged record) keeps the cautious default: a
  // conflict stops the append, and flagged segments move with the data.
  conflicts.m_timeSeriesData.m_eOption = OptionFrom(legacy.m_iFirst, ETimeSeriesDataConflictOption::USE_MASTER,
                                                    ETimeSeriesDataConflictOption::USE_APPENDED,
                                                    ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR);
  conflicts.m_timeSeriesData.m_eFlaggedSegmentsOption =
      OptionFrom(legacy.m_iSecond, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA,
                 EFlaggedSegmentsConflictOption::USE_APPENDED, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA);
  conflicts.m_timeSeriesData.m_bWarnIfConflictResolved = true;
  conflicts.m_flagProperties = stop;

  // The numbers and the labels are parallel lists; if their lengths differ, the surplus of the
  // longer one is ignored.
  const std::size_t entries = std::min(legacy.m_aiNumbers.size(), legacy.m_asTexts.size());
  for (std::size_t i = 0; i < entries; ++i) {
    std::string appended = std::to_string(i);
    if (appendedColumnIDs != nullptr) {
      if (i >= appendedColumnIDs->size()) {
        continue;
      }
      appended = (*appendedColumnIDs)[i];
    }
    const std::int32_t position = legacy.m_aiNumbers[i];
    std::string master;
    if (position >= 0 && static_cast<std::size_t>(position) < masterColumnIDs.size()) {
      master = masterColumnIDs[static_cast<std::size_t>(position)];
    } else if (position == -1) {
      master = MakeImportedID(legacy.m_asTexts[i]);
      if (master.empty()) {
        // Entry 4 with position -1 and a label that yields no ID is linked to "Column 4".
        master = "Column " + std::to_string(i);
      }
    }
    // A position below -1 or past the master list leaves the master ID empty, and the link is
    // still added.
    settings.m_aDataColumnLinks.emplace_back(appended, master);
  }
}

}  // namespace aeolyx_engine_lib
