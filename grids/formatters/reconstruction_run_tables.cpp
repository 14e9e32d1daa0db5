/*
 * Holds three formatters for a gap-filling run over a workbook. The summary gives each destination
 * column a row with the shared before, after and change cells; the detailed table breaks one such
 * column down into its filling steps; the flows table counts what each source dataset gave to each
 * destination. The first two find their record through the dataset's results and then the column's
 * key, and ask the workbook for units and labels. They keep pointers to the workbook and results
 * rather than copies, so those must outlive them.
 */
#include "grids/formatters/reconstruction_run_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/analysis/statistics/gapfill/vizadiva_reconstruction_flows.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;

// The column's units text; empty for a column the workbook lacks.
QString GetDestinationUnits(const CWorkbook& workbook, const TriKey& key) {
  // The units come from the workbook and not from the results, so a column removed after the run
  // leaves its headings without units.
  const aeolyx_engine_lib::CDataColumn* column = workbook.GetDataColumn(key);
  return column != nullptr ? GetUnitsTextOrLabel(column->GetUnits().m_iUnits, column->GetUnits().m_sUnits) : QString();
}

QString StepHeadingWithUnits(const char* label, const QString& units) {
  const QString text = QString::fromLatin1(label);
  return units.isEmpty() ? text : text + QStringLiteral(" (") + units + QLatin1Char(')');
}

// The run's record of the key: in its dataset's results, the first with
// that key.
const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* FindRunRecord(
    const aeolyx_engine_lib::CWorkbookResultsReconstruction& results, const TriKey& key) {
  // Two lookups that can each fail: the run may have no results for the dataset, or the dataset
  // none for the key. Both end in null.
  const aeolyx_engine_lib::CModResultsReconstruction* dataset = results.FindModResults(key.m_sDatasetID);
  return dataset != nullptr ? dataset->FindDestinationColumn(key) : nullptr;
}

// The detailed table's groups: first column, last column, name, whether
// the name carries the units.
struct SStepGroup {
  // Both ends are inclusive and count from column 0, so they can go straight into a merged range.
  int m_iFirst;
  int m_iLast;
  const char* m_szName;
  bool m_bUnits;
};
// Together the groups cover columns 1 to 15 without a gap; column 0 stands outside them and has
// its own heading.
constexpr std::array<SStepGroup, 6> kStepGroups = {{
    {1, 2, "Inserted Time Steps", false},
    {3, 4, "Valid Time Steps", false},
    {5, 7, "Data Recovery Rate", false},
    {8, 11, "Mean", true},
    {12, 13, "Min", true},
    {14, 15, "Max", true},
}};
// Indexed by the table column itself, so the order must follow both kStepGroups and the cases of
// GetCellText. Column 0 gets its heading elsewhere, and its entry just keeps the positions in
// step.
constexpr std::array<const char*, 16> kStepSides = {
    "",       "Incremental", "Cumulative", "Before", "After",  "Before",   "After",  "Change",
    "Before", "Inserted",    "After",      "Change", "Before", "Inserted", "Before", "Inserted"};
constexpr int kStepFigureDecimals = 4;

QString StepRecoveryText(float rate) { return GetFixedNumberText(rate, 2) + QLatin1Char('%'); }

}  // namespace

// ---- Summary ----

