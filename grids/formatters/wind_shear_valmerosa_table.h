#pragma once
// The shear by direction sector of several datasets side by side, in the
// variant that adds, per dataset, the exponent of every pair of two heights
// alone: per dataset the time steps, exponent and roughness of each sector,
// of all sectors and of all data, then each dataset's two-height exponents.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/wind_shear_profile_tables.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileBySector;
class CVizadivaWindShearProfileBySectorValmerosaCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterWindShearProfileBySectorValmerosaCaboodle final : public CGridFormatterWindShearProfile {
 public:
  // A dataset's two-height exponent columns.
  struct SHeightPairColumns {
    std::uint64_t m_nPairs;
    int m_iFirstColumn;
    int m_iLastColumn;  // before the first without pairs
  };

  // The caboodle must outlive the formatter.
  explicit CGridFormatterWindShearProfileBySectorValmerosaCaboodle(
      const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle& caboodle);

  // Three per dataset, then the height pairs of every dataset.
  int GetNumberOfColumns() const override;
  // The sectors, all sectors and all data.
  int GetNumberOfRows() const override { return GetNumberOfSectors() + 2; }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle* m_pCaboodle;
  int m_iColumnsPerDataset = 3;
  std::vector<SHeightPairColumns> m_aHeightPairColumns;

 private:
  int GetNumberOfDatasets() const;
  // The first dataset's sector count; 0 without one or its settings.
  int GetNumberOfSectors() const;
  // The dataset of a column; -1 for none.
  int GetDatasetOfColumn(int col) const;
  // The breakdown a column reads: the dataset's own or its height pair's.
  const aeolyx_engine_lib::CVizadivaWindShearProfileBySector* GetBreakdown(int col, int dataset) const;
  QString GetPairHeightsText(int col, int dataset) const;
};

}  // namespace ui
