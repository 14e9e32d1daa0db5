/*
 * Adds the rose's border and style rows to the channel list page and moves them to and from the
 * series of one MPlotRoseSettings record. LoadChannel and SaveChannel handle a single series,
 * LoadPlotWide and SavePlotWide the "all channels" boxes. Loading and saving a series also refresh
 * m_nStyle, m_nMarkerType and m_bBorder, from which UpdateControlStates derives the border
 * controls. The button rows instead follow what the record holds for the current series, so an
 * edit must be saved before the states are updated.
 */
#include "plotting/dialogs/page_plot_rose_channels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "plotting/dialogs/page_button_rows.h"
#include "plotting/dialogs/page_color_choice.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_polar_rose_settings.h"
#include "widgets/controls/color_controls.h"

namespace plotting {

// The base is initialised before m_pRose, so it takes the series list from the parameter. pRose
// must not be null, and as the pointer is kept, the record has to outlive the page.
CPageMPlotRoseChannels::CPageMPlotRoseChannels(MPlotRoseSettings* pRose)
    : CPageMPlotChannelList(723, &pRose->m_channels), m_pRose(pRose) {
  QGridLayout& layout = Layout();
  m_pBorder = Numbered(new QCheckBox(QStringLiteral("Border"), this), 1816);
  layout.addWidget(m_pBorder, 2, 5);
  m_pBorderColor = Numbered(new ui::CColorStatic(this), 1182);
  m_pBorderColor->setMinimumSize(24, 14);
  layout.addWidget(m_pBorderColor, 2, 6);
  m_pBorderColorButton = ui::MakeButton(this, 1224, "...");
  layout.addWidget(m_pBorderColorButton, 2, 7);
  layout.addWidget(new QLabel(QStringLiteral("Apply to\nall channels?"), this), 3, 7);
  // Numbers and captions pair up by position: 6202 is "Markers" and 6198 is "Outlined bars".
  AddChannelStyleRows(*this, layout, "Rose style", {6202, 6196, 6194, 6192, 6200, 6198},
                      {"Markers", "Line and markers", "Line", "Area", "Bars", "Outlined bars"}, m_rows);
  layout.setRowStretch(9, 1);

  QObject::connect(m_pBorder, &QCheckBox::clicked, this, [this] { OnControlClicked(); });
  // Style, width and marker type can enable or disable other controls, so their clicks are handled
  // at once. Pattern and marker size affect no other control and are simply read at the next save.
  for (QButtonGroup* pGroup : {&m_rows.style, &m_rows.width, &m_rows.markerType}) {
    QObject::connect(pGroup, &QButtonGroup::buttonClicked, this, [this] { OnControlClicked(); });
  }
  QObject::connect(m_pBorderColorButton, &QPushButton::clicked, this, [this] { ChooseBorderColor(); });
}

void CPageMPlotRoseChannels::LoadChannel(const CChannelPropertiesMPlotRose& channel) {
  m_pBorder->setChecked(channel.m_bBorder);
  m_pBorderColor->SetBackgroundColor(channel.m_crBorderColor);
  // Styles past the last button select none.
  CheckGroupButton(m_rows.style, channel.m_eSeriesKind);
  CheckGroupButton(m_rows.width, channel.m_iLineWidth);
  CheckGroupButton(m_rows.pattern, channel.m_iLinePattern);
  CheckGroupButton(m_rows.markerType, channel.m_iMarkerType);
  // Sizes are stored from 1 but the buttons count from 0: size 3 checks button 2, and saving adds
  // the 1 again.
  CheckGroupButton(m_rows.markerSize, channel.m_iMarkerSize - 1);
  m_nStyle = channel.m_eSeriesKind;
  m_nMarkerType = channel.m_iMarkerType;
  m_bBorder = channel.m_bBorder;
}

void CPageMPlotRoseChannels::SaveChannel(CChannelPropertiesMPlotRose& channel) {
  channel.m_bBorder = m_pBorder->isChecked();
  channel.m_crBorderColor = m_pBorderColor->GetBackgroundColor();
  // checkedId() is -1 when no button is checked, as happens for a style that has no button.
  // Skipping the write keeps that style instead of replacing it with -1.
  if (m_rows.style.checkedId() >= 0) {
    channel.m_eSeriesKind = m_rows.style.checkedId();
  }
  channel.m_iLineWidth = m_rows.width.checkedId();
  channel.m_iLinePattern = m_rows.pattern.checkedId();
  channel.m_iMarkerType = m_rows.markerType.checkedId();
  channel.m_iMarkerSize = m_rows.markerSize.checkedId() + 1;
  // Refreshes the copies, so that a following UpdateControlStates judges the border by the new
  // values.
  m_nStyle = channel.m_eSeriesKind;
  m_nMarkerType = channel.m_iMarkerType;
  m_bBorder = channel.m_bBorder;
}

// The boxes have no stored flag; each is ticked when the series already agree. If three series all
// have width 1, the box opens ticked, and choosing another width then changes all three on the
// save unless the user clears it first.
void CPageMPlotRoseChannels::LoadPlotWide() {
  m_rows.pStyleAll->setChecked(m_pRose->AllSameRoseStyle());
  m_rows.pWidthAll->setChecked(m_pRose->AllSameLineWidth());
  m_rows.pPatternAll->setChecked(m_pRose->AllSameLinePattern());
  m_rows.pMarkerTypeAll->setChecked(m_pRose->AllSameMarkerType());
  m_rows.pMarkerSizeAll->setChecked(m_pRose->AllSameMarkerSize());
}

void CPageMPlotRoseChannels::SavePlotWide() {
  // From the current series, or without one from the buttons as they
  // stand; every series takes them.
  for (CChannelPropertiesMPlotRose& channel : m_pRose->m_channels) {
    // As in SaveChannel, a style without a button must not spread as -1. Properties whose box is
    // not ticked keep each series' own value.
    if (m_rows.pStyleAll->isChecked() && m_rows.style.checkedId() >= 0) {
      channel.m_eSeriesKind = m_rows.style.checkedId();
    }
    if (m_rows.pWidthAll->isChecked()) {
      channel.m_iLineWidth = m_rows.width.checkedId();
    }
    if (m_rows.pPatternAll->isChecked()) {
      channel.m_iLinePattern = m_rows.pattern.checkedId();
    }
    if (m_rows.pMarkerTypeAll->isChecked()) {
      channel.m_iMarkerType = m_rows.markerType.checkedId();
    }
    if (m_rows.pMarkerSizeAll->isChecked()) {
      channel.m_iMarkerSize = m_rows.markerSize.checkedId() + 1;
    }
  }
}

void CPageMPlotRoseChannels::UpdateControlStates() {
  // A border needs a style with markers and a marker type below 4. With type 4 the box is disabled
  // and the swatch hidden, but m_bBorder is kept, so both return when a lower type is chosen.
  const bool bBorderAllowed = (m_nStyle == ROSE_MARKERS || m_nStyle == ROSE_LINE_AND_MARKERS) && m_nMarkerType < 4;
  m_pBorder->setEnabled(bBorderAllowed);
  const bool bBorderColor = bBorderAllowed && m_bBorder;
  m_pBorderColor->setVisible(bBorderColor);
  m_pBorderColor->setEnabled(bBorderColor);
  m_pBorderColorButton->setVisible(bBorderColor);
  m_pBorderColorButton->setEnabled(bBorderColor);

  const int nCurrent = GetCurrentIndex();
  const bool bSelected = nCurrent >= 0;
  const CChannelPropertiesMPlotRose* pStored =
      bSelected ? &m_pRose->m_channels[static_cast<std::size_t>(nCurrent)] : nullptr;
  // Without a current series -1 stands in for the style and width, and bSelected keeps the rows
  // that depend on them disabled.
  const int nStoredStyle = pStored != nullptr ? pStored->m_eSeriesKind : -1;
  const int nStoredWidth = pStored != nullptr ? pStored->m_iLineWidth : -1;
  EnableButtonRow(m_rows.pStyleLabel, m_rows.style, m_rows.pStyleAll, bSelected);
  const bool bLine = bSelected && (nStoredStyle == ROSE_LINE_AND_MARKERS || nStoredStyle == ROSE_LINE);
  EnableButtonRow(m_rows.pWidthLabel, m_rows.width, m_rows.pWidthAll, bLine);
  // The pattern needs a drawn line of stored width 0 or 1; at width 2 the width row stays enabled
  // and the pattern row does not.
  EnableButtonRow(m_rows.pPatternLabel, m_rows.pattern, m_rows.pPatternAll, bLine && nStoredWidth < 2);
  EnableButtonRow(m_rows.pMarkerSizeLabel, m_rows.markerSize, m_rows.pMarkerSizeAll,
                  bSelected && (nStoredStyle == ROSE_MARKERS || nStoredStyle == ROSE_LINE_AND_MARKERS));
  // Unlike the other rows, the marker type is enabled for every style and even without a current
  // series.
  EnableButtonRow(m_rows.pMarkerTypeLabel, m_rows.markerType, m_rows.pMarkerTypeAll, true);
}

void CPageMPlotRoseChannels::ChooseBorderColor() {
  // Saves the page's edits first. The index is tested afterwards because without a current series
  // it is negative and must not be used to reach into m_channels.
  DoDataExchange(true);
  if (GetCurrentIndex() < 0) {
    return;
  }
  ChooseSwatchColor(*m_pBorderColor,
                    m_pRose->m_channels[static_cast<std::size_t>(GetCurrentIndex())].m_crBorderColor, this);
}

}  // namespace plotting
