// The runner of power-curve validity flagging (kind 100019).
#include <memory>
#include <vector>

#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

std::shared_ptr<IModResults> CDatasetChanger::FlagPowerCurveValidity(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  const auto* validity = dynamic_cast<const CModSettingsFlagPowerCurveValidity*>(&settings);
  if (validity == nullptr || validity->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  ReportStatus("Flagging power curve validity...");
  results->RecordBefore(frame);
  CVizadivaPowerCurveValidity unit;
  unit.SetCallbackReceiver(GetReceiver());
  unit.Generate(frame, *validity, CFilterCriteria(frame));
  {
    CDataFrameChangerComplete changer(frame);
    changer.SetCallbackReceiver(GetReceiver());
    for (const CVizadivaPowerCurveValidity::SVariableResult& variable : unit.m_aVariableResults) {
      const std::string flagID = validity->GetFlagID(variable.m_eVariable);
      // A flag the frame does not define is left out, not made.
      if (frame.GetFlagManager().HasFlag(flagID)) {
        changer.FlagColumn(validity->m_idHubHeightSpeedColumn, flagID, variable.m_Overall.m_ErroneousChain, true);
      }
    }
  }
  // The complete changer left the calculated columns stale; the flags
  // decide what they take in.
  RecalculateStaleColumns(frame);
  results->RecordAfter(frame);
  return results;
}

}  // namespace aeolyx_engine_lib
