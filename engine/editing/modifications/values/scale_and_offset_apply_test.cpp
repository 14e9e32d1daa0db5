// Applying scale-and-offset settings to a frame, mode by mode.

#include <gtest/gtest.h>

#include <functional>

#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Settings = CModSettingsApplyScaleAndOffset;
using aeolyx_engine_lib::testing_support::M;

// Six ten-minute steps: a speed, a direction, a temperature in °C and a
// column whose values choose the bins; the speed carries the flag "F" on
// its first two steps.
class CScene {
 public:
  // The settings start out valid for a speed scaled by direction sector or by bin, so a test only
  // has to change what it is about. The value lists have six entries because the grid has six
  // steps.
  CScene() {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
    testing::AddColumn(m_frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {1, 2, 3, M, 5, 6};
    testing::AddColumn(m_frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = {359, 14.9f, 15,
                                                                                        100, 200, 300};
    CDataColumn& temperature = testing::AddColumn(m_frame, "T", 6, 1, 2.0f);
    temperature.GetValuesForWriting(TestWriteKey()) = {0, 10, 20, M, -10, 5};
    temperature.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
    testing::AddColumn(m_frame, "B", 0, 1).GetValuesForWriting(TestWriteKey()) = {0.5f, 1.5f, 2.5f, 0.5f, 1.5f, 2.5f};
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("F", 1, true, true, ""));
    // Segment bounds are inclusive, so CSegment(0, 1) covers two steps, with speeds 1 and 2.
    Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", CSegmentChain(m_frame, CSegment(0, 1)));
    m_settings.m_asColumnIDs = {"WS"};
    m_settings.m_idDirectionColumn = "WD";
    m_settings.m_idBinColumn = "B";
  }

  // The lookup result is dereferenced unchecked, so the id must name a column that the constructor
  // added.
  CDataColumn& Column(const char* id) { return *m_frame.FindColumnByID(id); }
  // Returns what ApplyToDataFrame reports and drops the before-and-after record, which these tests
  // do not look at.
  bool Apply() {
    CModResultsBeforeAndAfter results;
    return m_settings.ApplyToDataFrame(m_frame, results);
  }

  CDataFrame m_frame;
  Settings m_settings;
};

// The pairs keep their default, which the sector cases below rely on to leave a value as it is:
// with 12 pairs, the speed 5 at 200° falls in sector 7, which no test sets, and stays 5.
std::vector<SScaleOffset> Pairs(std::size_t count) { return std::vector<SScaleOffset>(count); }

TEST(ScaleAndOffsetApply, EachMode) {
  struct SCase {
    const char* m_szName;
    std::function<void(Settings&)> m_setUp;
    const char* m_szColumn;
    bool m_bChanged;
    std::vector<float> m_afExpected;
  };
  // Each entry holds the setting change, the column to look at, the expected return value and the
  // six expected values. The set-up runs after the scene's constructor, so it overrides the
  // defaults given there.
  const std::vector<SCase> cases = {
      {"constant", [](Settings& s) { s.m_constant = {2, 1}; }, "WS", true, {3, 5, 7, M, 11, 13}},
      {"scale 0 is applied, missing values kept", [](Settings& s) { s.m_constant = {0, 0}; }, "WS", true,
       {0, 0, 0, M, 0, 0}},
      {"constant 1 / 0 writes nothing", [](Settings& s) { s.m_constant = {1, 0}; }, "WS", false, {1, 2, 3, M, 5, 6}},
      {"direction wrapped into [0, 360)",
       [](Settings& s) {
         s.m_asColumnIDs = {"WD"};
         // 359 + 370 = 729, which is two full turns over, so the result is 9; 100 + 370 = 470
         // needs one turn and gives 110.
         s.m_constant = {1, 370};
       },
       "WD", true, {9, 24.9f, 25, 110, 210, 310}},
      {"temperature scaled in kelvin",
       [](Settings& s) {
         s.m_asColumnIDs = {"T"};
         // The scale acts on the absolute temperature: 10 °C is 283.15 K, doubled 566.3 K, which
         // is 293.15 °C. Scaling the Celsius number itself would give 20.
         s.m_constant = {2, 0};
       },
       "T", true, {273.15f, 293.15f, 313.15f, M, 253.15f, 283.15f}},
      {"an identity month is skipped",
       [](Settings& s) {
         s.m_iVariationMode = Settings::BY_MONTH;
         // Index 0 is January, the month of the whole grid. Applying this pair would move 6 to
         // about 6.00035, inside the tolerance of the value check, so it is the expected return
         // value of false that proves the skip.
         s.m_aByMonth[0] = {1.00005f, 0.00005f};
       },
       "WS", false, {1, 2, 3, M, 5, 6}},
      {"a month just off identity is applied",
       [](Settings& s) {
         s.m_iVariationMode = Settings::BY_MONTH;
         s.m_aByMonth[0] = {1.001f, 0};
       },
       "WS", true, {1.001f, 2.002f, 3.003f, M, 5.005f, 6.006f}},
      {"by hour of day: hour 0 only",
       [](Settings& s) {
         s.m_iVariationMode = Settings::BY_HOUR_OF_DAY;
         s.m_aByHour[0] = {10, 0};
         // All six steps lie between 00:00 and 00:50, so this pair must stay unused; it would show
         // up as a factor of 20 if the hours were counted from 1.
         s.m_aByHour[1] = {20, 0};
       },
       "WS", true, {10, 20, 30, M, 50, 60}},
      {"12 sectors: 359 and 14.9 in sector 0, 15 in sector 1",
       [](Settings& s) {
         s.m_iVariationMode = Settings::BY_SECTOR;
         // Twelve sectors are 30° wide and the first is centred on north, so it runs from 345° up
         // to but not including 15°.
         s.m_aBySector = Pairs(12);
         s.m_aBySector[0] = {2, 0};
         s.m_aBySector[1] = {3, 0};
         // The direction 300° lies in sector 10, from 285° to 315°. Scale 0 with offset 7 turns
         // the speed 6 into 7, whatever the speed was.
         s.m_aBySector[10] = {0, 7};
       },
       "WS", true, {2, 4, 9, M, 5, 7}},
      {"no sectors apply nothing",
       [](Settings& s) {
         s.m_iVariationMode = Settings::BY_SECTOR;
         s.m_aBySector.clear();
       },
       "WS", false, {1, 2, 3, M, 5, 6}},
      {"4 edges and 5 pairs: the first 3 are used",
       [](Settings& s) {
         s.m_iVariationMode = Settings::BY_BIN;
         s.m_afBinEdges = {0, 1, 2, 3};
         // Four edges enclose three bins, so the pairs 40 and 50 have no bin. The bin values 0.5,
         // 1.5 and 2.5 pick the factors 10, 20 and 30: step 4 has speed 5 in the second bin and
         // becomes 100.
         s.m_aByBin = {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}};
       },
       "WS", true, {10, 40, 90, M, 100, 180}},
      {"sector and bin; a short row gives no pair",
       [](Settings& s) {
         // 4 sectors of 90°: 359, 14.9 and 15 in sector 0, 100 in 1, 200 in 2, 300 in 3.
         s.m_iVariationMode = Settings::BY_SECTOR_AND_BIN;
         s.m_afBinEdges = {0, 1, 2, 3};
         // The outer index is the bin and the inner one the sector. Step 4 has bin value 1.5 and
         // direction 200°, so it asks for sector 2 of the second row, which holds only sectors 0
         // and 1; its speed stays 5.
         s.m_aaByBinAndSector = {Pairs(4), Pairs(2), Pairs(4)};
         s.m_aaByBinAndSector[0][0] = {2, 0};    // step 0
         s.m_aaByBinAndSector[1][0] = {3, 0};    // step 1
         s.m_aaByBinAndSector[2][0] = {4, 0};    // step 2
         s.m_aaByBinAndSector[2][3] = {5, 0};    // step 5
         s.m_aaByBinAndSector[0][1] = {100, 0};  // step 3 (missing)
       },
       "WS", true, {2, 6, 12, M, 5, 30}},
      {"only flagged data",
       [](Settings& s) {
         s.m_constant = {10, 0};
         // The scale would fit every step, but only steps 0 and 1 carry the flag, so 3, 5 and 6
         // stay.
         s.m_bOnlyFlaggedData = true;
         s.m_asFlagIDs = {"F"};
       },
       "WS", true, {10, 20, 3, M, 5, 6}},
  };
  for (const SCase& c : cases) {
    // A new scene for each case keeps the data and settings of one case out of the next.
    CScene scene;
    c.m_setUp(scene.m_settings);
    EXPECT_EQ(scene.Apply(), c.m_bChanged) << c.m_szName;
    const std::vector<float>& values = scene.Column(c.m_szColumn).GetValues();
    // A size mismatch must end the test here, since the loop indexes both vectors by the same i.
    ASSERT_EQ(values.size(), c.m_afExpected.size()) << c.m_szName;
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The tolerance absorbs float rounding, as in the trip through kelvin. A missing value
      // passes because it is compared with the same marker.
      EXPECT_NEAR(values[i], c.m_afExpected[i], 1e-3f) << c.m_szName << " step " << i;
    }
  }
}

