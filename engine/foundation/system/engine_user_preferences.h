#pragma once
// The engine's one window onto the user's choices and the texts that the
// user interface owns. The engine never reads a settings store itself: it
// asks the one process-wide object that implements IEngineLibUserPreferences
// (the application's). The interface answers almost every question itself,
// so that an engine without the application (tests, command-line tools)
// still works; only the program's identity must come from the implementer.
//
// The object is shared by every thread without a lock: implementations only
// read settings that do not change after start-up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "platform/spreadsheet_export.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CFlagRuleDefinition;

// Status of an import, an append or an add-data operation (0 no result ...
// 6 in progress).
enum EResultStatus : std::int32_t;

// Major, minor and build number of the program.
struct SProgramVersion {
  std::uint32_t m_uMajor = 0;
  std::uint32_t m_uMinor = 0;
  std::uint32_t m_uBuild = 0;
};

// What the program stamps into the header of the files it writes.
struct SSoftwareIdentity {
  std::string strProduct;
  std::string strVersion;
  std::uint16_t nHeaderNumber = 0;
};

// How direction sectors are labelled: 0 the sector's range, 1 its centre
// angle, 2 "Sector " and the centre angle; compass-point names where the
// sector count allows them.
struct SSectorLabelOptions {
  std::int32_t m_nLabelType = 0;
  bool m_bUseCompassPoints = true;
};

// A speed with the code of its unit.
struct SSpeedWithUnit {
  float m_fValue = 0.0f;
  std::int32_t m_iUnitCode = 0;
};

// The base of every preferences interface of the program.
class IUserPreferences {
 protected:
  IUserPreferences() = default;
  ~IUserPreferences() = default;
};

class IEngineLibUserPreferences : public IUserPreferences {
 public:
  IEngineLibUserPreferences(const IEngineLibUserPreferences&) = delete;
  IEngineLibUserPreferences& operator=(const IEngineLibUserPreferences&) = delete;
  virtual ~IEngineLibUserPreferences();

