/*
 * Builds the dialog that estimates one turbine's output from a typed wind resource, and runs it.
 * User edits, page callbacks and the programmatic setters meet in InputsChanged, which marks the
 * results stale and lets UpdateControls empty them and decide whether calculating is possible.
 * OnCalculateOutput then gathers the current page's inputs, the hub height and the loss, stores
 * the estimate and hands it to ShowOutput. The combos carry indices into the turbine library, so
 * they are refilled after the library is reloaded, while m_turbine is a copy that outlives a
 * reload. Groups must be filled before turbines, because the turbine list depends on the selected
 * group.
 */
#include "ui/turbines/dlg_tool_turbine_output_estimator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "grids/ultimate_grid.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/ui_utilities.h"
#include "widgets/utilities/text_fitted_rows.h"
#include "ui/plots/plot_turbine_curves.h"
#include "ui/turbines/dlg_turbine_loss_calculator.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "ui/turbines/estimator_pages.h"
#include "ui/turbines/turbine_pages.h"

namespace ui {
namespace {

constexpr int kEstimatorIconID = 239;
constexpr int kEstimatorMinimumWidthTwips = 13000;
constexpr int kEstimatorMinimumHeightTwips = 8500;
// Indexed by hub-height choice, so the order here decides which control shows which height. The
// constructor reads kHubHeightChoices entries, so the two sizes must stay equal.
constexpr std::array<int, 10> kHubHeightIDs{5934, 5938, 5940, 5942, 5944, 5946, 5948, 5950, 5952, 5936};
constexpr double kMostHubHeight = 1000.0;

std::string Fixed(float value, int decimals) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
}

// Larger values get fewer decimals: an order of magnitude of 1 gives one decimal, 2 or more gives
// none, and -1 gives three.
int DecimalsForMagnitude(float value) { return std::max(0, 2 - utilities::GetOrderOfMagnitude(value)); }

// "80m", "92.5m": the decimals the height needs.
std::string HubHeightLabel(float height) {
  // The clamp to zero comes before the cast, since a negative difference would become a huge
  // unsigned count. An order of magnitude of 1 allows up to three decimals, and 4 or more allows
  // none.
  const auto most = static_cast<unsigned>(std::max(4 - utilities::GetOrderOfMagnitude(height), 0));
  const int decimals = static_cast<int>(std::min(utilities::GetDecimalPlacesNeeded(height, most), 12u));
  return Fixed(height, decimals) + "m";
}

// Column -1 holds the row labels and row -1 the headings, so data cells count from 0. The two
// widths passed in are minimums: a longer text in the grid's font widens its column. Texts are set
// after the row and column counts, which give them their cells.
void SetUpGrid(CUltimateGrid& grid, const char* szCorner, const std::vector<const char*>& columns,
               const std::vector<const char*>& rows, int nCornerWidth, int nColumnWidth) {
  grid.CreateGrid();
  grid.SetNumberOfColumns(static_cast<int>(columns.size()));
  grid.SetNumberOfRows(static_cast<int>(rows.size()));
  grid.SetNumberOfHeadingRows(1);
  grid.SetText(-1, -1, QString::fromUtf8(szCorner));
  int nWidest = 0;
  for (const char* szRow : rows) {
    nWidest = std::max(nWidest, grid.fontMetrics().horizontalAdvance(QString::fromUtf8(szRow)));
  }
  // The 24 pixels are room around the text. With a corner width of 120, a widest label of 110
  // pixels gives 134, while one of 80 leaves the 120.
  grid.SetColumnWidth(-1, std::max(nCornerWidth, nWidest + 24));
  for (std::size_t n = 0; n < columns.size(); ++n) {
    grid.SetText(static_cast<int>(n), -1, QString::fromUtf8(columns[n]));
    grid.SetColumnWidth(static_cast<int>(n),
                        std::max(nColumnWidth, grid.fontMetrics().horizontalAdvance(QString::fromUtf8(columns[n])) + 24));
  }
  for (std::size_t n = 0; n < rows.size(); ++n) {
    grid.SetText(-1, static_cast<int>(n), QString::fromUtf8(rows[n]));
    grid.SetRowBackColor(static_cast<int>(n), kEditableRowColor);
  }
  grid.setMinimumWidth(grid.GetTotalWidth() + 4);
  // The height is fixed from the row count: three rows take five text lines plus 12 pixels, which
  // covers the heading row and the cell borders. A row added later would need this worked out
  // again.
  grid.setFixedHeight(grid.fontMetrics().height() * static_cast<int>(rows.size() + 2) + 12);
}

}  // namespace

