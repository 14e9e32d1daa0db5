// The calibration and reviewer steps of the database import.

#include <chrono>
#include <map>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/record_set.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/event_sequence.h"

namespace aeolyx_engine_lib {

namespace {

// Starts with a line break, so the ID stands on a line of its own below the failure message.
std::string DatabaseIDLine(const SDatasetParameters& record) {
  return "\nDatabase ID: `" + record.m_strDatasetID + "`";
}

}  // namespace

// Gathers the events per column first and changes the frame only after the last row. A failed call
// or an unreadable row therefore returns false with the frame's calibration as it was; an empty
// reply is a success.
bool CDatabaseImporter::ImportCalibrationEvents(const SDatasetParameters& record, const CDateRange& databaseRange,
                                                CDataFrame& frame) {
  CDatabaseConnection& connection = *m_pConnection;
  CImportStepLog log(connection, "retrieving_calibration_data_from_database");
  const auto start = log.GetStart();
  CRecordSet rows(connection);
  if (!CallReadProcedure(connection, rows, "aeolyx_ReadCalibrationEvents",
                         {record.m_strDatasetID, databaseRange.GetStart(), databaseRange.GetEnd()})) {
    ReportCallFailure("After " + ElapsedSince(start) + ", failed to retrieve calibration events from database." +
                      DatabaseIDLine(record));
    connection.ReportError("WARNING_DB_COULD_NOT_GET_CALIBRATION_EVENTS_FOR_DATASET", record.m_strDatasetID, 1);
    return false;
  }
  if (!rows.HasRecord()) {
    connection.DiscardLogSinceMark(false);
    log.Close();
    connection.WriteToLog("After " + ElapsedSince(start) + ", database returned no calibration events.");
    return true;
  }
  // The rows give bare ticks, so each time takes the UTC offset of the frame's reference date,
  // which may have none.
  const std::optional<std::int32_t> zone = frame.GetReferenceDate().m_oiUTCOffsetMinutes;
  // The boom orientation is asked for only from interface version 6; before that it stays 0.
  const bool boomOrientation = connection.GetInterfaceVersion() >= 6;
  std::map<std::string, CEventSequence<CCalibrationEvent>> byColumn;
  std::uint64_t count = 0;
  do {
    for (const char* field : {"column_id", "start_time", "slope", "offset", "serial_number"}) {
      if (!rows.HasColumn(field)) return false;
    }
    std::string columnID;
    std::int64_t ticks = 0;
    double slope = 0;
    double offset = 0;
    CCalibrationEvent event;
    if (!rows.GetString("column_id", columnID) || !rows.GetDateTime("start_time", ticks) ||
        !rows.GetDouble("slope", slope) || !rows.GetDouble("offset", offset) ||
        !rows.GetString("serial_number", event.m_sSerialNumber)) {
      return false;
    }
    double orientation = 0;
    if (boomOrientation && !rows.IsNull("boom_orientation")) {
      // An unreadable orientation counts as 0 and does not fail the row. The earlier error text is
      // put back, so this optional field leaves no trace in later messages.
      const std::string earlier = connection.GetLastError();
      if (!rows.GetDouble("boom_orientation", orientation)) orientation = 0;
      connection.SetLastError(earlier);
    }
    // Counts rows as read, before the column is looked up, so the reported number includes events
    // whose column the frame does not have.
    ++count;
    const CDataColumn* column = frame.GetSpy().FindColumnByDatabaseID(columnID);
    if (column == nullptr) continue;
    event.m_fScale = static_cast<float>(slope);
    event.m_fOffset = static_cast<float>(offset);
    event.m_fBoomOrientation = static_cast<float>(orientation);
    // The first event for a column starts from a copy of the events the column already has, among
    // them the default one given when the column was added. Later rows add to that copy, so
    // SetCalibrationEvents is called once per column with the full sequence.
    auto [entry, added] = byColumn.try_emplace(column->GetID());
    if (added) entry->second = column->GetCalibrationEvents();
    entry->second.AddEvent(event, SDateTime::FromTicks(ticks, zone));
  } while (rows.GetNextRecord());
  connection.DiscardLogSinceMark(false);
  {
    CDataFrameChangerComplete changer(frame);
    for (const auto& [columnID, events] : byColumn) changer.SetCalibrationEvents(columnID, events);
    log.Close();
    connection.ReportStatus("Successfully imported " + std::to_string(count) + " calibration events in " +
                            ElapsedSince(start) + ".");
  }
  return true;
}

// Builds the reviewer sequence apart from the dataset and assigns it whole at the end, so a row
// that fails midway leaves the dataset's reviewers unchanged.
bool CDatabaseImporter::ImportReviewerEvents(const SDatasetParameters& record, const CDateRange& databaseRange,
                                             CDataset& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  CImportStepLog log(connection, "retrieving_reviewer_events_from_database");
  const auto start = log.GetStart();
  CRecordSet rows(connection);
  if (!CallReadProcedure(connection, rows, "aeolyx_ReadReviewerInfo",
                         {record.m_strDatasetID, databaseRange.GetStart(), databaseRange.GetEnd()})) {
    ReportCallFailure("Failed to retrieve reviewer events from database after " + ElapsedSince(start) + "." +
                      DatabaseIDLine(record));
    connection.ReportError("WARNING_DB_COULD_NOT_GET_REVIEWER_EVENTS_FOR_DATASET", record.m_strDatasetID, 1);
    return false;
  }
  if (!rows.HasRecord()) {
    connection.DiscardLogSinceMark(false);
    log.Close();
    connection.WriteToLog("Successfully imported 0 reviewer events in " + ElapsedSince(start) + ".");
    return true;
  }
  const std::optional<std::int32_t> zone = dataset.m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes;
  CEventSequence<std::string> reviewers;
  do {
    for (const char* field : {"reviewer_name", "start_time", "end_time"}) {
      if (!rows.HasColumn(field)) return false;
    }
    std::string name;
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (!rows.GetString("reviewer_name", name) || !rows.GetDateTime("start_time", from) ||
        !rows.GetDateTime("end_time", to)) {
      return false;
    }
    // A reversed interval is first made empty and then skipped: from 500 to 300 becomes 500 to 500
    // and is dropped by the next line. The continue still runs the loop's condition, so the next
    // record is fetched.
    if (to < from) to = from;
    if (to == from) continue;
    const SDateTime first = SDateTime::FromTicks(from, zone);
    const SDateTime last = SDateTime::FromTicks(to, zone);
    // An empty sequence is opened by an event at the interval's start. Later intervals are laid
    // over what is there, with the database's range as the outer bounds.
    if (reviewers.IsEmpty()) {
      reviewers.AddEvent(name, first);
    } else {
      reviewers.ApplyEventOverRange(databaseRange, name, CDateRange(first, last));
    }
  } while (rows.GetNextRecord());
  connection.DiscardLogSinceMark(false);
  {
    CDatasetChanger changer(dataset);
    dataset.m_esReviewerEvents = reviewers;
  }
  log.Close();
  // This is the number of events in the finished sequence, which can differ from the number of
  // rows read.
  connection.ReportStatus("Successfully imported " + std::to_string(reviewers.GetEvents().size()) +
                          " reviewer events in " + ElapsedSince(start) + ".");
  return true;
}

}  // namespace aeolyx_engine_lib
