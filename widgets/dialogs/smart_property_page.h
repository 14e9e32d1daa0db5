#pragma once
// The base of every property page: the page's topic on Help, a tooltip
// attacher, and the button-face background behind the page and its texts.

#include <QWidget>

#include <vector>

#include "widgets/dialogs/smart_controls.h"

namespace ui {

class CSmartPropertyPage : public QWidget {
 public:
  CSmartPropertyPage(int nTemplateID, QWidget* pParent = nullptr);

  int GetTemplateID() const { return m_nTemplateID; }
  virtual int GetHelpContextID() const = 0;
  virtual void ShowHelpTopic();

  // Repaints the part of the page that the control covers; nothing for a
  // null control.
  void InvalidateControl(QWidget* pControl);

  void setVisible(bool bVisible) override;

  // The sheet tells the page that it becomes, or stops being, the active
  // page; a page that answers false to losing it keeps it (its data do not
  // pass its checks).
  virtual bool OnSetActive() { return true; }
  virtual bool OnKillActive() { return true; }

 protected:
  // Once, before the page is first shown: connects its Help button; a
  // subclass runs this first.
  virtual bool OnInitDialog();

  CSmartToolTipCtrl m_ToolTip;

 private:
  int m_nTemplateID;
  bool m_bInitialized = false;
};

// A sheet's change of its active page (an index into the pages, -1 for
// none): the old page must let go, the new one is shown and told. False
// when the page does not exist or the old page keeps its place.
bool SwitchActivePage(const std::vector<CSmartPropertyPage*>& apPages, int& nActive, int nPage);

}  // namespace ui
