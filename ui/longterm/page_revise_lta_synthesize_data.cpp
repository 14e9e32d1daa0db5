/*
 * Shows and edits the settings for extending an onsite dataset from its long-term reference, runs
 * the extension, and offers its result for viewing, scaling and export. The adjustment in the
 * workbook holds the state: UpdateFromAdjustment loads it into the controls, and an edit goes
 * through OnSettingChanged, which saves by way of CWorkbookChangerLTA and then calls
 * UpdateControls. UpdateControls reads the adjustment again to validate, enable commands and word
 * the status line, so a save must come before it. While controls are filled, m_bUpdating keeps
 * their change signals from being saved back. Extending replaces the result in the adjustment's
 * outputs, and the scale and export commands are enabled only while that result is current.
 */
#include "ui/longterm/page_revise_lta_synthesize_data.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <optional>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/long_term_adjustment_workbooks.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "ui/longterm/dlg_popup_scale_onsite_dataset.h"
#include "ui/longterm/mcp_uncertainty_test_launch.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/save_failure_message.h"

namespace ui {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CWorkbookChangerLTA;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::ToCode;

namespace {

using aeolyx_engine_lib::kTicksPerSecond;
// Label and pattern separated by a bar, the list ended by a double bar.
constexpr char kWorkbookFilter[] = "Aeolyte Data Files (*.aeolyx)|*.aeolyx||";

// The instant on one clock, whatever the offset of its wall clock.
std::int64_t InstantTicks(const SDateTime& value) {
  // The offset is in minutes and an absent one counts as 0. So 12:00 at an offset of 60 gives
  // 11:00, equal to 11:00 without an offset, and two ranges held in different zones can be
  // compared.
  return value.GetTicks() - static_cast<std::int64_t>(value.GetOffsetOrZero()) * aeolyx_engine_lib::kTicksPerMinute;
}

// The user's short date, a blank and the user's short time.
std::string FormatForMessage(const SDateTime& value) {
  return date_time_functions::FormatDateTime(value, 2, 9, ' ', false, false);
}

// The colour 40 darker in lightness (0 to 255, 0 at the least).
platform::ColorRef Darker(platform::ColorRef colour) {
  // The packed value holds lightness in bits 16 to 23, and the low 16 bits are carried over
  // untouched. The comparison comes before the subtraction because the type is unsigned: 128
  // becomes 88, while 30 would wrap to a huge number and is set to 0 instead.
  const std::uint32_t hsl = utilities::RGBToHSL(colour);
  const std::uint32_t lightness = (hsl >> 16) & 0xFF;
  return utilities::HSLToRGB((hsl & 0xFFFF) | ((lightness < 40 ? 0 : lightness - 40) << 16));
}

// The parent owns the button, so nobody deletes it by hand; the ID is what the control is looked
// up by.
QPushButton* MakeButton(QWidget* pParent, const char* szText, int nID) {
  auto* pButton = new QPushButton(szText, pParent);
  SetControlID(*pButton, nID);
  return pButton;
}

QLabel* MakeLabel(QWidget* pParent, const char* szText, int nID) {
  auto* pLabel = new QLabel(szText, pParent);
  SetControlID(*pLabel, nID);
  return pLabel;
}

}  // namespace

// Builds the controls from top to bottom, then connects them last. The colours depend on member
// order: m_colorExtended is computed from m_colorReference, and members are initialised in the
// order the class declares them, so the reference colour must be declared first.
CPageReviseLTASynthesizeData::CPageReviseLTASynthesizeData(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                           std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent),
      m_colorOnsite(platform::MakeColorRef(51, 128, 204)),
      m_colorReference(platform::MakeColorRef(128, 128, 128)),
      m_colorExtended(Darker(m_colorReference)) {
  setWindowTitle("Synthesize Data");
  MakeSeriesLabels();
  auto* pLayout = new QVBoxLayout(this);
  auto* pSettings = new QGridLayout;
  m_pLabelSpeedAlgorithm = MakeLabel(this, "Synthesize speeds using", 3270);
  m_pSpeedAlgorithm = new CComboBoxOfIntegers(this);
  SetControlID(*m_pSpeedAlgorithm, kAlgorithmID);
  m_pLabelSpeedAlgorithm->setBuddy(m_pSpeedAlgorithm);
  m_pAlgorithmDescription = MakeLabel(this, "", kDescriptionID);
  m_pAlgorithmDescription->setWordWrap(true);
  m_pAlgorithmDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_pLabelExtendedStart = MakeLabel(this, "Create extended dataset starting", 6640);
  m_pDateExtendedStart = new CAeolyxDateCtrl(this);
  SetControlID(*m_pDateExtendedStart, kStartDateID);
  m_pTimeExtendedStart = new CAeolyxTimeCtrl(this);
  SetControlID(*m_pTimeExtendedStart, kStartTimeID);
  m_pLabelExtendedEnd = MakeLabel(this, "ending", 4108);
  m_pDateExtendedEnd = new CAeolyxDateCtrl(this);
  SetControlID(*m_pDateExtendedEnd, kEndDateID);
  m_pTimeExtendedEnd = new CAeolyxTimeCtrl(this);
  SetControlID(*m_pTimeExtendedEnd, kEndTimeID);
  for (CAeolyxTimeCtrl* pTime : {m_pTimeExtendedStart, m_pTimeExtendedEnd}) {
    pTime->setDisplayFormat(QStringLiteral("HH:mm"));
  }
  // Room for the longest date of the user's format, whatever the font.
  for (CAeolyxDateCtrl* pDate : {m_pDateExtendedStart, m_pDateExtendedEnd}) {
    pDate->setMinimumWidth(pDate->fontMetrics().horizontalAdvance(QStringLiteral("30 September 2000")) + 30);
  }
  m_pOverwriteMeasuredData = new QCheckBox("Overwrite measured onsite data with synthetic data", this);
  SetControlID(*m_pOverwriteMeasuredData, kOverwriteID);
  pSettings->addWidget(m_pLabelSpeedAlgorithm, 0, 0);
  pSettings->addWidget(m_pSpeedAlgorithm, 0, 1, 1, 3);
  // Spans the four settings rows in the last column, which alone has a stretch, so a long
  // description wraps in the spare width without pushing the rows apart.
  pSettings->addWidget(m_pAlgorithmDescription, 0, 4, 4, 1);
  pSettings->addWidget(m_pLabelExtendedStart, 1, 0);
  pSettings->addWidget(m_pDateExtendedStart, 1, 1);
  pSettings->addWidget(m_pTimeExtendedStart, 1, 2);
  pSettings->addWidget(m_pLabelExtendedEnd, 2, 0, Qt::AlignRight);
  pSettings->addWidget(m_pDateExtendedEnd, 2, 1);
  pSettings->addWidget(m_pTimeExtendedEnd, 2, 2);
  pSettings->addWidget(m_pOverwriteMeasuredData, 3, 0, 1, 4);
  pSettings->setColumnStretch(4, 1);
  pLayout->addLayout(pSettings);

  auto* pMessageRow = new QHBoxLayout;
  m_pMessageIcon = MakeLabel(this, "", kMessageIconID);
  // The picture is set once; afterwards only the icon's visibility changes with the message.
  m_pMessageIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pMessage = MakeLabel(this, "", kMessageID);
  m_pMessage->setWordWrap(true);
  m_pExtend = MakeButton(this, "Extend Onsite Dataset", kExtendID);
  pMessageRow->addWidget(m_pMessageIcon);
  pMessageRow->addWidget(m_pMessage, 1);
  pMessageRow->addWidget(m_pExtend);
  pLayout->addLayout(pMessageRow);

  m_pCoverage = new plotting::CDataCoverage(this);
  SetControlID(*m_pCoverage, kCoverageID);
  // Three rows and the time axis.
  m_pCoverage->setMinimumHeight(100);
  m_pCoverage->setMaximumHeight(120);
  pLayout->addWidget(m_pCoverage);

  auto* pDisplayRow = new QHBoxLayout;
  m_pLabelDisplay = MakeLabel(this, "Display", 2848);
  m_pDisplay = new CComboBoxOfIntegers(this);
  SetControlID(*m_pDisplay, kDisplayID);
  m_pLabelDisplay->setBuddy(m_pDisplay);
  pDisplayRow->addWidget(m_pLabelDisplay);
  pDisplayRow->addWidget(m_pDisplay);
  pDisplayRow->addStretch(1);
  pLayout->addLayout(pDisplayRow);

  m_pViewLayout = new QGridLayout;
  CreateViews();
  // The only entry with a stretch factor, so spare height goes to the views and not to the rows of
  // controls.
  pLayout->addLayout(m_pViewLayout, 1);

  // Right-aligned as the page's template has them; the reports are never
  // offered.
  auto* pButtons = new QHBoxLayout;
  m_pTestUncertainty = MakeButton(this, "Test Uncertainty...", kTestUncertaintyID);
  m_pTextReport = MakeButton(this, "Text Report...", kTextReportID);
  m_pPDFReport = MakeButton(this, "PDF Report...", kPDFReportID);
  m_pScale = MakeButton(this, "Scale Onsite Dataset...", kScaleID);
  m_pExport = MakeButton(this, "Export Extended Dataset...", kExportID);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pTestUncertainty);
  pButtons->addSpacing(5);
  for (QPushButton* pButton : {m_pTextReport, m_pPDFReport, m_pScale, m_pExport}) {
    pButtons->addWidget(pButton);
  }
  m_pTextReport->hide();
  m_pPDFReport->hide();
  pLayout->addLayout(pButtons);

