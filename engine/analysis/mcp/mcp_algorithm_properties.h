#pragma once
// What an MCP algorithm learns from the concurrent data: the pairs of
// reference and target values, all together and split into a grid of
// divisions (sector division x year division x time-of-day division, the
// division of slow steps being one more sector division), and per division
// and for all data a fitted relation whose form is the kind's: a line
// (linear), a ratio of means (bulk ratio) or a piecewise-linear curve. The
// kinds give equation texts, points of the curves for plots, the weighted
// R2 over the divisions and a table of their fits for reports. The
// algorithms fill the data and make the fits; afterwards the properties
// are only read (tests work on clones).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_curve_fits.h"
#include "engine/analysis/mcp/mcp_division.h"

namespace callbacks {
class CTextReport;
}

namespace aeolyx_engine_lib {

class CMCPAlgorithmSettings;
struct SSectorLabelOptions;

class CMCPAlgorithmProperties {
 public:
  CMCPAlgorithmProperties& operator=(const CMCPAlgorithmProperties&) = delete;
  virtual ~CMCPAlgorithmProperties();

  // The text of the fit of all data; empty for a piecewise curve.
  virtual std::string GetOverallEquationText() const = 0;
  // The table of the fits, per year division and time-of-day division.
  virtual void WriteReport(callbacks::CTextReport& report) const = 0;
  virtual bool IsPiecewise() const { return false; }
  // Points of the division's curve for plotting, from the smaller of 0 and
  // the reference minimum to the reference maximum.
  virtual void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const = 0;
  virtual std::string GetEquationText(const CMCPDivision& division) const = 0;
  // Empties every list (the grid keeps its size), zeroes the units and the
  // weighted R2 and empties every fit.
  virtual void ResetFits();
  // The grid to these sizes (new cells empty, surplus cells dropped), then
  // ResetFits. Sizes whose product does not fit into memory's size type:
  // std::length_error, the grid as it was.
  virtual void Resize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions);
  virtual std::unique_ptr<CMCPAlgorithmProperties> Clone() const = 0;
  // Sum over the cells of pairs x R2 of the cell's fit, over the pairs of
  // all data; 0 without data.
  virtual void UpdateWeightedR2() = 0;

  // The division of slow steps from the settings, and the grid sized for
  // them (Resize).
  void ResizeFor(const CMCPAlgorithmSettings& settings);

  // The direction sectors: the sector divisions without the division of
  // slow steps when there are more than one.
  std::uint64_t GetNumberOfSectors() const;
  std::uint64_t GetNumberOfSectorDivisions() const { return m_nSectorDivisions; }
  std::uint64_t GetNumberOfYearDivisions() const { return m_nYearDivisions; }
  std::uint64_t GetNumberOfTimeOfDayDivisions() const { return m_nTimeOfDayDivisions; }
  bool HasSeparateBelowCutoffDivision() const { return m_bHasSeparateBelowCutoffDivision; }
  void SetHasSeparateBelowCutoffDivision(bool separate) { m_bHasSeparateBelowCutoffDivision = separate; }

