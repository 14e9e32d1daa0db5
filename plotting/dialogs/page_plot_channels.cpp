/*
 * Edits the channel records of a plot in place, one channel at a time, through a working copy of
 * the current record. Saving writes the controls into the record at the current index and then
 * takes the list's row as the new index, while loading fills the controls from that index. The
 * handlers therefore save first, and only then reload, rebuild the list or recompute which
 * controls are enabled. Setting a list row from code is done with the list's signals blocked,
 * because a row change triggers a save.
 */
#include "plotting/dialogs/page_plot_channels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "plotting/curvilinear_settings.h"
#include "plotting/dialogs/page_button_rows.h"
#include "plotting/dialogs/page_color_choice.h"
#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/dialogs/page_plot_channel_list.h"
#include "plotting/plot_settings.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/rot_bevel_line.h"

namespace plotting {

namespace {

// The series kinds the page offers; 5 and 6 are the plot's own.
constexpr int kStyleSteps = 3;
// Also the highest kind that has a button in the style row, so UpdateControlStates uses it as the
// limit above which that row is greyed.
constexpr int kStyleArea = 4;

// The selected button's value, -1 for none.
int Selected(const QButtonGroup& group) { return group.checkedId(); }

}  // namespace

CPageMPlotChannels::CPageMPlotChannels(MPlotCurvilinearSettings* pCurvilinear)
    : CPageMPlotChannels(pCurvilinear, nullptr) {}

// A null pGeneral selects the time-series form: it changes the template ID, shows the steps
// button, hides the scheme controls and leaves the scheme out of every exchange.
CPageMPlotChannels::CPageMPlotChannels(MPlotCurvilinearSettings* pCurvilinear, MPlotSettings* pGeneral)
    : ui::CSmartPropertyPage(pGeneral != nullptr ? 712 : 727), m_pCurvilinear(pCurvilinear), m_pGeneral(pGeneral) {
  setWindowTitle(QString::fromUtf8(kTitle));
  // With no channel to load, UpdateControlStates still reads this kind; 2 is not among the kinds
  // that allow a border, so the border box stays disabled on an empty list.
  m_working.m_eSeriesKind = 2;
  auto* pLayout = new QGridLayout(this);
  auto* pHeading = new ui::cdxCRotBevelLine(this);
  pHeading->setText(QStringLiteral("Channel properties"));
  pLayout->addWidget(pHeading, 0, 0, 1, 8);
  m_pList = Numbered(new QListWidget(this), 5404);
  // The style rows take the room; the list keeps a narrow column.
  m_pList->setMaximumWidth(120);
  pLayout->addWidget(m_pList, 1, 0, 9, 2);
  pLayout->addWidget(new QLabel(QStringLiteral("Label"), this), 1, 2);
  m_pLabel = Numbered(new QLineEdit(this), 1752);
  pLayout->addWidget(m_pLabel, 1, 3, 1, 5);
  pLayout->addWidget(new QLabel(QStringLiteral("Color"), this), 2, 2);
  m_pColor = Numbered(new ui::CColorStatic(this), 1748);
  m_pColor->setMinimumSize(24, 14);
  pLayout->addWidget(m_pColor, 2, 3);
  auto* pColorButton = ui::MakeButton(this, 1258, "...");
  pLayout->addWidget(pColorButton, 2, 4);
  m_pBorder = Numbered(new QCheckBox(QStringLiteral("Border"), this), 1816);
  pLayout->addWidget(m_pBorder, 2, 5);
  m_pBorderColor = Numbered(new ui::CColorStatic(this), 1182);
  m_pBorderColor->setMinimumSize(24, 14);
  pLayout->addWidget(m_pBorderColor, 2, 6);
  m_pBorderColorButton = ui::MakeButton(this, 1224, "...");
  pLayout->addWidget(m_pBorderColorButton, 2, 7);
  pLayout->addWidget(new QLabel(QStringLiteral("Apply to\nall\nchannels?"), this), 3, 7);

  // The captions stand in series-kind order, from 0 for Markers to 4 for Area. The checked
  // button's id is stored as the kind, so reordering them would change what gets saved.
  AddChannelStyleRows(*this, *pLayout, "Line style", {5868, 5866, 5862, 5864, 5860},
                      {"Markers", "Line + markers", "Line", "Steps", "Area"}, m_rows);
  // The steps are the time-series plots' style.
  m_rows.style.button(kStyleSteps)->setVisible(m_pGeneral == nullptr);

  auto* pDisplay = new ui::cdxCRotBevelLine(this);
  pDisplay->setText(QStringLiteral("Display settings"));
  pLayout->addWidget(pDisplay, 10, 0, 1, 8);
  m_pStack = Numbered(new QCheckBox(QStringLiteral("Stack area plots"), this), 2426);
  pLayout->addWidget(m_pStack, 11, 0, 1, 2);
  m_pSchemeLabel = new QLabel(QStringLiteral("Color scheme:"), this);
  pLayout->addWidget(m_pSchemeLabel, 11, 2);
  m_pScheme = Numbered(new QComboBox(this), 2640);
  pLayout->addWidget(m_pScheme, 11, 3, 1, 3);
  m_pInvert = Numbered(new QCheckBox(QStringLiteral("Invert color scheme"), this), 2044);
  pLayout->addWidget(m_pInvert, 12, 2, 1, 4);
  pLayout->setRowStretch(13, 1);
  if (m_pGeneral == nullptr) {
    for (QWidget* pControl : std::initializer_list<QWidget*>{m_pSchemeLabel, m_pScheme, m_pInvert}) {
      pControl->hide();
    }
  }

  QObject::connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
  // textEdited fires for typing but not for setText, so loading a channel's name into the edit
  // does not mark it as the user's.
  QObject::connect(m_pLabel, &QLineEdit::textEdited, this, [this] {
    m_bLabelEdited = true;
    OnLabelEdited();
  });
  QObject::connect(pColorButton, &QPushButton::clicked, this, [this] { ChooseColor(false); });
  QObject::connect(m_pBorderColorButton, &QPushButton::clicked, this, [this] { ChooseColor(true); });
  QObject::connect(m_pBorder, &QCheckBox::clicked, this, [this] { OnStyleClicked(); });
  // The pattern and marker size groups are left out because no enabled state depends on them;
  // their values are picked up by the next save.
  for (QButtonGroup* pGroup : {&m_rows.style, &m_rows.width, &m_rows.markerType}) {
    QObject::connect(pGroup, &QButtonGroup::buttonClicked, this, [this] { OnStyleClicked(); });
  }
}

bool CPageMPlotChannels::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  // No channel is current yet, so this pass clears the label and border and sets the plot-wide
  // boxes.
  DoDataExchange(false);
  FillChannelList();
  m_nCurrent = FirstChannelShown(m_pList->count(), preselectedChannels);
  {
    // The index is already set but its record is not loaded. An unblocked row change would save
    // the still empty working copy over that channel.
    const QSignalBlocker blocker(m_pList);
    m_pList->setCurrentRow(m_nCurrent);
  }
  {
    const QSignalBlocker blocker(m_pScheme);
    for (const std::string& name : colorSchemeNames) {
      m_pScheme->addItem(QString::fromStdString(name));
    }
  }
  // Has to follow the filling of the combo box, since a scheme index can only be selected once its
  // item exists.
  DoDataExchange(false);
  UpdateControlStates();
  return bResult;
}

