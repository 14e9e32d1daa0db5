#pragma once
// "Inspect and Remove Flags": every flagged segment of the ticked columns
// and flags of one dataset, listed and sortable, beside the dataset's
// time-series viewer or a table of its flag statistics (overall, by year,
// by month). Removing all listed segments or the selected ones changes the
// dataset at once within one session, which OK keeps as one revision and
// Cancel takes back; the list exports as text.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/analysis/statistics/flags/flagged_records.h"
#include "engine/editing/flags/flagged_segments.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "ui/flags/flag_window_session.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plotting {
class CTripleTimeSeriesPlot;
}

namespace ui {

class CCheckboxListOfColumns;
class CCheckboxListOfFlags;
class CComboBoxOfColumns;
class CGridFormattedData;
class CListCtrlFlaggedSegments;

inline constexpr int IDD_FLAG_INSPECT_AND_REMOVE = 557;
inline constexpr int IDC_INSPECT_HIDDEN_COLUMNS = 2408;
inline constexpr int IDC_INSPECT_SHOW_LIST = 2418;
inline constexpr int IDC_INSPECT_FLAGS = 5350;
inline constexpr int IDC_INSPECT_COLUMNS = 5328;
inline constexpr int IDC_INSPECT_SELECT_ALL = 2364;
inline constexpr int IDC_INSPECT_SEGMENTS = 5348;
inline constexpr int IDC_INSPECT_COUNT = 4312;
inline constexpr int IDC_INSPECT_UNFLAG_THESE = 1530;
inline constexpr int IDC_INSPECT_UNFLAG_SELECTED = 1540;
inline constexpr int IDC_INSPECT_UNFLAG_ALL = 1528;
inline constexpr int IDC_INSPECT_EXPORT = 1442;
inline constexpr int IDC_INSPECT_GRAPH = 5856;
inline constexpr int IDC_INSPECT_OVERALL = 5854;
inline constexpr int IDC_INSPECT_BY_YEAR = 5846;
inline constexpr int IDC_INSPECT_BY_MONTH = 5852;
inline constexpr int IDC_INSPECT_PLOT = 5694;
inline constexpr int IDC_INSPECT_OVERALL_GRID = 4556;
inline constexpr int IDC_INSPECT_MONTHLY_GRID = 4532;
inline constexpr int IDC_INSPECT_ANNUAL_GRID = 4370;
inline constexpr int IDC_INSPECT_DATA_COLUMN = 2644;

class CDlgFlagInspectAndRemove final : public CDlgRevise {
 public:
  enum EDisplayMode : std::int32_t { GRAPH = 0, OVERALL = 1, BY_YEAR = 2, BY_MONTH = 3 };

  CDlgFlagInspectAndRemove(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  // The list and hidden-column switches and the display mode go to the
  // profile whichever way the window closed.
  ~CDlgFlagInspectAndRemove() override;

  void RefreshForDataset() override;
  void accept() override;
  // Cancelling with changes asks first (unless the preference is off) and
  // takes the session back.
  void done(int nResult) override;

  // The last search's segments, which the list holds.
  const aeolyx_engine_lib::CVizadivaFlaggedSegments& GetFlaggedSegments() const;
  const aeolyx_engine_lib::CModSettingsFlagSegments& GetSession() const { return m_session.GetSettings(); }
  const std::vector<aeolyx_engine_lib::TriKey>& GetCheckedColumns() const { return m_akCheckedColumns; }
  const std::set<std::string>& GetCheckedFlagIDs() const { return m_setCheckedFlagIDs; }
  bool HasSessionChanges() const { return m_session.HasChanges(); }
  // The removal of the found segments, or of those at the indexes.
  void RemoveSegments(const std::vector<std::size_t>* pSegments);
  // XML and JSON through the engine; any other extension the list as text.
  void ExportList(const std::string& path);

 protected:
  bool OnInitDialog() override;

 private:
  const aeolyx_engine_lib::CDataFrame* FindFrame() const;
  void UpdateData(bool bSave);
  void FillColumnList();
  void FillFlagList();
  void FillDataColumnCombo();
  void FindFlaggedSegments();
  void UpdateSelectionInfo();
  void ShowDisplay();
  void UpdateDisplay();
  void RefreshPlot();
  void ShowSelectedSegments();
  void MarkOutOfDate();
  void OnChecksChanged();
  void OnSelectAll();
  void OnExportList();

  bool m_bShowListOfSegments = false;
  bool m_bShowInvisibleColumns = false;
  std::int32_t m_eDisplayMode = GRAPH;
  bool m_bSearching = false;
  bool m_bSuppressCallbacks = false;
  bool m_bPlotOutOfDate = true;
  bool m_bOverallOutOfDate = true;
  bool m_bAnnualOutOfDate = true;
  bool m_bMonthlyOutOfDate = true;
  aeolyx_engine_lib::CVizadivaFlaggedRecords m_overall;
  aeolyx_engine_lib::CVizadivaAnnualFlagStatistics m_annual;
  aeolyx_engine_lib::CVizadivaMonthlyFlagStatistics m_monthly;
  std::set<std::string> m_setCheckedFlagIDs;
  std::vector<aeolyx_engine_lib::TriKey> m_akCheckedColumns;
  CFlagWindowSession m_session;

  QCheckBox* m_pHiddenColumns;
  QCheckBox* m_pShowList;
  CCheckboxListOfFlags* m_pFlags;
  CCheckboxListOfColumns* m_pColumns;
  QCheckBox* m_pSelectAll;
  CListCtrlFlaggedSegments* m_pSegments;
  QLabel* m_pCount;
  QPushButton* m_pUnflagThese;
  QPushButton* m_pUnflagSelected;
  QPushButton* m_pUnflagAll;
  QPushButton* m_pExport;
  QRadioButton* m_apModes[4];
  QLabel* m_pDataColumnLabel;
  CComboBoxOfColumns* m_pDataColumn;
  plotting::CTripleTimeSeriesPlot* m_pPlot;
  CGridFormattedData* m_apGrids[3];
};

}  // namespace ui
