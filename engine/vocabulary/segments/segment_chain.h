#pragma once
// Sets of time steps. A segment chain is a time grid (reference date R and
// step s) with an ordered list of segments, each an inclusive run of step
// indices on that grid; index i stands for [R + i x s, R + (i + 1) x s) and
// may be negative. Segments are kept ascending, non-empty, apart and not
// adjacent (neighbours are merged).
//
// Union, intersection and difference combine chains on compatible grids
// (same step, each reference date on the other's grid) by re-anchoring one
// onto the other's reference date; grids that are not compatible leave the
// chain unchanged and the operation answers false. A chain of no step
// needs no grid to answer: an intersection with it is empty, a union with
// it or a difference from it changes nothing.
//
// A chain keeps a look-up cursor that membership tests move, so ascending
// look-ups cost constant time. The cursor is only a hint that every look-up
// checks against the segments, kept in one atomic word: a chain may be read
// from several threads at once (a shared chain of a cache, say) and each
// answer is right whatever the others moved the cursor to.
//
// Copies share their segments until one of them changes (copy on write): a
// copy costs the same whatever the chain's length, a change to one copy
// never reaches another, and copies may be read and changed on several
// threads at once.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/threads/sole_holder.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

class CSmartSegment;
class ITimeSeries;
struct SFoldSplit;
class ITimeSpan;

// An inclusive run of time-step indices; empty when last < first.
class CSegment {
 public:
  CSegment() = default;
  CSegment(std::int64_t first, std::int64_t last) : m_iFirst(first), m_iLast(last) {}

  bool IsEmpty() const { return m_iLast < m_iFirst; }
  std::int64_t GetNumberOfTimeSteps() const { return IsEmpty() ? 0 : m_iLast - m_iFirst + 1; }
  friend bool operator==(const CSegment&, const CSegment&) = default;

  std::int64_t m_iFirst = 0;
  std::int64_t m_iLast = -1;
};

class CSegmentChain : public CTimeContext {
 public:
  // No grid (unset reference date, step 0), no segments.
  CSegmentChain() = default;
  explicit CSegmentChain(const ITimeContext& grid);
  // The grid and the segment (nothing when the segment is empty or the
  // grid is not usable).
  CSegmentChain(const ITimeContext& grid, const CSegment& segment);
  // Every step of the smart segment, on its grid.
  explicit CSegmentChain(const CSmartSegment& window);
  CSegmentChain(const CSegmentChain& other);
  // The source is left as a default chain.
  CSegmentChain(CSegmentChain&& other) noexcept;
  CSegmentChain& operator=(CSegmentChain other) noexcept;
  ~CSegmentChain() override;

  void Swap(CSegmentChain& other) noexcept;
  // Drops the segments, keeps the grid.
  void Clear();

  // Reference date valid and step above 0.
  bool HasTimeGrid() const;
  bool IsEmpty() const { return m_pSegments == nullptr || m_pSegments->empty(); }
  const std::vector<CSegment>& GetSegments() const { return Segments(); }
  std::size_t GetSegmentCount() const { return Segments().size(); }

  // The start of the first step and the end of the last; R when empty.
  SDateTime GetStart() const;
  SDateTime GetEnd() const;
  std::int64_t GetNumberOfTimeSteps() const;
  // Whether the chain holds the step with this index of its own grid.
  bool ContainsTimeStep(std::int64_t index) const;
  // Whether the chain holds the step with this index of the given grid;
  // false when that grid is not compatible with the chain's.
  bool Contains(const ITimeContext& grid, std::int64_t index) const;
  // Every index, ascending.
  std::vector<std::int64_t> GetTimeStepIndices() const;
  // Every step as an index of the given grid; nothing (0) when the grids
  // are not compatible. Returns the count.
  std::size_t GetTimeStepIndices(const ITimeContext& grid, std::vector<std::int64_t>& indices) const;
  CDateRange GetDateRangeOfSegment(const CSegment& segment) const;
  std::vector<CDateRange> GetDateRanges() const;
  // The same steps (the other re-anchored onto this reference date when
  // the grids differ but are compatible).
  bool IsEqual(const CSegmentChain& other) const;
  // IsEqual, and the reference dates written in the same offset.
  bool operator==(const CSegmentChain& other) const;
  // "2 segments: 2020-01-01T00:00 to 2020-01-01T01:00, ..."; ", " first
  // when the stream already holds text; more than 20 segments show the
  // first and the last only.
  void AppendText(std::ostream& os) const;
  std::string ToText() const;
  // "1,3|5|8,9": each segment's first index and, when longer, "," and its
  // last index.
  std::string ToIndexText() const;
  // Reads the index text; pieces that cannot be read or that start before
  // the previous one ends are skipped. The chain has no grid: the owner
  // supplies it.
  static CSegmentChain FromIndexText(std::string_view text);

