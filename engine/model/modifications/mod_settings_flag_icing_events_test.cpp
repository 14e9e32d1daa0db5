/*
 * Tests the defaults, archive and equality of the icing settings. The first test grows one frame's
 * flag list step by step and sets the defaults again after each addition, so its checks depend on
 * their order. The second starts from one archived object and changes copies of it, to show which
 * differences count as equal and which do not.
 */
#include "engine/model/modifications/mod_settings_flag_icing_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_flag_icing_events_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::LoadBinary;
using testing::SaveBinary;

CFlag FlagNamed(const std::string& id) {
  CFlag flag;
  flag.m_sFlagID = id;
  return flag;
}

TEST(FlagIcingEventsSettings, DefaultsPickTheFramesIcingFlags) {
  // Starts from REFERENCE, not the default OBSERVED, so the later check can show that setting
  // defaults leaves the data source alone.
  CModSettingsFlagIcingEvents settings(CModSettingsFlagIcingEvents::REFERENCE);
  EXPECT_EQ(settings.GetKind(), MOD_KIND_FLAG_ICING_EVENTS);
  EXPECT_EQ(settings.m_eDataSource, 1);
  EXPECT_EQ(settings.m_fAdmissibleGapInHours, 2.0f);
  EXPECT_FALSE(settings.m_bApplyIcePresenceFlag);

  CDataFrame frame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", testing::kTenMinutes, 3);
  testing::AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
  testing::AddColumn(frame, "WD", ToCode(EMeasurementType::WD), 1, 78.0f);
  testing::AddColumn(frame, "T", ToCode(EMeasurementType::TMP), 1, 2.0f);
  // This reference is used to the end of the test: flags added through it later are seen by the
  // next SetDefaultsFromDataFrame.
  CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
  SSpecialPurposeFlagIDs special;
  special.m_idTowerShading = "Shading";
  special.m_idInvalidData = "Invalid";
  special.m_idSynthesizedData = "Synthesized";
  for (const char* id : {"Shading", "Invalid", "Synthesized"}) {
    flags.AddFlagIfNew(FlagNamed(id));
  }
  flags.SetSpecialPurposeFlagIDs(special);

  // No icing flag: the invalid-data flag for both, once.
  settings.m_fAdmissibleGapInHours = 5.0f;
  settings.SetDefaultsFromDataFrame(frame);
  // The 5 hours set just before show that the call writes the 2 itself.
  EXPECT_EQ(settings.m_fAdmissibleGapInHours, 2.0f);
  EXPECT_TRUE(settings.m_bApplyIcePresenceFlag);
  EXPECT_EQ(settings.GetFlagIDs(), (std::vector<std::string>{"Invalid"}));
  // Three columns exist, but the temperature column is only read for detection and is not flagged.
  ASSERT_EQ(settings.m_akColumnsToFlag.size(), 2u);
  EXPECT_EQ(settings.m_akColumnsToFlag[0].m_sColumnID, "WS");
  EXPECT_EQ(settings.m_akColumnsToFlag[1].m_sColumnID, "WD");
  EXPECT_EQ(settings.m_eDataSource, 1);

  // "Icing" alone serves both; named flags win over it, ignoring case.
  flags.AddFlagIfNew(FlagNamed("Icing"));
  settings.SetDefaultsFromDataFrame(frame);
  // Both searches end at their second name, "Icing", and GetFlagIDs drops the repeat.
  EXPECT_EQ(settings.GetFlagIDs(), (std::vector<std::string>{"Icing"}));
  flags.AddFlagIfNew(FlagNamed("ice presence"));
  settings.SetDefaultsFromDataFrame(frame);
  // Formation still finds no flag of its own name and stays with "Icing", while presence now takes
  // its first name in the frame's lower-case spelling.
  EXPECT_EQ(settings.m_idIceFormationFlag, "Icing");
  EXPECT_EQ(settings.GetFlagIDs(), (std::vector<std::string>{"Icing", "ice presence"}));
  settings.m_bApplyIcePresenceFlag = false;
  // The presence ID is still stored; only the switch leaves it out.
  EXPECT_EQ(settings.GetFlagIDs(), (std::vector<std::string>{"Icing"}));
}

TEST(FlagIcingEventsSettings, ArchiveAndEquality) {
  CModSettingsFlagIcingEvents settings = testing::MakeIcingSettings("Mast", {"WS", "WD"});
  settings.m_fCriticalIceAccretionRate = 12.5f;
  const std::string bytes = SaveBinary(settings);
  CModSettingsFlagIcingEvents read;
  LoadBinary(read, bytes);
  EXPECT_TRUE(read == settings);
  EXPECT_TRUE(read.IsEqualTo(settings));
  EXPECT_TRUE(read.Clone()->IsEqualTo(settings));
  // Stricter than the equality above, which would let a changed letter case or a tiny float drift
  // pass.
  EXPECT_EQ(SaveBinary(read), bytes);

  CModSettingsFlagIcingEvents close = settings;
  close.m_idIceFormationFlag = "ICE FORMATION";
  // Off by 0.0001 in 12.5, a relative 8e-6 and so well within 1e-4.
  close.m_fCriticalIceAccretionRate = 12.5001f;
  EXPECT_TRUE(close == settings);
  // The case and rate differences were accepted just before, so the missing column alone makes the
  // two unequal.
  close.m_akColumnsToFlag.pop_back();
  EXPECT_FALSE(close == settings);
  CModSettingsFlagIcingEvents nan = settings;
  nan.m_fAdmissibleGapInHours = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(nan == nan);

  // A repeated session step: the same settings whatever the step.
  CModSettingsFlagIcingEvents step = settings;
  // The step is part of plain equality but not of IsSameModification, which for this kind looks
  // past it.
  step.m_iSessionStep = 1;
  EXPECT_TRUE(step.IsSameModification(settings));
  step.m_bApplyIcePresenceFlag = false;
  EXPECT_FALSE(step.IsSameModification(settings));

  std::string newer = bytes;
  // Byte 0 is the low byte of the leading u16 schema on a little-endian machine, so schema 0
  // becomes 1.
  newer[0] = 1;
  testing::ExpectTooRecent(
      [&] { LoadBinary(read, newer); },
      "The 'CModSettingsFlagIcingEvents' class had an archive schema too recent for this version of Aeolyte");
}

}  // namespace
}  // namespace aeolyx_engine_lib
