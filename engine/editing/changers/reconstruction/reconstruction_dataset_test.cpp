#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CShearMast;

// The shear mast with a speed deviation linked to 60 m and a pressure,
// all to fill: 60 m misses 100 to 109, the pressure 50 to 59.
class DatasetReconstruction : public ::testing::Test {
 protected:
  DatasetReconstruction() {
    CDataColumn& speed = *m_mast.m_pFrame->FindColumnByID("WS60");
    CDataColumn& deviation = testing::AddColumn(*m_mast.m_pFrame, "SD60", 3, 2, 60.0f);
    testing::Link(speed, deviation, 2);
    testing::Link(deviation, speed, 1);
    std::vector<float>& pressure =
        testing::AddColumn(*m_mast.m_pFrame, "P", 7, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < CShearMast::kSteps; ++t) {
      pressure[t] = 1000.0f + static_cast<float>(t % 24);
      deviation.GetValuesForWriting(TestWriteKey())[t] = 0.1f * speed.GetValues()[t];
    }
    m_mast.SetMissing("WS60", 100, 109);
    m_mast.SetMissing("P", 50, 59);
    m_mast.m_settings.m_asColumnsToReconstruct = {"WS60", "WS80", "P"};
  }

  SDatasetReconstructionOutcome Run(EReconstructionMechanism mechanism) {
    m_mast.m_settings.m_eMechanism = mechanism;
    CWorkhorseReconstruction workhorse;
    workhorse.SetTextReport(m_pReport);
    return workhorse.ReconstructDataset(*m_mast.m_pFrame, m_mast.m_settings, m_results);
  }
  std::vector<std::int32_t> KindsOf(const std::string& id) const { return testing::GetRecordKinds(m_results, id); }
  const std::vector<float>& Values(const std::string& id) const {
    return m_mast.m_pFrame->FindColumnByID(id)->GetValues();
  }

  CShearMast m_mast;
  std::shared_ptr<callbacks::CTextReport> m_pReport = std::make_shared<callbacks::CTextReport>();
  CModResultsReconstruction m_results;
};

