#pragma once
// "Algorithm Performance Test": how well each speed MCP algorithm of one
// long-term adjustment predicts the onsite speed. Every algorithm trains on
// a training period and predicts a test period, cut from the concurrent
// period once or in 50 to 400 random scenarios; the errors show in speed,
// or in power through a library turbine's power curve, absolute or
// relative, as a scorecard, summary charts, tables, evolution plots, error
// graphs by month, hour and direction sector, histograms, time series and
// the periods themselves.
//
// The results stay with the adjustment's speed algorithms and are
// discarded whenever the dialog opens and whenever an input changes, so
// what shows always belongs to the current inputs. A single scenario runs
// at once; more run on the thread pool while the dialog polls them on its
// own thread (the workbook cannot change meanwhile) and the dialog cannot
// close until they have ended.

#include <QString>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/mcp_algorithms/workhorse_mcp.h"
#include "ui/turbines/turbine_library.h"
#include "widgets/dialogs/html_help_dialog.h"

class CDlgPopUpStatus;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CWorkbook;
class CWorkbookChangeBlock;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class CProgressTask;
}

namespace plotting {
class CDataCoverage;
class CTripleTimeSeriesPlot;
class MPlotBoxplot;
class MPlotCurvilinearWithLegend;
class MPlotRoseWithLegend;
}  // namespace plotting

namespace ui {

class CAeolyxDateCtrl;
class CComboBoxOfIntegers;
class CGridFormattedData;
class CGridFormatter;
class CPlotMCPPerformanceTestBarChart;
class CPlotMCPPerformanceTestBoxplot;
class CPlotMCPPerformanceTestEvolution;

// A line per speed algorithm of the adjustment that is not tested while
// others are ("WBL is not tested: " and why, each fitted first), in the
// list's order; empty when each is tested or none is (the test's own
// refusal says why). The test's window and Correlate Speed's Test button
// say it alike.
QString DescribeAlgorithmsNotTested(aeolyx_engine_lib::CLongTermAdjustment& adjustment);

class CDlgMCPAlgorithmPerformanceTest final : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 582;
  static constexpr const char* kPlacementSection = "WindowPlacement-DlgAeolyxMCPTestResults";
  static constexpr int kTestKindID = 3082;
  static constexpr int kTurbineID = 3362;
  static constexpr int kTurbineButtonID = 1430;
  static constexpr int kRunID = 1550;
  static constexpr int kCancelID = 1254;
  static constexpr int kSummaryGridID = 4728;
  static constexpr int kSpeedID = 5880;
  static constexpr int kPowerID = 5876;
  static constexpr int kAbsoluteID = 5874;
  static constexpr int kRelativeID = 5878;
  static constexpr int kDisplayID = 2846;
  static constexpr int kVersusID = 2852;
  static constexpr int kForID = 2836;
  static constexpr int kTestResultsGridID = 4732;
  static constexpr int kPeriodLabelID = 4988;
  static constexpr int kToLabelID = 4990;
  static constexpr int kPeriodStartID = 6638;
  static constexpr int kPeriodEndID = 4106;
  static constexpr int kWarningIconID = 6996;
  static constexpr int kWarningTextID = 6998;
  // The views: summary bar charts and box plots (MBE, MAE, DE), the error
  // graphs, the histograms, the evolution plots, the time series and the
  // periods.
  static constexpr int kFirstBarChartID = 601;
  static constexpr int kFirstSummaryBoxplotID = 604;
  static constexpr int kHourPlotID = 607;
  static constexpr int kMonthPlotID = 608;
  static constexpr int kDirectionRoseID = 609;
  static constexpr int kHourBoxplotID = 610;
  static constexpr int kMonthBoxplotID = 611;
  static constexpr int kDirectionBoxplotID = 612;
  static constexpr int kPredictionsHistogramID = 613;
  static constexpr int kErrorsHistogramID = 614;
  static constexpr int kMeanEvolutionID = 615;
  static constexpr int kDeviationEvolutionID = 616;
  static constexpr int kTimeSeriesID = 617;
  static constexpr int kPeriodsID = 618;

