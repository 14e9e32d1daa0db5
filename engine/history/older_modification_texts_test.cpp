/*
 * Checks the wording of older records from packed bytes to finished text. Small helpers write a
 * block as an older workbook would hold it, and the tests compare the summary and detailed forms
 * with whole expected strings, so a changed space or line break fails. Further tests cover blocks
 * that cannot be read, column and flag numbers the dataset lacks, and the record's own append
 * sentence. The last one saves records through the current revision form and expects the same
 * texts after loading them again.
 */
#include "engine/history/older_modification_texts.h"

#include <cereal/archives/binary.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_phrases.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/history/history_test_helpers.h"
#include "engine/history/modification_kind_names.h"
#include "engine/history/older_record_test_writer.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

namespace lfo = LegacyFileOpen;
using lfo::testing::CLegacyWriter;
using namespace older_records;

// Each row is one record with both expected texts. Odd spacing in them is deliberate: an empty
// name or column list leaves the surrounding spaces in place, as in "Applied  to all or part of".
TEST(OlderModificationTextsTest, EachDescribedKindInBothForms) {
  // Kept for the whole test, because sector labels are styled by the user preferences at the
  // moment a text is made.
  const testing::CHistoryTestPreferences preferences;
  // Made by the same function that words the periods, so these cases check where an interval
  // appears and not how its dates are formatted.
  const std::string interval = lfo::DescribeLegacyInterval(kFirst, kSecond);
  // Shared by the feet and metres cases, which differ in heights and unit but not in the settings
  // paragraphs. Temperature is off, so it has no heading here.
  const std::string speedSettings =
      "Speed settings:\n  Shear profile: power law\n  Use parameter calculated in every time step when possible, "
      "with lookup table as backup\n\n\nSpeed SD settings:\n\n\nDirection settings:\n\n\n";
  // Target 1 is the second of three datasets, so the reference list is expected to hold Mast 1 and
  // Mast 3 and to skip the one between them.
  SReconstruction across;
  across.method = 4;
  across.target = 1;
  across.datasets = {{5}, {0}, {4}};
  // Copied after `across` is filled, so the algorithm number is the sole difference. 12 matches no
  // method, and the expected texts lose just the algorithm words.
  SReconstruction unnamedMethod = across;
  unnamedMethod.method = 12;
  // Index 3 lies past the end of the dataset list. Both forms are then expected to give the same
  // short sentence without column names.
  SReconstruction outsideTarget;
  outsideTarget.target = 3;
  outsideTarget.limited = false;
  // Naming the same-height flag 'Other' makes the three flags equal, which collapses them into one
  // line. With Markov off, its clause disappears from both forms.
  SReconstruction oneFlag;
  oneFlag.sameHeight = "Other";
  oneFlag.markov = 0;
  oneFlag.limited = false;
  // Several rows can be worked out by hand. The monthly scales rise by 0.25 from 1, so December,
  // eleven steps on, is 3.75. The tower pair of columns 0 and 5 counts five columns, the speed
  // with its three related columns and the direction. The special adjustment on 4, 0 and 4 names
  // two columns in the summary but keeps three lines in detail.
  const struct {
    const char* name;
    lfo::CLegacyDataModification record;
    std::string summary;
    std::string detailed;
  } cases[] = {
      {"import", Record(1100, CLegacyWriter().Put(std::uint16_t{0}).Text("mast.csv").Bytes()),
       "Imported file: 'mast.csv'", "Imported file: 'mast.csv'"},
      {"append of no file", Record(1117, Files({})), "Appended 0 files", "Appended 0 files"},
      {"append of one file", Record(1117, Files({"b.csv"})), "Appended 'b.csv'", "Appended 'b.csv'"},
      {"append of two files", Record(1117, Files({"b.csv", "c.csv"})), "Appended 2 files", "Appended 2 files"},
      {"reconstruction within the dataset", Record(1102, Reconstruction({})),
       "Reconstructed 'Spd 80' and 'Spd 60' using Markov algorithm when necessary in interval " + interval,
       "Reconstructed 'Spd 80' and 'Spd 60', using Markov algorithm when necessary\n\n in interval " + interval +
           "\n\nShear profile: power law\nReplace segments flagged to exclude: false\nFlag segments synthesized:\n"
           "  using sensors at the same height with 'Same'\n  using sensors at different heights with 'Other'\n"
           "  using the Markov algorithm with 'Other'\n"},
      {"reconstruction with one flag", Record(1102, Reconstruction(oneFlag)), "Reconstructed 'Spd 80' and 'Spd 60'",
       "Reconstructed 'Spd 80' and 'Spd 60'\n\nShear profile: power law\nReplace segments flagged to exclude: "
       "false\nFlag synthesized segments with 'Other'\n"},
      {"reconstruction of a target outside the list", Record(1102, Reconstruction(outsideTarget)),
       "Reconstructed  using Markov algorithm when necessary", "Reconstructed  using Markov algorithm when necessary"},
      {"reconstruction across datasets", Record(1102, Reconstruction(across)),
       "Reconstructed across datasets using the 'SpeedSort' algorithm in interval " + interval,
       "Reconstructed across 3 datasets using the 'SpeedSort' algorithm\nDatasets used as possible reference "
       "data:\n  Mast 1\n  Mast 3\n\nSubdivide into 12 direction sectors\nApply cutoff wind speed of 3.25 m/s\n"
       "Minimum R2 of 0.800\n\nShear profile for reconstruction within each dataset: power law\nExtend periods of "
       "record: true\nReplace segments flagged to exclude: false\nFlag segments synthesized:\n  using other "
       "datasets as reference with 'Other'\n  using sensors in the same dataset at the same height with 'Same'\n"
       "  using sensors in the same dataset at different heights with 'Other'\n"},
      {"reconstruction by a method without a name", Record(1102, Reconstruction(unnamedMethod)),
       "Reconstructed across datasets in interval " + interval,
       "Reconstructed across 3 datasets\nDatasets used as possible reference data:\n  Mast 1\n  Mast 3\n\n"
       "Subdivide into 12 direction sectors\nApply cutoff wind speed of 3.25 m/s\nMinimum R2 of 0.800\n\n"
       "Shear profile for reconstruction within each dataset: power law\nExtend periods of record: true\n"
       "Replace segments flagged to exclude: false\nFlag segments synthesized:\n  using other datasets as "
       "reference with 'Other'\n  using sensors in the same dataset at the same height with 'Same'\n  using "
       "sensors in the same dataset at different heights with 'Other'\n"},
      {"extrapolation in feet, flag 4 named", Record(1103, Extrapolation({80.0F, 100.0F}), OlderDataset(1)),
       "Extrapolated speed and direction to 80 and 100ft",
       "Extrapolated speed and direction to 80 and 100ft\n\n" + speedSettings + "Flag synthetic data with 'Synthetic'\n"},
      {"extrapolation in metres", Record(1103, Extrapolation({32.5F})), "Extrapolated speed and direction to 32.5m",
       "Extrapolated speed and direction to 32.5m\n\n" + speedSettings + "Flag synthetic data with 'Synthetic'\n"},
      {"constant scale and offset", Record(1105, ScaleAndOffset(0, {4, 0}, false)),
       "Applied an offset of -0.2 and a scale of 1.05 to 'Spd 80' and 'Spd 60'",
       "Applied an offset of -0.2 and a scale of 1.05 to\n  Spd 60\n  Spd 80\n\n"},
      {"scale and offset by month, no columns", Record(1105, ScaleAndOffset(1, {}, true)),
       "Applied scale and offset by month to  in interval " + interval,
       "Applied scale and offset by month to\n\n in interval " + interval +
           "\n\nScale and offset factors:\n  Month Scale Offset\n  Jan 1 0.5\n  Feb 1.25 0.5\n  Mar 1.5 0.5\n"
           "  Apr 1.75 0.5\n  May 2 0.5\n  Jun 2.25 0.5\n  Jul 2.5 0.5\n  Aug 2.75 0.5\n  Sep 3 0.5\n"
           "  Oct 3.25 0.5\n  Nov 3.5 0.5\n  Dec 3.75 0.5\n"},
      // The float's own precision ends the eight digits.
      {"scale and offset by sector, large factors", Record(1105, ScaleAndOffset(3, {5}, false)),
       "Applied scale and offset by sector to 'Dir 78'",
       "Applied scale and offset by sector to\n  Dir 78\n\nScale and offset factors:\n  Sector Scale Offset\n"
       "  N 1,234,568 0\n  E 1,234,568 1\n  S 1,234,568 2\n  W 1,234,568 3\n"},
      {"special adjustment, one column twice", Record(1124, SpecialAdjustments(1, {4, 0, 4})),
       "Applied RM Young adjustment to all or part of 'Spd 80' and 'Spd 60'",
       "Applied RM Young adjustment to:\n\n  'Spd 60' from " + interval + "\n  'Spd 80' from " + interval +
           "\n  'Spd 60' from " + interval + "\n"},
      {"special adjustment of an unknown kind", Record(1124, SpecialAdjustments(7, {4})),
       "Applied  to all or part of 'Spd 60'", "Applied "},
      {"tower distortion with associated columns", Record(2000, TowerDistortion({{true, 0, 5}, {false, 4, 5}}, false)),
       "Corrected tower distortion in 5 columns for entire POR",
       "Corrected tower distortion in:\n  'Spd 80' and 'Dir 78' with A = 1.500 and C = 0.500\xc2\xb0\n\n for entire "
       "POR\n"},
      {"tower distortion of a speed whose deviation column is gone", Record(2000, TowerDistortion({{true, 4, 5}}, true)),
       "Corrected tower distortion in 'Spd 60' and 'Dir 78' in interval " + interval,
       "Corrected tower distortion in:\n  'Spd 60' and 'Dir 78' with A = 1.500 and C = 0.500\xc2\xb0\n\n in "
       "interval " + interval + "\n"},
      {"tower distortion, no active pair", Record(2000, TowerDistortion({{false, 0, 5}}, false)),
       "Corrected tower distortion in  for entire POR", "Corrected tower distortion in:\n\n for entire POR\n"},
  };
  // Both forms come from the same record, which also shows that describing it once leaves it fit
  // to be described again. The row's name is printed on failure, since the long strings alone are
  // hard to place.
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeLegacyModification(c.record, false), c.summary) << c.name;
    EXPECT_EQ(DescribeLegacyModification(c.record, true), c.detailed) << c.name;
  }
}

