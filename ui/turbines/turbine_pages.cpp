/*
 * Builds the pages on which a turbine's curves, temperature limits and high wind hysteresis are
 * shown and edited. Each page works directly on the turbine it was given by reference:
 * RefreshFromTurbine carries the turbine's values into the controls, SaveToTurbine carries them
 * back, and Changed then tells the owner. The grids exchange their cells with float vectors held
 * by the page, which are copied to or from the turbine in a second step. While a page fills its
 * own controls, m_bUpdating keeps their signals from being taken for edits. A read-only page
 * builds fewer controls, so several pointers stay null there.
 */
#include "ui/turbines/turbine_pages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "grids/array_grid.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_turbine_curves.h"

namespace ui {
namespace {

constexpr int kPairGridRows = 200;

QLabel* MakeWrappedLabel(QWidget* pParent, int nID, const char* szText) {
  QLabel* pLabel = MakeLabelWithID(pParent, nID, szText);
  pLabel->setWordWrap(true);
  return pLabel;
}

// A read-only box gets no name or bounds, since nothing can be typed into it.
QLineEdit* MakeNumberEdit(QWidget* pParent, int nID, const char* szName, double least, double most, bool bReadOnly) {
  auto* pEdit = MakeControlWithID<QLineEdit>(pParent, nID);
  pEdit->setAlignment(Qt::AlignRight);
  pEdit->setReadOnly(bReadOnly);
  if (!bReadOnly) {
    SetNumberField(*pEdit, QString::fromUtf8(szName), least, most);
  }
  return pEdit;
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// The editor's bounds of the curves' key values: air densities of any site
// on Earth, elevations from the Dead Sea shore to the highest passes.
constexpr double kLeastAirDensity = 0.5;
constexpr double kMostAirDensity = 1.6;
constexpr double kLeastElevation = -500.0;
constexpr double kMostElevation = 9000.0;
constexpr double kLeastTemperature = -100.0;
constexpr double kMostTemperature = 100.0;

}  // namespace

cdxCRotBevelLine* MakeTurbineHeading(QWidget* pParent, int nID, const char* szText) {
  auto* pHeading = new cdxCRotBevelLine(pParent);
  SetControlID(*pHeading, nID);
  pHeading->setText(QString::fromUtf8(szText));
  return pHeading;
}

void SetTurbineDialogMinimumSize(QWidget& dialog, int nWidthTwips, int nHeightTwips) {
  // Without a layout this is an invalid size of -1 by -1, so the maximum below falls back on the
  // twips size. With one, a large font can push the minimum above the twips size, and the contents
  // still fit.
  const QSize needed = dialog.layout() != nullptr ? dialog.layout()->minimumSize() : QSize();
  dialog.setMinimumSize(std::max(utilities::TwipsToPixelsX(nWidthTwips), needed.width()),
                        std::max(utilities::TwipsToPixelsY(nHeightTwips), needed.height()));
}

QString FloatForEdit(float value) {
  return QString::fromStdString(
      utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 6, false));
}

// Hands over the number itself along with its text; ReadEditedFloat is the counterpart that reads
// such a box.
void ShowEditFloat(QLineEdit& edit, float value) { ShowKeptNumber(edit, FloatForEdit(value), value); }

// Text that gives no finite number, such as an empty or half-typed entry, yields oldValue. Callers
// pass the turbine's present value, so a bad entry leaves the turbine as it was.
float ReadEditedFloat(const QLineEdit& edit, float oldValue) {
  return static_cast<float>(ReadKeptNumberOr(edit, [oldValue](const QString& text) {
    return ReadFiniteNumber(text).value_or(static_cast<double>(oldValue));
  }));
}

// ---- CTurbinePage --------------------------------------------------------------

CTurbinePage::CTurbinePage(aeolyx_engine_lib::CTurbineProperties& turbine, bool bReadOnly, QWidget* pParent)
    : QWidget(pParent), m_turbine(turbine), m_bReadOnly(bReadOnly) {}

// The grid is bound to the addresses of the two vectors, which therefore have to live as long as
// the grid does; the callers pass members of the page. ExchangeData(false) later shows the vectors
// in the cells and ReadBack fills them from the cells.
CArrayGrid* CTurbinePage::MakePairGrid(const char* szFirst, const char* szFirstUnit, int nFirstDecimals,
                                       const char* szSecond, const char* szSecondUnit, int nSecondDecimals,
                                       std::vector<float>& first, std::vector<float>& second) {
  auto* pGrid = new CArrayGrid(this);
  pGrid->AddColumn(QString::fromUtf8(szFirst), QString::fromUtf8(szFirstUnit), nFirstDecimals, &first);
  pGrid->AddColumn(QString::fromUtf8(szSecond), QString::fromUtf8(szSecondUnit), nSecondDecimals, &second);
  pGrid->m_nRowCount = kPairGridRows;
  pGrid->m_bWholeRows = true;
  // The owner is told of edits through OnGridCellChanged and OnGridPasteFinished.
  pGrid->SetOwner(this);
  pGrid->CreateGrid();
  pGrid->SetEditable(!m_bReadOnly);
  // Each column as wide as its longer heading needs, the grid as wide as
  // its columns, the row numbers and the scroll bar.
  for (int col = 0; col < 2; ++col) {
    const char* szHeading = col == 0 ? szFirst : szSecond;
    // A heading 90 pixels wide gives 90 + 24 = 114; a short one gets the floor of 70.
    pGrid->SetColumnWidth(col, std::max(70, pGrid->fontMetrics().horizontalAdvance(QString::fromUtf8(szHeading)) + 24));
  }
  pGrid->m_aiFixedWidthColumns = {0, 1};
  pGrid->setMinimumWidth(pGrid->GetTotalWidth() + 24);
  return pGrid;
}

void CTurbinePage::OnGridCellChanged(int /*row*/, int /*col*/) {
  // A paste changes many cells, so saving waits for OnGridPasteFinished instead of storing
  // half-pasted pairs. Changes made while the page loads its own values are not edits at all.
  if (!m_bPasting && !m_bUpdating) {
    SaveToTurbine();
    Changed();
  }
}

void CTurbinePage::OnGridPasteFinished() {
  // Cleared before the save, so that later cell changes are handled one by one again.
  m_bPasting = false;
  SaveToTurbine();
  Changed();
}

void CTurbinePage::Changed() {
  // The callback is optional; calling an empty std::function would throw.
  if (m_onChanged) {
    m_onChanged();
  }
}

void CTurbinePage::ShowLeftOutRows(QLabel& line, const std::vector<CArrayGrid*>& grids) const {
  int nLeftOut = 0;
  for (const CArrayGrid* pGrid : grids) {
    nLeftOut += pGrid->m_nLeftOutRows;
  }
  // One row reads "1 row with an empty cell is left out.", three read "3 rows with an empty cell
  // are left out." Several grids share one line, with their counts added.
  line.setText(nLeftOut == 0 ? QString()
                             : QStringLiteral("%1 with an empty cell %2 left out.")
                                   .arg(nLeftOut == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(nLeftOut),
                                        nLeftOut == 1 ? QStringLiteral("is") : QStringLiteral("are")));
  line.setVisible(nLeftOut > 0);
}

// ---- CTurbineCurvesPage --------------------------------------------------------

CTurbineCurvesPage::CTurbineCurvesPage(ECurves eCurves, aeolyx_engine_lib::CTurbineProperties& turbine,
                                       bool bReadOnly, QWidget* pParent)
    : CTurbinePage(turbine, bReadOnly, pParent),
      m_eCurves(eCurves),
      m_pTabs(MakeControlWithID<QTabBar>(this, eCurves == POWER ? 5714 : 3754)),
      m_pKeyLabel(MakeLabelWithID(this, eCurves == POWER ? 1057 : 4950,
                                  eCurves == POWER ? "Air density (kg/m\u00b3)" : "Elevation (m)")),
      m_pGrid(eCurves == POWER ? MakePairGrid("Wind Speed", "(m/s)", 2, "Power Output", "(kW)", 3, m_afFirst, m_afSecond)
                               : MakePairGrid("Temperature", "(C)", 2, "Max. Power", "(kW)", 3, m_afFirst, m_afSecond)),
      m_pLeftOut(MakeWrappedLabel(this, kLeftOutID, "")) {
  // One class serves both kinds of curve; eCurves chooses the control IDs, headings, key field and
  // plot. The grid is bound to m_afFirst and m_afSecond in either case, and these hold the
  // selected curve alone.
  SetControlID(*m_pGrid, eCurves == POWER ? 4564 : 3750);
  m_pTabs->setShape(QTabBar::RoundedWest);
  m_pTabs->setExpanding(false);
  m_pTabs->setUsesScrollButtons(true);
  auto* pLayout = new QVBoxLayout(this);
  if (eCurves == DERATING) {
    // Either m_pDerateState or m_pDerate is made here, and neither on the power page, so LoadCurve
    // and SaveToTurbine test the pointers before use.
    if (bReadOnly) {
      auto* pLine = new QHBoxLayout;
      pLine->addWidget(MakeLabelWithID(this, -1, "Derate maximum power output vs. temperature and elevation:"));
      m_pDerateState = MakeLabelWithID(this, 4100, "");
      pLine->addWidget(m_pDerateState);
      pLine->addStretch(1);
      pLayout->addLayout(pLine);
    } else {
      m_pDerate = MakeControlWithID<QCheckBox>(this, kDeratingSwitchID);
      m_pDerate->setText(QStringLiteral("Derate maximum power output vs. temperature and elevation"));
      pLayout->addWidget(m_pDerate);
      // clicked comes from the user and not from setChecked, so LoadCurve can set the box without
      // starting a save. The save has to come first, because ApplyEnableRules reads the switch
      // from the turbine and not from the box.
      connect(m_pDerate, &QCheckBox::clicked, this, [this] {
        SaveToTurbine();
        ApplyEnableRules();
        Changed();
      });
    }
  }
  auto* pBody = new QHBoxLayout;
  pBody->addWidget(m_pTabs);
  auto* pTable = new QVBoxLayout;
  if (!bReadOnly) {
    auto* pKey = new QHBoxLayout;
    pKey->addWidget(m_pKeyLabel);
    m_pKey = eCurves == POWER
                 ? MakeNumberEdit(this, 1056, "Air density", kLeastAirDensity, kMostAirDensity, false)
                 : MakeNumberEdit(this, 4090, "Elevation", kLeastElevation, kMostElevation, false);
    pKey->addWidget(m_pKey);
    pTable->addLayout(pKey);
    // textEdited is not sent for setText, so typing alone leads to OnKeyEdited.
    connect(m_pKey, &QLineEdit::textEdited, this, [this] { OnKeyEdited(); });
  } else {
    // There is no key field for the label to describe; the key value can still be read from the
    // tab.
    m_pKeyLabel->hide();
  }
  pTable->addWidget(m_pGrid, 1);
  pTable->addWidget(m_pLeftOut);
  m_pLeftOut->hide();
  if (!bReadOnly) {
    auto* pButtons = new QHBoxLayout;
    m_pAdd = MakeButton(this, kAddID, "&Add");
    m_pDelete = MakeButton(this, kDeleteID, "&Delete");
    pButtons->addWidget(m_pAdd);
    pButtons->addWidget(m_pDelete);
    pButtons->addStretch(1);
    pTable->addLayout(pButtons);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddCurve(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteCurve(); });
  }
  pBody->addLayout(pTable);
  // Just one of the two plots is created, and UpdatePlot relies on the other pointer being null.
  if (eCurves == POWER) {
    // A plot with a legend column shows only once created in its parent.
    m_pPowerPlot = new CPlotPowerCurve();
    m_pPowerPlot->Create(this, {0, 0, 100, 100});
    SetControlID(*m_pPowerPlot, 5712);
    pBody->addWidget(m_pPowerPlot, 1);
  } else {
    m_pDeratingPlot = new CPlotDeratingCurve();
    m_pDeratingPlot->Create(this, {0, 0, 100, 100});
    SetControlID(*m_pDeratingPlot, 3752);
    pBody->addWidget(m_pDeratingPlot, 1);
  }
  pLayout->addLayout(pBody, 1);
  connect(m_pTabs, &QTabBar::currentChanged, this, [this](int nTab) {
    // FillTabs empties and refills the bar, which changes the current tab several times; the flag
    // keeps those changes from reaching SelectCurve. The index is -1 when no tab is left.
    if (!m_bUpdating && nTab >= 0) {
      SelectCurve(nTab);
    }
  });
}

