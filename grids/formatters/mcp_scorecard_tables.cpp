/*
 * Formats the error statistics of tested MCP algorithms in two tables: a summary with a row per
 * metric and a column per algorithm, and a detailed one with a row per scenario followed by four
 * summary rows. Each table's PrepareData collects the statistics first, and the cell methods then
 * read those results, so it must run again after the adjustment changes. A statistic is addressed
 * by a code joined from bit parts: the quantity and the display in the table's key, and the metric
 * added per row or column group. Values that are missing or rest on no scenario become blank
 * cells.
 */
#include "grids/formatters/mcp_scorecard_tables.h"

#include <cmath>
#include <string>

#include "engine/analysis/mcp/mcp_error_statistics.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/mcp_algorithms/mcp_scorecard.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CStatsBasic;
using aeolyx_engine_lib::kMCPTestMissing;

// These are the metric parts of a statistic code, combined by OR with a table's key. The order
// must match kMetricNames, as one index is used for both.
constexpr std::int32_t kMetrics[] = {5, 6, 8};
constexpr const char* kMetricNames[] = {"MBE", "MAE", "DE"};
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kHeadingAlignment = 36;
constexpr platform::ColorRef kBestColor = platform::MakeColorRef(255, 255, 179);
constexpr platform::ColorRef kGroupGreen = platform::MakeColorRef(230, 240, 227);
constexpr int kSummaryDarkening = 10;
constexpr const char* kSummaryNames[] = {"Mean", "Min", "Max", "SD"};

QString WithUnits(const std::string& label, const std::string& units) {
  return QString::fromUtf8(label + " (" + units + ")");
}

// The value with the significant digits, empty for the missing value.
QString SignificantText(float value, int digits) {
  if (value == kMCPTestMissing) {
    return {};
  }
  // The decimals follow from the magnitude, so a negative value gets as many digits as a positive
  // one, while its sign stays in the printed number.
  return GetFixedNumberText(value, ::utilities::GetDecimalPlacesForSignificantDigits(std::fabs(value), digits));
}

// The cases must stay in the order of kSummaryNames, since the row heading and the cell use the
// same index; the default is the last name, SD.
float SummaryOf(const CStatsBasic& stats, int summary) {
  switch (summary) {
    case 0:
      return stats.m_fMean;
    case 1:
      return stats.m_fMin;
    case 2:
      return stats.m_fMax;
    default:
      return stats.m_fSD;
  }
}

std::string QuantityWord(std::int32_t key) {
  return aeolyx_engine_lib::GetQuantityKey(key) == aeolyx_engine_lib::kSpeedQuantityKey ? "Speed" : "Power";
}

}  // namespace

CGridFormatterMCPScorecardSummary::CGridFormatterMCPScorecardSummary(aeolyx_engine_lib::CLongTermAdjustment* adjustment,
                                                                     std::int32_t quantity, std::int32_t display,
                                                                     bool meanOf)
    : m_pAdjustment(adjustment), m_iKey(quantity | display), m_bMeanOf(meanOf) {}

// Both tables are reset before the null check, so without an adjustment the metrics have no values
// and no best column.
void CGridFormatterMCPScorecardSummary::PrepareData() {
  m_aaStats.assign(std::size(kMetrics), {});
  m_aBest.assign(std::size(kMetrics), -1);
  if (m_pAdjustment == nullptr) {
    return;
  }
  for (std::size_t r = 0; r < std::size(kMetrics); ++r) {
    std::vector<CStatsBasic>& row = m_aaStats[r];
    aeolyx_engine_lib::FillTestStatisticTable(*m_pAdjustment, m_iKey | kMetrics[r], row);
    // An algorithm without a value is never the best: it was not tested.
    float best = 0.0f;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i].m_nCount == 0) {
        continue;
      }
      const float magnitude = std::fabs(row[i].m_fMean);
      // An index below 0 means no candidate yet, which is why the starting 0 of best is not
      // compared. The smallest magnitude wins and a tie keeps the earlier column: means of -0.2,
      // 0.1 and -0.1 choose index 1.
      if (m_aBest[r] < 0 || magnitude < best) {
        m_aBest[r] = static_cast<int>(i);
        best = magnitude;
      }
    }
  }
}

int CGridFormatterMCPScorecardSummary::GetNumberOfColumns() const {
  return m_pAdjustment != nullptr ? static_cast<int>(m_pAdjustment->m_apSpeedAlgorithms.size()) : 0;
}

QString CGridFormatterMCPScorecardSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return headingRow == 1 ? QStringLiteral("Metric") : QString();
  }
  if (headingRow == 0) {
    return col == 0 ? QStringLiteral("Algorithm") : QString();
  }
  // A slot in the algorithm list may be null; its column stays but has no heading.
  if (col >= GetNumberOfColumns() || m_pAdjustment->m_apSpeedAlgorithms[static_cast<std::size_t>(col)] == nullptr) {
    return {};
  }
  return QString::fromUtf8(m_pAdjustment->m_apSpeedAlgorithms[static_cast<std::size_t>(col)]->GetAbbreviation());
}

QString CGridFormatterMCPScorecardSummary::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The full code yields both the quantity word and the units, so the two parts of the label
  // agree.
  const std::int32_t code = m_iKey | kMetrics[row];
  return WithUnits(std::string(m_bMeanOf ? "Mean of " : "") + kMetricNames[row] + " in " + QuantityWord(code),
                   aeolyx_engine_lib::GetMCPTestStatisticUnits(code));
}

int CGridFormatterMCPScorecardSummary::GetAlignment(int col, int row) const {
  if (row < 0) {
    return kHeadingAlignment;
  }
  return col < 0 ? kLeft : kRight;
}

void CGridFormatterMCPScorecardSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // With no columns the range would end at column -1, in the row headings, so none is added.
  if (GetNumberOfColumns() > 0) {
    ranges.push_back({0, -2, GetNumberOfColumns() - 1, -2});
  }
}

QString CGridFormatterMCPScorecardSummary::GetCellText(int col, int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_aaStats.size() || col < 0 ||
      static_cast<std::size_t>(col) >= m_aaStats[static_cast<std::size_t>(row)].size()) {
    return {};
  }
  const CStatsBasic& stats = m_aaStats[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  return stats.m_nCount == 0 ? QString() : SignificantText(stats.m_fMean, 3);
}

