// The append of a frame to a complete changer's frame, the master: the
// conflict decisions, the merge of dataset properties, time zones and
// flags, the linked columns, new master columns and the growth of the
// time axis.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/append/append_comparison.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/model/append/append_result.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "platform/debug_output.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kDataset = "Dataset";

// Puts tabs between the IDs, so {"A", "B"} gives "A\tB" and an empty list gives an empty string.
// The separator depends on the text gathered so far, so empty IDs at the front leave no tab.
std::string JoinWithTabs(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) {
    text += (text.empty() ? "" : "\t") + id;
  }
  return text;
}

// A warning about a dataset: without a dataset it carries no detail.
void AddDatasetWarning(CAppendResult& result, const char* key, const CDataFrame& frame) {
  result.AddWarning(key, frame.GetDataset() != nullptr ? frame.GetDataset()->m_sDatasetID : std::string());
}

// True when a conflict over the dataset itself was found and then settled by one of the resolution
// options. The range test relies on the resolved states lying next to each other, from
// RESOLVED_LHS to RESOLVED_OTHER; a new state placed between them would count as resolved.
bool HasResolvedDatasetDiscrepancy(const CDiscrepancyList& list) {
  return std::any_of(list.GetDiscrepancies().begin(), list.GetDiscrepancies().end(), [](const CDiscrepancy& d) {
    return d.m_eKind == CDiscrepancy::DATASET_PROPERTIES && d.m_sObject == kDataset &&
           d.m_eState >= CDiscrepancy::RESOLVED_LHS && d.m_eState <= CDiscrepancy::RESOLVED_OTHER;
  });
}

// Compares optional offsets: two absent offsets are equal, but an absent offset differs from an
// offset of 0.
bool HaveEqualZones(const SDateTime& a, const SDateTime& b) { return a.m_oiUTCOffsetMinutes == b.m_oiUTCOffsetMinutes; }

// The whole steps (rounded toward zero) from the frame's edge to the date,
// the date read in the edge's zone; negative for a date before the edge.
// A step of 0 or less throws std::runtime_error.
std::int64_t WholeStepsFrom(const SDateTime& edge, const SDateTime& date, std::int64_t step) {
  SDateTime inZone = date;
  // Both tick counts must be read in one zone before they are subtracted. With an edge at 00:40
  // UTC, 02:00 at +01:00 becomes 01:00, which is 20 minutes or two ten-minute steps away.
  date_time_functions::ConvertToTimeZoneOf(inZone, edge);
  return date_time_functions::GetTimeStepsAndRemainder(inZone.GetTicks() - edge.GetTicks(), step).m_iSteps;
}

// Every column's dated records and the frame's start move into the zone;
// the instants stay.
void ConvertFrameToZone(CDataFrame& frame, const SDateTime& zone) {
  // A copy, because the columns need the old start together with the new one while the frame's own
  // start is about to be replaced.
  const SDateTime oldStart = frame.GetReferenceDate();
  SDateTime newStart = oldStart;
  date_time_functions::ConvertToTimeZoneOf(newStart, zone);
  for (CDataColumn* column : frame.GetColumns()) {
    column->ChangeStart(oldStart, newStart);
  }
  // The qualified call sets the start and step through the base class, after the columns have
  // moved. The step length stays as it was, and the cache goes because it was built with the old
  // start.
  frame.CTimeContext::SetTimeContext(CTimeContext(newStart, frame.GetTimeStep()));
  frame.ClearCache(0);
}

}  // namespace