  // Edits; each answers whether the chain changed.
  // Ascending additions extend the last segment without allocating. No grid
  // is needed.
  bool AddTimeStep(std::int64_t index);
  // Unites the step with that index of the given grid (re-anchored onto
  // this grid as Or does).
  bool AddTimeStepOf(const ITimeContext& grid, std::int64_t index);
  // Appends after the last segment (or extends it when adjacent); false for
  // an empty segment, one that starts at or before the last index, or a
  // chain without a grid.
  bool AppendSegment(const CSegment& segment);
  // The runs of the ascending indices, without merging neighbouring runs
  // that the input leaves apart.
  void SetTimeStepIndices(const std::vector<std::int64_t>& indices);
  // Replaces the segments with runs that an ascending walk built: each
  // non-empty and after its predecessor with at least one step between
  // them. False, and the chain unchanged, when they are not so or the
  // chain has no grid.
  bool SetSegmentsInOrder(std::vector<CSegment>&& segments);
  // Union. A chain without a grid takes the other's grid and keeps its own
  // segments as indices of that grid.
  bool Or(const CSegmentChain& other);
  // `added`: the number of steps gained.
  bool Or(const CSegmentChain& other, std::int64_t& added);
  // `addedSteps`: the steps gained; answers whether there are any.
  bool Or(const CSegmentChain& other, CSegmentChain& addedSteps);
  // Intersection. With a chain of no step, whatever its grid, nothing is
  // left; the chain keeps its grid (takes the other's when it has none).
  bool And(const CSegmentChain& other);
  // This chain becomes a copy of `a` anded with `b`, written into the
  // chain's own list when it has one, so that a chain reused for many
  // intersections allocates only when it grows.
  void AssignIntersection(const CSegmentChain& a, const CSegmentChain& b);
  bool Not(const CSegmentChain& other);
  // The steps of the segment that the chain lacks, on this grid.
  void GetComplementInSegment(const CSegment& segment, CSegmentChain& complement) const;
  // Re-anchors onto a date on the grid; indices move so that every step
  // stays where it is (steps before the new date get negative indices).
  bool SetReferenceDate(const SDateTime& date);
  void RemoveNegativeIndices();
  void RemoveIndicesAbove(std::int64_t index);

  // Conversions.
  // Or with every step of the smart segment.
  bool OrSmartSegment(const CSmartSegment& window);
  // The run of steps from the first to the last step of the chain, gaps
  // included; empty for an empty chain.
  CSmartSegment GetSmartSegment() const;
  // The window's steps that the chain lacks; steps outside it are dropped.
  void InvertWithinWindow(const CSmartSegment& window);
  // One flag per step of the window (all false for a chain of no step,
  // whatever its grid); empty when the grids are not compatible.
  std::vector<bool> GetTimeStepMask(const CSmartSegment& window) const;
  // Moves the chain's steps inside the window by that many steps; what the
  // destination held is replaced.
  void ShiftTimeSteps(const CSmartSegment& window, std::int64_t steps);
  // Resamples onto a grid with another step: to a coarser step a target
  // step is present when the chain covers more than the user's minimum
  // data coverage of it; to a finer step that nests, when the chain holds
  // the coarse step under its centre. True when the chain ends on a grid
  // compatible with the target.
  bool ConvertToTimeContext(const ITimeContext& target);
  // The steps whose whole interval lies inside the span.
  CSegmentChain GetStepsWithinTimeSpan(const ITimeSpan& span) const;
  // Compatible grids and overlapping extents (gaps are not looked at).
  bool Overlaps(const CSegmentChain& other) const;
  float GetNumberOfHours() const;
  // The mean of monthly means (mean_of_monthly_means.h) of values that
  // belong to the chain's steps, in order; both 0 when there are not as
  // many values as steps.
  void CalculateMeanOfMonthlyMeans(const std::vector<float>& values, float& fractional, float& allOrNothing) const;

  // Random parts that look like real gaps: runs of consecutive steps of
  // random length (counted along the chain, across its segments). Every
  // draw advances the caller's seed.
  // A part of exactly floor(steps x fraction) steps made of blocks of
  // [minimum, maximum] steps, on this grid; false (and the part possibly
  // short or long) when the draw misses that size or the arguments allow
  // no draw.
  bool DrawRandomSubchain(float fraction, std::int64_t minimumBlock, std::int64_t maximumBlock, CSegmentChain& part,
                          std::int32_t& seed) const;
  // DrawRandomSubchain until it succeeds, at most 100 times; the part is
  // empty when none did.
  bool DrawRandomSubchainWithRetries(float fraction, std::int64_t minimumBlock, std::int64_t maximumBlock,
                                     CSegmentChain& part, std::int32_t& seed) const;
  // Every step into one of `folds` (1 to 20) folds of random blocks of
  // nearly equal size; the best of up to 100 attempts.
  bool SplitIntoFolds(std::int64_t folds, std::int64_t minimumBlock, std::int64_t maximumBlock, std::int32_t& seed,
                      SFoldSplit& split) const;
  // One attempt at that, for 2 folds or more: consecutive blocks never share
  // a fold, and blocks then pass single steps to their neighbours (within
  // the block-length bounds) to even the fold sizes.
  bool TrySplitIntoFolds(std::int64_t folds, std::int64_t minimumBlock, std::int64_t maximumBlock, std::int32_t& seed,
                         SFoldSplit& split) const;

