#pragma once
// A plot shown small in a dialog, looked at large: the caller's plot is
// lent to a resizable window of its own while it is open, reaching 2 pixels
// short of its right and bottom edges, and given back, where it was, when
// the window goes. The plot stays the caller's.

#include <string>

#include <QPointer>
#include <QRect>

#include "widgets/dialogs/smart_dialog.h"

namespace plotting {
class MPlot;
}

namespace ui {

class CDlgPopupMPlot : public CSmartDialog {
 public:
  static constexpr int kTemplateID = 590;

  CDlgPopupMPlot(plotting::MPlot& plot, const std::string& title, const std::string& placementSection,
                 QWidget* pParent = nullptr);
  ~CDlgPopupMPlot() override;

 private:
  plotting::MPlot& m_plot;
  QPointer<QWidget> m_pOwner;
  QRect m_rectInOwner;
  bool m_bWasVisible;
};

}  // namespace ui