  // currentIndexChanged and dateTimeChanged also fire when code sets a value, which is why
  // OnSettingChanged tests m_bUpdating. The check box uses clicked, which setChecked does not
  // emit.
  connect(m_pSpeedAlgorithm, &QComboBox::currentIndexChanged, this, [this] { OnSettingChanged(); });
  connect(m_pOverwriteMeasuredData, &QCheckBox::clicked, this, [this] { OnSettingChanged(); });
  for (QDateTimeEdit* pPicker : std::initializer_list<QDateTimeEdit*>{m_pDateExtendedStart, m_pTimeExtendedStart,
                                                                       m_pDateExtendedEnd, m_pTimeExtendedEnd}) {
    // Date and time are separate pickers for one instant, so a change in either one saves the
    // whole range again.
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnSettingChanged(); });
  }
  connect(m_pExtend, &QPushButton::clicked, this, [this] { OnExtendOnsiteDataset(); });
  connect(m_pDisplay, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeDisplay(); });
  connect(m_pScale, &QPushButton::clicked, this, [this] { OnScaleOnsiteDataset(); });
  connect(m_pExport, &QPushButton::clicked, this, [this] { OnExportExtendedDataset(); });
  connect(m_pTestUncertainty, &QPushButton::clicked, this, [this] { OnTestUncertainty(); });
}

