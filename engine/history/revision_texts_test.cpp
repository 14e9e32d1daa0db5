// Revisions in words through their snapshots' bytes: every way a revision
// can fail to restore reads as its kind's name, and the kinds whose text
// needs no describer of their own.
#include "engine/history/revision_texts.h"

#include <gtest/gtest.h>

#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/modifications/mod_settings_text_file_read.h"
#include "engine/model/modifications/revision.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/foundation/streams/packed_bytes.h"
#include "engine/history/history_test_helpers.h"
#include "engine/history/correction_texts.h"
#include "engine/history/modification_kind_names.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using utilities::CPackedBytes;

// Fills in the kind and the settings snapshot only. Tests of kinds that also read a frame or
// results must add those snapshots themselves.
CRevision RevisionOf(const IModSettings& settings) {
  CRevision revision;
  revision.m_iSettingsKind = settings.GetKind();
  revision.m_abSettingsSnapshot = WriteSnapshot(settings);
  return revision;
}

// A rename from an empty name stands for a new flag, which is why the sound revision reads "Added
// flag 'Icing'".
CModSettingsAddRemoveModifyFlags AddedFlag() {
  CModSettingsAddRemoveModifyFlags settings;
  settings.m_modification.m_aRenames = {{"", "Icing"}};
  return settings;
}

// Each revision is spoiled in one way and must read as its kind's name in both forms, with no
// exception and no half-built text.
TEST(RevisionTexts, RevisionsThatDoNotRestoreReadAsTheirKindsName) {
  testing::CHistoryTestPreferences preferences;
  CRevision missing = RevisionOf(AddedFlag());
  missing.m_abSettingsSnapshot.clear();
  CRevision damaged = RevisionOf(AddedFlag());
  // Half of the bytes are kept, so the snapshot is not empty and passes the first check; it is the
  // restore itself that must notice the cut.
  damaged.m_abSettingsSnapshot.resize(damaged.m_abSettingsSnapshot.size() / 2);
  CRevision otherKind = RevisionOf(CModSettingsFlagIcingEvents());
  // The bytes were written by the icing settings, but the kind makes the registry create flag
  // settings. Loading one class's bytes into the other has to fail.
  otherKind.m_iSettingsKind = MOD_KIND_ADD_REMOVE_MODIFY_FLAGS;
  CRevision older = RevisionOf(AddedFlag());
  // These bytes are a settings snapshot, not an older record, so they do not read back as the
  // revision's kind. The settings snapshot beside them is whole, which shows that holding a record
  // is enough to stop the restore.
  older.m_pOlderRecord = std::make_unique<std::vector<std::uint8_t>>(older.m_abSettingsSnapshot);
  CRevision unknown = RevisionOf(AddedFlag());
  // The fallback name carries the number itself, so the expected text repeats it.
  unknown.m_iSettingsKind = 100021;
  CRevision olderKind = RevisionOf(AddedFlag());
  // Another number that shares the name "Flag modification". Its settings bytes are sound, yet the
  // expected text is the name and not "Added flag 'Icing'".
  olderKind.m_iSettingsKind = 306;
  CRevision importWithoutSnapshot;
  importWithoutSnapshot.m_iSettingsKind = MOD_KIND_TEXT_FILE_READ;
  CModSettingsAppendExistingDataframe appendSettings;
  appendSettings.m_idDataset = "Mast";
  // The settings restore and name the dataset, but the results snapshot is left empty. The
  // expected text is the kind's name and not a sentence without files.
  CRevision appendWithoutResults = RevisionOf(appendSettings);

  // Holds pointers to the revisions above, so these must stay in scope until the loop has ended.
  const struct {
    const char* m_sCase;
    const CRevision* m_pRevision;
    const char* m_sText;
  } cases[] = {
      {"missing snapshot", &missing, "Flag modification"},
      {"damaged snapshot", &damaged, "Flag modification"},
      {"snapshot of another kind", &otherKind, "Flag modification"},
      {"older record", &older, "Flag modification"},
      {"unknown kind", &unknown, "Unknown modification (type 100021)"},
      {"kind of older versions", &olderKind, "Flag modification"},
      {"import without settings", &importWithoutSnapshot, "Open text file"},
      {"append without results", &appendWithoutResults, "Appended to database dataset"},
  };
  for (const auto& entry : cases) {
    for (const bool detailed : {false, true}) {
      // The case name is followed by 0 or 1 for the form, so a failure shows which of the two
      // calls went wrong.
      EXPECT_EQ(DescribeRevision(*entry.m_pRevision, detailed), entry.m_sText) << entry.m_sCase << detailed;
    }
  }
  // The control: the same settings without damage give their own text, so the names expected above
  // come from the damage and not from a kind that has no text.
  EXPECT_EQ(DescribeRevision(RevisionOf(AddedFlag()), false), "Added flag 'Icing'") << "the sound revision";
}