CGridFormatterReconstructionResultsSummary::CGridFormatterReconstructionResultsSummary(
    const CWorkbook& workbook, const aeolyx_engine_lib::CWorkbookResultsReconstruction* results)
    : m_pWorkbook(&workbook), m_pResults(results) {
  for (const aeolyx_engine_lib::CDataset* dataset : workbook.GetDatasets(workbook.GetDatasetIDs(true))) {
    // The frame is tested first because a dataset may have none. Datasets with nothing to fill are
    // left out, so they do not disturb the alternation of shades that GetBackgroundColor takes
    // from this list.
    if (dataset->m_pDataFrame != nullptr && !dataset->m_pDataFrame->GetSpy().HasNothingToFill(true)) {
      m_asDatasetIDs.push_back(dataset->m_sDatasetID);
    }
  }
  // The dataset list is already filled at this point; without results there are no keys and the
  // units stay empty.
  if (m_pResults == nullptr) {
    return;
  }
  m_aDestinationKeys = m_pResults->GetDestinationColumnKeys();
  for (std::size_t i = 0; i < m_aDestinationKeys.size(); ++i) {
    const QString units = GetDestinationUnits(workbook, m_aDestinationKeys[i]);
    // The heading can name units when all destination columns share them. Units of m/s, m/s and %
    // clear the text at the third column. The first column is exempt, since it would differ from
    // the still empty text and clear it at once.
    if (i > 0 && units != m_sUnits) {
      m_sUnits.clear();
      break;
    }
    m_sUnits = units;
  }
}

const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn*
CGridFormatterReconstructionResultsSummary::FindRecord(int row) const {
  // A null result means an unknown row or no results; the shared cell functions turn it into blank
  // text or the fallback colour.
  if (m_pResults == nullptr || row < 0 || row >= GetNumberOfRows()) {
    return nullptr;
  }
  return FindRunRecord(*m_pResults, m_aDestinationKeys[static_cast<std::size_t>(row)]);
}

QString CGridFormatterReconstructionResultsSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -2 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    // Column -2 holds the dataset names and has no heading of its own.
    return col == -1 ? QStringLiteral("Data Column") : QString();
  }
  return GetFilledSummaryHeading(col, headingRow, m_sUnits);
}

QString CGridFormatterReconstructionResultsSummary::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows() || headingCol < 0 || headingCol > 1) {
    return {};
  }
  // Names are read from the workbook on each call, so a renamed column shows its present label.
  // Both headings are blank if the column has gone or belongs to no frame.
  const aeolyx_engine_lib::CDataColumn* column =
      m_pWorkbook->GetDataColumn(m_aDestinationKeys[static_cast<std::size_t>(row)]);
  const aeolyx_engine_lib::CDataFrame* frame = column != nullptr ? column->GetDataFrame() : nullptr;
  if (frame == nullptr) {
    return {};
  }
  if (headingCol == 1) {
    return utilities::ToCString(column->GetLabel(false));
  }
  const std::string& nickname = frame->GetMetadata().m_sNickname;
  // Heading column 0 shows the dataset, by its ID when it has no nickname.
  return utilities::ToCString(nickname.empty() ? frame->GetDatasetID() : nickname);
}

int CGridFormatterReconstructionResultsSummary::GetColumnWidth(int col) const {
  if (col == -2) {
    return 60;
  }
  if (col == -1) {
    return 90;
  }
  // The shared width function does not check its range, so other columns go to the base class.
  return col >= 0 && col < GetNumberOfColumns() ? GetFilledSummaryColumnWidth(col)
                                                : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterReconstructionResultsSummary::GetCellText(int col, int row) const {
  return GetFilledSummaryCellText(FindRecord(row), col);
}

QString CGridFormatterReconstructionResultsSummary::GetCellTooltip(int col, int /*row*/) const {
  return GetFilledSummaryTooltip(col);
}

int CGridFormatterReconstructionResultsSummary::GetAlignment(int col, int row) const {
  if (row < 0 || col == -2) {
    return 36;
  }
  return col == -1 ? 1 : 34;
}

void CGridFormatterReconstructionResultsSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  AddFilledSummaryGroupRanges(ranges);
  // Walks the rows in runs of neighbours from one dataset. Keys from datasets A, A and B give the
  // ranges {-2, 0, -2, 1} and {-2, 2, -2, 2}. A dataset whose rows are not adjacent would get one
  // range per run.
  for (int first = 0; first < GetNumberOfRows();) {
    const std::string& datasetID = m_aDestinationKeys[static_cast<std::size_t>(first)].m_sDatasetID;
    int last = first;
    // The bound is tested before the key is read, so the last run ends at the last row without
    // reading past it.
    while (last + 1 < GetNumberOfRows() &&
           m_aDestinationKeys[static_cast<std::size_t>(last + 1)].m_sDatasetID == datasetID) {
      ++last;
    }
    ranges.push_back({-2, first, -2, last});
    // Since last is at least first, each pass moves forward by one row or more and the loop ends.
    first = last + 1;
  }
}

