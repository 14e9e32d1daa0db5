// The dataset changer flagging tower shading (kind 100005): the sectors
// behind booms within their date ranges, the shaded sectors of a sensor
// pair, the database switch, settings of another dataset, undo, and the
// settings' binary form.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using CShading = CModSettingsFlagTowerShading;

// Thirty-six ten-minute steps from 2020-01-01 00:00; the direction of step
// i is 10 i + 3 degrees, so no step lies on a sector's edge.
class TowerShadingRunner : public ::testing::Test {
 protected:
  // Leaves the flag itself out of the frame, so that a test can also see what happens without it.
  // The speeds are all 8, which leaves direction and time as the only things that tell the steps
  // apart.
  void SetUp() override {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, kSteps);
    for (const char* id : {"WS1", "WS2"}) {
      testing::AddColumn(frame, id, 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(kSteps, 8.0f);
    }
    std::vector<float>& directions = testing::AddColumn(frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < kSteps; ++i) {
      // Step 0 lies at 3 degrees and step 35 at 353, so the frame goes round the circle once and
      // never meets the same direction twice.
      directions[i] = 10.0f * static_cast<float>(i) + 3.0f;
    }
    m_settings.m_idDataset = "DS1";
    m_settings.m_idFlag = "Tower shading";
    // With each switch on, an applied change asks for no disconnect; a test that wants one turns
    // its switch off first.
    m_settings.m_abDatabaseSwitches.fill(true);
  }

  void AddShadingFlag() {
    m_dataset.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey())
        .AddFlagIfNew(CFlag("Tower shading", 1, true, false, ""));
  }

  // Booms at 90 degrees all along and at 180 degrees over the first three
  // hours (steps 0 to 17), both 30 degrees wide.
  void UseSensors() {
    // UseSensors and UsePair each set the mode but fill only their own list, so after calling
    // both, the later one decides the mode and both lists hold entries.
    m_settings.m_iMode = CShading::SENSORS;
    CShading::CSensorData& sensor = m_settings.m_aSensors.emplace_back();
    sensor.m_idSpeedColumn = "WS1";
    sensor.m_idDirectionColumn = "WD";
    sensor.m_iShadedSectorWidth = 30;
    // The shaded sector lies opposite the boom: 90 + 180 = 270, and 15 degrees to either side give
    // 255 to 285.
    sensor.m_aBoomOrientations.push_back({90.0f, m_dataset.m_pDataFrame->GetDateRange()});
    // This sector crosses north: 180 + 180 = 360, which gives 345 to 15. The last step before
    // 03:00 is step 17, at 02:50.
    sensor.m_aBoomOrientations.push_back({180.0f, testing_support::R("2020-01-01T00:00", "2020-01-01T03:00")});
    // The copy keeps both booms but names a speed column the frame does not have, so any rule made
    // for it would show up among the result names.
    CShading::CSensorData absent = sensor;
    absent.m_idSpeedColumn = "Gone";
    m_settings.m_aSensors.push_back(absent);
  }

  // WS1 shaded 20 degrees around 100, WS2 10 degrees around north.
  void UsePair() {
    m_settings.m_iMode = CShading::SENSOR_PAIRS;
    auto pair = std::make_unique<CShading::CSensorPairData>();
    pair->m_idSpeedColumnA = "WS1";
    pair->m_idSpeedColumnB = "WS2";
    pair->m_idDirectionColumn = "WD";
    pair->m_fSensorAShadedSectorCenter = 100.0f;
    // The width is the whole sector, half on either side of the centre: 90 to 110 here, and 355 to
    // 5 for the 10 degrees around north.
    pair->m_iSensorAShadedSectorWidth = 20;
    pair->m_fSensorBShadedSectorCenter = 0.0f;
    pair->m_iSensorBShadedSectorWidth = 10;
    m_settings.m_apSensorPairs.push_back(std::move(pair));
  }

  // A column without a chain for the flag reads as an empty list, the same as a chain without
  // steps. The column itself has to exist, because the pointer found is used unchecked.
  std::vector<std::int64_t> Flagged(const char* column) const {
    const CSegmentChain* chain =
        m_dataset.m_pDataFrame->FindColumnByID(column)->GetFlaggedSegments().FindChain("Tower shading");
    return chain != nullptr ? chain->GetTimeStepIndices() : std::vector<std::int64_t>{};
  }

  static constexpr std::size_t kSteps = 36;
  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  CShading m_settings;
  std::shared_ptr<testing::CStatusReceiver> m_pReceiver = std::make_shared<testing::CStatusReceiver>();
};

