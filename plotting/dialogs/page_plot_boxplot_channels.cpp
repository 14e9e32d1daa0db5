/*
 * Adds a border colour for the selected series and one bar thickness for the whole plot to the
 * shared channels page. The base class decides when the hooks run: the colour passes through its
 * working copy of a channel, while the thickness goes straight to the settings record.
 */
#include "plotting/dialogs/page_plot_boxplot_channels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "plotting/boxplot_settings.h"
#include "plotting/dialogs/page_color_choice.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/dialogs/page_grid_rows.h"
#include "widgets/controls/color_controls.h"

namespace plotting {

CPageMPlotBoxplotChannels::CPageMPlotBoxplotChannels(MPlotBoxplotSettings* pBoxplot)
    : CPageMPlotChannelList(716, &pBoxplot->m_channels), m_pBoxplot(pBoxplot) {
  // The base constructor has already installed the grid. Its list covers rows 1 to 8 of the first
  // two columns, so the plot-wide rows start at 9.
  QGridLayout& layout = Layout();
  layout.addWidget(Numbered(new QLabel(QStringLiteral("Border color"), this), 1184), 3, 2);
  m_pBorderColor = Numbered(new ui::CColorStatic(this), 1182);
  m_pBorderColor->setMinimumSize(24, 14);
  layout.addWidget(m_pBorderColor, 3, 3);
  auto* pBorderButton = ui::MakeButton(this, 1224, "...");
  layout.addWidget(pBorderButton, 3, 4);
  AddHeading(*this, layout, 9, "Display settings", 8);
  layout.addWidget(new QLabel(QStringLiteral("Bar thickness:"), this), 10, 0);
  layout.addWidget(new QLabel(QStringLiteral("Thin"), this), 10, 1);
  m_pThickness = Numbered(new QSlider(Qt::Horizontal, this), 1134);
  m_pThickness->setRange(1, 10);
  m_pThickness->setPageStep(1);
  m_pThickness->setTickPosition(QSlider::TicksBelow);
  layout.addWidget(m_pThickness, 10, 2, 1, 4);
  layout.addWidget(new QLabel(QStringLiteral("Thick"), this), 10, 6);
  layout.setRowStretch(11, 1);
  QObject::connect(pBorderButton, &QPushButton::clicked, this, [this] { ChooseBorderColor(); });
}

void CPageMPlotBoxplotChannels::LoadChannel(const CChannelProperties& channel) {
  m_pBorderColor->SetBackgroundColor(channel.m_crBorderColor);
}

void CPageMPlotBoxplotChannels::SaveChannel(CChannelProperties& channel) {
  channel.m_crBorderColor = m_pBorderColor->GetBackgroundColor();
}

// The slider clamps to 1 to 10, so a stored 0 is shown as 1 and written back as 1 by the next
// save.
void CPageMPlotBoxplotChannels::LoadPlotWide() { m_pThickness->setValue(m_pBoxplot->m_nBarThickness); }

void CPageMPlotBoxplotChannels::SavePlotWide() { m_pBoxplot->m_nBarThickness = m_pThickness->value(); }

void CPageMPlotBoxplotChannels::ChooseBorderColor() {
  // Saving first makes the dialog start from the border colour now on the swatch. A newly chosen
  // colour stays on the swatch until the next save, when SaveChannel reads it.
  DoDataExchange(true);
  if (GetCurrentIndex() < 0) {
    return;
  }
  ChooseSwatchColor(*m_pBorderColor,
                    Channels()[static_cast<std::size_t>(GetCurrentIndex())].m_crBorderColor, this);
}

}  // namespace plotting