platform::ColorRef CGridFormatterReconstructionResultsSummary::GetBackgroundColor(int col, int row) const {
  // Rows outside the table leave here, before the key below is indexed.
  if (row < 0 || row >= GetNumberOfRows()) {
    return platform::MakeColorRef(255, 255, 255);
  }
  // The usual colour is settled first and then shaded, so change cells keep the hue of their type
  // in a darker band.
  const platform::ColorRef color =
      GetFilledSummaryBackground(FindRecord(row), col, CGridFormatterBasic::GetBackgroundColor(col, row));
  const std::string& datasetID = m_aDestinationKeys[static_cast<std::size_t>(row)].m_sDatasetID;
  // A dataset that has nothing to fill counts as standing after the others.
  const auto position = std::find(m_asDatasetIDs.begin(), m_asDatasetIDs.end(), datasetID) - m_asDatasetIDs.begin();
  // The shade follows the dataset's place in the workbook's list and not the row number, so all
  // rows of one dataset match. Places 1, 3 and 5 are darker; with three datasets listed, one that
  // is not found counts as place 3 and is darkened.
  return position % 2 == 1 ? DarkenColor(color, 8) : color;
}

// ---- Detailed ----

CGridFormatterReconstructionResultsDetailed::CGridFormatterReconstructionResultsDetailed(
    const CWorkbook& workbook, const aeolyx_engine_lib::CWorkbookResultsReconstruction& results,
    const TriKey& destinationColumn)
    : m_pWorkbook(&workbook),
      m_kDestinationColumn(destinationColumn),
      m_sUnits(GetDestinationUnits(workbook, destinationColumn)) {
  // The steps are held by plain pointer, so the results must outlive the formatter and keep these
  // steps unchanged. Without a record the list stays empty.
  if (const auto* record = FindRunRecord(results, destinationColumn)) {
    m_apSteps = record->GetFillingMethodResults();
  }
}

bool CGridFormatterReconstructionResultsDetailed::IsColumnThere() const {
  // Asked anew on each call instead of being stored, so once the column leaves the workbook its
  // row headings and cells turn blank.
  return m_pWorkbook->GetDataColumn(m_kDestinationColumn) != nullptr;
}

QString CGridFormatterReconstructionResultsDetailed::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Source");
  }
  if (col == 0) {
    // The text is given for the upper heading row alone, because the merged range joins both rows
    // of this column.
    return headingRow == 0 ? QStringLiteral("R2") : QString();
  }
  if (headingRow == 1) {
    return QString::fromLatin1(kStepSides[static_cast<std::size_t>(col)]);
  }
  for (const SStepGroup& group : kStepGroups) {
    // The name belongs to the group's first column. Column 8 gives "Mean" with the units, while
    // columns 9 to 11 fall through to blank beneath the merged range.
    if (group.m_iFirst == col) {
      return group.m_bUnits ? StepHeadingWithUnits(group.m_szName, m_sUnits) : QString::fromLatin1(group.m_szName);
    }
  }
  return {};
}

QString CGridFormatterReconstructionResultsDetailed::GetRowHeadingText(int row, int headingCol) const {
  // The row is checked before it indexes the steps, and an entry may itself be null, which leaves
  // the row blank.
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows() || m_apSteps[static_cast<std::size_t>(row)] == nullptr ||
      !IsColumnThere()) {
    return {};
  }
  return utilities::ToCString(m_apSteps[static_cast<std::size_t>(row)]->GetDescription());
}