CTurbineCurvesPage::~CTurbineCurvesPage() {
  // The grid is a child widget and is deleted by QWidget's destructor, after this class's members
  // are gone. Without an owner it cannot call back into a page that is already partly destroyed.
  m_pGrid->SetOwner(nullptr);
}

std::size_t CTurbineCurvesPage::CurveCount() const {
  return m_eCurves == POWER ? m_turbine.m_aPowerCurves.size() : m_turbine.m_aDeratingCurves.size();
}

// The index is not checked here, so it must be below CurveCount().
QString CTurbineCurvesPage::CurveLabel(std::size_t nCurve) const {
  return QString::fromStdString(m_eCurves == POWER ? m_turbine.m_aPowerCurves[nCurve].GetAirDensityLabel()
                                                   : m_turbine.m_aDeratingCurves[nCurve].GetElevationLabel());
}

std::vector<QString> CTurbineCurvesPage::GetTabLabels() const {
  std::vector<QString> labels;
  for (int n = 0; n < m_pTabs->count(); ++n) {
    labels.push_back(m_pTabs->tabText(n));
  }
  return labels;
}

// Rebuilds the tabs from the turbine's curves, one tab per curve in the same order, so that a tab
// index is also a curve index. m_nSelected itself is left unchanged.
void CTurbineCurvesPage::FillTabs() {
  // The previous value is put back at the end instead of false, so a caller that has already set
  // the flag stays protected.
  const bool bWas = m_bUpdating;
  m_bUpdating = true;
  while (m_pTabs->count() > 0) {
    m_pTabs->removeTab(m_pTabs->count() - 1);
  }
  for (std::size_t n = 0; n < CurveCount(); ++n) {
    m_pTabs->addTab(CurveLabel(n));
  }
  // With no curves this is -1, which QTabBar takes as no current tab.
  m_pTabs->setCurrentIndex(std::min(m_nSelected, m_pTabs->count() - 1));
  // Vertical tabs take the width their rotated labels need.
  m_pTabs->setFixedWidth(std::max(m_pTabs->sizeHint().width(), m_pTabs->fontMetrics().height() + 12));
  m_bUpdating = bWas;
}

