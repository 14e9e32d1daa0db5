/*
 * Searches for the time shift at which two columns agree best. Calculate checks that both frames
 * share a grid, builds a CLaggedPairs that holds the values and valid steps of both columns, and
 * asks it for the R2 at one lag after another, outwards from lag 0. The results are then sorted by
 * lag, and the getters read that list without computing any correlation again, so they describe
 * the last call of Calculate.
 */
#include "engine/analysis/statistics/correlation/cross_correlation_versus_lag.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The steps of both columns at one lag, read in place: the first column's
// steps (its own indices) against the second's shifted onto them.
class CLaggedPairs {
 public:
  // Both frames are dereferenced here, so Calculate rules out null ones first. The segments are
  // copied once and serve each lag, which spares filtering the columns again for every shift.
  CLaggedPairs(const CDataColumn& first, const CDataColumn& second, std::int64_t secondOffset, bool directions)
      : m_first(first.GetValues()),
        m_second(second.GetValues()),
        m_firstSteps(GetFilteredSegmentChainDefault(*first.GetDataFrame(), {first.GetID()}).GetSegments()),
        m_secondSteps(GetFilteredSegmentChainDefault(*second.GetDataFrame(), {second.GetID()}).GetSegments()),
        m_iSecondOffset(secondOffset),
        m_bDirections(directions) {}

  // R2 of Pearson's r over the pairs (first at t, second at t - lag), sums
  // in double precision about the first pair; r 0 without spread.
  CRSquared AtLag(std::int64_t lag) const {
    // The second's index s sits at step s + offset of the first; taken
    // earlier by the lag it pairs with the first's step s + offset + lag.
    const std::int64_t shift = m_iSecondOffset + lag;
    // The first pair becomes the origin of the sums. Values with a large mean and a small spread
    // would otherwise lose digits when sa * sa / n is taken from saa.
    double shiftA = 0.0;
    double shiftB = 0.0;
    double sa = 0.0;
    double sb = 0.0;
    double saa = 0.0;
    double sbb = 0.0;
    double sab = 0.0;
    std::int64_t count = 0;
    std::size_t j = 0;
    for (const CSegment& segment : m_firstSteps) {
      // Relies on both segment lists being in ascending order: a second segment that ends before
      // this one cannot meet a later one either, so j never moves back.
      while (j < m_secondSteps.size() && m_secondSteps[j].m_iLast + shift < segment.m_iFirst) {
        ++j;
      }
      // Uses its own index k, since one long segment of the second column may overlap several of
      // the first and must still be found at j next time.
      for (std::size_t k = j; k < m_secondSteps.size() && m_secondSteps[k].m_iFirst + shift <= segment.m_iLast; ++k) {
        // With first steps 0 to 4, second steps 0 to 9 and a shift of 3, the second covers 3 to 12
        // and the overlap is 3 to 4, read from the second's indices 0 and 1.
        const std::int64_t from = std::max(segment.m_iFirst, m_secondSteps[k].m_iFirst + shift);
        const std::int64_t to = std::min(segment.m_iLast, m_secondSteps[k].m_iLast + shift);
        for (std::int64_t t = from; t <= to; ++t) {
          double b = m_second[static_cast<std::size_t>(t - shift)];
          double a = m_first[static_cast<std::size_t>(t)];
          if (m_bDirections) {
            // The first brought within 180 degrees of the second.
            if (b - a > 180.0) {
              // For a = 10 and b = 350 this gives a = 370, a difference of 20 degrees instead of
              // 340.
              a += 360.0;
            } else if (a - b > 180.0) {
              // For a = 350 and b = 10 this gives a = -10, again 20 degrees apart.
              a -= 360.0;
            }
          }
          if (count == 0) {
            shiftA = a;
            shiftB = b;
          }
          a -= shiftA;
          b -= shiftB;
          sa += a;
          sb += b;
          saa += a * a;
          sbb += b * b;
          sab += a * b;
          ++count;
        }
      }
    }
    // A lag without any common step ends here, before the division by the count.
    if (count == 0) {
      return CRSquared(0.0f, 0);
    }
    const double n = static_cast<double>(count);
    const double varA = saa - sa * sa / n;
    const double varB = sbb - sb * sb / n;
    // A constant column has no variance, and rounding can leave a tiny negative one; both give r 0
    // rather than a NaN from the root or the division.
    const double r = varA > 0.0 && varB > 0.0 ? (sab - sa * sb / n) / std::sqrt(varA * varB) : 0.0;
    // Rounded to float before squaring, as in GetRSquaredOfValues.
    const auto rf = static_cast<float>(r);
    return CRSquared(rf * rf, static_cast<std::uint64_t>(count));
  }

 private:
  // These refer to the columns' own vectors, so the columns must outlive this object and stay
  // unchanged while it is used.
  const std::vector<float>& m_first;
  const std::vector<float>& m_second;
  std::vector<CSegment> m_firstSteps;
  std::vector<CSegment> m_secondSteps;
  std::int64_t m_iSecondOffset;
  bool m_bDirections;
};

}  // namespace

CVizadivaCrossCorrelationVersusLag::STestResults::~STestResults() = default;

CVizadivaCrossCorrelationVersusLag::~CVizadivaCrossCorrelationVersusLag() = default;

