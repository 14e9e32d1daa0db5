#pragma once
// The inflow-angle units: for pairs of horizontal and vertical wind-speed
// columns of one data frame, the mean horizontal and vertical speeds, the
// angle of the mean wind above the horizontal and the number of steps,
// binned by direction sector, horizontal speed, calendar month or hour of
// day. Every run recomputes; the units only read the frame. A run is false
// without sensor pairs, or when the filter's steps cannot be read on the
// frame (see CanReadFilteredSteps).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_inflow_angle.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

// One bin's figures, one entry per sensor pair in pair order. A pair
// without horizontal values keeps count 0 and missing figures; a pair with
// horizontal but no vertical values keeps the missing value for the
// vertical mean and the angle, since 0 would read as level flow.
class CVizadivaInflowAngleBin {
 public:
  CVizadivaInflowAngleBin() = default;
  CVizadivaInflowAngleBin(const CVizadivaInflowAngleBin&) = default;
  CVizadivaInflowAngleBin& operator=(const CVizadivaInflowAngleBin&) = default;
  virtual ~CVizadivaInflowAngleBin();

  void Clear();

  std::vector<std::uint64_t> m_anCounts;  // horizontal values used
  std::vector<float> m_afFirstMeans;      // horizontal, in the column's units
  std::vector<float> m_afSecondMeans;     // vertical, in the column's units
  std::vector<float> m_afAngles;          // degrees above the horizontal
};

class CVizadivaInflowAngleBySectorBin : public CVizadivaInflowAngleBin {
 public:
  ~CVizadivaInflowAngleBySectorBin() override;

  float m_fStart = MissingValue;  // degrees
  float m_fCentre = MissingValue;
  float m_fEnd = MissingValue;
};

class CVizadivaInflowAngleBySpeedBin : public CVizadivaInflowAngleBin {
 public:
  ~CVizadivaInflowAngleBySpeedBin() override;

  float m_fLower = MissingValue;  // m/s
  float m_fUpper = MissingValue;
  float m_fCentre = MissingValue;
};

class CVizadivaInflowAngle : public CVizadiva {
 public:
  CVizadivaInflowAngle() = default;
  ~CVizadivaInflowAngle() override;

  // A new copy of the settings replaces the last one; the text is kept.
  void SetSettings(const CVizadivaSettingsInflowAngle& settings, const std::string& filterDescription);
  // The pair's height in fixed notation with 2 minus its order of
  // magnitude decimals (none from 100 on), "," grouping and "m": 80.0m,
  // 100m, 5.50m.
  // Empty without settings or for an index beyond the pairs.
  std::string GetSensorPairHeightLabel(std::size_t pairIndex) const;

  std::unique_ptr<CVizadivaSettingsInflowAngle> m_pSettings;  // of the last run
  std::int32_t m_iSpeedUnits = 1;  // the tables' units-label code for speed headings
  std::string m_sFilterDescription;

 protected:
  // Appends the pair's figures over the steps that pass the filter for
  // both its columns; with no filter, or a column the frame lacks, count 0
  // and missing figures.
  void AppendPair(const CDataFrame& frame, const CVizadivaSettingsInflowAngle::CSensorPair& pair,
                  const CFilterCriteria* filter, CVizadivaInflowAngleBin& bin) const;
  // Whether the stored filter's steps can be read on the frame: they lie on
  // its grid, or on that of a frame of its dataset resampled onto theirs.
  // Without that every bin would come out empty.
  bool CanReadFilteredSteps(const CDataFrame& frame) const;
  // Every pair of the stored settings, in order.
  void AppendPairs(const CDataFrame& frame, const CFilterCriteria& filter, CVizadivaInflowAngleBin& bin) const;
};

class CVizadivaInflowAngleBySector : public CVizadivaInflowAngle {
 public:
  ~CVizadivaInflowAngleBySector() override;

  // False with fewer than 4 sectors. A pair is binned on the mean
  // direction column nearest its height; without one its sectors stay
  // empty.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                const std::string& filterDescription);
  void ClearBins() { m_aBins.clear(); }
  // Each bin's count of the pair (0 from the first bin without one on).
  std::vector<float> GetTimeStepCounts(std::size_t pairIndex) const;

  std::vector<CVizadivaInflowAngleBySectorBin> m_aBins;  // sector 0 (centred on north) first
};

class CVizadivaInflowAngleBySpeed : public CVizadivaInflowAngle {
 public:
  ~CVizadivaInflowAngleBySpeed() override;

  // Bins of 1 m/s from 0 up past the highest value of the frame's visible
  // mean horizontal speeds under the filter; false when none has a value
  // there (or none converts to m/s).
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                const std::string& filterDescription);
  void ClearBins() { m_aBins.clear(); }
  std::vector<float> GetTimeStepCounts(std::size_t pairIndex) const;

  std::vector<CVizadivaInflowAngleBySpeedBin> m_aBins;
};

class CVizadivaInflowAngleByMonth : public CVizadivaInflowAngle {
 public:
  ~CVizadivaInflowAngleByMonth() override;

  // The filter's month choice is replaced by each month in turn (a choice
  // of one year and month keeps its year).
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                const std::string& filterDescription);
  void ClearBins();

  std::array<CVizadivaInflowAngleBin, 12> m_aBins;  // January first
};

class CVizadivaInflowAngleByHour : public CVizadivaInflowAngle {
 public:
  ~CVizadivaInflowAngleByHour() override;

  // Each hour of day within the filter's own time-of-day window.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                const std::string& filterDescription);
  void ClearBins();

  std::array<CVizadivaInflowAngleBin, 24> m_aBins;  // hour 0 first
};

}  // namespace aeolyx_engine_lib
