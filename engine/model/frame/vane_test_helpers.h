#pragma once
// Mean vanes whose wind vectors a speed column of their own weighs, for the
// tests of a direction's mean where that speed is missing or calm.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib::testing {

// A speed column (type 3) at `speed` at every step (the missing value: no
// speed at all), and a mean vane (type 5) labelled by its ID whose
// values alternate between `first` and `second` degrees and whose
// associated speed that column is. Both at 90 m.
inline CDataColumn& AddVaneWithItsSpeed(CDataFrame& frame, const std::string& vaneID, const std::string& speedID,
                                        float speed, float first, float second) {
  AddColumn(frame, speedID, 3, 1, 90.0f).GetValuesForWriting(TestWriteKey()).assign(frame.GetNumberOfTimeSteps(),
                                                                                     speed);
  CDataColumn& vane = AddColumn(frame, vaneID, 5, 1, 90.0f);
  vane.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
  vane.SetTextProperty(CDataColumn::CUSTOM_LABEL, vaneID);
  std::vector<float>& values = vane.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = i % 2 == 0 ? first : second;
  }
  vane.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, ExpressionNaming(speedID));
  return vane;
}

// The two vanes of AddMastOfTwoVanes: one whose speed is missing at every
// step, one whose speed is 7 m/s throughout.
inline constexpr const char* kVaneWithoutItsSpeed = "Dir 100m";
inline constexpr const char* kVaneWithItsSpeed = "Dir 80m";

// A dataset "Mast" of a fortnight of ten-minute steps from 21 January 2019
// with both vanes, their values alternating between `first` and `second`.
inline CDataFrame& AddMastOfTwoVanes(CWorkbook& workbook, float first, float second) {
  CDataFrame& frame = *AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  SetGrid(frame, "2019-01-21T00:00:00Z", kTenMinutes, 14 * 144);
  AddVaneWithItsSpeed(frame, kVaneWithoutItsSpeed, "WS100", MissingValue, first, second);
  AddVaneWithItsSpeed(frame, kVaneWithItsSpeed, "WS80", 7.0f, first, second);
  return frame;
}

}  // namespace aeolyx_engine_lib::testing
