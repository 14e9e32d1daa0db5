#include "ui/dataset/page_column_display_naming.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <cmath>

#include "engine/foundation/texts/number_text.h"
#include "grids/grid_data_column_tags.h"
#include "platform/window_message_event.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

using Settings = aeolyx_engine_lib::CColumnDisplaySettings;
using aeolyx_engine_lib::EBoomOrientationFormat;
using aeolyx_engine_lib::EColumnNameComponent;
using aeolyx_engine_lib::EComponentDisplayOption;
using aeolyx_engine_lib::EDecimalDisplayOption;
using aeolyx_engine_lib::EHeightUnitsFormat;
using aeolyx_engine_lib::EPrecedingCharacter;

using Entries = std::vector<std::pair<int, std::string>>;

const Entries kPrecedingEntries{{0, "nothing"}, {1, "space"}, {2, "underscore"}};
const Entries kDisplayEntries{{0, "exclude"}, {1, "include if relevant"}, {2, "include always"}};
const Entries kNumberFormatEntries{{0, "fixed decimals"}, {1, "fixed significant digits"},
                                   {2, "max. significant digits"}};
const Entries kUnitsEntries{{1, "show without delimiter"}, {2, "show after space"}, {3, "show after underscore"}};
const Entries kBoomFormatEntries{{0, "azimuth (e.g. 149)"},
                                 {1, "azimuth with degree symbol (e.g. 149\xC2\xB0)"},
                                 {2, "azimuth with deg (e.g. 149deg)"},
                                 {3, "azimuth space deg (e.g. 149 deg)"},
                                 {4, "azimuth underscore deg (e.g. 149_deg)"},
                                 {5, "nearest of 4 compass points (e.g. S)"},
                                 {6, "nearest of 8 compass points (e.g. SE)"},
                                 {7, "nearest of 16 compass points (e.g. SSE)"},
                                 {8, "nearest of 32 compass points (e.g. SEbS)"}};

CComboBoxOfIntegers* MakeList(QWidget* pParent, int nID, const Entries& entries) {
  auto* pList = MakeControlWithID<CComboBoxOfIntegers>(pParent, nID);
  pList->FillFromPairs(entries);
  return pList;
}

// The selection's item data; -1 without a selection.
std::int32_t Selected(const CComboBoxOfIntegers& list) {
  std::int64_t value = -1;
  return list.GetSelectedItemData(value) ? static_cast<std::int32_t>(value) : -1;
}

bool UsesSignificantDigits(EDecimalDisplayOption option) {
  return option == EDecimalDisplayOption::FIXED_SIGNIFICANT_DIGITS ||
         option == EDecimalDisplayOption::MAX_SIGNIFICANT_DIGITS;
}

// The edit's number, halves away from zero; 0 for a text without one.
std::int32_t EditNumber(const QLineEdit& edit) {
  const double value = utilities::StringToDouble(edit.text().toStdString());
  return std::isfinite(value) ? static_cast<std::int32_t>(std::round(value)) : 0;
}

// The grid's tag texts into the entries, when the grid shows one row per
// entry.
template <typename TGrid, typename TTag>
void TakeTags(const TGrid& grid, std::vector<TTag>& tags) {
  if (tags.empty() || grid.GetNumberOfRows() != static_cast<int>(tags.size())) {
    return;
  }
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    tags[static_cast<std::size_t>(row)].m_strTag = grid.GetText(0, row).toStdString();
  }
}

}  // namespace

