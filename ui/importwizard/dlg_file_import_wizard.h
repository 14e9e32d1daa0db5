#pragma once
// The text import wizard: over a delimited text file that the importer
// cannot read by itself (or that the user chose to open with the wizard),
// five steps settle how to read it: the file, its delimiter, its header,
// label and data lines, its time stamps, and a last check. Below the steps
// a list shows the file's lines, split at the delimiter. The wizard edits
// its own copy of the import settings and hands it back on OK; the mapped
// file and the scan it leaves in the caller's holders are those the import
// goes on with.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/vocabulary/import/text_file_read_settings.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "ui/importwizard/import_line_model.h"
#include "ui/importwizard/import_line_table.h"
#include "ui/importwizard/period_of_record_task.h"

class QLabel;
class QPushButton;
class QTableView;

namespace aeolyx_engine_lib {
class CImportFileFormatHandler;
class CMemoryMappedImportFile;
class CTimedScanResults;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfIntegers;
class CPageImportDateTimeAnomalies;
class CPageImportDateTimeConfig;
class CPageImportFileConversion;
class CPageImportFileDelimiter;
class CPageImportFileStructure;
class CSmartPropertyPage;
class CWizardPropertySheet;
class cdxCRotBevelLine;

inline constexpr int IDD_FILE_IMPORT_WIZARD = 554;
inline constexpr int IDC_WIZARD_FILE_NAME = 4188;
inline constexpr int IDC_WIZARD_FOLDER = 4196;
inline constexpr int IDC_WIZARD_ORIGINAL_FILE_LABEL = 4192;
inline constexpr int IDC_WIZARD_ORIGINAL_FILE = 4194;
inline constexpr int IDC_WIZARD_ORIGINAL_FOLDER_LABEL = 4200;
inline constexpr int IDC_WIZARD_ORIGINAL_FOLDER = 4202;
inline constexpr int IDC_WIZARD_STEP_HEADER = 7046;
inline constexpr int IDC_WIZARD_COLUMNS_TO_DISPLAY = 2716;
inline constexpr int IDC_WIZARD_LINE_LIST = 6986;
inline constexpr int IDC_WIZARD_COLUMNS_FOUND = 4978;
inline constexpr int IDC_WIZARD_STATUS = 6718;
// "All" columns.
inline constexpr std::uint64_t kAllColumns = 500;

class CDlgFileImportWizard : public CHTMLHelpDialog {
 public:
  using FileHolder = std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>;
  using ScanHolder = std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>;

  // The settings, the holders and the format list are the caller's and
  // outlive the wizard.
  CDlgFileImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& formats,
                       aeolyx_engine_lib::CTextFileReadSettings& settings, FileHolder& file, ScanHolder& scan,
                       QWidget* pParent = nullptr);
  ~CDlgFileImportWizard() override;

  int GetHelpContextID() const override { return IDD_FILE_IMPORT_WIZARD; }

  // The file types "Open File" offers (file_filter.h); set before the
  // wizard is shown.
  std::string m_sOpenFileFilter = "All Files (*.*)|*.*||";

  // ---- What the pages work on ----
  aeolyx_engine_lib::CTextFileReadSettings& GetSettings() { return m_settings; }
  aeolyx_engine_lib::CImportFileFormatHandler& GetFormats() { return m_formats; }
  // A mapped file whose text is there.
  bool IsFileOpen() const;
  // Null when the holder holds nothing.
  aeolyx_engine_lib::CMemoryMappedImportFile* GetFile() const { return m_file.get(); }
  aeolyx_engine_lib::CTimedScanResults* GetScan() const { return m_scan.get(); }
  const CImportLineTable& GetLineTable() const { return m_lineTable; }
  std::uint64_t GetColumnsFound() const { return m_nColumnsFound; }
  CWizardPropertySheet& GetSheet() const { return *m_pSheet; }
  CPageImportFileConversion& GetConversionPage() const { return *m_pConversionPage; }
  CPageImportFileDelimiter& GetDelimiterPage() const { return *m_pDelimiterPage; }
  CPageImportFileStructure& GetStructurePage() const { return *m_pStructurePage; }
  CPageImportDateTimeConfig& GetDateTimePage() const { return *m_pDateTimePage; }
  CPageImportDateTimeAnomalies& GetAnomaliesPage() const { return *m_pAnomaliesPage; }
  CSmartPropertyPage* GetActivePage() const;

