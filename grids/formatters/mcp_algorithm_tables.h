#pragma once
// The parameters a fitted MCP algorithm found, one row per division of the
// concurrent data (sector fastest, then time of day, then year division)
// and an All row with the weighted R2 when there is more than one
// division: linear, bulk speed ratio, variance ratio (optionally with its
// uncertainties), speed sort and Weibull fit. A division with fewer points
// than the settings' minimum shows the overall fit in red; its own count
// stays on white. Only the divided dimensions' heading columns show.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/vocabulary/kinds/mcp_methods.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CMCPAlgorithmProperties;
class CMCPAlgorithmPropertiesBulkRatio;
class CMCPAlgorithmPropertiesLinear;
class CMCPAlgorithmPropertiesSpeedSort;
class CMCPAlgorithmPropertiesVarianceRatio;
class CMCPAlgorithmPropertiesWeibullFit;
class CMCPAlgorithmSettings;
class CMCPDivision;
}  // namespace aeolyx_engine_lib

namespace ui {

// One data column of an MCP table: its width, its three heading texts and
// the decimals of its fitted values.
struct SMCPColumn {
  int m_iWidth;
  const char* m_asHeadings[3];
  int m_iDecimals;
};

class CGridFormatterMCP : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override { return static_cast<int>(GetColumns().size()); }
  // The divisions, and the All row when there is more than one.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 3; }
  // Year division, time of day and sector of the row; "All" on the All row.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // Column 0 the division's own points, the others its fit after the
  // fallback; on the All row the overall points and the weighted R2.
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  virtual const aeolyx_engine_lib::CMCPAlgorithmProperties& GetAlgorithmProperties() const { return *m_pProperties; }

  // The dimensions: sector entries (the direction sectors and the division
  // below the cutoff), year divisions, times of day.
  int GetNumberOfSectorEntries() const;
  int GetNumberOfYearDivisions() const;
  int GetNumberOfTimesOfDay() const;
  int GetYearDivisionIndex(int row) const;
  int GetTimeOfDayIndex(int row) const;
  int GetSectorIndex(int row) const;
  bool IsAllRow(int row) const;
  // The row's division as it is, and with the fallback to the overall
  // data and fit when it holds fewer points than the settings' minimum.
  aeolyx_engine_lib::CMCPDivision GetDivision(int row) const;
  aeolyx_engine_lib::CMCPDivision GetFittedDivision(int row) const;
  // The division below the cutoff, or one with enough points.
  bool HasOwnFit(int row) const;
  // For properties fitted on too few points: the counts alone, no figure
  // of a fit.
  void SetWithoutFit() { m_bWithoutFit = true; }

  // 80, 70 and 70 for the sector, time-of-day and year columns that divide,
  // else 0.
  int GetDivisionColumnWidth(int col) const;
  // The scheme's name in the last heading row of a row-heading column.
  QString GetDivisionHeading(int col, int headingRow) const;
  // Each year division's rows and each time of day's within it, then the
  // All row's headings.
  void AddDivisionMerges(std::vector<SCellRange>& ranges) const;

 protected:
  // Both must outlive the table.
  CGridFormatterMCP(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                    const aeolyx_engine_lib::CMCPAlgorithmProperties& properties)
      : m_pSettings(&settings), m_pProperties(&properties) {}

  virtual std::span<const SMCPColumn> GetColumns() const = 0;
  // The fitted value of a column from 1 on for the division.
  virtual float GetFitValue(int col, const aeolyx_engine_lib::CMCPDivision& division) const = 0;
  virtual int GetR2Column() const = 0;
  virtual void AddHeadingMerges(std::vector<SCellRange>& ranges) const = 0;
  // The method whose least pairs decide whether a fit of its kind is made
  // (both linear methods need the same).
  virtual aeolyx_engine_lib::EMCPAlgorithm GetMethod() const = 0;
  // Whether the division holds a fit to show (a failed regression holds
  // none).
  virtual bool HasFitFor(const aeolyx_engine_lib::CMCPDivision& /*division*/) const { return true; }

  const aeolyx_engine_lib::CMCPAlgorithmSettings* m_pSettings;

 private:
  int GetNumberOfDivisionRows() const;

  const aeolyx_engine_lib::CMCPAlgorithmProperties* m_pProperties;
  bool m_bWithoutFit = false;
};

