#pragma once
// The periodic-maxima page of the extreme-wind hosts: the length of the
// periods and the preconditioning of their maxima, the note of the
// coverage a period needs, and the Gumbel fit of the period maxima.

#include <cstdint>
#include <vector>

#include "ui/analysis/dlg_analyze_extreme_winds_gumbel.h"

namespace ui {

class CComboBoxOfIntegers;

inline constexpr int IDC_EXTREME_PERIOD_CAPTION = 3088;
inline constexpr int IDC_EXTREME_PERIOD_MONTHS = 3086;
inline constexpr int IDC_EXTREME_COVERAGE_NOTE = 4132;

class CDlgAnalyzeExtremeWindsPP final : public CDlgAnalyzeExtremeWindsGumbel {
 public:
  CDlgAnalyzeExtremeWindsPP(aeolyx_engine_lib::CWorkbook* pWorkbook, ICallbackXWA* pHost, QWidget* pParent);
  ~CDlgAnalyzeExtremeWindsPP() override;

  // "20 3-month maxima (4.0 peaks per year).", "1-year" for whole years.
  static std::string GetMaximaDescription(std::size_t nMaxima, std::uint64_t nMonthsPerPeriod, float fYears);
  // "Yearly maxima" or "3-month maxima".
  static std::string GetMarkupTitle(std::uint64_t nMonthsPerPeriod);

 protected:
  void CreateControls() override;
  void UpdateData(bool bSaveAndValidate) override;
  void Refresh() override;
  void ShowDisplay() override;
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel* GetGumbelSettings() const override;
  const aeolyx_engine_lib::CVizadivaGumbelFit& GetFit(
      const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const override;
  bool IsStormFit() const override { return false; }
  std::string GetFitDescription(const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const override;
  std::unique_ptr<CGridFormatter> MakeMaximaFormatter(
      const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const override;
  void AddMarkup(CDataColumnMarkup& markup) const override;

 private:
  void FillPeriodCombo();

  QLabel* m_plblPeriod = nullptr;
  CComboBoxOfIntegers* m_pcmbPeriod = nullptr;
  QLabel* m_plblCoverage = nullptr;
  const std::vector<std::int64_t> m_vecPeriodMonths{1, 2, 3, 4, 6, 12};
};

}  // namespace ui