CPageReviseLTASynthesizeData::~CPageReviseLTASynthesizeData() = default;

bool CPageReviseLTASynthesizeData::OnInitDialog() {
  platform::CWaitCursor wait;
  CPageReviseLTABase::OnInitDialog();
  FillDisplayList();
  UpdateFromAdjustment();
  return true;
}

// Reloads the whole page from the adjustment. The order counts: LoadSettings selects an algorithm
// by its item data, so the list must be filled first, and it writes the stored dates after the
// pickers have got their limits.
void CPageReviseLTASynthesizeData::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  {
    // Held for the whole fill, so that half-loaded controls never overwrite the stored settings.
    // The block ends before UpdateControls, when the controls and the adjustment agree again.
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    FillAlgorithmList();
    FillDisplayList();
    MakeSeriesLabels();
    if (const CLongTermAdjustment* pAdjustment = GetAdjustment()) {
      // The pickers are limited to the combined range of the adjustment, the same range
      // ValidateSettings checks the request against.
      const CDateRange extendable = pAdjustment->GetCombinedDateRange();
      m_pDateExtendedStart->SetDateRangeFromPeriod(extendable);
      m_pDateExtendedEnd->SetDateRangeFromPeriod(extendable);
    }
    FillViews();
    LoadSettings();
  }
  // Every activation reloads: the other pages change what this one shows.
  m_bUpdateNeeded = true;
  m_bResetNeeded = false;
  UpdateControls();
}

