#pragma once
// What a gap filling across datasets did: per destination column of the
// run its figures before, after and changed; the steps that filled one
// column with what each inserted; and how many steps flowed from each
// source dataset into each destination dataset.

#include <QString>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/reconstruction_results_cells.h"

namespace aeolyx_engine_lib {
class CWorkbook;
class CWorkbookResultsReconstruction;
class CReconstructionResultsForOneDestinationColumn;
struct SReconstructionResultsBase;
class CVizadivaReconstructionFlows;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterReconstructionResultsSummary : public CGridFormatterBasic {
 public:
  // The workbook and the results (null for none) must outlive the
  // formatter; the destination columns are taken now, one row each.
  CGridFormatterReconstructionResultsSummary(const aeolyx_engine_lib::CWorkbook& workbook,
                                             const aeolyx_engine_lib::CWorkbookResultsReconstruction* results);

  int GetNumberOfColumns() const override { return kFilledSummaryColumns; }
  int GetNumberOfRows() const override { return static_cast<int>(m_aDestinationKeys.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  // The mean and the extremes carry units only when every destination
  // column has the same: a temperature filled beside speeds must not
  // stand under metres per second.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The dataset, then the column's label.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The groups' names, then one dataset cell over each run of its rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Every other dataset with something to fill drawn darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const QString& GetUnits() const { return m_sUnits; }

 private:
  const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* FindRecord(int row) const;

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  const aeolyx_engine_lib::CWorkbookResultsReconstruction* m_pResults;
  std::vector<aeolyx_engine_lib::TriKey> m_aDestinationKeys;
  // The active datasets with something to fill, in workbook order: the
  // shading alternates among them.
  std::vector<std::string> m_asDatasetIDs;
  QString m_sUnits;
};

class CGridFormatterReconstructionResultsDetailed : public CGridFormatterBasic {
 public:
  // The steps of the column that inserted data, MCP fits first; none when
  // the run has no record of the column. Workbook and results must
  // outlive the formatter.
  CGridFormatterReconstructionResultsDetailed(const aeolyx_engine_lib::CWorkbook& workbook,
                                              const aeolyx_engine_lib::CWorkbookResultsReconstruction& results,
                                              const aeolyx_engine_lib::TriKey& destinationColumn);

  int GetNumberOfColumns() const override { return 16; }
  int GetNumberOfRows() const override { return static_cast<int>(m_apSteps.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The step's description; empty once the column is gone.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // R² only for fits on value pairs; the inserted steps also summed down
  // the rows. Empty once the column is gone.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  const QString& GetUnits() const { return m_sUnits; }

 private:
  bool IsColumnThere() const;

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  aeolyx_engine_lib::TriKey m_kDestinationColumn;
  QString m_sUnits;
  std::vector<const aeolyx_engine_lib::SReconstructionResultsBase*> m_apSteps;
};

class CGridFormatterReconstructionFlows : public CGridFormatterBasic {
 public:
  // Per source dataset (a row) and destination dataset (a block of
  // columns) the filled steps of each measurement type, by type code, and
  // their total. The flows must outlive the formatter.
  explicit CGridFormatterReconstructionFlows(const aeolyx_engine_lib::CVizadivaReconstructionFlows& flows);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The totals highlighted.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  int GetBlockWidth() const { return static_cast<int>(m_aiTypes.size()) + 1; }
  bool IsTotalColumn(int col) const { return col >= 0 && col % GetBlockWidth() == GetBlockWidth() - 1; }

  const aeolyx_engine_lib::CVizadivaReconstructionFlows* m_pFlows;
  // The type codes of the flows' matrices, in ascending order.
  std::vector<std::int32_t> m_aiTypes;
};

}  // namespace ui
