#include "engine/vocabulary/segments/segment_chain.h"

#include <cereal/archives/binary.hpp>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <sstream>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kLargestIndex = std::numeric_limits<std::int64_t>::max();

// Whether `next` (starting at or after `previous`) overlaps or continues it.
bool Touches(const CSegment& previous, const CSegment& next) {
  return next.m_iFirst <= previous.m_iLast ||
         (previous.m_iLast != kLargestIndex && next.m_iFirst == previous.m_iLast + 1);
}

// The first segment from `from` on that ends at or after `index`: the next
// one is tried first, then steps doubling in length, then a bisection, so
// that a short list walks a long one in logarithmic steps and two lists of
// like length still advance one segment at a time.
std::size_t SkipSegmentsEndingBefore(const std::vector<CSegment>& segments, std::size_t from, std::int64_t index) {
  std::size_t low = from;
  std::size_t step = 1;
  std::size_t high = from + step;
  while (high < segments.size() && segments[high].m_iLast < index) {
    low = high;
    step *= 2;
    high = from + step;
  }
  high = std::min(high, segments.size());
  return static_cast<std::size_t>(
      std::lower_bound(segments.begin() + static_cast<std::ptrdiff_t>(low),
                       segments.begin() + static_cast<std::ptrdiff_t>(high), index,
                       [](const CSegment& segment, std::int64_t value) { return segment.m_iLast < value; }) -
      segments.begin());
}

// Calls `overlap` with each run of steps that a and b share, in order.
template <typename Overlap>
void VisitIntersection(const std::vector<CSegment>& a, const std::vector<CSegment>& b, Overlap overlap) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // Runs of one list that end before the other's current run share
    // nothing with it.
    // Lists of like length mostly advance by one: that step is taken here,
    // the search only for runs beyond it.
    if (a[i].m_iLast < b[j].m_iFirst) {
      ++i;
      if (i < a.size() && a[i].m_iLast < b[j].m_iFirst) {
        i = SkipSegmentsEndingBefore(a, i, b[j].m_iFirst);
      }
      continue;
    }
    if (b[j].m_iLast < a[i].m_iFirst) {
      ++j;
      if (j < b.size() && b[j].m_iLast < a[i].m_iFirst) {
        j = SkipSegmentsEndingBefore(b, j, a[i].m_iFirst);
      }
      continue;
    }
    const std::int64_t first = std::max(a[i].m_iFirst, b[j].m_iFirst);
    const std::int64_t last = std::min(a[i].m_iLast, b[j].m_iLast);
    if (first <= last) {
      overlap(first, last);
    }
    if (a[i].m_iLast < b[j].m_iLast) {
      ++i;
    } else {
      ++j;
    }
  }
}

// Whether `one` is a single run holding every step of `all` (a period
// narrowed to a column's valid steps): their intersection is `all`.
bool CoversAll(const std::vector<CSegment>& one, const std::vector<CSegment>& all) {
  return one.size() == 1 && !all.empty() && one.front().m_iFirst <= all.front().m_iFirst &&
         all.back().m_iLast <= one.front().m_iLast;
}

std::vector<CSegment> Intersection(const std::vector<CSegment>& a, const std::vector<CSegment>& b) {
  // Counted first so that the list takes one allocation of its final size:
  // long lists growing step by step take fresh pages from the kernel at
  // every doubling, which serialises threads building chains at once.
  std::size_t count = 0;
  VisitIntersection(a, b, [&count](std::int64_t, std::int64_t) { ++count; });
  std::vector<CSegment> result;
  result.reserve(count);
  VisitIntersection(a, b, [&result](std::int64_t first, std::int64_t last) { result.emplace_back(first, last); });
  return result;
}

std::vector<CSegment> Difference(const std::vector<CSegment>& a, const std::vector<CSegment>& b) {
  std::vector<CSegment> result;
  result.reserve(a.size());
  std::size_t j = 0;
  for (const CSegment& segment : a) {
    std::int64_t next = segment.m_iFirst;
    bool done = false;
    while (j < b.size() && b[j].m_iLast < next) {
      ++j;
    }
    // b[j] may reach into the following segment of a, so j stays on it.
    for (std::size_t k = j; k < b.size() && b[k].m_iFirst <= segment.m_iLast; ++k) {
      if (b[k].m_iFirst > next) {
        result.emplace_back(next, b[k].m_iFirst - 1);
      }
      if (b[k].m_iLast >= segment.m_iLast) {
        done = true;
        break;
      }
      next = std::max(next, b[k].m_iLast + 1);
    }
    if (!done) {
      result.emplace_back(next, segment.m_iLast);
    }
  }
  return result;
}

