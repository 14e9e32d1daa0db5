#include "ui/flags/page_flag_power_curve_validity_flagging.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <set>
#include <string>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/page_grids.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/registered_messages.h"
#include "widgets/status/popup_status.h"
#include "widgets/status/text_progress_ctrl.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/power_curve_validity_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;

const char* const kFlagLabels[] = {"when temperature is out of range", "when air density is out of range",
                                   "when turbulence is out of range",  "when wind shear is out of range",
                                   "when wind veer is out of range",   "when inflow angle is out of range"};

}  // namespace

std::vector<SNamedSegmentChain> MakeFlagPresenceRows(const aeolyx_engine_lib::CDataFrame& frame,
                                                     const CModSettingsFlagPowerCurveValidity& settings,
                                                     const aeolyx_engine_lib::CVizadivaPowerCurveValidity& unit) {
  std::vector<SNamedSegmentChain> rows;
  SNamedSegmentChain all{"All", aeolyx_engine_lib::CSegmentChain(frame)};
  for (const auto& result : unit.m_aVariableResults) {
    const std::string flagID = settings.GetFlagID(result.m_eVariable);
    const aeolyx_engine_lib::CSegmentChain& outside = result.m_Overall.m_ErroneousChain;
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&flagID](const SNamedSegmentChain& each) { return each.m_strName == flagID; });
    if (row == rows.end()) {
      rows.push_back({flagID, outside});
    } else {
      row->m_chain.Or(outside);
    }
    all.m_chain.Or(outside);
  }
  rows.push_back(all);
  return rows;
}

CPageFlagPowerCurveValidityFlagging::CPageFlagPowerCurveValidityFlagging(aeolyx_engine_lib::CWorkbook& workbook,
                                                                         CPowerCurveValidityHelper& helper,
                                                                         CDlgFlagPowerCurveValidity& parent)
    : CPageFlagPowerCurveValidity(workbook, helper, IDD_PCV_FLAGGING, parent), ISluggish(this) {
  setWindowTitle("Flagging");
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(MakeFlagDialogLabel(this, 4812, "Hub height speed column:"), 0, 0);
  m_pHubSpeed = MakeFlagDialogLabel(this, IDC_PCV_HUB_SPEED, "");
  pLayout->addWidget(m_pHubSpeed, 0, 1);
  pLayout->addWidget(MakeFlagDialogLabel(this, 4308, "Flag hub height speed with:"), 1, 0, 1, 2);
  for (std::size_t n = 0; n < m_apFlags.size(); ++n) {
    m_apFlags[n] = new CComboBoxOfFlags(this);
    SetControlID(*m_apFlags[n], kPcvFlagCombos[n]);
    m_apFlagLabels[n] = MakeFlagDialogLabel(this, kPcvFlagLabels[n], kFlagLabels[n]);
    const int nRow = static_cast<int>(n) + 2;
    pLayout->addWidget(m_apFlags[n], nRow, 0);
    pLayout->addWidget(m_apFlagLabels[n], nRow, 1);
    connect(m_apFlags[n], QOverload<int>::of(&QComboBox::activated), this, [this] { OnFlagSelChange(); });
  }
  m_pPreviewLine = MakeFlagDialogLabel(this, IDC_PCV_PREVIEW_LINE, "Flag application preview");
  pLayout->addWidget(m_pPreviewLine, 8, 0, 1, 2);
  m_pPreview = new CGridSegmentChains(this);
  SetControlID(*m_pPreview, IDC_PCV_PREVIEW);
  m_pPreview->m_strCornerHeading = "Flag";
  m_pPreview->m_strColumnHeading = "Time Steps to be Flagged";
  m_pPreview->setMinimumHeight(140);
  pLayout->addWidget(m_pPreview, 9, 0, 1, 2);
  m_pProgress = new CTextProgressCtrl(this);
  SetControlID(*m_pProgress, IDC_PCV_PROGRESS);
  m_pProgress->SetRange(0, 100);
  m_pProgress->hide();
  pLayout->addWidget(m_pProgress, 10, 0, 1, 2);
  m_pNoteIcon = MakeFlagDialogLabel(this, IDC_PCV_FLAGGING_NOTE_ICON, "");
  m_pNoteIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  m_pNote = MakeFlagDialogLabel(this, IDC_PCV_FLAGGING_NOTE,
                                "The total number of time steps flagged may not equate to the sum of the values "
                                "above, since multiple flags can apply to a single time step.");
  m_pNote->setWordWrap(true);
  pLayout->addWidget(m_pNoteIcon, 11, 0, Qt::AlignRight | Qt::AlignTop);
  pLayout->addWidget(m_pNote, 11, 1);
  pLayout->setRowStretch(9, 1);
  pLayout->setColumnStretch(1, 1);
}