CDlgToolTurbineOutputEstimator::CDlgToolTurbineOutputEstimator(QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_pAnnual(new CDlgTOTAnnualMean(this)),
      m_pMonthly(new CDlgTOTMonthlyMeans(this)),
      m_pHistogram(new CDlgTOTFrequencyHistogram(this)),
      m_pPages(nullptr),
      m_pGroups(MakeControlWithID<CComboBoxOfIntegers>(this, kGroupsID)),
      m_pTurbines(MakeControlWithID<CComboBoxOfIntegers>(this, kTurbinesID)),
      m_pCustomHeight(MakeControlWithID<QLineEdit>(this, kCustomHeightID)),
      m_pCustomUnit(MakeLabelWithID(this, 4832, "m")),
      m_pOverallLoss(MakeControlWithID<QLineEdit>(this, kOverallLossID)),
      m_pCalculate(MakeButton(this, kCalculateID, "&Calculate Output")),
      m_pRule(MakeLabelWithID(this, kRuleID, "")),
      m_pManufacturer(MakeLabelWithID(this, 5426, "")),
      m_pRotorDiameter(MakeLabelWithID(this, 6444, "")),
      m_pRatedPower(MakeLabelWithID(this, 6370, "")),
      m_pRegulation(MakeLabelWithID(this, 5720, "")),
      m_pEnergy(new CUltimateGrid(this)),
      m_pSpeeds(new CUltimateGrid(this)),
      m_pPlot(new CPlotPowerCurve(this)) {
  setWindowTitle(QStringLiteral("Wind Turbine Output Estimator Tool"));
  const char* kinds[3] = {"Annual mean", "Monthly means", "Frequency histogram"};
  const int kindIDs[3] = {5792, 6084, 5928};
  auto* pKinds = new QButtonGroup(this);
  for (int n = 0; n < 3; ++n) {
    // The button ids equal the EInputKind values, so a clicked id can go straight to SetInputKind.
    m_apInputKinds[static_cast<std::size_t>(n)] = MakeControlWithID<QRadioButton>(this, kindIDs[n]);
    m_apInputKinds[static_cast<std::size_t>(n)]->setText(QString::fromLatin1(kinds[n]));
    pKinds->addButton(m_apInputKinds[static_cast<std::size_t>(n)], n);
  }
  auto* pHeights = new QButtonGroup(this);
  m_apHubHeights[0] = MakeControlWithID<QRadioButton>(this, 5954);
  m_apHubHeights[0]->setText(QStringLiteral("Custom"));
  pHeights->addButton(m_apHubHeights[0], -1);
  // Slot 0 belongs to "Custom", so listed height n sits in slot n + 1 while its button id stays n,
  // the index into the turbine's heights.
  for (std::size_t n = 0; n < kHubHeightChoices; ++n) {
    m_apHubHeights[n + 1] = MakeControlWithID<QRadioButton>(this, kHubHeightIDs[n]);
    pHeights->addButton(m_apHubHeights[n + 1], static_cast<int>(n));
  }
  m_pCustomHeight->setAlignment(Qt::AlignRight);
  m_pCustomHeight->setText(QStringLiteral("80"));
  // The range given here is what later makes FindBrokenNumberFields report the field, which keeps
  // Calculate disabled.
  SetNumberField(*m_pCustomHeight, QStringLiteral("Custom hub height"), 0.0, kMostHubHeight);
  m_pOverallLoss->setAlignment(Qt::AlignRight);
  m_pOverallLoss->setText(QStringLiteral("15"));
  SetNumberField(*m_pOverallLoss, QStringLiteral("Overall loss factor"), 0.0, 100.0);
  QPushButton* pView = MakeButton(this, 1430, "");
  pView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  pView->setToolTip(QStringLiteral("View properties of selected wind turbine"));
  QPushButton* pLosses = MakeButton(this, kLossCalculatorID, "...");
  m_pCalculate->setDefault(true);
  SetControlID(*m_pEnergy, kEnergyGridID);
  SetControlID(*m_pSpeeds, kSpeedGridID);
  SetUpGrid(*m_pEnergy, "Variable", {"Before Losses", "After Losses", "Units"},
            {"Mean power output", "Annual energy output", "Capacity factor"}, 120, 90);
  // The units are written once. ClearOutput and ShowOutput touch columns 0 and 1 only, so column 2
  // keeps its texts.
  m_pEnergy->SetText(2, 0, QStringLiteral("kW"));
  m_pEnergy->SetText(2, 1, QStringLiteral("kWh/yr"));
  m_pEnergy->SetText(2, 2, QStringLiteral("%"));
  SetUpGrid(*m_pSpeeds, "Height", {"Mean Speed (m/s)"}, {"Anemometer height", "Hub height"}, 120, 80);
  SetControlID(*m_pPlot, 100);

  auto* pLayout = new QGridLayout(this);
  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(MakeTurbineHeading(this, 5278, "Wind resource data"));
  auto* pKindRow = new QHBoxLayout;
  for (QRadioButton* pKind : m_apInputKinds) {
    pKindRow->addWidget(pKind);
  }
  pKindRow->addStretch(1);
  pLeft->addLayout(pKindRow);
  auto* pPageArea = new QWidget(this);
  m_pPages = new QStackedLayout(pPageArea);
  // The order matters: it gives the pages stack indices 0, 1 and 2, which SetInputKind passes on
  // as the input kind. A stacked layout shows the first page added, matching the initial
  // ANNUAL_MEAN.
  for (QWidget* pPage : std::initializer_list<QWidget*>{m_pAnnual, m_pMonthly, m_pHistogram}) {
    pPage->setParent(pPageArea);
    m_pPages->addWidget(pPage);
  }
  pLeft->addWidget(pPageArea, 1);
  pLayout->addLayout(pLeft, 0, 0, 2, 1);

  auto* pRight = new QGridLayout;
  int nRow = 0;
  pRight->addWidget(MakeTurbineHeading(this, 5202, "Properties"), nRow++, 0, 1, 4);
  // Each combo under its label, across the labels' column: the shipped
  // turbines' long names would otherwise widen the window past a small
  // screen.
  pRight->addWidget(MakeLabelWithID(this, -1, "Turbine group"), nRow++, 0, 1, 4);
  pRight->addWidget(m_pGroups, nRow++, 0, 1, 4);
  pRight->addWidget(MakeLabelWithID(this, -1, "Turbine"), nRow++, 0, 1, 4);
  // The row is not advanced here, so that the view button lands beside the turbine combo in the
  // fourth column.
  pRight->addWidget(m_pTurbines, nRow, 0, 1, 3);
  pRight->addWidget(pView, nRow++, 3);
  const std::pair<const char*, QLabel*> texts[] = {{"Manufacturer:", m_pManufacturer},
                                                   {"Rotor diameter:", m_pRotorDiameter},
                                                   {"Rated power:", m_pRatedPower},
                                                   {"Power regulation:", m_pRegulation}};
  for (const auto& [szLabel, pText] : texts) {
    pRight->addWidget(MakeLabelWithID(this, -1, szLabel), nRow, 0);
    pRight->addWidget(pText, nRow++, 1, 1, 3);
  }
  pRight->addWidget(MakeTurbineHeading(this, 5150, "Hub height"), nRow++, 0, 1, 4);
  pRight->addWidget(m_apHubHeights[0], nRow, 0);
  pRight->addWidget(m_pCustomHeight, nRow, 1);
  pRight->addWidget(m_pCustomUnit, nRow++, 2);
  // Four radios to a row: n = 3 ends the first row, and n = 9 falls in the third row, second
  // column.
  for (std::size_t n = 0; n < kHubHeightChoices; ++n) {
    pRight->addWidget(m_apHubHeights[n + 1], nRow + static_cast<int>(n / 4), static_cast<int>(n % 4));
  }
  // Ten choices at four to a row need three rows. A change of kHubHeightChoices or of the four
  // columns has to be matched here, or the losses heading would overlap the radios.
  nRow += 3;
  pRight->addWidget(MakeTurbineHeading(this, 5162, "Losses"), nRow++, 0, 1, 4);
  pRight->addWidget(MakeLabelWithID(this, -1, "Overall loss factor (%)"), nRow, 0);
  pRight->addWidget(m_pOverallLoss, nRow, 1);
  pRight->addWidget(pLosses, nRow++, 2);
  pRight->addWidget(m_pCalculate, nRow++, 0, 1, 2);
  m_pRule->setWordWrap(true);
  m_pRule->hide();
  pRight->addWidget(m_pRule, nRow++, 0, 1, 4);
  pRight->addWidget(m_pEnergy, nRow++, 0, 1, 4);
  pRight->addWidget(m_pSpeeds, nRow++, 0, 1, 4);
  // nRow is now one past the last widget, so this empty row takes the spare height and the rows
  // above stay packed at the top.
  pRight->setRowStretch(nRow, 1);
  pLayout->addLayout(pRight, 0, 1);
  pLayout->addWidget(m_pPlot, 1, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  QPushButton* pClose = MakeButton(this, IDCANCEL, "Close");
  pButtons->addWidget(pClose);
  pLayout->addLayout(pButtons, 2, 0, 1, 2);
  pLayout->setColumnStretch(0, 1);
  pLayout->setColumnStretch(1, 1);
  pLayout->setRowStretch(1, 1);
  // Nine lines: the rows of the combos above it take the rest of a small
  // screen's height.
  m_pPlot->setMinimumHeight(fontMetrics().height() * 9);
  // The integer arithmetic gives 9750 by 6375 twips, three quarters of the constants.
  SetTurbineDialogMinimumSize(*this, kEstimatorMinimumWidthTwips * 3 / 4, kEstimatorMinimumHeightTwips * 3 / 4);

  // The pages report their own edits through this callback, so a change on a page makes the
  // results stale just as an edit in the dialog's own fields does.
  for (CEstimatorInputPage* pPage : std::initializer_list<CEstimatorInputPage*>{m_pAnnual, m_pMonthly, m_pHistogram}) {
    pPage->m_onChanged = [this] { InputsChanged(); };
  }
  connect(pKinds, &QButtonGroup::idClicked, this, [this](int nKind) { SetInputKind(nKind); });
  connect(pHeights, &QButtonGroup::idClicked, this, [this](int nIndex) { SetHubHeightChoice(nIndex); });
  // textEdited fires for typing but not for setText, which is why SetCustomHubHeight and
  // SetOverallLossFactor call InputsChanged themselves.
  connect(m_pCustomHeight, &QLineEdit::textEdited, this, [this] { InputsChanged(); });
  connect(m_pOverallLoss, &QLineEdit::textEdited, this, [this] { InputsChanged(); });
  // activated fires only for a choice made by the user. Refilling or selecting in code therefore
  // does not come back through here, and SelectGroup and SelectTurbine call OnTurbineChosen on
  // their own.
  connect(m_pGroups, &QComboBox::activated, this, [this] {
    FillTurbineList();
    OnTurbineChosen();
  });
  connect(m_pTurbines, &QComboBox::activated, this, [this] { OnTurbineChosen(); });
  // m_turbine is read at the moment of the click, so the view shows the turbine chosen then.
  connect(pView, &QPushButton::clicked, this, [this] { ViewTurbineProperties(this, m_turbine); });
  connect(pLosses, &QPushButton::clicked, this, [this] { OnLossCalculator(); });
  connect(m_pCalculate, &QPushButton::clicked, this, [this] { OnCalculateOutput(); });
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });

  // This runs last because OnTurbineChosen reaches the radios, the plot, the grids and the rule
  // label through FillHubHeights and UpdateControls. Within it, the library must be loaded before
  // the lists, and the groups filled before the turbines.
  m_library.Load();
  FillGroupList();
  FillTurbineList();
  m_apInputKinds[0]->setChecked(true);
  OnTurbineChosen();
}

