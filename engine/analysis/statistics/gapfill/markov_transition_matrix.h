#pragma once
// A first-order Markov chain of one data column, for gap filling that draws
// synthetic sequences: the column's range cut into 100 states, the observed
// probability of passing from each state at one step to each state at the
// next, and a sampler of the next value. Calling order: construct, Clear,
// Compute, FillCumulative (the gap-filling run forms the running sums),
// then any number of GetNextValue.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataFrame;
class CSegmentChain;

class CMarkovTransitionMatrix {
 public:
  static constexpr std::size_t kStates = 100;

  // Neither the frame nor the chain (the column's valid steps, on the
  // frame's grid) is owned; both outlive the matrix.
  CMarkovTransitionMatrix(const CDataFrame* frame, std::string columnID, const CSegmentChain* chain);
  virtual ~CMarkovTransitionMatrix();

  // Both matrices to 0; the edges stay.
  void Clear();
  // The edges from the column's range over the chain, and the transition
  // probabilities of the pairs of consecutive steps inside each segment of
  // the chain at which both values are present. A state without
  // transitions passes to the nearest state that has some (the lower one
  // of two at the same distance), or to itself when none has.
  void Compute();
  // The same from values on the frame's grid in place of the column's, as
  // when the chain runs on values transformed beforehand.
  void ComputeFromValues(const std::vector<float>& frameValues);
  // Each row's running sums of the probabilities, and where in each row
  // the search for a deviate starts.
  void FillCumulative();
  // A value for the step after one with `current`: the state of the
  // current value, a uniform deviate in [0.001, 0.999] from the seed (the
  // minimal standard generator, the seed advancing), the first state whose
  // running sum exceeds it, and the value inside that state in proportion.
  float GetNextValue(float current, std::int32_t& seed) const;
  // The state k with edge k <= value < edge k + 1; below the first edge 0,
  // from the last edge on 99; every value of a constant column is state 0.
  std::size_t GetState(float value) const;

  float GetProbability(std::size_t from, std::size_t to) const { return m_afProbabilities[from * kStates + to]; }
  float GetCumulative(std::size_t from, std::size_t to) const { return m_afCumulative[from * kStates + to]; }

  std::array<float, kStates + 1> m_afBinEdges{};  // ascending
  std::array<float, kStates * kStates> m_afProbabilities{};  // row i: from state i
  std::array<float, kStates * kStates> m_afCumulative{};

 private:
  // A gap of a long-term test draws millions of values: the row's search
  // starts from the first running sum above the lower end of the deviate's
  // 256th of [0, 1), and the state's from the edges' even spacing; both are
  // then corrected by comparisons, so any start gives the same answer.
  static constexpr std::size_t kGuides = 256;

  // `stored` from `offset` steps past the chain's index 0.
  void ComputeFrom(const std::vector<float>& stored, std::int64_t offset, bool usable);

  const CDataFrame* m_pDataFrame;
  std::string m_sColumnID;
  const CSegmentChain* m_pChain;
  std::array<std::uint8_t, kStates * kGuides> m_aiGuides{};  // row i: from state i
  float m_fStatesPerUnit = 0.0f;  // of the edges' spacing
};

}  // namespace aeolyx_engine_lib
