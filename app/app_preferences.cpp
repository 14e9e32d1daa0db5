// The application object's answers to the engine's preference questions:
// values of the profile's sections "Settings" and "Folders", read when
// asked, and the shell's option lists and messages.

#include <limits>

#include "app/aeolyte_app.h"
#include "app/message_catalogue.h"
#include "app/option_lists.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/import/formats/spreadsheet_formats.h"
#include "engine/vocabulary/import/result_status.h"
#include "platform/spreadsheet_export.h"
#include "platform/user_folders.h"
#include "widgets/dialogs/dlg_select_excel_sheet.h"
#include "widgets/utilities/profile_functions.h"

namespace {

// Turns named profile entries into typed answers through a handful of small readers, each pairing
// an entry name with the default that serves when the entry is absent. These readers keep nothing
// between calls, so each question goes back to the profile. The co-location threshold is the
// exception: it is read once and then held in a member that its setter can replace. The product
// and company names, the file creator identity and the logging answer come from members instead of
// the profile. Option numbers are turned into words by the shell's lists, and message keys by the
// message catalogue.
constexpr const char* kPreferencesSection = "Settings";
// Only ReadFolder uses this section. An entry moved between the two sections would no longer be
// found under its old place, and its default would answer instead.
constexpr const char* kFolders = "Folders";

}  // namespace

// The number goes out as the profile gives it, with no range check here, so a caller that uses it
// as an index or a count must check it. The default is not written back: changing a default in
// this file changes the answer for every profile that lacks the entry.
std::int32_t CAeolyteApp::ReadSetting(const char* entry, std::int32_t defaultValue) const {
  return ReadProfileInt(kPreferencesSection, entry, defaultValue);
}

// Only the number 1 means true. The default is passed on as 1 or 0 so that a missing entry
// compares the same way: with a default of true, no entry gives 1 and so true, while a stored 0 or
// 2 gives false.
bool CAeolyteApp::ReadSwitch(const char* entry, bool defaultValue) const {
  return ReadProfileInt(kPreferencesSection, entry, defaultValue ? 1 : 0) == 1;
}

// Read as text because the entry may hold a fraction. The default stands in only for an absent or
// empty entry; a text that is present is always parsed, so the default does not cover it.
float CAeolyteApp::ReadFloat(const char* entry, float defaultValue) const {
  const std::string text = ReadProfileString(kPreferencesSection, entry, "");
  if (text.empty()) {
    return defaultValue;
  }
  return static_cast<float>(utilities::StringToDouble(text, false, std::numeric_limits<double>::quiet_NaN()));
}

// An absent entry and an empty one both come back as an empty string, so callers cannot tell them
// apart.
std::string CAeolyteApp::ReadText(const char* entry) const { return ReadProfileString(kPreferencesSection, entry, ""); }

// The default is the common data folder with the subfolder joined on directly, so the subfolder
// must bring its own leading slash, as "/Favorites/Flags" does. A stored entry replaces the whole
// path, not just the subfolder.
std::string CAeolyteApp::ReadFolder(const char* entry, const char* defaultSubfolder) const {
  return ReadProfileString(kFolders, entry, GetCommonAppDataFolder() + defaultSubfolder);
}

std::string CAeolyteApp::GetProductName() const { return m_strProductName; }
std::string CAeolyteApp::GetCompanyName() const { return m_strCompanyName; }
bool CAeolyteApp::GetVerboseDBUpdates() const { return ReadSwitch("VerboseDBUpdates", false); }
std::int32_t CAeolyteApp::GetDefaultDatabaseConnectionTimeout() const {
  return ReadSetting("DefaultDatabaseConnectionTimeout", 30);
}

// Three sources in order: the profile entry, the log-on name, then the word "unknown". An empty
// text at either of the first two steps moves on to the next, so the answer is never empty.
std::string CAeolyteApp::GetUserName() const {
  std::string name = ReadText("UserName");
  if (name.empty()) {
    name = platform::GetLogOnUserName();
  }
  return name.empty() ? "unknown" : name;
}

