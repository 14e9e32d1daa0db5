#pragma once
// Sites for the tests of the discontinuity test's displays: daily speeds with one value
// per calendar quarter, a target of three years from 2015 that steps up
// one metre per second from the third quarter of 2016, and long records of
// six years from 2013 that follow the same seasons without the step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib::testing {

inline constexpr float kSeason[4] = {1.0f, -0.5f, -1.0f, 0.5f};

// `value` (quarter from the first, day within it) over `quarters`
// quarters; the first dataset becomes the adjustment's target.
inline void AddDailyQuarters(CWorkbook& workbook, CLongTermAdjustment& adjustment, const std::string& id, int firstYear,
                             int quarters, const std::function<float(int, int)>& value) {
  std::vector<float> values;
  for (int q = 0; q < quarters; ++q) {
    const int year = firstYear + q / 4;
    const int days = std::vector<int>{year % 4 == 0 ? 91 : 90, 91, 92, 92}[static_cast<std::size_t>(q % 4)];
    for (int day = 0; day < days; ++day) {
      values.push_back(value(q, day));
    }
  }
  CDataFrame& frame = *AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
  SetGrid(frame, (std::to_string(firstYear) + "-01-01T00:00:00Z").c_str(), kMicrosecondsPerDay, values.size());
  AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = values;
  if (adjustment.GetTargetDatasetID().empty()) {
    adjustment.SetOnsiteDatasetID(id);
  }
}

// The adjustment on a daily comparison grid, last in the workbook's list.
inline CLongTermAdjustment& AddDailyAdjustment(CWorkbook& workbook) {
  auto adjustment = std::make_unique<CLongTermAdjustment>(&workbook);
  CLongTermAdjustment& made = *adjustment;
  workbook.m_apAdjustments.push_back(std::move(adjustment));
  made.SetTimeStepOfComparison(1440);
  return made;
}

// The stepped target, its third quarter of 2015 short of 90 % coverage
// (14 of 92 days missing), and one long record.
inline CLongTermAdjustment& AddSteppedSite(CWorkbook& workbook) {
  CLongTermAdjustment& adjustment = AddDailyAdjustment(workbook);
  AddDailyQuarters(workbook, adjustment, "Onsite", 2015, 12, [](int q, int day) {
    return q == 2 && day < 14 ? MissingValue : 6.0f + kSeason[q % 4] + (q >= 6 ? 1.0f : 0.0f);
  });
  AddDailyQuarters(workbook, adjustment, "R0", 2013, 24, [](int q, int) { return 5.0f + kSeason[q % 4]; });
  return adjustment;
}

}  // namespace aeolyx_engine_lib::testing
