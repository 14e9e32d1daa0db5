// Random parts and fold splits of a chain, for hiding data that looks like
// real gaps.

#include <algorithm>
#include <limits>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/vocabulary/segments/fold_split.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

namespace {

constexpr int kDrawAttempts = 100;
constexpr std::int64_t kMostFolds = 20;
constexpr int kSplitAttempts = 100;
constexpr std::size_t kSplitCandidates = 10;
// Sizes that differ by less than this are as even as whole steps allow: 1001 steps in ten folds
// give at best 100 and 101.
constexpr std::int64_t kEvenAttemptImbalance = 2;
constexpr int kBalancingFailuresInARow = 100000;
// The balancing of a split draws from a seed of its own, so that the same
// blocks are always balanced the same way.
constexpr std::int32_t kBalancingSeed = -4471;
constexpr int kTrimPicks = 100;

// Bounds the generator can draw from and that always move a walk on.
bool AreDrawableBlockBounds(std::int64_t minimum, std::int64_t maximum) {
  // The upper limit keeps the casts in DrawLength exact. A maximum of 0 has to be refused because
  // the loops that place blocks would then never advance.
  return minimum >= 0 && maximum >= 1 && minimum <= maximum && maximum <= std::numeric_limits<std::int32_t>::max();
}

std::int64_t DrawLength(std::int64_t minimum, std::int64_t maximum, std::int32_t& seed) {
  return utilities::GetRandomInteger(static_cast<std::int32_t>(minimum), static_cast<std::int32_t>(maximum), seed);
}

// A walk along the steps of a chain, crossing from segment to segment.
class CChainWalk {
 public:
  explicit CChainWalk(const std::vector<CSegment>& segments) : m_rSegments(segments) {
    if (!segments.empty()) {
      m_iCurrent = segments.front().m_iFirst;
    }
  }

  // True as soon as the last step has been passed, because Advance leaves a segment when it is
  // used up and not on the next call.
  bool IsAtEnd() const { return m_uSegment >= m_rSegments.size(); }

  // Moves on by up to `steps` steps; with `taken`, the steps passed are
  // added to it (neighbouring runs merged).
  void Advance(std::int64_t steps, std::vector<CSegment>* taken) {
    while (steps > 0 && !IsAtEnd()) {
      const CSegment& segment = m_rSegments[m_uSegment];
      // Gaps between segments cost nothing. On {0..9} and {20..29}, standing at 8, four steps take
      // 8-9 and then 20-21 as two pieces.
      const std::int64_t count = std::min(steps, segment.m_iLast - m_iCurrent + 1);
      if (taken != nullptr) {
        const CSegment piece(m_iCurrent, m_iCurrent + count - 1);
        if (!taken->empty() && taken->back().m_iLast + 1 == piece.m_iFirst) {
          taken->back().m_iLast = piece.m_iLast;
        } else {
          taken->push_back(piece);
        }
      }
      steps -= count;
      // True when the segment's last step was taken. After the final segment m_iCurrent keeps an
      // old value, which is not read because IsAtEnd then ends the loop.
      if (count > segment.m_iLast - m_iCurrent) {
        if (++m_uSegment < m_rSegments.size()) {
          m_iCurrent = m_rSegments[m_uSegment].m_iFirst;
        }
      } else {
        m_iCurrent += count;
      }
    }
  }

