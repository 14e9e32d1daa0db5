/*
 * Spreads values over a grid of cells, with the primary column's bins as rows and the secondary
 * column's as cells within a row, and keeps basic statistics per cell. Generating from a workbook
 * reads both columns on their shared steps and hands the lists to the value-based routine, which
 * makes the edges, fills the cells and computes the totals. Smoothing rewrites the cells and
 * computes the totals again. Totals are pooled from the cells and not from the values, so any
 * change to a cell must be followed by that step.
 */
#include "engine/analysis/statistics/base/statistics_by_two_bins.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/concurrent_column_values.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

bool EdgesOf(const std::vector<float>& values, const CBinSettings& bins, std::vector<float>& edges) {
  float low = 0.0f;
  float high = 0.0f;
  utilities::GetMinMax(values.data(), values.size(), low, high);
  return CalculateBinEdges(low, high, CVizadivaStatisticsByTwoBins::kFewestBins,
                           CVizadivaStatisticsByTwoBins::kMostBins, bins, edges);
}

// The test for fewer than two edges also keeps the unsigned subtraction from wrapping round on an
// empty list.
std::size_t BinCount(const std::vector<float>& edges) { return edges.size() < 2 ? 0 : edges.size() - 1; }

// The bin of a value: false outside the edges.
bool FindBin(const std::vector<float>& edges, float value, std::size_t& bin) {
  std::size_t upper = 0;
  return edges.size() >= 2 && utilities::FindBracketingIndices(edges, value, bin, upper);
}

// With more than one bin the second one gives the width, so edges 0, 2, 4 give 4 - 2 = 2; without
// a bin the answer is -1.
float BinWidth(const std::vector<float>& edges) {
  if (edges.size() < 2) {
    return -1.0f;
  }
  return edges.size() == 2 ? edges[1] - edges[0] : edges[2] - edges[1];
}

}  // namespace

void CVizadivaStatisticsByTwoBins::CDimension::Reset() {
  m_iUnits = 0;
  m_sUnitsLabel.clear();
  m_sLabel.clear();
  m_afEdges.clear();
}

void CVizadivaStatisticsByTwoBins::Reset() {
  m_Primary.Reset();
  m_Secondary.Reset();
  m_aRows.clear();
  m_Totals = SBinRow();
  m_bDirectional = false;
}

// The base is built afresh, so only the fields listed here are carried over. A new field has to be
// added here, in the assignment and in the reset.
CVizadivaStatisticsByTwoBins::CVizadivaStatisticsByTwoBins(const CVizadivaStatisticsByTwoBins& other)
    : CVizadiva(),
      m_Primary(other.m_Primary),
      m_Secondary(other.m_Secondary),
      m_aRows(other.m_aRows),
      m_Totals(other.m_Totals),
      m_bDirectional(other.m_bDirectional) {}

// Copies the same fields as the constructor and leaves the base part of this object as it is.
CVizadivaStatisticsByTwoBins& CVizadivaStatisticsByTwoBins::operator=(const CVizadivaStatisticsByTwoBins& other) {
  if (this != &other) {
    m_Primary = other.m_Primary;
    m_Secondary = other.m_Secondary;
    m_aRows = other.m_aRows;
    m_Totals = other.m_Totals;
    m_bDirectional = other.m_bDirectional;
  }
  return *this;
}

CVizadivaStatisticsByTwoBins::~CVizadivaStatisticsByTwoBins() = default;

bool CVizadivaStatisticsByTwoBins::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataColumn* primary = workbook.GetDataColumn(settings.m_kBinColumn);
  const CDataColumn* secondary = workbook.GetDataColumn(settings.m_kSecondBinColumn);
  if (primary == nullptr || secondary == nullptr) {
    return false;
  }
  const CSegmentChain steps = GetFilteredSegmentChainForKeys(
      workbook, {settings.m_kBinColumn, settings.m_kSecondBinColumn}, settings.m_FilterCriteria, GetReceiver());
  std::vector<std::vector<float>> values;
  if (!ReadConcurrentValues({workbook.GetResampledDataColumn(settings.m_kBinColumn, steps),
                             workbook.GetResampledDataColumn(settings.m_kSecondBinColumn, steps)},
                            steps, values)) {
    return false;
  }
  // The secondary values are passed twice, once to choose the bin and once as the statistic, so
  // each cell describes the secondary column itself.
  if (!GenerateFromValues(values[0], settings.m_BinSettings, primary->GetUnits().m_iUnits, values[1],
                          settings.m_SecondBinSettings, secondary->GetUnits().m_iUnits, values[1],
                          IsDirectionMean(*secondary))) {
    return false;
  }
  // Set only after success, and the value-based routine does not touch these labels. A run that
  // fails therefore leaves the whole earlier result in place.
  m_Primary.m_sLabel = primary->GetLabel(true);
  m_Secondary.m_sLabel = secondary->GetLabel(true);
  return true;
}

