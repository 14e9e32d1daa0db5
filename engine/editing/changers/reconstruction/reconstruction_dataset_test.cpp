#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/foundation/texts/text_report.h"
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
