/*
 * Adds a line width row to a channel list page, whose base class keeps the list and the current
 * index. The hooks overridden here move the width between the button group and either one channel
 * or all of them. The ID of the checked button is itself the line width, so no conversion takes
 * place.
 */
#include "plotting/dialogs/page_plot_hodograph_channels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "plotting/dialogs/page_button_rows.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_polar_hodograph_settings.h"

namespace plotting {

CPageMPlotHodographChannels::CPageMPlotHodographChannels(MPlotHodographSettings* pHodograph)
    : CPageMPlotChannelList(719, &pHodograph->m_channels) {
  QGridLayout& layout = Layout();
  layout.addWidget(new QLabel(QStringLiteral("Apply to\nall channels?"), this), 3, 7);
  AddButtonRow(*this, layout, 4, "Line width", {6024, 6026, 6028, 6030, 6032, 6034}, {"0", "1", "2", "3", "4", "5"},
               1772, m_pWidthLabel, m_pWidthAll, m_widthGroup);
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
  // The box is derived from the channels rather than stored: it is checked when their widths
  // agree.
  m_pWidthAll->setChecked(AllChannelsAgree(Channels(), &CChannelProperties::m_iLineWidth));
}

void CPageMPlotHodographChannels::SavePlotWide() {
  // With the box clear, the other channels keep their own widths.
  if (!m_pWidthAll->isChecked()) {
    return;
  }
  for (CChannelProperties& channel : Channels()) {
    channel.m_iLineWidth = m_widthGroup.checkedId();
  }
}

void CPageMPlotHodographChannels::UpdateControlStates() {
  // A negative index means that no channel is selected, so the row is disabled.
  EnableButtonRow(m_pWidthLabel, m_widthGroup, m_pWidthAll, GetCurrentIndex() >= 0);
}

}  // namespace plotting
