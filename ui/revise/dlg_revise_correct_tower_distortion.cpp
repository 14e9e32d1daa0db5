/*
 * Keeps one settings object, m_settings, in step with the controls and previews its effect on a
 * scratch copy of the chosen dataset. A user's change is read into m_settings first, then both
 * methods are recalculated if the result may differ, and last the pages, the status line and OK
 * are refreshed from the settings. Choosing a dataset resets the period, the flag and both
 * methods' inputs before the first preview. m_bLoading is raised while controls are filled, so
 * that their signals don't start the same path with half-loaded values.
 */
#include "ui/revise/dlg_revise_correct_tower_distortion.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "grids/formatters/mod_results_before_and_after_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "ui/revise/page_revise_ctd_annex_s_settings.h"
#include "ui/revise/page_revise_ctd_base.h"
#include "ui/revise/page_revise_ctd_dewi_settings.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsCorrectTowerDistortion;

const SReviseSettingsFileKind kTowerDistortionFile{"CorrectTowerDistortion", false};

// The switch counts as well as the bounds: going from the entire record to a period with the very
// same start and end is a change, and discards the computed values.
bool SameRange(const aeolyx_engine_lib::COptionalDateRange& a, const aeolyx_engine_lib::COptionalDateRange& b) {
  return a.IsSet() == b.IsSet() && a.GetStart().GetTicks() == b.GetStart().GetTicks() &&
         a.GetEnd().GetTicks() == b.GetEnd().GetTicks();
}

}  // namespace