CDlgToolTurbineOutputEstimator::~CDlgToolTurbineOutputEstimator() = default;

// The plot gets its turbine again once Create has run, although the constructor already passed it
// one. Refused turbine files are reported after the controls are up to date, and the base class's
// answer about the focus is returned unchanged.
bool CDlgToolTurbineOutputEstimator::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  setWindowIcon(QIcon(LoadProgramIcon(kEstimatorIconID)));
  m_pPlot->Create(this, {0, 0, 100, 100});
  m_pPlot->SetTurbine(m_turbine);
  UpdateControls();
  ShowRefusedTurbineFiles(this, m_library);
  return bFocus;
}

void CDlgToolTurbineOutputEstimator::changeEvent(QEvent* pEvent) {
  CHTMLHelpDialog::changeEvent(pEvent);
  if (pEvent->type() == QEvent::FontChange && m_pTurbines != nullptr) {
    FitCombosToTheirItems();
  }
  // Qt sends ActivationChange when a window loses activation too, so isActiveWindow limits the
  // reload to the moment it becomes active.
  if (pEvent->type() == QEvent::ActivationChange && isActiveWindow() && m_pTurbines != nullptr) {
    m_library.Reload();
    // The item data are positions in the library's vectors, which a reload can shift, so both
    // lists are rebuilt at once, groups first.
    FillGroupList();
    FillTurbineList();
    // The results stand while the turbine chosen is still in the library.
    if (m_library.FindMatchingTurbine(m_turbine) < 0) {
      OnTurbineChosen();
    }
  }
}