// Shows the curve m_nSelected points to. An index outside the curves is allowed and gives an empty
// grid and a key of 0, so the page also works for a turbine without curves.
void CTurbineCurvesPage::LoadCurve() {
  const bool bWas = m_bUpdating;
  m_bUpdating = true;
  float key = 0.0f;
  m_afFirst.clear();
  m_afSecond.clear();
  if (m_nSelected >= 0 && static_cast<std::size_t>(m_nSelected) < CurveCount()) {
    const auto nCurve = static_cast<std::size_t>(m_nSelected);
    if (m_eCurves == POWER) {
      const aeolyx_engine_lib::CTurbinePowerCurve& curve = m_turbine.m_aPowerCurves[nCurve];
      key = curve.GetAirDensity();
      m_afFirst = curve.GetWindSpeeds();
      m_afSecond = curve.GetPowerOutputs();
    } else {
      const aeolyx_engine_lib::CTurbineDeratingCurve& curve = m_turbine.m_aDeratingCurves[nCurve];
      key = curve.m_fElevation;
      m_afFirst = curve.m_afTemperatures;
      m_afSecond = curve.m_afPowerOutputs;
    }
    // The grid shows pairs, so a longer column is cut to the shorter: five speeds with four
    // outputs show four rows.
    const std::size_t count = std::min(m_afFirst.size(), m_afSecond.size());
    m_afFirst.resize(count);
    m_afSecond.resize(count);
  }
  if (m_pKey != nullptr) {
    ShowEditFloat(*m_pKey, key);
  }
  if (m_pDerate != nullptr) {
    m_pDerate->setChecked(m_turbine.m_bEnableTemperatureDerating);
  }
  if (m_pDerateState != nullptr) {
    m_pDerateState->setText(QString::fromLatin1(YesNo(m_turbine.m_bEnableTemperatureDerating)));
  }
  m_pGrid->ExchangeData(false);
  // The count belongs to the last ReadBack, perhaps of another curve, and would otherwise leave
  // its note standing beside the newly loaded one.
  m_pGrid->m_nLeftOutRows = 0;
  ShowLeftOutRows(*m_pLeftOut, {m_pGrid});
  // Brings the bar into line when the selection was changed in code; m_bUpdating is still set, so
  // this does not lead back into SelectCurve.
  if (m_pTabs->currentIndex() != m_nSelected && m_nSelected < m_pTabs->count()) {
    m_pTabs->setCurrentIndex(m_nSelected);
  }
  m_bUpdating = bWas;
}

