#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;

constexpr double kPi = 3.14159265358979323846;
// 2020, a leap year, in ten-minute steps.
constexpr std::size_t kMastSteps = 52704;
constexpr std::size_t kGapSteps = 288;      // two days
constexpr std::size_t kEndGapSteps = 1440;  // the record's last ten days

double DailyCycle(std::size_t hourOfDay) {
  return std::cos(2.0 * kPi * (static_cast<double>(hourOfDay) - 15.0) / 24.0);
}

// A year of ten-minute speeds at 80 m ("Mast", "WS80") whose steps are
// excluded by the flag "Icing" over two days of each month but December
// and over the last ten days, the measured values (the truth) left in
// place for the comparison.
class CFlaggedMast {
 public:
  explicit CFlaggedMast(CWorkbook& workbook) {
    m_pFrame = testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    SetGrid(*m_pFrame, "2020-01-01T00:00:00Z", kTenMinutes, kMastSteps);
    m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
    AddColumn(*m_pFrame, "WS80", 3, 1, 80.0f);
    for (std::size_t month = 0; month < 11; ++month) {
      for (std::size_t k = 0; k < kGapSteps; ++k) {
        m_aiInnerGaps.push_back(static_cast<std::int64_t>(month * 4392 + 1000 + k));
      }
    }
    for (std::size_t k = kMastSteps - kEndGapSteps; k < kMastSteps; ++k) {
      m_aiEndGap.push_back(static_cast<std::int64_t>(k));
    }
  }

  // Sets the measured speeds, keeps them as the truth and flags the gaps.
  void Measure(const std::vector<float>& speeds) {
    CDataColumn& column = *m_pFrame->FindColumnByID("WS80");
    column.GetValuesForWriting(TestWriteKey()) = speeds;
    m_afTruth = speeds;
    std::vector<std::int64_t> gaps = m_aiInnerGaps;
    gaps.insert(gaps.end(), m_aiEndGap.begin(), m_aiEndGap.end());
    testing::FlagSteps(column, "Icing", gaps);
  }

  // The means over the steps of the filled speeds and of the truth.
  std::pair<double, double> Means(const std::vector<std::int64_t>& steps) const {
    const std::vector<float>& filled = m_pFrame->FindColumnByID("WS80")->GetValues();
    double filledSum = 0.0;
    double truthSum = 0.0;
    for (const std::int64_t i : steps) {
      filledSum += filled[static_cast<std::size_t>(i)];
      truthSum += m_afTruth[static_cast<std::size_t>(i)];
    }
    const auto count = static_cast<double>(steps.size());
    return {filledSum / count, truthSum / count};
  }

  CDataFrame* m_pFrame = nullptr;
  std::vector<std::int64_t> m_aiInnerGaps;
  std::vector<std::int64_t> m_aiEndGap;
  std::vector<float> m_afTruth;
};

// The mast above exactly 1.15 x an hourly reference + 0.30 ("Ref", "WS",
// 2019 to 2021) that has a daily cycle and weather lasting for days; the
// mast's gaps are filled across datasets by the matrix time series.
class MatrixTimeSeriesFill : public ::testing::Test {
 protected:
  static constexpr std::size_t kReferenceHours = 26304;
  static constexpr std::size_t kFirstMastHour = 8760;

  MatrixTimeSeriesFill() { Build(); }

  void Build() {
    m_pWorkbook = std::make_unique<CWorkbook>();
    CDataFrame& reference = *testing::AddDataset(*m_pWorkbook, "Ref", nullptr, 0).m_pDataFrame;
    SetGrid(reference, "2019-01-01T00:00:00Z", kMicrosecondsPerHour, kReferenceHours);
    std::vector<float>& r = AddColumn(reference, "WS", 3, 1, 60.0f).GetValuesForWriting(TestWriteKey());
    const std::vector<float> weather = MakeAutocorrelatedNoise(kReferenceHours, 0.98f, 11);
    for (std::size_t h = 0; h < kReferenceHours; ++h) {
      r[h] = static_cast<float>(std::max(0.5, 6.0 + 2.2 * weather[h] + 1.2 * DailyCycle(h % 24)));
    }
    m_pMast = std::make_unique<CFlaggedMast>(*m_pWorkbook);
    std::vector<float> speeds(kMastSteps);
    for (std::size_t k = 0; k < kMastSteps; ++k) {
      speeds[k] = 1.15f * r[kFirstMastHour + k / 6] + 0.30f;
    }
    m_pMast->Measure(speeds);
  }

