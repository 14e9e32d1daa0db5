#include "ui/flags/page_flag_icing_events.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/status/popup_status.h"
#include "widgets/subdialogs/settings_subdialog.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/icing_events_helper.h"

namespace ui {
namespace {

constexpr int kIconSize = 16;

}  // namespace

CPageFlagIcingEvents::CPageFlagIcingEvents(aeolyx_engine_lib::CWorkbook& workbook, CIcingEventsHelper& helper,
                                           int nTemplateID)
    : CSmartPropertyPage(nTemplateID), m_workbook(workbook), m_helper(helper) {}

CPageFlagIcingEvents::~CPageFlagIcingEvents() = default;

std::string CPageFlagIcingEvents::GetObservedTemperatureLabel() const {
  return GetColumnLabel(m_helper.m_settingsObserved.m_kTemperatureColumn);
}

std::string CPageFlagIcingEvents::GetReferenceTemperatureLabel() const {
  return GetColumnLabel(m_helper.m_settingsReference.m_kTemperatureColumn);
}

std::string CPageFlagIcingEvents::GetColumnLabel(const aeolyx_engine_lib::TriKey& key) const {
  const aeolyx_engine_lib::CDataColumn* pColumn = m_workbook.GetDataColumn(key);
  return pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
}

cdxCRotBevelLine* MakeIcingTitle(QWidget* pParent, int nID, const char* text) {
  auto* pTitle = new cdxCRotBevelLine(pParent);
  SetControlID(*pTitle, nID);
  pTitle->setText(QString::fromUtf8(text));
  return pTitle;
}

void CPageFlagIcingEvents::AddMessageRow(QBoxLayout& layout) {
  auto* pRow = new QHBoxLayout;
  m_pMessageIcon = new QLabel(this);
  SetControlID(*m_pMessageIcon, IDC_ICING_MESSAGE_ICON);
  m_pMessageText = new QLabel(this);
  SetControlID(*m_pMessageText, IDC_ICING_MESSAGE);
  m_pMessageText->setWordWrap(true);
  pRow->addWidget(m_pMessageIcon);
  pRow->addWidget(m_pMessageText, 1);
  layout.addLayout(pRow);
  m_pMessageIcon->hide();
  m_pMessageText->hide();
}

void CPageFlagIcingEvents::ShowMessage() {
  const QStyle::StandardPixmap icon =
      m_nSeverity == SEVERITY_ERROR ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
  m_pMessageIcon->setPixmap(QApplication::style()->standardIcon(icon).pixmap(kIconSize, kIconSize));
  m_pMessageText->setText(QString::fromStdString(m_sMessage));
  const bool bShow = m_nSeverity != SEVERITY_NONE && !m_sMessage.empty();
  m_pMessageIcon->setVisible(bShow);
  m_pMessageText->setVisible(bShow);
}

void CPageFlagIcingEvents::ReadNumberField(QLineEdit& field, float& value) {
  // A blank field would read as 0 and an unparsable one as not-a-number;
  // the detection must see neither.
  const std::string text = field.text().toStdString();
  // A number shown and left untouched is the one stored (kept_numbers.h).
  const auto parsed = static_cast<float>(
      ReadKeptNumberOr(field, [](const QString& typed) { return static_cast<double>(EditTextToFloat(typed)); }));
  const bool bNumber = utilities::HasDigit(text) && parsed == parsed;
  if (bNumber) {
    value = parsed;
  }
  field.setProperty(kInvalidEntryProperty, !bNumber);
  field.setStyleSheet(bNumber ? QString() : QStringLiteral("QLineEdit { background: #FFDCDC; }"));
}

CIcingFlagControls::CIcingFlagControls(QWidget* pPage, int nFlagButtonID, const char* flagButtonText)
    : m_pFormationFlag(new CComboBoxOfFlags(pPage)),
      m_pApplyPresence(new QCheckBox(QStringLiteral("Apply"), pPage)),
      m_pPresenceFlag(new CComboBoxOfFlags(pPage)),
      m_pColumns(new CCheckboxListOfColumns(pPage)),
      m_pSelectAll(MakeSelectAllBox(pPage, IDC_ICING_SELECT_ALL)),
      m_pFlag(MakeButton(pPage, nFlagButtonID, flagButtonText)),
      m_pResults(new CGridFormattedData(pPage)),
      m_pTitle(MakeIcingTitle(pPage, 5130, "Flag settings")),
      m_pApply(MakeFlagDialogLabel(pPage, 2928, "Apply")),
      m_pDuringFormation(MakeFlagDialogLabel(pPage, 4292, "during ice formation")),
      m_pDuringPresence(MakeFlagDialogLabel(pPage, 4294, "during ice presence")),
      m_pTo(MakeFlagDialogLabel(pPage, 2516, "to")),
      m_pResultsTitle(MakeIcingTitle(pPage, 5126, "Flag presence")) {
  SetControlID(*m_pFormationFlag, IDC_ICING_FORMATION_FLAG);
  SetControlID(*m_pApplyPresence, IDC_ICING_APPLY_PRESENCE);
  SetControlID(*m_pPresenceFlag, IDC_ICING_PRESENCE_FLAG);
  SetControlID(*m_pColumns, IDC_ICING_COLUMNS);
  SetControlID(*m_pResults, IDC_ICING_FLAG_RESULTS_GRID);
  m_pColumns->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_pColumns->setMinimumHeight(90);
  const QString flagTip = QStringLiteral("This module assumes ice remains present until T > 1\u00b0C");
  for (QWidget* pControl : {static_cast<QWidget*>(m_pApplyPresence), static_cast<QWidget*>(m_pPresenceFlag),
                            static_cast<QWidget*>(m_pDuringPresence)}) {
    pControl->setToolTip(flagTip);
  }
  const QString resultsTip = QStringLiteral(
      "This table shows the number of time steps flagged by the specified flags in the specified data columns");
  m_pResultsTitle->setToolTip(resultsTip);
  m_pResults->setToolTip(resultsTip);
}

void CIcingFlagControls::AddTo(QBoxLayout& layout) {
  layout.addWidget(m_pTitle);
  auto* pFlags = new QGridLayout;
  pFlags->addWidget(m_pApply, 0, 0);
  pFlags->addWidget(m_pFormationFlag, 0, 1);
  pFlags->addWidget(m_pDuringFormation, 0, 2);
  pFlags->addWidget(m_pApplyPresence, 1, 0);
  pFlags->addWidget(m_pPresenceFlag, 1, 1);
  pFlags->addWidget(m_pDuringPresence, 1, 2);
  pFlags->addWidget(m_pTo, 2, 0, Qt::AlignTop);
  pFlags->addWidget(m_pColumns, 2, 1, 1, 2);
  pFlags->addWidget(m_pSelectAll, 3, 1, 1, 2);
  pFlags->setColumnStretch(1, 1);
  layout.addLayout(pFlags);
  layout.addWidget(m_pFlag);
  layout.addWidget(m_pResultsTitle);
  layout.addWidget(m_pResults, 1);
}

void CIcingFlagControls::Fill(const aeolyx_engine_lib::CWorkbook& workbook,
                              const aeolyx_engine_lib::CDataFrame* pFrame) {
  if (pFrame == nullptr) {
    m_pFormationFlag->FillFromFlags({});
    m_pPresenceFlag->FillFromFlags({});
    m_pColumns->SetColumns(workbook, {}, false);
    return;
  }
  const std::vector<aeolyx_engine_lib::CFlag>& flags = pFrame->GetFlagManager().GetFlagList();
  m_pFormationFlag->FillFromFlags(flags);
  m_pPresenceFlag->FillFromFlags(flags);
  const aeolyx_engine_lib::CColumnExpression means =
      MakeMeansExpression(pFrame->GetDatasetID(), aeolyx_engine_lib::EMeasurementType::NA);
  m_pColumns->FillFromWorkbook(workbook, means, false);
  m_pColumns->UncheckAll();
}

void CIcingFlagControls::Read(aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings) const {
  settings.m_idIceFormationFlag = m_pFormationFlag->GetSelectedFlagID();
  settings.m_idIcePresenceFlag = m_pPresenceFlag->GetSelectedFlagID();
  settings.m_bApplyIcePresenceFlag = m_pApplyPresence->isChecked();
  settings.m_akColumnsToFlag = m_pColumns->GetCheckedColumnKeys();
}

void CIcingFlagControls::Load(const aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings, bool bTicks) {
  m_pFormationFlag->SelectFlagID(settings.m_idIceFormationFlag);
  m_pPresenceFlag->SelectFlagID(settings.m_idIcePresenceFlag);
  m_pApplyPresence->setChecked(settings.m_bApplyIcePresenceFlag);
  if (bTicks) {
    m_pColumns->CheckColumnKeys(settings.m_akColumnsToFlag, true);
  }
}

void CIcingFlagControls::UpdateResults(const aeolyx_engine_lib::CDataFrame* pFrame,
                                       const aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings) {
  if (pFrame != nullptr) {
    m_flaggedRecords.GenerateForColumnIDs(
        *pFrame, aeolyx_engine_lib::CDataFrameQuery(pFrame).GetColumnIDsOfKeys(settings.m_akColumnsToFlag),
        settings.GetFlagIDs());
  }
  CGridFormatterFlaggedRecords formatter(m_flaggedRecords);
  m_pResults->DisplayFormatter(formatter, false);
  m_pResults->FitShownColumns(formatter);
}

void CIcingFlagControls::UpdateControls(bool bUsable, bool bPresence, bool bCanFlag) {
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTitle, m_pApply, m_pFormationFlag, m_pDuringFormation,
                                                           m_pApplyPresence, m_pTo, m_pColumns, m_pSelectAll,
                                                           m_pResultsTitle, m_pResults}) {
    pControl->setEnabled(bUsable);
  }
  m_pPresenceFlag->setEnabled(bUsable && bPresence);
  m_pDuringPresence->setEnabled(bUsable && bPresence);
  m_pFlag->setEnabled(bCanFlag);
  m_pResults->setVisible(bUsable);
  ShowOverallCheckState(*m_pSelectAll, *m_pColumns);
}