// Records come from files: what cannot be read, or names what the older
// dataset lacks, still reads as text.
TEST(OlderModificationTextsTest, UnreadableRecordsAndNumbersOutsideTheTables) {
  const testing::CHistoryTestPreferences preferences;
  // The extrapolation settings refer to flag 4, while this dataset knows just flag 3, so the
  // lookup has to fail.
  lfo::testing::SSequenceContents withoutFlag4 = OlderDataset(0);
  withoutFlag4.flags = {{3, "Icing"}};
  // Half the bytes are removed but the type stays 1105, so the describer is chosen and then fails
  // while reading the block.
  lfo::CLegacyDataModification cutShort = Record(1105, ScaleAndOffset(0, {0}, false));
  cutShort.m_acPackedData.resize(cutShort.m_acPackedData.size() / 2);
  // The block is written as kind 1100 and the record then claims 1117. The kind in the block no
  // longer agrees with the one asked for, and the read must be refused.
  lfo::CLegacyDataModification importAsAppend = Record(1100, Files({"b.csv"}));
  importAsAppend.m_nType = 1117;
  // No describer is chosen for 146, so this row reaches the fallback by the default case and not
  // by a failed read.
  lfo::CLegacyDataModification unknownKind = Record(1100, Files({"b.csv"}));
  unknownKind.m_nType = 146;
  // There are no packed bytes at all. The stored text is filled in to show that the detailed
  // fallback does not use it.
  lfo::CLegacyDataModification noBlock;
  noBlock.m_nType = 1102;
  noBlock.m_sText2 = "stored description";
  // For rows that can be read, `text` is the summary and the detailed form is not compared. Their
  // columns come out in index order: 4, 17 and -1 are named as -1, 4 and 17, and the pair of 8 and
  // 5 starts with 'Dir 78'.
  const struct {
    const char* name;
    lfo::CLegacyDataModification record;
    bool fallsBack;
    std::string text;  // the summary; for a record that falls back, the detailed text
  } cases[] = {
      // Falling back, the detailed form is the record's own sentence, not
      // the stored text.
      {"a block cut short", cutShort, true, "Applied scale and offset"},
      {"a block holding another kind", importAsAppend, true, "Appended one or more files"},
      {"a kind with no describer", unknownKind, true, "Made visible columns "},
      {"no block", noBlock, true, "Reconstructed data"},
      {"columns outside the table", Record(1105, ScaleAndOffset(0, {4, 17, -1}, false)), false,
       "Applied an offset of -0.2 and a scale of 1.05 to 'column -1', 'Spd 60' and 'column 17'"},
      {"a special adjustment of a column outside the table", Record(1124, SpecialAdjustments(0, {6})), false,
       "Applied NRG #40 TI adjustment to all or part of 'column 6'"},
      {"a tower-distortion pair outside the table", Record(2000, TowerDistortion({{true, 8, 5}}, false)), false,
       "Corrected tower distortion in 'Dir 78' and 'column 8' for entire POR"},
  };
  for (const auto& c : cases) {
    if (c.fallsBack) {
      // Compared with the name function and not a literal, so the row tests the choice of
      // fallback; the names have their own tests.
      EXPECT_EQ(DescribeLegacyModification(c.record, false), GetModificationKindName(c.record.m_nType)) << c.name;
      EXPECT_EQ(DescribeLegacyModification(c.record, true), c.text) << c.name;
    } else {
      EXPECT_EQ(DescribeLegacyModification(c.record, false), c.text) << c.name;
    }
  }
  // A flag the older dataset lacks gives no flag line.
  const std::string detailed = DescribeLegacyModification(Record(1103, Extrapolation({80.0F}), withoutFlag4), true);
  // Searches for the bare word, so neither a flag line with an empty name nor one with a guessed
  // name would pass.
  EXPECT_EQ(detailed.find("Flag"), std::string::npos) << detailed;
  // rfind from position 0 can match just at the start, which makes this a prefix test. It shows
  // that the rest of the text is still written when the flag is missing.
  EXPECT_EQ(detailed.rfind("Extrapolated speed and direction to 80m\n\nSpeed settings:", 0), 0U) << detailed;
}

