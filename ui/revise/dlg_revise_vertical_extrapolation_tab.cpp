/*
 * Drives one quantity's page of the extrapolation window: the method for the vertical parameter,
 * the sensors and limits behind it, and the constant or lookup table with its values. A base class
 * holds the widgets and the behaviour; four small subclasses hand it their part of the settings,
 * their wording and their value limits. The constructor lays out the widgets, Create() makes the
 * grids once, and RefreshForDataset() fills the lists for a dataset, after which the page starts
 * reporting to its host. A changed setting is stored, announced to the host and then read back to
 * decide what is shown and enabled. While code fills controls, a flag makes the change path ignore
 * the notifications this raises.
 */
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/views/data_frame_spy.h"
#include "platform/draw_context.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_dialog.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "grids/grid_shear_parameter_tables.h"
#include "ui/revise/vertical_extrapolation_host.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CShearParameterSource;
using aeolyx_engine_lib::CVESettingsType;
using aeolyx_engine_lib::ELookupTableType;
using aeolyx_engine_lib::EShearEvaluationMethod;
using aeolyx_engine_lib::EShearParameterRestrictionType;

// Upper limit given to the sector combo in Create(); 36 sectors are 10 degrees wide each.
constexpr int kMostSectorsOffered = 36;
// Read-only lookup grids are painted light grey.
constexpr int kReadOnlyGrey = 229;

// Combo items carry plain integers, so the kinds are offered, selected and compared by their
// numeric code.
constexpr std::int32_t ToCode(ELookupTableType kind) { return static_cast<std::int32_t>(kind); }

// The lower-case form of a parameter name ("surface roughness").
std::string Lower(std::string text) {
  // The parameter is an unsigned char because std::tolower is undefined for negative values, which
  // the bytes of a character such as "°" would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Kinds with a direction sector axis, alone or combined. They need a direction sensor and a sector
// count, so UpdateControls() shows those controls for them alone.
bool IsSectorKind(std::int32_t kind) {
  return kind == ToCode(ELookupTableType::BY_SECTOR) || kind == ToCode(ELookupTableType::BY_MONTH_AND_SECTOR) ||
         kind == ToCode(ELookupTableType::BY_HOUR_AND_SECTOR) || kind == ToCode(ELookupTableType::BY_SECTOR_TS) ||
         kind == ToCode(ELookupTableType::BY_HOUR_AND_SECTOR_TS);
}

// The two kinds listed as "VMR*". Both are sector kinds as well, and they are the ones that show
// the veer and speed exclusion limits.
bool IsTimeSeriesMeanKind(std::int32_t kind) {
  return kind == ToCode(ELookupTableType::BY_SECTOR_TS) || kind == ToCode(ELookupTableType::BY_HOUR_AND_SECTOR_TS);
}

// The cumulative percentage at a value of the statistics' distribution.
float PercentileOf(const aeolyx_engine_lib::CStatsWithDistribution& stats, float value) {
  return utilities::InterpolateOnCurve(stats.m_afDistributionValues, stats.m_afDistributionPercentages, value);
}

}  // namespace

// Only lays out the widgets. Nothing here depends on the dataset: the grids are made in Create(),
// and the dataset's columns and layers are listed later. The host is asked for the dataset each
// time it is needed, so the page keeps no pointer to a data frame.
CDlgReviseVerticalExtrapolationTab::CDlgReviseVerticalExtrapolationTab(ICallbackVerticalExtrapolation& host,
                                                                       CVESettingsType& settings,
                                                                       std::string tabText,
                                                                       SVerticalParameterTexts texts,
                                                                       bool bSectorCombinations, QWidget* pParent)
    : CHTMLHelpDialog(IDD_REVISE_VERTICAL_EXTRAPOLATION_TAB, pParent),
      m_host(host),
      m_settings(settings),
      m_texts(std::move(texts)),
      m_sTabText(std::move(tabText)),
      m_kType(settings.GetTypeSubtype()),
      m_bSectorCombinations(bSectorCombinations) {
  // A dialog is a top-level window by default; plain widget flags let it sit inside a tab.
  setWindowFlags(Qt::Widget);
  // By default Escape makes a QDialog hide itself, which on an embedded page would leave an empty
  // tab.
  PassEscapeToHost(*this);
  BuildControls();
}

CDlgReviseVerticalExtrapolationTab::~CDlgReviseVerticalExtrapolationTab() = default;

// Decides by the type key of the settings. The speed page alone offers several layers, the
// restriction in standard deviations and the VMR kinds.
bool CDlgReviseVerticalExtrapolationTab::IsSpeedPage() const {
  return m_kType == CVESettingsType::kSpeedKey;
}

// Returns null when the chosen index lies outside the settings' layers, so callers must check. The
// pointer goes into the vector itself: do not keep it across anything that may resize the layers.
CShearParameterSource* CDlgReviseVerticalExtrapolationTab::GetLayer() const {
  return m_nLayer < m_settings.layers.size() ? &m_settings.layers[m_nLayer] : nullptr;
}

std::int32_t CDlgReviseVerticalExtrapolationTab::GetKind() const {
  return static_cast<std::int32_t>(m_settings.lookup_table_type);
}

bool CDlgReviseVerticalExtrapolationTab::IsMethodCalculated() const {
  return m_settings.shear_evaluation_method == EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
}

std::int32_t CDlgReviseVerticalExtrapolationTab::GetRestriction() const {
  return static_cast<std::int32_t>(m_settings.shear_parameter_restriction_type);
}

// The column selection is shared by all layers, so one layer calculated from columns is enough to
// need it, even while the layer on display is typed in. With no layers at all, only the method
// counts.
bool CDlgReviseVerticalExtrapolationTab::NeedsCalculationColumns() const {
  return IsMethodCalculated() || std::any_of(m_settings.layers.begin(), m_settings.layers.end(),
                                             [](const CShearParameterSource& layer) { return !layer.m_bUserSpecified; });
}

