// Reconstructions in words: MCP-based, pattern-based and both, their
// singular and plural counts, unused algorithms, flags that differ only in
// letter case, and the line break that only the MCP one-liner ends with.
#include "engine/history/reconstruction_texts.h"

#include <gtest/gtest.h>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/history/history_test_helpers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using testing::Range;

// Each test starts from settings that describe a pattern-based reconstruction and changes them
// step by step. Later expectations in a test therefore depend on the assignments above them, and
// moving a block can change its result.
class ReconstructionTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // 144 steps of ten minutes make one full day, so the interval of twelve hours used below lies
    // inside the grid.
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 144);
    for (const char* id : {"Spd 80", "Spd 60", "Dir 78", "7"}) {
      testing::AddColumn(m_frame, id, 3, 1, 80.0f);
    }
    m_settings.m_idDataset = "Mast";
    // "Gone" has no column in the frame. It must drop out of names and counts, which is why the
    // texts below say one data column and not two.
    m_settings.m_asColumnsToReconstruct = {"Spd 80", "Gone"};
    m_settings.m_asPatternReferenceColumns = {"Spd 60", "Dir 78", "7"};
  }
  // Uses the lookup without a null check, so it may only be called with an id that SetUp added.
  std::string Label(const char* id) const { return m_frame.FindColumnByID(id)->GetLabel(false); }
  void MakeMCPBased() {
    // Turns the pattern part off, so that the MCP part is tested alone until a mechanism is set
    // again.
    m_settings.m_eMechanism = EReconstructionMechanism::UNKNOWN;
    // The third key belongs to the dataset being filled, "Mast", and must not be counted as a
    // reference: three keys give "2 reference data columns".
    m_settings.m_akMCPReferenceColumns = {TriKey("Ref", "", "WS100"), TriKey("Ref", "", "WS80"),
                                          TriKey("Mast", "", "Spd 60")};
    m_settings.m_aMetadata.resize(2);
    m_settings.m_aMetadata[0].m_sDatasetID = "Ref";
    m_settings.m_aMetadata[0].m_sNickname = "ERA5";
    // The filled dataset's own entry, left without a nickname; the one-liner must name only
    // 'ERA5'.
    m_settings.m_aMetadata[1].m_sDatasetID = "Mast";
  }

  // Declared ahead of the frame and the settings, so it is constructed before them and destroyed
  // after them.
  testing::CHistoryTestPreferences m_preferences;
  CDataFrame m_frame;
  CModSettingsReconstruction m_settings;
};

TEST_F(ReconstructionTexts, PatternBased) {
  // Rests on the defaults of the settings: a pattern-based mechanism without Markov, and no date
  // range.
  EXPECT_EQ(DescribeReconstruction(m_frame, m_settings, false),
            "Reconstructed data column '" + Label("Spd 80") + "' using pattern-based mechanism.");
  m_settings.m_eMechanism = EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  const CDateRange range = Range("2020-01-01T00:00:00", "2020-01-01T12:00:00");
  m_settings.m_dateRange = COptionalDateRange(range);
  // Computed with the function the code itself calls, so the test checks where the interval stands
  // in the text and not how it is formatted.
  const std::string interval = date_time_functions::GetTimeSpanText(range, true, false, false);
  EXPECT_EQ(DescribeReconstruction(m_frame, m_settings, false),
            "Reconstructed data column '" + Label("Spd 80") +
                "' using pattern-based mechanism, using Markov algorithm when necessary, in interval " + interval +
                ".");
  m_settings.m_bFlagReconstructedData = true;
  // Three spellings of one flag must give the single line, in the spelling of this first one.
  m_settings.m_idFlagWithinDataset = "Synth";
  m_settings.m_idFlagWithinDataset2 = "SYNTH";
  m_settings.m_idFlagMarkov = "synth";
  m_settings.m_bReplaceFlaggedData = false;
  EXPECT_EQ(DescribeReconstruction(m_frame, m_settings, true),
            "Reconstructed 1 data column:\n  " + Label("Spd 80") +
                "\n\nwith pattern-based reconstruction mechanism using 3 data columns to characterize patterns:\n  " +
                Label("Spd 60") + "\n  " + Label("Dir 78") + "\n  " + Label("7") +
                "\n\nReconstructed in the interval " + interval +
                "\n\nalso used Markov algorithm when necessary.\n\nReplace segments flagged to exclude: no\n"
                "Flag synthesized segments with 'Synth'\n");
  // One differing flag is enough for the list, in which each flag keeps its own spelling.
  m_settings.m_idFlagMarkov = "Markov";
  EXPECT_TRUE(DescribeReconstruction(m_frame, m_settings, true)
                  .ends_with("Flag segments synthesized:\n  using sensors at the same height with 'Synth'\n"
                             "  using sensors at different heights with 'SYNTH'\n"
                             "  using the Markov algorithm with 'Markov'\n"));
  // With neither references nor a pattern mechanism there is nothing to tell, although targets,
  // interval and flags are still set.
  m_settings.m_eMechanism = EReconstructionMechanism::UNKNOWN;
  EXPECT_EQ(DescribeReconstruction(m_frame, m_settings, false), "");
  EXPECT_EQ(DescribeReconstruction(m_frame, m_settings, true), "");
}

