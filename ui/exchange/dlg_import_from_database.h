#pragma once
// File > Import from Database: the datasets the chosen saved connection's
// database offers, read in the background, filtered by name; the user
// ticks datasets, may restrict the import to a period (a coverage strip
// shows the ticked datasets' spans, clipped to it) and imports them, with
// a summary of each dataset's outcome in the log. The dialog manages the
// saved connections too and tests the chosen one.

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "engine/vocabulary/time/date_range.h"
#include "ui/exchange/answering_read_runner.h"
#include "ui/exchange/db_interaction_callback.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace aeolyx_engine_lib {
class CDatabaseConnection;
class CWorkbook;
class CWorkbookSettingsAddData;
}  // namespace aeolyx_engine_lib

namespace plotting {
class CDateRangeViewerSegmentChain;
}

namespace ui {

class CAeolyxDateCtrl;
class CAeolyxTimeCtrl;
class CComboBoxOfDBconnections;
class CListCtrlDatasetsImport;
class CSavedConnectionButtons;
class CWeb_browser;

class CDlgImportFromDatabase : public CHTMLHelpDialog, public callbacks::CCallbackTransmitter {
 public:
  static constexpr int kTemplateID = 541;
  static constexpr int kConnectionsID = 2730;
  static constexpr int kTestID = 1656;
  static constexpr int kDescriptionID = 3820;
  static constexpr int kFilterID = 3818;
  static constexpr int kMatchCaseID = 2112;
  static constexpr int kListID = 5362;
  static constexpr int kRestrictID = 2036;
  static constexpr int kStartDateID = 6638;
  static constexpr int kStartTimeID = 6650;
  static constexpr int kEndDateID = 4106;
  static constexpr int kEndTimeID = 4110;
  static constexpr int kStripID = 1500;
  static constexpr int kLogID = 6872;
  static constexpr int kIconID = 6996;
  static constexpr int kMessageID = 4960;
  static constexpr int kBrowserID = 7002;
  static constexpr int kEnlargeID = 32820;
  static constexpr int kSubmitScriptID = 32877;
  static constexpr const char* kSubmitScript = "bttnSubmitConfigClicked";