// The choices go into a four-column grid at the left, the results and the lookup table into a
// column at the right. Which of them show is settled later, in UpdateControls().
void CDlgReviseVerticalExtrapolationTab::BuildControls() {
  auto* pMain = new QHBoxLayout(this);
  pMain->setContentsMargins(4, 4, 4, 4);
  auto* pLeft = new QGridLayout;
  pMain->addLayout(pLeft, 0);
  auto* pRight = new QVBoxLayout;
  pMain->addLayout(pRight, 1);
  int nRow = 0;
  // The texts are read as UTF-8 because units such as "°/100m" contain characters outside ASCII.
  const auto label = [this](int nID, const char* szText) {
    auto* pLabel = new QLabel(QString::fromUtf8(szText), this);
    SetControlID(*pLabel, nID);
    return pLabel;
  };

  m_pMethodLabel = label(IDC_VE_TAB_METHOD_LABEL, "Use power law exponent");
  m_pMethod = new CComboBoxOfIntegers(this);
  SetControlID(*m_pMethod, IDC_VE_TAB_METHOD);
  pLeft->addWidget(m_pMethodLabel, nRow, 0);
  // The last widget of a row advances nRow; the ones before it must use nRow unchanged to land
  // beside it.
  pLeft->addWidget(m_pMethod, nRow++, 1, 1, 3);

  m_pRestriction = new CComboBoxOfIntegers(this);
  SetControlID(*m_pRestriction, IDC_VE_TAB_RESTRICTION);
  pLeft->addWidget(m_pRestriction, nRow++, 1, 1, 3);

  auto* pRange = new QHBoxLayout;
  m_pRangeMin = new QLineEdit(this);
  SetControlID(*m_pRangeMin, IDC_VE_TAB_RANGE_MIN);
  m_pRangeTo = label(IDC_VE_TAB_RANGE_TO, "to");
  m_pRangeMax = new QLineEdit(this);
  SetControlID(*m_pRangeMax, IDC_VE_TAB_RANGE_MAX);
  m_pRangeUnit = label(IDC_VE_TAB_RANGE_UNIT, "");
  m_pDeviations = new QLineEdit(this);
  SetControlID(*m_pDeviations, IDC_VE_TAB_DEVIATIONS);
  SetNumberField(*m_pDeviations, QStringLiteral("SD from the mean"), 0.0, 100.0, true);
  // The numbers are placeholders: ShowDeviationStatistics() replaces the text whenever the
  // controls are updated.
  m_pDeviationsLabel = label(IDC_VE_TAB_DEVIATIONS_LABEL, "SD from the mean (-0.023 to 0.789)");
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pRangeMin, m_pRangeTo, m_pRangeMax, m_pRangeUnit,
                                                          m_pDeviations, m_pDeviationsLabel}) {
    pRange->addWidget(pWidget);
  }
  pRange->addStretch(1);
  pLeft->addLayout(pRange, nRow++, 1, 1, 3);

  m_pKindLabel = label(IDC_VE_TAB_KIND_LABEL, "Lookup table type");
  m_pKind = new CComboBoxOfIntegers(this);
  SetControlID(*m_pKind, IDC_VE_TAB_KIND);
  // The list is refilled for each dataset. With this policy the size hint follows the items, which
  // FillLookupTableTypeList() relies on when it sets the minimum width.
  m_pKind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  pLeft->addWidget(m_pKindLabel, nRow, 0);
  pLeft->addWidget(m_pKind, nRow++, 1, 1, 3);

  m_pDirectionLabel = label(IDC_VE_TAB_DIRECTION_LABEL, "Direction sensor");
  m_pDirection = new CComboBoxOfColumns(this);
  SetControlID(*m_pDirection, IDC_VE_TAB_DIRECTION);
  pLeft->addWidget(m_pDirectionLabel, nRow, 0);
  pLeft->addWidget(m_pDirection, nRow++, 1, 1, 3);
  m_pSectorsLabel = label(IDC_VE_TAB_SECTORS_LABEL, "Sectors");
  m_pSectors = new CComboBoxOfSectors(this);
  SetControlID(*m_pSectors, IDC_VE_TAB_SECTORS);
  pLeft->addWidget(m_pSectorsLabel, nRow, 0);
  pLeft->addWidget(m_pSectors, nRow++, 1);

  m_pValuesLabel = label(IDC_VE_TAB_VALUES_LABEL, "Lookup table values:");
  pLeft->addWidget(m_pValuesLabel, nRow, 0);
  m_pLayerLabel = label(IDC_VE_TAB_LAYER_LABEL, "Layer");
  m_pLayer = new CComboBoxOfIntegers(this);
  SetControlID(*m_pLayer, IDC_VE_TAB_LAYER);
  pLeft->addWidget(m_pLayerLabel, nRow, 2);
  pLeft->addWidget(m_pLayer, nRow++, 3);
  m_pTypedIn = new QRadioButton("enter directly", this);
  SetControlID(*m_pTypedIn, IDC_VE_TAB_TYPED_IN);
  m_pCalculated = new QRadioButton("calculate from selected columns", this);
  SetControlID(*m_pCalculated, IDC_VE_TAB_CALCULATED);
  auto* pRadios = new QButtonGroup(this);
  pRadios->addButton(m_pTypedIn);
  pRadios->addButton(m_pCalculated);
  pLeft->addWidget(m_pTypedIn, nRow++, 0, 1, 4);
  pLeft->addWidget(m_pCalculated, nRow++, 0, 1, 4);

  m_pColumnsLabel = label(IDC_VE_TAB_COLUMNS_LABEL, "Calculate from:");
  m_pSelectAll = MakeSelectAllBox(this, IDC_VE_TAB_SELECT_ALL);
  pLeft->addWidget(m_pColumnsLabel, nRow, 0);
  pLeft->addWidget(m_pSelectAll, nRow++, 1, 1, 3);
  m_pColumns = new CCommonCheckListBox(this);
  SetControlID(*m_pColumns, IDC_VE_TAB_COLUMNS);
  m_pColumns->setMinimumHeight(m_pColumns->fontMetrics().height() * 5);
  pLeft->addWidget(m_pColumns, nRow++, 0, 1, 4);
  // nRow has already moved past the list, hence the minus one. The list's row takes the spare
  // height, so the rows around it stay compact.
  pLeft->setRowStretch(nRow - 1, 1);

  m_pNote = label(IDC_VE_TAB_NOTE,
                  "You must select an adequate pair of sensors for alpha calculation. Data concurrency is "
                  "calculated between both selected sensors.");
  m_pNote->setWordWrap(true);
  pLeft->addWidget(m_pNote, nRow++, 0, 1, 4);
  m_pExcludeLabel = label(IDC_VE_TAB_EXCLUDE_LABEL, "Exclude time steps in which:");
  pLeft->addWidget(m_pExcludeLabel, nRow++, 0, 1, 4);
  m_pMaxVeer = new QCheckBox("Veer exceeds", this);
  SetControlID(*m_pMaxVeer, IDC_VE_TAB_MAX_VEER);
  m_pMaxVeerEdit = new CSmartEdit(this);
  SetControlID(*m_pMaxVeerEdit, IDC_VE_TAB_MAX_VEER_EDIT);
  SetNumberField(*m_pMaxVeerEdit, QStringLiteral("Veer exceeds (°/100m)"), 0.0, 360.0, true);
  m_pMaxVeerUnit = label(IDC_VE_TAB_MAX_VEER_UNIT, "°/100m");
  pLeft->addWidget(m_pMaxVeer, nRow, 0);
  pLeft->addWidget(m_pMaxVeerEdit, nRow, 1);
  pLeft->addWidget(m_pMaxVeerUnit, nRow++, 2);
  m_pMinSpeed = new QCheckBox("Speed is below", this);
  SetControlID(*m_pMinSpeed, IDC_VE_TAB_MIN_SPEED);
  m_pMinSpeedEdit = new CSmartEdit(this);
  SetControlID(*m_pMinSpeedEdit, IDC_VE_TAB_MIN_SPEED_EDIT);
  SetNumberField(*m_pMinSpeedEdit, QStringLiteral("Speed is below (m/s)"), 0.0, 100.0, true);
  m_pMinSpeedUnit = label(IDC_VE_TAB_MIN_SPEED_UNIT, "m/s");
  pLeft->addWidget(m_pMinSpeed, nRow, 0);
  pLeft->addWidget(m_pMinSpeedEdit, nRow, 1);
  pLeft->addWidget(m_pMinSpeedUnit, nRow++, 2);

  m_pSourceLabel = label(IDC_VE_TAB_SOURCE_LABEL, "Extrapolate from:");
  m_pSource = new CComboBoxOfColumns(this);
  SetControlID(*m_pSource, IDC_VE_TAB_SOURCE);
  pLeft->addWidget(m_pSourceLabel, nRow, 0);
  pLeft->addWidget(m_pSource, nRow++, 1, 1, 3);
  m_pGenerate = MakeButton(this, IDC_VE_TAB_GENERATE, "Generate Lookup Table");
  pLeft->addWidget(m_pGenerate, nRow++, 0, 1, 2);

  m_pResults = new CGridFormattedData(this);
  SetControlID(*m_pResults, IDC_VE_TAB_RESULTS);
  m_pResults->setMinimumWidth(200);
  m_pResults->setMinimumHeight(m_pResults->fontMetrics().height() * 6);
  pRight->addWidget(m_pResults, 1);
  m_pLookupCaption = label(IDC_VE_TAB_LOOKUP_CAPTION, "Lookup table");
  m_pLookupCaption->setWordWrap(true);
  pRight->addWidget(m_pLookupCaption);
  auto* pConstant = new QHBoxLayout;
  m_pConstantLabel = label(IDC_VE_TAB_CONSTANT_LABEL, "Constant surface roughness (m)");
  m_pConstant = new QLineEdit(this);
  SetControlID(*m_pConstant, IDC_VE_TAB_CONSTANT);
  m_pConstant->setAlignment(Qt::AlignRight);
  pConstant->addWidget(m_pConstantLabel);
  pConstant->addWidget(m_pConstant);
  pConstant->addStretch(1);
  pRight->addLayout(pConstant);
  m_pGridMonth = new CGridTableShearParameterByMonth(this);
  m_pGridHour = new CGridTableShearParameterByHour(this);
  m_pGridSector = new CGridTableShearParameterBySector(this);
  m_pGridMonthHour = new CGridTableShearParameterByMonthAndHour(this);
  m_pGridSectorMonth = new CGridTableShearParameterBySectorAndMonth(this);
  m_pGridSectorHour = new CGridTableShearParameterBySectorAndHour(this);
  // Starting widths for the two-dimensional grids. ApplyParameterTexts() replaces them when a page
  // asks for a width of its own.
  m_pGridMonthHour->m_iColumnWidth = 60;
  m_pGridSectorMonth->m_iColumnWidth = 60;
  m_pGridSectorHour->m_iColumnWidth = 80;
  const std::pair<CGridTableShearParameterBy*, int> grids[] = {
      {m_pGridMonth, IDC_VE_TAB_GRID_MONTH},           {m_pGridHour, IDC_VE_TAB_GRID_HOUR},
      {m_pGridSector, IDC_VE_TAB_GRID_SECTOR},         {m_pGridMonthHour, IDC_VE_TAB_GRID_MONTH_HOUR},
      {m_pGridSectorMonth, IDC_VE_TAB_GRID_SECTOR_MONTH}, {m_pGridSectorHour, IDC_VE_TAB_GRID_SECTOR_HOUR}};
  for (const auto& [pGrid, nID] : grids) {
    SetControlID(*pGrid, nID);
    pGrid->setMinimumSize(240, 160);
    // Hidden widgets take no room in a Qt layout. With the results and one grid visible, the grid
    // therefore gets three parts of the spare height and the results one.
    pRight->addWidget(pGrid, 3);
  }
  // Takes the room only while every grid is hidden (the constant kind).
  pRight->addStretch(0);

  // The notifications of the controls.
  connect(m_pMethod, QOverload<int>::of(&QComboBox::activated), this, [this] { OnMethodChosen(); });
  // activated is sent for a choice by the user, not when code selects an item, so the lists can be
  // refilled without running these handlers.
  connect(m_pKind, QOverload<int>::of(&QComboBox::activated), this, [this] { OnKindChosen(); });
  connect(m_pLayer, QOverload<int>::of(&QComboBox::activated), this, [this] { OnLayerChosen(); });
  connect(m_pSectors, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSectorsChosen(); });
  // OnChange() may hide or disable controls on the way, so the focus is put back on the combo in
  // use.
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pRestriction, m_pSource, m_pDirection}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] {
      OnChange();
      pCombo->setFocus();
    });
  }
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{m_pTypedIn, m_pCalculated, m_pMaxVeer,
                                                                          m_pMinSpeed}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnChange(); });
  }
  // textChanged also fires when code sets the text, so the limits of the two fields keep up with
  // values loaded from the settings. textEdited, used below, fires for typing only and is what
  // stores a change.
  for (QLineEdit* pEdit : {m_pRangeMin, m_pRangeMax}) {
    connect(pEdit, &QLineEdit::textChanged, this, [this, pEdit] { KeepRangeInOrder(pEdit); });
  }
  for (QLineEdit* pEdit : {m_pRangeMin, m_pRangeMax, m_pDeviations}) {
    // Passing false leaves out ShowLookupTable(), so the table is not displayed afresh at each
    // keystroke.
    connect(pEdit, &QLineEdit::textEdited, this, [this, pEdit] {
      OnChange(false);
      pEdit->setFocus();
    });
  }
  connect(m_pConstant, &QLineEdit::textEdited, this, [this] {
    if (!m_bWritingConstant) {
      OnChange(false);
      m_pConstant->setFocus();
    }
  });
  // These two fields report through their own change handler, not through textEdited, and take the
  // full path including the lookup table.
  for (CSmartEdit* pEdit : {m_pMaxVeerEdit, m_pMinSpeedEdit}) {
    pEdit->SetChangeHandler([this] { OnChange(); });
  }
  // itemChanged is also sent when code adds or ticks items. Without the flag, filling the list
  // would store settings over and over from a half-filled list.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bSuppressChangeHandling) {
      OnChange();
    }
  });
  // clicked is not sent when code sets the check state, so UpdateControls() can adjust this box
  // without toggling the whole list.
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pGenerate, &QPushButton::clicked, this, [this] { OnGenerate(); });
}

