/*
 * Collects the definitions of several folders into one list, sorting the paths of each folder
 * separately so that the order of `folders` outranks file names.
 */
#include "engine/vocabulary/reports/report_templates.h"

#include <algorithm>

#include "engine/foundation/files/file_functions.h"

namespace aeolyx_engine_lib {

std::vector<std::unique_ptr<CReportDefinition>> LoadReportTemplates(const std::vector<std::string>& folders,
                                                                    std::vector<SRefusedReportTemplate>* refused) {
  std::vector<std::unique_ptr<CReportDefinition>> definitions;
  for (const std::string& folder : folders) {
    std::vector<std::string> paths = file_functions::FindFiles(folder, std::string(kReportTemplatePattern));
    // Sorted so that the result does not hang on the order in which FindFiles returns the paths.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
      auto definition = std::make_unique<CReportDefinition>();
      if (definition->LoadFile(path)) {
        definitions.push_back(std::move(definition));
      } else if (refused != nullptr && !definition->m_strRefusalKey.empty()) {
        // A load that fails without a refusal key leaves no entry here.
        refused->push_back({path, definition->m_strRefusalKey});
      }
    }
  }
  return definitions;
}

}  // namespace aeolyx_engine_lib