void CPageReviseLTASynthesizeData::MakeSeriesLabels() {
  // Made again at each reload: they name the comparison step, which the
  // window's panel changes.
  m_strOnsiteLabel.clear();
  // Cleared first, so that without an adjustment both labels are empty and do not keep the former
  // text.
  m_strExtendedLabel.clear();
  if (const CLongTermAdjustment* pAdjustment = GetAdjustment()) {
    m_strOnsiteLabel = pAdjustment->GetSideDescription(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, "");
    m_strExtendedLabel =
        pAdjustment->GetSideDescription(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, "extended");
  }
}

// True when any one of speed, direction or temperature has concurrent data. An overlap in
// temperature alone therefore enables the settings, although the extension itself needs a speed;
// ValidateSettings and OnExtendOnsiteDataset deal with that case.
bool CPageReviseLTASynthesizeData::IsReady() const {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr || !pAdjustment->IsValid()) {
    return false;
  }
  const EMeasurementType types[] = {EMeasurementType::HWS, EMeasurementType::WD, EMeasurementType::TMP};
  return std::any_of(std::begin(types), std::end(types),
                     [pAdjustment](EMeasurementType type) { return pAdjustment->HasConcurrentData(ToCode(type)); });
}

// Says only that an extended dataset exists, even one whose statistics are out of date. The
// display list stays usable on this weaker condition.
bool CPageReviseLTASynthesizeData::IsExtended() const {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  return pAdjustment != nullptr && pAdjustment->m_outputs.m_pExtendedDataset != nullptr;
}

// The stricter condition, for commands that use the result. IsExtended comes first because it is
// also the null check for the adjustment dereferenced after it.
bool CPageReviseLTASynthesizeData::IsCurrent() const {
  return IsExtended() && !GetAdjustment()->m_outputs.m_bStatisticsOutOfDate;
}

// Returns the first rule broken, going from the datasets to the algorithm to the dates, since
// later checks make sense only once the earlier ones hold. Without an adjustment it reports no
// error, so callers must test for that themselves.
CPageReviseLTASynthesizeData::SValidation CPageReviseLTASynthesizeData::ValidateSettings() const {
  SValidation result;
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr) {
    return result;
  }
  // Fills the result and returns a copy of it, so that each check can end the method in one
  // statement.
  const auto fail = [&result](std::string text) {
    result.m_bError = true;
    result.m_strMessage = std::move(text);
    return result;
  };
  if (!pAdjustment->IsValid()) {
    return fail("You must import onsite and reference datasets");
  }
  if (!IsReady()) {
    return fail("Onsite and reference datasets must overlap in time");
  }
  // The extension refuses a relation that no adjustment is made from (an
  // onsite record without a speed it refuses for that, and says so).
  const bool bSpeed =
      pAdjustment->GetTargetColumn(ToCode(EMeasurementType::HWS), CLongTermAdjustment::COMPARISON_FRAME) != nullptr;
  // The synthesis's algorithm is fitted to be asked: a fit of enough pairs
  // may make no relation.
  CLongTermAdjustment* pFitted = aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID);
  // The reason arrives as a key and is turned into a sentence for the status line. It is passed
  // over when there is no speed column: validation then lets the settings through, and the refusal
  // comes from SynthesizeData, reported by OnExtendOnsiteDataset.
  if (const std::string why = pFitted->GetWhyNotSynthesizable(); bSpeed && !why.empty()) {
    return fail(GetExceptionSentence(callbacks::general_exception(why)));
  }
  if (pAdjustment->m_apSpeedAlgorithms.empty()) {
    return fail("You must add at least one speed algorithm");
  }
  // Tested before the limits below, which compare the two ends and would mean nothing for an
  // invalid range.
  const CDateRange& range = pAdjustment->m_requestedExtendedDateRange;
  if (!range.IsValid()) {
    return fail("You have entered an invalid date range");
  }
  const CDateRange extendable = pAdjustment->GetCombinedDateRange();
  // Compared as instants, with one second of tolerance on either side. If the data begin at
  // 00:00:00, a start of 23:59:59 the day before passes and 23:59:58 is refused; if they end at
  // 12:00:00, an end of 12:00:01 passes and 12:00:02 does not.
  if (InstantTicks(range.GetStart()) < InstantTicks(extendable.GetStart()) - kTicksPerSecond) {
    return fail("The extended dataset cannot begin earlier than " + FormatForMessage(extendable.GetStart()));
  }
  if (InstantTicks(range.GetEnd()) > InstantTicks(extendable.GetEnd()) + kTicksPerSecond) {
    return fail("The extended dataset cannot end later than " + FormatForMessage(extendable.GetEnd()));
  }
  return result;
}

