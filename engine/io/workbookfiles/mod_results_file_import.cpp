/*
 * Holds the outcome of one file's import and moves it to and from a binary archive. The setters
 * for errors and warnings keep the status, the error and the warning list in step, so callers go
 * through them rather than set the status by hand. TakeTimeStatistics copies the stamp statistics
 * from the data that was read, and CountEmptyRows lowers the record count by the rows without
 * values. The save and load methods must visit the same fields in the same order, since the binary
 * archive carries no field names.
 */
#include "engine/io/workbookfiles/mod_results_file_import.h"

#include <algorithm>
#include <vector>

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/imported_file_info.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kSchema = 1;
constexpr std::uint16_t kTimeStepModificationsSchema = 0;
// A text is archived as a 64-bit length followed by its characters, so even an empty one takes 8
// bytes. The loads pass this to LoadArchiveCount as the least size of one entry.
constexpr std::uint64_t kMinimumTextBytes = 8;
constexpr char kCancelledKey[] = "ERROR_IMPORT_CANCELLED";

void SaveTexts(cereal::BinaryOutputArchive& ar, const std::vector<std::string>& texts) {
  ar(static_cast<std::uint64_t>(texts.size()));
  for (const std::string& text : texts) {
    ar(text);
  }
}

// Reads what SaveTexts wrote: a 64-bit count, then the texts in their order.
std::vector<std::string> LoadTexts(cereal::BinaryInputArchive& ar) {
  std::vector<std::string> texts(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumTextBytes)));
  for (std::string& text : texts) {
    utilities::LoadArchiveText(ar, text);
  }
  return texts;
}

// Rows in which no column holds a value. Row by row, each row's columns
// only until one holds a value: nearly always the first.
std::uint64_t CountEmptyRows(const SFileTimeSeriesSection& section) {
  // Columns without a value array are left out. When none is left, none_of holds for each row, so
  // all rows count as empty and the record count becomes 0.
  std::vector<const std::vector<float>*> columns;
  for (const auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_pValues) {
      columns.push_back(column.m_pValues.get());
    }
  }
  // A range of the rows at a time, on every core.
  constexpr std::size_t kRowsPerRange = std::size_t{1} << 16;
  const std::size_t rows = section.m_aTimeStamps.size();
  // Each range counts in its own local variable and only reads the shared columns, so the ranges
  // need no lock between them.
  return task_manager::SumOverRanges(rows, kRowsPerRange, [&](std::size_t begin, std::size_t end) {
    std::uint64_t empty = 0;
    for (std::size_t row = begin; row < end; ++row) {
      empty += std::none_of(columns.begin(), columns.end(), [row](const std::vector<float>* values) {
        // A column shorter than the stamps has no value in the rows past its end. With three
        // stamps and a single column holding {5, MissingValue}, rows 1 and 2 are empty and the
        // count is 2.
        return row < values->size() && (*values)[row] != MissingValue;
      }) ? 1 : 0;
    }
    return empty;
  });
}

}  // namespace

CModResultsFileImport::CModResultsFileImport() : IModResults(MOD_RESULTS_FILE_IMPORT) {}

bool CModResultsFileImport::HasEffect() const {
  return m_iStatus == STATUS_SUCCESS || m_iStatus == STATUS_SUCCESS_WITH_WARNINGS;
}

// A field added or moved here needs the same change in load, and a raised schema number if
// archives already written are to stay readable.
void CModResultsFileImport::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveHeader(ar);
  ar(m_sFilePath, m_iStatus, m_sErrorKey, m_sErrorDetail);
  ar(static_cast<std::uint64_t>(m_aWarnings.size()));
  for (const SErrorOrWarningMessage& warning : m_aWarnings) {
    ar(warning.m_sKey, warning.m_sDetail);
  }
  ar(static_cast<std::uint64_t>(m_mapDatasetOrigins.size()));
  for (const auto& [id, fromTimeSeries] : m_mapDatasetOrigins) {
    ar(id, fromTimeSeries);
  }
  m_timeStats.save(ar);
  ar(kTimeStepModificationsSchema, m_timeStepModifications.m_iTimeShift);
  SaveTimeStampEntries(ar, m_timeStepModifications.m_aRemovedTimeStamps);
  SaveTimeStampEntries(ar, m_timeStepModifications.m_aInsertedTimeStamps);
  ar(m_nRecordCount);
  m_textFileReadSettings.save(ar);
  SaveTexts(ar, m_asTexts);
}