void CDlgToolTurbineOutputEstimator::FitCombosToTheirItems() {
  // The shipped turbines' names are long: at the window's least size a
  // layout would shrink a combo to a few characters, and the window's least
  // size was set before the names and the window's font were known.
  m_pGroups->setMinimumWidth(utilities::GetWidthForText(*m_pGroups));
  m_pTurbines->setMinimumWidth(utilities::GetWidthForText(*m_pTurbines));
  // The inner layouts keep their sizes until invalidated themselves.
  for (QLayout* pInner : layout()->findChildren<QLayout*>()) {
    pInner->invalidate();
  }
  layout()->invalidate();
  SetTurbineDialogMinimumSize(*this, kEstimatorMinimumWidthTwips * 3 / 4, kEstimatorMinimumHeightTwips * 3 / 4);
}

// Item data is the group's index in the library, with -1 standing for all turbines. The selection
// is read before clear() because clearing loses it, and is then restored by that same number.
void CDlgToolTurbineOutputEstimator::FillGroupList() {
  std::int64_t nSelected = -1;
  m_pGroups->GetSelectedItemData(nSelected);
  m_pGroups->clear();
  m_pGroups->AddItem("<All turbines>", -1);
  for (std::size_t n = 0; n < m_library.GetGroups().size(); ++n) {
    m_pGroups->AddItem(m_library.GetGroups()[n].m_group.GetName(), static_cast<std::int64_t>(n));
  }
  m_pGroups->SelectItemData(nSelected);
}

