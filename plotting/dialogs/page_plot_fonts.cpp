/*
 * Edits one record of five font sizes, either by copying a preset picked on a slider or by taking
 * typed numbers. A click on a mode button or a slider move saves the controls into the record,
 * refreshes which controls are enabled, and reloads the controls so that they show the stored
 * sizes. Saving and loading both go through DoDataExchange, which also moves the slider to the
 * nearest preset. Because such a move emits the same signal as a user's drag, m_bSuppressScroll
 * marks the page's own moves and keeps them from starting another save.
 */
#include "plotting/dialogs/page_plot_fonts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <cstdlib>
#include <limits>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_settings.h"
#include "widgets/control_ids.h"

namespace plotting {

namespace {

using CFontSizes = MPlotSettings::CFontSizeSetting;

// The five sizes in the page's order, so that the edits and the record
// are walked together.
std::array<int CFontSizes::*, 5> SizeMembers() {
  return {&CFontSizes::m_nGraphTitle, &CFontSizes::m_nAxisTitles, &CFontSizes::m_nAxisNumbers,
          &CFontSizes::m_nLegendTitle, &CFontSizes::m_nLegendText};
}

// Sums the absolute differences of the five sizes, so 0 means equal. For example, 13, 11, 10, 12,
// 11 against 12, 11, 10, 12, 11 gives 1.
int Distance(const CFontSizes& a, const CFontSizes& b) {
  int nSum = 0;
  for (int CFontSizes::*pMember : SizeMembers()) {
    nSum += std::abs(a.*pMember - b.*pMember);
  }
  return nSum;
}

}  // namespace

CPageMPlotFonts::CPageMPlotFonts(MPlotSettings* pSettings)
    : ui::CSmartPropertyPage(713), m_pSettings(pSettings) {
  setWindowTitle(QString::fromUtf8(kTitle));
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("Specify font sizes by"), this), 0, 0, 1, 3);
  m_pPresetsRadio = Numbered(new QRadioButton(QStringLiteral("choosing from standard presets"), this), 6284);
  m_pDirectRadio = Numbered(new QRadioButton(QStringLiteral("entering sizes directly"), this), 5836);
  auto* pModeGroup = new QButtonGroup(this);
  pModeGroup->addButton(m_pPresetsRadio, MODE_PRESETS);
  pModeGroup->addButton(m_pDirectRadio, MODE_DIRECT);
  pLayout->addWidget(m_pPresetsRadio, 1, 0, 1, 3);
  m_pSmallLabel = Numbered(new QLabel(QStringLiteral("Small"), this), 6586);
  m_pSlider = Numbered(new QSlider(Qt::Horizontal, this), 6588);
  m_pSlider->setTickPosition(QSlider::TicksBelow);
  m_pSlider->setPageStep(1);
  m_pLargeLabel = Numbered(new QLabel(QStringLiteral("Large"), this), 6578);
  pLayout->addWidget(m_pSmallLabel, 2, 0);
  pLayout->addWidget(m_pSlider, 2, 1);
  pLayout->addWidget(m_pLargeLabel, 2, 2);
  pLayout->addWidget(m_pDirectRadio, 3, 0, 1, 3);

  struct SSizeControl {
    const char* caption;
    int nLabelID;
    int nEditID;
  };
  // Row n must describe the same size as entry n of SizeMembers(), because DoDataExchange pairs
  // the edits with the record's members by index alone.
  static constexpr std::array<SSizeControl, 5> aSizes{{{"Graph title", 4358, 4356},
                                                       {"Axis titles", 1126, 1124},
                                                       {"Axis numbers", 1122, 1120},
                                                       {"Legend title", 5008, 5006},
                                                       {"Legend text", 5004, 5002}}};
  for (std::size_t n = 0; n < aSizes.size(); ++n) {
    m_apSizeLabels[n] = Numbered(new QLabel(QString::fromUtf8(aSizes[n].caption), this), aSizes[n].nLabelID);
    m_apSizeEdits[n] = Numbered(new QLineEdit(this), aSizes[n].nEditID);
    pLayout->addWidget(m_apSizeLabels[n], 4 + static_cast<int>(n), 0);
    pLayout->addWidget(m_apSizeEdits[n], 4 + static_cast<int>(n), 1);
  }
  pLayout->setRowStretch(9, 1);

  // Qt emits clicked for user clicks but not for setChecked, so loading the radio buttons starts
  // no save. valueChanged is also emitted for setValue, which is why the slider needs the suppress
  // flag.
  QObject::connect(m_pPresetsRadio, &QRadioButton::clicked, this, [this] { OnModeClicked(); });
  QObject::connect(m_pDirectRadio, &QRadioButton::clicked, this, [this] { OnModeClicked(); });
  QObject::connect(m_pSlider, &QSlider::valueChanged, this, [this] { OnSliderMoved(); });
}

