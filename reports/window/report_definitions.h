#pragma once
// The report definitions a user can make reports from: the template files
// of the report folders, then the program's own two definitions, which
// travel inside the program; a folder's file of the same name takes the
// place of the program's own.

#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/reports/report_templates.h"

namespace ui {

inline constexpr const char* kOverviewReportFileName = "ReportDefinition-Overview.xml";
inline constexpr const char* kSiteSuitabilityReportFileName = "ReportDefinition-420BasicSiteSuitabilityReport.xml";

// The program's own definition of that file name; null for another name.
std::unique_ptr<aeolyx_engine_lib::CReportDefinition> LoadBuiltInReportDefinition(const std::string& fileName);

// The folders' templates (folder by folder, by name within a folder), then
// the program's own definitions that no folder holds a file of the same
// name for.
// The templates refused for their content are added to `refused` when
// given.
std::vector<std::unique_ptr<aeolyx_engine_lib::CReportDefinition>> LoadReportDefinitions(
    const std::vector<std::string>& folders,
    std::vector<aeolyx_engine_lib::SRefusedReportTemplate>* refused = nullptr);

// The file of that name in the first folder that holds one and reads, else
// the program's own; null when neither reads.
std::unique_ptr<aeolyx_engine_lib::CReportDefinition> FindReportDefinition(const std::vector<std::string>& folders,
                                                                           const std::string& fileName);

// The report folders of the running program; none before it has a profile.
std::vector<std::string> GetProgramReportFolders();

}  // namespace ui
