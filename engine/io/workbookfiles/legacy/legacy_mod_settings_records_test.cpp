/*
 * Checks the settings records by writing their bytes field by field with CLegacyWriter and reading
 * them back through testing::ReadWholeRecord. The writes mirror the order of the Read methods, so
 * a change of layout there must be made here too. Records whose layout depends on a schema are
 * written in several schemas, to check both the stored values and the ones derived or defaulted
 * when a field is absent.
 */
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;

// The two dates are one day apart, so first to second is a period with length and first to first
// is one without.
const SLegacyDate kFirst{kLegacyDateValid, 43831.0};   // 1 January 2020
const SLegacyDate kSecond{kLegacyDateValid, 43832.0};  // 2 January 2020

// The leading zero fills the 4 bytes that a stored period has ahead of its two dates.
void WriteRange(CLegacyWriter& w, const SLegacyDate& start, const SLegacyDate& end) { w.I32(0).Date(start).Date(end); }

TEST(LegacyModSettingsRecordsTest, FilesOfImportsAndAppends) {
  const auto import =
      testing::ReadWholeRecord<SLegacyModSettingsImport>(CLegacyWriter().Put(std::uint16_t{0}).Text("mast.csv").Bytes());
  EXPECT_EQ(import.m_sFileName, "mast.csv");
  EXPECT_EQ(import.GetKindCode(), 1100);
  const auto append = testing::ReadWholeRecord<SLegacyModSettingsAppend>(
      CLegacyWriter().Put(std::uint16_t{0}).I32(2).Text("a.csv").Text("b.csv").Bytes());
  EXPECT_EQ(append.m_asFileNames, (std::vector<std::string>{"a.csv", "b.csv"}));
  EXPECT_EQ(append.GetKindCode(), 1117);
}