  // Whether the division is a cell inside the grid.
  bool IsCellOfGrid(const CMCPDivision& division) const {
    return division.IsCell() && static_cast<std::uint64_t>(division.m_iSector) < m_nSectorDivisions &&
           static_cast<std::uint64_t>(division.m_iYearDivision) < m_nYearDivisions &&
           static_cast<std::uint64_t>(division.m_iTimeOfDayDivision) < m_nTimeOfDayDivisions;
  }
  // The cell's position in the grid (sector division, then year division,
  // then time-of-day division); none for a division that is no cell of it
  // or whose position lies beyond the cells held.
  std::optional<std::size_t> FindCell(const CMCPDivision& division) const {
    if (!IsCellOfGrid(division)) {
      return std::nullopt;
    }
    const std::size_t cell = (static_cast<std::size_t>(division.m_iSector) * m_nYearDivisions +
                              static_cast<std::size_t>(division.m_iYearDivision)) *
                                 m_nTimeOfDayDivisions +
                             static_cast<std::size_t>(division.m_iTimeOfDayDivision);
    return cell < m_aDivisionData.size() ? std::optional<std::size_t>(cell) : std::nullopt;
  }
  // The cell's pairs; all data for a division that is not a cell of the
  // grid.
  const CMCPDivisionData& GetDivisionData(const CMCPDivision& division) const;
  const CMCPDivisionData& GetOverallData() const { return m_overallData; }
  // The pair into the cell (when the division is one) and into all data.
  // Inline: a fit adds every concurrent step of the record.
  void AddDataPoint(const CMCPDivision& division, float reference, float target) {
    if (const std::optional<std::size_t> cell = FindCell(division)) {
      m_aDivisionData[*cell].Append(reference, target);
    }
    m_overallData.Append(reference, target);
  }
  // Room for that many pairs in all data.
  void Reserve(std::size_t pairs);
  // Whether the method's relation of the division (all data for one that
  // is no cell of the grid) was made: its pairs by the method's rule
  // (CMCPDivisionData::GetFitOutcome), then the kind's fit of them
  // (NotFitted for a fit of enough pairs that failed).
  CFigureOutcome GetRelationOutcome(const CMCPDivision& division, EMCPAlgorithm method,
                                    std::int64_t leastPerDivision) const;
  // Whether the division holds a relation of its own: at least the least
  // time steps per division, and its relation made. Otherwise it is
  // predicted, shown and told by the relation of all data. The one rule
  // every prediction, table, plot and preview asks of a division.
  bool HoldsOwnRelation(const CMCPDivision& division, EMCPAlgorithm method, std::int64_t leastPerDivision) const;
  std::uint64_t GetNumberOfDataPoints() const { return m_overallData.GetCount(); }
  // Every key a fit visits, in order: all data without and with the
  // below-cutoff mark, then each cell, sector division by sector division.
  std::vector<CMCPDivision> GetFitKeys() const;

  // "All Sectors" below 0, the sector's label, "Below cutoff" for the
  // index after the last sector, "<unknown>" beyond.
  std::string GetSectorDivisionLabel(std::int32_t index, const SSectorLabelOptions& style) const;
  // "All Months" below 0 or with at most one division; the month range of
  // the division; empty for a division beyond the grid or one that holds
  // no month (with more than twelve).
  std::string GetYearDivisionLabel(std::int32_t index) const;
  // "All Times" below 0 or with fewer than two divisions; "00:00-06:00";
  // empty beyond the grid.
  std::string GetTimeOfDayDivisionLabel(std::int32_t index) const;

  void SetUnits(std::int32_t referenceUnits, std::int32_t targetUnits);
  std::int32_t GetReferenceUnits() const { return m_iReferenceUnits; }
  std::int32_t GetTargetUnits() const { return m_iTargetUnits; }
  void SetReferenceRange(float minimum, float maximum);
  float GetReferenceMinimum() const { return m_fReferenceMinimum; }
  float GetReferenceMaximum() const { return m_fReferenceMaximum; }
  float GetWeightedR2() const { return m_fWeightedR2; }

  // The data, the grid, the flag, the units and the range of the other.
  void CopyBaseFrom(const CMCPAlgorithmProperties& other);

 protected:
  // An empty grid sized from the settings; the kinds size their fits.
  explicit CMCPAlgorithmProperties(const CMCPAlgorithmSettings& settings);

  // Whether the kind's fit of the division's pairs was made; a kind whose
  // fit of enough pairs is always made answers true.
  virtual bool IsFitMade(const CMCPDivision& /*division*/) const { return true; }
  // For the kinds' clones.
  CMCPAlgorithmProperties(const CMCPAlgorithmProperties&) = default;

  // The cells of a grid of these sizes; std::length_error when the product
  // does not fit into memory's size type.
  static std::size_t GetGridSize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions,
                                 std::uint64_t timeOfDayDivisions);

  std::size_t GetNumberOfCells() const { return m_aDivisionData.size(); }
  // The cell of a flat position.
  CMCPDivision GetCellDivision(std::size_t cell) const;
  // Sum over the cells of pairs x R2 (the kind gives R2 of a cell), over
  // the pairs of all data.
  template <typename TR2OfCell>
  void UpdateWeightedR2From(const TR2OfCell& r2OfCell);
  // Smaller of 0 and the reference minimum.
  float GetCurveStart() const;

  // The nested report: a heading per year division and per time-of-day
  // division when there are several (each indenting what follows), and
  // `writeTable` (year division, time-of-day division) for each table;
  // nothing without sector divisions.
  template <typename TWriteTable>
  void WriteNestedReport(callbacks::CTextReport& report, bool timeRangeHeadings, const TWriteTable& writeTable) const;

  float m_fWeightedR2 = 0.0f;

 private:
  CMCPDivisionData m_overallData;
  // Flat: (sector division x year divisions + year division) x time-of-day
  // divisions + time-of-day division.
  std::vector<CMCPDivisionData> m_aDivisionData;
  std::uint64_t m_nSectorDivisions = 0;
  std::uint64_t m_nYearDivisions = 0;
  std::uint64_t m_nTimeOfDayDivisions = 0;
  bool m_bHasSeparateBelowCutoffDivision = false;
  std::int32_t m_iReferenceUnits = 0;
  std::int32_t m_iTargetUnits = 0;
  float m_fReferenceMinimum = 0.0f;
  float m_fReferenceMaximum = 1.0f;
};