CDlgReviseCorrectTowerDistortion::CDlgReviseCorrectTowerDistortion(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_CORRECT_TOWER_DISTORTION, nullptr) {
  setWindowTitle("Correct Tower Distortion");
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  auto* pMethodRow = new QHBoxLayout;
  auto* pMethodLabel = new QLabel("Correct", this);
  SetControlID(*pMethodLabel, IDC_CTD_METHOD_LABEL);
  m_pMethod = new CComboBoxOfIntegers(this);
  SetControlID(*m_pMethod, IDC_CTD_METHOD);
  m_pMethod->AddItem("tower distortion according to IEC Annex S",
                     CModSettingsCorrectTowerDistortion::CORRECT_DISTORTION_IEC_ANNEX_S);
  m_pMethod->AddItem("tower shading by comparing to a control",
                     CModSettingsCorrectTowerDistortion::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL);
  pMethodLabel->setBuddy(m_pMethod);
  pMethodRow->addWidget(pMethodLabel);
  pMethodRow->addWidget(m_pMethod, 1);
  pLayout->addLayout(pMethodRow);

  auto* pPeriod = new QGridLayout;
  pPeriod->addWidget(new QLabel("Analyze & correct", this), 0, 0);
  auto* pPeriodGroup = new QButtonGroup(this);
  m_pEntirePeriod = new QRadioButton("entire POR", this);
  SetControlID(*m_pEntirePeriod, IDC_CTD_ENTIRE_PERIOD);
  m_pOnlyFrom = new QRadioButton("only from", this);
  SetControlID(*m_pOnlyFrom, IDC_CTD_ONLY_FROM);
  pPeriodGroup->addButton(m_pEntirePeriod);
  pPeriodGroup->addButton(m_pOnlyFrom);
  pPeriod->addWidget(m_pEntirePeriod, 0, 1);
  auto* pRange = new QGridLayout;
  m_start = AddDateAndTimePickers(*this, *pRange, 0, "", IDC_CTD_START_DATE, IDC_CTD_START_TIME);
  m_end = AddDateAndTimePickers(*this, *pRange, 1, "to", IDC_CTD_END_DATE, IDC_CTD_END_TIME);
  SetControlID(*m_end.pLabel, IDC_CTD_TO_LABEL);
  // The helper makes a label for both rows; for the start the "only from" button already serves as
  // the caption.
  m_start.pLabel->hide();
  pPeriod->addWidget(m_pOnlyFrom, 1, 1);
  // The pickers span two rows beside "only from", so the end lies below the start. The empty
  // column 3 takes the spare width and pushes the flag controls to the right.
  pPeriod->addLayout(pRange, 1, 2, 2, 1);
  m_pFlagCorrected = new QCheckBox("Flag corrected data with", this);
  SetControlID(*m_pFlagCorrected, IDC_CTD_FLAG_CORRECTED);
  m_pFlags = new CComboBoxOfFlags(this);
  SetControlID(*m_pFlags, IDC_CTD_FLAG);
  pPeriod->addWidget(m_pFlagCorrected, 0, 4);
  pPeriod->addWidget(m_pFlags, 0, 5);
  pPeriod->setColumnStretch(3, 1);
  pLayout->addLayout(pPeriod);

  m_pAnnexSSettings = new CPageReviseCTDAnnexSSettings(*this);
  m_pAnnexSResults = new CPageReviseCTDResults(*this, IDD_CTD_ANNEX_S_RESULTS);
  m_pDEWISettings = new CPageReviseCTDDEWISettings(*this);
  m_pDEWIResults = new CPageReviseCTDResults(*this, IDD_CTD_DEWI_RESULTS);
  m_pAnnexSSheet = new CEmbeddedPropertySheet(this);
  m_pAnnexSSheet->AddPage(m_pAnnexSSettings);
  m_pAnnexSSheet->AddPage(m_pAnnexSResults);
  m_pDEWISheet = new CEmbeddedPropertySheet(this);
  m_pDEWISheet->AddPage(m_pDEWISettings);
  m_pDEWISheet->AddPage(m_pDEWIResults);
  for (CEmbeddedPropertySheet* pSheet : {m_pAnnexSSheet, m_pDEWISheet}) {
    pSheet->setMinimumSize(760, 430);
    pLayout->addWidget(pSheet, 1);
  }
  // Both sheets have a place in the layout, and UpdateControls shows the one that belongs to the
  // chosen method.
  m_pDEWISheet->hide();

  auto* pStatus = new QHBoxLayout;
  m_pStatusIcon = new QLabel(this);
  m_pStatusIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  SetControlID(*m_pStatusIcon, IDC_CTD_STATUS_ICON);
  m_pStatusText = new QLabel(this);
  m_pStatusText->setWordWrap(true);
  SetControlID(*m_pStatusText, IDC_CTD_STATUS_TEXT);
  pStatus->addWidget(m_pStatusIcon);
  pStatus->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pStatus);
  QPushButton* pExport = MakeButton(this, IDC_EXPORT_XML, "Export XML...");
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_XML, "Import XML...");
  // The settings are exported for the record; none are imported.
  pImport->setEnabled(false);
  AddReviseButtons(*pLayout, {pExport, pImport});
  m_ToolTip.AddTool(pImport, "Import settings from an XML file");
  m_ToolTip.AddTool(pExport, "Export these settings to an XML file");

  // The combos' activated and the buttons' clicked come from the user only, not from setChecked or
  // a changed index in code, so filling these controls starts no preview.
  connect(m_pMethod, QOverload<int>::of(&QComboBox::activated), this, [this] { OnResultSettingChanged(); });
  for (QRadioButton* pRadio : {m_pEntirePeriod, m_pOnlyFrom}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] { OnResultSettingChanged(); });
  }
  for (QDateTimeEdit* pPicker : {static_cast<QDateTimeEdit*>(m_start.pDate), static_cast<QDateTimeEdit*>(m_start.pTime),
                                 static_cast<QDateTimeEdit*>(m_end.pDate), static_cast<QDateTimeEdit*>(m_end.pTime)}) {
    // Unlike those signals, dateTimeChanged also fires when code sets a value. This is why the
    // handler tests m_bLoading.
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnResultSettingChanged(); });
  }
  connect(m_pFlagCorrected, &QCheckBox::clicked, this, [this] { OnFlagOptionChanged(); });
  connect(m_pFlags, QOverload<int>::of(&QComboBox::activated), this, [this] { OnFlagOptionChanged(); });
  connect(pExport, &QPushButton::clicked, this, [this] { ExportSettings(); });
}

