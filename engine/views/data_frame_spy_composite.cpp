// The frame's shear model evaluated over the frame, kept by the query view.

#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/views/data_frame_spy.h"

namespace aeolyx_engine_lib {

std::shared_ptr<const CVizadivaWindShearProfileComposite> CDataFrameSpy::GetShearProfileComposite() const {
  const std::lock_guard lock(m_compositeMutex);
  if (m_pShearProfileComposite == nullptr) {
    // A frame without a model would make the default one for itself on
    // first use; the view reads the frame and so evaluates that default.
    CShearModel initialised;
    const CShearModel* model = m_pDataFrame->GetExistingShearModel();
    if (model == nullptr) {
      initialised.InitialiseForDataFrame(*m_pDataFrame);
      model = &initialised;
    }
    auto composite = std::make_shared<CVizadivaWindShearProfileComposite>();
    composite->Generate(*m_pDataFrame, *model);
    m_pShearProfileComposite = std::move(composite);
  }
  return m_pShearProfileComposite;
}

}  // namespace aeolyx_engine_lib
