#pragma once
// The summary of one dataset in two columns: its location and time zone,
// the period of record and time step, the calm threshold, the means of
// monthly means, power density and class, shear and roughness. The unit
// prepares every text; the table shows them.

#include <QString>
#include <map>
#include <string>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaDatasetSummary;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterDatasetSummary final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterDatasetSummary(const aeolyx_engine_lib::CVizadivaDatasetSummary& unit);

  int GetNumberOfColumns() const override { return 1; }
  int GetNumberOfRows() const override { return static_cast<int>(m_mapRowNames.size()); }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The time zone by the identifier of its first entry in the engine's
  // table: "UTC*" without a zone, "<unknown>" for an offset it lacks.
  QString GetCellText(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaDatasetSummary* m_pResult;
  std::map<int, std::string> m_mapRowNames;
};

}  // namespace ui
