#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/kinds/mcp_methods.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

constexpr std::size_t kSteps = 200;
constexpr std::size_t kGapFirst = 100;
constexpr std::size_t kGapLast = 119;
// The least time steps per division of the workhorse's methods.
constexpr std::int64_t kLeastPerDivision = 50;

float Reference(std::size_t t) { return 6.0f + 3.0f * std::sin(0.37f * static_cast<float>(t)); }
float Onsite(std::size_t t) { return 1.8f * Reference(t) + 0.7f + 0.5f * std::sin(2.3f * static_cast<float>(t)); }
float Loose(std::size_t t) { return Reference(t) + 0.3f * std::sin(1.1f * static_cast<float>(t)); }

bool InGap(std::size_t t) { return t >= kGapFirst && t <= kGapLast; }

// Hourly 50 m speeds: the mast "A" misses 100 to 119; a reference "B"
// holds data at those steps and shares only the steps given with the
// mast; "C", when asked, is complete and follows the reference loosely.
class RelationOfASource : public ::testing::Test {
 protected:
  void Build(const std::vector<std::size_t>& shared, bool referenceOfZeros = false, bool withLoose = false) {
    m_pWorkbook = std::make_unique<CWorkbook>();
    for (const char* id : {"A", "B", "C"}) {
      if (id[0] == 'C' && !withLoose) {
        continue;
      }
      CDataFrame& frame = *testing::AddDataset(*m_pWorkbook, id, nullptr, 0).m_pDataFrame;
      SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kSteps);
      std::vector<float>& values = AddColumn(frame, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
      for (std::size_t t = 0; t < kSteps; ++t) {
        const bool sharedStep = std::find(shared.begin(), shared.end(), t) != shared.end();
        switch (id[0]) {
          case 'A':
            values[t] = InGap(t) ? MissingValue : Onsite(t);
            break;
          case 'B':
            values[t] = !InGap(t) && !sharedStep ? MissingValue : referenceOfZeros ? 0.0f : Reference(t);
            break;
          default:
            values[t] = Loose(t);
        }
      }
    }
    m_settings = CWorkbookSettingsReconstruction();
    m_settings.m_akColumnsToReconstruct = {TriKey("A", "", "WS")};
    m_settings.m_akMCPReferenceColumns = {TriKey("B", "", "WS")};
    if (withLoose) {
      m_settings.m_akMCPReferenceColumns.push_back(TriKey("C", "", "WS"));
    }
    m_settings.m_nSpeedSectors = 1;
    m_settings.m_fMinimumRSquared = 0.0f;
    m_results = CWorkbookResultsReconstruction();
    m_pReport = std::make_shared<callbacks::CTextReport>();
  }

  std::int32_t Run(EMCPAlgorithm method) {
    m_settings.m_eSpeedAlgorithm = method;
    CWorkbookChanger changer(*m_pWorkbook);
    CWorkhorseReconstruction workhorse;
    workhorse.SetTextReport(m_pReport);
    return workhorse.ReconstructAcrossDatasets(changer, m_settings, m_results);
  }
  float Filled(std::size_t t) const { return m_pWorkbook->GetDataColumn(TriKey("A", "", "WS"))->GetValues()[t]; }
  std::int64_t MissingInGap() const {
    std::int64_t missing = 0;
    for (std::size_t t = kGapFirst; t <= kGapLast; ++t) {
      missing += Filled(t) == MissingValue ? 1 : 0;
    }
    return missing;
  }
  std::vector<SReconstructionNotice> NoRelationNotices() const {
    std::vector<SReconstructionNotice> notices;
    std::copy_if(m_results.m_aNotices.begin(), m_results.m_aNotices.end(), std::back_inserter(notices),
                 [](const SReconstructionNotice& notice) { return notice.m_iCode == kNoticeSourceMadeNoRelation; });
    return notices;
  }
  bool ReportHas(const std::string& text) const {
    const auto& lines = m_pReport->GetLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const auto& line) { return line.second.find(text) != std::string::npos; });
  }
  // The label of the dataset's speed, with or without the dataset's name.
  static bool IsLabelOf(const std::string& label, const char* dataset) {
    return label == "WS" || label == std::string(dataset) + "~WS";
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
  CWorkbookSettingsReconstruction m_settings;
  CWorkbookResultsReconstruction m_results;
  std::shared_ptr<callbacks::CTextReport> m_pReport;
};

// The first valid steps of the mast whose reference speed is well above
// any low-speed end (4 m/s at most), so that every pair counts towards
// every method's relation.
std::vector<std::size_t> SharedSteps(std::size_t count) {
  std::vector<std::size_t> steps;
  for (std::size_t t = 0; t < kSteps && steps.size() < count; ++t) {
    if (!InGap(t) && Reference(t) > 4.5f) {
      steps.push_back(t);
    }
  }
  return steps;
}