TEST_F(TowerShadingRunner, SensorsFlagTheSectorsBehindTheirBoomsAndAreUndone) {
  AddShadingFlag();
  UseSensors();
  // Taken after the flag was added: undo takes back only the revision that ApplyModification
  // makes, so the flag must be present in both states compared.
  const testing::SFrameState before(m_dataset);
  const std::shared_ptr<IModResults> applied = CDatasetChanger(m_dataset).ApplyModification(m_settings, m_pReceiver);
  ASSERT_NE(applied, nullptr);
  EXPECT_TRUE(applied->HasEffect());
  EXPECT_FALSE(applied->NeedsDatabaseDisconnect());
  // 255 to 285: steps 26 to 28; 345 to 15 within the first three hours:
  // steps 0 and 1 (step 35, at 353, lies after them).
  EXPECT_EQ(Flagged("WS1"), (std::vector<std::int64_t>{0, 1, 26, 27, 28}));
  EXPECT_TRUE(Flagged("WS2").empty());
  EXPECT_TRUE(Flagged("WD").empty());
  const auto& results = dynamic_cast<const CModResultsExecuteFlagRules&>(*applied);
  std::vector<std::string> names;
  for (const auto& entry : results.m_mapResults) {
    names.push_back(entry.first);
  }
  // Two names for three boom-and-range entries would be too few and four too many: the present
  // sensor gives one rule for each of its two booms, named with the speed column, the flag and the
  // sector's edges, and the sensor on the missing column gives none.
  EXPECT_EQ(names, (std::vector<std::string>{"TS_WS1_Tower shading_255_285", "TS_WS1_Tower shading_345_15"}));
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(m_dataset));
}

TEST_F(TowerShadingRunner, PairsFlagEachAnemometerInItsSectorOnlyWhenTheFlagIsKnown) {
  UsePair();
  CDatasetChanger changer(m_dataset);
  // The flag is not in the frame yet, so the same settings that flag steps further down have no
  // effect here.
  EXPECT_FALSE(changer.FlagTowerShading(m_settings, *m_dataset.m_pDataFrame)->HasEffect());
  AddShadingFlag();
  // A disconnect takes both an effect and this switch being off, which is why it is checked on the
  // run that does flag steps.
  m_settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAGGED_SEGMENTS] = false;
  const std::shared_ptr<IModResults> results = changer.FlagTowerShading(m_settings, *m_dataset.m_pDataFrame);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_TRUE(results->NeedsDatabaseDisconnect());
  EXPECT_EQ(Flagged("WS1"), (std::vector<std::int64_t>{9, 10}));  // 93 and 103
  EXPECT_EQ(Flagged("WS2"), (std::vector<std::int64_t>{0}));      // 3; 353 lies before 355

  // Settings of another dataset change nothing.
  m_settings.m_apSensorPairs.front()->m_iSensorBShadedSectorWidth = 40;
  // The wider sector is what gives this check its force. At 40 degrees around north, 340 to 20,
  // WS2 would also be flagged at steps 1 (13), 34 (343) and 35 (353); the list staying at step 0
  // shows that the rules did not run, rather than that they flagged the same step again.
  m_settings.m_idDataset = "Other";
  EXPECT_FALSE(changer.FlagTowerShading(m_settings, *m_dataset.m_pDataFrame)->HasEffect());
  EXPECT_EQ(Flagged("WS2"), (std::vector<std::int64_t>{0}));
}

TEST_F(TowerShadingRunner, BoomOrientationsFromCalibrationEvents) {
  // An event before the frame and replaced at its start; 90 degrees from
  // 00:00, a new scale at 01:00 that keeps 90.005 (the same boom), 270 from
  // 04:00 to the frame's end at 06:00.
  CDataFrame& frame = *m_dataset.m_pDataFrame;
  CEventSequence<CCalibrationEvent>& events =
      frame.FindColumnByID("WS1")->GetOwnCalibrationEventsForWriting(TestWriteKey());
  // Each event carries both an orientation and a scale, so a change of scale alone still adds an
  // event to the sequence. Only the orientation may split the booms.
  const auto add = [&events](float orientation, float scale, const char* at) {
    CCalibrationEvent event;
    event.m_fBoomOrientation = orientation;
    event.m_fScale = scale;
    events.AddEvent(event, testing::T(at));
  };
  add(45.0f, 1.0f, "2019-12-31T00:00");
  add(90.0f, 1.0f, "2020-01-01T00:00");
  add(90.005f, 1.1f, "2020-01-01T01:00");
  add(270.0f, 1.1f, "2020-01-01T04:00");
  const std::vector<SBoomOrientationAndDateRange> booms = GetBoomOrientations(frame, *frame.FindColumnByID("WS1"));
  ASSERT_EQ(booms.size(), 2u);
  // The joined range keeps the orientation of its first event, 90, and not the 90.005 of the later
  // one; the comparison is exact.
  EXPECT_EQ(booms[0].m_fBoomOrientation, 90.0f);
  EXPECT_EQ(booms[0].m_dateRange.GetStart(), testing::T("2020-01-01T00:00"));
  EXPECT_EQ(booms[0].m_dateRange.GetEnd(), testing::T("2020-01-01T04:00"));
  EXPECT_EQ(booms[1].m_fBoomOrientation, 270.0f);
  // No later event closes the last boom, so its range runs to the end of the frame.
  EXPECT_EQ(booms[1].m_dateRange.GetEnd(), frame.GetDateRange().GetEnd());
  // A column without events has none; so has a statistic without its mean.
  EXPECT_TRUE(GetBoomOrientations(frame, *frame.FindColumnByID("WS2")).empty());
  EXPECT_TRUE(GetBoomOrientations(frame, testing::AddColumn(frame, "WS1 SD", 3, 2, 80.0f)).empty());
}