bool CPageMPlotFonts::OnInitDialog() {
  m_nPresetIndex = -1;
  const std::vector<CFontSizes>& presets = m_pSettings->m_fontPresets;
  // Only an exact match of the sizes counts here, and the first one wins if presets repeat.
  for (std::size_t n = 0; n < presets.size(); ++n) {
    if (presets[n] == m_pSettings->m_fontSizes) {
      m_nPresetIndex = static_cast<int>(n);
      break;
    }
  }
  // The load below checks a radio button according to this mode, so it has to be settled first.
  m_nMode = m_nPresetIndex >= 0 ? MODE_PRESETS : MODE_DIRECT;
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  // The range first, so that the load's move to the nearest preset lands.
  m_bSuppressScroll = true;
  // Without presets the upper bound is -1, and Qt then keeps 0 as the only position.
  m_pSlider->setRange(0, static_cast<int>(presets.size()) - 1);
  m_bSuppressScroll = false;
  DoDataExchange(false);
  UpdateControlStates();
  return bResult;
}

bool CPageMPlotFonts::OnKillActive() { return DoDataExchange(true); }

bool CPageMPlotFonts::DoDataExchange(bool bSave) {
  const auto members = SizeMembers();
  if (!bSave) {
    for (std::size_t n = 0; n < members.size(); ++n) {
      m_apSizeEdits[n]->setText(QString::number(m_pSettings->m_fontSizes.*members[n]));
    }
    (m_nMode == MODE_PRESETS ? m_pPresetsRadio : m_pDirectRadio)->setChecked(true);
    MoveSliderQuietly(FindNearestPreset());
    return true;
  }
  // The five edits are parsed into a local array before the mode or the record is touched, so a
  // failure at the last edit leaves no half-written sizes. Preset mode goes through this check
  // too, although its edits are disabled.
  std::array<int, 5> anTyped{};
  for (std::size_t n = 0; n < members.size(); ++n) {
    const std::optional<int> nValue = ReadIntField(*m_apSizeEdits[n]);
    if (!nValue) {
      return false;
    }
    anTyped[n] = *nValue;
  }
  // With neither button checked the mode becomes -1, and neither branch below writes to the
  // record.
  m_nMode = m_pPresetsRadio->isChecked() ? MODE_PRESETS : (m_pDirectRadio->isChecked() ? MODE_DIRECT : -1);
  if (m_nMode == MODE_PRESETS) {
    m_nPresetIndex = m_pSlider->value();
    // Covers an empty preset list, where the slider stands at 0 but there is no entry 0 to copy.
    if (m_nPresetIndex >= 0 && m_nPresetIndex < static_cast<int>(m_pSettings->m_fontPresets.size())) {
      m_pSettings->m_fontSizes = m_pSettings->m_fontPresets[static_cast<std::size_t>(m_nPresetIndex)];
    }
  } else if (m_nMode == MODE_DIRECT) {
    for (std::size_t n = 0; n < members.size(); ++n) {
      m_pSettings->m_fontSizes.*members[n] = anTyped[n];
    }
    // The typed sizes are already stored and the slider merely follows them; a move that was not
    // suppressed would run a second save and load inside this one.
    MoveSliderQuietly(FindNearestPreset());
  }
  return true;
}

void CPageMPlotFonts::UpdateControlStates() {
  const bool bPresets = m_nMode == MODE_PRESETS;
  const bool bDirect = m_nMode == MODE_DIRECT;
  m_pSmallLabel->setEnabled(bPresets);
  m_pSlider->setEnabled(bPresets);
  m_pLargeLabel->setEnabled(bPresets);
  for (std::size_t n = 0; n < m_apSizeEdits.size(); ++n) {
    m_apSizeLabels[n]->setEnabled(bDirect);
    m_apSizeEdits[n]->setEnabled(bDirect);
  }
}

int CPageMPlotFonts::FindNearestPreset() const {
  int nBest = -1;
  int nBestDistance = std::numeric_limits<int>::max();
  const std::vector<CFontSizes>& presets = m_pSettings->m_fontPresets;
  for (std::size_t n = 0; n < presets.size(); ++n) {
    const int nDistance = Distance(presets[n], m_pSettings->m_fontSizes);
    // The strict comparison keeps the earlier preset when two distances are equal.
    if (nDistance < nBestDistance) {
      nBest = static_cast<int>(n);
      nBestDistance = nDistance;
    }
  }
  return nBest;
}

void CPageMPlotFonts::MoveSliderQuietly(int nPosition) {
  // FindNearestPreset answers -1 when there are no presets, and the slider then stays where it is.
  if (nPosition < 0) {
    return;
  }
  m_bSuppressScroll = true;
  m_pSlider->setValue(nPosition);
  m_bSuppressScroll = false;
}

void CPageMPlotFonts::OnModeClicked() {
  // The save reads the newly checked button and, in preset mode, copies the preset under the
  // slider; the reload then shows those sizes in the edits. If the save fails, neither the enabled
  // states nor the edits are touched.
  if (DoDataExchange(true)) {
    UpdateControlStates();
    DoDataExchange(false);
  }
}

void CPageMPlotFonts::OnSliderMoved() {
  if (!m_bSuppressScroll && DoDataExchange(true)) {
    UpdateControlStates();
    DoDataExchange(false);
  }
}

}  // namespace plotting
