/*
 * Runs the export page for .aeolyx files, where the user ticks datasets, chooses which metadata to
 * retain and may resample to a coarser or custom time step. Settings and controls mirror each
 * other: LoadControls copies m_settings to the widgets, SaveControls copies them back, and
 * UpdateControls derives enabled and visible states from both. User edits pass through
 * OnSettingsChanged, which saves before it updates. m_bSuppressChanges keeps changes made by the
 * code itself from starting that cycle.
 */
#include "ui/export/page_export_aeolyx.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>

#include <cmath>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/time_choices.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/smart_edit.h"
#include "ui/export/export_page_controls.h"

namespace ui {
namespace {

// Upper limit for the typed step, roughly 694 days; as whole minutes it fits easily in the 32-bit
// setting.
constexpr double kMaxCustomStepMinutes = 1000000.0;

}  // namespace

CPageExportAeolyx::CPageExportAeolyx(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::AEOLYX, kTemplateID, dialog),
      m_pDatasets(MakeExportControl<CCheckboxListOfDatasets>(this, kDatasetListID)),
      m_pSelectAllDatasets(MakeExportControl<QCheckBox>(this, kSelectAllDatasetsID)),
      m_pRetainHistory(MakeExportControl<QCheckBox>(this, kRetainHistoryID)),
      m_pRetainReviewerEvents(MakeExportControl<QCheckBox>(this, kRetainReviewerEventsID)),
      m_pRetainFlagRules(MakeExportControl<QCheckBox>(this, kRetainFlagRulesID)),
      m_pResample(MakeExportControl<QCheckBox>(this, kResampleID)),
      m_pTimeStep(MakeExportControl<CComboBoxOfTimeSteps>(this, kTimeStepID)),
      m_pCustomStep(MakeExportControl<CSmartEdit>(this, kCustomStepID)),
      m_pMinutes(MakeExportLabel(this, 3760, "minutes")) {
  setWindowTitle(QStringLiteral("Aeolyte"));
  QGridLayout& grid = GetOptionsLayout();
  QLabel* pNote =
      MakeExportLabel(this, 5330, "This writes one or more datasets to a .aeolyx file, possibly with some metadata removed.");
  pNote->setWordWrap(true);
  grid.addWidget(pNote, 0, 0, 1, 2);
  grid.addWidget(m_pDatasets, 1, 0, 6, 1);
  m_pSelectAllDatasets->setText(QStringLiteral("Select all"));
  m_pSelectAllDatasets->setTristate(true);
  grid.addWidget(m_pSelectAllDatasets, 7, 0);
  m_pRetainHistory->setText(QStringLiteral("Retain dataset history"));
  m_pRetainReviewerEvents->setText(QStringLiteral("Retain reviewer events"));
  m_pRetainFlagRules->setText(QStringLiteral("Retain flag rules"));
  m_pResample->setText(QStringLiteral("Resample exported datasets to"));
  grid.addWidget(m_pRetainHistory, 1, 1);
  grid.addWidget(m_pRetainReviewerEvents, 2, 1);
  grid.addWidget(m_pRetainFlagRules, 3, 1);
  grid.addWidget(m_pResample, 4, 1);
  auto* pStep = new QHBoxLayout;
  pStep->addWidget(m_pTimeStep);
  pStep->addWidget(m_pCustomStep);
  pStep->addWidget(m_pMinutes);
  pStep->addStretch(1);
  grid.addLayout(pStep, 5, 1);
  grid.setRowStretch(6, 1);
  grid.setColumnStretch(0, 1);
  grid.setColumnStretch(1, 1);
  SetNumberField(*m_pCustomStep, QStringLiteral("Custom time step"), 1.0, kMaxCustomStepMinutes);
  // Set before the change handler is attached below, so this first text can't trigger a save.
  m_pCustomStep->setText(QString::number(m_nCustomTimeStepMinutes));
  // A binary file has nothing to preview, and the flags are kept whole.
  for (QWidget* pHidden : std::initializer_list<QWidget*>{m_pIncludeLabel, m_pFlagList, m_pSelectAllFlags,
                                                          m_pPreviewDivider, m_pPreview}) {
    pHidden->hide();
  }
  const auto changed = [this] { OnSettingsChanged(); };
  for (QCheckBox* pBox : {m_pRetainHistory, m_pRetainReviewerEvents, m_pRetainFlagRules, m_pResample}) {
    // QCheckBox::clicked fires for user clicks but not for setChecked, so LoadControls can set
    // these boxes without a signal. The list's itemChanged has no such distinction and relies on
    // m_bSuppressChanges.
    connect(pBox, &QCheckBox::clicked, this, changed);
  }
  connect(m_pTimeStep, QOverload<int>::of(&QComboBox::activated), this, changed);
  m_pCustomStep->SetChangeHandler(changed);
  connect(m_pDatasets, &QListWidget::itemChanged, this, changed);
  connect(m_pSelectAllDatasets, &QCheckBox::clicked, this, [this] {
    // Ticking the rows one by one would emit itemChanged for each and save a half-changed list;
    // holding the flag gives one save at the end. The direction comes from the list, not from the
    // box's own state, which a click has already moved on.
    m_bSuppressChanges = true;
    if (m_pDatasets->AreAllEnabledChecked()) {
      m_pDatasets->UncheckAll();
    } else {
      m_pDatasets->CheckAllEnabled();
    }
    m_bSuppressChanges = false;
    OnSettingsChanged();
  });
}

CPageExportAeolyx::~CPageExportAeolyx() = default;

bool CPageExportAeolyx::OnInitDialog() {
  CPageExportBase::OnInitDialog();
  const platform::CWaitCursor wait;
  m_pDatasets->SetDatasets(m_workbook, m_workbook.GetDatasetIDs(false));
  m_pDatasets->CheckDatasets(m_workbook.GetDatasetIDs(true));
  // Must come before LoadControls, which ticks the list from m_settings and would otherwise
  // replace the ticks just made.
  m_settings.m_asDatasetIDs = m_pDatasets->GetCheckedDatasetIDs();
  m_pTimeStep->Fill(false, true);
  // One hour is the starting choice; LoadControls replaces it only if the settings hold a positive
  // step.
  m_pTimeStep->SelectTimeStep(aeolyx_engine_lib::kMicrosecondsPerHour);
  LoadControls();
  m_bSuppressChanges = false;
  UpdateControls();
  return true;
}

void CPageExportAeolyx::LoadControls() {
  CPageExportBase::LoadControls();
  m_bSuppressChanges = true;
  m_pRetainHistory->setChecked(m_settings.m_bRetainDocHistory);
  m_pRetainReviewerEvents->setChecked(m_settings.m_bRetainReviewerEvents);
  m_pRetainFlagRules->setChecked(m_settings.m_bRetainFlagRules);
  m_pResample->setChecked(m_settings.m_iExportTimeStepInMinutes > 0);
  // Widened to 64 bits before multiplying, since even 60 minutes is 3,600,000,000 microseconds,
  // too large for a signed 32-bit value. A step the list can't select becomes the custom entry,
  // with its minutes kept in m_nCustomTimeStepMinutes.
  if (m_settings.m_iExportTimeStepInMinutes > 0 &&
      !m_pTimeStep->SelectTimeStep(std::int64_t{m_settings.m_iExportTimeStepInMinutes} *
                                   aeolyx_engine_lib::kMicrosecondsPerMinute)) {
    m_nCustomTimeStepMinutes = m_settings.m_iExportTimeStepInMinutes;
    m_pTimeStep->SelectItemData(CComboBoxOfTimeSteps::kCustomItemData);
  }
  m_pCustomStep->SetTextImmediately(QString::number(m_nCustomTimeStepMinutes));
  if (m_pDatasets->count() > 0) {
    m_pDatasets->CheckDatasets(m_settings.m_asDatasetIDs);
  }
  m_bSuppressChanges = false;
}

void CPageExportAeolyx::SaveControls() {
  // Replaces the base's one dataset.
  CPageExportBase::SaveControls();
  m_settings.m_bRetainDocHistory = m_pRetainHistory->isChecked();
  m_settings.m_bRetainReviewerEvents = m_pRetainReviewerEvents->isChecked();
  m_settings.m_bRetainFlagRules = m_pRetainFlagRules->isChecked();
  // Read even when resampling is off, so a typed number isn't lost. Fractions round to whole
  // minutes, halves upward: 7.5 is stored as 8.
  m_nCustomTimeStepMinutes = static_cast<int>(std::lround(ReadNumberField(*m_pCustomStep, m_nCustomTimeStepMinutes)));
  if (!m_pResample->isChecked()) {
    // Any value not above zero means no resampling to LoadControls and UpdateControls.
    m_settings.m_iExportTimeStepInMinutes = -1;
  } else if (m_pTimeStep->IsCustomSelected()) {
    m_settings.m_iExportTimeStepInMinutes = m_nCustomTimeStepMinutes;
  } else {
    // The list works in microseconds and the setting in minutes, so one hour is stored as 60.
    m_settings.m_iExportTimeStepInMinutes =
        static_cast<std::int32_t>(m_pTimeStep->GetSelectedTimeStep() / aeolyx_engine_lib::kMicrosecondsPerMinute);
  }
  m_settings.m_asDatasetIDs = m_pDatasets->GetCheckedDatasetIDs();
  CheckSettings();
}

void CPageExportAeolyx::UpdateControls() {
  CPageExportBase::UpdateControls();
  ShowOverallCheckState(*m_pSelectAllDatasets, *m_pDatasets);
  m_pSelectAllDatasets->setEnabled(m_pDatasets->count() > 0);
  // Tests the saved setting rather than the check box, so SaveControls has to run first.
  m_pTimeStep->setEnabled(m_settings.m_iExportTimeStepInMinutes > 0);
  const bool bCustom = m_pTimeStep->IsCustomSelected();
  m_pCustomStep->setVisible(bCustom);
  m_pMinutes->setVisible(bCustom);
  m_pCustomStep->setEnabled(bCustom && m_settings.m_iExportTimeStepInMinutes > 0);
  // Each switch only where the current dataset has something to drop.
  const aeolyx_engine_lib::CDataset* pDataset = GetCurrentDataset();
  m_pRetainHistory->setEnabled(pDataset != nullptr && !pDataset->m_revisionStack.GetRevisionIDs().empty());
  m_pRetainReviewerEvents->setEnabled(pDataset != nullptr && !pDataset->m_esReviewerEvents.IsEmpty());
  m_pRetainFlagRules->setEnabled(pDataset != nullptr && !pDataset->m_flagRuleManager.m_aRules.empty());
  // Repeated after the base update, so the flag controls stay hidden whatever it did to them.
  m_pFlagList->hide();
  m_pSelectAllFlags->hide();
  m_bDatasetChanged = false;
}

void CPageExportAeolyx::OnSettingsChanged() {
  if (m_bSuppressChanges || m_bUpdating) {
    return;
  }
  SaveControls();
  UpdateControls();
}

void CPageExportAeolyx::ReloadForDataset() {
  ResetFromDataset();
  // The ticked datasets are taken from the list again after the reset, so that LoadControls below
  // puts back the user's selection.
  m_settings.m_asDatasetIDs = m_pDatasets->GetCheckedDatasetIDs();
  m_bDatasetChanged = true;
  if (!IsInitialised()) {
    return;
  }
  LoadControls();
  // Works only because LoadControls has cleared m_bSuppressChanges; the UpdateControls it leads to
  // then resets m_bDatasetChanged.
  OnSettingsChanged();
  update();
}

}  // namespace ui
