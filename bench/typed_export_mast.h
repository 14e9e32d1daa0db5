#pragma once
// The typed mast of the export benchmarks: "M1" over ten years of
// ten-minute steps with 35 columns, 6 anemometers with deviation, maximum
// and minimum, 3 vanes with deviation, 2 temperatures, pressure, humidity
// and turbulence intensity, every seventh column missing every fifth value,
// both flags of the test helpers on a few segments of every column, each
// mean linked with its statistics. Built once per program and never freed.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/export/export_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib::bench {

inline constexpr std::uint64_t kSteps = 525'960;

struct SColumnContents {
  std::string m_sID;
  std::int32_t m_iType;
  std::int32_t m_iSubtype;
  float m_fHeight;
  EUnit m_eUnit;
  float m_fBase;   // values run from the base over the span
  float m_fSpan;
};

inline const float kSpeedHeights[] = {100.0f, 80.0f, 60.0f, 40.0f, 30.0f, 20.0f};
inline const float kVaneHeights[] = {98.0f, 78.0f, 58.0f};

// 6 anemometers with deviation, maximum and minimum, 3 vanes with
// deviation, 2 temperatures, pressure, humidity and turbulence intensity:
// 35 columns.
inline std::vector<SColumnContents> MastColumnContents() {
  std::vector<SColumnContents> plan;
  for (const float height : kSpeedHeights) {
    const std::string id = "Spd" + std::to_string(static_cast<int>(height));
    plan.push_back({id, 3, 1, height, EUnit::METRES_PER_SECOND, 0.5f, 15.0f});
    plan.push_back({id + "SD", 3, 2, height, EUnit::METRES_PER_SECOND, 0.1f, 2.0f});
    plan.push_back({id + "Max", 3, 4, height, EUnit::METRES_PER_SECOND, 1.0f, 22.0f});
    plan.push_back({id + "Min", 3, 3, height, EUnit::METRES_PER_SECOND, 0.0f, 10.0f});
  }
  for (const float height : kVaneHeights) {
    const std::string id = "Dir" + std::to_string(static_cast<int>(height));
    plan.push_back({id, 5, 1, height, EUnit::DEGREES, 0.0f, 359.0f});
    plan.push_back({id + "SD", 5, 2, height, EUnit::DEGREES, 1.0f, 30.0f});
  }
  plan.push_back({"Tmp98", 6, 1, 98.0f, EUnit::DEGREES_CELSIUS, -5.0f, 30.0f});
  plan.push_back({"Tmp2", 6, 1, 2.0f, EUnit::DEGREES_CELSIUS, -5.0f, 30.0f});
  plan.push_back({"Pres", 7, 1, 2.0f, EUnit::KILOPASCALS, 95.0f, 6.0f});
  plan.push_back({"RH", 8, 1, 2.0f, EUnit::PERCENT, 20.0f, 80.0f});
  plan.push_back({"TI100", 10, 1, 100.0f, EUnit::UNITLESS, 0.02f, 0.3f});
  return plan;
}

// "M1" with the columns above, every seventh column missing every fifth
// value, both flags of the test helpers on a few segments of every column;
// built once and never freed.
inline CWorkbook& MastWorkbook() {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    CDataFrame& frame = *testing::AddExportDataset(*built, "M1", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(-22.5, -43.25);
    const std::vector<SColumnContents> plan = MastColumnContents();
    std::vector<CDataColumn*> columns;
    for (std::size_t c = 0; c < plan.size(); ++c) {
      const SColumnContents& contents = plan[c];
      CDataColumn& column = testing::AddColumn(frame, contents.m_sID, contents.m_iType, contents.m_iSubtype, contents.m_fHeight);
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(contents.m_eUnit);
      std::vector<float> values(kSteps);
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const double fraction = std::fmod(static_cast<double>(i) * 0.6180339887 + static_cast<double>(c) * 0.1, 1.0);
        values[i] = (c % 7 == 0 && i % 5 == 0) ? -999999.0f
                                               : contents.m_fBase + contents.m_fSpan * static_cast<float>(fraction);
      }
      column.GetValuesForWriting(TestWriteKey()) = std::move(values);
      const auto start0 = static_cast<std::int64_t>(c) * 1000;
      for (std::int64_t start = start0; start + 500 < static_cast<std::int64_t>(kSteps); start += 40'000) {
        testing::SetFlag(column, "Check", start, start + 300);
        testing::SetFlag(column, "Icing", start + 200, start + 500);
      }
      columns.push_back(&column);
    }
    // Each mean with its statistics, as the sensors' files link them.
    for (std::size_t c = 0; c < plan.size(); ++c) {
      for (std::size_t s = c + 1; s < plan.size() && plan[s].m_sID.rfind(plan[c].m_sID, 0) == 0; ++s) {
        if (plan[c].m_iSubtype == 1) {
          columns[c]->AddLink(LINK_TO_STATISTIC, columns[s], true);
        }
      }
    }
    return built;
  }();
  return *workbook;
}

}  // namespace aeolyx_engine_lib::bench