// The tabs come first, since LoadCurve may have to select one of them. The saved state of the
// turbine is what counts here: cell contents not yet saved are overwritten.
void CTurbineCurvesPage::RefreshFromTurbine() {
  FillTabs();
  LoadCurve();
  UpdatePlot();
  ApplyEnableRules();
}

// Writes the switch, the key and the points of the selected curve into the turbine and redraws the
// plot. It does not call Changed; the handlers do that, because moving to another tab also saves
// and is not an edit in itself.
void CTurbineCurvesPage::SaveToTurbine() {
  if (m_bReadOnly) {
    return;
  }
  if (m_pDerate != nullptr) {
    m_turbine.m_bEnableTemperatureDerating = m_pDerate->isChecked();
  }
  // Brings the cells into m_afFirst and m_afSecond and updates the count of left-out rows, so it
  // must come before both are used below.
  m_pGrid->ReadBack();
  ShowLeftOutRows(*m_pLeftOut, {m_pGrid});
  // Comes after the switch was stored, so derating can be turned on or off even when there is no
  // curve to save.
  if (m_nSelected < 0 || static_cast<std::size_t>(m_nSelected) >= CurveCount()) {
    return;
  }
  const auto nCurve = static_cast<std::size_t>(m_nSelected);
  if (m_eCurves == POWER) {
    aeolyx_engine_lib::CTurbinePowerCurve& curve = m_turbine.m_aPowerCurves[nCurve];
    // The curve's own value is the fallback, so a key that cannot be read keeps the old density.
    // m_pKey exists here because the read-only page has already returned.
    curve.SetAirDensity(ReadEditedFloat(*m_pKey, curve.GetAirDensity()));
    curve.SetPoints(m_afFirst, m_afSecond);
  } else {
    aeolyx_engine_lib::CTurbineDeratingCurve& curve = m_turbine.m_aDeratingCurves[nCurve];
    curve.m_fElevation = ReadEditedFloat(*m_pKey, curve.m_fElevation);
    curve.m_afTemperatures = m_afFirst;
    curve.m_afPowerOutputs = m_afSecond;
  }
  UpdatePlot();
}

