/*
 * Copies the chosen datasets into a temporary workbook and saves that workbook as a new file.
 * Registration hands WriteWorkbookFile to the registry of writers, and the exporter calls it from
 * there. For each dataset ID it gets a copy from CopyForExport, where the settings for history,
 * reviewer events, time step and flag rules are applied, so they shape the copy and not the
 * source. The saver runs only after the last copy has been made.
 */
#include "engine/io/export/workbook_file_export.h"

#include <memory>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

// The copy of the source that the settings ask for; null when its frame
// cannot be resampled onto the export step.
std::unique_ptr<CDataset> CopyForExport(const CWorkbookExporter& exporter, CDataset& source) {
  const SFileExportSettings& settings = exporter.GetSettings();
  auto copy = std::make_unique<CDataset>();
  CDatasetChanger changer(*copy);
  changer.CopyDatasetForExport(source, settings.m_bRetainDocHistory, settings.m_bRetainReviewerEvents);
  if (settings.m_iExportTimeStepInMinutes >= 1) {
    // The grid takes its UTC offset from the source's reference date, so each dataset is resampled
    // in its own zone.
    const CTimeContext grid = exporter.GetExportGrid(source.m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes);
    const CDataFrame* resampled = source.GetResampledDataFrame(grid, exporter.GetReceiver());
    if (resampled == nullptr) {
      return nullptr;
    }
    // Resampling replaces only the frame; what CopyDatasetForExport put elsewhere in the copy
    // stays as it was.
    CDataFrameChangerComplete(*copy->m_pDataFrame).AssignDataFrame(*resampled);
  }
  if (!settings.m_bRetainFlagRules) {
    copy->m_flagRuleManager.m_aRules.clear();
  }
  return copy;
}

bool WriteWorkbookFile(CWorkbookExporter& exporter, bool) {
  const SFileExportSettings& settings = exporter.GetSettings();
  CWorkbook workbook;
  {
    CWorkbookChanger changer(workbook);
    for (const std::string& id : settings.m_asDatasetIDs) {
      CDataset* source = exporter.GetWorkbook().GetDataset(id);
      // An ID without a dataset is passed over without a report, and the remaining datasets are
      // still exported.
      if (source == nullptr) {
        continue;
      }
      std::unique_ptr<CDataset> copy = CopyForExport(exporter, *source);
      // Returning here comes before the saver is created, so one dataset that cannot be resampled
      // ends the export with nothing saved.
      if (copy == nullptr) {
        exporter.ReportError("ERROR_EXPORT_UNKNOWN", "The dataset " + id + " could not be resampled.", 3);
        return false;
      }
      workbook.AddDataset(copy);
    }
  }
  SWorkbookSaver saver(exporter.GetReceiver());
  return saver.SaveWorkbook(settings.m_sFileName, workbook,
                            MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo()));
}

}  // namespace

void RegisterWorkbookFileExport() {
  // Static because the registry keeps the pointer. The true means that the writer makes its own
  // file: no stream is opened for it and it has no preview, which is why WriteWorkbookFile ignores
  // its second parameter.
  static const SExportWriter writer{&WriteWorkbookFile, true};
  RegisterExportWriter(EExportKind::AEOLYX, "AEOLYX", &writer);
}

}  // namespace aeolyx_engine_lib
