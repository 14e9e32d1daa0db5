/*
 * Turns the dataset's primary column settings into one combo row per column type, and turns the
 * user's picks back into settings. The dataset's metadata is the source for every display, while
 * edits go into a pending copy held by the dialog, which ApplyIfChanged either drops or applies
 * before the preview and control states are read again. Combo items carry only an index into the
 * list GetChoices returns, so filling, loading and storing must all ask the same settings for that
 * list. m_bLoading keeps programmatic selection from being taken for an edit.
 */
#include "ui/dataset/page_config_primary_columns.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "engine/analysis/statistics/base/primary_data_columns.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/column_metadata_tables.h"
#include "grids/grid_formatted_data.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CPrimaryColumnSettings;
using aeolyx_engine_lib::EPrimaryColumnOption;

// Target heights this close count as the same and store nothing.
bool AreSameHeights(float pending, float typed) {
  // The difference is relative to the pending height when both are nonzero: for 80 m, a typed
  // 80.005 gives about 0.00006 and counts as the same, while 80.01 gives about 0.000125 and is a
  // change.
  constexpr double kTolerance = 1e-4;
  if (pending != 0.0f && typed != 0.0f) {
    return std::fabs(static_cast<double>(pending) - typed) / std::fabs(static_cast<double>(pending)) <= kTolerance;
  }
  // At least one height is zero here, so the sum is simply the other one and the tolerance becomes
  // absolute: 0 against 0.00005 is the same, 0 against 0.1 is not. This branch also keeps a zero
  // pending height out of the division.
  return std::fabs(static_cast<double>(pending) + typed) <= kTolerance;
}

// Pairs each choice's text with its position in the list. That position becomes the combo's item
// data, which LoadControls matches with m_iCurrent and OnComboBoxListSelChange uses to find the
// setting again.
std::vector<std::pair<std::string, int>> ChoiceEntries(const CPrimaryColumnSettings::SChoices& choices) {
  std::vector<std::pair<std::string, int>> entries;
  for (std::size_t n = 0; n < choices.m_aChoices.size(); ++n) {
    entries.emplace_back(choices.m_aChoices[n].first, static_cast<int>(n));
  }
  return entries;
}

}  // namespace

