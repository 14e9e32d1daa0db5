/*
 * Shows one row for each results summary, in three variants that differ in the list of summaries
 * they read and in how a row is named. Leading name columns and a column of test counts come
 * before FirstFigureColumn(); after it come groups of three figures, the similarity assumption
 * first and then the mechanisms. Headings, widths and cell texts subtract that first column and
 * split the rest by kFiguresPerGroup into group and figure. The summaries are held by pointer, so
 * the vector must outlive the table.
 */
#include "grids/formatters/gap_fill_uncertainty_summary_tables.h"

#include <array>

#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/gap_fill_uncertainty_tables_common.h"

namespace ui {
namespace {

using SummaryTable = CGridFormatterReconstructionUncertaintyTestResultsSummary;

// Together with the similarity assumption this makes 6 groups, or 18 figure columns.
constexpr int kMechanisms = 5;
// Time steps, bias and uncertainty of the similarity assumption, then of
// each mechanism.
constexpr int kFiguresPerGroup = 3;
constexpr int kAllMechanismsDarker = 8;
// Without a preferred number of decimals for the column's kind.
constexpr int kDefaultDecimals = 3;

QString KindText(const aeolyx_engine_lib::STypeSubtypeKey& key) {
  return QString::fromStdString(aeolyx_engine_lib::GetDomainPreferences().GetColumnTypeKeyText(key, true, 1));
}

}  // namespace

SummaryTable::CGridFormatterReconstructionUncertaintyTestResultsSummary(const std::vector<TOutputs::CResultsSummary>& summaries,
                                                                 ENames names)
    : m_pSummaries(&summaries), m_eNames(names) {}

int SummaryTable::GetNumberOfColumns() const { return FirstFigureColumn() + kFiguresPerGroup * (kMechanisms + 1); }

int SummaryTable::GetNumberOfRows() const { return static_cast<int>(m_pSummaries->size()); }

QString SummaryTable::GetColumnHeadingText(int col, int headingRow) const {
  const int first = FirstFigureColumn();
  if (headingRow == 1) {
    if (col == -1) {
      return m_eNames == ENames::KIND ? QStringLiteral("Data Type") : QStringLiteral("Dataset");
    }
    if (col < first || col >= GetNumberOfColumns()) {
      return {};
    }
    static constexpr std::array<const char*, 3> kFigures = {"Time Steps", "Bias", "Uncertainty"};
    // If the figures start at column 2, column 6 has (6 - 2) % 3 = 1 and reads Bias.
    return QString::fromLatin1(kFigures[static_cast<std::size_t>((col - first) % kFiguresPerGroup)]);
  }
  if (headingRow != 0 || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  // Tested before column 0, because the two are the same column when the figures start at column
  // 1; the test counts must win there.
  if (col == first - 1) {
    return QStringLiteral("Folds");
  }
  if (col == 0) {
    return m_eNames == ENames::DATASET_AND_COLUMN ? QStringLiteral("Data Column") : QStringLiteral("Data Type");
  }
  // Only the first column of a group carries its title, since GetMergedCells spreads it over the
  // three.
  if ((col - first) % kFiguresPerGroup != 0) {
    return {};
  }
  const int group = (col - first) / kFiguresPerGroup;
  // Group 0 is not a mechanism, so mechanism numbers lie one below the group number: group 1 asks
  // for name 0.
  return group == 0 ? QStringLiteral("Similarity Assumption") : uncertainty_tables::MechanismName(group - 1);
}

QString SummaryTable::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const TOutputs::CResultsSummary& record = (*m_pSummaries)[static_cast<std::size_t>(row)];
  return m_eNames == ENames::KIND ? KindText(record.m_kColumnKind) : QString::fromStdString(record.m_sDatasetName);
}

int SummaryTable::GetColumnWidth(int col) const {
  const int first = FirstFigureColumn();
  if (col < 0) {
    return m_eNames == ENames::KIND ? 130 : 70;
  }
  if (col == first - 1) {
    return 0;  // the folds: kept for copies, not shown
  }
  if (col < first) {
    return 130;
  }
  if (col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  static constexpr std::array<int, 3> kWidths = {65, 70, 85};
  return kWidths[static_cast<std::size_t>((col - first) % kFiguresPerGroup)];
}

// Takes the figure's position counted from the first figure column. Figure 7 is group 7 / 3 = 2
// and kind 7 % 3 = 1, the bias stored under mechanism key 1.
QString SummaryTable::GetFigureText(const TOutputs::CResultsSummary& record, int figure) const {
  const int group = figure / kFiguresPerGroup;
  const int kind = figure % kFiguresPerGroup;
  std::int64_t steps = record.m_nSimilarityTimeSteps;
  // The similarity group counts as shown once it has time steps; a mechanism uses its own valid
  // flag instead.
  bool shown = steps != 0;
  float bias = record.m_fSimilarityBias;
  float uncertainty = record.m_fSimilarityUncertainty;
  if (group > 0) {
    const auto entry = record.m_mapSubdivisions.find(group - 1);
    // A mechanism with no entry leaves all three cells blank. One with an entry that is not valid
    // still shows its time steps, but neither bias nor uncertainty.
    if (entry == record.m_mapSubdivisions.end()) {
      return {};
    }
    steps = entry->second.m_nTimeSteps;
    shown = entry->second.m_bValid;
    bias = entry->second.m_fBias;
    uncertainty = entry->second.m_fUncertainty;
  }
  if (kind == 0) {
    return GetCountText(static_cast<std::uint64_t>(steps < 0 ? 0 : steps));
  }
  if (!shown) {
    return {};
  }
  // A negative preference means none is set; 0 is a real choice and shows whole numbers.
  const int decimals = record.m_iPreferredUnits >= 0 ? record.m_iPreferredUnits : kDefaultDecimals;
  return uncertainty_tables::NumberWithUnits(GetFixedNumberText(kind == 1 ? bias : uncertainty, decimals),
                                             record.m_sUnitsText);
}

QString SummaryTable::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const TOutputs::CResultsSummary& record = (*m_pSummaries)[static_cast<std::size_t>(row)];
  const int first = FirstFigureColumn();
  // As in the headings, this comes before the name columns, which would otherwise claim the cell
  // when it is column 0. A negative count is shown as 0.
  if (col == first - 1) {
    return GetCountText(static_cast<std::uint64_t>(record.m_nTests < 0 ? 0 : record.m_nTests));
  }
  if (col < first) {
    return m_eNames == ENames::DATASET_AND_COLUMN ? QString::fromStdString(record.m_sColumnLabel)
                                                  : KindText(record.m_kColumnKind);
  }
  return GetFigureText(record, col - first);
}

int SummaryTable::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 33;
  }
  return col == 0 && m_eNames != ENames::KIND ? 1 : 2;
}

