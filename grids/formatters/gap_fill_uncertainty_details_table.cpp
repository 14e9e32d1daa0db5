/*
 * Lays out the single tests of one column as rows, followed by summary rows, with three fixed
 * columns and then a block of eight for each mechanism. The constructor stores the units,
 * decimals, fold count and test count, and these fix the table's shape; the figures themselves are
 * looked up in the outputs on each request. GetCellText sends a row below the test count to
 * GetTestCellText and the rest to GetSummaryCellText. GroupOf splits a column number into
 * mechanism and offset, and texts, widths, alignment and colours rely on that split.
 */
#include "grids/formatters/gap_fill_uncertainty_details_table.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/gap_fill_uncertainty_tables_common.h"

namespace ui {
namespace {

using TOutputs = aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs;
using TColumn = TOutputs::CColumnOutputs;
using DetailsTable = CGridFormatterReconstructionUncertaintyTestResultsColumnDetails;

constexpr int kRelativeDecimals = 3;
constexpr int kMarkedDarker = 24;
constexpr int kAlternateGroupDarker = 6;
// These three count from the first row after the tests, so with 10 tests they are table rows 10,
// 11 and 12.
constexpr int kMeanRow = 0;
constexpr int kRMSERow = 1;
constexpr int kRelativeRMSERow = 2;

// Finds the dataset first, then the column within it, and returns null if either index is
// negative. The pointer refers into the outputs and the caller does not own it.
const TColumn* FindColumn(const TOutputs& outputs, const std::string& datasetID, const std::string& columnID) {
  const std::int64_t dataset = outputs.FindDatasetIndex(datasetID);
  if (dataset < 0) {
    return nullptr;
  }
  const TOutputs::CDatasetOutputs& columns = outputs.m_aDatasets[static_cast<std::size_t>(dataset)];
  const std::int64_t column = columns.FindColumnIndex(columnID);
  return column < 0 ? nullptr : &columns.m_aColumns[static_cast<std::size_t>(column)];
}

// The group's mechanism and the column's place in it; -1 before the groups.
std::pair<int, int> GroupOf(int col) {
  if (col < DetailsTable::kFixedColumns) {
    return {-1, col};
  }
  // Column 15 gives (15 - 3) / 8 = 1 and (15 - 3) % 8 = 4: mechanism 1, offset 4, its MBE_TS
  // column.
  return {(col - DetailsTable::kFixedColumns) / DetailsTable::kColumnsPerMechanism,
          (col - DetailsTable::kFixedColumns) % DetailsTable::kColumnsPerMechanism};
}

// Marks the similarity error among the fixed columns and the bias in each mechanism's block, the
// columns that carry the overall errors in the summary rows.
bool IsMarked(int col) {
  const auto [group, offset] = GroupOf(col);
  return group < 0 ? col == 2 : offset == 4;
}

// Negative counts are raised to 0 first, as the cast to unsigned would turn them into huge
// numbers.
QString Count(std::int64_t value) { return GetCountText(static_cast<std::uint64_t>(std::max<std::int64_t>(0, value))); }

}  // namespace

DetailsTable::CGridFormatterReconstructionUncertaintyTestResultsColumnDetails(const TOutputs& outputs, std::string datasetID,
                                                                        std::string columnID)
    : m_pOutputs(&outputs), m_sDatasetID(std::move(datasetID)), m_sColumnID(std::move(columnID)) {
  const TColumn* column = FindColumn(outputs, m_sDatasetID, m_sColumnID);
  if (column == nullptr) {
    // An unknown dataset or column keeps the defaults, so m_nTests stays 0 and the table has no
    // rows.
    return;
  }
  m_sUnits = QString::fromStdString(column->m_sUnitsText);
  // The decimals the user prefers for the column's kind, else three
  // significant digits of its true values.
  m_iDecimals = column->m_iPreferredUnits >= 0
                    ? column->m_iPreferredUnits
                    : utilities::GetDecimalPlacesForSignificantDigits(column->GetMeanTrueMean(0), 3);
  // Without folds the tests cannot be placed by iteration and fold.
  m_nFolds = outputs.m_nFolds;
  // A nonzero test count therefore implies a positive fold count, which the divisions by m_nFolds
  // in the row headings, test cells and merges depend on.
  m_nTests = m_nFolds > 0 ? static_cast<std::int64_t>(column->m_aSingleTests.size()) : 0;
  m_bHorizontalSpeed = column->m_kType.m_iType == ToCode(aeolyx_engine_lib::EMeasurementType::HWS);
}

int DetailsTable::GetNumberOfRows() const {
  if (m_nTests == 0) {
    return 0;
  }
  // Ten tests give 12 rows, or 13 for a horizontal wind speed, which adds the relative error row.
  return static_cast<int>(m_nTests) + 2 + (m_bHorizontalSpeed ? 1 : 0);
}

QString DetailsTable::WithUnits(const char* label) const { return uncertainty_tables::LabelWithUnits(label, m_sUnits); }

QString DetailsTable::Number(float value) const { return GetFixedNumberText(value, m_iDecimals); }

QString DetailsTable::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 2) {
    return {};
  }
  if (col < 0) {
    return col == -1 && headingRow == 2 ? QStringLiteral("Iteration/Fold") : QString();
  }
  if (col >= GetNumberOfColumns()) {
    return {};
  }
  const auto [group, offset] = GroupOf(col);
  if (group < 0) {
    // Indexed by column first, then by heading row. The empty strings are either covered by a
    // merged cell or left blank.
    static constexpr std::array<std::array<const char*, 3>, 3> kFixed = {{
        {"Similarity Assumption", "Training Dataset", "Time Steps"},
        {"", "", "Mean"},
        {"", "Error", ""},
    }};
    const char* text = kFixed[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)];
    const bool withUnits = (col == 1 && headingRow == 2) || (col == 2 && headingRow == 1);
    return withUnits ? WithUnits(text) : QString::fromLatin1(text);
  }
  if (headingRow == 0) {
    // The name is given at offset 0 alone; GetMergedCells stretches that cell over the block's
    // eight columns.
    return offset == 0 ? uncertainty_tables::MechanismName(group) : QString();
  }
  if (headingRow == 1) {
    switch (offset) {
      case 0:
        return QStringLiteral("Reconstructed");
      case 2:
        return WithUnits("Mean");
      case 4:
        return QStringLiteral("Error Metrics");
      default:
        return {};
    }
  }
  switch (offset) {
    case 0:
      return QStringLiteral("Segments");
    case 1:
      return QStringLiteral("Time Steps");
    case 2:
      return QStringLiteral("True");
    case 3:
      return QStringLiteral("Reconstructed");
    case 4:
      return WithUnits("MBE_TS");
    case 5:
      return uncertainty_tables::LabelWithUnits("rMBE_TS", QStringLiteral("%"));
    case 6:
      return WithUnits("RMSE_TS");
    default:
      return uncertainty_tables::LabelWithUnits("rRMSE_TS", QStringLiteral("%"));
  }
}

