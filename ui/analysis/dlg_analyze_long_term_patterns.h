#pragma once
// The long term patterns window: how one quantity behaves over the years
// of a dataset, or across the workbook's active datasets: annual, monthly
// and 12-month rolling means (also normalized), monthly and diurnal
// profiles, histograms and roses by year, and the trend and discontinuity
// tests of annual, quarterly or monthly means at a chosen significance.
// Only the chosen display is computed; the format switch shows its graph
// or its table.

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/shown_tables.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace plotting {
class MPlotCurvilinearWithLegend;
class MPlotRoseWithLegend;
}  // namespace plotting

namespace aeolyx_engine_lib {
class CVizadivaAnnualMeansCaboodle;
class CVizadivaLongTermAnalysis;
class CVizadivaMonthlyMeansCaboodle;
class CVizadivaReferenceLongTermTrends;
class CVizadivaReferencePeriods;
class CVizadivaSettings;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumnTypes;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CPlotDiurnalProfile;
class CSubdlgBinSettings;
class cdxCRotBevelLine;
class CPlotAggregated12MonthRollingMeans;
class CPlotAggregatedAnnualMeans;
class CPlotAggregatedMonthlyMeans;
class CPlotAggregatedNormalized12MonthRollingMeans;
class CPlotAggregatedNormalizedAnnualMeans;
class CPlotAggregatedNormalizedMonthlyMeans;
class CPlotAnnualMeans;
class CPlotMonthlyMeansProfile;

inline constexpr int IDD_ANALYZE_LONG_TERM_PATTERNS = 522;

inline constexpr int IDC_LONG_TERM_DISPLAY = 2846;
inline constexpr int IDC_LONG_TERM_TYPE_CAPTION = 2634;
inline constexpr int IDC_LONG_TERM_TYPE = 2632;
inline constexpr int IDC_LONG_TERM_COLUMN_CAPTION = 3766;
inline constexpr int IDC_LONG_TERM_COLUMN = 2748;
inline constexpr int IDC_LONG_TERM_DIRECTION = 2828;
inline constexpr int IDC_LONG_TERM_SECTORS = 3188;
inline constexpr int IDC_LONG_TERM_SIGNIFICANCE = 3262;
inline constexpr int IDC_LONG_TERM_NORMALIZE = 2246;
inline constexpr int IDC_LONG_TERM_ANNUALLY = 5926;
inline constexpr int IDC_LONG_TERM_QUARTERLY = 5932;
inline constexpr int IDC_LONG_TERM_MONTHLY = 5930;
inline constexpr int IDC_LONG_TERM_PARETO_ONLY = 6956;

class CDlgAnalyzeLongTermPatterns final : public CDlgAnalyze, public ICallbackSubdlgBinSettings {
 public:
  // The Display combo's item data.
  enum EDisplay : int {
    ANNUAL_MEANS = 0,
    MONTHLY_MEANS = 1,
    ANNUAL_MEANS_HISTOGRAM = 2,
    MONTHLY_PROFILE = 3,
    MONTHLY_PROFILE_BY_YEAR = 4,
    DIURNAL_PROFILE_BY_YEAR = 5,
    FREQUENCY_ROSE_BY_YEAR = 6,
    FREQUENCY_HISTOGRAM_BY_YEAR = 7,
    TREND_ANALYSIS = 8,
    DISCONTINUITY_ANALYSIS = 9,
    ROLLING_MEANS = 10,
    REFERENCE_PERIODS = 11,
    LONG_TERM_TRENDS = 12,
  };
  // The periods whose means the trend and discontinuity tests take.
  enum EMeansFrequency : int { ANNUALLY = 0, QUARTERLY = 1, MONTHLY = 2 };

