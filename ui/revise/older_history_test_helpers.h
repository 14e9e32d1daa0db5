#pragma once
// For the history tests of older workbooks: a workbook file as an older
// version wrote it, whose history holds a record of each kind that packed
// its settings and outcome (an import, appends, corrections), one made
// visible, and records whose blocks do not read or kept no outcome.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/history/older_record_test_writer.h"

namespace ui::testing {

namespace older = aeolyx_engine_lib::modification_texts::older_records;

struct SOlderEntry {
  std::int32_t kind;
  LegacyFileOpen::CLegacyDataModification packed;  // its block, none for the plain kinds
};

inline std::vector<SOlderEntry> OlderHistory() {
  const std::string scaled = older::ScaleAndOffset(0, {4, 0}, false);
  LegacyFileOpen::CLegacyDataModification cutShort =
      older::RecordWithResults(1105, scaled, older::BeforeAndAfter({{"Spd 80", 7.0F, 7.35F}}));
  cutShort.m_acPackedData.resize(cutShort.m_acPackedData.size() / 2);
  const std::string importedFile = LegacyFileOpen::testing::CLegacyWriter().Put(std::uint16_t{0}).Text("mast.csv").Bytes();
  return {
      {146, {}},
      {1100, older::RecordWithResults(1100, importedFile, older::FileResults({{"mast.csv", 1, "OK", 0, "imported", 1500}}))},
      {1117, older::RecordWithResults(1117, older::Files({"june.csv", "july.csv"}),
                                      older::FileResults({{"june.csv", 1, "OK", 0, "appended", 4320},
                                                          {"july.csv", 5, "failed", 0, "overlap", -1}}))},
      {1105, older::RecordWithResults(1105, scaled,
                                      older::BeforeAndAfter({{"Spd 80", 7.0F, 7.35F}, {"Spd 60", 6.0F, 6.3F}}))},
      {1124, older::RecordWithResults(1124, older::SpecialAdjustments(1, {4}),
                                      older::BeforeAndAfter({{"Spd 60", 6.0F, 6.0F}}))},
      {2000, older::RecordWithResults(2000, older::TowerDistortion({{true, 0, 5}}, false),
                                      older::BeforeAndAfter({{"Spd 80", 8.0F, 8.4F}}))},
      {1105, cutShort},
      {1117, older::Record(1117, older::Files({"august.csv"}))},
  };
}

// The older workbook file: the writer's dataset with the history above.
inline std::string WriteOlderWorkbook(const std::string& path) {
  const std::vector<SOlderEntry> entries = OlderHistory();
  LegacyFileOpen::testing::CLegacyWriter history;
  history.I32(0).Text("history").I32(0).I32(static_cast<std::int32_t>(entries.size()));
  for (const SOlderEntry& entry : entries) {
    LegacyFileOpen::testing::WriteModification(history, 6, entry.kind, 0, "first", entry.packed.m_acPackedData);
  }
  LegacyFileOpen::testing::SWorkbookContents contents = LegacyFileOpen::testing::ConvertibleWorkbookContents();
  contents.history = history.Bytes();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << LegacyFileOpen::testing::Container(LegacyFileOpen::testing::WorkbookBytes(contents));
  return path;
}

}  // namespace ui::testing
