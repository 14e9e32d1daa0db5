#include "engine/analysis/workhorses/gingerbread_column_container.h"

namespace aeolyx_engine_lib {

CGingerbreadColumnContainer::~CGingerbreadColumnContainer() {
  m_aVeerEntries.clear();
  m_aPowerLawEntries.clear();
  m_aShearEntries.clear();
}

}  // namespace aeolyx_engine_lib
