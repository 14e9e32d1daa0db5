#pragma once
// The mast the data-recovery tests count on: 2014-11-15 to 2015-02-10, 87
// days of ten-minute steps (Nov 2,304, Dec 4,464, Jan 4,464, Feb 1,296).
// Spd80 (80 m) lacks every tenth step, Spd80b (80.005 m) is complete,
// Spd60 (60 m) carries "Icing" (left out of calculations) over its first
// day, Dir (78 m) turns 7 degrees a step, Batt is a battery voltage.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/recovery/data_recovery.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/shared_label_texts.h"

namespace aeolyx_engine_lib::testing {

inline constexpr std::uint64_t kMastSteps = 87 * 144;
inline constexpr std::uint64_t kStepsPerDay = 144;

class CDataRecoveryMast {
 public:
  CDataRecoveryMast() : m_frame(*AddDataset(m_workbook, "Mast", "2014-11-15T00:00:00Z", kMastSteps).m_pDataFrame) {
    std::vector<float>& speed = AddColumn(m_frame, "Spd80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < speed.size(); i += 10) {
      speed[i] = MissingValue;
    }
    AddColumn(m_frame, "Spd80b", 3, 1, 80.005f);
    CDataColumn& iced = AddColumn(m_frame, "Spd60", 3, 1, 60.0f);
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    iced.GetFlaggedSegmentsForWriting(TestWriteKey())
        .SetChain("Icing", CSegmentChain(m_frame, CSegment(0, kStepsPerDay - 1)));
    std::vector<float>& direction = AddColumn(m_frame, "Dir", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < direction.size(); ++i) {
      direction[i] = static_cast<float>((i * 7) % 360);
    }
    AddColumn(m_frame, "Batt", 16, 1);
  }

  TriKey Key(const std::string& columnID) const { return TriKey("Mast", "", columnID); }

  // The columns, unflagged data counted, under the workbook's filter with
  // its flag part off.
  CVizadivaSettings Settings(const std::vector<std::string>& columnIDs) const {
    CVizadivaSettings settings;
    for (const std::string& id : columnIDs) {
      settings.m_akColumns.push_back(Key(id));
    }
    settings.m_idDataset = "Mast";
    settings.m_kValueColumn = Key("Spd80");
    settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
    settings.m_FilterCriteria = CFilterCriteria(m_workbook);
    settings.m_FilterCriteria.m_flagCriterion.m_bApply = false;
    return settings;
  }

  CWorkbook m_workbook;
  CDataFrame& m_frame;
};

// The steps of [first, end) at which Spd80 has a value.
inline std::uint64_t Spd80Values(std::uint64_t first, std::uint64_t end) {
  std::uint64_t count = 0;
  for (std::uint64_t i = first; i < end; ++i) {
    count += i % 10 != 0 ? 1 : 0;
  }
  return count;
}

// One count summed over the bins.
template <typename TBin>
std::uint64_t Sum(const std::vector<TBin>& bins, std::uint64_t CVizadivaDataRecoveryBin::*count) {
  std::uint64_t sum = 0;
  for (const TBin& bin : bins) {
    sum += bin.*count;
  }
  return sum;
}

}  // namespace aeolyx_engine_lib::testing
