// The steps of an update of the database's copy of a dataset: the dataset
// record, the column roster with the columns added since, the column
// records, the flags and their segments, and the calibration events.

#include <chrono>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_export_calls.h"
#include "engine/io/database/database_export_step_helpers.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/exchanged_values.h"
#include "engine/io/database/db_column_properties.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Reads the permission set held in the state, which the dataset step may have replaced. The
// enumerator's number is the array index, so the two orders must agree.
bool Permitted(const SDatasetExportState& state, EDatasetPermission permission) {
  return state.m_abPermissions[static_cast<std::size_t>(permission)];
}

// A step's frame in the log (see CImportStepLog), closed whichever way
// the step ends.
class CExportStepLog {
 public:
  CExportStepLog(CDatabaseConnection& connection, std::string tag) : m_log(connection, std::move(tag)) {}
  // Closing in the destructor covers early returns and exceptions alike. Copying is barred because
  // a copy would close the same frame a second time.
  ~CExportStepLog() { m_log.Close(); }
  CExportStepLog(const CExportStepLog&) = delete;
  CExportStepLog& operator=(const CExportStepLog&) = delete;

 private:
  CImportStepLog m_log;
};

// The frame's period on the database's clock, in ticks: [first, end).
struct SPeriodTicks {
  std::int64_t m_iFirst = 0;
  std::int64_t m_iEnd = 0;
};

// The end is the time of the step after the last one. With 144 steps numbered 0 to 143, it is the
// time of step 144, so periods that follow each other share a boundary without overlapping.
SPeriodTicks FramePeriod(const CDataFrame& frame) {
  return {ExportedTimeOfStep(frame, 0).GetTicks(),
          ExportedTimeOfStep(frame, static_cast<std::int64_t>(frame.GetNumberOfTimeSteps())).GetTicks()};
}

// The database's period brought to the frame's clock (the two differ only
// when the dataset's zone was changed since the exchange).
SPeriodTicks DatabasePeriod(const CDateRange& periodOfRecord, const CDataFrame& frame) {
  // The offsets are in minutes. With the frame at +120 and the record at +60, the shift is 60
  // minutes of ticks, and a stored start of 00:00 becomes 01:00. The start's offset serves both
  // ends, so the period's length is kept.
  const std::int64_t shift = static_cast<std::int64_t>(frame.GetReferenceDate().GetOffsetOrZero() -
                                                       periodOfRecord.GetStart().GetOffsetOrZero()) *
                             kTicksPerMinute;
  return {periodOfRecord.GetStart().GetTicks() + shift, periodOfRecord.GetEnd().GetTicks() + shift};
}

}  // namespace

// Gives one entry for each column of the frame, in slot order. A column without a database ID, or
// with one that no record carries, keeps an empty m_sMasterColumnText; the later steps read that
// as "not in the database".
ColumnRoster BuildColumnRoster(const CDataFrame& frame, const std::vector<SDBColumnProperties>& records) {
  ColumnRoster roster;
  roster.reserve(frame.GetColumnSlots().size());
  for (const auto& column : frame.GetColumnSlots()) {
    SDataColumnLink entry(column->GetID(), {});
    for (const SDBColumnProperties& record : records) {
      // The test for an empty ID comes first so that an unlinked column can't pair with a record
      // whose ID is empty. The first matching record wins.
      if (!column->GetDatabaseID().empty() && record.m_strColumnID == column->GetDatabaseID()) {
        entry.m_idMasterColumn = record.m_strLabel;
        entry.m_sMasterColumnText = record.m_strColumnID;
        break;
      }
    }
    roster.push_back(std::move(entry));
  }
  return roster;
}