void CIcingFlagControls::SetVisible(bool bVisible) {
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTitle, m_pApply, m_pFormationFlag, m_pDuringFormation,
                                                           m_pApplyPresence, m_pPresenceFlag, m_pDuringPresence, m_pTo,
                                                           m_pColumns, m_pSelectAll, m_pFlag, m_pResultsTitle,
                                                           m_pResults}) {
    pControl->setVisible(bVisible);
  }
}

void CIcingFlagControls::ToggleAll() { ToggleAllEnabledItems(*m_pColumns); }

CPageFlagIcingDetection::CPageFlagIcingDetection(aeolyx_engine_lib::CWorkbook& workbook, CIcingEventsHelper& helper,
                                                 int nTemplateID, int nFlagButtonID, const char* flagButtonText)
    : CPageFlagIcingEvents(workbook, helper, nTemplateID), m_flags(this, nFlagButtonID, flagButtonText) {}

void CPageFlagIcingDetection::UpdateFlagResultsGrid() { m_flags.UpdateResults(FindFrame(), GetSettings()); }

void CPageFlagIcingDetection::OnSettingChanged(bool bDetection) {
  if (m_bUpdating) {
    return;
  }
  const platform::CWaitCursor wait;
  UpdateData(true);
  if (bDetection) {
    UpdateDetectionGrids();
  } else {
    UpdateFlagResultsGrid();
  }
  UpdateControls();
}

