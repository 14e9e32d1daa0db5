#include "engine/analysis/statistics/gapfill/markov_transition_matrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/numbers/random_numbers.h"

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;

// A column of the values on a 10-minute grid, and its chain made of the
// given segments.
class MarkovMatrix : public ::testing::Test {
 protected:
  CMarkovTransitionMatrix& Make(const std::vector<float>& values, const std::vector<CSegment>& segments) {
    m_pFrame = std::make_unique<CDataFrame>();
    testing::SetGrid(*m_pFrame, "2021-01-01T00:00", testing::kTenMinutes, values.size());
    testing::AddColumn(*m_pFrame, "V", 6, 1).GetValuesForWriting(TestWriteKey()) = values;
    m_chain = CSegmentChain(static_cast<const CTimeContext&>(*m_pFrame));
    for (const CSegment& segment : segments) {
      m_chain.AppendSegment(segment);
    }
    m_matrix = std::make_unique<CMarkovTransitionMatrix>(m_pFrame.get(), "V", &m_chain);
    m_matrix->Clear();
    m_matrix->Compute();
    m_matrix->FillCumulative();
    return *m_matrix;
  }

  std::unique_ptr<CDataFrame> m_pFrame;
  CSegmentChain m_chain;
  std::unique_ptr<CMarkovTransitionMatrix> m_matrix;
};

TEST_F(MarkovMatrix, RowsOfObservedTransitionsAndNearestPopulatedStates) {
  // States 0 (value 0), 10 (value 10.5), 20 (value 20.5) and 99 (value 100,
  // alone in its segment; the step before it is not in the chain); 15 lies
  // at equal distance from 10 and 20.
  const CMarkovTransitionMatrix& matrix =
      Make({0.0f, 10.5f, 0.0f, 20.5f, 10.5f, 7.0f, 100.0f}, {CSegment(0, 4), CSegment(6, 6)});
  EXPECT_EQ(matrix.m_afBinEdges[0], 0.0f);
  EXPECT_EQ(matrix.m_afBinEdges[37], 37.0f);
  EXPECT_EQ(matrix.m_afBinEdges[100], 100.0f);
  struct Case {
    std::size_t from;
    std::size_t to;
    float probability;
  };
  for (const Case c : {Case{0, 10, 0.5f}, Case{0, 20, 0.5f}, Case{10, 0, 1.0f}, Case{20, 10, 1.0f},
                       Case{15, 10, 1.0f}, Case{16, 20, 1.0f}, Case{5, 0, 1.0f}, Case{99, 20, 1.0f},
                       Case{98, 20, 1.0f}, Case{0, 0, 0.0f}}) {
    EXPECT_EQ(matrix.GetProbability(c.from, c.to), c.probability) << c.from << " " << c.to;
  }
  EXPECT_EQ(matrix.GetCumulative(0, 9), 0.0f);
  EXPECT_EQ(matrix.GetCumulative(0, 10), 0.5f);
  EXPECT_EQ(matrix.GetCumulative(0, 99), 1.0f);
  struct State {
    float value;
    std::size_t state;
  };
  for (const State s : {State{-3.0f, 0}, State{0.0f, 0}, State{0.99f, 0}, State{1.0f, 1}, State{99.5f, 99},
                        State{100.0f, 99}, State{250.0f, 99}}) {
    EXPECT_EQ(matrix.GetState(s.value), s.state) << s.value;
  }
}

// A pair with a missing value adds no transition: it used to count as
// state 0 and make transitions that never happened.
TEST_F(MarkovMatrix, MissingValuesMakeNoTransitions) {
  const CMarkovTransitionMatrix& matrix = Make({0.0f, 100.0f, M, 0.0f, 100.0f}, {CSegment(0, 4)});
  EXPECT_EQ(matrix.GetProbability(0, 99), 1.0f);
  EXPECT_EQ(matrix.GetProbability(0, 0), 0.0f);
  // State 99 has no transition of its own: it goes to its populated
  // neighbour.
  EXPECT_EQ(matrix.GetProbability(99, 0), 1.0f);
}

TEST_F(MarkovMatrix, ConstantAndEmptyColumns) {
  const CMarkovTransitionMatrix& constant = Make({4.0f, 4.0f, 4.0f}, {CSegment(0, 2)});
  EXPECT_EQ(constant.GetState(4.0f), 0u);
  EXPECT_EQ(constant.GetProbability(0, 0), 1.0f);
  EXPECT_EQ(constant.GetProbability(57, 0), 1.0f);
  EXPECT_EQ(constant.GetProbability(99, 0), 1.0f);

  const CMarkovTransitionMatrix& empty = Make({M, M, M}, {CSegment(0, 2)});
  EXPECT_EQ(empty.m_afBinEdges[100], 0.0f);
  for (const std::size_t i : {0u, 42u, 99u}) {
    EXPECT_EQ(empty.GetProbability(i, i), 1.0f) << i;
  }
}