TEST(ScaleAndOffsetApply, UnflaggingWhatChanged) {
  // Both switches: the flagged steps change and lose the flag.
  CScene both;
  both.m_settings.m_constant = {10, 0};
  both.m_settings.m_bOnlyFlaggedData = true;
  both.m_settings.m_bRemoveFlags = true;
  both.m_settings.m_asFlagIDs = {"F"};
  ASSERT_TRUE(both.Apply());
  EXPECT_EQ(both.Column("WS").GetValues(), (std::vector<float>{10, 20, 3, M, 5, 6}));
  EXPECT_FALSE(both.Column("WS").GetFlaggedSegments().HasFlaggedSteps("F"));

  // Only unflagging: the flag goes from every filtered step, the value does
  // not matter.
  CScene unflag;
  unflag.m_settings.m_constant = {1, 0};
  unflag.m_settings.m_bRemoveFlags = true;
  unflag.m_settings.m_asFlagIDs = {"F"};
  // The return value speaks of changed values only: it is false here although the flag is removed.
  EXPECT_FALSE(unflag.Apply());
  EXPECT_FALSE(unflag.Column("WS").GetFlaggedSegments().HasFlaggedSteps("F"));

  // By sectors, pair by pair: only the sector that changed loses the flag.
  CScene sectors;
  sectors.m_settings.m_iVariationMode = Settings::BY_SECTOR;
  sectors.m_settings.m_aBySector = Pairs(12);
  sectors.m_settings.m_aBySector[1] = {3, 0};  // step 2 (15°)
  sectors.m_settings.m_aBySector[0] = {2, 0};  // steps 0 and 1
  // Without this switch the speed 3 at step 2 would be tripled by sector 1. That step has no flag,
  // so it stays 3, while steps 0 and 1 are doubled.
  sectors.m_settings.m_bOnlyFlaggedData = true;
  sectors.m_settings.m_bRemoveFlags = true;
  sectors.m_settings.m_asFlagIDs = {"F"};
  ASSERT_TRUE(sectors.Apply());
  EXPECT_EQ(sectors.Column("WS").GetValues(), (std::vector<float>{2, 4, 3, M, 5, 6}));
  EXPECT_FALSE(sectors.Column("WS").GetFlaggedSegments().HasFlaggedSteps("F"));
}

