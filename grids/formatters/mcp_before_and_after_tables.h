#pragma once
// What the measure-correlate-predict step of a long-term adjustment did to
// its onsite dataset: the dataset as recorded, resampled and extended, with
// the change of its means and the climate-adjustment factors; and the
// monthly means of speed and temperature before and after the scaling the
// user is setting up, with the ratio that scaling uses highlighted.

#include <cstdint>
#include <string>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CVizadivaMCPDatasetBeforeAfter;
class CDataFrameScalePredictedResults;
class CDatasetScaleSettings;
class CDataFrame;
class CDataFrameStats;
class CStatsDataColumn;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterMCPDatasetBeforeAfter final : public CGridFormatterBasic {
 public:
  // The adjustment must outlive the table; its figures are read at every
  // call.
  explicit CGridFormatterMCPDatasetBeforeAfter(const aeolyx_engine_lib::CLongTermAdjustment& adjustment);

  // The extended column's time steps of a direction or temperature of
  // which no relation was made; its tooltip says why.
  static constexpr const char* kNotExtendedText = "Not extended";

  // Original and processed, and extended once the adjustment made it.
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return 21; }
  int GetNumberOfHeadingRows() const override { return 2; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CDataFrame* GetFrame(int col) const;
  const aeolyx_engine_lib::CDataFrameStats& GetStats(int col) const;
  QString GetPeriodText(const aeolyx_engine_lib::CDataFrame& frame, int row) const;
  QString GetSpeedText(const aeolyx_engine_lib::CDataFrameStats& stats, int col, int row) const;
  QString GetOtherText(const aeolyx_engine_lib::CDataFrameStats& stats, int col, int row) const;
  // The message key of why the quantity of the row has no extended
  // column; empty when it has one.
  std::string GetWhyNotExtended(int row) const;
  QString WithSpeedUnits(float value, int decimals) const;
  float GetSpeedMoMM(const aeolyx_engine_lib::CStatsDataColumn& stats) const;

  const aeolyx_engine_lib::CLongTermAdjustment* m_pAdjustment;
  QString m_sSpeedSuffix;
  QString m_sDirectionSuffix;
  QString m_sTemperatureSuffix;
  std::int32_t m_iSpeedDecimals;
  std::int32_t m_iDirectionDecimals;
  std::int32_t m_iTemperatureDecimals;
  bool m_bMoMMWithFactors;
  // 2 (with completeness factors) or 3 (without) for the factors.
  std::int32_t m_iLCAKind;
};

class CGridFormatterMCPScaleBeforeAfter final : public CGridFormatterBasic {
 public:
  // All three must outlive the table.
  CGridFormatterMCPScaleBeforeAfter(const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& statistics,
                                    const aeolyx_engine_lib::CDataFrameScalePredictedResults& predicted,
                                    const aeolyx_engine_lib::CDatasetScaleSettings& settings);

  int GetNumberOfColumns() const override { return 2 * kColumnsPerQuantity; }
  // January to December, "Mean", "MoMM".
  int GetNumberOfRows() const override { return 14; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // Empty without time steps; kind 0 the mean, 2 and 3 the means of
  // monthly means with and without completeness factors.
  static QString FormatStatistic(const aeolyx_engine_lib::CStatsDataColumn& stats, std::int32_t kind, int decimals);

  static constexpr int kColumnsPerQuantity = 4;

 private:
  QString GetRatioText(bool temperature, int row) const;
  bool IsUsedRatio(bool temperature, int row) const;

  const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter* m_pStatistics;
  const aeolyx_engine_lib::CDataFrameScalePredictedResults* m_pPredicted;
  const aeolyx_engine_lib::CDatasetScaleSettings* m_pSettings;
  int m_iSpeedDecimals;
  int m_iTemperatureDecimals;
  QString m_sSpeedHeading;
  QString m_sTemperatureHeading;
  std::int32_t m_iMoMMKind;
};

}  // namespace ui
