/*
 * Imports one data file into a workbook and returns results that carry its errors, warnings and
 * settings. A quick check opens the file; then binary formats are tried, then text, and both fill
 * one raw data container that is prepared, converted into datasets and post-processed. Text goes
 * through layout detection, the import wizard or both before its rows are read. The settings are
 * passed by reference all the way, so what one step detects steers the next. Steps stop by
 * throwing an exception with a message key, which the entry method turns into a status text and an
 * error in the results.
 */
#include "engine/io/workbookfiles/workbook_importer.h"

#include <chrono>
#include <exception>
#include <fstream>
#include <stdexcept>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "platform/file_error_texts.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// Thrown like any other import error, so a cancelled import ends in the results as a failure with
// this key.
constexpr char kCancelledKey[] = "ERROR_IMPORT_CANCELLED";
constexpr char kUnknownKey[] = "ERROR_IMPORT_UNKNOWN";
// Bound handed to DetectNumberStyle, which is reached only when layout detection left the number
// style open and no wizard can ask for it.
constexpr std::uint64_t kNumberStyleFieldsAtMost = 100000;

// Only the difference of two readings means anything: the clock has no fixed starting point, but a
// change of the system time does not disturb it.
std::int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// An older file's code that no table holds, or a reference to a column or
// an entry it never had (std::out_of_range, a map's at among them), is
// damage, reported with the key of the other refusals of a damaged file.
template <typename TConvert>
void ConvertOlderFile(const TConvert& convert) {
  try {
    convert();
  } catch (const std::out_of_range& e) {
    // Without this translation the std::out_of_range would reach the std::exception handler of the
    // import and be reported under the unknown-error key.
    throw callbacks::general_exception(LegacyFileOpen::kLegacyDamagedKey, e.what());
  }
}

}  // namespace

