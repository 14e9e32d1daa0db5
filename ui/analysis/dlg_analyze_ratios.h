#pragma once
// The ratios window: a numerator column against a denominator column, each
// of any dataset, paired on the coarser of their grids or a chosen step,
// with the summary and the least-squares line on request.

#include "ui/analysis/dlg_analyze_paired_columns.h"

namespace ui {

inline constexpr int IDD_ANALYZE_RATIOS = 525;

inline constexpr int IDC_RATIOS_NUMERATOR_DATASET = 2768;
inline constexpr int IDC_RATIOS_NUMERATOR_COLUMN = 2654;
inline constexpr int IDC_RATIOS_DENOMINATOR_DATASET = 2764;
inline constexpr int IDC_RATIOS_DENOMINATOR_COLUMN = 2650;

class CDlgAnalyzeRatios final : public CDlgAnalyzePairedColumns {
 public:
  CDlgAnalyzeRatios(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);

  std::string GetPaneTitle() const override { return "Ratios"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_RATIOS; }

 protected:
  // The grid of the columns' coarser frame.
  aeolyx_engine_lib::CTimeContext GetNativeGrid(const std::vector<aeolyx_engine_lib::TriKey>& keys) const override;
  void DrawPlot(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) override;
};

}  // namespace ui