// Lists the speed algorithms, each run first when there are concurrent speeds to run it on.
// Signals are blocked here as well as by m_bUpdating, because clearing the list and adding its
// first item both change the current index.
void CPageReviseLTASynthesizeData::FillAlgorithmList() {
  const QSignalBlocker block(m_pSpeedAlgorithm);
  m_pSpeedAlgorithm->clear();
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  if (pAdjustment == nullptr) {
    return;
  }
  const bool bConcurrent = pAdjustment->HasConcurrentData(ToCode(EMeasurementType::HWS));
  for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
    if (bConcurrent) {
      pAdjustment->RunMCPAlgorithm(i);
    }
    if (const aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm = pAdjustment->m_apSpeedAlgorithms[i].get()) {
      // The item carries its position in m_apSpeedAlgorithms, not its row in the list, since empty
      // entries are skipped. With the second of three empty, rows 0 and 1 carry 0 and 2, so
      // selection must go by item data.
      m_pSpeedAlgorithm->AddItem(pAlgorithm->GetNameAndAbbreviation(), static_cast<std::int64_t>(i));
    }
  }
}

// Describes the algorithm the adjustment would synthesize speeds with, not the item selected in
// the list. A new selection must therefore be saved before this runs. With no such algorithm the
// text is cleared.
void CPageReviseLTASynthesizeData::ShowAlgorithmDescription() {
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  std::string text;
  if (pAdjustment != nullptr) {
    if (const aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm =
            pAdjustment->GetAlgorithmForSynthesis(ToCode(EMeasurementType::HWS))) {
      text = pAlgorithm->GetSettings().GetDescription();
    }
  }
  m_pAlgorithmDescription->setText(QString::fromStdString(text));
}

void CPageReviseLTASynthesizeData::LoadSettings() {
  // The rollback restores the former value, not false, so the guard of UpdateFromAdjustment
  // outlives this nested one.
  const QScopedValueRollback<bool> updating(m_bUpdating, true);
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  // An index no item has shows the first item, which the next save stores.
  const std::int64_t index =
      pAdjustment != nullptr ? static_cast<std::int64_t>(pAdjustment->m_nSynthesisAlgorithmIndex) : -1;
  // Selecting row 0 here stores nothing, because m_bUpdating is set: until the next save the list
  // can show an algorithm the adjustment does not have as its choice.
  if (!m_pSpeedAlgorithm->SelectItemData(index) && m_pSpeedAlgorithm->count() > 0) {
    m_pSpeedAlgorithm->setCurrentIndex(0);
  }
  if (pAdjustment == nullptr) {
    return;
  }
  const CDateRange& range = pAdjustment->m_requestedExtendedDateRange;
  // Each end is loaded on its own, and an invalid one leaves its pickers as they are. Both pickers
  // of a pair get the full date and time; SaveSettings takes the date from one and the time from
  // the other.
  if (range.GetStart().IsValid()) {
    const QDateTime start = utilities::ToPickerDateTime(range.GetStart());
    m_pDateExtendedStart->setDateTime(start);
    m_pTimeExtendedStart->setDateTime(start);
  }
  if (range.GetEnd().IsValid()) {
    const QDateTime end = utilities::ToPickerDateTime(range.GetEnd());
    m_pDateExtendedEnd->setDateTime(end);
    m_pTimeExtendedEnd->setDateTime(end);
  }
  m_pOverwriteMeasuredData->setChecked(pAdjustment->m_bOverwriteMeasuredData);
}