  CDlgImportFromDatabase(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgImportFromDatabase() override;

  int GetHelpContextID() const override { return kTemplateID; }

  void OnConnectionChanged();
  void OnTestConnection();
  void OnImport();
  // Closes unless an operation runs; a running retrieval is left to end
  // alone and an import is asked to stop, and the dialog stays.
  void reject() override;

  bool IsRetrieving() const { return m_pListRead != nullptr; }
  // Reads of the list still running in the program, left ones included.
  static int GetRunningListReads();
  // The message (an error that keeps Import disabled) and the warning.
  QString GetMessage() const;
  QString GetWarning() const;
  std::string GetLogText() const { return m_log.GetText(); }
  // The import's progress, shown while an import runs.
  QProgressBar& GetProgress() const { return *m_pProgress; }
  bool IsImporting() const { return m_bBusy; }
  CListCtrlDatasetsImport& GetList() const { return *m_pList; }
  plotting::CDateRangeViewerSegmentChain& GetStrip() const { return *m_pStrip; }
  const aeolyx_engine_lib::CDateRange& GetSelectedRange() const { return m_rangeSelected; }
  // The restriction to the period, as the user sets it with the check box
  // and the pickers.
  void SetDateRestriction(bool bRestrict, const aeolyx_engine_lib::CDateRange& range);
  // The request the ticked rows make (never null).
  std::unique_ptr<aeolyx_engine_lib::CWorkbookSettingsAddData> BuildRequestFromList();
  bool RunDatabaseImport(aeolyx_engine_lib::CWorkbookSettingsAddData& settings);

  // Web-page mode: the page of the preferences stands in the list's place,
  // and Import takes the dataset the database offers after the page
  // prepared it.
  bool IsWebMode() const { return m_bWebMode; }
  CWeb_browser* GetBrowser() const { return m_pBrowser; }
  bool IsLogEnlarged() const { return m_bLogEnlarged; }
  // Runs the page's submit script; its answer replaces the log's text.
  void OnSubmitScript();
  void OnEnlarge();

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  struct SListRead;
  void StartWebMode();
  // The dataset the page prepared, of those `offered` as read on the
  // connect made for the import; null, with the reason in the log, when
  // the database offers none.
  std::unique_ptr<aeolyx_engine_lib::CWorkbookSettingsAddData> BuildRequestFromWebPage(
      const std::vector<aeolyx_engine_lib::SDatasetParameters>& offered,
      const aeolyx_engine_lib::CDatabaseConnection& connection);
  std::vector<QWidget*> WebModeHiddenControls() const;
  // The browser's page process ended: the list takes the page's place.
  void OnBrowserFailed(const std::string& reason);
  void SayWebPageUnavailable();
  void LayOutWebMode();
  void RestartRetrieval();
  // Leaves a running read of the list to end alone (nothing it reads
  // reaches the dialog), the note told first.
  void StopRetrieval(const std::string& note = {});
  void OnListReadPoll();
  void OnRetrievalFinished();
  void RefillList();
  void FillDateRangeControls();
  void RefreshCoverage();
  void LoadPickers();
  void SavePickers();
  void ValidateDates(std::string& error, std::string& warning) const;
  void OnRowTicked();
  void UpdateControls();
  void ShowLog();
  void ClearLog();
  // A new receiver on the dialog's transmitter, with its log file when the
  // logging preference is on.
  void AttachCallback(const std::string& logFileName);
  void DetachCallback();
  bool IsOperationRunning() const;
  void ShowProgress(float fraction, const std::string& task);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  std::string m_strFolder;
  aeolyx_engine_lib::SDBConnectionProperties m_connection;
  std::string m_strDBUserName;
  bool m_bVerbose;
  bool m_bWebMode;
  std::string m_strWebPage;
  // Why the web-page mode chosen gave way to the list; empty while it did not.
  std::string m_strWebFailure;
  bool m_bLogEnlarged = false;
  bool m_bLayingOut = false;
  bool m_bBusy = false;
  // What the last import kept, dropped or cut, told after it; empty
  // without warnings.
  std::string m_strImportWarnings;
  std::size_t m_nInitialDatasetCount;
  bool m_bConnectFailed = false;
  std::string m_strConnectFailure;
  // The running read of the list, shared with its worker; the dialog
  // looks at it on a timer, as the worker may outlive the dialog.
  std::shared_ptr<SListRead> m_pListRead;
  QTimer* m_pListReadPoll;
  bool m_bRestrictDates = false;
  bool m_bLoadingPickers = false;
  aeolyx_engine_lib::CDateRange m_rangeSelected;
  bool m_bRangeSet = false;
  CDialogLogText m_log;
  std::shared_ptr<SDBInteractionCallback> m_pCallback;

  CComboBoxOfDBconnections* m_pConnections;
  CSavedConnectionButtons* m_pButtons;
  QPushButton* m_pTest;
  QPlainTextEdit* m_pDescription;
  QLineEdit* m_pFilter;
  QCheckBox* m_pMatchCase;
  QLabel* m_pListLabel;
  CListCtrlDatasetsImport* m_pList;
  QCheckBox* m_pRestrict;
  CAeolyxDateCtrl* m_pStartDate;
  CAeolyxTimeCtrl* m_pStartTime;
  QLabel* m_pTo;
  CAeolyxDateCtrl* m_pEndDate;
  CAeolyxTimeCtrl* m_pEndTime;
  plotting::CDateRangeViewerSegmentChain* m_pStrip;
  QPlainTextEdit* m_pLog;
  QProgressBar* m_pProgress;
  // The import's reads of the values, on a thread of their own.
  CAnsweringReadRunner m_blockingReads;
  QLabel* m_pIcon;
  QLabel* m_pMessage;
  QPushButton* m_pImport;
  QPushButton* m_pCancel;
  QPushButton* m_pEnlarge;
  QPushButton* m_pSubmitScript;
  // Made in web-page mode only: list mode never loads the web browser.
  CWeb_browser* m_pBrowser = nullptr;
  QHBoxLayout* m_pWebRow = nullptr;
};

}  // namespace ui
