#pragma once
// The results of the last gap filling across datasets: a summary table of
// all filled columns, a triple time series of them, or for one column its
// coverage and the correlation and sources bar charts ("G") or a detailed
// table ("T"). Reads the workbook and the results; changes nothing.

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CWorkbook;
class CWorkbookResultsReconstruction;
}  // namespace aeolyx_engine_lib

namespace plotting {
class CTripleTimeSeriesPlot;
}

namespace ui {

class CComboBoxOfColumns;
class CGridFormattedData;
class CPlotReconstructionCorrelationBarChart;
class CPlotReconstructionDataCoverage;
class CPlotReconstructionSourcesBarChart;

inline constexpr int IDD_REVISE_RECONSTRUCT_ACROSS_DATASETS_RESULTS = 609;
inline constexpr int IDC_RESULTS_DISPLAY = 2748;
inline constexpr int IDC_RESULTS_GRAPHS = 5916;
inline constexpr int IDC_RESULTS_TABLE = 5918;
inline constexpr int IDC_RESULTS_COVERAGE = 1725;
inline constexpr int IDC_RESULTS_CORRELATION = 1800;
inline constexpr int IDC_RESULTS_SOURCES = 1801;
inline constexpr int IDC_RESULTS_DETAILED = 4596;
inline constexpr int IDC_RESULTS_SUMMARY = 4604;
inline constexpr int IDC_RESULTS_TIME_SERIES = 2255;
// The special entries of the Display combo.
inline constexpr int kResultsSummaryEntry = -324;
inline constexpr int kResultsTimeSeriesEntry = -2180;

class CDlgReviseReconstructAcrossDatasetsResults final : public CHTMLHelpDialog {
 public:
  // Both must outlive the dialog.
  CDlgReviseReconstructAcrossDatasetsResults(const aeolyx_engine_lib::CWorkbook& workbook,
                                             const aeolyx_engine_lib::CWorkbookResultsReconstruction& results,
                                             QWidget* pParent);
  ~CDlgReviseReconstructAcrossDatasetsResults() override;

  int GetHelpContextID() const override { return GetTemplateID(); }

 protected:
  bool OnInitDialog() override;

 private:
  void FillDisplayList();
  void ShowSelection();
  void ShowColumnViews();
  void SetUpTimeSeriesGraph();
  void UpdateVisibility();

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  const aeolyx_engine_lib::CWorkbookResultsReconstruction* m_pResults;
  CComboBoxOfColumns* m_pDisplay;
  QLabel* m_pFormatLabel;
  QRadioButton* m_pGraphs;
  QRadioButton* m_pTable;
  CPlotReconstructionDataCoverage* m_pCoverage;
  CPlotReconstructionCorrelationBarChart* m_pCorrelation;
  CPlotReconstructionSourcesBarChart* m_pSources;
  CGridFormattedData* m_pDetailed;
  CGridFormattedData* m_pSummary;
  plotting::CTripleTimeSeriesPlot* m_pTimeSeries;
};

}  // namespace ui
