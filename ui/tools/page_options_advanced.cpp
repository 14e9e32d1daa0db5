/*
 * Lays out the Advanced page and moves its settings between the controls, a struct of taken values
 * and the profile. One table drives the creation of the check boxes and their tooltips; the rest
 * of the code reaches them by control number through Check(). Values are shown from the engine's
 * preferences or straight from the profile, and are stored in the profile, except for logging,
 * which goes to the application object. Some boxes do not wait for OK: a click on them takes and
 * stores the whole page, then updates which controls are enabled.
 */
#include "ui/tools/page_options_advanced.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/tools/options_application.h"
#include "ui/tools/options_controls.h"

namespace ui {
namespace {

using namespace options;

struct SCheck {
  int m_nID;
  const char* m_szText;
  const char* m_szTip;  // null for none
};

// A new row only makes the box and its tooltip. It also needs a place in the layout, an entry in
// ShowValues(), and a line each in TakeValues() and StoreValues(). The order of rows does not set
// the order on the page, which the layout code decides.
constexpr SCheck kChecks[] = {
    {CPageOptionsAdvanced::kMoMMFactorsID, "Calculate fractional monthly completeness factors in MoMM calculation",
     "The completeness factors make the MoMM as representative as possible"},
    {CPageOptionsAdvanced::kSiteTemplatesID, "Include latitude, longitude, and elevation when saving template files",
     "You save and apply template files in the Configure Dataset window"},
    {CPageOptionsAdvanced::kFlagFromTimeSeriesID, "Set initial state of Flag Manually window from the Time Series tab",
     nullptr},
    {CPageOptionsAdvanced::kTwoStepSaveID,
     "Save aeolyx files in two steps to ensure success before overwriting original file",
     "Choose this option unless it causes problems due to permission restrictions"},
    {CPageOptionsAdvanced::kLoggingID, "Enable logging to troubleshoot errors", nullptr},
    {CPageOptionsAdvanced::kSubfoldersID, "Search subfolders when opening or appending a folder", nullptr},
    {CPageOptionsAdvanced::kBKROID, "By default, use BKRO pressure approximation and assume dry air",
     "Choose this option to use the BKRO air pressure equation by default. You can change the default by editing "
     "the air density column properties."},
    {CPageOptionsAdvanced::kSynthTemperatureID, "By default, synthesize temperature values from ISA when necessary",
     "Choose this option if you want to use the International Standard Atmosphere to supplement measured "
     "temperature data when calculating air density. You can change the default by editing the air density column "
     "properties."},
    {CPageOptionsAdvanced::kSynthPressureID, "By default, synthesize air pressure values from ISA when necessary",
     "Choose this option if you want to use the International Standard Atmosphere to supplement measured pressure "
     "data when calculating air density. You can change the default by editing the air density column properties."},
    {CPageOptionsAdvanced::kFlagSyntheticID,
     "By default, flag air density values calculated using synthetic temperature or pressure",
     "Choose this option if you want air density values calculated using ISA-synthesized temperature or pressure "
     "data flagged as synthetic. You can override this default in the properties window of the air density column"},
    {CPageOptionsAdvanced::kIgnoreLTBeforeID, "By default, ignore long term reference data before", nullptr},
    {CPageOptionsAdvanced::kDatabaseUserID, "Use the database username when connected to a database",
     "Use this option to ensure that the Aeolyte username matches the username specified in database connection"},
    {CPageOptionsAdvanced::kVerboseDatabaseID, "Give detailed status updates when communicating with the database",
     "Use this option if you want verbose status feedback during database operations"},
    {CPageOptionsAdvanced::kUseWebpageID, "Choose dataset using web page",
     "Use this option if you have built a web portal to your database"},
};

// The check boxes whose click stores the page.
constexpr int kStoringChecks[] = {CPageOptionsAdvanced::kUseWebpageID,       CPageOptionsAdvanced::kBKROID,
                                  CPageOptionsAdvanced::kSynthTemperatureID, CPageOptionsAdvanced::kSynthPressureID,
                                  CPageOptionsAdvanced::kFlagSyntheticID,    CPageOptionsAdvanced::kIgnoreLTBeforeID};

// Given to the label and to its edit, so that pointing at either explains the field.
constexpr const char* kShadingTip =
    "The Flag Tower Shading window sets the shaded sector width to this value by default";
constexpr const char* kTimeoutTip = "Aeolyte will wait this long for the database server to execute a command";

}  // namespace

// Makes the controls first and places them afterwards. The bounds given to the two number fields,
// 0 to 360 and 0 to 86400, are the ones TakeValues() enforces and names to the user, so a limit is
// changed here alone.
CPageOptionsAdvanced::CPageOptionsAdvanced()
    : CPageOptions(kTemplateID, "Advanced"),
      m_pShadedWidth(MakeNumberEdit(this, kShadedWidthID, "Default width of sector to flag for tower shading (\u00b0)", 0, 360, true)),
      m_pTimeout(MakeNumberEdit(this, kTimeoutID, "Database command timeout (sec.)", 0, 86400, true)),
      m_pWebpage(MakeTextEdit(this, kWebpageID)),
      m_pcmbCalibrationAction(MakeIntegerList(this, kCalibrationActionID)),
      m_pIgnoreLTDate(new CAeolyxDateCtrl(this)) {
  SetControlID(*m_pIgnoreLTDate, kIgnoreLTDateID);
  // Filled here, so that the page asks for the room its items need.
  m_pcmbCalibrationAction->AddItem("store constants without changing time series data", 0);
  // The 0 and 1 are what the profile stores, not the text or the position: an item can be reworded
  // or moved, but its number has to stay.
  m_pcmbCalibrationAction->AddItem("store constants and change time series data", 1);
  // The returned pointers are not kept, because the page owns the boxes and Check() finds them by
  // number. The loop therefore has to run before the first call of Check().
  for (const SCheck& check : kChecks) {
    MakeCheck(this, check.m_nID, check.m_szText);
  }
  // Neither this box nor the subfolders box can be changed by the user, yet both still take part
  // in ShowValues(), TakeValues() and StoreValues(), so the state read from the profile is written
  // back.
  Check(kFlagFromTimeSeriesID)->setEnabled(false);
  Check(kSubfoldersID)->setEnabled(false);
  // The box is in no layout; unless hidden, it would appear at the page's top left corner, over
  // the other controls.
  Check(kSubfoldersID)->hide();
  // Kept from the layout of older versions, without a function.
  for (QWidget* pUnused : std::initializer_list<QWidget*>{
           MakeHeading(this, 5130, "Flag settings"), MakeHeading(this, 5038, "Append settings"),
           MakeLabel(this, 5668, "By default, in the overlap period"), MakeIntegerList(this, 3076)}) {
    pUnused->setEnabled(false);
    pUnused->hide();
  }

  auto* pLayout = new QVBoxLayout(this);
  auto* pShading = new QGridLayout;
  // The label is numbered because OnInitDialog() finds it by 6548 to attach the tooltip; 3832 does
  // the same for the timeout label. Each number has to match in both places.
  pShading->addWidget(MakeLabel(this, 6548, "Default width of sector to flag for tower shading (\u00b0)"), 0, 0);
  pShading->addWidget(m_pShadedWidth, 0, 1);
  // The empty third column takes the spare width, which keeps the edit next to its label.
  pShading->setColumnStretch(2, 1);
  pLayout->addLayout(pShading);
  for (const int nID : {kMoMMFactorsID, kSiteTemplatesID, kFlagFromTimeSeriesID, kTwoStepSaveID, kLoggingID}) {
    pLayout->addWidget(Check(nID));
  }
  auto* pCalibration = new QHBoxLayout;
  pCalibration->addWidget(MakeLabel(this, 6965, "Default action of calibration window"));
  pCalibration->addWidget(m_pcmbCalibrationAction);
  pCalibration->addStretch(1);
  pLayout->addLayout(pCalibration);
  pLayout->addWidget(MakeHeading(this, 5032, "Air density calculation settings"));
  for (const int nID : {kBKROID, kSynthTemperatureID, kSynthPressureID, kFlagSyntheticID}) {
    pLayout->addWidget(Check(nID));
  }
  pLayout->addWidget(MakeHeading(this, 5164, "Long term adjustment settings"));
  auto* pLongTerm = new QHBoxLayout;
  pLongTerm->addWidget(Check(kIgnoreLTBeforeID));
  pLongTerm->addWidget(m_pIgnoreLTDate);
  pLongTerm->addStretch(1);
  pLayout->addLayout(pLongTerm);
  pLayout->addWidget(MakeHeading(this, 5088, "Database settings"));
  pLayout->addWidget(Check(kDatabaseUserID));
  pLayout->addWidget(Check(kVerboseDatabaseID));
  auto* pWebpage = new QHBoxLayout;
  pWebpage->addWidget(Check(kUseWebpageID));
  // The stretch gives the row's spare width to the address, which can be long.
  pWebpage->addWidget(m_pWebpage, 1);
  pLayout->addLayout(pWebpage);
  auto* pTimeout = new QHBoxLayout;
  pTimeout->addWidget(MakeLabel(this, 3832, "Database command timeout (sec.)"));
  pTimeout->addWidget(m_pTimeout);
  pTimeout->addStretch(1);
  pLayout->addLayout(pTimeout);
  pLayout->addStretch(1);
}

// Callers use the result without testing it, so the number passed has to belong to a row of
// kChecks.
QCheckBox* CPageOptionsAdvanced::Check(int nID) const { return FindControlAs<QCheckBox>(*this, nID); }

bool CPageOptionsAdvanced::OnInitDialog() {
  CPageOptions::OnInitDialog();
  UpdateControlStates();
  // Qt emits clicked for a user's click but not for setChecked(), so filling the boxes from code
  // does not store the page.
  for (const int nID : kStoringChecks) {
    connect(Check(nID), &QCheckBox::clicked, this, [this] { OnCheckBoxChanged(); });
  }
  for (const SCheck& check : kChecks) {
    if (check.m_szTip != nullptr) {
      m_ToolTip.AddTool(Check(check.m_nID), check.m_szTip);
    }
  }
  m_ToolTip.AddTool(FindControl(*this, 6548), kShadingTip);
  m_ToolTip.AddTool(m_pShadedWidth, kShadingTip);
  m_ToolTip.AddTool(m_pWebpage, "The URL of the web page that you have built to interface to your database");
  m_ToolTip.AddTool(FindControl(*this, 3832), kTimeoutTip);
  m_ToolTip.AddTool(m_pTimeout, kTimeoutTip);
  return true;
}

// Many values come through the engine's getters, while StoreValues() writes them under profile
// keys. The getter here and the key there have to stay a pair, or the page would show something
// other than what it stored.
void CPageOptionsAdvanced::ShowValues() {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  const utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  m_pShadedWidth->setText(QString::number(preferences.GetDefaultShadedSegmentWidth()));
  m_pTimeout->setText(QString::number(preferences.GetDefaultDatabaseConnectionTimeout()));
  // The defaults given to ReadCheck() count when the profile has no entry or none is installed:
  // site templates off, the other two on. The null test in the database user row comes first
  // because the call after it dereferences the profile; without one the box is shown checked.
  const std::pair<int, bool> checks[] = {
      {kMoMMFactorsID, preferences.GetMoMMUseFractionalCompletenessFactors()},
      {kSiteTemplatesID, ReadCheck(kSettings, "SiteSpecificTemplates", false)},
      {kTwoStepSaveID, preferences.GetTwoStepSaveProcess()},
      {kLoggingID, preferences.GetLoggingEnabled()},
      {kFlagFromTimeSeriesID, ReadCheck("FlagManually", "InitializeFromTimeSeries", true)},
      {kSubfoldersID, ReadCheck(kSettings, "ProcessSubfoldersWhenAppendingFolder", true)},
      {kBKROID, preferences.GetUseBKROAirPressureEqnAndAssumeDryAirByDefault()},
      {kSynthTemperatureID, preferences.GetSynthesizeMissingTemperaturesFromISAByDefault()},
      {kSynthPressureID, preferences.GetSynthesizeMissingAirPressuresFromISAByDefault()},
      {kFlagSyntheticID, preferences.GetFlagSyntheticAirDensityValuesByDefault()},
      {kIgnoreLTBeforeID, preferences.GetIgnoreLTALTDataBefore()},
      {kDatabaseUserID, pProfile == nullptr || utilities::GetUseDatabaseUserName(*pProfile)},
      {kVerboseDatabaseID, preferences.GetVerboseDBUpdates()},
      {kUseWebpageID, preferences.GetUseWebpageForDBDatasetPage()},
  };
  for (const auto& [nID, bChecked] : checks) {
    Check(nID)->setChecked(bChecked);
  }
  m_pIgnoreLTDate->setDateTime(utilities::ToPickerDateTime(preferences.GetIgnoreLTALTDataBeforeDate()));
  m_pWebpage->setText(QString::fromStdString(preferences.GetWebpageForDatasetPage()));
  m_pcmbCalibrationAction->SelectItemData(preferences.GetDefaultCalibrationAction());
}

// Reads the preferences and not the boxes, so a click shows its effect only once it has been
// stored; OnCheckBoxChanged() therefore calls this last.
void CPageOptionsAdvanced::UpdateControlStates() {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  m_pIgnoreLTDate->setEnabled(preferences.GetIgnoreLTALTDataBefore());
  m_pWebpage->setEnabled(preferences.GetUseWebpageForDBDatasetPage());
}

// Only the two number fields can refuse, so they go first, and with both wrong the user hears of
// the width. The values gather in a local copy that replaces m_taken at the very end, so a refusal
// leaves the values of the last successful take whole.
bool CPageOptionsAdvanced::TakeValues(SOptionsRejection& rejection) {
  const std::optional<std::int32_t> width = TakeWholeNumber(*m_pShadedWidth, rejection);
  if (!width) {
    return false;
  }
  const std::optional<std::int32_t> timeout = TakeWholeNumber(*m_pTimeout, rejection);
  if (!timeout) {
    return false;
  }
  SValues taken;
  taken.m_nShadedWidth = *width;
  taken.m_nTimeout = *timeout;
  taken.m_bMoMMFactors = Check(kMoMMFactorsID)->isChecked();
  taken.m_bSiteTemplates = Check(kSiteTemplatesID)->isChecked();
  taken.m_bTwoStepSave = Check(kTwoStepSaveID)->isChecked();
  taken.m_bLogging = Check(kLoggingID)->isChecked();
  taken.m_bFlagFromTimeSeries = Check(kFlagFromTimeSeriesID)->isChecked();
  // -1 when nothing is selected, and it is stored as that.
  taken.m_nCalibrationAction = SelectedItemData(*m_pcmbCalibrationAction);
  taken.m_bSubfolders = Check(kSubfoldersID)->isChecked();
  taken.m_bBKRO = Check(kBKROID)->isChecked();
  taken.m_bSynthTemperature = Check(kSynthTemperatureID)->isChecked();
  taken.m_bSynthPressure = Check(kSynthPressureID)->isChecked();
  taken.m_bFlagSynthetic = Check(kFlagSyntheticID)->isChecked();
  // The box and its date are taken independently: an unchecked box still has its date stored,
  // ready for when it is checked again. A picker value of 14:30 becomes 00:00 of the same day.
  taken.m_bIgnoreLTBefore = Check(kIgnoreLTBeforeID)->isChecked();
  // The cut-off is the start of the picked day.
  taken.m_ignoreLTDate = date_time_functions::FloorToTimeStep(
      aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(m_pIgnoreLTDate->dateTime())),
      aeolyx_engine_lib::kMicrosecondsPerDay);
  taken.m_bDatabaseUser = Check(kDatabaseUserID)->isChecked();
  taken.m_bVerboseDatabase = Check(kVerboseDatabaseID)->isChecked();
  taken.m_bUseWebpage = Check(kUseWebpageID)->isChecked();
  taken.m_strWebpage = m_pWebpage->text().toStdString();
  m_taken = taken;
  return true;
}

