/*
 * Builds the axes page for hodographs and roses and moves its fields to and from one
 * MPlotPolarSettings record. The two kinds share the layout, and the optional members m_pUnitsPair
 * and m_pFillFactor, null for a hodograph, steer the later code. DoDataExchange does the work in
 * both directions: OnInitDialog loads, OnKillActive saves, and a click on a fix box saves and then
 * loads again. The enabled state of the limits is taken from the record, so it has to follow a
 * load or a successful save.
 */
#include "plotting/dialogs/page_plot_polar_axes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include "plotting/dialogs/page_grid_rows.h"
#include "plotting/plot_polar_settings.h"

namespace plotting {

CPageMPlotPolarAxes::CPageMPlotPolarAxes(EKind eKind, MPlotPolarSettings* pPolar)
    : ui::CSmartPropertyPage(eKind == HODOGRAPH ? 718 : 722), m_eKind(eKind), m_pPolar(pPolar) {
  setWindowTitle(QStringLiteral("Axes"));
  auto* pLayout = new QGridLayout(this);
  AddHeading(*this, *pLayout, 0, "Labels");
  m_pTitle = std::make_unique<CTextPairField>(*AddLabelledEdit(*this, *pLayout, 1, 0, "Title", 4338, 3));
  m_pUnits = AddLabelledEdit(*this, *pLayout, 2, 0, eKind == HODOGRAPH ? "Units" : "Radial-axis units", 6360, 3);
  if (eKind == ROSE) {
    // The pair wraps the edit that m_pUnits already points to; it does not create a second one.
    // From here on a non-null pair means that the units are loaded and saved as default text plus
    // override.
    m_pUnitsPair = std::make_unique<CTextPairField>(*m_pUnits);
  }
  AddHeading(*this, *pLayout, 3, "Radial axis");
  m_axis.pFixMinimum = Numbered(new QCheckBox(QStringLiteral("Fix minimum"), this), 1968);
  m_axis.pMinimum = Numbered(new QLineEdit(this), 5504);
  m_axis.pFixMaximum = Numbered(new QCheckBox(QStringLiteral("Fix maximum"), this), 1966);
  m_axis.pMaximum = Numbered(new QLineEdit(this), 5444);
  pLayout->addWidget(m_axis.pFixMinimum, 4, 0);
  pLayout->addWidget(m_axis.pMinimum, 4, 1);
  pLayout->addWidget(m_axis.pFixMaximum, 4, 2);
  pLayout->addWidget(m_axis.pMaximum, 4, 3);
  m_axis.pLabelRadial = Numbered(new QCheckBox(QStringLiteral("Label radial axis"), this), 2050);
  pLayout->addWidget(m_axis.pLabelRadial, 5, 0, 1, 2);
  AddHeading(*this, *pLayout, 6, "Appearance");
  m_axis.pLabelAngular = Numbered(new QCheckBox(QStringLiteral("Label angular axis"), this), 2048);
  pLayout->addWidget(m_axis.pLabelAngular, 7, 0, 1, 2);
  m_axis.pInnerRadius = AddLabelledEdit(*this, *pLayout, 8, 0, "Inner circle radius (% of outer circle radius)", 3994);
  if (eKind == ROSE) {
    m_pFillFactor = AddLabelledEdit(*this, *pLayout, 9, 0, "Fill factor (% of available width)", 4214);
  }
  pLayout->setRowStretch(10, 1);
  for (QCheckBox* pBox : {m_axis.pFixMinimum, m_axis.pFixMaximum}) {
    // Qt emits clicked for a user's click but not for setChecked, so ticking a box from code does
    // not start a save.
    QObject::connect(pBox, &QCheckBox::clicked, this, [this] { OnFixClicked(); });
  }
}

CPageMPlotPolarAxes::~CPageMPlotPolarAxes() = default;

bool CPageMPlotPolarAxes::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  DoDataExchange(false);
  EnableRadialLimits(*m_pPolar, m_axis);
  return bResult;
}

bool CPageMPlotPolarAxes::OnKillActive() { return DoDataExchange(true); }

bool CPageMPlotPolarAxes::DoDataExchange(bool bSave) {
  MPlotPolarSettings& polar = *m_pPolar;
  if (!bSave) {
    m_pTitle->Load(polar.m_strTitle, polar.m_strTitleOverride);
    if (m_pUnitsPair != nullptr) {
      m_pUnitsPair->Load(polar.m_strRadialUnits, polar.m_strRadialUnitsOverride);
    } else {
      m_pUnits->setText(QString::fromStdString(polar.GetRadialUnitsText()));
    }
    LoadPolarAxis(polar, m_axis);
    if (m_pFillFactor != nullptr) {
      m_pFillFactor->setText(QString::number(polar.m_nBarWidthPercent));
    }
    return true;
  }
  // Starts from the stored value, so a page without the field writes back what was there and the
  // dereference at the end has a value.
  std::optional<int> nFillFactor = polar.m_nBarWidthPercent;
  if (m_pFillFactor != nullptr && !(nFillFactor = ReadIntField(*m_pFillFactor))) {
    return false;
  }
  // Both steps that can fail come before the title, units and fill factor are written. A fill
  // factor that does not parse, or an axis that cannot be saved, thus leaves those three as they
  // were.
  if (!SavePolarAxis(polar, m_axis)) {
    return false;
  }
  m_pTitle->Save(polar.m_strTitleOverride);
  if (m_pUnitsPair != nullptr) {
    m_pUnitsPair->Save(polar.m_strRadialUnitsOverride);
  } else {
    // Without a changed mark: the default units, on every save.
    polar.m_strRadialUnits = m_pUnits->text().toStdString();
  }
  polar.m_nBarWidthPercent = *nFillFactor;
  return true;
}

void CPageMPlotPolarAxes::OnFixClicked() {
  if (DoDataExchange(true)) {
    // EnableRadialLimits reads the record, so it must run after the save has stored the new flag.
    // If the save fails, neither the limits' state nor the typed text is touched.
    EnableRadialLimits(*m_pPolar, m_axis);
    DoDataExchange(false);
  }
}

}  // namespace plotting