std::int64_t CountSteps(const std::vector<CSegment>& segments) {
  std::int64_t count = 0;
  for (const CSegment& segment : segments) {
    count += segment.GetNumberOfTimeSteps();
  }
  return count;
}

// The whole text as a base-10 signed 64-bit number.
bool ReadIndex(std::string_view text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

CSegmentChain::CSegmentChain(const ITimeContext& grid) : CTimeContext(grid.GetReferenceDate(), grid.GetTimeStep()) {}

CSegmentChain::CSegmentChain(const ITimeContext& grid, const CSegment& segment) : CSegmentChain(grid) {
  AppendSegment(segment);
}

CSegmentChain::CSegmentChain(const CSegmentChain& other) : CTimeContext(other), m_pSegments(other.m_pSegments) {}

CSegmentChain::CSegmentChain(CSegmentChain&& other) noexcept { Swap(other); }

CSegmentChain& CSegmentChain::operator=(CSegmentChain other) noexcept {
  Swap(other);
  return *this;
}

CSegmentChain::~CSegmentChain() = default;

void CSegmentChain::Swap(CSegmentChain& other) noexcept {
  const CTimeContext mine(GetReferenceDate(), GetTimeStep());
  SetTimeContext(other);
  other.SetTimeContext(mine);
  m_pSegments.swap(other.m_pSegments);
  ResetCursor();
  other.ResetCursor();
}

void swap(CSegmentChain& a, CSegmentChain& b) noexcept { a.Swap(b); }

void CSegmentChain::Clear() {
  if (OwnsSegments()) {
    m_pSegments->clear();  // keeps the capacity for what follows
  } else {
    m_pSegments.reset();
  }
  ResetCursor();
}

CSegmentChain::SegmentList& CSegmentChain::SegmentsForWriting() {
  if (!OwnsSegments()) {
    m_pSegments = m_pSegments != nullptr ? std::make_shared<SegmentList>(*m_pSegments) : std::make_shared<SegmentList>();
  }
  return *m_pSegments;
}

CSegmentChain::SegmentList& CSegmentChain::SegmentsForReplacing() {
  if (OwnsSegments()) {
    m_pSegments->clear();
  } else {
    m_pSegments = std::make_shared<SegmentList>();
  }
  return *m_pSegments;
}

void CSegmentChain::SetSegments(SegmentList&& segments) {
  if (OwnsSegments()) {
    *m_pSegments = std::move(segments);
  } else if (segments.empty()) {
    m_pSegments.reset();
  } else {
    m_pSegments = std::make_shared<SegmentList>(std::move(segments));
  }
}

bool CSegmentChain::HasTimeGrid() const { return GetReferenceDate().IsValid() && GetTimeStep() > 0; }

SDateTime CSegmentChain::GetStart() const {
  const SDateTime& reference = GetReferenceDate();
  const std::int64_t first = IsEmpty() ? 0 : Segments().front().m_iFirst;
  return SDateTime(reference.m_oiUTCOffsetMinutes,
                   STimePoint{reference.IsValid(), reference.GetTicks() + first * GetTimeStep() * 10});
}

SDateTime CSegmentChain::GetEnd() const {
  const SDateTime& reference = GetReferenceDate();
  const std::int64_t end = IsEmpty() ? 0 : Segments().back().m_iLast + 1;
  return SDateTime(reference.m_oiUTCOffsetMinutes,
                   STimePoint{reference.IsValid(), reference.GetTicks() + end * GetTimeStep() * 10});
}

std::int64_t CSegmentChain::GetNumberOfTimeSteps() const { return CountSteps(Segments()); }

void CSegmentChain::ResetCursor() const { m_uCursorSegment.store(0, std::memory_order_relaxed); }

// The cursor names the segment a look-up started from. It answers for an
// index when that segment reaches the index and the one before it ends
// before it; otherwise the search runs from the cursor's next segment (an
// ascending walk) or over the part of the list that must hold the answer.
std::size_t CSegmentChain::FindSegment(std::int64_t index) const {
  const SegmentList& segments = Segments();
  const std::size_t count = segments.size();
  const std::size_t cursor = std::min(m_uCursorSegment.load(std::memory_order_relaxed), count);
  const auto endsBefore = [index](const CSegment& s) { return s.m_iLast < index; };
  std::size_t position = 0;
  if (cursor < count && !endsBefore(segments[cursor])) {
    if (cursor == 0 || endsBefore(segments[cursor - 1])) {
      return cursor;
    }
    position = static_cast<std::size_t>(
        std::partition_point(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(cursor), endsBefore) -
        segments.begin());
  } else if (cursor + 1 < count && !endsBefore(segments[cursor + 1])) {
    position = cursor + 1;  // ascending look-ups land in the next segment
  } else {
    // Past the cursor's segment, or over the whole list for a cursor left
    // beyond it.
    const auto begin = segments.begin() + static_cast<std::ptrdiff_t>(cursor < count ? cursor + 1 : 0);
    position = static_cast<std::size_t>(std::partition_point(begin, segments.end(), endsBefore) - segments.begin());
  }
  if (position < count && position != cursor) {
    m_uCursorSegment.store(position, std::memory_order_relaxed);
  }
  return position;
}

bool CSegmentChain::ContainsTimeStepFromCursor(std::int64_t index) const {
  const std::size_t position = FindSegment(index);
  const SegmentList& segments = Segments();
  return position < segments.size() && segments[position].m_iFirst <= index;
}

bool CSegmentChain::ContainsOnOtherGrid(const ITimeContext& grid, std::int64_t index) const {
  if (date_time_functions::AreTimeContextsEqual(*this, grid)) {
    return ContainsTimeStep(index);
  }
  // An offset of grids that are not compatible is no offset at all.
  if (IsEmpty() || !date_time_functions::AreTimeContextsCompatible(grid, *this)) {
    return false;
  }
  return ContainsTimeStep(index + date_time_functions::GetTimeStepOffset(grid, *this));
}

std::vector<std::int64_t> CSegmentChain::GetTimeStepIndices() const {
  // Written through a pointer into room for every step: a loop without a
  // growth check, which the compiler runs several lanes at a time.
  std::vector<std::int64_t> indices(static_cast<std::size_t>(GetNumberOfTimeSteps()));
  std::int64_t* out = indices.data();
  for (const CSegment& segment : Segments()) {
    const std::int64_t count = segment.GetNumberOfTimeSteps();
    for (std::int64_t k = 0; k < count; ++k) {
      out[k] = segment.m_iFirst + k;
    }
    out += count;
  }
  return indices;
}

std::size_t CSegmentChain::GetTimeStepIndices(const ITimeContext& grid, std::vector<std::int64_t>& indices) const {
  indices.clear();
  if (!date_time_functions::AreTimeContextsCompatible(*this, grid)) {
    return 0;
  }
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(*this, grid);
  indices.reserve(static_cast<std::size_t>(GetNumberOfTimeSteps()));
  for (const CSegment& segment : Segments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      indices.push_back(i + offset);
    }
  }
  return indices.size();
}

