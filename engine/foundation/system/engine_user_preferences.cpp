/*
 * Supplies the engine's default preferences and decides which preferences object answers the rest
 * of the program. GetUserPreferences returns the object last given to SetUserPreferences, or a
 * built-in one when that pointer is null. Most answers are fixed constants, while the palette, the
 * tool locations and a few texts are kept in members that the constructor fills. A few methods
 * compute their result: the coverage limit for a time step, the spreadsheet conversion, the start
 * date for long-term data and some number and version texts. The atomic pointer is the one piece
 * of state here that changes after start, and it does not own its object.
 */
#include "engine/foundation/system/engine_user_preferences.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "platform/spreadsheet_export.h"

namespace aeolyx_engine_lib {
namespace {

using utilities::MakeColor;

// Upper bounds (inclusive, nanoseconds) of the target steps of the five
// downsampling coverage preferences: 3 hours, 1 day, 7 days, 30.4375 days.
constexpr std::int64_t kCoverageBracket3Hours = 3 * kNanosecondsPerHour;
// A step of exactly one day still belongs to this bracket; one nanosecond more moves it to the
// week bracket.
constexpr std::int64_t kCoverageBracketDay = kNanosecondsPerDay;
constexpr std::int64_t kCoverageBracketWeek = 7 * kNanosecondsPerDay;
// The fraction is 7/16 of a day, or 10.5 hours, which makes 2,629,800 seconds in total, a twelfth
// of 365.25 days. The multiplication must come before the division, as 7 / 16 in integers is 0. A
// 30-day step falls within this bound and a 31-day step lies above it.
constexpr std::int64_t kCoverageBracketMonth = 30 * kNanosecondsPerDay + 7 * kNanosecondsPerDay / 16;

// The order matters to whoever picks colours by index. The list has 41 entries and they are not
// unique: the colour 8E 23 23 stands at indexes 19 and 24, so a colour cannot be turned back into
// one index.
std::vector<std::uint32_t> MakeDefaultColourPalette() {
  return {MakeColor(0xA0, 0x52, 0x2D), MakeColor(0xFF, 0x77, 0x22), MakeColor(0x80, 0x00, 0xFF),
          MakeColor(0xA6, 0x2A, 0x2A), MakeColor(0x80, 0xCC, 0x33), MakeColor(0xFF, 0xCC, 0x11),
          MakeColor(0xAA, 0xAA, 0xFF), MakeColor(0x55, 0x0F, 0x55), MakeColor(0x00, 0x80, 0xFF),
          MakeColor(0x75, 0x3A, 0x10), MakeColor(0xF0, 0xE6, 0x8C), MakeColor(0x00, 0x80, 0x00),
          MakeColor(0xFF, 0x24, 0x00), MakeColor(0xFF, 0xA4, 0x48), MakeColor(0x32, 0xCD, 0x99),
          MakeColor(0x00, 0xFF, 0x66), MakeColor(0x00, 0x00, 0xFF), MakeColor(0xFF, 0xA4, 0xA4),
          MakeColor(0xA6, 0xEA, 0xA6), MakeColor(0x8E, 0x23, 0x23), MakeColor(0x80, 0xF5, 0xFF),
          MakeColor(0x00, 0x33, 0x00), MakeColor(0x80, 0x00, 0x80), MakeColor(0x4D, 0x4D, 0xFF),
          MakeColor(0x8E, 0x23, 0x23), MakeColor(0x55, 0x40, 0x33), MakeColor(0xA4, 0xA4, 0xA4),
          MakeColor(0x20, 0xB2, 0xAA), MakeColor(0xC8, 0xC8, 0x96), MakeColor(0x9C, 0x5E, 0x9C),
          MakeColor(0x00, 0x00, 0x00), MakeColor(0xD6, 0xD5, 0xE3), MakeColor(0xA7, 0x76, 0x52),
          MakeColor(0xEC, 0x76, 0x00), MakeColor(0x22, 0x8C, 0x22), MakeColor(0x00, 0xBE, 0xCE),
          MakeColor(0x33, 0x00, 0xCC), MakeColor(0x6B, 0x42, 0x26), MakeColor(0xB5, 0xA6, 0x42),
          MakeColor(0xA6, 0xCA, 0xF0), MakeColor(0xC4, 0xFD, 0x00)};
}

// The object that answers when no application has installed its own: the
// interface's defaults and fixed identity texts.
class CBuiltInUserPreferences final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "unknown"; }
  // Uses this object's own m_version, not the GetVersionText overload without arguments, which
  // would ask whichever object is installed at the time.
  SSoftwareIdentity GetFileCreatorInfo() const override {
    return SSoftwareIdentity{GetProductName(), utilities::GetVersionText(m_version), 0};
  }
};

