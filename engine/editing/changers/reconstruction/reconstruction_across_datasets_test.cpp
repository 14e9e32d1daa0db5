#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::CCancelAtStatus;
using testing::SetGrid;

constexpr std::size_t kSteps = 2000;
constexpr std::size_t kGapFirst = 300;
constexpr std::size_t kGapLast = 399;

float Truth(std::size_t t) { return 6.0f + 3.0f * std::sin(0.37f * static_cast<float>(t)); }

// Three masts of hourly 50 m speeds: "A" is 2 x "B" + 1 and misses 300 to
// 399; "C" follows "B" loosely (R2 well below 1) and is complete; "B"
// misses 300 to 349 when asked.
class AcrossDatasets : public ::testing::Test {
 protected:
  explicit AcrossDatasets(bool sourceMissesFirstHalf = false) { Build(sourceMissesFirstHalf); }

  void Build(bool sourceMissesFirstHalf) {
    m_pWorkbook = std::make_unique<CWorkbook>();
    for (const char* id : {"A", "B", "C"}) {
      CDataFrame& frame = *testing::AddDataset(*m_pWorkbook, id, nullptr, 0).m_pDataFrame;
      SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kSteps);
      frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Across", 0x119FFF, false, false, ""));
      std::vector<float>& values = AddColumn(frame, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
      for (std::size_t t = 0; t < kSteps; ++t) {
        const float b = Truth(t);
        values[t] = id[0] == 'A' ? 2.0f * b + 1.0f : id[0] == 'B' ? b : b + 2.5f * std::sin(1.7f * t);
      }
      if (id[0] == 'A') {
        std::fill(values.begin() + kGapFirst, values.begin() + kGapLast + 1, MissingValue);
      }
      if (id[0] == 'B' && sourceMissesFirstHalf) {
        std::fill(values.begin() + kGapFirst, values.begin() + 350, MissingValue);
      }
    }
    m_settings.m_akColumnsToReconstruct = {TriKey("A", "", "WS")};
    m_settings.m_akMCPReferenceColumns = {TriKey("C", "", "WS"), TriKey("B", "", "WS")};
    m_settings.m_eSpeedAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
    m_settings.m_nSpeedSectors = 1;
    m_settings.m_bFlagReconstructedData = true;
    m_settings.m_idFlagAcrossDatasets = "Across";
  }

  std::int32_t Run(const std::shared_ptr<callbacks::ICallbackReceiver>& receiver = {}) {
    CWorkbookChanger changer(*m_pWorkbook);
    CWorkhorseReconstruction workhorse;
    workhorse.SetTextReport(m_pReport);
    workhorse.SetCallbackReceiver(receiver);
    return workhorse.ReconstructAcrossDatasets(changer, m_settings, m_results);
  }
  const std::vector<float>& TargetValues() const {
    return m_pWorkbook->GetDataColumn(TriKey("A", "", "WS"))->GetValues();
  }
  const CReconstructionResultsForOneDestinationColumn* TargetResults() const {
    const CModResultsReconstruction* dataset = m_results.FindModResults("A");
    return dataset != nullptr ? dataset->FindDestinationColumn(TriKey("A", "", "WS")) : nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : m_pReport->GetLines()) {
      texts.push_back(line.second);
    }
    return texts;
  }
  bool ReportHas(const std::string& text) const {
    const std::vector<std::string> texts = Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
  CWorkbookSettingsReconstruction m_settings;
  CWorkbookResultsReconstruction m_results;
  std::shared_ptr<callbacks::CTextReport> m_pReport = std::make_shared<callbacks::CTextReport>();
};

