/*
 * Lets the user choose which pairs of anemometer columns to combine and by which method, holding
 * the choices in m_settings. UpdateData carries values between the controls and m_settings in
 * either direction, and UpdateState then sets visibility, headings and the OK button. A click goes
 * through Exchange, which reads the controls first; a change of dataset or an import changes
 * m_settings and writes the controls from it. Code that changes a setting held by a control must
 * write it out before the next read, or the old control value returns. Method, hiding and sector
 * count are kept in the profile between dialogs.
 */
#include "ui/revise/dlg_revise_combine_anemometers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "engine/foundation/texts/number_text.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsCombineAnemometers;

// Export and import both pass this one description, so the two agree on the kind of settings file.
const SReviseSettingsFileKind kCombineAnemometersFile{"CombineAnemometers", false};

struct SMethod {
  int nValue;
  const char* szText;
  const char* szFirstHeading;
  const char* szSecondHeading;
};
// The order here is the order in the combo box, and the first entry is also the fallback of
// MethodOf. The values, not the positions, go into the settings and the profile, so entries can be
// reordered without changing what a stored number means.
constexpr SMethod kMethods[] = {
    {CModSettingsCombineAnemometers::AVERAGE, "average", "First Anemometer", "Second Anemometer"},
    {CModSettingsCombineAnemometers::PRIMARY_BACKUP, "primary - backup", "Primary Anemometer", "Backup Anemometer"},
    {CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION, "by boom orientation", "Primary Anemometer",
     "Control Anemometer"},
    {CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE, "reconstruct and average", "First Anemometer",
     "Second Anemometer"},
};

// A value without an entry, such as the -1 that UpdateData stores when nothing is selected, gets
// the headings of averaging. The setting itself is left as it is.
const SMethod& MethodOf(int nValue) {
  const auto* pFound =
      std::find_if(std::begin(kMethods), std::end(kMethods), [nValue](const SMethod& m) { return m.nValue == nValue; });
  return pFound != std::end(kMethods) ? *pFound : kMethods[0];
}

}  // namespace

