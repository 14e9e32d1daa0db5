// The time-series step of the database import: the frame's period, then
// the values by the database's query method.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_import_period.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/record_set.h"
#include "engine/io/database/odbc_types.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/repeated_stamps_warning.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

namespace {

namespace odbc = platform::odbc;

// Rows read between two looks at a cancel request: a ten-year column of
// ten-minute steps is looked at over a hundred times.
constexpr std::uint64_t kRowsBetweenCancelChecks = 4096;

std::string ImportedPeriodText(const CDataFrame& frame) {
  return date_time_functions::GetTimeSpanText(ImportedFramePeriod(frame), true, true, false);
}

// A value the column can hold: a finite double within float range.
bool ImportableValue(const SRecordSetColumn& field, float& value) {
  // On false `value` is left alone, so callers set it to MissingValue beforehand. The type must be
  // double; a number in a field of another type is refused too.
  if (field.IsNull() || field.m_nType != odbc::kCDouble) return false;
  const double number = field.GetDouble();
  // The bound lies just under the largest float (about 3.4028e38), so the cast below can't leave
  // the float range.
  if (!std::isfinite(number) || std::fabs(number) > 3.4e38) return false;
  value = static_cast<float>(number);
  return true;
}

// What the read of one column hands back: plain data only, since the
// read may run on another thread.
struct SColumnRead {
  // Starts as a copy of the column's values, and its size is the number of steps that can be
  // stored. Steps that no row gives a usable value for keep what the column held.
  std::vector<float> m_values;
  // Counts writes, not distinct steps: two rows for step 5 add 2 here and 1 to m_nReplaced.
  std::uint64_t m_nStored = 0;
  // Rows of a step number a row before them gave: the later value stands.
  std::uint64_t m_nReplaced = 0;
  // The lowest step number that was replaced; it has a meaning only when m_nReplaced is above
  // zero.
  std::uint64_t m_nFirstReplaced = 0;
  // Rows fetched so far, read by the caller's thread for the progress.
  std::atomic<std::uint64_t> m_nFetched{0};
  // Every row the call gave was fetched (no cancel ended the read).
  bool m_bReadWhole = false;
  // Stays false when the procedure call failed, which the caller reports; an empty answer has it
  // true with m_bHadRows false.
  bool m_bCalled = false;
  bool m_bHadRows = false;
};

// Calls the column's read procedure and stores its rows' values: by row
// number, or by the time-step numbers of the rows.
void ReadColumnValues(CDatabaseConnection& connection, CRecordSet& rows, const std::string& procedure,
                      const std::vector<ReadArgument>& arguments, bool withStepNumbers,
                      const std::function<void()>& tellProgress, SColumnRead& read) {
  if (!CallReadProcedure(connection, rows, procedure, arguments)) return;
  read.m_bCalled = true;
  connection.MarkLogPosition();
  read.m_bHadRows = rows.HasRecord();
  if (!read.m_bHadRows) return;
  std::vector<float>& data = read.m_values;
  // Marks the steps this read has written. The values can't tell that themselves, since they start
  // as a copy of older data. Reading by row number can't hit a step twice, so there it stays
  // empty.
  std::vector<bool> stored(withStepNumbers ? data.size() : 0);
  std::uint64_t row = 0;
  std::uint64_t fetched = 0;
  do {
    // Each 4096th row publishes the count, looks for a cancel and moves the progress. A break
    // keeps the values stored so far, and m_bReadWhole then comes out false.
    if (++fetched % kRowsBetweenCancelChecks == 0) {
      read.m_nFetched.store(fetched, std::memory_order_relaxed);
      if (connection.IsCancelled()) break;
      tellProgress();
    }
    if (withStepNumbers) {
      const SRecordSetColumn& step = rows.GetColumn(1);
      const double number = rows.GetNumericValue(1);
      // Steps count from 0, and the upper bound is the largest 32-bit unsigned number. Testing
      // range and finiteness here is what makes the cast to an integer below well defined.
      if (step.IsNull() || !std::isfinite(number) || number < 0 || number > 4294967295.0) {
        rows.ReportConversionError(1, odbc::kCUBigInt);
        // In a do-while loop `continue` goes on to the condition, so the next record is still
        // fetched.
        continue;
      }
      float value = MissingValue;
      if (rows.GetColumnCount() < 2 || !ImportableValue(rows.GetColumn(2), value)) {
        // A NULL value is simply a missing one and raises no error. The row is skipped without
        // marking its step, so a value from an earlier row of the same step stands and no
        // replacement is counted.
        if (rows.GetColumnCount() >= 2 && !rows.GetColumn(2).IsNull()) rows.ReportConversionError(2, odbc::kCDouble);
        continue;
      }
      const auto index = static_cast<std::uint64_t>(number);
      // A step number past the end of the frame is dropped without a message. A fraction was cut
      // off by the cast, so 7.9 counts as step 7.
      if (index < data.size()) {
        if (stored[index]) {
          // The count before the increment tells the first replacement from later ones. Steps 9,
          // 9, 4, 4 set the first to 9 and then to min(9, 4) = 4, with two replaced.
          read.m_nFirstReplaced = read.m_nReplaced++ == 0 ? index : std::min(read.m_nFirstReplaced, index);
        }
        stored[index] = true;
        data[index] = value;
        ++read.m_nStored;
      }
    } else {
      float value = MissingValue;
      if (ImportableValue(rows.GetColumn(1), value)) {
        // Rows beyond the frame's steps are fetched and counted but not stored.
        if (row < data.size()) {
          data[row] = value;
          ++read.m_nStored;
        }
      } else if (!rows.GetColumn(1).IsNull() && rows.GetColumn(1).m_nType != odbc::kCDouble) {
        // Only a field of the wrong type is reported; a double that is infinite, not a number or
        // too large is passed over.
        rows.ReportConversionError(1, odbc::kCDouble);
      }
      // Moves on for rows without a usable value too, since the position is the time step: 5.1,
      // NULL, 5.3 fill steps 0 and 2.
      ++row;
    }
  } while (rows.GetNextRecord());
  // The loop publishes only multiples of 4096, so 10,000 rows would otherwise be left standing at
  // 8192.
  read.m_nFetched.store(fetched, std::memory_order_relaxed);
  // A cancel that arrives just after the last row also gives false, so the row count is then not
  // recorded as complete.
  read.m_bReadWhole = !connection.IsCancelled();
}

// What the read of a dataset's recordset hands back, as plain data.
struct SRecordsetRead {
  // The length of each column's array, and with it the most rows that ReadRecordset stores.
  std::size_t m_nSteps = 0;
  std::vector<std::string> m_asDatabaseIDs;
  // Database ID -> (result field number, values); the record set's names
  // are lower case.
  std::map<std::string, std::pair<std::size_t, std::vector<float>>> m_byID;
  // The columns the query answered without.
  std::vector<std::string> m_asMissing;
  // Counts rows that are fully stored. The caller's thread reads it during the call, hence the
  // atomic.
  std::atomic<std::uint64_t> m_nRowsRead{0};
  bool m_bCalled = false;
};

// Calls the procedure of all the columns and stores each row's fields,
// one row a time step.
void ReadRecordset(CDatabaseConnection& connection, const std::string& datasetID, const CDateRange& period,
                   const std::function<void()>& tellProgress, CRecordSet& rows, SRecordsetRead& read) {
  CDatabaseInteractionWorkhorse workhorse(connection);
  if (!workhorse.Execute_ReadAllDataColumns(datasetID, period, rows)) return;
  read.m_bCalled = true;
  if (connection.IsVerboseLogging()) {
    connection.MarkLogPosition();
  } else {
    connection.DiscardLogSinceMark(false);
  }
  const std::string procedure = rows.GetStatement().GetCatalogueEntry().m_strName;
  // Returns before m_byID is filled, and the caller takes an empty map as the sign to leave the
  // frame's values as they are.
  if (!rows.HasRecord()) {
    connection.WriteToLog("Empty recordset returned by `" + procedure + "`.");
    connection.MarkLogPosition();
    return;
  }
  for (const std::string& id : read.m_asDatabaseIDs) {
    // Field number 0 means not found, as result fields are numbered from 1. The arrays start out
    // as missing, so a short answer leaves the remaining steps missing. An ID that occurs twice
    // gets one entry.
    read.m_byID.try_emplace(id, 0, std::vector<float>(read.m_nSteps, MissingValue));
  }
  for (auto& [id, entry] : read.m_byID) {
    std::string lower = id;
    // The cast to unsigned char is needed because std::tolower is undefined for negative
    // characters. The ID is lowered only for the comparison; the map keeps it as it was.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 1; i <= rows.GetColumnCount(); ++i) {
      // The search runs on after a match, so of two fields with the same name the last one is
      // taken.
      if (rows.GetColumn(i).m_strName == lower) entry.first = i;
    }
    if (entry.first == 0) read.m_asMissing.push_back(id);
  }
  if (!read.m_asMissing.empty()) {
    // The query answered without a field of a column: its values stay
    // missing, and the user is told which field it was.
    std::string list;
    for (std::size_t i = 1; i <= rows.GetColumnCount(); ++i) {
      list += (i == 1 ? "name: `" : ", name: `") + rows.GetColumn(i).m_strName + "`, col #: " + std::to_string(i);
    }
    for (const std::string& id : read.m_asMissing) {
      connection.WriteToLog("Failed to find the `" + id + "` field in the recordset. Recordset field list [" + list +
                            "]");
    }
    connection.MarkLogPosition();
  }
  std::uint64_t nulls = 0;
  std::uint64_t failures = 0;
  std::uint64_t rowsRead = 0;
  do {
    // Looked at for every row here, as one row carries the values of all the columns.
    if (connection.IsCancelled()) break;
    // Must come before the values are stored, since rowsRead is the index into arrays of m_nSteps
    // entries. For a frame of 144 steps, row 145 ends the read with a line in the log.
    if (rowsRead == read.m_nSteps) {
      connection.WriteToLog(
          "Recordset size did not match POR time steps in `CDatabaseImporter::RetrieveNumericDataByRecordset`.");
      connection.MarkLogPosition();
      break;
    }
    for (auto& [id, entry] : read.m_byID) {
      if (entry.first == 0) continue;
      const SRecordSetColumn& field = rows.GetColumn(entry.first);
      float value = MissingValue;
      // NULL fields and fields that can't be imported both leave the step missing; they are
      // counted apart only for the summary.
      if (field.IsNull()) {
        ++nulls;
      } else if (ImportableValue(field, value)) {
        entry.second[rowsRead] = value;
      } else {
        ++failures;
      }
    }
    // Published after the row's values are stored. Relaxed order is enough for a number that only
    // drives the progress while the read runs.
    read.m_nRowsRead.store(++rowsRead, std::memory_order_relaxed);
    tellProgress();
  } while (rows.GetNextRecord());
  const std::size_t missing = read.m_asMissing.size();
  // A missing field counts once for each row read, so 2 missing fields over 1000 rows are given as
  // 2000 times.
  if (nulls + failures + missing * rowsRead > 0) {
    std::string summary = "Failures during data import: ";
    if (missing > 0) summary += "\nFailed to find a field " + std::to_string(missing * rowsRead) + " times";
    if (nulls > 0) summary += "\nField value was NULL " + std::to_string(nulls) + " times";
    if (failures > 0) summary += "\nGetFieldValue function failed " + std::to_string(failures) + " times";
    connection.WriteToLog(summary);
    connection.MarkLogPosition();
  }
}

}  // namespace

