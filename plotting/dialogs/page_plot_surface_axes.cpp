/*
 * Builds a property page that edits three settings records in place, with DoDataExchange moving
 * values in both directions. Opening the page fills the scheme list, loads the controls and then
 * sets which limit edits are open. A click on one of the boxes wired in the constructor saves the
 * whole page and, if that succeeds, refreshes the control states from the records. Leaving the
 * page saves as well, and a limit that does not parse makes the save return false with the records
 * unchanged.
 */
#include "plotting/dialogs/page_plot_surface_axes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "plotting/dialogs/page_color_choice.h"
#include "plotting/dialogs/page_color_scheme_controls.h"
#include "plotting/dialogs/page_grid_rows.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"
#include "plotting/surface_settings.h"
#include "widgets/controls/color_controls.h"

namespace plotting {

namespace {

// Runs parallel to the edits wrapped in the constructor: field n is loaded from and saved to slot
// kTexts[n], so both lists must keep the same order. For n = 2 that pairs edit 7064 with
// TEXT_X_UNITS.
constexpr std::array<ERectangularText, 5> kTexts{TEXT_TITLE, TEXT_X_TITLE, TEXT_X_UNITS, TEXT_Y_TITLE, TEXT_Y_UNITS};

}  // namespace

// Only builds and wires the controls; their values arrive in OnInitDialog, because
// colorSchemeNames is filled between construction and showing. The controls are children of the
// page, so Qt deletes them with it. Lookups find them by their numbers, so a changed number breaks
// those lookups.
CPageMPlotSurfaceAxes::CPageMPlotSurfaceAxes(MPlotSettings* pGeneral, MPlotRectangularSettings* pRectangular,
                                             MPlotSurfaceSettings* pSurface)
    : ui::CSmartPropertyPage(724), m_pGeneral(pGeneral), m_pRectangular(pRectangular), m_pSurface(pSurface) {
  setWindowTitle(QStringLiteral("Axes"));
  auto* pLayout = new QGridLayout(this);
  const auto heading = [this, pLayout](int nRow, const char* text) { AddHeading(*this, *pLayout, nRow, text); };
  const auto edit = [this, pLayout](int nRow, int nColumn, const char* caption, int nID) {
    return AddLabelledEdit(*this, *pLayout, nRow, nColumn, caption, nID);
  };
  heading(0, "Labels");
  const std::array<QLineEdit*, 5> apEdits{edit(1, 0, "Title", 4338), edit(2, 0, "X axis label", 7058),
                                          edit(2, 2, "Units", 7064), edit(3, 0, "Y axis label", 7084),
                                          edit(3, 2, "Units", 7090)};
  for (std::size_t n = 0; n < apEdits.size(); ++n) {
    m_apTexts[n] = std::make_unique<CTextPairField>(*apEdits[n]);
  }
  m_pZUnits = edit(4, 0, "Z units", 7092);
  // The heading takes nRow and the four controls nRow + 1, so a range uses two rows: the x axis
  // fills 5 and 6, the y axis 7 and 8. The numbers are given as fix minimum, minimum, fix maximum,
  // maximum.
  const auto range = [this, pLayout, heading](int nRow, const char* text, const std::array<int, 4>& anIDs) {
    heading(nRow, text);
    SAxisRangeControls controls;
    controls.pFixMinimum = Numbered(new QCheckBox(QStringLiteral("Fix minimum"), this), anIDs[0]);
    controls.pMinimum = Numbered(new QLineEdit(this), anIDs[1]);
    controls.pFixMaximum = Numbered(new QCheckBox(QStringLiteral("Fix maximum"), this), anIDs[2]);
    controls.pMaximum = Numbered(new QLineEdit(this), anIDs[3]);
    pLayout->addWidget(controls.pFixMinimum, nRow + 1, 0);
    pLayout->addWidget(controls.pMinimum, nRow + 1, 1);
    pLayout->addWidget(controls.pFixMaximum, nRow + 1, 2);
    pLayout->addWidget(controls.pMaximum, nRow + 1, 3);
    return controls;
  };
  m_x = range(5, "X axis", {1972, 7062, 1970, 7060});
  m_y = range(7, "Y axis", {1980, 7088, 1978, 7086});
  heading(9, "Display settings");
  m_display = AddColorSchemeControls(*this, *pLayout, 10, true);
  // The empty stretching row takes the spare height, which keeps the rows above it together at the
  // top.
  pLayout->setRowStretch(12, 1);

  // The clicked signal is sent for user clicks but not for setChecked, so setting a box from code
  // does not start a save halfway through a load.
  for (QCheckBox* pBox : {m_x.pFixMinimum, m_x.pFixMaximum, m_y.pFixMinimum, m_y.pFixMaximum, m_display.pShowGrid}) {
    QObject::connect(pBox, &QCheckBox::clicked, this, [this] { OnCheckBoxClicked(); });
  }
  QObject::connect(m_display.pGridColorButton, &QPushButton::clicked, this, [this] { ChooseGridColor(); });
}

CPageMPlotSurfaceAxes::~CPageMPlotSurfaceAxes() = default;

bool CPageMPlotSurfaceAxes::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  // The list needs its entries before the load can select the stored scheme in it.
  FillColorSchemes(m_display, colorSchemeNames);
  DoDataExchange(false);
  UpdateControlStates();
  return bResult;
}

