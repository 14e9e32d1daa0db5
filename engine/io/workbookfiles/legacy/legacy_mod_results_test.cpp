#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;

// Statistics of schema 0 whose mean is `mean`.
void WriteStatistics(CLegacyWriter& w, float mean) {
  w.I32(0).I32(0).I32(144).F32(mean).F32(0.0F).F32(9.0F).F32(0.0F).I32(0).F32(0.0F).F32(0.0F).F32(0.0F).F32(0.0F);
}

std::string ImportResultsBytes() {
  CLegacyWriter w;
  w.Put(std::uint16_t{0}).I32(1).Put(std::uint16_t{0}).Text("mast.csv").I32(1).Text("ok").I32(3).Text("").I32(144);
  return w.Bytes();
}

TEST(LegacyModResultsTest, RecordsOfEachKind) {
  const auto imports = testing::ReadWholeRecord<SLegacyModResultsImportOrAppend>(ImportResultsBytes());
  ASSERT_EQ(imports.m_aResults.size(), 1U);
  EXPECT_EQ(imports.m_aResults[0].m_sFileName, "mast.csv");
  EXPECT_EQ(imports.m_aResults[0].m_nCode, 1);
  EXPECT_EQ(imports.m_aResults[0].m_nCount, 144);

  // A column of schema 0 has exactly one statistics entry.
  CLegacyWriter columns;
  columns.Put(std::uint16_t{0}).I32(2);
  columns.Put(std::uint16_t{0}).I32(1).I32(2).I32(3).Text("Speed 60").Text("m/s");
  WriteStatistics(columns, 6.5F);
  columns.Put(std::uint16_t{1}).I32(1).I32(2).I32(3).Text("Speed 40").Text("m/s").I32(2);
  WriteStatistics(columns, 5.0F);
  WriteStatistics(columns, 5.5F);
  const auto made = testing::ReadWholeRecord<SLegacyModResultsNewDataColumns>(columns.Bytes());
  ASSERT_EQ(made.m_aColumns.size(), 2U);
  ASSERT_EQ(made.m_aColumns[0].m_aStats.size(), 1U);
  EXPECT_EQ(made.m_aColumns[0].m_aStats[0].m_fMean, 6.5F);
  ASSERT_EQ(made.m_aColumns[1].m_aStats.size(), 2U);
  EXPECT_EQ(made.m_aColumns[1].m_aStats[1].m_fMean, 5.5F);

  CLegacyWriter changes;
  changes.Put(std::uint16_t{0}).I32(1).Put(std::uint16_t{0}).I32(4).Text("Speed 80").Text("m/s");
  WriteStatistics(changes, 7.0F);
  WriteStatistics(changes, 7.5F);
  const auto beforeAndAfter = testing::ReadWholeRecord<SLegacyModResultsBeforeAndAfterRecord>(changes.Bytes());
  ASSERT_EQ(beforeAndAfter.m_results.m_aColumns.size(), 1U);
  EXPECT_EQ(beforeAndAfter.m_results.m_aColumns[0].m_sLabel, "Speed 80");
  EXPECT_EQ(beforeAndAfter.m_results.m_aColumns[0].m_statsAfter.m_fMean, 7.5F);

  CLegacyWriter newer;
  newer.Put(std::uint16_t{1});
  EXPECT_EQ(testing::KeyOfReading(newer.Bytes(),
                                  [](CLegacyArchive& ar) { SLegacyModResultsBeforeAndAfterRecord().Read(ar); }),
            "ERROR_LFO_UNKNOWN_MODRESULTS_BEFOREANDAFTER_SCHEMA");
}

// A chain of schema 0 with one segment, and a segment-stats block over it.
void WriteChain(CLegacyWriter& w, std::int32_t first, std::int32_t last) {
  w.I32(0).I32(1).Put(std::int16_t{0}).I32(first).I32(last);
}

void WriteSegmentStats(CLegacyWriter& w, float mean) {
  w.Put(std::uint16_t{0});
  WriteChain(w, 0, 5);
  for (int i = 0; i < 3; ++i) {
    WriteStatistics(w, mean);
  }
}

