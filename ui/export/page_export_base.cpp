/*
 * Keeps an export page's controls, its settings, the check of those settings and the file preview
 * in step. A change saves the controls into m_settings, refreshes the enabled states and the
 * dialog's status, loads the settings back and exports a preview. That preview is a real export
 * into a temporary folder, and a failure there becomes a check error that the dialog shows.
 * m_bUpdating silences the change handlers while code ticks or fills a list. A page marked with
 * m_bDatasetChanged reloads when it is next activated, before its controls and preview are
 * refreshed.
 */
#include "ui/export/page_export_base.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/export/export_selection_check.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/files.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/status/popup_status.h"
#include "ui/export/dlg_file_export.h"
#include "ui/export/export_page_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::EMeasurementType;

// The preview's pop-up updates at most this often.
constexpr std::uint64_t kPopUpIntervalMs = 50;

// The column of the type and subtype nearest to the frame's greatest
// measurement height; null when the frame has none.
const CDataColumn* FindColumnNearestTop(const aeolyx_engine_lib::CDataFrame& frame, std::int32_t type,
                                        std::int32_t subtype) {
  // The top is taken over the columns of every type, not just the wanted one. With a column of
  // another type at 100 m and matching ones at 60 m and 98 m, the distances are 40 and 2, so the
  // 98 m column is returned.
  float top = 0.0f;
  for (const CDataColumn* column : frame.GetColumns()) {
    top = std::max(top, column->GetHeightInMetres());
  }
  const CDataColumn* nearest = nullptr;
  for (const CDataColumn* column : frame.GetColumns()) {
    // The strict comparison keeps the first column found when two are equally near.
    if (column->GetType() == type && column->GetSubtype() == subtype &&
        (nearest == nullptr ||
         std::abs(column->GetHeightInMetres() - top) < std::abs(nearest->GetHeightInMetres() - top))) {
      nearest = column;
    }
  }
  return nearest;
}

}  // namespace

CPageExportBase::CPageExportBase(aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::EExportKind kind,
                                 int nTemplateID, CDlgFileExport& dialog)
    : CSmartPropertyPage(nTemplateID),
      m_workbook(workbook),
      m_dialog(dialog),
      m_pIncludeLabel(MakeExportLabel(this, kIncludeLabelID, "Include")),
      m_pFlagList(MakeExportControl<CCheckboxListOfFlags>(this, kFlagListID)),
      m_pSelectAllFlags(MakeExportControl<QCheckBox>(this, kSelectAllFlagsID)),
      m_pPreviewDivider(MakeExportControl<cdxCRotBevelLine>(this, kPreviewDividerID)),
      m_pPreview(MakeExportControl<QPlainTextEdit>(this, kPreviewID)),
      m_pOptionsLayout(new QGridLayout) {
  m_settings.m_eFormat = kind;
  m_pSelectAllFlags->setText(QStringLiteral("Select all"));
  m_pSelectAllFlags->setTristate(true);
  m_pPreviewDivider->setText(QStringLiteral("File preview"));
  m_pPreview->setReadOnly(true);
  m_pPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_pPreview->setMinimumHeight(80);
  m_pIncludeLabel->setToolTip(QStringLiteral("Excluded data points will appear in the export file as missing data points"));

  // The page's own options on the left, the flags on the right, the
  // preview below filling the page to 4 pixels from its right and 2 from
  // its bottom.
  auto* pFlags = new QVBoxLayout;
  pFlags->addWidget(m_pIncludeLabel);
  pFlags->addWidget(m_pFlagList, 1);
  pFlags->addWidget(m_pSelectAllFlags);
  auto* pTop = new QHBoxLayout;
  pTop->addLayout(m_pOptionsLayout, 3);
  pTop->addLayout(pFlags, 1);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(6, 6, 4, 2);
  pLayout->addLayout(pTop, 3);
  pLayout->addWidget(m_pPreviewDivider);
  pLayout->addWidget(m_pPreview, 2);

  // Qt sends itemChanged for ticks set by code too, item by item; without the test a refill of the
  // list could run a preview export for one flag after another.
  connect(m_pFlagList, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdating) {
      OnSettingsChanged();
    }
  });
  // setCheckState does not send clicked, so ShowOverallCheckState can set the box without toggling
  // the list.
  connect(m_pSelectAllFlags, &QCheckBox::clicked, this, [this] { OnSelectAllFlags(); });
  // In a constructor this call reaches the base's version even when a page overrides it. The
  // dialog must already be able to answer GetDatasetID here.
  ResetFromDataset();
}

