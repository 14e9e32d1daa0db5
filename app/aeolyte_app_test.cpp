/*
 * Drives application objects through start-up, shut-down and the preference questions, and checks
 * both what they answer and what they leave in the stored profile. Two things carry state from one
 * object to the next inside a test: the profile under a scratch home, and the process-wide
 * preferences pointer that InitInstance sets and the destructor clears. A run is therefore
 * modelled by the lifetime of one object: InitInstance, then CompleteStartup if the window is
 * meant to have shown, then ExitInstance if the recent-file list is to be kept. Leaving out
 * CompleteStartup plays a start that died.
 */
#include "app/aeolyte_app.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line_mode.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/files.h"
#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"

namespace {

using Branch = CAeolyteApp::EStartupBranch;

// Each test runs on its own configuration and data folders, as a user
// with a new account.
class AeolyteAppTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test writes a profile unless
  // the scratch home was made.
  void SetUp() override { ASSERT_FALSE(m_sFolder.empty()); }

  // Goes no further than InitInstance, so the stored crash mark is still 1 on return from a start
  // with a window. The caller decides how the run ends, and dropping the pointer without
  // CompleteStartup leaves the mark standing.
  static std::unique_ptr<CAeolyteApp> Start(const std::vector<std::string>& arguments, Branch* branch = nullptr) {
    auto app = std::make_unique<CAeolyteApp>();
    const Branch taken = app->InitInstance(arguments);
    if (branch != nullptr) {
      *branch = taken;
    }
    return app;
  }

  // Reads through a store of its own instead of an application object, so it also works between
  // runs, when none exists. The default of -1 tells a missing entry from a stored 0 or 1.
  static std::int32_t StoredCrashMark() {
    const platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
    return store.ReadProfileInt("Settings", "ReloadCrash", -1);
  }

  platform::testing::CScratchUserHome m_home{"aeolyte_app_"};
  // Bound to the path held by m_home, so it must stay declared after it: members are initialised
  // in order of declaration.
  const std::string& m_sFolder = m_home.GetPath();
};

TEST(StartupBranch, ChosenFromSwitchesReloadSwitchCrashMarkAndRecentFile) {
  struct SCase {
    std::vector<std::string> arguments;
    bool reload;
    bool crashed;
    std::string last;
    Branch expected;
  };
  // Each row after the first reopening one changes what blocks the reopening: reload off, a crash,
  // an empty list, a named file. With "/d/named.aeolyx" the shell command is FileOpen, not
  // FileNew, so the reopen test fails although reload is on and a last file exists, and the named
  // file wins. A crash mark does not hold back a named file.
  const std::vector<SCase> cases = {
      {{"-help"}, true, false, "/d/last.aeolyx", Branch::COMMAND_LINE},
      {{"-open", "a.aeolyx", "-save", "b.aeolyx"}, true, false, "", Branch::COMMAND_LINE},
      {{}, true, false, "/d/last.aeolyx", Branch::REOPEN_LAST_WORKBOOK},
      {{}, false, false, "/d/last.aeolyx", Branch::NEW_WORKBOOK},
      {{}, true, true, "/d/last.aeolyx", Branch::NEW_WORKBOOK},
      {{}, true, false, "", Branch::NEW_WORKBOOK},
      {{"/d/named.aeolyx"}, true, false, "/d/last.aeolyx", Branch::OPEN_NAMED_FILE},
      {{"/d/named.aeolyx"}, true, true, "", Branch::OPEN_NAMED_FILE},
  };
  for (const SCase& c : cases) {
    // A new object per row keeps the switches of one case out of the next, where they would force
    // COMMAND_LINE.
    CSmartCmdLineInfo info;
    ParseCommandLine(info, c.arguments);
    EXPECT_EQ(ChooseStartupBranch(info, c.reload, c.crashed, c.last), c.expected)
        << (c.arguments.empty() ? std::string("(none)") : c.arguments.front()) << " reload " << c.reload << " crashed "
        << c.crashed << " last " << c.last;
  }
}

TEST_F(AeolyteAppTest, CrashGuardIsSetUntilTheStartCompletes) {
  {
    auto app = Start({});
    EXPECT_EQ(StoredCrashMark(), 1);
    EXPECT_FALSE(app->IsStartupComplete());
    app->CompleteStartup();
    EXPECT_TRUE(app->IsStartupComplete());
    EXPECT_EQ(StoredCrashMark(), 0);
    // The list reaches the profile in ExitInstance. Without this entry the next start would have
    // nothing to reopen and would choose NEW_WORKBOOK for the wrong reason.
    app->GetRecentFileList()->Add("/d/last.aeolyx");
    app->ExitInstance();
  }
  Branch branch{};
  { Start({}, &branch); }
  EXPECT_EQ(branch, Branch::REOPEN_LAST_WORKBOOK);
  // That start died before its window showed: the next one does not reopen.
  EXPECT_EQ(StoredCrashMark(), 1);
  // InitInstance reads the old mark before it writes its own 1, so this start sees the 1 left by
  // the one before. Completing it stores 0 again, so one crash costs one reopening.
  auto app = Start({}, &branch);
  EXPECT_EQ(branch, Branch::NEW_WORKBOOK);
  app->CompleteStartup();
  EXPECT_EQ(StoredCrashMark(), 0);
}

