/*
 * Lists what stands between a master data frame and one to be appended to it, without changing
 * either. The checks run one after the other and add their findings to one shared discrepancy
 * list, while notable ones also go to the receiver as status messages. Column links drive the
 * overlap and property checks, and the columns that were really compared decide which flags are
 * looked at. The links come from the append settings or, if these hold none, are generated from
 * the two frames.
 */
#include "engine/editing/modifications/append/append_comparison.h"

#include <cstdlib>
#include <set>

#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/append/append_links.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kDataset = "Dataset";
// Kind of the overlap discrepancies: time-series data.
constexpr std::int32_t kTimeSeriesData = 4;

// The offset as an ISO suffix, UTC written out; empty without a zone.
std::string GetZoneText(const SDateTime& value) {
  const std::string text = date_time_functions::GetISO8601OffsetText(value.m_oiUTCOffsetMinutes);
  return text == "Z" ? "UTC" : text;
}

void CompareTimeSteps(const CDataFrame& master, const CDataFrame& appended, CDiscrepancyList& list,
                      const callbacks::CCallbackTransmitter& status) {
  // A frame without time steps has no grid to disagree with, so nothing is listed.
  if (master.GetNumberOfTimeSteps() < 1 || appended.GetNumberOfTimeSteps() < 1) {
    return;
  }
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  // Phase is compared only between equal steps. One stamp is then enough: if the appended start
  // lies on the master's grid, every later stamp does too.
  if (master.GetTimeStep() == appended.GetTimeStep()) {
    // A grid without a step has no phase; the grid functions refuse it.
    if (master.GetTimeStep() > 0 && !date_time_functions::IsOnTimeGrid(master, appended.GetStart())) {
      const SDateTime nearest = date_time_functions::RoundToNearestTimeStamp(master, appended.GetStart());
      // The start may lie on either side of the nearest grid stamp. With ten-minute steps from
      // 00:00, a start at 00:07 is nearest to 00:10, and the difference is shown as 3 minutes
      // without a sign.
      const std::int64_t ticks = std::llabs(date_time_functions::GetDifference(appended.GetStart(), nearest));
      // The factor of 100 brings ticks to the unit that the step durations below reach with
      // microseconds times 1000, which is nanoseconds.
      list.AddDiscrepancy(CDiscrepancy::DATASET_PROPERTIES, kDataset, "Time step phase", std::string(),
                          preferences.FormatDuration(ticks * 100, '\0', false), CDiscrepancy::UNRESOLVABLE);
      status.ReportStatus("Encountered unresolvable time step phase discrepancy");
    }
    return;
  }
  // Steps are microseconds.
  list.AddDiscrepancy(CDiscrepancy::DATASET_PROPERTIES, kDataset, "Time step",
                      preferences.FormatDuration(master.GetTimeStep() * 1000, ' ', false),
                      preferences.FormatDuration(appended.GetTimeStep() * 1000, ' ', false),
                      CDiscrepancy::UNRESOLVABLE);
  status.ReportStatus("Encountered unresolvable time step duration discrepancy");
}

void CompareOverlap(const CDataFrame& master, const CDataFrame& appended, const std::vector<SDataColumnLink>& links,
                    CDiscrepancyList& list) {
  // A copy of the master's range, narrowed below to the part both frames cover.
  CDateRange overlap = master.GetDateRange();
  const CDateRange appendedRange = appended.GetDateRange();
  // Tested before the intersection, so that only ranges with a common part are intersected.
  if (!date_time_functions::DoTimeSpansOverlap(overlap, appendedRange)) {
    return;
  }
  overlap.Intersect(appendedRange, true);
  // The text is the same for all links, because the overlap is that of the frames and not of
  // single columns.
  const std::string text = date_time_functions::GetDurationText(overlap) + " of overlap";
  for (const SDataColumnLink& link : links) {
    // A link without a master column has no existing data to collide with. For the others the date
    // ranges alone decide: the conflict is listed without looking at the values, even if both
    // columns agree.
    if (!link.m_idMasterColumn.empty()) {
      list.AddDiscrepancy(kTimeSeriesData, link.m_idMasterColumn, text, link.m_idMasterColumn,
                          link.m_idAppendedColumn, CDiscrepancy::CONFLICT);
    }
  }
}