// The order matters: the save must run while m_nSelected still names the old curve, since the grid
// holds that curve's points. With the index changed first, they would overwrite the curve just
// chosen.
void CTurbineCurvesPage::SelectCurve(int nCurve) {
  SaveToTurbine();
  m_nSelected = nCurve;
  LoadCurve();
  ApplyEnableRules();
}

void CTurbineCurvesPage::OnKeyEdited() {
  if (m_bUpdating) {
    return;
  }
  SaveToTurbine();
  if (m_nSelected >= 0 && static_cast<std::size_t>(m_nSelected) < CurveCount()) {
    // Changes the one label in place, so the tabs are not rebuilt with each typed character.
    m_pTabs->setTabText(m_nSelected, CurveLabel(static_cast<std::size_t>(m_nSelected)));
  }
  Changed();
}

void CTurbineCurvesPage::AddCurve() {
  // RefreshFromTurbine reloads the grid, so edits to the present curve have to be stored before
  // that.
  SaveToTurbine();
  if (m_eCurves == POWER) {
    m_turbine.AddPowerCurve();
  } else {
    m_turbine.AddDeratingCurve();
  }
  // The last curve becomes the selected one.
  m_nSelected = static_cast<int>(CurveCount()) - 1;
  RefreshFromTurbine();
  Changed();
}

void CTurbineCurvesPage::DeleteCurve() {
  // The last remaining curve cannot be deleted, and the index is checked before it is used as an
  // iterator offset.
  if (CurveCount() < 2 || m_nSelected < 0 || static_cast<std::size_t>(m_nSelected) >= CurveCount()) {
    return;
  }
  if (m_eCurves == POWER) {
    m_turbine.m_aPowerCurves.erase(m_turbine.m_aPowerCurves.begin() + m_nSelected);
  } else {
    m_turbine.m_aDeratingCurves.erase(m_turbine.m_aDeratingCurves.begin() + m_nSelected);
  }
  // The curve after the deleted one moves into its place and is selected; after deleting the last
  // of three, index 2 becomes 1. There must be no save before the refresh, because the grid still
  // holds the deleted curve's points and they would go into its neighbour.
  m_nSelected = std::min(m_nSelected, static_cast<int>(CurveCount()) - 1);
  RefreshFromTurbine();
  Changed();
}

