#pragma once
// The first page of the dataset history: the dataset's revisions, newest
// first, filtered by the categories checked in the type list; the newest
// can be undone, the undo data of revisions trimmed, and the list exported
// as text. A double-click shows a revision's properties. Every change goes
// through a workbook changer; the page keeps no revision itself.

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/controls/checkbox_list.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QPushButton;

namespace aeolyx_engine_lib {
class CDataset;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CListCtrlRevisionStack;
class cdxCRotBevelLine;

inline constexpr int IDC_HISTORY_UNDO_LAST = 1678;
inline constexpr int IDC_HISTORY_TRIM_THIS_AND_OLDER = 1666;
inline constexpr int IDC_HISTORY_TRIM_ALL = 1664;
inline constexpr int IDC_HISTORY_EXPORT_LIST = 1442;
inline constexpr int IDC_HISTORY_TYPES_LINE = 5084;
inline constexpr int IDC_HISTORY_REVISION_LIST = 5338;
inline constexpr int IDC_HISTORY_TYPE_LIST = 10023;
inline constexpr int IDC_HISTORY_SELECT_ALL = 2364;

class CPageHistoryRevisions : public CSmartPropertyPage, public ICheckBoxListCallBack {
 public:
  static constexpr int kTemplateID = 678;
  // Where the list's column widths are kept.
  static constexpr const char* kWidthsSection = "UserInterface";
  static constexpr const char* kWidthsEntry = "HistoryStackListColumnWidths";

  explicit CPageHistoryRevisions(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent = nullptr);
  ~CPageHistoryRevisions() override;

  int GetHelpContextID() const override { return kTemplateID; }
  // Rebuilds the type list (every category checked but "<unknown>") and
  // the revision list.
  bool OnSetActive() override;

  void OnUndoLastRevision();
  void OnTrimThisAndOlderRevisions();
  void OnTrimAllRevisions();
  void OnExportList();
  void OnSelectAll();
  void OnDblclkRevisionList();
  void UpdateButtons();
  void LayoutControls();

  CListCtrlRevisionStack& GetRevisionList() const { return *m_pListRevisions; }
  CCheckboxListOfIntegers& GetTypeList() const { return *m_pListRevisionTypes; }
  const std::vector<std::int32_t>& GetSelectedCategories() const { return m_anSelectedCategories; }

  // Written by the window before it activates the page.
  std::string m_strDatasetID;

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void OnCheckListItemChanged(int index, bool checked) override;

 private:
  const aeolyx_engine_lib::CDataset* GetDataset() const;
  void FillRevisionTypes();
  // The checked categories, ascending, become the filter.
  void ReadSelectedCategories();
  void RefillRevisionList();
  void Warn(const std::string& text);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  QPushButton* m_pBtnUndoLastRevision;
  QPushButton* m_pBtnTrimThisAndOlder;
  QPushButton* m_pBtnTrimAll;
  QPushButton* m_pBtnExportList;
  cdxCRotBevelLine* m_pLineRevisionTypes;
  CListCtrlRevisionStack* m_pListRevisions;
  CCheckboxListOfIntegers* m_pListRevisionTypes;
  QCheckBox* m_pChkSelectAll;
  std::vector<std::int32_t> m_anSelectedCategories;
  bool m_bShowTrimThisAndOlder = true;
  bool m_bShowTrimAll = true;
};

}  // namespace ui