// The exchange returns true on both of its paths, so leaving the page is not refused.
bool CPageMPlotChannels::OnKillActive() { return DoDataExchange(true); }

// Clearing the list also drops its current row, so a caller has to set the row again from
// m_nCurrent afterwards.
void CPageMPlotChannels::FillChannelList() {
  const QSignalBlocker blocker(m_pList);
  m_pList->clear();
  for (const CChannelPropertiesMPlot& channel : m_pCurvilinear->m_channels) {
    const std::string& text = channel.GetText();
    m_pList->addItem(text.empty() && m_pGeneral != nullptr ? QStringLiteral("<no label>")
                                                           : QString::fromStdString(text));
  }
}

// After a click from row 0 to row 1, a save writes channel 0 and moves m_nCurrent to 1, and the
// load that follows shows channel 1. Reversing the two calls would reload channel 0 and lose its
// unsaved edits.
bool CPageMPlotChannels::DoDataExchange(bool bSave) {
  MPlotCurvilinearSettings& settings = *m_pCurvilinear;
  const bool bCurrent = m_nCurrent >= 0 && m_nCurrent < static_cast<int>(settings.m_channels.size());
  if (!bSave) {
    m_bLabelEdited = false;
    if (bCurrent) {
      m_working = settings.m_channels[static_cast<std::size_t>(m_nCurrent)];
      m_pLabel->setText(QString::fromStdString(m_working.GetText()));
      m_pBorder->setChecked(m_working.m_bBorder);
      // Kinds 5 and 6 have no button, so none ends up checked, and the save recognises that as -1
      // and keeps the kind.
      CheckGroupButton(m_rows.style, m_working.m_eSeriesKind);
      CheckGroupButton(m_rows.width, m_working.m_iLineWidth);
      CheckGroupButton(m_rows.pattern, m_working.m_iLinePattern);
      CheckGroupButton(m_rows.markerType, m_working.m_iMarkerType);
      // Sizes count from 1 and button ids from 0: size 5 checks button 4, and the save adds the 1
      // back.
      CheckGroupButton(m_rows.markerSize, m_working.m_iMarkerSize - 1);
      m_pColor->SetBackgroundColor(m_working.GetColor());
      m_pBorderColor->SetBackgroundColor(m_working.m_crBorderColor);
      InvalidateControl(m_pColor);
    } else {
      m_pLabel->clear();
      m_pBorder->setChecked(false);
    }
    // These boxes are recomputed from the records at each load, so a box is checked whenever the
    // channels already agree, not only when the user ticked it.
    m_rows.pStyleAll->setChecked(settings.AllChannelsSameLineStyle());
    m_rows.pWidthAll->setChecked(settings.AllChannelsSameLineWidth());
    m_rows.pPatternAll->setChecked(settings.AllChannelsSameLinePattern());
    m_rows.pMarkerTypeAll->setChecked(settings.AllChannelsSameMarkerType());
    m_rows.pMarkerSizeAll->setChecked(settings.AllChannelsSameMarkerSize());
    m_pStack->setChecked(settings.m_bStackAreas);
    if (m_pGeneral != nullptr) {
      const QSignalBlocker blocker(m_pScheme);
      m_pScheme->setCurrentIndex(m_pGeneral->m_nColorScheme);
      m_pInvert->setChecked(m_pGeneral->m_bInvertedScheme);
    }
    return true;
  }
  if (bCurrent) {
    // Only a typed label becomes the user's: the edit shows the plot's
    // name while there is none, and that name must keep following the
    // data.
    if (m_bLabelEdited) {
      m_working.m_sLabel = m_pLabel->text().toStdString();
    }
    m_working.m_bBorder = m_pBorder->isChecked();
    // The border colour is read from its swatch, which is how a choice made in ChooseColor gets
    // stored. The channel's own colour is not read here, because its swatch may show a colour the
    // user never chose.
    m_working.m_crBorderColor = m_pBorderColor->GetBackgroundColor();
    if (Selected(m_rows.style) >= 0) {
      m_working.m_eSeriesKind = Selected(m_rows.style);
    }
    m_working.m_iLineWidth = Selected(m_rows.width);
    m_working.m_iLinePattern = Selected(m_rows.pattern);
    m_working.m_iMarkerType = Selected(m_rows.markerType);
    m_working.m_iMarkerSize = Selected(m_rows.markerSize) + 1;
    // Replaces the whole record. Fields without a control survive because the working copy was
    // loaded from this same record.
    settings.m_channels[static_cast<std::size_t>(m_nCurrent)] = m_working;
  }
  // Applied to all from the current channel, or without one from the
  // buttons as they stand.
  if (m_rows.pStyleAll->isChecked() && Selected(m_rows.style) >= 0) {
    settings.SetAllChannelsLineStyle(Selected(m_rows.style));
  }
  if (m_rows.pWidthAll->isChecked()) {
    settings.SetAllChannelsLineWidth(Selected(m_rows.width));
  }
  if (m_rows.pPatternAll->isChecked()) {
    settings.SetAllChannelsLinePattern(Selected(m_rows.pattern));
  }
  if (m_rows.pMarkerTypeAll->isChecked()) {
    settings.SetAllChannelsMarkerType(Selected(m_rows.markerType));
  }
  if (m_rows.pMarkerSizeAll->isChecked()) {
    settings.SetAllChannelsMarkerSize(Selected(m_rows.markerSize) + 1);
  }
  settings.m_bStackAreas = m_pStack->isChecked();
  if (m_pGeneral != nullptr) {
    m_pGeneral->m_nColorScheme = m_pScheme->currentIndex();
    m_pGeneral->m_bInvertedScheme = m_pInvert->isChecked();
  }
  // Must stay last: until here m_nCurrent names the channel the controls describe, which after a
  // row change is no longer the list's row.
  m_nCurrent = m_pList->currentRow();
  return true;
}