// A headless run did not die on the way to a window: whatever it does and
// however it ends, the guard stays as the run found it, so the next window
// start reopens the last workbook, and a crash mark of an earlier window
// start survives it.
TEST_F(AeolyteAppTest, CommandLineModeLeavesTheCrashGuardAsItWas) {
  {
    // Leaves a clear mark and one recent file behind, the two things the window start at the end
    // needs to choose REOPEN_LAST_WORKBOOK.
    auto app = Start({});
    app->CompleteStartup();
    app->GetRecentFileList()->Add("/d/last.aeolyx");
    app->ExitInstance();
  }
  const std::string missing = m_sFolder + "missing.aeolyx";
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
  } runs[] = {
      {{"-help"}, 0},
      {{"-open", missing, "-exportnds", m_sFolder + "b.nc"}, 1},
      {{"-open", missing, "-save", m_sFolder + "b.aeolyx"}, 1},
      {{"-frobnicate"}, 1},
  };
  // A clear guard last: the window start after it reopens the workbook.
  for (const std::int32_t markBefore : {1, 0}) {
    for (const auto& run : runs) {
      SCOPED_TRACE(run.arguments.front() + " with the crash mark " + std::to_string(markBefore));
      // The mark must be stored before the application starts, since InitInstance reads it once
      // and then overwrites it. With 0 the entry goes 0, 1, 0; with 1 it stays 1 throughout, and a
      // restore that just cleared it would fail here.
      ASSERT_TRUE(platform::CProfileStore("ZK Zuderuveve", "Aeolyte")
                      .WriteProfileInt("Settings", "ReloadCrash", markBefore));
      Branch branch{};
      {
        auto app = Start(run.arguments, &branch);
        // An unknown switch such as "-frobnicate" also counts as a switch, so it takes this branch
        // and fails later with exit code 1 instead of opening a window.
        ASSERT_EQ(branch, Branch::COMMAND_LINE);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLineMode(*app, app->GetCommandLineInfo(), out, err), run.exitCode);
      }
      // Checked after the application is destroyed, so a write made on the way out would show as
      // well.
      EXPECT_EQ(StoredCrashMark(), markBefore);
    }
  }
  Branch branch{};
  { Start({}, &branch); }
  EXPECT_EQ(branch, Branch::REOPEN_LAST_WORKBOOK);
}

