#pragma once
// The windows that live in the main frame's dockable panes: what every
// pane window has (a caption, an optional bar above it, a full refresh from
// the workbook), and the empty placeholder window.

#include <string>

#include "widgets/dialogs/smart_dialog.h"

namespace ui {

class CAnalysisWindowFactory;

class IDlgForDockablePaneBase : public CSmartDialog {
 public:
  using CSmartDialog::CSmartDialog;

  // The pane's caption.
  virtual std::string GetPaneTitle() const = 0;
  // A bar the pane lays out above the window; none by default.
  virtual QWidget* GetPaneToolBar() const { return nullptr; }
  // Refills the window's lists, rebuilds its statistics, computes and
  // shows the results.
  virtual void RefreshFromWorkbook() = 0;

 protected:
  // Escape leaves the window as it is: the pane's close button closes it,
  // and a window hidden inside its pane would leave the pane empty.
  void reject() override {}
  // A pane takes its fields as they are typed and confirmed and has no OK:
  // Enter in a field confirms that field, and presses a button only when
  // the window made that button its default (as MakeButton's buttons do).
  void showEvent(QShowEvent* pEvent) override;
};

// The template of the empty window.
inline constexpr int IDD_EMPTY = 546;

// The empty window: no caption, nothing to refresh.
class CDlgEmpty final : public IDlgForDockablePaneBase {
 public:
  explicit CDlgEmpty(QWidget* pParent = nullptr);

  std::string GetPaneTitle() const override { return {}; }
  void RefreshFromWorkbook() override {}

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
};

// The building blocks' one window of the program's factory.
void RegisterEmptyWindow(CAnalysisWindowFactory& windows);

}  // namespace ui
