/*
 * Merges an appended data frame into a master frame under the caller's conflict settings and
 * permissions. AppendDataFrame() compares the two, stops on conflicts left open, settles zone and
 * metadata, grows the master's period, merges the flags, then fills linked columns and adds new
 * ones. The steps share the append settings, whose links carry a mark for being dealt with, and
 * the result, which gathers warnings, errors and the note that a permission was exceeded.
 * Calculated columns are brought up to date only when the appender is destroyed, so the master is
 * complete only after that.
 */
#include "engine/editing/changers/data_frame_append.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/discrepancy_list.h"
#include "engine/foundation/time_steps.h"
#include "engine/editing/modifications/append_comparison.h"
#include "engine/model/append_result.h"
#include "engine/model/append_settings.h"
#include "engine/model/column_calculator.h"
#include "engine/model/data_frame.h"
#include "engine/model/revision.h"
#include "engine/vocabulary/column_lookup_tables.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/segment_chain.h"
#include "engine/vocabulary/time_grid.h"
#include "engine/vocabulary/column_vocabulary.h"
#include "engine/model/dataset.h"
#include "platform/debug_output.h"

namespace aeolyx_engine_lib {
namespace {

// Compared with a discrepancy's object name to pick out entries about the dataset as a whole.
constexpr const char* kDataset = "Dataset";

// The tab goes in front of an ID once there is text before it, so "A" and "B" give A, tab, B with
// none at the end, and an empty list gives an empty string.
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

// The range test on the state relies on the resolved enumerators standing next to each other, from
// RESOLVED_LHS to RESOLVED_OTHER; a new state placed between them would count as resolved.
bool HasResolvedDatasetDiscrepancy(const CDiscrepancyList& list) {
  return std::any_of(list.GetDiscrepancies().begin(), list.GetDiscrepancies().end(), [](const CDiscrepancy& d) {
    return d.m_eKind == CDiscrepancy::DATASET_PROPERTIES && d.m_sObject == kDataset &&
           d.m_eState >= CDiscrepancy::RESOLVED_LHS && d.m_eState <= CDiscrepancy::RESOLVED_OTHER;
  });
}

// Only the offsets count; the two dates themselves may differ.
bool HaveEqualZones(const SDateTime& a, const SDateTime& b) { return a.m_oiUTCOffsetMinutes == b.m_oiUTCOffsetMinutes; }

// With unit code 0 the unit's text decides, otherwise the text is ignored: two columns with code 0
// and the texts "a" and "b" differ, while two with code 1 are equal whatever their texts say.
bool HaveEqualProperties(const CDataColumn& a, const CDataColumn& b) {
  return a.GetProperties() == b.GetProperties() && a.GetType() == b.GetType() && a.GetSubtype() == b.GetSubtype() &&
         a.GetUnits().m_iUnits == b.GetUnits().m_iUnits && (a.GetUnits().m_iUnits != 0 || a.GetUnits().m_sUnits == b.GetUnits().m_sUnits);
}

// Every column's dated records and the frame's start move into the zone;
// the instants stay.
void ConvertFrameToZone(CDataFrame& frame, const SDateTime& zone) {
  // The old start is copied before anything changes, because each column needs both the old and
  // the new start to move its records.
  const SDateTime oldStart = frame.GetReferenceDate();
  SDateTime newStart = oldStart;
  date_time_functions::ConvertToTimeZoneOf(newStart, zone);
  for (CDataColumn* column : frame.GetColumns()) {
    column->ChangeStart(oldStart, newStart);
  }
  // The qualified name calls the base class's own version, which sets the start and step here
  // after the columns have been moved. The step stays as it was.
  frame.CTimeContext::SetTimeContext(CTimeContext(newStart, frame.GetTimeStep()));
  frame.ClearCache(0);
}

}  // namespace

// The changer and the pointer refer to the same frame. It must outlive the appender, whose
// destructor still writes to it.
CDataFrameAppender::CDataFrameAppender(CDataFrame& master, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver)
    : m_changer(master), m_pMaster(&master) {
  SetCallbackReceiver(receiver);
}

// Runs however the append ended, also after a refusal or when nothing was appended.
CDataFrameAppender::~CDataFrameAppender() {
  // The calculated columns follow the appended inputs and the grown period;
  // a column whose inputs are calculated waits for the next pass.
  std::vector<CDataColumn*> calculated;
  for (CDataColumn* column : m_pMaster->GetColumns()) {
    if (column->IsCalculated()) {
      // Marks the calculated columns as out of date before the first one is updated, so that none
      // is taken for current while its inputs are still to be redone. The calculator is used
      // without a test, so a calculated column must have one.
      column->GetCalculatorForWriting(CModelWriteKey())->SetUpToDate(false);
      calculated.push_back(column);
    }
  }
  // As many passes as there are calculated columns are enough for the longest chain. If C needs B,
  // B needs A, and they are listed C, B, A, then the first pass settles A, the second B and the
  // third C. A pass without progress ends the loop early, as with inputs that can never be met.
  for (std::size_t pass = 0; pass < calculated.size(); ++pass) {
    bool progress = false;
    for (CDataColumn* column : calculated) {
      // The update stands left of the "or" on purpose: the other way round, the first success
      // would skip the remaining columns of the pass.
      progress = column->UpdateCalculatedColumn(GetReceiver()) || progress;
    }
    if (!progress) {
      break;
    }
  }
  m_pMaster->UpdateAutomaticColumnNames();
  m_pMaster->GetSpy().ClearCaches();
  m_pMaster->ClearCache(0);
}

// Outcomes are passed back through the result, not by a return value. The settings are changed
// too: links are marked and their master IDs may be replaced.
void CDataFrameAppender::AppendDataFrame(const CDataFrame& appendedFrame, SAeolyxAppendSettings& settings,
                                         const DatabasePermissions& permissions, CAppendResult& result) {
  result.Reset();
  CDiscrepancyList& discrepancies = result.m_discrepancies;
  CompareForAppend(*m_pMaster, appendedFrame, settings.m_aLinksInUse, discrepancies, GetReceiver());
  const SAppendConflictResolutionSettings& options = settings.m_conflictResolutionSettings;
  // Resolutions must be applied before the unresolved entries are counted; otherwise conflicts
  // that the options settle would block the append.
  discrepancies.ApplyResolutions(options);
  const bool blocked = !discrepancies.GetUnresolved().IsEmpty();
  const std::vector<std::string> missingLinks = discrepancies.GetSurplusColumnIDs();
  const std::vector<std::string> extraLinks = discrepancies.GetUnlinkedAppendColumnIDs();
  const bool perfectLinks = options.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks;
  // Imperfect links stop the append only when perfect ones are required; otherwise they lead at
  // most to the warnings below. This return comes before any change to the master.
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
  // From here on the code reads through this pointer, which may be turned to a copy in the
  // master's zone. The unique pointer owns that copy and has to live until the last column is
  // appended.
  const CDataFrame* appended = &appendedFrame;
  std::unique_ptr<CDataFrame> converted;
  if (!MergeDataFrameMetaData(appended, converted, settings, permissions, result)) {
    return;
  }

  // The three periods on the master's grid before it grows: the master's
  // own steps, those both frames cover, and those only the appended covers.
  CDataFrame& master = *m_pMaster;
  // Worked example: a master of 10 steps has the span 0 to 9. Six appended steps at offset 8 span
  // 8 to 13, so the overlap is 8 to 9 and the new steps are 10 to 13. At offset -2 they span -2 to
  // 3, and the new steps are -2 to -1.
  const CSegmentChain masterSpan(master, CSegment(0, master.GetNumberOfTimeSteps() - 1));
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(*appended, master);
  const CSegmentChain appendedSpan(master, CSegment(offset, offset + appended->GetNumberOfTimeSteps() - 1));
  CSegmentChain overlap = masterSpan;
  overlap.And(appendedSpan);
  CSegmentChain newSteps = appendedSpan;
  newSteps.Not(masterSpan);

  // The period grows whether or not the permission is on; a missing permission is only noted in
  // the result for the caller to act on.
  if (date_time_functions::IsBefore(appended->GetStart(), master.GetStart())) {
    ExtendToStartDate(appended->GetStart());
    if (!permissions[EXTEND_PERIOD]) {
      result.m_bExceedsDatabasePermissions = true;
    }
  }
  if (date_time_functions::IsBefore(master.GetEnd(), appended->GetEnd())) {
    ExtendToEndDate(appended->GetEnd());
    if (!permissions[EXTEND_PERIOD]) {
      result.m_bExceedsDatabasePermissions = true;
    }
  }
  // Growth at the front moves the master's step 0, so both chains are rebased to the new start.
  // With two steps added in front, the new steps -2 to -1 become 0 to 1, the indices the columns
  // now use.
  overlap.SetReferenceDate(master.GetReferenceDate());
  newSteps.SetReferenceDate(master.GetReferenceDate());

  // The merge works on a copy that is written back only after the status test, so a cancelled or
  // failed merge leaves the master's flags as they were. Flags come before columns because flagged
  // segments are kept by flag ID.
  CFlagManager flags(&master);
  flags = master.GetFlagManager();
  flags.MergeFlagsForAppend(appended->GetFlagManager(), permissions[CHANGE_FLAG_PROPERTIES], options.m_flagProperties,
                            result);
  if (result.m_eStatus == RESULT_STATUS_CANCELLED || result.m_eStatus == RESULT_STATUS_FAILED) {
    return;
  }
  master.GetFlagManagerForWriting(CModelWriteKey()) = flags;

  // The mark means that a link needs no more work. Links without a master ID, or whose appended
  // column does not exist, are marked at once, and the later steps pass them over.
  for (SDataColumnLink& link : settings.m_aLinksInUse) {
    link.m_bFlag = link.m_idMasterColumn.empty() || appended->FindColumnByID(link.m_idAppendedColumn) == nullptr;
  }
  // Mean columns go first, then the rest. Both passes take only links whose two columns exist and
  // are not calculated.
  AppendLinkedColumns(settings, permissions, overlap, newSteps, true, *appended, result);
  AppendLinkedColumns(settings, permissions, overlap, newSteps, false, *appended, result);
  if (result.m_eStatus == RESULT_STATUS_CANCELLED || result.m_eStatus == RESULT_STATUS_FAILED) {
    return;
  }
  // Links that neither pass took, such as one naming a master column that does not exist yet, are
  // now requests for a new column.
  const bool unused = std::any_of(settings.m_aLinksInUse.begin(), settings.m_aLinksInUse.end(),
                                  [](const SDataColumnLink& link) { return !link.m_bFlag; });
  if (unused) {
    AddMasterColumnsForUnusedLinks(*appended, settings, permissions[CHANGE_DATA_STRUCTURE], result);
  }
  // The merge counts as a change of the master only what a permission
  // that is off forbids.
  if (result.m_bMasterChanged) {
    result.m_bExceedsDatabasePermissions = true;
  }
}

// Reports one error, by precedence: unresolvable conflicts, then the roster if perfect links are
// required, then unresolved conflicts by kind. It only reads the comparison, so the master is
// untouched.
void CDataFrameAppender::ReportBlockingDiscrepancies(const SAeolyxAppendSettings& settings,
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
    // Missing links win over extra ones: if both lists have entries, only the missing IDs appear
    // in the error.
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
    // The outer loop runs over the table, so its order decides and not that of the conflicts: a
    // flag conflict listed ahead of a dataset conflict still yields the dataset error.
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
  // Reached when no case above named an error, for example with an unresolved conflict of a kind
  // that is not in the table; the full report then goes to the status text.
  ReportStatus(CDiscrepancyList::GetReport(discrepancies));
  result.SetError("ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR", std::string());
}

// Settles time zone and metadata before any step is counted. The pointer comes by reference so
// that it can be turned to the converted copy; false is returned only with an error set.
bool CDataFrameAppender::MergeDataFrameMetaData(const CDataFrame*& appended, std::unique_ptr<CDataFrame>& converted,
                                                const SAeolyxAppendSettings& settings,
                                                const DatabasePermissions& permissions, CAppendResult& result) {
  CDataFrame& master = *m_pMaster;
  const CDiscrepancyList& discrepancies = result.m_discrepancies;
  if (!discrepancies.m_bSwitch || !discrepancies.GetUnresolvable().IsEmpty()) {
    ReportStatus("Unexpected unresolvable conflict when entering MergeDataFrameMetaData");
    result.SetError("ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR", std::string());
    return false;
  }
  if (master.GetTimeStep() > 0 && master.IsEqualTo(*appended)) {
    return true;
  }
  // The offset between the two frames is counted in whole steps later on, which needs a common
  // grid.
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
        // Writing and reading a snapshot gives an independent frame. The dataset pointer is then
        // set by hand, since the zone warning below takes the dataset's ID from it.
        ReadSnapshot(WriteSnapshot(*appended, true), *converted);
        converted->GetDatasetForWriting(CModelWriteKey()) = appended->GetDataset();
        // The instants stay and only their notation changes: 10:00 at offset 0 becomes 11:00 when
        // the master is at +60 minutes.
        ConvertFrameToZone(*converted, master.GetReferenceDate());
        appended = converted.get();
        if (option.m_bWarnIfConflictResolved) {
          AddDatasetWarning(result, "WARNING_TIMEZONE_CONFLICT_APPENDED_CHANGED", *appended);
        }
      }
      break;
    case EConflictResolutionOption::USE_APPENDED:
      // Without the permission the master is still overwritten, and the result records that this
      // went beyond what was allowed.
      if (!permissions[CHANGE_DATASET_INFO]) {
        result.m_bExceedsDatabasePermissions = true;
      }
      if (zonesDiffer) {
        ChangeMasterTimeZone(appended->GetReferenceDate());
        if (option.m_bWarnIfConflictResolved) {
          AddDatasetWarning(result, "WARNING_TIMEZONE_CONFLICT_MASTER_OVERWRITTEN", master);
        }
      }
      if (option.m_bWarnIfConflictResolved && HasResolvedDatasetDiscrepancy(discrepancies)) {
        AddDatasetWarning(result, "WARNING_DATASET_PROPERTIES_CONFLICT_MASTER_OVERWRITTEN", master);
      }
      if (!(master.GetMetadata() == appended->GetMetadata())) {
        master.GetMetadataForWriting(CModelWriteKey()) = appended->GetMetadata();
      }
      break;
    default:
      platform::WriteDebugOutput("We're ignoring a dataset property discrepancy that wasn't counted as a conflict\n");
      break;
  }
  return true;
}