CPageConfigPrimaryColumns::CPageConfigPrimaryColumns(CDlgConfigureDataset& dialog)
    : CPageConfig(dialog, kTemplateID),
      m_pComboList(new CComboBoxList(this)),
      m_pTargetHeightLabel(new QLabel(QStringLiteral("Target height (m)"), this)),
      m_pTargetHeight(new QLineEdit(this)),
      m_pGrid(new CGridFormattedData(this)),
      m_pPreview(std::make_unique<aeolyx_engine_lib::CVizadivaPrimaryDataColumns>()) {
  WriteToLogWithTimeStamp("Constructing primary columns tab");
  setWindowTitle(QStringLiteral("Primary Columns"));
  SetControlID(*m_pComboList, kComboListID);
  SetControlID(*m_pTargetHeightLabel, kTargetHeightLabelID);
  SetControlID(*m_pTargetHeight, kTargetHeightID);
  SetNumberField(*m_pTargetHeight, m_pTargetHeightLabel->text(), 0.0, 1e5);
  SetControlID(*m_pGrid, kPreviewID);
  m_pTargetHeight->setAlignment(Qt::AlignRight);
  // Routes selection changes in the rows to OnComboBoxListSelChange.
  m_pComboList->m_pCallback = this;
  auto* pHeading = new cdxCRotBevelLine(this);
  pHeading->setText(QStringLiteral("Primary data columns"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pHeading);
  pLayout->addWidget(m_pComboList, 3);
  auto* pHeight = new QHBoxLayout;
  pHeight->addWidget(m_pTargetHeightLabel);
  pHeight->addWidget(m_pTargetHeight);
  pHeight->addStretch();
  pLayout->addLayout(pHeight);
  pLayout->addWidget(new QLabel(QStringLiteral("Preview:"), this));
  pLayout->addWidget(m_pGrid, 2);
  auto* pNote = new QLabel(QStringLiteral("*This preview reflects the current properties of this dataset. Changes to "
                                          "the measurement heights or other properties could change the results."),
                           this);
  pNote->setWordWrap(true);
  pLayout->addWidget(pNote);
  WriteToLogWithTimeStamp("Finished constructing primary columns tab");
}

// Defined here because the header only forward-declares the preview class, and the unique_ptr
// needs the complete type to delete it.
CPageConfigPrimaryColumns::~CPageConfigPrimaryColumns() = default;

bool CPageConfigPrimaryColumns::OnInitDialog() {
  WriteToLogWithTimeStamp("Initializing primary columns tab");
  CPageConfig::OnInitDialog();
  // textEdited fires for the user's typing but not for setText, so loading the height does not
  // come back as an edit.
  connect(m_pTargetHeight, &QLineEdit::textEdited, this, [this] { OnTargetHeightChanged(); });
  ReactToDatasetSelection();
  WriteToLogWithTimeStamp("Finished initializing primary columns tab");
  return false;
}

void CPageConfigPrimaryColumns::ReactToDatasetSelection() {
  // The rows must exist before LoadControls can select their current choices.
  FillComboList();
  RefreshPreview();
  LoadControls();
  UpdateControlStates();
  NoteDatasetSelection();
}

void CPageConfigPrimaryColumns::ArrangeControls() {
  QRect place = m_pGrid->geometry();
  // QRect's right edge is the last pixel inside, so a page 400 wide gets the edge at 397 and keeps
  // two free pixels. The left edge stays, which means the grid changes its width and does not
  // move.
  place.setRight(width() - 3);
  m_pGrid->setGeometry(place);
}

void CPageConfigPrimaryColumns::FillComboList() {
  // The list is emptied before the check for a dataset, so no rows of an earlier one stay behind.
  m_pComboList->Reset();
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  const CPrimaryColumnSettings& settings = pFrame->GetMetadata().m_primaryColumnSettings;
  // Rows are added in the order of m_aSettings: row n belongs to m_aSettings[n]. LoadControls and
  // OnComboBoxListSelChange depend on this.
  for (const auto& setting : settings.m_aSettings) {
    const auto names =
        aeolyx_engine_lib::GetDefaultTypeNames(static_cast<aeolyx_engine_lib::EMeasurementType>(setting.m_iType));
    m_pComboList->AddRow(std::string(names.m_sName), ChoiceEntries(settings.GetChoices(*pFrame, setting.m_iType)));
  }
  for (int nRow = 0; nRow < m_pComboList->GetRowCount(); ++nRow) {
    CComboBoxOfIntegers* pCombo = m_pComboList->GetRowCombo(nRow);
    QPalette palette = pCombo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    pCombo->setPalette(palette);
  }
  m_pComboList->update();
}

void CPageConfigPrimaryColumns::LoadControls() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_bLoading = true;
  const CPrimaryColumnSettings& settings = pFrame->GetMetadata().m_primaryColumnSettings;
  m_pTargetHeight->setText(QString::number(settings.m_fTargetHeight));
  // Stops at the shorter of rows and settings, so a list that does not match the dataset's
  // settings is not read past its end.
  for (int nRow = 0; nRow < m_pComboList->GetRowCount() && static_cast<std::size_t>(nRow) < settings.m_aSettings.size();
       ++nRow) {
    const auto choices = settings.GetChoices(*pFrame, settings.m_aSettings[static_cast<std::size_t>(nRow)].m_iType);
    CComboBoxOfIntegers* pCombo = m_pComboList->GetRowCombo(nRow);
    const QSignalBlocker blocker(pCombo);
    pCombo->SelectItemData(static_cast<std::int64_t>(choices.m_iCurrent));
  }
  m_bLoading = false;
}

void CPageConfigPrimaryColumns::RefreshPreview() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  // Builds a new object for each refresh, which ends the life of the previous one; a reference
  // taken from GetPreview must not be kept across a refresh.
  m_pPreview = std::make_unique<aeolyx_engine_lib::CVizadivaPrimaryDataColumns>();
  m_pPreview->Generate(*pFrame);
  CGridFormatterPrimaryDataColumns formatter(*m_pPreview);
  m_pGrid->DisplayFormatter(formatter, true);
}

