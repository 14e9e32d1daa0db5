// The append of one appended column into its master column.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/model/append/append_result.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "platform/debug_output.h"

namespace aeolyx_engine_lib {
namespace {

// Unit texts count only when both codes are 0: code 0 with "counts" differs from code 0 with "V",
// while two columns with the same nonzero code match whatever their texts say.
bool HaveEqualProperties(const CDataColumn& a, const CDataColumn& b) {
  return a.GetProperties() == b.GetProperties() && a.GetType() == b.GetType() && a.GetSubtype() == b.GetSubtype() &&
         a.GetUnits().m_iUnits == b.GetUnits().m_iUnits && (a.GetUnits().m_iUnits != 0 || a.GetUnits().m_sUnits == b.GetUnits().m_sUnits);
}

}  // namespace

// Merges the values first and then settles type, subtype, units and the other properties by an
// option of their own. The second part acts only on a COLUMN_PROPERTIES discrepancy that stands in
// the result once the merge is done. Without one, differing properties are passed over in silence.
void CDataColumnChangerForAppend::AppendColumn(const CDataColumn& appended, const SAeolyxAppendSettings& settings,
                                               const DatabasePermissions& permissions, const CSegmentChain& overlap,
                                               const CSegmentChain& newSteps, const CDataFrame& appendedFrame,
                                               CAppendResult& result) {
  CDataColumn& master = *m_pColumn;
  // A permission that is on lets the change pass without counting as a
  // change of what the database holds.
  const std::vector<bool> unchanged(permissions.begin(), permissions.end());
  master.MergeAppendedData(appended, settings.m_conflictResolutionSettings.m_timeSeriesData, unchanged, appendedFrame,
                           overlap, newSteps, result);
  const SConflictResolutionOptionBasic& option = settings.m_conflictResolutionSettings.m_dataColumnProperties;
  if ((option.m_eOption == EConflictResolutionOption::USE_MASTER && !option.m_bWarnIfConflictResolved) ||
      HaveEqualProperties(master, appended)) {
    return;
  }
  const auto& all = result.m_discrepancies.GetDiscrepancies();
  const bool found = std::any_of(all.begin(), all.end(), [&master](const CDiscrepancy& d) {
    return d.m_eKind == CDiscrepancy::COLUMN_PROPERTIES && d.m_sObject == master.GetID();
  });
  if (!found) {
    return;
  }
  if (option.m_eOption == EConflictResolutionOption::USE_MASTER) {
    // The early return has already taken out the silent case, so m_bWarnIfConflictResolved is on
    // here.
    result.AddWarning("WARNING_COLUMN_PROPERTIES_CONFLICT_APPENDED_IGNORED", master.GetID());
  } else if (option.m_eOption == EConflictResolutionOption::USE_APPENDED) {
    if (option.m_bWarnIfConflictResolved) {
      result.AddWarning("WARNING_COLUMN_PROPERTIES_CONFLICT_MASTER_OVERWRITTEN", master.GetID());
    }
    // The overwrite goes ahead even when the permission is off; the flag only reports it in the
    // result.
    if (!permissions[DATABASE_SWITCH_COLUMN_PROPERTIES]) {
      result.m_bExceedsDatabasePermissions = true;
    }
    // These are the four parts that HaveEqualProperties compares, so the two columns match
    // afterwards.
    master.GetPropertiesForWriting(WriteKey()) = appended.GetProperties();
    master.GetTypeForWriting(WriteKey()) = appended.GetType();
    master.GetSubtypeForWriting(WriteKey()) = appended.GetSubtype();
    master.GetUnitsForWriting(WriteKey()) = appended.GetUnits();
    // Comes last, because a cache cleared between the writes could be filled again from a
    // half-changed column.
    master.ClearCache(0);
  } else {
    // Reached with any option but the two above: the master keeps its properties and no warning is
    // added.
    platform::WriteDebugOutput("We're ignoring a column property discrepancy that wasn't counted as a conflict\n");
  }
}

}  // namespace aeolyx_engine_lib