CDateRange CSegmentChain::GetDateRangeOfSegment(const CSegment& segment) const {
  const SDateTime& reference = GetReferenceDate();
  const std::int64_t step = GetTimeStep() * 10;
  return CDateRange(SDateTime(reference.m_oiUTCOffsetMinutes,
                              STimePoint{reference.IsValid(), reference.GetTicks() + segment.m_iFirst * step}),
                    STimePoint{reference.IsValid(), reference.GetTicks() + (segment.m_iLast + 1) * step});
}

std::vector<CDateRange> CSegmentChain::GetDateRanges() const {
  std::vector<CDateRange> ranges;
  ranges.reserve(Segments().size());
  for (const CSegment& segment : Segments()) {
    ranges.push_back(GetDateRangeOfSegment(segment));
  }
  return ranges;
}

CSegmentChain CSegmentChain::ReanchoredOnto(const SDateTime& date) const {
  CSegmentChain copy(*this);
  copy.SetReferenceDate(date);
  return copy;
}

bool CSegmentChain::IsEqual(const CSegmentChain& other) const {
  if (GetSegmentCount() != other.GetSegmentCount()) {
    return false;
  }
  if (date_time_functions::AreTimeContextsEqual(*this, other)) {
    return Segments() == other.Segments();
  }
  if (!date_time_functions::AreTimeContextsCompatible(*this, other)) {
    return false;
  }
  return Segments() == other.ReanchoredOnto(GetReferenceDate()).Segments();
}

