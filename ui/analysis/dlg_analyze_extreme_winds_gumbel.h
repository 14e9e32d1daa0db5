#pragma once
// The part the periodic-maxima and independent-storms pages share: the
// preconditioning of the maxima, the choice of what to show (the peaks on
// a time series, or the fit's PDF, CDF, linearized CDF, exceedance or
// return period) as a plot or a table, and the two lines that put the
// Gumbel fit into words.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw_context.h"
#include "ui/analysis/dlg_analyze_extreme_winds_base.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace aeolyx_engine_lib {
class CDataColumn;
class CVizadivaExtremeWind;
class CVizadivaGumbelFit;
class CVizadivaSettingsExtremeWindGumbel;
}  // namespace aeolyx_engine_lib

namespace plotting {
class CTripleTimeSeriesPlot;
}

namespace ui {

class CDataColumnMarkup;
class CGridFormattedData;
class CGridFormatter;
class CPlotExtremeValueCDF;
class CPlotExtremeValuePDF;
class CPlotExtremeValueLinearizedCDF;
class CPlotExtremeValuePOE;
class CPlotExtremeValueReturnPeriod;

inline constexpr int IDC_EXTREME_PRECONDITIONING_CAPTION = 5724;
inline constexpr int IDC_EXTREME_PRECONDITION_NONE = 6162;
inline constexpr int IDC_EXTREME_PRECONDITION_SQUARE = 6164;
inline constexpr int IDC_EXTREME_PRECONDITION_WEIBULL_K = 6166;
inline constexpr int IDC_EXTREME_PRECONDITION_CUSTOM = 6160;
inline constexpr int IDC_EXTREME_CUSTOM_EXPONENT = 4016;
inline constexpr int IDC_EXTREME_SHOW_CAPTION = 6568;
inline constexpr int IDC_EXTREME_SHOW_PEAKS = 6236;
inline constexpr int IDC_EXTREME_SHOW_PDF = 6246;
inline constexpr int IDC_EXTREME_SHOW_CDF = 6234;
inline constexpr int IDC_EXTREME_SHOW_LINEARIZED_CDF = 6240;
inline constexpr int IDC_EXTREME_SHOW_POE = 6248;
inline constexpr int IDC_EXTREME_SHOW_RETURN_PERIOD = 6250;
inline constexpr int IDC_EXTREME_FORMAT_CAPTION = 4328;
inline constexpr int IDC_EXTREME_FORMAT_GRAPHICAL = 5916;
inline constexpr int IDC_EXTREME_FORMAT_TABULAR = 5918;
inline constexpr int IDC_EXTREME_TIME_SERIES = 6812;
inline constexpr int IDC_EXTREME_FIT_INFO = 4788;
inline constexpr int IDC_EXTREME_GUMBEL_PARAMETERS = 4790;
inline constexpr int IDC_EXTREME_RETURN_PERIOD_GRID = 4606;
inline constexpr int IDC_EXTREME_PDF_GRID = 4558;
inline constexpr int IDC_EXTREME_CDF_GRID = 4404;
inline constexpr int IDC_EXTREME_POE_GRID = 4562;
// The plots, numbered as their window IDs.
inline constexpr int IDC_EXTREME_CDF_PLOT = 100;
inline constexpr int IDC_EXTREME_PDF_PLOT = 101;
inline constexpr int IDC_EXTREME_LINEARIZED_CDF_PLOT = 102;
inline constexpr int IDC_EXTREME_POE_PLOT = 103;
inline constexpr int IDC_EXTREME_RETURN_PERIOD_PLOT = 104;
inline constexpr int IDC_EXTREME_TIME_SERIES_PLOT = 105;

class CDlgAnalyzeExtremeWindsGumbel : public CDlgAnalyzeExtremeWindsBase {
 public:
  enum EShow : int { PEAKS = 0, PDF = 1, CDF = 2, LINEARIZED_CDF = 3, POE = 4, RETURN_PERIOD = 5 };
  enum EFormat : int { GRAPHICAL = 0, TABULAR = 1 };

  CDlgAnalyzeExtremeWindsGumbel(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, ICallbackXWA* pHost,
                                QWidget* pParent);
  ~CDlgAnalyzeExtremeWindsGumbel() override;

