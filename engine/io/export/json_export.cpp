/*
 * Writes one JSON object to the exporter's stream: header fields first, then an array with a
 * station object for each active dataset that has a data frame. The writer returns false for an
 * empty selection, an unknown station position or a failed stream. Registration hands the registry
 * a static record that holds the writer's function pointer.
 */
#include "engine/io/export/json_export.h"

#include <cereal/archives/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

bool WriteIEATask43JSON(CWorkbookExporter& exporter, bool) {
  const SFileExportSettings& settings = exporter.GetSettings();
  const CWorkbook& workbook = exporter.GetWorkbook();
  if (workbook.GetDatasetIDs(true).empty() || settings.m_asDatasetIDs.empty()) {
    return false;
  }
  std::ostream& file = exporter.GetFile();
  {
    // The archive writes the closing brace in its destructor, so this block has to end before the
    // flush and the stream test below.
    cereal::JSONOutputArchive ar(file);
    ar(cereal::make_nvp("author", settings.m_sCreatedBy), cereal::make_nvp("organisation", settings.m_sOrganization),
       cereal::make_nvp("date", date_time_functions::FormatDate(date_time_functions::ToLocalTime(SDateTime::Now()),
                                                                date_time_functions::kDateStyleISO)),
       cereal::make_nvp("version", settings.m_sVersion));
    if (!settings.m_sPlantName.empty()) {
      ar(cereal::make_nvp("plant_name", settings.m_sPlantName));
    }
    if (!settings.m_sPlantType.empty()) {
      ar(cereal::make_nvp("plant_type", settings.m_sPlantType));
    }
    ar.setNextName("measurement_location");
    // makeArray() has to come right after startNode(): it turns the node just opened from an
    // object into an array.
    ar.startNode();
    ar.makeArray();
    for (const std::string& id : workbook.GetDatasetIDs(true)) {
      const CDataset* dataset = workbook.GetDataset(id);
      if (dataset->m_pDataFrame == nullptr) {
        exporter.ReportStatus("The dataset " + id + " has no data and is left out.");
        continue;
      }
      // The data model requires a station's position as numbers.
      if (!CheckExportLocationKnown(exporter, *dataset->m_pDataFrame)) {
        // One station without a position fails the whole export, while a dataset without data is
        // merely skipped.
        return false;
      }
      ar.startNode();
      dataset->m_pDataFrame->WriteIEATask43Station(ar);
      ar.finishNode();
    }
    ar.finishNode();
  }
  file.flush();
  return file.good();
}

}  // namespace

void RegisterJSONExport() {
  // The registry is handed this address, so the record is static and outlives the call.
  static const SExportWriter writer{&WriteIEATask43JSON, false};
  RegisterExportWriter(EExportKind::JSON, "JSON", &writer);
}

}  // namespace aeolyx_engine_lib