CPageExportBase::~CPageExportBase() = default;

aeolyx_engine_lib::CDataset* CPageExportBase::GetCurrentDataset() const {
  return m_workbook.GetDataset(m_dialog.GetDatasetID());
}

aeolyx_engine_lib::CDataFrame* CPageExportBase::GetCurrentFrame() const {
  aeolyx_engine_lib::CDataset* pDataset = GetCurrentDataset();
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

std::optional<std::int32_t> CPageExportBase::GetDatasetTimeZone() const {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  return pFrame != nullptr ? pFrame->GetReferenceDate().m_oiUTCOffsetMinutes : std::nullopt;
}

bool CPageExportBase::IsResetFromOtherDataset() const { return m_strResetDatasetID != m_dialog.GetDatasetID(); }

bool CPageExportBase::SettingsListColumns() const {
  return m_settings.m_oakColumnsToExport.has_value() && !m_settings.m_oakColumnsToExport->empty();
}

bool CPageExportBase::OnInitDialog() {
  CSmartPropertyPage::OnInitDialog();
  // Has to run before m_bInitialising is cleared: that state lets FillFlagList fill the list
  // whatever m_bDatasetChanged says.
  FillFlagList();
  m_bInitialising = false;
  // A page first shown after the dialog's dataset changed still holds the
  // settings of the dataset it was made on: its activation reloads it.
  m_bDatasetChanged = IsResetFromOtherDataset();
  return true;
}

void CPageExportBase::FillFlagList() {
  if (ExportsSeveralDatasets() && m_bInitialising) {
    m_bUpdating = true;
    m_pFlagList->SetFlagsOfWorkbook(m_workbook, true);
    m_bUpdating = false;
    return;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  if (pFrame == nullptr || !(m_bInitialising || m_bDatasetChanged)) {
    return;
  }
  const std::vector<CDataColumn*> columns = pFrame->GetColumns();
  const std::vector<const CDataColumn*> readOnly(columns.begin(), columns.end());
  const aeolyx_engine_lib::CFlagManager& manager = pFrame->GetFlagManager();
  m_bUpdating = true;
  m_pFlagList->SetFlags(manager.GetFlagsByIDs(manager.GetFlagIDsInColumns(readOnly, false)),
                        CCheckboxListOfFlags::kUnflaggedData);
  m_bUpdating = false;
}

bool CPageExportBase::OnSetActive() {
  CSmartPropertyPage::OnSetActive();
  CheckSettings();
  // m_bDatasetChanged must still be true during the reload, because FillFlagList refills the list
  // of an initialised page only then. It is cleared afterwards here as well, for pages whose
  // reload does nothing.
  if (m_bDatasetChanged) {
    ReloadForDataset();
  }
  m_bDatasetChanged = false;
  UpdateControls();
  m_dialog.EnableDatasetList(!ExportsSeveralDatasets());
  UpdatePreview();
  return true;
}

void CPageExportBase::CheckSettings() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  // Without a frame the result of the last check stands.
  if (pFrame == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  // The check reports a period outside the data without a flag; an export
  // of it would hold no data, so the page takes it as an error.
  if (aeolyx_engine_lib::CheckExportSelection(*pFrame, m_settings, m_bCheckError, m_bCheckWarning,
                                              m_strCheckMessage) ==
      aeolyx_engine_lib::kExportSelectionDateRangeDoesNotFit) {
    m_bCheckError = true;
  }
}

void CPageExportBase::SaveControls() {
  m_settings.m_asDatasetIDs = {m_dialog.GetDatasetID()};
  // With no flags listed both sets are emptied, so IDs saved from an earlier fill do not stay in
  // the settings.
  if (m_pFlagList->count() > 0) {
    m_settings.m_setIncludedFlagIDs = m_pFlagList->GetCheckedFlagIDs();
    m_settings.m_setExcludedFlagIDs = m_pFlagList->GetUncheckedFlagIDs();
  } else {
    m_settings.m_setIncludedFlagIDs.clear();
    m_settings.m_setExcludedFlagIDs.clear();
  }
}

void CPageExportBase::LoadControls() {}

void CPageExportBase::UpdateControls() {
  // An export without a column would hold no data: held back, and said why.
  if (!HasCheckError() && !HasColumnsToExport()) {
    SetCheckError(GetNoColumnsReason());
  }
  m_pFlagList->setEnabled(true);
  ShowOverallCheckState(*m_pSelectAllFlags, *m_pFlagList);
  m_pSelectAllFlags->setEnabled(true);
  m_pPreview->setEnabled(!m_bCheckError);
  m_dialog.ShowCheckResult(m_strCheckMessage, m_bCheckError, m_bCheckWarning);
  // The dataset list follows the active page, which need not be this one; with no active page it
  // is enabled.
  const CPageExportBase* pActive = m_dialog.GetActiveExportPage();
  m_dialog.EnableDatasetList(pActive == nullptr || !pActive->ExportsSeveralDatasets());
}

void CPageExportBase::ResetFromDataset() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  // Nothing is recorded without a frame, so IsResetFromOtherDataset goes on comparing with the
  // dataset of the last completed reset.
  if (pFrame == nullptr) {
    return;
  }
  m_strResetDatasetID = m_dialog.GetDatasetID();
  m_settings.m_asDatasetIDs = {m_dialog.GetDatasetID()};
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const CDataColumn* column : pFrame->GetColumns()) {
    keys.push_back(column->GetTriKey());
  }
  m_settings.m_oakColumnsToExport = std::move(keys);
  if (const CDataColumn* speed = FindColumnNearestTop(*pFrame, aeolyx_engine_lib::ToCode(EMeasurementType::HWS), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN))) {
    m_settings.m_kSpdColumn = speed->GetTriKey();
  }
  if (const CDataColumn* direction = FindColumnNearestTop(*pFrame, aeolyx_engine_lib::ToCode(EMeasurementType::WD), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN))) {
    m_settings.m_kDirColumn = direction->GetTriKey();
  }
  m_drDatasetPeriod = pFrame->GetDateRange();
}

