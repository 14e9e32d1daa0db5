#pragma once
// How speed and wind energy spread over the direction sectors (the
// wind-rose window's tables): recovery, frequency, power density, energy
// share and mean speed of one speed column per sector; each speed column's
// share of its total wind energy per sector; one column's share per sector
// and calendar month.

#include <QString>
#include <vector>

#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaSpeedAndEnergyBySector;
class CVizadivaSpeedAndEnergyBySectorCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

// The sectors and "All data".
class CGridFormatterSpeedAndEnergyBySector final : public CGridFormatterBasic {
 public:
  // The result must outlive the formatter; the decimals and the sector
  // naming are the user's when the table is made.
  explicit CGridFormatterSpeedAndEnergyBySector(const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result);

  int GetNumberOfColumns() const override { return 8; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The possible and the valid steps.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 1 || col == 2; }
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_nDecimalsSpeed;
  int m_nDecimalsPowerDensity;
  int m_nDecimalsDRR;
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelOptions;

 private:
  const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector* m_pResult;
};

// Several datasets side by side: the sector labels, then per entry its
// data points, frequency, power density, share of energy and mean speed
// under its name and period; the sectors and "Total".
class CGridFormatterSpeedAndEnergyBySectorCaboodle final : public CGridFormatterBasic {
 public:
  // The caboodle must outlive the formatter; decimals and sector naming
  // are the user's when the table is made.
  explicit CGridFormatterSpeedAndEnergyBySectorCaboodle(
      const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle& caboodle);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return GetSectorCount() + 1; }
  int GetNumberOfHeadingRows() const override { return 5; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // Each dataset's steps of the sector.
  bool IsCountOfTheSelection(int col, int /*row*/) const override {
    return col >= m_nLeadingColumns && (col - m_nLeadingColumns) % m_nColumnsPerEntry == 0;
  }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsHWS;
  int m_iDecimalsWPD;
  int m_iDecimalsPercent = 2;
  int m_nLeadingColumns = 1;
  int m_nColumnsPerEntry = 5;
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelStyle;

 private:
  // The sectors of the first entry.
  int GetSectorCount() const;
  int GetEntryCount() const;

  const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle* m_pnsCaboodle;
};

// The sectors and "Total" with the sector labels first; the user's
// sector naming is read at every call.
class CGridFormatterEnergySharesBySector : public CGridFormatterBasic {
 public:
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 protected:
  virtual int GetSectorCount() const = 0;
  virtual QString GetTopHeading() const = 0;
  virtual QString GetDataColumnHeading(int col) const = 0;
  // The share of data column `col` in the sector, 0 when not found.
  virtual float GetShare(int col, int sector) const = 0;
};

// A column per speed column of the unit, a copy.
class CGridFormatterTotalWindEnergyBySector final : public CGridFormatterEnergySharesBySector {
 public:
  int GetNumberOfColumns() const override { return static_cast<int>(m_totalWindEnergy.m_aObjects.size()) + 1; }
  int GetNumberOfRows() const override { return GetSectorCount() + 1; }
  int GetColumnWidth(int col) const override;

  aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector m_totalWindEnergy;

 private:
  int GetSectorCount() const override;
  QString GetTopHeading() const override;
  QString GetDataColumnHeading(int col) const override;
  float GetShare(int col, int sector) const override;
};

// A column per calendar month for the speed column of the key.
class CGridFormatterTotalWindEnergyBySectorAndMonth final : public CGridFormatterEnergySharesBySector {
 public:
  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override { return GetSectorCount() + 1; }
  int GetColumnWidth(int col) const override;

  aeolyx_engine_lib::CVizadivaTotalWindEnergyBySectorAndMonth m_totalWindEnergyByMonth;
  // Empty when the column is not found.
  QString m_sColumnLabel;
  aeolyx_engine_lib::TriKey m_columnKey;

 private:
  int GetSectorCount() const override;
  QString GetTopHeading() const override;
  QString GetDataColumnHeading(int col) const override;
  float GetShare(int col, int sector) const override;
};

}  // namespace ui
