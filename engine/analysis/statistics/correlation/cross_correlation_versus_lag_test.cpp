// The lag search against NumPy's correlations of a pair shifted by a known
// lag (testdata/crosscheck/cross_correlation_versus_lag.py), two vanes, the
// length of the search, and its refusals and cancellation.
#include "engine/analysis/statistics/correlation/cross_correlation_versus_lag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kSteps = 2000;

// A smooth series of two waves with periods of 288 and 61.3 steps, both longer than the lags in
// the table below, so the R2 falls away steadily on either side of one peak.
float Weather(double t) {
  const double pi = 3.14159265358979323846;
  return static_cast<float>(10.0 + 3.0 * std::sin(2.0 * pi * t / 288.0) + 1.5 * std::sin(2.0 * pi * t / 61.3));
}

struct SLagReference {
  std::int64_t m_iLag;
  float m_fRSquared;
  // Steps at which both columns have a value. At lag 0 the grids share 1994 steps; 20 gaps of the
  // first and 23 of the second fall there, one of them at the same step, which leaves 1952.
  std::uint64_t m_nPairs;
};

// From cross_correlation_versus_lag.py: the peak at +3 ends the positive
// pass twelve decreases later, at +15; the negative pass starts below the
// R2 of lag -1 and ends at -13.
const SLagReference kLags[] = {
    {-13, 0.5527056f, 1949}, {-12, 0.5914266f, 1950}, {-11, 0.6308214f, 1951}, {-10, 0.6704835f, 1952},
    {-9, 0.7101274f, 1954},  {-8, 0.7487221f, 1955},  {-7, 0.7865238f, 1955},  {-6, 0.8226001f, 1956},
    {-5, 0.8566976f, 1955},  {-4, 0.8881091f, 1954},  {-3, 0.9163768f, 1953},  {-2, 0.9410787f, 1952},
    {-1, 0.9618058f, 1952},  {0, 0.9783033f, 1952},   {1, 0.9902948f, 1950},   {2, 0.9975639f, 1949},
    {3, 1.0f, 1948},         {4, 0.9975639f, 1947},   {5, 0.990295f, 1946},    {6, 0.9783108f, 1945},
    {7, 0.9617702f, 1945},   {8, 0.9410443f, 1944},   {9, 0.916333f, 1942},    {10, 0.8880783f, 1941},
    {11, 0.8566989f, 1940},  {12, 0.8226588f, 1939},  {13, 0.7864466f, 1938},  {14, 0.7485643f, 1937},
    {15, 0.7095448f, 1937},
};

class CrossCorrelationVersusLag : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& first = *testing::AddDataset(m_workbook, "Site", "2020-01-01T00:00:00Z", kSteps).m_pDataFrame;
    // Starts one hour after the first frame, which is 6 steps of ten minutes, so the search must
    // convert between the two grids before it applies a lag.
    CDataFrame& second = *testing::AddDataset(m_workbook, "Reference", "2020-01-01T01:00:00Z", kSteps).m_pDataFrame;
    m_pFirst = &testing::AddColumn(first, "WS", 3, 1);
    m_pSecond = &testing::AddColumn(second, "WS", 3, 1);
    std::vector<float>& a = m_pFirst->GetValuesForWriting(TestWriteKey());
    std::vector<float>& b = m_pSecond->GetValuesForWriting(TestWriteKey());
    for (std::uint64_t t = 0; t < kSteps; ++t) {
      // The gaps repeat every 97 steps here and every 89 in the other column. They rarely
      // coincide, so the pair count changes with the lag and reveals a shift that is off by a
      // step.
      a[t] = t % 97 == 5 ? MissingValue : Weather(static_cast<double>(t));
      // The 6 makes up for the later start of the grid and the 3 is the lag to be found: the
      // second's step t holds the weather of the first's step t + 9.
      b[t] = t % 89 == 7 ? MissingValue : Weather(static_cast<double>(t + 6 + 3));
    }
  }

  CWorkbook m_workbook;
  CDataColumn* m_pFirst = nullptr;
  CDataColumn* m_pSecond = nullptr;
};

