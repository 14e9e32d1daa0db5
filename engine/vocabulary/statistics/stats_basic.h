#pragma once
// The description of a set of values (CStatsBasic: count, mean, extremes,
// standard deviation) and the same with a sampled cumulative distribution
// (CStatsWithDistribution). Plain values that every statistics unit keeps
// per sector, bin, month or hour.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

// Two statistics of a record are the same within a ten-thousandth.
bool AreStatisticsNear(float a, float b);

class CStatsBasic {
 public:
  CStatsBasic() = default;
  CStatsBasic(const CStatsBasic&) = default;
  CStatsBasic& operator=(const CStatsBasic&) = default;
  virtual ~CStatsBasic();

  // Count, mean, minimum, maximum and sample standard deviation of valid
  // values (no missing-value markers). Directions in degrees take the
  // direction of the mean unit vector as mean and the Yamartino spread.
  // All zero for no values.
  virtual void Calculate(const std::vector<float>& values, bool bDirectional);
  // Mean, minimum and maximum by the whole conversion, the SD by its scale
  // alone; false, changing nothing, when the units do not convert.
  virtual bool ConvertUnits(std::int32_t from, std::int32_t to);
  // Multiplies every figure, the SD included.
  virtual void Scale(float factor);
  // Shifts mean, minimum and maximum; the SD stays.
  virtual void Offset(float offset);
  // "Timesteps = ", "Mean = ", "Min = ", "Max = ", "SD = " lines.
  virtual std::string GetText() const;
  virtual float GetTimeStepFactor() const;
  // The description of a constant: mean, minimum and maximum the value,
  // count and SD 0.
  virtual void Reset(float value);

  // The description of the union of the parts' values: counts summed, the
  // count-weighted mean, the outer extremes of parts with values and the
  // pooled sample SD. Sums in double precision.
  void Combine(std::span<const CStatsBasic> parts);
  // The same for directions in degrees: the mean is the direction of the
  // count-weighted sum of the parts' mean unit vectors (0 when they cancel
  // out), and the parts' offsets from it are taken round the circle.
  void CombineDirections(std::span<const CStatsBasic> parts);

  // Equal counts; mean, minimum, maximum and SD within a relative 1e-4.
  bool operator==(const CStatsBasic& other) const;

  // u16 version 0 (ignored on reading), count, mean, minimum, maximum, SD.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::uint64_t m_nCount = 0;
  float m_fMean = 0.0f;
  float m_fMin = 0.0f;
  float m_fMax = 0.0f;
  float m_fSD = 0.0f;

 protected:
  // Three significant digits, fixed, "," grouping and "." whatever the
  // locale: 12345.6 reads "12,346", 0 "0.00".
  static std::string FormatFigure(float value);

 private:
  // Counts, extremes and the pooled SD about `mean`; `offset` gives a
  // part's mean minus the pooled mean.
  template <class TOffset>
  void Pool(std::span<const CStatsBasic> parts, double mean, TOffset offset);
};

// Only the CStatsBasic part goes to the archive.
class CStatsWithDistribution : public CStatsBasic {
 public:
  CStatsWithDistribution() = default;
  CStatsWithDistribution(const CStatsWithDistribution&) = default;
  CStatsWithDistribution& operator=(const CStatsWithDistribution&) = default;
  ~CStatsWithDistribution() override;

  // The figures, then up to m_nDistributionPoints evenly spaced values of
  // the sorted values with their cumulative percentages; with fewer than two
  // values or points, placeholder values 0..1 at 0 %.
  void Calculate(const std::vector<float>& values, bool bDirectional) override;
  // The same for values already sorted ascending, without a copy.
  void CalculateSorted(const std::vector<float>& sorted, bool bDirectional);

  std::int32_t m_nDistributionPoints = 20;
  std::vector<float> m_afDistributionValues;
  std::vector<float> m_afDistributionPercentages;
};

}  // namespace aeolyx_engine_lib