void CPageConfigPrimaryColumns::UpdateControlStates() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  bool bNearest = false;
  if (pFrame != nullptr) {
    for (const auto& setting : pFrame->GetMetadata().m_primaryColumnSettings.m_aSettings) {
      // One type with the nearest-height rule is enough to enable the target height. The rule is
      // read from the dataset and not from the pending copy, so a new choice shows here only after
      // it has been applied.
      bNearest = bNearest || setting.m_eOption == EPrimaryColumnOption::VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT;
    }
  }
  m_pTargetHeightLabel->setEnabled(bNearest);
  m_pTargetHeight->setEnabled(bNearest);
}

// The reference leads into the dialog's pending settings, which ApplyIfChanged may reset, so
// callers finish writing through it before they call that.
CPrimaryColumnSettings& CPageConfigPrimaryColumns::GetPendingSettings() {
  return PendingCopyOfFrame(m_dialog.GetSettings().m_pPrimaryColumnSettings,
                            &aeolyx_engine_lib::SDataFrameMetadata::m_primaryColumnSettings);
}

void CPageConfigPrimaryColumns::ApplyIfChanged() {
  // The frame's own settings again are no edit: they leave no revision.
  auto& pending = m_dialog.GetSettings().m_pPrimaryColumnSettings;
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  // Typing a height and then restoring the old one, for example, makes the pending copy equal to
  // the dataset's settings, and it is dropped before anything is applied.
  if (pending && pFrame != nullptr && *pending == pFrame->GetMetadata().m_primaryColumnSettings) {
    pending.reset();
  }
  ApplyPendingChanges();
  // The preview and the enabled states are both computed from the dataset, so they have to follow
  // the apply.
  RefreshPreview();
  UpdateControlStates();
}

void CPageConfigPrimaryColumns::OnComboBoxListSelChange(int /*nRow*/) {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (m_bLoading || pFrame == nullptr) {
    return;
  }
  // The row number is not used: all rows are read again and written to the pending copy.
  CPrimaryColumnSettings& pending = GetPendingSettings();
  const std::vector<int> chosen = m_pComboList->GetAllChoices();
  const CPrimaryColumnSettings& current = pFrame->GetMetadata().m_primaryColumnSettings;
  // Rows and settings are matched by position, so with unequal counts no choice is stored.
  if (chosen.size() == current.m_aSettings.size()) {
    for (std::size_t n = 0; n < chosen.size(); ++n) {
      // The indices are resolved against the dataset's settings, from which the combo entries were
      // built. If a row returns 2, the setting stored is the second member of m_aChoices[2]; a
      // negative or too large index leaves that type as it was.
      const auto choices = current.GetChoices(*pFrame, current.m_aSettings[n].m_iType);
      if (chosen[n] >= 0 && static_cast<std::size_t>(chosen[n]) < choices.m_aChoices.size()) {
        pending.SetSetting(choices.m_aChoices[static_cast<std::size_t>(chosen[n])].second);
      }
    }
  }
  ApplyIfChanged();
}

void CPageConfigPrimaryColumns::OnTargetHeightChanged() {
  if (m_bLoading || m_dialog.GetDataFrame() == nullptr) {
    return;
  }
  CPrimaryColumnSettings& pending = GetPendingSettings();
  const auto typed = static_cast<float>(utilities::StringToDouble(m_pTargetHeight->text().toStdString(), false, 0.0));
  // A height within the tolerance keeps the stored value exactly, so the comparison in
  // ApplyIfChanged can still find the settings equal.
  if (!AreSameHeights(pending.m_fTargetHeight, typed)) {
    pending.m_fTargetHeight = typed;
  }
  ApplyIfChanged();
  // Returns the focus to the field after the apply and refresh, so that typing can go on.
  m_pTargetHeight->setFocus();
}

}  // namespace ui