// Runs the append in a fixed order: compare, resolve, merge the metadata, grow the time axis,
// merge flags, fill linked columns, add new columns. A conflict that blocks returns before the
// master is touched. A permission that is off does not stop a step here; it is recorded in
// m_bExceedsDatabasePermissions for the caller to act on. The links in the settings are working
// state: their m_bFlag and, for new columns, their master IDs are rewritten.
void CDataFrameChangerComplete::AppendDataFrame(const CDataFrame& appendedFrame, SAeolyxAppendSettings& settings,
                                                const DatabasePermissions& permissions, CAppendResult& result) {
  result.Reset();
  CDiscrepancyList& discrepancies = result.m_discrepancies;
  CompareForAppend(*m_pDataFrame, appendedFrame, settings.m_aLinksInUse, discrepancies, GetReceiver());
  const SAppendConflictResolutionSettings& options = settings.m_conflictResolutionSettings;
  // Has to come before GetUnresolved, since the chosen options decide which discrepancies still
  // count as unresolved.
  discrepancies.ApplyResolutions(options);
  const bool blocked = !discrepancies.GetUnresolved().IsEmpty();
  const std::vector<std::string> missingLinks = discrepancies.GetSurplusColumnIDs();
  const std::vector<std::string> extraLinks = discrepancies.GetUnlinkedAppendColumnIDs();
  const bool perfectLinks = options.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks;
  // Missing or extra links block the append only when perfect links are required. Otherwise they
  // lead at most to the warnings below, and the append goes on.
  if (blocked || (perfectLinks && (!missingLinks.empty() || !extraLinks.empty()))) {
    ReportBlockingDiscrepancies(settings, result);
    return;
  }
  if (options.m_dataColumnRoster.m_bWarnIfImperfectLinks) {
    if (!missingLinks.empty()) {
      result.AddWarning("WARNING_APPEND_COLUMN_ROSTER_CONFLICT_MISSING_LINKS", JoinWithTabs(missingLinks));
    }
    if (!extraLinks.empty()) {
      result.AddWarning("WARNING_APPEND_COLUMN_ROSTER_CONFLICT_EXTRA_LINKS", JoinWithTabs(extraLinks));
    }
  }
  // The merge may point this at a converted copy held by the unique_ptr below, so everything after
  // the merge must read through this pointer and not through appendedFrame.
  const CDataFrame* appended = &appendedFrame;
  std::unique_ptr<CDataFrame> converted;
  if (!MergeDataFrameMetaData(appended, converted, settings, permissions, result)) {
    return;
  }

  // The three periods on the master's grid before it grows: the master's
  // own steps, those both frames cover, and those only the appended covers.
  CDataFrame& master = *m_pDataFrame;
  const CSegmentChain masterSpan(master, CSegment(0, master.GetNumberOfTimeSteps() - 1));
  // Negative when the appended frame starts first. With a master of 10 steps and an appended frame
  // of 15 steps that starts 3 steps earlier, the offset is -3 and the appended span is -3 to 11.
  // The overlap is then 0 to 9, and the new steps are -3 to -1 and 10 to 11.
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(*appended, master);
  const CSegmentChain appendedSpan(master, CSegment(offset, offset + appended->GetNumberOfTimeSteps() - 1));
  CSegmentChain overlap = masterSpan;
  overlap.And(appendedSpan);
  CSegmentChain newSteps = appendedSpan;
  newSteps.Not(masterSpan);

  if (date_time_functions::IsBefore(appended->GetStart(), master.GetStart())) {
    ExtendToStartDate(appended->GetStart());
    if (!permissions[DATABASE_SWITCH_TIME_STEPS_ADDED]) {
      result.m_bExceedsDatabasePermissions = true;
    }
  }
  if (date_time_functions::IsBefore(master.GetEnd(), appended->GetEnd())) {
    ExtendToEndDate(appended->GetEnd());
    if (!permissions[DATABASE_SWITCH_TIME_STEPS_ADDED]) {
      result.m_bExceedsDatabasePermissions = true;
    }
  }
  // Steps inserted at the start shift every index of the master, so both chains move to the new
  // reference date. After 3 inserted steps an overlap of 0 to 9 reads 3 to 12, and new steps of -3
  // to -1 read 0 to 2.
  overlap.SetReferenceDate(master.GetReferenceDate());
  newSteps.SetReferenceDate(master.GetReferenceDate());

  // The merge works on a copy of the master's flags, so a failed or cancelled merge leaves the
  // master's flag definitions as they were.
  CFlagManager flags(&master);
  flags = master.GetFlagManager();
  flags.MergeFlagsForAppend(appended->GetFlagManager(), permissions[DATABASE_SWITCH_FLAG_DEFINITIONS], options.m_flagProperties,
                            result);
  if (result.m_eStatus == RESULT_STATUS_CANCELLED || result.m_eStatus == RESULT_STATUS_FAILED) {
    return;
  }
  master.GetFlagManagerForWriting(WriteKey()) = flags;

  for (SDataColumnLink& link : settings.m_aLinksInUse) {
    // From here on m_bFlag means that a link needs no more work. A link without a master ID, or
    // whose appended column does not exist, is done from the start.
    link.m_bFlag = link.m_idMasterColumn.empty() || appended->FindColumnByID(link.m_idAppendedColumn) == nullptr;
  }
  AppendLinkedColumns(settings, permissions, overlap, newSteps, true, *appended, result);
  AppendLinkedColumns(settings, permissions, overlap, newSteps, false, *appended, result);
  if (result.m_eStatus == RESULT_STATUS_CANCELLED || result.m_eStatus == RESULT_STATUS_FAILED) {
    return;
  }
  // Links still open are those the two passes skipped: the master column does not exist, or one of
  // the two columns is calculated. Each of them asks for a new master column.
  const bool unused = std::any_of(settings.m_aLinksInUse.begin(), settings.m_aLinksInUse.end(),
                                  [](const SDataColumnLink& link) { return !link.m_bFlag; });
  if (unused) {
    AddMasterColumnsForUnusedLinks(*appended, settings, permissions[DATABASE_SWITCH_NEW_COLUMNS], result);
  }
  // The merge counts as a change of the master only what a permission
  // that is off forbids.
  if (result.m_bMasterChanged) {
    result.m_bExceedsDatabasePermissions = true;
  }
}