// Works on the master in place, unlike the appended frame, which is converted as a copy.
void CDataFrameAppender::ChangeMasterTimeZone(const SDateTime& zone) { ConvertFrameToZone(*m_pMaster, zone); }

// Returns the number of steps put in front. With a start of 10:00, steps of ten minutes and a date
// of 09:30, three steps are added and the start becomes 09:30. A date at or after the start adds
// none and changes nothing.
std::int64_t CDataFrameAppender::ExtendToStartDate(const SDateTime& date) {
  CDataFrame& master = *m_pMaster;
  const SDateTime oldStart = master.GetReferenceDate();
  SDateTime inZone = date;
  date_time_functions::ConvertToTimeZoneOf(inZone, oldStart);
  const std::int64_t steps =
      date_time_functions::GetTimeStepsAndRemainder(oldStart.GetTicks() - inZone.GetTicks(), master.GetTimeStep())
          .m_iSteps;
  if (steps <= 0) {
    return 0;
  }
  // Ten ticks go to one unit of the time step. The old offset is passed on, so the master keeps
  // its zone.
  const SDateTime newStart =
      SDateTime::FromTicks(oldStart.GetTicks() - steps * master.GetTimeStep() * 10, oldStart.m_oiUTCOffsetMinutes);
  for (CDataColumn* column : master.GetColumns()) {
    // Each column gets the same number of missing values in front, which keeps its values in line
    // with the step count raised below.
    column->GetValuesForWriting(CModelWriteKey()).insert(column->GetValues().begin(), static_cast<std::size_t>(steps), MissingValue);
    // The flagged steps keep their times, so their indices move up.
    column->GetFlaggedSegmentsForWriting(CModelWriteKey()).EditChains([&newStart](CSegmentChain& chain) { return chain.SetReferenceDate(newStart); });
  }
  master.CTimeContext::SetTimeContext(CTimeContext(newStart, master.GetTimeStep()));
  master.GetNumberOfTimeStepsForWriting(CModelWriteKey()) += static_cast<std::uint64_t>(steps);
  master.ClearCache(0);
  return steps;
}