CPageColumnDisplayNaming::CPageColumnDisplayNaming(aeolyx_engine_lib::CColumnDisplaySettings& settings,
                                                   bool bReadOnly, CDlgColumnDisplaySettings& dialog)
    : CPageColumnDisplay(kTemplateID, "Naming", settings, bReadOnly, dialog),
      m_pAssemble(MakeControlWithID<QCheckBox>(this, kAssembleID)),
      m_pComponents(MakeControlWithID<QListWidget>(this, kComponentsID)),
      m_pUp(MakeMoveButton(this, kUpID, true)),
      m_pDown(MakeMoveButton(this, kDownID, false)),
      m_pTypeTags(MakeControlWithID<CGridDataColumnTypeTags>(this, kTypeTagsID)),
      m_pTypePreceding(MakeList(this, kTypePrecedingID, kPrecedingEntries)),
      m_pSubtypeTags(MakeControlWithID<CGridDataColumnSubtypeTags>(this, kSubtypeTagsID)),
      m_pSubtypePreceding(MakeList(this, kSubtypePrecedingID, kPrecedingEntries)),
      m_pHeightDisplay(MakeList(this, kHeightDisplayID, kDisplayEntries)),
      m_pHeightPreceding(MakeList(this, kHeightPrecedingID, kPrecedingEntries)),
      m_pNumberFormat(MakeList(this, kNumberFormatID, kNumberFormatEntries)),
      m_pDigitsLabel(MakeLabelWithID(this, kDigitsLabelID, "Significant digits")),
      m_pDigits(MakeControlWithID<QLineEdit>(this, kDigitsID)),
      m_pShowUnits(MakeControlWithID<QCheckBox>(this, kShowUnitsID)),
      m_pUnits(MakeList(this, kUnitsID, kUnitsEntries)),
      m_pBoomDisplay(MakeList(this, kBoomDisplayID, kDisplayEntries)),
      m_pBoomPreceding(MakeList(this, kBoomPrecedingID, kPrecedingEntries)),
      m_pBoomFormat(MakeList(this, kBoomFormatID, kBoomFormatEntries)) {
  m_pAssemble->setText(QStringLiteral("Generate column names from properties"));
  m_pShowUnits->setText(QStringLiteral("Show units"));
  m_pDigits->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pDigits));
  m_pTypeTags->setMinimumSize(280, 160);
  m_pSubtypeTags->setMinimumSize(280, 100);

  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(m_pAssemble, 0, 0, 1, 4);
  pLayout->addWidget(MakeLabelWithID(this, 5068, "Order of components"), 1, 0);
  pLayout->addWidget(m_pComponents, 2, 0, 2, 1);
  pLayout->addWidget(m_pUp, 2, 1);
  pLayout->addWidget(m_pDown, 3, 1);
  pLayout->addWidget(MakeLabelWithID(this, 5268, "Type tags"), 4, 0);
  pLayout->addWidget(m_pTypeTags, 5, 0, 1, 2);
  pLayout->addWidget(MakeLabelWithID(this, 3382, "Precede with"), 6, 0);
  pLayout->addWidget(m_pTypePreceding, 6, 1);
  pLayout->addWidget(MakeLabelWithID(this, 5250, "Subtype tags"), 7, 0);
  pLayout->addWidget(m_pSubtypeTags, 8, 0, 1, 2);
  pLayout->addWidget(MakeLabelWithID(this, 3384, "Precede with"), 9, 0);
  pLayout->addWidget(m_pSubtypePreceding, 9, 1);

  auto* pRight = new QGridLayout;
  int nRow = 0;
  const auto addRow = [&](QWidget* pLabel, QWidget* pControl) {
    pRight->addWidget(pLabel, nRow, 0);
    pRight->addWidget(pControl, nRow++, 1);
  };
  pRight->addWidget(MakeLabelWithID(this, 2974, "Measurement height"), nRow, 0);
  pRight->addWidget(m_pHeightDisplay, nRow++, 1);
  addRow(MakeLabelWithID(this, 2984, "Precede with"), m_pHeightPreceding);
  addRow(MakeLabelWithID(this, 2980, "Number format"), m_pNumberFormat);
  addRow(m_pDigitsLabel, m_pDigits);
  addRow(m_pShowUnits, m_pUnits);
  pRight->setRowMinimumHeight(nRow++, 12);
  addRow(MakeLabelWithID(this, 2582, "Boom orientation"), m_pBoomDisplay);
  addRow(MakeLabelWithID(this, 3386, "Precede with"), m_pBoomPreceding);
  addRow(MakeLabelWithID(this, 3388, "Format"), m_pBoomFormat);
  pRight->setRowStretch(nRow, 1);
  pLayout->addLayout(pRight, 1, 3, 9, 1);
  pLayout->setColumnStretch(2, 0);
  pLayout->setColumnMinimumWidth(2, 12);

  m_apActiveControls = {m_pTypeTags,     m_pSubtypeTags,  m_pTypePreceding,   m_pSubtypePreceding,
                        m_pHeightDisplay, m_pHeightPreceding, m_pNumberFormat, m_pDigitsLabel,
                        m_pDigits,       m_pShowUnits,    m_pBoomDisplay,     m_pBoomPreceding,
                        m_pBoomFormat};

  connect(m_pAssemble, &QCheckBox::clicked, this, [this] { OnControlChanged(); });
  connect(m_pShowUnits, &QCheckBox::clicked, this, [this] { OnControlChanged(); });
  connect(m_pComponents, &QListWidget::currentRowChanged, this, [this](int nRow) {
    if (!m_bLoading) {
      m_nSelection = nRow;
      OnControlChanged();
    }
  });
  for (CComboBoxOfIntegers* pList : {m_pTypePreceding, m_pSubtypePreceding, m_pHeightDisplay, m_pHeightPreceding,
                                     m_pUnits, m_pBoomDisplay, m_pBoomPreceding, m_pBoomFormat}) {
    connect(pList, &QComboBox::currentIndexChanged, this, [this] { OnControlChanged(); });
  }
  connect(m_pNumberFormat, &QComboBox::currentIndexChanged, this, [this] { OnNumberFormatChanged(); });
  connect(m_pDigits, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
  connect(m_pUp, &QPushButton::clicked, this, [this] { OnMove(true); });
  connect(m_pDown, &QPushButton::clicked, this, [this] { OnMove(false); });
}