  // "Gumbel distribution parameters:" with the scale and mode of a fitted
  // fit in its label (and R2 when asked), else "   n/a".
  static std::string GetParametersText(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int64_t nDecimals,
                                       bool bWithRSquared);
  // "Gumbel curve fit" with " obtained using " and the method's
  // description on success, else the reason of the fit's status.
  static std::string GetFitInfoText(const aeolyx_engine_lib::CVizadivaGumbelFit& fit,
                                    const std::string& strDescription);
  // The rate of maxima a year: the count over the fit's years, 0 without
  // years; one decimal, three characters at least.
  static std::string GetRateText(std::size_t nCount, float fYears);

  // The fit's plots, tables and texts, the method's table of maxima, and
  // the time series, all from the host's unit.
  void OnResultsChanged() final;

  int GetShow() const { return m_nShow; }
  int GetFormat() const { return m_nFormat; }
  plotting::CTripleTimeSeriesPlot& GetTimeSeriesPlot() const { return *m_pTimeSeries; }
  // The one plot or table the display and format show.
  QWidget* GetShownResult() const;

 protected:
  void CreateControls() override;
  void RepositionControls() override;
  // The exponent edit, the display's one plot or table and the text lines.
  virtual void ShowDisplay();
  // The preconditioning the page edits; null while the host has no
  // settings.
  virtual const aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel* GetGumbelSettings() const = 0;
  // The method's maxima on the analysed column as the plot marks them.
  virtual void AddMarkup(CDataColumnMarkup& markup) const = 0;
  // The method's part of the unit that has run.
  virtual const aeolyx_engine_lib::CVizadivaGumbelFit& GetFit(
      const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const = 0;
  // The tables title their single event as a storm, else as a period.
  virtual bool IsStormFit() const = 0;
  virtual bool ShowsRSquared(const aeolyx_engine_lib::CVizadivaExtremeWind& /*unit*/) const { return false; }
  // What the fit used, after "obtained using ".
  virtual std::string GetFitDescription(const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const = 0;
  // The method's own table of maxima.
  virtual std::unique_ptr<CGridFormatter> MakeMaximaFormatter(
      const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const = 0;
  // After the column is in the plot: bands and axis labels of the method.
  virtual void DecorateTimeSeries() {}

  // The preconditioning radios and the exponent from the block, and back;
  // true when the block changed.
  void LoadPreconditioning(const aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel& settings);
  bool SavePreconditioning(aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel& settings) const;
  // The display and format radios with m_nShow and m_nFormat.
  void ExchangeDisplay(bool bSaveAndValidate);
  // The analysed column (its gusts in gust mode) with the method's markup.
  void UpdateTimeSeries();
  // The column of the unit's last run, its maximum column in gust mode.
  const aeolyx_engine_lib::CDataColumn* GetAnalysedColumn() const;

  // The method's maxima on the time series.
  static constexpr platform::ColorRef kMarkupColor = platform::MakeColorRef(204, 51, 51);

  // Where the preconditioning rows begin, under the page's own settings.
  int m_nPanelTop = 57;
  int m_nShow = LINEARIZED_CDF;
  int m_nFormat = GRAPHICAL;
  QLabel* m_plblPreconditioning = nullptr;
  std::array<QRadioButton*, 4> m_apradPreconditioning{};
  QLineEdit* m_pedtExponent = nullptr;

 private:
  // The five distribution plots and the four distribution tables.
  void ShowFit(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t nMode);

  cdxCRotBevelLine* m_pbevResults = nullptr;
  QLabel* m_plblShow = nullptr;
  std::array<QRadioButton*, 6> m_apradShow{};
  QLabel* m_plblFormat = nullptr;
  std::array<QRadioButton*, 2> m_apradFormat{};
  QWidget* m_pPlotArea = nullptr;
  QWidget* m_pTimeSeriesArea = nullptr;
  QLabel* m_plblFitInfo = nullptr;
  QLabel* m_plblParameters = nullptr;
  CPlotExtremeValueCDF* m_pPlotCDF = nullptr;
  CPlotExtremeValuePDF* m_pPlotPDF = nullptr;
  CPlotExtremeValueLinearizedCDF* m_pPlotLinearizedCDF = nullptr;
  CPlotExtremeValuePOE* m_pPlotPOE = nullptr;
  CPlotExtremeValueReturnPeriod* m_pPlotReturnPeriod = nullptr;
  plotting::CTripleTimeSeriesPlot* m_pTimeSeries = nullptr;
  // Maxima, return period, PDF, CDF, POE.
  std::array<CGridFormattedData*, 5> m_apGrids{};
  std::array<std::unique_ptr<CGridFormatter>, 5> m_apFormatters;
};

}  // namespace ui
