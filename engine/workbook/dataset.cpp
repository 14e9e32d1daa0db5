#include "engine/workbook/dataset.h"

#include "engine/modifications/data_frame.h"

namespace aeolyx_engine_lib {

CDataset::CDataset() : m_pDataFrame(std::make_unique<CDataFrame>(this)) {}

CDataset::~CDataset() = default;

}  // namespace aeolyx_engine_lib
