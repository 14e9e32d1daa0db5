#pragma once
// The report pane of View > Reports: the user picks a dataset, a report
// definition, its sections, a data column or a month when the definition
// asks for one, and a filter, and writes one Word HTML document or exports
// every graph and table of the report as files into a folder.

#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "widgets/controls/checkbox_list.h"
#include "widgets/panes/dlg_workbook_filtered.h"

class QRadioButton;
class QPushButton;
class QLabel;

namespace aeolyx_engine_lib {
class CReportDefinition;
}

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfYearMonths;
class cdxCRotBevelLine;

inline constexpr int IDD_VIEW_REPORTS = 661;

inline constexpr int IDC_REPORTS_REPORT_CAPTION = 6400;
inline constexpr int IDC_REPORTS_REPORT = 3144;
inline constexpr int IDC_REPORTS_FORMAT_CAPTION = 6402;
inline constexpr int IDC_REPORTS_WORD = 5920;
inline constexpr int IDC_REPORTS_BULK = 5914;
inline constexpr int IDC_REPORTS_CREATE = 1682;
inline constexpr int IDC_REPORTS_SECTIONS_BEVEL = 5222;
inline constexpr int IDC_REPORTS_SECTIONS_PLACEHOLDER = 6514;
inline constexpr int IDC_REPORTS_SECTION_LIST = 10001;
inline constexpr int IDC_REPORTS_SETTINGS_BEVEL = 5230;
inline constexpr int IDC_REPORTS_COLUMN_CAPTION = 2750;
inline constexpr int IDC_REPORTS_COLUMN = 2748;
inline constexpr int IDC_REPORTS_MONTH_CAPTION = 3480;
inline constexpr int IDC_REPORTS_MONTH = 3478;

class CDlgViewReports final : public CDlgWorkbookFiltered, public ICheckBoxListCallBack {
 public:
  enum EFormat : int { WORD_REPORT = 0, BULK_EXPORT = 1 };

  // `folders`: where the report templates lie, searched in order.
  CDlgViewReports(aeolyx_engine_lib::CWorkbook* pWorkbook, std::vector<std::string> folders, QWidget* pParent);
  ~CDlgViewReports() override;

  std::string GetPaneTitle() const override { return "Reports"; }
  int GetDialogTemplateID() const override { return IDD_VIEW_REPORTS; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override { OnSettingsChanged(); }
  void OnCheckListItemChanged(int index, bool checked) override { OnSectionCheckChanged(index, checked); }

  // ---- for the tests and the command ----
  const std::vector<std::unique_ptr<aeolyx_engine_lib::CReportDefinition>>& GetDefinitions() const {
    return m_lstReportDefinitions;
  }
  // Null when no report is selected.
  aeolyx_engine_lib::CReportDefinition* GetSelectedDefinition() const;
  bool IsMonthlyReport() const;
  bool IsDataColumnReport() const;
  // The default name of the document (no extension).
  std::string ProposeFileName() const;
  CCheckboxList& GetSectionList() const { return *m_pSectionList; }
  void OnCreateReport();

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void CreateControls();
  void FitFilterPlaceholder();
  void LoadReportDefinitions();
  bool IsReportSelected() const;
  void FillSectionList();
  void OnSectionCheckChanged(int index, bool checked);
  void FillMonthCombo();
  void FillDataColumnCombo();
  void UpdateControlStates();
  void OnSettingsChanged();
  void CreateBulkReport(const std::string& datasetID, aeolyx_engine_lib::CFilterCriteria& criteria);
  void CreateWordReport(const std::string& datasetID, aeolyx_engine_lib::CFilterCriteria& criteria);
  // The column the report is about: the chosen one for a data-column
  // report, none otherwise.
  aeolyx_engine_lib::TriKey ChosenColumnKey() const;
  // The sections of the selected definition's own format: titles and the
  // excluded switches.
  std::vector<std::pair<std::string, bool*>> GetSections() const;

  std::vector<std::string> m_aFolders;
  std::vector<std::unique_ptr<aeolyx_engine_lib::CReportDefinition>> m_lstReportDefinitions;
  bool m_bFillingSections = false;
  QLabel* m_pReportCaption = nullptr;
  CComboBoxOfIntegers* m_pcmbReports = nullptr;
  QLabel* m_pFormatCaption = nullptr;
  QRadioButton* m_pradWord = nullptr;
  QRadioButton* m_pradBulk = nullptr;
  QPushButton* m_pbtnCreate = nullptr;
  cdxCRotBevelLine* m_pbevSections = nullptr;
  CCheckboxList* m_pSectionList = nullptr;
  cdxCRotBevelLine* m_pbevSettings = nullptr;
  QLabel* m_plblColumn = nullptr;
  CComboBoxOfColumns* m_pcmbDataColumn = nullptr;
  QLabel* m_plblMonth = nullptr;
  CComboBoxOfYearMonths* m_pcmbMonth = nullptr;
  QWidget* m_pFilterPlaceholder = nullptr;
};

}  // namespace ui