QString DetailsTable::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row < m_nTests) {
    // Tests run fold by fold within an iteration. With 5 folds, row 7 has 7 / 5 = 1 and 7 % 5 = 2,
    // shown counted from one as iteration 2, fold 3.
    const std::int64_t value = headingCol == 0 ? row / m_nFolds : row % m_nFolds;
    return headingCol == 0 || headingCol == 1 ? Count(value + 1) : QString();
  }
  if (headingCol != 0) {
    return {};
  }
  const std::int64_t summary = row - m_nTests;
  return summary == kMeanRow ? QStringLiteral("Mean") : summary == kRMSERow ? QStringLiteral("Std. Dev.") : QString();
}

int DetailsTable::GetColumnWidth(int col) const {
  if (col < 0) {
    return 50;
  }
  if (col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  const auto [group, offset] = GroupOf(col);
  if (group < 0) {
    return col == 0 ? 64 : 75;
  }
  static constexpr std::array<int, 8> kWidths = {60, 64, 58, 80, 85, 85, 85, 85};
  // The relative figures are shown for wind speeds only.
  if ((offset == 5 || offset == 7) && !m_bHorizontalSpeed) {
    // Width 0 hides rMBE_TS and rRMSE_TS without removing them, so the column numbers stay the
    // same for each kind of data.
    return 0;
  }
  return kWidths[static_cast<std::size_t>(offset)];
}

// Expects a test below m_nTests, as GetCellText ensures. The row is matched by iteration and fold
// and not by position in the list, so the order in which tests were stored does not matter.
QString DetailsTable::GetTestCellText(int col, int test) const {
  const TColumn* column = FindColumn(*m_pOutputs, m_sDatasetID, m_sColumnID);
  if (column == nullptr) {
    return {};
  }
  const std::int64_t iteration = test / m_nFolds;
  const std::int64_t fold = test % m_nFolds;
  const auto entry = std::find_if(column->m_aSingleTests.begin(), column->m_aSingleTests.end(),
                                  [&](const TOutputs::SSingleTestEntry& candidate) {
                                    return candidate.m_iIteration == iteration && candidate.m_iFold == fold;
                                  });
  // A run stopped while tests finished out of order leaves the row empty.
  if (entry == column->m_aSingleTests.end()) {
    return {};
  }
  const TOutputs::CColumnOutputsSingleTest& record = entry->m_test;
  const bool hasTraining = record.m_statsTraining.m_nCount > 0;
  const auto [group, offset] = GroupOf(col);
  if (group < 0) {
    switch (col) {
      case 0:
        return GetCountText(record.m_statsTraining.m_nCount);
      case 1:
        return hasTraining ? Number(record.m_statsTraining.m_fMean) : QString();
      default: {
        // The similarity error needs both sides: training data and a valid subdivision 0 with time
        // steps. Otherwise the cell is blank, not zero.
        const auto& all = record.m_aSubdivisions[0];
        return all.m_bValid && all.m_nTimeSteps > 0 && hasTraining ? Number(record.m_fSimilarityError) : QString();
      }
    }
  }
  const TOutputs::CColumnOutputsSingleTestSubdivision& mechanism =
      record.m_aSubdivisions[static_cast<std::size_t>(group)];
  if (offset == 0) {
    return Count(mechanism.m_nSegments);
  }
  if (offset == 1) {
    return Count(mechanism.m_nTimeSteps);
  }
  // Segments and time steps are shown even when they are 0; means and errors over no steps are
  // left blank.
  if (mechanism.m_nTimeSteps == 0) {
    return {};
  }
  const float trueMean = mechanism.m_statsTrue.m_fMean;
  const float bias = mechanism.m_statsError.m_fMean;
  switch (offset) {
    case 2:
      return Number(trueMean);
    case 3:
      return Number(mechanism.m_statsReconstructed.m_fMean);
    case 4:
      return Number(bias);
    case 5:
      // A bias of 0.2 on a true mean of 8.0 gives 0.2 * 100 / 8.0 = 2.5 percent. A true mean of
      // zero or less gives 0, which also avoids dividing by zero.
      return GetFixedNumberText(trueMean > 0.0f ? bias * 100.0f / trueMean : 0.0f, kRelativeDecimals);
    case 6:
      return Number(mechanism.m_fRMSE);
    default:
      return GetFixedNumberText(mechanism.m_fRelativeRMSE, kRelativeDecimals);
  }
}

// Takes a row counted from the first summary row. The mean row fills most columns, while the two
// error rows hold a label cell and, in the marked column, its value.
QString DetailsTable::GetSummaryCellText(int col, int summaryRow) const {
  const TColumn* column = FindColumn(*m_pOutputs, m_sDatasetID, m_sColumnID);
  if (column == nullptr) {
    return {};
  }
  const auto [group, offset] = GroupOf(col);
  const bool relative = summaryRow == kRelativeRMSERow;
  if (group < 0) {
    if (summaryRow == kMeanRow) {
      return col == 0   ? Count(column->GetMeanTrainingCount())
             : col == 1 ? Number(column->GetMeanTrainingMean())
                        : Number(column->GetMeanSimilarityError());
    }
    // The label sits in column 0 and is merged over column 1, leaving column 2 for the value it
    // names.
    if (col == 0) {
      return relative ? uncertainty_tables::LabelWithUnits("rRMSE_overall", QStringLiteral("%"))
                      : WithUnits("RMSE_overall");
    }
    if (col == 2) {
      return relative ? GetFixedNumberText(column->GetRelativeRMSOfSimilarityError(), kRelativeDecimals)
                      : Number(column->GetRMSOfSimilarityError());
    }
    return {};
  }
  const auto m = static_cast<std::size_t>(group);
  // A mechanism without a valid test leaves its whole summary block blank, including the error
  // labels.
  if (!column->HasValidTest(m)) {
    return {};
  }
  if (summaryRow == kMeanRow) {
    switch (offset) {
      case 1:
        return Count(column->GetMeanTimeSteps(m));
      case 2:
        return Number(column->GetMeanTrueMean(m));
      case 3:
        return Number(column->GetMeanReconstructedMean(m));
      case 4:
        return Number(column->GetMeanBias(m));
      case 5:
        return GetFixedNumberText(column->GetMeanRelativeBias(m), kRelativeDecimals);
      case 6:
        return Number(column->GetMeanRMSE(m));
      case 7:
        return GetFixedNumberText(column->GetMeanRelativeRMSE(m), kRelativeDecimals);
      default:
        return {};
    }
  }
  // Offset 2 holds the label, merged over offset 3, and the overall error follows at offset 4.
  if (offset == 2) {
    return relative ? uncertainty_tables::LabelWithUnits("rRMSE_overall", QStringLiteral("%"))
                    : WithUnits("RMSE_overall");
  }
  if (offset == 4) {
    return relative ? Number(column->GetRelativeRMSOfBias(m)) : Number(column->GetRMSOfBias(m));
  }
  return {};
}

QString DetailsTable::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return row < m_nTests ? GetTestCellText(col, row) : GetSummaryCellText(col, row - static_cast<int>(m_nTests));
}

