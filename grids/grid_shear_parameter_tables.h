#pragma once
// The editable tables of a vertical-profile parameter (power-law exponent,
// surface roughness or veer rate) by hour, month, direction sector, month
// and hour, sector and hour, and sector and month. The host passes its
// heading texts with every fill; the direction kinds write the edited
// table back into their unit, the others are read cell by cell with
// GetCellFloat. A fill whose unit holds fewer entries than the table has
// rows or columns leaves the cells it has no value for empty.

#include <QString>
#include <vector>

#include "grids/ultimate_grid.h"

namespace aeolyx_engine_lib {
class CVizadivaShearParameterByHour;
class CVizadivaShearParameterByMonth;
class CVizadivaShearParameterByMonthAndHour;
class CVizadivaShearParameterBySector;
class CVizadivaShearParameterBySectorAndHour;
class CVizadivaShearParameterBySectorAndMonth;
class CVizadivaShearParameterBySectorAndTime;
}  // namespace aeolyx_engine_lib

namespace ui {

// Three significant digits, grouped: 0.143, 0.000200, 1.50, 1,234.
QString GetShearParameterText(float value);

class CGridTableShearParameterBy : public CUltimateGrid {
 public:
  // Editable, with the edge lines of the cells drawn.
  explicit CGridTableShearParameterBy(QWidget* pParent = nullptr);

  // The data columns of the two-dimensional kinds; set before the window
  // exists.
  int m_iColumnWidth = 60;

  // As many rows as sectors, labelled as the user's preferences say now
  // (no labels past the most sectors that are labelled), the data columns
  // right-aligned.
  void SetNumberOfSectors(int count);
  // A table filled before its tab was laid out widens to its texts once
  // the view it is capped by is known.
  void OnSize(int width, int height) override;

 protected:
  // Two heading rows, the size, the widths and, when asked, right-aligned
  // data columns.
  void SetUpTable(int rows, int cols, int rowHeadingWidth, int colWidth, bool alignRight);
  // The value's text, or an empty cell for an entry the unit lacks.
  void WriteValue(int col, int row, const float* value);
  // The texts over the data columns, joined across them.
  void WriteJoinedHeading(const QString& heading, const std::vector<QString>& columnHeadings);
  // Every data row as a list over the columns.
  std::vector<std::vector<float>> ReadRows() const;
  // Hands the rows to the unit; false without a window or rows, or when
  // the unit refuses them.
  bool WriteBack(aeolyx_engine_lib::CVizadivaShearParameterBySectorAndTime& unit) const;
  // The preset widths grow where a heading or value needs more in the
  // grid's font.
  void WidenToTexts();
  // Widened to the texts, then redrawn.
  void Refresh();
};

class CGridTableShearParameterByHour final : public CGridTableShearParameterBy {
 public:
  using CGridTableShearParameterBy::CGridTableShearParameterBy;

  void OnSetup() override;
  // The headings with a window; the 24 values always.
  void SetValues(const aeolyx_engine_lib::CVizadivaShearParameterByHour& unit, const QString& firstHeading,
                 const QString& secondHeading);
};

class CGridTableShearParameterByMonth final : public CGridTableShearParameterBy {
 public:
  using CGridTableShearParameterBy::CGridTableShearParameterBy;

  void OnSetup() override;
  // The headings with a window; the values always.
  void SetValues(const aeolyx_engine_lib::CVizadivaShearParameterByMonth& unit, const QString& firstHeading,
                 const QString& secondHeading);
};

class CGridTableShearParameterBySector final : public CGridTableShearParameterBy {
 public:
  using CGridTableShearParameterBy::CGridTableShearParameterBy;

  void OnSetup() override;
  // A row per value of the unit; nothing without a window.
  void SetValues(const aeolyx_engine_lib::CVizadivaShearParameterBySector& unit, const QString& firstHeading,
                 const QString& secondHeading);
  // Column 0 into the unit, which is then current; false, the unit
  // unchanged, without a window or rows.
  bool GetValues(aeolyx_engine_lib::CVizadivaShearParameterBySector& unit) const;
};

class CGridTableShearParameterByMonthAndHour final : public CGridTableShearParameterBy {
 public:
  using CGridTableShearParameterBy::CGridTableShearParameterBy;

  void OnSetup() override;
  // A column per month, a row per hour; -999 everywhere for a unit without
  // months. Nothing without a window.
  void SetValues(const aeolyx_engine_lib::CVizadivaShearParameterByMonthAndHour& unit, const QString& heading);
};

class CGridTableShearParameterBySectorAndHour final : public CGridTableShearParameterBy {
 public:
  using CGridTableShearParameterBy::CGridTableShearParameterBy;

  void OnSetup() override;
  // A row per sector of the first hour, a column per hour.
  void SetValues(const aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour& unit, const QString& heading);
  bool GetValues(aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour& unit) const;
};

class CGridTableShearParameterBySectorAndMonth final : public CGridTableShearParameterBy {
 public:
  using CGridTableShearParameterBy::CGridTableShearParameterBy;

  void OnSetup() override;
  // A row per sector of the first month, a column per month.
  void SetValues(const aeolyx_engine_lib::CVizadivaShearParameterBySectorAndMonth& unit, const QString& heading);
  bool GetValues(aeolyx_engine_lib::CVizadivaShearParameterBySectorAndMonth& unit) const;
};

}  // namespace ui