TEST_F(CrossCorrelationVersusLag, PairShiftedByAKnownLag) {
  CVizadivaCrossCorrelationVersusLag search;
  ASSERT_TRUE(search.Calculate(*m_pFirst, *m_pSecond));
  EXPECT_EQ(search.m_nTimeStepMicroseconds, testing::kTenMinutes);
  // Must stop the test on a mismatch, as the loop indexes the results by the 29 rows of the table,
  // from lag -13 to 15.
  ASSERT_EQ(search.m_aResults.size(), std::size(kLags));
  for (std::size_t i = 0; i < std::size(kLags); ++i) {
    const auto& result = search.m_aResults[i];
    EXPECT_EQ(result.m_nLagMicroseconds, kLags[i].m_iLag * testing::kTenMinutes);
    EXPECT_NEAR(result.m_RSquared.m_fRSquared, kLags[i].m_fRSquared, 2e-6f) << kLags[i].m_iLag;
    EXPECT_EQ(result.m_RSquared.m_iCount, kLags[i].m_nPairs) << kLags[i].m_iLag;
  }
  EXPECT_FLOAT_EQ(search.GetLagsInHours().front(), -13.0f / 6.0f);
  // Index 16 is lag 3, because the sorted list begins at -13.
  EXPECT_EQ(search.GetLagsInMicroseconds()[16], 3 * testing::kTenMinutes);
  EXPECT_NEAR(search.GetRSquaredAtZeroLag(), 0.9783033f, 2e-6f);
  EXPECT_NEAR(search.GetBestRSquared(), 1.0f, 1e-6f);
  // The gain from 0.9783033 to 1 comes to about 2.22 percent of the value at lag 0.
  EXPECT_NEAR(search.GetImprovementPercent(), (1.0f - 0.9783033f) * 100.0f / 0.9783033f, 1e-3f);
  EXPECT_EQ(search.GetRSquaredValues().size(), std::size(kLags));
}

TEST_F(CrossCorrelationVersusLag, TwoVanesUnwrappedAcrossNorth) {
  // Both vanes are added to the same frame, so no grid offset plays a part and lag 0 compares
  // equal indices.
  CDataFrame& frame = *m_workbook.m_apDatasets.front()->m_pDataFrame;
  CDataColumn& vaneA = testing::AddColumn(frame, "WD1", 5, 1);
  CDataColumn& vaneB = testing::AddColumn(frame, "WD2", 5, 1);
  std::vector<float>& a = vaneA.GetValuesForWriting(TestWriteKey());
  std::vector<float>& b = vaneB.GetValuesForWriting(TestWriteKey());
  // Only the first 288 steps get values afterwards; the rest stay missing and drop out of the
  // pairs.
  a.assign(kSteps, MissingValue);
  b.assign(kSteps, MissingValue);
  const double pi = 3.14159265358979323846;
  for (std::size_t t = 0; t < 288; ++t) {
    // The direction swings between 310 and 390 degrees, that is past north to 30, so the two vanes
    // are at times on opposite sides of 0.
    a[t] = static_cast<float>(std::fmod(350.0 + 40.0 * std::sin(2.0 * pi * static_cast<double>(t) / 144.0), 360.0));
    // The second vane departs from the first by at most 2 degrees before the reduction, so a
    // difference near 360 can only come from crossing north.
    b[t] = static_cast<float>(std::fmod(static_cast<double>(a[t]) + 2.0 * std::sin(0.7 * static_cast<double>(t)), 360.0));
  }
  CVizadivaCrossCorrelationVersusLag search;
  ASSERT_TRUE(search.Calculate(vaneA, vaneB));
  EXPECT_NEAR(search.GetRSquaredAtZeroLag(), 0.999915f, 2e-6f);  // 0.962615 without unwrapping
}

