/*
 * Pins down what the modification settings and results bases do: the bytes of their common
 * records, assignment, comparison, and creation by kind. Expected archives are built by hand,
 * field by field, so a change of layout fails here even if save and load still agree with each
 * other. The small test classes add one integer after the common part, which shows where that part
 * ends and whether an operation reaches beyond it.
 */
#include "engine/model/modifications/mod_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/mod_settings_text_file_read.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::CScopedPreferences;
using testing::CTestModResults;
using testing::CTestModSettings;

TEST(ModSettings, DefaultsAndCommonRecordBytes) {
  // Must come before the settings are made, because their user name "ana" is taken from the
  // installed preferences.
  CScopedPreferences preferences;
  CTestModSettings settings(MOD_KIND_DELETE_DATA, 7);
  EXPECT_EQ(settings.m_sUserName, "ana");
  EXPECT_TRUE(settings.m_idDataset.empty());
  EXPECT_EQ(settings.m_iSessionStep, 0);
  for (bool databaseSwitch : settings.m_abDatabaseSwitches) {
    EXPECT_TRUE(databaseSwitch);
  }

  settings.m_idDataset = "Mast";
  settings.m_iSessionStep = 2;
  settings.m_sSessionTag = "tag";
  settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES] = false;
  std::string expected;
  AppendBytes(expected, std::uint16_t{0});  // the test class's own version
  // The version of the common part, separate from the class's version before it. From version 1 on
  // the user name is stored.
  AppendBytes(expected, std::uint16_t{1});
  // The number of MOD_KIND_DELETE_DATA, the kind the settings were made with.
  AppendBytes(expected, std::int32_t{100006});
  AppendText(expected, "ana");
  AppendText(expected, "Mast");
  AppendBytes(expected, std::int32_t{7});
  EXPECT_EQ(testing::SaveBinary(settings), expected);  // no step, tag or switches

  // Made with the same kind as the record; loading into another kind throws.
  CTestModSettings read(MOD_KIND_DELETE_DATA);
  testing::LoadBinary(read, expected);
  EXPECT_EQ(read.m_idDataset, "Mast");
  EXPECT_EQ(read.m_iValue, 7);
}

TEST(ModSettings, VersionZeroKeepsTheUserNameAndOtherKindsFail) {
  CScopedPreferences preferences;
  std::string bytes;
  AppendBytes(bytes, std::uint16_t{0});
  // Common version 0: the dataset ID follows the kind directly, with no user name between them.
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, std::int32_t{100009});
  AppendText(bytes, "Mast");
  AppendBytes(bytes, std::int32_t{3});
  CTestModSettings read(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  // A marker value. Finding it unchanged after the load shows that an old record neither sets nor
  // clears the name.
  read.m_sUserName = "before";
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_sUserName, "before");
  EXPECT_EQ(read.m_idDataset, "Mast");
  EXPECT_EQ(read.m_iValue, 3);

  // The same bytes, which hold kind 100009, are now loaded into settings of another kind.
  CTestModSettings other(MOD_KIND_TIME_SHIFT);
  try {
    testing::LoadBinary(other, bytes);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Error in IModSettings::serialize");
  }
}

TEST(ModSettings, AssignmentCopiesTheCommonPartOfOneKindOnly) {
  CTestModSettings source(MOD_KIND_DELETE_DATA, 5);
  source.m_sUserName = "bo";
  source.m_idDataset = "A";
  source.m_iSessionStep = 4;
  source.m_sSessionTag = "t";
  source.m_abDatabaseSwitches.fill(false);
  CTestModSettings target(MOD_KIND_DELETE_DATA, 1);
  // The cast selects the base class's assignment. Assigning the test class itself would also copy
  // m_iValue, and the target would end with 5 instead of 1.
  static_cast<IModSettings&>(target) = source;
  EXPECT_EQ(target.m_sUserName, "bo");
  EXPECT_EQ(target.m_idDataset, "A");
  EXPECT_EQ(target.m_iSessionStep, 4);
  EXPECT_EQ(target.m_sSessionTag, "t");
  // The source has every switch off, so a switch still on is the target's own default.
  EXPECT_TRUE(target.m_abDatabaseSwitches[0]);  // the switches stay
  EXPECT_EQ(target.m_iValue, 1);                // the common part only

  CTestModSettings otherKind(MOD_KIND_TIME_SHIFT);
  // Assignment never turns one kind into another; it throws when the kinds differ.
  EXPECT_THROW(static_cast<IModSettings&>(otherKind) = source, std::runtime_error);
  // A copy takes the switches too.
  CTestModSettings copy(source);
  EXPECT_FALSE(copy.m_abDatabaseSwitches[0]);
}

