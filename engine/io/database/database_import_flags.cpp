// The flags step of the database import: the database's flags replace the
// frame's, then the columns are flagged over the database's segments.

#include <chrono>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/record_set.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {

namespace {

// Reading stops with an error at the row after the 10,000th accepted flag; rows skipped for
// unreadable marks do not count towards it.
constexpr std::size_t kMostImportedFlags = 10'000;

}  // namespace

// Both outputs are reset first, but a failure midway leaves the flags read so far in the vector.
// The caller must drop them when this returns false, as ImportFlags does.
bool CDatabaseImporter::ReadFlagProperties(CDatabaseConnection& connection, const std::string& datasetID,
                                           std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& special) {
  flags.clear();
  special = SSpecialPurposeFlagIDs();
  if (connection.IsVerboseLogging()) connection.ReportStatus("Importing existing flags...");
  CImportStepLog log(connection, "import_existing_flags_from_database");
  const auto start = log.GetStart();
  CRecordSet rows(connection);
  if (!CallReadProcedure(connection, rows, "aeolyx_ReadFlagProperties", {datasetID})) {
    connection.ReportStatus("Failed to retrieve flag properties for dataset `" + datasetID + "`..." +
                            LastErrorSuffix(connection));
    connection.ReportError("WARNING_DB_COULD_NOT_GET_FLAG_PROPERTIES_FOR_DATASET", {}, 1);
    return false;
  }
  if (!rows.HasRecord()) {
    connection.DiscardLogSinceMark(false);
    log.Close();
    connection.WriteToLog("Database returned zero flags after " + ElapsedSince(start) + ".");
    return true;
  }
  // The three special purpose marks are read only from interface version 3; for an older one they
  // stay false and no special flag is named.
  const bool marks = connection.GetInterfaceVersion() >= 3;
  do {
    if (flags.size() >= kMostImportedFlags) {
      connection.RecordError("The database listed more than " + std::to_string(kMostImportedFlags) + " flags");
      return false;
    }
    std::string id;
    std::string name;
    std::string description;
    std::int32_t color = 0;
    bool include = false;
    bool show = false;
    for (const char* field : {"flag_id", "name", "description", "color", "include_in_calcs", "show_in_graphs"}) {
      if (!rows.HasColumn(field)) return false;
    }
    if (!rows.GetString("flag_id", id) || !rows.GetString("name", name) ||
        !rows.GetString("description", description) || !rows.GetInt("color", color) ||
        !rows.GetBool("include_in_calcs", include) || !rows.GetBool("show_in_graphs", show)) {
      return false;
    }
    bool towerShading = false;
    bool invalidData = false;
    bool synthesized = false;
    // Unreadable marks cost only this flag, whereas an unreadable basic field above fails the
    // whole step.
    if (marks && !(rows.HasColumn("tower_shading") && rows.GetBool("tower_shading", towerShading) &&
                   rows.HasColumn("invalid_data") && rows.GetBool("invalid_data", invalidData) &&
                   rows.HasColumn("synthesized_data") && rows.GetBool("synthesized_data", synthesized))) {
      connection.ReportStatus("An error occurred while trying to read the special purpose flag settings for flag `" +
                              id + "`" + LastErrorSuffix(connection));
      connection.ReportError("WARNING_DB_COULD_NOT_GET_FLAG_PROPERTIES_FOR_DATASET", id, 1);
      // The error has been reported, so it is cleared to keep it out of the messages of later
      // failures.
      connection.SetLastError({});
      // Moves the mark past the lines just written; otherwise the cut after the last row would
      // take this flag's report out of the log.
      connection.MarkLogPosition();
      continue;
    }
    // An empty ID or name only brings a warning, and the flag is still imported. When both are
    // empty, the ID alone is reported.
    if (id.empty()) {
      connection.ReportError("WARNING_DB_EMPTY_FLAG_ID_WHILE_IMPORTING_FROM_DATABASE", {}, 1);
    } else if (name.empty()) {
      connection.ReportError("WARNING_DB_EMPTY_FLAG_NAME_WHILE_IMPORTING_FROM_DATABASE", {}, 1);
    }
    CFlag flag;
    flag.Reset();
    flag.m_sDatabaseID = id;
    // Keeps the name up to its first NUL character: "Ice", a NUL and "x" give "Ice". Without a
    // NUL, find returns npos and substr keeps the whole name.
    flag.SetFlagID(name.substr(0, name.find('\0')));
    flag.m_sDescription = description;
    flag.m_iColor = static_cast<std::uint32_t>(color);
    flag.m_bIncludeInCalculations = include;
    flag.m_bDisplayInTimeSeriesGraphs = show;
    // The first flag with a mark keeps it, and later ones with the same mark do not replace it.
    // The flag's ID is read back after SetFlagID, so the special ID matches the one the flag
    // really carries.
    if (invalidData && special.m_idInvalidData.empty()) special.m_idInvalidData = flag.m_sFlagID;
    if (synthesized && special.m_idSynthesizedData.empty()) special.m_idSynthesizedData = flag.m_sFlagID;
    if (towerShading && special.m_idTowerShading.empty()) special.m_idTowerShading = flag.m_sFlagID;
    flags.push_back(std::move(flag));
  } while (rows.GetNextRecord());
  connection.DiscardLogSinceMark(false);
  log.Close();
  connection.ReportStatus("Successfully imported " + std::to_string(flags.size()) + " flags in " +
                          ElapsedSince(start) + ".");
  return true;
}