TEST_F(TowerShadingRunner, SettingsKeepEveryFieldInTheirBinaryForm) {
  // Both lists are filled although UsePair leaves the mode at pairs: the binary form has to carry
  // the list that the mode does not use as well.
  UseSensors();
  UsePair();
  m_settings.m_aSensors.front().m_sSpeedColumnLabel = "WS1 label";
  CShading::CSensorPairData& pair = *m_settings.m_apSensorPairs.front();
  pair.m_iColor = 0x3333CC;
  pair.m_bCalculated = true;
  pair.m_afRatios = {0.9f, 1.1f};
  pair.m_afDirections = {10.0f, 20.0f};
  std::stringstream stream;
  {
    // The archive gets a scope of its own so that it is finished with the stream before the
    // reading archive starts on it.
    cereal::BinaryOutputArchive ar(stream);
    m_settings.save(ar);
  }
  CShading read;
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_TRUE(read == m_settings);
  EXPECT_TRUE(read.IsEqualTo(m_settings));
  ASSERT_EQ(read.m_apSensorPairs.size(), 1u);
  EXPECT_EQ(read.m_apSensorPairs.front()->m_iColor, 0x3333CCu);
  // Checked by itself, since equal settings do not vouch for this mark: the end of this test finds
  // two settings equal after the mark was cleared in one of them.
  EXPECT_TRUE(read.m_apSensorPairs.front()->m_bCalculated);
  EXPECT_EQ(read.m_apSensorPairs.front()->m_afDirections, pair.m_afDirections);
  EXPECT_EQ(read.m_aSensors.front().m_sSpeedColumnLabel, "WS1 label");
  ASSERT_EQ(read.m_aSensors.front().m_aBoomOrientations.size(), 2u);
  EXPECT_EQ(read.m_aSensors.front().m_aBoomOrientations[1].m_dateRange.GetEnd(),
            m_settings.m_aSensors.front().m_aBoomOrientations[1].m_dateRange.GetEnd());

  // A copy owns copies of the pairs; changing the copy leaves the source.
  CShading copy;
  // The pairs are held by unique_ptr, so assignment has to clone them. A shared pair would make
  // the setter below alter the source as well.
  copy = m_settings;
  // Naming another direction column makes the calculated ratios out of date, so the setter clears
  // the mark, in the copy only.
  copy.m_apSensorPairs.front()->SetDirectionColumn("WD2");
  EXPECT_FALSE(copy.m_apSensorPairs.front()->m_bCalculated);
  EXPECT_TRUE(pair.m_bCalculated);
  EXPECT_FALSE(copy == m_settings);
  // Putting the column back is enough to make the two equal again, though the first setter call
  // dropped the copy's calculated mark.
  copy.m_apSensorPairs.front()->SetDirectionColumn("WD");
  EXPECT_TRUE(copy == m_settings);
}

// A stored count of sensors or pairs that the bytes left cannot hold is
// refused before anything is made for it.
TEST_F(TowerShadingRunner, DamagedCountsAreRefused) {
  const std::string bytes = testing::SaveBinary(m_settings);  // no sensors, no pairs: the two counts end it
  // Each count takes eight bytes, so the sensors' count starts 16 bytes before the end and the
  // pairs' count 8 bytes before it.
  for (const std::size_t count : {bytes.size() - 16, bytes.size() - 8}) {
    SCOPED_TRACE(count);
    std::string damaged = bytes;
    // In little-endian order, byte 5 of the count is worth 2 to the power of 40, so a count of 0
    // becomes about 1.1 million million entries, with at most eight bytes left to hold them.
    damaged[count + 5] = '\x01';
    // Only the refusal itself is caught. A load that tried to make room for the entries would end
    // in something like std::bad_alloc, which passes this handler and fails the test.
    try {
      CShading read;
      testing::LoadBinary(read, damaged);
      ADD_FAILURE() << "a damaged count was read";
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
    }
  }
}