void CPageMPlotChannels::UpdateControlStates() {
  const std::vector<CChannelPropertiesMPlot>& channels = m_pCurvilinear->m_channels;
  const bool bSelected = m_nCurrent >= 0 && m_nCurrent < static_cast<int>(channels.size());
  const int nStyle = m_working.m_eSeriesKind;
  // Marker types from 4 up take no border, so kind 0 with type 3 allows one and with type 4 does
  // not. Kind 5 allows it whatever the marker type.
  const bool bBorderAllowed = ((nStyle == 0 || nStyle == 1 || nStyle == 6) && m_working.m_iMarkerType < 4) || nStyle == 5;
  m_pBorder->setEnabled(bBorderAllowed);
  const bool bBorderColor = bBorderAllowed && m_working.m_bBorder;
  m_pBorderColor->setVisible(bBorderColor);
  m_pBorderColor->setEnabled(bBorderColor);
  m_pBorderColorButton->setVisible(bBorderColor);
  m_pBorderColorButton->setEnabled(bBorderColor);

  // The rows below go by the stored record, so a click has to be saved before this method can
  // reflect it.
  const int nStoredStyle = bSelected ? channels[static_cast<std::size_t>(m_nCurrent)].m_eSeriesKind : -1;
  const int nStoredWidth = bSelected ? channels[static_cast<std::size_t>(m_nCurrent)].m_iLineWidth : -1;
  EnableButtonRow(m_rows.pStyleLabel, m_rows.style, m_rows.pStyleAll, bSelected && nStoredStyle <= kStyleArea);
  const bool bLine = bSelected && nStoredStyle >= 1 && nStoredStyle <= kStyleSteps;
  EnableButtonRow(m_rows.pWidthLabel, m_rows.width, m_rows.pWidthAll, bLine);
  // Patterns are offered for widths 0 and 1 only; choosing width 2 greys the row but leaves the
  // stored pattern alone.
  EnableButtonRow(m_rows.pPatternLabel, m_rows.pattern, m_rows.pPatternAll, bLine && nStoredWidth < 2);
  const bool bMarkers = bSelected && (nStoredStyle == 0 || nStoredStyle == 1 || nStoredStyle == 6);
  EnableButtonRow(m_rows.pMarkerTypeLabel, m_rows.markerType, m_rows.pMarkerTypeAll, bMarkers);
  EnableButtonRow(m_rows.pMarkerSizeLabel, m_rows.markerSize, m_rows.pMarkerSizeAll, bMarkers);
  // Stacking concerns the whole plot, so one area channel anywhere in it is enough, whichever
  // channel is current.
  m_pStack->setEnabled(bSelected && std::any_of(channels.begin(), channels.end(), [](const auto& channel) {
                         return channel.m_eSeriesKind == kStyleArea;
                       }));
  m_pSchemeLabel->setEnabled(colorSchemeUsed);
  m_pScheme->setEnabled(colorSchemeUsed);
  m_pInvert->setEnabled(colorSchemeUsed);
}

