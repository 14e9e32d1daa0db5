// The runner of gap filling within one dataset (kind 100017).
#include <memory>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

std::shared_ptr<IModResults> CDatasetChanger::FillGaps(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsReconstruction>();
  // Even foreign settings leave the results naming what they were for.
  results->m_dataset = {settings.m_idDataset, frame.GetMetadata().m_sNickname};
  const auto* fill = dynamic_cast<const CModSettingsReconstruction*>(&settings);
  if (fill == nullptr || fill->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  ReportStatus("Filling gaps...");
  CWorkhorseReconstruction worker;
  worker.SetCallbackReceiver(GetReceiver());
  worker.SetTextReport(std::shared_ptr<callbacks::CTextReport>(std::shared_ptr<void>(), GetTextReport()));
  constexpr std::int32_t kCompleted = 1;
  if (worker.ReconstructDataset(frame, *fill, *results).m_iResult == kCompleted &&
      !settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES]) {
    results->m_bDatabaseDisconnect = true;
  }
  // The filling changer finishes nothing: the calculated columns are
  // computed again from the filled values.
  if (results->HasEffect()) {
    {
      CDataFrameChangerBasic changer(frame);
      changer.SetCallbackReceiver(GetReceiver());
      changer.PrepareCalculatedColumns();
    }
    RecalculateStaleColumns(frame);
  }
  return results;
}

}  // namespace aeolyx_engine_lib
