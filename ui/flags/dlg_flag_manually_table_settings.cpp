/*
 * Builds a dialog that edits a copy of the table settings: which data columns show, chosen by type
 * and subtype or by name, plus cell colors, label truncation and column width. The constructor
 * only creates and wires the widgets; OnInitDialog then loads the settings into them and enables
 * what applies. Clicks on the mode buttons and option boxes, and ticks in the name list, copy the
 * widgets back into the settings and refresh the controls from those. Accepting reads the widgets
 * a last time, so edits that trigger no handler are kept too.
 */
#include "ui/flags/dlg_flag_manually_table_settings.h"

#include <QCheckBox>
#include <algorithm>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "ui/flags/flag_dialog_controls.h"

namespace ui {
namespace {

// The grid's rows: the label and the check-box IDs of Mean, SD, Max, Min.
struct SGridRow {
  const char* m_pLabel;
  // Indexed by the position in GetSubtypeKeys(), so the order of the four IDs has to match the
  // order of those keys.
  int m_anIDs[4];
};

// Paired by index with GetTypeKeys(): the label and IDs of row n serve type key n. A type added,
// removed or moved there needs the same change here, and there must be at least as many rows as
// keys.
constexpr SGridRow kGridRows[] = {
    {"Wind speed", {2026, 2030, 2024, 2028}},
    {"Vertical wind speed", {2476, 2480, 2474, 2478}},
    {"Wind direction", {2488, 2492, 2486, 2490}},
    {"Temperature", {2442, 2446, 2440, 2444}},
    {"Air pressure", {2266, 2270, 2264, 2268}},
    {"Relative humidity", {2304, 2308, 2302, 2306}},
    {"GHI (global horiz. irr.)", {2014, 2018, 2012, 2016}},
    {"DNI (direct normal irr.)", {1914, 1918, 1912, 1916}},
    {"DHI (diffuse horiz. irr.)", {1902, 1906, 1900, 1904}},
    {"Quality", {2274, 2278, 2272, 2276}},
    {"Wind turbine output", {2496, 2500, 2494, 2498}},
    {"Other", {2250, 2254, 2248, 2252}},
};

// Zero-based index of the "Quality" entry in kGridRows; it has to follow that entry if the rows
// are reordered.
constexpr std::size_t kQualityRow = 9;

}  // namespace

CDlgFlagManuallyTableSettings::CDlgFlagManuallyTableSettings(const CFlagManuallyTableSettings& settings,
                                                             const aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                             const std::string& datasetID, QWidget* pParent)
    : CHTMLHelpDialog(IDD_FLAG_MANUALLY_TABLE_SETTINGS, pParent) {
  // An own copy, so the caller's object stays as it was whatever happens in the dialog.
  m_settings = settings;
  setWindowTitle(QStringLiteral("Table Settings"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(MakeFlagDialogLabel(this, 0, "Choose visible data columns by"));
  m_pByTypes = new QRadioButton(QStringLiteral("data column types"), this);
  SetControlID(*m_pByTypes, IDC_TABLE_BY_TYPES);
  m_pByNames = new QRadioButton(QStringLiteral("data column names"), this);
  SetControlID(*m_pByNames, IDC_TABLE_BY_NAMES);
  auto* pModes = new QHBoxLayout;
  pModes->addWidget(m_pByTypes);
  pModes->addWidget(m_pByNames);
  pModes->addStretch(1);
  pLayout->addLayout(pModes);

  // The grid and the name list take the same place; one of them shows.
  m_pGrid = new QWidget(this);
  auto* pGrid = new QGridLayout(m_pGrid);
  const int anHeaderIDs[] = {3700, 5458, 6470, 5442, 5492};
  const char* aHeaders[] = {"Data column type", "Mean", "SD", "Max", "Min"};
  for (int nColumn = 0; nColumn < 5; ++nColumn) {
    pGrid->addWidget(MakeFlagDialogLabel(m_pGrid, anHeaderIDs[nColumn], aHeaders[nColumn]), 0, nColumn);
  }
  const std::vector<std::string>& typeKeys = m_settings.GetTypeKeys();
  const std::vector<std::string>& subtypeKeys = m_settings.GetSubtypeKeys();
  for (std::size_t nRow = 0; nRow < typeKeys.size(); ++nRow) {
    // Layout row 0 holds the headers, so type 0 goes to row 1; column 0 likewise holds the label,
    // which moves subtype 0 to column 1.
    const int nGridRow = static_cast<int>(nRow) + 1;
    pGrid->addWidget(MakeFlagDialogLabel(m_pGrid, 0, kGridRows[nRow].m_pLabel), nGridRow, 0);
    for (std::size_t nSubtype = 0; nSubtype < subtypeKeys.size(); ++nSubtype) {
      auto* pBox = new QCheckBox(m_pGrid);
      SetControlID(*pBox, kGridRows[nRow].m_anIDs[nSubtype]);
      // Of a Quality column only the mean can show.
      const bool hidden = nRow == kQualityRow && nSubtype != 0;
      // An explicitly hidden child stays hidden when UpdateControls shows the grid again, so this
      // is needed only once.
      pBox->setVisible(!hidden);
      pBox->setEnabled(!hidden);
      pGrid->addWidget(pBox, nGridRow, static_cast<int>(nSubtype) + 1);
      // Hidden boxes are registered as well, so their stored values pass through load and save
      // unchanged.
      m_mapGridBoxes[CFlagManuallyTableSettings::MakeVisibilityKey(typeKeys[nRow], subtypeKeys[nSubtype])] = pBox;
    }
  }
  pLayout->addWidget(m_pGrid);
  m_pNames = new CCheckboxListOfColumns(this);
  SetControlID(*m_pNames, IDC_TABLE_NAME_LIST);
  // Without a workbook the name list stays empty, and the type grid still works.
  if (pWorkbook != nullptr) {
    m_pNames->FillFromWorkbook(*pWorkbook,
                               aeolyx_engine_lib::CColumnExpression(
                                   datasetID, aeolyx_engine_lib::STypeSubtypeKey{},
                                   aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                   aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                   aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER),
                               false);
  }
  pLayout->addWidget(m_pNames, 1);

  m_pMoodColors = new QCheckBox(QStringLiteral("Color code cells according to data column type"), this);
  SetControlID(*m_pMoodColors, IDC_TABLE_MOOD_COLORS);
  pLayout->addWidget(m_pMoodColors);
  auto* pTruncation = new QHBoxLayout;
  m_pTruncate = new QCheckBox(QStringLiteral("Truncate labels longer than"), this);
  SetControlID(*m_pTruncate, IDC_TABLE_TRUNCATE);
  m_pLabelCharacters = new QLineEdit(this);
  SetControlID(*m_pLabelCharacters, IDC_TABLE_LABEL_CHARACTERS);
  m_pLabelCharacters->setValidator(new QIntValidator(m_pLabelCharacters));
  m_pLabelCharacters->setMaximumWidth(50);
  m_pCharactersLabel = MakeFlagDialogLabel(this, IDC_TABLE_CHARACTERS_LABEL, "characters");
  pTruncation->addWidget(m_pTruncate);
  pTruncation->addWidget(m_pLabelCharacters);
  pTruncation->addWidget(m_pCharactersLabel);
  pTruncation->addStretch(1);
  pLayout->addLayout(pTruncation);
  m_pAutosize = new QCheckBox(QStringLiteral("Autosize columns"), this);
  SetControlID(*m_pAutosize, IDC_TABLE_AUTOSIZE);
  pLayout->addWidget(m_pAutosize);
  auto* pWidth = new QHBoxLayout;
  m_pWidthLabel = MakeFlagDialogLabel(this, IDC_TABLE_WIDTH_LABEL, "Column width:");
  m_pNarrow = MakeFlagDialogLabel(this, IDC_TABLE_NARROW, "Narrow");
  m_pWidth = new QSlider(Qt::Horizontal, this);
  SetControlID(*m_pWidth, IDC_TABLE_WIDTH);
  // The position is a whole number from 0 to 100, which the settings class converts to and from
  // the width multiplier.
  m_pWidth->setRange(0, 100);
  m_pWide = MakeFlagDialogLabel(this, IDC_TABLE_WIDE, "Wide");
  pWidth->addWidget(m_pWidthLabel);
  pWidth->addWidget(m_pNarrow);
  pWidth->addWidget(m_pWidth, 1);
  pWidth->addWidget(m_pWide);
  pLayout->addLayout(pWidth);
  // Has to come before the lookups below, which dereference the OK and Cancel buttons.
  AddOkAndHelpButtons(*pLayout, true);
  // Cancel is the default button: Enter leaves the settings as they were.
  FindControlAs<QPushButton>(*this, IDOK)->setDefault(false);
  FindControlAs<QPushButton>(*this, IDCANCEL)->setDefault(true);

  // The signal clicked comes from the user's action and not from setChecked, so loading the
  // settings does not trigger these handlers. The grid boxes, the character count and the slider
  // are not connected; their values are picked up at the next option change or on accept.
  for (QCheckBox* pBox : {m_pMoodColors, m_pTruncate, m_pAutosize}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnOptionChanged(); });
  }
  for (QRadioButton* pMode : {m_pByTypes, m_pByNames}) {
    connect(pMode, &QRadioButton::clicked, this, [this] { OnOptionChanged(); });
  }
  // Unlike clicked, itemChanged also fires when code changes an item, which is why OnOptionChanged
  // checks m_bUpdating.
  connect(m_pNames, &QListWidget::itemChanged, this, [this] { OnOptionChanged(); });
}

// Returns null for a pair of keys that has no box in the grid; a hidden Quality box is still
// returned.
QCheckBox* CDlgFlagManuallyTableSettings::GetGridCheckBox(const std::string& typeKey,
                                                          const std::string& subtypeKey) const {
  const auto it = m_mapGridBoxes.find(CFlagManuallyTableSettings::MakeVisibilityKey(typeKey, subtypeKey));
  return it == m_mapGridBoxes.end() ? nullptr : it->second;
}

bool CDlgFlagManuallyTableSettings::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  // The load must precede UpdateControls.
  UpdateData(false);
  UpdateControls();
  return false;
}