// Writes all of m_taken without comparing it with what is stored, so settings the user left alone
// are written too. A successful TakeValues() has to come first; without it the struct's earlier
// contents would overwrite the profile.
void CPageOptionsAdvanced::StoreValues() {
  WriteInt(kSettings, "DefaultShadedSegmentWidth", m_taken.m_nShadedWidth);
  WriteInt(kSettings, "DefaultDatabaseConnectionTimeout", m_taken.m_nTimeout);
  WriteCheck(kSettings, "MoMMUseFractionalCompletenessFactors", m_taken.m_bMoMMFactors);
  WriteCheck(kSettings, "SiteSpecificTemplates", m_taken.m_bSiteTemplates);
  WriteCheck(kSettings, "TwoStepSaveProcess", m_taken.m_bTwoStepSave);
  // The one taken value without a profile entry; with no application installed the choice is
  // dropped.
  if (IOptionsApplication* pApplication = GetOptionsApplication()) {
    pApplication->SetLoggingEnabled(m_taken.m_bLogging);
  }
  WriteCheck("FlagManually", "InitializeFromTimeSeries", m_taken.m_bFlagFromTimeSeries);
  WriteInt(kSettings, "DefaultCalibrationAction", m_taken.m_nCalibrationAction);
  WriteCheck(kSettings, "ProcessSubfoldersWhenAppendingFolder", m_taken.m_bSubfolders);
  WriteCheck(kSettings, "UseBKROAirPressureEqnAndAssumeDryAirByDefault", m_taken.m_bBKRO);
  WriteCheck(kSettings, "SynthesizeMissingTemperaturesFromISAByDefault", m_taken.m_bSynthTemperature);
  WriteCheck(kSettings, "SynthesizeMissingAirPressuresFromISAByDefault", m_taken.m_bSynthPressure);
  WriteCheck(kSettings, "FlagSyntheticAirDensityValuesByDefault", m_taken.m_bFlagSynthetic);
  WriteCheck(kSettings, "IgnoreLTALTDataBefore", m_taken.m_bIgnoreLTBefore);
  // The date is kept as ISO-styled text, not as ticks. ShowValues() gets it back through the
  // engine's preferences, so a change of format here has to suit that reader as well.
  WriteText(kSettings, "IgnoreLTALTDataBeforeDate",
            date_time_functions::FormatDateTime(m_taken.m_ignoreLTDate, date_time_functions::kDateStyleISO,
                                                date_time_functions::kTimeStyleISO, 'T', true, false));
  WriteCheck(kSettings, "UseDatabaseUserName", m_taken.m_bDatabaseUser);
  WriteCheck(kSettings, "VerboseDBUpdates", m_taken.m_bVerboseDatabase);
  WriteCheck(kSettings, "UseWebpageForDBDatasetSpec", m_taken.m_bUseWebpage);
  // Stored as typed, even while its box is unchecked, so the address is still there when the box
  // is checked again.
  WriteText(kSettings, "WebpageForDatasetSpec", m_taken.m_strWebpage);
}

// Takes and stores in the same order as the dialog's OK, but for this page alone and at the moment
// of the click. A width typed just before is stored along with the box, and a later Cancel does
// not bring the old values back. On a refusal nothing is stored: the box stays as clicked, and the
// date and address edits keep their enabled states.
void CPageOptionsAdvanced::OnCheckBoxChanged() {
  SOptionsRejection rejection;
  if (!TakeValues(rejection)) {
    ShowRejection(this, rejection);
    return;
  }
  StoreValues();
  UpdateControlStates();
}

}  // namespace ui