// Covers texts built in DescribeRevision or its helpers. The first four cases read the same in
// both forms; only the append differs, with a count and a list of files in detail.
TEST(RevisionTexts, KindsWithTextsOfTheirOwn) {
  testing::CHistoryTestPreferences preferences;
  CModSettingsTextFileRead import;
  import.m_textFileReadSettings.m_sFilePath = "C:\\data\\mast1.txt";
  CModSettingsAppendExistingDataframe appendSettings;
  appendSettings.m_idDataset = "Mast";
  CRevision append = RevisionOf(appendSettings);
  CModResultsAppendFiles results;
  // Given as a full path, while both expected texts show the file name alone.
  results.m_aFileResults.emplace_back("/data/june.csv");
  append.m_abResultsSnapshot = WriteSnapshot(results);
  // Set together with the snapshot, so that the revision states which type of results its bytes
  // hold.
  append.m_iResultsType = results.GetResultsType();

  // Revisions are held by value here, because most come from temporaries. The append revision is
  // moved in and must not be used after the table.
  const struct {
    const char* m_sCase;
    CRevision m_revision;
    const char* m_sLine;
    const char* m_sDetailed;
  } cases[] = {
      {"import", RevisionOf(import), "Imported file 'mast1.txt'", "Imported file 'mast1.txt'"},
      {"flag rules", RevisionOf(*CreateModSettings(MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES)), "Flag rule modification",
       "Flag rule modification"},
      {"icing, observed", RevisionOf(CModSettingsFlagIcingEvents(CModSettingsFlagIcingEvents::OBSERVED)),
       "Flagged icing events as the observed dataset", "Flagged icing events as the observed dataset"},
      {"icing, reference", RevisionOf(CModSettingsFlagIcingEvents(CModSettingsFlagIcingEvents::REFERENCE)),
       "Flagged icing events as the reference dataset", "Flagged icing events as the reference dataset"},
      {"append to a dataset", std::move(append), "Appended 'june.csv' to dataset 'Mast'",
       "Appended 1 files to dataset 'Mast'\r\n\r\n* june.csv"},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(DescribeRevision(entry.m_revision, false), entry.m_sLine) << entry.m_sCase;
    EXPECT_EQ(DescribeRevision(entry.m_revision, true), entry.m_sDetailed) << entry.m_sCase;
  }
}