// The sentence of a packed append names the files its results list,
// numbers as they stand.
TEST(OlderModificationTextsTest, PackedAppendSentenceNamesItsFiles) {
  // One or two files are named, while three or none are counted. 2015.7 is expected without
  // quotation marks because it reads as a number.
  const struct {
    std::vector<std::string> files;
    const char* sentence;
  } cases[] = {
      {{"b.csv"}, "Appended file 'b.csv'"},
      {{"b.csv", "2015.7"}, "Appended files 'b.csv' and 2015.7"},
      {{"a", "b", "c"}, "Appended 3 files"},
      {{}, "Appended 0 files"},
  };
  for (const auto& c : cases) {
    // The settings name other files: the sentence takes the results'.
    CLegacyWriter w;
    // The block is written by hand in reading order: kind, settings, results, dataset. The kind
    // must be the same 1117 that the record is given below.
    w.I32(6).I32(1117).Byte(0).Raw(Files({"settings.csv"}));
    // The count precedes the entries and must equal the number the loop writes, or the dataset
    // after them would be read from the wrong place.
    w.Put(std::uint16_t{0}).I32(static_cast<std::int32_t>(c.files.size()));
    for (const std::string& file : c.files) {
      w.Put(std::uint16_t{0}).Text(file).I32(1).Text("").I32(0).Text("").I32(10);
    }
    // The dataset closes the block; without it the block would be cut short.
    w.Raw(lfo::testing::SequenceBytes(OlderDataset(0)));
    lfo::CLegacyDataModification record;
    record.m_nType = 1117;
    // Held in a variable so that begin() and end() belong to one string; two separate calls could
    // give iterators into different temporaries.
    const std::string bytes = w.Bytes();
    record.m_acPackedData.assign(bytes.begin(), bytes.end());
    // Asks the record directly. DescribeLegacyModification would use its own append describer,
    // which takes the settings' list and would name 'settings.csv'.
    EXPECT_EQ(record.GetDescription(), c.sentence);
  }
}

