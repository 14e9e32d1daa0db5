#pragma once
// The marks of a plot axis: positions in the axis's values, each with a
// long and a short label. The array also chooses the labels that fit an
// axis without overlapping: long or short ones, thinned to every k-th.
// Text is measured in the font selected into the context given.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class CDrawContext;
}

namespace plotting {

class CLabeledPoint {
 public:
  CLabeledPoint() = default;
  CLabeledPoint(float position, std::string label, std::string shortLabel)
      : m_fPosition(position), m_sLabel(std::move(label)), m_sShortLabel(std::move(shortLabel)) {}
  CLabeledPoint(const CLabeledPoint&) = default;
  CLabeledPoint& operator=(const CLabeledPoint&) = default;
  virtual ~CLabeledPoint() = default;

  float m_fPosition = 0.0f;
  std::string m_sLabel;
  std::string m_sShortLabel;
};

class CLabeledPointArray {
 public:
  CLabeledPointArray() = default;
  CLabeledPointArray(const CLabeledPointArray&) = default;
  CLabeledPointArray& operator=(const CLabeledPointArray&) = default;
  virtual ~CLabeledPointArray() = default;

  const std::vector<CLabeledPoint>& GetPoints() const { return m_aPoints; }
  std::size_t GetSize() const { return m_aPoints.size(); }
  bool IsEmpty() const { return m_aPoints.empty(); }

  // Drops points from the end or appends default ones.
  void Resize(std::size_t count) { m_aPoints.resize(count); }
  void Clear() { m_aPoints.clear(); }
  // Some point has a long label that is not empty.
  bool HasAnyLabel() const;
  void Add(float position, const std::string& label, const std::string& shortLabel);
  // Both labels of a point; nothing for an index outside the array.
  void SetLabels(std::size_t index, const std::string& label, const std::string& shortLabel);
  // One point per value, both labels the value with the decimals all the
  // values need (at most 7), grouped with ",".
  void SetFromValues(const std::vector<float>& values);
  // One point per value, without labels.
  void SetPositions(const std::vector<float>& values);
  // Positions 0 to count - 1 without labels.
  void SetIndexPositions(std::size_t count);

  // Empty for an index outside the array.
  const std::string& GetLabel(std::size_t index, bool shortForm) const;
  // In pixels; 0 for an empty array.
  int GetMaxLabelWidth(platform::CDrawContext& dc, bool shortForm) const;
  int GetMaxLabelHeight(platform::CDrawContext& dc) const;
  // The first long label is at least the axis length over the number of
  // points wide (integer division); false for an empty array.
  bool UseShortLabels(platform::CDrawContext& dc, int axisLength) const;
  // The points to label along a horizontal axis: every k-th, k the smallest
  // step at which the widest label of the chosen form fits (only when short
  // labels are used and thinning is allowed; else 1); the first and the
  // last alone when fewer than 2k points.
  std::vector<std::size_t> SelectHorizontalLabels(platform::CDrawContext& dc, int axisLength,
                                                  bool thinningAllowed) const;
  // The same along a vertical axis by the tallest long label, always thinned.
  std::vector<std::size_t> SelectVerticalLabels(platform::CDrawContext& dc, int axisLength) const;
  // The positions and labels of the points, in the order given.
  void CollectLabels(const std::vector<std::size_t>& indices, bool shortForm, std::vector<float>& positions,
                     std::vector<std::string>& labels) const;

 private:
  std::vector<CLabeledPoint> m_aPoints;
};

}  // namespace plotting
