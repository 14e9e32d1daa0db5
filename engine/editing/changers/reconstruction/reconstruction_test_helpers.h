#pragma once
// Small frames for the gap-filling tests: ten-minute steps, the flags
// "Icing" and "Shade" (the tower-shading flag) excluding data, and columns
// given value by value or by a pattern of present and missing values.

#include <memory>
#include <string>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib::testing {

inline std::unique_ptr<CDataFrame> MakeGapFillingFrame(std::uint64_t steps) {
  auto frame = std::make_unique<CDataFrame>();
  SetGrid(*frame, "2020-01-01T00:00", kTenMinutes, steps);
  CFlagManager& flags = frame->GetFlagManagerForWriting(TestWriteKey());
  for (const char* id : {"Icing", "Shade", "Invalid", "Synthetic"}) {
    flags.AddFlagIfNew(CFlag(id, 0x119FFF, false, false, ""));
  }
  flags.SetSpecialPurposeFlagIDs({"Shade", "Invalid", "Synthetic"});
  return frame;
}

inline CDataColumn& AddValuesColumn(CDataFrame& frame, const std::string& id, std::int32_t type,
                                    std::int32_t subtype, float height, const std::vector<float>& values) {
  CDataColumn& column = AddColumn(frame, id, type, subtype, height);
  column.GetValuesForWriting(TestWriteKey()) = values;
  return column;
}

// A speed holding 5 at the steps of the pattern marked 'v' and the missing
// value at those marked 'M'.
inline CDataColumn& AddPatternColumn(CDataFrame& frame, const std::string& id, const std::string& pattern) {
  std::vector<float> values;
  for (const char c : pattern) {
    values.push_back(c == 'v' ? 5.0f : MissingValue);
  }
  return AddValuesColumn(frame, id, 3, 1, 0.0f, values);
}

inline void FlagSteps(CDataColumn& column, const std::string& flagID, const std::vector<std::int64_t>& steps) {
  CSegmentChain chain(*column.GetDataFrame());
  for (const std::int64_t step : steps) {
    chain.AddTimeStep(step);
  }
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(flagID, chain);
}

}  // namespace aeolyx_engine_lib::testing