// The deviates of the seed -7 from an independent minimal-standard
// generator (testdata/crosscheck/markov_sampler.py).
TEST_F(MarkovMatrix, SamplerDrawsTheSameSequenceFromTheSameSeed) {
  const CMarkovTransitionMatrix& matrix =
      Make({0.0f, 40.5f, 0.0f, 40.5f, 0.0f, 40.5f, 7.0f, 100.0f}, {CSegment(0, 5), CSegment(7, 7)});
  std::int32_t seed = -7;
  EXPECT_FLOAT_EQ(matrix.GetNextValue(0.0f, seed), 40.75691604614258f);
  EXPECT_EQ(seed, 1739106880);
  EXPECT_FLOAT_EQ(matrix.GetNextValue(0.0f, seed), 40.118831634521484f);
  EXPECT_FLOAT_EQ(matrix.GetNextValue(0.0f, seed), 40.37272262573242f);
  std::int32_t again = -7;
  std::int32_t other = -7;
  for (int i = 0; i < 50; ++i) {
    const float value = matrix.GetNextValue(40.5f, again);
    EXPECT_EQ(value, matrix.GetNextValue(40.5f, other));
    EXPECT_GE(value, 0.0f);
    EXPECT_LT(value, 1.0f);
  }
}

// The sampler's searches start from guesses; whatever the guess, state and
// draw equal those of a plain scan: the state is the count of the first
// 100 edges at or below the value, less one, and the draw the first
// running sum above the deviate. Checked on a series whose transitions
// crowd into a few states (steep rows) and spread over others, at every
// edge and its float neighbours and over many draws of every state; then
// again after the public edges and running sums were changed under the
// guesses (uneven edges, rows whose sums moved), where the guesses miss.
TEST_F(MarkovMatrix, GuidedSearchesAgreeWithPlainScans) {
  constexpr std::size_t kStates = CMarkovTransitionMatrix::kStates;
  std::vector<float> values;
  for (int i = 0; i < 3000; ++i) {
    const float slow = 8.0f + 6.0f * std::sin(0.01f * static_cast<float>(i));
    values.push_back(i % 7 == 0 ? 0.37f * static_cast<float>(i % 61) : slow + 0.001f * static_cast<float>(i % 13));
  }
  CMarkovTransitionMatrix& matrix = Make(values, {CSegment(0, 2999)});
  const auto& edges = matrix.m_afBinEdges;
  const auto plainState = [&](float value) {
    if (edges.front() == edges.back() || !(value > edges.front())) {
      return std::size_t{0};
    }
    std::size_t count = 0;
    for (std::size_t k = 0; k < kStates; ++k) {
      count += edges[k] <= value ? 1 : 0;
    }
    return count - 1;
  };
  const auto plainDraw = [&](float current, std::int32_t& seed) {
    const float u = utilities::GetUniformRandom(seed) * 0.998f + 0.001f;
    const std::size_t from = plainState(current);
    std::size_t j = kStates - 1;
    for (std::size_t k = 0; k < kStates; ++k) {
      if (u < matrix.GetCumulative(from, k)) {
        j = k;
        break;
      }
    }
    const float lower = j == 0 ? 0.0f : matrix.GetCumulative(from, j - 1);
    const float upper = matrix.GetCumulative(from, j);
    return lower < upper ? edges[j] + (edges[j + 1] - edges[j]) * (u - lower) / (upper - lower)
                         : (edges[j] + edges[j + 1]) / 2.0f;
  };
  const auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    for (const float edge : edges) {
      for (const float value : {std::nextafter(edge, -1e9f), edge, std::nextafter(edge, 1e9f)}) {
        ASSERT_EQ(matrix.GetState(value), plainState(value)) << value;
      }
    }
    for (std::size_t state = 0; state < kStates; ++state) {
      std::int32_t seed = -11 - static_cast<std::int32_t>(state);
      for (int draw = 0; draw < 400; ++draw) {
        std::int32_t plainSeed = seed;
        const float expected = plainDraw(edges[state], plainSeed);
        ASSERT_EQ(matrix.GetNextValue(edges[state], seed), expected) << state << " " << draw;
        ASSERT_EQ(seed, plainSeed);
      }
    }
  };
  check("as fitted");
  const float first = edges.front();
  const float width = edges.back() - first;
  for (std::size_t k = 0; k <= kStates; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(kStates);
    matrix.m_afBinEdges[k] = first + width * (k < 50 ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t));
  }
  check("uneven edges");
  for (std::size_t from = 0; from < kStates; ++from) {
    // Each row's mass moved to its first state: every sum above the guides.
    std::fill_n(&matrix.m_afCumulative[from * kStates], kStates, 1.0f);
  }
  check("sums moved down the row");
}

}  // namespace
}  // namespace aeolyx_engine_lib