void SummaryTable::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int first = FirstFigureColumn();
  // Outside the KIND variant, column 0 has a title in the upper heading row and nothing below it,
  // so the two cells are joined.
  if (m_eNames != ENames::KIND) {
    ranges.push_back({0, -2, 0, -1});
  }
  for (int group = 0; group <= kMechanisms; ++group) {
    const int c = first + kFiguresPerGroup * group;
    // Joins the group's title over its three figures in the upper heading row.
    ranges.push_back({c, -2, c + 2, -2});
  }
  if (m_eNames == ENames::KIND) {
    return;
  }
  // The dataset's name over its consecutive rows.
  int start = 0;
  for (int row = 1; row <= GetNumberOfRows(); ++row) {
    // The end of the table is tested first, so the row is not read past the last summary while the
    // final run is still closed. For names A, A, B, row 2 closes rows 0 to 1 as one cell, and B, a
    // single row, gets no range. Rows of one dataset must be adjacent to be joined.
    if (row == GetNumberOfRows() ||
        (*m_pSummaries)[static_cast<std::size_t>(row)].m_sDatasetName !=
            (*m_pSummaries)[static_cast<std::size_t>(start)].m_sDatasetName) {
      if (row - 1 > start) {
        ranges.push_back({-1, start, -1, row - 1});
      }
      start = row;
    }
  }
}

platform::ColorRef SummaryTable::GetBackgroundColor(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return m_crBackground;
  }
  const platform::ColorRef own = (*m_pSummaries)[static_cast<std::size_t>(row)].m_nColour;
  // Skips the similarity group to reach the first mechanism group, whose three columns are shaded
  // darker than the row's own colour.
  const int allMechanisms = FirstFigureColumn() + kFiguresPerGroup;
  return col >= allMechanisms && col < allMechanisms + kFiguresPerGroup ? DarkenColor(own, kAllMechanismsDarker) : own;
}

// The base keeps a pointer to the vector inside the outputs, so the outputs must outlive this
// table; the same holds for the two variants below.
CGridFormatterReconstructionUncertaintyTestResultsSummaryByColumn::
    CGridFormatterReconstructionUncertaintyTestResultsSummaryByColumn(const TOutputs& outputs)
    : SummaryTable(outputs.m_aSummariesByColumn, ENames::DATASET_AND_COLUMN) {}

CGridFormatterReconstructionUncertaintyTestResultsSummaryByDataset::
    CGridFormatterReconstructionUncertaintyTestResultsSummaryByDataset(const TOutputs& outputs)
    : SummaryTable(outputs.m_aSummariesByDataset, ENames::DATASET_AND_KIND) {}

CGridFormatterReconstructionUncertaintyTestResultsSummaryByType::
    CGridFormatterReconstructionUncertaintyTestResultsSummaryByType(const TOutputs& outputs)
    : SummaryTable(outputs.m_aSummariesByType, ENames::KIND) {}

}  // namespace ui