// The counterpart at the end: with an end of 12:00, steps of ten minutes and a date of 12:30,
// three steps are added. Existing indices keep their meaning, so no flagged segment has to be
// moved here.
std::int64_t CDataFrameAppender::ExtendToEndDate(const SDateTime& date) {
  CDataFrame& master = *m_pMaster;
  const SDateTime end = master.GetEnd();
  SDateTime inZone = date;
  date_time_functions::ConvertToTimeZoneOf(inZone, end);
  const std::int64_t steps =
      date_time_functions::GetTimeStepsAndRemainder(inZone.GetTicks() - end.GetTicks(), master.GetTimeStep()).m_iSteps;
  if (steps <= 0) {
    return 0;
  }
  m_changer.AppendTimeSteps(static_cast<std::uint64_t>(steps));
  master.ClearCache(0);
  return steps;
}

void CDataFrameAppender::AppendLinkedColumns(SAeolyxAppendSettings& settings, const DatabasePermissions& permissions,
                                             const CSegmentChain& overlap, const CSegmentChain& newSteps,
                                             bool meanPass, const CDataFrame& appended, CAppendResult& result) {
  for (SDataColumnLink& link : settings.m_aLinksInUse) {
    if (IsCancelled()) {
      return;
    }
    // Both columns are looked up by ID, the appended one in the frame passed in, which may be the
    // converted copy.
    const CDataColumn* appendedColumn = appended.FindColumnByID(link.m_idAppendedColumn);
    CDataColumn* masterColumn = m_pMaster->FindColumnByID(link.m_idMasterColumn);
    if (link.m_bFlag || appendedColumn == nullptr || appendedColumn->IsCalculated() || masterColumn == nullptr ||
        masterColumn->IsCalculated()) {
      continue;
    }
    // A link of the other pass is skipped without a mark, so that pass, or the adding of new
    // columns, still finds it.
    if ((appendedColumn->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) != meanPass) {
      continue;
    }
    AppendColumn(*masterColumn, *appendedColumn, settings, permissions, overlap, newSteps, appended, result);
    masterColumn->GetOwnCalibrationEventsForWriting(CModelWriteKey()).RemoveRedundantEvents();
    // The mark is set before the status test, so a link whose merge failed also counts as dealt
    // with.
    link.m_bFlag = true;
    if (result.m_eStatus == RESULT_STATUS_CANCELLED || result.m_eStatus == RESULT_STATUS_FAILED) {
      return;
    }
  }
}

