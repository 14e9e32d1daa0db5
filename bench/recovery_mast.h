#pragma once
// The ten-year ten-minute mast of the data-recovery benchmarks, built once
// per program and never freed: speed columns with values between 5 and 15
// m/s that lose a stretch of 1 to 64 steps about every 500 steps, and
// carry each flag (left out of calculations) on stretches of up to 37
// steps about every `flagSpacing` steps, at places of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib::bench {

struct SRecoveryMast {
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  std::vector<CDataColumn*> m_apColumns;
  std::vector<std::string> m_asColumnIDs;

  void EmptyCaches() const {
    for (CDataColumn* column : m_apColumns) {
      column->GetCache().Invalidate(1);
    }
  }
};

inline SRecoveryMast* BuildRecoveryMast(const char* start, std::uint64_t steps, std::size_t columns,
                                    const std::vector<std::string>& flagIDs, std::uint32_t flagSpacing,
                                    std::uint32_t seed) {
  auto* built = new SRecoveryMast();
  built->m_pFrame = testing::AddDataset(built->m_workbook, "Mast", start, steps).m_pDataFrame.get();
  CDataFrame& frame = *built->m_pFrame;
  for (const std::string& flagID : flagIDs) {
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(flagID, 0, true, false, ""));
  }
  std::uint32_t state = seed;
  auto next = [&state](std::uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  };
  for (std::size_t c = 0; c < columns; ++c) {
    CDataColumn& column =
        testing::AddColumn(frame, "WS" + std::to_string(c), 3, 1, 40.0f + 10.0f * static_cast<float>(c % 5));
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::uint64_t i = 0; i < steps; ++i) {
      values[i] = 5.0f + static_cast<float>(next(1000)) * 0.01f;
    }
    for (std::uint64_t i = next(500); i < steps; i += 1 + next(1000)) {
      const std::uint64_t length = 1 + next(64);
      for (std::uint64_t k = i; k < i + length && k < steps; ++k) {
        values[k] = MissingValue;
      }
    }
    for (const std::string& flagID : flagIDs) {
      CSegmentChain flagged(frame);
      for (std::uint64_t i = next(flagSpacing); i < steps; i += 1 + next(2 * flagSpacing)) {
        flagged.Or(CSegmentChain(frame, CSegment(static_cast<std::int64_t>(i), static_cast<std::int64_t>(i + next(36)))));
      }
      flagged.And(CSegmentChain(frame, CSegment(0, static_cast<std::int64_t>(steps) - 1)));
      column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(flagID, flagged);
    }
    built->m_apColumns.push_back(&column);
    built->m_asColumnIDs.push_back(column.GetID());
  }
  return built;
}

}  // namespace aeolyx_engine_lib::bench
