#pragma once
// The dockable pane that hosts one pane window. The main frame makes the
// window through its factory and hands it over with the window's template
// number and the pane's control number; the pane owns the window from then
// on and lays it out in its client area. The client area scrolls inside
// the pane: a pane smaller than its window's minimum, docked beside others
// or on a small screen, shows scroll bars instead of pushing the frame or
// itself past the screen.

#include <QDockWidget>

#include <memory>

namespace ui {

class IDlgForDockablePaneBase;

class CAeolytePane : public QDockWidget {
 public:
  // A null window (a template the factory does not know) leaves the pane
  // empty.
  CAeolytePane(int nDialogID, int nPaneID, std::unique_ptr<IDlgForDockablePaneBase> pDialog,
               QWidget* pParent = nullptr);
  ~CAeolytePane() override;

  int GetDialogID() const { return m_nDialogID; }
  int GetPaneID() const { return m_nPaneID; }
  IDlgForDockablePaneBase* GetDialog() const { return m_pDialog; }
  // The client area the window lies in, at least the window's minimum.
  QWidget* GetClient() const { return m_pClient; }
  // The window and its bar give way to the new one (null: the pane stays
  // empty), which the pane owns and lays out as the first.
  void ReplaceWindow(std::unique_ptr<IDlgForDockablePaneBase> pDialog);

  // The window over the client area: the empty window over all of it, any
  // other one pixel in from the edges and below the window's bar.
  void LayOutWindow();
  // The client area's minimum: the window's, with the border and the bar.
  // The pane calls it itself whenever the window's minimum may have changed.
  void FollowWindowMinimumSize();

 private:
  void AdoptWindow(std::unique_ptr<IDlgForDockablePaneBase> pDialog);

  int m_nDialogID;
  int m_nPaneID;
  // Owned through the pane's client widget, its parent.
  IDlgForDockablePaneBase* m_pDialog = nullptr;
  QWidget* m_pClient = nullptr;
};

}  // namespace ui