void CDataFrameAppender::AppendColumn(CDataColumn& master, const CDataColumn& appended,
                                      const SAeolyxAppendSettings& settings, const DatabasePermissions& permissions,
                                      const CSegmentChain& overlap, const CSegmentChain& newSteps,
                                      const CDataFrame& appendedFrame, CAppendResult& result) {
  // A permission that is on lets the change pass without counting as a
  // change of what the database holds.
  const std::vector<bool> unchanged(permissions.begin(), permissions.end());
  // The data are merged while the master column still has its own type and units; its properties
  // are replaced only afterwards.
  master.MergeAppendedData(appended, settings.m_conflictResolutionSettings.m_timeSeriesData, unchanged, appendedFrame,
                           overlap, newSteps, result);
  const SConflictResolutionOptionBasic& option = settings.m_conflictResolutionSettings.m_dataColumnProperties;
  // Keeping the master's properties without a warning leaves nothing to do, and neither do equal
  // properties.
  if ((option.m_eOption == EConflictResolutionOption::USE_MASTER && !option.m_bWarnIfConflictResolved) ||
      HaveEqualProperties(master, appended)) {
    return;
  }
  const auto& all = result.m_discrepancies.GetDiscrepancies();
  // A difference matters only if the comparison listed it under the master column's ID; others
  // pass without a warning or a change.
  const bool found = std::any_of(all.begin(), all.end(), [&master](const CDiscrepancy& d) {
    return d.m_eKind == CDiscrepancy::COLUMN_PROPERTIES && d.m_sObject == master.GetID();
  });
  if (!found) {
    return;
  }
  if (option.m_eOption == EConflictResolutionOption::USE_MASTER) {
    result.AddWarning("WARNING_COLUMN_PROPERTIES_CONFLICT_APPENDED_IGNORED", master.GetID());
  } else if (option.m_eOption == EConflictResolutionOption::USE_APPENDED) {
    if (option.m_bWarnIfConflictResolved) {
      result.AddWarning("WARNING_COLUMN_PROPERTIES_CONFLICT_MASTER_OVERWRITTEN", master.GetID());
    }
    if (!permissions[CHANGE_COLUMN_PROPERTIES]) {
      result.m_bExceedsDatabasePermissions = true;
    }
    // These are the same four values that HaveEqualProperties() compares, so a new property has to
    // be added in both places. The cache is cleared once they are set.
    master.GetPropertiesForWriting(CModelWriteKey()) = appended.GetProperties();
    master.GetTypeForWriting(CModelWriteKey()) = appended.GetType();
    master.GetSubtypeForWriting(CModelWriteKey()) = appended.GetSubtype();
    master.GetUnitsForWriting(CModelWriteKey()) = appended.GetUnits();
    master.ClearCache(0);
  } else {
    platform::WriteDebugOutput("We're ignoring a column property discrepancy that wasn't counted as a conflict\n");
  }
}