void CTurbineCurvesPage::UpdatePlot() {
  if (m_pPowerPlot != nullptr) {
    m_pPowerPlot->SetTurbine(m_turbine);
  } else {
    m_pDeratingPlot->SetTurbine(m_turbine);
  }
}

void CTurbineCurvesPage::ApplyEnableRules() {
  // Power curves have no switch and are always enabled; derating curves follow the turbine's flag,
  // so that flag has to be up to date before this call.
  const bool bOn = m_eCurves == POWER || m_turbine.m_bEnableTemperatureDerating;
  m_pTabs->setEnabled(bOn);
  // The key field and the buttons do not exist on a read-only page, whose grid was already made
  // uneditable in MakePairGrid.
  if (m_bReadOnly) {
    return;
  }
  m_pKeyLabel->setEnabled(bOn);
  m_pKey->setEnabled(bOn);
  m_pAdd->setEnabled(bOn);
  m_pGrid->SetEditable(bOn);
  // The same limit of two curves as in DeleteCurve.
  m_pDelete->setEnabled(bOn && CurveCount() >= 2);
}

// ---- CTurbineTemperaturePage ---------------------------------------------------

CTurbineTemperaturePage::CTurbineTemperaturePage(aeolyx_engine_lib::CTurbineProperties& turbine, bool bReadOnly,
                                                 QWidget* pParent)
    : CTurbinePage(turbine, bReadOnly, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  if (bReadOnly) {
    auto* pLine = new QHBoxLayout;
    pLine->addWidget(MakeLabelWithID(this, -1, "Enable temperature shutdown:"));
    m_pState = MakeLabelWithID(this, 4104, "");
    pLine->addWidget(m_pState);
    pLine->addStretch(1);
    pLayout->addLayout(pLine);
  } else {
    m_pSwitch = MakeControlWithID<QCheckBox>(this, kSwitchID);
    m_pSwitch->setText(QStringLiteral("Enable temperature shutdown"));
    pLayout->addWidget(m_pSwitch);
    connect(m_pSwitch, &QCheckBox::clicked, this, [this] {
      SaveToTurbine();
      ApplyEnableRules();
      Changed();
    });
  }
  // The order is high shutdown, high restart, low shutdown, low restart. kEditIDs and the arrays
  // in RefreshFromTurbine and SaveToTurbine are matched to these rows by index alone, so a change
  // of order has to be made in each of them.
  const struct {
    int nLabelID;
    const char* szLabel;
    const char* szName;
    int nUnitID;
  } limits[4] = {{6670, "Shut down when temperature rises above", "High shutdown temperature", 6656},
                 {6668, "Restart when temperature falls back to", "High restart temperature", 6660},
                 {6678, "Shut down when temperature falls below", "Low shutdown temperature", 6658},
                 {6676, "Restart when temperature rises back to", "Low restart temperature", 6662}};
  auto* pGrid = new QGridLayout;
  for (int n = 0; n < 4; ++n) {
    QLabel* pLabel = MakeLabelWithID(this, limits[n].nLabelID, limits[n].szLabel);
    m_apEdits[n] = MakeNumberEdit(this, kEditIDs[n], limits[n].szName, kLeastTemperature, kMostTemperature, bReadOnly);
    QLabel* pUnit = MakeLabelWithID(this, limits[n].nUnitID, "\u00b0C");
    pGrid->addWidget(pLabel, n, 0);
    pGrid->addWidget(m_apEdits[n], n, 1);
    pGrid->addWidget(pUnit, n, 2);
    // Label, box and unit are collected so that ApplyEnableRules can grey a whole row.
    m_apLimitControls.insert(m_apLimitControls.end(), {pLabel, m_apEdits[n], pUnit});
  }
  // Column 3 is empty and takes the spare width, which keeps the boxes next to their labels.
  pGrid->setColumnStretch(3, 1);
  pLayout->addLayout(pGrid);
  pLayout->addStretch(1);
}

