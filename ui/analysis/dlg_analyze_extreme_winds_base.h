#pragma once
// The base of the extreme-wind method pages (periodic maxima, independent
// storms, EWTS II): child windows of a host that owns the one extreme-wind
// unit and its settings. A page edits its block of the shared settings,
// tells the host when anything differs, and redraws from the host's unit.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "widgets/panes/dlg_workbook_base.h"

class QLineEdit;

namespace aeolyx_engine_lib {
class CVizadivaExtremeWind;
class CVizadivaSettingsExtremeWind;
}  // namespace aeolyx_engine_lib

namespace ui {

class cdxCRotBevelLine;

// The pages' templates.
inline constexpr int IDD_EXTREME_WINDS_EWTS = 548;
inline constexpr int IDD_EXTREME_WINDS_MIS = 549;
inline constexpr int IDD_EXTREME_WINDS_PM = 550;

// Controls every page has.
inline constexpr int IDC_EXTREME_SETTINGS_BEVEL = 5230;
inline constexpr int IDC_EXTREME_RESULTS_BEVEL = 5216;
inline constexpr int IDC_EXTREME_PLOT_AREA = 5684;
// The method's table: its maxima, or the results of EWTS II.
inline constexpr int IDC_EXTREME_MAXIMA_GRID = 4478;
// The pages' margins, in pixels.
inline constexpr int kExtremePageMargin = 5;

class CDlgAnalyzeExtremeWindsBase : public CDlgWorkbookBase {
 public:
  // What a host gives its pages.
  class ICallbackXWA {
   public:
    virtual ~ICallbackXWA() = default;
    // Recomputes the unit from the shared settings and redraws every page.
    virtual void OnSettingsChanged() = 0;
    // Null before the host has computed.
    virtual const aeolyx_engine_lib::CVizadivaExtremeWind* GetVizadiva() const = 0;
    // Null while the host has no settings.
    virtual const aeolyx_engine_lib::CVizadivaSettingsExtremeWind* GetSettings() const = 0;
    virtual aeolyx_engine_lib::CVizadivaSettingsExtremeWind* GetSettingsToChange() = 0;
  };

  CDlgAnalyzeExtremeWindsBase(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, ICallbackXWA* pHost,
                              QWidget* pParent);
  ~CDlgAnalyzeExtremeWindsBase() override;

  // Makes the page a plain child of the host and creates its controls.
  bool CreateTabWindow(QWidget* pParent);
  // After the host showed the page; nothing to do.
  virtual bool OnTabSelected(int /*nIndex*/) { return true; }
  // The controls read into the shared settings; the host hears of a change.
  void OnSettingChanged();
  // Plots, texts and tables again from the host's unit.
  virtual void OnResultsChanged() = 0;

  std::string GetPaneTitle() const override { return "Extreme Wind Analysis"; }
  void RefreshFromWorkbook() override { Refresh(); }

  // Stores the value when it differs by more than a relative 1e-4 (absolute
  // next to 0; a not-a-number value always differs); true when stored.
  static bool StoreIfChanged(float& fStored, float fValue);
  static bool StoreIfChanged(std::int32_t& nStored, std::int32_t nValue);
  static bool StoreIfChanged(std::uint64_t& nStored, std::uint64_t nValue);
  // Fixed with the decimals, padded on the left to the width, grouped by
  // three.
  static std::string FixedText(double fValue, int nDecimals, int nWidth);
  // A speed with the decimals, at least two characters wider than them
  // (one character without decimals).
  static std::string SpeedText(double fValue, int nDecimals);
  // The edit's number, not-a-number for text that holds none.
  static float ParseEdit(const QLineEdit& edit);

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

  virtual void CreateControls() = 0;
  virtual void RepositionControls() = 0;
  // Towards the controls (false) or into the shared settings (true).
  virtual void UpdateData(bool bSaveAndValidate) = 0;
  // The page's full refresh.
  virtual void Refresh() = 0;

  // Places the controls from left to right on the row, each as wide as
  // its text needs (or its present width, if wider); the page keeps the
  // least width that shows the row whole. Answers the row's right edge.
  int PlaceRow(std::initializer_list<QWidget*> controls, int nX, int nY);

  ICallbackXWA* m_pHost;  // not owned
  bool m_bInitialized = false;
  cdxCRotBevelLine* m_pbevSettings = nullptr;
};

}  // namespace ui
