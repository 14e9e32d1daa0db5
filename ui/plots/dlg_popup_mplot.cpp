/*
 * Moves the caller's plot into this window's layout and, on destruction, returns it to the parent,
 * place and visibility noted at construction. The plot is held by reference, so it must outlive
 * the window.
 */
#include "ui/plots/dlg_popup_mplot.h"

#include <QVBoxLayout>

#include "plotting/plot.h"

namespace ui {
namespace {

constexpr int kEdgeGap = 2;

}  // namespace

CDlgPopupMPlot::CDlgPopupMPlot(plotting::MPlot& plot, const std::string& title, const std::string& placementSection,
                               QWidget* pParent)
    : CSmartDialog(kTemplateID, pParent),
      m_plot(plot),
      m_pOwner(plot.parentWidget()),
      m_rectInOwner(plot.geometry()),
      m_bWasVisible(plot.isVisible()) {
  m_strPlacementSection = placementSection;
  setWindowTitle(QString::fromStdString(title));
  setSizeGripEnabled(true);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 1, kEdgeGap, kEdgeGap);
  pLayout->addWidget(&m_plot);
  m_plot.show();
  m_plot.Refresh();
  resize(720, 400);
}

CDlgPopupMPlot::~CDlgPopupMPlot() {
  layout()->removeWidget(&m_plot);
  // Reparenting must happen before the base destructor runs, since Qt deletes a widget's remaining
  // children with it.
  m_plot.setParent(m_pOwner);
  m_plot.setGeometry(m_rectInOwner);
  // If the owner has gone meanwhile, the guarded pointer is null and the plot stays hidden instead
  // of becoming a window of its own.
  m_plot.setVisible(m_bWasVisible && m_pOwner != nullptr);
}

}  // namespace ui
