#include "engine/analysis/statistics/vizadiva.h"

namespace aeolyx_engine_lib {

CVizadiva::~CVizadiva() = default;

CVizadivaDiscerning::~CVizadivaDiscerning() = default;

bool CVizadivaDiscerning::Generate(const CWorkbook& /*workbook*/, const CVizadivaSettings& /*settings*/) {
  return false;
}

}  // namespace aeolyx_engine_lib