TEST_F(CrossCorrelationVersusLag, LengthOfTheSearch) {
  // Ramps correlate perfectly at every lag: nothing decreases, so each pass
  // runs to five days of steps (720 of ten minutes) or to 12 steps of a day.
  struct SCase {
    std::int64_t m_iStep;
    std::uint64_t m_nSteps;
    std::size_t m_nResults;
  };
  // The expected sizes are 2 x 720 + 1 = 1441 and 2 x 12 + 1 = 25. The ramps are longer than the
  // longest lag, 800 steps against 720 and 40 against 12, so even the last lag still has pairs.
  const SCase cases[] = {{testing::kTenMinutes, 800, 1441}, {kMicrosecondsPerDay, 40, 25}};
  for (const SCase& c : cases) {
    CWorkbook workbook;
    CDataFrame& frame = *testing::AddDataset(workbook, "Ramp", "2020-01-01T00:00:00Z", c.m_nSteps).m_pDataFrame;
    // Sets the step length of the case in place of the one AddDataset gave the frame.
    testing::SetGrid(frame, "2020-01-01T00:00:00Z", c.m_iStep, c.m_nSteps);
    CDataColumn& a = testing::AddColumn(frame, "A", 3, 1);
    CDataColumn& b = testing::AddColumn(frame, "B", 3, 1);
    for (std::uint64_t t = 0; t < c.m_nSteps; ++t) {
      // Shifting a ramp only adds a constant, which a correlation ignores, so the R2 stays at 1
      // for each lag.
      a.GetValuesForWriting(TestWriteKey())[t] = static_cast<float>(t);
      b.GetValuesForWriting(TestWriteKey())[t] = static_cast<float>(t);
    }
    CVizadivaCrossCorrelationVersusLag search;
    ASSERT_TRUE(search.Calculate(a, b));
    EXPECT_EQ(search.m_aResults.size(), c.m_nResults);
    EXPECT_EQ(search.GetRSquaredAtZeroLag(), 1.0f);
    EXPECT_EQ(search.GetImprovementPercent(), 0.0f);  // identical series
    // A constant series: R2 0 at lag 0, no improvement.
    a.GetValuesForWriting(TestWriteKey()).assign(c.m_nSteps, 4.0f);
    // The same object searches again, so the earlier R2 of 1 must be gone. With no variance in one
    // column r is 0 at each lag, and the improvement is 0 instead of a division by zero.
    ASSERT_TRUE(search.Calculate(a, b));
    EXPECT_EQ(search.GetRSquaredAtZeroLag(), 0.0f);
    EXPECT_EQ(search.GetBestRSquared(), 0.0f);
    EXPECT_EQ(search.GetImprovementPercent(), 0.0f);
  }
}

// The smallest receiver the search accepts: it ignores status texts and names the thread that
// created it as owner. The cancel request itself is handled by the base class.
class CCancelled final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

TEST_F(CrossCorrelationVersusLag, RefusalsAndCancellation) {
  // Another step, or a grid shifted by part of a step: no search.
  CWorkbook other;
  CDataFrame& hourly = *testing::AddDataset(other, "Hourly", "2020-01-01T00:00:00Z", 10).m_pDataFrame;
  testing::SetGrid(hourly, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, 10);
  CDataFrame& shifted = *testing::AddDataset(other, "Shifted", "2020-01-01T00:05:00Z", 10).m_pDataFrame;
  CVizadivaCrossCorrelationVersusLag search;
  // An hourly step against ten minutes: whole steps of one grid are not whole steps of the other.
  EXPECT_FALSE(search.Calculate(*m_pFirst, testing::AddColumn(hourly, "WS", 3, 1)));
  EXPECT_TRUE(search.m_aResults.empty());
  // The step is the same here, but the grid starts five minutes off, half a step, so no whole
  // number of steps lines the two up.
  EXPECT_FALSE(search.Calculate(*m_pFirst, testing::AddColumn(shifted, "WS", 3, 1)));
  // A column created on its own belongs to no frame, which has to be refused before its grid is
  // read.
  EXPECT_FALSE(search.Calculate(*m_pFirst, CDataColumn()));
  EXPECT_TRUE(search.m_aResults.empty());

  // A cancel request stops the search after the lag under way.
  const auto receiver = std::make_shared<CCancelled>();
  // Requested before the search starts, yet one result is expected: the search first looks for a
  // cancel after lag 0 is done.
  receiver->RequestCancel();
  search.SetCallbackReceiver(receiver);
  EXPECT_FALSE(search.Calculate(*m_pFirst, *m_pSecond));
  // The return value of false does not mean an empty list here, unlike the refusals above; the lag
  // already computed is kept.
  ASSERT_EQ(search.m_aResults.size(), 1u);
  EXPECT_EQ(search.m_aResults.front().m_nLagMicroseconds, 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
