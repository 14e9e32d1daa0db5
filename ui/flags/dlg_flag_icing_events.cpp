#include "ui/flags/dlg_flag_icing_events.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/foundation/texts/assign_if_different.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "platform/wait_cursor.h"
#include "ui/common/combos/combo_box_of_datasets.h"
#include "ui/common/control_ids.h"
#include "ui/common/dialogs/embedded_property_sheet.h"
#include "ui/common/status/window_layout.h"
#include "ui/flags/page_flag_icing_events_adjusted.h"
#include "ui/flags/page_flag_icing_events_observed.h"
#include "ui/flags/page_flag_icing_events_reference.h"

namespace ui {
namespace {

// The gap at the window's edges and between the Dataset row's parts.
constexpr int kIcingMargin = 4;

}  // namespace

CDlgFlagIcingEvents::CDlgFlagIcingEvents(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CDlgRevise(&workbook, IDD_FLAG_ICING_EVENTS, pParent),
      m_sSessionTag(utilities::CreateGUIDText()),
      m_helper(workbook, pParent),
      m_pSheet(new CEmbeddedPropertySheet(this)),
      m_pPageObserved(new CPageFlagIcingEventsObservedData(workbook, m_helper)),
      m_pPageReference(new CPageFlagIcingEventsReferenceData(workbook, m_helper)),
      m_pPageAdjusted(new CPageFlagIcingEventsAdjustedReferenceData(workbook, m_helper)) {
  setWindowTitle(QStringLiteral("Flag Icing Events"));
  // Every revision the window adds carries the session's tag.
  utilities::AssignIfDifferent(m_helper.m_settingsObserved.m_sSessionTag, m_sSessionTag);
  utilities::AssignIfDifferent(m_helper.m_settingsReference.m_sSessionTag, m_sSessionTag);
  m_pSheet->AddPage(m_pPageObserved);
  m_pSheet->AddPage(m_pPageReference);
  m_pSheet->AddPage(m_pPageAdjusted);
  m_pSheet->m_strPageSection = kTabSection;
  m_pSheet->m_strPageEntry = kTabEntry;
  // The window places its controls itself (RepositionControls); the rows
  // only make them.
  {
    QVBoxLayout rows;
    AddDatasetRow(rows);
    AddReviseButtons(rows);
  }
  m_pDatasetLabel->setText(QStringLiteral("Observed dataset"));
  m_pHelp = FindControlAs<QPushButton>(*this, IDHELP);
  resize(DialogUnitsToPixels(0, 0, 520, 400).size());
}

QSize CDlgFlagIcingEvents::minimumSizeHint() const {
  const QSize sheet = m_pSheet->minimumSizeHint();
  const int nTop = kIcingMargin + m_pComboDatasets->sizeHint().height() + kIcingMargin;
  const int nButtons = 3 * m_pHelp->sizeHint().width() + 5 + 3 * kIcingMargin;
  return {std::max(sheet.width() + kIcingMargin, nButtons),
          nTop + sheet.height() + kIcingMargin + m_pHelp->sizeHint().height() + kIcingMargin};
}

void CDlgFlagIcingEvents::resizeEvent(QResizeEvent* pEvent) {
  CDlgRevise::resizeEvent(pEvent);
  RepositionControls();
}

void CDlgFlagIcingEvents::RepositionControls() {
  const QSize label = m_pDatasetLabel->sizeHint();
  const QSize combo = m_pComboDatasets->sizeHint();
  const int nRow = std::max(label.height(), combo.height());
  m_pDatasetLabel->setGeometry(kIcingMargin, kIcingMargin + (nRow - label.height()) / 2, label.width(),
                               label.height());
  const int nComboLeft = kIcingMargin + label.width() + kIcingMargin;
  m_pComboDatasets->setGeometry(nComboLeft, kIcingMargin + (nRow - combo.height()) / 2,
                                std::max(combo.width(), width() / 3), combo.height());
  // Help at the left; OK at the right with Cancel beside it, both as wide
  // as Help.
  const QSize button = m_pHelp->sizeHint();
  const int nButtonTop = height() - kIcingMargin - button.height();
  m_pHelp->setGeometry(kIcingMargin, nButtonTop, button.width(), button.height());
  const int nOKLeft = width() - kIcingMargin - button.width();
  m_pOK->setGeometry(nOKLeft, nButtonTop, button.width(), button.height());
  m_pCancel->setGeometry(nOKLeft - 5 - button.width(), nButtonTop, button.width(), button.height());
  const int nSheetTop = m_pComboDatasets->geometry().bottom() + 1;
  m_pSheet->setGeometry(0, nSheetTop, std::max(0, width() - kIcingMargin),
                        std::max(0, nButtonTop - kIcingMargin - nSheetTop));
}

// The sheet owns the pages.
CDlgFlagIcingEvents::~CDlgFlagIcingEvents() = default;

bool CDlgFlagIcingEvents::OnInitDialog() {
  const platform::CWaitCursor wait;
  CDlgRevise::OnInitDialog();
  m_pComboDatasets->SelectDatasetID(m_helper.m_settingsObserved.m_idDataset);
  m_strDatasetID = m_pComboDatasets->GetSelectedDatasetID();
  m_pSheet->InitSheet();
  setMinimumSize(minimumSizeHint());
  RefreshForDataset();
  return false;
}

void CDlgFlagIcingEvents::RefreshForDataset() {
  const platform::CWaitCursor wait;
  const std::string datasetID = m_pComboDatasets->GetSelectedDatasetID();
  // A loaded observed page carries its choices over to the new dataset;
  // otherwise the dataset's defaults hold until the page is shown.
  if (m_pPageObserved->IsLoaded()) {
    m_helper.m_settingsObserved.m_idDataset = datasetID;
  } else {
    m_helper.SetObservedDataset(datasetID);
  }
  for (int nPage = 0; nPage < m_pSheet->GetPageCount(); ++nPage) {
    static_cast<CPageFlagIcingEvents*>(m_pSheet->GetPage(nPage))->UpdatePage();
  }
}

void UndoIcingSession(aeolyx_engine_lib::CWorkbook& workbook, const std::string& sessionTag) {
  aeolyx_engine_lib::CWorkbookChanger changer(workbook);
  for (const std::string& datasetID : workbook.GetDatasetIDs(false)) {
    const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(datasetID);
    const auto& revisions = pDataset->m_revisionStack.m_aRevisions;
    if (pDataset->m_revisionStack.IsTopRevisionTagged(sessionTag) &&
        revisions.back().m_iSettingsKind == aeolyx_engine_lib::MOD_KIND_FLAG_ICING_EVENTS) {
      changer.UndoLastRevision(datasetID);
    }
  }
}

}  // namespace ui
