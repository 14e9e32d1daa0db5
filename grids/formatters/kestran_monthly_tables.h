#pragma once
// The turbine maker's month-by-month tables: the environmental means by
// month, the monthly means of the speed, temperature, humidity and
// pressure columns grouped by quantity, and one speed column's monthly
// minimum, mean and maximum. Each month row follows from the unit's first
// month; summary rows close the tables. The units must outlive the tables.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CStatsDataColumn;
class CVizadivaKESTRANEnvSummaryByMonth;
class CVizadivaKestranMeanByMonth;
class CVizadivaKESTRANMinMeanMaxSpeedByMonth;
}  // namespace aeolyx_engine_lib

namespace ui {

// A figure of the statistics with the decimals; empty without values.
QString GetKestranValueText(const aeolyx_engine_lib::CStatsDataColumn& stats, float value, int decimals);
// The headings the maker's speed tables share: "label (units)"; "Min" in
// column 0, "Mean" in column 2, "MoMM" up to the last mean column, "Max"
// after it; "3-sec" in the first and last columns, "10-min" (the time
// step) between.
QString GetKestranSpeedHeading(const QString& label, std::int32_t unitCode);
QString GetKestranMinMeanMaxHeading(int col, int lastMeanColumn);
QString GetKestranStepHeading(int col, int lastColumn, std::int32_t stepMinutes);
// "2019 Nov": the month `offset` months after the first.
QString GetKestranMonthText(std::int64_t firstYear, std::int64_t firstMonth, int offset);

class CGridFormatterKestranEnvSummaryByMonth final : public CGridFormatterBasic {
 public:
  CGridFormatterKestranEnvSummaryByMonth(const aeolyx_engine_lib::CVizadivaKESTRANEnvSummaryByMonth& unit,
                                         bool momMWithCompletenessFactors)
      : m_bMoMMWithCompletenessFactors(momMWithCompletenessFactors), m_pResult(&unit) {}

  int GetNumberOfColumns() const override;
  // The months, "Overall Mean" and "Overall MoMM".
  int GetNumberOfRows() const override { return GetMonthCount() + 2; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 85 : 150; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // Each column's colour, darker in the summary rows.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  bool m_bMoMMWithCompletenessFactors;

 private:
  int GetMonthCount() const;

  const aeolyx_engine_lib::CVizadivaKESTRANEnvSummaryByMonth* m_pResult;
};

class CGridFormatterKestranMeanByMonth final : public CGridFormatterBasic {
 public:
  // The overall statistic: 1 the median, 2 the mean of monthly means with
  // completeness factors, 3 without, any other the mean.
  CGridFormatterKestranMeanByMonth(const aeolyx_engine_lib::CVizadivaKestranMeanByMonth& unit, int heightDecimals,
                                   int recoveryDecimals, int overallStatistic)
      : m_iHeightDecimals(heightDecimals),
        m_iRecoveryDecimals(recoveryDecimals),
        m_iOverallStatistic(overallStatistic),
        m_pResult(&unit) {}

  int GetNumberOfColumns() const override;
  // The months, "Overall Mean", "Overall MoMM" and "DRR (%)".
  int GetNumberOfRows() const override { return GetMonthCount() + 3; }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 85 : 150; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // Each quantity's heading over its columns.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iHeightDecimals;
  int m_iRecoveryDecimals;
  int m_iOverallStatistic;

 private:
  int GetMonthCount() const;

  const aeolyx_engine_lib::CVizadivaKestranMeanByMonth* m_pResult;
};

// The 3-second and time-step minimum, the mean, the time-step and 3-second
// maximum of one speed column by month, then "Overall" and "Overall MoMM".
class CGridFormatterKestranMinMeanMaxSpeedByMonth final : public CGridFormatterBasic {
 public:
  CGridFormatterKestranMinMeanMaxSpeedByMonth(const aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeedByMonth& unit,
                                              bool momMWithCompletenessFactors)
      : m_bMoMMWithCompletenessFactors(momMWithCompletenessFactors), m_pResult(&unit) {}

  int GetNumberOfColumns() const override { return 5; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 85 : 80; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The means pale, the extremes white; a shade darker in the summary rows.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  bool m_bMoMMWithCompletenessFactors;

 private:
  const aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeedByMonth* m_pResult;
};

}  // namespace ui