// Finds the columns whose values needn't be sent again, by comparing each one's present hash with
// the one kept under its database ID at the exchange. An empty result is the cautious answer: no
// column counts as unchanged. The state's map of column IDs must be filled beforehand, as
// UpdateColumnRoster does.
std::set<std::string> CDatabaseExporter::ColumnsUnchangedSinceExchange(const CDataset& dataset,
                                                                       const CDateRange& periodOfRecord,
                                                                       const SDatasetExportState& state) const {
  std::set<std::string> unchanged;
  if (!dataset.m_pDatabaseLink) return unchanged;
  const CDataFrame& frame = *dataset.m_pDataFrame;
  const SPeriodTicks own = FramePeriod(frame);
  const SPeriodTicks stored = DatabasePeriod(periodOfRecord, frame);
  // A period moved or grown needs rows at other times in every column.
  if (own.m_iFirst != stored.m_iFirst || own.m_iEnd != stored.m_iEnd) return unchanged;
  const std::map<std::string, std::uint64_t>& exchanged = dataset.m_pDatabaseLink->m_mapExchangedValues;
  for (const auto& column : frame.GetColumnSlots()) {
    const auto databaseID = state.m_mapColumnDatabaseIDs.find(column->GetID());
    // A column missing from the map has no key to look up a hash by, so it is left out of the
    // result and counts as changed. The same holds for a column with no hash kept.
    if (databaseID == state.m_mapColumnDatabaseIDs.end()) continue;
    const auto hash = exchanged.find(databaseID->second);
    if (hash != exchanged.end() && hash->second == ExchangedValuesHash(frame, *column)) {
      unchanged.insert(column->GetID());
    }
  }
  return unchanged;
}

bool CDatabaseExporter::UpdateDatasetProperties(const CDataset& dataset, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  connection.WriteToLog("Exporting dataset properties...");
  CExportStepLog log(connection, "updating_dataset_properties_in_database");
  const auto start = std::chrono::steady_clock::now();
  // A copy, not a reference: the call below gets the state and may replace its ID, and the old one
  // is needed for the comparison afterwards.
  const std::string linked = state.m_strDatabaseID;
  // Holds the permissions from before the call. The copy runs to the end of m_abPermissions, so
  // this array must grow with that one.
  bool before[9];
  std::copy(std::begin(state.m_abPermissions), std::end(state.m_abPermissions), std::begin(before));
  if (!AddOrUpdateDataset(dataset, state, linked)) {
    connection.ReportStatus("Failed to export dataset properties after " + ElapsedSince(start) + ".");
    return Failed();
  }
  // Another ID would mean that the following steps, which address the dataset by the state's ID,
  // write to a different record than the linked one. The update ends here.
  if (state.m_strDatabaseID != linked) {
    connection.ReportStatus("Database returned database ID `" + state.m_strDatabaseID + "` after updating dataset `" +
                            linked + "`");
    return false;
  }
  // A changed set only brings a warning. The steps that follow go by the newer set, since
  // Permitted reads it from the state.
  if (!std::equal(std::begin(before), std::end(before), std::begin(state.m_abPermissions))) {
    connection.ReportStatus("The database returned 2 different sets of permissions.");
    connection.ReportError("WARNING_DB_PERMISSIONS_MISMATCH", {}, 1);
  }
  connection.DiscardLogSinceMark(false);
  connection.ReportStatus("Successfully exported dataset properties in " + ElapsedSince(start) + ".");
  return true;
}