// Makes the grid windows and the first content of the lists; a repeated call does nothing. The
// page stays silent towards the host until RefreshForDataset() has run.
void CDlgReviseVerticalExtrapolationTab::Create() {
  if (m_bCreated) {
    return;
  }
  m_bCreated = true;
  m_pResults->CreateGrid();
  m_pResults->hide();
  for (CGridTableShearParameterBy* pGrid : std::initializer_list<CGridTableShearParameterBy*>{
           m_pGridMonth, m_pGridHour, m_pGridSector, m_pGridMonthHour, m_pGridSectorMonth, m_pGridSectorHour}) {
    pGrid->CreateGrid();
    pGrid->SetOwner(this);
  }
  CComboBoxOfIntegers::CItems restrictions{{"No restriction", 0}, {"Restrict to range", 1}};
  // The third choice limits the parameter to a number of standard deviations around its mean and
  // goes with the deviations field.
  if (IsSpeedPage()) {
    restrictions.emplace_back("Restrict to within", 2);
  }
  m_pRestriction->ReplaceItems(restrictions);
  FillMethodList();
  FillLookupTableTypeList();
  m_pSectors->Fill(kMostSectorsOffered, false);
  FillLayerList();
  ApplyParameterTexts();
  ShowKindControls();
}

// The item data are the values of EShearEvaluationMethod, so the stored method can be selected
// directly.
void CDlgReviseVerticalExtrapolationTab::FillMethodList() {
  m_pMethod->ReplaceItems({{"calculated in each time step", 0}, {"from lookup table", 1}});
  m_pMethod->SelectItemData(static_cast<std::int64_t>(m_settings.shear_evaluation_method));
}

