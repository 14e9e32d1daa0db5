#pragma once
// The editable tables of a scale-and-offset correction: a scale factor and
// an offset per hour of day, per month, per direction sector or per bin of
// a quantity, and the scale factors or the offsets per bin and sector. The
// host fills a grid from its settings and reads the cells back with
// GetCellFloat (column 0 the scale, column 1 the offset of a division);
// the grid checks nothing and keeps no copy of what is typed. Fills do
// nothing while the grid has no window.

#include <string>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/columns/scale_offset.h"
#include "grids/ultimate_grid.h"

namespace ui {

class CGridTableScaleOffsetBy : public CUltimateGrid {
 public:
  explicit CGridTableScaleOffsetBy(QWidget* pParent = nullptr);
  ~CGridTableScaleOffsetBy() override;

  // Grouped, "." as the point: with the decimals, or with three
  // significant digits when they are -1.
  QString FormatScale(float value) const;
  QString FormatOffset(float value) const;

  int m_iScaleDecimals = -1;
  int m_iOffsetDecimals = -1;
  // Written after "Scale" and "Offset" in the by-month headings.
  std::string m_strScaleUnits;
  std::string m_strOffsetUnits;

 protected:
  // The heading rows at the default height, the area beyond the cells in
  // the button face, rows x columns white and right-aligned, the widths.
  void SetUpTable(int headingRows, int rows, const std::vector<int>& widths);
  // Corner and headings, then the rows: heading, scale and offset of each
  // pair (empty cells past the pairs).
  void WritePairs(const QString& corner, const QString& scaleHeading, const QString& offsetHeading,
                  const std::vector<QString>& rowHeadings, const std::vector<aeolyx_engine_lib::SScaleOffset>& pairs);
  // As many white rows as asked, every data column right-aligned.
  void SetDataRows(int rows);
  // Redraw, layout, redraw.
  void Relayout();
};

class CGridTableScaleOffsetByHour : public CGridTableScaleOffsetBy {
 public:
  using CGridTableScaleOffsetBy::CGridTableScaleOffsetBy;
  void OnSetup() override;
  // Hours 0 to 23 from the first 24 pairs.
  void SetValues(const std::vector<aeolyx_engine_lib::SScaleOffset>& pairs);
};

class CGridTableScaleOffsetByMonth : public CGridTableScaleOffsetBy {
 public:
  using CGridTableScaleOffsetBy::CGridTableScaleOffsetBy;
  void OnSetup() override;
  // January to December from the first 12 pairs.
  void SetValues(const std::vector<aeolyx_engine_lib::SScaleOffset>& pairs);
};

class CGridTableScaleOffsetBySector : public CGridTableScaleOffsetBy {
 public:
  using CGridTableScaleOffsetBy::CGridTableScaleOffsetBy;
  void OnSetup() override;
  // A row per pair, labelled as a sector of that many.
  void SetValues(const std::vector<aeolyx_engine_lib::SScaleOffset>& pairs);

  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelSettings;
};

class CGridTableScaleOffsetByBin : public CGridTableScaleOffsetBy {
 public:
  using CGridTableScaleOffsetBy::CGridTableScaleOffsetBy;
  void OnSetup() override;
  // A row per pair, headed by its bin's edges; unchanged unless there is
  // one edge more than pairs.
  void SetValues(const std::vector<aeolyx_engine_lib::SScaleOffset>& pairs, const std::vector<float>& edges,
                 const std::string& quantity);
};

class CGridTableScaleOrOffsetBySectorAndBin : public CGridTableScaleOffsetBy {
 public:
  using CGridTableScaleOffsetBy::CGridTableScaleOffsetBy;
  void OnSetup() override;
  // A row per bin and a column per sector of the first row, each cell the
  // scale or the offset of its pair, both written with the scale's
  // decimals; unchanged unless there is one edge more than rows, empty
  // without rows.
  void SetValues(const std::vector<std::vector<aeolyx_engine_lib::SScaleOffset>>& rows,
                 const std::vector<float>& edges, const std::string& quantity);
  // Every data cell's number, row by row; empty without a window.
  std::vector<std::vector<float>> GetValues() const;

  bool m_bScaleFactors = true;
};

}  // namespace ui