// Replaces the stored fields of this object, whatever it held before. The configuration mode is
// not archived and keeps its value.
void CModResultsFileImport::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, "CModResultsFileImport");
  serialize(ar);
  utilities::LoadArchiveText(ar, m_sFilePath);
  ar(m_iStatus);
  // Cleared first because the schema 0 branch sets an error only when there is one, and adds its
  // warnings to those already in the list.
  m_sErrorKey.clear();
  m_sErrorDetail.clear();
  m_aWarnings.clear();
  if (schema >= 1) {
    utilities::LoadArchiveText(ar, m_sErrorKey);
    utilities::LoadArchiveText(ar, m_sErrorDetail);
    // The least size of a warning is 16 bytes, for a key and a detail that are both empty.
    m_aWarnings.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, 2 * kMinimumTextBytes)));
    for (SErrorOrWarningMessage& warning : m_aWarnings) {
      utilities::LoadArchiveText(ar, warning.m_sKey);
      utilities::LoadArchiveText(ar, warning.m_sDetail);
    }
  } else {
    std::string error;
    utilities::LoadArchiveText(ar, error);
    if (!error.empty()) {
      // Texts of schema 0 pass through the same setters as new messages, so the status read above
      // may change: an error makes it 5 or 3, and a first warning raises 1 to 2.
      SetErrorFromText(error);
    }
    for (const std::string& warning : LoadTexts(ar)) {
      AddWarningFromText(warning);
    }
  }
  m_mapDatasetOrigins.clear();
  // An entry takes at least 9 bytes: 8 for an empty ID and one for the flag.
  const std::uint64_t datasets = utilities::LoadArchiveCount(ar, kMinimumTextBytes + 1);
  for (std::uint64_t i = 0; i < datasets; ++i) {
    std::string id;
    bool fromTimeSeries = false;
    utilities::LoadArchiveText(ar, id);
    utilities::LoadBool(ar, fromTimeSeries);
    m_mapDatasetOrigins[id] = fromTimeSeries;
  }
  m_timeStats.load(ar);
  std::uint16_t modificationsSchema = 0;
  ar(modificationsSchema);
  // The time-step modifications carry a schema number of their own, checked before their fields
  // are read because a later layout could not be followed here.
  utilities::ThrowIfArchiveSchemaTooRecent(modificationsSchema, kTimeStepModificationsSchema, "STimeStepModifications");
  ar(m_timeStepModifications.m_iTimeShift);
  LoadTimeStampEntries(ar, m_timeStepModifications.m_aRemovedTimeStamps);
  LoadTimeStampEntries(ar, m_timeStepModifications.m_aInsertedTimeStamps);
  ar(m_nRecordCount);
  m_textFileReadSettings.load(ar);
  m_asTexts = LoadTexts(ar);
}

std::unique_ptr<IModResults> CModResultsFileImport::Clone() const {
  return std::make_unique<CModResultsFileImport>(*this);
}

void CModResultsFileImport::AddFilesRead(std::vector<CImportedFileInfo>& files) const {
  files.push_back({m_sFilePath, HasEffect(), m_nRecordCount});
}

void CModResultsFileImport::SetError(const std::string& key, const std::string& detail) {
  // Failure is the default outcome; just the cancel key turns it into a cancellation below.
  m_iStatus = STATUS_FAILED;
  if (IsMessageKey(key)) {
    m_sErrorKey = key;
    m_sErrorDetail = detail;
    if (key == kCancelledKey) {
      m_iStatus = STATUS_CANCELLED;
    }
    return;
  }
  m_sErrorKey = "ERROR_IMPORT_UNKNOWN";
  // Key and detail are both kept, so "disk full" with the detail "x" is stored as "disk full: x".
  m_sErrorDetail = key + ": " + detail;
}