// Reads everything before it clears anything, so a failed read leaves the frame's flags and
// m_mapFlagIDs as they were. After a successful read, even one of zero flags, the old flags are
// gone.
bool CDatabaseImporter::ImportFlags(const std::string& datasetID, CDataFrame& frame) {
  std::vector<CFlag> flags;
  SSpecialPurposeFlagIDs special;
  if (!ReadFlagProperties(*m_pConnection, datasetID, flags, special)) return false;
  // Maps database flag IDs to the frame's flag IDs. ApplyFlaggedSegments looks segments up here,
  // so this step belongs before that one.
  m_mapFlagIDs.clear();
  CDataFrameChangerBasic changer(frame);
  CFlagManager& manager = frame.GetFlagManagerForWriting(changer.WriteKey());
  manager.Clear();
  for (const CFlag& flag : flags) {
    // Two database flags of one name become one flag that keeps both
    // database IDs, so that the segments of both are applied.
    for (const auto& [databaseID, flagID] : m_mapFlagIDs) {
      // If the IDs 7 and 9 are both named "Icing", the second brings one warning and the map ends
      // with both 7 and 9 leading to "Icing".
      if (flagID == flag.m_sFlagID && databaseID != flag.m_sDatabaseID) {
        m_pConnection->ReportError("WARNING_DB_FLAGS_SHARE_ONE_NAME",
                                   "`" + flag.m_sFlagID + "`: `" + databaseID + "`, `" + flag.m_sDatabaseID + "`", 1);
        break;
      }
    }
    manager.AddOrUpdateFlag(flag);
    m_mapFlagIDs[flag.m_sDatabaseID] = flag.m_sFlagID;
  }
  // With no marked flag the manager is left as Clear made it.
  if (!special.m_idTowerShading.empty() || !special.m_idInvalidData.empty() || !special.m_idSynthesizedData.empty()) {
    manager.SetSpecialPurposeFlagIDs(special);
  }
  return true;
}