// Turns the conflicts that stopped the append into one error. The order is the priority:
// unresolvable conflicts, then column links if perfect links are required, then unresolved
// conflicts by kind. The first match sets the error and returns, so later problems do not replace
// it.
void CDataFrameChangerComplete::ReportBlockingDiscrepancies(const SAeolyxAppendSettings& settings,
                                                            CAppendResult& result) const {
  const CDiscrepancyList& discrepancies = result.m_discrepancies;
  const CDiscrepancyList unresolvable = discrepancies.GetUnresolvable();
  if (!unresolvable.IsEmpty()) {
    const std::string text = "There were unresolvable conflicts: " + CDiscrepancyList::DescribeEntries(unresolvable);
    ReportStatus(text);
    result.SetError("ERROR_APPEND_CONFLICT_RESOLUTION_ERROR", text);
    return;
  }
  if (settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks) {
    const std::map<std::int32_t, CDiscrepancyList> kinds = discrepancies.GroupByKind();
    if (const auto roster = kinds.find(CDiscrepancy::COLUMN_ROSTER); roster != kinds.end()) {
      ReportStatus("There were column roster problems: " + CDiscrepancyList::DescribeEntries(roster->second));
    }
    const std::vector<std::string> missing = discrepancies.GetSurplusColumnIDs();
    const std::vector<std::string> extra = discrepancies.GetUnlinkedAppendColumnIDs();
    // Checked before the extra links, so when both lists have entries the error names the missing
    // links.
    if (!missing.empty()) {
      result.SetError("ERROR_APPEND_COLUMN_ROSTER_CONFLICT_MISSING_LINKS", JoinWithTabs(missing));
      return;
    }
    if (!extra.empty()) {
      result.SetError("ERROR_APPEND_COLUMN_ROSTER_CONFLICT_EXTRA_LINKS", JoinWithTabs(extra));
      return;
    }
  }
  const CDiscrepancyList unresolved = discrepancies.GetUnresolved();
  if (!unresolved.IsEmpty()) {
    ReportStatus("There were unresolved conflicts: " + CDiscrepancyList::DescribeEntries(unresolved));
    // The first kind that applies, in this order, names the error.
    static constexpr std::pair<std::int32_t, const char*> kErrors[] = {
        {CDiscrepancy::DATASET_PROPERTIES, "ERROR_APPEND_DATASET_PROPERTY_CONFLICT"},
        {CDiscrepancy::COLUMN_PROPERTIES, "ERROR_APPEND_COLUMN_PROPERTY_CONFLICT"},
        {CDiscrepancy::FLAG_PROPERTIES, "ERROR_APPEND_FLAG_PROPERTY_CONFLICT"},
        {4, "ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED"}};
    // Goes through the kinds in table order, not in the order of the discrepancies. If a flag
    // conflict is listed before a column conflict, the error still names the column properties.
    for (const auto& error : kErrors) {
      const std::vector<CDiscrepancy>& entries = unresolved.GetDiscrepancies();
      const bool found = std::any_of(entries.begin(), entries.end(),
                                     [&error](const CDiscrepancy& d) { return d.m_eKind == error.first; });
      if (found) {
        result.SetError(error.second, std::string());
        return;
      }
    }
  }
  // Reached when the append was blocked but no case above matched; the full list goes to the
  // status so that the cause can be found.
  ReportStatus(CDiscrepancyList::GetReport(discrepancies));
  result.SetError("ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR", std::string());
}

