// Extrapolation trials of the remote-sensing comparison on the two imported
// demo masts: each trial runs on a composite of its own in the unit's
// scratch workbook, the user's workbook stays byte for byte as it was, a
// trial whose choices change is reset alone, and a trial without a shear
// source stays unrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/editing/changers/composite_dataset.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/foundation/display/colors.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_record_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

using CTrials = CVizadivaRSDComparisonExtrapolationTrials;

constexpr char kMast[] = "mast_10min_demo";
constexpr char kDevice[] = "toa5_mast_demo";
constexpr float kTargetHeight = 80.0f;  // where both measure, to check against

CTrials::STrialSettings Trial(const char* dataset, const char* column, const char* shearDataset,
                              std::vector<std::string> shearColumns, std::uint64_t sectors = 0,
                              const char* direction = "") {
  CTrials::STrialSettings trial;
  trial.m_bChanged = true;
  trial.m_kSourceColumn = TriKey(dataset, "", column);
  trial.m_idShearSourceDataset = shearDataset;
  trial.m_asShearSourceColumnIDs = std::move(shearColumns);
  trial.m_nSectors = sectors;
  if (*direction != '\0') {
    trial.m_kDirectionColumn = TriKey(shearDataset, "", direction);
  }
  return trial;
}

class ImportedRSDExtrapolationTrials : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing::AddDemoMasts(m_workbook));
    m_comparison.m_RSDDataset.m_idDataset = kDevice;
    m_comparison.m_ReferenceDataset.m_idDataset = kMast;
    m_comparison.m_akColumns = {TriKey(kDevice, "", "Spd80mN"), TriKey(kMast, "", "Spd80mN")};
    m_pFilter = std::make_unique<CFilterCriteria>(*Frame(kMast));
    m_asTrials = {
        // The mast's 40 m speed with the device's shear.
        Trial(kMast, "Spd40mN", kDevice, {"Spd40mN", "Spd60mN", "Spd80mN"}),
        // The device's south speed with the mast's shear by 12 sectors.
        Trial(kDevice, "Spd40mS", kMast, {"Spd40mS", "Spd60mS", "Spd80mS"}, 12, "Dir38mS"),
        // One sector: no direction column is kept.
        Trial(kMast, "Spd60mS", kDevice, {"Spd40mS", "Spd80mS"}, 1, "Dir38mS"),
        // No shear source.
        Trial(kMast, "Spd60mN", "", {}),
    };
  }

  CDataFrame* Frame(const char* dataset) const { return m_workbook.FindDataset(dataset)->m_pDataFrame.get(); }
  void Update() { m_trials.UpdateTrials(m_workbook, m_comparison, *m_pFilter, m_asTrials, kTargetHeight); }
  void Run() { ASSERT_TRUE(m_trials.RunTrials(m_workbook, m_comparison, *m_pFilter)); }
  const CDataColumn* ResultColumn(std::size_t trial) const {
    return m_trials.GetScratchWorkbook()->GetDataColumn(*m_trials.GetTrials()[trial].m_okResultColumn);
  }

  CWorkbook m_workbook;
  SRSDComparisonSettings m_comparison;
  std::unique_ptr<CFilterCriteria> m_pFilter;
  std::vector<CTrials::STrialSettings> m_asTrials;
  CTrials m_trials;
};