// Rebuilds the list for the selected group and keeps m_turbine selected when it is listed. It does
// not alter m_turbine; callers that want the new selection to take effect follow it with
// OnTurbineChosen.
void CDlgToolTurbineOutputEstimator::FillTurbineList() {
  m_pTurbines->clear();
  std::int64_t nGroup = -1;
  m_pGroups->GetSelectedItemData(nGroup);
  const auto add = [this](int nTurbine) {
    // The data is the index into the whole library, not the row. A group holding library turbines
    // 4 and 9 shows them in rows 0 and 1 with data 4 and 9.
    m_pTurbines->AddItem(m_library.GetTurbines()[static_cast<std::size_t>(nTurbine)].m_properties.m_strDescription,
                         nTurbine);
  };
  if (nGroup < 0) {
    for (std::size_t n = 0; n < m_library.GetTurbines().size(); ++n) {
      add(static_cast<int>(n));
    }
  } else {
    const CTurbineGroup& group = m_library.GetGroups()[static_cast<std::size_t>(nGroup)].m_group;
    for (std::size_t n = 0; n < group.GetEntryCount(); ++n) {
      const int nTurbine = m_library.FindTurbine(group.GetEntryFileName(n), group.GetEntryFolder(n));
      // A group entry whose file is not in the library is left out of the list, so a group can
      // have entries and still list fewer turbines.
      if (nTurbine >= 0) {
        add(nTurbine);
      }
    }
  }
  const int nMatching = m_library.FindMatchingTurbine(m_turbine);
  // When the former turbine is absent, the first row is selected; an empty list gets no selection.
  if (nMatching < 0 || !m_pTurbines->SelectItemData(nMatching)) {
    m_pTurbines->setCurrentIndex(m_pTurbines->count() > 0 ? 0 : -1);
  }
  FitCombosToTheirItems();
}

