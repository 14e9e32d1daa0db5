#pragma once
// The speeds behind wind-shear profiles of several datasets (or column
// combinations), sensor by sensor: nominal and effective height, time
// steps, mean and mean of monthly means, with each profile's fitted
// exponent and roughness; and, for composite profiles, the same per layer
// of each dataset's shear model with the layer's observed and modeled
// exponent and its aggregation method.

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "grids/formatters/wind_shear_profile_tables.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileCaboodle;
class CVizadivaWindShearProfileCompositeCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterWindShearProfileCaboodleSpeeds final : public CGridFormatterWindShearProfile {
 public:
  // The caboodle must outlive the formatter; `combinations` when its
  // entries are column combinations of one dataset.
  CGridFormatterWindShearProfileCaboodleSpeeds(const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle* caboodle,
                                               bool combinations);

  int GetNumberOfColumns() const override { return 7; }
  // One per measurement of every entry.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  // Heading column 0 the entry's name, 1 the measurement's label.
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The roughness hidden for profiles of speed spreads.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // Each entry's name and fits over its rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The entry's tint.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle* m_pnsCaboodle;
  std::vector<std::uint64_t> m_anMeasurementCounts;
  QString m_sRowHeadingTitle;
  bool m_bSpeedSD;
  bool m_bMoMMWithCompletenessFactors;
  int m_iNameColumnWidth;

 private:
  // The entry owning the row and the row's measurement; false past the
  // last entry's rows.
  bool FindRow(int row, std::size_t& entry, std::size_t& measurement) const;
};

class CGridFormatterWindShearProfileCompositeCaboodleSpeeds final : public CGridFormatterWindShearProfile {
 public:
  struct SCompositeRow {
    std::uint64_t m_iEntry;
    std::uint64_t m_iLayer;
    std::uint64_t m_iMeasurement;
  };
  using SRowRange = std::pair<std::int64_t, std::int64_t>;  // first and last row

  // The caboodle must outlive the formatter. Each entry's layers are listed
  // from the model's last to its first.
  explicit CGridFormatterWindShearProfileCompositeCaboodleSpeeds(
      const aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle* caboodle);

  int GetNumberOfColumns() const override { return 10; }
  int GetNumberOfRows() const override { return static_cast<int>(m_aRows.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The entry's name on its first row.
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The layer column hidden when every model has one layer.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Grey for measurements left out of the fit.
  platform::ColorRef GetTextColor(int col, int row) const override;
  // The entry's tint, darker on a modeled exponent that was adjusted.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle* m_pnsCompositeCaboodle;
  std::vector<SCompositeRow> m_aRows;
  std::vector<SRowRange> m_aEntryRowRanges;
  std::vector<SRowRange> m_aLayerRowRanges;
  bool m_bShowLayerColumn = false;
  bool m_bMoMMWithCompletenessFactors;

 private:
  const SCompositeRow* GetRow(int row) const;
};

}  // namespace ui
