#include "app/command_line_mode.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/command_line_info.h"
#include "app/document_paths.h"
#include "app/message_catalogue.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "platform/file_error_texts.h"

namespace {

using namespace aeolyx_engine_lib;

// Every switch the mode knows (kFlags), in its three commands.
constexpr const char* kUsage =
    "\nUsage:\n"
    "\taeolyte -open \"datafile\" -save \"filename.aeolyx\"\n"
    "\taeolyte -open \"filename.aeolyx\" -exportnds \"outfile.nc\" [-alldatasetsnumeric] [-schema \"NDS1.0\"]\n"
    "\taeolyte -help";

// The flags the mode knows, and whether each takes a value.
struct SFlag {
  const char* m_szName;
  bool m_bTakesValue;
};
constexpr SFlag kFlags[] = {{"open", true},   {"save", true}, {"exportnds", true}, {"alldatasetsnumeric", false},
                            {"schema", true}, {"help", false}};

// The key and, when the catalogue has one, its sentence.
void WriteKeyAndSentence(std::ostream& err, const std::string& key) {
  err << key;
  if (const std::string sentence = CMessageCatalogue::Get().GetMessage(key); sentence != key) {
    err << ": " << sentence;
  }
}

// The job's last line, on both streams: ended, so that two runs' keys never
// meet on one terminal line. Standard output keeps the bare key, which
// scripts compare; standard error, read by people, gives its sentence too.

void WriteLastLine(std::ostream& out, std::ostream& err, const std::string& text) {
  out << text << '\n' << std::flush;
  WriteKeyAndSentence(err, text);
  err << '\n' << std::flush;
}

// One reason of a failure on a line: the key, its sentence and the detail.
void WriteReason(std::ostream& err, const std::string& key, const std::string& detail) {
  WriteKeyAndSentence(err, key);
  if (!detail.empty()) {
    err << " (" << detail << ")";
  }
  err << "\n";
}

void WriteCollectedErrors(const callbacks::ICallbackReceiver& receiver, std::ostream& err) {
  for (const callbacks::general_exception& error : receiver.GetExceptions()) {
    WriteReason(err, error.what(), error.GetDetail());
  }
}

// Why the input did not open: the error of each file that failed, or the
// path and why it cannot be read when no file was read at all.
void WriteOpenFailure(const CAeolyteDoc& document, const std::string& path, std::ostream& err) {
  bool written = false;
  if (const auto& results = document.GetLastAddDataResults()) {
    if (!results->m_sErrorKey.empty()) {
      WriteReason(err, results->m_sErrorKey, {});
      written = true;
    }
    for (const CModResultsFileImport& file : results->m_aImportResults) {
      if (!file.m_sErrorKey.empty()) {
        WriteReason(err, file.m_sErrorKey, file.m_sErrorDetail);
        written = true;
      }
    }
  }
  if (!written) {
    const std::string reason = platform::DescribeWhyUnreadable(path);
    WriteReason(err, "ERROR_IMPORT_COULD_NOT_OPEN_FILE", reason.empty() ? path : path + ": " + reason);
  }
}

// What the imports on the way changed or left out.
void WriteImportWarnings(const CAeolyteDoc& document, std::ostream& err) {
  if (const auto& results = document.GetLastAddDataResults()) {
    for (const CModResultsFileImport& file : results->m_aImportResults) {
      for (const SErrorOrWarningMessage& warning : file.m_aWarnings) {
        WriteReason(err, warning.m_sKey, warning.m_sDetail);
      }
    }
  }
}

// An unknown flag, or a flag without its value: the reason and the usage.
bool WriteFlagProblems(const CSmartCmdLineInfo& info, std::ostream& out, std::ostream& err) {
  bool wrong = false;
  for (const auto& [name, value] : info.GetFlags()) {
    const auto known = std::find_if(std::begin(kFlags), std::end(kFlags), [&name](const SFlag& flag) {
      return utilities::AreEqualIgnoringCase(name, flag.m_szName);
    });
    if (known == std::end(kFlags)) {
      WriteReason(err, "ERROR_CLI_UNKNOWN_FLAG", "-" + name);
      wrong = true;
    } else if (known->m_bTakesValue && value.empty()) {
      WriteReason(err, "ERROR_CLI_FLAG_WITHOUT_VALUE", "-" + name);
      wrong = true;
    }
  }
  if (wrong) {
    WriteLastLine(out, err, kUsage);
  }
  return wrong;
}

// Exactly the workbook extension, letter case counting.
bool IsWorkbookPath(const std::string& path) { return file_functions::GetFileExtension(path) == GetWorkbookExtension(); }

// out.nc and 1 give out__1.nc; the number with "," digit grouping.
std::string NumberedOutputPath(const std::string& path, std::int32_t index) {
  const std::string name = file_functions::GetFileNameFromPath(path);
  const std::string extension = name.find('.') != std::string::npos ? file_functions::GetFileExtension(name) : "";
  std::string numbered = file_functions::GetDirectoryFromPath(path) + file_functions::GetFileTitleFromPath(path) +
                         "__" + utilities::IntToString(index, true);
  if (!extension.empty()) {
    numbered += "." + extension;
  }
  return numbered;
}

// Exports the dataset's visible columns, in display order, to the NetCDF
// file; the exporter's result.
std::int32_t ExportDataset(CWorkbook& workbook, const std::string& datasetID, const std::string& path,
                           const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::NETCDF;
  settings.m_asDatasetIDs = {datasetID};
  const CColumnExpression expression(datasetID, STypeSubtypeKey{}, EColumnVisibilityFilter::VISIBLE,
                                     EColumnOriginFilter::ANY, EColumnSortOrder::DISPLAY_ORDER);
  std::vector<TriKey> keys;
  for (const CDataColumn* column : CColumnFinderWB(&workbook).FindColumns(expression)) {
    keys.push_back(column->GetTriKey());
  }
  settings.m_oakColumnsToExport = std::move(keys);
  settings.m_sFileName = path;
  CWorkbookExporter exporter(workbook, settings);
  exporter.SetCallbackReceiver(receiver);
  return exporter.ExportToTextFile(false, nullptr);
}

int RunResave(CAeolyteApp& app, const CSmartCmdLineInfo& info, std::ostream& out, std::ostream& err) {
  app.SetCommandLineMode();
  const std::string input = info.GetValue("open");
  const std::string output = info.GetValue("save");
  const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  try {
    if (!input.empty() && !output.empty()) {
      CAeolyteDoc document(app);
      if (document.OpenDocumentFile(input, false)) {
        WriteImportWarnings(document, err);
        // Nothing shows the statistics the open started in the background:
        // their cores go to the save's compression.
        document.GetWorkbook().GetSpy().StopBackgroundWork();
        SWorkbookSaver saver(receiver);
        if (saver.SaveWorkbook(output, document.GetWorkbook(), MakeWorkbookFileHeader(app.GetFileCreatorInfo()))) {
          return 0;
        }
      } else {
        WriteOpenFailure(document, input, err);
      }
    }
  } catch (const std::exception&) {
    // Reported below as the job's failure.
  }
  WriteCollectedErrors(*receiver, err);
  WriteLastLine(out, err, "ERROR_CLI_FAILURE");
  return 1;
}

int RunNetCDFExport(CAeolyteApp& app, const CSmartCmdLineInfo& info, std::ostream& out, std::ostream& err) {
  app.SetCommandLineMode();
  const std::string input = info.GetValue("open");
  const std::string output = info.GetValue("exportnds");
  // A "schema" switch is accepted with any value: only "NDS1.0" is written.
  const bool numbered = info.HasFlag("alldatasetsnumeric");
  std::string key = "ERROR_NETCDF_EXPORT_UNKNOWN";
  std::int32_t result = 0;
  const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  if (!output.empty() && IsWorkbookPath(input)) {
    try {
      CAeolyteDoc document(app);
      if (!document.OpenDocumentFile(input, false)) {
        WriteOpenFailure(document, input, err);
        key = "ERROR_NETCDF_EXPORT_FAILED_TO_OPEN_INPUT_FILE";
      } else {
        CWorkbook& workbook = document.GetWorkbook();
        const std::vector<std::string> ids = workbook.GetDatasetIDs(true);
        if (numbered && ids.size() >= 2) {
          // Every dataset is exported even after a failure, and the job
          // succeeds only when every export did.
          bool allExported = true;
          for (std::size_t i = 0; i < ids.size(); ++i) {
            result = ExportDataset(workbook, ids[i], NumberedOutputPath(output, static_cast<std::int32_t>(i)),
                                   receiver);
            allExported = allExported && result == kExportSucceeded;
          }
          result = allExported ? kExportSucceeded : kExportFailed;
        } else if (ids.size() == 1) {
          result = ExportDataset(workbook, ids.front(), output, receiver);
        } else {
          // No one dataset to write into one file. Scripts compare the key,
          // which is the same for none and for several; its one sentence
          // covers both and names the flag that numbers the files.
          key = "ERROR_NETCDF_EXPORT_NO_DATASETS_FOUND";
        }
      }
    } catch (...) {
      WriteCollectedErrors(*receiver, err);
      WriteLastLine(out, err, "ERROR_NETCDF_EXPORT_CRITICAL_FAILURE");
      return 1;
    }
  }
  if (result == kExportSucceeded) {
    return 0;
  }
  if (result == kExportFailed) {
    key = "ERROR_NETCDF_EXPORT_IO_RESULT_FAILURE";
  }
  if (output.empty()) {
    key = "ERROR_NETCDF_EXPORT_OUTPUT_NOT_SET";
  }
  if (!IsWorkbookPath(input)) {
    key = "ERROR_NETCDF_EXPORT_AEOLYX_INPUT_FILE_REQUIRED";
  }
  WriteCollectedErrors(*receiver, err);
  WriteLastLine(out, err, key);
  return 1;
}

}  // namespace

int RunCommandLineMode(CAeolyteApp& app, const CSmartCmdLineInfo& info, std::ostream& out, std::ostream& err) {
  if (WriteFlagProblems(info, out, err)) {
    return 1;
  }
  if (info.HasFlag("open") && info.HasFlag("save")) {
    return RunResave(app, info, out, err);
  }
  if (info.HasFlag("open") && info.HasFlag("exportnds")) {
    return RunNetCDFExport(app, info, out, err);
  }
  if (info.HasFlag("help")) {
    WriteLastLine(out, err, kUsage);
    return 0;
  }
  return 1;
}
