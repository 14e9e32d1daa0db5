#pragma once
// The workbook the export benchmarks write: one dataset "M1" of 35 columns
// over ten years of ten-minute steps with varying values, every fifth value
// missing in one column in seven, and the two flags of the export test
// helpers set on a few segments of every column. Built once per program and
// never freed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"

namespace aeolyx_engine_lib::bench {

inline constexpr std::uint64_t kExportSteps = 526'000;
inline constexpr int kExportColumns = 35;

// "C0", "C1"... (built by appending: GCC 12 warns falsely on "C" + text).
inline std::string ExportColumnID(int c) {
  std::string id = "C";
  id += std::to_string(c);
  return id;
}

inline CWorkbook& LargeExportWorkbook() {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    CDataset& dataset = testing::AddExportDataset(*built, "M1", "2015-01-01T00:00:00Z", kExportSteps);
    for (int c = 0; c < kExportColumns; ++c) {
      std::vector<float> values(kExportSteps);
      for (std::uint64_t i = 0; i < kExportSteps; ++i) {
        values[i] = (c % 7 == 0 && i % 5 == 0) ? -999999.0f : static_cast<float>((i * (c + 3)) % 250) * 0.1f;
      }
      CDataColumn& column = testing::AddValueColumn(*dataset.m_pDataFrame, ExportColumnID(c), values);
      for (std::int64_t start = c * 1000; start + 500 < static_cast<std::int64_t>(kExportSteps); start += 40'000) {
        testing::SetFlag(column, "Check", start, start + 300);
        testing::SetFlag(column, "Icing", start + 200, start + 500);
      }
    }
    return built;
  }();
  return *workbook;
}

// The settings of an export of every column of "M1".
inline SFileExportSettings MakeExportSettings(EExportKind kind, const std::string& path) {
  SFileExportSettings settings;
  settings.m_eFormat = kind;
  settings.m_asDatasetIDs = {"M1"};
  settings.m_sFileName = path;
  std::vector<TriKey> keys;
  for (int c = 0; c < kExportColumns; ++c) {
    keys.emplace_back("M1", "", ExportColumnID(c));
  }
  settings.m_oakColumnsToExport = keys;
  return settings;
}

}  // namespace aeolyx_engine_lib::bench
