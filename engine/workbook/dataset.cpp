#include "engine/workbook/dataset.h"

namespace aeolyx_engine_lib {

CDataset::~CDataset() = default;

}  // namespace aeolyx_engine_lib
