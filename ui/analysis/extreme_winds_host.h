#pragma once
// What the two hosts of the extreme-wind method pages share: the three
// pages in tab order on the host's tab bar, and the host's tables of the
// observed wind speed data and of every method's result.

#include <array>
#include <memory>
#include <vector>

#include "ui/analysis/dlg_analyze_extreme_winds_base.h"

namespace aeolyx_engine_lib {
class CVizadivaExtremeWind;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CSmartTabCtrl;

class CExtremeWindPages {
 public:
  // Periodic maxima, independent storms, EWTS II: made for the host, a tab
  // each on the bar (without telling it), their windows in the host.
  CExtremeWindPages(aeolyx_engine_lib::CWorkbook* pWorkbook, CDlgAnalyzeExtremeWindsBase::ICallbackXWA* pCallback,
                    QWidget* pHost, CSmartTabCtrl& tabs);
  ~CExtremeWindPages();

  const std::vector<CDlgAnalyzeExtremeWindsBase*>& GetPages() const { return m_vecPages; }

 private:
  std::array<std::unique_ptr<CDlgAnalyzeExtremeWindsBase>, 3> m_apPages;
  std::vector<CDlgAnalyzeExtremeWindsBase*> m_vecPages;
};

// Both tables over the unit; the formatters stay with the host.
void FillExtremeWindTables(const aeolyx_engine_lib::CVizadivaExtremeWind& unit, CGridFormattedData& observations,
                           CGridFormattedData& results, std::array<std::unique_ptr<CGridFormatter>, 2>& formatters);

}  // namespace ui