// Offers only kinds the dataset and the page can serve. Sector kinds need at least one direction
// column, and the combined ones also the page's consent. On the speed page this gives nine kinds
// with a direction column and four without: constant, month, hour, and month with hour.
void CDlgReviseVerticalExtrapolationTab::FillLookupTableTypeList() {
  const aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
  const bool bDirection =
      pFrame != nullptr &&
      !aeolyx_engine_lib::CDataFrameSpy(pFrame).GetColumnsOfType(CVESettingsType::kDirectionKey).empty();
  CComboBoxOfIntegers::CItems kinds{{"constant", ToCode(ELookupTableType::CONSTANT)},
                                    {"by month", ToCode(ELookupTableType::BY_MONTH)},
                                    {"by hour of day", ToCode(ELookupTableType::BY_HOUR)}};
  if (bDirection) {
    kinds.emplace_back("by direction sector", ToCode(ELookupTableType::BY_SECTOR));
    if (IsSpeedPage()) {
      kinds.emplace_back("by direction sector - VMR*", ToCode(ELookupTableType::BY_SECTOR_TS));
    }
  }
  kinds.emplace_back("by month and hour of day", ToCode(ELookupTableType::BY_MONTH_AND_HOUR));
  if (bDirection && m_bSectorCombinations) {
    kinds.emplace_back("by direction sector and month", ToCode(ELookupTableType::BY_MONTH_AND_SECTOR));
    kinds.emplace_back("by direction sector and hour of day", ToCode(ELookupTableType::BY_HOUR_AND_SECTOR));
    if (IsSpeedPage()) {
      kinds.emplace_back("by direction sector and hour of day - VMR*", ToCode(ELookupTableType::BY_HOUR_AND_SECTOR_TS));
    }
  }
  m_pKind->ReplaceItems(kinds);
  // Its kinds depend on the dataset and are filled after the first layout:
  // the combo keeps room for its longest in the font.
  m_pKind->setMinimumWidth(m_pKind->sizeHint().width());
  m_pKind->SelectItemData(GetKind());
}

// The item data are indices into the settings' layers. The speed page lists the layers of the
// dataset's shear model; the other pages have a single entry for all heights, index 0. Refilling
// always goes back to the first entry; without a dataset the list is emptied and the current index
// stays.
void CDlgReviseVerticalExtrapolationTab::FillLayerList() {
  aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
  if (pFrame == nullptr) {
    m_pLayer->ReplaceItems({});
    return;
  }
  CComboBoxOfIntegers::CItems layers;
  if (IsSpeedPage()) {
    for (const auto& [index, name] : pFrame->GetShearModel().GetLayerNames()) {
      layers.emplace_back(name, static_cast<std::int64_t>(index));
    }
  } else {
    layers.emplace_back("<all heights>", 0);
  }
  m_pLayer->ReplaceItems(layers);
  m_pLayer->setCurrentIndex(layers.empty() ? -1 : 0);
  // The index comes from the item data and not from the position in the list, because the first
  // listed layer need not be number 0.
  m_nLayer = layers.empty() ? 0 : static_cast<std::size_t>(layers.front().second);
}