bool CVizadivaStatisticsByTwoBins::GenerateFromValues(const std::vector<float>& primary,
                                                      const CBinSettings& primaryBins, std::int32_t primaryUnits,
                                                      const std::vector<float>& secondary,
                                                      const CBinSettings& secondaryBins,
                                                      std::int32_t secondaryUnits,
                                                      const std::vector<float>& statistic, bool directional) {
  const std::size_t n = primary.size();
  std::vector<float> primaryEdges;
  std::vector<float> secondaryEdges;
  // Both sets of edges are made in local lists before any member is written, so a failure on
  // either side changes nothing.
  if (secondary.size() != n || statistic.size() != n || !EdgesOf(primary, primaryBins, primaryEdges) ||
      !EdgesOf(secondary, secondaryBins, secondaryEdges)) {
    return false;
  }
  m_bDirectional = directional;
  m_Primary.m_iUnits = primaryUnits;
  m_Primary.m_sUnitsLabel.clear();
  m_Primary.m_afEdges = std::move(primaryEdges);
  m_Secondary.m_iUnits = secondaryUnits;
  m_Secondary.m_sUnitsLabel.clear();
  m_Secondary.m_afEdges = std::move(secondaryEdges);
  const std::size_t nP = BinCount(m_Primary.m_afEdges);
  const std::size_t nS = BinCount(m_Secondary.m_afEdges);
  // Each row and the totals get one cell per secondary bin; the loops below index the cells
  // without checking and rely on it.
  m_aRows.assign(nP, SBinRow{std::vector<CStatsBasic>(nS), CStatsBasic()});
  m_Totals = SBinRow{std::vector<CStatsBasic>(nS), CStatsBasic()};

  // Counted first, so that every cell's list is reserved once.
  constexpr std::size_t kOutside = static_cast<std::size_t>(-1);
  std::vector<std::size_t> cellOf(n, kOutside);
  std::vector<std::size_t> counts(nP * nS, 0);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t p = 0;
    std::size_t s = 0;
    if (FindBin(m_Primary.m_afEdges, primary[i], p) && FindBin(m_Secondary.m_afEdges, secondary[i], s)) {
      // Cells are numbered row by row: with 4 secondary bins, primary bin 2 and secondary bin 1
      // make cell 2 * 4 + 1 = 9. A value outside either set of edges keeps the outside mark and
      // joins no cell.
      cellOf[i] = p * nS + s;
      ++counts[cellOf[i]];
    }
  }
  std::vector<std::vector<float>> lists(nP * nS);
  for (std::size_t c = 0; c < lists.size(); ++c) {
    lists[c].reserve(counts[c]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (cellOf[i] != kOutside) {
      lists[cellOf[i]].push_back(statistic[i]);
    }
  }
  for (std::size_t p = 0; p < nP; ++p) {
    for (std::size_t s = 0; s < nS; ++s) {
      m_aRows[p].m_aCells[s].Calculate(lists[p * nS + s], directional);
    }
  }
  CalculateTotals();
  return true;
}

// Directions need their own way of pooling because they wrap round: the plain mean of 350 and 10
// degrees is 180, though both lie close to 0.
void CVizadivaStatisticsByTwoBins::Pool(std::span<const CStatsBasic> parts, CStatsBasic& into) const {
  if (m_bDirectional) {
    into.CombineDirections(parts);
  } else {
    into.Combine(parts);
  }
}

// The order matters: the rows are pooled into their totals, the columns into the totals row, and
// the grand total from the totals row that was just filled.
void CVizadivaStatisticsByTwoBins::CalculateTotals() {
  const std::size_t nS = GetSecondaryBinCount();
  for (SBinRow& row : m_aRows) {
    Pool(row.m_aCells, row.m_Total);
  }
  // The cells of one column lie in different rows, while pooling takes a contiguous span, so they
  // are gathered here first. The buffer is reused for each column.
  std::vector<CStatsBasic> column(m_aRows.size());
  for (std::size_t s = 0; s < nS; ++s) {
    for (std::size_t p = 0; p < m_aRows.size(); ++p) {
      column[p] = m_aRows[p].m_aCells[s];
    }
    Pool(column, m_Totals.m_aCells[s]);
  }
  if (nS > 0) {
    Pool(m_Totals.m_aCells, m_Totals.m_Total);
  }
}

