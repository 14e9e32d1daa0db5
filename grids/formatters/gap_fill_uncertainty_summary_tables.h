#pragma once
// The gap-filling uncertainty test summarised: one row per column, per
// dataset or per kind of column, with the time steps, bias and uncertainty
// of the similarity assumption and of each filling mechanism.

#include <vector>

#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

class CGridFormatterReconstructionUncertaintyTestResultsSummary : public CGridFormatterBasic {
 public:
  using TOutputs = aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs;

  int GetNumberOfColumns() const override;
  // One per summary record.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 protected:
  // What a row names before its figures: the dataset and the column, the
  // dataset and the kind, or the kind alone.
  enum class ENames { DATASET_AND_COLUMN, DATASET_AND_KIND, KIND };
  // The list (one of the outputs') must outlive the table.
  CGridFormatterReconstructionUncertaintyTestResultsSummary(const std::vector<TOutputs::CResultsSummary>& summaries,
                                                            ENames names);

 private:
  // The similarity assumption's first column; the folds stand before it.
  int FirstFigureColumn() const { return m_eNames == ENames::KIND ? 1 : 2; }
  QString GetFigureText(const TOutputs::CResultsSummary& record, int figure) const;

  const std::vector<TOutputs::CResultsSummary>* m_pSummaries;
  ENames m_eNames;
};

class CGridFormatterReconstructionUncertaintyTestResultsSummaryByColumn final
    : public CGridFormatterReconstructionUncertaintyTestResultsSummary {
 public:
  explicit CGridFormatterReconstructionUncertaintyTestResultsSummaryByColumn(const TOutputs& outputs);
};

class CGridFormatterReconstructionUncertaintyTestResultsSummaryByDataset final
    : public CGridFormatterReconstructionUncertaintyTestResultsSummary {
 public:
  explicit CGridFormatterReconstructionUncertaintyTestResultsSummaryByDataset(const TOutputs& outputs);
};

class CGridFormatterReconstructionUncertaintyTestResultsSummaryByType final
    : public CGridFormatterReconstructionUncertaintyTestResultsSummary {
 public:
  explicit CGridFormatterReconstructionUncertaintyTestResultsSummaryByType(const TOutputs& outputs);
};

}  // namespace ui