// The line of best fit is offered only when the parameter is calculated in each time step. The
// list therefore depends on the method as well as the dataset and must be refilled when either
// changes. Without a dataset the old options stay.
void CDlgReviseVerticalExtrapolationTab::FillExtrapolationSourceList() {
  const aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  std::vector<CComboBoxOfColumns::CColumnOption> options;
  if (IsMethodCalculated()) {
    options.emplace_back(kLineOfBestFitID, "<line of best fit>");
  }
  for (const aeolyx_engine_lib::CDataColumn* pColumn :
       aeolyx_engine_lib::CDataFrameSpy(pFrame).GetColumnsOfType(m_kType)) {
    CComboBoxOfColumns::CColumnOption option;
    option.SetColumnKey(pColumn->GetTriKey());
    option.m_strText = pColumn->GetLabel(false);
    options.push_back(std::move(option));
  }
  m_pSource->SetOptions(m_host.GetWorkbook(), options);
}

// Fills the list and m_asColumnIDs side by side: entry i of the one belongs to row i of the other,
// so they must be cleared and extended together. The flag is simply cleared at the end, so do not
// call this from code that still needs it set.
void CDlgReviseVerticalExtrapolationTab::FillColumnsList() {
  m_bSuppressChangeHandling = true;
  m_pColumns->clear();
  m_asColumnIDs.clear();
  if (const aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame()) {
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         aeolyx_engine_lib::CDataFrameSpy(pFrame).GetColumnsOfType(m_kType)) {
      m_pColumns->AddItem(QString::fromStdString(pColumn->GetLabel(false)));
      m_asColumnIDs.push_back(pColumn->GetID());
    }
    // A new dataset starts with its columns ticked, so the calculation has input before the user
    // selects anything.
    m_pColumns->CheckAllEnabled();
  }
  m_bSuppressChangeHandling = false;
}

// Adapts the page to the host's current dataset. The lists are filled first, because
// ExchangeData(false) can only select items that exist; the lookup table and the states of the
// controls follow from the loaded settings.
void CDlgReviseVerticalExtrapolationTab::RefreshForDataset() {
  aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
  if (pFrame != nullptr) {
    aeolyx_engine_lib::CDataFrameSpy spy(pFrame);
    m_pDirection->SetOptions(m_host.GetWorkbook(), [&] {
      std::vector<CComboBoxOfColumns::CColumnOption> options;
      for (const aeolyx_engine_lib::CDataColumn* pColumn : spy.GetColumnsOfType(CVESettingsType::kDirectionKey)) {
        CComboBoxOfColumns::CColumnOption option;
        option.SetColumnKey(pColumn->GetTriKey());
        option.m_strText = pColumn->GetLabel(false);
        options.push_back(std::move(option));
      }
      return options;
    }());
  }
  FillExtrapolationSourceList();
  FillColumnsList();
  FillLookupTableTypeList();
  FillLayerList();
  if (pFrame != nullptr) {
    if (IsSpeedPage()) {
      pFrame->GetShearModel();
    }
    const std::size_t heights =
        aeolyx_engine_lib::CDataFrameSpy(pFrame)
            .GetDistinctHeightsOfType(m_kType, pFrame->GetMetadata().m_fColocationThreshold, false)
            .size();
    // A vertical change needs values at two different heights or more. With all sensors at one
    // height the count is 1, so values can only be typed in: the current layer is switched to that
    // here, and UpdateControls() disables the other radio button.
    m_bTypedInOnly = heights < 2;
    if (CShearParameterSource* pLayer = GetLayer(); pLayer != nullptr && m_bTypedInOnly) {
      pLayer->m_bUserSpecified = true;
    }
  }
  // From here on UpdateControls() reports to the host; before this point the lists and settings
  // did not yet match the dataset.
  m_bReady = true;
  ApplyParameterTexts();
  ExchangeData(false);
  ShowLookupTable();
  ShowKindControls();
  UpdateControls();
}

// Sets the limits of both range fields, with only the changed one bounded by its partner. With
// limits of -1 to 3 and 0.5 as the highest value, editing the lowest allows it -1 to 0.5, while
// the highest keeps -1 to 3. Bounding both would report one inversion on two fields.
void CDlgReviseVerticalExtrapolationTab::KeepRangeInOrder(const QLineEdit* pChanged) {
  // The end just changed may go no further than the other: an inverted
  // range is refused in words (on that field) and never stored.
  const QString name = QString::fromStdString(Lower(m_texts.m_sName));
  // An empty, unreadable or out-of-range partner sets no bound. With limits of -1 to 3, a highest
  // value of 7 is passed over and the lowest may go up to 3.
  const auto bound = [this](const QLineEdit& edit, double fDefault) {
    const std::optional<double> value = ReadFiniteNumber(edit.text());
    return value && *value >= m_texts.m_fMin && *value <= m_texts.m_fMax ? *value : fDefault;
  };
  const bool bHighest = pChanged == m_pRangeMax;
  SetNumberField(*m_pRangeMin, "Lowest " + name, m_texts.m_fMin,
                 bHighest ? m_texts.m_fMax : bound(*m_pRangeMax, m_texts.m_fMax), true);
  SetNumberField(*m_pRangeMax, "Highest " + name, bHighest ? bound(*m_pRangeMin, m_texts.m_fMin) : m_texts.m_fMin,
                 m_texts.m_fMax, true);
}

