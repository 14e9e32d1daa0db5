#pragma once
// "Append Settings": how one queued file is appended onto the master
// dataset. The user links each appended column to a master column, a new
// column or nothing, and chooses how each kind of conflict is resolved;
// the conflicts are recomputed after every change and one line tells
// whether the file can be appended (OK only while it can). The settings can
// be saved to and loaded from an append-settings file.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "widgets/combos/combo_box_list.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class CSmartStatic;

namespace plotting {
class CDataCoverage;
}

namespace aeolyx_engine_lib {
class CDataFrame;
class CDataset;
struct SAppendSettingsQuery;
struct SDataColumnLink;
}  // namespace aeolyx_engine_lib

namespace ui {

class CColorStatic;
class CComboBoxOfIntegers;
class CDiagramAppendLinks;

inline constexpr int IDD_APPEND_SETTINGS = 552;
// The coverage strip of the master and the appended dataset.
inline constexpr int IDC_APPEND_COVERAGE = 501;

// Control numbers of the dialog.
enum EAppendSettingsControl : int {
  IDC_APPEND_FILE_NAME = 1094,
  IDC_APPEND_POR = 1092,
  IDC_APPEND_REQUIRE_PERFECT_LINKS = 2292,
  IDC_APPEND_WARN_IMPERFECT_LINKS = 2482,
  IDC_APPEND_LET_LINKS_ADD_COLUMNS = 2098,
  IDC_APPEND_DATASET_PROPERTIES = 2770,
  IDC_APPEND_DATASET_PROPERTIES_WARN = 1892,
  IDC_APPEND_COLUMN_PROPERTIES = 2752,
  IDC_APPEND_COLUMN_PROPERTIES_WARN = 1890,
  IDC_APPEND_TIME_SERIES = 3318,
  IDC_APPEND_FLAGGED_SEGMENTS = 2956,
  IDC_APPEND_TIME_SERIES_WARN = 2450,
  IDC_APPEND_FLAG_PROPERTIES = 2942,
  IDC_APPEND_FLAG_PROPERTIES_WARN = 1992,
  IDC_APPEND_FRAME_ROSTER = 3772,
  IDC_APPEND_FRAME_DATASET = 3786,
  IDC_APPEND_FRAME_COLUMNS = 3770,
  IDC_APPEND_FRAME_TIME_SERIES = 6816,
  IDC_APPEND_FRAME_FLAGS = 4304,
  IDC_APPEND_APPLY_TO_REMAINING = 1796,
  IDC_APPEND_LOAD_NEXT_TIME = 2428,
  IDC_APPEND_PRESET_BY_NAME = 1590,
  IDC_APPEND_PRESET_STRAIGHT = 1594,
  IDC_APPEND_PRESET_ALL_NEW = 1588,
  IDC_APPEND_PRESET_NONE = 1592,
  IDC_APPEND_LINKS_LIST = 500,
  IDC_APPEND_SKIP_FILE = 1604,
  IDC_APPEND_CONFLICTS = 1404,
  IDC_APPEND_SAVE_SETTINGS = 1556,
  IDC_APPEND_LOAD_SETTINGS = 1482,
  IDC_APPEND_STATUS_ICON = 6996,
  IDC_APPEND_STATUS_MESSAGE = 6998,
};

class CDlgAppendSettings final : public CHTMLHelpDialog, public IComboBoxListOfColumnsCallBack {
 public:
  // The special entries of the link lists.
  static constexpr int kIgnoreOptionID = 84823;
  static constexpr int kNewColumnOptionID = 23473;

  // Edits the query's settings in place. Empty links become the automatic
  // links; links that name the appended columns by their positions (0, 1,
  // 2 ...) are turned into links of those columns.
  CDlgAppendSettings(aeolyx_engine_lib::SAppendSettingsQuery& query, QWidget* pParent);
  ~CDlgAppendSettings() override;

  int GetHelpContextID() const override { return IDD_APPEND_SETTINGS; }

  // A link list changed in a row: the links are rebuilt from the list.
  void OnComboBoxListSelChange(int nRow) override;