 private:
  // Held by reference: the vector has to outlive the walk and stay unchanged during it.
  const std::vector<CSegment>& m_rSegments;
  std::size_t m_uSegment = 0;
  std::int64_t m_iCurrent = 0;
};

std::int64_t CountSteps(const std::vector<CSegment>& segments) {
  std::int64_t count = 0;
  for (const CSegment& segment : segments) {
    count += segment.GetNumberOfTimeSteps();
  }
  return count;
}

// Takes single steps off the ends of random pieces longer than the minimum
// until `surplus` are gone or the tries run out.
void TrimPieces(std::vector<CSegment>& pieces, std::int64_t surplus, std::int64_t minimumBlock, std::int32_t& seed) {
  std::int64_t removed = 0;
  const auto lastPiece = static_cast<std::int32_t>(pieces.size() - 1);
  // Each pass removes at most one step, so the surplus needs at least that many passes. The limit
  // ends the loop when no piece can spare a step; the caller then sees a count above its target.
  for (std::int64_t pass = 0; pass < 10 * surplus && removed < surplus; ++pass) {
    for (int pick = 0; pick < kTrimPicks; ++pick) {
      CSegment& piece = pieces[static_cast<std::size_t>(utilities::GetRandomIndex(lastPiece, seed))];
      // Taking steps from the ends alone keeps pieces whole, ascending and disjoint, and no piece
      // falls below the minimum.
      if (piece.GetNumberOfTimeSteps() > minimumBlock) {
        if (utilities::GetRandomIndex(1, seed) == 1) {
          --piece.m_iLast;
        } else {
          ++piece.m_iFirst;
        }
        ++removed;
        break;
      }
    }
  }
}

// Copying and then clearing carries the time step and reference date over to a chain without
// steps.
CSegmentChain EmptyChainOnGridOf(const CSegmentChain& chain) {
  CSegmentChain empty(chain);
  empty.Clear();
  return empty;
}

struct SBlock {
  std::int64_t m_iFold = 0;
  // Counts within the list of the chain's steps, not in step numbers, so a block may run across a
  // gap between segments.
  std::int64_t m_iOffset = 0;
  std::int64_t m_nLength = 0;
};

std::int64_t GetSpread(const std::vector<std::int64_t>& sizes) {
  // Needs at least one size, since both iterators are dereferenced.
  const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
  return *largest - *smallest;
}

// Moves single steps between neighbouring blocks of an oversized and an
// undersized fold, keeping each block within the length bounds.
void BalanceBlocks(std::vector<SBlock>& blocks, std::vector<std::int64_t>& sizes, std::int64_t lower,
                   std::int64_t upper, std::int64_t minimumBlock, std::int64_t maximumBlock) {
  std::int32_t seed = kBalancingSeed;
  std::int64_t spread = GetSpread(sizes);
  const auto lastBlock = static_cast<std::int32_t>(blocks.size() - 1);
  int failures = 0;
  // With fewer blocks than folds some fold has no block to grow, so nothing is tried. As callers
  // pass two or more folds, this also guarantees that every block has a neighbour.
  while (blocks.size() >= sizes.size() && failures < kBalancingFailuresInARow && spread >= 2) {
    const std::int32_t picked = utilities::GetRandomIndex(lastBlock, seed);
    std::int32_t neighbour = 0;
    if (picked == 0) {
      neighbour = 1;
    } else if (picked == lastBlock) {
      neighbour = picked - 1;
    } else {
      neighbour = utilities::GetRandomIndex(1, seed) == 1 ? picked + 1 : picked - 1;
    }
    SBlock& earlier = blocks[static_cast<std::size_t>(std::min(picked, neighbour))];
    SBlock& later = blocks[static_cast<std::size_t>(std::max(picked, neighbour))];
    std::int64_t& earlierSize = sizes[static_cast<std::size_t>(earlier.m_iFold)];
    std::int64_t& laterSize = sizes[static_cast<std::size_t>(later.m_iFold)];
    // One fold must be above `upper` and the other below `lower`. A move therefore never
    // overshoots: the sizes close in on the bounds and the loop ends. The length checks keep the
    // giving block at the minimum or more and the receiving one at the maximum or less.
    if (earlierSize > upper && laterSize < lower && earlier.m_nLength > minimumBlock &&
        later.m_nLength < maximumBlock) {
      // The shared border moves back by one step, so the blocks stay adjacent: offset 0 length 10
      // and offset 10 length 5 become length 9 and offset 9 length 6.
      --earlier.m_nLength;
      --later.m_iOffset;
      ++later.m_nLength;
      --earlierSize;
      ++laterSize;
    } else if (laterSize > upper && earlierSize < lower && later.m_nLength > minimumBlock &&
               earlier.m_nLength < maximumBlock) {
      ++later.m_iOffset;
      --later.m_nLength;
      ++earlier.m_nLength;
      ++earlierSize;
      --laterSize;
    } else {
      ++failures;
      continue;
    }
    spread = GetSpread(sizes);
    failures = 0;
  }
}

}  // namespace

