/*
 * Estimates from a series how often its values pass between 100 equally wide states, and draws
 * successors from those estimates. Compute and ComputeFromValues differ only in where the values
 * come from and on which grid they lie; both end in ComputeFrom, which sets the edges and the
 * probabilities. FillCumulative turns the probabilities into running sums and search starts, which
 * GetNextValue reads together with the edges. It must therefore run again after each new
 * computation, or draws would mix new edges with old sums. Drawing changes nothing in the object,
 * as the random state is the caller's seed.
 */
#include "engine/analysis/statistics/gapfill/markov_transition_matrix.h"

#include <algorithm>
#include <vector>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kStates = CMarkovTransitionMatrix::kStates;

// The nearest state with transitions below and above `state`, when any.
void FindPopulatedNeighbours(const std::vector<std::uint64_t>& totals, std::size_t state, std::ptrdiff_t& lower,
                             std::ptrdiff_t& upper) {
  lower = -1;
  upper = -1;
  // The signed index lets state 0 start at -1, so the loop is skipped and lower stays -1.
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(state) - 1; i >= 0 && lower < 0; --i) {
    lower = totals[static_cast<std::size_t>(i)] > 0 ? i : -1;
  }
  for (std::size_t i = state + 1; i < kStates && upper < 0; ++i) {
    upper = totals[i] > 0 ? static_cast<std::ptrdiff_t>(i) : -1;
  }
}

}  // namespace

CMarkovTransitionMatrix::CMarkovTransitionMatrix(const CDataFrame* frame, std::string columnID,
                                                 const CSegmentChain* chain)
    : m_pDataFrame(frame), m_sColumnID(std::move(columnID)), m_pChain(chain) {}

CMarkovTransitionMatrix::~CMarkovTransitionMatrix() = default;

// A draw made while the sums are still 0 finds none above the deviate and gives the middle of the
// last state.
void CMarkovTransitionMatrix::Clear() {
  m_afProbabilities.fill(0.0f);
  m_afCumulative.fill(0.0f);
  m_aiGuides.fill(0);
}

std::size_t CMarkovTransitionMatrix::GetState(float value) const {
  // Written as a negated comparison so that NaN, for which every comparison is false, also ends in
  // state 0 and never reaches the cast below.
  if (m_afBinEdges.front() == m_afBinEdges.back() || !(value > m_afBinEdges.front())) {
    return 0;
  }
  if (value >= m_afBinEdges.back()) {
    return kStates - 1;
  }
  // The last edge at or below the value (of the first kStates): guessed
  // from the even spacing, then moved until the edges bracket the value.
  const float guess = std::clamp((value - m_afBinEdges.front()) * m_fStatesPerUnit, 0.0f, kStates - 1.0f);
  auto k = static_cast<std::size_t>(guess);
  while (k > 0 && m_afBinEdges[k] > value) {
    --k;
  }
  while (k + 1 < kStates && m_afBinEdges[k + 1] <= value) {
    ++k;
  }
  return k;
}

void CMarkovTransitionMatrix::Compute() {
  const CDataColumn* column = m_pDataFrame != nullptr ? m_pDataFrame->FindColumnByID(m_sColumnID) : nullptr;
  const bool usable = column != nullptr && m_pChain != nullptr &&
                      date_time_functions::AreTimeContextsCompatible(*m_pChain, column->GetTimeContext());
  // An unusable column or chain still gives a defined matrix: no values are read, no pair is
  // counted and each state passes to itself.
  ComputeFrom(usable ? column->GetValues() : std::vector<float>(),
              usable ? date_time_functions::GetTimeStepOffset(*m_pChain, column->GetTimeContext()) : 0, usable);
}

// The column is not looked up here, so the offset comes from the frame's own time context instead
// of the column's.
void CMarkovTransitionMatrix::ComputeFromValues(const std::vector<float>& frameValues) {
  const bool usable = m_pDataFrame != nullptr && m_pChain != nullptr &&
                      date_time_functions::AreTimeContextsCompatible(*m_pChain, *m_pDataFrame);
  ComputeFrom(frameValues, usable ? date_time_functions::GetTimeStepOffset(*m_pChain, *m_pDataFrame) : 0, usable);
}

