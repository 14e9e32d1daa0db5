#pragma once
// A frame of a dataset on another grid, as resampling would leave it, for
// tests of units that read columns off their own grid.

#include <cstdint>
#include <memory>

#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib::testing {

inline CDataFrame& AddResampledFrame(CDataset& dataset, const char* start, std::int64_t step, std::uint64_t steps) {
  auto frame = std::make_unique<CDataFrame>(&dataset);
  SetGrid(*frame, start, step, steps);
  dataset.m_lstResampledDataFrames.push_back(std::move(frame));
  return *dataset.m_lstResampledDataFrames.back();
}

}  // namespace aeolyx_engine_lib::testing