bool CSegmentChain::operator==(const CSegmentChain& other) const {
  return GetReferenceDate().m_oiUTCOffsetMinutes == other.GetReferenceDate().m_oiUTCOffsetMinutes && IsEqual(other);
}

void CSegmentChain::AppendText(std::ostream& os) const {
  if (IsEmpty()) {
    os << "[empty]";
    return;
  }
  if (os.tellp() > 0) {
    os << ", ";
  }
  if (!GetReferenceDate().IsValid()) {
    os << "[invalid segment chain]";
    return;
  }
  const std::size_t count = Segments().size();
  os << count << " segment" << (count == 1 ? "" : "s") << ": ";
  const std::int32_t precision = date_time_functions::GetTimeStampPrecision(*this);
  const auto writeSegment = [&](const CSegment& segment) {
    const CDateRange range = GetDateRangeOfSegment(segment);
    const auto text = [precision](const SDateTime& value) {
      return date_time_functions::FormatDateTime(value, date_time_functions::kDateStyleISO, precision, 'T', false,
                                                 false);
    };
    os << text(range.GetStart()) << " to " << text(range.GetEnd());
  };
  if (count <= 20) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) {
        os << ", ";
      }
      writeSegment(Segments()[i]);
    }
    return;
  }
  writeSegment(Segments().front());
  os << ", "
     << " ... "
     << ", ";
  writeSegment(Segments().back());
}

std::string CSegmentChain::ToText() const {
  std::ostringstream os;
  AppendText(os);
  return os.str();
}

std::string CSegmentChain::ToIndexText() const {
  std::string text;
  for (const CSegment& segment : Segments()) {
    if (!text.empty()) {
      text += '|';
    }
    text += std::to_string(segment.m_iFirst);
    if (segment.m_iLast > segment.m_iFirst) {
      text += ',';
      text += std::to_string(segment.m_iLast);
    }
  }
  return text;
}

CSegmentChain CSegmentChain::FromIndexText(std::string_view text) {
  SegmentList segments;
  utilities::StringList pieces;
  utilities::StringList parts;
  utilities::SplitAtCharacter(text, pieces, '|', false);
  for (const std::string& piece : pieces) {
    utilities::SplitAtCharacter(utilities::Trim(piece), parts, ',', false);
    CSegment segment;
    if (parts.size() < 1 || parts.size() > 2 || !ReadIndex(utilities::Trim(parts.front()), segment.m_iFirst) ||
        !ReadIndex(utilities::Trim(parts.back()), segment.m_iLast) || segment.IsEmpty()) {
      continue;
    }
    if (segments.empty() || !Touches(segments.back(), segment)) {
      segments.push_back(segment);
    } else if (segments.back().m_iLast != kLargestIndex && segment.m_iFirst == segments.back().m_iLast + 1) {
      segments.back().m_iLast = segment.m_iLast;
    }
  }
  CSegmentChain chain;
  chain.SetSegments(std::move(segments));
  return chain;
}

bool CSegmentChain::AddTimeStepOf(const ITimeContext& grid, std::int64_t index) {
  return Or(CSegmentChain(grid, CSegment(index, index)));
}

bool CSegmentChain::AddTimeStepOutOfOrder(std::int64_t index) {
  // Empty, or at or after the end: continue the last segment or start a new
  // one. The cursor stays valid: nothing before it moved.
  if (IsEmpty() || index > Segments().back().m_iLast) {
    SegmentList& segments = SegmentsForWriting();
    if (!segments.empty() && segments.back().m_iLast != kLargestIndex && index == segments.back().m_iLast + 1) {
      segments.back().m_iLast = index;
    } else {
      segments.emplace_back(index, index);
    }
    return true;
  }
  const std::size_t position = FindSegment(index);
  if (Segments()[position].m_iFirst <= index) {
    return false;
  }
  // A miss inside the chain: join the neighbours it touches.
  SegmentList& segments = SegmentsForWriting();
  const bool joinsPrevious = position > 0 && segments[position - 1].m_iLast == index - 1;
  const bool joinsNext = segments[position].m_iFirst == index + 1;
  if (joinsPrevious && joinsNext) {
    segments[position - 1].m_iLast = segments[position].m_iLast;
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(position));
  } else if (joinsPrevious) {
    segments[position - 1].m_iLast = index;
  } else if (joinsNext) {
    segments[position].m_iFirst = index;
  } else {
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(position), CSegment(index, index));
  }
  ResetCursor();
  return true;
}

