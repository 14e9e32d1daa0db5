/*
 * Lays out a settings page over three borrowed records and copies values between its controls and
 * those records. DoDataExchange works in both directions: OnInitDialog calls it with false to fill
 * the controls, and OnKillActive calls it with true to write them back. The handlers here save
 * nothing while the user edits, so the records change when the page is left. The scheme names must
 * be in place before OnInitDialog runs, because it fills the scheme list from them.
 */
#include "plotting/dialogs/page_plot_dmap_axes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include "plotting/dialogs/page_color_scheme_controls.h"
#include "plotting/dialogs/page_grid_rows.h"
#include "plotting/dmap_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"

namespace plotting {

namespace {

// The order must match the edits built in the constructor, since both are walked by one index:
// entry 1, TEXT_X_TITLE, belongs to the "X axis label:" edit.
constexpr std::array<ERectangularText, 3> kTexts{TEXT_TITLE, TEXT_X_TITLE, TEXT_Y_TITLE};

}  // namespace

CPageMPlotDMapAxes::CPageMPlotDMapAxes(MPlotSettings* pGeneral, MPlotRectangularSettings* pRectangular,
                                       MPlotDMapSettings* pDMap)
    : ui::CSmartPropertyPage(717), m_pGeneral(pGeneral), m_pRectangular(pRectangular), m_pDMap(pDMap) {
  setWindowTitle(QStringLiteral("Axes"));
  auto* pLayout = new QGridLayout(this);
  const auto heading = [this, pLayout](int nRow, const char* text) { AddHeading(*this, *pLayout, nRow, text); };
  const auto edit = [this, pLayout](int nRow, const char* caption, int nID) {
    return AddLabelledEdit(*this, *pLayout, nRow, 0, caption, nID, 3);
  };
  heading(0, "Labels");
  const std::array<QLineEdit*, 3> apEdits{edit(1, "Title:", 4338), edit(2, "X axis label:", 7058),
                                          edit(3, "Y axis label:", 7084)};
  for (std::size_t n = 0; n < apEdits.size(); ++n) {
    m_apTexts[n] = std::make_unique<CTextPairField>(*apEdits[n]);
  }
  m_pUnits = edit(4, "Units:", 3990);
  heading(5, "Display settings");
  m_display = AddColorSchemeControls(*this, *pLayout, 6, false);
  m_pInvertYAxis = Numbered(new QCheckBox(QStringLiteral("Invert y axis"), this), 2046);
  pLayout->addWidget(m_pInvertYAxis, 7, 0, 1, 4);
  pLayout->setRowStretch(8, 1);
}

CPageMPlotDMapAxes::~CPageMPlotDMapAxes() = default;

bool CPageMPlotDMapAxes::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  // The list gets its entries before the load, which sets the scheme controls from the record.
  FillColorSchemes(m_display, colorSchemeNames);
  DoDataExchange(false);
  return bResult;
}

bool CPageMPlotDMapAxes::OnKillActive() { return DoDataExchange(true); }

bool CPageMPlotDMapAxes::DoDataExchange(bool bSave) {
  MPlotRectangularSettings& rectangular = *m_pRectangular;
  MPlotDMapSettings& dmap = *m_pDMap;
  if (!bSave) {
    for (std::size_t n = 0; n < kTexts.size(); ++n) {
      m_apTexts[n]->Load(rectangular.m_astrDefaultTexts[kTexts[n]], rectangular.m_astrUserTexts[kTexts[n]]);
    }
    // The colour scale's title is the data's units, or the user's.
    m_pUnits->setText(QString::fromStdString(dmap.m_strLegendTitle.empty() ? dmap.m_strDefaultLegendTitle
                                                                           : dmap.m_strLegendTitle));
    LoadColorScheme(m_display, *m_pGeneral, nullptr);
    m_pInvertYAxis->setChecked(dmap.m_bInvertYAxis);
    return true;
  }
  for (std::size_t n = 0; n < kTexts.size(); ++n) {
    // A save hands over the user text alone, while a load needs the default text as well.
    m_apTexts[n]->Save(rectangular.m_astrUserTexts[kTexts[n]]);
  }
  // An emptied edit stores an empty title, and the next load then shows the default units again.
  dmap.m_strLegendTitle = m_pUnits->text().toStdString();
  SaveColorScheme(m_display, *m_pGeneral, nullptr);
  dmap.m_bInvertYAxis = m_pInvertYAxis->isChecked();
  return true;
}

}  // namespace plotting