aeolyx_engine_lib::SSoftwareIdentity CAeolyteApp::GetFileCreatorInfo() const { return m_Identity; }
float CAeolyteApp::GetUndoStorageLimitRAMInMB() const { return ReadFloat("UndoStorageLimitRAMInMB", 500.0f); }
float CAeolyteApp::GetUndoStorageLimitDiskInMB() const { return ReadFloat("UndoStorageLimitDiskInMB", 50.0f); }
bool CAeolyteApp::GetMaster() const { return ReadSwitch("Master", false); }
// The profile access goes through a shared pair of functions, with this object passed as the
// profile. Reading and writing must stay with that pair, or the setter below could store an entry
// that this getter does not look at.
bool CAeolyteApp::GetConfirmCancelInFlagWindows() const { return utilities::ReadConfirmCancelInFlagWindows(*this); }
void CAeolyteApp::SetConfirmCancelInFlagWindows(bool bConfirm) {
  utilities::WriteConfirmCancelInFlagWindows(*this, bConfirm);
}
bool CAeolyteApp::GetLimitCalibrationsToDirection() const { return ReadSwitch("LimitCalibrationsToDirection", false); }
bool CAeolyteApp::GetTwoStepSaveProcess() const { return ReadSwitch("TwoStepSaveProcess", false); }
// Answered from a member, unlike the switches around it, so this call does not consult the
// profile.
bool CAeolyteApp::GetLoggingEnabled() const { return m_bLoggingEnabled; }
std::string CAeolyteApp::GetPreferredColumnDisplaySettings() const {
  return ReadText("PreferredColumnDisplaySettings");
}
std::int32_t CAeolyteApp::GetDefaultShearProfileLogLawOrPowerLaw() const {
  return ReadSetting("DefaultShearProfileLogLawOrPowerLaw", 1);
}
std::int32_t CAeolyteApp::GetDefaultIECStandardSecondOrThirdEdition() const {
  return ReadSetting("DefaultIECStandardSecondOrThirdEdition", 1);
}
std::int32_t CAeolyteApp::GetDefaultWeibullFitAlgorithm() const { return ReadSetting("DefaultWeibullFitAlgorithm", 1); }
std::int32_t CAeolyteApp::GetSDDownsampleMethod() const { return ReadSetting("SDDownsampleMethod", 1); }
// In this group the speed's default differs from that of the other three quantities: 0 against 3.
// The two shear groups below follow the same pattern with 0 against 1 and 4 against 0, so a
// default must not be copied from one line to the next.
std::int32_t CAeolyteApp::GetDefaultSAMSpeed() const { return ReadSetting("DefaultSAMSpeed", 0); }
std::int32_t CAeolyteApp::GetDefaultSAMSpeedSD() const { return ReadSetting("DefaultSAMSpeedSD", 3); }
std::int32_t CAeolyteApp::GetDefaultSAMDirection() const { return ReadSetting("DefaultSAMDirection", 3); }
std::int32_t CAeolyteApp::GetDefaultSAMTemperature() const { return ReadSetting("DefaultSAMTemperature", 3); }
std::int32_t CAeolyteApp::GetDefaultShearEvaluationMethodSpeed() const {
  return ReadSetting("DefaultShearEvaluationMethodSpeed", 0);
}
std::int32_t CAeolyteApp::GetDefaultShearEvaluationMethodSpeedSD() const {
  return ReadSetting("DefaultShearEvaluationMethodSpeedSD", 1);
}
std::int32_t CAeolyteApp::GetDefaultShearEvaluationMethodDirection() const {
  return ReadSetting("DefaultShearEvaluationMethodDirection", 1);
}
std::int32_t CAeolyteApp::GetDefaultShearEvaluationMethodTemperature() const {
  return ReadSetting("DefaultShearEvaluationMethodTemperature", 1);
}
std::int32_t CAeolyteApp::GetDefaultShearLookupTableTypeSpeed() const {
  return ReadSetting("DefaultShearLookupTableTypeSpeed", 4);
}
std::int32_t CAeolyteApp::GetDefaultShearLookupTableTypeSpeedSD() const {
  return ReadSetting("DefaultShearLookupTableTypeSpeedSD", 0);
}
std::int32_t CAeolyteApp::GetDefaultShearLookupTableTypeDirection() const {
  return ReadSetting("DefaultShearLookupTableTypeDirection", 0);
}
std::int32_t CAeolyteApp::GetDefaultShearLookupTableTypeTemperature() const {
  return ReadSetting("DefaultShearLookupTableTypeTemperature", 0);
}
std::int32_t CAeolyteApp::GetDefaultCalibrationAction() const { return ReadSetting("DefaultCalibrationAction", 0); }
std::string CAeolyteApp::GetSDRLocation() const { return ReadText("SDRLocation"); }
std::string CAeolyteApp::GetSymPROLocation() const { return ReadText("SymPROLocation"); }
std::string CAeolyteApp::GetZPH2CSVLocation() const { return ReadText("ZPH2CSVLocation"); }
// The answers pass through unchanged.
static_assert(platform::kSpreadsheetExportCancelled == aeolyx_engine_lib::kSpreadsheetConversionCancelled);
// The export runs with the shell's worksheet chooser as a callback, so the user may be asked for a
// sheet during the call. The result is returned as it came, which is why the cancel values of
// platform and engine are tied together at compile time above.
std::int32_t CAeolyteApp::ConvertExcelFileToTextFile(
    const std::string& spreadsheetPath, const std::string& textPath, const platform::FDetectStampColumns& detect,
    const platform::FRowWritten& rowWritten, const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) const {
  std::string error;
  const std::int32_t result =
      platform::ExportSpreadsheetForImport(spreadsheetPath, textPath, ui::ChooseWorksheet, error, detect, rowWritten);
  // Every result other than a completed export is logged, a cancelled one included. The receiver
  // may be null; the result then still reaches the caller, but the error text is dropped.
  if (result != platform::kSpreadsheetExported && receiver) {
    receiver->WriteToLog("The spreadsheet could not be converted: " + error);
  }
  return result;
}