// Each trial with a shear source extrapolates its column to 80 m, where the
// masts measure too: the new column's mean lies near the measured one and
// away from the source's; its statistics are those of the column in the
// trial's scratch dataset, which wears the trial's name and colour. The
// user's workbook is unchanged byte for byte.
TEST_F(ImportedRSDExtrapolationTrials, RunOnCompositesOfTheirOwn) {
  const std::string before = testing::WorkbookRecord(m_workbook);
  EXPECT_TRUE(m_trials.GetResultKeys().empty());
  Update();
  Run();
  EXPECT_EQ(testing::WorkbookRecord(m_workbook), before);
  EXPECT_TRUE(m_workbook.FindDataset(kMast)->m_lstResampledDataFrames.empty());
  EXPECT_TRUE(m_workbook.FindDataset(kDevice)->m_lstResampledDataFrames.empty());
  for (const auto& settings : m_asTrials) {
    EXPECT_FALSE(settings.m_bChanged);
  }

  const std::vector<CTrials::CTrialInfo>& trials = m_trials.GetTrials();
  ASSERT_EQ(trials.size(), 4u);
  const struct {
    std::size_t m_iTrial;
    const char* m_sMeasured;  // at the target height, in the source's dataset
  } successful[] = {{0, "Spd80mN"}, {1, "Spd80mS"}, {2, "Spd80mS"}};
  std::vector<TriKey> keys;
  for (const auto& s : successful) {
    const CTrials::CTrialInfo& trial = trials[s.m_iTrial];
    SCOPED_TRACE(trial.m_sName);
    ASSERT_TRUE(trial.IsSuccessful());
    keys.push_back(*trial.m_okResultColumn);
    EXPECT_EQ(trial.m_okResultColumn->m_sDatasetID, trial.m_sName);
    const CDataset* scratch = m_trials.GetScratchWorkbook()->FindDataset(trial.m_sName);
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(scratch->m_pDataFrame->GetMetadata().m_sNickname, trial.m_sName);
    EXPECT_EQ(scratch->m_pDataFrame->GetMetadata().m_crColor, trial.m_crColour);
    const CDataColumn* column = ResultColumn(s.m_iTrial);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetCustomColor(), trial.m_crColour);
    EXPECT_FALSE(column->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
    EXPECT_NEAR(column->GetHeightInMetres(), kTargetHeight, 1e-3f);

    const CDataColumn* measured =
        m_workbook.GetDataColumn(TriKey(trial.m_okSourceColumn->m_sDatasetID, "", s.m_sMeasured));
    const float measuredMean = measured->GetSpy().GetStatsForFilter(*m_pFilter)->m_fMean;
    EXPECT_GT(trial.m_ResultStatistics.m_nCount, 150u);
    EXPECT_NEAR(trial.m_ResultStatistics.m_fMean, measuredMean, 0.03f * measuredMean);
    EXPECT_GT(std::fabs(trial.m_ResultStatistics.m_fMean - trial.m_SourceStatistics.m_fMean), 0.1f);
    EXPECT_GT(trial.m_SourceStatistics.m_nCount, 150u);
    EXPECT_GT(trial.m_fOverallShear, 0.0f);
    EXPECT_LT(trial.m_fOverallShear, 0.6f);
  }
  EXPECT_EQ(m_trials.GetResultKeys(), keys);
  // Without a shear source: never set up, never run, no scratch dataset.
  EXPECT_FALSE(trials[3].IsReady());
  EXPECT_FALSE(trials[3].IsSuccessful());
  EXPECT_EQ(trials[3].m_pExtrapolationSettings, nullptr);
  EXPECT_EQ(m_trials.GetScratchWorkbook()->GetDatasetIDs(false),
            (std::vector<std::string>{"Trial 1", "Trial 2", "Trial 3"}));
}