platform::ColorRef CGridFormatterMCPScorecardSummary::GetBackgroundColor(int col, int row) const {
  // The check for col >= 0 matters: a row without a best holds -1, which would otherwise match the
  // row heading column and colour it.
  if (col >= 0 && row >= 0 && static_cast<std::size_t>(row) < m_aBest.size() &&
      m_aBest[static_cast<std::size_t>(row)] == col) {
    return kBestColor;
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

// The key holds the display and the quantity; GetQuantityKey later takes the quantity back out of
// it, and the metric is added where a statistic is looked up.
CGridFormatterMCPTestResults::CGridFormatterMCPTestResults(const aeolyx_engine_lib::CMCPPerformanceTestInputs& inputs,
                                                           aeolyx_engine_lib::CLongTermAdjustment* adjustment,
                                                           bool speed, bool absolute)
    : m_inputs(inputs),
      m_pAdjustment(adjustment),
      m_bSpeed(speed),
      m_bAbsolute(absolute),
      m_iKey((absolute ? 0x500 : 0x600) |
             (speed ? aeolyx_engine_lib::kSpeedQuantityKey : aeolyx_engine_lib::kPowerQuantityKey)) {}

// Everything is cleared before the early returns, so a null adjustment or one without tested
// algorithms leaves no scenarios and therefore no rows.
void CGridFormatterMCPTestResults::PrepareData() {
  m_aTested.clear();
  m_nScenarios = 0;
  m_aaGroups.assign(4, {});
  if (m_pAdjustment == nullptr) {
    return;
  }
  m_aTested = aeolyx_engine_lib::GetTestedAlgorithmIndices(*m_pAdjustment);
  if (m_aTested.empty()) {
    return;
  }
  // The first tested algorithm sets the number of scenario rows for the whole table. The unchecked
  // access relies on the tested indices naming algorithms that have results.
  m_nScenarios =
      static_cast<int>(m_pAdjustment->m_apSpeedAlgorithms[m_aTested.front()]->GetTestResults()->m_aResults.size());
  const std::int32_t quantity = aeolyx_engine_lib::GetQuantityKey(m_iKey);
  m_trueMean = aeolyx_engine_lib::MakeTrueMeanStats(*m_pAdjustment, quantity);
  // Group 0 holds the predicted means and groups 1 to 3 the metrics, hence the g - 1. Within a
  // group the entries follow the order of m_aTested, which the column arithmetic below depends on.
  for (const std::size_t u : m_aTested) {
    m_aaGroups[0].push_back(aeolyx_engine_lib::MakePredictedMeanStats(*m_pAdjustment, u, quantity));
    for (std::size_t g = 1; g < 4; ++g) {
      m_aaGroups[g].push_back(aeolyx_engine_lib::MakeTestStatisticStats(*m_pAdjustment, u, m_iKey | kMetrics[g - 1]));
    }
  }
}

int CGridFormatterMCPTestResults::GetNumberOfColumns() const { return kFixedColumns + 4 * GetTestedCount(); }

// The extra four rows are the summaries named in kSummaryNames; without scenarios they are dropped
// as well.
int CGridFormatterMCPTestResults::GetNumberOfRows() const { return m_nScenarios > 0 ? m_nScenarios + 4 : 0; }

QString CGridFormatterMCPTestResults::GetColumnHeadingText(int col, int headingRow) const {
  const std::string quantityUnits = aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(aeolyx_engine_lib::ToCode(
      m_bSpeed ? aeolyx_engine_lib::EUnit::METRES_PER_SECOND : aeolyx_engine_lib::EUnit::KILOWATTS));
  if (col < kFixedColumns) {
    static const char* const kTop[] = {"Training Period", "", "Testing Period", "", ""};
    // There are four names for five fixed columns: column 4 takes its heading from WithUnits below
    // and must not index this array.
    static const char* const kBottom[] = {"Segments", "Time Steps", "Segments", "Time Steps"};
    if (col < 0) {
      return QString::fromUtf8(headingRow == 0 ? "Test" : "Scenario");
    }
    if (headingRow == 0) {
      return QString::fromUtf8(kTop[col]);
    }
    return col == 4 ? WithUnits("True Target Mean", quantityUnits) : QString::fromUtf8(kBottom[col]);
  }
  const int m = GetTestedCount();
  if (m == 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  // The columns run group by group, with one column per tested algorithm in each. With 3 tested
  // algorithms, the column 7 places after the fixed ones is group 2, algorithm 1.
  const int group = (col - kFixedColumns) / m;
  const int k = (col - kFixedColumns) % m;
  if (headingRow == 1) {
    return QString::fromUtf8(
        m_pAdjustment->m_apSpeedAlgorithms[m_aTested[static_cast<std::size_t>(k)]]->GetAbbreviation());
  }
  // The group title is given for the first column of the group, and GetMergedCells stretches it
  // over the others.
  if (k != 0) {
    return {};
  }
  if (group == 0) {
    return WithUnits("Predicted Target Mean in Testing Period", quantityUnits);
  }
  const std::int32_t code = m_iKey | kMetrics[group - 1];
  // Relative errors carry an r before the name, except in the last metric group, which has the
  // same name in both displays.
  const std::string relative = m_bAbsolute || group == 3 ? "" : "r";
  return WithUnits(relative + kMetricNames[group - 1] + " in Testing Period",
                   aeolyx_engine_lib::GetMCPTestStatisticUnits(code));
}

QString CGridFormatterMCPTestResults::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0) {
    return {};
  }
  if (row < GetScenarioCount()) {
    return GetRowNumberText(row);
  }
  const int summary = row - GetScenarioCount();
  return summary < 4 ? QString::fromUtf8(kSummaryNames[summary]) : QString();
}

int CGridFormatterMCPTestResults::GetColumnWidth(int col) const {
  if (col < 0) {
    return 60;
  }
  if (col < 4) {
    return 58;
  }
  if (col == 4) {
    return 125;
  }
  // A group shares a width of 250 among its algorithms, but no column goes below 50: 3 algorithms
  // get 83 each, 6 get 50 instead of 41. The inner maximum avoids a division by zero when nothing
  // was tested.
  return std::max(50, 250 / std::max(GetTestedCount(), 1));
}

int CGridFormatterMCPTestResults::GetAlignment(int col, int row) const {
  if (row < 0) {
    return kHeadingAlignment;
  }
  // In the row headings the scenario numbers are aligned right and the summary names left.
  return col < 0 && row >= GetScenarioCount() ? kLeft : kRight;
}

void CGridFormatterMCPTestResults::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, 1, -2});
  ranges.push_back({2, -2, 4, -2});
  const int m = GetTestedCount();
  // Without tested algorithms a group would end before its first column, so no group is merged.
  for (int g = 0; m > 0 && g < 4; ++g) {
    const int first = kFixedColumns + g * m;
    ranges.push_back({first, -2, first + m - 1, -2});
  }
}

