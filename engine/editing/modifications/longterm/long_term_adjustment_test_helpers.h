#pragma once
// Long-term adjustments for tests: a target and a reference dataset with
// their speeds, and the adjustment between them.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib::testing {

struct SAdjustmentPair {
  CDataFrame* m_pTarget;
  CDataFrame* m_pReference;
  CLongTermAdjustment* m_pAdjustment;
};

// An adjustment of the target on the reference dataset, last in the
// workbook's list.
inline CLongTermAdjustment& AddAdjustment(CWorkbook& workbook, const std::string& targetID,
                                          const std::string& referenceID) {
  auto adjustment = std::make_unique<CLongTermAdjustment>(&workbook);
  CLongTermAdjustment& made = *adjustment;
  workbook.m_apAdjustments.push_back(std::move(adjustment));
  made.SetOnsiteDatasetID(targetID);
  made.SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, referenceID, kNoReferenceAdjustmentID));
  return made;
}

// Target "A": four days of ten-minute steps from 1 May 2020 with a speed
// "WS" in km/h at 80 m given step by step; reference "M": the same days
// hourly with a speed "WS" at 50 m of 4 to 8 m/s; the adjustment of "A"
// on "M", last in the workbook's list.
inline SAdjustmentPair AddSpeedPair(CWorkbook& workbook, const std::function<float(std::size_t)>& targetSpeed) {
  CDataFrame& target = *AddDataset(workbook, "A", "2020-05-01T00:00:00Z", 4 * 144).m_pDataFrame;
  CDataFrame& reference = *AddDataset(workbook, "M", nullptr, 0).m_pDataFrame;
  SetGrid(reference, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, 4 * 24);
  CDataColumn& speed = AddColumn(target, "WS", 3, 1, 80.0f);
  speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KILOMETRES_PER_HOUR);
  std::vector<float>& speeds = speed.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    speeds[i] = targetSpeed(i);
  }
  std::vector<float>& referenceSpeed = AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < referenceSpeed.size(); ++i) {
    referenceSpeed[i] = 4.0f + static_cast<float>(i % 5);
  }
  return {&target, &reference, &AddAdjustment(workbook, "A", "M")};
}

// The adjustment at the position of the workbook's list.
inline CLongTermAdjustment& AdjustmentAt(const CWorkbook& workbook, std::size_t index) {
  return dynamic_cast<CLongTermAdjustment&>(*workbook.m_apAdjustments.at(index));
}

}  // namespace aeolyx_engine_lib::testing
