#pragma once
// The base of every pane window whose results are restricted by a filter:
// a workbook window that owns one filter settings panel, made at the
// window's first refresh and kept in step with the workbook and the chosen
// dataset. Each edit in the panel arrives as OnFilterSettingsChanged; the
// window reads the criteria from the panel.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/dialogs/smart_controls.h"
#include "widgets/panes/dlg_workbook_base.h"

namespace aeolyx_engine_lib {
class CFilterCriteria;
}

namespace ui {

class CSubdlgFilterSettings;

// The control whose rectangle the filter panel takes.
inline constexpr int IDC_FILTER_PLACEHOLDER = 4236;

class ICallbackSubdlgFilterSettings {
 public:
  virtual ~ICallbackSubdlgFilterSettings() = default;
  // The user changed the filter.
  virtual void OnFilterSettingsChanged() = 0;
};

class CDlgWorkbookFiltered : public CDlgWorkbookBase, public ICallbackSubdlgFilterSettings {
 public:
  CDlgWorkbookFiltered(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, QWidget* pParent);
  ~CDlgWorkbookFiltered() override;

  // The window's own template number.
  virtual int GetDialogTemplateID() const = 0;
  // Presets the new criteria before the panel takes them; nothing by
  // default.
  virtual void PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria);
  // After a dataset change withdrew a concurrency across datasets from the
  // criteria, before the panel shows them; nothing by default.
  virtual void OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria);

  // Subclasses call it first, then compute: makes the panel at the first
  // refresh and refreshes it every time.
  void RefreshFromWorkbook() override;
  // Hands the filter's dataset to the panel when it changed. Once the combo
  // names one dataset, a concurrency across datasets means nothing: it
  // becomes within each dataset where the panel offers that, else none.
  void OnDatasetSelectionChanged() override;

  // The time selection, the sectors, the data criteria (naming their
  // datasets when two or more are active) and the concurrency in words;
  // empty before the panel exists.
  std::string GetFilterDescription() const;
  // The text and the description joined by ", "; the text alone without a
  // description.
  std::string AppendFilterDescription(const std::string& text) const;

  CSubdlgFilterSettings* GetFilterSubdialog() const { return m_upSubdlgFilterSettings.get(); }
  // The datasets (IDs) whose figures the window's tables count: those it
  // analyses, unless it reads columns of others beside them.
  virtual std::vector<std::string> GetDatasetIDsCounted() const { return GetDatasetIDsToAnalyze(); }
  // The panel's criteria; null before the panel exists.
  aeolyx_engine_lib::CFilterCriteria* GetFilterCriteria() const;

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  // Whenever the criteria or the datasets analysed may have changed (a
  // refresh, a dataset choice, an edit in the panel, before the window
  // computes): the panel's note of what the filter leaves of the datasets;
  // nothing by default.
  virtual void ShowFilterReachInPanel() {}
  // Creates the panel's window in the placeholder's rectangle, or in
  // (10, 300)-(110, 500) without one, and shows it.
  void PositionFilterSubdialog();

  // Whether this refresh found a dataset, column or flag that the window's
  // lists show changed since the refresh before (the workbook's list
  // stamp); true at the first. Every other change reaches the lists
  // through the window's own handlers, so a refresh that finds nothing
  // changed may keep them.
  bool AreListsStale() const { return m_bListsStale; }

  std::unique_ptr<CSubdlgFilterSettings> m_upSubdlgFilterSettings;
  CSmartToolTipCtrl m_toolTip;

 private:
  std::optional<std::string> m_strListStamp;
  bool m_bListsStale = true;
};

}  // namespace ui