// Mean columns are added in the first pass, because a column that depends on a mean looks for its
// parent among the links already marked.
void CDataFrameAppender::AddMasterColumnsForUnusedLinks(const CDataFrame& appended, SAeolyxAppendSettings& settings,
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
        // The warning belongs to the first pass only; without this test it would appear twice.
        if (meanPass) {
          result.AddWarning("WARNING_INVALID_COLUMN_LINK_NO_APPEND_COLUMN", link.m_idAppendedColumn);
        }
        continue;
      }
      if ((column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) != meanPass) {
        continue;
      }
      // A copy, not a reference: the call may rewrite the link's master ID while it still needs
      // the requested one.
      const std::string requested = link.m_idMasterColumn;
      // A null answer means that the column was refused, and its link stays unmarked.
      if (AddMasterColumnFromAppended(*column, requested, settings, mayChangeStructure, result) != nullptr) {
        settings.m_aLinksInUse[i].m_bFlag = true;
      }
    }
  }
}

void CDataFrameAppender::MakeRequestedMasterColumnIDsUnique(SAeolyxAppendSettings& settings) {
  for (SDataColumnLink& link : settings.m_aLinksInUse) {
    // Links already dealt with keep their IDs, since those name columns in use.
    if (link.m_bFlag || m_pMaster->IsColumnIDAvailable(link.m_idMasterColumn)) {
      continue;
    }
    const std::string unique = m_pMaster->MakeUniqueColumnID(link.m_idMasterColumn);
    const std::string text = "Changed the requested column ID for `" + link.m_idAppendedColumn + "` from `" +
                             link.m_idMasterColumn + "` to `" + unique + "`";
    ReportStatus(text);
    platform::WriteDebugOutput(text + "\n");
    link.m_idMasterColumn = unique;
  }
}