// Carries m_texts into the labels, field names and value limits. It must run after each change of
// m_texts, since the widgets keep their own copies of the wording.
void CDlgReviseVerticalExtrapolationTab::ApplyParameterTexts() {
  m_pMethodLabel->setText(QString::fromStdString("Use " + Lower(m_texts.m_sName)));
  m_pRangeUnit->setText(QString::fromStdString(m_texts.m_sUnit));
  std::string constant = "Constant " + Lower(m_texts.m_sName);
  // A parameter without a unit gets no brackets: "Constant surface roughness (m)", but "Constant
  // power law exponent".
  if (!m_texts.m_sUnit.empty()) {
    constant += " (" + m_texts.m_sUnit + ")";
  }
  m_pConstantLabel->setText(QString::fromStdString(constant));
  // The limits may be new, so both range fields need them again; the lowest is treated as the one
  // just changed.
  KeepRangeInOrder(m_pRangeMin);
  SetNumberField(*m_pConstant, QString::fromStdString(constant), m_texts.m_fMin, m_texts.m_fMax, true);
  // Zero means the page asks for no special width, and the grids keep the one they have.
  if (m_nTwoDimensionalColumnWidth > 0) {
    for (CGridTableShearParameterBy* pGrid :
         std::initializer_list<CGridTableShearParameterBy*>{m_pGridMonthHour, m_pGridSectorMonth, m_pGridSectorHour}) {
      pGrid->m_iColumnWidth = m_nTwoDimensionalColumnWidth;
      // The speed page gets here from its constructor, before Create() has made the grid windows.
      // At that stage only the stored width can be set; existing columns have to be resized one by
      // one.
      if (pGrid->HasWindow()) {
        for (int col = 0; col < pGrid->GetNumberOfColumns(); ++col) {
          pGrid->SetColumnWidth(col, m_nTwoDimensionalColumnWidth);
        }
      }
    }
  }
}

// Shows the one editor that fits the stored kind: the constant field or one of six grids. The two
// VMR kinds share the grids of their plain counterparts. A kind that matches none of these hides
// them all.
void CDlgReviseVerticalExtrapolationTab::ShowKindControls() {
  const std::int32_t kind = GetKind();
  m_pConstantLabel->setVisible(kind == ToCode(ELookupTableType::CONSTANT));
  m_pConstant->setVisible(kind == ToCode(ELookupTableType::CONSTANT));
  m_pGridMonth->setVisible(kind == ToCode(ELookupTableType::BY_MONTH));
  m_pGridHour->setVisible(kind == ToCode(ELookupTableType::BY_HOUR));
  m_pGridSector->setVisible(kind == ToCode(ELookupTableType::BY_SECTOR) ||
                            kind == ToCode(ELookupTableType::BY_SECTOR_TS));
  m_pGridMonthHour->setVisible(kind == ToCode(ELookupTableType::BY_MONTH_AND_HOUR));
  m_pGridSectorMonth->setVisible(kind == ToCode(ELookupTableType::BY_MONTH_AND_SECTOR));
  m_pGridSectorHour->setVisible(kind == ToCode(ELookupTableType::BY_HOUR_AND_SECTOR) ||
                                kind == ToCode(ELookupTableType::BY_HOUR_AND_SECTOR_TS));
}

// Translates the number of standard deviations into the range it means for the layer on display.
// With a mean of 0.25, an SD of 0.05 and 2 deviations the label reads 0.150 to 0.350. The
// statistics are fetched only for the relative restriction, under a wait cursor; if there are
// none, or they count no values, a plain text without numbers is shown.
void CDlgReviseVerticalExtrapolationTab::ShowDeviationStatistics() {
  const aeolyx_engine_lib::CStatsWithDistribution* pStats = nullptr;
  if (aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
      pFrame != nullptr && GetRestriction() == static_cast<std::int32_t>(EShearParameterRestrictionType::RELATIVE)) {
    const platform::CWaitCursor wait;
    pStats = m_settings.GetShearParameterStatisticsForDataFrame(*pFrame, m_nLayer);
  }
  if (pStats == nullptr || pStats->m_nCount == 0) {
    m_pDeviationsLabel->setText("SD from the mean");
    m_pDeviationsLabel->setToolTip("Standard deviations from the mean");
    return;
  }
  const float deviations = m_settings.restriction_relative;
  const float low = pStats->m_fMean - deviations * pStats->m_fSD;
  const float high = pStats->m_fMean + deviations * pStats->m_fSD;
  m_pDeviationsLabel->setText(QString::asprintf("SD from the mean (%5.3f to %5.3f)", static_cast<double>(low),
                                                static_cast<double>(high)));
  // The tooltip adds where both ends fall in the distribution, as percentiles interpolated on its
  // cumulative curve.
  m_pDeviationsLabel->setToolTip(
      QString::asprintf("Mean is %5.3f, SD is %5.3f. The corresponding percentile range is P%3.1f to P%3.1f",
                        static_cast<double>(pStats->m_fMean), static_cast<double>(pStats->m_fSD),
                        static_cast<double>(PercentileOf(*pStats, low)), static_cast<double>(PercentileOf(*pStats, high))));
}