// Copies the selected turbine into m_turbine and refreshes what depends on it. With nothing
// selected the previous copy and its texts stay, and UpdateControls keeps Calculate disabled.
void CDlgToolTurbineOutputEstimator::OnTurbineChosen() {
  std::int64_t nTurbine = -1;
  if (m_pTurbines->GetSelectedItemData(nTurbine) && nTurbine >= 0) {
    m_turbine = m_library.GetTurbines()[static_cast<std::size_t>(nTurbine)].m_properties;
  }
  m_pManufacturer->setText(QString::fromStdString(m_turbine.m_strManufacturer));
  m_pRegulation->setText(m_turbine.m_ePowerRegulationType != 0 ? QStringLiteral("Stall control")
                                                               : QStringLiteral("Pitch control"));
  m_pRatedPower->setText(
      QString::fromStdString(Fixed(m_turbine.m_fRatedPower, DecimalsForMagnitude(m_turbine.m_fRatedPower)) + " kW"));
  m_pRotorDiameter->setText(
      QString::fromStdString(Fixed(m_turbine.m_fRotorDiameter, DecimalsForMagnitude(m_turbine.m_fRotorDiameter)) + " m"));
  // Hub heights are settled before InputsChanged, because UpdateControls enables the custom field
  // according to m_nHubHeightIndex.
  FillHubHeights();
  m_pPlot->SetTurbine(m_turbine);
  InputsChanged();
}

// Shows one radio for each height the turbine has, up to kHubHeightChoices; further heights get
// none. Unused radios are hidden, not removed, so the slots stay fixed.
void CDlgToolTurbineOutputEstimator::FillHubHeights() {
  for (std::size_t n = 0; n < kHubHeightChoices; ++n) {
    QRadioButton* pRadio = m_apHubHeights[n + 1];
    const bool bShown = n < m_turbine.m_afHubHeights.size();
    pRadio->setVisible(bShown);
    if (bShown) {
      pRadio->setText(QString::fromStdString(HubHeightLabel(m_turbine.m_afHubHeights[n])));
    }
  }
  // An index past the new turbine's heights falls back to the first: with index 4 and three
  // heights, 4 >= 3 gives 0. Without heights, index 0 becomes -1, the custom height. An index of
  // -1 is never caught here, so a custom choice survives a change of turbine.
  if (m_nHubHeightIndex >= static_cast<int>(std::min(m_turbine.m_afHubHeights.size(), kHubHeightChoices))) {
    m_nHubHeightIndex = m_turbine.m_afHubHeights.empty() ? -1 : 0;
  }
  // The offset of 1 maps -1 to the "Custom" radio in slot 0.
  m_apHubHeights[static_cast<std::size_t>(m_nHubHeightIndex + 1)]->setChecked(true);
}

std::vector<QString> CDlgToolTurbineOutputEstimator::GetHubHeightLabels() const {
  std::vector<QString> labels;
  for (QRadioButton* pRadio : m_apHubHeights) {
    // isHidden tells whether the radio itself was hidden; isVisible would also be false for a
    // shown radio whose dialog is not on screen.
    if (!pRadio->isHidden()) {
      labels.push_back(pRadio->text());
    }
  }
  return labels;
}

void CDlgToolTurbineOutputEstimator::SetInputKind(int nKind) {
  // Out-of-range kinds are pulled to the nearest one, so 5 becomes 2 and -1 becomes 0, which keeps
  // the array access below in bounds.
  m_nInputKind = std::clamp(nKind, 0, 2);
  // Checking a button in code does not emit idClicked, so this cannot call back into SetInputKind.
  m_apInputKinds[static_cast<std::size_t>(m_nInputKind)]->setChecked(true);
  m_pPages->setCurrentIndex(m_nInputKind);
  InputsChanged();
}

void CDlgToolTurbineOutputEstimator::SetHubHeightChoice(int nIndex) {
  m_nHubHeightIndex = nIndex;
  m_apHubHeights[static_cast<std::size_t>(nIndex + 1)]->setChecked(true);
  InputsChanged();
}

// Only the field's text changes. The height takes effect in GetHubHeight while the custom choice
// is active; a listed height stays selected.
void CDlgToolTurbineOutputEstimator::SetCustomHubHeight(float height) {
  ShowEditFloat(*m_pCustomHeight, height);
  InputsChanged();
}

void CDlgToolTurbineOutputEstimator::SetOverallLossFactor(float percent) {
  ShowEditFloat(*m_pOverallLoss, percent);
  InputsChanged();
}