// Settles dataset properties and time zone by the chosen option. Returns false, with the error
// set, when the append must stop. On true, the appended pointer may have been changed to refer to
// the frame in converted, which the caller has to keep alive for as long as it uses that pointer.
bool CDataFrameChangerComplete::MergeDataFrameMetaData(const CDataFrame*& appended, std::unique_ptr<CDataFrame>& converted,
                                                       const SAeolyxAppendSettings& settings,
                                                       const DatabasePermissions& permissions, CAppendResult& result) {
  CDataFrame& master = *m_pDataFrame;
  const CDiscrepancyList& discrepancies = result.m_discrepancies;
  // A guard on the order of calls: by now AppendDataFrame has compared the frames, applied the
  // resolutions and left on conflicts that block.
  if (!discrepancies.m_bSwitch || !discrepancies.GetUnresolvable().IsEmpty()) {
    ReportStatus("Unexpected unresolvable conflict when entering MergeDataFrameMetaData");
    result.SetError("ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR", std::string());
    return false;
  }
  // Equal frames leave nothing to merge, so no warning is given and no permission is marked as
  // exceeded.
  if (master.GetTimeStep() > 0 && master.IsEqualTo(*appended)) {
    return true;
  }
  if (!date_time_functions::AreTimeContextsCompatible(master, *appended)) {
    ReportStatus("Unexpected conflict in dataset properties");
    result.SetError("ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR", std::string());
    return false;
  }
  const SConflictResolutionOptionBasic& option = settings.m_conflictResolutionSettings.m_datasetProperties;
  const bool zonesDiffer = !HaveEqualZones(master.GetReferenceDate(), appended->GetReferenceDate());
  switch (option.m_eOption) {
    case EConflictResolutionOption::USE_MASTER:
      if (option.m_bWarnIfConflictResolved && HasResolvedDatasetDiscrepancy(discrepancies)) {
        AddDatasetWarning(result, "WARNING_DATASET_PROPERTIES_CONFLICT_APPENDED_IGNORED", master);
      }
      if (zonesDiffer) {
        // The source stays as the caller gave it: a copy takes the zone.
        converted = std::make_unique<CDataFrame>();
        ReadSnapshot(WriteSnapshot(*appended, true), *converted);
        // The dataset is set on the copy by hand. The time zone warning below takes its dataset ID
        // from this copy and would carry no detail without one.
        converted->GetDatasetForWriting(WriteKey()) = appended->GetDataset();
        ConvertFrameToZone(*converted, master.GetReferenceDate());
        appended = converted.get();
        if (option.m_bWarnIfConflictResolved) {
          AddDatasetWarning(result, "WARNING_TIMEZONE_CONFLICT_APPENDED_CHANGED", *appended);
        }
      }
      break;
    case EConflictResolutionOption::USE_APPENDED:
      // Checked before it is known whether the metadata differs, so with this permission off,
      // choosing USE_APPENDED marks the result for frames that are not equal even if nothing is
      // overwritten below.
      if (!permissions[DATABASE_SWITCH_DATASET_PROPERTIES]) {
        result.m_bExceedsDatabasePermissions = true;
      }
      if (zonesDiffer) {
        // The master itself changes zone here, before AppendDataFrame builds its spans and
        // compares the edges of the two frames.
        ConvertFrameToZone(master, appended->GetReferenceDate());
        if (option.m_bWarnIfConflictResolved) {
          AddDatasetWarning(result, "WARNING_TIMEZONE_CONFLICT_MASTER_OVERWRITTEN", master);
        }
      }
      if (option.m_bWarnIfConflictResolved && HasResolvedDatasetDiscrepancy(discrepancies)) {
        AddDatasetWarning(result, "WARNING_DATASET_PROPERTIES_CONFLICT_MASTER_OVERWRITTEN", master);
      }
      if (!(master.GetMetadata() == appended->GetMetadata())) {
        master.GetMetadataForWriting(WriteKey()) = appended->GetMetadata();
      }
      break;
    default:
      platform::WriteDebugOutput("We're ignoring a dataset property discrepancy that wasn't counted as a conflict\n");
      break;
  }
  return true;
}

