/*
 * Sets the record a connection reached beside the dataset about to be written, and words the pair
 * as a yes-or-no question. DescribeRecordToConfirm gathers both sides as plain texts and counts,
 * so RecordToConfirmText needs nothing but the struct. The answer itself comes through
 * IRecordConfirmation.
 */
#include "engine/io/database/record_confirmation.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/database/database_import_period.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/linked_record_facts.h"
#include "engine/vocabulary/import/reached_database.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

namespace {

// A negative count is shown as 0: cast to unsigned as it stands, -1 would read as
// 18,446,744,073,709,551,615 points.
std::string PointsText(std::int64_t points) {
  return utilities::UInt64ToString(static_cast<std::uint64_t>(points < 0 ? 0 : points), true) + " data points";
}

// An end before the start is replaced by the start, so the range handed to CDateRange never runs
// backwards.
std::string PeriodText(const SDateTime& start, const SDateTime& end) {
  return date_time_functions::GetTimeSpanText(CDateRange(start, end.GetTicks() < start.GetTicks() ? start : end), true,
                                              true, false);
}

}  // namespace

SRecordToConfirm DescribeRecordToConfirm(const CDataset& dataset, const SDatasetParameters& record,
                                         const SLinkedRecordFacts& read, const SReachedDatabase& reached) {
  SRecordToConfirm confirm;
  // Host and port switch together, so a port the server gave never stands beside a name from the
  // driver; the port is empty then. The database name is chosen apart, by whether the server's own
  // is empty.
  const bool answered = reached.IsServerKnown();
  confirm.m_sServerHost = answered ? reached.m_sServerHost : reached.m_sServer;
  confirm.m_sServerPort = answered ? reached.m_sServerPort : std::string();
  confirm.m_sDatabase = !reached.m_sServerDatabase.empty() ? reached.m_sServerDatabase : reached.m_sDatabase;
  confirm.m_sRecordID = record.m_strDatasetID;
  confirm.m_sRecordName = record.m_strDatasetName;
  confirm.m_sRecordPeriod = PeriodText(SDateTime::FromTicks(record.m_start, record.m_timeZone),
                                       SDateTime::FromTicks(record.m_end, record.m_timeZone));
  confirm.m_nRecordPoints = read.m_nPoints;
  confirm.m_sDatasetName = dataset.m_sDatasetID;
  confirm.m_bFactsUnreadable = dataset.m_pDatabaseLink && !dataset.m_pDatabaseLink->m_sUnreadRecordFacts.empty();
  // Without a frame the dataset's period stays empty and its points 0.
  if (const CDataFrame* frame = dataset.m_pDataFrame.get()) {
    const auto steps = static_cast<std::int64_t>(frame->GetNumberOfTimeSteps());
    confirm.m_sDatasetPeriod = date_time_functions::GetTimeSpanText(ImportedFramePeriod(*frame), true, true, false);
    // The points the record holds of the dataset: a row a step of each
    // column it keeps.
    for (const CDataColumn* column : frame->GetColumns()) {
      // Columns without a database ID add nothing: 100 steps and 3 columns, 2 of them with an ID,
      // count 200 points, not 300.
      if (!column->GetDatabaseID().empty()) confirm.m_nDatasetPoints += steps;
    }
  }
  return confirm;
}

std::string RecordToConfirmText(const SRecordToConfirm& record) {
  const std::string server =
      record.m_sServerHost + (record.m_sServerPort.empty() ? std::string() : ":" + record.m_sServerPort);
  // Only the reason differs between the two cases; the facts and the question under it are the
  // same.
  const std::string why = record.m_bFactsUnreadable
                              ? "This dataset's link holds facts of its record that this release cannot read (a "
                                "damaged file, or a newer release's form), so nothing tells its record from another "
                                "of the same ID."
                              : "This dataset's link was made by an older release, which recorded nothing that "
                                "tells its record from another of the same ID.";
  return why + " This connection reaches:\n\n"
         "Server: " + (server.empty() ? std::string("unknown") : server) + "\n"
         "Database: " + (record.m_sDatabase.empty() ? std::string("unknown") : record.m_sDatabase) + "\n"
         "Record `" + record.m_sRecordID + "`: `" + record.m_sRecordName + "`, " + record.m_sRecordPeriod + ", " +
         (record.m_nRecordPoints ? PointsText(*record.m_nRecordPoints) : std::string("an unknown number of data points")) +
         "\n"
         "Dataset: `" + record.m_sDatasetName + "`, " + record.m_sDatasetPeriod + ", " +
         PointsText(record.m_nDatasetPoints) + "\n\n"
         "Is this record the dataset's own? Yes writes the dataset into it and records what tells it from now on; "
         "No writes nothing.";
}

}  // namespace aeolyx_engine_lib