  // Binary: u16 schema 0, the grid's time-context record, u8 1, u64 segment
  // count, then per segment u16 schema 0 and its first and last index (i64).
  // Reading replaces the chain; segments that a damaged file gives out of
  // order, overlapping or empty are put in order.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  using SegmentList = std::vector<CSegment>;
  static inline const SegmentList kNoSegments{};

  const SegmentList& Segments() const { return m_pSegments != nullptr ? *m_pSegments : kNoSegments; }
  // Whether this chain alone holds its list, and may write it.
  bool OwnsSegments() const;
  // The list to write: this chain's own, copied from a shared one first.
  // A reference to the list read before is stale afterwards.
  SegmentList& SegmentsForWriting();
  // An empty list of this chain's own to fill.
  SegmentList& SegmentsForReplacing();
  void SetSegments(SegmentList&& segments);

  bool AddTimeStepOutOfOrder(std::int64_t index);
  bool ContainsTimeStepFromCursor(std::int64_t index) const;
  bool ContainsOnOtherGrid(const ITimeContext& grid, std::int64_t index) const;

  // The position of the first segment whose last index is at or after the
  // index (the segment count when none is); moves the cursor there.
  std::size_t FindSegment(std::int64_t index) const;
  void ResetCursor() const;
  void MergeUnion(const std::vector<CSegment>& other);
  void ShiftIndices(std::int64_t steps);
  // This chain's steps as indices of the given grid's reference date.
  CSegmentChain ReanchoredOnto(const SDateTime& date) const;

  // Shared by copies until one of them writes: a list that another chain
  // holds is never written. Null for no segments.
  std::shared_ptr<SegmentList> m_pSegments;
  // The segment the last look-up ended in. Threads that read the chain at
  // once may each move it; relaxed, since every look-up checks it.
  mutable std::atomic<std::size_t> m_uCursorSegment{0};
};

void swap(CSegmentChain& a, CSegmentChain& b) noexcept;

// Hours that both chains cover, summed segment by segment in whole seconds;
// the grids need not be compatible.
float GetOverlapInHours(const CSegmentChain& a, const CSegmentChain& b);

// The steps of the series that hold the first and the last instant of the
// span; {0, -1} unless both lie in the series.
CSegment GetSegmentOfTimeSpan(const ITimeSeries& series, const ITimeSpan& span);
// The part of the span that lies in the series, as step indices; {0, -1}
// when they do not overlap.
CSegment GetClippedSegmentOfTimeSpan(const ITimeSeries& series, const ITimeSpan& span);

inline bool CSegmentChain::OwnsSegments() const { return utilities::HoldsAlone(m_pSegments); }

// The common cases inline: an addition that continues the last segment of
// a list of the chain's own, and a look-up inside the cursor's segment.
inline bool CSegmentChain::AddTimeStep(std::int64_t index) {
  if (OwnsSegments() && !m_pSegments->empty()) {
    CSegment& last = m_pSegments->back();
    if (last.m_iLast != std::numeric_limits<std::int64_t>::max() && index == last.m_iLast + 1) {
      last.m_iLast = index;
      return true;
    }
  }
  return AddTimeStepOutOfOrder(index);
}

// The same grid written the same way is the common case of ascending walks.
inline bool CSegmentChain::Contains(const ITimeContext& grid, std::int64_t index) const {
  if (&grid == this || (grid.GetTimeStep() == CTimeContext::GetTimeStep() &&
                        grid.GetReferenceDate() == CTimeContext::GetReferenceDate())) {
    return ContainsTimeStep(index);
  }
  return ContainsOnOtherGrid(grid, index);
}

inline bool CSegmentChain::ContainsTimeStep(std::int64_t index) const {
  const SegmentList& segments = Segments();
  const std::size_t cursor = m_uCursorSegment.load(std::memory_order_relaxed);
  if (cursor < segments.size()) {
    const CSegment& segment = segments[cursor];
    if (index <= segment.m_iLast) {
      if (index >= segment.m_iFirst) {
        return true;
      }
      // Between the segment before and this one: in none.
      if (cursor == 0 || segments[cursor - 1].m_iLast < index) {
        return false;
      }
    }
  }
  return ContainsTimeStepFromCursor(index);
}

}  // namespace aeolyx_engine_lib