CPageFlagPowerCurveValidityFlagging::~CPageFlagPowerCurveValidityFlagging() { Cancel(); }

bool CPageFlagPowerCurveValidityFlagging::OnInitDialog() {
  CPageFlagPowerCurveValidity::OnInitDialog();
  m_pPreview->CreateGrid();
  m_bInitialised = true;
  FillFlagCombos();
  RefreshResults();
  UpdateData(false);
  UpdateControls();
  return true;
}

bool CPageFlagPowerCurveValidityFlagging::OnSetActive() {
  UpdatePage();
  return CPageFlagPowerCurveValidity::OnSetActive();
}

bool CPageFlagPowerCurveValidityFlagging::OnKillActive() {
  Cancel();
  UpdateData(true);
  return CPageFlagPowerCurveValidity::OnKillActive();
}

void CPageFlagPowerCurveValidityFlagging::UpdatePage() {
  if (!m_bInitialised) {
    return;
  }
  FillFlagCombos();
  UpdateData(false);
  RefreshResults();
  UpdateControls();
}

void CPageFlagPowerCurveValidityFlagging::UpdateData(bool bSave) {
  if (!m_bInitialised) {
    return;
  }
  const CModSettingsFlagPowerCurveValidity& settings = m_helper.GetSettings();
  if (!bSave) {
    for (std::size_t n = 0; n < m_apFlags.size(); ++n) {
      const auto entry = settings.m_mapDefinitions.find(static_cast<std::int32_t>(n));
      const std::string wanted = entry != settings.m_mapDefinitions.end() ? entry->second.m_idFlag : std::string();
      std::string offered = wanted;
      for (int i = 0; i < m_apFlags[n]->count(); ++i) {
        const std::string text = m_apFlags[n]->itemText(i).toStdString();
        if (utilities::AreEqualIgnoringCase(text, wanted)) {
          offered = text;
        }
      }
      m_apFlags[n]->SelectFlagID(offered);
    }
    return;
  }
  CModSettingsFlagPowerCurveValidity edited = settings;
  // The computation under way reads the settings it was started with.
  Cancel();
  for (std::size_t n = 0; n < m_apFlags.size(); ++n) {
    const auto entry = edited.m_mapDefinitions.find(static_cast<std::int32_t>(n));
    if (entry != edited.m_mapDefinitions.end()) {
      entry->second.m_idFlag = m_apFlags[n]->GetSelectedFlagID();
    }
  }
  const std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(this, "", false, 50);
  m_helper.SetCallbackReceiver(pPopUp);
  m_helper.SetSettings(edited);
}

void CPageFlagPowerCurveValidityFlagging::FillFlagCombos() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  const std::set<std::string> ids =
      pFrame != nullptr ? pFrame->GetFlagManager().GetFlagIDs(false, false) : std::set<std::string>{};
  for (CComboBoxOfFlags* pCombo : m_apFlags) {
    pCombo->FillFromFlagIDs(ids);
  }
}

