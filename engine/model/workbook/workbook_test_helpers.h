#pragma once
// Workbooks for tests: datasets on a 10-minute grid, added in list order.

#include <memory>
#include <string>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib::testing {

// Without a start the dataset's frame keeps no grid.
inline CDataset& AddDataset(CWorkbook& workbook, const std::string& id, const char* start, std::uint64_t steps) {
  auto dataset = std::make_unique<CDataset>(&workbook);
  dataset->m_sDatasetID = id;
  if (start != nullptr) {
    SetGrid(*dataset->m_pDataFrame, start, kTenMinutes, steps);
  }
  workbook.m_apDatasets.push_back(std::move(dataset));
  return *workbook.m_apDatasets.back();
}

}  // namespace aeolyx_engine_lib::testing