int DetailsTable::GetAlignment(int col, int row) const {
  const int summary = row - static_cast<int>(m_nTests);
  if (row >= 0 && summary == kMeanRow && col == -1) {
    return 1;
  }
  if (row >= 0 && (summary == kRMSERow || summary == kRelativeRMSERow) && col >= 0) {
    const auto [group, offset] = GroupOf(col);
    // These are the cells with the overall error labels, so they are aligned apart from the
    // numbers around them.
    if ((group < 0 && col == 0) || (group >= 0 && offset == 2)) {
      return 1;
    }
  }
  return col < 0 || row < 0 ? 36 : 34;
}

void DetailsTable::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The assignment discards what the caller's vector held. With three heading rows, -3 is the top
  // one and -1 the lowest.
  ranges = {{0, -3, 2, -3}, {0, -2, 1, -2}, {2, -2, 2, -1}};
  const int tests = static_cast<int>(m_nTests);
  const int rows = GetNumberOfRows();
  std::vector<int> labelRows;
  for (const int summary : {kRMSERow, kRelativeRMSERow}) {
    // The relative row exists for horizontal wind speeds only, so its index is checked against the
    // row count before anything is merged there.
    if (tests + summary < rows) {
      labelRows.push_back(tests + summary);
    }
  }
  for (const int row : labelRows) {
    ranges.push_back({0, row, 1, row});
  }
  for (int group = 0; group < kMechanisms; ++group) {
    // Mechanism 1 starts at column 3 + 8 * 1 = 11 and its block ends at column 18.
    const int c = kFixedColumns + kColumnsPerMechanism * group;
    ranges.push_back({c, -3, c + 7, -3});
    ranges.push_back({c, -2, c + 1, -2});
    ranges.push_back({c + 2, -2, c + 3, -2});
    ranges.push_back({c + 4, -2, c + 7, -2});
    for (const int row : labelRows) {
      ranges.push_back({c + 2, row, c + 3, row});
    }
  }
  // Without tests the fold count may be 0, so leave before dividing by it.
  if (tests == 0) {
    return;
  }
  const int folds = static_cast<int>(m_nFolds);
  for (int k = 0; k < tests / folds; ++k) {
    // Joins the iteration number, heading column -2, over its folds: 10 tests in 5 folds give rows
    // 0 to 4 and 5 to 9.
    ranges.push_back({-2, folds * k, -2, std::min(folds * (k + 1), tests) - 1});
  }
  for (int row = tests; row < rows; ++row) {
    // Summary rows have no fold number, so their heading spans both heading columns.
    ranges.push_back({-2, row, -1, row});
  }
}