TEST(ModSettings, SameModificationOnlyForSessionKinds) {
  struct SCase {
    std::int32_t m_iKind;
    bool m_bSame;
  };
  // Each pair below is equal but for step and switches. Kinds 100010, 100014 and 100018 look past
  // that; for the other three even a matching value gives false.
  for (const SCase& c : {SCase{100010, true}, SCase{100014, true}, SCase{100018, true}, SCase{100006, false},
                         SCase{100017, false}, SCase{200002, false}}) {
    SCOPED_TRACE(c.m_iKind);
    CTestModSettings a(c.m_iKind, 1);
    CTestModSettings b(c.m_iKind, 1);
    b.m_iSessionStep = 4;
    b.m_abDatabaseSwitches.fill(false);
    EXPECT_EQ(a.IsSameModification(b), c.m_bSame);
    // The test class has no operator== of its own, so this is the base's comparison of the common
    // part, without m_iValue.
    EXPECT_FALSE(a == b);  // the step counts in the plain equality
    // Here the step is the same and only the value differs, 2 against 1, which is enough even for
    // the session kinds.
    CTestModSettings different(c.m_iKind, 2);
    EXPECT_FALSE(a.IsSameModification(different));
  }
  // Another class of the same kind is not the same modification.
  CTestModSettings plain(200002);
  testing::CTestFlagSegmentSettings flagSegments;
  EXPECT_FALSE(plain.IsSameModification(flagSegments));
}

TEST(ModSettings, KindAnswersAndFactory) {
  EXPECT_FALSE(CTestModSettings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS).StoresDataFrameValues());
  EXPECT_FALSE(CTestModSettings(MOD_KIND_SHEAR_MODEL).ChangesDataValues());
  EXPECT_TRUE(CTestModSettings(MOD_KIND_DELETE_DATA).StoresDataFrameValues());
  // Appending a frame overwrites values: its revision keeps them for undo.
  EXPECT_TRUE(CTestModSettings(MOD_KIND_APPEND_EXISTING_DATAFRAME).StoresDataFrameValues());
  EXPECT_TRUE(CTestModSettings(MOD_KIND_APPEND_EXISTING_DATAFRAME).ChangesDataValues());

  // 100001 is the text file import: it has a class, yet the factory gives null for it as for the
  // numbers around it.
  for (std::int32_t kind : {0, 1100, 100000, 100001, 100021, 300000}) {
    EXPECT_EQ(CreateModSettings(kind), nullptr) << kind;
  }
}

// The classes of the modification kinds come from the layers that hold
// them; this program registers a class of its own.
std::unique_ptr<IModSettings> MakeTimeShift() { return std::make_unique<CTestModSettings>(MOD_KIND_TIME_SHIFT, 5); }
// Differs from MakeTimeShift in its address and in the value it leaves, 0 instead of 5, so the
// test can tell which function was kept and called.
std::unique_ptr<IModSettings> MakeOther() { return std::make_unique<CTestModSettings>(MOD_KIND_TIME_SHIFT); }
std::unique_ptr<IModResults> MakeDull() { return std::make_unique<CTestModResults>(MOD_RESULTS_DULL, 3); }

