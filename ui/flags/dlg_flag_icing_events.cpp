/*
 * Builds the icing window around three pages that work on one shared helper, and ties the window's
 * revisions together with a session tag. The constructor puts the tag into the observed and
 * reference settings, and initialisation then selects the dataset, starts the sheet and refreshes
 * the pages. A change of dataset takes the same refresh path. The two free functions find the
 * revisions again by tag and kind: the first guards Escape and closing while flagging is applied,
 * the second undoes that flagging.
 */
#include "ui/flags/dlg_flag_icing_events.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/foundation/texts/assign_if_different.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/status/window_layout.h"
#include "ui/flags/flag_window_escape.h"
#include "ui/flags/flag_window_layout.h"
#include "ui/flags/page_flag_icing_events_adjusted.h"
#include "ui/flags/page_flag_icing_events_observed.h"
#include "ui/flags/page_flag_icing_events_reference.h"

namespace ui {

// Members are built in the order of declaration, so the helper exists before the pages that are
// handed it.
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
  // Both settings get the same tag, so a flagging made from either of them is recognised as part
  // of this session.
  utilities::AssignIfDifferent(m_helper.m_settingsReference.m_sSessionTag, m_sSessionTag);
  m_pSheet->AddPage(m_pPageObserved);
  m_pSheet->AddPage(m_pPageReference);
  m_pSheet->AddPage(m_pPageAdjusted);
  // The section and entry are set here because InitSheet runs later, from OnInitDialog.
  m_pSheet->m_strPageSection = kTabSection;
  m_pSheet->m_strPageEntry = kTabEntry;
  // The window places its controls itself; the rows only make them.
  {
    // This layout lives only for the block. Destroying a layout does not delete the widgets it
    // arranged, so the controls remain for the flag layout below.
    QVBoxLayout rows;
    AddDatasetRow(rows);
    AddReviseButtons(rows);
  }
  m_pDatasetLabel->setText(QStringLiteral("Observed dataset"));
  // The window has no warning row: the pages say what they need.
  m_pScroller = &LayOutFlagWindow(*this, {m_pDatasetLabel, m_pComboDatasets, m_pSheet,
                                          FindControlAs<QPushButton>(*this, IDHELP), m_pOK, m_pCancel});
  resize(DialogUnitsToPixels(0, 0, 520, 400).size());
  KeepAppliedFlaggingFromEscapeAndClose(*this, *m_pCancel, [this] {
    // All datasets are checked, not just the selected one, because the reference or a previously
    // selected dataset may carry the flagging.
    const std::vector<std::string> datasetIDs = m_pWorkbook->GetDatasetIDs(false);
    return std::any_of(datasetIDs.begin(), datasetIDs.end(), [this](const std::string& datasetID) {
      return IsIcingSessionOnTop(*m_pWorkbook, datasetID, m_sSessionTag);
    });
  });
}

// The sheet owns the pages.
CDlgFlagIcingEvents::~CDlgFlagIcingEvents() = default;

bool CDlgFlagIcingEvents::OnInitDialog() {
  const platform::CWaitCursor wait;
  CDlgRevise::OnInitDialog();
  m_pComboDatasets->SelectDatasetID(m_helper.m_settingsObserved.m_idDataset);
  // Read back from the combo, so the member holds what is really selected even if the remembered
  // dataset was not.
  m_strDatasetID = m_pComboDatasets->GetSelectedDatasetID();
  m_pSheet->InitSheet();
  SetDesignMinimumSize(*this, GetLeastSizeUnscrolled(*this, *m_pScroller));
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
    // The cast relies on the constructor adding nothing but icing pages; a page of another type in
    // this sheet would break it.
    static_cast<CPageFlagIcingEvents*>(m_pSheet->GetPage(nPage))->UpdatePage();
  }
}

// An unknown dataset gives false. The tag is tested before back() is reached, since back() must
// not be called on an empty list of revisions.
bool IsIcingSessionOnTop(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID,
                         const std::string& sessionTag) {
  const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(datasetID);
  return pDataset != nullptr && pDataset->m_revisionStack.IsTopRevisionTagged(sessionTag) &&
         pDataset->m_revisionStack.m_aRevisions.back().m_iSettingsKind ==
             aeolyx_engine_lib::MOD_KIND_FLAG_ICING_EVENTS;
}

// Takes back at most one revision per dataset and looks only at the top. A session revision with
// another one above it stays, since undoing would remove the wrong one. One changer spans the
// whole loop.
void UndoIcingSession(aeolyx_engine_lib::CWorkbook& workbook, const std::string& sessionTag) {
  aeolyx_engine_lib::CWorkbookChanger changer(workbook);
  for (const std::string& datasetID : workbook.GetDatasetIDs(false)) {
    if (IsIcingSessionOnTop(workbook, datasetID, sessionTag)) {
      changer.UndoLastRevision(datasetID);
    }
  }
}

}  // namespace ui