platform::ColorRef DetailsTable::GetBackgroundColor(int col, int row) const {
  if (col < 0 || row < 0 || row >= GetNumberOfRows() || col >= GetNumberOfColumns()) {
    return m_crBackground;
  }
  const TColumn* column = FindColumn(*m_pOutputs, m_sDatasetID, m_sColumnID);
  const platform::ColorRef own = column != nullptr ? column->m_nColour : m_crBackground;
  const int summary = row - static_cast<int>(m_nTests);
  const bool marked = IsMarked(col);
  // Test rows keep this background. The mean row takes the column's own colour throughout, the
  // error rows only in marked columns.
  platform::ColorRef color = m_crBackground;
  if (summary == kMeanRow) {
    color = marked ? DarkenColor(own, kMarkedDarker) : own;
  } else if (summary == kRMSERow) {
    color = marked ? DarkenColor(own, kMarkedDarker) : m_crBackground;
  } else if (summary == kRelativeRMSERow) {
    color = marked ? own : m_crBackground;
  }
  const int group = GroupOf(col).first;
  // Mechanisms 0, 2 and 4 are shaded a little on top of the colour chosen above, so neighbouring
  // blocks stay distinct. The fixed columns, group -1, are not.
  return group == 0 || group == 2 || group == 4 ? DarkenColor(color, kAlternateGroupDarker) : color;
}

}  // namespace ui