CDlgReviseCorrectTowerDistortion::~CDlgReviseCorrectTowerDistortion() = default;

void CDlgReviseCorrectTowerDistortion::accept() {
  // A disabled button stops only its own clicks; accept can also be called directly.
  if (m_pOK != nullptr && !m_pOK->isEnabled()) {
    return;
  }
  CDlgRevise::accept();
}

bool CDlgReviseCorrectTowerDistortion::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  // The sheets are initialised before the refresh, which fills a results grid and calls
  // OnDatasetChanged on their pages.
  m_pAnnexSSheet->InitSheet();
  m_pDEWISheet->InitSheet();
  RefreshForDataset();
  // Without a dataset the status line says so from the start.
  UpdateControls();
  return false;
}

// The dataset is looked up by its ID at each call, so no pointer to a frame is kept between
// events. The result is null without a workbook, with an empty ID or with an ID the workbook
// doesn't have.
const aeolyx_engine_lib::CDataFrame* CDlgReviseCorrectTowerDistortion::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr && !m_strDatasetID.empty() ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

void CDlgReviseCorrectTowerDistortion::RefreshForDataset() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_settings.m_idDataset = m_strDatasetID;
  const aeolyx_engine_lib::CDateRange span(*pFrame);
  // The switch is off but the bounds are those of the record, so choosing "only from" with
  // untouched pickers selects the whole record as a period.
  m_settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange(span, false);
  m_settings.m_bApplyFlag = false;
  m_settings.m_idFlag.clear();
  // Both methods take their inputs from the new frame here, before the preview calculates with
  // them.
  m_settings.m_AnnexS.InitialisePairs(*pFrame);
  m_settings.m_DEWI.InitialiseFromDataFrame(*pFrame);
  // New limits can move a picker's value, and its signal would then read controls that still show
  // the previous dataset.
  m_bLoading = true;
  m_start.pDate->SetDateRangeFromPeriod(span);
  m_end.pDate->SetDateRangeFromPeriod(span);
  std::set<std::string> flagIDs;
  // Flags left out of calculations are not offered; if none remain, UpdateControls disables the
  // flag options.
  for (const aeolyx_engine_lib::CFlag& flag : pFrame->GetFlagManager().GetFlagsIncludedInCalculations()) {
    flagIDs.insert(flag.m_sFlagID);
  }
  m_pFlags->FillFromFlagIDs(flagIDs);
  m_bLoading = false;
  // The preview runs before the pages hear of the dataset, so that they find computed values to
  // show.
  RecalculatePreview();
  for (CPageReviseCTDBase* pPage : std::initializer_list<CPageReviseCTDBase*>{m_pAnnexSSettings, m_pAnnexSResults,
                                                                             m_pDEWISettings, m_pDEWIResults}) {
    pPage->OnDatasetChanged();
  }
  UpdateData(false);
  // Called again although the preview does so too: the preview's call came before the controls
  // were filled, and is skipped when the copy fails.
  UpdateControls();
}