// The appended columns whose properties were compared.
std::vector<const CDataColumn*> CompareColumns(const CDataFrame& master, const CDataFrame& appended,
                                               const std::vector<SDataColumnLink>& links, CDiscrepancyList& list,
                                               const callbacks::CCallbackTransmitter& status) {
  std::vector<const CDataColumn*> compared;
  for (const SDataColumnLink& link : links) {
    const CDataColumn* masterColumn = master.FindColumnByID(link.m_idMasterColumn);
    const CDataColumn* appendedColumn = appended.FindColumnByID(link.m_idAppendedColumn);
    if (masterColumn == nullptr || appendedColumn == nullptr) {
      continue;  // the roster check reports it
    }
    // The comparison reports only through the list, so a changed count is how a conflict is
    // noticed here and for the flags below.
    const std::size_t before = list.GetCount();
    masterColumn->GetSpy().CompareColumnProperties(*appendedColumn, links, list);
    // Added with or without conflicts, since the flags of every linked pair have to be checked.
    compared.push_back(appendedColumn);
    if (list.GetCount() != before) {
      status.ReportStatus("Appended column `" + link.m_idAppendedColumn + "` had property conflicts");
    }
  }
  return compared;
}

void CompareFlags(const CDataFrame& master, const CDataFrame& appended, const std::vector<const CDataColumn*>& columns,
                  CDiscrepancyList& list, const callbacks::CCallbackTransmitter& status) {
  // A set, so that a flag found several times in the columns is compared once, and the flags are
  // reported in the order of their IDs.
  std::set<std::string> flagIDs;
  for (const CFlag& flag : appended.GetFlagManager().GetFlagsInColumns(columns, false)) {
    flagIDs.insert(flag.m_sFlagID);
  }
  for (const std::string& id : flagIDs) {
    const CFlag* masterFlag = master.GetFlagManager().FindFlag(id);
    if (masterFlag == nullptr) {
      list.AddNewFlag("Flags", "New flag");
      status.ReportStatus("The `" + id + "` did not appear in the master dataset");
      // A flag unknown to the master has no counterpart whose properties could differ.
      continue;
    }
    const CFlag* appendedFlag = appended.GetFlagManager().FindFlag(id);
    const std::size_t before = list.GetCount();
    // The ID comes from the flagged columns; if the appended frame's manager has no flag of that
    // ID, a default one is compared in its place.
    masterFlag->FindDiscrepancies(appendedFlag != nullptr ? *appendedFlag : CFlag(), list);
    if (list.GetCount() != before) {
      status.ReportStatus("Flag `" + id + "` had property conflicts");
    }
  }
}

}  // namespace

// The list is added to and not emptied first, so entries the caller already has in it stay.
void CompareForAppend(const CDataFrame& master, const CDataFrame& appended, const std::vector<SDataColumnLink>& links,
                      CDiscrepancyList& list, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  callbacks::CCallbackTransmitter status;
  status.SetCallbackReceiver(receiver);

  CompareTimeSteps(master, appended, list, status);
  const SDateTime& masterDate = master.GetReferenceDate();
  const SDateTime& appendedDate = appended.GetReferenceDate();
  // A zone given on one side only counts as a difference too, and its missing counterpart is shown
  // as empty text. Unlike a differing time step, this is listed as a conflict and not as
  // unresolvable.
  if (masterDate.m_oiUTCOffsetMinutes != appendedDate.m_oiUTCOffsetMinutes) {
    list.AddDiscrepancy(CDiscrepancy::DATASET_PROPERTIES, kDataset, "Time zone", GetZoneText(masterDate),
                        GetZoneText(appendedDate), CDiscrepancy::CONFLICT);
  }
  master.GetMetadata().CompareTo(appended.GetMetadata(), list);
  CompareOverlap(master, appended, links, list);
  // Takes the appended frame first, the reverse of the calls around it. It must stay in the
  // sequence because CompareColumns passes over links whose columns are not found.
  list.CheckColumnLinks(appended, &master, links);
  // Has to run before CompareFlags, which needs the columns it returns.
  const std::vector<const CDataColumn*> compared = CompareColumns(master, appended, links, list, status);
  CompareFlags(master, appended, compared, list, status);
  list.m_bSwitch = true;
}

// The appended frame comes first here, while CompareForAppend takes the master first; both have
// the same type, so the compiler does not notice a swap.
std::vector<SDataColumnLink> GetAppendLinks(const CDataFrame& appended, const CDataFrame& master,
                                            const SAeolyxAppendSettings& settings) {
  // Links in the settings are returned as they are and not completed with generated ones: a single
  // link there turns the automatic linking off.
  if (!settings.m_aDataColumnLinks.empty()) {
    return settings.m_aDataColumnLinks;
  }
  // Generation works on fresh settings, so the caller's stay untouched and only the one roster
  // option copied below carries over from them.
  SAeolyxAppendSettings generated;
  generated.m_conflictResolutionSettings.m_dataColumnRoster.m_bLetAutogeneratedLinksAddMasterDataColumns =
      settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bLetAutogeneratedLinksAddMasterDataColumns;
  AppendColumnLinksAutomatically(appended, &master, generated, 0);
  // The generated links are read from the links in use, not from the list that was tested above.
  return generated.m_aLinksInUse;
}

}  // namespace aeolyx_engine_lib