TEST_F(TowerShadingRunner, AVersionZeroSensorHasNoLabelsAndNoEntryVersions) {
  const CDateRange range = testing_support::R("2020-01-01T00:00", "2020-01-01T03:00");
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    // The record is written by hand in the order load reads it: version, rule switch, the two
    // column names, the number of booms, then each boom's orientation and range, and the width
    // last. The binary archive stores bare bytes without type marks, so the exact integer widths
    // matter; a wider version number would shift everything after it.
    ar(std::uint16_t{0}, std::uint8_t{0}, std::string("WS1"), std::string("WD"), std::uint64_t{1}, 135.5f);
    range.save(ar);
    ar(std::int32_t{25});
  }
  CShading::CSensorData sensor;
  // Set beforehand so that a load which merely skipped the label would leave the old text behind
  // and be noticed.
  sensor.m_sSpeedColumnLabel = "from before";
  {
    cereal::BinaryInputArchive ar(stream);
    sensor.load(ar);
  }
  EXPECT_FALSE(sensor.m_bGenerateFlagRules);
  EXPECT_EQ(sensor.m_idSpeedColumn, "WS1");
  EXPECT_EQ(sensor.m_idDirectionColumn, "WD");
  EXPECT_TRUE(sensor.m_sSpeedColumnLabel.empty());  // a version-0 record carries none
  ASSERT_EQ(sensor.m_aBoomOrientations.size(), 1u);
  EXPECT_EQ(sensor.m_aBoomOrientations[0].m_fBoomOrientation, 135.5f);
  EXPECT_EQ(sensor.m_aBoomOrientations[0].m_dateRange.GetEnd(), range.GetEnd());
  EXPECT_EQ(sensor.m_iShadedSectorWidth, 25);
  // 135.5 + 180 = 315.5, 25 wide.
  const std::vector<SShadedSectorAndDateRange> sectors = sensor.GetShadedSectors();
  ASSERT_EQ(sectors.size(), 1u);
  // Half of 25 is 12.5, so the edges are 315.5 - 12.5 = 303 and 315.5 + 12.5 = 328. Halving the
  // width as an integer would give 303.5 and 327.5.
  EXPECT_FLOAT_EQ(sectors[0].m_fStart, 303.0f);
  EXPECT_FLOAT_EQ(sectors[0].m_fEnd, 328.0f);
}

TEST_F(TowerShadingRunner, SettingsFilesHoldTheListOfTheirMode) {
  UseSensors();
  UsePair();
  m_settings.m_aSensors.front().m_sSpeedColumnLabel = "WS1 label";
  m_settings.m_apSensorPairs.front()->m_iColor = 0x2056F0;
  for (const char* name : {"shading.xml", "shading.json"}) {
    for (const std::int32_t mode : {CShading::SENSORS, CShading::SENSOR_PAIRS}) {
      SCOPED_TRACE(::testing::Message() << name << " mode " << mode);
      m_settings.m_iMode = mode;
      // Mode and name together make a different path for each of the four rounds, so no round can
      // read the file of another.
      const std::string path = ::testing::TempDir() + std::to_string(mode) + name;
      ASSERT_TRUE(SaveTextArchiveFile(path, m_settings, {}));
      // Reading empties both lists and takes the mode from the file.
      CShading read;
      // No whole number equals 1 minus itself, so the mode set here always differs from the one
      // saved, and a load that left it alone would fail the check below.
      read.m_iMode = 1 - mode;
      // Leftovers that the load has to drop. If it appended instead, there would be 3 + 2 = 5
      // sensors, or 1 + 1 = 2 pairs.
      read.m_aSensors.resize(3);
      read.m_apSensorPairs.push_back(std::make_unique<CShading::CSensorPairData>());
      ASSERT_TRUE(LoadTextArchiveFile(path, read, {}));
      EXPECT_EQ(read.m_iMode, mode);
      EXPECT_EQ(read.m_idFlag, "Tower shading");
      if (mode == CShading::SENSORS) {
        // The sensor on the missing column counts too: saving and loading work on the settings
        // alone and do not look at a frame.
        ASSERT_EQ(read.m_aSensors.size(), 2u);
        EXPECT_TRUE(read.m_aSensors == m_settings.m_aSensors);
        EXPECT_EQ(read.m_aSensors.front().m_sSpeedColumnLabel, "WS1 label");
        EXPECT_TRUE(read.m_apSensorPairs.empty());
      } else {
        ASSERT_EQ(read.m_apSensorPairs.size(), 1u);
        // Both sides are dereferenced to compare the pairs themselves; the pointers differ because
        // the loaded settings own their own pair.
        EXPECT_TRUE(*read.m_apSensorPairs.front() == *m_settings.m_apSensorPairs.front());
        EXPECT_EQ(read.m_apSensorPairs.front()->m_iColor, 0x2056F0u);
        EXPECT_TRUE(read.m_aSensors.empty());
      }
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