void CDlgReviseCorrectTowerDistortion::UpdateData(bool bSave) {
  if (!bSave) {
    m_bLoading = true;
    m_pMethod->SelectItemData(m_settings.m_iAction);
    (m_settings.m_dateRange.IsSet() ? m_pOnlyFrom : m_pEntirePeriod)->setChecked(true);
    // The bounds are shown for the entire record too, where the pickers are disabled.
    ShowPickedTime(m_start, m_settings.m_dateRange.GetStart());
    ShowPickedTime(m_end, m_settings.m_dateRange.GetEnd());
    m_pFlagCorrected->setChecked(m_settings.m_bApplyFlag);
    m_pFlags->SelectFlagID(m_settings.m_idFlag);
    m_bLoading = false;
    return;
  }
  std::int64_t method = -1;
  m_settings.m_iAction = m_pMethod->GetSelectedItemData(method) ? static_cast<std::int32_t>(method) : -1;
  // Starts from the old bounds with the switch off, so returning to the entire record doesn't lose
  // the period last picked.
  aeolyx_engine_lib::COptionalDateRange period(m_settings.m_dateRange.GetRange(), false);
  if (m_pOnlyFrom->isChecked()) {
    // Both picked times are read with the UTC offset of the current start.
    const std::optional<std::int32_t> zone = m_settings.m_dateRange.GetStart().m_oiUTCOffsetMinutes;
    const auto from = ReadPickedTime(m_start, zone);
    const auto to = ReadPickedTime(m_end, zone);
    aeolyx_engine_lib::CDateRange range = m_settings.m_dateRange.GetRange();
    // Unless both times can be read the old bounds stay. Their order isn't tested here: an end
    // before the start goes into the settings as picked, and UpdateControls reports it.
    if (from && to) {
      range = aeolyx_engine_lib::CDateRange(*from, *from);
      range.SetEnd(*to);
    }
    period = aeolyx_engine_lib::COptionalDateRange(range, true);
  }
  if (!SameRange(period, m_settings.m_dateRange)) {
    // Every computed value belongs to the period it was computed over.
    m_settings.m_dateRange = period;
    for (auto& pair : m_settings.m_AnnexS.m_aPairs) {
      pair.m_Calculations.Reset();
    }
    // The sector goes with the calculations, even one the user typed, since it too was meant for
    // the old period; -1 in both bounds marks it as discarded.
    m_settings.m_DEWI.m_Calculations.Reset();
    m_settings.m_DEWI.m_fShadedSectorStart = -1.0f;
    m_settings.m_DEWI.m_fShadedSectorEnd = -1.0f;
  }
  m_settings.m_bApplyFlag = m_pFlagCorrected->isChecked();
  const std::string flagID = m_pFlags->GetSelectedFlagID();
  // IDs that differ only in case are the same flag, and the spelling already stored is kept.
  if (!utilities::AreEqualIgnoringCase(flagID, m_settings.m_idFlag)) {
    m_settings.m_idFlag = flagID;
  }
}

// The scratch workbook lives only for this call. What remains afterwards are the values calculated
// into m_settings and the rows shown in the results grid. False can mean that there was no frame
// or no copy, as well as that nothing changed.
bool CDlgReviseCorrectTowerDistortion::RecalculatePreview() {
  if (GetFrame() == nullptr) {
    return false;
  }
  const platform::CWaitCursor wait;
  aeolyx_engine_lib::CWorkbook scratch;
  {
    // The inner scope ends the changer, and with it the change to the scratch workbook, before the
    // copy is used.
    aeolyx_engine_lib::CWorkbookChanger changer(scratch);
    changer.AddCopiesOfDatasetsFrom(*m_pWorkbook, {m_strDatasetID});
  }
  if (scratch.m_apDatasets.size() != 1) {
    return false;
  }
  aeolyx_engine_lib::CDataset& copy = *scratch.m_apDatasets.front();
  copy.m_pDataFrame->GetSpy().StopBackgroundWork();
  { aeolyx_engine_lib::CDatasetChanger prepare(copy); }
  // Whatever the changer's end started waits: the calculations and the
  // correction have the copy to themselves.
  copy.m_pDataFrame->StopAttachedWork();
  aeolyx_engine_lib::CDataFrame& frame = *copy.m_pDataFrame;
  // Both methods are calculated whichever is chosen, so each settings page has values to show.
  // This must come before ApplyToDataFrame, which corrects the speeds in this same frame; later
  // the calculations would start from corrected data.
  m_settings.m_AnnexS.Calculate(frame, m_settings.m_dateRange);
  m_settings.m_DEWI.Calculate(frame, m_settings.m_dateRange);
  aeolyx_engine_lib::CModResultsBeforeAndAfter results;
  const bool bChanged = m_settings.ApplyToDataFrame(frame, results);
  CPageReviseCTDResults& page =
      m_settings.m_iAction == CModSettingsCorrectTowerDistortion::CORRECT_DISTORTION_IEC_ANNEX_S ? *m_pAnnexSResults
                                                                                                : *m_pDEWIResults;
  CGridFormatterModResultsBeforeAndAfter formatter(results, aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS(),
                                                   page.m_bWideGrid, true);
  page.GetGrid().DisplayFormatter(formatter, false);
  page.GetGrid().FitShownColumns(formatter);
  UpdateControls();
  return bChanged;
}

