/*
 * Reads an IEA Task 43 JSON document into a workbook and turns whatever goes wrong into reports to
 * a callback receiver. The inner reader opens the file, takes the header members and then hands
 * the same archive to the workbook; it signals trouble by throwing. The public function wraps it,
 * sorts the exceptions by type and answers whether the workbook ends up with a dataset. Whatever
 * the workbook took in before a failure is not rolled back here.
 */
#include "engine/workbook/configuration_files.h"

#include <fstream>

#include "engine/foundation/archive_text.h"
#include "engine/foundation/callback_transmitter.h"
#include "engine/foundation/general_exception.h"
#include "engine/foundation/json_archive_access.h"
#include "engine/foundation/json_archives.h"
#include "engine/workbook/workbook.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kFileErrorCode = 3;

// Reading into a string that is then dropped still checks the member: cereal throws when the name
// is not found, which makes each member read this way without a prior search mandatory.
void ReadTextMember(cereal::JSONInputArchive& ar, const char* name) {
  std::string text;
  ar(cereal::make_nvp(name, text));
}

void ReadTask43Document(const std::string& path, CWorkbook& workbook) {
  std::ifstream file(platform::NativePath(path), std::ios_base::binary);
  if (!file) {
    throw callbacks::general_exception("ERROR_XML_FILE_FAILED_TO_OPEN_FILE", "Failed to open '" + path + "'.",
                                       kFileErrorCode);
  }
  // Documents of this model often hold null for values not measured.
  utilities::CJSONInputArchive ar(file, true);
  ReadTextMember(ar, "author");
  // The first spelling wins when a document has both. With neither, the cereal exception below
  // ends up in the caller's parsing-error report.
  if (utilities::TrySearch(ar, "organisation")) {
    ReadTextMember(ar, "organisation");
  } else if (utilities::TrySearch(ar, "organization")) {
    ReadTextMember(ar, "organization");
  } else {
    throw cereal::Exception("The 'organisation' node is a mandatory part of the IEA Task 43 JSON schema.");
  }
  ReadTextMember(ar, "date");
  ReadTextMember(ar, "version");
  for (const char* optional : {"plant_name", "plant_type"}) {
    if (utilities::TrySearch(ar, optional)) {
      ReadTextMember(ar, optional);
    }
  }
  workbook.load(ar);
}

}  // namespace

bool ReadIEATask43JSONFile(const std::string& path, CWorkbook& workbook,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  callbacks::CCallbackTransmitter reporter;
  reporter.SetCallbackReceiver(receiver);
  const auto report = [&reporter](const char* key, const std::string& detail) {
    reporter.ReportException(callbacks::general_exception(key, detail, kFileErrorCode));
  };
  const auto reportRuntimeError = [&report, &path](const char* message) {
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
           "Aeolyte encountered a runtime error while opening the `" + path + "` file; error: " + message);
  };
  // The handlers go from the most derived type to the most general. RapidJSONException derives
  // from cereal::Exception and that from std::runtime_error, so moving a general handler up would
  // swallow the special cases and change the reported message.
  try {
    ReadTask43Document(path, workbook);
  } catch (const cereal::RapidJSONException& exception) {
    // The parser's own errors count as runtime errors, not as the archive's.
    reportRuntimeError(exception.what());
    return false;
  } catch (const cereal::Exception& exception) {
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Aeolyte encountered an error parsing the `" + path +
                                                      "` JSON file; error: " + exception.what());
    return false;
  } catch (const callbacks::general_exception& exception) {
    // This path makes two reports: the original exception with its own key, then the general parse
    // failure that names the file. A file that cannot be opened therefore yields the open error
    // followed by the parse error.
    reporter.ReportException(exception);
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
           "Aeolyte encountered an exception error while opening the `" + path + "` JSON file");
    return false;
  } catch (const std::runtime_error& exception) {
    reportRuntimeError(exception.what());
    return false;
  } catch (const std::exception& exception) {
    report("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
           "Aeolyte encountered an error while opening the `" + path + "` file; error: " + exception.what());
    return false;
  } catch (...) {
    report("ERROR_XML_FILE_UNKNOWN_READ_ERROR",
           "Aeolyte encountered an unknown error when attempting to open the `" + path + "` file");
    return false;
  }
  // A document that reads without error but leaves the workbook without datasets also answers
  // false, with nothing reported from here.
  return !workbook.m_apDatasets.empty();
}

}  // namespace aeolyx_engine_lib