// Only builds and connects the controls. Their contents come later from RefreshForDataset, which
// OnInitDialog calls.
CDlgReviseCombineAnemometers::CDlgReviseCombineAnemometers(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_COMBINE_ANEMOMETERS, nullptr) {
  setWindowTitle("Combine Anemometers");
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);

  auto* pMethodRow = new QHBoxLayout;
  auto* pMethodLabel = new QLabel("Combination method:", this);
  m_pMethod = new CComboBoxOfIntegers(this);
  SetControlID(*m_pMethod, IDC_COMBINE_ANEMOMETERS_METHOD);
  pMethodLabel->setBuddy(m_pMethod);
  pMethodRow->addWidget(pMethodLabel);
  pMethodRow->addWidget(m_pMethod);
  // The two methods' parameters share one place; the method shows one.
  m_pOffsetLabel = new QLabel("Optimal boom orientation is", this);
  SetControlID(*m_pOffsetLabel, IDC_COMBINE_ANEMOMETERS_OFFSET_LABEL);
  m_pOffset = new QLineEdit(this);
  SetControlID(*m_pOffset, IDC_COMBINE_ANEMOMETERS_OFFSET);
  m_pOffset->setMaximumWidth(m_pOffset->fontMetrics().horizontalAdvance("0000000000"));
  m_pOffsetUnit = new QLabel(QString::fromUtf8("°  from current wind direction"), this);
  SetControlID(*m_pOffsetUnit, IDC_COMBINE_ANEMOMETERS_OFFSET_UNIT);
  m_pRegressionLabel = new QLabel("Use TLS regression in", this);
  SetControlID(*m_pRegressionLabel, IDC_COMBINE_ANEMOMETERS_REGRESSION_LABEL);
  m_pSectors = new CComboBoxOfSectors(this);
  SetControlID(*m_pSectors, IDC_COMBINE_ANEMOMETERS_SECTORS);
  m_pSectorsLabel = new QLabel("sectors", this);
  SetControlID(*m_pSectorsLabel, IDC_COMBINE_ANEMOMETERS_SECTORS_LABEL);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pOffsetLabel, m_pOffset, m_pOffsetUnit,
                                                           m_pRegressionLabel, m_pSectors, m_pSectorsLabel}) {
    pMethodRow->addWidget(pControl);
  }
  pMethodRow->addStretch(1);
  pLayout->addLayout(pMethodRow);

  auto* pPairs = new QGridLayout;
  pPairs->addWidget(new QLabel("Combine", this), 0, 0);
  m_pFirstHeading = new QLabel(this);
  SetControlID(*m_pFirstHeading, IDC_COMBINE_ANEMOMETERS_FIRST_HEADING);
  m_pSecondHeading = new QLabel(this);
  SetControlID(*m_pSecondHeading, IDC_COMBINE_ANEMOMETERS_SECOND_HEADING);
  pPairs->addWidget(m_pFirstHeading, 0, 1);
  pPairs->addWidget(m_pSecondHeading, 0, 3);
  const QPixmap swapIcon = LoadProgramIcon(IDI_SWAP_COLUMNS);
  // All kRows rows are created once; UpdateData later hides those without a pair, so a change of
  // dataset needs no new controls.
  for (int i = 0; i < kRows; ++i) {
    SPairRow& row = m_rows[static_cast<std::size_t>(i)];
    row.pCheck = new QCheckBox(this);
    // Each row adds 2 * i to the base IDs, so row 3 has its check box at the base plus 6. The
    // bases must leave room for kRows such steps.
    SetControlID(*row.pCheck, IDC_COMBINE_ANEMOMETERS_CHECK + 2 * i);
    row.pFirst = new QLabel(this);
    SetControlID(*row.pFirst, IDC_COMBINE_ANEMOMETERS_FIRST + 2 * i);
    // The icon alone: a letter beside it read as a command of its own.
    row.pSwap = MakeButton(this, IDC_COMBINE_ANEMOMETERS_SWAP + 2 * i, "");
    row.pSwap->setIcon(QIcon(swapIcon));
    row.pSwap->setToolTip("Swap the two anemometers");
    // The button has no text, so assistive tools need this name to announce it.
    row.pSwap->setAccessibleName("Swap");
    row.pSecond = new QLabel(this);
    SetControlID(*row.pSecond, IDC_COMBINE_ANEMOMETERS_SECOND + 2 * i);
    pPairs->addWidget(row.pCheck, i + 1, 0, Qt::AlignHCenter);
    pPairs->addWidget(row.pFirst, i + 1, 1);
    pPairs->addWidget(row.pSwap, i + 1, 2);
    pPairs->addWidget(row.pSecond, i + 1, 3);
    // clicked comes from the user and not from setChecked, so UpdateData(false) can set the boxes
    // without starting another Exchange.
    connect(row.pCheck, &QCheckBox::clicked, this, [this] { Exchange(); });
    // The row index is captured by value, because the loop variable no longer exists when the
    // button is pressed.
    connect(row.pSwap, &QPushButton::clicked, this, [this, i] { SwapPair(i); });
  }
  pPairs->setColumnStretch(1, 1);
  pPairs->setColumnStretch(3, 1);
  pLayout->addLayout(pPairs);

  m_pHide = new QCheckBox("Hide original data columns", this);
  SetControlID(*m_pHide, IDC_COMBINE_ANEMOMETERS_HIDE);
  pLayout->addWidget(m_pHide);
  pLayout->addStretch(1);
  auto* pStatus = new QHBoxLayout;
  m_pStatusIcon = new QLabel(this);
  m_pStatusIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  SetControlID(*m_pStatusIcon, IDC_COMBINE_ANEMOMETERS_STATUS_ICON);
  m_pStatusText = new QLabel(this);
  SetControlID(*m_pStatusText, IDC_COMBINE_ANEMOMETERS_STATUS_TEXT);
  pStatus->addWidget(m_pStatusIcon);
  pStatus->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pStatus);

  QPushButton* pExport = MakeButton(this, IDC_EXPORT_XML, "Export XML...");
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_XML, "Import XML...");
  AddReviseButtons(*pLayout, {pExport, pImport});
  // Cancel is the default button: Enter never combines by accident.
  m_pOK->setDefault(false);
  m_pCancel->setDefault(true);
  m_ToolTip.AddTool(pImport, "Import settings from an XML file");
  m_ToolTip.AddTool(pExport, "Export these settings to an XML file");

  // activated is sent for a choice by the user, not for a selection made in code, so filling the
  // combo box does not call Exchange. The offset and the sectors have no connection here; their
  // values are picked up by the next UpdateData(true).
  connect(m_pMethod, QOverload<int>::of(&QComboBox::activated), this, [this] { Exchange(); });
  connect(m_pHide, &QCheckBox::clicked, this, [this] { Exchange(); });
  connect(pExport, &QPushButton::clicked, this, [this] { ExportSettings(); });
  connect(pImport, &QPushButton::clicked, this, [this] { ImportSettings(); });
}

// Runs after Cancel as well as after OK, so the values last held in m_settings are remembered
// either way. Without a profile application nothing is written. The optimal offset is not stored.
CDlgReviseCombineAnemometers::~CDlgReviseCombineAnemometers() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, "CombinationMethod", m_settings.m_iCombinationMethod);
    utilities::WriteProfileInt(*pApplication, kProfileSection, "HideOriginalColumns",
                               m_settings.m_bHideOriginalColumns ? 1 : 0);
    utilities::WriteProfileInt(*pApplication, kProfileSection, "Sectors", m_settings.m_iSectors);
  }
}

