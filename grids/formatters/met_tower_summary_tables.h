#pragma once
// Two summaries of one met mast from its sensor summary: one row per
// sensor, grouped by kind (anemometers, vanes, temperature, pressure and
// humidity sensors), with its height, average, spread, units and recovery;
// and one row for the mast with its monitoring height, average speed,
// shear exponent, prevailing direction, temperature and air density.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaSensorSummary;
struct SSensorSummaryRow;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterMetTowerSensorSummary final : public CGridFormatterBasic {
 public:
  struct SSensorGroup {
    std::int32_t m_iMeasurementType;
    std::int64_t m_iCount;
  };

  // The unit must outlive the formatter.
  explicit CGridFormatterMetTowerSensorSummary(const aeolyx_engine_lib::CVizadivaSensorSummary& unit)
      : m_pUnit(&unit) {}

  // The groups in their fixed order, each with its count of the unit's
  // sensors (0 included); no rows before.
  void PrepareData() override;
  int GetNumberOfColumns() const override { return 8; }
  int GetNumberOfRows() const override { return static_cast<int>(m_iTotalRows); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The group's label on its first row.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The sensor's display colour over its whole row.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaSensorSummary* m_pUnit;
  std::vector<SSensorGroup> m_aGroups;
  std::int64_t m_iTotalRows = 0;

 private:
  // The row's sensor; null outside the groups.
  const aeolyx_engine_lib::SSensorSummaryRow* GetSensor(int row) const;
  // The group a row starts, -1 for any other row.
  int GetGroupStartingAt(int row) const;
};

class CGridFormatterMetTowerSummaryStats final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterMetTowerSummaryStats(const aeolyx_engine_lib::CVizadivaSensorSummary& unit)
      : m_pUnit(&unit) {}

  int GetNumberOfColumns() const override { return 6; }
  int GetNumberOfRows() const override { return 1; }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The mast's name.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // Each from the first sensor of its kind; empty without one.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  const aeolyx_engine_lib::CVizadivaSensorSummary* m_pUnit;

 private:
  const aeolyx_engine_lib::SSensorSummaryRow* FindFirstSensor(std::int32_t type) const;
  // The power-law exponent, then the heights it is fitted between.
  QString GetShearText() const;
};

}  // namespace ui