  // The Display choices (item data).
  enum EDisplay : int {
    DISPLAY_MBE = 0,
    DISPLAY_MAE = 1,
    DISPLAY_DE = 2,
    DISPLAY_TIME_SERIES = 3,
    DISPLAY_SUMMARY = 4,
    DISPLAY_PREDICTIONS = 5,
    DISPLAY_ERRORS = 6,
    DISPLAY_TEST_RESULTS = 7,
    DISPLAY_EVOLUTION_MBE = 8,
    DISPLAY_EVOLUTION_MAE = 9,
    DISPLAY_EVOLUTION_DE = 10,
    DISPLAY_PERIODS = 11,
  };
  enum EVersus : int { VERSUS_MONTH = 0, VERSUS_HOUR = 1, VERSUS_DIRECTION = 2 };

  // Discards the adjustment's stored test results.
  CDlgMCPAlgorithmPerformanceTest(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID,
                                  QWidget* pParent);
  ~CDlgMCPAlgorithmPerformanceTest() override;

  int GetHelpContextID() const override { return kTemplateID; }
  // Ignored while a test runs.
  void reject() override;

  // Nothing without the adjustment, while a test runs or when the inputs
  // cannot be tested.
  void OnRunTest();
  void OnCancelTest();
  // A test started and its end not handled yet.
  bool IsTestRunning() const { return m_bRunning; }

  // The key of the current choices: statistic, quantity and error form.
  std::int32_t GetStatisticKey() const;
  // The units of a key's values: "%" for the distribution error and the
  // relative form, else the quantity's units.
  static std::string GetStatisticUnits(std::int32_t key);
  bool IsMultiScenarioTest() const;
  // Some speed algorithm holds completed test results.
  bool HasResults() const;

  const aeolyx_engine_lib::CWorkhorseMCP& GetWorkhorse() const { return m_workhorse; }
  const CTurbineLibrary& GetTurbineLibrary() const { return m_turbineLibrary; }
  // The formatter a grid shows; null before the first.
  const CGridFormatter* GetShownFormatter(int nGridID) const;

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  // A line per method not tested (DescribeAlgorithmsNotTested), and per
  // method whose training periods were refused for too few pairs: how many
  // and why; empty without one.
  QString DescribeRefusals() const;
  aeolyx_engine_lib::CLongTermAdjustment* FindAdjustment() const;
  // Through a changer made for this call; a refused change (a test reads
  // the workbook) says so and changes nothing.
  void DiscardResults();
  // Controls to inputs (kind, turbine, period; each change discards the
  // results) and the scenarios prepared again, or the inputs to controls.
  void UpdateData(bool bSave);
  void UpdateControls();
  void RepositionControls();
  void FillDisplayCombo();
  void FillVersusCombo();
  void FillAlgorithmCombo();
  void FillTurbineCombo();
  void LoadSettings();
  void SaveSettings();
  void OnInputChanged();
  void OnShowTurbine();
  int GetDisplay() const;
  int GetVersus() const;
  // The algorithm of the "for" choice; -1 for all or none.
  int GetForAlgorithm() const;
  void PollTest();
  void OnTestFinished(std::intptr_t outcome);
  void EndTest(bool bCancelled);

  // ---- Scorecard (dlg_mcp_algorithm_performance_test_scorecard.cpp) ----
  void CreatePlotWindows();
  void UpdateScoreCard();
  void UpdateSummaryCharts();