// Derives what is visible and enabled from the settings, the dataset and the filled lists. Edits
// must therefore be stored with ExchangeData(true) before this is called, or the page shows the
// state before the edit. m_bEnabled switches off the choices as a whole.
void CDlgReviseVerticalExtrapolationTab::UpdateControls() {
  const std::int32_t kind = GetKind();
  const bool bMethod0 = IsMethodCalculated();
  const std::int32_t restriction = GetRestriction();
  const CShearParameterSource* pLayer = GetLayer();
  const bool bTypedIn = pLayer != nullptr && pLayer->m_bUserSpecified;
  const bool bEnabled = m_bEnabled;

  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pDirectionLabel, m_pDirection, m_pSectorsLabel,
                                                          m_pSectors}) {
    pWidget->setVisible(IsSectorKind(kind));
  }
  std::string caption = "Lookup table";
  if (bMethod0) {
    caption += " (for backup only)";
  }
  caption += ":";
  // Explains the asterisk in the names of the VMR kinds. Typed-in values are not aggregated from
  // anything, so the remark is left out for them.
  if (IsTimeSeriesMeanKind(kind) && !bTypedIn) {
    caption += "     *These calculations use the TS-Mean shear aggregation method, described in Help.";
  }
  m_pLookupCaption->setText(QString::fromStdString(caption));
  ShowDeviationStatistics();

  const aeolyx_engine_lib::CDataFrame* pFrame = m_host.GetDataFrame();
  // With a single layer there is nothing to choose, so the combo stays hidden.
  const bool bLayers = IsSpeedPage() && pFrame != nullptr && m_pLayer->count() > 1;
  m_pLayerLabel->setVisible(bLayers);
  m_pLayer->setVisible(bLayers);
  ShowKindControls();

  const bool bRelative = restriction == static_cast<std::int32_t>(EShearParameterRestrictionType::RELATIVE);
  m_pRestriction->setVisible(bMethod0);
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pRangeMin, m_pRangeTo, m_pRangeMax, m_pRangeUnit}) {
    // Three cases: with no restriction the range is visible but disabled, with an absolute one it
    // can be edited, and with a relative one the deviations field takes its place. With the lookup
    // table method none of them shows.
    pWidget->setVisible(bMethod0 && !bRelative);
    pWidget->setEnabled(bEnabled && bMethod0 &&
                        restriction == static_cast<std::int32_t>(EShearParameterRestrictionType::ABSOLUTE));
  }
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pDeviations, m_pDeviationsLabel}) {
    pWidget->setVisible(bMethod0 && bRelative);
    pWidget->setEnabled(bEnabled && bMethod0 && bRelative);
  }
  for (QWidget* pWidget : std::initializer_list<QWidget*>{
           m_pMethodLabel, m_pMethod, m_pRestriction, m_pKindLabel, m_pKind, m_pDirectionLabel, m_pDirection,
           m_pSectorsLabel, m_pSectors, m_pValuesLabel, m_pTypedIn, m_pColumnsLabel, m_pSourceLabel, m_pSource,
           m_pLookupCaption, m_pConstantLabel}) {
    pWidget->setEnabled(bEnabled);
  }
  // Kept out of the loop above because it also depends on the dataset having two heights to
  // calculate from.
  m_pCalculated->setEnabled(bEnabled && !m_bTypedInOnly);

  const bool bColumns = NeedsCalculationColumns();
  // A list of one column offers no choice, so it is enabled only from two columns on.
  const bool bList = bEnabled && bColumns && m_pColumns->count() > 1;
  m_pColumns->setEnabled(bList);
  m_pSelectAll->setEnabled(bList);
  ShowOverallCheckState(*m_pSelectAll, *m_pColumns);

  const bool bEditable = bEnabled && bTypedIn;
  // Read-only instead of disabled, so a calculated constant can still be selected and copied.
  m_pConstant->setReadOnly(!bEditable);
  SetGridEditable();

  // Generating is offered only while the layer's values do not match the current kind and sector
  // count.
  m_pGenerate->setEnabled(pLayer != nullptr &&
                          pLayer->AreShearParametersOutdated(m_settings.lookup_table_type, m_settings.sectors));

  const bool bVmr = IsTimeSeriesMeanKind(kind);
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pNote, m_pExcludeLabel, m_pMaxVeer, m_pMaxVeerEdit,
                                                          m_pMaxVeerUnit, m_pMinSpeed, m_pMinSpeedEdit,
                                                          m_pMinSpeedUnit}) {
    pWidget->setVisible(bVmr);
  }
  // The limits filter the time steps that go into a calculation, so they are off when every layer
  // is typed in.
  const bool bLimits = bVmr && bEnabled && bColumns;
  bool bVeer = false;
  if (bLimits && pFrame != nullptr) {
    aeolyx_engine_lib::CDataFrameSpy spy(pFrame);
    // Veer is a difference in direction between heights, so its limit needs direction columns at
    // two heights or more. The speed limit has no such condition.
    bVeer = spy.CountDistinctHeights(spy.GetColumnsOfType(CVESettingsType::kDirectionKey)) > 1;
  }
  m_pMaxVeer->setEnabled(bVeer);
  m_pMaxVeerEdit->setEnabled(bVeer && m_settings.max_veer.m_bIsSet);
  m_pMaxVeerUnit->setEnabled(bVeer && m_settings.max_veer.m_bIsSet);
  m_pMinSpeed->setEnabled(bLimits);
  m_pMinSpeedEdit->setEnabled(bLimits && m_settings.min_speed.m_bIsSet);
  m_pMinSpeedUnit->setEnabled(bLimits && m_settings.min_speed.m_bIsSet);

  // OnChange() clears this flag, so results that belong to earlier settings disappear with the
  // first edit.
  m_pResults->setVisible(m_bHasResults);
  if (m_bReady) {
    m_host.UpdateStatus();
  }
}

// Repaints the grids white when the layer's values are typed in and grey when they are calculated.
// The flag is restored to its former value, not cleared, so this can run inside another suppressed
// stretch; notifications raised while painting are dropped by OnChange().
void CDlgReviseVerticalExtrapolationTab::SetGridEditable() {
  const bool bSuppressed = m_bSuppressChangeHandling;
  m_bSuppressChangeHandling = true;
  const CShearParameterSource* pLayer = GetLayer();
  const bool bEditable = m_bEnabled && pLayer != nullptr && pLayer->m_bUserSpecified;
  for (CGridTableShearParameterBy* pGrid : std::initializer_list<CGridTableShearParameterBy*>{
           m_pGridMonth, m_pGridHour, m_pGridSector, m_pGridMonthHour, m_pGridSectorMonth, m_pGridSectorHour}) {
    pGrid->SetEditable(bEditable);
    const int shade = bEditable ? 255 : kReadOnlyGrey;
    for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
      pGrid->SetRowBackColor(row, platform::MakeColorRef(shade, shade, shade));
    }
    pGrid->RedrawAll();
  }
  m_bSuppressChangeHandling = bSuppressed;
}

// Only fills the grid, and a null formatter leaves the old content. Whether the grid is visible
// depends on m_bHasResults in UpdateControls().
void CDlgReviseVerticalExtrapolationTab::ShowResults(CGridFormatter* pFormatter) {
  if (pFormatter != nullptr) {
    m_pResults->DisplayFormatter(*pFormatter, true);
  }
}

// The edited cell already shows its new value, so the table is not displayed again from within its
// own notification.
void CDlgReviseVerticalExtrapolationTab::OnGridCellChanged(int /*row*/, int /*col*/) { OnChange(false); }

// The common path for edits. The controls are stored first, because both the host and
// UpdateControls() work from the settings. Pass false for typed input, so that the table is not
// rebuilt under the user's hands.
void CDlgReviseVerticalExtrapolationTab::OnChange(bool bShowData) {
  if (m_bSuppressChangeHandling) {
    return;
  }
  const platform::CWaitCursor wait;
  m_bHasResults = false;
  update();
  ExchangeData(true);
  m_host.OnSettingsChanged();
  UpdateControls();
  if (bShowData) {
    ShowLookupTable();
  }
}