// Exceptions thrown while reading, preparing or converting do not leave this method; the caller
// finds them as an error in the returned results, which are never null. The settings are input and
// output: detection writes into them, and the results get a copy of their final state on success
// and after a caught exception, but not when the opening check fails.
std::shared_ptr<CModResultsFileImport> CWorkbookImporter::ReadFileAddDatasetsToWorkbook(
    CWorkbook& workbook, CTextFileReadSettings& settings) {
  const std::int64_t start = SteadyNanoseconds();
  auto results = std::make_shared<CModResultsFileImport>();
  results->m_sFilePath = settings.m_sFilePath;
  if (!CheckFileCanBeOpened(*results)) {
    return results;
  }
  std::shared_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver().lock();
  if (!receiver) {
    // What the import reports reaches the file's results all the same.
    receiver = std::make_shared<callbacks::CQuietReceiver>();
    // The local shared pointer keeps this receiver alive until the method returns, as later steps
    // get it by locking what GetReceiver() hands out.
    SetCallbackReceiver(receiver);
  }
  CRawDataContainer data;
  data.SetCallbackReceiver(GetReceiver());
  CImportFileFormatHandler handler;
  handler.Initialize(receiver);
  const std::string fileName = file_functions::GetFileNameFromPath(settings.m_sFilePath);
  try {
    ThrowIfCancelled();
    // The three steps are reading, preparing, and converting together with post-processing; each
    // Step() call below closes one of them.
    callbacks::CProgressTask task(GetReceiver(), "ReadTextOrBinaryFile", 3, 0);
    ReadFileIntoRawData(handler, settings, data, *results);
    task.Step();
    ThrowIfCancelled();
    ReportStatus("Preparing data...");
    if (!data.PrepareRawData(handler, settings)) {
      // A cancelled preparation can also come back as false. Asking for the cancel first keeps it
      // from being reported as a file that could not be interpreted.
      ThrowIfCancelled();
      throw callbacks::general_exception("ERROR_IMPORT_FAILED_TO_INTERPRET_TEXT_FILE");
    }
    task.Step();
    ThrowIfCancelled();
    ReportStatus("Converting data...");
    // Taken before the conversion and before the Reset() below, while the raw data are still
    // complete.
    results->TakeTimeStatistics(data);
    // Text columns are not converted. An MCP file's unopened workbooks are
    // named before the workbooks it could open are converted.
    switch (data.GetRawDataKind()) {
      case ERawDataKind::TEXT_ROWS:
        break;
      case ERawDataKind::OLDER_WORKBOOK:
        ConvertOlderFile([&] { ConvertLegacyData(*data.GetLegacyWorkbook(), workbook, *results); });
        break;
      case ERawDataKind::OLDER_MCP_FILE:
        for (const std::string& missing : data.GetLegacyMCPFile()->GetMissingFiles()) {
          results->AddWarning("WARNING_IMPORT_COULD_NOT_OPEN_AEOLYX_FILE_DURING_AEOLYXMCP_IMPORT", missing);
        }
        ConvertOlderFile([&] { ConvertLegacyMCPFile(*data.GetLegacyMCPFile(), workbook, *results); });
        break;
      default:
        ConvertFloatData(data, workbook, *results, settings);
        break;
    }
    // What the datasets did not take (the stamps of the rows, above all)
    // goes before the post-processing records the new frames.
    data.Reset();
    ReportStatus("Converting data... finished");
    // What was reported on the way without stopping the import becomes warnings here. This runs
    // before post-processing, so anything reported after it stays with the receiver.
    if (HasExceptions()) {
      MoveExceptionsIntoImportResults(*results);
    }
    // Post-processing is skipped when the conversion added no dataset or when the handler knows no
    // format for the file type.
    if (results->HasNewDatasets() && handler.GetFileType(settings.m_eFileType.value) != nullptr) {
      PostProcessNewDatasets(workbook, settings, *results, handler);
    }
    results->m_textFileReadSettings = settings;
    results->m_iDurationNanoseconds = SteadyNanoseconds() - start;
    task.Step();
    // A cancel noticed this late still turns the results into a failure, although the conversion
    // has run.
    ThrowIfCancelled();
    return results;
  } catch (const callbacks::general_exception& e) {
    std::string text =
        "While attempting to import the `" + fileName +
        "` file, Aeolyte encountered the following error: " + GetUserPreferences().TranslateMessage(e.what());
    if (!e.GetDetail().empty()) {
      text += "; Details: " + e.GetDetail();
    }
    ReportStatus(text);
    // An exception reported earlier is closer to the cause, so this one is not added on top of it.
    // In the same way, an error already in the results keeps its key and detail.
    if (!HasExceptions()) {
      ReportException(e.GetDetail().empty() ? callbacks::general_exception(e.what(), std::string()) : e);
    }
    if (results->m_iStatus != CModResultsFileImport::STATUS_FAILED) {
      results->SetError(e.what(), e.GetDetail());
    }
  } catch (const std::exception& e) {
    ReportFailure("Encountered error `" + std::string(e.what()) +
                      "` in CWorkbookImporter::ReadFileAddDatasetsToWorkbook while attempting to import the `" +
                      fileName + "` file.",
                  kUnknownKey, "", *results);
  } catch (...) {
    ReportFailure(
        "Encountered an unknown error in CWorkbookImporter::ReadFileAddDatasetsToWorkbook while attempting to import "
        "the `" +
            fileName + "` file.",
        kUnknownKey, "", *results);
  }
  // Reached only after a caught exception. The settings are kept as far as detection got, so the
  // caller can see what had been found before the failure.
  results->m_textFileReadSettings = settings;
  try {
    results->TakeTimeStatistics(data);
  } catch (...) {
    // The statistics of raw data that failed are not worth a failure of
    // their own: the results already carry the error.
  }
  return results;
}

// An empty detail is replaced by the status text, for the receiver and for the results. Both
// callers pass one, so the whole sentence with the file name and the error text becomes the detail
// beside the key.
void CWorkbookImporter::ReportFailure(const std::string& statusText, const std::string& key, const std::string& detail,
                                      CModResultsFileImport& results) const {
  ReportStatus(statusText);
  // The text of the failure goes with the key where a receiver shows it;
  // the results keep the key alone when no detail was given.
  if (!HasExceptions()) {
    ReportError(key, detail.empty() ? statusText : detail);
  }
  if (results.m_iStatus != CModResultsFileImport::STATUS_FAILED) {
    results.SetError(key, detail.empty() ? statusText : detail);
  }
}