// Writes all the controls to the adjustment, whichever one was edited. The setters report whether
// they changed anything, and only then is the change announced.
void CPageReviseLTASynthesizeData::SaveSettings() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  std::int64_t index = -1;
  m_pSpeedAlgorithm->GetSelectedItemData(index);
  // In the zone of the range held; the end never before the start.
  const std::optional<std::int32_t> zone = pAdjustment->m_requestedExtendedDateRange.GetStart().m_oiUTCOffsetMinutes;
  const QDateTime start = utilities::CombineDateAndTime(m_pDateExtendedStart->dateTime(), m_pTimeExtendedStart->dateTime());
  const QDateTime end = utilities::CombineDateAndTime(m_pDateExtendedEnd->dateTime(), m_pTimeExtendedEnd->dateTime());
  const SDateTime startTime = SDateTime::FromTicks(utilities::PickerDateTimeToTicks(start), zone);
  // Starts as an empty range at the start time, then gets its end from the picker's wall clock.
  // The pickers show no offset, so the one held by the stored start is given to the new range.
  CDateRange range(startTime, startTime);
  range.SetEndLocal({true, utilities::PickerDateTimeToTicks(end)});
  bool bChanged = false;
  {
    CWorkbookChangerLTA changer(*m_pWorkbook);
    bChanged = changer.SetHWSAlgorithmForSynthesis(m_nAdjustmentID, index);
    // The setter stands before the || on purpose: with bChanged first, a changed algorithm would
    // short-circuit the expression and the dates and the overwrite switch would not be saved.
    bChanged = changer.SetDateRangeExtended(m_nAdjustmentID, range) || bChanged;
    bChanged = changer.SetOverwriteMeasuredData(m_nAdjustmentID, m_pOverwriteMeasuredData->isChecked()) || bChanged;
  }
  if (bChanged) {
    OnPageChangedAdjustment();
  }
}

// Saves before updating, because validation and the algorithm's description are read from the
// adjustment and not from the controls. During a fill it does nothing.
void CPageReviseLTASynthesizeData::OnSettingChanged() {
  if (m_bUpdating) {
    return;
  }
  SaveSettings();
  UpdateControls();
}

