// The stages in which a file is offered to the import formats: binary
// formats, conversion of vendor files, header markers, delimiter, header
// lines and column labels.
#include <memory>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kNumberStyleFields = 1000;


// The key of a failed conversion by the type of the converting format.
[[noreturn]] void ThrowConversionErrorOfType(std::int32_t code, std::int32_t fileType, const std::string& path) {
  // Only CONVERTER_NOT_FOUND selects the key for a missing converter program. Each other code that
  // reaches this point, even one the enumeration does not name, gets the general failure key of
  // the type. For example, type 25 gives ERROR_SDR_NOT_FOUND with code 5 and ERROR_SDR_UNKNOWN
  // with code 6.
  const bool notFound = code == static_cast<std::int32_t>(EConversionResult::CONVERTER_NOT_FOUND);
  const char* key = notFound ? "ERROR_CONVERT_MISSING_EXE_FOR_UNKNOWN_TYPE" : "ERROR_CONVERT_UNKNOWN";
  switch (static_cast<EFileTypes>(fileType)) {
    case EFileTypes::NRG_RWD:
      key = notFound ? "ERROR_SDR_NOT_FOUND" : "ERROR_SDR_UNKNOWN";
      break;
    case EFileTypes::NRG_RLD:
      key = notFound ? "ERROR_SYMPHONIE_PRO_NOT_FOUND" : "ERROR_SYMPHONIE_PRO_UNKNOWN";
      break;
    case EFileTypes::ZEPHIR_BINARY:
    case EFileTypes::ZEPHIR_TEXT:
    case EFileTypes::ZEPHIR_TM_TEXT:
      key = notFound ? "ERROR_ZPH2CSV_NOT_FOUND" : "ERROR_ZPH_UNKNOWN";
      break;
    default:
      break;
  }
  // The detail carries the file's name without its folder.
  throw callbacks::general_exception(key, file_functions::GetFileNameFromPath(path));
}

}  // namespace

// Turns a conversion code into an exception; 0 and CONVERTED return quietly. The key depends on
// the file type in the settings, so that type has to be filled in before the call, otherwise the
// general keys are used.
void ThrowConversionError(std::int32_t code, const CTextFileReadSettings& settings) {
  if (code == 0 || code == static_cast<std::int32_t>(EConversionResult::CONVERTED)) {
    return;
  }
  ThrowConversionErrorOfType(code, settings.m_eFileType.value, settings.m_sFilePath);
}

// Each format is asked twice: a first call with true only asks whether it claims the file, a
// second with false reads it. Formats are asked in the order of m_apFormats.
bool CImportFileFormatHandler::ImportBinaryFile(CTextFileReadSettings& settings, CRawDataContainer& data) {
  const std::string name = file_functions::GetFileNameFromPath(settings.m_sFilePath);
  for (const auto& format : m_apFormats) {
    if (format->ImportBinaryFile(true, settings.m_sFilePath, data) != EBinaryImportResult::CLAIMED) {
      continue;
    }
    // The receiver is handed over before the real read, so that the format can report while it
    // reads.
    format->SetCallbackReceiver(GetReceiver());
    ReportStatus("Opening " + name + "...");
    const EBinaryImportResult result = format->ImportBinaryFile(false, settings.m_sFilePath, data);
    // A claim is not final: when the read fails, the loop goes on to the next format. A file whose
    // referenced files are absent still counts as read.
    if (result == EBinaryImportResult::READ || result == EBinaryImportResult::READ_WITHOUT_REFERENCED_FILES) {
      settings.m_eFileType.Set(format->GetFileTypeID(), EHowValueZidSet::FILETYPE);
      ReportStatus("Finished opening " + name);
      return true;
    }
  }
  // A cancelled read ends the loop like a file that no binary format could read. Throwing here
  // keeps the caller from taking the cancellation for that and going on to the text stages.
  if (IsCancelled()) {
    throw callbacks::general_exception("ERROR_IMPORT_CANCELLED");
  }
  return false;
}

