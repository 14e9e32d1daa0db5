/*
 * Builds the axes page for plain, box-plot and time-series plots over settings records that it
 * reaches by pointer and that must outlive its use. The variants create the same text pairs and
 * axis groups and then hide what does not apply, so the data exchange can treat them alike.
 * DoDataExchange fills the controls or reads them back, the latter on leaving the page and on a
 * click of a scale or fix box. UpdateControlStates then greys the controls from the records and
 * the fix boxes.
 */
#include "plotting/dialogs/page_plot_axes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "plotting/cartesian_settings.h"
#include "plotting/dialogs/page_grid_rows.h"
#include "plotting/rectangular_settings.h"
#include "plotting/settings_groups.h"
#include "widgets/control_ids.h"

namespace plotting {

// The null time-series record is what later keeps the autoscale box from being made, loaded or
// saved.
CPageMPlotAxes::CPageMPlotAxes(MPlotRectangularSettings* pRectangular, MPlotCartesianSettings* pCartesian,
                               EKind eKind)
    : CPageMPlotAxes(pRectangular, pCartesian, nullptr, eKind) {}

// The time-series page is told by its record, not by a kind; CURVILINEAR just keeps the box-plot
// hiding from running.
CPageMPlotAxes::CPageMPlotAxes(MPlotRectangularSettings* pRectangular, MPlotCartesianSettings* pCartesian,
                               MPlotTimeSeriesSettings* pTimeSeries)
    : CPageMPlotAxes(pRectangular, pCartesian, pTimeSeries, CURVILINEAR) {}

CPageMPlotAxes::CPageMPlotAxes(MPlotRectangularSettings* pRectangular, MPlotCartesianSettings* pCartesian,
                               MPlotTimeSeriesSettings* pTimeSeries, EKind eKind)
    : ui::CSmartPropertyPage(pTimeSeries != nullptr ? 726 : (eKind == BOX_PLOT ? 715 : 711)),
      m_pRectangular(pRectangular),
      m_pCartesian(pCartesian),
      m_pTimeSeries(pTimeSeries) {
  setWindowTitle(QString::fromUtf8(kTitle));
  auto* pLayout = new QGridLayout(this);
  AddHeading(*this, *pLayout, 0, "Labels");
  auto* pTitleLabel = new QLabel(QStringLiteral("Title"), this);
  auto* pTitle = Numbered(new QLineEdit(this), 4338);
  pLayout->addWidget(pTitleLabel, 1, 0);
  pLayout->addWidget(pTitle, 1, 1, 1, 3);
  // The title has no units and is wired by hand. Each entry of m_apTexts has to be filled in this
  // constructor, since the exchange goes through them all without a null test.
  m_apTexts[FIELD_TITLE] = std::make_unique<CTextPairField>(*pTitle);
  QLabel* pXUnitsLabel = nullptr;
  AddTextPair(2, "X axis label", 7058, 7064, nullptr, &pXUnitsLabel);
  AddTextPair(3, "Y axis label", 7084, 7090);
  m_pY2LabelEdit = AddTextPair(4, "Y2 axis label", 7068, 7076, &m_pY2Label, &m_pY2UnitsLabel);
  // AddTextPair returns only the label's edit, so the units edit is found again by its number.
  m_pY2UnitsEdit = ui::FindControlAs<QLineEdit>(*this, 7076);

  QWidget* pXHeading = nullptr;
  QWidget* pY2Heading = nullptr;
  // Each group takes four grid rows, a heading and three of controls: X has 5 to 8, Y has 9 to 12
  // and Y2 has 13 to 16, which leaves 17 and 18 for the time-series settings.
  m_x = AddAxisGroup(5, "X axis", {2502, 1972, 7062, 1970, 7060, 2504, 2506}, false, &pXHeading);
  m_y = AddAxisGroup(9, "Y axis", {2508, 1980, 7088, 1978, 7086, 2510, 2512}, false);
  m_y2 = AddAxisGroup(13, "Y2 axis", {0, 1976, 7074, 1974, 7072, 0, 0}, true, &pY2Heading);
  // The controls are hidden, not left out, because LoadAxisRange and SaveAxisRange use the fix
  // boxes and limits without a null test. Hidden ones hand back what was loaded into them.
  if (eKind == BOX_PLOT) {
    // The categories have neither units nor a scale, and the second axis
    // takes the first one's range.
    for (QWidget* pControl : std::initializer_list<QWidget*>{
             pXUnitsLabel, ui::FindControl(*this, 7064), pXHeading, m_x.pLogarithmic, m_x.pFixMinimum, m_x.pMinimum,
             m_x.pFixMaximum, m_x.pMaximum, m_x.pMajorGrid, m_x.pMinorGrid, pY2Heading, m_y2.pFixMinimum,
             m_y2.pMinimum, m_y2.pFixMaximum, m_y2.pMaximum}) {
      pControl->hide();
    }
  }
  if (m_pTimeSeries != nullptr) {
    // The time axis has neither units nor a range to fix.
    for (QWidget* pControl : std::initializer_list<QWidget*>{pXUnitsLabel, ui::FindControl(*this, 7064), m_x.pLogarithmic,
                                                             m_x.pFixMinimum, m_x.pMinimum, m_x.pFixMaximum,
                                                             m_x.pMaximum}) {
      pControl->hide();
    }
    AddHeading(*this, *pLayout, 17, "Time series graph settings");
    m_pAutoscale = Numbered(new QCheckBox(QStringLiteral("Autoscale Y axes when zooming or panning"), this), 1802);
    pLayout->addWidget(m_pAutoscale, 18, 0, 1, 4);
  }
  // Row 19 lies below the last row in use and takes the spare height, so the controls stay
  // together at the top.
  pLayout->setRowStretch(19, 1);

  // clicked is emitted for the user's action but not for setChecked, so the reload in
  // OnCheckBoxClicked does not set off another round. The grid and autoscale boxes are not
  // connected, as no other control's state depends on them.
  for (QCheckBox* pBox : {m_x.pLogarithmic, m_x.pFixMinimum, m_x.pFixMaximum, m_y.pLogarithmic, m_y.pFixMinimum,
                          m_y.pFixMaximum, m_y2.pFixMinimum, m_y2.pFixMaximum}) {
    QObject::connect(pBox, &QCheckBox::clicked, this, [this] { OnCheckBoxClicked(); });
  }
}

CPageMPlotAxes::~CPageMPlotAxes() = default;

QLineEdit* CPageMPlotAxes::AddTextPair(int nRow, const char* caption, int nEditID, int nUnitsID, QLabel** ppLabel,
                                       QLabel** ppUnitsLabel) {
  // The cast relies on the constructor having installed the grid layout before the first call.
  auto* pLayout = static_cast<QGridLayout*>(layout());
  auto* pLabel = new QLabel(QString::fromUtf8(caption), this);
  auto* pEdit = Numbered(new QLineEdit(this), nEditID);
  auto* pUnitsLabel = new QLabel(QStringLiteral("Units"), this);
  auto* pUnits = Numbered(new QLineEdit(this), nUnitsID);
  pLayout->addWidget(pLabel, nRow, 0);
  pLayout->addWidget(pEdit, nRow, 1);
  pLayout->addWidget(pUnitsLabel, nRow, 2);
  pLayout->addWidget(pUnits, nRow, 3);
  // The edit's number picks the slot, and the units go into the next one, so each units index must
  // directly follow its label's. Any number but 7058 and 7084 counts as Y2, so a further pair
  // needs a case of its own or it would replace the Y2 fields.
  const int nField = nEditID == 7058 ? FIELD_X_LABEL : (nEditID == 7084 ? FIELD_Y_LABEL : FIELD_Y2_LABEL);
  m_apTexts[static_cast<std::size_t>(nField)] = std::make_unique<CTextPairField>(*pEdit);
  m_apTexts[static_cast<std::size_t>(nField + 1)] = std::make_unique<CTextPairField>(*pUnits);
  if (ppLabel != nullptr) {
    *ppLabel = pLabel;
  }
  if (ppUnitsLabel != nullptr) {
    *ppUnitsLabel = pUnitsLabel;
  }
  return pEdit;
}

// anIDs runs: logarithmic, fix minimum, minimum, fix maximum, maximum, major grid, minor grid. For
// the second axis entries 0, 5 and 6 go unused, and the null pointers left in the result make the
// range functions skip those boxes.
SAxisRangeControls CPageMPlotAxes::AddAxisGroup(int nRow, const char* heading, const std::array<int, 7>& anIDs,
                                                bool bSecond, QWidget** ppHeading) {
  auto* pLayout = static_cast<QGridLayout*>(layout());
  QWidget* pHeading = AddHeading(*this, *pLayout, nRow, heading);
  if (ppHeading != nullptr) {
    *ppHeading = pHeading;
  }
  SAxisRangeControls controls;
  if (!bSecond) {
    controls.pLogarithmic = Numbered(new QCheckBox(QStringLiteral("Logarithmic"), this), anIDs[0]);
    pLayout->addWidget(controls.pLogarithmic, nRow + 1, 0);
  }
  controls.pFixMinimum = Numbered(new QCheckBox(QStringLiteral("Fix minimum"), this), anIDs[1]);
  controls.pMinimum = Numbered(new QLineEdit(this), anIDs[2]);
  controls.pFixMaximum = Numbered(new QCheckBox(QStringLiteral("Fix maximum"), this), anIDs[3]);
  controls.pMaximum = Numbered(new QLineEdit(this), anIDs[4]);
  pLayout->addWidget(controls.pFixMinimum, nRow + 2, 0);
  pLayout->addWidget(controls.pMinimum, nRow + 2, 1);
  pLayout->addWidget(controls.pFixMaximum, nRow + 2, 2);
  pLayout->addWidget(controls.pMaximum, nRow + 2, 3);
  if (!bSecond) {
    controls.pMajorGrid = Numbered(new QCheckBox(QStringLiteral("Gridlines at major divisions"), this), anIDs[5]);
    controls.pMinorGrid = Numbered(new QCheckBox(QStringLiteral("Gridlines at minor divisions"), this), anIDs[6]);
    pLayout->addWidget(controls.pMajorGrid, nRow + 3, 0, 1, 2);
    pLayout->addWidget(controls.pMinorGrid, nRow + 3, 2, 1, 2);
  }
  return controls;
}

bool CPageMPlotAxes::OnInitDialog() {
  const bool bResult = ui::CSmartPropertyPage::OnInitDialog();
  // Loading comes before the greying, which reads the fix boxes.
  DoDataExchange(false);
  UpdateControlStates();
  return bResult;
}

bool CPageMPlotAxes::OnKillActive() { return DoDataExchange(true); }

bool CPageMPlotAxes::DoDataExchange(bool bSave) {
  MPlotRectangularSettings& rectangular = *m_pRectangular;
  MPlotCartesianSettings& cartesian = *m_pCartesian;
  struct SPair {
    std::string* pDefault;
    std::string* pUser;
  };
  // The order must match the FIELD_ indices, because entry n is exchanged with m_apTexts[n]: the
  // title at 0, the X pair at 1 and 2, the Y pair at 3 and 4, and the Y2 pair, from the Cartesian
  // record, at 5 and 6.
  const std::array<SPair, FIELD_COUNT> aPairs{{
      {&rectangular.m_astrDefaultTexts[TEXT_TITLE], &rectangular.m_astrUserTexts[TEXT_TITLE]},
      {&rectangular.m_astrDefaultTexts[TEXT_X_TITLE], &rectangular.m_astrUserTexts[TEXT_X_TITLE]},
      {&rectangular.m_astrDefaultTexts[TEXT_X_UNITS], &rectangular.m_astrUserTexts[TEXT_X_UNITS]},
      {&rectangular.m_astrDefaultTexts[TEXT_Y_TITLE], &rectangular.m_astrUserTexts[TEXT_Y_TITLE]},
      {&rectangular.m_astrDefaultTexts[TEXT_Y_UNITS], &rectangular.m_astrUserTexts[TEXT_Y_UNITS]},
      {&cartesian.m_strAutoTitle, &cartesian.m_strUserTitle},
      {&cartesian.m_strAutoUnits, &cartesian.m_strUserUnits},
  }};
  if (!bSave) {
    for (std::size_t n = 0; n < aPairs.size(); ++n) {
      m_apTexts[n]->Load(*aPairs[n].pDefault, *aPairs[n].pUser);
    }
    LoadAxisRange(rectangular.xAxis, m_x);
    LoadAxisRange(rectangular.yAxis, m_y);
    LoadAxisRange(cartesian.m_axis, m_y2);
    if (m_pTimeSeries != nullptr) {
      m_pAutoscale->setChecked(m_pTimeSeries->m_bAutoscale);
    }
    return true;
  }
  // Every field is read into copies first, so that a field that does not
  // parse leaves the records as they were.
  MPlotAxis xAxis = rectangular.xAxis;
  MPlotAxis yAxis = rectangular.yAxis;
  MPlotAxis y2Axis = cartesian.m_axis;
  // The test stops at the first limit that does not parse, so the user gets one message at a time
  // and the focus stays in the field it speaks of.
  if (!SaveAxisRange(xAxis, m_x) || !SaveAxisRange(yAxis, m_y) || !SaveAxisRange(y2Axis, m_y2)) {
    return false;
  }
  // Saving a text cannot fail, so the texts wait until the three ranges have been read.
  for (std::size_t n = 0; n < aPairs.size(); ++n) {
    m_apTexts[n]->Save(*aPairs[n].pUser);
  }
  rectangular.xAxis = xAxis;
  rectangular.yAxis = yAxis;
  cartesian.m_axis = y2Axis;
  if (m_pTimeSeries != nullptr) {
    m_pTimeSeries->m_bAutoscale = m_pAutoscale->isChecked();
  }
  return true;
}

void CPageMPlotAxes::UpdateControlStates() {
  m_pY2Label->setEnabled(hasSecondaryAxis);
  m_pY2LabelEdit->setEnabled(hasSecondaryAxis);
  m_pY2UnitsLabel->setEnabled(hasSecondaryAxis);
  m_pY2UnitsEdit->setEnabled(hasSecondaryAxis);
  // The second axis has no scale box, so its range depends only on whether the axis is there.
  EnableAxisRange(m_y2, hasSecondaryAxis);
  // The scale is taken from the record, not from the box, so a click must be saved before this
  // runs.
  EnableAxisRange(m_x, xRangeFixable && !m_pRectangular->xAxis.logarithmic);
  EnableAxisRange(m_y, !m_pRectangular->yAxis.logarithmic);
}

void CPageMPlotAxes::OnCheckBoxClicked() {
  // With 2 stored and 7 typed, unticking the fix box saves the axis with 2, greys the field, and
  // the reload puts 2 back in it. Ticking the logarithmic box releases both ends in the record,
  // and the reload then unticks their boxes. If a limit does not parse, the controls stay as the
  // user left them.
  if (DoDataExchange(true)) {
    UpdateControlStates();
    // The texts have just been saved, so the reload loses no edit when it clears their marks; a
    // text the user emptied shows its default again here.
    DoDataExchange(false);
  }
}

}  // namespace plotting