// The method is stored before the source list is refilled, because that list reads it from the
// settings. OnChange() then stores once more, now with the refilled list, and informs the host.
void CDlgReviseVerticalExtrapolationTab::OnMethodChosen() {
  ExchangeData(true);
  FillExtrapolationSourceList();
  OnChange();
  m_pMethod->setFocus();
}

// Stores the kind alone and not the other controls. The lookup table is shown for the new kind
// before UpdateControls() settles the rest, and earlier results are dropped.
void CDlgReviseVerticalExtrapolationTab::OnKindChosen() {
  const platform::CWaitCursor wait;
  std::int64_t kind = -1;
  m_pKind->GetSelectedItemData(kind);
  m_settings.lookup_table_type = static_cast<ELookupTableType>(kind);
  m_host.OnSettingsChanged();
  ShowKindControls();
  m_bHasResults = false;
  ShowLookupTable();
  UpdateControls();
  m_pKind->setFocus();
}

void CDlgReviseVerticalExtrapolationTab::OnLayerChosen() {
  std::int64_t layer = 0;
  if (!m_pLayer->GetSelectedItemData(layer) || static_cast<std::size_t>(layer) == m_nLayer) {
    return;
  }
  // The order matters: the controls are stored while m_nLayer still names the old layer, then the
  // index moves, then the new layer is loaded. Moving the index first would write the old layer's
  // values into the new one. The host gets no change notice, only the status update from
  // UpdateControls().
  ExchangeData(true);
  m_nLayer = static_cast<std::size_t>(layer);
  ExchangeData(false);
  ShowLookupTable();
  UpdateControls();
}

void CDlgReviseVerticalExtrapolationTab::OnSectorsChosen() {
  const auto sectors = static_cast<std::uint64_t>(m_pSectors->GetNumberOfSectors());
  if (sectors != m_settings.sectors) {
    m_settings.sectors = sectors;
    // Sector values lose their meaning when the count changes: going from 12 to 16 narrows a
    // sector from 30 to 22.5 degrees, so the same position covers other directions. The tables are
    // reset in every layer, not just the one on display.
    for (CShearParameterSource& layer : m_settings.layers) {
      layer.ResetSectorShearParameters();
    }
  }
  m_bHasResults = false;
  // Shown before OnChange(), so the controls already reflect the reset tables when they are
  // stored.
  ShowLookupTable();
  OnChange();
  UpdateControls();
}

// The flag turns many item notifications into the single OnChange() at the end.
void CDlgReviseVerticalExtrapolationTab::OnSelectAll() {
  m_bSuppressChangeHandling = true;
  ToggleAllEnabledItems(*m_pColumns);
  m_bSuppressChangeHandling = false;
  OnChange();
}

// The update afterwards asks again whether the layer is outdated, which decides if the button
// stays enabled.
void CDlgReviseVerticalExtrapolationTab::OnGenerate() {
  GenerateLookupTable();
  UpdateControls();
}

// ---- The speed page and its three siblings ----

namespace {

// Holds the full name, the name in two parts, the unit and the lowest and highest value accepted.
// An exponent has no unit, so that text is empty.
SVerticalParameterTexts PowerLawTexts() { return {"Power Law Exponent", "Power Law", "Exponent", "", -1.0, 3.0}; }

}  // namespace

// The base class is given the power law wording as a start. m_speed is set from the same speed
// settings and gives access to the shear law, from which SetParameterTexts() then picks the final
// wording; the widgets exist by then, since the base constructor has built them.
CDlgReviseVerticalExtrapolationSpeed::CDlgReviseVerticalExtrapolationSpeed(
    ICallbackVerticalExtrapolation& host, aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
    QWidget* pParent)
    : CDlgReviseVerticalExtrapolationTab(host, settings.speed_settings, "Speed", PowerLawTexts(), true, pParent),
      m_speed(settings.speed_settings) {
  SetParameterTexts();
}

// Matches the wording, limits and grid widths to the shear law, so it has to run again when the
// law changes. The log law works with a roughness of 0 to 10 m and asks for columns of 120; the
// power law uses an exponent and asks for no width.
void CDlgReviseVerticalExtrapolationSpeed::SetParameterTexts() {
  if (m_speed.shear_law == aeolyx_engine_lib::EShearLaw::LOG_LAW) {
    m_texts = {"Surface Roughness", "Surface", "Roughness", "m", 0.0, 10.0};
    m_nTwoDimensionalColumnWidth = 120;
  } else {
    m_texts = PowerLawTexts();
    m_nTwoDimensionalColumnWidth = 0;
  }
  ApplyParameterTexts();
}

// Keeps the power law wording whatever law the speed page uses, because it does not look at the
// shear law.
CDlgReviseVerticalExtrapolationSpeedSD::CDlgReviseVerticalExtrapolationSpeedSD(
    ICallbackVerticalExtrapolation& host, aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
    QWidget* pParent)
    : CDlgReviseVerticalExtrapolationTab(host, settings.speedSD_settings, "SpeedSD", PowerLawTexts(), true,
                                         pParent) {}

// The false leaves out the kinds that combine sectors with month or hour; sectors alone are still
// offered. The limits are symmetric because direction can turn either way with height.
CDlgReviseVerticalExtrapolationDirection::CDlgReviseVerticalExtrapolationDirection(
    ICallbackVerticalExtrapolation& host, aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
    QWidget* pParent)
    : CDlgReviseVerticalExtrapolationTab(host, settings.direction_settings, "Direction",
                                         {"Wind Veer Rate", "Wind Veer", "Rate", "°/100m", -360.0, 360.0}, false,
                                         pParent) {}

// The gradient may be negative or positive, hence limits on both sides of zero. Combined sector
// kinds are allowed here, provided the dataset has a direction column.
CDlgReviseVerticalExtrapolationTemperature::CDlgReviseVerticalExtrapolationTemperature(
    ICallbackVerticalExtrapolation& host, aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
    QWidget* pParent)
    : CDlgReviseVerticalExtrapolationTab(host, settings.temperature_settings, "Temperature",
                                         {"Temperature Gradient", "Temperature", "Gradient", "°C/100m", -50.0, 50.0},
                                         true, pParent) {}

}  // namespace ui
