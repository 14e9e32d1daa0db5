#pragma once
// The fitted properties of the speed-sort, variance-ratio, Weibull-fit and
// constant-offset methods: per cell of the grid and for all data the
// method's curve record, with the texts, plot points and report tables of
// each. The constant-offset record has no time-of-day level: one offset
// per sector and division of the year.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_curve_fits.h"

namespace aeolyx_engine_lib {

class CMCPAlgorithmPropertiesSpeedSort
    : public CMCPAlgorithmPropertiesOfFit<CMCPCurveFitSS, CMCPAlgorithmPropertiesSpeedSort> {
 public:
  explicit CMCPAlgorithmPropertiesSpeedSort(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesSpeedSort() override;

  // The overall upper line's least-squares text.
  std::string GetOverallEquationText() const override;
  // "Sector\tTime steps\tIntercept\tSlope\tR2" per table, of the upper lines.
  void WriteReport(callbacks::CTextReport& report) const override;
  // 0, the transition speed and the reference maximum.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  std::string GetEquationText(const CMCPDivision& division) const override;
  // Of the upper lines' R2.
  static float GetR2Of(const CMCPCurveFitSS& fit) { return fit.m_upper.m_fR2; }
};

class CMCPAlgorithmPropertiesVarianceRatio
    : public CMCPAlgorithmPropertiesOfFit<CMCPCurveFitVR, CMCPAlgorithmPropertiesVarianceRatio> {
 public:
  explicit CMCPAlgorithmPropertiesVarianceRatio(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesVarianceRatio() override;

  // Empty.
  std::string GetOverallEquationText() const override { return {}; }
  void WriteReport(callbacks::CTextReport& report) const override;
  // The smaller of 0 and the reference minimum, and the reference maximum.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  std::string GetEquationText(const CMCPDivision& division) const override;
  static float GetR2Of(const CMCPCurveFitVR& fit) { return fit.m_line.m_fR2; }

  // Of the division's pairs against its line, in single precision: the
  // RMS error (0 without pairs), (n - 1) x reference SD squared, the
  // intercept's standard error (0 below two pairs or without reference
  // spread) and that error over the prediction at the reference mean (0
  // when that prediction is not above 0).
  float GetRootMeanSquareError(const CMCPDivision& division) const;
  float GetReferenceSumOfSquares(const CMCPDivision& division) const;
  float GetInterceptStandardError(const CMCPDivision& division) const;
  float GetRelativePredictionUncertainty(const CMCPDivision& division) const;
};

class CMCPAlgorithmPropertiesWeibullFit
    : public CMCPAlgorithmPropertiesOfFit<CMCPCurveFitWeibull, CMCPAlgorithmPropertiesWeibullFit> {
 public:
  explicit CMCPAlgorithmPropertiesWeibullFit(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesWeibullFit() override;

  // Empty.
  std::string GetOverallEquationText() const override { return {}; }
  void WriteReport(callbacks::CTextReport& report) const override;
  // 101 points from the smaller of 0 and the reference minimum to the
  // reference maximum.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  // "y = 0.9871 x ^ 1.0243 (R2 = 0.962)".
  std::string GetEquationText(const CMCPDivision& division) const override;
  static float GetR2Of(const CMCPCurveFitWeibull& fit) { return fit.m_fR2; }

 protected:
  // The division's curve was made (CMCPCurveFitWeibull::m_bMade).
  bool IsFitMade(const CMCPDivision& division) const override { return GetFitFor(division).m_bMade; }
};

// The offsets carry no weighted R2: it stays 0.
class CMCPAlgorithmPropertiesConstantOffset
    : public CMCPAlgorithmPropertiesOfFit<SMCPOffsetFit, CMCPAlgorithmPropertiesConstantOffset> {
 public:
  explicit CMCPAlgorithmPropertiesConstantOffset(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesConstantOffset() override;

  // "y = x + 0.50 (R2 = 0.950)"; an offset within 1e-7 of 0 is left out.
  std::string GetOverallEquationText() const override;
  // "Sector\tTime steps\tOffset\tR2"; the pairs of the cell, the offset of
  // its sector and division of the year.
  void WriteReport(callbacks::CTextReport& report) const override;
  // No points: the curve is a shift of every direction.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  std::string GetEquationText(const CMCPDivision& /*division*/) const override { return {}; }

  // One record per sector division and division of the year (sector
  // division x year divisions + year division): a fit stored for a cell
  // lands in its sector's and division of the year's record, a later
  // time-of-day division overwriting an earlier one, and every time of day
  // reads it.
  static std::size_t GetNumberOfFits(std::uint64_t sectorDivisions, std::uint64_t yearDivisions,
                                     std::uint64_t /*timeOfDayDivisions*/) {
    return GetGridSize(sectorDivisions, yearDivisions, 1);
  }
  std::optional<std::size_t> FindFitCell(const CMCPDivision& division) const;
};

}  // namespace aeolyx_engine_lib
