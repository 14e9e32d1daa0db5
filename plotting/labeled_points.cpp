/*
 * Fills the list of marks on a plot axis and picks which of them get a label when room is short.
 * Along a horizontal axis the first long label decides between the long and short forms, and the
 * widest short label sets the thinning step; along a vertical axis the tallest long label sets it.
 * Both choices return indices into the current points, which CollectLabels turns into positions
 * and texts, so it has to run before the array is refilled.
 */
#include "plotting/labeled_points.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "platform/draw_context.h"

namespace plotting {
namespace {

// The smallest step k >= 1 with size x n / k <= length.
std::size_t Step(int size, std::size_t n, int length) {
  if (size <= 0 || n == 0) {
    return 1;
  }
  const long long total = static_cast<long long>(size) * static_cast<long long>(n);
  if (length <= 0) {
    return n + 1;  // nothing fits: only the ends
  }
  // The division only gives a starting guess, which the two loops correct. Size 30 with 12 points
  // on a length of 100 has a total of 360: the guess is 3, but 360 / 3 = 120 is too long, so k
  // becomes 4.
  std::size_t k = static_cast<std::size_t>(total / length);
  k = std::max<std::size_t>(k, 1);
  // Integer division can let a smaller step pass: a total of 11 on a length of 1 starts at 11 and
  // comes down to 6, as 11 / 6 is still 1.
  while (k > 1 && total / static_cast<long long>(k - 1) <= length) {
    --k;
  }
  while (total / static_cast<long long>(k) > length) {
    ++k;
  }
  return k;
}

std::vector<std::size_t> EveryKth(std::size_t n, std::size_t k) {
  std::vector<std::size_t> indices;
  if (n == 0) {
    return indices;
  }
  // With n = 5 and k = 3 the result is 0 and 4; with n = 8 it is 0, 3 and 6, and the last point
  // stays without a label. k must be at least 1, or the loop below would not advance.
  if (n < 2 * k) {
    indices.push_back(0);
    if (n > 1) {
      indices.push_back(n - 1);
    }
    return indices;
  }
  for (std::size_t i = 0; i < n; i += k) {
    indices.push_back(i);
  }
  return indices;
}

}  // namespace

bool CLabeledPointArray::HasAnyLabel() const {
  return std::any_of(m_aPoints.begin(), m_aPoints.end(), [](const CLabeledPoint& p) { return !p.m_sLabel.empty(); });
}

void CLabeledPointArray::Add(float position, const std::string& label, const std::string& shortLabel) {
  m_aPoints.emplace_back(position, label, shortLabel);
}

void CLabeledPointArray::SetLabels(std::size_t index, const std::string& label, const std::string& shortLabel) {
  if (index < m_aPoints.size()) {
    m_aPoints[index].m_sLabel = label;
    m_aPoints[index].m_sShortLabel = shortLabel;
  }
}

void CLabeledPointArray::SetFromValues(const std::vector<float>& values) {
  // No more decimals than the smallest step between two values shows with
  // three significant digits: a tick's float error (7.497001 between 7.496
  // and 7.498) would otherwise set them.
  unsigned decimals = utilities::GetDecimalPlacesNeededForValues(values, 7);
  float step = std::numeric_limits<float>::infinity();
  for (std::size_t i = 1; i < values.size(); ++i) {
    // Equal neighbours are skipped, as a gap of 0 would say nothing about the step.
    if (const float gap = std::fabs(values[i] - values[i - 1]); gap > 0.0f) {
      step = std::min(step, gap);
    }
  }
  // With fewer than two different values the step stays infinite and the decimals counted above
  // stand.
  if (std::isfinite(step)) {
    const int stepDecimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(step));
    decimals = std::min(decimals, utilities::GetDecimalPlacesNeeded(step, static_cast<unsigned>(stepDecimals)));
  }
  m_aPoints.clear();
  m_aPoints.reserve(values.size());
  for (float v : values) {
    const std::string text =
        utilities::FloatToString(v, utilities::FLOAT_TEXT_FIXED_DECIMALS, static_cast<int>(decimals), true);
    // Both forms get the same text, so choosing the short form gains no width here; only thinning
    // makes room.
    m_aPoints.emplace_back(v, text, text);
  }
}

void CLabeledPointArray::SetPositions(const std::vector<float>& values) {
  m_aPoints.clear();
  m_aPoints.reserve(values.size());
  for (float v : values) {
    m_aPoints.emplace_back(v, std::string(), std::string());
  }
}

void CLabeledPointArray::SetIndexPositions(std::size_t count) {
  m_aPoints.clear();
  m_aPoints.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    m_aPoints.emplace_back(static_cast<float>(i), std::string(), std::string());
  }
}

const std::string& CLabeledPointArray::GetLabel(std::size_t index, bool shortForm) const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string kEmpty;
  if (index >= m_aPoints.size()) {
    return kEmpty;
  }
  return shortForm ? m_aPoints[index].m_sShortLabel : m_aPoints[index].m_sLabel;
}

int CLabeledPointArray::GetMaxLabelWidth(platform::CDrawContext& dc, bool shortForm) const {
  int widest = 0;
  for (const CLabeledPoint& p : m_aPoints) {
    widest = std::max(widest, dc.GetTextExtent(shortForm ? p.m_sShortLabel : p.m_sLabel).cx);
  }
  return widest;
}

int CLabeledPointArray::GetMaxLabelHeight(platform::CDrawContext& dc) const {
  int tallest = 0;
  for (const CLabeledPoint& p : m_aPoints) {
    tallest = std::max(tallest, dc.GetTextExtent(p.m_sLabel).cy);
  }
  return tallest;
}

bool CLabeledPointArray::UseShortLabels(platform::CDrawContext& dc, int axisLength) const {
  if (m_aPoints.empty()) {
    return false;
  }
  // Only the first label is measured. 12 points on an axis of 300 have 25 pixels each, so a label
  // 25 wide already calls for the short form. The check above also keeps the division from a zero
  // count.
  return dc.GetTextExtent(m_aPoints.front().m_sLabel).cx >= axisLength / static_cast<int>(m_aPoints.size());
}

std::vector<std::size_t> CLabeledPointArray::SelectHorizontalLabels(platform::CDrawContext& dc, int axisLength,
                                                                    bool thinningAllowed) const {
  const bool bShort = UseShortLabels(dc, axisLength);
  std::size_t k = 1;
  if (bShort && thinningAllowed) {
    k = Step(GetMaxLabelWidth(dc, true), m_aPoints.size(), axisLength);
  }
  return EveryKth(m_aPoints.size(), k);
}

std::vector<std::size_t> CLabeledPointArray::SelectVerticalLabels(platform::CDrawContext& dc, int axisLength) const {
  return EveryKth(m_aPoints.size(), Step(GetMaxLabelHeight(dc), m_aPoints.size(), axisLength));
}

void CLabeledPointArray::CollectLabels(const std::vector<std::size_t>& indices, bool shortForm,
                                       std::vector<float>& positions, std::vector<std::string>& labels) const {
  positions.clear();
  labels.clear();
  for (std::size_t i : indices) {
    // A skipped index adds to neither list, so positions and labels stay paired.
    if (i < m_aPoints.size()) {
      positions.push_back(m_aPoints[i].m_fPosition);
      labels.push_back(GetLabel(i, shortForm));
    }
  }
}

}  // namespace plotting