// Brings enabling, coverage, views and the status line in step with the adjustment. It writes the
// message and icon anew each time, so a caller with a message of its own must set it afterwards.
void CPageReviseLTASynthesizeData::UpdateControls() {
  const bool bReady = IsReady();
  const bool bExtended = IsExtended();
  const bool bCurrent = IsCurrent();
  const SValidation validation = ValidateSettings();
  ShowAlgorithmDescription();
  FillCoverage();
  // Also needs an item to choose: an adjustment can be ready without having any speed algorithm.
  m_pLabelSpeedAlgorithm->setEnabled(bReady && m_pSpeedAlgorithm->count() > 0);
  m_pSpeedAlgorithm->setEnabled(bReady && m_pSpeedAlgorithm->count() > 0);
  for (QWidget* pControl : std::initializer_list<QWidget*>{
           m_pAlgorithmDescription, m_pLabelExtendedStart, m_pDateExtendedStart, m_pTimeExtendedStart,
           m_pLabelExtendedEnd, m_pDateExtendedEnd, m_pTimeExtendedEnd, m_pOverwriteMeasuredData}) {
    pControl->setEnabled(bReady);
  }
  // Extending is offered only when there is something new to make. Right after an extension this
  // is off while scale and export are on; once the statistics are out of date they swap, provided
  // the settings are valid.
  m_pExtend->setEnabled(bReady && !bCurrent && !validation.m_bError);
  m_pScale->setEnabled(bCurrent);
  m_pExport->setEnabled(bCurrent);
  m_pPDFReport->setEnabled(bCurrent);
  m_pTextReport->setEnabled(bCurrent);
  // Not tied to the state of the extension; OnTestUncertainty checks for an adjustment and a
  // workbook itself.
  m_pTestUncertainty->setEnabled(true);
  m_pLabelDisplay->setEnabled(bExtended);
  m_pDisplay->setEnabled(bExtended);
  m_pCoverage->setVisible(bReady);
  ShowViews();
  std::string message = validation.m_strMessage;
  // Notes on quantities left out of the extension give way to a validation error. They appear
  // without the warning icon, which is shown here for errors only.
  if (message.empty() && bExtended) {
    message = GetNotExtendedText(*GetAdjustment());
  }
  m_pMessage->setText(QString::fromStdString(message));
  m_pMessageIcon->setVisible(validation.m_bError);
}

// Gives one line for each quantity that could not be extended, with its reason, and an empty text
// when there is none. Any type other than direction is worded as temperature. The line break goes
// before each line but the first, so none trails at the end.
std::string CPageReviseLTASynthesizeData::GetNotExtendedText(const CLongTermAdjustment& adjustment) {
  std::string text;
  for (const auto& [type, why] : adjustment.m_outputs.m_mapNotExtendedKeys) {
    text += std::string(text.empty() ? "" : "\n") +
            (type == ToCode(EMeasurementType::WD) ? "No extended direction: " : "No extended temperature: ") +
            GetExceptionSentence(callbacks::general_exception(why));
  }
  return text;
}

void CPageReviseLTASynthesizeData::OnExtendOnsiteDataset() {
  platform::CWaitCursor wait;
  // Not redundant with the save on each edit: LoadSettings may be showing the first algorithm
  // without having stored it, and the extension works from what the adjustment holds.
  SaveSettings();
  if (GetAdjustment() == nullptr) {
    return;
  }
  // Asked for while the command is disabled, it refuses as the command
  // does: the reason stays on the status line.
  if (ValidateSettings().m_bError) {
    UpdateControls();
    return;
  }
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  bool bMade = false;
  {
    // The changer lives only in this block, so it is destroyed before the change is announced and
    // the views are filled.
    CWorkbookChangerLTA changer(*m_pWorkbook, pReceiver);
    bMade = changer.SynthesizeData(m_nAdjustmentID);
  }
  OnPageChangedAdjustment();
  FillViews();
  UpdateControls();
  // The settings were checked before; what the engine still refuses is
  // said on the status line, where the checks speak.
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  // Has to follow UpdateControls, which would replace the text and hide the icon. The adjustment
  // is looked up again after the synthesis. A dataset without a speed column gets this far because
  // ValidateSettings passes over it.
  if (!bMade && pAdjustment != nullptr) {
    m_pMessage->setText(pAdjustment->m_requestedExtendedDateRange.IsValid()
                            ? "Aeolyte could not extend the onsite dataset: it has no wind speed at the adjustment's "
                              "time step."
                            : "Aeolyte could not extend the onsite dataset: the extended date range is empty.");
    m_pMessageIcon->setVisible(true);
  }
}

// Puts the word before the extension and replaces slashes, which a file name would read as
// folders. For "Mast/A.txt" and "Scaled", the name becomes "Mast_A.txt"; 10 characters less 3 and
// the dot leave "Mast_A", giving "Mast_A_Scaled.txt". Without an extension, "Mast" gives
// "Mast_Scaled".
std::string CPageReviseLTASynthesizeData::MakeDefaultFileName(const std::string& datasetID, const std::string& word) {
  std::string name = datasetID;
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  const std::string extension = file_functions::GetFileExtension(name);
  if (extension.empty()) {
    return name + "_" + word;
  }
  return name.substr(0, name.size() - extension.size() - 1) + "_" + word + "." + extension;
}