template <typename TR2OfCell>
void CMCPAlgorithmProperties::UpdateWeightedR2From(const TR2OfCell& r2OfCell) {
  const std::size_t pairs = m_overallData.GetCount();
  if (pairs == 0) {
    m_fWeightedR2 = 0.0f;
    return;
  }
  float sum = 0.0f;
  for (std::size_t cell = 0; cell < m_aDivisionData.size(); ++cell) {
    sum += static_cast<float>(m_aDivisionData[cell].GetCount()) * r2OfCell(cell);
  }
  m_fWeightedR2 = sum / static_cast<float>(pairs);
}

// The records of a kind's fits, one per cell of the grid and one for all
// data, and what every kind does with them alike. A kind `TKind` derives
// from CMCPAlgorithmPropertiesOfFit<its fit record, TKind> and adds what
// differs; it may replace the public hooks by its own:
// - `GetNumberOfFits(sector, year, time-of-day divisions)`: the records'
//   count, one per cell unless replaced;
// - `FindFitCell(division)`: the record of a division, the cell's unless
//   replaced (none for a division that is no cell of the grid);
// - `GetR2Of(record)`: the R2 the cells weigh with; a kind without one
//   keeps no weighted R2 (it stays 0).
template <typename TFit, typename TKind>
class CMCPAlgorithmPropertiesOfFit : public CMCPAlgorithmProperties {
 public:
  // The base's reset, then every record empty.
  void ResetFits() override {
    CMCPAlgorithmProperties::ResetFits();
    m_overallFit = TFit();
    std::fill(m_aFits.begin(), m_aFits.end(), TFit());
  }
  void Resize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions) override {
    const std::size_t fits = TKind::GetNumberOfFits(sectorDivisions, yearDivisions, timeOfDayDivisions);
    // The base first: it refuses sizes before anything changes.
    CMCPAlgorithmProperties::Resize(sectorDivisions, yearDivisions, timeOfDayDivisions);
    m_aFits.assign(fits, TFit());
  }
  std::unique_ptr<CMCPAlgorithmProperties> Clone() const override {
    return std::make_unique<TKind>(static_cast<const TKind&>(*this));
  }
  void UpdateWeightedR2() override {
    if constexpr (requires(const TFit& fit) { TKind::GetR2Of(fit); }) {
      UpdateWeightedR2From(
          [this](std::size_t cell) { return cell < m_aFits.size() ? TKind::GetR2Of(m_aFits[cell]) : 0.0f; });
    }
  }

  // The key's record: its cell's for a cell (null outside the grid), else
  // that of all data.
  TFit* FindFitOfKey(const CMCPDivision& division) {
    if (!division.IsCell()) {
      return &m_overallFit;
    }
    const std::optional<std::size_t> cell = Kind().FindFitCell(division);
    return cell && *cell < m_aFits.size() ? &m_aFits[*cell] : nullptr;
  }
  // Into the key's record, then the weighted R2; false, storing nothing,
  // for a cell outside the grid.
  bool SetFit(const CMCPDivision& division, const TFit& fit) {
    TFit* target = FindFitOfKey(division);
    if (target == nullptr) {
      return false;
    }
    *target = fit;
    UpdateWeightedR2();
    return true;
  }
  // The division's record, else that of all data.
  const TFit& GetFitFor(const CMCPDivision& division) const {
    const std::optional<std::size_t> cell = Kind().FindFitCell(division);
    return cell && *cell < m_aFits.size() ? m_aFits[*cell] : m_overallFit;
  }
  const TFit& GetOverallFit() const { return m_overallFit; }

  static std::size_t GetNumberOfFits(std::uint64_t sectorDivisions, std::uint64_t yearDivisions,
                                     std::uint64_t timeOfDayDivisions) {
    return GetGridSize(sectorDivisions, yearDivisions, timeOfDayDivisions);
  }
  std::optional<std::size_t> FindFitCell(const CMCPDivision& division) const { return FindCell(division); }

 protected:
  explicit CMCPAlgorithmPropertiesOfFit(const CMCPAlgorithmSettings& settings)
      : CMCPAlgorithmProperties(settings),
        m_aFits(TKind::GetNumberOfFits(GetNumberOfSectorDivisions(), GetNumberOfYearDivisions(),
                                       GetNumberOfTimeOfDayDivisions())) {}
  CMCPAlgorithmPropertiesOfFit(const CMCPAlgorithmPropertiesOfFit&) = default;

  TFit m_overallFit;
  std::vector<TFit> m_aFits;

 private:
  const TKind& Kind() const { return static_cast<const TKind&>(*this); }
};