// The turbine must also be in the list as filled now. One that exists in the library but lies
// outside the selected group gives false, and the former choice stays.
bool CDlgToolTurbineOutputEstimator::SelectTurbine(const std::string& name) {
  const int nTurbine = m_library.FindTurbineByName(name);
  if (nTurbine < 0 || !m_pTurbines->SelectItemData(nTurbine)) {
    return false;
  }
  OnTurbineChosen();
  return true;
}

void CDlgToolTurbineOutputEstimator::SelectGroup(std::int64_t nGroup) {
  m_pGroups->SelectItemData(nGroup);
  FillTurbineList();
  OnTurbineChosen();
}

// Returns the listed height when the index points at one, otherwise the number in the custom
// field. The sign is tested first because -1 cast to size_t would be a huge index.
float CDlgToolTurbineOutputEstimator::GetHubHeight() const {
  if (m_nHubHeightIndex >= 0 && static_cast<std::size_t>(m_nHubHeightIndex) < m_turbine.m_afHubHeights.size()) {
    return m_turbine.m_afHubHeights[static_cast<std::size_t>(m_nHubHeightIndex)];
  }
  return ReadEditNumber(*m_pCustomHeight);
}

CEstimatorInputPage& CDlgToolTurbineOutputEstimator::CurrentPage() const {
  if (m_nInputKind == MONTHLY_MEANS) {
    return *m_pMonthly;
  }
  if (m_nInputKind == FREQUENCY_HISTOGRAM) {
    return *m_pHistogram;
  }
  return *m_pAnnual;
}

// The flag has to be set before UpdateControls, which reads it both to enable Calculate and to
// empty the results.
void CDlgToolTurbineOutputEstimator::InputsChanged() {
  m_bInputsChanged = true;
  UpdateControls();
}

// Brings the controls in line with the present state, and can be called at any time without
// marking the inputs as changed. Only one problem is shown: a broken number field takes precedence
// over what the page reports.
void CDlgToolTurbineOutputEstimator::UpdateControls() {
  std::int64_t nTurbine = -1;
  const bool bTurbine = m_pTurbines->GetSelectedItemData(nTurbine) && nTurbine >= 0;
  // A field that holds no number in its range calculates nothing.
  const std::vector<QLineEdit*> broken = FindBrokenNumberFields(*this);
  const QString problem =
      broken.empty() ? CurrentPage().DescribeInputProblem() : DescribeNumberFieldRule(*GetNumberFieldRule(*broken.front()));
  // After a calculation m_bInputsChanged is false, so the button stays disabled until an input
  // changes again.
  m_pCalculate->setEnabled(bTurbine && m_bInputsChanged && problem.isEmpty());
  // Why nothing can be calculated, without a message box that would stop
  // the typing.
  m_pRule->setText(problem);
  m_pRule->setVisible(!problem.isEmpty());
  // The condition lets OnCalculateOutput and a cancelled loss calculator end with this method
  // without losing results that are still current.
  if (m_bInputsChanged) {
    ClearOutput();
  }
  std::int64_t nGroup = -1;
  m_pGroups->GetSelectedItemData(nGroup);
  // The group index is used only when it is not negative, since -1 stands for all turbines. A
  // group without entries disables the turbine combo.
  m_pTurbines->setEnabled(nGroup < 0 || m_library.GetGroups()[static_cast<std::size_t>(nGroup)].m_group.GetEntryCount() > 0);
  m_pCustomHeight->setEnabled(m_nHubHeightIndex == -1);
  m_pCustomUnit->setEnabled(m_nHubHeightIndex == -1);
}

// Empties only the cells. m_estimate keeps its last figures, so a caller of GetEstimate should
// consult HasChangedInputs to know whether they belong to the present inputs.
void CDlgToolTurbineOutputEstimator::ClearOutput() {
  for (int row = 0; row < 3; ++row) {
    m_pEnergy->SetText(0, row, QString());
    m_pEnergy->SetText(1, row, QString());
  }
  m_pSpeeds->SetText(0, 0, QString());
  m_pSpeeds->SetText(0, 1, QString());
  m_pEnergy->RedrawAll();
  m_pSpeeds->RedrawAll();
}