QString CGridFormatterMCPTestResults::GetCellText(int col, int row) const {
  // The helpers below rely on this check: rows exist only after PrepareData has found a tested
  // algorithm, so m_aTested is not empty and the divisions by the tested count are not by zero.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return row < GetScenarioCount() ? GetScenarioCell(col, row) : GetSummaryCell(col, row);
}

QString CGridFormatterMCPTestResults::GetScenarioCell(int col, int row) const {
  const auto scenario = static_cast<std::size_t>(row);
  if (col < 4) {
    // The periods come from the inputs but the row count from the results, so a row beyond the
    // input scenarios leaves these four cells blank.
    if (scenario >= m_inputs.m_aScenarios.size()) {
      return {};
    }
    const aeolyx_engine_lib::CMCPPerformanceTestScenario& periods = m_inputs.m_aScenarios[scenario];
    // Columns 0 and 1 describe the training period, 2 and 3 the testing period; in each pair the
    // even column counts segments and the odd one time steps.
    const aeolyx_engine_lib::CSegmentChain& chain = col < 2 ? periods.m_trainingPeriod : periods.m_testPeriod;
    return col % 2 == 0 ? GetCountText(chain.GetSegmentCount())
                        : GetCountText(static_cast<std::uint64_t>(chain.GetNumberOfTimeSteps()));
  }
  const std::int32_t quantity = aeolyx_engine_lib::GetQuantityKey(m_iKey);
  if (col == 4) {
    // The true mean is shown once per scenario and is read from the first tested algorithm, so it
    // is blank if that algorithm did not complete the scenario, even when another did.
    const aeolyx_engine_lib::CMCPAlgorithmTestResults& results =
        m_pAdjustment->m_apSpeedAlgorithms[m_aTested.front()]->GetTestResults()->m_aResults[scenario];
    return results.m_bCompleted ? SignificantText(results.m_statistics.GetTargetTrueMean(quantity), 4) : QString();
  }
  const int m = GetTestedCount();
  const std::size_t u = m_aTested[static_cast<std::size_t>((col - kFixedColumns) % m)];
  const int group = (col - kFixedColumns) / m;
  const float value =
      group == 0 ? aeolyx_engine_lib::GetTestPredictedMean(*m_pAdjustment, scenario, u, quantity)
                 : aeolyx_engine_lib::GetTestStatistic(*m_pAdjustment, scenario, u, m_iKey | kMetrics[group - 1]);
  return SignificantText(value, 4);
}

// Returns null for the four period columns, which have no summary. Other pointers refer to this
// table's own data and hold until the next PrepareData.
const CStatsBasic* CGridFormatterMCPTestResults::GetSummaryStats(int col) const {
  if (col == 4) {
    return &m_trueMean;
  }
  if (col < kFixedColumns) {
    return nullptr;
  }
  const int m = GetTestedCount();
  return &m_aaGroups[static_cast<std::size_t>((col - kFixedColumns) / m)]
                    [static_cast<std::size_t>((col - kFixedColumns) % m)];
}

// A statistic over no scenario is no value.
QString CGridFormatterMCPTestResults::GetSummaryCell(int col, int row) const {
  const CStatsBasic* stats = GetSummaryStats(col);
  if (stats == nullptr || stats->m_nCount == 0) {
    return {};
  }
  // Taking off the scenario count turns the row into the summary index: with 10 scenarios, row 12
  // is index 2, the maximum.
  return SignificantText(SummaryOf(*stats, row - GetScenarioCount()), 4);
}

platform::ColorRef CGridFormatterMCPTestResults::GetBackgroundColor(int col, int row) const {
  // The period columns keep the plain background even in the summary rows, where their cells are
  // blank.
  if (col >= 0 && col < 4) {
    return m_crBackground;
  }
  const int m = GetTestedCount();
  // Group -1 stands for the true mean, the row headings and a table without tested algorithms.
  // Groups 0 and 2 are green and the others plain, so neighbouring groups can be told apart; the
  // summary rows darken either colour.
  const int group = col > 4 && m > 0 ? (col - kFixedColumns) / m : -1;
  const platform::ColorRef color = group == 0 || group == 2 ? kGroupGreen : m_crBackground;
  return row >= GetScenarioCount() ? DarkenColor(color, kSummaryDarkening) : color;
}

}  // namespace ui
