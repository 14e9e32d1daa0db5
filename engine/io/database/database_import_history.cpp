// The history step of the database import: each row is the older
// versions' modification record, converted into a revision.

#include <chrono>
#include <cmath>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/record_set.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"

namespace aeolyx_engine_lib {

namespace {

// Outside input: a history the program would never write is refused.
constexpr std::size_t kMostHistoryRows = 100'000;
// The limit holds for each split list on its own, the data columns and the float values alike; a
// list of exactly 100,000 items still passes.
constexpr std::size_t kMostHistoryItems = 100'000;
// 256u << 20 is 268,435,456 bytes, the most that the packed data of one row may hold.
constexpr std::size_t kMostHistoryBlobBytes = 256u << 20;

// Whole seconds (half away from zero after the epoch, toward zero before),
// then days since 1899-12-30.
LegacyFileOpen::SLegacyDate LegacyDateOfTicks(std::int64_t ticks) {
  // Integer division cuts toward zero and the remainder takes the sign of the ticks, so the two
  // tests below handle one side of the epoch each. A time of 1.5 s becomes 2, -1.5 s stays at -1,
  // and -1.6 s becomes -2.
  std::int64_t seconds = ticks / kTicksPerSecond;
  const std::int64_t rest = ticks % kTicksPerSecond;
  if (rest >= kTicksPerSecond / 2) ++seconds;
  if (rest < -kTicksPerSecond / 2) --seconds;
  LegacyFileOpen::SLegacyDate date;
  date.m_iStatus = LegacyFileOpen::kLegacyDateValid;
  // Day 25569 of this count is 1970-01-01, so 86,400 seconds give 25570.0. Dividing as double
  // keeps the time of day as the fraction.
  date.m_dDays = static_cast<double>(seconds) / 86400.0 + 25569.0;
  return date;
}

// ">|<" reads as "|"; an empty item between separators stays, an empty
// last item does not.
bool SplitHistoryList(const std::string& text, std::vector<std::string>& items) {
  utilities::StringList pieces;
  utilities::SplitAtCharacter(utilities::ReplaceAll(text, ">|<", "|"), pieces, '|', false);
  // One empty piece at most is dropped: "a>|<b|" becomes "a|b|" and yields a and b, while "a||"
  // keeps its inner empty item.
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  // Tested before the copy, so a refused list leaves `items` as the caller passed it.
  if (pieces.size() > kMostHistoryItems) return false;
  items.assign(pieces.begin(), pieces.end());
  return true;
}

// Fills the record from the current row and stops at the first field that is absent or can't be
// read. The record may be half filled by then, so it is of use only after true;
// ImportDatasetHistory drops it otherwise.
bool ReadHistoryRow(CRecordSet& rows, std::uint64_t revision, LegacyFileOpen::CLegacyDataModification& record) {
  std::vector<const char*> fields{"type",      "user",         "modification_time", "start_time", "end_time",
                                  "time_steps", "data_columns", "text1",             "text2"};
  // The interface version decides which fields a row must have: version 4 and 5 rows need
  // float_array, and from version 6 on binary_blob as well. The reads further down use the same
  // two thresholds and must change together with these.
  if (revision >= 4) fields.push_back("float_array");
  if (revision >= 6) fields.push_back("binary_blob");
  for (const char* field : fields) {
    if (!rows.HasColumn(field)) return false;
  }
  std::int64_t modified = 0;
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::string columns;
  if (!rows.GetInt("type", record.m_nType) || !rows.GetString("user", record.m_sUser) ||
      !rows.GetDateTime("modification_time", modified) || !rows.GetDateTime("start_time", start) ||
      !rows.GetDateTime("end_time", end) || !rows.GetInt("time_steps", record.m_nTimeSteps) ||
      !rows.GetString("data_columns", columns) || !rows.GetString("text1", record.m_sText1) ||
      !rows.GetString("text2", record.m_sText2)) {
    return false;
  }
  record.m_dtModified = LegacyDateOfTicks(modified);
  record.m_dtStart = LegacyDateOfTicks(start);
  record.m_dtEnd = LegacyDateOfTicks(end);
  if (!SplitHistoryList(columns, record.m_asDataColumns)) return false;
  if (revision >= 4) {
    std::string values;
    if (!rows.GetString("float_array", values)) return false;
    std::vector<std::string> items;
    if (!SplitHistoryList(values, items)) return false;
    for (const std::string& item : items) {
      // Goes through double and is then narrowed to float, so about seven significant digits of an
      // item remain.
      record.m_afValues.push_back(static_cast<float>(utilities::StringToDouble(item)));
    }
  }
  // A NULL blob is a valid row without packed data: the record's bytes stay as constructed and the
  // row is still accepted.
  if (revision >= 6 && !rows.IsNull("binary_blob")) {
    if (!rows.GetByteArray("binary_blob", record.m_acPackedData)) return false;
    if (record.m_acPackedData.size() > kMostHistoryBlobBytes) return false;
  }
  return true;
}

}  // namespace

// Reads the dataset's older modifications and pushes each onto its revision stack in the order the
// server gives them. No rows at all counts as success; a failed call, a refused row or too many
// rows answers false.
bool CDatabaseImporter::ImportDatasetHistory(const SDatasetParameters& record, CDataset& dataset) {
  CDatabaseConnection& connection = *m_pConnection;
  CImportStepLog log(connection, "retrieving_dataset_history_from_database");
  // Each message below measures its elapsed time from this one start.
  const auto start = log.GetStart();
  const std::uint64_t revision = connection.GetInterfaceVersion();
  CRecordSet rows(connection);
  // The split at version 3 matches ReadHistoryRow, which asks for float_array from version 4 on;
  // the procedure and the field list have to agree.
  const std::string procedure = revision <= 3 ? "aeolyx_ReadDocumentHistory" : "aeolyx_ReadDocumentHistoryR2";
  if (!CallReadProcedure(connection, rows, procedure, {record.m_strDatasetID})) {
    ReportCallFailure("Failed to retrieve dataset history events from database after " + ElapsedSince(start) +
                      ".\nDatabase ID: `" + record.m_strDatasetID + "`");
    connection.ReportError("WARNING_DB_COULD_NOT_GET_DATASET_HISTORY_FOR_DATASET", record.m_strDatasetID, 1);
    return false;
  }
  // This early success touches neither the revision stack nor the link's list of revisions.
  if (!rows.HasRecord()) {
    connection.DiscardLogSinceMark(false);
    log.Close();
    connection.WriteToLog("Successfully imported 0 dataset history items in " + ElapsedSince(start) + ".");
    return true;
  }
  {
    // The block ends the changer's life once the last row is pushed, so its destructor has run
    // before the stack is marked as saved and its IDs are read.
    CDatasetChanger changer(dataset);
    std::size_t count = 0;
    do {
      LegacyFileOpen::CLegacyDataModification modification;
      // The count is tested first, so row 100,001 is refused without being parsed. Leaving here
      // also skips MarkAsSaved and the update of the link.
      if (++count > kMostHistoryRows || !ReadHistoryRow(rows, revision, modification)) return false;
      CRevision converted = RevisionFromLegacyModification(modification, connection.GetReceiver());
      dataset.m_revisionStack.Push(converted);
    } while (rows.GetNextRecord());
  }
  connection.DiscardLogSinceMark(false);
  // Comes after the last push, so that the mark covers the whole imported history.
  dataset.m_revisionStack.MarkAsSaved();
  // The number reported is taken from the stack and not from the rows counted in the loop.
  const std::size_t revisions = dataset.m_revisionStack.GetRevisionIDs().size();
  if (dataset.m_pDatabaseLink) {
    dataset.m_pDatabaseLink->m_asRevisionsInDatabase = dataset.m_revisionStack.GetRevisionGUIDs();
  }
  log.Close();
  connection.ReportStatus("Successfully imported " + std::to_string(revisions) + " dataset history items in " +
                          ElapsedSince(start) + ".");
  return true;
}

}  // namespace aeolyx_engine_lib