bool CDatabaseImporter::SetDataFramePeriod(const SDatasetParameters& record, const CDateRange& databaseRange,
                                           CDataFrame& frame) {
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  // With no requested range the frame takes the whole range of the database; a requested one wins
  // even where it reaches beyond that.
  if (!record.m_requestedRange) return changer.InitialiseTimeAxis(databaseRange);
  CDateRange range = *record.m_requestedRange;
  // A range given without a UTC offset is read on the frame's own clock: only the offset is filled
  // in, and the date and time asked for are not converted. The end gets the same offset as the
  // start.
  if (!range.GetStart().HasOffset() && frame.GetReferenceDate().HasOffset()) {
    SDateTime start = range.GetStart();
    start.m_oiUTCOffsetMinutes = frame.GetReferenceDate().m_oiUTCOffsetMinutes;
    SDateTime end = range.GetEnd();
    end.m_oiUTCOffsetMinutes = start.m_oiUTCOffsetMinutes;
    range = CDateRange(start, end);
  }
  return changer.InitialiseTimeAxis(range);
}

bool CDatabaseImporter::RetrieveNumericData(const SDatasetParameters& record, const CDateRange& databaseRange,
                                            CDataFrame& frame) {
  CDatabaseConnection& connection = *m_pConnection;
  // Comes first because the reads below take their period, and the length of their arrays, from
  // the frame's time axis.
  if (!SetDataFramePeriod(record, databaseRange, frame)) return false;
  // A requested range wholly outside the data is a success: the frame has its time axis, and no
  // values are asked of the server.
  if (record.m_requestedRange && !date_time_functions::DoTimeSpansOverlap(*record.m_requestedRange, databaseRange)) {
    connection.WriteToLog("POR of dataset: `" + ImportedPeriodText(frame) + "`");
    return true;
  }
  const bool verbose = connection.IsVerboseLogging();
  if (verbose) connection.WriteToLog("<retrieving_time_series_data>");
  connection.MarkLogPosition();
  connection.ReportStatus("Importing time series data...");
  const auto start = std::chrono::steady_clock::now();
  bool ok = false;
  // Methods 0 and 2 share one function and differ in how a row finds its step: by its position, or
  // by a step number in the row. Method 1 reads all the columns in one call. Any other number
  // fails the import.
  switch (connection.GetDatabaseDescription().m_iDataColumnQueryMethod) {
    case 0:
      ok = RetrieveNumericDataByColumn(record.m_strDatasetID, frame, false);
      break;
    case 1:
      ok = RetrieveNumericDataByRecordset(record, frame);
      break;
    case 2:
      ok = RetrieveNumericDataByColumn(record.m_strDatasetID, frame, true);
      break;
    default:
      return false;
  }
  if (verbose) connection.WriteToLog("</retrieving_time_series_data>");
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // The size of the frame, not the values received: 10 columns of 144 steps count as 1440 points
  // even where some are missing, and 0.5 seconds then gives 2880 a second.
  const double points = static_cast<double>(frame.GetColumnSlots().size()) *
                        static_cast<double>(frame.GetNumberOfTimeSteps());
  std::string text = std::string(ok ? "Successfully imported" : "Imported") + " time series data in " +
                     ElapsedSince(start) + ".";
  // A read that took under a millisecond counts as 0 here, so the rate is left out to avoid
  // dividing by zero.
  if (milliseconds > 0) {
    text += " (" + utilities::FormatWithDecimalsNeeded(points / (static_cast<double>(milliseconds) / 1000.0), 2) +
            " datapoints/second)";
  }
  connection.ReportStatus(text);
  if (connection.HasLogFile()) {
    connection.WriteToLog("Imported dataset has POR of `" + ImportedPeriodText(frame) + "`.");
  }
  connection.MarkLogPosition();
  return ok;
}

