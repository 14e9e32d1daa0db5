/*
 * Claims a workbook by its path and has the preferences' conversion write a worksheet as text into
 * a temporary folder that the format owns. One helper serves both suffixes, so probing and
 * converting share the same path test. During the conversion, callbacks pick out the date-time
 * columns, drive the progress display and pass on a cancel. The settings are pointed at the text
 * file only after a successful result. A cancelled conversion leaves by exception before that.
 */
#include "engine/io/import/formats/spreadsheet_formats.h"

#include <functional>
#include <optional>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/formats/excel_date_time.h"
#include "engine/io/import/formats/text_format_helpers.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

// The path is tested first, so convert runs only for a claimed path and not while probing. A probe
// therefore creates no folder and shows no status.
EConversionResult ClaimOrConvert(bool testOnly, CTextFileReadSettings& settings, const char* pattern,
                                 const std::function<EConversionResult()>& convert) {
  if (!utilities::RegexMatch(settings.m_sFilePath, pattern, false)) {
    return EConversionResult::NOTHING_TO_CONVERT;
  }
  return testOnly ? EConversionResult::CONVERTS : convert();
}

}  // namespace

SFileTypeExcelBase::SFileTypeExcelBase() = default;

// Defined here and not in the header, because the header only forward-declares CTemporaryFolder
// and unique_ptr needs the complete type to delete it.
SFileTypeExcelBase::~SFileTypeExcelBase() = default;

CColumnLabelRules SFileTypeExcelBase::GetColumnLabelRules() const { return {}; }

EConversionResult SFileTypeExcelBase::ConvertSpreadsheet(CTextFileReadSettings& settings) {
  // Kept in a member because the text file is read after this method has returned; a local folder
  // object would be gone by then.
  m_pFolder = std::make_unique<file_functions::CTemporaryFolder>("aeolyte_spreadsheet_");
  if (m_pFolder->GetPath().empty()) {
    return kConversionFailed;
  }
  const std::string text = file_functions::CombinePath(
      m_pFolder->GetPath(), file_functions::GetFileTitleFromPath(settings.m_sFilePath) + ".txt");
  // The lock gives null when the receiver no longer exists, so each use below tests it first.
  const std::shared_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver().lock();
  if (receiver) {
    receiver->SetStatusText("Reading Excel file: ", false);
  }
  // The stamp columns are found before the rows are written, so that their
  // numbers are written as stamps the configuration reads.
  const auto detect = [&settings, this](const platform::SpreadsheetRows& head) {
    return DetectExcelDateTimeColumns(head, settings, GetReceiver());
  };
  // A cancel ends the rows; the importer then sees it itself.
  std::optional<callbacks::CProgressTask> rows;
  // The progress task is created at the first row, since the row count arrives only with the
  // callback. The count passed with later rows is not used.
  const auto rowWritten = [&rows, &receiver, this](std::uint64_t rowCount) {
    if (!rows) {
      rows.emplace(GetReceiver(), "ExportExcelFileRows", rowCount, callbacks::kDefaultProgressIntervalMs);
    }
    if (receiver && receiver->IsCancelRequested()) {
      return false;
    }
    rows->Step();
    return true;
  };
  // A cancel that is already pending skips the conversion and takes the same path as a cancelled
  // worksheet choice.
  const std::int32_t converted =
      (receiver && receiver->IsCancelRequested())
          ? kSpreadsheetConversionCancelled
          : GetUserPreferences().ConvertExcelFileToTextFile(settings.m_sFilePath, text, detect, rowWritten, receiver);
  if (converted == kSpreadsheetConversionCancelled) {
    // The user cancelled the choice of the worksheet, or the import before
    // the conversion: the whole request ends, and nothing of it reaches
    // the workbook.
    if (receiver) {
      receiver->RequestCancel();
    }
    throw callbacks::general_exception("ERROR_IMPORT_CANCELLED");
  }
  const auto result = static_cast<EConversionResult>(converted);
  // With another result the settings stay on the workbook path, and the caller gets the code
  // unchanged.
  if (result == EConversionResult::CONVERTED || result == EConversionResult::CONVERTED_IN_TWO_PARTS) {
    settings.SetConvertedFile(text, GetFileTypeID());
    if (!IsSetByFormatOrUser(settings.m_eFileType.how_value_zid_set)) {
      settings.m_eFileType.Set(static_cast<std::int32_t>(EFileTypes::IFF_UNKNOWN), EHowValueZidSet::DETECTED);
    }
    // The converted text separates its fields with tabs, but a delimiter prescribed by the format
    // or the user stays.
    if (!IsSetByFormatOrUser(settings.m_cDelimiter.how_value_zid_set)) {
      settings.m_cDelimiter.Set('\t', EHowValueZidSet::DETECTED);
    }
  }
  return result;
}

EConversionResult CFileTypeExcelXLS::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  return ClaimOrConvert(testOnly, settings, R"(^.*\.xls)", [&] { return ConvertSpreadsheet(settings); });
}

EConversionResult CFileTypeExcelXLSX::ConvertFile(bool testOnly, CTextFileReadSettings& settings) {
  return ClaimOrConvert(testOnly, settings, R"(^.*\.xlsx)", [&] { return ConvertSpreadsheet(settings); });
}

}  // namespace aeolyx_engine_lib