// This is the path of a file and is kept among the settings, not the folders, so it does not go
// through ReadFolder.
std::string CAeolyteApp::GetNECLocation() const {
  return ReadProfileString(kPreferencesSection, "NECLocation", GetCommonAppDataFolder() + "/NRG/Aeolyte.nec");
}
std::string CAeolyteApp::GetFavoriteFlagsFolder() const { return ReadFolder("FavoriteFlags", "/Favorites/Flags"); }
std::string CAeolyteApp::GetFavoriteFlagRulesFolder() const {
  return ReadFolder("FavoriteFlagRules", "/Favorites/FlagRules");
}
std::string CAeolyteApp::GetColumnDisplaySettingsFolder() const {
  return ReadFolder("ColumnDisplaySettings", "/ColumnDisplaySettings");
}
// The status is looked up by its numeric value, so the option list must follow the numbering of
// the enumeration. A status added or renumbered there needs the same change in the list.
std::string CAeolyteApp::GetTaskOutcomeName(aeolyx_engine_lib::EResultStatus status) const {
  return GetOptionName(TaskOutcomeNames(), static_cast<std::int32_t>(status));
}
float CAeolyteApp::GetDownsampleMinDataCoverage3Hour() const {
  return ReadFloat("DownsampleMinDataCoverage3Hour", 50.0f);
}
float CAeolyteApp::GetDownsampleMinDataCoverage24Hour() const {
  return ReadFloat("DownsampleMinDataCoverage24Hour", 75.0f);
}
float CAeolyteApp::GetDownsampleMinDataCoverage1Week() const {
  return ReadFloat("DownsampleMinDataCoverage1Week", 80.0f);
}
float CAeolyteApp::GetDownsampleMinDataCoverage1Month() const {
  return ReadFloat("DownsampleMinDataCoverage1Month", 80.0f);
}
float CAeolyteApp::GetDownsampleMinDataCoverageGreaterThan1Month() const {
  return ReadFloat("DownsampleMinDataCoverageGreaterThan1Month", 90.0f);
}

// The first call reads the profile and later calls return the held value, so a later edit of the
// entry is not seen by this object. With "2.5" stored, the first call gives 2.5; after the setter
// is given 4, each call gives 4.
float CAeolyteApp::GetColocationThresholdInMetres() const {
  std::call_once(m_colocationThresholdRead,
                 [this] { m_fColocationThreshold = ReadFloat("ColocationThresholdInMetres", 1.0f); });
  return m_fColocationThreshold;
}

// Changes the held value only; nothing is written to the profile, so the new value lasts as long
// as this object.
void CAeolyteApp::SetColocationThresholdInMetres(float fMetres) {
  // A first reading after this must not replace the new value.
  std::call_once(m_colocationThresholdRead, [] {});
  // The assignment must follow the call_once: a first reading already under way on another thread
  // is waited for there, and would otherwise overwrite this value.
  m_fColocationThreshold = fMetres;
}

