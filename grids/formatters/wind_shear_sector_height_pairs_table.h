#pragma once
// The utility variant's shear table by direction sector: the time steps
// and mean speeds of every sensor, the power-law exponent over all selected
// sensors, and beside it the exponent between each pair of heights the
// unit compared, from that pair's own sector results. The unit is read
// afresh by every query and must outlive the table.

#include <QString>
#include <vector>

#include "grids/formatters/wind_shear_profile_tables.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileBySector;
class CVizadivaWindShearProfileBySectorValmerosa;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterWindShearProfileBySectorValmerosa final : public CGridFormatterWindShearProfile {
 public:
  explicit CGridFormatterWindShearProfileBySectorValmerosa(
      const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosa* unit);

  // The steps, a speed per sensor, the exponent, an exponent per pair.
  int GetNumberOfColumns() const override;
  // The sectors, all sectors and all data.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // "40m / 80m"; heights 0 for a pair outside the list.
  QString GetHeightPairText(int pair) const;

 private:
  int GetNumberOfMeasurements() const;
  int GetNumberOfPairs() const;
  int GetNumberOfSectors() const;
  // The row's profile in the result over all sensors or in a pair's.
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(
      const aeolyx_engine_lib::CVizadivaWindShearProfileBySector& result, int row) const;
  QString GetMeanCellText(int row, int measurement) const;

  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosa* m_pVizadiva;
};

}  // namespace ui