bool CSegmentChain::AppendSegment(const CSegment& segment) {
  if (segment.IsEmpty() || !HasTimeGrid()) {
    return false;
  }
  if (!IsEmpty()) {
    const std::int64_t last = Segments().back().m_iLast;
    if (segment.m_iFirst <= last) {
      return false;
    }
    if (segment.m_iFirst == last + 1) {
      const std::int64_t newLast = segment.m_iLast;  // the segment may lie in a list this chain lets go of
      SegmentsForWriting().back().m_iLast = newLast;
      return true;
    }
  }
  const CSegment appended = segment;
  SegmentsForWriting().push_back(appended);
  return true;
}

void CSegmentChain::SetTimeStepIndices(const std::vector<std::int64_t>& indices) {
  SegmentList& segments = SegmentsForReplacing();
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t j = i;
    while (j + 1 < indices.size() && indices[j] != kLargestIndex && indices[j + 1] == indices[j] + 1) {
      ++j;
    }
    segments.emplace_back(indices[i], indices[j]);
    i = j + 1;
  }
  ResetCursor();
}

bool CSegmentChain::SetSegmentsInOrder(std::vector<CSegment>&& segments) {
  if (!HasTimeGrid()) {
    return false;
  }
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (segments[k].IsEmpty() || (k > 0 && Touches(segments[k - 1], segments[k]))) {
      return false;
    }
  }
  SetSegments(std::move(segments));
  ResetCursor();
  return true;
}

void CSegmentChain::MergeUnion(const std::vector<CSegment>& other) {
  const SegmentList& own = Segments();
  SegmentList merged;
  merged.reserve(own.size() + other.size());
  const auto push = [&merged](const CSegment& segment) {
    if (!merged.empty() && Touches(merged.back(), segment)) {
      merged.back().m_iLast = std::max(merged.back().m_iLast, segment.m_iLast);
    } else {
      merged.push_back(segment);
    }
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < own.size() || j < other.size()) {
    if (j == other.size() || (i < own.size() && own[i].m_iFirst <= other[j].m_iFirst)) {
      push(own[i++]);
    } else {
      push(other[j++]);
    }
  }
  SetSegments(std::move(merged));
  ResetCursor();
}

bool CSegmentChain::Or(const CSegmentChain& other) {
  std::int64_t added = 0;
  return Or(other, added);
}

bool CSegmentChain::Or(const CSegmentChain& other, std::int64_t& added) {
  added = 0;
  if (other.IsEmpty() || !other.HasTimeGrid()) {
    return false;
  }
  // A chain without a grid takes the other's and keeps its own segments,
  // read as indices of that grid.
  const bool tookGrid = !HasTimeGrid();
  if (tookGrid) {
    SetTimeContext(other);
  } else if (!date_time_functions::AreTimeContextsCompatible(*this, other)) {
    return false;
  }
  if (!(other.GetReferenceDate() == GetReferenceDate())) {
    return Or(other.ReanchoredOnto(GetReferenceDate()), added);
  }
  // A segment after the last one adds all its steps: counting the chain
  // before and after would make a run of appends quadratic.
  if (other.Segments().size() == 1 && AppendSegment(other.Segments().front())) {
    added = other.Segments().front().GetNumberOfTimeSteps();
    return true;
  }
  const std::int64_t before = GetNumberOfTimeSteps();
  MergeUnion(other.Segments());
  added = GetNumberOfTimeSteps() - before;
  return tookGrid || added != 0;
}