TEST_F(AcrossDatasets, TheBestCorrelatedSourceFillsTheGapByItsLine) {
  ASSERT_EQ(Run(), 1);
  const std::vector<float>& values = TargetValues();
  for (std::size_t t = kGapFirst; t <= kGapLast; ++t) {
    ASSERT_NEAR(values[t], 2.0f * Truth(t) + 1.0f, 1e-3f) << t;
  }
  const auto* column = TargetResults();
  ASSERT_NE(column, nullptr);
  ASSERT_EQ(column->m_aMCPBasedResults.size(), 1u);
  const SReconstructionResultsMCPBased& record = column->m_aMCPBasedResults[0];
  EXPECT_EQ(record.m_sourceDataset.m_sDatasetID, "B");
  EXPECT_EQ(record.GetNumberOfInsertedTimeSteps(), 100);
  EXPECT_NEAR(record.m_rSquared.m_fRSquared, 1.0f, 1e-4f);
  EXPECT_EQ(record.m_rSquared.m_iCount, kSteps - 100);
  // Measured steps are the fit's, never filled; the filled ones are flagged.
  EXPECT_EQ(column->m_validBefore.GetNumberOfTimeSteps(), static_cast<std::int64_t>(kSteps - 100));
  const CSegmentChain* flagged =
      m_pWorkbook->GetDataColumn(TriKey("A", "", "WS"))->GetFlaggedSegments().FindChain("Across");
  ASSERT_NE(flagged, nullptr);
  EXPECT_EQ(flagged->GetNumberOfTimeSteps(), 100);
  EXPECT_EQ(m_results.m_iStatus, -2);  // the caller stores the status
  EXPECT_TRUE(ReportHas("0 time steps still require reconstruction."));
  // The statistics the results tables show carry the speed's Weibull fit,
  // not the 2.0 of statistics made without it.
  const CDataFrame& frame = *m_pWorkbook->GetDataColumn(TriKey("A", "", "WS"))->GetDataFrame();
  EXPECT_FLOAT_EQ(record.m_statsAfter.m_Weibull.m_fK,
                  frame.GetSpy().GetColumnStats("WS", CFilterCriteria(frame), true).m_Weibull.m_fK);
  for (const float k : {record.m_statsBefore.m_Weibull.m_fK, record.m_statsAfter.m_Weibull.m_fK}) {
    EXPECT_GT(k, 0.0f);
    EXPECT_NE(k, 2.0f);
  }
}

// The dataset's results, as a workbook file stores them, read back with
// the fill: its source, its steps and its R2.
TEST_F(AcrossDatasets, ResultsSavedAndReadBackKeepTheFill) {
  ASSERT_EQ(Run(), 1);
  const CModResultsReconstruction* saved = m_results.FindModResults("A");
  ASSERT_NE(saved, nullptr);
  CModResultsReconstruction read;
  testing::LoadBinary(read, testing::SaveBinary(*saved));
  const auto* column = read.FindDestinationColumn(TriKey("A", "", "WS"));
  ASSERT_NE(column, nullptr);
  ASSERT_EQ(column->m_aMCPBasedResults.size(), 1u);
  const SReconstructionResultsMCPBased& record = column->m_aMCPBasedResults[0];
  EXPECT_EQ(record.m_sourceDataset.m_sDatasetID, "B");
  EXPECT_EQ(record.m_sSourceColumnLabel, TargetResults()->m_aMCPBasedResults[0].m_sSourceColumnLabel);
  EXPECT_EQ(record.m_filledSteps.GetTimeStepIndices(),
            TargetResults()->m_aMCPBasedResults[0].m_filledSteps.GetTimeStepIndices());
  EXPECT_NEAR(record.m_rSquared.m_fRSquared, 1.0f, 1e-4f);
}

TEST_F(AcrossDatasets, AMinimumAboveEveryR2FillsNothing) {
  m_settings.m_fMinimumRSquared = 1.01f;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(TargetValues()[kGapFirst], MissingValue);
  const auto* column = TargetResults();
  ASSERT_NE(column, nullptr);  // the valid-before record
  EXPECT_TRUE(column->m_aMCPBasedResults.empty());
  EXPECT_TRUE(ReportHas("MCP source candidates:"));
  EXPECT_TRUE(ReportHas("100 time steps still require reconstruction."));
}

class AcrossDatasetsWithPartialSource : public AcrossDatasets {
 protected:
  AcrossDatasetsWithPartialSource() : AcrossDatasets(true) {}
};

// "B" misses the first half of the gap, which only the weaker "C" can
// fill, and only when its R2 reaches the minimum.
TEST_F(AcrossDatasetsWithPartialSource, WeakerSourcesFillWhatStrongerOnesCannotWhileTheyReachTheMinimum) {
  struct SCase {
    float m_fMinimum;
    std::vector<std::string> m_asSources;
    std::vector<std::int64_t> m_aiFilled;
    const char* m_szClosing;
  };
  for (const SCase& c : {SCase{0.0f, {"B", "C"}, {50, 50}, "; 0 time steps still require"},
                         SCase{0.99f, {"B"}, {50}, "; 50 time steps still require"}}) {
    Build(true);
    m_results = CWorkbookResultsReconstruction();
    m_pReport = std::make_shared<callbacks::CTextReport>();
    m_settings.m_fMinimumRSquared = c.m_fMinimum;
    ASSERT_EQ(Run(), 1);
    const auto* column = TargetResults();
    ASSERT_NE(column, nullptr);
    std::vector<std::string> sources;
    std::vector<std::int64_t> filled;
    for (const SReconstructionResultsMCPBased& record : column->m_aMCPBasedResults) {
      sources.push_back(record.m_sourceDataset.m_sDatasetID);
      filled.push_back(record.GetNumberOfInsertedTimeSteps());
    }
    EXPECT_EQ(sources, c.m_asSources) << c.m_fMinimum;
    EXPECT_EQ(filled, c.m_aiFilled) << c.m_fMinimum;
    EXPECT_TRUE(ReportHas(c.m_szClosing)) << c.m_fMinimum;
    // The better source's values are never overwritten by the weaker one.
    EXPECT_NEAR(TargetValues()[360], 2.0f * Truth(360) + 1.0f, 1e-3f);
  }
}

