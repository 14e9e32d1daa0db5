/*
 * Edits the legend part of the plot settings with one check box and two independent groups of
 * radio buttons. Each click saves the controls into the record at once through DoDataExchange, and
 * leaving the page saves them again. The exchange also refreshes m_bShowLegend, which
 * EnableRadioButtons reads, so the exchange has to come first wherever both are called.
 */
#include "plotting/dialogs/page_plot_legend.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_settings.h"
#include "widgets/control_ids.h"

namespace plotting {

namespace {

struct SRadio {
  const char* text;
  int nID;
  // Serves as the button's ID in its group, so it must be the settings value that the button
  // stands for.
  int nValue;
};

constexpr std::array<SRadio, 3> kModeRadios{{{"only on export", 6244, MPlotSettings::LEGEND_ONLY_ON_EXPORT},
                                             {"whenever graph contains multiple channels", 6252,
                                              MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS},
                                             {"always", 6232, MPlotSettings::LEGEND_ALWAYS}}};

constexpr std::array<SRadio, 6> kPlacementRadios{
    {{"outside graph on right side", 6146, MPlotSettings::LEGEND_OUTSIDE_RIGHT},
     {"outside graph below", 6144, MPlotSettings::LEGEND_OUTSIDE_BELOW},
     {"inside top left corner", 6140, MPlotSettings::LEGEND_INSIDE_TOP_LEFT},
     {"inside top right corner", 6142, MPlotSettings::LEGEND_INSIDE_TOP_RIGHT},
     {"inside bottom right corner", 6138, MPlotSettings::LEGEND_INSIDE_BOTTOM_RIGHT},
     {"inside bottom left corner", 6136, MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT}}};

template <std::size_t N>
void AddRadios(QWidget& page, QVBoxLayout& layout, QButtonGroup& group, const std::array<SRadio, N>& radios) {
  for (const SRadio& radio : radios) {
    auto* pButton = new QRadioButton(QString::fromUtf8(radio.text), &page);
    ui::SetControlID(*pButton, radio.nID);
    // With the settings value as ID, checkedId() can be stored directly: when "always" is checked
    // it returns LEGEND_ALWAYS. The groups also keep the two choices apart, since Qt would
    // otherwise treat all radio buttons under one parent as a single exclusive set.
    group.addButton(pButton, radio.nValue);
    layout.addWidget(pButton);
  }
}

}  // namespace

CPageMPlotLegend::CPageMPlotLegend(MPlotSettings* pSettings) : ui::CSmartPropertyPage(714), m_pSettings(pSettings) {
  setWindowTitle(QString::fromUtf8(kTitle));
  auto* pLayout = new QVBoxLayout(this);
  m_pShowLegend = new QCheckBox(QStringLiteral("Show legend"), this);
  ui::SetControlID(*m_pShowLegend, 2412);
  pLayout->addWidget(m_pShowLegend);
  AddRadios(*this, *pLayout, m_modeGroup, kModeRadios);
  auto* pPlaceLabel = new QLabel(QStringLiteral("Place legend"), this);
  ui::SetControlID(*pPlaceLabel, 5682);
  pLayout->addWidget(pPlaceLabel);
  AddRadios(*this, *pLayout, m_placementGroup, kPlacementRadios);
  pLayout->addStretch(1);

  // The click signals are not emitted by setChecked, so a load does not set off a save.
  QObject::connect(m_pShowLegend, &QCheckBox::clicked, this, [this] { OnShowLegendClicked(); });
  QObject::connect(&m_modeGroup, &QButtonGroup::buttonClicked, this, [this] { OnRadioClicked(); });
  QObject::connect(&m_placementGroup, &QButtonGroup::buttonClicked, this, [this] { OnRadioClicked(); });
}

bool CPageMPlotLegend::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  DoDataExchange(false);
  EnableRadioButtons();
  return bResult;
}

bool CPageMPlotLegend::OnKillActive() { return DoDataExchange(true); }

bool CPageMPlotLegend::DoDataExchange(bool bSave) {
  MPlotSettings::MPlotLegendSetting& legend = m_pSettings->m_legend;
  if (!bSave) {
    m_pShowLegend->setChecked(legend.m_bShown);
    CheckGroupButton(m_modeGroup, legend.m_nMode);
    CheckGroupButton(m_placementGroup, legend.m_nPlacement);
  } else {
    legend.m_bShown = m_pShowLegend->isChecked();
    // Hiding the legend keeps the stored mode, so it is still there when the legend is shown
    // again. The placement is written in both cases.
    if (legend.m_bShown) {
      legend.m_nMode = m_modeGroup.checkedId();
    }
    legend.m_nPlacement = m_placementGroup.checkedId();
  }
  // Updated on loads as well as saves, so the enabled states follow the check box after either.
  m_bShowLegend = m_pShowLegend->isChecked();
  return true;
}

void CPageMPlotLegend::EnableRadioButtons() {
  for (QButtonGroup* pGroup : {&m_modeGroup, &m_placementGroup}) {
    for (QAbstractButton* pButton : pGroup->buttons()) {
      pButton->setEnabled(m_bShowLegend);
    }
  }
}

void CPageMPlotLegend::OnShowLegendClicked() {
  if (DoDataExchange(true)) {
    EnableRadioButtons();
    // The reload puts the radio buttons back in line with the record, including a mode that the
    // save left untouched.
    DoDataExchange(false);
  }
}

void CPageMPlotLegend::OnRadioClicked() {
  DoDataExchange(true);
  EnableRadioButtons();
}

}  // namespace plotting