  virtual std::string GetProductName() const = 0;
  virtual std::string GetCompanyName() const = 0;
  virtual bool GetVerboseDBUpdates() const;
  // Seconds.
  virtual std::int32_t GetDefaultDatabaseConnectionTimeout() const;
  // When false, callers use 1.0 m instead of GetColocationThresholdInMetres.
  virtual bool GetApplyColocationThreshold() const;
  // Whether the program's main window has shown: until then its status
  // windows stand on their own in the taskbar. False without a window.
  virtual bool IsStartupComplete() const;
  // The user recorded in every modification's settings.
  virtual std::string GetUserName() const = 0;
  virtual SSoftwareIdentity GetFileCreatorInfo() const = 0;
  // Megabytes; a negative disk limit saves a dataset with its whole
  // revision stack.
  virtual float GetUndoStorageLimitRAMInMB() const;
  virtual float GetUndoStorageLimitDiskInMB() const;
  virtual bool GetMaster() const;
  virtual bool GetTwoStepSaveProcess() const;
  virtual bool GetLoggingEnabled() const;
  virtual std::string GetPreferredColumnDisplaySettings() const;
  virtual std::int32_t GetDefaultShearProfileLogLawOrPowerLaw() const;
  virtual std::int32_t GetDefaultIECStandardSecondOrThirdEdition() const;
  virtual std::int32_t GetDefaultWeibullFitAlgorithm() const;
  virtual std::int32_t GetSDDownsampleMethod() const;
  virtual std::int32_t GetDefaultSAMSpeed() const;
  virtual std::int32_t GetDefaultSAMSpeedSD() const;
  virtual std::int32_t GetDefaultSAMDirection() const;
  virtual std::int32_t GetDefaultSAMTemperature() const;
  virtual std::int32_t GetDefaultShearEvaluationMethodSpeed() const;
  virtual std::int32_t GetDefaultShearEvaluationMethodSpeedSD() const;
  virtual std::int32_t GetDefaultShearEvaluationMethodDirection() const;
  virtual std::int32_t GetDefaultShearEvaluationMethodTemperature() const;
  virtual std::int32_t GetDefaultShearLookupTableTypeSpeed() const;
  virtual std::int32_t GetDefaultShearLookupTableTypeSpeedSD() const;
  virtual std::int32_t GetDefaultShearLookupTableTypeDirection() const;
  virtual std::int32_t GetDefaultShearLookupTableTypeTemperature() const;
  virtual std::int32_t GetDefaultCalibrationAction() const;
  // Vendors' converter programs and the site file of one of them.
  virtual std::string GetSDRLocation() const;
  virtual std::string GetSymPROLocation() const;
  virtual std::string GetNECLocation() const;
  virtual std::string GetZPH2CSVLocation() const;
  // Writes a worksheet of the spreadsheet as a new tab-separated text file
  // at `textPath`, the numbers of the columns `detect` names as stamps,
  // each row told to `rowWritten` (which can stop the rows there): 3
  // converted, 6 failed (the reason goes to the receiver's log), 0 when
  // the user cancelled the choice of the worksheet. This answer exports
  // the first worksheet; a user interface lets the user choose one.
  virtual std::int32_t ConvertExcelFileToTextFile(const std::string& spreadsheetPath, const std::string& textPath,
                                                  const platform::FDetectStampColumns& detect,
                                                  const platform::FRowWritten& rowWritten,
                                                  const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) const;
  virtual std::string GetFavoriteFlagsFolder() const;
  virtual std::string GetFavoriteFlagRulesFolder() const;
  // Stem of column IDs made up for unusable requested IDs ("Column (1)").
  virtual std::string GetDefaultColumnNameStem() const;
  virtual std::string GetRevisionIDPrefix() const;
  // Key material of the stored database password: the older form's key
  // text and the current form's passphrase (32 characters each) and
  // initialisation vector (32 hexadecimal digits). Passwords read back only
  // with the values that enciphered them.
  virtual std::string GetDatabasePasswordOlderKey() const;
  virtual std::string GetDatabasePasswordPassphrase() const;
  virtual std::string GetDatabasePasswordVector() const;
  virtual std::string GetColumnDisplaySettingsFolder() const;
  virtual std::string GetTaskOutcomeName(EResultStatus status) const;
  // Least data coverage in percent for averaging to a longer time step, by
  // the target step: up to 3 hours, a day, a week, 30.4375 days, longer.
  virtual float GetDownsampleMinDataCoverage3Hour() const;
  virtual float GetDownsampleMinDataCoverage24Hour() const;
  virtual float GetDownsampleMinDataCoverage1Week() const;
  virtual float GetDownsampleMinDataCoverage1Month() const;
  virtual float GetDownsampleMinDataCoverageGreaterThan1Month() const;
  // Largest height difference of sensors counted as co-located.
  virtual float GetColocationThresholdInMetres() const;
  virtual float GetDefaultFactorA() const;
  virtual float GetDefaultFactorB() const;
  // Veer used by direction synthesis when the veer profile gives none.
  virtual float GetDefaultVeerGradient() const;
  // Per 100 m, for temperature synthesis when none can be computed.
  virtual float GetDefaultTemperatureGradient() const;
  // Least wind speed of shear calculations.
  virtual SSpeedWithUnit GetDefaultMinimumSpeed() const;
  virtual bool GetAddColocatedAnemometerSpeedRatioColumns() const;
  virtual bool GetAddEWADColumn() const;
  virtual bool GetMoMMUseFractionalCompletenessFactors() const;
  // "Time series - mean", "Time series - median", "Aggregate profile - mean",
  // "Aggregate profile - MoMM" for methods 0 to 3 ("TS-mean", "TS-median",
  // "AP-mean", "AP-MoMM" in the short form); empty for any other method.
  virtual std::string GetShearAggregationMethodName(std::int32_t method, bool shortForm) const;
  virtual bool GetUseBKROAirPressureEqnAndAssumeDryAirByDefault() const;
  virtual bool GetSynthesizeMissingTemperaturesFromISAByDefault() const;
  virtual bool GetSynthesizeMissingAirPressuresFromISAByDefault() const;
  virtual bool GetFlagSyntheticAirDensityValuesByDefault() const;
  virtual bool GetDownsampleSubHourToDayOrLongerTwoStepAveraging() const;
  virtual SSectorLabelOptions GetSectorLabelSettings() const;
  // Decimals shown for the quantities.
  virtual std::int32_t GetDecimalsHWS() const;
  virtual std::int32_t GetDecimalsHWSMax() const;
  virtual std::int32_t GetDecimalsVWS() const;
  virtual std::int32_t GetDecimalsWindDirection() const;
  virtual std::int32_t GetDecimalsSolarRadiation() const;
  virtual std::int32_t GetDecimalsTemperature() const;
  virtual std::int32_t GetDecimalsAirPressure() const;
  virtual std::int32_t GetDecimalsTI() const;
  virtual std::int32_t GetDecimalsRH() const;
  virtual std::int32_t GetDecimalsAirDensity() const;
  virtual std::int32_t GetDecimalsWPD() const;
  virtual std::int32_t GetDecimalsDRR() const;
  virtual std::int32_t GetDecimalsPowerLawExponent() const;
  virtual std::int32_t GetDecimalsRoughnessLength() const;
  virtual std::int32_t GetDefaultCount() const;
  // Width in degrees of tower-shaded sectors.
  virtual std::int32_t GetDefaultShadedSegmentWidth() const;
  // Colours are 0x00BBGGRR.
  virtual std::vector<std::uint32_t> GetDefaultColourPalette() const;
  virtual std::uint32_t GetDefaultColorA() const;
  virtual std::uint32_t GetDefaultColorB() const;
  virtual std::uint32_t GetColorSpeedRatioUpper() const;
  virtual std::uint32_t GetColorSpeedRatioLower() const;
  // Metres.
  virtual float GetVerticalWindShearProfileHeight() const;
  virtual std::int32_t GetDefaultWindRoseDrawingStyle() const;
  virtual std::int32_t GetDefaultWindRoseDirectionSectors() const;
  // The column type whose series the time-series window first shows on
  // each axis of its three panes; 0 for none. The speed on the bottom
  // pane's left axis by default.
  virtual std::int32_t GetTimeSeriesTopGraphLeftYAxis() const;
  virtual std::int32_t GetTimeSeriesTopGraphRightYAxis() const;
  virtual std::int32_t GetTimeSeriesMiddleGraphLeftYAxis() const;
  virtual std::int32_t GetTimeSeriesMiddleGraphRightYAxis() const;
  virtual std::int32_t GetTimeSeriesBottomGraphLeftYAxis() const;
  virtual std::int32_t GetTimeSeriesBottomGraphRightYAxis() const;
  // Long-term reference data before the date is ignored when switched on.
  virtual bool GetIgnoreLTALTDataBefore() const;
  virtual SDateTime GetIgnoreLTALTDataBeforeDate() const;
  virtual bool GetUseWebpageForDBDatasetPage() const;
  virtual std::string GetWebpageForDatasetPage() const;
  // Names of types and subtypes in a form 0, 1 or 2; the application's
  // texts, empty here.
  virtual std::string GetSubtypeName(std::int32_t subtype, std::int32_t nameForm) const;
  virtual std::string GetTypeName(std::int32_t type, std::int32_t nameForm) const;
  // A duration in one number and one unit word ("90 minutes", "45sec");
  // the separator goes between them unless it is '\0'.
  virtual std::string FormatDuration(std::int64_t nanoseconds, char separator, bool longWords) const;
  // A duration in years (1), months (2), days (3), hours (4) or as a clock
  // "HH:MM:SS.ff" (5).
  virtual std::string FormatDurationInUnit(std::int64_t nanoseconds, std::int32_t unit, std::int32_t decimals,
                                           bool withUnitWord) const;
  // The span [start, end) for display; the end is read on the start's wall
  // clock.
  virtual std::string FormatTimeSpan(const SDateTime& start, const STimePoint& end, bool showTimeOfDay, bool appendZone,
                                     bool isoDates) const;
  virtual std::string GetLayerColumnChoiceName(std::int32_t choice) const;
  virtual std::string GetVisibilityModeName(std::int32_t mode) const;
  virtual std::string GetColumnChoiceName(std::int32_t choice) const;
  virtual std::string GetIECEditionName(std::int32_t edition) const;
  virtual std::string GetProfileMethodName(std::int32_t method) const;
  virtual std::string GetShearLawName(std::int32_t law) const;
  virtual std::string GetWeibullFitAlgorithmName(std::int32_t algorithm) const;
  virtual std::string GetColourName(std::uint32_t colour) const;
  // Whole seconds and "s".
  virtual std::string FormatMicrosecondsAsSeconds(std::int64_t microseconds) const;
  virtual std::string BoolToText(bool value) const;
  // The sentence of an error or warning key; the key itself here.
  virtual std::string TranslateMessage(const std::string& key) const;
  virtual std::string TranslateText(const std::string& text) const;
  virtual std::string UInt64ToText(std::uint64_t value) const;
  virtual std::string IntToText(std::int32_t value) const;
  virtual std::string DoubleToText(double value) const;
  virtual std::string FloatToText(float value) const;
  // Day 0 is Monday.
  virtual std::string GetWeekdayName(std::int32_t day) const;
  virtual std::string GetWeekdayShortName(std::int32_t day) const;
  // An executed flag rule in words, in a short or a detailed form, for the
  // dataset history; the application's wording, empty here.
  virtual std::string DescribeExecutedFlagRule(const CFlagRuleDefinition& rule, bool detailed) const;