  // 0 none, 1 information, 2 warning, 3 error (the file cannot be
  // appended).
  int GetStatusLevel() const { return m_nStatusLevel; }
  const std::string& GetStatusMessage() const { return m_strStatusMessage; }
  const aeolyx_engine_lib::CDiscrepancyList& GetDiscrepancies() const { return m_discrepancies; }
  const std::string& GetPORText() const { return m_strPOR; }
  CComboBoxListOfColumns* GetLinksList() const { return m_pLinks; }
  CDiagramAppendLinks* GetDiagram() const { return m_pDiagram; }
  plotting::CDataCoverage* GetCoverage() const { return m_pCoverage; }
  // The master frame's colour (0 without a frame) and the appended
  // dataset's, made from it.
  std::uint32_t GetMasterColor() const { return m_crMaster; }
  std::uint32_t GetAppendedColor() const { return m_crAppended; }

  // Links that name appended columns by their positions become links of
  // those columns; other links are left as they are.
  static void MapLinksByPosition(const aeolyx_engine_lib::CDataFrame& appended,
                                 std::vector<aeolyx_engine_lib::SDataColumnLink>& links);
  // The status line of a list of discrepancies: its level and message.
  static std::pair<int, std::string> MakeStatus(const aeolyx_engine_lib::CDiscrepancyList& list);

  void accept() override;

  // The answers, which the caller copies into the query after OK.
  bool m_bApplyToRemaining = true;
  bool m_bLoadNextTime = false;
  // Skip File closed the dialog.
  bool m_bSkipRequested = false;

 protected:
  bool OnInitDialog() override;

 private:
  void BuildControls();
  const aeolyx_engine_lib::CDataFrame* GetMasterFrame() const;
  bool HaveBothFrames() const;
  void SaveControls();
  void LoadControls();
  void FillLinksList();
  void RecomputeConflicts();
  void RefreshControls();
  void UpdateDiagram();
  void OnSettingChanged();
  void ApplyPreset(int nPreset);
  void OnSaveSettings();
  void OnLoadSettings();
  void SetToolTips();
  // Two rows: the master's whole range and the appended range in the
  // master's time zone.
  void FillCoverage();

  aeolyx_engine_lib::SAppendSettingsQuery& m_query;
  aeolyx_engine_lib::CDiscrepancyList m_discrepancies;
  std::string m_strPOR;
  int m_nStatusLevel = 0;
  std::string m_strStatusMessage;
  std::uint32_t m_crMaster = 0;
  std::uint32_t m_crAppended = 0;
  bool m_bInitialised = false;

  CSmartStatic* m_pFileName = nullptr;
  QLabel* m_pPOR = nullptr;
  QCheckBox* m_pRequirePerfect = nullptr;
  QCheckBox* m_pWarnImperfect = nullptr;
  QCheckBox* m_pLetLinksAdd = nullptr;
  CComboBoxOfIntegers* m_pDatasetOption = nullptr;
  QCheckBox* m_pDatasetWarn = nullptr;
  CComboBoxOfIntegers* m_pColumnOption = nullptr;
  QCheckBox* m_pColumnWarn = nullptr;
  CComboBoxOfIntegers* m_pTimeSeriesOption = nullptr;
  CComboBoxOfIntegers* m_pFlaggedSegmentsOption = nullptr;
  QCheckBox* m_pTimeSeriesWarn = nullptr;
  CComboBoxOfIntegers* m_pFlagOption = nullptr;
  QCheckBox* m_pFlagWarn = nullptr;
  // The red frames of the kinds 1 to 5 (index 0 unused).
  CColorStatic* m_apFrames[6] = {};
  QCheckBox* m_pApplyToRemaining = nullptr;
  QCheckBox* m_pLoadNextTime = nullptr;
  CComboBoxListOfColumns* m_pLinks = nullptr;
  CDiagramAppendLinks* m_pDiagram = nullptr;
  plotting::CDataCoverage* m_pCoverage = nullptr;
  QPushButton* m_pOK = nullptr;
  QPushButton* m_pCancel = nullptr;
  QPushButton* m_pSkip = nullptr;
  QLabel* m_pStatusIcon = nullptr;
  QLabel* m_pStatusMessage = nullptr;
};

}  // namespace ui