TEST_F(AeolyteAppTest, ProfileFileIsReadableByItsOwnerOnly) {
  auto app = Start({});
  struct stat info {};
  // The file exists without any explicit save, because InitInstance has already written the crash
  // mark.
  ASSERT_EQ(::stat(platform::GetProfileFilePath("ZK Zuderuveve", "Aeolyte").c_str(), &info), 0);
  // The mask drops the file-type bits that st_mode also holds, leaving the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AeolyteAppTest, RecentFilesAndPreferencesPersistAcrossRuns) {
  {
    auto app = Start({});
    // One more than the list of 8 holds. The newest goes first, so site9 ends at index 0, site2 at
    // index 7, and site1 falls off.
    for (int i = 1; i <= 9; ++i) {
      app->GetRecentFileList()->Add("/d/site" + std::to_string(i) + ".aeolyx");
    }
    // What the Options dialog writes.
    EXPECT_TRUE(app->WriteProfileInt("Settings", "DecimalsHWS", 5));
    EXPECT_TRUE(app->WriteProfileInt("Settings", "TwoStepSaveProcess", 2));
    EXPECT_TRUE(app->WriteProfileInt("Settings", "AddEWADColumn", 0));
    // Floats are stored as text. Text without a number must come back as NaN and not as the
    // default of 500.
    EXPECT_TRUE(app->WriteProfileString("Settings", "UndoStorageLimitRAMInMB", "abc"));
    EXPECT_TRUE(app->WriteProfileString("Settings", "UndoStorageLimitDiskInMB", "12.5"));
    // The time of day is there to be dropped: the getter gives the start of that day,
    // 2015-03-04T00:00.
    EXPECT_TRUE(app->WriteProfileString("Settings", "IgnoreLTALTDataBeforeDate", "2015-03-04T13:45:00"));
    EXPECT_TRUE(app->WriteProfileString("Settings", "SDRLocation", "/opt/nrg/sdr"));
    EXPECT_TRUE(app->WriteProfileString("Folders", "FavoriteFlags", "/shared/flags"));
    EXPECT_TRUE(app->WriteProfileString("Settings", "UserName", "ana"));
    EXPECT_TRUE(app->WriteProfileInt("Settings", "TimeSeriesTopGraphRightYAxis", 6));
    EXPECT_TRUE(app->WriteProfileInt("Settings", "TimeSeriesMiddleGraphLeftYAxis", 5));
    // This axis defaults to 3, so reading back 0 proves that a stored zero is not taken for a
    // missing entry.
    EXPECT_TRUE(app->WriteProfileInt("Settings", "TimeSeriesBottomGraphLeftYAxis", 0));
    app->CompleteStartup();
    app->ExitInstance();
  }
  auto app = Start({});
  const CRecentFileList& recent = *app->GetRecentFileList();
  ASSERT_EQ(recent.GetCount(), 8u);
  EXPECT_EQ(recent.GetEntry(0), "/d/site9.aeolyx");
  EXPECT_EQ(recent.GetEntry(7), "/d/site2.aeolyx");
  EXPECT_EQ(app->GetDecimalsHWS(), 5);
  EXPECT_FALSE(app->GetTwoStepSaveProcess());  // only 1 counts as true
  EXPECT_FALSE(app->GetAddEWADColumn());
  // NaN compares unequal to everything, itself included, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(app->GetUndoStorageLimitRAMInMB()));
  EXPECT_FLOAT_EQ(app->GetUndoStorageLimitDiskInMB(), 12.5f);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(app->GetIgnoreLTALTDataBeforeDate()), "2015-03-04T00:00");
  EXPECT_EQ(app->GetSDRLocation(), "/opt/nrg/sdr");
  EXPECT_EQ(app->GetFavoriteFlagsFolder(), "/shared/flags");
  EXPECT_EQ(app->GetUserName(), "ana");
  // The time-series axes: each from its own key, untouched ones at their defaults.
  EXPECT_EQ(app->GetTimeSeriesTopGraphLeftYAxis(), 0);
  EXPECT_EQ(app->GetTimeSeriesTopGraphRightYAxis(), 6);
  EXPECT_EQ(app->GetTimeSeriesMiddleGraphLeftYAxis(), 5);
  EXPECT_EQ(app->GetTimeSeriesMiddleGraphRightYAxis(), 0);
  EXPECT_EQ(app->GetTimeSeriesBottomGraphLeftYAxis(), 0);
  EXPECT_EQ(app->GetTimeSeriesBottomGraphRightYAxis(), 0);
}

TEST_F(AeolyteAppTest, EmptyProfileGivesTheDefaults) {
  auto app = Start({});
  EXPECT_EQ(app->GetProductName(), "Aeolyte");
  EXPECT_EQ(app->GetCompanyName(), "ZK Zuderuveve");
  EXPECT_EQ(app->GetFileCreatorInfo().strVersion, "5.2.14");
  EXPECT_EQ(app->GetReleaseDateText(), "May 6, 2024");
  EXPECT_EQ(app->GetDefaultSAMSpeed(), 0);
  EXPECT_EQ(app->GetDefaultSAMSpeedSD(), 3);
  EXPECT_TRUE(app->GetAddEWADColumn());
  EXPECT_FLOAT_EQ(app->GetUndoStorageLimitRAMInMB(), 500.0f);
  EXPECT_FLOAT_EQ(app->GetDownsampleMinDataCoverageGreaterThan1Month(), 90.0f);
  EXPECT_EQ(app->GetDecimalsTI(), 4);
  EXPECT_EQ(app->GetColorSpeedRatioUpper(), 7735100u);
  EXPECT_EQ(app->GetDefaultWindRoseDirectionSectors(), 16);
  EXPECT_EQ(app->GetTimeSeriesBottomGraphLeftYAxis(), 3);
  EXPECT_EQ(app->GetTimeSeriesTopGraphLeftYAxis(), 0);
  EXPECT_TRUE(app->GetSectorLabelSettings().m_bUseCompassPoints);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(app->GetIgnoreLTALTDataBeforeDate()), "2002-01-01T00:00");
  // Default folders hang below the user's data folder, in the subfolder that GetDataFolderName
  // names after the product.
  EXPECT_EQ(app->GetFavoriteFlagRulesFolder(), m_sFolder + "data/Aeolyte/Favorites/FlagRules");
  EXPECT_EQ(app->GetNECLocation(), m_sFolder + "data/Aeolyte/NRG/Aeolyte.nec");
  EXPECT_FALSE(app->GetUserName().empty());
  // "unknown" is the last resort, after the profile's "UserName" and the log-on name. The test
  // thus needs an account whose log-on name can be found.
  EXPECT_NE(app->GetUserName(), "unknown");
}