// The static inside the function is built on the first call, and the language makes that safe when
// several threads call at once. Code that runs during static initialisation can therefore ask for
// preferences too, without depending on the order in which source files are initialised.
CBuiltInUserPreferences& BuiltInUserPreferences() {
  static CBuiltInUserPreferences preferences;
  return preferences;
}

// Null means that nothing is installed and the built-in object answers. The pointer is never
// deleted here, so whoever installs an object keeps ownership of it.
std::atomic<IEngineLibUserPreferences*> g_pInstalledUserPreferences{nullptr};

}  // namespace

// The palette and texts are built once for each object, and their getters return copies of them.
// The locations are fixed Windows paths; nothing here checks that a program or file exists there,
// so a caller has to be ready for a missing one.
IEngineLibUserPreferences::IEngineLibUserPreferences()
    : m_aDefaultColourPalette(MakeDefaultColourPalette()),
      m_sSDRLocation("C:/NRG/SymDR/SDR.exe"),
      m_sSymPROLocation("C:/Program Files (x86)/Renewable NRG Systems/SymPRO Desktop/SymPRODesktop.exe"),
      m_sNECLocation("C:/ProgramData/Aeolyte/NRG/Aeolyte.nec"),
      m_sZPH2CSVLocation("C:/Program Files (x86)/ZPH2CSV/ZPH2CSV.exe"),
      m_sDefaultColumnNameStem("Column"),
      m_sRevisionIDPrefix("rev"),
      m_sDatabasePasswordOlderKey("Kp4#tR8!mZ2&wQ7^hL5$bN3%cV6*jX1+"),
      m_sDatabasePasswordPassphrase("Any  quiet  harbour  lamplighter"),
      m_sDatabasePasswordVector("7CA222A05685DFBFEB72B96DEC4EEB41") {}

IEngineLibUserPreferences::~IEngineLibUserPreferences() = default;