bool CAeolyteApp::GetAddColocatedAnemometerSpeedRatioColumns() const {
  return ReadSwitch("AddColocatedAnemometerSpeedRatioColumns", false);
}
bool CAeolyteApp::GetAddEWADColumn() const { return ReadSwitch("AddEWADColumn", true); }
bool CAeolyteApp::GetMoMMUseFractionalCompletenessFactors() const {
  return ReadSwitch("MoMMUseFractionalCompletenessFactors", true);
}
bool CAeolyteApp::GetUseBKROAirPressureEqnAndAssumeDryAirByDefault() const {
  return ReadSwitch("UseBKROAirPressureEqnAndAssumeDryAirByDefault", false);
}
bool CAeolyteApp::GetSynthesizeMissingTemperaturesFromISAByDefault() const {
  return ReadSwitch("SynthesizeMissingTemperaturesFromISAByDefault", true);
}
bool CAeolyteApp::GetSynthesizeMissingAirPressuresFromISAByDefault() const {
  return ReadSwitch("SynthesizeMissingAirPressuresFromISAByDefault", true);
}
bool CAeolyteApp::GetFlagSyntheticAirDensityValuesByDefault() const {
  return ReadSwitch("FlagSyntheticAirDensityValuesByDefault", false);
}
bool CAeolyteApp::GetDownsampleSubHourToDayOrLongerTwoStepAveraging() const {
  return ReadSwitch("DownsampleSubHourToDayOrLongerTwoStepAveraging", false);
}
// The two values are matched to the structure by position, the label type first and the compass
// switch second.
aeolyx_engine_lib::SSectorLabelOptions CAeolyteApp::GetSectorLabelSettings() const {
  return aeolyx_engine_lib::SSectorLabelOptions{ReadSetting("SectorLabelType", 0),
                                                ReadSwitch("SectorLabelUseCompassPoints", true)};
}
std::int32_t CAeolyteApp::GetDecimalsHWS() const { return ReadSetting("DecimalsHWS", 3); }
std::int32_t CAeolyteApp::GetDecimalsHWSMax() const { return ReadSetting("DecimalsHWSMax", 3); }
std::int32_t CAeolyteApp::GetDecimalsVWS() const { return ReadSetting("DecimalsVWS", 3); }
std::int32_t CAeolyteApp::GetDecimalsWindDirection() const { return ReadSetting("DecimalsWindDirection", 1); }
std::int32_t CAeolyteApp::GetDecimalsSolarRadiation() const { return ReadSetting("DecimalsSolarRadiation", 1); }
std::int32_t CAeolyteApp::GetDecimalsTemperature() const { return ReadSetting("DecimalsTemperature", 2); }
std::int32_t CAeolyteApp::GetDecimalsAirPressure() const { return ReadSetting("DecimalsAirPressure", 1); }
std::int32_t CAeolyteApp::GetDecimalsTI() const { return ReadSetting("DecimalsTI", 4); }
std::int32_t CAeolyteApp::GetDecimalsRH() const { return ReadSetting("DecimalsRH", 1); }
std::int32_t CAeolyteApp::GetDecimalsAirDensity() const { return ReadSetting("DecimalsAirDensity", 3); }
std::int32_t CAeolyteApp::GetDecimalsWPD() const { return ReadSetting("DecimalsWPD", 1); }
std::int32_t CAeolyteApp::GetDecimalsDRR() const { return ReadSetting("DecimalsDRR", 2); }
std::int32_t CAeolyteApp::GetDecimalsPowerLawExponent() const { return ReadSetting("DecimalsPowerLawExponent", 3); }
std::int32_t CAeolyteApp::GetDefaultShadedSegmentWidth() const { return ReadSetting("DefaultShadedSegmentWidth", 30); }
// The profile holds signed integers, so the colour is stored as one and converted on the way out.
// A negative entry wraps around: -1 becomes 4294967295.
std::uint32_t CAeolyteApp::GetColorSpeedRatioUpper() const {
  return static_cast<std::uint32_t>(ReadSetting("ColorSpeedRatioUpper", 7735100));
}
std::uint32_t CAeolyteApp::GetColorSpeedRatioLower() const {
  return static_cast<std::uint32_t>(ReadSetting("ColorSpeedRatioLower", 16086703));
}
float CAeolyteApp::GetVerticalWindShearProfileHeight() const {
  return ReadFloat("VerticalWindShearProfileHeight", 100.0f);
}
std::int32_t CAeolyteApp::GetDefaultWindRoseDrawingStyle() const {
  return ReadSetting("DefaultWindRoseDrawingStyle", 0);
}
std::int32_t CAeolyteApp::GetDefaultWindRoseDirectionSectors() const {
  return ReadSetting("DefaultWindRoseDirectionSectors", 16);
}