TEST_F(ReconstructionTexts, MCPBased) {
  MakeMCPBased();
  // Four targets are more than are named one by one, so only their count appears.
  m_settings.m_asColumnsToReconstruct = {"Spd 80", "Spd 60", "7", "Dir 78"};
  EXPECT_EQ(DescribeReconstruction(m_frame, m_settings, false),
            "Reconstructed 4 data columns across datasets using reference dataset 'ERA5'.\n");
  m_settings.m_asColumnsToReconstruct = {"Spd 80"};
  m_settings.m_eSpeedAlgorithm = EMCPAlgorithm::VARIANCE_RATIO;
  m_settings.m_nSpeedSectors = 12;
  m_settings.m_cutoffWindSpeed = COptionalFloat(4.0f, true);
  m_settings.m_eDirectionAlgorithm = EMCPAlgorithm::UNKNOWN;
  // A code missing from the method table gives empty quotes, unlike UNKNOWN, which gives
  // '<unknown>'. The speed algorithm is in use, so both lines must appear.
  m_settings.m_eTemperatureAlgorithm = static_cast<EMCPAlgorithm>(42);
  m_settings.m_fMinimumRSquared = 0.8f;
  EXPECT_EQ(DescribeReconstruction(m_frame, m_settings, true),
            "Reconstructed 1 data column:\n  " + Label("Spd 80") +
                "\n\nwith MCP-based reconstruction mechanism using 2 reference data columns:\n  " +
                TriKey("Ref", "", "WS100").ToString() + "\n  " + TriKey("Ref", "", "WS80").ToString() +
                "\n\n using the following algorithms:\n"
                "   for speed, 'Variance Ratio' subdivided by 12 sectors and a speed cutoff of 4.000 m/s\n"
                "   for direction, '<unknown>'\n   for temperature, ''\n\n with minimum R2 of 0.800\n\n");
  // With the speed and temperature algorithms reset as well, none is in use. The block must vanish
  // although the sectors, the cutoff and the minimum R2 are still set, leaving the references as
  // the end.
  m_settings.m_eSpeedAlgorithm = EMCPAlgorithm::UNKNOWN;
  m_settings.m_eTemperatureAlgorithm = EMCPAlgorithm::UNKNOWN;
  EXPECT_TRUE(DescribeReconstruction(m_frame, m_settings, true).ends_with(TriKey("Ref", "", "WS80").ToString() + "\n\n"))
      << "no algorithm lines, no flag lines";

  // Adds the pattern part to the MCP settings, so both parts must share one header.
  m_settings.m_eMechanism = EReconstructionMechanism::PATTERN_BASED;
  m_settings.m_bFlagReconstructedData = true;
  // The flag across datasets is now compared as well, while the Markov flag is not, because this
  // mechanism has no Markov step. The line shows 'mcp', the spelling of the same-height flag.
  m_settings.m_idFlagAcrossDatasets = "MCP";
  m_settings.m_idFlagWithinDataset = "mcp";
  m_settings.m_idFlagWithinDataset2 = "MCP";
  const std::string both = DescribeReconstruction(m_frame, m_settings, true);
  // The blank line before "also used" shows that the pattern part follows the MCP part directly,
  // without a second header.
  EXPECT_NE(both.find("\n\nalso used pattern-based reconstruction mechanism using 3 data columns"), std::string::npos);
  EXPECT_TRUE(both.ends_with("Replace segments flagged to exclude: yes\nFlag synthesized segments with 'mcp'\n"));
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
