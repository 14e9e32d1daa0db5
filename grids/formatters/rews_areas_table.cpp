/*
 * Turns the rotor slices of a definition into a table with one row per slice and a closing total
 * row. The constructor copies the slices and stretches the outer two to the rotor's edges; the
 * cell methods then read that copy. The total row is worked out from the definition's diameter
 * instead, so it is right even with no slices at all.
 */
#include "grids/formatters/rews_areas_table.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace ui {
namespace {

using aeolyx_engine_lib::SRotorSlice;

// Per data column: the top heading (empty where the merge covers it) and
// the bottom one.
constexpr std::array<std::array<const char*, 2>, 5> kREWSHeadings = {{
    {"Height above Ground (m)", "Bottom"},
    {"", "Top"},
    {"", "Meas"},
    {"Area", "(m2)"},
    {"", "(%)"},
}};

}  // namespace

CGridFormatterREWSAreas::CGridFormatterREWSAreas(const aeolyx_engine_lib::CCalculatedColumnDefinitionREWS& definition,
                                                 const aeolyx_engine_lib::CDataFrame& frame)
    : m_pDefinition(&definition), m_vecSlices(definition.GetRotorSlices(frame)) {
  // The slices must come highest first, as the front one gets the top edge and the back one the
  // bottom. A hub at 100 m with a diameter of 100 m gives 150 and 50; a single slice receives both
  // edges. Areas and fractions are left as they were.
  if (!m_vecSlices.empty()) {
    const float radius = definition.m_fRotorDiameter / 2.0f;
    m_vecSlices.front().m_fTop = definition.m_fHubHeight + radius;
    m_vecSlices.back().m_fBottom = definition.m_fHubHeight - radius;
  }
}

QString CGridFormatterREWSAreas::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Slice");
  }
  return QString::fromLatin1(kREWSHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterREWSAreas::GetRowHeadingText(int row, int /*headingCol*/) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return row + 1 == GetNumberOfRows() ? QStringLiteral("Total") : GetRowNumberText(row);
}

int CGridFormatterREWSAreas::GetColumnWidth(int col) const {
  if (col == -1) {
    return 35;
  }
  if (col >= 0 && col <= 2) {
    return 45;
  }
  return col == 3 || col == 4 ? 55 : 75;
}

QString CGridFormatterREWSAreas::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Leaving here also keeps the index below within the slices, which are one fewer than the rows.
  if (row + 1 == GetNumberOfRows()) {
    if (col == 3) {
      const float pi = 4.0f * std::atan(1.0f);
      const float radius = m_pDefinition->m_fRotorDiameter / 2.0f;
      // A diameter of 100 m gives 7,854.0.
      return GetFixedNumberText(pi * radius * radius, 1);
    }
    return col == 4 ? GetFixedNumberText(100.0f, 2) : QString();
  }
  const SRotorSlice& slice = m_vecSlices[static_cast<std::size_t>(row)];
  switch (col) {
    case 0:
      return GetFixedNumberText(slice.m_fBottom, 1);
    case 1:
      return GetFixedNumberText(slice.m_fTop, 1);
    case 2:
      return GetFixedNumberText(slice.m_fHeight, 1);
    case 3:
      return GetFixedNumberText(slice.m_fArea, 1);
    default:
      // The fraction is a share of 1, so 0.3735 shows as 37.35.
      return GetFixedNumberText(slice.m_fFraction * 100.0f, 2);
  }
}

int CGridFormatterREWSAreas::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 4 : 2;
}

void CGridFormatterREWSAreas::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Row -2 is the upper of the two heading rows: one range spans the three heights, the other the
  // area and its percentage.
  ranges.push_back({0, -2, 2, -2});
  ranges.push_back({3, -2, 4, -2});
}

platform::ColorRef CGridFormatterREWSAreas::GetBackgroundColor(int /*col*/, int row) const {
  // At least one row exists, so a negative heading row can never match the total row.
  return row + 1 == GetNumberOfRows() ? m_crHighlight : m_crBackground;
}

}  // namespace ui
