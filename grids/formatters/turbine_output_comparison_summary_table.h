#pragma once
// The output of several shortlisted turbines side by side: per turbine its
// hub-height speed steps and means, the output steps with their curtailed
// and uncurtailed parts, the time at zero and at rated power, and the net
// power, annual energy and capacity factor as simple means and as means of
// monthly means. With curtailment each turbine has three rows: without,
// with, and the difference in percent.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaWindTurbineOutput;
}

namespace ui {

class CGridFormatterWindTurbineOutputComparisonSummary final : public CGridFormatterBasic {
 public:
  explicit CGridFormatterWindTurbineOutputComparisonSummary(bool curtailment);

  // The units must outlive the formatter; the first turbine added fixes
  // the speed units.
  void AddTurbine(const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutput& results);
  void AddTurbine(const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutput& withoutCurtailment,
                  const aeolyx_engine_lib::CVizadivaWindTurbineOutput& withCurtailment);

  int GetNumberOfColumns() const override { return 15; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override { return GetCellTooltip(col, headingRow); }
  // The names and, with curtailment only, the variants beside them: a
  // variant column merely narrowed to nothing came back as a narrow empty
  // column whenever the grid refitted its headings.
  int GetNumberOfRowHeadingColumns() const override { return m_bCurtailment ? 2 : 1; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  // 0 hides the curtailment columns without curtailment.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The time steps of each variant: of the speeds, the uncurtailed
  // speeds, the curtailed, the uncurtailed and all output.
  bool IsCountOfTheSelection(int col, int row) const override {
    return row % GetRowsPerEntry() != 2 && (col == 0 || col == 2 || col == 4 || col == 5 || col == 6);
  }
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  bool IsCurtailment() const { return m_bCurtailment; }
  const QString& GetSpeedUnits() const { return m_sSpeedUnits; }

 private:
  struct SSummaryEntry {
    QString m_sName;
    const aeolyx_engine_lib::CVizadivaWindTurbineOutput* m_pWithout = nullptr;
    const aeolyx_engine_lib::CVizadivaWindTurbineOutput* m_pWith = nullptr;
  };

  int GetRowsPerEntry() const { return m_bCurtailment ? 3 : 1; }
  // The column as numbered with both heading columns there (-2 the names,
  // -1 the variants).
  int AsTwoHeadingColumns(int col) const;
  // The column's figure of one variant; false for a column without one.
  static bool GetFigure(const aeolyx_engine_lib::CVizadivaWindTurbineOutput& results, int col, float& value);

  bool m_bCurtailment;
  QString m_sSpeedUnits;
  std::vector<SSummaryEntry> m_aEntries;
};

}  // namespace ui