// Makes one call for each column, so a column that fails is reported and the others are still
// imported. The answer is false only for a frame without columns; failed calls and a cancel still
// give true.
bool CDatabaseImporter::RetrieveNumericDataByColumn(const std::string& datasetID, CDataFrame& frame,
                                                    bool withStepNumbers) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::vector<std::string> ids = frame.GetColumnIDs();
  if (ids.empty()) return false;
  if (connection.HasLogFile()) {
    connection.WriteToLog(withStepNumbers ? "Importing time series data using time step values..."
                                          : "Importing time series data by column...");
  }
  const std::string procedure = withStepNumbers ? "aeolyx_ReadDataColumnWithStepNumber" : "aeolyx_ReadDataColumn";
  // One period serves all the calls, taken from the time axis that RetrieveNumericData has already
  // set.
  const CDateRange period = ImportedFramePeriod(frame);
  std::uint64_t stored = 0;
  std::uint64_t calls = 0;
  CDataFrameChangerComplete changer(frame);
  // Each column counts its time steps, so that the bar moves within a long
  // column too.
  const std::uint64_t stepsPerColumn = std::max<std::uint64_t>(1, frame.GetNumberOfTimeSteps());
  // Columns times steps is the full length of the bar, with at least one step a column so that a
  // frame without steps still has a length.
  callbacks::CProgressTask task(connection.GetReceiver(), "Import column data", ids.size() * stepsPerColumn,
                                callbacks::kDefaultProgressIntervalMs);
  std::uint64_t columnsDone = 0;
  // Step numbers that more than one row of a column gave.
  SRepeatedStamps repeated;
  repeated.m_eDone = ERepeatedTimestamps::USE_LAST;
  std::optional<std::uint64_t> firstRepeated;
  for (const std::string& id : ids) {
    // A cancel stops between columns and within one; the import answers
    // that it was cancelled.
    const std::uint64_t columnStart = columnsDone++ * stepsPerColumn;
    // columnsDone rises for skipped and failed columns too, so each column keeps its own part of
    // the bar.
    task.SetProgress(columnStart);
    if (connection.IsCancelled()) break;
    CDataColumn* column = changer.GetColumn(id);
    if (column == nullptr) continue;
    if (withStepNumbers) connection.ReportStatus("Importing column '" + column->GetLabel(false) + "'...");
    // The read may run on another thread: it fills a copy of the values,
    // which replaces the column's here.
    SColumnRead read;
    // Also sets the length: ReadColumnValues stores nothing beyond the size of this copy.
    read.m_values = column->GetValues();
    // The server knows the column by its database ID, while `id` is the frame's own and serves to
    // find the column in the changer.
    const std::vector<ReadArgument> arguments{datasetID, column->GetDatabaseID(), period.GetStart(), period.GetEnd()};
    CRecordSet rows(connection);
    connection.RunBlockingRead(
        [&](const std::function<void()>& tellProgress) {
          ReadColumnValues(connection, rows, procedure, arguments, withStepNumbers, tellProgress, read);
        },
        [&] {
          // The server may give more rows than the frame has steps, so the count is capped. With
          // 144 steps, the third column moves from 288 to 432 at most and never into the next
          // one's part.
          task.SetProgress(columnStart + std::min(read.m_nFetched.load(std::memory_order_relaxed), stepsPerColumn));
        });
    if (!read.m_bCalled) {
      // A call that failed because of a cancel is not reported as an error of the column.
      if (connection.IsCancelled()) break;
      ReportCallFailure(std::string(withStepNumbers ? "Failed to retrieve time series data with time stamp for "
                                                      "column with database ID: `"
                                                    : "Failed to retrieve time series data for column with "
                                                      "database ID: `") +
                        column->GetDatabaseID() + "`");
      connection.ReportError("ERROR_DB_COULD_NOT_GET_NUMERIC_DATA_FOR_COLUMN", column->GetDatabaseID(), 1);
      // The next column starts from a clean slate.
      connection.SetLastError({});
      continue;
    }
    // Counts the calls that succeeded, including those that gave no rows.
    ++calls;
    if (!read.m_bHadRows) {
      // An empty answer is recorded as 0 rows, which differs from having no entry: a read that was
      // cancelled or failed writes none here.
      m_mapRowsRead[column->GetDatabaseID()] = 0;
      continue;
    }
    if (read.m_bReadWhole) {
      m_mapRowsRead[column->GetDatabaseID()] = static_cast<std::int64_t>(read.m_nFetched.load(std::memory_order_relaxed));
    }
    stored += read.m_nStored;
    if (read.m_nReplaced > 0) {
      // The stamps take the largest count of any one column, while the merged rows add up: columns
      // with 3 and 5 replaced rows give 5 and 8.
      repeated.m_nStamps = std::max<std::size_t>(repeated.m_nStamps, read.m_nReplaced);
      repeated.m_nRowsMerged += read.m_nReplaced;
      // For the first column concerned value_or supplies its own number, so min compares it with
      // itself; later columns can only lower it.
      firstRepeated = std::min(firstRepeated.value_or(read.m_nFirstReplaced), read.m_nFirstReplaced);
    }
    CDataColumnChangerForSettingDataPoints values(*column);
    // The moved-from array isn't used again. The column is changed here, after the blocking read
    // has returned, and not inside the read itself.
    values.GetValuesToReplace() = std::move(read.m_values);
    connection.DiscardLogSinceMark(true);
  }
  if (connection.HasLogFile()) {
    connection.WriteToLog("Imported " + utilities::UInt64ToString(stored, true) + " values from " +
                          std::to_string(calls) + " column(s) using `" + procedure + "`.");
  }
  if (firstRepeated) {
    // Turns the lowest repeated step number into a time: step 6 of a ten-minute frame is one hour
    // after the reference date. If AddTimeSteps has no result, 0 is used.
    repeated.m_iFirstTicks = date_time_functions::AddTimeSteps(frame.GetReferenceDate().GetTicks(),
                                                               static_cast<std::int64_t>(*firstRepeated),
                                                               frame.GetTimeStep())
                                 .value_or(0);
    connection.ReportException(MakeRepeatedStampsWarning(repeated, "row"));
  }
  return true;
}