bool CPageColumnDisplayNaming::OnInitDialog() {
  m_pTypeTags->CreateGrid();
  m_pSubtypeTags->CreateGrid();
  return CPageColumnDisplay::OnInitDialog();
}

bool CPageColumnDisplayNaming::OnSetActive() {
  // Another page or an import may have changed the settings meanwhile.
  if (IsCreated()) {
    LoadData();
    SaveData();
    UpdateControlStates();
  }
  return true;
}

void CPageColumnDisplayNaming::LoadData() {
  m_bLoading = true;
  const Settings::CColumnNamingSettings& naming = m_settings.m_NamingSettings;
  std::vector<QSignalBlocker> blockers;
  blockers.reserve(12);
  for (QObject* pControl : std::initializer_list<QObject*>{
           m_pAssemble, m_pTypePreceding, m_pSubtypePreceding, m_pHeightDisplay, m_pHeightPreceding, m_pNumberFormat,
           m_pDigits, m_pShowUnits, m_pUnits, m_pBoomDisplay, m_pBoomPreceding, m_pBoomFormat}) {
    blockers.emplace_back(pControl);
  }
  m_pAssemble->setChecked(naming.m_bAssembleLabels);
  std::vector<std::pair<std::string, int>> components;
  for (const EColumnNameComponent component : naming.m_aeComponentsOfName) {
    components.emplace_back(Settings::GetComponentName(static_cast<std::int32_t>(component)),
                            static_cast<int>(component));
  }
  FillListWithSelection(*m_pComponents, components, m_nSelection);
  m_pTypePreceding->SelectItemData(static_cast<std::int64_t>(naming.m_TypeNameSettings.m_ePrecedingCharacter));
  m_pTypeTags->SetTags(naming.m_TypeNameSettings.m_aTypeTags);
  m_pSubtypePreceding->SelectItemData(static_cast<std::int64_t>(naming.m_SubtypeNameSettings.m_ePrecedingCharacter));
  m_pSubtypeTags->SetTags(naming.m_SubtypeNameSettings.m_aSubtypeTags);
  const Settings::CMeasurementHeightNameSettings& height = naming.m_MeasurementHeightNameSettings;
  m_pHeightDisplay->SelectItemData(static_cast<std::int64_t>(height.m_eDisplayOption));
  m_pHeightPreceding->SelectItemData(static_cast<std::int64_t>(height.m_ePrecedingCharacter));
  const Settings::CDecimalDisplaySettings& number = height.m_DecimalDisplaySettings;
  m_pNumberFormat->SelectItemData(static_cast<std::int64_t>(number.m_eDecimalDisplayOption));
  m_pDigits->setText(QString::number(UsesSignificantDigits(number.m_eDecimalDisplayOption) ? number.m_iSignificantDigits
                                                                                          : number.m_iDecimals));
  m_pShowUnits->setChecked(height.m_eHeightUnitsFormat != EHeightUnitsFormat::HIDE);
  if (height.m_eHeightUnitsFormat != EHeightUnitsFormat::HIDE) {
    m_pUnits->SelectItemData(static_cast<std::int64_t>(height.m_eHeightUnitsFormat));
  }
  const Settings::CBoomOrientationNameSettings& boom = naming.m_BoomOrientationNameSettings;
  m_pBoomDisplay->SelectItemData(static_cast<std::int64_t>(boom.m_eDisplayOption));
  m_pBoomPreceding->SelectItemData(static_cast<std::int64_t>(boom.m_ePrecedingCharacter));
  m_pBoomFormat->SelectItemData(static_cast<std::int64_t>(boom.m_eBoomOrientationFormat));
  m_bLoading = false;
}