void CModResultsFileImport::SetErrorFromText(const std::string& text) {
  if (IsMessageKey(text)) {
    SetError(text, {});
    return;
  }
  // Set directly and not through SetError, which would append ": " to a text that has no detail.
  m_iStatus = STATUS_FAILED;
  m_sErrorKey = "ERROR_IMPORT_UNKNOWN";
  m_sErrorDetail = text;
}

void CModResultsFileImport::AddWarning(const std::string& key, std::string detail) {
  // Tabs separate the details of one key, so a tab inside a detail would later read as two
  // details.
  std::erase(detail, '\t');
  if (m_iStatus == STATUS_FAILED) {
    return;
  }
  // A status of 0 is raised like a plain success. After a cancellation the status stays 3, yet the
  // warning is still stored.
  if (m_iStatus == 0 || m_iStatus == STATUS_SUCCESS) {
    m_iStatus = STATUS_SUCCESS_WITH_WARNINGS;
  }
  const auto found = std::find_if(m_aWarnings.begin(), m_aWarnings.end(),
                                  [&key](const SErrorOrWarningMessage& warning) { return warning.m_sKey == key; });
  if (found == m_aWarnings.end()) {
    m_aWarnings.push_back({key, std::move(detail)});
  } else if (!detail.empty()) {
    // Details gather in the order they came: "a" followed by "b" gives "a", a tab and "b". A
    // repeated detail is added again.
    found->m_sDetail = found->m_sDetail.empty() ? std::move(detail) : found->m_sDetail + '\t' + detail;
  }
}

void CModResultsFileImport::RemoveWarning(const std::string& key) {
  std::erase_if(m_aWarnings, [&key](const SErrorOrWarningMessage& warning) { return warning.m_sKey == key; });
  // A failed or cancelled import keeps its status even when its last warning goes.
  if (m_aWarnings.empty() && m_iStatus == STATUS_SUCCESS_WITH_WARNINGS) {
    m_iStatus = STATUS_SUCCESS;
  }
}

void CModResultsFileImport::AddWarningFromText(const std::string& text) {
  if (IsMessageKey(text)) {
    AddWarning(text, {});
  } else {
    AddWarning("WARNING_IMPORT_UNKNOWN", text);
  }
}

void CModResultsFileImport::SetDatasetOrigin(const std::string& datasetID, bool fromTimeSeries) {
  m_mapDatasetOrigins[datasetID] = fromTimeSeries;
}

bool CModResultsFileImport::IsNewDataset(const std::string& datasetID) const {
  // Looked up with find, as operator[] would add an entry for an unknown ID. An unknown dataset
  // counts as not new.
  const auto found = m_mapDatasetOrigins.find(datasetID);
  return found != m_mapDatasetOrigins.end() && found->second;
}

bool CModResultsFileImport::HasNewDatasets() const {
  return std::any_of(m_mapDatasetOrigins.begin(), m_mapDatasetOrigins.end(),
                     [](const auto& entry) { return entry.second; });
}

// Data of another kind, or without a section, leaves the statistics and the record count as they
// were.
void CModResultsFileImport::TakeTimeStatistics(CRawDataContainer& data) {
  const ERawDataKind kind = data.GetRawDataKind();
  if (kind != ERawDataKind::NUMERIC_COLUMNS && kind != ERawDataKind::TEXT_ROWS) {
    return;
  }
  SFileTimeSeriesSection* section = data.GetLastSection();
  if (section == nullptr) {
    return;
  }
  m_timeStepModifications.m_iTimeShift = section->m_iTimeShift;
  m_timeStepModifications.m_aRemovedTimeStamps = section->m_aRemovedTimeStamps;
  m_timeStepModifications.m_aInsertedTimeStamps = section->m_aInsertedTimeStamps;
  m_timeStats = section->GetTimeStatsToEdit();
  // A row is counted as empty at most once, so the unsigned difference cannot fall below zero.
  // With 144 stamps and 3 empty rows the record count is 141.
  m_nRecordCount = static_cast<std::int64_t>(section->m_aTimeStamps.size() - CountEmptyRows(*section));
}

}  // namespace aeolyx_engine_lib