void CPageMPlotChannels::OnSelectionChanged() {
  DoDataExchange(true);
  DoDataExchange(false);
  UpdateControlStates();
}

// The save comes first for two reasons: the list is rebuilt from the records, and once it is
// cleared its row is -1, which a save would take as the current channel.
void CPageMPlotChannels::OnLabelEdited() {
  DoDataExchange(true);
  FillChannelList();
  // Without the blocker, restoring the row would reload the label edit on each keystroke and send
  // the cursor to the end of the text.
  const QSignalBlocker blocker(m_pList);
  m_pList->setCurrentRow(m_nCurrent);
}

void CPageMPlotChannels::OnStyleClicked() {
  DoDataExchange(true);
  UpdateControlStates();
}

void CPageMPlotChannels::ChooseColor(bool bBorder) {
  // Brings the record up to date, so the dialog starts from a border colour that was picked
  // earlier but so far only shown in the swatch.
  DoDataExchange(true);
  if (m_nCurrent < 0) {
    return;
  }
  const CChannelPropertiesMPlot& stored = m_pCurvilinear->m_channels[static_cast<std::size_t>(m_nCurrent)];
  if (bBorder) {
    // The result can be ignored: the next save reads the swatch, and a cancelled dialog leaves
    // that as it was.
    ChooseSwatchColor(*m_pBorderColor, stored.m_crBorderColor, this);
  } else if (ChooseSwatchColor(*m_pColor, stored.GetColor(), this)) {
    // Goes into the working copy only and reaches the record with the next save; the flag marks
    // the colour as the user's own.
    m_working.m_crUserColor = m_pColor->GetBackgroundColor();
    m_working.m_bUserColor = true;
  }
}

}  // namespace plotting