// Inserts the whole steps that fit between the date and the start, and returns how many were
// added. A date 25 minutes before the start gives -2 ten-minute steps, negated to 2, so the new
// start may still lie after the date. Returns 0 for a date at or after the start, for one less
// than a step before it, and when the insertion fails.
std::int64_t CDataFrameChangerComplete::ExtendToStartDate(const SDateTime& date) {
  const std::int64_t steps = -WholeStepsFrom(GetStart(), date, GetTimeStep());
  if (steps <= 0 || !InsertTimeStepsAtStart(static_cast<std::uint64_t>(steps))) {
    return 0;
  }
  m_pDataFrame->ClearCache(0);
  return steps;
}

std::int64_t CDataFrameChangerComplete::ExtendToEndDate(const SDateTime& date) {
  // GetEnd is the edge after the last step: four ten-minute steps from 00:00 end at 00:40. A date
  // equal to the end therefore adds nothing.
  const std::int64_t steps = WholeStepsFrom(m_pDataFrame->GetEnd(), date, GetTimeStep());
  if (steps <= 0) {
    return 0;
  }
  AppendTimeSteps(static_cast<std::uint64_t>(steps));
  m_pDataFrame->ClearCache(0);
  return steps;
}

// Merges the appended values into existing master columns, one pass for mean columns and one for
// all other subtypes. Both chains must already be on the grown master's reference date. Links that
// are skipped keep m_bFlag false, which later leads to a new master column.
void CDataFrameChangerComplete::AppendLinkedColumns(SAeolyxAppendSettings& settings, const DatabasePermissions& permissions,
                                                    const CSegmentChain& overlap, const CSegmentChain& newSteps,
                                                    bool meanPass, const CDataFrame& appended, CAppendResult& result) {
  for (SDataColumnLink& link : settings.m_aLinksInUse) {
    if (IsCancelled()) {
      return;
    }
    const CDataColumn* appendedColumn = appended.FindColumnByID(link.m_idAppendedColumn);
    CDataColumn* masterColumn = m_pDataFrame->FindColumnByID(link.m_idMasterColumn);
    if (link.m_bFlag || appendedColumn == nullptr || appendedColumn->IsCalculated() || masterColumn == nullptr ||
        masterColumn->IsCalculated()) {
      continue;
    }
    if ((appendedColumn->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) != meanPass) {
      continue;
    }
    {
      // Its ending drops the repeated calibration events of the column.
      CDataColumnChangerForAppend changer(*masterColumn);
      changer.AppendColumn(*appendedColumn, settings, permissions, overlap, newSteps, appended, result);
    }
    // Set before the status is checked, so a link whose append failed or was cancelled also counts
    // as handled.
    link.m_bFlag = true;
    if (result.m_eStatus == RESULT_STATUS_CANCELLED || result.m_eStatus == RESULT_STATUS_FAILED) {
      return;
    }
  }
}

