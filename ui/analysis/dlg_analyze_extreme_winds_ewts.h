#pragma once
// The EWTS II page of the extreme-wind hosts: the 50-year wind from the
// site's mean speed and Weibull k (of all data or of the windiest
// direction sector), the method's curves, the speed and k used, and the
// method's results. The method has no gust form: in gust mode the page
// says so instead.

#include "ui/analysis/dlg_analyze_extreme_winds_base.h"

class QCheckBox;
class QLabel;

namespace ui {

class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CPlotExtremeValueEWTS;
class CUltimateGrid;

inline constexpr int IDC_EXTREME_WINDIEST_SECTOR = 2470;
inline constexpr int IDC_EXTREME_SECTORS_CAPTION = 3192;
inline constexpr int IDC_EXTREME_SECTORS = 3188;
inline constexpr int IDC_EXTREME_EWTS_PLOT_BEVEL = 5192;
inline constexpr int IDC_EXTREME_CHARACTERISTICS_BEVEL = 5056;
inline constexpr int IDC_EXTREME_CHARACTERISTICS_GRID = 4406;
inline constexpr int IDC_EXTREME_NO_GUST_MESSAGE = 4952;
inline constexpr int IDC_EXTREME_EWTS_PLOT = 101;

class CDlgAnalyzeExtremeWindsEWTS final : public CDlgAnalyzeExtremeWindsBase {
 public:
  CDlgAnalyzeExtremeWindsEWTS(aeolyx_engine_lib::CWorkbook* pWorkbook, ICallbackXWA* pHost, QWidget* pParent);
  ~CDlgAnalyzeExtremeWindsEWTS() override;

  void OnResultsChanged() override;

  CPlotExtremeValueEWTS& GetPlot() const { return *m_pPlot; }

 protected:
  void CreateControls() override;
  void RepositionControls() override;
  void UpdateData(bool bSaveAndValidate) override;
  void Refresh() override { OnResultsChanged(); }

 private:
  void FillCharacteristics();
  void ShowControls();
  // The windiest-sector option is on in the host's settings.
  bool UsesWindiestSector() const;
  // The speed column's frame has a direction column at its height.
  bool HasDirectionNearSpeedHeight() const;

  QCheckBox* m_pchkWindiestSector = nullptr;
  QLabel* m_plblSectors = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QWidget* m_pbevPlot = nullptr;
  QWidget* m_pPlotArea = nullptr;
  QWidget* m_pbevCharacteristics = nullptr;
  CUltimateGrid* m_pgridCharacteristics = nullptr;
  QWidget* m_pbevResults = nullptr;
  CGridFormattedData* m_pgridResults = nullptr;
  std::unique_ptr<CGridFormatter> m_pResultsFormatter;
  QLabel* m_plblNoGust = nullptr;
  CPlotExtremeValueEWTS* m_pPlot = nullptr;
};

}  // namespace ui