  // Without a window the method's own settings (a window of 3 hours).
  std::int32_t Fill(std::optional<float> windowHours) {
    CWorkbookSettingsReconstruction settings;
    settings.m_akColumnsToReconstruct = {TriKey("Mast", "", "WS80")};
    settings.m_akMCPReferenceColumns = {TriKey("Ref", "", "WS")};
    settings.m_eSpeedAlgorithm = EMCPAlgorithm::MATRIX_TIME_SERIES;
    settings.m_nSpeedSectors = 1;
    settings.m_bReplaceFlaggedData = true;
    CWorkhorseReconstruction workhorse;
    CMCPAlgorithm* matrix = workhorse.FindMCPAlgorithm(static_cast<std::int32_t>(EMCPAlgorithm::MATRIX_TIME_SERIES));
    if (matrix == nullptr) {
      ADD_FAILURE() << "no matrix time series";
      return 0;
    }
    if (windowHours) {
      const std::unique_ptr<CMCPAlgorithmSettings> changed = matrix->GetSettings().Clone();
      dynamic_cast<CMCPAlgorithmSettingsMatrix&>(*changed).m_fMovingAverageWindowHours = *windowHours;
      matrix->SetSettings(*changed);
    }
    CWorkbookChanger changer(*m_pWorkbook);
    CWorkbookResultsReconstruction results;
    return workhorse.ReconstructAcrossDatasets(changer, settings, results);
  }

  std::unique_ptr<CWorkbook> m_pWorkbook;
  std::unique_ptr<CFlaggedMast> m_pMast;
};

// The filled runs keep the truth's level, at the record's end as inside
// it, with the percentiles smoothed over the default three hours as with
// them unsmoothed. Smoothed percentiles spread into the gaps used to
// leave the chain in states reached only at the record's end, and the
// last ten days came out 0.79 m/s low.
TEST_F(MatrixTimeSeriesFill, FilledRunsKeepTheLevelOfTheTruth) {
  struct SCase {
    const char* m_szName;
    std::optional<float> m_window;
  };
  for (const SCase& c : {SCase{"default window", std::nullopt}, SCase{"no window", 0.0f}}) {
    SCOPED_TRACE(c.m_szName);
    Build();
    ASSERT_EQ(Fill(c.m_window), 1);
    for (const auto* steps : {&m_pMast->m_aiEndGap, &m_pMast->m_aiInnerGaps}) {
      const auto [filled, truth] = m_pMast->Means(*steps);
      EXPECT_NEAR(filled, truth, 0.25) << (steps == &m_pMast->m_aiEndGap ? "end" : "inner") << " gaps";
    }
  }
}

// The mast alone, a daily cycle and short-lived turbulence around 7 m/s
// and nothing else, so that the truth's level in any two days is the
// record's: the Markov chain of the dataset's own data fills at it, at the
// record's end as inside it (the seed comes from the clock).
TEST(MarkovFillWithinADataset, FilledRunsKeepTheLevelOfTheRecord) {
  CWorkbook workbook;
  CFlaggedMast mast(workbook);
  const std::vector<float> turbulence = MakeAutocorrelatedNoise(kMastSteps, 0.5f, 5);
  std::vector<float> speeds(kMastSteps);
  for (std::size_t k = 0; k < kMastSteps; ++k) {
    speeds[k] = static_cast<float>(7.0 + 1.5 * DailyCycle(k / 6 % 24) + 0.6 * turbulence[k]);
  }
  mast.Measure(speeds);
  CModSettingsReconstruction settings;
  settings.m_asColumnsToReconstruct = {"WS80"};
  settings.m_eMechanism = EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  settings.m_bReplaceFlaggedData = true;
  CWorkhorseReconstruction workhorse;
  CModResultsReconstruction results;
  ASSERT_EQ(workhorse.ReconstructDataset(*mast.m_pFrame, settings, results).m_iResult, 1);
  for (const auto* steps : {&mast.m_aiEndGap, &mast.m_aiInnerGaps}) {
    const auto [filled, truth] = mast.Means(*steps);
    EXPECT_NEAR(filled, truth, 0.25) << (steps == &mast.m_aiEndGap ? "end" : "inner") << " gaps";
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