  // ---- Steps ----
  // The header and the Back and Next buttons after a page became active or
  // changed.
  void ShowStep(CSmartPropertyPage& page);
  std::string FormatStepTitle(int step, const std::string& name) const;
  // Reads the file to check a delimiter or the time stamps: not const.
  bool IsPageComplete(const CSmartPropertyPage& page);
  // The shown fields and the enabled buttons.
  void UpdateControls();
  // Only from the conversion step: the file is replaced by the one at the
  // path, with new settings for it.
  void OpenOtherFile(const std::string& path);

  // ---- Detection the pages ask for ----
  // The delimiter of the settings over the file; a delimiter that does not
  // split it forgets the time-stamp columns.
  void ApplyChosenDelimiter(const CSmartPropertyPage& page);
  void DetectDelimiter(const CSmartPropertyPage& page, bool rescan);
  void DetectFileStructure(const CSmartPropertyPage& page, bool rescan);
  // The header, label and data lines from the file; false when the file
  // did not show them.
  bool DetectHeaderLines();
  // Whether the time-stamp columns of the settings read a stamp of the
  // data lines (to the day at least).
  bool TestDateTime();
  bool DetectDateTimeConfiguration();
  // The section starts to the starts of the 1-based lines (-1: leave).
  void MoveSectionStarts(std::int64_t headerLine, std::int64_t labelLine, std::int64_t firstDataLine);

  // ---- The list of lines ----
  void StartScanIfNeeded();
  void RebuildListColumns();
  void UpdateLineCount(bool finished);
  std::uint64_t GetColumnsShown() const { return m_nColumnsShown; }
  QTableView& GetLineList() const { return *m_pLineList; }
  CImportLineModel& GetLineModel() { return m_lineModel; }
  void OnColumnsToDisplayChanged();

  // ---- The period of record ----
  // A new job for the read stamps of the date/time step, the old one
  // stopped; none for a prescribed start or an incomplete step.
  void StartPeriodOfRecordTask();
  aeolyx_engine_lib::CSmartSegment GetPeriodOfRecord() { return m_periodTask.GetPeriod(); }

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  void accept() override;

 private:
  void BuildControls();
  void LoadControls();
  void OnLineStartsUpdate(bool finished);
  // The rows in view to the cache of the list.
  void HintVisibleRows();
  // New settings for the file at the path.
  void ResetSettingsFor(const std::string& path);
  // The first step that is not complete, else the last.
  void ActivateStartPage();

  aeolyx_engine_lib::CImportFileFormatHandler& m_formats;
  aeolyx_engine_lib::CTextFileReadSettings& m_callerSettings;
  aeolyx_engine_lib::CTextFileReadSettings m_settings;
  FileHolder& m_file;
  ScanHolder& m_scan;

  QLabel* m_pFileName = nullptr;
  QLabel* m_pFolder = nullptr;
  QLabel* m_pOriginalFileLabel = nullptr;
  QLabel* m_pOriginalFile = nullptr;
  QLabel* m_pOriginalFolderLabel = nullptr;
  QLabel* m_pOriginalFolder = nullptr;
  cdxCRotBevelLine* m_pStepHeader = nullptr;
  CWizardPropertySheet* m_pSheet = nullptr;
  CPageImportFileConversion* m_pConversionPage = nullptr;
  CPageImportFileDelimiter* m_pDelimiterPage = nullptr;
  CPageImportFileStructure* m_pStructurePage = nullptr;
  CPageImportDateTimeConfig* m_pDateTimePage = nullptr;
  CPageImportDateTimeAnomalies* m_pAnomaliesPage = nullptr;
  CComboBoxOfIntegers* m_pColumnsToDisplay = nullptr;
  QTableView* m_pLineList = nullptr;
  QLabel* m_pColumnsFoundText = nullptr;
  QLabel* m_pStatus = nullptr;
  QPushButton* m_pOk = nullptr;

  std::uint64_t m_nColumnsToDisplay = 10;
  std::uint64_t m_nColumnsFound = 0;
  std::uint64_t m_nColumnsShown = 0;
  CImportLineTable m_lineTable;
  CImportLineModel m_lineModel;
  // Reads the line table: goes first.
  CPeriodOfRecordTask m_periodTask;
};

}  // namespace ui