// With twelve sectors the source's direction nearest the target's height
// limits the fit and the fill to where it is valid (from step 350 on).
TEST_F(AcrossDatasets, SeveralSectorsFillOnlyWhereTheSourceDirectionIsValid) {
  CDataFrame& source = *m_pWorkbook->FindDataset("B")->m_pDataFrame;
  std::vector<float>& directions = AddColumn(source, "WD", 5, 1, 48.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t t = 0; t < kSteps; ++t) {
    directions[t] = t < 350 ? MissingValue : 180.0f;
  }
  m_settings.m_nSpeedSectors = 12;
  m_settings.m_fMinimumRSquared = 0.99f;
  ASSERT_EQ(Run(), 1);
  const auto* column = TargetResults();
  ASSERT_NE(column, nullptr);
  ASSERT_EQ(column->m_aMCPBasedResults.size(), 1u);
  EXPECT_EQ(column->m_aMCPBasedResults[0].GetNumberOfInsertedTimeSteps(), 50);
  EXPECT_EQ(TargetValues()[349], MissingValue);
  EXPECT_NEAR(TargetValues()[350], 2.0f * Truth(350) + 1.0f, 1e-3f);
}

// Values flagged to be excluded (here wrongly 0) are replaced, and lose
// their flags, only when the settings say so; otherwise they count as
// present.
TEST_F(AcrossDatasets, FlaggedValuesAreReplacedOnlyWhenAsked) {
  for (const bool replace : {true, false}) {
    Build(false);
    m_results = CWorkbookResultsReconstruction();
    CDataFrame& frame = *m_pWorkbook->FindDataset("A")->m_pDataFrame;
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
    CDataColumn& target = *frame.FindColumnByID("WS");
    std::fill(target.GetValuesForWriting(TestWriteKey()).begin() + 400,
              target.GetValuesForWriting(TestWriteKey()).begin() + 410, 0.0f);
    testing::FlagSteps(target, "Icing", {400, 401, 402, 403, 404, 405, 406, 407, 408, 409});
    m_settings.m_bReplaceFlaggedData = replace;
    ASSERT_EQ(Run(), 1) << replace;
    const CDataColumn& filled = *m_pWorkbook->GetDataColumn(TriKey("A", "", "WS"));
    EXPECT_NEAR(filled.GetValues()[405], replace ? 2.0f * Truth(405) + 1.0f : 0.0f, 1e-3f) << replace;
    EXPECT_EQ(filled.GetFlaggedSegments().GetFlagsAtIndex(405).count("Icing"), replace ? 0u : 1u) << replace;
    EXPECT_EQ(TargetResults()->m_aMCPBasedResults.at(0).GetNumberOfInsertedTimeSteps(), replace ? 110 : 100)
        << replace;
  }
}

// A dataset whose pattern references of the type cover every step is left
// to the pattern stage, which fills it from them (two booms at its height,
// averaged).
TEST_F(AcrossDatasets, TargetsWithAValidReferenceOfTheirOwnAreLeftToThePatterns) {
  CDataFrame& frame = *m_pWorkbook->FindDataset("A")->m_pDataFrame;
  for (const char* id : {"WS50b", "WS50c"}) {
    std::vector<float>& values = AddColumn(frame, id, 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < kSteps; ++t) {
      values[t] = 2.0f * Truth(t) + 1.0f;
    }
    m_settings.m_akPatternReferenceColumns.push_back(TriKey("A", "", id));
  }
  ASSERT_EQ(Run(), 1);
  const auto* column = TargetResults();
  ASSERT_NE(column, nullptr);
  EXPECT_TRUE(column->m_aMCPBasedResults.empty());
  std::int64_t filled = 0;
  for (const SReconstructionResultsIntraDataset& record : column->m_aIntraDatasetResults) {
    filled += record.GetNumberOfInsertedTimeSteps();
  }
  EXPECT_EQ(filled, 100);
  EXPECT_NEAR(TargetValues()[kGapFirst], 2.0f * Truth(kGapFirst) + 1.0f, 1e-4f);
}

