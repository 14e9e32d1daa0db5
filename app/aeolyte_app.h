#pragma once
// The program's one application object, theApp. It owns start-up (the
// user's profile, the recent-file list of 8, the crash guard, the command
// line and the choice between the command-line mode and the window) and
// answers the engine's preference questions: the engine asks it through
// IEngineLibDomainPreferences, which it installs as the process-wide
// preferences when it starts.
//
// Start-up decides before anything graphical is made, so that the
// command-line mode runs on a machine without a display.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/command_line_info.h"
#include "app/hh_app.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "ui/tools/options_application.h"

class CAeolyteDoc;
class QWidget;

namespace ui {
class CContextMenuManager;
}

namespace aeolyx_engine_lib {
class CFlagRuleCriteriaDefinition;
class CFlagRuleDefinition;
}  // namespace aeolyx_engine_lib

class CAeolyteApp : public CHHApp,
                    public aeolyx_engine_lib::IEngineLibDomainPreferences,
                    public ui::IOptionsApplication {
 public:
  // What start-up goes on with once the profile and the command line are
  // read.
  enum class EStartupBranch {
    COMMAND_LINE,          // switches were given: the command-line mode runs, no window
    REOPEN_LAST_WORKBOOK,  // the window opens the newest recent file
    OPEN_NAMED_FILE,       // the window opens the file named on the command line
    NEW_WORKBOOK,          // the window starts with an empty workbook
  };

  CAeolyteApp();
  ~CAeolyteApp() override;

  // The start-up steps up to the choice of branch: installs the object as
  // the engine's preferences, opens the profile under "ZK Zuderuveve" with
  // a recent-file list of 8, sets the crash guard, reads the command line
  // (the arguments after the program name) and chooses. The command-line
  // branch puts the crash guard back as it found it, since a run without a
  // window reopens no workbook.
  EStartupBranch InitInstance(const std::vector<std::string>& arguments);
  // The workbook a start with a window begins with, by the branch: the
  // newest recent file or the file named on the command line, else (and
  // when the newest recent file cannot be opened) an empty workbook. False
  // when the named file cannot be opened at the second attempt either: the
  // start ends with exit code 1.
  bool OpenStartupWorkbook(CAeolyteDoc& document, EStartupBranch branch);
  // The last step of a start with a window, once the window shows: start-up
  // is complete and the crash guard is cleared.
  void CompleteStartup();
  // A start that ends before it opened any workbook (no display to show a
  // window on): the crash guard goes back to what it was, as after the
  // command-line mode.
  void RestoreCrashGuard();

  // Opens one workbook file into the document and sets its path, without
  // touching the recent-file list. False when the document cannot open it.
  bool OpenWorkbookFile(CAeolyteDoc& document, const std::string& path);
  // File > Open once the files are chosen: they replace the workbook in one
  // request, and when it then holds data the first file becomes the
  // document's path and goes on the recent-file list. True when the
  // request succeeded.
  bool OpenChosenFiles(CAeolyteDoc& document, const std::vector<std::string>& paths);
  // Add Dataset(s) once the files are chosen: they become new datasets; a
  // workbook that was empty takes the first file as its path, as an open
  // does, and one that held data keeps its path.
  bool AddChosenDatasets(CAeolyteDoc& document, const std::vector<std::string>& paths);
  // Puts the path first on the recent-file list. The command-line mode,
  // which has no window, changes no list.
  void AddToRecentFileList(const std::string& path);
  // Writes the recent-file list; the process's exit code.
  int ExitInstance();

  // Before the main window loads its state: the context menus under their
  // names, "Edit" (108), "Explorer" (109) and "##" (110).
  void PreLoadState();
  // Null before PreLoadState.
  ui::CContextMenuManager* GetContextMenuManager() const { return m_pContextMenuManager.get(); }

  // The main window and the document it shows, once the window exists; the
  // commands below work on them. Both null to forget them.
  void SetMainWindow(QWidget* pMainWnd, CAeolyteDoc* pDocument);
  QWidget* GetMainWnd() const { return m_pMainWnd; }
  CAeolyteDoc* GetActiveDocument() const { return m_pActiveDocument; }

  // The application's commands, on the main window's document; each does
  // nothing without one.
  // "About Aeolyte", modally.
  void OnAppAbout();
  // File > New: the save-changes question, then an empty workbook.
  void OnFileNew();
  // File > Open: the save-changes question, then the files chosen replace
  // the workbook in one request.
  void OnFileOpen();
  // Add Dataset(s): the files chosen become new datasets.
  void OnFileAddDatasets();
  // File > Print Setup: the printer's settings for later printing.
  void OnFilePrintSetup();
  // File > Close does nothing in a program of one document.
  void OnFileClose() {}
  // A recent file (0 the newest): the save-changes question, then it is
  // opened and goes first on the list; one that cannot be opened leaves it.
  void OnOpenRecentFile(std::size_t index);
  // The numbers of the commands above, in the order of their handlers.
  static const std::vector<int>& GetCommandIDs();
  // Runs the application command of that number; false for a number that
  // is none of them (the caller's own command).
  bool OnCommand(int nCommandID);

  // The open-file dialogs' filter: every data file the importer reads, with
  // the workbook and MCP files when asked, then one entry per logger family
  // and "All Files (*.*)".
  static std::string BuildOpenFileFilter(bool includeWorkbooks);
  // The open-file dialog over the main window for several files, workbooks
  // included; the chosen paths in the dialog's order, none when cancelled.
  std::vector<std::string> ChooseFilesToOpen(const std::string& title) const;

  std::string GetDataFolderName() const override;
  const CSmartCmdLineInfo& GetCommandLineInfo() const { return m_cmdInfo; }

  bool IsStartupComplete() const override { return m_bStartupComplete; }
  // Set by the command-line mode; the document shows no status pop-ups
  // while it is set.
  bool IsCommandLineMode() const { return m_bCommandLineMode; }
  void SetCommandLineMode() { m_bCommandLineMode = true; }
  // The Advanced options switch of troubleshooting logs; never stored.
  void SetLoggingEnabled(bool enabled) override { m_bLoggingEnabled = enabled; }
  // Whether closing a flagging window with Cancel asks first ("Settings"
  // / "ConfirmCancelInFlagWindows", on unless stored as 0 or another value
  // than 1).
  bool GetConfirmCancelInFlagWindows() const;
  void SetConfirmCancelInFlagWindows(bool bConfirm);
  // Whether the calibration window warns of changes to other columns than
  // directions ("Settings" / "LimitCalibrationsToDirection", off).
  bool GetLimitCalibrationsToDirection() const override;
  // The options sheet's new threshold, kept from now on.
  void SetColocationThresholdInMetres(float fMetres) override;

  // The engine's preferences: the user's profile, the program's identity
  // and the shell's texts.
  std::string GetProductName() const override;
  std::string GetCompanyName() const override;
  bool GetVerboseDBUpdates() const override;
  std::int32_t GetDefaultDatabaseConnectionTimeout() const override;
  // The profile's "UserName", else the log-on name, else "unknown".
  std::string GetUserName() const override;
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override;
  float GetUndoStorageLimitRAMInMB() const override;
  float GetUndoStorageLimitDiskInMB() const override;
  bool GetMaster() const override;
  bool GetTwoStepSaveProcess() const override;
  bool GetLoggingEnabled() const override;
  std::string GetPreferredColumnDisplaySettings() const override;
  std::int32_t GetDefaultShearProfileLogLawOrPowerLaw() const override;
  std::int32_t GetDefaultIECStandardSecondOrThirdEdition() const override;
  std::int32_t GetDefaultWeibullFitAlgorithm() const override;
  std::int32_t GetSDDownsampleMethod() const override;
  std::int32_t GetDefaultSAMSpeed() const override;
  std::int32_t GetDefaultSAMSpeedSD() const override;
  std::int32_t GetDefaultSAMDirection() const override;
  std::int32_t GetDefaultSAMTemperature() const override;
  std::int32_t GetDefaultShearEvaluationMethodSpeed() const override;
  std::int32_t GetDefaultShearEvaluationMethodSpeedSD() const override;
  std::int32_t GetDefaultShearEvaluationMethodDirection() const override;
  std::int32_t GetDefaultShearEvaluationMethodTemperature() const override;
  std::int32_t GetDefaultShearLookupTableTypeSpeed() const override;
  std::int32_t GetDefaultShearLookupTableTypeSpeedSD() const override;
  std::int32_t GetDefaultShearLookupTableTypeDirection() const override;
  std::int32_t GetDefaultShearLookupTableTypeTemperature() const override;
  std::int32_t GetDefaultCalibrationAction() const override;
  // Converter programs are only those the user set: empty when the profile
  // names none, so that no program is run on a guessed path.
  std::string GetSDRLocation() const override;
  std::string GetSymPROLocation() const override;
  std::string GetZPH2CSVLocation() const override;
  // The site file of the SDR converter (read, never run).
  std::string GetNECLocation() const override;
  // The user chooses the worksheet of a spreadsheet with several, when the
  // import runs on the window's thread.
  std::int32_t ConvertExcelFileToTextFile(const std::string& spreadsheetPath, const std::string& textPath,
                                          const platform::FDetectStampColumns& detect,
                                          const platform::FRowWritten& rowWritten,
                                          const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) const override;
  std::string GetFavoriteFlagsFolder() const override;
  std::string GetFavoriteFlagRulesFolder() const override;
  std::string GetColumnDisplaySettingsFolder() const override;
  std::string GetTaskOutcomeName(aeolyx_engine_lib::EResultStatus status) const override;
  float GetDownsampleMinDataCoverage3Hour() const override;
  float GetDownsampleMinDataCoverage24Hour() const override;
  float GetDownsampleMinDataCoverage1Week() const override;
  float GetDownsampleMinDataCoverage1Month() const override;
  float GetDownsampleMinDataCoverageGreaterThan1Month() const override;
  // Read once; later changes of the profile are seen after a restart.
  float GetColocationThresholdInMetres() const override;
  bool GetAddColocatedAnemometerSpeedRatioColumns() const override;
  bool GetAddEWADColumn() const override;
  bool GetMoMMUseFractionalCompletenessFactors() const override;
  bool GetUseBKROAirPressureEqnAndAssumeDryAirByDefault() const override;
  bool GetSynthesizeMissingTemperaturesFromISAByDefault() const override;
  bool GetSynthesizeMissingAirPressuresFromISAByDefault() const override;
  bool GetFlagSyntheticAirDensityValuesByDefault() const override;
  bool GetDownsampleSubHourToDayOrLongerTwoStepAveraging() const override;
  aeolyx_engine_lib::SSectorLabelOptions GetSectorLabelSettings() const override;
  std::int32_t GetDecimalsHWS() const override;
  std::int32_t GetDecimalsHWSMax() const override;
  std::int32_t GetDecimalsVWS() const override;
  std::int32_t GetDecimalsWindDirection() const override;
  std::int32_t GetDecimalsSolarRadiation() const override;
  std::int32_t GetDecimalsTemperature() const override;
  std::int32_t GetDecimalsAirPressure() const override;
  std::int32_t GetDecimalsTI() const override;
  std::int32_t GetDecimalsRH() const override;
  std::int32_t GetDecimalsAirDensity() const override;
  std::int32_t GetDecimalsWPD() const override;
  std::int32_t GetDecimalsDRR() const override;
  std::int32_t GetDecimalsPowerLawExponent() const override;
  std::int32_t GetDefaultShadedSegmentWidth() const override;
  std::uint32_t GetColorSpeedRatioUpper() const override;
  std::uint32_t GetColorSpeedRatioLower() const override;
  float GetVerticalWindShearProfileHeight() const override;
  std::int32_t GetDefaultWindRoseDrawingStyle() const override;
  std::int32_t GetDefaultWindRoseDirectionSectors() const override;
  std::int32_t GetTimeSeriesTopGraphLeftYAxis() const override;
  std::int32_t GetTimeSeriesTopGraphRightYAxis() const override;
  std::int32_t GetTimeSeriesMiddleGraphLeftYAxis() const override;
  std::int32_t GetTimeSeriesMiddleGraphRightYAxis() const override;
  std::int32_t GetTimeSeriesBottomGraphLeftYAxis() const override;
  std::int32_t GetTimeSeriesBottomGraphRightYAxis() const override;
  bool GetIgnoreLTALTDataBefore() const override;
  // The start of the day of the profile's ISO 8601 text; 1 January 2002
  // when there is none or it cannot be read.
  aeolyx_engine_lib::SDateTime GetIgnoreLTALTDataBeforeDate() const override;
  bool GetUseWebpageForDBDatasetPage() const override;
  std::string GetWebpageForDatasetPage() const override;
  std::string GetIECEditionName(std::int32_t edition) const override;
  std::string GetProfileMethodName(std::int32_t method) const override;
  std::string GetShearLawName(std::int32_t law) const override;
  std::string GetWeibullFitAlgorithmName(std::int32_t algorithm) const override;
  // The message catalogue's sentence of the key.
  std::string TranslateMessage(const std::string& key) const override;

  // The shell's descriptive texts (app_descriptive_texts.cpp). Names of a
  // type or subtype in form 0 (abbreviation), 2 (long name) or any other
  // (name); a type with its subtype ("Wind Speed/SD"), the mean subtype only
  // when asked.
  std::string GetColumnTypeKeyText(const aeolyx_engine_lib::STypeSubtypeKey& key, bool showMeanSubtype,
                                   std::int32_t nameForm) const override;
  std::string GetSubtypeName(std::int32_t subtype, std::int32_t nameForm) const override;
  std::string GetTypeName(std::int32_t type, std::int32_t nameForm) const override;
  // "any highest visible static column", "all columns of type 'Wind
  // Speed'", or the key of the one column named.
  std::string DescribeColumnSearch(const aeolyx_engine_lib::CColumnExpression& search, bool singular) const override;
  // "2.5 m", "varies by 12 sectors per 'Dir 78'", "varies by month".
  std::string DescribeDisplacementHeightSetting(
      const aeolyx_engine_lib::CDisplacementHeightSettings& setting) const override;
  std::string GetLayerColumnChoiceName(std::int32_t choice) const override;
  std::string GetVisibilityModeName(std::int32_t mode) const override;
  // The specific column's own ID, else the name of the rule.
  std::string DescribeColumnChoice(const aeolyx_engine_lib::CPrimaryColumnSetting& choice,
                                   std::int32_t option) const override;
  std::string GetColumnChoiceName(std::int32_t choice) const override;
  // A flag rule in words for the dataset history: its name and, with a
  // single criterion, what it searches for; detailed, every criterion on a
  // line of its own and the columns it flags.
  std::string DescribeFlagRule(const aeolyx_engine_lib::CFlagRuleDefinition& rule, bool detailed) const;
  // The same text, asked by the dataset history through the preferences.
  std::string DescribeExecutedFlagRule(const aeolyx_engine_lib::CFlagRuleDefinition& rule,
                                       bool detailed) const override {
    return DescribeFlagRule(rule, detailed);
  }
  // "the value of 'Speed 80m' is greater than 25".
  std::string DescribeFlagRuleCriterion(const aeolyx_engine_lib::CFlagRuleCriteriaDefinition& criterion) const;

 private:
  std::int32_t ReadSetting(const char* entry, std::int32_t defaultValue) const;
  // True only when the stored integer is 1.
  bool ReadSwitch(const char* entry, bool defaultValue) const;
  // Stored as text; an empty or missing text gives the default, a text
  // without a number NaN.
  float ReadFloat(const char* entry, float defaultValue) const;
  std::string ReadText(const char* entry) const;
  std::string ReadFolder(const char* entry, const char* defaultSubfolder) const;

  std::string m_strProductName;
  std::string m_strCompanyName;
  aeolyx_engine_lib::SSoftwareIdentity m_Identity;
  std::atomic<bool> m_bStartupComplete{false};
  std::atomic<bool> m_bCommandLineMode{false};
  std::atomic<bool> m_bLoggingEnabled{false};
  bool m_bInstalledAsPreferences = false;
  bool m_bLastStartCrashed = false;
  // The colocation threshold, read on its first use from whichever thread.
  mutable std::once_flag m_colocationThresholdRead;
  mutable std::atomic<float> m_fColocationThreshold{1.0f};
  CSmartCmdLineInfo m_cmdInfo;
  std::unique_ptr<ui::CContextMenuManager> m_pContextMenuManager;
  QWidget* m_pMainWnd = nullptr;
  CAeolyteDoc* m_pActiveDocument = nullptr;
};

// The branch of start-up: the command-line mode whenever a switch was
// given; else the newest recent file when reloading is on, the last start
// did not crash, the list has a file and no file was named; else a named
// file; else an empty workbook.
CAeolyteApp::EStartupBranch ChooseStartupBranch(const CSmartCmdLineInfo& info, bool reloadLastProject,
                                                bool lastStartCrashed, const std::string& lastFile);

extern CAeolyteApp theApp;