// Creates a master column for each link that is still open. Mean columns come first because a
// column with a LINK_TO_MEAN looks for its parent among the links already done; in the other order
// it would find none and be turned into a mean column itself.
void CDataFrameChangerComplete::AddMasterColumnsForUnusedLinks(const CDataFrame& appended, SAeolyxAppendSettings& settings,
                                                               bool mayChangeStructure, CAppendResult& result) {
  MakeRequestedMasterColumnIDsUnique(settings);
  for (const bool meanPass : {true, false}) {
    // By index: adding a column may rename a later link's master ID.
    for (std::size_t i = 0; i < settings.m_aLinksInUse.size(); ++i) {
      SDataColumnLink& link = settings.m_aLinksInUse[i];
      if (link.m_bFlag) {
        continue;
      }
      const CDataColumn* column = appended.FindColumnByID(link.m_idAppendedColumn);
      if (column == nullptr) {
        if (meanPass) {
          result.AddWarning("WARNING_INVALID_COLUMN_LINK_NO_APPEND_COLUMN", link.m_idAppendedColumn);
        }
        continue;
      }
      if ((column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) != meanPass) {
        continue;
      }
      // A copy is needed: adding the column may rewrite the link's master ID, and a reference to
      // it would then show the new ID where the message should give the requested one.
      const std::string requested = link.m_idMasterColumn;
      if (AddMasterColumnFromAppended(*column, requested, settings, mayChangeStructure, result) != nullptr) {
        // Marks success so that dependent columns in the second pass can find this one as their
        // parent. After a nullptr the link stays open, and the other pass does not try it again
        // because the subtype decides the pass.
        settings.m_aLinksInUse[i].m_bFlag = true;
      }
    }
  }
}

// Renames requested IDs that the master already uses. It compares with existing columns only, so
// two links asking for the same free ID both pass here, and the second column gets its unique ID
// when it is added.
void CDataFrameChangerComplete::MakeRequestedMasterColumnIDsUnique(SAeolyxAppendSettings& settings) {
  for (SDataColumnLink& link : settings.m_aLinksInUse) {
    if (link.m_bFlag || m_pDataFrame->IsColumnIDAvailable(link.m_idMasterColumn)) {
      continue;
    }
    const std::string unique = m_pDataFrame->MakeUniqueColumnID(link.m_idMasterColumn);
    const std::string text = "Changed the requested column ID for `" + link.m_idAppendedColumn + "` from `" +
                             link.m_idMasterColumn + "` to `" + unique + "`";
    ReportStatus(text);
    platform::WriteDebugOutput(text + "\n");
    link.m_idMasterColumn = unique;
  }
}