void CPageFlagIcingDetection::OnFlagDataset() {
  const platform::CWaitCursor wait;
  if (IsEmptyKey(GetRequiredKey())) {
    return;
  }
  ApplyIcingSessionStep(m_workbook, GetSettings());
  UpdateFlagResultsGrid();
  UpdateControls();
}

std::shared_ptr<CDlgPopUpStatus> CPageFlagIcingDetection::MakeStatusPopUp() {
  return CDlgPopUpStatus::Create(this, std::string(), false, 0);
}

void CPageFlagIcingDetection::ConnectFlagControls() {
  for (CComboBoxOfFlags* pCombo : {m_flags.m_pFormationFlag, m_flags.m_pPresenceFlag}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(false); });
  }
  connect(m_flags.m_pApplyPresence, &QCheckBox::clicked, this, [this] { OnSettingChanged(false); });
  connect(m_flags.m_pColumns, &QListWidget::itemChanged, this, [this] { OnSettingChanged(false); });
  connect(m_flags.m_pSelectAll, &QCheckBox::clicked, this, [this] {
    m_flags.ToggleAll();
    OnSettingChanged(false);
  });
  connect(m_flags.m_pFlag, &QPushButton::clicked, this, [this] { OnFlagDataset(); });
}

bool IsEmptyKey(const aeolyx_engine_lib::TriKey& key) {
  return key.m_sDatasetID.empty() && key.m_sRevisionID.empty() && key.m_sColumnID.empty();
}

void ApplyIcingSessionStep(aeolyx_engine_lib::CWorkbook& workbook,
                           const aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings) {
  aeolyx_engine_lib::CModSettingsFlagIcingEvents step = settings;
  step.m_iSessionStep = aeolyx_engine_lib::kSessionStepReplaceLast;
  aeolyx_engine_lib::CWorkbookChanger changer(workbook);
  changer.ModifyDataset(step, {});
}

}  // namespace ui