int CGridFormatterReconstructionResultsDetailed::GetColumnWidth(int col) const {
  if (col == -1) {
    return 190;
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  // The inserted counts and the recovery rates get the wider columns.
  return col == 1 || col == 2 || (col >= 5 && col <= 7) ? 70 : 60;
}

QString CGridFormatterReconstructionResultsDetailed::GetCellText(int col, int row) const {
  // These checks guard the step index below and also limit the default case of the switch to
  // column 15.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows() || !IsColumnThere()) {
    return {};
  }
  const aeolyx_engine_lib::SReconstructionResultsBase* step = m_apSteps[static_cast<std::size_t>(row)];
  if (step == nullptr) {
    return {};
  }
  const CStatsDataColumn& before = step->m_statsBefore;
  const CStatsDataColumn& inserted = step->m_statsInserted;
  const CStatsDataColumn& after = step->m_statsAfter;
  switch (col) {
    case 0: {
      // The number of pairs goes along with R2, so the text can depend on how many pairs it rests
      // on.
      const aeolyx_engine_lib::CRSquared r2 = step->GetRSquared();
      return GetPairsRSquaredText(r2.m_fRSquared, r2.m_iCount, 3);
    }
    case 1:
      return GetCountText(static_cast<std::uint64_t>(step->GetNumberOfInsertedTimeSteps()));
    case 2: {
      // Adds up the inserted steps from the first row to this one. Rows with 100, no step and 50
      // give 100, blank and 150: a missing step adds nothing but does not break the sum. The total
      // is signed and 64 bits wide until it becomes text.
      std::int64_t cumulative = 0;
      for (int i = 0; i <= row; ++i) {
        const auto* above = m_apSteps[static_cast<std::size_t>(i)];
        cumulative += above != nullptr ? above->GetNumberOfInsertedTimeSteps() : 0;
      }
      return GetCountText(static_cast<std::uint64_t>(cumulative));
    }
    case 3:
      return GetCountText(before.m_nCount);
    case 4:
      return GetCountText(after.m_nCount);
    case 5:
      return StepRecoveryText(before.GetDataRecoveryRate());
    case 6:
      return StepRecoveryText(after.GetDataRecoveryRate());
    case 7:
      // The change in percentage points, worked out from the unrounded rates, so it can differ in
      // the last digit from the two texts beside it.
      return StepRecoveryText(after.GetDataRecoveryRate() - before.GetDataRecoveryRate());
    case 8:
      return GetFixedNumberText(before.m_fMean, kStepFigureDecimals);
    case 9:
      // A step that inserted nothing has no mean of inserted values, so the cell is blank rather
      // than a number that looks measured.
      return inserted.m_nCount > 0 ? GetFixedNumberText(inserted.m_fMean, kStepFigureDecimals) : QString();
    case 10:
      return GetFixedNumberText(after.m_fMean, kStepFigureDecimals);
    case 11:
      return GetFixedNumberText(after.m_fMean - before.m_fMean, kStepFigureDecimals);
    case 12:
      return GetFixedNumberText(before.m_fMin, kStepFigureDecimals);
    case 13:
      return GetFixedNumberText(inserted.m_fMin, kStepFigureDecimals);
    case 14:
      return GetFixedNumberText(before.m_fMax, kStepFigureDecimals);
    default:
      return GetFixedNumberText(inserted.m_fMax, kStepFigureDecimals);
  }
}

int CGridFormatterReconstructionResultsDetailed::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterReconstructionResultsDetailed::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // R2 is the one heading joined downwards, across both heading rows; the groups below are joined
  // sideways in the upper row.
  ranges.push_back({0, -2, 0, -1});
  for (const SStepGroup& group : kStepGroups) {
    ranges.push_back({group.m_iFirst, -2, group.m_iLast, -2});
  }
}

// ---- Flows ----