// One scene serves all attempts, so the final values also prove that the refused ones changed
// nothing: a speed doubled earlier would end up at four times its start.
TEST(ScaleAndOffsetApply, NothingForMissingColumnsOrARangeOutsideTheFrame) {
  CScene scene;
  scene.m_settings.m_constant = {2, 0};
  // One unknown column is enough to refuse the whole change, even for the existing column beside
  // it.
  scene.m_settings.m_asColumnIDs = {"WS", "Gone"};
  EXPECT_FALSE(scene.Apply());
  scene.m_settings.m_asColumnIDs = {"WS"};
  scene.m_settings.m_dateRange = COptionalDateRange(CDateRange(testing::T("2021-01-01T00:00"), testing::T("2021-02-01T00:00")));
  EXPECT_FALSE(scene.Apply());
  // The range takes in steps 1 and 2. Step 3 at 00:30 has no speed, so the result does not depend
  // on whether the end of the range counts.
  scene.m_settings.m_dateRange = COptionalDateRange(CDateRange(testing::T("2020-01-01T00:10"), testing::T("2020-01-01T00:30")));
  scene.m_settings.m_iVariationMode = Settings::BY_BIN;
  scene.m_settings.m_idBinColumn = "Gone";
  EXPECT_FALSE(scene.Apply());
  // The bin column is still set to a missing one, but the constant mode does not need it, so the
  // change now goes through.
  scene.m_settings.m_iVariationMode = Settings::CONSTANT;
  EXPECT_TRUE(scene.Apply());
  EXPECT_EQ(scene.Column("WS").GetValues(), (std::vector<float>{1, 4, 6, M, 5, 6}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
