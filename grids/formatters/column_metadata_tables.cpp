/*
 * Holds two read-only tables about the columns of a dataset: one lists every column with its type,
 * height, boom and cohort figures, the other the primary column of each type. Both keep a pointer
 * to a calculated unit and take one grid row per entry of its vector, so the grid row is the
 * vector index. For that reason the row methods test the bounds before they index. In the first
 * table, two flags from the constructor decide whether rows take the colour of their column and
 * whether the cohort columns are visible.
 */
#include "grids/formatters/column_metadata_tables.h"

#include <cstdint>

#include "engine/analysis/statistics/base/primary_data_columns.h"
#include "engine/analysis/statistics/summaries/data_column_metadata.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Columns from here on can be hidden. It also equals the number of entries in kWidths, which
// GetColumnWidth relies on when it indexes that array.
constexpr int kFirstCohortColumn = 6;

}  // namespace

// The height units are read from the preferences once, here, so a later change of the preferences
// does not reach the heading of an existing formatter. The metadata is kept by pointer and has to
// outlive it.
CGridFormatterDataColumnMetadata::CGridFormatterDataColumnMetadata(
    const aeolyx_engine_lib::CVizadivaDataColumnMetadata& metadata, bool colorByType, bool showCohortColumns)
    : m_bColorByType(colorByType),
      m_bShowCohortColumns(showCohortColumns),
      m_sHeightUnits(utilities::EncloseInBrackets(
          aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(metadata.m_eHeightUnits), '(')),
      m_pMetadata(&metadata) {}

int CGridFormatterDataColumnMetadata::GetNumberOfRows() const {
  return static_cast<int>(m_pMetadata->m_aColumns.size());
}

QString CGridFormatterDataColumnMetadata::GetColumnHeadingText(int col, int headingRow) const {
  // Both arrays are indexed by column and need an entry for each. Empty texts in kBottom under
  // "Type" and "Subtype" are covered by merged cells, while the one under "Height" gives way to
  // the units.
  static const char* const kTop[] = {"Data Column Identifiers", "", "Type", "Subtype", "Height",
                                     "Boom", "Cols of", "Index within", "Size of", "Index within"};
  static const char* const kBottom[] = {"Column ID", "Label", "", "", "",
                                        "Orientation", "this type", "cols of type", "cohort", "cohort"};
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  // Must be settled before the arrays are used, as -1 is no valid index.
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("#") : QString();
  }
  // The one heading that is not fixed: the units in brackets, as prepared by the constructor.
  if (col == 4 && headingRow == 1) {
    return utilities::ToCString(m_sHeightUnits);
  }
  return QString::fromLatin1(headingRow == 0 ? kTop[col] : kBottom[col]);
}

QString CGridFormatterDataColumnMetadata::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return GetRowNumberText(row);
}

int CGridFormatterDataColumnMetadata::GetColumnWidth(int col) const {
  static const int kWidths[] = {250, 180, 90, 60, 60, 60};
  if (col < 0) {
    return 30;
  }
  if (col < kFirstCohortColumn) {
    return kWidths[col];
  }
  // Hidden columns get a width of 0 but remain in the column count, so column numbers stay the
  // same and GetCellText still answers for them. Columns past the end are 60 wide whatever the
  // flag says.
  return col < GetNumberOfColumns() && !m_bShowCohortColumns ? 0 : 60;
}

QString CGridFormatterDataColumnMetadata::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const aeolyx_engine_lib::SColumnMetadata& column = m_pMetadata->m_aColumns[static_cast<std::size_t>(row)];
  switch (col) {
    case 0:
      return utilities::ToCString(column.m_idColumn);
    case 1:
      return utilities::ToCString(column.m_sLabel);
    case 2:
      return utilities::ToCString(m_columnTypes.GetTypeNames(column.m_eType).m_strShortName);
    case 3:
      return utilities::ToCString(m_columnTypes.GetSubtypeNames(column.m_eSubtype).m_strShortName);
    case 4:
      // A column without a height gets an empty cell, so that it can't be mistaken for one at
      // height 0. Up to five significant digits are shown.
      return column.m_bHasHeight ? utilities::ToCString(utilities::FloatToString(
                                       column.m_fHeight, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 5, true))
                                 : QString();
    case 5:
      // Zero degrees is a valid orientation, so the flag and not the value decides whether the
      // cell is filled.
      return column.m_bHasBoomOrientation
                 ? GetFixedNumberText(column.m_fBoomOrientation, 1) +
                       QChar(0x00B0)
                 : QString();
    case 6:
      return GetCountText(column.m_nColumnsOfType);
    case 7:
      return GetCountText(column.m_nIndexWithinType);
    case 8:
      return GetCountText(column.m_nCohortSize);
    default:
      return GetCountText(column.m_nIndexWithinCohort);
  }
}

int CGridFormatterDataColumnMetadata::GetAlignment(int col, int row) const {
  // Row numbers at the left are aligned like the column headings.
  if (row < 0 || col < 0) {
    return 36;
  }
  return col <= 3 ? 1 : 34;
}

void CGridFormatterDataColumnMetadata::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The assignment replaces earlier contents. The first range joins the title over id and label;
  // the other two join "Type" and "Subtype" over both heading rows.
  ranges = {{0, -2, 1, -2}, {2, -2, 2, -1}, {3, -2, 3, -1}};
}

platform::ColorRef CGridFormatterDataColumnMetadata::GetBackgroundColor(int col, int row) const {
  // Heading rows have no entry in the vector and always use the base colour. A data row is
  // coloured as a whole, its row number included.
  if (!m_bColorByType || row < 0 || row >= GetNumberOfRows()) {
    return CGridFormatterBasic::GetBackgroundColor(col, row);
  }
  return static_cast<platform::ColorRef>(m_pMetadata->m_aColumns[static_cast<std::size_t>(row)].m_iColor);
}

// Keeps only the address, so the unit has to outlive the formatter.
CGridFormatterPrimaryDataColumns::CGridFormatterPrimaryDataColumns(
    const aeolyx_engine_lib::CVizadivaPrimaryDataColumns& primaryColumns)
    : m_pPrimaryColumns(&primaryColumns) {}

int CGridFormatterPrimaryDataColumns::GetNumberOfRows() const {
  return static_cast<int>(m_pPrimaryColumns->m_aPrimaryColumns.size());
}

QString CGridFormatterPrimaryDataColumns::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  // The type names stand in the row heading column, which leaves column 0 for the label of the
  // primary column.
  if (col == -1) {
    return QStringLiteral("Type");
  }
  return col == 0 ? QStringLiteral("Primary Column") : QString();
}

QString CGridFormatterPrimaryDataColumns::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pPrimaryColumns->m_aPrimaryColumns[static_cast<std::size_t>(row)].m_sTypeName);
}

int CGridFormatterPrimaryDataColumns::GetColumnWidth(int col) const {
  if (col == -1) {
    return 150;
  }
  return col == 0 ? 200 : 60;
}

QString CGridFormatterPrimaryDataColumns::GetCellText(int col, int row) const {
  // Column 0 is the only one with data; others give an empty text.
  if (col != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pPrimaryColumns->m_aPrimaryColumns[static_cast<std::size_t>(row)].m_sLabel);
}

}  // namespace ui
