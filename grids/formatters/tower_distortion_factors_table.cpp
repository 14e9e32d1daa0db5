/*
 * Serves a grid with one row for each sensor pair, reading results it holds only by pointer.
 * SetRatio places a result at its pair's index, and the vector's size is the row count.
 * Description, cell and tooltip queries go through GetRatio, which turns a bad row or an empty
 * slot into null, and null becomes empty text. The results are read at query time, so a change to
 * one shows at the next query.
 */
#include "grids/formatters/tower_distortion_factors_table.h"

#include <array>
#include <cstdint>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "platform/gridkit/ug_cell.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaRatioBySector;

namespace {

// Must equal what GetNumberOfHeadingRows returns in the class, since both describe the same
// heading block.
constexpr int kTowerDistortionHeadingRows = 3;

// Each word of a heading in its own row, top first; column -1 is the
// row headings'.
constexpr std::array<std::array<const char*, kTowerDistortionHeadingRows>, 4> kTowerDistortionHeadings = {{
    {"", "", "Wind Speed Sensor Ratio"},
    {"Total", "Occurr-", "ences"},
    {"Tower", "Distortion", "Factor"},
    {"Scatter", "Factor", ""},
}};

// The sectors' ratios, the weights of the factors: a factor of none is
// none.
std::uint64_t CountSectorRatios(const CVizadivaRatioBySector& ratio) {
  std::uint64_t count = 0;
  for (const aeolyx_engine_lib::CVizadivaRatioBySectorBin& bin : ratio.m_aBins) {
    count += bin.m_nCount;
  }
  return count;
}

}  // namespace

void CGridFormatterTowerDistortion::SetRatio(std::size_t pair, const CVizadivaRatioBySector& ratio) {
  // The vector only grows, so pairs may arrive in any order: a first call with pair 2 gives three
  // rows, 0 and 1 null. A repeated pair replaces its pointer.
  if (pair >= m_apRatios.size()) {
    m_apRatios.resize(pair + 1, nullptr);
  }
  m_apRatios[pair] = &ratio;
}

const CVizadivaRatioBySector* CGridFormatterTowerDistortion::GetRatio(int row) const {
  // The sign is tested before the cast, because heading rows are negative and would become huge
  // indices.
  return row >= 0 && row < GetNumberOfRows() ? m_apRatios[static_cast<std::size_t>(row)] : nullptr;
}

QString CGridFormatterTowerDistortion::GetDescription(int row) const {
  const CVizadivaRatioBySector* pRatio = GetRatio(row);
  return pRatio == nullptr ? QString() : utilities::ToCString(pRatio->GetComparisonText());
}

QString CGridFormatterTowerDistortion::GetColumnHeadingText(int col, int headingRow) const {
  // These bounds protect the array access below, where col + 1 maps columns -1 to 2 onto entries 0
  // to 3.
  if (col < -1 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow >= kTowerDistortionHeadingRows) {
    return {};
  }
  return QString::fromLatin1(
      kTowerDistortionHeadings[static_cast<std::size_t>(col + 1)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterTowerDistortion::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 ? GetDescription(row) : QString();
}

int CGridFormatterTowerDistortion::GetColumnWidth(int col) const {
  if (col == -1) {
    return 165;
  }
  return col >= 0 && col < GetNumberOfColumns() ? 48 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterTowerDistortion::GetCellText(int col, int row) const {
  const CVizadivaRatioBySector* pRatio = GetRatio(row);
  if (pRatio == nullptr) {
    return {};
  }
  switch (col) {
    case 0:
      return GetCountText(pRatio->m_iTotalOccurrences);
    case 1:
      // The sum of the sector counts, not the total in column 0, decides whether a factor is
      // shown; at zero the cell stays blank instead of reading 0.000.
      return GetCountedNumberText(pRatio->m_fTowerDistortionFactor, CountSectorRatios(*pRatio), 3);
    case 2:
      return GetCountedNumberText(pRatio->m_fScatterFactor, CountSectorRatios(*pRatio), 3);
    default:
      return {};
  }
}

QString CGridFormatterTowerDistortion::GetCellTooltip(int col, int row) const {
  return col >= -1 && col < GetNumberOfColumns() ? GetDescription(row) : QString();
}

int CGridFormatterTowerDistortion::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  // The row is tested first so that the corner above the row headings is centred like the other
  // headings.
  if (row < 0) {
    return UG_ALIGNCENTER | UG_ALIGNVCENTER;
  }
  return col < 0 ? UG_ALIGNLEFT : UG_ALIGNRIGHT;
}

}  // namespace ui