// Reads the database's column records, pairs them with the frame's columns, and adds the columns
// left without a partner. It fills both the roster and the state's map of column IDs, so it has to
// run before the steps that look columns up in either.
bool CDatabaseExporter::UpdateColumnRoster(const CDataset& dataset, ColumnRoster& roster, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  connection.WriteToLog("Updating column roster...");
  CExportStepLog log(connection, "updating_column_roster_in_database");
  auto start = std::chrono::steady_clock::now();
  std::vector<SDBColumnProperties> records;
  if (!CDatabaseImporter(connection).ReadColumnProperties(state.m_strDatabaseID, records)) {
    connection.ReportStatus("Failed to retrieve column properties from database after " + ElapsedSince(start) + ".");
    return Failed();
  }
  connection.MarkLogPosition();
  const CDataFrame& frame = *dataset.m_pDataFrame;
  roster = BuildColumnRoster(frame, records);
  // Rebuilt from what the database holds now. An entry left from earlier could lead a later step
  // to write under a column ID that no longer exists there.
  state.m_mapColumnDatabaseIDs.clear();
  std::size_t added = 0;
  for (const SDataColumnLink& entry : roster) {
    if (entry.m_sMasterColumnText.empty()) {
      ++added;
    } else {
      state.m_mapColumnDatabaseIDs[entry.m_idAppendedColumn] = entry.m_sMasterColumnText;
    }
  }
  // With no column to add, the permission to change the structure isn't asked for, so a user
  // without it can still update the rest.
  if (added == 0) {
    connection.DiscardLogSinceMark(false);
    connection.ReportStatus("Successfully verified column roster match in " + ElapsedSince(start) + ".");
    return true;
  }
  // One added column is enough to stop the update here, whereas a missing permission for column
  // properties merely skips that step.
  if (!Permitted(state, EDatasetPermission::ChangeDataStructure)) {
    connection.ReportStatus("Database permissions prevented addition of columns to database.");
    connection.WriteToLog("Lacked permission to export new columns to database.");
    return false;
  }
  // Columns added since the exchange are written like those of a new
  // dataset; they learn their database IDs with the commit.
  connection.ReportStatus("Adding new columns to database...");
  // The clock starts again so that the times reported below cover the adding alone, not the
  // reading of the records.
  start = std::chrono::steady_clock::now();
  if (!ExportColumnProperties(frame, state)) {
    connection.ReportStatus("Failed to add new columns after " + ElapsedSince(start) + ".");
    return false;
  }
  connection.DiscardLogSinceMark(false);
  connection.ReportStatus("Successfully updated column roster in " + ElapsedSince(start) + ".");
  return true;
}

// Writes the properties of the columns that the roster pairs with a database record. Lacking the
// permission is no failure: the step returns true and the update goes on with the database's
// properties as they are.
bool CDatabaseExporter::UpdateColumnProperties(const CDataset& dataset, const ColumnRoster& roster,
                                               SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  if (!Permitted(state, EDatasetPermission::ChangeColumnProperties)) {
    if (connection.IsVerbose() || connection.HasLogFile()) connection.WriteToLog("No changes to column properties...");
    return true;
  }
  const auto start = std::chrono::steady_clock::now();
  CExportStepLog log(connection, "updating_column_properties_in_database");
  const CDataFrame& frame = *dataset.m_pDataFrame;
  const auto databaseIDOf = [&](const CDataColumn* column) { return ColumnDatabaseID(state, column); };
  for (const SDataColumnLink& entry : roster) {
    const std::string& databaseColumnID = entry.m_sMasterColumnText;
    // The roster isn't rebuilt after columns are added, so the new ones still have an empty ID
    // here. UpdateColumnRoster has already written them.
    if (databaseColumnID.empty()) continue;
    const CDataColumn* column = nullptr;
    for (const auto& slot : frame.GetColumnSlots()) {
      if (slot->GetID() == entry.m_idAppendedColumn) column = slot.get();
    }
    // The roster is built from the frame's own columns, so a miss means that the two no longer
    // belong together. That is thrown rather than returned as a failed step.
    if (column == nullptr) {
      connection.ReportStatus("Failed to get pointer to column '" + databaseColumnID + "'");
      throw callbacks::general_exception("ERROR_DB_COULD_NOT_FIND_COLUMN_WITH_DATABASEID",
                                         "Column database ID = `" + databaseColumnID + "`");
    }
    // The family the database keeps: a statistic's mean, the columns a
    // quality column describes, a turbulence intensity's speed, else the
    // column itself; for a vane with a picked speed, and its statistics,
    // the family that names that speed.
    std::string parents;
    const CDataColumn* mean = column->GetLinkedColumn(LINK_TO_MEAN);
    // The order of the cases matters: a quality column whose mean is stored goes by the mean's
    // family, and the columns it describes are used only when there is no stored mean.
    if (mean != nullptr && !databaseIDOf(mean).empty()) {
      parents = FamilyOfMean(state, mean, connection.GetInterfaceVersion());
    } else if (column->GetType() == ToCode(EMeasurementType::QUALITY)) {
      // Reached also when the quality column has a mean that lacks a database ID, which would be a
      // failure for other types.
      parents = DescribedColumnIDs(*column, state);
    } else if (mean != nullptr) {
      // A statistic whose mean has no database ID can't be given a family. Falling back to its own
      // ID would store it as a column standing by itself, so the step fails.
      connection.ReportStatus("Failed to export column '" + column->GetLabel(false) + "' to DB");
      return Failed();
    } else {
      const CDataColumn* speed =
          column->GetType() == ToCode(EMeasurementType::TI) ? column->GetLinkedColumn(LINK_TO_SPEED) : nullptr;
      // A turbulence intensity `c7` linked to a speed stored as `c3` gets `c3`; with no link, or a
      // speed without a database ID, it gets `c7`.
      parents = databaseIDOf(speed).empty() ? databaseColumnID : databaseIDOf(speed);
      // The speed is looked up for turbulence intensities only, so it is null for every other
      // type, and their means come through here. An empty family falls back to the column's own
      // ID.
      if (speed == nullptr && column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)) {
        parents = FamilyOfMean(state, column, connection.GetInterfaceVersion());
        if (parents.empty()) parents = databaseColumnID;
      }
    }
    if (!AddOrUpdateColumn(*column, databaseColumnID, parents, state, nullptr)) {
      connection.ReportStatus("Failed to export column '" + column->GetLabel(false) + "' to DB");
      // When the connection has recorded an exception, that one explains the failure. When the
      // call returned false without one, the exception thrown here gives the failure a cause.
      if (connection.HasExceptions()) return Failed();
      throw callbacks::general_exception("ERROR_DB_COLUMN_METADATA_UPDATE_FUNCTION_RETURNED_FALSE",
                                         entry.m_idAppendedColumn);
    }
  }
  connection.DiscardLogSinceMark(false);
  connection.ReportStatus("Successfully exported column properties in " + ElapsedSince(start) + ".");
  return true;
}