void CTurbineTemperaturePage::RefreshFromTurbine() {
  if (m_pSwitch != nullptr) {
    m_pSwitch->setChecked(m_turbine.m_bEnableTemperatureShutdown);
  }
  if (m_pState != nullptr) {
    m_pState->setText(QString::fromLatin1(YesNo(m_turbine.m_bEnableTemperatureShutdown)));
  }
  // Same order as the rows built in the constructor.
  const float values[4] = {m_turbine.m_fHighTemperatureShutdown, m_turbine.m_fHighTemperatureRestart,
                           m_turbine.m_fLowTemperatureShutdown, m_turbine.m_fLowTemperatureRestart};
  for (int n = 0; n < 4; ++n) {
    ShowEditFloat(*m_apEdits[n], values[n]);
  }
  ApplyEnableRules();
}

void CTurbineTemperaturePage::SaveToTurbine() {
  // Also protects the next line, since m_pSwitch is null on a read-only page.
  if (m_bReadOnly) {
    return;
  }
  m_turbine.m_bEnableTemperatureShutdown = m_pSwitch->isChecked();
  // Pointers, so that the loop can use each field both as the fallback for unreadable text and as
  // the target.
  float* fields[4] = {&m_turbine.m_fHighTemperatureShutdown, &m_turbine.m_fHighTemperatureRestart,
                      &m_turbine.m_fLowTemperatureShutdown, &m_turbine.m_fLowTemperatureRestart};
  for (int n = 0; n < 4; ++n) {
    *fields[n] = ReadEditedFloat(*m_apEdits[n], *fields[n]);
  }
}

// Follows the turbine's flag and not the check box, which is why the click handler saves first.
// The switch is not in the list and so can always be turned on again.
void CTurbineTemperaturePage::ApplyEnableRules() {
  for (QWidget* pControl : m_apLimitControls) {
    pControl->setEnabled(m_turbine.m_bEnableTemperatureShutdown);
  }
}

// ---- CTurbineHysteresisPage ----------------------------------------------------

CTurbineHysteresisPage::CTurbineHysteresisPage(aeolyx_engine_lib::CTurbineProperties& turbine, bool bReadOnly,
                                               QWidget* pParent)
    : CTurbinePage(turbine, bReadOnly, pParent),
      m_pCutOut(MakePairGrid("Speed", "(m/s)", 2, "Period", "(s)", 3, m_afCutOutSpeeds, m_afCutOutPeriods)),
      m_pRestart(MakePairGrid("Speed", "(m/s)", 2, "Period", "(s)", 3, m_afRestartSpeeds, m_afRestartPeriods)),
      m_pLeftOut(MakeWrappedLabel(this, kLeftOutID, "")) {
  // Two grids stand side by side, each with its own pair of vectors, and share one line for the
  // left-out rows.
  SetControlID(*m_pCutOut, kCutOutGridID);
  SetControlID(*m_pRestart, kRestartGridID);
  auto* pLayout = new QVBoxLayout(this);
  if (bReadOnly) {
    auto* pLine = new QHBoxLayout;
    pLine->addWidget(MakeLabelWithID(this, -1, "Enable high wind hysteresis for this turbine type:"));
    m_pState = MakeLabelWithID(this, 4102, "");
    pLine->addWidget(m_pState);
    pLine->addStretch(1);
    pLayout->addLayout(pLine);
  } else {
    m_pSwitch = MakeControlWithID<QCheckBox>(this, kSwitchID);
    m_pSwitch->setText(QStringLiteral("Enable high wind hysteresis for this turbine type"));
    pLayout->addWidget(m_pSwitch);
    // Save, then enable, then notify: ApplyEnableRules and the owner both read the turbine, which
    // must already hold the new state.
    connect(m_pSwitch, &QCheckBox::clicked, this, [this] {
      SaveToTurbine();
      ApplyEnableRules();
      Changed();
    });
  }
  auto* pHalves = new QHBoxLayout;
  const struct {
    int nHeadingID;
    const char* szHeading;
    int nTextID;
    const char* szText;
    CArrayGrid* pGrid;
  } halves[2] = {
      {5076, "High wind cut-out", 4144,
       "The turbine will cut out when the hub height wind speed exceeds any of these conditions.", m_pCutOut},
      {5074, "Restart after high wind cut-out", 4142,
       "The turbine will restart when the hub height wind speed meets all of these conditions.", m_pRestart}};
  for (const auto& half : halves) {
    auto* pHalf = new QVBoxLayout;
    cdxCRotBevelLine* pHeading = MakeTurbineHeading(this, half.nHeadingID, half.szHeading);
    QLabel* pText = MakeWrappedLabel(this, half.nTextID, half.szText);
    pHalf->addWidget(pHeading);
    pHalf->addWidget(pText);
    pHalf->addWidget(half.pGrid, 1);
    pHalves->addLayout(pHalf);
    // The grids are not added, because ApplyEnableRules treats them differently from the texts.
    m_apHalves.insert(m_apHalves.end(), {pHeading, pText});
  }
  pLayout->addLayout(pHalves, 1);
  pLayout->addWidget(m_pLeftOut);
  m_pLeftOut->hide();
}

