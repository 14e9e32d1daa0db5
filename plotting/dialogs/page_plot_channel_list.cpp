/*
 * Edits a list of channels one at a time through a working copy, m_working. DoDataExchange is the
 * hub: a save writes the working copy back at m_nCurrent and only then adopts the list's current
 * row, so a selection change saves the old channel and loads the new one. Derived pages take part
 * through the load and save hooks. The list is refilled and repositioned behind signal blockers,
 * because a row change would otherwise start another save.
 */
#include "plotting/dialogs/page_plot_channel_list.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "plotting/dialogs/page_color_choice.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/dialogs/page_grid_rows.h"
#include "widgets/controls/color_controls.h"

namespace plotting {

// With four channels, {3, 1} gives 1, and {7} gives 3, the last row.
int FirstChannelShown(int nCount, const std::vector<std::size_t>& preselected) {
  if (nCount <= 0) {
    return -1;
  }
  const int nFirst = preselected.empty() ? 0 : static_cast<int>(*std::min_element(preselected.begin(), preselected.end()));
  return std::min(nFirst, nCount - 1);
}

// Nothing is loaded here, because the hooks need the derived page's controls, which do not exist
// yet. OnInitDialog does the first load.
template <class TChannel>
CPageMPlotChannelList<TChannel>::CPageMPlotChannelList(int nTemplateID, std::vector<TChannel>* pChannels)
    : ui::CSmartPropertyPage(nTemplateID), m_pChannels(pChannels) {
  setWindowTitle(QStringLiteral(" Channels"));
  auto* pLayout = new QGridLayout(this);
  AddHeading(*this, *pLayout, 0, "Channel properties", 8);
  m_pList = Numbered(new QListWidget(this), 5404);
  // The style rows take the room; the list keeps a narrow column.
  m_pList->setMaximumWidth(120);
  pLayout->addWidget(m_pList, 1, 0, 8, 2);
  m_pLabel = AddLabelledEdit(*this, *pLayout, 1, 2, "Label", 1752, 5);
  pLayout->addWidget(new QLabel(QStringLiteral("Color"), this), 2, 2);
  m_pColor = Numbered(new ui::CColorStatic(this), 1748);
  m_pColor->setMinimumSize(24, 14);
  pLayout->addWidget(m_pColor, 2, 3);
  auto* pColorButton = ui::MakeButton(this, 1258, "...");
  pLayout->addWidget(pColorButton, 2, 4);

  QObject::connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
  // textEdited ignores setText, so loading a channel does not mark its label as edited. The flag
  // must be set before OnLabelEdited, whose save reads it.
  QObject::connect(m_pLabel, &QLineEdit::textEdited, this, [this] {
    m_bLabelEdited = true;
    OnLabelEdited();
  });
  QObject::connect(pColorButton, &QPushButton::clicked, this, [this] { ChooseColor(); });
}

template <class TChannel>
QGridLayout& CPageMPlotChannelList<TChannel>::Layout() const { return *static_cast<QGridLayout*>(layout()); }

template <class TChannel>
bool CPageMPlotChannelList<TChannel>::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  FillChannelList();
  m_nCurrent = preselectedChannels.empty() && !OpensOnFirstChannel()
                   ? -1
                   : FirstChannelShown(m_pList->count(), preselectedChannels);
  {
    // Without the blocker, OnSelectionChanged would save first and overwrite this channel with the
    // still empty working copy.
    const QSignalBlocker blocker(m_pList);
    m_pList->setCurrentRow(m_nCurrent);
  }
  DoDataExchange(false);
  UpdateControlStates();
  return bResult;
}

template <class TChannel>
bool CPageMPlotChannelList<TChannel>::OnKillActive() { return DoDataExchange(true); }

// Clearing the list loses the current row, so the caller has to set it again.
template <class TChannel>
void CPageMPlotChannelList<TChannel>::FillChannelList() {
  const QSignalBlocker blocker(m_pList);
  m_pList->clear();
  for (const TChannel& channel : *m_pChannels) {
    m_pList->addItem(QString::fromStdString(channel.GetText()));
  }
}

template <class TChannel>
bool CPageMPlotChannelList<TChannel>::DoDataExchange(bool bSave) {
  if (!bSave) {
    m_bLabelEdited = false;
    m_bColorChosen = false;
    if (m_nCurrent >= 0) {
      m_working = (*m_pChannels)[static_cast<std::size_t>(m_nCurrent)];
      m_pLabel->setText(QString::fromStdString(m_working.GetText()));
      m_pColor->SetBackgroundColor(m_working.GetColor());
      LoadChannel(m_working);
    } else {
      m_pLabel->clear();
    }
    LoadPlotWide();
    return true;
  }
  if (m_nCurrent >= 0) {
    if (m_bLabelEdited) {
      m_working.m_sLabel = m_pLabel->text().toStdString();
    }
    if (m_bColorChosen) {
      m_working.m_crUserColor = m_pColor->GetBackgroundColor();
      m_working.m_bUserColor = true;
    }
    SaveChannel(m_working);
    (*m_pChannels)[static_cast<std::size_t>(m_nCurrent)] = m_working;
  }
  // Runs after the channel is stored, so a plot-wide value can still be applied to the current
  // channel too.
  SavePlotWide();
  // This must come last, since the code above needs the old index. When the user moves from row 0
  // to row 1, channel 0 is saved and m_nCurrent becomes 1 for the load that follows.
  m_nCurrent = m_pList->currentRow();
  return true;
}

template <class TChannel>
void CPageMPlotChannelList<TChannel>::OnControlClicked() {
  DoDataExchange(true);
  UpdateControlStates();
}

template <class TChannel>
void CPageMPlotChannelList<TChannel>::OnSelectionChanged() {
  DoDataExchange(true);
  DoDataExchange(false);
  UpdateControlStates();
}

template <class TChannel>
void CPageMPlotChannelList<TChannel>::OnLabelEdited() {
  const bool bEdited = m_bLabelEdited;
  DoDataExchange(true);
  FillChannelList();
  const QSignalBlocker blocker(m_pList);
  m_pList->setCurrentRow(m_nCurrent);
  // Typing goes on in the same channel: later keys are edits too.
  m_bLabelEdited = bEdited;
}

template <class TChannel>
void CPageMPlotChannelList<TChannel>::ChooseColor() {
  // The save puts an earlier choice into the channel, so the dialog starts from it.
  DoDataExchange(true);
  if (m_nCurrent < 0) {
    return;
  }
  // A cancelled dialog leaves the flag alone, so an earlier choice is kept.
  if (ChooseSwatchColor(*m_pColor, (*m_pChannels)[static_cast<std::size_t>(m_nCurrent)].GetColor(), this)) {
    m_bColorChosen = true;
  }
}

// The member definitions are visible only here, so a page over another channel type needs its own
// line here and a matching extern declaration in the header.
template class CPageMPlotChannelList<CChannelProperties>;
template class CPageMPlotChannelList<CChannelPropertiesMPlotRose>;

}  // namespace plotting