// Can be called directly as well as by the button, so it repeats the checks that enable the
// button. If one fails, the results are emptied and m_bInputsChanged is left as it was.
void CDlgToolTurbineOutputEstimator::OnCalculateOutput() {
  std::int64_t nTurbine = -1;
  // The histogram is read back before the checks, so that they and the estimate work from the same
  // frequencies.
  if (m_nInputKind == FREQUENCY_HISTOGRAM) {
    m_pHistogram->ReadBack();
  }
  if (!m_pTurbines->GetSelectedItemData(nTurbine) || nTurbine < 0 || !FindBrokenNumberFields(*this).empty() ||
      !CurrentPage().DescribeInputProblem().isEmpty()) {
    ClearOutput();
    UpdateControls();
    return;
  }
  // The wait cursor lasts as long as this object, that is, until the method returns.
  const platform::CWaitCursor wait;
  const float loss = ReadEditNumber(*m_pOverallLoss);
  const CEstimatorInputPage& page = CurrentPage();
  // The two resource values come through the base page class, so the three input kinds share this
  // step. Only the speeds, shapes and densities differ below.
  const SWindResourceHeights heights{page.GetAnemometerHeight(), page.GetExponent(), GetHubHeight()};
  if (m_nInputKind == ANNUAL_MEAN) {
    m_estimate = EstimateFromAnnualMean(m_turbine, heights, m_pAnnual->GetMeanSpeed(), m_pAnnual->GetShapeK(),
                                        m_pAnnual->GetAirDensity(), loss);
  } else if (m_nInputKind == MONTHLY_MEANS) {
    // The estimate takes the page's arrays directly, so ReadBack has to come before they are
    // passed.
    m_pMonthly->ReadBack();
    m_estimate = EstimateFromMonthlyMeans(m_turbine, heights, m_pMonthly->m_afSpeeds, m_pMonthly->m_afShapeKs,
                                          m_pMonthly->m_afDensities, loss);
  } else {
    m_estimate = EstimateFromHistogram(m_turbine, heights, m_pHistogram->GetBinEdges(), m_pHistogram->m_afFrequencies,
                                       m_pHistogram->GetAirDensity(), loss);
  }
  // Cleared before UpdateControls runs below; otherwise that call would empty the results just
  // shown.
  m_bInputsChanged = false;
  ShowOutput();
  UpdateControls();
}

// Writes m_estimate into the grids, with column 0 before losses and column 1 after. The rows must
// keep the order of the labels and units set in the constructor.
void CDlgToolTurbineOutputEstimator::ShowOutput() {
  const auto cell = [](float value, int decimals) { return QString::fromStdString(Fixed(value, decimals)); };
  const STurbineOutputEstimate& e = m_estimate;
  m_pEnergy->SetText(0, 0, cell(e.m_fMeanPower, DecimalsForMagnitude(e.m_fMeanPower)));
  m_pEnergy->SetText(1, 0, cell(e.m_fMeanPowerAfterLosses, DecimalsForMagnitude(e.m_fMeanPowerAfterLosses)));
  m_pEnergy->SetText(0, 1, cell(e.m_fAnnualEnergy, 0));
  m_pEnergy->SetText(1, 1, cell(e.m_fAnnualEnergyAfterLosses, 0));
  // The capacity factor is written without scaling, so the estimate has to hold it in percent to
  // match the unit column.
  m_pEnergy->SetText(0, 2, cell(e.m_fCapacityFactor, 1));
  m_pEnergy->SetText(1, 2, cell(e.m_fCapacityFactorAfterLosses, 1));
  m_pSpeeds->SetText(0, 0, cell(e.m_fMeanSpeedAnemometer, 2));
  m_pSpeeds->SetText(0, 1, cell(e.m_fMeanSpeedHub, 2));
  m_pEnergy->RedrawAll();
  m_pSpeeds->RedrawAll();
}

// The calculator starts from the factors last accepted. On OK both the separate factors and the
// combined percentage are taken over, the latter making the results stale; otherwise neither
// changes. The estimate uses only the overall field, so a percentage typed there later leaves
// m_afLossFactors as they were.
void CDlgToolTurbineOutputEstimator::OnLossCalculator() {
  CDlgTurbineLossCalculator calculator(m_afLossFactors, this);
  if (calculator.DoModal() == IDOK) {
    m_afLossFactors = calculator.GetLossFactors();
    SetOverallLossFactor(calculator.GetOverallLossFactor());
  }
  UpdateControls();
}

}  // namespace ui