// Runs each kind three times: with a sound frame snapshot, with none, and with one cut in half.
// Only the first may give a text of its own.
TEST(RevisionTexts, KindsThatReadTheFrameNeedItsSnapshot) {
  testing::CHistoryTestPreferences preferences;
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  testing::AddColumn(frame, "WS", 3, 1, 80.0f);
  CModSettingsCalibration calibration;
  calibration.m_mapNewHistories["WS"].AddEvent(CCalibrationEvent(), testing::At("2020-01-01T00:00:00"));
  CModSettingsShearModel shear;
  shear.m_shearModel.InitialiseForDataFrame(frame);
  CModSettingsVerticalExtrapolation extrapolation;
  extrapolation.requested_heights = {100.0f};
  // The list is built in a lambda called on the spot because unique_ptr cannot be copied out of an
  // initializer list, and this way the vector can still be const. Settings filled in above are
  // cloned; the others are used with their defaults.
  const std::vector<std::unique_ptr<IModSettings>> kinds = [&] {
    std::vector<std::unique_ptr<IModSettings>> settings;
    settings.push_back(std::make_unique<CModSettingsSpecialAdjustments>());
    settings.push_back(std::make_unique<CModSettingsCorrectTowerDistortion>());
    settings.push_back(calibration.Clone());
    settings.push_back(extrapolation.Clone());
    settings.push_back(std::make_unique<CModSettingsReconstruction>());
    settings.push_back(shear.Clone());
    return settings;
  }();
  // Results without columns are enough: extrapolation requires a results snapshot that is not
  // empty, and the other kinds listed here do not read it.
  const CModResultsNewDataColumns newColumns;
  for (const auto& settings : kinds) {
    const std::string name = GetModificationKindName(settings->GetKind());
    SCOPED_TRACE(name);
    CRevision sound = RevisionOf(*settings);
    sound.m_frameSnapshot = CPackedBytes(WriteSnapshot(frame, false));
    sound.m_abResultsSnapshot = WriteSnapshot(newColumns);
    sound.m_iResultsType = newColumns.GetResultsType();
    // The detailed form is asked because a shear model whose layer names are unchanged reads just
    // "Modified shear model" in short, while in detail both models are written out.
    EXPECT_NE(DescribeRevision(sound, true), name) << "restored, the revision has its own text";

    // Has sound settings but no frame snapshot, so RestoreFrameBefore returns null before it tries
    // to restore anything.
    CRevision missing = RevisionOf(*settings);
    std::vector<std::uint8_t> cut = WriteSnapshot(frame, false);
    cut.resize(cut.size() / 2);
    CRevision damaged = RevisionOf(*settings);
    damaged.m_frameSnapshot = CPackedBytes(std::move(cut));
    for (const CRevision* pRevision : {&missing, &damaged}) {
      EXPECT_EQ(DescribeRevision(*pRevision, false), name);
      EXPECT_EQ(DescribeRevision(*pRevision, true), name);
    }
  }
}

// The texts keep the frames they restored: a revision whose layout differs
// from the one kept reads its own, and a revision barred from restoring
// reads as its kind's name even when its frame was kept before.
TEST(RevisionTexts, EachLayoutReadsAsItsOwnFrame) {
  testing::CHistoryTestPreferences preferences;
  CDataFrame both;
  testing::SetGrid(both, "2020-01-01T00:00", testing::kTenMinutes, 6);
  testing::AddColumn(both, "WS", 3, 1, 80.0f);
  testing::AddColumn(both, "WS60", 3, 1, 60.0f);
  // The same grid with one column fewer, so the two snapshots differ by their layout alone.
  CDataFrame one;
  testing::SetGrid(one, "2020-01-01T00:00", testing::kTenMinutes, 6);
  testing::AddColumn(one, "WS", 3, 1, 80.0f);
  CModSettingsCalibration calibration;
  for (const char* id : {"WS", "WS60"}) {
    CCalibrationEvent event;
    // Order matters: the event goes into the original history with its default scale, and is then
    // scaled to 1.05 for the new one, so both columns have a change to tell.
    calibration.m_mapOriginalHistories[id].AddEvent(event, testing::At("2020-01-01T00:00:00"));
    event.m_fScale = 1.05f;
    calibration.m_mapNewHistories[id].AddEvent(event, testing::At("2020-01-01T00:00:00"));
  }
  // The settings are the same in every revision made here, so a difference between the texts can
  // come only from the frame.
  const auto revisionOver = [&](const CDataFrame& frame) {
    CRevision revision = RevisionOf(calibration);
    revision.m_frameSnapshot = CPackedBytes(WriteSnapshot(frame, false));
    return revision;
  };
  const CRevision overBoth = revisionOver(both);
  const CRevision overOne = revisionOver(one);
  CRevision barred = revisionOver(one);
  // Carries the same frame bytes as overOne, which are already kept when this revision is read.
  // The kind's name can result only if the bar is checked before the kept frames are searched.
  barred.m_bNoRestore = true;
  const std::string textOfBoth = DescribeCalibrationChange(both, calibration, false);
  const std::string textOfOne = DescribeCalibrationChange(one, calibration, false);
  // If both texts were equal, a mix-up of the frames would pass unnoticed, so the test stops here
  // in that case.
  ASSERT_NE(textOfBoth, textOfOne);
  struct SCase {
    const CRevision* pRevision;
    std::string text;
  };
  // The order drives the kept list. Starting from an empty list, the first two cases restore and
  // leave it as [one, both]; the third finds "both" in second place and moves it to the front; the
  // fourth finds "one" the same way. The barred revision comes last, when its frame is sure to
  // have been kept.
  const std::vector<SCase> cases{{&overBoth, textOfBoth}, {&overOne, textOfOne}, {&overBoth, textOfBoth},
                                 {&overOne, textOfOne},   {&barred, GetModificationKindName(calibration.GetKind())}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(DescribeRevision(*cases[i].pRevision, false), cases[i].text) << i;
  }
}

