#pragma once
// One side of a long-term adjustment, the onsite or the reference dataset,
// over its entire period (as recorded and as processed on the comparison
// grid) and over the period concurrent with the other side: period, time
// step, speed, direction and temperature statistics. Dates are shown in
// the time zone of the onsite dataset's period, so that both sides' tables
// share the zone the heading names.

#include <cstdint>
#include <string>

#include "engine/foundation/dates/date_time.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CDateRange;
class CDataFrameStats;
class CLongTermAdjustment;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterMCPDataSetProperties : public CGridFormatterBasic {
 public:
  // `filtered`: the adjustment's date filter applied, as it was when the
  // table was made.
  CGridFormatterMCPDataSetProperties(const aeolyx_engine_lib::CWorkbook* workbook, std::int64_t adjustmentID,
                                     std::int32_t side, bool filtered);
  // An adjustment outside the workbook's list (a preview's own), which
  // outlives the table.
  CGridFormatterMCPDataSetProperties(aeolyx_engine_lib::CLongTermAdjustment& adjustment, std::int32_t side,
                                     bool filtered);

  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override { return 14; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // Empty for a column without its frame or a quantity without steps.
  QString GetCellText(int col, int row) const override;
  // The start and end with their zone.
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // By quantity, the processed entire period a shade darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  CGridFormatterMCPDataSetProperties(const aeolyx_engine_lib::CWorkbook* workbook, std::int64_t adjustmentID,
                                     aeolyx_engine_lib::CLongTermAdjustment* own, std::int32_t side, bool filtered);
  aeolyx_engine_lib::CLongTermAdjustment* FindAdjustment() const;
  // The column's frame range in the onsite period's zone and its
  // statistics; false without the adjustment or the column's frame.
  bool GetColumnData(int col, aeolyx_engine_lib::CDateRange& range, const aeolyx_engine_lib::CDataFrameStats*& stats,
                     std::string& timeStep) const;
  QString GetDateText(int col, int row, bool withZone) const;

  void TakeConstantTexts();

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  std::int64_t m_nAdjustmentID;
  aeolyx_engine_lib::CLongTermAdjustment* m_pOwnAdjustment;
  std::int32_t m_iSide;
  bool m_bFiltered;
  aeolyx_engine_lib::SDateTime m_onsiteStart;
  std::string m_sSpeedHeight;
  std::string m_sDirectionHeight;
  std::string m_sTemperatureHeight;
  std::string m_sTemperatureUnits;
  std::string m_sDatasetTitle;
  int m_nSpeedDecimals;
  int m_nDirectionDecimals;
  int m_nTemperatureDecimals;
  bool m_bMoMMWithFactors;
};

}  // namespace ui
