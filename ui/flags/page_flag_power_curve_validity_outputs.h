#pragma once
// The Outputs page of the Power Curve Validity window: what the shared
// settings do to the dataset under the page's filter, as the time steps
// within and outside the valid ranges and the variables' statistics, over
// all data and per speed bin. The results are computed in the background
// once the inputs have been quiet for a moment, on copies taken when the
// computation starts, and reused while neither settings nor filter
// changed.

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "platform/draw_context.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "widgets/status/sluggish.h"
#include "widgets/subdialogs/subdlg_callbacks.h"
#include "ui/flags/page_flag_power_curve_validity.h"
#include "ui/flags/pcv_speed_bins.h"

class CTextProgressCtrl;
class QLabel;
class QResizeEvent;

namespace aeolyx_engine_lib {
class CDataColumn;
class CFilterCriteria;
}  // namespace aeolyx_engine_lib

namespace plotting {
class CTripleTimeSeriesPlot;
class MPlotCurvilinear;
struct SHighlightBand;
}  // namespace plotting

namespace ui {

class CComboBoxOfIntegers;
class CGridFormattedData;
class CPlotBoxplot;
class CPlotJPDSurface;
class CPlotSinglePDF;
class CGridFormatter;
class CSubdlgBinSettings;
class CSubdlgFilterSettings;

inline constexpr int IDD_PCV_OUTPUTS = 704;
inline constexpr int IDC_PCV_DISPLAY = 2842;
inline constexpr int IDC_PCV_OUTPUTS_PROGRESS = 5748;
inline constexpr int IDC_PCV_VARIABLE = 3394;
inline constexpr int IDC_PCV_VARIABLE2 = 3400;
inline constexpr int IDC_PCV_SPEED_BIN = 3272;
inline constexpr int IDC_PCV_BOXPLOT = 670;
inline constexpr int IDC_PCV_HISTOGRAM = 671;
inline constexpr int IDC_PCV_HEATMAP = 672;
inline constexpr int IDC_PCV_TIME_SERIES = 674;
inline constexpr int IDC_PCV_SCATTER = 673;
// The colour of every series of the graphs, and of what lies out of range.
inline constexpr platform::ColorRef kPcvSeriesColor = 0xB3B759;  // RGB(89, 183, 179)
platform::ColorRef GetPcvShadingColor();

// The bands below and above each valid range, reaching `reach` beyond it:
// one range spans from the first to the last x edge, ranges by bin span
// their bin's two edges.
std::vector<plotting::SHighlightBand> MakeOutOfRangeBands(const std::vector<aeolyx_engine_lib::SFloatRange>& ranges,
                                                          const std::vector<float>& xEdges, float reach);
// Full-height bands outside the variable's ranges in the bin (every
// distinct range for a bin outside its list), out to `outer`: a pair per
// distinct range, the pair outside every range the darkest. None when the
// definition has no range.
std::vector<plotting::SHighlightBand> MakeHistogramBands(
    const aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity::CDefinition& definition, std::int64_t bin,
    const aeolyx_engine_lib::SFloatRange& outer);
// The tables of the displays, in display order.
inline constexpr std::array<int, 4> kPcvTableGrids = {4754, 4756, 4518, 4520};

// The four tables of the outputs, in display order: the data points within
// and out of range, overall and per speed bin, and the statistics, overall
// and per speed bin, each number with the decimals its variable needs.
std::vector<std::unique_ptr<CGridFormatter>> MakePcvOutputTables(
    const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs& outputs);

class CPageFlagPowerCurveValidityOutputs final : public CPageFlagPowerCurveValidity,
                                                 public ISluggish,
                                                 public ICallbackSubdlgBinSettings {
 public:
  enum EDisplay : int {
    DATA_POINTS = 0,
    DATA_POINTS_PER_BIN = 1,
    STATISTICS = 2,
    STATISTICS_PER_BIN = 3,
    BOXPLOT = 4,
    HISTOGRAM = 5,
    HEATMAP = 6,
    SCATTER_PLOT = 7,
    TIME_SERIES = 8
  };

  CPageFlagPowerCurveValidityOutputs(aeolyx_engine_lib::CWorkbook& workbook, CPowerCurveValidityHelper& helper,
                                     CDlgFlagPowerCurveValidity& parent);
  ~CPageFlagPowerCurveValidityOutputs() override;

  void UpdatePage() override;
  void UpdateData(bool bSave) override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  CSubdlgFilterSettings* GetFilterSubdialog() const { return m_pFilterDlg.get(); }
  CPlotBoxplot& GetBoxplot() const { return *m_pBoxplot; }
  plotting::MPlotCurvilinear& GetScatterPlot() const { return *m_pScatter; }
  CPlotSinglePDF& GetHistogram() const { return *m_pHistogram; }
  CPlotJPDSurface& GetHeatmap() const { return *m_pHeatmap; }
  plotting::CTripleTimeSeriesPlot& GetTimeSeries() const { return *m_pTimeSeries; }
  // The first variable's (0) or the second variable's (1).
  CSubdlgBinSettings& GetBinSettingsSubdialog(std::size_t n) const { return *m_apBinSettingsDlgs[n]; }
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetFrequency() const { return m_frequency; }
  const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins& GetStatisticsByTwoBins() const { return m_statsByTwoBins; }
  const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs& GetOutputs() const { return m_outputs; }
  // How many computations ran to their end or their cancellation.
  int GetComputationsRun() const { return m_nComputationsRun.load(); }
  // Holding the results of a run that the page has taken and shown: no run
  // is pending.
  bool IsReady() const;

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  // Room for the left column and the least tables and graphs.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void OnSluggishStart() override;
  unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) override;
  // The bin settings were edited: read back and shown again.
  void OnSettingsChanged() override;
  void OnOptionsToggled() override;