  // Least data coverage in percent for averaging to the time step
  // (nanoseconds), each bracket's bound inclusive, clamped to 0..100.
  float GetMinDataCoverageForTimeStep(std::int64_t timeStepNanoseconds) const;

  const SProgramVersion& GetVersion() const { return m_version; }
  const std::string& GetVersionDisplayText() const { return m_sVersionText; }
  const std::string& GetReleaseDateText() const { return m_sReleaseDateText; }

 protected:
  IEngineLibUserPreferences();

  // Set by the application when it is constructed.
  SProgramVersion m_version;
  std::string m_sVersionText;
  std::string m_sReleaseDateText;
  std::vector<std::uint32_t> m_aDefaultColourPalette;
  std::string m_sSDRLocation;
  std::string m_sSymPROLocation;
  std::string m_sNECLocation;
  std::string m_sZPH2CSVLocation;
  std::string m_sDefaultColumnNameStem;
  std::string m_sRevisionIDPrefix;
  std::string m_sDatabasePasswordOlderKey;
  std::string m_sDatabasePasswordPassphrase;
  std::string m_sDatabasePasswordVector;
};

// The process-wide preferences: the application's object once installed
// (through SetDomainPreferences, which installs it here too),
// otherwise a built-in one that gives the interface's answers and fixed
// identity texts. Installed before any engine work runs; never owned here.
IEngineLibUserPreferences& GetUserPreferences();
// nullptr puts the built-in object back.
void SetUserPreferences(IEngineLibUserPreferences* preferences);


}  // namespace aeolyx_engine_lib

namespace utilities {

// "major.minor.build" in decimal.
std::string GetVersionText(const aeolyx_engine_lib::SProgramVersion& version);
// The version of the process-wide preferences.
std::string GetVersionText();

}  // namespace utilities