// Builds the column apart from the master and hands it over only once its units and ID fit. A null
// return therefore drops it and leaves the master's columns as they were.
CDataColumn* CDataFrameAppender::AddMasterColumnFromAppended(const CDataColumn& appended,
                                                             const std::string& requestedID,
                                                             SAeolyxAppendSettings& settings, bool mayChangeStructure,
                                                             CAppendResult& result) {
  CDataFrame& master = *m_pMaster;
  auto column = std::make_unique<CDataColumn>();
  column->CopyDefinitionFrom(appended);
  // Links, expressions, calculator and flagged segments belong to the appended frame's
  // surroundings, so the new column starts without them; flagged segments are filled in again
  // below on the master's axis.
  column->GetLinksForWriting(CModelWriteKey()).clear();
  column->GetColumnExpressionsForWriting(CModelWriteKey()).clear();
  column->GetCalculatorForWriting(CModelWriteKey()).reset();
  column->GetFlaggedSegmentsForWriting(CModelWriteKey()).Clear();
  column->GetIDForWriting(CModelWriteKey()) = requestedID;
  // The appended values on the master's time axis.
  column->GetValuesForWriting(CModelWriteKey()).assign(master.GetNumberOfTimeSteps(), MissingValue);
  const CDataFrame* appendedFrame = appended.GetDataFrame();
  // Without a frame or a common grid, values cannot be placed: the column then goes on with
  // missing values only.
  if (appendedFrame != nullptr && date_time_functions::AreTimeContextsCompatible(master, *appendedFrame)) {
    // Counted afresh, since the master's start may have moved. At offset 8 the appended value 3
    // lands in master step 11; positions outside the master are left out.
    const std::int64_t offset = date_time_functions::GetTimeStepOffset(*appendedFrame, master);
    const auto size = static_cast<std::int64_t>(master.GetNumberOfTimeSteps());
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(appended.GetValues().size()); ++i) {
      if (i + offset >= 0 && i + offset < size) {
        column->GetValuesForWriting(CModelWriteKey())[static_cast<std::size_t>(i + offset)] = appended.GetValues()[static_cast<std::size_t>(i)];
      }
    }
    for (const auto& [flagID, chain] : appended.GetFlaggedSegments().GetChains()) {
      CSegmentChain moved = chain;
      // Rebasing keeps the flagged times, so steps before the master's start get negative indices.
      // Both ends are cut to the range 0 to size - 1.
      moved.SetReferenceDate(master.GetReferenceDate());
      moved.RemoveNegativeIndices();
      moved.RemoveIndicesAbove(size - 1);
      column->GetFlaggedSegmentsForWriting(CModelWriteKey()).SetChain(flagID, moved);
    }
  }
  column->GetDataFrameForWriting(CModelWriteKey()) = &master;
  // A column whose unit does not belong to its type, or equals that of the master's first column
  // of the quantity and still clashes, becomes OTHER with the default unit. One whose unit fits
  // its type but differs from that first column is left alone, and the second check below refuses
  // it.
  if (!master.AreColumnUnitsConsistent(*column)) {
    const bool unitsFitType = IsUnitOfColumnType(column->GetUnits(), column->GetType());
    const SUnits first = master.GetSpy().GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(column->GetType()));
    const bool sameAsFirst = first.m_iUnits == column->GetUnits().m_iUnits &&
                             (first.m_iUnits != 0 || first.m_sUnits == column->GetUnits().m_sUnits);
    if (!unitsFitType || sameAsFirst) {
      column->GetTypeForWriting(CModelWriteKey()) = ToCode(EMeasurementType::OTHER);
      column->GetUnitsForWriting(CModelWriteKey()) = SUnits{GetDefaultUnitOfColumnType(ToCode(EMeasurementType::OTHER)), std::string()};
    }
  }
  if (!master.AreColumnUnitsConsistent(*column)) {
    return nullptr;
  }
  // Tested again because a column added for an earlier link may have taken the ID in the meantime.
  if (!master.IsColumnIDAvailable(column->GetID())) {
    column->GetIDForWriting(CModelWriteKey()) = master.MakeUniqueColumnID(requestedID);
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
  master.GetColumnSlotsForWriting(CModelWriteKey()).push_back(std::move(column));
  // The unique pointer is empty after the move, so the column is reached through its slot from
  // here on.
  CDataColumn* added = master.GetColumnSlots().back().get();
  added->ClearCache(0);

  if (appended.HasLinkOfKind(LINK_TO_MEAN)) {
    bool linked = false;
    // The parent is found through its link: if the appended mean "A" went to the master column
    // "B", the new column is linked to "B". Only marked links count, as an unmarked one has no
    // master column yet.
    const std::vector<CDataColumn*> parents = appended.GetLinkedColumns(LINK_TO_MEAN);
    for (const SDataColumnLink& link : settings.m_aLinksInUse) {
      if (!parents.empty() && link.m_bFlag && link.m_idAppendedColumn == parents.front()->GetID()) {
        CDataColumn* parent = master.FindColumnByID(link.m_idMasterColumn);
        linked = parent != nullptr && added->AddLink(LINK_TO_MEAN, parent, true);
        break;
      }
    }
    // With no parent in the master, the column is turned into a mean itself, so that it does not
    // stand as dependent on a column that is not there.
    if (!linked) {
      added->GetSubtypeForWriting(CModelWriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    }
  }
  if (settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bWarnIfImperfectLinks) {
    result.AddWarning("WARNING_DB_COLUMN_ROSTER_SETTING_ADDING_COLUMN", added->GetID());
  }
  // The column is added either way; a missing permission is only noted.
  if (!mayChangeStructure) {
    result.m_bExceedsDatabasePermissions = true;
  }
  return added;
}

}  // namespace aeolyx_engine_lib