// Every method the gap filling offers, one pair below its least: the
// reference fills none of the gaps (below the least it would repeat its
// own speeds or follow a relation it did not fit), and the run says why
// in the method's words; at its least the reference fills them all, not
// with its own speeds.
TEST_F(RelationOfASource, EveryOfferedMethodFillsNothingBelowItsLeastPairsAndEveryGapAtThem) {
  const CWorkhorseReconstruction offered;
  std::size_t tried = 0;
  for (const SMCPMethod& method : kMCPMethods) {
    if (offered.FindMCPAlgorithm(static_cast<std::int32_t>(method.m_eAlgorithm)) == nullptr) {
      continue;
    }
    ++tried;
    const std::string name(method.m_sDisplayName);
    const std::size_t least = GetMCPAlgorithmLeastPairs(method.m_eAlgorithm, kLeastPerDivision);
    Build(SharedSteps(least - 1));
    ASSERT_EQ(Run(method.m_eAlgorithm), 1) << name;
    EXPECT_EQ(MissingInGap(), static_cast<std::int64_t>(kGapLast - kGapFirst + 1)) << name;
    const std::vector<SReconstructionNotice> notices = NoRelationNotices();
    ASSERT_EQ(notices.size(), 1u) << name;
    const std::string expected =
        least - 1 < kLeastPairsOfARelation ? kTooFewConcurrentStepsKey : GetMCPTooFewPairsKey(method.m_eAlgorithm);
    EXPECT_EQ(notices[0].m_sKey, expected) << name;
    EXPECT_FALSE(notices[0].m_sKey.empty()) << name;
    EXPECT_EQ(notices[0].m_iValue, static_cast<std::int32_t>(least - 1)) << name;
    EXPECT_EQ(notices[0].m_sDatasetID, "A") << name;
    EXPECT_TRUE(IsLabelOf(notices[0].m_sTargetLabel, "A")) << name;
    EXPECT_TRUE(IsLabelOf(notices[0].m_sSourceLabel, "B")) << name;
    EXPECT_TRUE(ReportHas("No time steps reconstructed using source column '" + notices[0].m_sSourceLabel +
                          "': algorithm '" + name + "' made no relation of " + std::to_string(least - 1) +
                          " concurrent time steps."))
        << name;
    EXPECT_TRUE(ReportHas("20 time steps still require reconstruction.")) << name;

    Build(SharedSteps(least));
    ASSERT_EQ(Run(method.m_eAlgorithm), 1) << name;
    EXPECT_EQ(MissingInGap(), 0) << name;
    EXPECT_TRUE(NoRelationNotices().empty()) << name;
    bool ownSpeeds = true;
    for (std::size_t t = kGapFirst; t <= kGapLast; ++t) {
      ownSpeeds = ownSpeeds && std::fabs(Filled(t) - Reference(t)) < 1e-4f;
    }
    EXPECT_FALSE(ownSpeeds) << name;
  }
  EXPECT_GE(tried, 6u);
}

// At the least of linear least squares, four shared pairs, the gaps follow
// the line of those pairs. Expected figures: numpy.polyfit(x, y, 1) on the
// four pairs (steps 10, 40, 70, 150), evaluated at the reference's speeds
// of steps 100, 105 and 119 (slope 1.790585, intercept 0.398083).
TEST_F(RelationOfASource, AtTheLeastPairsTheGapsFollowTheLineOfThosePairs) {
  Build({10, 40, 70, 150});
  ASSERT_EQ(Run(EMCPAlgorithm::LINEAR_LEAST_SQUARES), 1);
  EXPECT_NEAR(Filled(100), 7.68466f, 2e-4f);
  EXPECT_NEAR(Filled(105), 16.04669f, 2e-4f);
  EXPECT_NEAR(Filled(119), 11.39775f, 2e-4f);
  EXPECT_EQ(MissingInGap(), 0);
  EXPECT_TRUE(NoRelationNotices().empty());
}

// The reference sharing three pairs with the mast correlates best (R2
// 0.99997 against 0.98199 of the loose one) but makes no relation: the
// loose reference fills every gap by its own line. Expected figures:
// numpy.polyfit on the loose reference's 180 pairs with the mast (slope
// 1.781549, intercept 0.807373) at steps 100, 105 and 119.
TEST_F(RelationOfASource, ASourceThatMadeNoRelationLeavesTheGapsToTheNextCandidate) {
  Build({10, 40, 70}, false, true);
  ASSERT_EQ(Run(EMCPAlgorithm::LINEAR_LEAST_SQUARES), 1);
  EXPECT_NEAR(Filled(100), 8.03353f, 2e-4f);
  EXPECT_NEAR(Filled(105), 16.73696f, 2e-4f);
  EXPECT_NEAR(Filled(119), 11.28874f, 2e-4f);
  const std::vector<SReconstructionNotice> notices = NoRelationNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].m_sKey, kTooFewConcurrentStepsKey);
  EXPECT_TRUE(IsLabelOf(notices[0].m_sSourceLabel, "B"));
  const CModResultsReconstruction* dataset = m_results.FindModResults("A");
  ASSERT_NE(dataset, nullptr);
  const auto* column = dataset->FindDestinationColumn(TriKey("A", "", "WS"));
  ASSERT_NE(column, nullptr);
  ASSERT_EQ(column->m_aMCPBasedResults.size(), 1u);
  EXPECT_EQ(column->m_aMCPBasedResults[0].m_sourceDataset.m_sDatasetID, "C");
  EXPECT_EQ(column->m_aMCPBasedResults[0].GetNumberOfInsertedTimeSteps(), 20);
  EXPECT_TRUE(ReportHas("Reconstructed 20 time steps using source column '" +
                        column->m_aMCPBasedResults[0].m_sSourceColumnLabel + "'"));
  EXPECT_TRUE(ReportHas("0 time steps still require reconstruction."));
}