TEST(ModSettings, RegisteredClassesAreMadeByKind) {
  RegisterModSettingsClass(MOD_KIND_TIME_SHIFT, "CModSettingsTimeShift", &MakeTimeShift);
  // Repeating a registration with the same name and function is allowed; only a different function
  // for a kind already taken throws.
  RegisterModSettingsClass(MOD_KIND_TIME_SHIFT, "CModSettingsTimeShift", &MakeTimeShift);
  EXPECT_THROW(RegisterModSettingsClass(MOD_KIND_TIME_SHIFT, "CModSettingsTimeShift", &MakeOther), std::logic_error);
  const std::unique_ptr<IModSettings> made = CreateModSettings(MOD_KIND_TIME_SHIFT);
  ASSERT_NE(made, nullptr);
  // The 5 shows that the refused MakeOther did not replace the first function. The cast holds
  // because MakeTimeShift makes a CTestModSettings.
  EXPECT_EQ(static_cast<CTestModSettings&>(*made).m_iValue, 5);
  EXPECT_EQ(GetModSettingsRegisteredName(MOD_KIND_TIME_SHIFT), "CModSettingsTimeShift");
  // A kind without a registered class gives an empty name, not an error.
  EXPECT_TRUE(GetModSettingsRegisteredName(MOD_KIND_CORRECT_TOWER_DISTORTION).empty());
  // The file-import record is never made by kind, and kinds outside the
  // kind table have no class.
  RegisterModSettingsClass(300000, "CUnknown", &MakeOther);
  // The registration itself is accepted without a throw, but creation still gives null.
  EXPECT_EQ(CreateModSettings(300000), nullptr);

  RegisterModResultsClass(MOD_RESULTS_DULL, "CModResultsDull", &MakeDull);
  const std::unique_ptr<IModResults> results = CreateModResults(MOD_RESULTS_DULL);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->GetResultsType(), MOD_RESULTS_DULL);
  EXPECT_EQ(GetModResultsRegisteredName(MOD_RESULTS_DULL), "CModResultsDull");
}

TEST(ModSettings, TextFileReadRecord) {
  CScopedPreferences preferences;
  CModSettingsTextFileRead settings;
  settings.m_idDataset = "Mast";
  const std::string bytes = testing::SaveBinary(settings);
  std::string start;
  // The class's own version, 10, stands before the common version 1 and the kind.
  AppendBytes(start, std::uint16_t{10});
  AppendBytes(start, std::uint16_t{1});
  AppendBytes(start, std::int32_t{100001});
  AppendText(start, "ana");
  AppendText(start, "Mast");
  // Only the start is compared by hand. The class's further fields are covered below, where a
  // loaded copy must save to the same bytes.
  EXPECT_EQ(bytes.substr(0, start.size()), start);
  CModSettingsTextFileRead read;
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_idDataset, "Mast");
  EXPECT_EQ(testing::SaveBinary(read), bytes);
  EXPECT_TRUE(read.StoresDataFrameValues());
  EXPECT_EQ(read.Clone()->GetKind(), MOD_KIND_TEXT_FILE_READ);
}

TEST(ModResults, HeaderBytesAndTypeCheck) {
  CTestModResults results(MOD_RESULTS_BEFORE_AND_AFTER, 9);
  // Eight different bytes, so a truncated or reordered duration cannot pass by chance.
  results.m_iDurationNanoseconds = 0x0102030405060708;
  results.m_bDatabaseDisconnect = true;
  std::string expected;
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint16_t{0});
  // The type number of MOD_RESULTS_BEFORE_AND_AFTER, which load compares with the object's own
  // type.
  AppendBytes(expected, std::int32_t{4});
  AppendBytes(expected, std::int64_t{0x0102030405060708});
  AppendBytes(expected, std::int32_t{9});
  EXPECT_EQ(testing::SaveBinary(results), expected);

  // Any header version is accepted.
  std::string otherVersion = expected;
  // Bytes 0 and 1 are the class's version, so byte 2 is the low byte of the header version on a
  // little-endian machine, which turns from 0 into 7.
  otherVersion[2] = 7;
  CTestModResults read(MOD_RESULTS_BEFORE_AND_AFTER);
  testing::LoadBinary(read, otherVersion);
  EXPECT_EQ(read.m_iDurationNanoseconds, 0x0102030405060708);
  EXPECT_FALSE(read.NeedsDatabaseDisconnect());  // not stored

  // The record holds type 4, so an object of another type has to refuse it.
  CTestModResults newColumns(MOD_RESULTS_NEW_DATA_COLUMNS);
  try {
    testing::LoadBinary(newColumns, expected);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Error in IModResults::serialize");
  }
  EXPECT_EQ(newColumns.m_iDurationNanoseconds, 0);  // failed before the duration

  CTestModResults target(MOD_RESULTS_BEFORE_AND_AFTER);
  static_cast<IModResults&>(target) = results;
  EXPECT_EQ(target.m_iDurationNanoseconds, results.m_iDurationNanoseconds);
  // As with settings, assignment through the base throws when the types differ.
  EXPECT_THROW(static_cast<IModResults&>(newColumns) = results, std::runtime_error);
}

}  // namespace
}  // namespace aeolyx_engine_lib
