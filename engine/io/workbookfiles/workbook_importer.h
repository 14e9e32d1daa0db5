#pragma once
// Reads one measurement file into new datasets of a (temporary) workbook:
// the import engine recognises and reads the file, each time-series
// section becomes a dataset, and each new dataset is post-processed and
// given its import revision. The caller moves the datasets into its own
// workbook only when the results say the import succeeded.
//
// The importer never changes the process-wide locale: every number of the
// file is read by the import engine's own, locale-free conversion.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/file_import_wizard_callback.h"

namespace LegacyFileOpen {
class CCalculatedColumnDefinition;
class SLegacyModSettingsVerticalExtrapolation;
struct SAeolyxFileProperties;
struct SLegacyAeolyxMCPFile;
struct SLegacyDataColumn;
struct SLegacyFlagManager;
struct SLegacyLongTermAdjustment;
struct SLegacyVESettingsForQuantity;
struct SLegacyWindDataSequence;
struct SMCPAlgorithm;
struct SMCPAlgorithmConstantOffset;
struct SMCPAlgorithmLinearLeastSquares;
}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrameChangerForImport;
class CDatasetChanger;
class CFlagManager;
struct SLegacyTranslation;
class CDataFrame;
class CDataset;
class CImportFileFormatHandler;
class CLongTermAdjustment;
class CMCPAlgorithm;
class CMCPAlgorithmConstantOffset;
class CMCPAlgorithmLinearLeastSquares;
class CModelWriteKey;
class CModSettingsVerticalExtrapolation;
class CVESettingsType;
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

  // An older workbook read whole becomes a dataset of the workbook; the
  // record's value lists move into the new columns where nothing else
  // shares them. Throws callbacks::general_exception, or std::out_of_range
  // for an older code or column position that no table holds; nothing is
  // added to the workbook then.
  void ConvertLegacyData(const LegacyFileOpen::SLegacyWindDataSequence& legacy, CWorkbook& workbook,
                         CModResultsFileImport& results);

  // An older MCP file read whole: its on-site datasets, then its long-term
  // ones, each added as ConvertLegacyData adds a workbook's, then its
  // long-term adjustments with their algorithms and scaling inputs. Throws
  // as ConvertLegacyData, and std::out_of_range for a reference or column
  // position that nothing holds; the workbook is then as it was.
  void ConvertLegacyMCPFile(const LegacyFileOpen::SLegacyAeolyxMCPFile& legacy, CWorkbook& workbook,
                            CModResultsFileImport& results);

  // The algorithm of the older type with the older settings this program
  // knows; std::out_of_range for a type without an algorithm.
  static std::unique_ptr<CMCPAlgorithm> ConvertLegacyMCPAlgorithm(const LegacyFileOpen::SMCPAlgorithm& legacy);
  static std::unique_ptr<CMCPAlgorithmConstantOffset> ConvertLegacyConstantOffsetAlgorithm(
      const LegacyFileOpen::SMCPAlgorithmConstantOffset& legacy);
  static std::unique_ptr<CMCPAlgorithmLinearLeastSquares> ConvertLegacyLinearLeastSquaresAlgorithm(
      const LegacyFileOpen::SMCPAlgorithmLinearLeastSquares& legacy);
  // How one quantity of an older vertical extrapolation gets its shear
  // parameter, its columns named by their older positions in `columns`.
  static void ConvertLegacyShearSettings(const LegacyFileOpen::SLegacyVESettingsForQuantity& legacy,
                                         const std::map<std::uint64_t, CDataColumn*>& columns,
                                         CVESettingsType& setting);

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
  // What follows a text file's detection: its rows, or the import wizard.
  enum class ETextFileNext { ROWS, WIZARD };
  // Opens the text file into `file` (null when it did not open and the
  // wizard may) and detects its layout, number style, stamps and SCADA id;
  // `checkBeside`: a long text is checked to be UTF-8 during detection.
  ETextFileNext DetectTextFile(CImportFileFormatHandler& handler, CRawDataContainer& data,
                               CTextFileReadSettings& settings, std::unique_ptr<CMemoryMappedImportFile>& file,
                               CTimedScanResults& scan, bool checkBeside);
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

  // ---- Older MCP files (legacy_mcp_file_conversion.cpp) ----
  // The dataset of one workbook an MCP file names; its ID in the workbook,
  // empty when the workbook refused it.
  std::string AddLegacyDatasetFamily(const LegacyFileOpen::SAeolyxFileProperties& family, CWorkbook& workbook,
                                     CModResultsFileImport& results, SLegacyTranslation& translation);
  // What the MCP file keeps of the dataset beside its workbook: texts,
  // nickname, colour and primary columns.
  void ApplyLegacyDatasetFamilyProperties(const LegacyFileOpen::SAeolyxFileProperties& family,
                                          const SLegacyTranslation& translation, CDataset& dataset);
  void ConvertLegacyLongTermAdjustment(const LegacyFileOpen::SLegacyLongTermAdjustment& legacy,
                                       const std::map<std::size_t, SLegacyTranslation>& onsite,
                                       const std::map<std::size_t, SLegacyTranslation>& longTerm,
                                       CWorkbook& workbook);
  // (legacy_mcp_settings_conversion.cpp)
  static std::unique_ptr<CModSettingsVerticalExtrapolation> ConvertLegacyVerticalExtrapolation(
      const LegacyFileOpen::SLegacyModSettingsVerticalExtrapolation& legacy, const std::string& datasetID,
      const SLegacyTranslation& onsite);

  // ---- Older workbooks into datasets (legacy_workbook_conversion.cpp) ----
  // A new dataset, not yet in `workbook`, whose IDs it avoids.
  void FillDatasetFromLegacyData(const LegacyFileOpen::SLegacyWindDataSequence& legacy, const CWorkbook& workbook,
                                 CDataset& dataset, SLegacyTranslation& translation, CModResultsFileImport& results,
                                 const std::string& path);
  void GetDataFrameFromLegacyData(const LegacyFileOpen::SLegacyWindDataSequence& legacy, const std::string& path,
                                  CDataFrame& frame, SLegacyTranslation& translation);
  void ConvertLegacyFrameSettings(const LegacyFileOpen::SLegacyWindDataSequence& legacy, CDataFrame& frame,
                                  CDataFrameChangerForImport& changer);
  // The older flags in ID order, each under its name, "Flag(ID)" for one
  // without; an older file without flags gets the user's favourites.
  void ConvertLegacyFlags(const LegacyFileOpen::SLegacyFlagManager& legacy, CFlagManager& flags,
                          std::map<std::uint16_t, std::string>& names);
  // The frame's column of the older column, null when it is left out.
  CDataColumn* ConvertLegacyColumn(const LegacyFileOpen::SLegacyDataColumn& older, std::int64_t steps,
                                   CDataFrameChangerForImport& changer, SLegacyTranslation& translation,
                                   bool& unknownFlagAdded);
  // Notes, description, dated site notes and flag rules.
  void ConvertLegacyFlagRules(const LegacyFileOpen::SLegacyWindDataSequence& legacy, CDataset& dataset,
                              CDatasetChanger& changer, const SLegacyTranslation& translation);
  // (legacy_column_relations_conversion.cpp)
  void ConvertLegacyColumnLinks(CDataFrameChangerForImport& changer,
                                const std::map<std::uint64_t, CDataColumn*>& columns,
                                const std::vector<LegacyFileOpen::SLegacyDataColumn>& legacy);
  void ConvertLegacyColumnDefinitions(CDataFrameChangerForImport& changer,
                                      const std::map<std::uint64_t, CDataColumn*>& columns,
                                      const std::vector<LegacyFileOpen::SLegacyDataColumn>& legacy);
  // The current definition of the older one on the column, with the
  // inputs it names by role; none for a kind without a definition.
  void ConvertLegacyCalculatedColumnDefinition(CDataFrameChangerForImport& changer, CDataColumn& column,
                                               const std::map<std::uint64_t, CDataColumn*>& columns,
                                               const LegacyFileOpen::CCalculatedColumnDefinition& legacy);
};

// The import's warning that the dataset's air density uses the standard
// atmosphere's pressure, for want of a pressure column: added when its
// automatic air density synthesises the pressure (it does not assume dry
// air) and the frame has no primary pressure column. Decided again once the
// user has configured the new datasets (ReviewDensityWarnings).
void ReportDensityFromStandardPressure(const CDataset& dataset, CModResultsFileImport& results);
// The warning above decided anew for the import's new datasets as they are
// now.
void ReviewDensityWarnings(const CWorkbook& workbook, CModResultsFileImport& results);

// The units of a new column of type T from the text of its file heading:
// a recognised unit of T's quantity, else the units of the frame's first
// column of that quantity or T's defaults; a column whose quantity already
// uses other units, or of type 0, becomes OTHER and keeps the text.
void ChooseImportedColumnUnits(const CDataFrame& frame, const std::string& unitsText, CDataColumn& column,
                               const CModelWriteKey& key);

}  // namespace aeolyx_engine_lib