class CGridFormatterMCPLinear final : public CGridFormatterMCP {
 public:
  CGridFormatterMCPLinear(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                          const aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear& properties);
  // The intercept in the fitted series' own units.
  QString GetColumnHeadingText(int col, int headingRow) const override;

 private:
  std::span<const SMCPColumn> GetColumns() const override;
  // Below the cutoff the properties' line through the origin.
  float GetFitValue(int col, const aeolyx_engine_lib::CMCPDivision& division) const override;
  int GetR2Column() const override { return 3; }
  void AddHeadingMerges(std::vector<SCellRange>& ranges) const override;
  aeolyx_engine_lib::EMCPAlgorithm GetMethod() const override { return aeolyx_engine_lib::EMCPAlgorithm::LINEAR_LEAST_SQUARES; }
  bool HasFitFor(const aeolyx_engine_lib::CMCPDivision& division) const override;

  const aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear* m_pLinear;
};

class CGridFormatterMCPBulkSpeedRatio final : public CGridFormatterMCP {
 public:
  CGridFormatterMCPBulkSpeedRatio(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                                  const aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio& properties);
  // Headings centred both ways, row headings centred, data right.
  int GetAlignment(int col, int row) const override;

 private:
  std::span<const SMCPColumn> GetColumns() const override;
  float GetFitValue(int col, const aeolyx_engine_lib::CMCPDivision& division) const override;
  int GetR2Column() const override { return 4; }
  void AddHeadingMerges(std::vector<SCellRange>& ranges) const override;
  aeolyx_engine_lib::EMCPAlgorithm GetMethod() const override { return aeolyx_engine_lib::EMCPAlgorithm::BULK_SPEED_RATIO; }

  const aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio* m_pBulkRatio;
};

class CGridFormatterMCPVarianceRatio final : public CGridFormatterMCP {
 public:
  CGridFormatterMCPVarianceRatio(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                                 const aeolyx_engine_lib::CMCPAlgorithmPropertiesVarianceRatio& properties,
                                 bool showUncertainty);

  bool m_bShowUncertainty;

 private:
  std::span<const SMCPColumn> GetColumns() const override;
  float GetFitValue(int col, const aeolyx_engine_lib::CMCPDivision& division) const override;
  int GetR2Column() const override { return 7; }
  void AddHeadingMerges(std::vector<SCellRange>& ranges) const override;
  aeolyx_engine_lib::EMCPAlgorithm GetMethod() const override { return aeolyx_engine_lib::EMCPAlgorithm::VARIANCE_RATIO; }

  const aeolyx_engine_lib::CMCPAlgorithmPropertiesVarianceRatio* m_pVarianceRatio;
};

class CGridFormatterMCPSpeedSort final : public CGridFormatterMCP {
 public:
  CGridFormatterMCPSpeedSort(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                             const aeolyx_engine_lib::CMCPAlgorithmPropertiesSpeedSort& properties);
  // The scheme's name only over the sector column.
  QString GetColumnHeadingText(int col, int headingRow) const override;

 private:
  std::span<const SMCPColumn> GetColumns() const override;
  float GetFitValue(int col, const aeolyx_engine_lib::CMCPDivision& division) const override;
  int GetR2Column() const override { return 3; }
  void AddHeadingMerges(std::vector<SCellRange>& ranges) const override;
  aeolyx_engine_lib::EMCPAlgorithm GetMethod() const override { return aeolyx_engine_lib::EMCPAlgorithm::SPEEDSORT; }

  const aeolyx_engine_lib::CMCPAlgorithmPropertiesSpeedSort* m_pSpeedSort;
};

class CGridFormatterMCPWeibullFit final : public CGridFormatterMCP {
 public:
  CGridFormatterMCPWeibullFit(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                              const aeolyx_engine_lib::CMCPAlgorithmPropertiesWeibullFit& properties);

 private:
  std::span<const SMCPColumn> GetColumns() const override;
  float GetFitValue(int col, const aeolyx_engine_lib::CMCPDivision& division) const override;
  int GetR2Column() const override { return 7; }
  void AddHeadingMerges(std::vector<SCellRange>& ranges) const override;
  aeolyx_engine_lib::EMCPAlgorithm GetMethod() const override { return aeolyx_engine_lib::EMCPAlgorithm::WEIBULL_FIT; }

  const aeolyx_engine_lib::CMCPAlgorithmPropertiesWeibullFit* m_pWeibullFit;
};

}  // namespace ui