// With true copies the widgets into m_settings, with false fills the widgets from it. Both modes'
// choices are stored whichever is active, so switching between types and names loses neither.
void CDlgFlagManuallyTableSettings::UpdateData(bool bSave) {
  if (bSave) {
    m_settings.m_eVisibleColumnsMode =
        m_pByNames->isChecked() ? CFlagManuallyTableSettings::BY_NAMES : CFlagManuallyTableSettings::BY_TYPES;
    for (const auto& [key, pBox] : m_mapGridBoxes) {
      m_settings.m_mapVisibility[key] = pBox->isChecked();
    }
    // The ticked names in list order.
    m_settings.m_asVisibleColumnIDs.clear();
    // Only the column ID is kept of each key, and loading matches by that ID alone. The list
    // replaces the earlier one, so an ID without an entry in the name list is not carried over.
    for (const aeolyx_engine_lib::TriKey& key : m_pNames->GetCheckedColumnKeys()) {
      m_settings.m_asVisibleColumnIDs.push_back(key.m_sColumnID);
    }
    m_settings.m_bShowColumnMoodColors = m_pMoodColors->isChecked();
    m_settings.m_bTruncateLabels = m_pTruncate->isChecked();
    // Empty text converts to 0.
    m_settings.m_nMaximumColumnLabelCharacters = m_pLabelCharacters->text().toInt();
    m_settings.m_bAutosizeColumns = m_pAutosize->isChecked();
    m_settings.m_fColumnWidthMultiplier = CFlagManuallyTableSettings::GetMultiplierOfSliderPosition(m_pWidth->value());
    return;
  }
  // Ticking names below can raise itemChanged while later widgets are still unfilled. A save at
  // that moment would overwrite the settings with their old contents, for example a slider still
  // at its initial 0.
  m_bUpdating = true;
  // Any mode other than BY_NAMES shows as by types.
  m_pByTypes->setChecked(m_settings.m_eVisibleColumnsMode != CFlagManuallyTableSettings::BY_NAMES);
  m_pByNames->setChecked(m_settings.m_eVisibleColumnsMode == CFlagManuallyTableSettings::BY_NAMES);
  for (const auto& [key, pBox] : m_mapGridBoxes) {
    const auto it = m_settings.m_mapVisibility.find(key);
    // A type and subtype missing from the map shows as unticked, and the next save stores it as
    // false.
    pBox->setChecked(it != m_settings.m_mapVisibility.end() && it->second);
  }
  // Walks the list's entries rather than the stored IDs, so a stored ID that has no entry is
  // passed over.
  std::vector<aeolyx_engine_lib::TriKey> ticked;
  for (int nItem = 0; nItem < m_pNames->count(); ++nItem) {
    const aeolyx_engine_lib::TriKey key = m_pNames->GetColumnKey(nItem);
    if (std::find(m_settings.m_asVisibleColumnIDs.begin(), m_settings.m_asVisibleColumnIDs.end(), key.m_sColumnID) !=
        m_settings.m_asVisibleColumnIDs.end()) {
      ticked.push_back(key);
    }
  }
  m_pNames->CheckColumnKeys(ticked, true);
  m_pMoodColors->setChecked(m_settings.m_bShowColumnMoodColors);
  m_pTruncate->setChecked(m_settings.m_bTruncateLabels);
  m_pLabelCharacters->setText(QString::number(m_settings.m_nMaximumColumnLabelCharacters));
  m_pAutosize->setChecked(m_settings.m_bAutosizeColumns);
  m_pWidth->setValue(CFlagManuallyTableSettings::GetSliderPosition(m_settings.m_fColumnWidthMultiplier));
  m_bUpdating = false;
}