  CDlgAnalyzeLongTermPatterns(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeLongTermPatterns() override;

  std::string GetPaneTitle() const override { return "Long Term Patterns"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_LONG_TERM_PATTERNS; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;
  // The bin panel: new bins recompute; a switch shows the bins in use.
  void OnSettingsChanged() override;
  void OnOptionsToggled() override { WriteBinPanel(); }

  // -1 with nothing selected.
  int GetDisplayMode() const;
  float GetSignificance() const { return m_fSignificance; }
  int GetMeansFrequency() const { return m_nMeansFrequency; }
  // Normalize ticked and the type one whose means can be normalized.
  bool IsNormalized() const;

  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  CComboBoxOfColumnTypes* GetTypeCombo() const { return m_pcmbType; }
  CComboBoxOfColumns* GetColumnCombo() const { return m_pcmbColumn; }
  CComboBoxOfIntegers* GetSignificanceCombo() const { return m_pcmbSignificance; }
  CComboBoxOfColumns* GetDirectionCombo() const { return m_pcmbDirection; }
  CComboBoxOfSectors* GetSectorsCombo() const { return m_pcmbSectors; }
  QCheckBox* GetNormalizeBox() const { return m_pchkNormalize; }
  QCheckBox* GetParetoOnlyBox() const { return m_pchkParetoOnly; }
  QRadioButton* GetMeansButton(int nFrequency) const { return m_apradMeans[nFrequency]; }
  QRadioButton* GetFormatButton(int nFormat) const { return nFormat == GRAPHICAL ? m_pradGraphical : m_pradTabular; }
  CSubdlgBinSettings* GetBinPanel() const { return m_pBins; }
  // "Most/least typical year: ...", shown in master mode only.
  QLabel* GetTypicalYearLine() const { return m_pTypicalYear; }
  // The plot or grid of the display shown in the graphical format; the
  // trend and discontinuity tests' own grid for those displays.
  QWidget* GetDisplayPlot(int nDisplay, bool bNormalized) const;
  CGridFormattedData* GetDisplayGrid(int nDisplay) const;
  CGridFormattedData* GetPeriodStatsGrid(int nFrequency) const { return m_apPeriodGrids[nFrequency]; }
  CGridFormattedData* GetTestsGrid(int nDisplay) const;
  // The results made on request, null before one is needed.
  const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle* GetAnnualMeans() const { return m_upAnnualMeans.get(); }
  const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle* GetMonthlyMeans() const { return m_upMonthlyMeans.get(); }
  const aeolyx_engine_lib::CVizadivaReferencePeriods* GetReferencePeriodsResult() const {
    return m_upReferencePeriods.get();
  }
  const aeolyx_engine_lib::CVizadivaReferenceLongTermTrends* GetLongTermTrendsResult() const {
    return m_upLongTermTrends.get();
  }
  aeolyx_engine_lib::CVizadivaLongTermAnalysis* GetAnalysis() const { return m_upAnalysis.get(); }
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetAnnualMeansHistogram() const { return m_annualMeansHistogram; }
  const aeolyx_engine_lib::CVizadivaSettings* GetSettings() const { return m_upSettings.get(); }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  // The reference periods count every dataset on the first one's grid,
  // whatever the filter's.
  std::string DescribeCountingGridOfTables(const aeolyx_engine_lib::CFilterCriteria& criteria) const override;
  void OnFormatChanged() override { UpdateControlStates(); }

 private:
  // A display whose plot has no value says why in the plot's place.
  void ShowWhyNothingIsDrawn(int nDisplay);
  void CreateControls();
  // The options kept from the last time; the controls show them.
  void LoadSettings();
  void SaveSettings() const;
  void FillDisplayCombo();
  void FillColumnTypeCombo();
  void FillColumnCombo();
  // The display, column and type lists refilled when asked, then the
  // filter panel set for the display and the results computed.
  void RefillControlsAndCompute(bool bRefillLists = true);
  void ReadControls();
  // The bins of the display in the panel, with the widths and start in use
  // where the user fixed none.
  void WriteBinPanel();
  void DeleteResults();
  void DisplayResults();
  void UpdateControlStates();
  // The datasets the means take: every active one across the workbook.
  std::vector<std::string> GetComputedDatasetIDs() const;
  aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle* GetAnnualMeansCaboodle();
  aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle* GetMonthlyMeansCaboodle();
  aeolyx_engine_lib::CVizadivaReferencePeriods* GetReferencePeriods();
  aeolyx_engine_lib::CVizadivaReferenceLongTermTrends* GetReferenceLongTermTrends();
  void ShowMonthlyProfile();
  void ShowFrequencyRoseByYear();
  void ShowMonthlyProfileByYear();
  void ShowDiurnalProfileByYear();
  void ShowFrequencyHistogramByYear();
  // The data column's colour, red without the column.
  std::uint32_t GetDataColumnColor() const;
  void ShowReferencePeriods();
  void ShowLongTermTrends();
  void ShowAnnualMeans();
  void ShowMonthlyMeans(int nDisplay);
  void ShowTrendsAndDiscontinuities(int nDisplay);
  // False, plot and table left as they were, without the data column.
  bool CalculateAnnualMeansHistogram();
  void ShowAnnualMeansHistogram();
  void ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upTable);

  QLabel* m_pTypeCaption = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  CComboBoxOfColumnTypes* m_pcmbType = nullptr;
  QLabel* m_pColumnCaption = nullptr;
  CComboBoxOfColumns* m_pcmbColumn = nullptr;
  QLabel* m_pDirectionCaption = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  QLabel* m_pSectorsCaption = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QLabel* m_pSignificanceCaption = nullptr;
  CComboBoxOfIntegers* m_pcmbSignificance = nullptr;
  QCheckBox* m_pchkNormalize = nullptr;
  QCheckBox* m_pchkParetoOnly = nullptr;
  QLabel* m_pMeansCaption = nullptr;
  QRadioButton* m_apradMeans[3] = {};
  cdxCRotBevelLine* m_pBinsHeading = nullptr;
  CSubdlgBinSettings* m_pBins = nullptr;
  // The display whose bins the panel shows, -1 before any.
  int m_nBinPanelDisplay = -1;
  QLabel* m_pTypicalYear = nullptr;
  // The "Master" preference shows the typical-year line.
  bool m_bMasterMode = false;

  // The display the first filling selects.
  int m_nStoredDisplay = TREND_ANALYSIS;
  float m_fSignificance = 95.0f;
  int m_nMeansFrequency = ANNUALLY;
  bool m_bNormalize = false;
  bool m_bParetoOnly = false;

  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettings> m_upSettings;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaLongTermAnalysis> m_upAnalysis;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle> m_upAnnualMeans;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle> m_upMonthlyMeans;
  // The monthly profile's table reads its own caboodle of months of the year.
  std::unique_ptr<aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle> m_upMonthlyProfile;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaReferencePeriods> m_upReferencePeriods;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaReferenceLongTermTrends> m_upLongTermTrends;

  CPlotAggregatedAnnualMeans* m_pAnnualPlot = nullptr;
  CPlotAggregatedNormalizedAnnualMeans* m_pNormalizedAnnualPlot = nullptr;
  CPlotAggregatedMonthlyMeans* m_pMonthlyPlot = nullptr;
  CPlotAggregatedNormalizedMonthlyMeans* m_pNormalizedMonthlyPlot = nullptr;
  CPlotAggregated12MonthRollingMeans* m_pRollingPlot = nullptr;
  CPlotAggregatedNormalized12MonthRollingMeans* m_pNormalizedRollingPlot = nullptr;
  CPlotAnnualMeans* m_pTrendPlot = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pHistogramPlot = nullptr;
  CPlotMonthlyMeansProfile* m_pMonthlyProfilePlot = nullptr;
  plotting::MPlotRoseWithLegend* m_pRosePlot = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pProfileByYearPlot = nullptr;
  CPlotDiurnalProfile* m_pDiurnalByYearPlot = nullptr;
  plotting::MPlotCurvilinearWithLegend* m_pHistogramByYearPlot = nullptr;
  CGridFormattedData* m_pAnnualGrid = nullptr;
  CGridFormattedData* m_pMonthlyGrid = nullptr;
  CGridFormattedData* m_apPeriodGrids[3] = {};
  CGridFormattedData* m_pTrendGrid = nullptr;
  CGridFormattedData* m_pHomogeneityGrid = nullptr;
  CGridFormattedData* m_pHistogramGrid = nullptr;
  CGridFormattedData* m_pMonthlyProfileGrid = nullptr;
  CGridFormattedData* m_pRoseGrid = nullptr;
  CGridFormattedData* m_pProfileByYearGrid = nullptr;
  CGridFormattedData* m_pDiurnalByYearGrid = nullptr;
  CGridFormattedData* m_pHistogramByYearGrid = nullptr;
  CGridFormattedData* m_pReferencePeriodsGrid = nullptr;
  CGridFormattedData* m_pLongTermTrendsGrid = nullptr;
  aeolyx_engine_lib::CVizadivaFrequencyByBin m_annualMeansHistogram;
  std::vector<float> m_afAnnualMeans;
  CShownTables m_tables;
};

}  // namespace ui