// Sorts the segments by column and then by flag, both under their database IDs; the frame's IDs
// come in only in ApplyFlaggedSegments. The map is added to and not cleared, so the caller passes
// an empty one.
bool CDatabaseImporter::ReadFlaggedSegments(const std::string& datasetID, const ITimeSeries& series,
                                            FlaggedSegmentMap& segments) {
  CDatabaseConnection& connection = *m_pConnection;
  CImportStepLog log(connection, "importing_flagged_segments_from_database");
  const auto start = log.GetStart();
  CRecordSet rows(connection);
  if (!CallReadProcedure(connection, rows, "aeolyx_ReadFlaggedSegments", {datasetID})) {
    connection.ReportStatus("After " + ElapsedSince(start) +
                            ", failed to retrieve flagged segments for dataset with database ID : `" + datasetID +
                            "`" + LastErrorSuffix(connection));
    connection.ReportError("WARNING_DB_COULD_NOT_GET_FLAGGED_SEGMENTS_FOR_DATASET", datasetID, 1);
    return false;
  }
  if (!rows.HasRecord()) {
    connection.DiscardLogSinceMark(false);
    connection.WriteToLog("Database returned no flagged segments.");
    log.Close();
    return true;
  }
  const std::optional<std::int32_t> zone = series.GetStart().m_oiUTCOffsetMinutes;
  const CDateRange period(series.GetStart(), series.GetEnd());
  std::uint64_t count = 0;
  do {
    std::string flagID;
    std::string columnID;
    std::int64_t first = 0;
    std::int64_t last = 0;
    for (const char* field : {"flag_id", "column_id", "start_time", "end_time"}) {
      if (!rows.HasColumn(field)) return false;
    }
    if (!rows.GetString("flag_id", flagID) || !rows.GetString("column_id", columnID) ||
        !rows.GetDateTime("start_time", first) || !rows.GetDateTime("end_time", last)) {
      return false;
    }
    // Counts each row read, including those that the period check below leaves out.
    ++count;
    // A reversed segment is reduced to its start time, so its range never runs backwards.
    if (last < first) last = first;
    const SDateTime from = SDateTime::FromTicks(first, zone);
    const SDateTime to = SDateTime::FromTicks(last, zone);
    // Segments wholly outside the series are skipped before any step index is worked out for them.
    if (!date_time_functions::DoTimeSpansOverlap(CDateRange(from, to), period)) continue;
    using date_time_functions::AddTicks;
    // Both ends move one tick inwards, so a boundary time counts for the step inside the segment.
    // With ten-minute steps, 00:00 to 00:30 covers the steps that start at 00:00, 00:10 and 00:20;
    // without the tick taken off, the end would fall in the step that starts at 00:30.
    const std::int64_t firstStep = date_time_functions::GetTimeStepIndex(series, AddTicks(from, 1));
    const std::int64_t lastStep = date_time_functions::GetTimeStepIndex(series, AddTicks(to, -1));
    auto& chains = segments[columnID];
    // The first segment of a column and flag makes a chain over the series. Each segment is then
    // merged in by Or, so overlapping or repeated rows flag a step just once.
    auto [entry, added] = chains.try_emplace(flagID, series);
    entry->second.Or(CSegmentChain(series, CSegment(firstStep, lastStep)));
  } while (rows.GetNextRecord());
  connection.DiscardLogSinceMark(false);
  log.Close();
  connection.ReportStatus("Successfully imported " + utilities::UInt64ToString(count, true) + " flagged segments in " +
                          ElapsedSince(start) + ".");
  return true;
}

// Reads all segments before it opens a changer, so neither a failed read nor an empty result
// touches the frame. The frame itself serves as the time series the segments are fitted to.
bool CDatabaseImporter::ApplyFlaggedSegments(const std::string& datasetID, CDataFrame& frame) {
  FlaggedSegmentMap segments;
  if (!ReadFlaggedSegments(datasetID, frame, segments)) return false;
  if (segments.empty()) return true;
  CDataFrameChangerFlagDuringSession changer(frame);
  for (const auto& [columnID, chains] : segments) {
    const CDataColumn* column = frame.GetSpy().FindColumnByDatabaseID(columnID);
    // A segment may name a column the frame does not hold; its flags are passed over and the step
    // still succeeds.
    if (column == nullptr) continue;
    for (const auto& [databaseFlagID, chain] : chains) {
      std::string flagID;
      if (const auto known = m_mapFlagIDs.find(databaseFlagID); known != m_mapFlagIDs.end()) {
        flagID = known->second;
      } else {
        // Used when the map does not know the ID: the frame's own flags are searched by their
        // stored database ID, and if several match, the last one counts.
        for (const CFlag& flag : frame.GetFlagManager().GetFlagList()) {
          if (flag.m_sDatabaseID == databaseFlagID) flagID = flag.m_sFlagID;
        }
      }
      // A segment whose flag is found neither way has nothing to be applied as, so it is skipped
      // without failing the step.
      if (flagID.empty()) continue;
      changer.FlagColumn(column->GetID(), flagID, chain, false);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