bool CSegmentChain::Or(const CSegmentChain& other, CSegmentChain& addedSteps) {
  addedSteps = CSegmentChain();
  if (other.IsEmpty() || !other.HasTimeGrid()) {
    return false;
  }
  if (!HasTimeGrid()) {
    SetTimeContext(other);
  } else if (!date_time_functions::AreTimeContextsCompatible(*this, other)) {
    return false;
  }
  if (!(other.GetReferenceDate() == GetReferenceDate())) {
    return Or(other.ReanchoredOnto(GetReferenceDate()), addedSteps);
  }
  if (other.Segments().size() == 1 && AppendSegment(other.Segments().front())) {
    addedSteps = CSegmentChain(*this, other.Segments().front());
    return true;
  }
  addedSteps = other;
  addedSteps.Not(*this);
  MergeUnion(other.Segments());
  return !addedSteps.IsEmpty();
}

bool CSegmentChain::And(const CSegmentChain& other) {
  // A chain of no step shares none with any chain, whatever the grids (a
  // chain of no step may have none): the result is empty, on this grid, or
  // on the other's when this chain has none.
  if (IsEmpty() || other.IsEmpty()) {
    if (!HasTimeGrid() && other.HasTimeGrid()) {
      SetTimeContext(other);
    }
    const bool changed = !IsEmpty();
    Clear();
    return changed;
  }
  if (!date_time_functions::AreTimeContextsCompatible(*this, other)) {
    return false;
  }
  if (!(other.GetReferenceDate() == GetReferenceDate())) {
    return And(other.ReanchoredOnto(GetReferenceDate()));
  }
  const SegmentList& mine = Segments();
  const SegmentList& theirs = other.Segments();
  if (CoversAll(theirs, mine)) {
    return false;
  }
  // Lists are kept merged, so the steps changed exactly when the list did:
  // a comparison that stops at differing lengths, where counting the steps
  // of a long chain cut by a short one walked the long one.
  bool changed = false;
  // One run holding every step of the other: the other's list, shared.
  if (CoversAll(mine, theirs)) {
    changed = theirs != mine;
    m_pSegments = other.m_pSegments;
  } else {
    SegmentList anded = Intersection(mine, theirs);
    changed = anded != mine;
    SetSegments(std::move(anded));
  }
  ResetCursor();
  return changed;
}

void CSegmentChain::AssignIntersection(const CSegmentChain& a, const CSegmentChain& b) {
  const bool sameGrid = a.GetReferenceDate() == b.GetReferenceDate() && a.GetTimeStep() == b.GetTimeStep();
  if (!sameGrid || this == &a || this == &b || CoversAll(a.Segments(), b.Segments()) ||
      CoversAll(b.Segments(), a.Segments())) {
    CSegmentChain anded(a);
    anded.And(b);
    Swap(anded);
    return;
  }
  SetTimeContext(a);
  SegmentList& list = SegmentsForReplacing();
  VisitIntersection(a.Segments(), b.Segments(),
                    [&list](std::int64_t first, std::int64_t last) { list.emplace_back(first, last); });
  ResetCursor();
}

bool CSegmentChain::Not(const CSegmentChain& other) {
  if (IsEmpty() || other.IsEmpty() || !date_time_functions::AreTimeContextsCompatible(*this, other)) {
    return false;
  }
  if (!(other.GetReferenceDate() == GetReferenceDate())) {
    return Not(other.ReanchoredOnto(GetReferenceDate()));
  }
  const std::int64_t before = GetNumberOfTimeSteps();
  SetSegments(Difference(Segments(), other.Segments()));
  ResetCursor();
  return before != GetNumberOfTimeSteps();
}

void CSegmentChain::GetComplementInSegment(const CSegment& segment, CSegmentChain& complement) const {
  complement = CSegmentChain(static_cast<const ITimeContext&>(*this));
  if (!segment.IsEmpty()) {
    complement.SetSegments(Difference({segment}, Segments()));
  }
}

bool CSegmentChain::SetReferenceDate(const SDateTime& date) {
  const SDateTime& reference = GetReferenceDate();
  if (!date_time_functions::IsOnTimeGrid(*this, date) || date == reference) {
    return false;
  }
  if (date_time_functions::AreEqual(date, reference)) {
    // The same instant written in another offset: the indices stay.
    SDateTime converted = reference;
    const bool changed = date_time_functions::ConvertToTimeZoneOf(converted, date);
    SetTimeContext(CTimeContext(converted, GetTimeStep()));
    return changed;
  }
  ShiftIndices(date_time_functions::GetDifference(reference, date) / (GetTimeStep() * 10));
  SetTimeContext(CTimeContext(date, GetTimeStep()));
  return true;
}