bool CPageMPlotSurfaceAxes::OnKillActive() { return DoDataExchange(true); }

bool CPageMPlotSurfaceAxes::DoDataExchange(bool bSave) {
  MPlotRectangularSettings& rectangular = *m_pRectangular;
  if (!bSave) {
    for (std::size_t n = 0; n < kTexts.size(); ++n) {
      m_apTexts[n]->Load(rectangular.m_astrDefaultTexts[kTexts[n]], rectangular.m_astrUserTexts[kTexts[n]]);
    }
    m_pZUnits->setText(QString::fromStdString(m_pSurface->m_strLegendTitle));
    LoadAxisRange(rectangular.xAxis, m_x);
    LoadAxisRange(rectangular.yAxis, m_y);
    LoadColorScheme(m_display, *m_pGeneral, m_pSurface);
    return true;
  }
  // Both axes are read into copies first. If the x range parses and the y range does not, the
  // early return leaves the stored x range as it was too.
  MPlotAxis xAxis = rectangular.xAxis;
  MPlotAxis yAxis = rectangular.yAxis;
  if (!SaveAxisRange(xAxis, m_x) || !SaveAxisRange(yAxis, m_y)) {
    return false;
  }
  // Only the user's texts are written back; the default texts are read for loading and stay
  // untouched.
  for (std::size_t n = 0; n < kTexts.size(); ++n) {
    m_apTexts[n]->Save(rectangular.m_astrUserTexts[kTexts[n]]);
  }
  rectangular.xAxis = xAxis;
  rectangular.yAxis = yAxis;
  // The z units have no default of their own: written on every save.
  m_pSurface->m_strLegendTitle = m_pZUnits->text().toStdString();
  SaveColorScheme(m_display, *m_pGeneral, m_pSurface);
  return true;
}

void CPageMPlotSurfaceAxes::UpdateControlStates() {
  // By the stored fix flags: a limit edit opens once its box was saved.
  m_x.pMinimum->setEnabled(m_pRectangular->xAxis.fixedMinimum);
  m_x.pMaximum->setEnabled(m_pRectangular->xAxis.fixedMaximum);
  m_y.pMinimum->setEnabled(m_pRectangular->yAxis.fixedMinimum);
  m_y.pMaximum->setEnabled(m_pRectangular->yAxis.fixedMaximum);
  // The grid colour's swatch and button follow the stored grid flag by being shown or hidden, not
  // by being enabled.
  ShowGridColor(m_display, m_pSurface->m_bShowGrid);
}

void CPageMPlotSurfaceAxes::OnCheckBoxClicked() {
  if (DoDataExchange(true)) {
    UpdateControlStates();
  }
}

void CPageMPlotSurfaceAxes::ChooseGridColor() {
  // The colour is asked for even when a field of the page does not parse.
  DoDataExchange(true);
  ChooseSwatchColor(*m_display.pGridColor, m_pSurface->m_crGrid, this);
}

}  // namespace plotting
