#include "engine/vocabulary/turbines/turbine_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {
namespace {

// A turbine file of the largest lists it may hold stays far below this.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

}  // namespace

bool LoadTurbineFile(const std::string& path, CTurbineProperties& model,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (!error && bytes > kMaxFileBytes) {
    if (const std::shared_ptr<callbacks::ICallbackReceiver> target = receiver.lock()) {
      target->AddException(callbacks::general_exception(
          "ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "`" + path + "` is larger than a turbine file may be", 3));
    }
    return false;
  }
  CTurbineProperties scratch;
  auto reasons = std::make_shared<callbacks::CQuietReceiver>();
  if (!LoadFromXMLFile(path, scratch, reasons)) {
    if (const std::shared_ptr<callbacks::ICallbackReceiver> target = receiver.lock()) {
      const std::vector<callbacks::general_exception> found = reasons->GetExceptions();
      // The XML reader's failure speaks of the library; the file's reader
      // names the file in its own words. Its refusals of values pass on.
      const bool unreadable = found.empty() || std::string(found.back().what()) == "ERROR_XML_FILE_FAILED_TO_PARSE_FILE" ||
                              std::string(found.back().what()) == "ERROR_XML_FILE_UNKNOWN_READ_ERROR";
      target->AddException(unreadable ? callbacks::general_exception("ERROR_TURBINE_FILE_NOT_READABLE", "`" + path + "`", 3)
                                      : found.back());
    }
    return false;
  }
  model = scratch;
  return true;
}

std::string GetTurbineFilePath(const std::string& folder, const CTurbineProperties& model) {
  return file_functions::EnsureTrailingSeparator(folder) + model.GetFileName();
}

}  // namespace aeolyx_engine_lib
