#pragma once
// The frame the archive benchmarks write: wind-speed columns of ten-minute
// steps with varying values, built once per program and never freed.

#include <cstdint>
#include <string>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace aeolyx_engine_lib::bench {

inline const CDataFrame* BuildLargeFrame(std::uint64_t steps, int columns) {
  auto* built = new CDataFrame();
  testing::SetGrid(*built, "2020-01-01T00:00Z", testing::kTenMinutes, steps);
  for (int i = 0; i < columns; ++i) {
    CDataColumn& column = testing::AddColumn(*built, "WS" + std::to_string(i), 3, 1, 10.0f + static_cast<float>(i));
    for (std::uint64_t step = 0; step < steps; ++step) {
      column.GetValuesForWriting(TestWriteKey())[step] = static_cast<float>(step % 250) * 0.1f;
    }
  }
  return built;
}

}  // namespace aeolyx_engine_lib::bench
