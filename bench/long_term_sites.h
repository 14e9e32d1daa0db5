#pragma once
// The sites of the long-term adjustment benchmarks: a mast "Site" with ten
// years of ten-minute data from 2010 and a reference "Ref" with twenty
// years of hourly data from 2000, each with the seeded speed, direction
// and temperature, and the adjustment of the one on the other.

#include <cstdint>
#include <memory>

#include "bench/seeded_series.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib::bench {

inline constexpr std::uint64_t kTenYearsOfTenMinutes = 525'960;
inline constexpr std::uint64_t kTwentyYearsOfHours = 175'320;

inline void AddLongTermSites(CWorkbook& workbook) {
  CDataFrame& site = *testing::AddDataset(workbook, "Site", "2010-01-01T00:00:00Z", kTenYearsOfTenMinutes).m_pDataFrame;
  CDataFrame& reference = *testing::AddDataset(workbook, "Ref", nullptr, 0).m_pDataFrame;
  testing::SetGrid(reference, "2000-01-01T00:00:00Z", kMicrosecondsPerHour, kTwentyYearsOfHours);
  std::uint32_t seed = 1;
  for (const auto& c : kSeededQuantities) {
    testing::AddColumn(site, c.m_sID, c.m_iType, 1, 60.0f).GetValuesForWriting(TestWriteKey()) =
        MakeSeededValues(kTenYearsOfTenMinutes, 144, seed++, c.m_fBase, c.m_fSwing, c.m_iType == 5);
    testing::AddColumn(reference, c.m_sID, c.m_iType, 1, 10.0f).GetValuesForWriting(TestWriteKey()) =
        MakeSeededValues(kTwentyYearsOfHours, 24, seed++, c.m_fBase, c.m_fSwing, c.m_iType == 5);
  }
}

// The adjustment of "Site" on "Ref" on the hourly comparison grid, last in
// the workbook's list.
inline CLongTermAdjustment& AddSiteAdjustment(CWorkbook& workbook) {
  auto made = std::make_unique<CLongTermAdjustment>(&workbook);
  CLongTermAdjustment& adjustment = *made;
  workbook.m_apAdjustments.push_back(std::move(made));
  adjustment.SetOnsiteDatasetID("Site");
  adjustment.SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "Ref", kNoReferenceAdjustmentID));
  adjustment.SetTimeStepOfComparison(60);
  return adjustment;
}

}  // namespace aeolyx_engine_lib::bench