bool CVizadivaCrossCorrelationVersusLag::Calculate(const CDataColumn& first, const CDataColumn& second) {
  // Cleared before any check, so a refused call leaves no results of an earlier one.
  m_aResults.clear();
  const CDataFrame* firstFrame = first.GetDataFrame();
  const CDataFrame* secondFrame = second.GetDataFrame();
  m_nTimeStepMicroseconds = firstFrame != nullptr ? firstFrame->GetTimeStep() : 0;
  // The null tests come first because the later terms dereference both frames, and a step above 0
  // is needed for the division that gives the longest lag.
  if (firstFrame == nullptr || secondFrame == nullptr || m_nTimeStepMicroseconds <= 0 ||
      secondFrame->GetTimeStep() != m_nTimeStepMicroseconds ||
      !date_time_functions::AreTimeContextsCompatible(*firstFrame, *secondFrame)) {
    return false;
  }
  // Finds where the second frame's step 0 falls in the first frame's indices; without such an
  // index the steps cannot be paired.
  const std::optional<std::int64_t> offset = date_time_functions::ConvertTimeStepIndex(*firstFrame, *secondFrame, 0);
  if (!offset) {
    return false;
  }
  const CLaggedPairs pairs(first, second, *offset, IsDirectionMean(first) && IsDirectionMean(second));
  // Ten-minute steps give 432,000 s / 600 s = 720 lags each way. Daily steps would give 5, so the
  // minimum of 12 applies.
  const std::int64_t longest = std::max(kFewestLags, kLongestLagMicroseconds / m_nTimeStepMicroseconds);
  m_aResults.reserve(25);
  // The total is the most lags the search can try, 1441 for ten-minute steps; a pass that stops
  // early leaves it short.
  callbacks::CProgressTask progress(GetReceiver(), "Cross-correlation versus lag",
                                    static_cast<std::uint64_t>(2 * longest + 1), callbacks::kDefaultProgressIntervalMs);
  const auto tryLag = [&](std::int64_t lag) {
    m_aResults.emplace_back(lag * m_nTimeStepMicroseconds, pairs.AtLag(lag));
    progress.Step();
    return m_aResults.back().m_RSquared.m_fRSquared;
  };
  // Carried from one pass into the next: lag -1 is compared with the last R2 of the positive pass,
  // not with lag 0. If that last value is the lower one, lag -1 counts as no decrease and the
  // negative pass runs one lag further.
  float previous = tryLag(0);
  bool cancelled = IsCancelled();
  for (const std::int64_t direction : {std::int64_t{1}, std::int64_t{-1}}) {
    std::int64_t decreases = 0;
    for (std::int64_t i = 1; !cancelled && decreases < kDecreasesToStop && i <= longest; ++i) {
      const float current = tryLag(direction * i);
      // Only strict decreases in a row count; an equal or higher R2 starts the count again, so a
      // plateau does not end the pass.
      decreases = previous > current ? decreases + 1 : 0;
      previous = current;
      cancelled = IsCancelled();
    }
  }
  // The lags were appended as 0, 1, 2 and so on, then -1, -2; readers expect them ascending.
  // Sorting also happens after a cancel, so partial results are in order too.
  std::stable_sort(m_aResults.begin(), m_aResults.end(), [](const STestResults& a, const STestResults& b) {
    return a.m_nLagMicroseconds < b.m_nLagMicroseconds;
  });
  return !cancelled;
}

std::vector<float> CVizadivaCrossCorrelationVersusLag::GetLagsInHours() const {
  std::vector<float> hours;
  hours.reserve(m_aResults.size());
  for (const STestResults& result : m_aResults) {
    hours.push_back(static_cast<float>(result.m_nLagMicroseconds) / static_cast<float>(kMicrosecondsPerHour));
  }
  return hours;
}

std::vector<std::int64_t> CVizadivaCrossCorrelationVersusLag::GetLagsInMicroseconds() const {
  std::vector<std::int64_t> lags;
  lags.reserve(m_aResults.size());
  for (const STestResults& result : m_aResults) {
    lags.push_back(result.m_nLagMicroseconds);
  }
  return lags;
}

std::vector<float> CVizadivaCrossCorrelationVersusLag::GetRSquaredValues() const {
  std::vector<float> values;
  values.reserve(m_aResults.size());
  for (const STestResults& result : m_aResults) {
    values.push_back(result.m_RSquared.m_fRSquared);
  }
  return values;
}

float CVizadivaCrossCorrelationVersusLag::GetRSquaredAtZeroLag() const { return GetZeroLagResult().m_fRSquared; }

CRSquared CVizadivaCrossCorrelationVersusLag::GetZeroLagResult() const {
  for (const STestResults& result : m_aResults) {
    // Searched for by value, since the place of lag 0 depends on how far the negative pass went.
    if (result.m_nLagMicroseconds == 0) {
      return result.m_RSquared;
    }
  }
  return {};
}

float CVizadivaCrossCorrelationVersusLag::GetBestRSquared() const {
  float best = 0.0f;
  for (const STestResults& result : m_aResults) {
    best = std::max(best, result.m_RSquared.m_fRSquared);
  }
  return best;
}

std::int64_t CVizadivaCrossCorrelationVersusLag::GetBestLagMicroseconds() const {
  float best = 0.0f;
  std::int64_t lag = 0;
  for (const STestResults& result : m_aResults) {
    // The strict comparison keeps the first of equal peaks, which after sorting is the most
    // negative lag.
    if (result.m_RSquared.m_fRSquared > best) {
      best = result.m_RSquared.m_fRSquared;
      lag = result.m_nLagMicroseconds;
    }
  }
  return lag;
}

float CVizadivaCrossCorrelationVersusLag::GetImprovementPercent() const {
  const float atZero = GetRSquaredAtZeroLag();
  // A rise from 0.8 to 1.0 is a gain of 25 percent; the test keeps a zero R2 out of the divisor.
  return atZero > 0.0f ? (GetBestRSquared() - atZero) * 100.0f / atZero : 0.0f;
}

}  // namespace aeolyx_engine_lib
