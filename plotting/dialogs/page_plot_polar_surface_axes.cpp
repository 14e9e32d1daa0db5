/*
 * Runs the axes page of the stacked-bar and polar surface plots over three records: the general,
 * polar and surface settings. Both kinds get the same controls, and m_eKind decides whether the
 * fill factor counts and which units member is written. OnInitDialog fills the scheme list, loads
 * the fields and then sets the grid colour controls from the record. A save reads the fields that
 * may fail to parse before it writes the texts and the scheme, and it also runs on a click on the
 * grid box or the colour button.
 */
#include "plotting/dialogs/page_plot_polar_surface_axes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plotting/dialogs/page_color_choice.h"
#include "plotting/dialogs/page_color_scheme_controls.h"
#include "plotting/dialogs/page_grid_rows.h"
#include "plotting/plot_polar_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/surface_settings.h"

namespace plotting {

CPageMPlotPolarSurfaceAxes::CPageMPlotPolarSurfaceAxes(EKind eKind, MPlotSettings* pGeneral,
                                                       MPlotPolarSettings* pPolar, MPlotSurfaceSettings* pSurface)
    : ui::CSmartPropertyPage(eKind == STACKED_BARS ? 720 : 721),
      m_eKind(eKind),
      m_pGeneral(pGeneral),
      m_pPolar(pPolar),
      m_pSurface(pSurface) {
  setWindowTitle(QStringLiteral("Axes"));
  auto* pLayout = new QGridLayout(this);
  const auto heading = [this, pLayout](int nRow, const char* text) { AddHeading(*this, *pLayout, nRow, text); };
  const auto edit = [this, pLayout](int nRow, int nColumn, const char* caption, int nID) {
    return AddLabelledEdit(*this, *pLayout, nRow, nColumn, caption, nID);
  };
  heading(0, "Labels");
  m_pTitle = std::make_unique<CTextPairField>(*edit(1, 0, "Title", 4338));
  m_pZUnits = edit(2, 0, "Z-axis units", 7092);
  m_pRadialUnits = edit(3, 0, "Radial-axis units", 6360);
  heading(4, "Appearance");
  m_axis.pLabelRadial = Numbered(new QCheckBox(QStringLiteral("Label radial axis"), this), 2050);
  m_axis.pLabelAngular = Numbered(new QCheckBox(QStringLiteral("Label angular axis"), this), 2048);
  pLayout->addWidget(m_axis.pLabelRadial, 5, 0, 1, 2);
  pLayout->addWidget(m_axis.pLabelAngular, 5, 2, 1, 2);
  m_axis.pInnerRadius = edit(6, 0, "Inner circle radius (% of outer circle radius)", 3994);
  m_pFillFactorLabel = new QLabel(QStringLiteral("Fill factor (% of available width)"), this);
  pLayout->addWidget(m_pFillFactorLabel, 7, 0);
  m_pFillFactor = Numbered(new QLineEdit(this), 4214);
  pLayout->addWidget(m_pFillFactor, 7, 1);
  // The fill factor exists for both kinds and is only hidden for the surface. Loading can
  // therefore fill it without a check, but saving must test the kind, or a hidden text could block
  // the page.
  m_pFillFactorLabel->setVisible(eKind == STACKED_BARS);
  m_pFillFactor->setVisible(eKind == STACKED_BARS);
  heading(8, "Display settings");
  m_display = AddColorSchemeControls(*this, *pLayout, 9, true);
  pLayout->setRowStretch(11, 1);

  QObject::connect(m_display.pShowGrid, &QCheckBox::clicked, this, [this] { OnShowGridClicked(); });
  QObject::connect(m_display.pGridColorButton, &QPushButton::clicked, this, [this] { ChooseGridColor(); });
}

CPageMPlotPolarSurfaceAxes::~CPageMPlotPolarSurfaceAxes() = default;

bool CPageMPlotPolarSurfaceAxes::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  // The names go in before the load, since the load selects the scheme by its position in the
  // list.
  FillColorSchemes(m_display, colorSchemeNames);
  DoDataExchange(false);
  ShowGridColor(m_display, m_pSurface->m_bShowGrid);
  return bResult;
}

bool CPageMPlotPolarSurfaceAxes::OnKillActive() { return DoDataExchange(true); }

bool CPageMPlotPolarSurfaceAxes::DoDataExchange(bool bSave) {
  MPlotPolarSettings& polar = *m_pPolar;
  if (!bSave) {
    m_pTitle->Load(polar.m_strTitle, polar.m_strTitleOverride);
    m_pZUnits->setText(QString::fromStdString(m_pSurface->m_strLegendTitle));
    m_pRadialUnits->setText(QString::fromStdString(polar.GetRadialUnitsText()));
    LoadPolarAxis(polar, m_axis);
    m_pFillFactor->setText(QString::number(polar.m_nBarWidthPercent));
    LoadColorScheme(m_display, *m_pGeneral, m_pSurface);
    return true;
  }
  // The surface keeps this stored value and writes it back unchanged; stacked bars replace it with
  // the parsed one or give up before the texts are written.
  std::optional<int> nFillFactor = polar.m_nBarWidthPercent;
  if (m_eKind == STACKED_BARS && !(nFillFactor = ReadIntField(*m_pFillFactor))) {
    return false;
  }
  if (!SavePolarAxis(polar, m_axis)) {
    return false;
  }
  // From here on nothing can stop the save, so the title, units, fill factor and scheme are
  // written together.
  m_pTitle->Save(polar.m_strTitleOverride);
  // The units have no changed mark: written on every save.
  m_pSurface->m_strLegendTitle = m_pZUnits->text().toStdString();
  (m_eKind == STACKED_BARS ? polar.m_strRadialUnits : polar.m_strRadialUnitsOverride) =
      m_pRadialUnits->text().toStdString();
  polar.m_nBarWidthPercent = *nFillFactor;
  SaveColorScheme(m_display, *m_pGeneral, m_pSurface);
  return true;
}

void CPageMPlotPolarSurfaceAxes::OnShowGridClicked() {
  // The box's new state has to be in the record before ShowGridColor reads it. When a field does
  // not parse, the colour controls stay as they are and the typed texts are not reloaded.
  if (DoDataExchange(true)) {
    ShowGridColor(m_display, m_pSurface->m_bShowGrid);
    DoDataExchange(false);
  }
}

void CPageMPlotPolarSurfaceAxes::ChooseGridColor() {
  // The colour is asked for even when a field of the page does not parse.
  DoDataExchange(true);
  // The chooser gets both the swatch on the page and the record's grid colour, and the page serves
  // as the parent.
  ChooseSwatchColor(*m_display.pGridColor, m_pSurface->m_crGrid, this);
}

}  // namespace plotting