// Each case writes only the fields its schema and method call for, then checks that the matching
// list is filled and the others stay empty.
TEST(LegacyModSettingsRecordsTest, ScaleAndOffsetOfEachMethodAndSchema) {
  const struct {
    const char* name;
    std::uint16_t schema;
    std::int32_t method;
    SLegacyDate end;
    std::uint8_t limited;
    std::size_t byMonth, byHour, bySector;
  } cases[] = {
      // Schema 0 stores no switch: a period that ends after it starts limits.
      {"schema 0, a day", 0, 0, kSecond, 1, 0, 0, 0},
      {"schema 0, no length", 0, 0, kFirst, 0, 0, 0, 0},
      {"schema 1 by month", 1, 1, kSecond, 1, 12, 0, 0},
      {"schema 1 by hour", 1, 2, kSecond, 1, 0, 24, 0},
      {"schema 1 by sector", 1, 3, kSecond, 1, 0, 0, 3},
      {"an unknown method stores no pairs", 1, 7, kSecond, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    CLegacyWriter w;
    w.Put(c.schema).I32(c.method);
    // Mirrors the schema branch of Read: 4 skipped bytes and the switch exist only from schema 1
    // on. For schema 0, c.limited is not written and serves just as the expected derived value.
    if (c.schema != 0) {
      w.I32(0).Byte(c.limited);
    }
    WriteRange(w, kFirst, c.end);
    // A count of two, then the column handles 4 and 5.
    w.I32(2).I32(4).I32(5);
    // Writes 4 filler bytes, the scale and a fixed offset of 0.5, which makes 12 bytes a pair.
    const auto pair = [&w](float scale) { w.I32(0).F32(scale).F32(0.5F); };
    switch (c.method) {
      case 0:
        pair(2.0F);
        break;
      case 1:
      case 2:
        w.I32(0);
        for (std::size_t i = 0; i < (c.method == 1 ? 12U : 24U); ++i) {
          pair(static_cast<float>(i));
        }
        break;
      case 3:
        // The sector list alone stores its length, here 3; the lengths 12 and 24 are fixed by the
        // method.
        w.I32(0).I32(3);
        for (int i = 0; i < 3; ++i) {
          pair(static_cast<float>(i));
        }
        break;
      default:
        break;
    }
    const auto record = testing::ReadWholeRecord<SLegacyModSettingsApplyScaleAndOffset>(w.Bytes());
    EXPECT_EQ(record.m_bLimitToPeriod, c.limited) << c.name;
    EXPECT_EQ(record.m_anColumns, (std::vector<std::int32_t>{4, 5})) << c.name;
    // Methods other than 0 must leave the constant pair at its default scale of 1.
    EXPECT_EQ(record.m_constant.m_fScale, c.method == 0 ? 2.0F : 1.0F) << c.name;
    EXPECT_EQ(record.m_aByMonth.size(), c.byMonth) << c.name;
    EXPECT_EQ(record.m_aByHour.size(), c.byHour) << c.name;
    // Stops the test on a wrong size, since element 2 is indexed below.
    ASSERT_EQ(record.m_aBySector.size(), c.bySector) << c.name;
    if (c.bySector > 0) {
      // Scales were written as 0, 1, 2, so the last sector has scale 2.
      EXPECT_EQ(record.m_aBySector[2].m_fScale, 2.0F) << c.name;
      EXPECT_EQ(record.m_aBySector[2].m_fOffset, 0.5F) << c.name;
    }
  }
}

TEST(LegacyModSettingsRecordsTest, TowerDistortionAndSpecialAdjustments) {
  CLegacyWriter tower;
  tower.Put(std::uint16_t{0}).I32(3).I32(0).Byte(1);
  WriteRange(tower, kFirst, kSecond);
  // One pair: schema 0, enabled, columns 2 and 5, value 9, then the 2 bytes that Read skips before
  // the nested record.
  tower.I32(1).Put(std::uint16_t{0}).Byte(1).I32(2).I32(5).I32(9).Put(std::uint16_t{0});
  // The nested record is 4 + 1 + 4 * 4 = 21 bytes: a zero, the byte 7 and the integers 1 to 4. The
  // two floats after it end the pair, so they come out right only if all 21 bytes were consumed.
  tower.I32(0).Byte(7).I32(1).I32(2).I32(3).I32(4).F32(0.25F).F32(12.5F);
  const auto distortion = testing::ReadWholeRecord<SLegacyModSettingsCorrectTowerDistortion>(tower.Bytes());
  EXPECT_EQ(distortion.m_nSetting, 3);
  ASSERT_EQ(distortion.m_aSensorPairs.size(), 1U);
  const auto& pair = distortion.m_aSensorPairs[0];
  EXPECT_EQ(pair.m_nColumnA, 2);
  EXPECT_EQ(pair.m_nColumnB, 5);
  EXPECT_EQ(pair.m_extra.m_byValue, 7);
  EXPECT_EQ(pair.m_extra.m_aiValues[3], 4);
  EXPECT_EQ(pair.m_fA, 0.25F);
  EXPECT_EQ(pair.m_fC, 12.5F);

  // An item of schema 0 stores no value.
  CLegacyWriter special;
  special.Put(std::uint16_t{0}).I32(1).I32(2);
  special.Put(std::uint16_t{0}).I32(3);
  WriteRange(special, kFirst, kSecond);
  // The second item has schema 1 and stores 40 between its column and its period. Mixing schemas
  // in one list shows that each item is read by its own.
  special.Put(std::uint16_t{1}).I32(4).I32(40);
  WriteRange(special, kFirst, kSecond);
  const auto adjustments = testing::ReadWholeRecord<SLegacyModSettingsSpecialAdjustments>(special.Bytes());
  EXPECT_EQ(adjustments.m_nAdjustment, 1);
  ASSERT_EQ(adjustments.m_aItems.size(), 2U);
  EXPECT_EQ(adjustments.m_aItems[0].m_nColumn, 3);
  EXPECT_EQ(adjustments.m_aItems[0].m_nValue, 0);
  EXPECT_EQ(adjustments.m_aItems[1].m_nValue, 40);
  EXPECT_EQ(adjustments.m_aItems[1].m_period.m_end, kSecond);
}

TEST(LegacyModSettingsRecordsTest, GapFillingOfEachSchema) {
  // Builds a record for the given schema. The branches follow those of Read, and withDatasets
  // matters only from schema 3 on, where the dataset list exists.
  const auto write = [](std::uint16_t schema, bool withDatasets) {
    CLegacyWriter w;
    w.Put(schema);
    if (schema >= 3) {
      w.I32(1);
    }
    w.I32(-1).I32(12);
    if (schema >= 2) {
      w.F32(3.0F).Byte(1);
    }
    w.F32(0.8F).Byte(0).Byte(1).Byte(1).Text("Synthesized");
    if (schema >= 1) {
      w.Text("Same height").Text("Other heights").Text("Markov");
    }
    w.I32(1);
    if (schema >= 3) {
      w.I32(0).Byte(1);
      WriteRange(w, kFirst, kSecond);
    } else {
      // Below schema 3 the column handles 1, 2 and 3 come before the period, and no switch is
      // stored.
      w.I32(3).I32(1).I32(2).I32(3);
      WriteRange(w, kFirst, kSecond);
    }
    w.I32(1);
    if (schema >= 3) {
      w.I32(withDatasets ? 2 : 0);
      if (withDatasets) {
        // The first dataset has schema 0 and so no name: its path, one column 7, and one link with
        // the values 1 and 2 and two floats. The second has schema 1, a name, and neither columns
        // nor links.
        w.I32(0).Text("a.aeolyx").I32(1).I32(7).I32(1).I32(1).I32(2).I32(2).F32(0.5F).F32(1.5F);
        w.I32(1).Text("b.aeolyx").Text("Mast B").I32(0).I32(0);
      }
    }
    return w.Bytes();
  };
  const auto oldest = testing::ReadWholeRecord<SLegacyModSettingsReconstruction>(write(0, false));
  // One flag text for all four.
  EXPECT_EQ(oldest.m_sFlagMarkov, "Synthesized");
  EXPECT_EQ(oldest.m_sFlagSameHeight, "Synthesized");
  EXPECT_EQ(oldest.m_bLimitToPeriod, 1);
  // The column handles of an older schema become one unnamed dataset.
  const auto older = testing::ReadWholeRecord<SLegacyModSettingsReconstruction>(write(2, false));
  EXPECT_EQ(older.m_fCutoffSpeed, 3.0F);
  EXPECT_EQ(older.m_sFlagOtherHeights, "Other heights");
  ASSERT_EQ(older.m_aDatasets.size(), 1U);
  EXPECT_EQ(older.m_aDatasets[0].m_anColumns, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(older.m_aDatasets[0].m_sName, "");
  const auto newest = testing::ReadWholeRecord<SLegacyModSettingsReconstruction>(write(3, true));
  EXPECT_EQ(newest.m_nOnsiteDataset, 1);
  EXPECT_EQ(newest.m_nAlgorithm, -1);
  ASSERT_EQ(newest.m_aDatasets.size(), 2U);
  // A dataset of schema 0 is shown by its path.
  EXPECT_EQ(newest.m_aDatasets[0].m_sName, "a.aeolyx");
  EXPECT_EQ(newest.m_aDatasets[1].m_sName, "Mast B");
  ASSERT_EQ(newest.m_aDatasets[0].m_aLinks.size(), 1U);
  EXPECT_EQ(newest.m_aDatasets[0].m_aLinks[0].m_afValues, (std::vector<float>{0.5F, 1.5F}));
  // With schema 3 an empty list stays empty; the fallback dataset is made only from older column
  // handles.
  EXPECT_TRUE(testing::ReadWholeRecord<SLegacyModSettingsReconstruction>(write(3, false)).m_aDatasets.empty());
}

}  // namespace
}  // namespace LegacyFileOpen
