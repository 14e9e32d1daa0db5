/*
 * Shows plain float arrays of the owner as grid columns and copies the cells back into them.
 * Rebuild takes the sizes from the members, has the headings, cell formats and values written, and
 * sets the column widths last. The arrays carry no length of their own, so writing and reading
 * both go by the grid's row count and rely on each array reaching that far. The two free functions
 * for number texts and headings also serve CArrayGrid.
 */
#include "grids/fixed_array_grid.h"

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/display/number_format.h"

namespace ui {

// A negative number of decimals counts as 0. For example, 1234.5 with 1 decimal gives "1,234.5".
QString GroupedFixedText(float value, int decimals) {
  return QString::fromStdString(
      utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, std::max(decimals, 0), true));
}

void FillColumnHeadingTexts(CUltimateGrid& grid, int col, const std::vector<QString>& texts) {
  const int headingRows = grid.GetNumberOfHeadingRows();
  // When there are more texts than heading rows the later texts are dropped: three texts over two
  // rows put the first in row -2 and the second in row -1.
  const int count = std::min(static_cast<int>(texts.size()), headingRows);
  for (int i = 0; i < count; ++i) {
    grid.SetText(col, i - count, texts[static_cast<std::size_t>(i)]);
  }
}

CFixedArrayGrid::CFixedArrayGrid(QWidget* pParent) : CUltimateGrid(pParent) {
  SetNumberColumn(-1, {QStringLiteral("A value of the table"), -1e9, 1e9, true});
}

void CFixedArrayGrid::OnSetup() {
  CUltimateGrid::OnSetup();
  SetEditable(true);
  Rebuild();
}

void CFixedArrayGrid::Rebuild() {
  SetNumberOfHeadingRows(m_nHeadingRows);
  SetNumberOfColumns(m_nColumns);
  // m_nRows starts at -1, which becomes a grid without rows.
  SetNumberOfRows(std::max(m_nRows, 0));
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  SetEditable(m_bEditable);
  FillHeadingsAndCells();
  // Only long month names and the owner's own row headings have their width measured; short names
  // and plain numbers take a fixed width. The headings must already be written here, as the fit
  // depends on their texts.
  const bool bFit = IsMonthLayout() ? !m_bShortMonthNames : !m_astrRowHeadings.empty();
  if (bFit) {
    BestFit(-1, -1, GetNumberOfHeadingRows() + GetNumberOfRows());
  } else {
    SetColumnWidth(-1, IsMonthLayout() ? 38 : 35);
  }
  FitColumnsToWidth(0, m_nColumns - 1);
  AdjustComponentSizes();
}

void CFixedArrayGrid::FillHeadingsAndCells() {
  const bool bMonths = IsMonthLayout();
  if (bMonths) {
    SetText(-1, -1, QStringLiteral("Month"));
  } else {
    FillColumnHeadingTexts(*this, -1, {m_strCorner1, m_strCorner2, m_strCorner3});
  }
  // A heading list may be shorter than m_nColumns; the columns past its end get empty texts.
  auto entry = [](const std::vector<QString>& texts, int col) {
    return col < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(col)] : QString();
  };
  for (int col = 0; col < m_nColumns; ++col) {
    FillColumnHeadingTexts(
        *this, col,
        {entry(m_astrColumnHeadings, col), entry(m_astrColumnHeadings2, col), entry(m_astrColumnHeadings3, col)});
  }
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    QString heading;
    if (bMonths) {
      // The remainder keeps the lookup within the twelve months. Row 12 looks up January, but its
      // heading is then replaced by "Annual".
      const auto& names = date_time_functions::GetMonthNames(row % 12);
      heading = row == 12 ? QStringLiteral("Annual")
                          : QString::fromUtf8(m_bShortMonthNames ? names.m_sShortName.data() : names.m_sLongName.data(),
                                              static_cast<qsizetype>(m_bShortMonthNames ? names.m_sShortName.size()
                                                                                        : names.m_sLongName.size()));
    } else {
      // Rows past the end of the list fall back to their number, so with two headings the third
      // row shows "3".
      heading = row < static_cast<int>(m_astrRowHeadings.size()) ? m_astrRowHeadings[static_cast<std::size_t>(row)]
                                                                 : QString::number(row + 1);
    }
    SetText(-1, row, heading);
  }
  for (int col = 0; col < m_nColumns; ++col) {
    for (int row = 0; row < GetNumberOfRows(); ++row) {
      SetAlignment(col, row, platform::gridkit::UG_ALIGNRIGHT);
      // Only cells that hold numbers need decimals and a format; with m_bFormatValues the text is
      // finished before it reaches the cell.
      if (!m_bFormatValues) {
        if (platform::gridkit::CUGCell* pCell = GetCellForWriting(col, row)) {
          pCell->SetNumberDecimals(col < static_cast<int>(m_aiDecimals.size()) ? m_aiDecimals[col] : 0);
          pCell->SetFormat(&m_numberFormat);
        }
      }
    }
  }
  for (int col = -1; col < m_nColumns; ++col) {
    for (int row = -GetNumberOfHeadingRows(); row < 0; ++row) {
      SetReadOnly(col, row, true);
    }
  }
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    SetReadOnly(-1, row, true);
    if (bMonths) {
      SetAlignment(-1, row, platform::gridkit::UG_ALIGNLEFT);
    }
  }
  RefreshValues();
  AdjustComponentSizes();
}

// The column indexes the array directly, so a caller must keep it below m_nCapacity, as
// RefreshValues does. A null pointer leaves the column's cells untouched.
void CFixedArrayGrid::FillColumnValues(int col) {
  const float* pValues = m_apfValues[static_cast<std::size_t>(col)];
  if (pValues == nullptr) {
    return;
  }
  const int decimals = col < static_cast<int>(m_aiDecimals.size()) ? m_aiDecimals[static_cast<std::size_t>(col)] : 0;
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    if (m_bFormatValues) {
      SetText(col, row, GroupedFixedText(pValues[row], decimals));
    } else {
      SetNumber(col, row, pValues[row]);
    }
  }
}

void CFixedArrayGrid::RefreshValues() {
  for (int col = 0; col < m_nColumns && col < m_nCapacity; ++col) {
    FillColumnValues(col);
  }
  RedrawAll();
}

// Takes what the cells hold, so a value written as formatted text comes back rounded to the shown
// decimals even if nobody edited it. No row is skipped: row r goes to element r, whatever the
// cells around it hold.
void CFixedArrayGrid::ReadBackValues() {
  for (int col = 0; col < m_nColumns && col < m_nCapacity; ++col) {
    float* pValues = m_apfValues[static_cast<std::size_t>(col)];
    if (pValues == nullptr) {
      continue;
    }
    for (int row = 0; row < GetNumberOfRows(); ++row) {
      pValues[row] = GetCellFloat(col, row);
    }
  }
}

}  // namespace ui
