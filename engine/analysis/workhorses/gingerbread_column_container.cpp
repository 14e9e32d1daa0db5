#include "engine/analysis/workhorses/gingerbread_column_container.h"

#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {

CGingerbreadColumnContainer::~CGingerbreadColumnContainer() {
  m_aPCVColumns.clear();
  m_aVeerEntries.clear();
  m_aPowerLawEntries.clear();
  m_aShearEntries.clear();
}

void CGingerbreadColumnContainer::ClearCache(std::int32_t /*mode*/) {
  const std::lock_guard lock(m_shearMutex);
  m_aPCVColumns.clear();
  m_aVeerEntries.clear();
  m_aPowerLawEntries.clear();
  m_aShearEntries.clear();
}

CGingerbreadColumnContainer& GetGingerbreadColumnContainer(const CDataFrame& frame) {
  return frame.GetAttachmentSlot(CDataFrame::GENERATED_COLUMNS)
      .GetOrMake<CGingerbreadColumnContainer>([&frame] { return new CGingerbreadColumnContainer(&frame); });
}

}  // namespace aeolyx_engine_lib