void CTurbineHysteresisPage::RefreshFromTurbine() {
  const bool bWas = m_bUpdating;
  m_bUpdating = true;
  // The turbine keeps points of speed and averaging time, while the grid wants one vector per
  // column. SetPoints in SaveToTurbine makes the way back.
  const auto split = [](const aeolyx_engine_lib::CHighWindHysteresisSettings& settings, std::vector<float>& speeds,
                        std::vector<float>& periods) {
    speeds.clear();
    periods.clear();
    // Clearing and refilling the vectors in place keeps the addresses the grids were given valid.
    for (const auto& point : settings.m_aPoints) {
      speeds.push_back(point.m_fSpeed);
      periods.push_back(point.m_fAveragingTime);
    }
  };
  split(m_turbine.m_CutOutConditions, m_afCutOutSpeeds, m_afCutOutPeriods);
  split(m_turbine.m_RestartConditions, m_afRestartSpeeds, m_afRestartPeriods);
  if (m_pSwitch != nullptr) {
    m_pSwitch->setChecked(m_turbine.m_bEnableHighWindHysteresis);
  }
  if (m_pState != nullptr) {
    m_pState->setText(QString::fromLatin1(YesNo(m_turbine.m_bEnableHighWindHysteresis)));
  }
  m_pCutOut->ExchangeData(false);
  m_pRestart->ExchangeData(false);
  // Both counts are reset before the shared line is set, since it shows their sum.
  m_pCutOut->m_nLeftOutRows = 0;
  m_pRestart->m_nLeftOutRows = 0;
  ShowLeftOutRows(*m_pLeftOut, {m_pCutOut, m_pRestart});
  ApplyEnableRules();
  m_bUpdating = bWas;
}

void CTurbineHysteresisPage::SaveToTurbine() {
  if (m_bReadOnly) {
    return;
  }
  // Both grids are read before the line is updated, so its sum does not mix a new count with an
  // old one. The vectors they fill are passed to SetPoints below.
  m_pCutOut->ReadBack();
  m_pRestart->ReadBack();
  ShowLeftOutRows(*m_pLeftOut, {m_pCutOut, m_pRestart});
  m_turbine.m_bEnableHighWindHysteresis = m_pSwitch->isChecked();
  m_turbine.m_CutOutConditions.SetPoints(m_afCutOutSpeeds, m_afCutOutPeriods);
  m_turbine.m_RestartConditions.SetPoints(m_afRestartSpeeds, m_afRestartPeriods);
}

void CTurbineHysteresisPage::ApplyEnableRules() {
  const bool bOn = m_turbine.m_bEnableHighWindHysteresis;
  for (QWidget* pControl : m_apHalves) {
    pControl->setEnabled(bOn);
  }
  // With the switch off, the grids of an editable page stay enabled but cannot be edited, while
  // those of a read-only page are disabled. In Qt a disabled widget takes no mouse or key input,
  // so on the editable page the points can still be looked through.
  m_pCutOut->setEnabled(bOn || !m_bReadOnly);
  m_pRestart->setEnabled(bOn || !m_bReadOnly);
  // Editing needs both the switch on and a page that is not read-only; this also overrides the
  // state set in MakePairGrid, which knows nothing of the switch.
  m_pCutOut->SetEditable(bOn && !m_bReadOnly);
  m_pRestart->SetEditable(bOn && !m_bReadOnly);
}

}  // namespace ui