void CMarkovTransitionMatrix::ComputeFrom(const std::vector<float>& stored, std::int64_t offset, bool usable) {
  // Chain steps outside the stored values read as missing, so a chain that reaches past the data
  // adds neither to the range nor to the transitions.
  const auto at = [&](std::int64_t index) {
    const std::int64_t position = index + offset;
    return position >= 0 && position < static_cast<std::int64_t>(stored.size())
               ? stored[static_cast<std::size_t>(position)]
               : MissingValue;
  };
  // Values alone in their segment count here too: they widen the range although they form no pair.
  std::vector<float> values;
  if (usable) {
    for (const CSegment& segment : m_pChain->GetSegments()) {
      for (std::int64_t k = segment.m_iFirst; k <= segment.m_iLast; ++k) {
        if (const float value = at(k); value != MissingValue) {
          values.push_back(value);
        }
      }
    }
  }
  float minimum = 0.0f;
  float maximum = 0.0f;
  utilities::GetMinMax(values.data(), values.size(), minimum, maximum);
  for (std::size_t i = 0; i <= kStates; ++i) {
    m_afBinEdges[i] = (maximum - minimum) / static_cast<float>(kStates) * static_cast<float>(i) + minimum;
  }
  // The rate 0 marks a constant or empty range and avoids a division by zero; GetState answers 0
  // for it before using the rate.
  m_fStatesPerUnit = maximum > minimum ? static_cast<float>(kStates) / (maximum - minimum) : 0.0f;

  std::vector<std::uint64_t> totals(kStates, 0);
  std::vector<std::uint64_t> counts(kStates * kStates, 0);
  if (usable) {
    for (const CSegment& segment : m_pChain->GetSegments()) {
      // Stops one step before the segment's end, so no pair spans the gap between two segments and
      // a segment of one step gives none.
      for (std::int64_t k = segment.m_iFirst; k < segment.m_iLast; ++k) {
        const float from = at(k);
        const float to = at(k + 1);
        // A missing value is no state: the pair tells nothing of a
        // transition.
        if (from == MissingValue || to == MissingValue) {
          continue;
        }
        const std::size_t a = GetState(from);
        ++totals[a];
        ++counts[a * kStates + GetState(to)];
      }
    }
  }

  for (std::size_t i = 0; i < kStates; ++i) {
    float* row = &m_afProbabilities[i * kStates];
    // Rows are overwritten in full, so a second computation keeps nothing of the first even
    // without Clear.
    std::fill(row, row + kStates, 0.0f);
    if (totals[i] > 0) {
      for (std::size_t j = 0; j < kStates; ++j) {
        row[j] = static_cast<float>(counts[i * kStates + j]) / static_cast<float>(totals[i]);
      }
      continue;
    }
    std::ptrdiff_t lower = -1;
    std::ptrdiff_t upper = -1;
    // A state can be reached without ever being left, for example by the last step of a segment.
    // Its row would be all zeros, and each draw from it would land in the last state.
    FindPopulatedNeighbours(totals, i, lower, upper);
    const auto self = static_cast<std::ptrdiff_t>(i);
    std::ptrdiff_t next = self;
    if (lower >= 0 && upper >= 0) {
      // With transitions only in 10 and 20, state 15 is 5 away from both and goes to 10, while
      // state 16 is 6 and 4 away and goes to 20.
      next = self - lower <= upper - self ? lower : upper;
    } else if (lower >= 0 || upper >= 0) {
      // One of the two is -1 here, so the larger is the one that was found.
      next = std::max(lower, upper);
    }
    row[static_cast<std::size_t>(next)] = 1.0f;
  }
}

void CMarkovTransitionMatrix::FillCumulative() {
  for (std::size_t i = 0; i < kStates; ++i) {
    float sum = 0.0f;
    for (std::size_t j = 0; j < kStates; ++j) {
      sum += m_afProbabilities[i * kStates + j];
      m_afCumulative[i * kStates + j] = sum;
    }
    const float* row = &m_afCumulative[i * kStates];
    for (std::size_t b = 0; b < kGuides; ++b) {
      const float low = static_cast<float>(b) / static_cast<float>(kGuides);
      // For sums of 0 before state 10, 0.5 from 10 and 1 from 20 on, slot 127 (0.496) starts at 10
      // and slot 128 (0.5) at 20. The index is at most 100, when no sum exceeds the slot's lower
      // end, and so fits a byte.
      m_aiGuides[i * kGuides + b] = static_cast<std::uint8_t>(std::upper_bound(row, row + kStates, low) - row);
    }
  }
}

float CMarkovTransitionMatrix::GetNextValue(float current, std::int32_t& seed) const {
  const float u = utilities::GetUniformRandom(seed) * 0.998f + 0.001f;
  const std::size_t state = GetState(current);
  const float* row = &m_afCumulative[state * kStates];
  // The running sums never fall (sums of probabilities): from the guide's
  // start, back while the sum before is above u, on while this one is not.
  const auto slot = std::min(static_cast<std::size_t>(u * static_cast<float>(kGuides)), kGuides - 1);
  std::size_t above = m_aiGuides[state * kGuides + slot];
  while (above > 0 && row[above - 1] > u) {
    --above;
  }
  while (above < kStates && row[above] <= u) {
    ++above;
  }
  // None above u: the last state.
  const std::size_t j = std::min(above, kStates - 1);
  // With the same sums, u = 0.25 picks state 10 with lower 0 and upper 0.5; halfway through that
  // share gives the middle of the state, 10.5 for edges 10 and 11.
  const float lower = j == 0 ? 0.0f : row[j - 1];
  const float upper = row[j];
  const float low = m_afBinEdges[j];
  const float high = m_afBinEdges[j + 1];
  // A state found by its sum has lower <= u < upper, so equal sums occur only in the fallback to
  // the last state, where the division would be by zero.
  return lower < upper ? low + (high - low) * (u - lower) / (upper - lower) : (low + high) / 2.0f;
}

}  // namespace aeolyx_engine_lib