// The older records stay in the workbook's current form and tell the same
// history after a save and a reopening.
TEST(OlderModificationTextsTest, SameTextsAfterTheRecordIsSavedInTheCurrentForm) {
  const testing::CHistoryTestPreferences preferences;
  // Three kinds with different settings and results go through the conversion, the extrapolation
  // with a dataset in feet so that the unit has to survive as well.
  for (const auto& record : {Record(1102, Reconstruction({})), Record(2000, TowerDistortion({{true, 0, 5}}, true)),
                             Record(1103, Extrapolation({80.0F}), OlderDataset(1))}) {
    const CRevision revision = RevisionFromLegacyModification(record, {});
    std::stringstream stream;
    {
      // The inner scope destroys the archive before the stream is read, as cereal guarantees
      // complete output just from that point.
      cereal::BinaryOutputArchive ar(stream);
      revision.save(ar);
    }
    // Starts from a default revision, so whatever the texts need has to come from the stream.
    CRevision reopened;
    {
      cereal::BinaryInputArchive ar(stream);
      reopened.load(ar);
    }
    const auto back = LegacyModificationFromRevision(reopened, {});
    for (const bool detailed : {false, true}) {
      const std::string text = DescribeLegacyModification(record, detailed);
      // Guards the comparison below: if neither record could be read, both summaries would fall
      // back to the kind's name and agree without proving anything.
      EXPECT_NE(text, GetModificationKindName(record.m_nType));
      EXPECT_EQ(DescribeLegacyModification(back, detailed), text);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