// Runs before any reader touches the file and closes its stream on return. On false the results
// already hold the error.
bool CWorkbookImporter::CheckFileCanBeOpened(CModResultsFileImport& results) const {
  const std::string name = file_functions::GetFileNameFromPath(results.m_sFilePath);
  // A folder opens as a stream here, but it is no file to read.
  std::ifstream file;
  if (!platform::IsDirectory(results.m_sFilePath)) {
    file.open(platform::NativePath(results.m_sFilePath), std::ios::binary);
  }
  if (!file.is_open()) {
    // The file and why, in the program's words: a missing file, a folder,
    // no permission to read.
    const std::string reason = platform::DescribeWhyUnreadable(results.m_sFilePath);
    // The detail has the full path while the status text shows the bare name: for "/data/mast.csv"
    // and a reason "no permission" it is "/data/mast.csv: no permission". Without a reason it is
    // the path alone.
    const std::string detail = reason.empty() ? results.m_sFilePath : results.m_sFilePath + ": " + reason;
    ReportStatus("Could not open file `" + name + "`" + (reason.empty() ? "" : ": " + reason) + ".");
    FlushLog();
    results.SetError("ERROR_IMPORT_COULD_NOT_OPEN_FILE", detail);
    return false;
  }
  char first = 0;
  // Emptiness is found by trying to read one byte: a file of zero bytes opens normally, and only
  // the read fails.
  if (!file.read(&first, 1)) {
    ReportStatus("File `" + name + "` was empty.");
    FlushLog();
    results.SetError("ERROR_IMPORT_FILE_EMPTY", {});
    return false;
  }
  return true;
}

void CWorkbookImporter::PostProcessNewDatasets(CWorkbook& workbook, const CTextFileReadSettings& settings,
                                               CModResultsFileImport& results, CImportFileFormatHandler& handler) {
  // One import changer over the whole loop: it finishes when every new
  // dataset is done.
  CWorkbookChangerImport changer(workbook, GetReceiver());
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    CDataset* dataset = workbook.FindDataset(id);
    if (dataset == nullptr) {
      continue;
    }
    // Background work on the frame is stopped before the caches are emptied and the dataset is
    // changed, so that it neither reads values in the middle of a change nor fills the caches
    // again.
    dataset->m_pDataFrame->GetSpy().StopBackgroundWork();
    workbook.GetSpy().ResetCache();
    // The caches of all frames are cleared in each round, not just that of the current dataset, so
    // nothing cached before one dataset was processed is still around for the next.
    for (CDataset* each : workbook.GetAllDatasets()) {
      each->m_pDataFrame->ClearCache(0);
    }
    PostProcessDataset(*dataset, settings, results, handler);
  }
}

void CWorkbookImporter::ReadFileIntoRawData(CImportFileFormatHandler& handler, CTextFileReadSettings& settings,
                                            CRawDataContainer& data, CModResultsFileImport& /*results*/) {
  // A type the caller prescribed must have its reader.
  ThrowUnlessFileTypeAvailable(settings.m_eFileType.value);
  // Binary formats come first, and text is read only when none of them took the file. With
  // m_bTryTextImport off, a file that no binary format reads passes through without an error from
  // here.
  if (TryBinaryFormats(handler, settings, data)) {
    return;
  }
  if (settings.m_bTryTextImport) {
    ReadTextFile(handler, data, settings);
  }
}

bool CWorkbookImporter::TryBinaryFormats(CImportFileFormatHandler& handler, CTextFileReadSettings& settings,
                                         CRawDataContainer& data) {
  const std::string name = file_functions::GetFileNameFromPath(settings.m_sFilePath);
  for (const auto& format : handler.GetFormats()) {
    // The first call, with true, only asks whether the format claims the file; the call with false
    // further down reads it. A format that claims the file but does not read it does not end the
    // search: the loop goes on to the next one.
    if (format->ImportBinaryFile(true, settings.m_sFilePath, data) != EBinaryImportResult::CLAIMED) {
      continue;
    }
    ReportStatus("Opening " + name + "...");
    format->SetCallbackReceiver(GetReceiver());
    const EBinaryImportResult result = format->ImportBinaryFile(false, settings.m_sFilePath, data);
    // A file whose referenced files are missing counts as read. For an older MCP file the missing
    // ones become warnings just before its conversion.
    if (result == EBinaryImportResult::READ || result == EBinaryImportResult::READ_WITHOUT_REFERENCED_FILES) {
      settings.m_bAmbiguousDates = false;
      // A type chosen by the user stays, even when another format read the file.
      if (settings.m_eFileType.how_value_zid_set != EHowValueZidSet::BY_USER) {
        settings.m_eFileType.Set(format->GetFileTypeID(), EHowValueZidSet::FILETYPE);
      }
      ReportStatus("Finished opening " + name);
      return true;
    }
  }
  // A reader that gave up because of a cancel looks like one that did not fit. Without this check
  // the import would go on to try the file as text.
  ThrowIfCancelled();
  return false;
}