void CPageExportBase::OnSettingsChanged() {
  if (m_bUpdating) {
    return;
  }
  SaveControls();
  UpdateControls();
  LoadControls();
  UpdatePreview();
}

void CPageExportBase::FinishReload() {
  FillFlagList();
  m_bDatasetChanged = false;
  // The settings must reach the controls first: OnSettingsChanged begins by saving the controls,
  // and would otherwise overwrite the new dataset's settings with what the controls still show
  // from the old one.
  LoadControls();
  OnSettingsChanged();
  update();
}

void CPageExportBase::ApplyChange(bool bAutoPreview, bool& bPreviewPending) {
  SaveControls();
  UpdateControls();
  bPreviewPending = true;
  if (bAutoPreview) {
    UpdatePreview();
  } else {
    SetPreviewText({});
  }
  // Repeated because the preview can add a check error, and an UpdatePreview override can clear
  // the pending mark, after the first call.
  UpdateControls();
}

// The click has already moved the three-state box on by itself, but the decision is taken from the
// list, and UpdateControls then sets the box from the list again.
void CPageExportBase::OnSelectAllFlags() { ToggleAllItems(*m_pFlagList); }

void CPageExportBase::FillColumnsOfDataset(CCheckboxListOfColumns& list) {
  m_bUpdating = true;
  std::vector<aeolyx_engine_lib::TriKey> keys;
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame()) {
    for (const CDataColumn* column : pFrame->GetColumns()) {
      keys.push_back(column->GetTriKey());
    }
  }
  list.SetColumns(m_workbook, keys, false);
  list.CheckAllEnabled();
  m_bUpdating = false;
}

void CPageExportBase::ToggleAllItems(CCommonCheckListBox& list) {
  m_bUpdating = true;
  // With 3 of 5 enabled items ticked, the first click ticks all 5 and the next one clears them.
  if (list.AreAllEnabledChecked()) {
    list.UncheckAll();
  } else {
    list.CheckAllEnabled();
  }
  // Cleared before the call below, as OnSettingsChanged returns at once while it is set.
  m_bUpdating = false;
  OnSettingsChanged();
}