// Returns an empty path when there is no adjustment, no prompt service, or the user cancels;
// callers take all three as a reason to stop quietly.
std::string CPageReviseLTASynthesizeData::AskForWorkbookPath(const char* szTitle, const std::string& word) {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pAdjustment == nullptr || pPrompts == nullptr) {
    return {};
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, szTitle, kWorkbookFilter, "aeolyx", MakeDefaultFileName(pAdjustment->GetTargetDatasetID(), word)});
  return path.value_or(std::string());
}

// Speaks only on failure, so a successful save shows no message.
void CPageReviseLTASynthesizeData::ReportSave(bool bSaved, const std::string& path,
                                              const callbacks::CQuietReceiver& receiver) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (bSaved || pPrompts == nullptr) {
    return;
  }
  std::vector<callbacks::general_exception> errors = receiver.GetExceptions();
  // A save can fail without the receiver having collected an error. A general one naming the path
  // is added then, so the message still has something to say.
  if (errors.empty()) {
    errors.emplace_back("ERROR_UNABLE_TO_SAVE_WORKBOOK", path);
  }
  const SSaveFailureMessage message = MakeSaveFailureMessage(errors, &GetExceptionSentence);
  pPrompts->ShowMessageBox({this, message.m_strText, {}, platform::EMessageBoxButtons::Ok,
                            message.m_bWarning ? platform::EMessageBoxIcon::Warning
                                               : platform::EMessageBoxIcon::Information});
}

void CPageReviseLTASynthesizeData::OnScaleOnsiteDataset() {
  platform::CWaitCursor wait;
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  CDlgPopupScaleOnsiteDataset popup(pAdjustment->m_outputs.m_beforeAfter, this);
  // Anything but OK leaves without asking for a file.
  if (popup.DoModal() != IDOK) {
    return;
  }
  const aeolyx_engine_lib::SDatasetScaleSettingsBase settings = popup.GetSettings();
  SaveScaledDataset(settings);
}

// Takes the settings as an argument and so does not depend on the popup that made them.
void CPageReviseLTASynthesizeData::SaveScaledDataset(const aeolyx_engine_lib::SDatasetScaleSettingsBase& settings) {
  const std::string path = AskForWorkbookPath("Save Scaled Onsite Dataset", "Scaled");
  // Looked up once the file dialog has closed, so that no pointer to the adjustment is held while
  // it is open.
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (path.empty() || pAdjustment == nullptr) {
    return;
  }
  platform::CWaitCursor wait;
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  const bool bSaved = aeolyx_engine_lib::SaveScaledDatasetAsWorkbook(*pAdjustment, settings, path, pReceiver);
  ReportSave(bSaved, path, *pReceiver);
}

// Follows the same course as SaveScaledDataset, with no settings to ask for: path first, then the
// adjustment, then the save, with failures going to ReportSave.
void CPageReviseLTASynthesizeData::OnExportExtendedDataset() {
  const std::string path = AskForWorkbookPath("Export Extended Dataset", "Extended");
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (path.empty() || pAdjustment == nullptr) {
    return;
  }
  platform::CWaitCursor wait;
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  const bool bSaved = aeolyx_engine_lib::SaveExtendedDatasetAsWorkbook(*pAdjustment, path, pReceiver);
  ReportSave(bSaved, path, *pReceiver);
}

void CPageReviseLTASynthesizeData::OnTestUncertainty() {
  // Needed because UpdateControls leaves this button enabled in every state, even without an
  // adjustment.
  if (GetAdjustment() != nullptr && m_pWorkbook != nullptr) {
    OpenMCPUncertaintyTest(this, *m_pWorkbook, m_nAdjustmentID);
  }
}

}  // namespace ui