// Brings the database's flags in line with the dataset's: changed flags are rewritten, missing
// ones removed, new ones added, and the segments replaced. The segments come last because they are
// written under the flags' database IDs, which new flags get only when they are added.
bool CDatabaseExporter::UpdateFlags(const CDataset& dataset, const CDateRange& periodOfRecord,
                                    SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  const auto start = std::chrono::steady_clock::now();
  CExportStepLog log(connection, "updating_flag_properties_in_database");
  const CDataFrame& frame = *dataset.m_pDataFrame;
  const CFlagManager& manager = frame.GetFlagManager();
  std::vector<CFlag> databaseFlags;
  SSpecialPurposeFlagIDs databaseSpecial;
  // Going on without the database's flags would add every flag again.
  if (!CDatabaseImporter::ReadFlagProperties(connection, state.m_strDatabaseID, databaseFlags, databaseSpecial)) {
    connection.ReportStatus("Flag update failed: the flags of the database's copy could not be read." +
                            LastErrorSuffix(connection));
    return Failed();
  }
  // Looks a flag up by database ID rather than by its own ID, so a renamed flag is still found and
  // is updated instead of removed and added again.
  const auto frameFlagOf = [&](const std::string& databaseID) -> const CFlag* {
    for (const CFlag& flag : manager.GetFlagList()) {
      if (flag.m_sDatabaseID == databaseID) return &flag;
    }
    return nullptr;
  };
  // Flags the dataset changed. The marks are the dataset's: with the
  // database's, a renamed special-purpose flag would lose its mark.
  for (const CFlag& stored : databaseFlags) {
    const CFlag* flag = frameFlagOf(stored.m_sDatabaseID);
    // A stored flag without a partner is left for the removal below; an equal one needs no call.
    if (flag == nullptr || *flag == stored) continue;
    // The flag keeps the database ID it already has, so the one handed back isn't used.
    std::string ignored;
    if (!AddOrUpdateFlag(*flag, manager.GetSpecialPurposeFlagIDs(), state, ignored)) {
      connection.ReportStatus("Flag update failed.");
      return Failed();
    }
  }
  // ExportFlaggedSegments gets its flag IDs through the state. Flags still without one are entered
  // below, once they have been added.
  for (const CFlag& flag : manager.GetFlagList()) {
    if (!flag.m_sDatabaseID.empty()) state.m_mapFlagDatabaseIDs[flag.m_sFlagID] = flag.m_sDatabaseID;
  }
  // These point into databaseFlags, which must stay untouched until the removal is done.
  std::vector<const CFlag*> toRemove;
  for (const CFlag& stored : databaseFlags) {
    if (frameFlagOf(stored.m_sDatabaseID) == nullptr) toRemove.push_back(&stored);
  }
  std::vector<const CFlag*> toAdd;
  for (const CFlag& flag : manager.GetFlagList()) {
    bool stored = false;
    for (const CFlag& candidate : databaseFlags) stored = stored || candidate.m_sDatabaseID == flag.m_sDatabaseID;
    // Takes in flags never stored as well as those whose database ID the database no longer knows.
    // The latter get a new ID, which replaces the old one in the map.
    if (!stored) toAdd.push_back(&flag);
  }
  connection.MarkLogPosition();
  const SPeriodTicks own = FramePeriod(frame);
  const SPeriodTicks stored = DatabasePeriod(periodOfRecord, frame);
  const bool samePeriod = own.m_iFirst == stored.m_iFirst && own.m_iEnd == stored.m_iEnd;
  // The range is half-open like the periods, and it takes the segments of all flags, not of one.
  // Whatever is deleted must therefore be written again by the export at the end.
  const auto deleteSegments = [&](std::int64_t first, std::int64_t end) {
    if (connection.IsVerbose()) connection.ReportStatus("Removing flagged segments from the database...");
    return CallWriteProcedure(connection, "aeolyx_DeleteFlaggedSegments",
                              {state.m_strDatabaseID, SDateTime::FromTicks(first), SDateTime::FromTicks(end)},
                              state.m_strReturnMessage);
  };
  if (!toRemove.empty()) {
    // A removed flag's segments outside the dataset's period would be left
    // without their flag.
    if (!samePeriod) {
      connection.ReportError("ERROR_DB_CANNOT_UPDATE_DATABASE_INCOMPLETE_POR", {}, 1);
      connection.ReportStatus("Failed due to incomplete POR");
      return false;
    }
    // Segments go before their flags, so that none is left pointing at a removed flag, even for a
    // moment.
    if (!deleteSegments(stored.m_iFirst, stored.m_iEnd)) {
      connection.ReportStatus("Failed to remove flagged segments");
      return Failed();
    }
    if (connection.IsVerbose()) connection.ReportStatus("Removing flags from the database...");
    for (const CFlag* flag : toRemove) {
      if (!CallWriteProcedure(connection, "aeolyx_DeleteFlagR2", {state.m_strDatabaseID, flag->m_sDatabaseID},
                              state.m_strReturnMessage)) {
        connection.ReportStatus("Failed to remove flags");
        return Failed();
      }
    }
  }
  // Both comparisons are strict because the ends are exclusive: periods of 0 to 100 and 100 to 200
  // touch but don't overlap. Without an overlap there is nothing to replace, and the segments are
  // just added.
  const bool overlap = own.m_iFirst < stored.m_iEnd && stored.m_iFirst < own.m_iEnd;
  if (overlap && samePeriod) {
    if (!deleteSegments(stored.m_iFirst, stored.m_iEnd)) {
      connection.ReportStatus("Failed to remove flagged segments in the database.");
      return Failed();
    }
  } else if (overlap && connection.GetInterfaceVersion() > 7) {
    connection.ReportStatus("Unsupported database interface revision.");
    return false;
  } else if (overlap) {
    // Only the segments within the dataset's period can be written again.
    FlaggedSegmentMap segments;
    if (!CDatabaseImporter(connection).ReadFlaggedSegments(state.m_strDatabaseID, frame, segments)) return Failed();
    const auto steps = static_cast<std::int64_t>(frame.GetNumberOfTimeSteps());
    for (const auto& [column, chains] : segments) {
      for (const auto& [flag, chain] : chains) {
        if (chain.IsEmpty()) continue;
        // Positions are steps of the frame: with 1000 steps, 0 to 999 are inside, and a segment
        // ending at 1000 is refused. Looking at the two ends alone relies on the chain keeping its
        // segments in order. The check comes before the deletion, so a refusal leaves the stored
        // segments in place.
        if (chain.GetSegments().front().m_iFirst < 0 || chain.GetSegments().back().m_iLast >= steps) {
          connection.ReportError("ERROR_DB_CANNOT_UPDATE_DATABASE_INCOMPLETE_POR", {}, 1);
          connection.ReportStatus(
              "Flagged segments extended beyond POR imported from database and could not be updated.");
          return false;
        }
      }
    }
    // Clears the dataset's own period, not the stored one, since the frame has no segments to put
    // back outside it.
    if (!deleteSegments(own.m_iFirst, own.m_iEnd)) {
      connection.ReportStatus("Failed to remove flagged segments in the database.");
      return Failed();
    }
  }
  if (!toAdd.empty()) connection.WriteToLog("Exporting new flags to the database...");
  for (const CFlag* flag : toAdd) {
    std::string databaseFlagID;
    if (!AddOrUpdateFlag(*flag, manager.GetSpecialPurposeFlagIDs(), state, databaseFlagID)) {
      connection.ReportStatus("Failed to add flags to database.");
      return Failed();
    }
    // Must be entered before the segments are exported, or those of the new flag would have no
    // database ID to go under.
    state.m_mapFlagDatabaseIDs[flag->m_sFlagID] = databaseFlagID;
  }
  connection.ReportStatus("Successfully exported flag properties in " + ElapsedSince(start) + ".");
  const auto segmentsStart = std::chrono::steady_clock::now();
  std::size_t written = 0;
  if (!ExportFlaggedSegments(frame, state, written)) {
    connection.ReportStatus("Failed to add flagged segments after " + ElapsedSince(segmentsStart) + ".");
    return Failed();
  }
  connection.DiscardLogSinceMark(false);
  // The count only decides on the message; a dataset without flagged segments still succeeds.
  if (written > 0) {
    connection.ReportStatus("Successfully exported flagged segments in " + ElapsedSince(segmentsStart) + ".");
  }
  return true;
}