std::int32_t CAeolyteApp::GetTimeSeriesTopGraphLeftYAxis() const {
  return ReadSetting("TimeSeriesTopGraphLeftYAxis", 0);
}

std::int32_t CAeolyteApp::GetTimeSeriesTopGraphRightYAxis() const {
  return ReadSetting("TimeSeriesTopGraphRightYAxis", 0);
}

std::int32_t CAeolyteApp::GetTimeSeriesMiddleGraphLeftYAxis() const {
  return ReadSetting("TimeSeriesMiddleGraphLeftYAxis", 0);
}

std::int32_t CAeolyteApp::GetTimeSeriesMiddleGraphRightYAxis() const {
  return ReadSetting("TimeSeriesMiddleGraphRightYAxis", 0);
}

// The only one of the six axis answers whose default is not 0.
std::int32_t CAeolyteApp::GetTimeSeriesBottomGraphLeftYAxis() const {
  return ReadSetting("TimeSeriesBottomGraphLeftYAxis", 3);
}

std::int32_t CAeolyteApp::GetTimeSeriesBottomGraphRightYAxis() const {
  return ReadSetting("TimeSeriesBottomGraphRightYAxis", 0);
}
bool CAeolyteApp::GetIgnoreLTALTDataBefore() const { return ReadSwitch("IgnoreLTALTDataBefore", false); }

// Gives a date whether or not the switch above is on, so a caller must ask both. The result is cut
// down to a whole day: a stored 2010-03-05T14:30 gives 2010-03-05 at midnight.
aeolyx_engine_lib::SDateTime CAeolyteApp::GetIgnoreLTALTDataBeforeDate() const {
  // The base class supplies the default date. The call must name the class, since an unqualified
  // one would come back to this override and recurse without end.
  aeolyx_engine_lib::SDateTime date = IEngineLibUserPreferences::GetIgnoreLTALTDataBeforeDate();
  const std::string text = ReadText("IgnoreLTALTDataBeforeDate");
  if (!text.empty()) {
    const aeolyx_engine_lib::SDateTime stored = date_time_functions::ParseISO8601DateTime(text);
    // A text that is no date keeps the default rather than giving an
    // invalid date that would ignore nothing or everything.
    if (stored.IsValid()) {
      date = stored;
    }
  }
  // The floor is applied to the default as well as to a stored date, so both paths end on a day
  // boundary.
  return date_time_functions::FloorToTimeStep(date, aeolyx_engine_lib::kMicrosecondsPerDay);
}

// The entry names here and in the next method end in "Spec" while the methods end in "Page". The
// entry names are what existing profiles hold; renaming them to match would leave stored values
// unread.
bool CAeolyteApp::GetUseWebpageForDBDatasetPage() const { return ReadSwitch("UseWebpageForDBDatasetSpec", false); }
std::string CAeolyteApp::GetWebpageForDatasetPage() const { return ReadText("WebpageForDatasetSpec"); }
// This and the name lookups that follow take the number from the caller and do not read the user's
// setting. To name the preferred edition, pass in the answer of the matching default getter.
std::string CAeolyteApp::GetIECEditionName(std::int32_t edition) const {
  return GetOptionName(IECEditionNames(), edition);
}
std::string CAeolyteApp::GetProfileMethodName(std::int32_t method) const {
  return GetOptionName(ShearProfileMethodNames(), method);
}
std::string CAeolyteApp::GetShearLawName(std::int32_t law) const { return GetOptionName(ShearLawNames(), law); }
std::string CAeolyteApp::GetWeibullFitAlgorithmName(std::int32_t algorithm) const {
  return GetOptionName(WeibullFitMethodNames(), algorithm);
}
// The engine's message keys are resolved in the same catalogue object that the shell uses, so both
// draw on one set of texts.
std::string CAeolyteApp::TranslateMessage(const std::string& key) const {
  return CMessageCatalogue::Get().GetMessage(key);
}
