#include "grids/grid_displacement_height.h"

#include <QPalette>
#include <algorithm>

#include "engine/foundation/dates/month_names.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/fixed_array_grid.h"

namespace ui {
namespace {

// The value column's width in the dialog's template; the headings may need
// more in the program's font.
constexpr int kDisplacementValueWidth = 85;

}  // namespace

CGridDisplacementHeightBase::CGridDisplacementHeightBase(QWidget* pParent) : CUltimateGrid(pParent) {}

void CGridDisplacementHeightBase::SetUpTable(int rowHeadingWidth) {
  SetNumberOfHeadingRows(2);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  const QColor window = palette().color(QPalette::Base);
  SetEmptyAreaColor(platform::MakeColorRef(window.red(), window.green(), window.blue()));
  SetNumberOfRows(12);
  SetNumberOfColumns(1);
  SetColumnAlignRight(0);
  SetColumnWidth(-1, rowHeadingWidth);
  SetColumnWidth(0, kDisplacementValueWidth);
  AdjustComponentSizes();
}

void CGridDisplacementHeightBase::WriteTable(const QString& corner, const std::vector<QString>& rowHeadings,
                                             const std::vector<float>& values) {
  SetText(-1, -1, corner);
  SetText(0, -2, QStringLiteral("Displacement"));
  SetText(0, -1, QStringLiteral("Height (m)"));
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    const auto index = static_cast<std::size_t>(row);
    SetText(-1, row, index < rowHeadings.size() ? rowHeadings[index] : QString());
    SetText(0, row, index < values.size() ? GroupedFixedText(values[index], m_iDecimals) : QString());
  }
  BestFit(0, 0, GetNumberOfHeadingRows() + GetNumberOfRows());
  SetColumnWidth(0, std::max(GetColumnWidth(0), kDisplacementValueWidth));
  RedrawAll();
  AdjustComponentSizes();
  RedrawAll();
}

CGridDisplacementHeightByMonth::CGridDisplacementHeightByMonth(QWidget* pParent)
    : CGridDisplacementHeightBase(pParent) {}

void CGridDisplacementHeightByMonth::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(50);
  for (int row = 0; row < 12; ++row) {
    SetRowBackColor(row, kEditableRowColor);
  }
}

void CGridDisplacementHeightByMonth::SetValues(const std::vector<float>& values) {
  if (!HasWindow()) {
    return;
  }
  std::vector<QString> months;
  for (int month = 0; month < 12; ++month) {
    const std::string_view name = date_time_functions::GetMonthNames(month).m_sShortName;
    months.push_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  WriteTable(QStringLiteral("Month"), months, values);
}

CGridDisplacementHeightBySector::CGridDisplacementHeightBySector(QWidget* pParent)
    : CGridDisplacementHeightBase(pParent) {}

void CGridDisplacementHeightBySector::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(120);
}

void CGridDisplacementHeightBySector::SetValues(const std::vector<float>& values) {
  if (!HasWindow()) {
    return;
  }
  const int sectors = static_cast<int>(values.size());
  SetNumberOfRows(sectors);
  SetColumnAlignRight(0);
  for (int row = 0; row < sectors; ++row) {
    SetRowBackColor(row, kEditableRowColor);
  }
  std::vector<QString> labels;
  for (int sector = 0; sector < sectors; ++sector) {
    labels.push_back(QString::fromStdString(aeolyx_engine_lib::GetSectorLabel(sector, sectors, m_sectorLabelSettings)));
  }
  WriteTable(QStringLiteral("Sector"), labels, values);
}

}  // namespace ui
