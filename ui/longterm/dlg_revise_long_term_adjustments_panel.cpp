// The properties panel: loaded from the selected adjustment, and committed
// back through the adjustments' changer as soon as a control changes.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cmath>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "widgets/lists/list_ctrl_adjustments.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_reference_ltas.h"
#include "widgets/lists/list_ctrl_adjustments.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"

namespace ui {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CWorkbookChangerLTA;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::EReferenceOption;
using aeolyx_engine_lib::TriKey;

namespace {

// The order is that of the column combos: index 0 is speed, 1 direction, 2 temperature. LoadPanel
// and FillColumnOptions index by it and CommitPanel spells out the same order, so all three must
// change together.
constexpr EMeasurementType kTypes[3] = {EMeasurementType::HWS, EMeasurementType::WD, EMeasurementType::TMP};

// The offered comparison steps, in minutes.
constexpr int kFixedTimeSteps[] = {10,   30,   90,   60,   180,  240,  360,   480,   720,
                                   1440, 2880, 4320, 5760, 7200, 10080, 14400, 43200};

// Rounds to the nearest minute: 900'000'000 microseconds give 15, while a step of 29 seconds gives
// 0, which FillTimeStepOptions leaves out.
int WholeMinutes(std::int64_t microseconds) {
  return static_cast<int>(std::llround(static_cast<double>(microseconds) / 60'000'000.0));
}

// The column ID of the combo's choice; empty for "<primary>".
std::string ChosenColumnID(const CComboBoxOfColumns& combo) { return combo.GetSelectedColumnKey().m_sColumnID; }

// The key of the column the adjustment chose on the side; empty, for
// "<primary>", when it chose none or the column is gone.
TriKey ChosenColumnKey(const CLongTermAdjustment& adjustment, int nSide, const std::string& columnID) {
  const aeolyx_engine_lib::CDataFrame* pFrame = adjustment.GetDataFrame(nSide, CLongTermAdjustment::OWN_FRAME);
  const aeolyx_engine_lib::CDataColumn* pColumn =
      pFrame != nullptr && !columnID.empty() ? pFrame->FindColumnByID(columnID) : nullptr;
  return pColumn != nullptr ? pColumn->GetTriKey() : TriKey();
}

// From 1900 to 2200: no limit for a range without concurrent data.
CDateRange WideLimit(const CDateRange& zoneOf) {
  // The bounds take the UTC offset of the range passed in. Each is a count of seconds from 1970
  // times 10'000'000 ticks; the first is 25,567 days before it.
  const auto zone = zoneOf.GetStart().m_oiUTCOffsetMinutes;
  return CDateRange(aeolyx_engine_lib::SDateTime::FromTicks(-2'208'988'800LL * 10'000'000LL, zone),
                    aeolyx_engine_lib::SDateTime::FromTicks(7'258'118'400LL * 10'000'000LL, zone));
}

}  // namespace

void CDlgReviseLongTermAdjustments::LoadPanel() {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  // Setting the controls below emits their signals. The flag marks these as loading, since a
  // commit at this point would write a half-loaded panel back to the workbook.
  m_bLoadingPanel = true;
  m_pOnsite->SelectDatasetID(pAdjustment->GetTargetDatasetID());
  for (int i = 0; i < 3; ++i) {
    const std::int32_t type = aeolyx_engine_lib::ToCode(kTypes[i]);
    m_apOnsiteColumns[i]->SelectColumnKey(
        &m_workbook, ChosenColumnKey(*pAdjustment, CLongTermAdjustment::TARGET, pAdjustment->GetTargetColumnID(type)));
    m_apReferenceColumns[i]->SelectColumnKey(
        &m_workbook,
        ChosenColumnKey(*pAdjustment, CLongTermAdjustment::REFERENCE, pAdjustment->GetReferenceColumnID(type)));
  }
  m_pReference->SelectReference(pAdjustment->GetReferenceOption());
  m_pTimeStep->SelectItemData(pAdjustment->m_nTimeStepOfComparisonMinutes);
  m_pLimit->setChecked(pAdjustment->m_concurrentDataRestriction.IsSet());
  QDateTime first;
  QDateTime last;
  utilities::GetPickerDatesForRange(pAdjustment->m_concurrentDataRestriction.GetRange(), first, last);
  m_pLimitStart->setDateTime(first);
  m_pLimitEnd->setDateTime(last);
  const QString description = QString::fromStdString(pAdjustment->m_sDescription);
  // Setting the text would reset the cursor and the undo history, so it is left alone when equal.
  // This matters after OnDescriptionChanged, where the list is refilled and the panel can be
  // loaded again while the user is editing.
  if (m_pDescription->toPlainText() != description) {
    m_pDescription->setPlainText(description);
  }
  // Every method other than SCALING shows as the extension.
  m_pExtend->setChecked(pAdjustment->m_eMethod != CLongTermAdjustment::SCALING);
  m_pScaling->setChecked(pAdjustment->m_eMethod == CLongTermAdjustment::SCALING);
  m_bLoadingPanel = false;
}

// Writes all the controls, not just the one that changed, so the panel must have been loaded from
// the adjustment that is selected now. The setters' results are gathered into m_bPropertiesChanged
// for the handlers to read.
void CDlgReviseLongTermAdjustments::CommitPanel() {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  const std::int64_t id = pAdjustment->GetID();
  bool bFlagged = false;
  {
    CWorkbookChangerLTA changer(m_workbook);
    // The call stands left of the || on purpose: with bFlagged first, a setter would be skipped as
    // soon as an earlier one had returned true.
    bFlagged = changer.SetOnsiteDataset(id, m_pOnsite->GetSelectedDatasetID()) || bFlagged;
    bFlagged = changer.SetOnsiteColumnHWS(id, ChosenColumnID(*m_apOnsiteColumns[0])) || bFlagged;
    bFlagged = changer.SetOnsiteColumnWD(id, ChosenColumnID(*m_apOnsiteColumns[1])) || bFlagged;
    bFlagged = changer.SetOnsiteColumnTMP(id, ChosenColumnID(*m_apOnsiteColumns[2])) || bFlagged;
    // The result is not gathered, and neither are those of the date range, the description and the
    // method. Handlers for these controls therefore cannot go by m_bPropertiesChanged.
    changer.SetRestrictConcurrentDataToDateRange(id, m_pLimit->isChecked());
    // Without the limit the engine holds the restriction to the overlap
    // itself; the pickers' whole days would only move it.
    if (const CLongTermAdjustment* pNow = changer.FindAdjustment(id); pNow != nullptr && m_pLimit->isChecked()) {
      const CDateRange overlap = pNow->GetOverlapDateRange();
      // The overlap is asked for after the onsite setters, so it belongs to the dataset just
      // chosen. Without a valid overlap the wide range keeps the picked dates from being cut.
      const CDateRange limit = overlap.IsValid() ? overlap : WideLimit(pNow->m_concurrentDataRestriction.GetRange());
      changer.SetConcurrentDataRestrictionDateRange(
          id, utilities::MakeDateRangeFromPickers(m_pLimitStart->dateTime(), m_pLimitEnd->dateTime(), limit));
    }
    std::int64_t minutes = 0;
    // A combo without a choice leaves the stored step as it is.
    if (m_pTimeStep->GetSelectedItemData(minutes)) {
      bFlagged = changer.SetTimeStepOfComparisonInMinutes(id, static_cast<std::int32_t>(minutes)) || bFlagged;
    }
    changer.SetDescription(id, m_pDescription->toPlainText().toStdString());
    const aeolyx_engine_lib::CReferenceOption reference = m_pReference->GetSelectedReference();
    // Step and chosen flag are read after the panel's own step is stored and before the reference
    // changes, since SetReferenceOption may alter the step.
    const std::int32_t chosenStep = changer.FindAdjustment(id)->m_nTimeStepOfComparisonMinutes;
    const bool chosen = changer.FindAdjustment(id)->m_bTimeStepOfComparisonChosen;
    if (changer.SetReferenceOption(id, reference)) {
      bFlagged = true;
      // The engine keeps the user's step where the new reference allows it;
      // where it does not, the user is told rather than finding it changed.
      // A step derived for the earlier reference is derived again.
      const std::int32_t step = changer.FindAdjustment(id)->m_nTimeStepOfComparisonMinutes;
      // If the user chose 10 minutes and the new reference brings 60, the note names both. In the
      // other cases the text is empty, which also clears and hides a note left by an earlier
      // change.
      const QString note =
          !chosen || step == chosenStep
              ? QString()
              : QString("The new reference has a coarser step than %1 minutes: the time step of comparison is now "
                        "%2 minutes.")
                    .arg(chosenStep)
                    .arg(step);
      m_pTimeStepNote->setText(note);
      m_pTimeStepNote->setVisible(!note.isEmpty());
      m_nTimeStepNoteAdjustmentID = id;
    }
    // The reference columns are written only for a dataset reference, and after the reference
    // itself has been set.
    if (reference.m_eKind == EReferenceOption::DATASET) {
      bFlagged = changer.SetReferenceColumnHWS(id, ChosenColumnID(*m_apReferenceColumns[0])) || bFlagged;
      bFlagged = changer.SetReferenceColumnWD(id, ChosenColumnID(*m_apReferenceColumns[1])) || bFlagged;
      bFlagged = changer.SetReferenceColumnTMP(id, ChosenColumnID(*m_apReferenceColumns[2])) || bFlagged;
    }
    changer.SetDateRangeExtended(id, m_pScaling->isChecked() ? CLongTermAdjustment::SCALING
                                                             : CLongTermAdjustment::EXTENSION_BY_MCP);
  }
  // Overwritten by each commit, so it must be read straight after the call. The early return above
  // leaves the old value standing, which is why the handlers that read it check for a selection
  // first.
  m_bPropertiesChanged = bFlagged;
}

// Builds the entry that stands for no explicit choice. It carries no column key, so ChosenColumnID
// gives an empty ID for it; the label in brackets appears only when the adjustment yields a
// column.
CComboBoxOfColumns::CColumnOption CDlgReviseLongTermAdjustments::MakePrimaryColumnOption(int nSide, int nType) const {
  std::string text = "<primary>";
  if (const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment()) {
    if (const aeolyx_engine_lib::CDataColumn* pColumn =
            pAdjustment->GetColumn(nSide, CLongTermAdjustment::OWN_FRAME, nType)) {
      text += " (" + pColumn->GetLabel(false) + ")";
    }
  }
  return CComboBoxOfColumns::CColumnOption(0, text);
}

// The combos come as a reference to an array of exactly three, so one of another length does not
// compile. Each list starts with the primary entry and so is never empty, even with nothing
// selected.
void CDlgReviseLongTermAdjustments::FillColumnOptions(int nSide, CComboBoxOfColumns* const (&combos)[3]) {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  for (int i = 0; i < 3; ++i) {
    const std::int32_t type = aeolyx_engine_lib::ToCode(kTypes[i]);
    std::vector<CComboBoxOfColumns::CColumnOption> options{MakePrimaryColumnOption(nSide, type)};
    if (pAdjustment != nullptr) {
      for (const TriKey& key : pAdjustment->GetColumnKeysOfType(nSide, type)) {
        // Keys that the workbook cannot resolve to a column are left out.
        if (const aeolyx_engine_lib::CDataColumn* pColumn = m_workbook.GetDataColumn(key)) {
          CComboBoxOfColumns::CColumnOption option;
          option.SetColumnKey(key);
          option.m_strText = pColumn->GetLabel(false);
          options.push_back(option);
        }
      }
    }
    combos[i]->SetOptions(&m_workbook, options);
  }
}

void CDlgReviseLongTermAdjustments::FillOnsiteColumnOptions() {
  FillColumnOptions(CLongTermAdjustment::TARGET, m_apOnsiteColumns);
}

void CDlgReviseLongTermAdjustments::FillReferenceColumnOptions() {
  FillColumnOptions(CLongTermAdjustment::REFERENCE, m_apReferenceColumns);
}

// Collects the steps to offer; FillTimeStepCombo then puts them into the combo, so this has to run
// first. With nothing selected only the fixed steps are offered.
void CDlgReviseLongTermAdjustments::FillTimeStepOptions() {
  m_timeStepOptions = CTimeIntervalOptionSet();
  for (const int minutes : kFixedTimeSteps) {
    m_timeStepOptions.AddInterval(minutes);
  }
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  for (const int side : {CLongTermAdjustment::TARGET, CLongTermAdjustment::REFERENCE}) {
    // The steps of the two sides' own data are offered beside the fixed ones: a dataset recorded
    // every 15 minutes adds 15, which the fixed list lacks.
    if (const aeolyx_engine_lib::CDataFrame* pFrame = pAdjustment->GetDataFrame(side, CLongTermAdjustment::OWN_FRAME)) {
      if (const int minutes = WholeMinutes(pFrame->GetTimeStep()); minutes > 0) {
        m_timeStepOptions.AddInterval(minutes);
      }
    }
  }
  // A step read from a settings file may be none of these: it is offered
  // too, so that the panel shows it and a later commit keeps it.
  if (pAdjustment->m_nTimeStepOfComparisonMinutes > 0) {
    m_timeStepOptions.AddInterval(pAdjustment->m_nTimeStepOfComparisonMinutes);
  }
}

void CDlgReviseLongTermAdjustments::FillTimeStepCombo() {
  const QString remembered = m_pTimeStep->currentText();
  m_pTimeStep->clear();
  for (const CTimeIntervalOptionSet::CTimeIntervalOption& option : m_timeStepOptions.GetOptions()) {
    m_pTimeStep->AddItem(option.m_strText.toStdString(), option.m_nMinutes);
  }
  if (!remembered.isEmpty()) {
    // The choice is found again by its text. If it is no longer offered, findText gives -1 and the
    // combo is left without a choice until a step is selected.
    m_pTimeStep->setCurrentIndex(m_pTimeStep->findText(remembered));
  }
}

void CDlgReviseLongTermAdjustments::OnOnsiteChosen() {
  platform::CWaitCursor wait;
  if (!HasSelectedAdjustment()) {
    return;
  }
  CommitPanel();
  if (m_bPropertiesChanged) {
    // The columns offered belong to the onsite dataset, so they are filled again once the commit
    // has stored the new one.
    FillOnsiteColumnOptions();
    OnPropertiesChanged(true, true);
  }
  m_pOnsite->setFocus();
}

void CDlgReviseLongTermAdjustments::OnColumnChosen(QWidget* pCombo) {
  platform::CWaitCursor wait;
  if (!HasSelectedAdjustment()) {
    return;
  }
  CommitPanel();
  if (m_bPropertiesChanged) {
    // The option lists are refilled but the pages are not asked to reload; only a change of onsite
    // dataset and an import ask for that.
    OnPropertiesChanged(false, true);
  }
  pCombo->setFocus();
}

void CDlgReviseLongTermAdjustments::OnReferenceChosen() {
  platform::CWaitCursor wait;
  if (!HasSelectedAdjustment()) {
    return;
  }
  CommitPanel();
  // Refilled whether or not the commit flagged a change, so the column combos match the stored
  // reference in either case.
  FillReferenceColumnOptions();
  if (m_bPropertiesChanged) {
    OnPropertiesChanged(false, true);
  }
  m_pReference->setFocus();
}

void CDlgReviseLongTermAdjustments::OnTimeStepChosen() {
  platform::CWaitCursor wait;
  if (!HasSelectedAdjustment()) {
    return;
  }
  CommitPanel();
  if (m_bPropertiesChanged) {
    // A new step changes none of the choices on offer, so no refill is asked for.
    OnPropertiesChanged(false, false);
  }
  m_pTimeStep->setFocus();
}

void CDlgReviseLongTermAdjustments::OnLimitClicked() {
  platform::CWaitCursor wait;
  CommitPanel();
  UpdateControls();
  // Called without looking at m_bPropertiesChanged, because CommitPanel does not count the limit
  // in it.
  OnPropertiesChanged(false, true);
}

void CDlgReviseLongTermAdjustments::OnLimitDateChanged(QWidget* pPicker) {
  CommitPanel();
  // Unconditional for the same reason as in OnLimitClicked: a new date range does not set the
  // flag.
  OnPropertiesChanged(false, true);
  pPicker->setFocus();
}

void CDlgReviseLongTermAdjustments::OnDescriptionChanged() {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  const std::int64_t id = pAdjustment->GetID();
  CommitPanel();
  // Refilling selects the row again, which runs OnAdjustmentSelectionChanged and moves the focus
  // to the list. The next line brings it back so that the user can go on typing.
  FillAdjustmentList(id);
  m_pDescription->setFocus();
}

void CDlgReviseLongTermAdjustments::OnCorrelationUseClicked() {
  platform::CWaitCursor wait;
  CommitPanel();
  // Passing no ID keeps the row that was selected. The refill asks IsCheckBoxMode again, so the
  // check boxes follow the use just committed, and the layout is redone last.
  FillAdjustmentList(CListCtrlAdjustments::kNoAdjustment);
  LoadPanel();
  update();
  UpdateControls();
  RepositionControls();
}

}  // namespace ui
