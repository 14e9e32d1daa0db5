#pragma once
// For the extreme-wind pages' tests: a host that does what the windows do
// for their pages and counts its computations, and the text of a table.

#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_extreme_winds_base.h"

namespace ui::testing {

using aeolyx_engine_lib::CVizadivaExtremeWind;
using aeolyx_engine_lib::CVizadivaSettingsExtremeWind;
using aeolyx_engine_lib::CWorkbook;

// What a host does for its pages: one unit, one settings object, every
// page redrawn after each computation, and a count of the computations.
class CRecordingHost : public CDlgAnalyzeExtremeWindsBase::ICallbackXWA {
 public:
  explicit CRecordingHost(CWorkbook& workbook) : m_workbook(workbook) {}

  void OnSettingsChanged() override {
    ++m_nComputations;
    m_unit.Generate(m_workbook, *m_settings);
    m_bComputed = true;
    for (CDlgAnalyzeExtremeWindsBase* pPage : m_apPages) {
      pPage->OnResultsChanged();
    }
  }
  const CVizadivaExtremeWind* GetVizadiva() const override { return m_bComputed ? &m_unit : nullptr; }
  const CVizadivaSettingsExtremeWind* GetSettings() const override { return m_settings ? &*m_settings : nullptr; }
  CVizadivaSettingsExtremeWind* GetSettingsToChange() override { return m_settings ? &*m_settings : nullptr; }

  CWorkbook& m_workbook;
  std::optional<CVizadivaSettingsExtremeWind> m_settings;
  CVizadivaExtremeWind m_unit;
  bool m_bComputed = false;
  int m_nComputations = 0;
  std::vector<CDlgAnalyzeExtremeWindsBase*> m_apPages;
};

// The page made a child of the parent at the size, shown, and computed
// once by the host, whose count then starts from 0.
inline void HostPage(CRecordingHost& host, CDlgAnalyzeExtremeWindsBase& page, QWidget& parent, int nWidth,
                     int nHeight) {
  host.m_apPages.push_back(&page);
  ASSERT_TRUE(page.CreateTabWindow(&parent));
  parent.resize(nWidth, nHeight);
  page.setGeometry(0, 0, nWidth, nHeight);
  parent.show();
  page.show();
  host.OnSettingsChanged();
  host.m_nComputations = 0;
}

// The text a grid shows for a formatter.
inline std::string TableText(CGridFormatter& formatter) {
  CGridFormattedData grid;
  grid.DisplayFormatter(formatter, true);
  return grid.GetTableText(false).toStdString();
}

inline std::string TableText(const QWidget& page, int nID) {
  return Control<CGridFormattedData>(page, nID).GetTableText(false).toStdString();
}

}  // namespace ui::testing
