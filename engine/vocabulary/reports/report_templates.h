#pragma once
// The report templates of the report folders: every file named after the
// template pattern, letter case ignored, loaded into a report definition.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vocabulary/reports/report_definition.h"

namespace aeolyx_engine_lib {

inline constexpr std::string_view kReportTemplatePattern = "ReportDefinition-*.xml";

// A template the reader refused for its content: its path and the key of
// the reason.
struct SRefusedReportTemplate {
  std::string m_sPath;
  std::string m_sKey;
};

// The definitions of the templates in the folders, folder by folder and by
// file name within a folder. A template that does not load is left out; a
// folder that does not exist adds nothing. The templates refused for their
// content are added to `refused` when given.
std::vector<std::unique_ptr<CReportDefinition>> LoadReportTemplates(
    const std::vector<std::string>& folders, std::vector<SRefusedReportTemplate>* refused = nullptr);

}  // namespace aeolyx_engine_lib