// One call brings all the columns, each as a field named after its database ID. In contrast to the
// import by column, a failed call fails the whole step; a field that is missing gives only a
// warning.
bool CDatabaseImporter::RetrieveNumericDataByRecordset(const SDatasetParameters& record, CDataFrame& frame) {
  CDatabaseConnection& connection = *m_pConnection;
  if (frame.GetColumnSlots().empty()) {
    connection.WriteToLog("No column IDs in `CDatabaseImporter::RetrieveNumericDataByRecordset`.");
    return false;
  }
  if (connection.HasLogFile()) connection.WriteToLog("Importing time series data by recordset...");
  // The read may run on another thread: it gets the database IDs and hands
  // back plain values, which replace the columns' here.
  SRecordsetRead read;
  read.m_nSteps = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
  for (const auto& column : frame.GetColumnSlots()) read.m_asDatabaseIDs.push_back(column->GetDatabaseID());
  const CDateRange period = ImportedFramePeriod(frame);
  // Declared outside the read because the log line at the end still takes the procedure's name
  // from its statement.
  CRecordSet rows(connection);
  {
    // The block ends the progress task before any result is reported or stored.
    callbacks::CProgressTask task(connection.GetReceiver(), "Import recordset", read.m_nSteps,
                                  callbacks::kDefaultProgressIntervalMs);
    connection.RunBlockingRead(
        [&](const std::function<void()>& tellProgress) {
          ReadRecordset(connection, record.m_strDatasetID, period, tellProgress, rows, read);
        },
        [&] { task.SetProgress(read.m_nRowsRead.load(std::memory_order_relaxed)); });
  }
  if (!read.m_bCalled) {
    ReportCallFailure("Failed to retrieve time series data recordset from database for dataset ID: `" +
                      record.m_strDatasetID + "`");
    connection.ReportError("ERROR_DB_COULD_NOT_GET_NUMERIC_DATA_BY_RECORDSET", record.m_strDatasetID, 1);
    return false;
  }
  // ReadRecordset only logs the missing fields and notes them; they are reported to the user from
  // here, once the read is over.
  for (const std::string& id : read.m_asMissing) {
    connection.ReportError("WARNING_DB_FIELD_MISSING_FROM_RECORDSET", id, 1);
  }
  const std::uint64_t rowsRead = read.m_nRowsRead.load(std::memory_order_relaxed);
  // Empty when the call gave no rows; the columns then keep their values. Otherwise each column
  // found is overwritten, and one whose field was missing gets an array of missing values.
  if (!read.m_byID.empty()) {
    CDataFrameChangerComplete changer(frame);
    for (auto& [id, entry] : read.m_byID) {
      // The map is keyed by database ID but the changer finds columns by the frame's ID, hence the
      // lookup in two steps.
      CDataColumn* found = frame.GetSpy().FindColumnByDatabaseID(id);
      CDataColumn* column = found ? changer.GetColumn(found->GetID()) : nullptr;
      if (column == nullptr) continue;
      CDataColumnChangerForSettingDataPoints values(*column);
      // Swapping hands over the whole array without copying it; the column's former values go away
      // with `read`.
      values.GetValues().swap(entry.second);
    }
  }
  if (connection.HasLogFile()) {
    connection.DiscardLogSinceMark(true);
    connection.WriteToLog("Imported " + std::to_string(rowsRead) + " time steps using `" +
                          rows.GetStatement().GetCatalogueEntry().m_strName + "`.");
  }
  return true;
}

}  // namespace aeolyx_engine_lib
