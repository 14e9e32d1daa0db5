#pragma once
// "Test MCP Uncertainty": the bootstrap test of one long-term adjustment in
// the background. Each iteration refits every MCP algorithm of a copy of
// the adjustment on a resample of its concurrent data and extends it again;
// the dialog shows how the extended dataset's MoMM speed, vector mean
// direction and MoMM temperature spread over the iterations, as
// distributions with a summary table or as one row per iteration, refreshed
// while the test runs. The test's receiver reports from worker threads; it
// only posts to the dialog, which reads the outputs under their lock on its
// own thread. The dialog cannot close while the test runs: the test writes
// into its inputs and outputs.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/editing/modifications/longterm/regression_uncertainty_bootstrap.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CPlotSinglePDF;
struct STestUncertaintyCallback;

class CDlgLTAMCPUncertaintyTest final : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 581;
  static constexpr const char* kPlacementSection = "WindowPlacement-LTAMCPUncertaintyTest";
  static constexpr int kIterationsID = 4890;
  static constexpr int kStartID = 1608;
  static constexpr int kStopID = 1612;
  static constexpr int kProgressID = 5748;
  static constexpr int kResultsHeadingID = 5216;
  static constexpr int kShowResultsID = 6568;
  static constexpr int kSummarizedID = 6190;
  static constexpr int kDetailedID = 6180;
  static constexpr int kPlotsHeadingID = 5188;
  static constexpr int kSummaryGridID = 4598;
  static constexpr int kDetailedGridID = 4596;
  static constexpr int kWarningIconID = 6996;
  static constexpr int kWarningTextID = 6998;
  static constexpr int kSpeedPlotID = 438;
  static constexpr int kDirectionPlotID = 439;
  static constexpr int kTemperaturePlotID = 440;
  static constexpr std::int64_t kMostIterations = 10000;

  CDlgLTAMCPUncertaintyTest(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID, QWidget* pParent);
  ~CDlgLTAMCPUncertaintyTest() override;

  int GetHelpContextID() const override { return kTemplateID; }
  // Ignored while the test runs (Close, the close box and Escape).
  void reject() override;

  void OnStartTest();
  // Asks the test to stop; it ends once its running iterations have.
  void OnStopTest();
  bool IsRunning() const { return !m_strRunState.empty(); }
  // The selected speed algorithm is the matrix time series, which the
  // bootstrap cannot resample: its speeds are not shown.
  bool IsMTS() const { return m_bMTS; }
  const aeolyx_engine_lib::CRegressionUncertaintyTestInputs& GetInputs() const { return m_inputs; }
  // How often the next test reports while it runs (once a second); the
  // dialog's tests shorten it.
  void SetReportInterval(std::int64_t milliseconds) { m_inputs.m_nReportIntervalMs = milliseconds; }
  // Called on the worker after each iteration of the next test, for the
  // dialog's tests, which hold the run there.
  void SetAfterIteration(std::function<void()> fnAfter) { m_inputs.m_fnAfterIteration = std::move(fnAfter); }
  const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs& GetOutputs() const { return m_outputs; }
  // The formatter a grid shows; null before its first refresh.
  const CGridFormatter* GetShownFormatter(int nGridID) const;
  // How many refreshes of the results have run, for tests.
  std::uint64_t GetRefreshCount() const { return m_nRefreshes; }

  // From the receiver, on any thread: each posts to the dialog; a refresh
  // already posted and not yet handled is not posted again.
  void PostRefresh();
  void PostTestFinished();

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  // The iteration count read back; a changed count discards the outputs.
  // A text that is no unsigned integer keeps the count in force.
  void UpdateData(bool bSave);
  void UpdateControls();
  // Skipped when a refresh is under way.
  void GuardedRefresh();
  void RefreshResults();
  void OnTestFinished();
  bool HasResults() const { return m_outputs.GetIterationCount() > 0; }

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;  // never owned
  int m_eShowResults = 0;                     // 0 summarized, 1 detailed
  aeolyx_engine_lib::CRegressionUncertaintyTestInputs m_inputs;
  aeolyx_engine_lib::CRegressionUncertaintyTestOutputs m_outputs;
  bool m_bMTS = false;
  // Why no adjustment is made from the concurrent speeds (no relation to
  // resample, so no test); empty when one is.
  std::string m_sNotAdjustedKey;
  std::string m_strRunState;
  std::mutex m_mutexRefresh;
  std::shared_ptr<STestUncertaintyCallback> m_pCallback;
  std::atomic<bool> m_bRefreshPosted{false};
  std::uint64_t m_nRefreshes = 0;

  QLineEdit* m_pIterations;
  QPushButton* m_pStart;
  QPushButton* m_pStop;
  QProgressBar* m_pProgress;
  QLabel* m_pResultsHeading;
  QLabel* m_pShowResults;
  QRadioButton* m_pSummarized;
  QRadioButton* m_pDetailed;
  QLabel* m_pPlotsHeading;
  CPlotSinglePDF* m_apPlots[3]{};
  CGridFormattedData* m_pSummaryGrid;
  CGridFormattedData* m_pDetailedGrid;
  std::unique_ptr<CGridFormatter> m_pSummaryFormatter;
  std::unique_ptr<CGridFormatter> m_pDetailedFormatter;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QPushButton* m_pClose;
};

}  // namespace ui