// Walks the chain with alternating random blocks and gaps, collects the blocks, then trims them to
// exactly the target. False means that the arguments were refused or the target was missed; in the
// latter case `part` may still hold steps, so callers must go by the result.
bool CSegmentChain::DrawRandomSubchain(float fraction, std::int64_t minimumBlock, std::int64_t maximumBlock,
                                       CSegmentChain& part, std::int32_t& seed) const {
  part = EmptyChainOnGridOf(*this);
  const std::int64_t count = GetNumberOfTimeSteps();
  // Written as negated comparisons so that a NaN fraction is refused too.
  if (count < 2 || !(fraction > 0.0f) || !(fraction < 1.0f) || !AreDrawableBlockBounds(minimumBlock, maximumBlock)) {
    return false;
  }
  const auto target = static_cast<std::int64_t>(static_cast<double>(count) * fraction);
  // Gaps are scaled so that blocks cover about `fraction` of the chain. For 0.25 the scale is 3:
  // blocks of 6 to 18 steps get gaps of 18 to 54.
  const double gapScale = (1.0 - fraction) / fraction;
  const double shortestGap = utilities::RoundToDecimals(static_cast<double>(minimumBlock) * gapScale, 0);
  const double longestGap = utilities::RoundToDecimals(static_cast<double>(maximumBlock) * gapScale, 0);
  // A small fraction stretches gaps beyond what DrawLength can cast. The shortest gap is no longer
  // than the longest, so one check covers both.
  if (longestGap > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  const auto gapMinimum = static_cast<std::int64_t>(shortestGap);
  const auto gapMaximum = static_cast<std::int64_t>(longestGap);

  std::vector<CSegment> pieces;
  CChainWalk walk(Segments());
  // The smaller the fraction, the likelier the chain opens with a gap; otherwise its first step
  // would belong to a block every time.
  bool startsWithGap = utilities::GetUniformRandom(seed) > fraction;
  while (!walk.IsAtEnd()) {
    std::int64_t gap = 0;
    if (startsWithGap) {
      startsWithGap = false;
      gap = DrawLength(gapMinimum, gapMaximum, seed);
    } else {
      const std::int64_t block = DrawLength(minimumBlock, maximumBlock, seed);
      gap = DrawLength(gapMinimum, gapMaximum, seed);
      walk.Advance(block, &pieces);
    }
    walk.Advance(gap, nullptr);
  }

  std::int64_t drawn = CountSteps(pieces);
  // Steps can be trimmed but not added, so a walk that took too few has failed.
  if (drawn < target) {
    return false;
  }
  // Without a minimum a trimmed piece could vanish: nothing is trimmed.
  if (drawn > target && minimumBlock > 0) {
    TrimPieces(pieces, drawn - target, minimumBlock, seed);
    drawn = CountSteps(pieces);
  }
  for (const CSegment& piece : pieces) {
    part.AppendSegment(piece);
  }
  return drawn == target;
}

bool CSegmentChain::DrawRandomSubchainWithRetries(float fraction, std::int64_t minimumBlock, std::int64_t maximumBlock,
                                                  CSegmentChain& part, std::int32_t& seed) const {
  part = EmptyChainOnGridOf(*this);
  CSegmentChain attempt;
  // The seed runs on from one attempt to the next, so each starts from a different state. Attempts
  // fill a separate chain, which leaves `part` empty on its grid if none succeeds.
  for (int i = 0; i < kDrawAttempts; ++i) {
    if (DrawRandomSubchain(fraction, minimumBlock, maximumBlock, attempt, seed)) {
      part = std::move(attempt);
      return true;
    }
  }
  return false;
}

// Returns the first attempt whose folds are as even as possible, or else the most even of up to
// kSplitCandidates attempts. On failure the split has no folds and an imbalance of -1.
bool CSegmentChain::SplitIntoFolds(std::int64_t folds, std::int64_t minimumBlock, std::int64_t maximumBlock,
                                   std::int32_t& seed, SFoldSplit& split) const {
  split.m_apFolds.clear();
  split.m_nImbalance = -1;
  if (folds == 1) {
    // A copy, made without drawing: the seed stays as it was, and even an empty chain is accepted.
    split.m_apFolds.push_back(std::make_shared<CSegmentChain>(*this));
    split.m_nImbalance = 0;
    return true;
  }
  if (folds < 1 || folds > kMostFolds || GetNumberOfTimeSteps() < 2) {
    return false;
  }
  std::vector<SFoldSplit> candidates;
  for (int i = 0; i < kSplitAttempts && candidates.size() < kSplitCandidates; ++i) {
    SFoldSplit attempt;
    if (!TrySplitIntoFolds(folds, minimumBlock, maximumBlock, seed, attempt)) {
      continue;
    }
    if (attempt.m_nImbalance < kEvenAttemptImbalance) {
      split = std::move(attempt);
      return true;
    }
    candidates.push_back(std::move(attempt));
  }
  if (candidates.empty()) {
    return false;
  }
  const auto best = std::min_element(candidates.begin(), candidates.end(), [](const SFoldSplit& a, const SFoldSplit& b) {
    return a.m_nImbalance < b.m_nImbalance;
  });
  split = std::move(*best);
  return true;
}

// Cuts the chain's steps into consecutive random blocks, gives each to a fold other than the
// previous block's, then evens out the sizes. On false, `split` may already contain empty folds;
// SplitIntoFolds passes an object of its own and discards it.
bool CSegmentChain::TrySplitIntoFolds(std::int64_t folds, std::int64_t minimumBlock, std::int64_t maximumBlock,
                                      std::int32_t& seed, SFoldSplit& split) const {
  split.m_apFolds.clear();
  split.m_nImbalance = -1;
  // One fold could never be drawn apart from the previous block's fold.
  if (folds < 2 || folds - 1 > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  for (std::int64_t f = 0; f < folds; ++f) {
    split.m_apFolds.push_back(std::make_shared<CSegmentChain>(EmptyChainOnGridOf(*this)));
  }
  const std::int64_t count = GetNumberOfTimeSteps();
  if (count <= 1 || !AreDrawableBlockBounds(minimumBlock, maximumBlock)) {
    return false;
  }
  const std::int64_t lower = count / folds;
  // 1001 steps in 10 folds give 100 and 101; 1000 steps give 100 for both.
  const std::int64_t upper = count % folds == 0 ? lower : lower + 1;
  const std::vector<std::int64_t> indices = GetTimeStepIndices();

  std::vector<SBlock> blocks;
  std::vector<std::int64_t> sizes(static_cast<std::size_t>(folds), 0);
  std::int64_t position = 0;
  std::int64_t previousFold = -1;
  while (position < count) {
    const std::int64_t fold = utilities::GetRandomInteger(0, static_cast<std::int32_t>(folds - 1), seed);
    // Draws again without advancing. Different folds side by side make each border one that
    // balancing can shift between folds.
    if (fold == previousFold) {
      continue;
    }
    // The last block is cut at the end of the chain and may be shorter than the minimum.
    const std::int64_t length = std::min(DrawLength(minimumBlock, maximumBlock, seed), count - position);
    blocks.push_back({fold, position, length});
    sizes[static_cast<std::size_t>(fold)] += length;
    position += length;
    previousFold = fold;
  }

  if (GetSpread(sizes) >= 2) {
    BalanceBlocks(blocks, sizes, lower, upper, minimumBlock, maximumBlock);
  }

  for (const SBlock& block : blocks) {
    CSegmentChain& chain = *split.m_apFolds[static_cast<std::size_t>(block.m_iFold)];
    for (std::int64_t i = block.m_iOffset; i < block.m_iOffset + block.m_nLength; ++i) {
      // Translates a position in the step list into a step number: on {0..9} and {20..29},
      // positions 8 to 11 are steps 8, 9, 20 and 21.
      chain.AddTimeStep(indices[static_cast<std::size_t>(i)]);
    }
  }
  split.m_nImbalance = GetSpread(sizes);
  return true;
}

}  // namespace aeolyx_engine_lib
