#pragma once
// Reads one measurement file into new datasets of a (temporary) workbook:
// the import engine recognises and reads the file, each time-series
// section becomes a dataset, and each new dataset is post-processed and
// given its import revision. The caller moves the datasets into its own
// workbook only when the results say the import succeeded.
//
// The importer never changes the process-wide locale: every number of the
// file is read by the import engine's own, locale-free conversion.

#include <memory>
#include <string>

#include "engine/io/workbookfiles/file_import_wizard_callback.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CDataset;
class CImportFileFormatHandler;
class CMemoryMappedImportFile;
class CModResultsFileImport;
class CRawDataContainer;
class CTextFileReadSettings;
class CWorkbook;
class IDataColumnChangerBase;
struct SFileTimeSeriesSection;

class CWorkbookImporter : public callbacks::CFileImportWizardCallbackTransmitter {
 public:
  explicit CWorkbookImporter(bool forceWizard = false) : m_bForceWizard(forceWizard) {}

  // Never throws and never answers null: every failure ends in the results
  // (status 5, or 3 when cancelled). `settings` is updated by detection.
  std::shared_ptr<CModResultsFileImport> ReadFileAddDatasetsToWorkbook(CWorkbook& workbook,
                                                                       CTextFileReadSettings& settings);

  // Sends a text file through the import wizard (when the receiver offers
  // one) even after every detection succeeded.
  bool m_bForceWizard = false;

 private:
  // False, with "ERROR_IMPORT_COULD_NOT_OPEN_FILE" or
  // "ERROR_IMPORT_FILE_EMPTY" in the results, when the file cannot be read.
  bool CheckFileCanBeOpened(CModResultsFileImport& results) const;
  void ReadFileIntoRawData(CImportFileFormatHandler& handler, CTextFileReadSettings& settings, CRawDataContainer& data,
                           CModResultsFileImport& results);
  bool TryBinaryFormats(CImportFileFormatHandler& handler, CTextFileReadSettings& settings, CRawDataContainer& data);
  void ReadTextFile(CImportFileFormatHandler& handler, CRawDataContainer& data, CTextFileReadSettings& settings);
  void RunWizardAndReadRows(CImportFileFormatHandler& handler, CTextFileReadSettings& settings, CRawDataContainer& data,
                            std::unique_ptr<CMemoryMappedImportFile>& file, std::unique_ptr<CTimedScanResults>& scan);
  void ReadDataRows(CTextFileReadSettings& settings, CRawDataContainer& data, CMemoryMappedImportFile* file);
  // The collected warnings of the receiver into the results; the receiver's
  // list is cleared.
  void MoveExceptionsIntoImportResults(CModResultsFileImport& results) const;
  void ThrowIfCancelled() const;
  // The guard's reports of a failure: status text, receiver, results.
  void ReportFailure(const std::string& statusText, const std::string& key, const std::string& detail,
                     CModResultsFileImport& results) const;

  // ---- Sections into datasets ----
  void ConvertFloatData(CRawDataContainer& data, CWorkbook& workbook, CModResultsFileImport& results,
                        const CTextFileReadSettings& settings);
  void ConvertSection(SFileTimeSeriesSection& section, CDataFrame& frame, const CTextFileReadSettings& settings);
  // Every new dataset of the workbook, under one import changer: its
  // frame's background work stopped, the caches cleared, then
  // PostProcessDataset.
  void PostProcessNewDatasets(CWorkbook& workbook, const CTextFileReadSettings& settings,
                              CModResultsFileImport& results, CImportFileFormatHandler& handler);
  bool PostProcessDataset(CDataset& dataset, const CTextFileReadSettings& settings, CModResultsFileImport& results,
                          CImportFileFormatHandler& handler);
};

// The units of a new column of type T from the text of its file heading:
// a recognised unit of T's quantity, else the units of the frame's first
// column of that quantity or T's defaults; a column whose quantity already
// uses other units, or of type 0, becomes OTHER and keeps the text.
void ChooseImportedColumnUnits(const CDataFrame& frame, const std::string& unitsText, CDataColumn& column);

}  // namespace aeolyx_engine_lib