// An index past the end selects a total instead of failing: p past the rows gives the totals row,
// s past the cells gives that row's total, and both together give the grand total.
const CStatsBasic& CVizadivaStatisticsByTwoBins::GetStatistics(std::size_t p, std::size_t s) const {
  const SBinRow& row = p < m_aRows.size() ? m_aRows[p] : m_Totals;
  return s < row.m_aCells.size() ? row.m_aCells[s] : row.m_Total;
}

bool CVizadivaStatisticsByTwoBins::Smooth(std::uint64_t primaryWindow, std::uint64_t secondaryWindow) {
  const std::size_t nP = GetPrimaryBinCount();
  const std::size_t nS = GetSecondaryBinCount();
  // Each window must be smaller than its number of bins, and the secondary one at least 3. A
  // primary window of 1 is allowed and smooths along the secondary bins only.
  if (primaryWindow == 0 || primaryWindow >= nP || secondaryWindow < 3 || secondaryWindow >= nS) {
    return false;
  }
  // An even window is widened by one so that it has a middle cell: 4 becomes 5, with 2 cells on
  // either side.
  const std::size_t a = primaryWindow % 2 == 1 ? primaryWindow : primaryWindow + 1;
  const std::size_t b = secondaryWindow % 2 == 1 ? secondaryWindow : secondaryWindow + 1;
  const double full = static_cast<double>(a * b);
  const std::size_t hp = (a - 1) / 2;
  const std::size_t hs = (b - 1) / 2;
  // The rows are overwritten as the loop goes, so the windows read from this copy; otherwise cells
  // already smoothed would be smoothed again into their neighbours.
  const std::vector<SBinRow> before = m_aRows;
  std::vector<CStatsBasic> window;
  window.reserve(a * b);
  // The totals are recomputed from the smoothed cells below.
  for (std::size_t p = 0; p < nP; ++p) {
    for (std::size_t s = 0; s < nS; ++s) {
      window.clear();
      // The window is cut off at the borders, and the comparison before the subtraction keeps the
      // unsigned index from wrapping below 0.
      for (std::size_t q = p > hp ? p - hp : 0; q <= std::min(p + hp, nP - 1); ++q) {
        for (std::size_t t = s > hs ? s - hs : 0; t <= std::min(s + hs, nS - 1); ++t) {
          window.push_back(before[q].m_aCells[t]);
        }
      }
      CStatsBasic& cell = m_aRows[p].m_aCells[s];
      Pool(window, cell);
      // A window cut off at a border pools fewer cells, so its count is scaled up to a full
      // window. In a corner a 3 by 3 window holds 4 cells, and a pooled count of 20 becomes 20 * 9
      // / 4 = 45. After smoothing, a count is therefore no longer the number of values in the
      // cell.
      cell.m_nCount = static_cast<std::uint64_t>(
          std::llround(static_cast<double>(cell.m_nCount) * full / static_cast<double>(window.size())));
    }
  }
  CalculateTotals();
  return true;
}

float CVizadivaStatisticsByTwoBins::GetCumulativeFraction(float primaryValue, float secondaryValue) const {
  std::size_t p = 0;
  // A primary value outside the edges gives 0, as does a row without values, which would otherwise
  // divide by zero below.
  if (!FindBin(m_Primary.m_afEdges, primaryValue, p) || p >= m_aRows.size() || m_Secondary.m_afEdges.size() < 2) {
    return 0.0f;
  }
  const SBinRow& row = m_aRows[p];
  if (row.m_Total.m_nCount == 0) {
    return 0.0f;
  }
  const double total = static_cast<double>(row.m_Total.m_nCount);
  std::vector<utilities::CurvePoint> curve;
  curve.reserve(row.m_aCells.size() + 1);
  curve.emplace_back(0.0f, 0.0f);
  std::uint64_t running = 0;
  // Each secondary bin adds a point at its upper edge with the share of the row's count up to
  // there: counts of 2, 3 and 5 give 0.2, 0.5 and 1. Values between two edges are then
  // interpolated.
  for (std::size_t k = 0; k < row.m_aCells.size(); ++k) {
    running += row.m_aCells[k].m_nCount;
    curve.emplace_back(m_Secondary.m_afEdges[k + 1], static_cast<float>(static_cast<double>(running) / total));
  }
  return utilities::InterpolateOnCurve(curve, secondaryValue);
}

float CVizadivaStatisticsByTwoBins::GetPrimaryBinWidth() const { return BinWidth(m_Primary.m_afEdges); }
float CVizadivaStatisticsByTwoBins::GetSecondaryBinWidth() const { return BinWidth(m_Secondary.m_afEdges); }

}  // namespace aeolyx_engine_lib
