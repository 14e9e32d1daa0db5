#pragma once
// How well two columns that should measure the same weather agree when the
// second is shifted by whole time steps (a clock error, a wrong time zone):
// the R2 and the number of pairs at each lag tried, from lag 0 outwards in
// both directions until the R2 has fallen 12 times in a row or five days of
// steps are tried. The optimal-time-offset analysis reads the best lag.

#include <cstdint>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/statistics/r_squared.h"

namespace aeolyx_engine_lib {

class CDataColumn;

class CVizadivaCrossCorrelationVersusLag : public callbacks::CCallbackTransmitter {
 public:
  // Successive decreases of the R2 that end a direction of the search.
  static constexpr std::int64_t kDecreasesToStop = 12;
  // The search reaches at most five days of steps, at least this many.
  static constexpr std::int64_t kFewestLags = 12;
  static constexpr std::int64_t kLongestLagMicroseconds = 432'000'000'000;

  struct STestResults {
    STestResults() = default;
    STestResults(std::int64_t lag, const CRSquared& rSquared) : m_nLagMicroseconds(lag), m_RSquared(rSquared) {}
    STestResults(const STestResults&) = default;
    STestResults& operator=(const STestResults&) = default;
    virtual ~STestResults();

    // Lag in steps times the step; positive when the second column is
    // taken earlier.
    std::int64_t m_nLagMicroseconds = 0;
    CRSquared m_RSquared;
  };

  CVizadivaCrossCorrelationVersusLag() = default;
  ~CVizadivaCrossCorrelationVersusLag() override;

  // Each column at the steps at which it has a value under its frame's
  // default filter; at lag L the first column's value at step t pairs
  // with the second's at t - L. Two mean direction columns are correlated
  // with each difference brought within 180 degrees. False, with no
  // results, when a column has no frame or the two grids differ (step or
  // alignment); false with the lags done so far when cancelled. The
  // results are sorted by lag.
  bool Calculate(const CDataColumn& first, const CDataColumn& second);

  std::vector<float> GetLagsInHours() const;
  std::vector<std::int64_t> GetLagsInMicroseconds() const;
  std::vector<float> GetRSquaredValues() const;
  // 0 without a result at lag 0.
  float GetRSquaredAtZeroLag() const;
  // The R2 at lag 0 with the pairs it came from; none, of no pair, without
  // a result there.
  CRSquared GetZeroLagResult() const;
  // The highest R2 when above 0 (the first of equal ones), else 0.
  float GetBestRSquared() const;
  // The lag of that R2; 0 without an R2 above 0.
  std::int64_t GetBestLagMicroseconds() const;
  // The gain of the best R2 over the one at lag 0 in percent of it; 0
  // without a positive R2 at lag 0.
  float GetImprovementPercent() const;

  std::vector<STestResults> m_aResults;  // sorted by lag after a calculation
  std::int64_t m_nTimeStepMicroseconds = 0;  // of the first column
};

}  // namespace aeolyx_engine_lib
