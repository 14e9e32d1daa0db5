#pragma once
// What the import of one file found: its outcome (status, one error, the
// warnings by key), the datasets it made, the time statistics of the file's
// stamps and the settings it was read with. Shared between the importer and
// its caller, and kept in the import revision of every dataset it made.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/io/import/sections/time_stamp_entry.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {

class CRawDataContainer;

// What the reader changed in the stamps of the file's last section.
struct STimeStepModifications {
  // Ticks subtracted from every stamp for the time-stamp meaning.
  std::int64_t m_iTimeShift = 0;
  std::vector<STimeStampEntry> m_aRemovedTimeStamps;
  std::vector<STimeStampEntry> m_aInsertedTimeStamps;

  friend bool operator==(const STimeStepModifications&, const STimeStepModifications&) = default;
};

class CModResultsFileImport final : public IModResults {
 public:
  enum EStatus : std::int32_t {
    STATUS_SUCCESS = 1,
    STATUS_SUCCESS_WITH_WARNINGS = 2,
    STATUS_CANCELLED = 3,
    STATUS_FAILED = 5,
  };

  CModResultsFileImport();
  CModResultsFileImport(const CModResultsFileImport&) = default;
  CModResultsFileImport& operator=(const CModResultsFileImport&) = default;

  // The file was read (status 1 or 2).
  bool HasEffect() const override;
  // u16 schema 1, the results header, the path, status, error, warnings,
  // datasets, time statistics, time-step modifications (u16 0), record
  // count, text-import settings and the text list. Schema 0 stored the
  // error and the warnings as plain texts.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;
  // The file, read when the status is 1 or 2, with its record count.
  void AddFilesRead(std::vector<CImportedFileInfo>& files) const override;

  // Status 5 (3 for "ERROR_IMPORT_CANCELLED"); a text that is not an
  // upper-case key becomes the detail of "ERROR_IMPORT_UNKNOWN".
  void SetError(const std::string& key, const std::string& detail);
  void SetErrorFromText(const std::string& text);
  // Ignored after a failure; raises status 1 to 2; one entry per key, its
  // details joined by tabs (tabs inside a detail are dropped).
  void AddWarning(const std::string& key, std::string detail);
  void AddWarningFromText(const std::string& text);
  // Drops the warning of the key; status 2 falls back to 1 when no warning
  // is left.
  void RemoveWarning(const std::string& key);
  void SetDatasetOrigin(const std::string& datasetID, bool fromTimeSeries);
  // True only for a dataset built from the file's time series.
  bool IsNewDataset(const std::string& datasetID) const;
  bool HasNewDatasets() const;
  // Time statistics, time-step modifications and record count from the
  // last section of a time-series file.
  void TakeTimeStatistics(CRawDataContainer& data);

  std::string m_sFilePath;
  std::int32_t m_iStatus = STATUS_SUCCESS;
  std::string m_sErrorKey;
  std::string m_sErrorDetail;
  std::vector<SErrorOrWarningMessage> m_aWarnings;
  std::map<std::string, bool> m_mapDatasetOrigins;
  SRDCTimeStats m_timeStats;
  STimeStepModifications m_timeStepModifications;
  std::int64_t m_nRecordCount = 0;
  CTextFileReadSettings m_textFileReadSettings;
  std::vector<std::string> m_asTexts;
  // The page the user configures the new datasets on after the import (0
  // to 3 show it); not stored.
  std::int32_t m_iConfigurationMode = 0;
};

}  // namespace aeolyx_engine_lib