// Linear least squares and total least squares: a line per cell, for all
// data, and through the origin for all data, used for every step marked
// below the cutoff.
class CMCPAlgorithmPropertiesLinear
    : public CMCPAlgorithmPropertiesOfFit<CMCPCurveFitLinear, CMCPAlgorithmPropertiesLinear> {
 public:
  explicit CMCPAlgorithmPropertiesLinear(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesLinear() override;

  // The least-squares text with R2 and four intercept decimals.
  std::string GetOverallEquationText() const override;
  void WriteReport(callbacks::CTextReport& report) const override;
  // 1001 points of the line the division predicts with.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  std::string GetEquationText(const CMCPDivision& division) const override;
  // The records and the below-cutoff line empty.
  void ResetFits() override;

  // The fit of a key: into the cell for a cell of the grid, else into the
  // below-cutoff line for a key marked below the cutoff, else into the
  // line of all data; then the weighted R2. False, storing nothing, for a
  // cell outside the grid.
  bool SetFit(const CMCPDivision& division, const CRegressionResultsBasic& line);
  // Least squares of the target on the reference for every key of
  // GetFitKeys: through the origin for keys marked below the cutoff and,
  // when forced, for all.
  void FitLeastSquares(bool forceZeroIntercept);

  // The line the division predicts with: below the cutoff the line through
  // the origin, else the cell's, else that of all data.
  const CMCPCurveFitLinear& GetFitFor(const CMCPDivision& division) const;
  const CMCPCurveFitLinear& GetBelowCutoffFit() const { return m_belowCutoffFit; }
  static float GetR2Of(const CMCPCurveFitLinear& fit) { return fit.m_regression.m_fR2; }

 private:
  CMCPCurveFitLinear m_belowCutoffFit;
};

// Bulk speed ratio: the ratio of the means per cell and for all data.
class CMCPAlgorithmPropertiesBulkRatio
    : public CMCPAlgorithmPropertiesOfFit<CMCPCurveFitBR, CMCPAlgorithmPropertiesBulkRatio> {
 public:
  explicit CMCPAlgorithmPropertiesBulkRatio(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesBulkRatio() override;

  std::string GetOverallEquationText() const override;
  void WriteReport(callbacks::CTextReport& report) const override;
  // Two points.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  std::string GetEquationText(const CMCPDivision& division) const override;

  // The ratio of the means of every key of GetFitKeys.
  void FitRatios();
  static float GetR2Of(const CMCPCurveFitBR& fit) { return fit.m_fR2; }
};

// Vertical slice: a piecewise-linear curve per cell and for all data.
class CMCPAlgorithmPropertiesPiecewiseLinear
    : public CMCPAlgorithmPropertiesOfFit<SMCPPiecewiseLinearFit, CMCPAlgorithmPropertiesPiecewiseLinear> {
 public:
  explicit CMCPAlgorithmPropertiesPiecewiseLinear(const CMCPAlgorithmSettings& settings);
  ~CMCPAlgorithmPropertiesPiecewiseLinear() override;

  // Empty: a curve has no one-line equation.
  std::string GetOverallEquationText() const override { return {}; }
  void WriteReport(callbacks::CTextReport& report) const override;
  bool IsPiecewise() const override { return true; }
  // The two ends and every knot between them, so that the plot follows
  // the curve.
  void GetCurvePoints(const CMCPDivision& division, std::vector<float>& x, std::vector<float>& y) const override;
  std::string GetEquationText(const CMCPDivision& /*division*/) const override { return {}; }
  static float GetR2Of(const SMCPPiecewiseLinearFit& fit) { return fit.m_fR2; }
};

}  // namespace aeolyx_engine_lib