void CPageExportBase::ShowOverallCheckState(QCheckBox& box, const CCommonCheckListBox& list) {
  // The list's codes are not Qt's: here 1 is checked and 2 partial, while Qt::CheckState has 1 for
  // partial and 2 for checked, so a plain cast would swap them.
  const int nState = list.GetOverallCheckState();
  box.setCheckState(nState == 1 ? Qt::Checked : nState == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CPageExportBase::UpdatePreview() { RunPreview(); }

void CPageExportBase::SetCheckError(const std::string& message) {
  // Replaces whatever message was there; a caller that wants an earlier reason to stand tests
  // HasCheckError first.
  m_bCheckError = true;
  m_strCheckMessage = message;
}

void CPageExportBase::RefuseWithoutSensors(const std::string& speedID, const std::string& directionID) {
  // The writer would fail only after the file was asked for.
  if (HasCheckError()) {
    return;
  }
  // When both sensors are missing, the message names the speed.
  if (speedID.empty()) {
    SetCheckError("This format needs a wind speed sensor; this dataset has none");
  } else if (directionID.empty()) {
    SetCheckError("This format needs a wind direction sensor; this dataset has none");
  }
}

void CPageExportBase::RefuseWithoutLocation(const std::string& datasetID) {
  if (HasCheckError()) {
    return;
  }
  const aeolyx_engine_lib::CDataset* pDataset = m_workbook.GetDataset(datasetID);
  // A missing dataset or frame raises no error here; only a frame whose location is not known
  // does.
  if (pDataset != nullptr && pDataset->m_pDataFrame != nullptr &&
      !pDataset->m_pDataFrame->GetMetadata().m_location.IsKnown()) {
    SetCheckError("This format needs the site's location; this dataset's location is not known (give it in "
                  "Configure Dataset)");
  }
}

void CPageExportBase::RunPreview(bool bEvenWithCheckError) {
  const platform::CWaitCursor wait;
  // Emptied before the tests below, so an early return leaves no text from older settings.
  SetPreviewText({});
  if (m_bCheckError && !bEvenWithCheckError) {
    return;
  }
  // A folder made for this preview alone, readable by this user only: no
  // other user can put a file or a link under the preview's name first.
  const file_functions::CTemporaryFolder folder("aeolyte_preview_");
  // Without a folder there is nowhere to write, and the preview stays empty with no check error.
  // The folder object has to live until WritePreview has read the file back.
  if (folder.GetPath().empty()) {
    return;
  }
  // The status window lives as long as this preview: kept, it stayed on
  // screen behind the dialog and took its keys. The next preview over the
  // page gets the same window back, hidden and as new.
  WritePreview(folder.GetPath() + GetPreviewFileName(),
               CDlgPopUpStatus::Create(this, std::string(), false, kPopUpIntervalMs));
}

void CPageExportBase::WritePreview(const std::string& path,
                                   const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  // The exporter gets its target through the settings. The temporary path stays there after the
  // preview, so an export to the user's own file must set its name first.
  m_settings.m_sFileName = path;
  ++m_nPreviewCount;
  aeolyx_engine_lib::CWorkbookExporter exporter(m_workbook, m_settings);
  exporter.SetCallbackReceiver(receiver);
  if (exporter.ExportToTextFile(true, m_pPreviewResults) != aeolyx_engine_lib::kExportSucceeded) {
    SetPreviewText({});
    // The export would fail the same way: held back, saying why, unless
    // the check gave a reason first.
    if (!m_bCheckError) {
      SetCheckError(receiver != nullptr && receiver->HasExceptions()
                        ? GetExceptionSentence(receiver->GetFirstException())
                        : std::string("The file could not be made from these settings"));
      m_pPreview->setEnabled(false);
      m_dialog.ShowCheckResult(m_strCheckMessage, m_bCheckError, m_bCheckWarning);
    }
    return;
  }
  std::ifstream file(platform::NativePath(path), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // Closed before the deletion, since Windows does not delete a file that is still held open like
  // this.
  file.close();
  platform::DeleteFile(path);
  SetPreviewText(text.str());
}

void CPageExportBase::SetPreviewText(const std::string& text) {
  // The bytes are kept undecoded for GetPreviewText; the control gets the decoded text. The byte
  // E9 (hex), for example, is é in ISO-8859-1 but invalid UTF-8 when a plain ASCII letter follows
  // it.
  m_strPreviewText = text;
  const auto size = static_cast<qsizetype>(text.size());
  m_pPreview->setPlainText(WritesLatin1() ? QString::fromLatin1(text.data(), size) : QString::fromUtf8(text.data(), size));
}

}  // namespace ui
