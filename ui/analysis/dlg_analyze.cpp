#include "ui/analysis/dlg_analyze.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "ui/common/control_ids.h"
#include "ui/common/program_icons.h"
#include "ui/common/utilities/ui_utilities.h"

namespace ui {

void CDlgAnalyze::SetMinimumSizeInTwips(int nWidthTwips, int nHeightTwips) {
  setMinimumSize(utilities::TwipsToPixelsX(nWidthTwips), utilities::TwipsToPixelsY(nHeightTwips));
}

void CDlgAnalyze::CreateFormatSwitch(bool bPictures) {
  m_pradGraphical = new QRadioButton(this);
  m_pradTabular = new QRadioButton(this);
  SetControlID(*m_pradGraphical, IDC_FORMAT_GRAPHICAL);
  SetControlID(*m_pradTabular, IDC_FORMAT_TABULAR);
  if (bPictures) {
    m_pradGraphical->setToolTip(QStringLiteral("G"));
    m_pradTabular->setToolTip(QStringLiteral("T"));
    m_pradGraphical->setIcon(LoadProgramIcon(IDI_FORMAT_GRAPHICAL));
    m_pradTabular->setIcon(LoadProgramIcon(IDI_FORMAT_TABULAR));
  } else {
    m_pradGraphical->setText(QStringLiteral("G"));
    m_pradTabular->setText(QStringLiteral("T"));
  }
  auto* pGroup = new QButtonGroup(this);
  pGroup->addButton(m_pradGraphical, GRAPHICAL);
  pGroup->addButton(m_pradTabular, TABULAR);
  m_pradGraphical->setChecked(m_nFormat == GRAPHICAL);
  m_pradTabular->setChecked(m_nFormat == TABULAR);
  connect(pGroup, &QButtonGroup::idClicked, this, [this](int nFormat) {
    m_nFormat = nFormat;
    OnFormatChanged();
  });
}

}  // namespace ui
