#include "engine/io/database/saved_connection_for_link.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/database/db_connection_file.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/import/db_connection_properties.h"

namespace aeolyx_engine_lib {

bool FindSavedConnectionForLink(const SDatasetDatabaseLink& link, const std::string& folder,
                                SDBConnectionProperties& properties, const callbacks::CCallbackTransmitter& reporter) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".xml" && it->is_regular_file(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  // The connection of the link's name first, then any other that reaches
  // the same database as the same user.
  std::vector<SDBConnectionProperties> others;
  for (const std::filesystem::path& file : files) {
    SDBConnectionProperties saved;
    // Another file of the folder that cannot be read is no failure of this
    // search.
    if (!LoadDBConnectionFile(file.string(), saved, {}) || !IsSameDatabase(saved, link.m_connectionProperties)) {
      continue;
    }
    if (saved.m_sName == link.m_connectionProperties.m_sName) {
      properties = saved;
      return true;
    }
    others.push_back(saved);
  }
  if (!others.empty()) {
    properties = others.front();
    return true;
  }
  reporter.ReportStatus("No saved connection `" + link.m_connectionProperties.m_sName +
                        "` was found to update the dataset's database copy through.");
  return false;
}

}  // namespace aeolyx_engine_lib
