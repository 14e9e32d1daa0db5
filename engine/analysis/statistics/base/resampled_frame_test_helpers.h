#pragma once
// A frame of a dataset on another grid, as resampling would leave it, for
// tests of units that read columns off their own grid.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/column/data_column.h"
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

// The column's first `count` values from value (step).
template <typename FValue>
void FillValues(CDataColumn& column, std::int64_t count, FValue value) {
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  for (std::int64_t i = 0; i < count; ++i) {
    values[static_cast<std::size_t>(i)] = value(i);
  }
}

}  // namespace aeolyx_engine_lib::testing
