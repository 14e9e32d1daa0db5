#pragma once
// One column's statistics period by period: a row per year, quarter, month
// or day, then a row over all data and, for the years and months of a
// quantity that is not a direction, the mean of monthly means. Periods
// whose coverage falls below the user's threshold for their length are
// greyed. A direction column shows its vector statistics before the scalar
// ones.

#include <QString>
#include <span>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaPeriodStats;
class CVizadivaPeriodStatsAnnual;
class CVizadivaPeriodStatsDaily;
class CVizadivaPeriodStatsMonthly;
class CVizadivaPeriodStatsQuarterly;
}

namespace ui {

// What the four tables share: every statistic column after the leaf's
// label columns. Never shown by itself.
class CGridFormatterPeriodStats : public CGridFormatterBasic {
 public:
  // Upper and lower heading of a label column.
  struct SLabelHeading {
    const char* m_szUpper;
    const char* m_szLower;
  };

  // Rebuilds the units texts from the unit's statistics over all data.
  void PrepareData() override;
  int GetNumberOfColumns() const override;
  // The periods, the row over all data and the mean of monthly means where
  // the table has one.
  int GetNumberOfRows() const override;
  // A group row above the two for a direction column.
  int GetNumberOfHeadingRows() const override;
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // Period rows are numbered from 1; the rows below them have no number.
  QString GetRowHeadingText(int row, int headingCol) const override;
  QString GetCellTooltip(int col, int row) const override;
  // Left for the leading label columns of data rows, centred for the row
  // numbers, right for the rest; centred headings.
  int GetAlignment(int col, int row) const override;
  // The direction groups, the mean-of-monthly-means label and the headings
  // of the leading label columns over both heading rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Statistics of periods below the coverage threshold are greyed.
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int GetSumColumn() const;
  int GetWeibullKColumn() const;
  int GetWeibullAColumn() const;

  float m_fMinDataCoverage;  // percent
  QString m_sUnits;
  QString m_sUnitsInBrackets;
  QString m_sSumUnits;
  QString m_sSumUnitsInBrackets;
  int m_iLabelColumns;
  int m_iDecimalsWeibullK = 3;
  int m_iDecimalsDRR;

 protected:
  // The unit must outlive the formatter; only its period kind is read
  // here, everything else when asked. The leading label columns are
  // left-aligned, their headings joined over both heading rows.
  CGridFormatterPeriodStats(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                            std::span<const SLabelHeading> labelHeadings, int leadingLabelColumns);

  // The text of a statistic column, from the period of a period row and
  // from the statistics over all data on any other row.
  QString GetStatisticCellText(int col, int row) const;
  // Of a statistic column: the sum column shows only for quantities that
  // are summed.
  int GetStatisticColumnWidth(int col) const;
  // Combined years: the unit holds each period over all years.
  bool AreYearsCombined() const;
  // The year and month tables of a quantity that is not a direction.
  virtual bool HasMeanOfMonthlyMeansRow() const { return false; }
  // The intervals and their possible time steps of a row.
  QString GetIntervalsText(int row) const;
  QString GetTimeStepsInIntervalText(int row) const;
  int GetPeriodCount() const;
  int GetMeanColumn() const { return m_iLabelColumns + 4; }

  const aeolyx_engine_lib::CVizadivaPeriodStats* m_pnsPeriodStats;

 private:
  enum class EStatistic {
    NONE, POSSIBLE, VECTOR_VALID, VECTOR_DCR, VECTOR_DRR, MEAN, VALID, DCR, DRR,
    MEDIAN, MINIMUM, MAXIMUM, STD_DEV, SUM, WEIBULL_K, WEIBULL_A,
  };
  EStatistic GetStatistic(int col) const;
  bool IsDirection() const;
  // A statistic cell of a period below the coverage threshold.
  bool IsGreyed(int col, int row) const;

  std::span<const SLabelHeading> m_aLabelHeadings;
  int m_iLeadingLabelColumns;
};

// The years and the months end with the mean of monthly means of a
// quantity that is not a direction, with or without completeness factors
// as the user prefers.
class CGridFormatterPeriodStatsWithMoMM : public CGridFormatterPeriodStats {
 public:
  bool m_bMoMMUseFractionalCompletenessFactors;

 protected:
  CGridFormatterPeriodStatsWithMoMM(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                                    std::span<const SLabelHeading> labelHeadings, int leadingLabelColumns);

  bool HasMeanOfMonthlyMeansRow() const override;
  // The label in the first column and the value in the mean column; an
  // empty value where the unit holds the missing value.
  QString GetMeanOfMonthlyMeansCellText(int col) const;
};

class CGridFormatterPeriodStatsAnnual : public CGridFormatterPeriodStatsWithMoMM {
 public:
  explicit CGridFormatterPeriodStatsAnnual(const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual& unit);

  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
};

class CGridFormatterPeriodStatsQuarterly : public CGridFormatterPeriodStats {
 public:
  explicit CGridFormatterPeriodStatsQuarterly(const aeolyx_engine_lib::CVizadivaPeriodStatsQuarterly& unit);

  // "#" in every heading row of the row numbers.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
};

class CGridFormatterPeriodStatsMonthly : public CGridFormatterPeriodStatsWithMoMM {
 public:
  explicit CGridFormatterPeriodStatsMonthly(const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& unit);

  // The year column gives way to the intervals when years are combined.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
};

class CGridFormatterPeriodStatsDaily : public CGridFormatterPeriodStats {
 public:
  explicit CGridFormatterPeriodStatsDaily(const aeolyx_engine_lib::CVizadivaPeriodStatsDaily& unit);

  // "Day#" in every heading row of the row numbers.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override;
  // Calendar days in the user's short date; with years combined the day of
  // a year of 365 days.
  QString GetCellText(int col, int row) const override;
};

}  // namespace ui