TEST_F(DatasetReconstruction, KindsByPatternsThenTheRestByTheMarkovChain) {
  const SDatasetReconstructionOutcome outcome = Run(EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED);
  EXPECT_EQ(outcome.m_iResult, 1);
  EXPECT_TRUE(outcome.m_astrColumnsWithShadedData.empty());
  for (std::size_t t = 100; t <= 109; ++t) {
    EXPECT_NEAR(Values("WS60")[t], CShearMast::Truth(t, 60.0f), 1e-3f) << "step " << t;
  }
  // The linked deviation is a target too; the pressure belongs to no kind
  // and only the chain fills it, within its range.
  EXPECT_EQ(KindsOf("SD60"), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(KindsOf("P"), std::vector<std::int32_t>{2});
  const auto& pressure = m_results.FindDestinationColumn(TriKey("Mast", "", "P"))->m_aIntraDatasetResults[0];
  EXPECT_EQ(pressure.m_filledSteps.GetSegments(), std::vector<CSegment>{CSegment(50, 59)});
  for (std::size_t t = 50; t <= 59; ++t) {
    EXPECT_GE(Values("P")[t], 1000.0f) << "step " << t;
    EXPECT_LE(Values("P")[t], 1023.0f) << "step " << t;
  }
  ASSERT_FALSE(m_pReport->GetLines().empty());
  EXPECT_EQ(m_pReport->GetLines().front().second,
            "Starting pattern-based reconstruction of '" + CDataFrameQuery(m_mast.m_pFrame).GetDatasetName() + "'");
  EXPECT_EQ(m_pReport->GetLines().front().first, 0);
}

TEST_F(DatasetReconstruction, WithoutTheMarkovMechanismATargetOfNoKindStays) {
  EXPECT_EQ(Run(EReconstructionMechanism::PATTERN_BASED).m_iResult, 1);
  EXPECT_TRUE(KindsOf("P").empty());
  EXPECT_EQ(Values("P")[55], MissingValue);
  EXPECT_NEAR(Values("WS60")[105], CShearMast::Truth(105, 60.0f), 1e-3f);
}

// The statistics after the fill are those of the filled column, also
// when the Markov chain, whose record comes last, filled nothing.
TEST_F(DatasetReconstruction, TheStatisticsAfterAreThoseOfTheFilledColumn) {
  ASSERT_EQ(Run(EReconstructionMechanism::PATTERN_BASED).m_iResult, 1);
  const CReconstructionResultsForOneDestinationColumn* speed =
      m_results.FindDestinationColumn(TriKey("Mast", "", "WS60"));
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(speed->GetStatsAfter(), nullptr);
  EXPECT_EQ(speed->m_aIntraDatasetResults.back().m_iKind, 2) << "the Markov record comes last";
  EXPECT_EQ(speed->GetStatsAfter()->m_nCount, CShearMast::kSteps) << "every step holds data after the fill";
  EXPECT_EQ(speed->GetStatsBefore()->m_nCount, CShearMast::kSteps - 10);
}

TEST_F(DatasetReconstruction, ARangeOffTheGridChangesNothing) {
  const struct {
    const char* start;
    const char* end;
    const char* line;
  } cases[] = {
      {"2021-01-01T00:30:00Z", "2021-02-01T00:00:00Z", "Exiting because of misalignment at start of interval"},
      {"2021-01-01T00:00:00Z", "2021-02-01T00:20:00Z", "Exiting because of misalignment at end of interval"},
  };
  for (const auto& c : cases) {
    m_pReport = std::make_shared<callbacks::CTextReport>();
    m_mast.m_settings.m_dateRange = COptionalDateRange(CDateRange(testing::T(c.start), testing::T(c.end)));
    const std::vector<float> before = Values("WS60");
    EXPECT_EQ(Run(EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED).m_iResult, -2) << c.line;
    EXPECT_EQ(Values("WS60"), before);
    ASSERT_EQ(m_pReport->GetLines().size(), 2u);
    EXPECT_EQ(m_pReport->GetLines()[1].second, c.line);
  }
  EXPECT_FALSE(m_results.HasResults());
}

TEST_F(DatasetReconstruction, TheRangeLimitsTheGaps) {
  // A range over the first five days: the speed at 100 to 109 is filled,
  // the pressure gap as well, nothing after the range.
  m_mast.SetMissing("WS60", 200, 201);
  m_mast.m_settings.m_dateRange =
      COptionalDateRange(CDateRange(testing::T("2021-01-01T00:00:00Z"), testing::T("2021-01-06T00:00:00Z")));
  EXPECT_EQ(Run(EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED).m_iResult, 1);
  EXPECT_NE(Values("WS60")[105], MissingValue);
  EXPECT_EQ(Values("WS60")[200], MissingValue);
  EXPECT_NE(Values("P")[55], MissingValue);
}

// Columns of no kind are drawn side by side, each from a seed derived from
// the run's: a run's seed must give the same values whether the columns are
// drawn one after another or at once, and each column a path of its own.
// The mast with four pressures, P0 and P1 alike, each missing a long gap
// and a short one, each a path towards the value after it; the speeds filled
// on the way draw from the run's seed too.
struct SPressureRun {
  std::vector<std::vector<float>> m_aValues;
  std::vector<std::vector<CSegment>> m_aFilled;
  std::vector<std::uint64_t> m_anCountsAfter;  // of each column's last record
};

// With a vane, its deviation is linked to it: the vane is filled by its
// kind, the deviation (of no kind) by the chain.
SPressureRun FillPressures(std::int32_t runSeed, bool oneThread, bool recordStatistics = true, bool withVane = false) {
  CShearMast mast;
  const std::vector<std::string> pressures = {"P0", "P1", "P2", "P3"};
  for (std::size_t p = 0; p < pressures.size(); ++p) {
    std::vector<float>& values =
        testing::AddColumn(*mast.m_pFrame, pressures[p], 7, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < CShearMast::kSteps; ++t) {
      values[t] = 1000.0f + static_cast<float>((t * (p < 2 ? 1 : p + 1)) % 24) + 0.01f * static_cast<float>(t % 7);
    }
    mast.SetMissing(pressures[p], 1000, 1999);
    mast.SetMissing(pressures[p], 5000, 5009);
  }
  mast.SetMissing("WS60", 100, 109);
  mast.SetMissing("WS60", 7000, 7399);
  mast.m_settings.m_asColumnsToReconstruct = {"WS60", "WS80", "P0", "P1", "P2", "P3"};
  std::vector<std::string> read = {"WS60", "P0", "P1", "P2", "P3"};
  if (withVane) {
    CDataColumn& vane = testing::AddColumn(*mast.m_pFrame, "WD", 5, 1, 60.0f);
    CDataColumn& deviation = testing::AddColumn(*mast.m_pFrame, "WDSD", 5, 2, 60.0f);
    testing::Link(vane, deviation, 2);
    testing::Link(deviation, vane, 1);
    for (std::size_t t = 0; t < CShearMast::kSteps; ++t) {
      vane.GetValuesForWriting(TestWriteKey())[t] = static_cast<float>((200 + t / 7) % 360);
      deviation.GetValuesForWriting(TestWriteKey())[t] = 5.0f + static_cast<float>(t % 5);
    }
    mast.SetMissing("WD", 3000, 3009);
    mast.SetMissing("WDSD", 3000, 3099);
    for (const char* id : {"WD", "WDSD"}) {
      mast.m_settings.m_asColumnsToReconstruct.emplace_back(id);
      read.emplace_back(id);
    }
  }
  mast.m_settings.m_eMechanism = EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  CWorkhorseReconstruction workhorse;
  workhorse.SetRunSeed(runSeed);
  workhorse.SetRecordStatistics(recordStatistics);
  CModResultsReconstruction results;
  std::int32_t result = 0;
  if (oneThread) {
    const utilities::CPiecesStayOnThisThread here;
    result = workhorse.ReconstructDataset(*mast.m_pFrame, mast.m_settings, results).m_iResult;
  } else {
    result = workhorse.ReconstructDataset(*mast.m_pFrame, mast.m_settings, results).m_iResult;
  }
  EXPECT_EQ(result, 1);
  SPressureRun run;
  for (const std::string& id : read) {
    run.m_aValues.push_back(mast.m_pFrame->FindColumnByID(id)->GetValues());
    const CReconstructionResultsForOneDestinationColumn* column =
        results.FindDestinationColumn(TriKey("Mast", "", id));
    run.m_aFilled.push_back(column != nullptr && !column->m_aIntraDatasetResults.empty()
                                ? column->m_aIntraDatasetResults.back().m_filledSteps.GetSegments()
                                : std::vector<CSegment>());
    run.m_anCountsAfter.push_back(column != nullptr && !column->m_aIntraDatasetResults.empty()
                                      ? column->m_aIntraDatasetResults.back().m_statsAfter.m_nCount
                                      : 0);
  }
  return run;
}

TEST(DatasetReconstructionSeeds, ARunSeedGivesTheSameValuesOnOneThreadAndOnMany) {
  const SPressureRun alone = FillPressures(-6912, true);
  const SPressureRun together = FillPressures(-6912, false);
  ASSERT_EQ(alone.m_aValues.size(), together.m_aValues.size());
  for (std::size_t c = 0; c < alone.m_aValues.size(); ++c) {
    SCOPED_TRACE(c);
    // Bit for bit: a float compared with == is the same value.
    EXPECT_EQ(alone.m_aValues[c], together.m_aValues[c]);
    EXPECT_EQ(alone.m_aFilled[c], together.m_aFilled[c]);
  }
  for (std::size_t c = 1; c < alone.m_aValues.size(); ++c) {
    EXPECT_EQ(alone.m_aFilled[c], (std::vector<CSegment>{CSegment(1000, 1999), CSegment(5000, 5009)})) << c;
    EXPECT_EQ(std::count(alone.m_aValues[c].begin(), alone.m_aValues[c].end(), MissingValue), 0) << c;
  }
  // P0 and P1 hold the same data: alike paths would mean one seed for both.
  EXPECT_NE(alone.m_aValues[1], alone.m_aValues[2]);
  // Another run's seed draws other paths.
  const SPressureRun other = FillPressures(-12345, false);
  EXPECT_NE(other.m_aValues[1], alone.m_aValues[1]);
}

// A deviation linked to a vane that its kind fills reads nothing the kind
// writes: it is drawn beside the kinds, with the values drawn after them.
TEST(DatasetReconstructionSeeds, ADeviationLinkedToAFilledVaneIsDrawnAlikeBesideTheKinds) {
  const SPressureRun alone = FillPressures(-6912, true, true, true);
  const SPressureRun together = FillPressures(-6912, false, true, true);
  ASSERT_EQ(alone.m_aValues.size(), 7u);
  EXPECT_EQ(alone.m_aValues, together.m_aValues);
  EXPECT_EQ(alone.m_aFilled, together.m_aFilled);
  EXPECT_EQ(alone.m_aFilled[6], std::vector<CSegment>{CSegment(3000, 3099)});
  EXPECT_EQ(std::count(alone.m_aValues[6].begin(), alone.m_aValues[6].end(), MissingValue), 0);
  EXPECT_NE(alone.m_aValues[5][3005], MissingValue) << "the vane is filled";
}

// A caller that reads only the filled values leaves the records without
// statistics: every value and every record's filled steps stay the same.
TEST(DatasetReconstructionSeeds, RecordsWithoutStatisticsFillTheSameValues) {
  const SPressureRun with = FillPressures(-6912, false);
  const SPressureRun without = FillPressures(-6912, false, false);
  EXPECT_EQ(without.m_aValues, with.m_aValues);
  EXPECT_EQ(without.m_aFilled, with.m_aFilled);
  for (std::size_t c = 0; c < with.m_aValues.size(); ++c) {
    EXPECT_EQ(with.m_anCountsAfter[c], CShearMast::kSteps) << c;
    EXPECT_EQ(without.m_anCountsAfter[c], 0u) << c;
  }
}

TEST(ReconstructionWorkhorse, OffersTheSpeedAndTemperatureMethods) {
  const CWorkhorseReconstruction workhorse;
  for (const std::int32_t id : {0, 1, 2, 3, 4, 6, 7}) {
    ASSERT_NE(workhorse.FindMCPAlgorithm(id), nullptr) << id;
    EXPECT_EQ(static_cast<std::int32_t>(workhorse.FindMCPAlgorithm(id)->GetAlgorithmType()), id);
  }
  for (const std::int32_t id : {5, 8, -1, 9}) {
    EXPECT_EQ(workhorse.FindMCPAlgorithm(id), nullptr) << id;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