bool IEngineLibUserPreferences::GetVerboseDBUpdates() const { return false; }
std::int32_t IEngineLibUserPreferences::GetDefaultDatabaseConnectionTimeout() const { return 30; }
bool IEngineLibUserPreferences::GetApplyColocationThreshold() const { return false; }
bool IEngineLibUserPreferences::IsStartupComplete() const { return false; }
// The default is negative, both here and for the disk limit below, so a caller must test the sign
// before using it as an amount of megabytes.
float IEngineLibUserPreferences::GetUndoStorageLimitRAMInMB() const { return -1.0f; }
float IEngineLibUserPreferences::GetUndoStorageLimitDiskInMB() const { return -1.0f; }
bool IEngineLibUserPreferences::GetMaster() const { return false; }
bool IEngineLibUserPreferences::GetTwoStepSaveProcess() const { return false; }
bool IEngineLibUserPreferences::GetLoggingEnabled() const { return false; }
std::string IEngineLibUserPreferences::GetPreferredColumnDisplaySettings() const { return {}; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearProfileLogLawOrPowerLaw() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDefaultIECStandardSecondOrThirdEdition() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDefaultWeibullFitAlgorithm() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetSDDownsampleMethod() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDefaultSAMSpeed() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDefaultSAMSpeedSD() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDefaultSAMDirection() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDefaultSAMTemperature() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearEvaluationMethodSpeed() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearEvaluationMethodSpeedSD() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearEvaluationMethodDirection() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearEvaluationMethodTemperature() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearLookupTableTypeSpeed() const { return 4; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearLookupTableTypeSpeedSD() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearLookupTableTypeDirection() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetDefaultShearLookupTableTypeTemperature() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetDefaultCalibrationAction() const { return 0; }
std::string IEngineLibUserPreferences::GetSDRLocation() const { return m_sSDRLocation; }
std::string IEngineLibUserPreferences::GetSymPROLocation() const { return m_sSymPROLocation; }
std::string IEngineLibUserPreferences::GetNECLocation() const { return m_sNECLocation; }
std::string IEngineLibUserPreferences::GetZPH2CSVLocation() const { return m_sZPH2CSVLocation; }
std::string IEngineLibUserPreferences::GetFavoriteFlagsFolder() const { return {}; }
std::string IEngineLibUserPreferences::GetFavoriteFlagRulesFolder() const { return {}; }
std::string IEngineLibUserPreferences::GetDefaultColumnNameStem() const { return m_sDefaultColumnNameStem; }

// Returns the export's own result code unchanged, so a caller without a receiver can still tell
// success from failure by comparing it with kSpreadsheetExported. The text of the error goes only
// to the log and is not returned.
std::int32_t IEngineLibUserPreferences::ConvertExcelFileToTextFile(
    const std::string& spreadsheetPath, const std::string& textPath, const platform::FDetectStampColumns& detect,
    const platform::FRowWritten& rowWritten, const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) const {
  std::string error;
  // Without a user interface to ask, the first worksheet.
  const std::int32_t result = platform::ExportSpreadsheetForImport(spreadsheetPath, textPath, {}, error, detect, rowWritten);
  // The receiver may be null, in which case the failure is not logged. The error text is read only
  // after a failed export, so it does not matter what it holds after a good one.
  if (result != platform::kSpreadsheetExported && receiver) {
    receiver->WriteToLog("The spreadsheet could not be converted: " + error);
  }
  return result;
}
std::string IEngineLibUserPreferences::GetRevisionIDPrefix() const { return m_sRevisionIDPrefix; }
std::string IEngineLibUserPreferences::GetDatabasePasswordOlderKey() const { return m_sDatabasePasswordOlderKey; }
std::string IEngineLibUserPreferences::GetDatabasePasswordPassphrase() const {
  return m_sDatabasePasswordPassphrase;
}
std::string IEngineLibUserPreferences::GetDatabasePasswordVector() const { return m_sDatabasePasswordVector; }
std::string IEngineLibUserPreferences::GetColumnDisplaySettingsFolder() const { return {}; }
// The status is ignored and the name is empty, so code that shows it has to cope with an empty
// text.
std::string IEngineLibUserPreferences::GetTaskOutcomeName(EResultStatus /*status*/) const { return {}; }
float IEngineLibUserPreferences::GetDownsampleMinDataCoverage3Hour() const { return 50.0f; }
float IEngineLibUserPreferences::GetDownsampleMinDataCoverage24Hour() const { return 75.0f; }
float IEngineLibUserPreferences::GetDownsampleMinDataCoverage1Week() const { return 80.0f; }
float IEngineLibUserPreferences::GetDownsampleMinDataCoverage1Month() const { return 80.0f; }
float IEngineLibUserPreferences::GetDownsampleMinDataCoverageGreaterThan1Month() const { return 90.0f; }
float IEngineLibUserPreferences::GetColocationThresholdInMetres() const { return 1.0f; }
float IEngineLibUserPreferences::GetDefaultFactorA() const { return 0.01f; }
float IEngineLibUserPreferences::GetDefaultFactorB() const { return 0.14f; }
float IEngineLibUserPreferences::GetDefaultVeerGradient() const { return 0.0f; }
float IEngineLibUserPreferences::GetDefaultTemperatureGradient() const { return -0.65f; }
SSpeedWithUnit IEngineLibUserPreferences::GetDefaultMinimumSpeed() const { return SSpeedWithUnit{3.0f, 2}; }
bool IEngineLibUserPreferences::GetAddColocatedAnemometerSpeedRatioColumns() const { return false; }
bool IEngineLibUserPreferences::GetAddEWADColumn() const { return false; }
bool IEngineLibUserPreferences::GetMoMMUseFractionalCompletenessFactors() const { return true; }
// Maps a method number from 0 to 3 to its name. Method 1 gives "Time series - median", or
// "TS-median" in the short form. Both tables must keep the same order, since one index serves them
// both.
std::string IEngineLibUserPreferences::GetShearAggregationMethodName(std::int32_t method, bool shortForm) const {
  static constexpr std::array<const char*, 4> kNames = {"Time series - mean", "Time series - median",
                                                        "Aggregate profile - mean", "Aggregate profile - MoMM"};
  static constexpr std::array<const char*, 4> kShortNames = {"TS-mean", "TS-median", "AP-mean", "AP-MoMM"};
  // The negative case is tested while the number is still signed; cast to size_t, -1 would become
  // a huge index. Numbers such as -1 or 4 give an empty text, not an error.
  if (method < 0 || method >= static_cast<std::int32_t>(kNames.size())) {
    return {};
  }
  return shortForm ? kShortNames[static_cast<std::size_t>(method)] : kNames[static_cast<std::size_t>(method)];
}
bool IEngineLibUserPreferences::GetUseBKROAirPressureEqnAndAssumeDryAirByDefault() const { return false; }
bool IEngineLibUserPreferences::GetSynthesizeMissingTemperaturesFromISAByDefault() const { return true; }
bool IEngineLibUserPreferences::GetSynthesizeMissingAirPressuresFromISAByDefault() const { return true; }
bool IEngineLibUserPreferences::GetFlagSyntheticAirDensityValuesByDefault() const { return false; }
bool IEngineLibUserPreferences::GetDownsampleSubHourToDayOrLongerTwoStepAveraging() const { return false; }
SSectorLabelOptions IEngineLibUserPreferences::GetSectorLabelSettings() const { return SSectorLabelOptions{}; }
std::int32_t IEngineLibUserPreferences::GetDecimalsHWS() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDecimalsHWSMax() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDecimalsVWS() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDecimalsWindDirection() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDecimalsSolarRadiation() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDecimalsTemperature() const { return 2; }
std::int32_t IEngineLibUserPreferences::GetDecimalsAirPressure() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDecimalsTI() const { return 4; }
std::int32_t IEngineLibUserPreferences::GetDecimalsRH() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDecimalsAirDensity() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDecimalsWPD() const { return 1; }
std::int32_t IEngineLibUserPreferences::GetDecimalsDRR() const { return 2; }
std::int32_t IEngineLibUserPreferences::GetDecimalsPowerLawExponent() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetDecimalsRoughnessLength() const { return 6; }
std::int32_t IEngineLibUserPreferences::GetDefaultCount() const { return 200; }
std::int32_t IEngineLibUserPreferences::GetDefaultShadedSegmentWidth() const { return 30; }
// The caller receives its own copy and may reorder or extend it without changing the defaults held
// here.
std::vector<std::uint32_t> IEngineLibUserPreferences::GetDefaultColourPalette() const {
  return m_aDefaultColourPalette;
}
std::uint32_t IEngineLibUserPreferences::GetDefaultColorA() const { return MakeColor(0x06, 0x4D, 0x77); }
std::uint32_t IEngineLibUserPreferences::GetDefaultColorB() const { return MakeColor(0xA3, 0xD9, 0xFA); }
std::uint32_t IEngineLibUserPreferences::GetColorSpeedRatioUpper() const { return MakeColor(0x3C, 0x07, 0x76); }
std::uint32_t IEngineLibUserPreferences::GetColorSpeedRatioLower() const { return MakeColor(0xAF, 0x76, 0xF5); }
float IEngineLibUserPreferences::GetVerticalWindShearProfileHeight() const { return 100.0f; }
std::int32_t IEngineLibUserPreferences::GetDefaultWindRoseDrawingStyle() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetDefaultWindRoseDirectionSectors() const { return 16; }
std::int32_t IEngineLibUserPreferences::GetTimeSeriesTopGraphLeftYAxis() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetTimeSeriesTopGraphRightYAxis() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetTimeSeriesMiddleGraphLeftYAxis() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetTimeSeriesMiddleGraphRightYAxis() const { return 0; }
std::int32_t IEngineLibUserPreferences::GetTimeSeriesBottomGraphLeftYAxis() const { return 3; }
std::int32_t IEngineLibUserPreferences::GetTimeSeriesBottomGraphRightYAxis() const { return 0; }
bool IEngineLibUserPreferences::GetIgnoreLTALTDataBefore() const { return false; }
// Returns a date even though GetIgnoreLTALTDataBefore answers false by default, so a caller must
// check that switch before applying it.
SDateTime IEngineLibUserPreferences::GetIgnoreLTALTDataBeforeDate() const {
  SDateTimeFields fields;
  // The fields follow the C tm convention: years count from 1900, so 2002 is stored as 102, and
  // months count from 0. Together with day 1 this gives 1 January 2002. Writing 2002 or month 1
  // directly would name another date.
  fields.tm_year = 2002 - 1900;
  fields.tm_mon = 0;
  fields.tm_mday = 1;
  return date_time_functions::GetDateTime(fields);
}
bool IEngineLibUserPreferences::GetUseWebpageForDBDatasetPage() const { return false; }
std::string IEngineLibUserPreferences::GetWebpageForDatasetPage() const { return {}; }
// Both arguments are ignored and the text is empty, as it is for GetTypeName and the choice, mode
// and method names below. Code that builds labels from them must not take an empty text for a
// failure.
std::string IEngineLibUserPreferences::GetSubtypeName(std::int32_t /*subtype*/, std::int32_t /*nameForm*/) const {
  return {};
}
std::string IEngineLibUserPreferences::GetTypeName(std::int32_t /*type*/, std::int32_t /*nameForm*/) const {
  return {};
}


std::string IEngineLibUserPreferences::GetLayerColumnChoiceName(std::int32_t /*choice*/) const { return {}; }
std::string IEngineLibUserPreferences::GetVisibilityModeName(std::int32_t /*mode*/) const { return {}; }
std::string IEngineLibUserPreferences::GetColumnChoiceName(std::int32_t /*choice*/) const { return {}; }
std::string IEngineLibUserPreferences::GetIECEditionName(std::int32_t /*edition*/) const { return {}; }
std::string IEngineLibUserPreferences::GetProfileMethodName(std::int32_t /*method*/) const { return {}; }
std::string IEngineLibUserPreferences::GetShearLawName(std::int32_t /*law*/) const { return {}; }
std::string IEngineLibUserPreferences::GetWeibullFitAlgorithmName(std::int32_t /*algorithm*/) const { return {}; }
std::string IEngineLibUserPreferences::GetColourName(std::uint32_t colour) const {
  return utilities::GetColorName(colour);
}
// Integer division drops the part below a second and does not round: 1,999,999 microseconds give
// "1s" and 999,999 give "0s". Negative values are cut towards zero, so -1,500,000 gives "-1s".
std::string IEngineLibUserPreferences::FormatMicrosecondsAsSeconds(std::int64_t microseconds) const {
  return std::to_string(microseconds / kMicrosecondsPerSecond) + "s";
}
std::string IEngineLibUserPreferences::BoolToText(bool value) const { return value ? "true" : "false"; }
// Without a translation the key itself comes back, so a message still shows something, and an
// unknown key cannot be told from a translated one.
std::string IEngineLibUserPreferences::TranslateMessage(const std::string& key) const { return key; }
std::string IEngineLibUserPreferences::TranslateText(const std::string& text) const { return text; }
std::string IEngineLibUserPreferences::UInt64ToText(std::uint64_t value) const {
  return utilities::UInt64ToString(value, true);
}
std::string IEngineLibUserPreferences::IntToText(std::int32_t value) const {
  return utilities::IntToString(value, true, false);
}



// Chooses the least coverage, in percent, for a target step given in nanoseconds. With the
// defaults above, 10 minutes and exactly 3 hours give 50, 4 hours give 75, 7 days give 80 and 31
// days give 90. The limits come from the getters and not from literals, so this method follows
// whatever they return.
float IEngineLibUserPreferences::GetMinDataCoverageForTimeStep(std::int64_t timeStepNanoseconds) const {
  float percent = 0.0f;
  // The bounds must be tested in ascending order, because each branch relies on the earlier ones
  // having failed. Zero and negative steps are not refused; they land in this first bracket.
  if (timeStepNanoseconds <= kCoverageBracket3Hours) {
    percent = GetDownsampleMinDataCoverage3Hour();
  } else if (timeStepNanoseconds <= kCoverageBracketDay) {
    percent = GetDownsampleMinDataCoverage24Hour();
  } else if (timeStepNanoseconds <= kCoverageBracketWeek) {
    percent = GetDownsampleMinDataCoverage1Week();
  } else if (timeStepNanoseconds <= kCoverageBracketMonth) {
    percent = GetDownsampleMinDataCoverage1Month();
  } else {
    percent = GetDownsampleMinDataCoverageGreaterThan1Month();
  }
  // Keeps the result a usable percentage whatever a getter answers: 120 becomes 100 and -5 becomes
  // 0.
  return std::clamp(percent, 0.0f, 100.0f);
}


// The reference stays tied to the object that was current at the time of the call. Code that keeps
// it will not notice a later SetUserPreferences, and an installed object must outlive everyone who
// still uses it.
IEngineLibUserPreferences& GetUserPreferences() {
  // The acquire load pairs with the release store in SetUserPreferences, so a thread that sees the
  // new pointer also sees the object as it was fully built before being installed. Loading once
  // into a local also ensures that the pointer tested is the pointer used, even if another thread
  // changes it in between.
  IEngineLibUserPreferences* installed = g_pInstalledUserPreferences.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : BuiltInUserPreferences();
}

// Passing null brings the built-in object back. The previous object is neither deleted nor
// returned, so its owner should call this before destroying it; otherwise the next
// GetUserPreferences would hand out a dangling reference.
void SetUserPreferences(IEngineLibUserPreferences* preferences) {
  g_pInstalledUserPreferences.store(preferences, std::memory_order_release);
}



}  // namespace aeolyx_engine_lib

namespace utilities {

// Joins the three numbers with dots and without padding, so 2, 7 and 31 give "2.7.31". Such texts
// do not sort in version order: "1.10.0" comes before "1.9.0", so compare the numbers instead.
std::string GetVersionText(const aeolyx_engine_lib::SProgramVersion& version) {
  return std::to_string(version.m_uMajor) + "." + std::to_string(version.m_uMinor) + "." +
         std::to_string(version.m_uBuild);
}

// Asks the preferences object current at the moment of the call, so the text may change once an
// application installs its own.
std::string GetVersionText() { return GetVersionText(aeolyx_engine_lib::GetUserPreferences().GetVersion()); }

}  // namespace utilities
