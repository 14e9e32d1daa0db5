#pragma once
// The independent-storms page of the extreme-wind hosts: the storm
// threshold with the search for the recommended one, the separation below
// which storms merge, the preconditioning and the Gumbel fit method, and
// the Gumbel fit of the storm peaks with the storms marked on the series.

#include <string>

#include "ui/analysis/dlg_analyze_extreme_winds_gumbel.h"

class QPushButton;

namespace ui {

inline constexpr int IDC_EXTREME_THRESHOLD_CAPTION = 4072;
inline constexpr int IDC_EXTREME_THRESHOLD = 4070;
inline constexpr int IDC_EXTREME_SET_RECOMMENDED = 1250;
inline constexpr int IDC_EXTREME_SEPARATION_CAPTION = 4046;
inline constexpr int IDC_EXTREME_SEPARATION = 4044;
inline constexpr int IDC_EXTREME_SEPARATION_UNITS = 4866;
inline constexpr int IDC_EXTREME_FIT_METHOD_CAPTION = 3748;
inline constexpr int IDC_EXTREME_FIT_SIMPLE = 5834;
inline constexpr int IDC_EXTREME_FIT_HARRIS_1996 = 5826;
inline constexpr int IDC_EXTREME_FIT_HARRIS_1999 = 5828;

class CDlgAnalyzeExtremeWindsMIS final : public CDlgAnalyzeExtremeWindsGumbel {
 public:
  CDlgAnalyzeExtremeWindsMIS(aeolyx_engine_lib::CWorkbook* pWorkbook, ICallbackXWA* pHost, QWidget* pParent);
  ~CDlgAnalyzeExtremeWindsMIS() override;

  // "the largest 30 out of 84 storm peaks (12.0 storms per year)." or
  // "all 84 storm peaks (...)." when the fit used every peak.
  static std::string GetStormsDescription(std::size_t nUsed, std::size_t nPeaks, float fYears);
  // Why no threshold gives the recommended storm rate, with advice on the
  // separation where it helps.
  static std::string GetThresholdNotFoundText(std::int32_t nStatus, float fSeparationHours);

 protected:
  void CreateControls() override;
  void UpdateData(bool bSaveAndValidate) override;
  void Refresh() override;
  void ShowDisplay() override;
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel* GetGumbelSettings() const override;
  const aeolyx_engine_lib::CVizadivaGumbelFit& GetFit(
      const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const override;
  bool IsStormFit() const override { return true; }
  // R2 with the simple fit only.
  bool ShowsRSquared(const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const override;
  std::string GetFitDescription(const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const override;
  std::unique_ptr<CGridFormatter> MakeMaximaFormatter(
      const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const override;
  void AddMarkup(CDataColumnMarkup& markup) const override;
  // The storms as bands and the threshold as a line on every pane.
  void DecorateTimeSeries() override;

 private:
  void OnSetRecommended();

  QLabel* m_plblThreshold = nullptr;
  QLineEdit* m_pedtThreshold = nullptr;
  QPushButton* m_pbtnSetRecommended = nullptr;
  QLabel* m_plblSeparation = nullptr;
  QLineEdit* m_pedtSeparation = nullptr;
  QLabel* m_plblSeparationUnits = nullptr;
  QLabel* m_plblFitMethod = nullptr;
  std::array<QRadioButton*, 3> m_apradFitMethod{};
  bool m_bShowFitMethod = true;
};

}  // namespace ui