// Cancelling at each stage: nothing is filled before the MCP stage, a fit
// cancelled before it wrote leaves no record, and what the MCP stage
// filled stays when the pattern stage is cancelled.
TEST_F(AcrossDatasets, CancellingStopsAtEachStage) {
  struct SCase {
    const char* m_szStatus;
    bool m_bResultsReset;
    bool m_bFilled;
  };
  for (const SCase& c : {SCase{"before reconstruction", true, false}, SCase{"Reconstructing speed data", true, false},
                         SCase{"by MCP with", true, false},
                         SCase{"Starting pattern-based reconstruction", true, true}}) {
    Build(false);
    m_results = CWorkbookResultsReconstruction();
    m_results.m_aNotices.push_back({.m_iCode = 7, .m_sDatasetID = "old"});
    ASSERT_EQ(Run(std::make_shared<CCancelAtStatus>(c.m_szStatus)), -1) << c.m_szStatus;
    EXPECT_EQ(m_results.m_aNotices.empty(), c.m_bResultsReset) << c.m_szStatus;
    EXPECT_EQ(TargetValues()[kGapFirst] != MissingValue, c.m_bFilled) << c.m_szStatus;
    const auto* column = TargetResults();
    EXPECT_EQ(column != nullptr && !column->m_aMCPBasedResults.empty(), c.m_bFilled) << c.m_szStatus;
  }
}

// Tower-shaded values of a target stay as they are, and the dataset gets
// the notice that says so.
TEST_F(AcrossDatasets, KeptTowerShadedDataLeaveANoticeForTheirDataset) {
  CDataFrame& frame = *m_pWorkbook->FindDataset("A")->m_pDataFrame;
  CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
  for (const char* id : {"Shade", "Invalid", "Synthetic"}) {
    flags.AddFlagIfNew(CFlag(id, 0x119FFF, false, false, ""));
  }
  flags.SetSpecialPurposeFlagIDs({"Shade", "Invalid", "Synthetic"});
  testing::FlagSteps(*frame.FindColumnByID("WS"), "Shade", {10, 11});
  const float shaded = TargetValues()[10];
  ASSERT_EQ(Run(), 1);
  ASSERT_EQ(m_results.m_aNotices.size(), 1u);
  EXPECT_EQ(m_results.m_aNotices[0].m_iCode, 1);
  EXPECT_EQ(m_results.m_aNotices[0].m_sDatasetID, "A");
  EXPECT_EQ(TargetValues()[10], shaded);
}

// A range beyond the data first extends the frames of the targets'
// datasets with empty steps, which become gaps; the sources stay as they
// are.
TEST_F(AcrossDatasets, ARangeBeyondTheDataExtendsTheTargetFrames) {
  CDataFrame longer;
  SetGrid(longer, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kSteps + 10);
  m_settings.m_dateRange = COptionalDateRange(longer.GetDateRange());
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(m_pWorkbook->FindDataset("A")->m_pDataFrame->GetNumberOfTimeSteps(),
            static_cast<std::int64_t>(kSteps + 10));
  EXPECT_EQ(m_pWorkbook->FindDataset("B")->m_pDataFrame->GetNumberOfTimeSteps(), static_cast<std::int64_t>(kSteps));
  ASSERT_EQ(TargetValues().size(), kSteps + 10);
  EXPECT_EQ(TargetValues()[kSteps + 5], MissingValue);
  EXPECT_NEAR(TargetValues()[kGapFirst], 2.0f * Truth(kGapFirst) + 1.0f, 1e-3f);
  EXPECT_TRUE(ReportHas("10 time steps still require reconstruction."));
}

// A speed method the workhorse does not offer stops the run when the
// speed stage begins, before it fills anything.
TEST_F(AcrossDatasets, ASpeedMethodNotOfferedIsRefused) {
  m_settings.m_eSpeedAlgorithm = EMCPAlgorithm::VERTICAL_SLICE;
  EXPECT_THROW(Run(), std::invalid_argument);
  EXPECT_EQ(TargetValues()[kGapFirst], MissingValue);
}

TEST_F(AcrossDatasets, NoTargetsRunsNothingAndIsDone) {
  m_settings.m_akColumnsToReconstruct.clear();
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(m_results.m_aDatasetResults.empty());
  EXPECT_EQ(TargetValues()[kGapFirst], MissingValue);
}

}  // namespace
}  // namespace aeolyx_engine_lib