void CWorkbookImporter::ReadTextFile(CImportFileFormatHandler& handler, CRawDataContainer& data,
                                     CTextFileReadSettings& settings) {
  settings.ReadSettingsFileBesideDataFile(GetReceiver());
  // So must a type that the settings file beside the data prescribes.
  ThrowUnlessFileTypeAvailable(settings.m_eFileType.value);
  const bool converted = handler.ConvertFileIfNeeded(settings, GetReceiver().lock());
  std::unique_ptr<CMemoryMappedImportFile> file;
  auto scan = std::make_unique<CTimedScanResults>();
  const bool wizard = IsImportWizardAvailable();
  // With a wizard at hand, an unconverted file goes straight to it, with no file opened and no
  // detection run here. A converted file is detected first and reaches the wizard only if
  // detection asks for it.
  if (!converted && wizard) {
    RunWizardAndReadRows(handler, settings, data, file, scan);
    return;
  }
  // A long text is checked to be UTF-8 while its layout is detected. When
  // it is not, the file is opened again, decoded before detection, and
  // detected again from the settings, the warnings and the time mode
  // detection started with.
  const CTextFileReadSettings given = settings;
  const ETimeContextMode mode = data.GetTimeContextMode();
  const std::shared_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver().lock();
  // A copy is needed, because ClearExceptions() below empties the receiver's own list before these
  // are put back.
  const std::vector<callbacks::general_exception> warnings =
      receiver ? receiver->GetExceptions() : std::vector<callbacks::general_exception>();
  ETextFileNext next = DetectTextFile(handler, data, settings, file, *scan, true);
  if (file != nullptr && !file->IsTextAsDetected()) {
    WriteToLog("The text is not UTF-8 past its first part: detecting its layout again on the decoded text");
    // The first mapping is released before the same path is opened again.
    file.reset();
    settings = given;
    data.SetTimeContextMode(mode);
    if (receiver) {
      receiver->ClearExceptions();
      for (const callbacks::general_exception& warning : warnings) {
        receiver->AddException(warning);
      }
    }
    scan = std::make_unique<CTimedScanResults>();
    // The false has the text checked before detection this time, so there is at most one repeat.
    next = DetectTextFile(handler, data, settings, file, *scan, false);
  }
  if (next == ETextFileNext::WIZARD) {
    RunWizardAndReadRows(handler, settings, data, file, scan);
    return;
  }
  ReadDataRows(settings, data, file.get());
}

// Fills the settings step by step and returns WIZARD as soon as something stays open and a wizard
// is available. Without a wizard it carries on with what it has; a delimiter that is still missing
// is then refused by ReadDataRows. The file is left null only when it could not be opened and the
// wizard is to take over.
CWorkbookImporter::ETextFileNext CWorkbookImporter::DetectTextFile(CImportFileFormatHandler& handler,
                                                                   CRawDataContainer& data,
                                                                   CTextFileReadSettings& settings,
                                                                   std::unique_ptr<CMemoryMappedImportFile>& file,
                                                                   CTimedScanResults& scan, bool checkBeside) {
  const bool wizard = IsImportWizardAvailable();
  file = std::make_unique<CMemoryMappedImportFile>(
      settings.m_sFilePath, m_bForceWizard && wizard, GetReceiver().lock(),
      checkBeside ? CMemoryMappedFile::ETextCheck::BESIDE_DETECTION : CMemoryMappedFile::ETextCheck::BEFORE_DETECTION);
  if (!file->IsOpen()) {
    if (!wizard) {
      CRawDataContainer::ThrowFileMappingError(file->IsBinaryFile());
    }
    file.reset();
    return ETextFileNext::WIZARD;
  }
  handler.SetCallbackReceiver(GetReceiver());
  // Remembered before detection, so that the message appears only for a type that the detection
  // itself found.
  const bool typeWasKnown = settings.m_eFileType.IsSet();
  const bool layoutFound = handler.DetectTextFileLayout(*file, scan, settings);
  if (!typeWasKnown && settings.m_eFileType.IsSet()) {
    ReportStatus("Found file type using column labels");
  }
  ThrowIfCancelled();
  if (!layoutFound && wizard) {
    return ETextFileNext::WIZARD;
  }
  // The layout detection tried the first fields already.
  if (!settings.m_eNumberStyle.IsSet()) {
    if (wizard) {
      return ETextFileNext::WIZARD;
    }
    if (!file->DetectNumberStyle(settings, kNumberStyleFieldsAtMost)) {
      if (!IsSetByFormatOrUser(settings.m_eNumberStyle.how_value_zid_set)) {
        // The import goes on with the western style instead of failing, and the exception reported
        // below ends up as a warning in the results. A style set by the format or the user is not
        // overwritten.
        settings.m_eNumberStyle.Set(shared_constants::ENumberStyle::WESTERN, EHowValueZidSet::DETECTED);
      }
      ReportException(callbacks::general_exception("WARNING_IMPORT_COULD_NOT_DETECT_NUMBER_STYLE", std::string()));
    }
  }
  ThrowIfCancelled();
  if (!file->CheckOrDetectDateTimeParameters(settings) && wizard) {
    return ETextFileNext::WIZARD;
  }
  ReportStatus("Checking for SCADA file format...");
  if (file->DetectSCADAUniqueIdColumn(settings)) {
    // This changes the raw data container as well as the settings, which is why ReadTextFile puts
    // the time mode back before it detects a second time.
    data.SetTimeContextMode(ETimeContextMode::READ);
    if (!IsSetByFormatOrUser(settings.m_eFileType.how_value_zid_set)) {
      settings.m_eFileType.Set(static_cast<std::int32_t>(EFileTypes::SCADA), EHowValueZidSet::DETECTED);
    }
  }
  // A forced wizard still comes after the full detection, so it starts from settings that are
  // already filled in.
  return m_bForceWizard && wizard ? ETextFileNext::WIZARD : ETextFileNext::ROWS;
}