TEST_F(AeolyteAppTest, ConverterProgramsAreOnlyThoseTheUserSet) {
  auto app = Start({});
  EXPECT_EQ(app->GetSDRLocation(), "");
  EXPECT_EQ(app->GetSymPROLocation(), "");
  EXPECT_EQ(app->GetZPH2CSVLocation(), "");
  aeolyx_engine_lib::CTextFileReadSettings settings;
  app->SetConverterDefaults(settings);
  // The rule must also hold for settings the application fills in for an import, whatever file
  // types they list: a path here would name a program the user never chose.
  for (const auto& [fileType, converter] : settings.m_mapExternalExecutables) {
    EXPECT_EQ(converter.m_sExecutablePath, "") << fileType;
  }
}

// Only a stored 1 (or nothing) asks before a flagging window cancels.
TEST_F(AeolyteAppTest, ConfirmCancelInFlagWindowsIsOnUnlessStoredOtherwise) {
  auto app = Start({});
  EXPECT_TRUE(app->GetConfirmCancelInFlagWindows()) << "empty profile";
  // The 2 separates "equal to 1" from "not zero": it must read as off.
  for (const auto& [stored, expected] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
    ASSERT_TRUE(app->WriteProfileInt("Settings", "ConfirmCancelInFlagWindows", stored));
    EXPECT_EQ(app->GetConfirmCancelInFlagWindows(), expected) << stored;
  }
  app->SetConfirmCancelInFlagWindows(true);
  // The default of -1 shows that the setter really wrote an entry, since a missing one would also
  // read as on through the getter.
  EXPECT_EQ(app->ReadProfileInt("Settings", "ConfirmCancelInFlagWindows", -1), 1);
  app->SetConfirmCancelInFlagWindows(false);
  EXPECT_EQ(app->ReadProfileInt("Settings", "ConfirmCancelInFlagWindows", -1), 0);
}

TEST_F(AeolyteAppTest, ColocationThresholdIsReadOnce) {
  auto app = Start({});
  // Has to be stored before the getter is first called, because that call fixes the value for the
  // life of this object. The later 4 reaches the profile but not the answer.
  ASSERT_TRUE(app->WriteProfileString("Settings", "ColocationThresholdInMetres", "2.5"));
  EXPECT_FLOAT_EQ(app->GetColocationThresholdInMetres(), 2.5f);
  ASSERT_TRUE(app->WriteProfileString("Settings", "ColocationThresholdInMetres", "4"));
  EXPECT_FLOAT_EQ(app->GetColocationThresholdInMetres(), 2.5f);
}

TEST_F(AeolyteAppTest, AnswersTheEngineWithTheShellsTexts) {
  auto app = Start({});
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // The pointer is converted to the interface type before the comparison, so the two match even
  // though the interface is one of several bases.
  EXPECT_EQ(&preferences, app.get());
  EXPECT_EQ(preferences.TranslateMessage("ERROR_EXPORT_UNKNOWN"), "File export failed due to unknown error.");
  // A key the catalogue lacks comes back unchanged, so the user sees the key instead of an empty
  // message.
  EXPECT_EQ(preferences.TranslateMessage("ERROR_NOT_LISTED"), "ERROR_NOT_LISTED");
  EXPECT_EQ(preferences.GetTaskOutcomeName(aeolyx_engine_lib::RESULT_STATUS_CANCELLED), "cancelled");
  EXPECT_EQ(preferences.GetProfileMethodName(3), "Aggregate profile - MoMM");
  EXPECT_EQ(preferences.GetProfileMethodName(9), "<unknown>");
  EXPECT_EQ(preferences.GetWeibullFitAlgorithmName(0), "");
  EXPECT_EQ(preferences.GetIECEditionName(0), "2nd edition (1999)");
  EXPECT_EQ(preferences.GetShearLawName(1), "Power law");
  // The destructor takes the object out as the engine's preferences. The reference obtained above
  // dangles from here on, so the next lines ask for a new one.
  app.reset();
  EXPECT_NE(&aeolyx_engine_lib::GetUserPreferences(), nullptr);
  // The application answers 0 on an empty profile, so 3 shows that another object, the engine's
  // fallback, is answering now.
  EXPECT_EQ(aeolyx_engine_lib::GetUserPreferences().GetDefaultSAMSpeed(), 3);
}

}  // namespace
