/*
 * Lays out the comparison grid in a shared base class and leaves it to a small final class per
 * kind of division to supply the row labels, the number of rows and a typed AddTurbine. AddTurbine
 * is the way in: it takes a turbine's name and results, and the base keeps columns that point at
 * result records it does not own. For a cell, FindRecord turns a column and a division into a
 * record or null. The results must therefore outlive the formatter. The by-year table also has
 * PrepareData, because its rows depend on the years of all turbines together.
 */
#pragma once
// One quantity of several shortlisted turbines side by side: a column per
// turbine, a row per year, calendar month, month of the dataset, hour of
// day or direction sector, and a last "Overall" row for the whole period.

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
// These classes appear below as reference parameters, for which a declaration is enough; users of
// this header are spared the full result classes.
class CVizadivaWindTurbineOutputByDirection;
class CVizadivaWindTurbineOutputByHour;
class CVizadivaWindTurbineOutputByMonth;
class CVizadivaWindTurbineOutputByYear;
}  // namespace aeolyx_engine_lib

namespace ui {

// The quantity's decimals in the tables: kinds 1 to 8, 0 for others.
int GetTurbineOutputQuantityDecimals(int kind);

// The pure virtual members leave it to a derived class to say how many divisions there are and
// what they are called, so this class cannot be created itself.
class CGridFormatterWindTurbineOutputComparison : public CGridFormatterBasic {
 public:
  // One quantity holds for the whole table and is stored as given, without a range check.
  explicit CGridFormatterWindTurbineOutputComparison(int quantity) : m_eQuantity(quantity) {}

  int GetNumberOfColumns() const override { return static_cast<int>(m_aColumns.size()); }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int GetQuantity() const { return m_eQuantity; }

 protected:
  // A view of one turbine's results: the name is a copy, but both pointers refer to data owned
  // elsewhere and dangle once those results are destroyed or moved.
  struct SColumn {
    QString m_sName;
    const aeolyx_engine_lib::STurbineOutputResults* m_pOverall = nullptr;
    const std::vector<aeolyx_engine_lib::STurbineOutputResults>* m_pDivisions = nullptr;
    std::int64_t m_iFirst = 0;  // the first year, or month index of the dataset
  };

  // Columns stand in the order of the calls, and a turbine added twice gets two columns, since
  // nothing here looks for duplicates.
  void AddColumn(SColumn column) { m_aColumns.push_back(std::move(column)); }
  // Division rows before the overall row.
  virtual int GetNumberOfDivisions() const = 0;
  virtual QString GetDivisionLabel(int division) const = 0;
  virtual QString GetDivisionTitle() const = 0;
  virtual int GetRowHeadingWidth() const = 0;
  // The column's record of the division; null when it has none.
  virtual const aeolyx_engine_lib::STurbineOutputResults* FindRecord(const SColumn& column, int division) const;

  std::vector<SColumn> m_aColumns;
  int m_eQuantity;
};

class CGridFormatterWindTurbineOutputComparisonByMonth final : public CGridFormatterWindTurbineOutputComparison {
 public:
  using CGridFormatterWindTurbineOutputComparison::CGridFormatterWindTurbineOutputComparison;
  void AddTurbine(const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByMonth& unit);

 protected:
  // Fixed at twelve whatever the data, so a month without records still has its row.
  int GetNumberOfDivisions() const override { return 12; }
  QString GetDivisionLabel(int division) const override;
  QString GetDivisionTitle() const override { return QStringLiteral("Month"); }
  int GetRowHeadingWidth() const override { return 60; }
};

class CGridFormatterWindTurbineOutputComparisonByHour final : public CGridFormatterWindTurbineOutputComparison {
 public:
  using CGridFormatterWindTurbineOutputComparison::CGridFormatterWindTurbineOutputComparison;
  void AddTurbine(const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByHour& unit);

 protected:
  int GetNumberOfDivisions() const override { return 24; }
  QString GetDivisionLabel(int division) const override;
  QString GetDivisionTitle() const override { return QStringLiteral("Hour"); }
  int GetRowHeadingWidth() const override { return 85; }
};

class CGridFormatterWindTurbineOutputComparisonByMonthOfDataset final
    : public CGridFormatterWindTurbineOutputComparison {
 public:
  using CGridFormatterWindTurbineOutputComparison::CGridFormatterWindTurbineOutputComparison;
  void AddTurbine(const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByMonthOfDataset& unit);
  // No units: no rows at all.
  int GetNumberOfRows() const override;

 protected:
  // Not a constant as in the calendar-month table: the months are those of the dataset's own
  // period, so the same month name can come up once for each year.
  int GetNumberOfDivisions() const override;
  QString GetDivisionLabel(int division) const override;
  QString GetDivisionTitle() const override { return QStringLiteral("Month"); }
  int GetRowHeadingWidth() const override { return 80; }
};

class CGridFormatterWindTurbineOutputComparisonByYear final : public CGridFormatterWindTurbineOutputComparison {
 public:
  using CGridFormatterWindTurbineOutputComparison::CGridFormatterWindTurbineOutputComparison;
  void AddTurbine(const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByYear& unit);
  // The years every unit spans.
  void PrepareData() override;
  int GetNumberOfRows() const override;

 protected:
  // Both ends count: 2015 to 2018 gives 2018 - 2015 + 1 = 4 rows, and division 3 is labelled 2018.
  // A last year before the first gives no rows.
  int GetNumberOfDivisions() const override { return m_iLastYear >= m_iFirstYear ? m_iLastYear - m_iFirstYear + 1 : 0; }
  QString GetDivisionLabel(int division) const override { return QString::number(m_iFirstYear + division); }
  QString GetDivisionTitle() const override { return QStringLiteral("Year"); }
  int GetRowHeadingWidth() const override { return 60; }
  // Divisions count from the table's first year but a column's records from its own m_iFirst, so
  // one division can mean a different record in each column, or none.
  const aeolyx_engine_lib::STurbineOutputResults* FindRecord(const SColumn& column, int division) const override;

 private:
  // Starts one above m_iLastYear, which makes the span empty: 9998 >= 9999 is false, so there are
  // 0 divisions until real years are set.
  int m_iFirstYear = 9999;
  int m_iLastYear = 9998;
};

class CGridFormatterWindTurbineOutputComparisonByDirection final : public CGridFormatterWindTurbineOutputComparison {
 public:
  using CGridFormatterWindTurbineOutputComparison::CGridFormatterWindTurbineOutputComparison;
  void AddTurbine(const QString& name, const aeolyx_engine_lib::CVizadivaWindTurbineOutputByDirection& unit);

 protected:
  int GetNumberOfDivisions() const override;
  QString GetDivisionLabel(int division) const override;
  QString GetDivisionTitle() const override { return QStringLiteral("Sector"); }
  int GetRowHeadingWidth() const override { return 100; }
};

}  // namespace ui