  // ---- Error graphs (dlg_mcp_algorithm_performance_test_graphs.cpp) ----
  void UpdateErrorGraphs();
  void UpdateErrorVersusMonthGraphs();
  void UpdateErrorVersusHourOfDayGraphs();
  void UpdateErrorVersusDirectionSectorGraphs();
  void UpdateHistogramOfPredictions();
  void UpdateHistogramOfErrors();
  void UpdateSpeedTimeSeries();
  void UpdatePowerTimeSeries();
  void UpdateTrainingAndTestPeriods();
  void UpdateHistogram(plotting::MPlotCurvilinearWithLegend& host, bool bPredictions);
  void UpdateTimeSeries(bool bPower);
  // The boxes of one breakdown (0x6000 month, 0x7000 hour, 0x8000
  // direction) of the "for" algorithm over the scenarios.
  void FillBreakdownBoxplot(plotting::MPlotBoxplot& plot, std::int32_t breakdown);
  std::string GetValueAxisTitle() const;

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;  // never owned
  std::int64_t m_nAdjustmentID;
  aeolyx_engine_lib::CWorkhorseMCP m_workhorse;
  bool m_bMonthAvailable = false;
  bool m_bHourOfDayAvailable = false;
  bool m_bDirectionAvailable = false;
  CTurbineLibrary m_turbineLibrary;
  std::shared_ptr<CDlgPopUpStatus> m_pStatus;
  std::unique_ptr<callbacks::CProgressTask> m_pProgress;
  // Held from the start of a test until its end is handled.
  std::unique_ptr<aeolyx_engine_lib::CWorkbookChangeBlock> m_pChangeBlock;
  // The preparation of a test of several scenarios, on a worker.
  std::future<void> m_task;
  QTimer* m_pPollTimer;
  // Each speed algorithm's reason not to be tested while others are,
  // taken when the window opens; empty for one that is tested.
  std::vector<std::string> m_asNotTested;
  int m_nStatusShown = aeolyx_engine_lib::CMCPPerformanceTestInputs::READY;
  bool m_bRunning = false;
  bool m_bInitialized = false;
  bool m_bInputsChanged = false;
  bool m_bClosing = false;
  bool m_bUpdating = false;

  CComboBoxOfIntegers* m_pTestKind;
  CComboBoxOfIntegers* m_pTurbine;
  QPushButton* m_pTurbineButton;
  QPushButton* m_pRun;
  QPushButton* m_pCancel;
  QLabel* m_pPeriodLabel;
  QLabel* m_pToLabel;
  CAeolyxDateCtrl* m_pPeriodStart;
  CAeolyxDateCtrl* m_pPeriodEnd;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QLabel* m_pErrorInLabel;
  QRadioButton* m_pSpeed;
  QRadioButton* m_pPower;
  QLabel* m_pErrorTypeLabel;
  QRadioButton* m_pAbsolute;
  QRadioButton* m_pRelative;
  QLabel* m_pDisplayLabel;
  CComboBoxOfIntegers* m_pDisplay;
  QLabel* m_pVersusLabel;
  CComboBoxOfIntegers* m_pVersus;
  QLabel* m_pForLabel;
  CComboBoxOfIntegers* m_pFor;
  QPushButton* m_pClose;
  QWidget* m_pGraphArea;
  CGridFormattedData* m_pSummaryGrid;
  CGridFormattedData* m_pTestResultsGrid;
  std::unique_ptr<CGridFormatter> m_pSummaryFormatter;
  std::unique_ptr<CGridFormatter> m_pTestResultsFormatter;
  CPlotMCPPerformanceTestBarChart* m_apBarCharts[3]{};
  CPlotMCPPerformanceTestBoxplot* m_apSummaryBoxplots[3]{};
  plotting::MPlotCurvilinearWithLegend* m_pHourPlot = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pMonthPlot = nullptr;
  plotting::MPlotRoseWithLegend* m_pDirectionRose = nullptr;
  plotting::MPlotBoxplot* m_pHourBoxplot = nullptr;
  plotting::MPlotBoxplot* m_pMonthBoxplot = nullptr;
  plotting::MPlotBoxplot* m_pDirectionBoxplot = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pPredictionsHistogram = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pErrorsHistogram = nullptr;
  CPlotMCPPerformanceTestEvolution* m_apEvolution[2]{};
  plotting::CTripleTimeSeriesPlot* m_pTimeSeries = nullptr;
  plotting::CDataCoverage* m_pPeriods = nullptr;
};

}  // namespace ui
