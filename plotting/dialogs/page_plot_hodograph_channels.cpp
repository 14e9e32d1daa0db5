#include "plotting/dialogs/page_plot_hodograph_channels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_polar_hodograph_settings.h"

namespace plotting {

CPageMPlotHodographChannels::CPageMPlotHodographChannels(MPlotHodographSettings* pHodograph)
    : CPageMPlotChannelList(719, &pHodograph->m_channels) {
  QGridLayout& layout = Layout();
  layout.addWidget(new QLabel(QStringLiteral("Apply to\nall channels?"), this), 3, 7);
  m_pWidthLabel = new QLabel(QStringLiteral("Line width"), this);
  layout.addWidget(m_pWidthLabel, 4, 2);
  auto* pRow = new QHBoxLayout;
  const std::array<int, 6> anIDs{6024, 6026, 6028, 6030, 6032, 6034};
  for (std::size_t n = 0; n < anIDs.size(); ++n) {
    auto* pButton = Numbered(new QRadioButton(QString::number(n), this), anIDs[n]);
    m_widthGroup.addButton(pButton, static_cast<int>(n));
    pRow->addWidget(pButton);
  }
  layout.addLayout(pRow, 4, 3, 1, 4);
  m_pWidthAll = Numbered(new QCheckBox(this), 1772);
  layout.addWidget(m_pWidthAll, 4, 7);
  layout.setRowStretch(9, 1);
  QObject::connect(&m_widthGroup, &QButtonGroup::buttonClicked, this, [this] { OnControlClicked(); });
}

void CPageMPlotHodographChannels::LoadChannel(const CChannelProperties& channel) {
  CheckGroupButton(m_widthGroup, channel.m_iLineWidth);
}

void CPageMPlotHodographChannels::SaveChannel(CChannelProperties& channel) {
  channel.m_iLineWidth = m_widthGroup.checkedId();
}

void CPageMPlotHodographChannels::LoadPlotWide() {
  const std::vector<CChannelProperties>& channels = Channels();
  m_pWidthAll->setChecked(std::all_of(channels.begin(), channels.end(), [&channels](const CChannelProperties& c) {
    return c.m_iLineWidth == channels.front().m_iLineWidth;
  }));
}

void CPageMPlotHodographChannels::SavePlotWide() {
  if (!m_pWidthAll->isChecked()) {
    return;
  }
  for (CChannelProperties& channel : Channels()) {
    channel.m_iLineWidth = m_widthGroup.checkedId();
  }
}

void CPageMPlotHodographChannels::UpdateControlStates() {
  const bool bSelected = GetCurrentIndex() >= 0;
  m_pWidthLabel->setEnabled(bSelected);
  m_pWidthAll->setEnabled(bSelected);
  for (QAbstractButton* pButton : m_widthGroup.buttons()) {
    pButton->setEnabled(bSelected);
  }
}

}  // namespace plotting
