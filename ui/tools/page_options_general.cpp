/*
 * Presents the general settings and carries them between their stores and the controls. The
 * constructor builds the controls and fills the two fixed lists, while OnInitDialog fills the list
 * of display settings from the user's library. ShowValues gathers values from the engine
 * preferences, the profile and the running application; TakeValues gathers the controls into one
 * SValues, and StoreValues writes that set, so it depends on a successful TakeValues before it.
 * The names in m_astrDisplaySettings link the display settings list to the text that is stored,
 * because the list itself carries only indexes.
 */
#include "ui/tools/page_options_general.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/display/column_display_settings_library.h"
#include "engine/vocabulary/settings/modification_enums.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/tools/options_application.h"
#include "ui/tools/options_controls.h"

namespace ui {
namespace {

using namespace options;

// Item data of the "<default>" entry. The library's entries use their index from 0 up, so a
// negative number cannot collide with them.
constexpr std::int64_t kDefaultDisplaySettings = -1;
// Far beyond any sensible distance or size, and still a float.
constexpr double kLargest = 1e9;

}  // namespace

// The controls are made in the initializer list and only arranged in the body, so the order on the
// page is that of the layout calls.
CPageOptionsGeneral::CPageOptionsGeneral()
    : CPageOptions(kTemplateID, "General"),
      m_pReload(MakeCheck(this, kReloadID, "Open most recently used document when Aeolyte starts")),
      m_pUserName(MakeTextEdit(this, kUserNameID)),
      m_pcmbDisplaySettings(MakeIntegerList(this, kDisplaySettingsID)),
      m_pcmbIECEdition(MakeIntegerList(this, kIECEditionID)),
      m_pcmbWeibullFit(MakeIntegerList(this, kWeibullFitID)),
      m_pColocation(MakeNumberEdit(this, kColocationID, "Colocation distance (m)", 0.0, kLargest, false)),
      m_pRatioColumns(MakeCheck(this, kRatioColumnsID, "Create ratio column for each pair of colocated speed sensors")),
      m_pEWADColumn(MakeCheck(this, kEWADColumnID, "Create energy-weighted air density column")),
      m_pConfirmCancel(MakeCheck(this, kConfirmCancelID, "Confirm cancel on close of flagging windows")),
      m_pConfirmMerging(
          MakeCheck(this, kConfirmMergingID, "Confirm merging of identical segments in Calibration window")),
      m_pAppendPopUp(MakeCheck(this, kAppendPopUpID, "Show append pop up")),
      m_pLimitCalibrations(
          MakeCheck(this, kLimitCalibrationsID, "Show warning for calibration changes other than wind vane offset")),
      m_pUndoRAM(MakeNumberEdit(this, kUndoRAMID, "Storage limit in RAM (MB)", 0.0, kLargest, false)),
      // A negative limit keeps the whole history in the file.
      m_pUndoDisk(MakeNumberEdit(this, kUndoDiskID, "Storage limit in aeolyx file (MB)", -kLargest, kLargest, false)) {
  // Exchanged like the others, but not offered.
  m_pAppendPopUp->hide();
  // Constructed with the page as parent, this becomes the page's own layout. The grids below have
  // no parent until addLayout hands them to it, so each needs that call to be placed and owned.
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(MakeHeading(this, 5042, "Basic settings"));
  pLayout->addWidget(m_pReload);
  auto* pUser = new QGridLayout;
  pUser->addWidget(MakeLabel(this, 4924, "User name"), 0, 0);
  pUser->addWidget(m_pUserName, 0, 1);
  pUser->addWidget(MakeLabel(this, -1, "(to identify your changes in the Dataset History window)"), 0, 2);
  pLayout->addLayout(pUser);

  pLayout->addWidget(MakeHeading(this, 5092, "Defaults"));
  auto* pDefaults = new QGridLayout;
  pDefaults->addWidget(MakeLabel(this, 3100, "Preferred column display settings"), 0, 0);
  pDefaults->addWidget(m_pcmbDisplaySettings, 0, 1);
  pDefaults->addWidget(MakeLabel(this, 3912, "Default edition of IEC standard 61400-1"), 1, 0);
  pDefaults->addWidget(m_pcmbIECEdition, 1, 1);
  pDefaults->addWidget(MakeLabel(this, 3914, "(for turbulence)"), 1, 2);
  pDefaults->addWidget(MakeLabel(this, 3928, "Default Weibull fit algorithm"), 2, 0);
  pDefaults->addWidget(m_pcmbWeibullFit, 2, 1);
  pDefaults->addWidget(MakeLabel(this, 3534, "Consider sensors colocated if within"), 3, 0);
  pDefaults->addWidget(m_pColocation, 3, 1);
  pDefaults->addWidget(MakeLabel(this, 3536, "vertical metres of each other"), 3, 2);
  pLayout->addLayout(pDefaults);
  pLayout->addWidget(m_pRatioColumns);
  pLayout->addWidget(m_pEWADColumn);

  pLayout->addWidget(MakeHeading(this, 5178, "Notification settings"));
  // The append box goes into the layout although it is hidden; Qt gives a hidden widget no room,
  // so no gap shows.
  for (QCheckBox* pCheck : {m_pConfirmCancel, m_pConfirmMerging, m_pAppendPopUp, m_pLimitCalibrations}) {
    pLayout->addWidget(pCheck);
  }

  pLayout->addWidget(MakeHeading(this, 5272, "Undo settings"));
  auto* pUndo = new QGridLayout;
  pUndo->addWidget(MakeLabel(this, 6936, "Storage limit in RAM (MB)"), 0, 0);
  pUndo->addWidget(m_pUndoRAM, 0, 1);
  pUndo->addWidget(MakeLabel(this, -1, "(per dataset)"), 0, 2);
  pUndo->addWidget(MakeLabel(this, 4926, "Storage limit in aeolyx file (MB)"), 1, 0);
  pUndo->addWidget(m_pUndoDisk, 1, 1);
  pUndo->addWidget(MakeLabel(this, -1, "(per dataset)"), 1, 2);
  pLayout->addLayout(pUndo);
  // Takes the spare height, which keeps the groups together at the top.
  pLayout->addStretch(1);
  // Filled here, so that the page asks for the room its items need.
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // Each item carries the number of its enumerator as data, and that number is what gets stored
  // and selected. The order in the list can change without touching stored settings. Only the
  // editions listed here can be chosen.
  for (const auto edition : {aeolyx_engine_lib::EIECStandardEdition::SECOND_EDITION,
                             aeolyx_engine_lib::EIECStandardEdition::THIRD_EDITION}) {
    const auto n = static_cast<std::int32_t>(edition);
    m_pcmbIECEdition->AddItem(preferences.GetIECEditionName(n), n);
  }
  using EFit = aeolyx_engine_lib::EWeibullFitAlgorithm;
  // Works like the list of editions: the name comes from the preferences, and the enumerator's
  // number is the item data.
  for (const EFit fit : {EFit::MAXIMUM_LIKELIHOOD, EFit::LEAST_SQUARES, EFit::ZIDP, EFit::LAYOUTRA}) {
    const auto n = static_cast<std::int32_t>(fit);
    m_pcmbWeibullFit->AddItem(preferences.GetWeibullFitAlgorithmName(n), n);
  }
}

bool CPageOptionsGeneral::OnInitDialog() {
  // The list must be filled before ShowValues runs, because ShowValues looks the preferred name up
  // in m_astrDisplaySettings and selects the item by its index.
  FillDisplaySettingsList();
  CPageOptions::OnInitDialog();
  AddToolTips();
  return true;
}

void CPageOptionsGeneral::FillDisplaySettingsList() {
  const aeolyx_engine_lib::CColumnDisplaySettingsLibrary library(
      aeolyx_engine_lib::GetUserPreferences().GetColumnDisplaySettingsFolder());
  // Names and items are both emptied first, so that a second call rebuilds them in step and does
  // not append duplicates.
  m_astrDisplaySettings.clear();
  for (const auto& entry : library.GetEntries()) {
    // Only the names are kept; the library object is local and ends with this method.
    m_astrDisplaySettings.push_back(entry.m_settings.m_strName);
  }
  m_pcmbDisplaySettings->clear();
  m_pcmbDisplaySettings->AddItem("<default>", kDefaultDisplaySettings);
  // The item data is the index into the names. With the entries "Met" and "Wind" the list holds
  // "<default>" with -1, "Met" with 0 and "Wind" with 1.
  for (std::size_t n = 0; n < m_astrDisplaySettings.size(); ++n) {
    m_pcmbDisplaySettings->AddItem(m_astrDisplaySettings[n], static_cast<std::int64_t>(n));
  }
}

void CPageOptionsGeneral::ShowValues() {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // May be null, in which case the settings are shown from the store alone.
  const IOptionsApplication* pApplication = GetOptionsApplication();
  m_pReload->setChecked(ReadCheck(kSettings, "ReloadLastProject", true));
  m_pUserName->setText(QString::fromStdString(ReadText(kSettings, "UserName", "")));
  const utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  // Without a profile the box is shown checked, so confirming is the default.
  m_pConfirmCancel->setChecked(pProfile == nullptr || utilities::ReadConfirmCancelInFlagWindows(*pProfile));
  m_pConfirmMerging->setChecked(ReadCheck(kSettings, "ConfirmMergingInCalibrationWindow", true));
  m_pAppendPopUp->setChecked(ReadCheck(kSettings, "AppendPopUp", true));
  // The running application's answer goes before the stored one. The store is read only when there
  // is no application, and then counts as off when nothing is stored.
  m_pLimitCalibrations->setChecked(pApplication != nullptr
                                       ? pApplication->GetLimitCalibrationsToDirection()
                                       : ReadCheck(kSettings, "LimitCalibrationsToDirection", false));
  m_pRatioColumns->setChecked(preferences.GetAddColocatedAnemometerSpeedRatioColumns());
  m_pEWADColumn->setChecked(preferences.GetAddEWADColumn());
  // The three numbers go through ShowKeptNumber, the counterpart on display to TakeDecimal in
  // TakeValues.
  ShowKeptNumber(*m_pColocation, preferences.GetColocationThresholdInMetres());
  ShowKeptNumber(*m_pUndoRAM, preferences.GetUndoStorageLimitRAMInMB());
  ShowKeptNumber(*m_pUndoDisk, preferences.GetUndoStorageLimitDiskInMB());
  // Selected by the number stored as item data, not by the position in the list.
  m_pcmbIECEdition->SelectItemData(preferences.GetDefaultIECStandardSecondOrThirdEdition());
  m_pcmbWeibullFit->SelectItemData(preferences.GetDefaultWeibullFitAlgorithm());
  // The first entry of exactly that name; "<default>" when there is none.
  const std::string preferred = ReadText(kSettings, "PreferredColumnDisplaySettings", "");
  // The distance from the start of the names is the item data given in FillDisplaySettingsList:
  // with "Met" and "Wind", a preferred "Wind" gives 1. A name whose entry has left the library
  // gives -1, and the next OK then stores an empty name in its place.
  const auto it = std::find(m_astrDisplaySettings.begin(), m_astrDisplaySettings.end(), preferred);
  m_pcmbDisplaySettings->SelectItemData(it == m_astrDisplaySettings.end() ? kDefaultDisplaySettings
                                                                          : it - m_astrDisplaySettings.begin());
}

bool CPageOptionsGeneral::TakeValues(SOptionsRejection& rejection) {
  SValues taken;
  // The three numbers come first because they alone can be refused. Each refusal returns before
  // m_taken is touched, so the set taken earlier stays complete.
  const std::optional<double> colocation = TakeDecimal(*m_pColocation, rejection);
  if (!colocation) {
    return false;
  }
  const std::optional<double> undoRAM = TakeDecimal(*m_pUndoRAM, rejection);
  if (!undoRAM) {
    return false;
  }
  const std::optional<double> undoDisk = TakeDecimal(*m_pUndoDisk, rejection);
  if (!undoDisk) {
    return false;
  }
  taken.m_fColocation = *colocation;
  taken.m_fUndoRAM = *undoRAM;
  taken.m_fUndoDisk = *undoDisk;
  taken.m_bReload = m_pReload->isChecked();
  taken.m_strUserName = m_pUserName->text().toStdString();
  taken.m_bConfirmCancel = m_pConfirmCancel->isChecked();
  // The index is only meaningful for the list as filled now, since the library's content can
  // change. The name is therefore what gets stored.
  const std::int32_t nDisplaySettings = SelectedItemData(*m_pcmbDisplaySettings);
  // The index is checked at both ends before use. "<default>", with its -1, fails the first test
  // and becomes an empty text, which ShowValues reads back as "<default>" unless an entry has an
  // empty name.
  taken.m_strDisplaySettings =
      nDisplaySettings >= 0 && static_cast<std::size_t>(nDisplaySettings) < m_astrDisplaySettings.size()
          ? m_astrDisplaySettings[static_cast<std::size_t>(nDisplaySettings)]
          : std::string();
  taken.m_nIECEdition = SelectedItemData(*m_pcmbIECEdition);
  taken.m_nWeibullFit = SelectedItemData(*m_pcmbWeibullFit);
  taken.m_bRatioColumns = m_pRatioColumns->isChecked();
  taken.m_bEWADColumn = m_pEWADColumn->isChecked();
  taken.m_bConfirmMerging = m_pConfirmMerging->isChecked();
  // The hidden box is still taken, so the value ShowValues put there goes back to the store
  // unchanged.
  taken.m_bAppendPopUp = m_pAppendPopUp->isChecked();
  taken.m_bLimitCalibrations = m_pLimitCalibrations->isChecked();
  // The whole set is replaced in one step, after nothing can fail any more.
  m_taken = taken;
  return true;
}

void CPageOptionsGeneral::StoreValues() {
  WriteCheck(kSettings, "ReloadLastProject", m_taken.m_bReload);
  WriteText(kSettings, "UserName", m_taken.m_strUserName);
  // This setting goes through the profile functions, as in ShowValues. Without a profile it is not
  // written, and the other settings are stored all the same.
  if (utilities::IProfileApplication* pProfile = utilities::GetProfileApplication()) {
    utilities::WriteConfirmCancelInFlagWindows(*pProfile, m_taken.m_bConfirmCancel);
  }
  // An empty text stands for "<default>".
  WriteText(kSettings, "PreferredColumnDisplaySettings", m_taken.m_strDisplaySettings);
  WriteInt(kSettings, "DefaultIECStandardSecondOrThirdEdition", m_taken.m_nIECEdition);
  WriteInt(kSettings, "DefaultWeibullFitAlgorithm", m_taken.m_nWeibullFit);
  WriteDecimal(kSettings, "ColocationThresholdInMetres", m_taken.m_fColocation);
  // The application is given the distance as well as the store. The limit of the edit, 1e9, lies
  // well inside the range of a float, so the narrowing can cost digits but cannot overflow.
  if (IOptionsApplication* pApplication = GetOptionsApplication()) {
    pApplication->SetColocationThresholdInMetres(static_cast<float>(m_taken.m_fColocation));
  }
  WriteCheck(kSettings, "AddColocatedAnemometerSpeedRatioColumns", m_taken.m_bRatioColumns);
  WriteCheck(kSettings, "AddEWADColumn", m_taken.m_bEWADColumn);
  WriteCheck(kSettings, "ConfirmMergingInCalibrationWindow", m_taken.m_bConfirmMerging);
  WriteCheck(kSettings, "AppendPopUp", m_taken.m_bAppendPopUp);
  WriteCheck(kSettings, "LimitCalibrationsToDirection", m_taken.m_bLimitCalibrations);
  // Both limits are written as taken; the one for the file may be negative.
  WriteDecimal(kSettings, "UndoStorageLimitRAMInMB", m_taken.m_fUndoRAM);
  WriteDecimal(kSettings, "UndoStorageLimitDiskInMB", m_taken.m_fUndoDisk);
}

void CPageOptionsGeneral::AddToolTips() {
  // Gives several controls the same tip, so that a label explains as much as the field beside it.
  const auto tip = [this](std::initializer_list<int> ids, const char* szText) {
    for (const int nID : ids) {
      // An id with no control on the page is passed over, so a tip list may outlive a removed
      // label.
      if (QWidget* pControl = FindControl(*this, nID)) {
        m_ToolTip.AddTool(pControl, szText);
      }
    }
  };
  tip({kReloadID},
      "Check this option if you want Aeolyte to automatically "
      "reload the latest file on startup");
  tip({kUserNameID},
      "This name will appear in the Document History window for "
      "any modifications you make");
  tip({3912, kIECEditionID},
      "The IEC standard setting in the Configure Dataset window defaults to "
      "this choice when you create a dataset");
  tip({3928, kWeibullFitID},
      "The Weibull algorithm setting in the Configure Dataset window defaults "
      "to this choice when you create a "
      "dataset");
  // The ids are the label before the edit, the edit itself and the unit text after it, so the
  // whole line answers with one tip.
  tip({3534, kColocationID, 3536},
      "The colocation threshold in the Configure Dataset window defaults to "
      "this value when you create a dataset.");
  tip({kRatioColumnsID},
      "This setting in the Configure Dataset window defaults to this value "
      "when you create a new dataset.");
  tip({kConfirmCancelID},
      "A friendly reminder that you lose your flagging "
      "work if you close the flag window with Cancel");
  tip({kConfirmMergingID},
      "A friendly reminder that identical adjacent calibration periods get "
      "merged when you close the Calibration "
      "window");
  tip({kLimitCalibrationsID},
      "Limit calibration changes to wind direction columns and warn when you "
      "attempt other calibration changes");
}

}  // namespace ui