// A reference of calm speeds only: enough pairs for a Weibull fit, but a
// reference without spread (nor a distribution of speeds above 0 to fit),
// so no relation and no fill; the reason is that of no spread, not the
// count's.
TEST_F(RelationOfASource, AWeibullFitWhoseDistributionsDidNotFitFillsNothing) {
  Build(SharedSteps(80), true);
  ASSERT_EQ(Run(EMCPAlgorithm::WEIBULL_FIT), 1);
  EXPECT_EQ(MissingInGap(), static_cast<std::int64_t>(kGapLast - kGapFirst + 1));
  const std::vector<SReconstructionNotice> notices = NoRelationNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].m_sKey, kReferenceWithoutSpreadKey);
  EXPECT_EQ(notices[0].m_iValue, 80);
  EXPECT_TRUE(m_results.FindModResults("A") == nullptr ||
              m_results.FindModResults("A")->FindDestinationColumn(TriKey("A", "", "WS")) == nullptr ||
              m_results.FindModResults("A")->FindDestinationColumn(TriKey("A", "", "WS"))->m_aMCPBasedResults.empty());
}

// Twelve sectors: 60 shared hours with the reference's vane in the north
// (the mast reads 2 x + 1), 60 in the east (1.2 x + 0.5), none in the
// south. The gap's northern hours follow the north's own line; its
// southern hours, in a sector without a relation of its own, the line of
// all data, not the reference's own speeds. Expected figures:
// numpy.polyfit on the 120 pairs (slope 1.596797, intercept 0.767113) at
// the reference's speeds of steps 310, 315 and 319.
TEST(RelationOfASector, ASectorWithoutItsLeastDataFillsByTheRelationOfAllData) {
  constexpr std::size_t kHours = 400;
  const auto reference = [](std::size_t t) { return 6.0f + 3.0f * std::sin(0.37f * static_cast<float>(t)); };
  const auto gap = [](std::size_t t) { return t >= 300 && t < 320; };
  CWorkbook workbook;
  for (const char* id : {"A", "B"}) {
    CDataFrame& frame = *testing::AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
    SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
    std::vector<float>& speeds = AddColumn(frame, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>* directions =
        id[0] == 'B' ? &AddColumn(frame, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey()) : nullptr;
    for (std::size_t t = 0; t < kHours; ++t) {
      const bool shared = t < 120;
      const bool north = shared ? t % 2 == 0 : t < 310;
      if (id[0] == 'A') {
        speeds[t] = gap(t) ? MissingValue
                    : !shared ? 1.5f * reference(t) + 1.0f
                    : north   ? 2.0f * reference(t) + 1.0f
                              : 1.2f * reference(t) + 0.5f;
      } else {
        speeds[t] = shared || gap(t) ? reference(t) : MissingValue;
        (*directions)[t] = !shared && !gap(t) ? MissingValue : north ? 0.0f : shared ? 90.0f : 180.0f;
      }
    }
  }
  CWorkbookSettingsReconstruction settings;
  settings.m_akColumnsToReconstruct = {TriKey("A", "", "WS")};
  settings.m_akMCPReferenceColumns = {TriKey("B", "", "WS")};
  settings.m_eSpeedAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
  settings.m_nSpeedSectors = 12;
  settings.m_fMinimumRSquared = 0.0f;
  CWorkbookResultsReconstruction results;
  CWorkbookChanger changer(workbook);
  CWorkhorseReconstruction workhorse;
  ASSERT_EQ(workhorse.ReconstructAcrossDatasets(changer, settings, results), 1);
  const std::vector<float>& filled = workbook.GetDataColumn(TriKey("A", "", "WS"))->GetValues();
  for (const std::size_t t : {300, 305, 309}) {
    EXPECT_NEAR(filled[t], 2.0f * reference(t) + 1.0f, 2e-4f) << t;
  }
  EXPECT_NEAR(filled[310], 15.13585f, 2e-4f);
  EXPECT_NEAR(filled[315], 8.88165f, 2e-4f);
  EXPECT_NEAR(filled[319], 5.67325f, 2e-4f);
  EXPECT_TRUE(results.m_aNotices.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
