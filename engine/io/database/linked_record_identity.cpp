#include "engine/io/database/linked_record_identity.h"

#include <algorithm>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/record_set.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/linked_record_facts.h"

namespace aeolyx_engine_lib {

namespace {

// Outside input: a record the program would never write is no record of
// its own.
constexpr std::size_t kMostRows = 100'000;

bool ReadColumnFacts(CDatabaseConnection& connection, const std::string& datasetID,
                     std::vector<SLinkedRecordFacts::SColumn>& columns) {
  CRecordSet rows(connection);
  const std::string procedure = connection.GetInterfaceVersion() <= 3 ? "aeolyx_ReadDataColumnProperties"
                                                                      : "aeolyx_ReadDataColumnPropertiesR2";
  if (!CallReadProcedure(connection, rows, procedure, {datasetID})) return false;
  if (!rows.HasRecord()) return true;
  do {
    SLinkedRecordFacts::SColumn column;
    if (columns.size() >= kMostRows || !rows.HasColumn("column_id") || !rows.HasColumn("height") ||
        !rows.GetString("column_id", column.m_sDatabaseID) || !rows.GetDouble("height", column.m_dHeight)) {
      return false;
    }
    columns.push_back(std::move(column));
  } while (rows.GetNextRecord());
  return true;
}

bool ReadHistoryFacts(CDatabaseConnection& connection, const std::string& datasetID,
                      std::vector<SLinkedRecordFacts::SHistoryRow>& history) {
  CRecordSet rows(connection);
  const std::string procedure =
      connection.GetInterfaceVersion() <= 3 ? "aeolyx_ReadDocumentHistory" : "aeolyx_ReadDocumentHistoryR2";
  if (!CallReadProcedure(connection, rows, procedure, {datasetID})) return false;
  if (!rows.HasRecord()) return true;
  do {
    SLinkedRecordFacts::SHistoryRow row;
    if (history.size() >= kMostRows || !rows.HasColumn("type") || !rows.HasColumn("user") ||
        !rows.HasColumn("time_steps") || !rows.GetInt("type", row.m_iType) || !rows.GetString("user", row.m_sUser) ||
        !rows.GetInt("time_steps", row.m_iTimeSteps)) {
      return false;
    }
    history.push_back(std::move(row));
  } while (rows.GetNextRecord());
  return true;
}

// The data points of the record's columns within its period: those known
// as given, the others counted row by row as the import reads them.
bool CountPoints(CDatabaseConnection& connection, const SDatasetParameters& record,
                 const std::vector<SLinkedRecordFacts::SColumn>& columns, const ColumnPoints& known,
                 ColumnPoints& counted) {
  const SDateTime start = SDateTime::FromTicks(record.m_start, record.m_timeZone);
  const SDateTime end = SDateTime::FromTicks(std::max(record.m_start, record.m_end), record.m_timeZone);
  for (const SLinkedRecordFacts::SColumn& column : columns) {
    std::int64_t& points = counted[column.m_sDatabaseID];
    if (const auto given = known.find(column.m_sDatabaseID); given != known.end()) {
      points = given->second;
      continue;
    }
    CRecordSet rows(connection);
    if (!CallReadProcedure(connection, rows, "aeolyx_ReadDataColumn",
                           {record.m_strDatasetID, column.m_sDatabaseID, start, end})) {
      return false;
    }
    points = 0;
    if (!rows.HasRecord()) continue;
    do {
      ++points;
    } while (rows.GetNextRecord());
  }
  return true;
}

// The history rows the link wrote, as the dataset's own revisions of the
// link's GUIDs give them; false where one of them is no longer in the
// history (undone since), whose row cannot be told then.
bool HistoryOfTheLink(const CDataset& dataset, std::vector<SLinkedRecordFacts::SHistoryRow>& history) {
  const std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
  for (const std::string& guid : dataset.m_pDatabaseLink->m_asRevisionsInDatabase) {
    const auto found = std::find_if(revisions.begin(), revisions.end(),
                                    [&](const CRevision& revision) { return revision.m_sGUID == guid; });
    if (found == revisions.end()) return false;
    const LegacyFileOpen::CLegacyDataModification record = LegacyModificationFromRevision(*found, {});
    history.push_back({record.m_nType, record.m_sUser, record.m_nTimeSteps});
  }
  return true;
}

std::string StepText(std::int64_t step) { return std::to_string(step / kMicrosecondsPerMinute) + " min"; }

// What of the record differs from what the link recorded, in words; empty
// where nothing does.
std::string DifferenceFromRecorded(const SLinkedRecordFacts& recorded, const SDatasetParameters& record,
                                   const SLinkedRecordFacts* read) {
  if (record.m_strDatasetName != recorded.m_sName) {
    return "it is the dataset `" + record.m_strDatasetName + "`, and the record the dataset last exchanged was `" +
           recorded.m_sName + "`";
  }
  if (record.m_nTimeStep != recorded.m_nTimeStep) {
    return "its time step is " + StepText(record.m_nTimeStep) + ", not " + StepText(recorded.m_nTimeStep);
  }
  if (record.m_start != recorded.m_start || record.m_end != recorded.m_end) {
    return "its period is not the one the record had at the dataset's last exchange";
  }
  if (read == nullptr) return {};
  if (read->m_columns != recorded.m_columns) return "its columns or their heights are not those the dataset wrote";
  if (read->m_history != recorded.m_history) {
    return "its history holds " + std::to_string(read->m_history.size()) + " rows that are not the " +
           std::to_string(recorded.m_history.size()) + " the dataset wrote";
  }
  // A link saved before the points were counted holds no count to compare.
  if (recorded.m_nPoints && read->m_nPoints != recorded.m_nPoints) {
    return "it holds " + (read->m_nPoints ? std::to_string(*read->m_nPoints) : std::string("an unknown number of")) +
           " data points, not the " + std::to_string(*recorded.m_nPoints) +
           " it held at the dataset's last exchange";
  }
  return {};
}

// For a link made before the record's facts were recorded: what the
// dataset itself knows of its record.
std::string DifferenceFromDataset(const CDataset& dataset, const SDatasetParameters& record,
                                  const SLinkedRecordFacts* read) {
  const std::int64_t step = dataset.m_pDataFrame != nullptr ? dataset.m_pDataFrame->GetTimeStep() : 0;
  if (record.m_nTimeStep != step) {
    return "it is a dataset of another time step (" + StepText(record.m_nTimeStep) + ")";
  }
  if (read == nullptr) return {};
  for (const CDataColumn* column : dataset.m_pDataFrame->GetColumns()) {
    if (column->GetDatabaseID().empty()) continue;
    const bool held = std::any_of(read->m_columns.begin(), read->m_columns.end(),
                                  [&](const SLinkedRecordFacts::SColumn& c) { return c.m_sDatabaseID == column->GetDatabaseID(); });
    if (!held) return "it has no column `" + column->GetDatabaseID() + "` of the dataset's";
  }
  std::vector<SLinkedRecordFacts::SHistoryRow> written;
  const bool known = HistoryOfTheLink(dataset, written);
  if (read->m_history.size() != dataset.m_pDatabaseLink->m_asRevisionsInDatabase.size() ||
      (known && read->m_history != written)) {
    return "its history holds " + std::to_string(read->m_history.size()) + " rows that are not the " +
           std::to_string(dataset.m_pDatabaseLink->m_asRevisionsInDatabase.size()) + " the dataset wrote";
  }
  return {};
}

}  // namespace

bool ReadLinkedRecordFacts(CDatabaseConnection& connection, const SDatasetParameters& record,
                           SLinkedRecordFacts& facts, const ColumnPoints& known, ColumnPoints* counted) {
  facts = {};
  SLinkedRecordFacts read;
  read.m_sName = record.m_strDatasetName;
  read.m_start = record.m_start;
  read.m_end = record.m_end;
  read.m_nTimeStep = record.m_nTimeStep;
  if (!ReadColumnFacts(connection, record.m_strDatasetID, read.m_columns) ||
      !ReadHistoryFacts(connection, record.m_strDatasetID, read.m_history)) {
    return false;
  }
  ColumnPoints byColumn;
  if (!CountPoints(connection, record, read.m_columns, known, byColumn)) return false;
  std::int64_t points = 0;
  for (const auto& [column, count] : byColumn) points += count;
  read.m_nPoints = points;
  if (counted != nullptr) *counted = std::move(byColumn);
  read.m_bKnown = true;
  facts = std::move(read);
  return true;
}

std::string DescribeRecordNotTheLinks(const CDataset& dataset, const SDatasetParameters& record,
                                      const SLinkedRecordFacts* read) {
  const SDatasetDatabaseLink& link = *dataset.m_pDatabaseLink;
  const std::string head = "The record `" + record.m_strDatasetID + "` that this connection reaches is not `" +
                           dataset.m_sDatasetID + "`'s own: ";
  const std::string tail =
      ". Nothing was written. The connection may reach another database or server than the one the dataset was "
      "linked in: connect to that one. Where the record itself was changed since (by another user, or "
      "another workbook), import it again.";
  if (link.m_recordFacts.m_bKnown) {
    const std::string difference = DifferenceFromRecorded(link.m_recordFacts, record, read);
    return difference.empty() ? std::string() : head + difference + tail;
  }
  const std::string difference = DifferenceFromDataset(dataset, record, read);
  if (!difference.empty()) return head + difference + tail;
  // The name is all the older link has left to tell the record by; a
  // rename since cannot be told from another record of the same ID.
  if (utilities::AreEqualIgnoringCase(dataset.m_sDatasetID, record.m_strDatasetName)) return {};
  return "The record `" + record.m_strDatasetID + "` that this connection reaches is the dataset `" +
         record.m_strDatasetName + "`, not `" + dataset.m_sDatasetID +
         "`. The dataset's link was made by an older release and recorded nothing of its record but the name to "
         "tell it by, so a rename since cannot be told from another record of the same ID. Nothing was written. "
         "Where the dataset was renamed, give it its name `" +
         record.m_strDatasetName +
         "` back and export it: the update records what tells its record, and the next export follows the "
         "rename. Else the connection reaches another database than the one the dataset was linked in: connect "
         "to that one.";
}

}  // namespace aeolyx_engine_lib