void CDlgReviseCombineAnemometers::accept() {
  // A disabled OK accepts nothing, however the dialog is ended.
  if (m_pOK != nullptr && !m_pOK->isEnabled()) {
    return;
  }
  // The offset or sectors may have changed since the last Exchange, so the controls are read once
  // more before the base class ends the dialog.
  UpdateData(true);
  CDlgRevise::accept();
}

bool CDlgReviseCombineAnemometers::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  RefreshForDataset();
  return false;
}

// Null without a workbook, for an unknown dataset ID and for a dataset without a frame. The frame
// is looked up at each call, so the result follows the dataset currently chosen.
const aeolyx_engine_lib::CDataFrame* CDlgReviseCombineAnemometers::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

// Pairs beyond kRows have no controls. They stay in m_settings, and UpdateData leaves their
// enabled flags alone.
int CDlgReviseCombineAnemometers::ShownRows() const {
  return std::min(kRows, static_cast<int>(m_settings.m_aSensorPairs.size()));
}

void CDlgReviseCombineAnemometers::RefreshForDataset() {
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame()) {
    // The defaults of a frame set the method to averaging; the dialog
    // keeps the one chosen until the profile says otherwise.
    const std::int32_t iMethod = m_settings.m_iCombinationMethod;
    m_settings.SetDefaultsFromDataFrame(*pFrame);
    m_settings.m_iCombinationMethod = iMethod;
    // Each read passes the current value as its default, so an entry missing from the profile
    // changes nothing.
    if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
      m_settings.m_iCombinationMethod = utilities::ReadProfileInt(*pApplication, kProfileSection, "CombinationMethod",
                                                                  m_settings.m_iCombinationMethod);
      // The flag is stored as 1 or 0; a stored number other than 1 reads as false.
      m_settings.m_bHideOriginalColumns =
          utilities::ReadProfileInt(*pApplication, kProfileSection, "HideOriginalColumns",
                                    m_settings.m_bHideOriginalColumns ? 1 : 0) == 1;
      m_settings.m_iSectors =
          utilities::ReadProfileInt(*pApplication, kProfileSection, "Sectors", m_settings.m_iSectors);
    }
  } else {
    // With no pairs ShownRows is 0, so all rows are hidden and OK is disabled.
    m_settings.m_aSensorPairs.clear();
  }
  // The order matters: the combo boxes need their items before UpdateData can select one, and
  // UpdateState reads the check boxes that UpdateData has just set.
  FillMethods();
  m_pSectors->Fill(360, false);
  UpdateData(false);
  UpdateState();
}

void CDlgReviseCombineAnemometers::FillMethods() {
  CComboBoxOfIntegers::CItems items;
  for (const SMethod& method : kMethods) {
    items.emplace_back(method.szText, method.nValue);
  }
  m_pMethod->ReplaceItems(items);
}

// With true the controls are read into m_settings, with false they are written from it. The
// columns of a pair are only written, never read, since labels show them; that is why a swap
// survives a read.
void CDlgReviseCombineAnemometers::UpdateData(bool bSave) {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  const int nShown = ShownRows();
  if (bSave) {
    m_settings.m_idDataset = m_strDatasetID;
    std::int64_t method = -1;
    // -1 stands for no selection, here and for the sectors below.
    m_settings.m_iCombinationMethod = m_pMethod->GetSelectedItemData(method) ? static_cast<std::int32_t>(method) : -1;
    for (int i = 0; i < nShown; ++i) {
      m_settings.m_aSensorPairs[static_cast<std::size_t>(i)].m_bEnabled =
          m_rows[static_cast<std::size_t>(i)].pCheck->isChecked();
    }
    m_settings.m_bHideOriginalColumns = m_pHide->isChecked();
    m_settings.m_fOptimalOffsetInDegrees =
        static_cast<float>(utilities::StringToDouble(m_pOffset->text().toStdString()));
    std::int64_t sectors = -1;
    m_settings.m_iSectors = m_pSectors->GetSelectedItemData(sectors) ? static_cast<std::int32_t>(sectors) : -1;
    return;
  }
  m_pMethod->SelectItemData(m_settings.m_iCombinationMethod);
  // Runs over all rows, not just the shown ones, so that rows left from a dataset with more pairs
  // disappear. With 3 pairs, rows 0 to 2 are shown and the others hidden.
  for (int i = 0; i < kRows; ++i) {
    const SPairRow& row = m_rows[static_cast<std::size_t>(i)];
    const bool bShown = i < nShown;
    for (QWidget* pControl : std::initializer_list<QWidget*>{row.pCheck, row.pFirst, row.pSwap, row.pSecond}) {
      pControl->setVisible(bShown);
    }
    if (!bShown) {
      continue;
    }
    const auto& pair = m_settings.m_aSensorPairs[static_cast<std::size_t>(i)];
    row.pCheck->setChecked(pair.m_bEnabled);
    row.pFirst->setText(
        QString::fromStdString(pFrame != nullptr ? pFrame->GetSpy().GetColumnName(pair.m_sFirstColumn, 0) : ""));
    row.pSecond->setText(
        QString::fromStdString(pFrame != nullptr ? pFrame->GetSpy().GetColumnName(pair.m_sSecondColumn, 0) : ""));
  }
  m_pHide->setChecked(m_settings.m_bHideOriginalColumns);
  // The text has six significant figures and Exchange reads before it writes, so a typed
  // 12.3456789 turns into 12.3457 at the next click.
  m_pOffset->setText(QString::fromStdString(utilities::FormatSignificantValue(m_settings.m_fOptimalOffsetInDegrees, 6)));
  m_pSectors->SelectItemData(m_settings.m_iSectors);
}