// Stored numbers that pick texts (methods, adjustments, actions, lookup
// kinds) come from files: each kind's snapshot with every byte in turn set
// to the largest and to a small value, and cut short, still reads as a
// text or as its kind's name, without reading past a table (sanitized).
TEST(RevisionTexts, DamagedSnapshotsOfEveryKindAreDescribedOrNamed) {
  testing::CHistoryTestPreferences preferences;
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  testing::AddColumn(frame, "WS", 3, 1, 80.0f);
  // Packed once outside the loops: each revision carries the same frame bytes, so the frame can be
  // restored once and found again for the many revisions that follow.
  const CPackedBytes frameBytes(WriteSnapshot(frame, false));
  // Walks the numbers from the first kind to the last. Numbers in between that belong to no kind
  // are skipped, so a kind added within this range is tested without a change here.
  for (std::int32_t kind = MOD_KIND_EXECUTE_FLAG_RULES; kind <= MOD_KIND_FLAG_SEGMENTS; ++kind) {
    if (FindModificationKind(kind) == nullptr) {
      continue;
    }
    const std::unique_ptr<IModSettings> settings = CreateModSettings(kind);
    ASSERT_NE(settings, nullptr) << kind;
    const std::vector<std::uint8_t> sound = WriteSnapshot(*settings);
    // Two values in two forms make four descriptions for each byte, so the running time grows with
    // the size of the default snapshots.
    for (std::size_t i = 0; i < sound.size(); ++i) {
      for (const std::uint8_t value : {std::uint8_t{0xFF}, std::uint8_t{0x07}}) {
        CRevision revision;
        revision.m_iSettingsKind = kind;
        revision.m_abSettingsSnapshot = sound;
        // Each round starts from a fresh copy, so one byte at most differs from the sound snapshot
        // and a failure points at that byte.
        revision.m_abSettingsSnapshot[i] = value;
        revision.m_frameSnapshot = frameBytes;
        for (const bool detailed : {false, true}) {
          // The text itself is not compared: some changed bytes still load as valid settings and
          // are described, others are refused and named.
          EXPECT_NO_THROW(DescribeRevision(revision, detailed)) << kind << " byte " << i;
        }
      }
    }
    CRevision cut;
    cut.m_iSettingsKind = kind;
    // Keeps the first third, rounded down: 10 bytes leave 3. A snapshot of fewer than three bytes
    // becomes empty, which must give the kind's name as well.
    cut.m_abSettingsSnapshot.assign(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(sound.size() / 3));
    EXPECT_EQ(DescribeRevision(cut, true), GetModificationKindName(kind)) << kind;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
