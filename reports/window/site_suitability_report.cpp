#include "reports/window/site_suitability_report.h"

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/model/filters/filter_criteria.h"
#include "reports/generator/report_generator.h"
#include "reports/window/report_definitions.h"

namespace ui {

SSiteSuitabilityReportWriter MakeSiteSuitabilityReportWriter() {
  SSiteSuitabilityReportWriter writer;
  writer.loadDefinition = [] { return FindReportDefinition(GetProgramReportFolders(), kSiteSuitabilityReportFileName); };
  writer.writeReport = [](const SSiteSuitabilityReport& report, aeolyx_engine_lib::CReportDefinition& definition,
                          const std::string& path, std::string& whyNotWritten) {
    CReportGenerator generator(report.workbook, report.datasetIDs, report.speedColumn, report.filter, definition);
    generator.SetTurbulenceBySpeedCaboodle(
        std::make_unique<aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle>(report.bySpeed));
    generator.SetTurbulenceBySectorCaboodle(
        std::make_unique<aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle>(report.bySector));
    generator.SetTurbineSpacing(std::make_unique<aeolyx_engine_lib::CVizadivaTurbineSpacing>(report.spacing));
    generator.SetExtremeWind(std::make_unique<aeolyx_engine_lib::CVizadivaExtremeWind>(report.extremeWind));
    if (generator.GetMainDataset() == nullptr) {
      return ESiteSuitabilityReportResult::NOTHING_TO_REPORT;
    }
    if (!generator.CreateWordReport()) {
      return ESiteSuitabilityReportResult::NOT_BUILT;
    }
    return WriteTextToFile(path, generator.GetDocumentForPath(path), &whyNotWritten)
               ? ESiteSuitabilityReportResult::WRITTEN
               : ESiteSuitabilityReportResult::NOT_WRITTEN;
  };
  return writer;
}

}  // namespace ui