void CDlgReviseCorrectTowerDistortion::UpdateControls() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  std::string message;
  bool bError = false;
  bool bWarning = false;
  // The first case that applies supplies the message: no dataset, then a bad period, then the
  // mounting. The period is checked only while it is switched on, so choosing the entire record
  // clears its error. The mounting sets a warning alone and leaves OK to the rule below.
  if (pFrame == nullptr) {
    message = "No dataset selected";
    bError = true;
  } else if (m_settings.m_dateRange.IsSet() && pFrame->GetSpy().CheckDateRange(m_settings.m_dateRange, message)) {
    bError = true;
  } else if (m_settings.m_iAction == CModSettingsCorrectTowerDistortion::CORRECT_DISTORTION_IEC_ANNEX_S) {
    bWarning = m_settings.m_AnnexS.CheckMounting(*pFrame, message);
  }
  const bool bPeriod = m_settings.m_dateRange.IsSet();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_start.pDate, m_start.pTime, m_end.pLabel, m_end.pDate,
                                                           m_end.pTime}) {
    pControl->setEnabled(bPeriod);
  }
  m_pFlagCorrected->setEnabled(m_pFlags->count() > 0);
  m_pFlags->setEnabled(m_settings.m_bApplyFlag && m_pFlags->count() > 0);
  const bool bAnnexS = m_settings.m_iAction == CModSettingsCorrectTowerDistortion::CORRECT_DISTORTION_IEC_ANNEX_S;
  const bool bDEWI = m_settings.m_iAction == CModSettingsCorrectTowerDistortion::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;
  m_pAnnexSSheet->setVisible(bAnnexS);
  m_pDEWISheet->setVisible(bDEWI);
  // With no pairs at all this is false, so Annex S can't be applied to a dataset without any. A
  // control comparison needs no pair. Neither case puts a message in the status line.
  const bool bAnyPair = std::any_of(m_settings.m_AnnexS.m_aPairs.begin(), m_settings.m_AnnexS.m_aPairs.end(),
                                    [](const auto& pair) { return pair.m_bCorrectThisPair; });
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(!bError && ((bDEWI) || (bAnnexS && bAnyPair)));
  }
  m_strStatus = message;
  // Only errors are remembered here; the icon appears for warnings too.
  m_bStatusError = bError;
  m_pStatusText->setText(QString::fromStdString(message));
  m_pStatusIcon->setVisible(bError || bWarning);
}

// Refreshes the two settings pages only; the Results grids are filled by RecalculatePreview.
void CDlgReviseCorrectTowerDistortion::ShowPagesResults() {
  m_pAnnexSSettings->UpdateViews();
  m_pDEWISettings->UpdateOutputsAndGraphs();
  UpdateControls();
}

void CDlgReviseCorrectTowerDistortion::OnResultSettingChanged() {
  if (m_bLoading) {
    return;
  }
  // The reading must come first, because the preview works from m_settings and not from the
  // controls.
  UpdateData(true);
  RecalculatePreview();
  ShowPagesResults();
}

void CDlgReviseCorrectTowerDistortion::OnFlagOptionChanged() {
  if (m_bLoading) {
    return;
  }
  UpdateData(true);
  ShowPagesResults();
}

void CDlgReviseCorrectTowerDistortion::ExportSettings() {
  // Reads the controls once more, so that the exported settings match what the dialog shows.
  UpdateData(true);
  ExportXmlSettings(*this, kTowerDistortionFile, m_settings);
}

}  // namespace ui