void CPageColumnDisplayNaming::SaveData() {
  Settings::CColumnNamingSettings naming = m_settings.m_NamingSettings;
  naming.m_bAssembleLabels = m_pAssemble->isChecked();
  const std::int32_t number = EditNumber(*m_pDigits);
  TakeTags(*m_pTypeTags, naming.m_TypeNameSettings.m_aTypeTags);
  naming.m_TypeNameSettings.m_ePrecedingCharacter = static_cast<EPrecedingCharacter>(Selected(*m_pTypePreceding));
  TakeTags(*m_pSubtypeTags, naming.m_SubtypeNameSettings.m_aSubtypeTags);
  naming.m_SubtypeNameSettings.m_ePrecedingCharacter = static_cast<EPrecedingCharacter>(Selected(*m_pSubtypePreceding));
  Settings::CMeasurementHeightNameSettings& height = naming.m_MeasurementHeightNameSettings;
  height.m_eDisplayOption = static_cast<EComponentDisplayOption>(Selected(*m_pHeightDisplay));
  height.m_ePrecedingCharacter = static_cast<EPrecedingCharacter>(Selected(*m_pHeightPreceding));
  if (const std::int32_t format = Selected(*m_pNumberFormat); format >= 0) {
    Settings::CDecimalDisplaySettings& decimals = height.m_DecimalDisplaySettings;
    decimals.m_eDecimalDisplayOption = static_cast<EDecimalDisplayOption>(format);
    (UsesSignificantDigits(decimals.m_eDecimalDisplayOption) ? decimals.m_iSignificantDigits : decimals.m_iDecimals) =
        number;
  }
  height.m_eHeightUnitsFormat =
      m_pShowUnits->isChecked() ? static_cast<EHeightUnitsFormat>(Selected(*m_pUnits)) : EHeightUnitsFormat::HIDE;
  Settings::CBoomOrientationNameSettings& boom = naming.m_BoomOrientationNameSettings;
  boom.m_eDisplayOption = static_cast<EComponentDisplayOption>(Selected(*m_pBoomDisplay));
  boom.m_ePrecedingCharacter = static_cast<EPrecedingCharacter>(Selected(*m_pBoomPreceding));
  boom.m_eBoomOrientationFormat = static_cast<EBoomOrientationFormat>(Selected(*m_pBoomFormat));
  StoreIfChanged(m_settings.m_NamingSettings, naming);
}

void CPageColumnDisplayNaming::OnControlChanged() {
  if (m_bLoading) {
    return;
  }
  SaveData();
  UpdateControlStates();
}

// The edit shows decimals or significant digits by the format: saving the
// whole page now would store the one under the other's name.
void CPageColumnDisplayNaming::OnNumberFormatChanged() {
  if (m_bLoading) {
    return;
  }
  Settings::CColumnNamingSettings naming = m_settings.m_NamingSettings;
  naming.m_MeasurementHeightNameSettings.m_DecimalDisplaySettings.m_eDecimalDisplayOption =
      static_cast<EDecimalDisplayOption>(Selected(*m_pNumberFormat));
  StoreIfChanged(m_settings.m_NamingSettings, naming);
  UpdateControlStates();
  LoadData();
}

void CPageColumnDisplayNaming::OnMove(bool bUp) {
  Settings::CColumnNamingSettings naming = m_settings.m_NamingSettings;
  const int nTarget = MoveEntry(naming.m_aeComponentsOfName, GetListSelection(*m_pComponents), bUp);
  if (nTarget < 0) {
    return;
  }
  StoreIfChanged(m_settings.m_NamingSettings, naming);
  m_nSelection = nTarget;
  LoadData();
  UpdateControlStates();
}

void CPageColumnDisplayNaming::UpdateControlStates() {
  const Settings::CColumnNamingSettings& naming = m_settings.m_NamingSettings;
  const bool bActive = !m_bReadOnly && naming.m_bAssembleLabels;
  m_pAssemble->setEnabled(!m_bReadOnly);
  const int nSelection = GetListSelection(*m_pComponents);
  m_pComponents->setEnabled(bActive);
  m_pUp->setEnabled(bActive && nSelection > 0);
  m_pDown->setEnabled(bActive && nSelection >= 0 &&
                      nSelection + 1 < static_cast<int>(naming.m_aeComponentsOfName.size()));
  for (QWidget* pControl : m_apActiveControls) {
    pControl->setEnabled(bActive);
  }
  const Settings::CMeasurementHeightNameSettings& height = naming.m_MeasurementHeightNameSettings;
  m_pUnits->setEnabled(bActive && height.m_eHeightUnitsFormat != EHeightUnitsFormat::HIDE);
  m_pDigitsLabel->setText(UsesSignificantDigits(height.m_DecimalDisplaySettings.m_eDecimalDisplayOption)
                              ? QStringLiteral("Significant digits")
                              : QStringLiteral("Number of decimals"));
  NotifyDialog();
}

bool CPageColumnDisplayNaming::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == WMU_GRID_CELL_CHANGED) {
      SaveData();
      UpdateControlStates();
      pMessage->SetResult(0);
      return true;
    }
  }
  return CPageColumnDisplay::event(pEvent);
}

}  // namespace ui
