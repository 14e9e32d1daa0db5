#pragma once
// The properties of one revision of a dataset: its type, when and by whom
// it was made, a description, its settings as text, and, where the
// revision kept them, its results as a table or the list of appended
// files with each file's outcome. A revision carried over from an older
// workbook shows the older record's own texts, period and columns. It
// only shows; nothing changes.

#include <string>

#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace aeolyx_engine_lib {
class CRevision;
}

namespace ui {

class CGridFormattedData;
class CListCtrlAppendStatus;

inline constexpr int IDC_REVISION_TYPE = 6436;
inline constexpr int IDC_REVISION_DATE = 6432;
inline constexpr int IDC_REVISION_USER_LABEL = 6960;
inline constexpr int IDC_REVISION_USER = 6958;
inline constexpr int IDC_REVISION_DESCRIPTION = 3932;
inline constexpr int IDC_REVISION_ANY_OF_LABEL = 5352;
inline constexpr int IDC_REVISION_ANY_OF = 5350;
inline constexpr int IDC_REVISION_COLUMNS_LABEL = 5316;
inline constexpr int IDC_REVISION_COLUMNS = 5314;
inline constexpr int IDC_REVISION_START_LABEL = 6652;
inline constexpr int IDC_REVISION_START = 6650;
inline constexpr int IDC_REVISION_END_LABEL = 4112;
inline constexpr int IDC_REVISION_END = 4110;
inline constexpr int IDC_REVISION_APPEND_LIST = 5344;
inline constexpr int IDC_REVISION_RESULTS_LABEL = 6428;
inline constexpr int IDC_REVISION_RESULTS = 4524;
inline constexpr int IDC_REVISION_SETTINGS_LABEL = 6530;
inline constexpr int IDC_REVISION_SETTINGS = 6528;

class CDlgRevisionProperties : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 596;
  static constexpr const char* kPlacementSection = "WindowPlacement-RevisionProperties";

  CDlgRevisionProperties(const aeolyx_engine_lib::CRevision& revision, QWidget* pParent);
  ~CDlgRevisionProperties() override;

  int GetHelpContextID() const override { return kTemplateID; }

  CGridFormattedData& GetResultsTable() const { return *m_pResults; }
  CListCtrlAppendStatus& GetAppendList() const { return *m_pAppendList; }
  bool IsResultsTableShown() const { return m_bResultsShown; }
  bool HasOlderRecord() const { return m_bOlderRecord; }
  // The table's rows and headings with a margin; -1 until a table is made.
  int GetPreferredResultsHeight() const { return m_nPreferredResultsHeight; }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void FillAppendList();
  void FillResultsTable();
  void UpdateVisibility();
  void LayoutControls();

  void FillOlderRecordFields();

  const aeolyx_engine_lib::CRevision& m_revision;
  LegacyFileOpen::CLegacyDataModification m_olderRecord;
  bool m_bOlderRecord = false;
  // The description sums the older record up: its columns are not listed.
  bool m_bDescriptionIsSummary = false;
  std::string m_strColumnCaption;
  bool m_bResultsShown = false;
  bool m_bAppendShown = false;
  int m_nPreferredResultsHeight = -1;
  QLabel* m_pType;
  QLabel* m_pDate;
  QLabel* m_pUserLabel;
  QLabel* m_pUser;
  QLabel* m_pDescription;
  QLabel* m_pAnyOfLabel;
  QListWidget* m_pAnyOf;
  QLabel* m_pColumnsLabel;
  QListWidget* m_pColumns;
  QLabel* m_pStartLabel;
  QLabel* m_pStart;
  QLabel* m_pEndLabel;
  QLabel* m_pEnd;
  QLabel* m_pSettingsLabel;
  QPlainTextEdit* m_pSettings;
  QLabel* m_pResultsLabel;
  CGridFormattedData* m_pResults;
  CListCtrlAppendStatus* m_pAppendList;
  QPushButton* m_pClose;
  QPushButton* m_pHelp;
};

}  // namespace ui