void CWorkbookImporter::RunWizardAndReadRows(CImportFileFormatHandler& handler, CTextFileReadSettings& settings,
                                             CRawDataContainer& data, std::unique_ptr<CMemoryMappedImportFile>& file,
                                             std::unique_ptr<CTimedScanResults>& scan) {
  // The file may be null on entry; it is passed by reference so that the wizard can supply one. If
  // it is still null afterwards, ReadDataRows refuses it.
  if (!RunImportWizard(handler, settings, file, scan)) {
    ThrowIfCancelled();
    throw callbacks::general_exception("ERROR_IMPORT_FAILED_WHILE_USING_IMPORT_WIZARD");
  }
  ReadDataRows(settings, data, file.get());
}

void CWorkbookImporter::ReadDataRows(CTextFileReadSettings& settings, CRawDataContainer& data,
                                     CMemoryMappedImportFile* file) {
  if (file == nullptr) {
    throw callbacks::general_exception("ERROR_MMF_UNABLE_TO_MAP_MEMORY");
  }
  // Rows can be split by a delimiter or at fixed-width breaks, and a single-column file needs no
  // splitting. The import is refused only when none of the three applies; a fixed-width file, for
  // example, passes without a delimiter.
  if (!settings.m_cDelimiter.IsSet() &&
      settings.m_eFileType.value != static_cast<std::int32_t>(EFileTypes::SINGLE_COLUMN) &&
      file->GetFixedWidthBreaks().empty()) {
    throw callbacks::general_exception("ERROR_IMPORT_COULD_NOT_DETERMINE_DELIMITER");
  }
  ThrowIfCancelled();
  if (!file->ReadDataRows(settings, data)) {
    ThrowIfCancelled();
    throw callbacks::general_exception("ERROR_IMPORT_FAILED_WHILE_READING_DATA_ROWS");
  }
}

void CWorkbookImporter::MoveExceptionsIntoImportResults(CModResultsFileImport& results) const {
  const std::shared_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver().lock();
  if (!receiver) {
    return;
  }
  for (const callbacks::general_exception& exception : receiver->GetExceptions()) {
    const std::string key = exception.what();
    // Left out of the warnings, yet removed from the receiver with the others at the end.
    if (key == "ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE") {
      continue;
    }
    // A message key is kept with its detail, such as WARNING_IMPORT_COULD_NOT_DETECT_NUMBER_STYLE.
    // Free text is no key, so it is replaced by one general warning and its wording is dropped.
    if (IsMessageKey(key)) {
      results.AddWarning(key, exception.GetDetail());
    } else {
      results.AddWarning("WARNING_IMPORT_PROCESS_CAUSED_EXCEPTIONS", {});
    }
  }
  // Cleared only after the loop, which may be running over the receiver's own list. Left in place,
  // the entries would still count as open exceptions after becoming warnings.
  receiver->ClearExceptions();
}

// Called between steps, and also right after a step returned false, so that a cancel takes
// precedence over the error of that step.
void CWorkbookImporter::ThrowIfCancelled() const {
  if (IsCancelled()) {
    throw callbacks::general_exception(kCancelledKey);
  }
}

}  // namespace aeolyx_engine_lib