CGridFormatterReconstructionFlows::CGridFormatterReconstructionFlows(
    const aeolyx_engine_lib::CVizadivaReconstructionFlows& flows)
    : m_pFlows(&flows) {
  for (const auto& entry : flows.m_mMatricesByType) {
    // The types are collected once, while the matrices are read from the unit on each call. The
    // unit must outlive the formatter and keep its set of types, or the lookup in GetCellText
    // throws.
    m_aiTypes.push_back(entry.first);
  }
  // Sorted so that the columns of a block stand in ascending order of type, whatever order the
  // container yields. Each block uses the same order.
  std::sort(m_aiTypes.begin(), m_aiTypes.end());
}

int CGridFormatterReconstructionFlows::GetNumberOfRows() const {
  // The total matrix sets the size of the table: its row count serves as the number of sources and
  // the number of destination blocks alike.
  return static_cast<int>(m_pFlows->m_TotalMatrix.GetRowCount());
}

// One block per destination: with a block width of 3 and 4 datasets there are 12 columns.
int CGridFormatterReconstructionFlows::GetNumberOfColumns() const { return GetBlockWidth() * GetNumberOfRows(); }

QString CGridFormatterReconstructionFlows::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 2 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Source Dataset");
  }
  if (headingRow == 0) {
    return QStringLiteral("Destination Dataset");
  }
  return headingRow == 2 && IsTotalColumn(col) ? QStringLiteral("Total") : QStringLiteral("INCOMPLETE");
}

QString CGridFormatterReconstructionFlows::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows() ? QStringLiteral("INCOMPLETE") : QString();
}

int CGridFormatterReconstructionFlows::GetColumnWidth(int col) const {
  if (col == -1) {
    return 200;
  }
  return IsTotalColumn(col) ? 70 : 65;
}

QString CGridFormatterReconstructionFlows::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The unit's matrices hold a destination per row and a source per
  // column; the table has a source per row and a destination per block.
  const auto destination = static_cast<std::size_t>(col / GetBlockWidth());
  const auto source = static_cast<std::size_t>(row);
  // With a block width of 3, column 7 is destination 2, position 1 in its block.
  const int position = col % GetBlockWidth();
  if (IsTotalColumn(col)) {
    // Bounded above by the row count alone, so the total matrix is taken to be square.
    return GetCountText(static_cast<std::uint64_t>(m_pFlows->m_TotalMatrix(destination, source)));
  }
  // Total columns have returned by now; the positions that remain must be valid indexes into the
  // list of types.
  const std::int32_t type = m_aiTypes[static_cast<std::size_t>(position)];
  const aeolyx_engine_lib::CIntMatrix& matrix = m_pFlows->m_mMatricesByType.at(type);
  // A type's matrix may be smaller than the total one; a pair of datasets beyond its edge shows 0
  // rather than being read out of bounds.
  if (type == 0 || destination >= matrix.GetRowCount() || source >= matrix.GetColumnCount()) {
    return GetCountText(0);
  }
  return GetCountText(static_cast<std::uint64_t>(matrix(destination, source)));
}

int CGridFormatterReconstructionFlows::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterReconstructionFlows::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Without columns the first range would run from 0 to -1, so the list is left empty.
  if (GetNumberOfColumns() == 0) {
    return;
  }
  ranges.push_back({0, -3, GetNumberOfColumns() - 1, -3});
  for (int block = 0; block < GetNumberOfRows(); ++block) {
    // Block 1 with a width of 3 gives {3, -2, 5, -2}. The row count is used as the number of
    // blocks, since each dataset is a source row and a destination block.
    ranges.push_back({GetBlockWidth() * block, -2, GetBlockWidth() * (block + 1) - 1, -2});
  }
}

platform::ColorRef CGridFormatterReconstructionFlows::GetBackgroundColor(int col, int /*row*/) const {
  return IsTotalColumn(col) ? m_crHighlight : m_crBackground;
}

}  // namespace ui