 private:
  void RefreshResults();
  void FillVariableCombo();
  // Its previous variable, else the second when there are two.
  void FillVariable2Combo();
  // Keeps the choice on the bin that covers the same speeds.
  void FillSpeedBinCombo();
  // The chosen entry of the speed bins; "<all>" when none is chosen.
  SSpeedBinEntry GetSelectedSpeedBin() const;
  // The result record of the combo's variable; null without one.
  const aeolyx_engine_lib::CVizadivaPowerCurveValidity::SVariableResult* FindChosenResult(
      const CComboBoxOfIntegers& variableCombo) const;
  // The record's entry of the chosen speed bin; over all data for "<all>".
  const aeolyx_engine_lib::CVizadivaPowerCurveValidity::SValidityCounts& GetChosenBinCounts(
      const aeolyx_engine_lib::CVizadivaPowerCurveValidity::SVariableResult& result) const;
  void ShowResults();
  // The chosen variable by speed bin, with its out-of-range bands.
  void ShowBoxplot();
  // The chosen variable against the hub-height speed at the valid speed
  // steps under the filter, with its out-of-range bands.
  void ShowScatterPlot();
  // The distribution of the chosen variable's data points in the chosen
  // speed bin, with bands outside its ranges there.
  void ShowHistogram();
  // The two variables' joint distribution at their common data points in
  // the chosen speed bin, with lines at the limits of their ranges there.
  void ShowHeatmap();
  // The chosen variable's column over time, its out-of-range steps over
  // all data highlighted.
  void ShowTimeSeries();
  // The bins a graph used for the combo's variable, kept for the panel (0
  // or 1) unless the panel shows that variable's already; the panel then
  // shows them where the user fixed nothing.
  void UpdateAutomaticBins(std::size_t panel, const CComboBoxOfIntegers& variableCombo, const std::vector<float>& edges,
                           float width);
  // What a graph of the chosen variable draws: the hub-height speed, the
  // variable's column (calculated when the window defines it), its valid
  // ranges and the filter; all null when any is missing.
  struct SGraphInputs {
    const aeolyx_engine_lib::CDataColumn* pSpeed = nullptr;
    const aeolyx_engine_lib::CDataColumn* pColumn = nullptr;
    const std::vector<aeolyx_engine_lib::SFloatRange>* pRanges = nullptr;
    const aeolyx_engine_lib::CFilterCriteria* pFilter = nullptr;
  };
  SGraphInputs GetGraphInputs(const CComboBoxOfIntegers& variableCombo) const;
  void UpdateVisibility();
  // Down the left the display's choices, the filter below them; the
  // display's tables and graphs in the rest.
  void RepositionControls();
  // The widest of the column's label and combo rows and panels.
  int GetLeftColumnWidth() const;
  int GetLabelWidth() const;

  bool m_bInitialised = false;
  QLabel* m_pDisplayLabel;
  CComboBoxOfIntegers* m_pDisplay;
  QLabel* m_pVariableLabel;
  CComboBoxOfIntegers* m_pVariable;
  QLabel* m_pSpeedBinLabel;
  CComboBoxOfIntegers* m_pSpeedBin;
  std::vector<SSpeedBinEntry> m_aSpeedBins;
  QLabel* m_pVariable2Label;
  CComboBoxOfIntegers* m_pVariable2;
  // The first variable's bins (histogram, heatmap x), the second's (y).
  std::array<CSubdlgBinSettings*, 2> m_apBinSettingsDlgs{};
  std::array<aeolyx_engine_lib::CBinSettings, 2> m_aBinSettings;
  aeolyx_engine_lib::CVizadivaFrequencyByBin m_frequency;
  aeolyx_engine_lib::CVizadivaStatisticsByTwoBins m_statsByTwoBins;
  CPlotSinglePDF* m_pHistogram;
  CPlotJPDSurface* m_pHeatmap;
  plotting::CTripleTimeSeriesPlot* m_pTimeSeries;
  // Per panel, the automatic bins of the first graph of its variable since
  // the display was chosen.
  struct SAutomaticBins {
    std::int64_t m_iVariable = -1;
    float m_fStart = -1.0f;
    float m_fWidth = -1.0f;
  };
  std::array<std::optional<SAutomaticBins>, 2> m_aAutoBins;
  std::array<CGridFormattedData*, 4> m_apTables{};
  CPlotBoxplot* m_pBoxplot;
  plotting::MPlotCurvilinear* m_pScatter;
  std::unique_ptr<CSubdlgFilterSettings> m_pFilterDlg;
  CTextProgressCtrl* m_pProgress;
  aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs m_outputs;
  std::atomic<int> m_nComputationsRun{0};
};

}  // namespace ui