// Replaces the stored events column by column. Interface versions below 4 skip the step and count
// as success, so the rest of the update isn't held up.
bool CDatabaseExporter::UpdateCalibrationEvents(const CDataFrame& frame, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  if (connection.GetInterfaceVersion() < 4) return true;
  connection.WriteToLog("Exporting calibration events to database...");
  CExportStepLog log(connection, "updating_calibration_events_in_database");
  const auto start = std::chrono::steady_clock::now();
  // One span serves both the deletion and the writing. Were they to differ, events would be
  // doubled or lost at the edges; stored events outside the span stay.
  const SPeriodTicks span = FramePeriod(frame);
  for (const auto& column : frame.GetColumnSlots()) {
    const auto columnID = state.m_mapColumnDatabaseIDs.find(column->GetID());
    // Without a database ID there is nothing to delete or write events under.
    if (columnID == state.m_mapColumnDatabaseIDs.end()) continue;
    // Deleting first keeps a repeated update from storing the same events twice. It runs for
    // columns without events as well, so events dropped from the dataset disappear from the
    // database too.
    if (!CallWriteProcedure(connection, "aeolyx_DeleteCalibrationEvents",
                            {state.m_strDatabaseID, columnID->second, SDateTime::FromTicks(span.m_iFirst),
                             SDateTime::FromTicks(span.m_iEnd)},
                            state.m_strReturnMessage)) {
      connection.ReportStatus("Failed to remove old calibration events from DB");
      return Failed();
    }
    if (!WriteCalibrationEvents(*column, columnID->second, span.m_iFirst, span.m_iEnd, state)) {
      connection.ReportStatus("Failed to add new calibration events to DB");
      return Failed();
    }
  }
  connection.DiscardLogSinceMark(false);
  connection.ReportStatus("Successfully exported calibration events in " + ElapsedSince(start));
  return true;
}

}  // namespace aeolyx_engine_lib