void CPageFlagPowerCurveValidityFlagging::RefreshResults() {
  // Only the page shown computes, and never beside another page's run: the
  // runs share the frame's cache of calculated validity columns. A page
  // shown later refreshes itself.
  if (!isVisible()) {
    return;
  }
  m_parentDlg.CancelComputations();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame != nullptr) {
    const aeolyx_engine_lib::CFilterCriteria filter(*pFrame);
    if (!IsRunning() && !m_vizadiva.m_aVariableResults.empty() &&
        m_vizadiva.IsUpToDate(*pFrame, m_helper.GetSettings(), filter)) {
      FillFlagPresenceGrid();
      return;
    }
  }
  Cancel();
  const std::unique_ptr<aeolyx_engine_lib::CFilterCriteria> pFilter =
      pFrame != nullptr ? std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*pFrame) : nullptr;
  TakeRunCopies(pFilter.get());
  ++m_nComputations;
  Start();
}

unsigned CPageFlagPowerCurveValidityFlagging::RunSluggishTask(
    std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) {
  return RunUnit(spReceiver);
}

void CPageFlagPowerCurveValidityFlagging::OnSluggishStart() {
  m_pProgress->SetWindowText("Analyzing data...");
  m_pProgress->SetPos(0);
  UpdateControls();
  update();
}

bool CPageFlagPowerCurveValidityFlagging::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  if (pMessage == nullptr) {
    return CPageFlagPowerCurveValidity::event(pEvent);
  }
  const int message = pMessage->GetMessage();
  if (message == UWM_SLUGGISH_STATUS_UPDATE) {
    m_pProgress->SetWindowText(PopStatusText());
    UpdateControls();
  } else if (message == UWM_SLUGGISH_PROCESS_UPDATE) {
    m_pProgress->SetPos(static_cast<int>(pMessage->GetLParam()));
    UpdateControls();
  } else if (message == UWM_SLUGGISH_PROCESS_COMPLETE) {
    if (const std::optional<unsigned> result = TakeResult(); result && *result == kUnitComputed) {
      FillFlagPresenceGrid();
    }
  } else {
    return CPageFlagPowerCurveValidity::event(pEvent);
  }
  update();
  return true;
}

void CPageFlagPowerCurveValidityFlagging::FillFlagPresenceGrid() {
  UpdateControls();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  m_pPreview->Fill(pFrame != nullptr ? MakeFlagPresenceRows(*pFrame, m_helper.GetSettings(), m_vizadiva)
                                     : std::vector<SNamedSegmentChain>{});
}

void CPageFlagPowerCurveValidityFlagging::UpdateControls() {
  const bool bRunning = IsRunning();
  m_pProgress->setVisible(bRunning);
  const CModSettingsFlagPowerCurveValidity& settings = m_helper.GetSettings();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame != nullptr) {
    const aeolyx_engine_lib::CDataColumn* pSpeed = pFrame->FindColumnByID(settings.m_idHubHeightSpeedColumn);
    m_pHubSpeed->setText(pSpeed != nullptr ? QString::fromStdString(pSpeed->GetLabel(true)) : QString());
  } else {
    m_pHubSpeed->setText(QString::fromStdString(settings.m_idHubHeightSpeedColumn));
  }
  for (std::size_t n = 0; n < m_apFlags.size(); ++n) {
    const auto entry = settings.m_mapDefinitions.find(static_cast<std::int32_t>(n));
    const bool bConsidered = entry != settings.m_mapDefinitions.end() && entry->second.IsConsidered();
    m_apFlags[n]->setEnabled(bConsidered);
    m_apFlagLabels[n]->setEnabled(bConsidered);
  }
  m_pPreviewLine->setVisible(!bRunning);
  m_pPreview->setVisible(!bRunning);
  const bool bSeveralFlags = settings.GetFlagIDs().size() >= 2;
  m_pNoteIcon->setVisible(bSeveralFlags);
  m_pNote->setVisible(bSeveralFlags);
  platform::PostWindowMessage(window(), WMU_PCV_CHECK_SETTINGS);
}

void CPageFlagPowerCurveValidityFlagging::OnFlagSelChange() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  RefreshResults();
  UpdateControls();
}

}  // namespace ui