// Returns true when the import can go on, which includes the case that nothing needed converting.
// The first format that answers CONVERTS decides the outcome; later ones are not asked.
bool CImportFileFormatHandler::ConvertFileIfNeeded(CTextFileReadSettings& settings,
                                                   const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  for (const auto& format : m_apFormats) {
    if (format->ConvertFile(true, settings) != EConversionResult::CONVERTS) {
      continue;
    }
    callbacks::CCallbackTransmitter transmitter;
    transmitter.SetCallbackReceiver(receiver);
    if (receiver) {
      transmitter.ReportStatus("Converting file ...");
    }
    format->SetCallbackReceiver(receiver);
    const EConversionResult result = format->ConvertFile(false, settings);
    if (result == EConversionResult::CONVERTED || result == EConversionResult::CONVERTED_IN_TWO_PARTS) {
      // The path is read after the conversion, so the log names whatever file the format has put
      // into the settings.
      transmitter.WriteToLog("Converted file to '" + settings.m_sFilePath + "'");
      return true;
    }
    // A result of 0 is neither success nor an error with a key: the caller gets false and no
    // exception.
    if (static_cast<std::int32_t>(result) == 0) {
      return false;
    }
    // A failed conversion leaves the settings as they were, so the key
    // comes from the format that tried.
    ThrowConversionErrorOfType(static_cast<std::int32_t>(result), format->GetFileTypeID(), settings.m_sFilePath);
  }
  // Reached only when no format wanted to convert, since a format that does leaves the loop by a
  // return or an exception.
  return true;
}

bool CImportFileFormatHandler::DetectTextFileLayout(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                                                    CTextFileReadSettings& settings) {
  // 4. Markers near the top of the file; also of a converted file that a
  // conversion left to the generic text format.
  const bool generic = settings.m_eFileType.value == 0 &&
                       settings.m_eFileType.how_value_zid_set == EHowValueZidSet::DETECTED;
  // A type that is set is kept and no markers are looked for; the exception is type 0 marked as
  // detected, which may still be replaced by a more specific one.
  if (!settings.m_eFileType.IsSet() || generic) {
    for (const auto& format : m_apFormats) {
      if (!format->IsFileTypeByHeader(file, settings)) {
        continue;
      }
      if (const std::int32_t found = format->GetFileTypeID(); found != 0) {
        settings.m_eFileType.Set(found, EHowValueZidSet::DETECTED);
        ReportStatus("Found file type using header info");
      }
      // The first format that recognises the header ends the search, even when its id is 0 and the
      // type therefore stays as it was.
      break;
    }
  }

  // 5. The delimiter; a single column has none.
  if (settings.m_eFileType.value != static_cast<std::int32_t>(EFileTypes::SINGLE_COLUMN)) {
    if (IsSetByFormatOrUser(settings.m_cDelimiter.how_value_zid_set)) {
      // The check comes first in the condition, so it runs and can fill `scan` in the wizard case
      // too. A wizard request only suppresses the exception.
      if (!file.CheckPrescribedDelimiter(settings.m_cDelimiter.value, scan) && !file.IsWizardRequested()) {
        throw callbacks::general_exception("ERROR_IMPORT_PRESCRIBED_DELIMITER_DID_NOT_WORK");
      }
    } else {
      IFileImportFormat* format = GetFileType(settings.m_eFileType.value);
      // A type without a registered format falls back to the generic format, id 0.
      if (format == nullptr) {
        format = GetFileType(0);
      }
      ReportStatus("Detecting the delimiter...");
      if (format == nullptr || !format->DetectDelimiter(file, scan, settings)) {
        // Not fatal: a file without a delimiter can still have a layout if fixed-width breaks are
        // found below.
        ReportStatus("Failed to detect delimiter");
      }
    }
  }

  // 6.-8. Header lines, fixed width, column labels.
  file.DetectHeaderLinesAndFileType(*this, scan, settings);
  file.DetectNumberStyle(settings, kNumberStyleFields);
  // One of three layouts is enough: a delimiter, a single column, or breaks between fixed-width
  // columns. This is evaluated last because the preceding steps may change the settings and the
  // breaks.
  return settings.m_cDelimiter.IsSet() ||
         settings.m_eFileType.value == static_cast<std::int32_t>(EFileTypes::SINGLE_COLUMN) ||
         !file.GetFixedWidthBreaks().empty();
}

bool CImportFileFormatHandler::DetectScadaFileType(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) {
  if (!file.DetectSCADAUniqueIdColumn(settings)) {
    return false;
  }
  // The type is overwritten whatever it was before, but only once an id column has been found.
  settings.m_eFileType.Set(static_cast<std::int32_t>(EFileTypes::SCADA), EHowValueZidSet::DETECTED);
  return true;
}

}  // namespace aeolyx_engine_lib
