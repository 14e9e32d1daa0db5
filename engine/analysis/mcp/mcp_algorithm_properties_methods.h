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

class CMCPAlgorithmPropertiesSpeedSort : public CMCPAlgorithmProperties {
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
  void ResetFits() override;
  void Resize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions) override;
  std::unique_ptr<CMCPAlgorithmProperties> Clone() const override;
  // Of the upper lines' R2.
  void UpdateWeightedR2() override;

  // The key's record (a cell's, or all data's for a key that is none);
  // null for a cell outside the grid.
  CMCPCurveFitSS* FindFitOfKey(const CMCPDivision& division);
  // The cell's record, else that of all data.
  const CMCPCurveFitSS& GetFitFor(const CMCPDivision& division) const;
  const CMCPCurveFitSS& GetOverallFit() const { return m_overallFit; }

 private:
  CMCPCurveFitSS m_overallFit;
  std::vector<CMCPCurveFitSS> m_aFits;
};

class CMCPAlgorithmPropertiesVarianceRatio : public CMCPAlgorithmProperties {
 public:
  explicit CMCPAlgorithmPropertiesVarianceRatio(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesVarianceRatio() override;

  // Empty.
  std::string GetOverallEquationText() const override { return {}; }
  void WriteReport(callbacks::CTextReport& report) const override;
  // The smaller of 0 and the reference minimum, and the reference maximum.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  std::string GetEquationText(const CMCPDivision& division) const override;
  void ResetFits() override;
  void Resize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions) override;
  std::unique_ptr<CMCPAlgorithmProperties> Clone() const override;
  void UpdateWeightedR2() override;

  // Into the cell for a cell, else into all data's record; then the
  // weighted R2. False for a cell outside the grid.
  bool SetFit(const CMCPDivision& division, const CMCPCurveFitVR& fit);
  const CMCPCurveFitVR& GetFitFor(const CMCPDivision& division) const;
  const CMCPCurveFitVR& GetOverallFit() const { return m_overallFit; }

  // Of the division's pairs against its line, in single precision: the
  // RMS error (0 without pairs), (n - 1) x reference SD squared, the
  // intercept's standard error (0 below two pairs or without reference
  // spread) and that error over the prediction at the reference mean (0
  // when that prediction is not above 0).
  float GetRootMeanSquareError(const CMCPDivision& division) const;
  float GetReferenceSumOfSquares(const CMCPDivision& division) const;
  float GetInterceptStandardError(const CMCPDivision& division) const;
  float GetRelativePredictionUncertainty(const CMCPDivision& division) const;

 private:
  CMCPCurveFitVR m_overallFit;
  std::vector<CMCPCurveFitVR> m_aFits;
};

class CMCPAlgorithmPropertiesWeibullFit : public CMCPAlgorithmProperties {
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
  void ResetFits() override;
  void Resize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions) override;
  std::unique_ptr<CMCPAlgorithmProperties> Clone() const override;
  void UpdateWeightedR2() override;

  bool SetFit(const CMCPDivision& division, const CMCPCurveFitWeibull& fit);
  const CMCPCurveFitWeibull& GetFitFor(const CMCPDivision& division) const;
  const CMCPCurveFitWeibull& GetOverallFit() const { return m_overallFit; }

 private:
  CMCPCurveFitWeibull m_overallFit;
  std::vector<CMCPCurveFitWeibull> m_aFits;
};

class CMCPAlgorithmPropertiesConstantOffset : public CMCPAlgorithmProperties {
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
  void ResetFits() override;
  void Resize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions) override;
  std::unique_ptr<CMCPAlgorithmProperties> Clone() const override;
  // The offsets carry no weighted R2: it stays 0.
  void UpdateWeightedR2() override {}

  // Into the record of the cell's sector and division of the year (a later
  // time-of-day division overwrites an earlier one), else into all data's.
  // False for a cell outside the grid.
  bool SetFit(const CMCPDivision& division, const SMCPOffsetFit& fit);
  // The record of the sector and division of the year, else all data's.
  const SMCPOffsetFit& GetFitFor(const CMCPDivision& division) const;
  const SMCPOffsetFit& GetOverallFit() const { return m_overallFit; }

 private:
  std::optional<std::size_t> FindOffsetCell(const CMCPDivision& division) const;

  SMCPOffsetFit m_overallFit;
  std::vector<SMCPOffsetFit> m_aFits;  // sector division x year divisions + year division
};

}  // namespace aeolyx_engine_lib