// Takes the method from m_settings but the state of each row from its check box, so the two must
// agree when this is called; callers run UpdateData first.
void CDlgReviseCombineAnemometers::UpdateState() {
  const bool bOffset = m_settings.m_iCombinationMethod == CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION;
  const bool bSectors = m_settings.m_iCombinationMethod == CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pOffsetLabel, m_pOffset, m_pOffsetUnit}) {
    pControl->setVisible(bOffset);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pRegressionLabel, m_pSectors, m_pSectorsLabel}) {
    pControl->setVisible(bSectors);
  }
  const SMethod& method = MethodOf(m_settings.m_iCombinationMethod);
  m_pFirstHeading->setText(method.szFirstHeading);
  m_pSecondHeading->setText(method.szSecondHeading);
  for (int i = 0; i < ShownRows(); ++i) {
    const SPairRow& row = m_rows[static_cast<std::size_t>(i)];
    const bool bChecked = row.pCheck->isChecked();
    for (QWidget* pControl : std::initializer_list<QWidget*>{row.pFirst, row.pSwap, row.pSecond}) {
      // The check box itself is not in this list: it stays usable so that a pair can be switched
      // on again.
      pControl->setEnabled(bChecked);
    }
  }
  m_pStatusText->clear();
  m_pStatusIcon->setVisible(false);
  // any_of is false for an empty list, so OK needs at least one pair and that pair enabled.
  m_pOK->setEnabled(std::any_of(m_settings.m_aSensorPairs.begin(), m_settings.m_aSensorPairs.end(),
                                [](const auto& pair) { return pair.m_bEnabled; }));
}

// Reading comes first, since writing first would overwrite what the user has just clicked or
// typed.
void CDlgReviseCombineAnemometers::Exchange() {
  UpdateData(true);
  UpdateData(false);
  UpdateState();
}

// Swapping a pair (A, B) in m_settings gives (B, A); Exchange then keeps the other edits and puts
// the new names on the labels. An index outside the pairs does nothing.
void CDlgReviseCombineAnemometers::SwapPair(int nPair) {
  if (nPair < 0 || nPair >= static_cast<int>(m_settings.m_aSensorPairs.size())) {
    return;
  }
  auto& pair = m_settings.m_aSensorPairs[static_cast<std::size_t>(nPair)];
  std::swap(pair.m_sFirstColumn, pair.m_sSecondColumn);
  Exchange();
}

void CDlgReviseCombineAnemometers::ExportSettings() {
  // Brings in an offset or sector choice that no click has yet moved into m_settings, so the file
  // matches what is on screen.
  UpdateData(true);
  ExportXmlSettings(*this, kCombineAnemometersFile, m_settings);
}

void CDlgReviseCombineAnemometers::ImportSettings() {
  std::optional<CModSettingsCombineAnemometers> loaded =
      ImportXmlSettings<CModSettingsCombineAnemometers>(*this, kCombineAnemometersFile);
  if (!loaded) {
    return;
  }
  // The check works on the loaded copy, so when it fails m_settings and the controls stay as they
  // were. The message is shown only if the application provides prompts.
  if (!loaded->RemoveInvalidPairs(GetFrame())) {
    if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox({this, "Those settings cannot be applied to this dataset.", {},
                                platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
    }
    return;
  }
  // The session step belongs to this dialog and not to the file, so it is carried over before the
  // file's settings replace the whole object.
  loaded->m_iSessionStep = m_settings.m_iSessionStep;
  m_settings = *loaded;
  // Written without a read first, since a read would put the old control values over the imported
  // ones. The file's dataset ID does not last: the next UpdateData(true) replaces it with the
  // dialog's own.
  UpdateData(false);
  UpdateState();
}

}  // namespace ui