// Decides from m_settings, not from the widgets, so after a user's change UpdateData(true) has to
// run first.
void CDlgFlagManuallyTableSettings::UpdateControls() {
  const bool byNames = m_settings.m_eVisibleColumnsMode == CFlagManuallyTableSettings::BY_NAMES;
  m_pGrid->setVisible(!byNames);
  m_pNames->setVisible(byNames);
  m_pLabelCharacters->setEnabled(m_settings.m_bTruncateLabels);
  m_pCharactersLabel->setEnabled(m_settings.m_bTruncateLabels);
  // The width slider and its labels apply only while autosizing is off.
  for (QWidget* pWidth : std::initializer_list<QWidget*>{m_pWidthLabel, m_pNarrow, m_pWidth, m_pWide}) {
    pWidth->setEnabled(!m_settings.m_bAutosizeColumns);
  }
}

void CDlgFlagManuallyTableSettings::OnOptionChanged() {
  if (m_bUpdating) {
    return;
  }
  UpdateData(true);
  UpdateControls();
}

void CDlgFlagManuallyTableSettings::accept() {
  // Stores the edits that raise no handler, such as a ticked grid box or a moved slider, before
  // the dialog closes.
  UpdateData(true);
  CHTMLHelpDialog::accept();
}

}  // namespace ui