TEST(LegacyModResultsTest, GapFillingResults) {
  CLegacyWriter w;
  w.Put(std::uint16_t{0}).I32(1).I32(0).I32(0).I32(2);
  // A column of schema 1 with its stages and one source, then one of
  // schema 0 with its chain alone.
  w.Put(std::uint16_t{1}).I32(3).I32(4);
  for (const float mean : {1.0F, 2.0F, 3.0F}) {
    WriteSegmentStats(w, mean);
    w.Put(std::uint16_t{0});
  }
  w.I32(1);
  WriteSegmentStats(w, 4.0F);
  w.Put(std::uint16_t{0}).Put(std::uint16_t{0}).I32(5).I32(6).I32(7).Text("Mast B").Text("Speed 60").I32(8);
  WriteChain(w, 2, 9);
  w.Put(std::uint16_t{0}).I32(1).I32(2);
  WriteChain(w, 10, 11);
  w.I32(2).I32(2).I32(1).I32(2).I32(3).I32(4);  // the group's table
  w.I32(0);                                     // the record's table: no rows
  w.Put(std::uint16_t{0}).I32(1).Put(std::uint16_t{0}).Put(std::int16_t{9}).Text("a").Text("b").Text("c");
  w.I32(1).I32(2).Byte(1).Byte(0).I32(3);
  w.I32(1).Put(std::uint16_t{0}).Put(std::int16_t{10}).Text("x").Text("y");
  const auto results = testing::ReadWholeRecord<SLegacyModResultsReconstruction>(w.Bytes());
  ASSERT_EQ(results.m_aDestinations.size(), 1U);
  const auto& group = results.m_aDestinations[0];
  ASSERT_EQ(group.m_aColumns.size(), 2U);
  const auto& filled = group.m_aColumns[0];
  EXPECT_EQ(filled.m_aStats[2].m_aStats[0].m_fMean, 3.0F);
  ASSERT_EQ(filled.m_aSources.size(), 1U);
  EXPECT_EQ(filled.m_aSources[0].m_sText2, "Speed 60");
  EXPECT_EQ(filled.m_aSources[0].m_nValue4, 8);
  EXPECT_EQ(filled.m_chain.m_aSegments, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 9}}));
  EXPECT_TRUE(group.m_aColumns[1].m_aSources.empty());
  EXPECT_EQ(group.m_aColumns[1].m_chain.m_aSegments, (std::vector<std::pair<std::int32_t, std::int32_t>>{{10, 11}}));
  EXPECT_EQ(group.m_anMatrix, (TLegacyInt32Table{{1, 2}, {3, 4}}));
  EXPECT_TRUE(results.m_anMatrix.empty());
  ASSERT_EQ(results.m_tables.m_aRows.size(), 1U);
  EXPECT_EQ(results.m_tables.m_aRows[0].m_sText3, "c");
  EXPECT_EQ(results.m_tables.m_aRows[0].m_nValue3, 3);
  ASSERT_EQ(results.m_tables.m_aNames.size(), 1U);
  EXPECT_EQ(results.m_tables.m_aNames[0].m_sText2, "y");
}

// A packed block: schema, kind, a byte, the settings and results of the
// kind, then the dataset as it was.
std::string PackedImport(std::int32_t schema, std::int32_t kind) {
  CLegacyWriter w;
  w.I32(schema).I32(kind).Byte(0).Put(std::uint16_t{0}).Text("mast.csv");
  w.Raw(ImportResultsBytes()).Raw(testing::SequenceBytes(testing::SSequenceContents{}));
  return w.Bytes();
}

TEST(LegacyModResultsTest, PackedBlocksUnpackOnlyIntoTheirKind) {
  const std::string whole = PackedImport(6, 1100);
  const struct {
    const char* name;
    std::string block;
    std::int32_t expected;
    bool unpacks;
  } cases[] = {
      {"plain", whole, 1100, true},
      {"compressed", testing::Container(whole), 1100, true},
      {"an append's block holding an import", whole, 1117, false},
      {"a newer schema", PackedImport(7, 1100), 1100, false},
      {"cut short", whole.substr(0, whole.size() / 2), 1100, false},
      {"empty", "", 1100, false},
  };
  for (const auto& c : cases) {
    CLegacyDataModification record;
    record.m_acPackedData.assign(c.block.begin(), c.block.end());
    SLegacyModSettingsImport settings;
    SLegacyModResultsImportOrAppend results;
    SLegacyWindDataSequence content;
    EXPECT_EQ(record.UnpackSettingsAndResults(c.expected, settings, results, content), c.unpacks) << c.name;
    if (c.unpacks) {
      EXPECT_EQ(settings.m_sFileName, "mast.csv") << c.name;
      EXPECT_EQ(results.m_aResults.size(), 1U) << c.name;
      ASSERT_EQ(content.m_aColumns.size(), 1U) << c.name;
      EXPECT_EQ(content.m_aColumns[0].m_sName, "Speed 80") << c.name;
    }
  }
}

}  // namespace
}  // namespace LegacyFileOpen