// Trials over the same datasets share one composite, and trials with the
// same shear source one profile: each trial's shear, statistics and
// extrapolated values are bit for bit those it makes when run alone. A
// fifth trial repeats the first's shear source for another column; the
// first and third share their datasets.
TEST_F(ImportedRSDExtrapolationTrials, SharedCompositesAndShearsMatchTrialsRunAlone) {
  m_asTrials.push_back(Trial(kMast, "Spd60mN", kDevice, {"Spd40mN", "Spd60mN", "Spd80mN"}));
  const std::vector<CTrials::STrialSettings> choices = m_asTrials;
  Update();
  Run();
  const std::vector<CTrials::CTrialInfo>& together = m_trials.GetTrials();
  for (const std::size_t i : {0u, 1u, 2u, 4u}) {
    SCOPED_TRACE(choices[i].m_kSourceColumn.m_sColumnID);
    ASSERT_TRUE(together[i].IsSuccessful());
    std::vector<CTrials::STrialSettings> alone = {choices[i]};
    CTrials single;
    single.UpdateTrials(m_workbook, m_comparison, *m_pFilter, alone, kTargetHeight);
    ASSERT_TRUE(single.RunTrials(m_workbook, m_comparison, *m_pFilter));
    const CTrials::CTrialInfo& own = single.GetTrials().front();
    ASSERT_TRUE(own.IsSuccessful());
    EXPECT_EQ(together[i].m_fOverallShear, own.m_fOverallShear);
    EXPECT_EQ(together[i].m_SourceStatistics.m_fMean, own.m_SourceStatistics.m_fMean);
    EXPECT_EQ(together[i].m_ResultStatistics.m_nCount, own.m_ResultStatistics.m_nCount);
    EXPECT_EQ(together[i].m_ResultStatistics.m_fMean, own.m_ResultStatistics.m_fMean);
    const std::vector<float>& values = ResultColumn(i)->GetValues();
    const std::vector<float>& ownValues =
        single.GetScratchWorkbook()->GetDataColumn(*own.m_okResultColumn)->GetValues();
    ASSERT_EQ(values.size(), ownValues.size());
    EXPECT_TRUE(std::equal(values.begin(), values.end(), ownValues.begin(),
                           [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
  }
  EXPECT_EQ(together[4].m_fOverallShear, together[0].m_fOverallShear);
  EXPECT_NE(together[4].m_ResultStatistics.m_fMean, together[0].m_ResultStatistics.m_fMean);
}

// What a trial keeps of its choices: its name and colour by index (0 from
// the fourth on), the label and height of its source, and the sector
// settings only with two sectors or more (the lookup table otherwise keeps
// the settings' default).
TEST_F(ImportedRSDExtrapolationTrials, NamesColoursAndSectorChoices) {
  Update();
  Run();
  const ELookupTableType byDefault = CModSettingsVerticalExtrapolation().speed_settings.lookup_table_type;
  ASSERT_NE(byDefault, ELookupTableType::BY_SECTOR_TS);
  const struct {
    const char* m_sName;
    std::uint32_t m_crColour;
    float m_fSourceHeight;
    bool m_bDirection;
    ELookupTableType m_eLookup;
  } expected[] = {
      {"Trial 1", 0x2056F0, 40.0f, false, byDefault},
      {"Trial 2", 0x3CC073, 40.0f, true, ELookupTableType::BY_SECTOR_TS},
      {"Trial 3", 0x8E363C, 60.0f, false, byDefault},
  };
  EXPECT_EQ(GetExtrapolationTrialColour(3), 0u);
  EXPECT_EQ(GetExtrapolationTrialColour(7), 0u);
  const std::vector<CTrials::CTrialInfo>& trials = m_trials.GetTrials();
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const CTrials::CTrialInfo& trial = trials[i];
    SCOPED_TRACE(expected[i].m_sName);
    EXPECT_EQ(trial.m_sName, expected[i].m_sName);
    EXPECT_EQ(trial.m_crColour, expected[i].m_crColour);
    EXPECT_EQ(trial.m_sColourName, utilities::GetColorName(expected[i].m_crColour));
    EXPECT_EQ(GetExtrapolationTrialColour(i), expected[i].m_crColour);
    const CDataColumn* source = m_workbook.GetDataColumn(*trial.m_okSourceColumn);
    EXPECT_EQ(trial.m_sSourceLabel, source->GetLabel(true));
    EXPECT_NE(trial.m_sSourceLabel.find(source->GetDataFrame()->GetMetadata().m_sNickname), std::string::npos);
    EXPECT_NEAR(trial.m_fSourceHeight, expected[i].m_fSourceHeight, 1e-3f);
    EXPECT_NEAR(trial.m_fTargetHeight, kTargetHeight, 1e-6f);
    EXPECT_EQ(trial.m_okDirectionColumn.has_value(), expected[i].m_bDirection);
    if (trial.m_pExtrapolationSettings != nullptr) {
      const CVESettingsTypeSpeed& speed = trial.m_pExtrapolationSettings->speed_settings;
      EXPECT_EQ(speed.lookup_table_type, expected[i].m_eLookup);
      ASSERT_EQ(speed.layers.size(), 1u);
      EXPECT_EQ(speed.layers.front().column_from_which_to_extrapolate,
                MakeCompositeColumnID(trial.m_okSourceColumn->m_sDatasetID, trial.m_okSourceColumn->m_sColumnID));
      if (expected[i].m_bDirection) {
        EXPECT_EQ(speed.sectors, 12u);
        EXPECT_EQ(speed.WD_column, MakeCompositeColumnID(kMast, "Dir38mS"));
      }
    }
  }
}

// Changing one trial's choices resets that trial at the next update; the
// others keep their results and their scratch datasets are not rebuilt
// by the next run. Without a marked record an update sets nothing up.
TEST_F(ImportedRSDExtrapolationTrials, ChangedTrialResetAloneAndRunAgain) {
  Update();
  Run();
  const CWorkbook& scratch = *m_trials.GetScratchWorkbook();
  const std::uint64_t firstFrame = scratch.FindDataset("Trial 1")->m_pDataFrame->GetFrameNumber();
  const CStatsDataColumn firstResult = m_trials.GetTrials()[0].m_ResultStatistics;
  const std::vector<TriKey> keys = m_trials.GetResultKeys();

  Update();  // nothing marked
  EXPECT_EQ(m_trials.GetResultKeys(), keys);

  m_asTrials[1] = Trial(kDevice, "Spd60mS", kMast, {"Spd40mS", "Spd80mS"});
  Update();
  const std::vector<CTrials::CTrialInfo>& trials = m_trials.GetTrials();
  EXPECT_FALSE(trials[1].IsSuccessful());
  EXPECT_EQ(trials[1].m_okSourceColumn->m_sColumnID, "Spd60mS");
  EXPECT_FALSE(trials[1].m_okDirectionColumn.has_value());
  EXPECT_TRUE(trials[0].IsSuccessful());
  EXPECT_TRUE(trials[2].IsSuccessful());
  EXPECT_EQ(m_trials.GetResultKeys(), (std::vector<TriKey>{keys[0], keys[2]}));

  Run();
  ASSERT_TRUE(trials[1].IsSuccessful());
  EXPECT_EQ(m_trials.GetResultKeys(), keys);  // the same names and columns
  EXPECT_EQ(scratch.FindDataset("Trial 1")->m_pDataFrame->GetFrameNumber(), firstFrame);
  EXPECT_EQ(trials[0].m_ResultStatistics.m_fMean, firstResult.m_fMean);
  // The rebuilt trial's dataset holds its new composite and what this run
  // made, as the first trial's dataset, built once, does: nothing of the
  // earlier run is left.
  const CDataFrame& second = *scratch.FindDataset("Trial 2")->m_pDataFrame;
  EXPECT_NEAR(trials[1].m_SourceStatistics.m_fMean,
              second.FindColumnByID(MakeCompositeColumnID(kDevice, "Spd60mS"))->GetSpy().GetStatsForFilter(*m_pFilter)->m_fMean,
              1e-4f);
  const auto madeHere = [](const CDataFrame& frame) {
    std::vector<std::string> ids;
    for (const CDataColumn* column : frame.GetColumns()) {
      if (column->GetID().find('|') == std::string::npos) {
        ids.push_back(column->GetID());
      }
    }
    return ids;
  };
  EXPECT_EQ(madeHere(second), madeHere(*scratch.FindDataset("Trial 1")->m_pDataFrame));
  EXPECT_EQ(trials[1].m_okResultColumn->m_sColumnID, "Speed 80m syn");
}

// Under concurrency across datasets a trial counts only the steps at which
// the comparison's columns pass the filter together: with the device's
// 80 m speed cut over the first 50 steps, both statistics of the first
// trial lose the steps of the cut at which they had values; without it
// they keep them.
TEST_F(ImportedRSDExtrapolationTrials, ConcurrencyAcrossDatasetsKeepsTheComparisonsSteps) {
  constexpr std::int64_t kCut = 50;
  {
    CDataFrameChangerComplete changer(*Frame(kDevice));
    ASSERT_TRUE(changer.DeleteDataInSegments({"Spd80mN"}, CSegmentChain(*Frame(kDevice), CSegment(0, kCut - 1))));
  }
  const std::vector<float>& source = Frame(kMast)->FindColumnByID("Spd40mN")->GetValues();
  const auto validInCut = static_cast<std::uint64_t>(
      std::count_if(source.begin(), source.begin() + kCut, [](float v) { return v != MissingValue; }));
  ASSERT_GT(validInCut, 40u);

  const std::vector<CTrials::STrialSettings> choices = m_asTrials;
  std::uint64_t counts[2][2] = {};  // [concurrent][source, result]
  for (const bool concurrent : {false, true}) {
    CFilterCriteria filter(*m_pFilter);
    if (concurrent) {
      filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
    }
    CTrials trials;
    m_asTrials = choices;
    trials.UpdateTrials(m_workbook, m_comparison, filter, m_asTrials, kTargetHeight);
    ASSERT_TRUE(trials.RunTrials(m_workbook, m_comparison, filter));
    const CTrials::CTrialInfo& first = trials.GetTrials().front();
    ASSERT_TRUE(first.IsSuccessful());
    counts[concurrent][0] = first.m_SourceStatistics.m_nCount;
    counts[concurrent][1] = first.m_ResultStatistics.m_nCount;
  }
  EXPECT_EQ(counts[1][0], counts[0][0] - validInCut);
  EXPECT_EQ(counts[1][1], counts[0][1] - validInCut);
}

}  // namespace
}  // namespace aeolyx_engine_lib