void CSegmentChain::ShiftIndices(std::int64_t steps) {
  if (IsEmpty()) {
    return;
  }
  for (CSegment& segment : SegmentsForWriting()) {
    segment.m_iFirst += steps;
    segment.m_iLast += steps;
  }
  ResetCursor();
}

void CSegmentChain::RemoveNegativeIndices() {
  ResetCursor();
  if (IsEmpty() || Segments().front().m_iFirst >= 0) {
    return;
  }
  SegmentList& segments = SegmentsForWriting();
  std::erase_if(segments, [](const CSegment& s) { return s.m_iLast < 0; });
  if (!segments.empty() && segments.front().m_iFirst < 0) {
    segments.front().m_iFirst = 0;
  }
}

void CSegmentChain::RemoveIndicesAbove(std::int64_t index) {
  ResetCursor();
  if (IsEmpty() || Segments().back().m_iLast <= index) {
    return;
  }
  SegmentList& segments = SegmentsForWriting();
  std::erase_if(segments, [index](const CSegment& s) { return s.m_iFirst > index; });
  if (!segments.empty() && segments.back().m_iLast > index) {
    segments.back().m_iLast = index;
  }
}

CSegment GetSegmentOfTimeSpan(const ITimeSeries& series, const ITimeSpan& span) {
  const auto indexOf = [&series](const SDateTime& instant) -> std::int64_t {
    return date_time_functions::IsInTimeSpan(series, instant) ? date_time_functions::GetTimeStepIndex(series, instant)
                                                              : -1;
  };
  const std::int64_t first = indexOf(span.GetFirstInstant());
  const std::int64_t last = indexOf(span.GetLastInstant());
  return first == -1 || last == -1 ? CSegment() : CSegment(first, last);
}

CSegment GetClippedSegmentOfTimeSpan(const ITimeSeries& series, const ITimeSpan& span) {
  using date_time_functions::IsBefore;
  using date_time_functions::IsInTimeSpan;
  CSegment segment;
  const SDateTime firstInstant = span.GetFirstInstant();
  const SDateTime lastInstant = span.GetLastInstant();
  if (IsInTimeSpan(series, firstInstant)) {
    segment.m_iFirst = date_time_functions::GetTimeStepIndex(series, firstInstant);
  }
  if (IsInTimeSpan(series, lastInstant)) {
    segment.m_iLast = date_time_functions::GetTimeStepIndex(series, lastInstant);
  } else if (IsBefore(span.GetStart(), series.GetEnd()) && IsBefore(series.GetEnd(), span.GetEnd())) {
    segment.m_iLast = series.GetNumberOfTimeSteps() - 1;
  }
  return segment;
}

void CSegmentChain::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0});
  CTimeContext::save(ar);
  ar(std::uint8_t{1}, static_cast<std::uint64_t>(Segments().size()));
  for (const CSegment& segment : Segments()) {
    ar(std::uint16_t{0}, segment.m_iFirst, segment.m_iLast);
  }
}

void CSegmentChain::load(cereal::BinaryInputArchive& ar) {
  // Chains were first stored by the flag-segment collections, whose name
  // the check keeps.
  utilities::LoadArchiveSchema(ar, 0, "CColumnSegmentChainCollection");
  CTimeContext grid;
  grid.load(ar);
  std::uint8_t hasSegments = 0;
  ar(hasSegments);
  std::vector<CSegment> segments;
  if (hasSegments == 1) {
    std::uint64_t count = 0;
    ar(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      std::uint16_t segmentSchema = 0;
      CSegment segment;
      ar(segmentSchema, segment.m_iFirst, segment.m_iLast);
      if (!segment.IsEmpty()) {
        segments.push_back(segment);
      }
    }
  }
  std::sort(segments.begin(), segments.end(),
            [](const CSegment& a, const CSegment& b) { return a.m_iFirst < b.m_iFirst; });
  SetTimeContext(grid);
  Clear();
  MergeUnion(segments);
}

}  // namespace aeolyx_engine_lib