// Builds a plain column from the appended definition and values, and hands it to the master.
// Returns nullptr, with the master's columns unchanged, when its units cannot be made consistent.
// The master must have grown already, since the values are laid out on its present time axis.
CDataColumn* CDataFrameChangerComplete::AddMasterColumnFromAppended(const CDataColumn& appended,
                                                                    const std::string& requestedID,
                                                                    SAeolyxAppendSettings& settings, bool mayChangeStructure,
                                                                    CAppendResult& result) {
  CDataFrame& master = *m_pDataFrame;
  auto column = std::make_unique<CDataColumn>();
  column->CopyDefinitionFrom(appended);
  // Links, expressions, calculator and flagged segments belong to the source column and its frame,
  // so the new column starts without them. A calculated source becomes a plain column that holds a
  // copy of its values. Flags and the link to a mean are rebuilt below.
  column->GetLinksForWriting(WriteKey()).clear();
  column->GetColumnExpressionsForWriting(WriteKey()).clear();
  column->GetCalculatorForWriting(WriteKey()).reset();
  column->GetFlaggedSegmentsForWriting(WriteKey()).Clear();
  column->GetIDForWriting(WriteKey()) = requestedID;
  // The appended values on the master's time axis.
  column->GetValuesForWriting(WriteKey()).assign(master.GetNumberOfTimeSteps(), MissingValue);
  const CDataFrame* appendedFrame = appended.GetDataFrame();
  // Without a frame, or on a time grid that does not match, no position can be worked out and the
  // values all stay missing.
  if (appendedFrame != nullptr && date_time_functions::AreTimeContextsCompatible(master, *appendedFrame)) {
    const std::int64_t offset = date_time_functions::GetTimeStepOffset(*appendedFrame, master);
    const auto size = static_cast<std::int64_t>(master.GetNumberOfTimeSteps());
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(appended.GetValues().size()); ++i) {
      // Values outside the master's axis are dropped. With an offset of 3 and a master of 5 steps,
      // appended values 0 and 1 go to steps 3 and 4, and a third value would fall off.
      if (i + offset >= 0 && i + offset < size) {
        column->GetValuesForWriting(WriteKey())[static_cast<std::size_t>(i + offset)] = appended.GetValues()[static_cast<std::size_t>(i)];
      }
    }
    for (const auto& [flagID, chain] : appended.GetFlaggedSegments().GetChains()) {
      CSegmentChain moved = chain;
      // Shifts the indices to the master's start first; cutting at 0 and at the last step makes
      // sense only on the shifted indices.
      moved.SetReferenceDate(master.GetReferenceDate());
      moved.RemoveNegativeIndices();
      moved.RemoveIndicesAbove(size - 1);
      column->GetFlaggedSegmentsForWriting(WriteKey()).SetChain(flagID, moved);
    }
  }
  column->GetDataFrameForWriting(WriteKey()) = &master;
  if (!master.AreColumnUnitsConsistent(*column)) {
    const bool unitsFitType = IsUnitOfColumnType(column->GetUnits(), column->GetType());
    const SUnits first = master.GetSpy().GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(column->GetType()));
    // Equal unit codes are enough unless the code is 0; then the unit texts must match as well.
    const bool sameAsFirst = first.m_iUnits == column->GetUnits().m_iUnits &&
                             (first.m_iUnits != 0 || first.m_sUnits == column->GetUnits().m_sUnits);
    // The column falls back to the type OTHER if its units do not fit its type, or if they equal
    // those of the first column of the quantity and the check failed all the same. Units that fit
    // the type but differ from the first column's get no fallback, and the second check refuses
    // the column.
    if (!unitsFitType || sameAsFirst) {
      column->GetTypeForWriting(WriteKey()) = ToCode(EMeasurementType::OTHER);
      column->GetUnitsForWriting(WriteKey()) = SUnits{GetDefaultUnitOfColumnType(ToCode(EMeasurementType::OTHER)), std::string()};
    }
  }
  if (!master.AreColumnUnitsConsistent(*column)) {
    return nullptr;
  }
  // Needed although the IDs were made unique earlier, because a column added since then may have
  // taken this one.
  if (!master.IsColumnIDAvailable(column->GetID())) {
    column->GetIDForWriting(WriteKey()) = master.MakeUniqueColumnID(requestedID);
    for (SDataColumnLink& link : settings.m_aLinksInUse) {
      if (link.m_idMasterColumn == requestedID) {
        link.m_idMasterColumn = column->GetID();
        break;
      }
    }
    const std::string text = "Master ColumnID changed from: `" + requestedID + "` to `" + column->GetID() + "`";
    ReportStatus(text);
    result.AddWarning("WARNING_DB_CHANGED_COLUMN_ID_WHEN_ADDING_COLUMN", text);
  }
  master.GetColumnSlotsForWriting(WriteKey()).push_back(std::move(column));
  // Read back from the slot because the move has emptied the local pointer. The master now owns
  // the column.
  CDataColumn* added = master.GetColumnSlots().back().get();
  added->ClearCache(0);

  if (appended.HasLinkOfKind(LINK_TO_MEAN)) {
    bool linked = false;
    const std::vector<CDataColumn*> parents = appended.GetLinkedColumns(LINK_TO_MEAN);
    for (const SDataColumnLink& link : settings.m_aLinksInUse) {
      // The parent must be the first mean column the source is linked to, and its link must be
      // done, so that the link's master ID names an existing column.
      if (!parents.empty() && link.m_bFlag && link.m_idAppendedColumn == parents.front()->GetID()) {
        CDataColumn* parent = master.FindColumnByID(link.m_idMasterColumn);
        linked = parent != nullptr && added->AddLink(LINK_TO_MEAN, parent, true);
        break;
      }
    }
    // With no parent in the master the column cannot stay a dependent one, so it becomes a mean
    // column in its own right.
    if (!linked) {
      added->GetSubtypeForWriting(WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    }
  }
  if (settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bWarnIfImperfectLinks) {
    result.AddWarning("WARNING_DB_COLUMN_ROSTER_SETTING_ADDING_COLUMN", added->GetID());
  }
  if (!mayChangeStructure) {
    result.m_bExceedsDatabasePermissions = true;
  }
  return added;
}

}  // namespace aeolyx_engine_lib
