#pragma once
// The filter settings panel that every filtered window embeds: which flags
// count, a date range, months and times of day, a day of the week, a
// direction sector, limits on one data column and a concurrency
// requirement. It owns the window's filter criteria; every edit of the
// user rebuilds them from the controls and sends the window
// WM_FILTER_SETTINGS_CHANGED at once, with the criteria in wParam.
//
// The panel is made with its criteria and becomes a child window of its
// host with CreateSubdialog; it refreshes itself on the refresh messages
// like every workbook window.

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/date_range.h"
#include "widgets/panes/dlg_workbook_base.h"
#include "widgets/utilities/text_fitted_rows.h"

class CSmartEdit;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
class CFilterCriteria;
}

namespace ui {

class CAeolyxDateCtrl;
class CCheckboxListOfFlags;
class CComboBoxOfColumns;
class CComboBoxOfDatasets;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class cdxCRotBevelLine;

inline constexpr int IDD_SUBDLG_FILTER_SETTINGS = 774;

// Controls of the panel.
inline constexpr int IDC_FILTER_CAPTION = 5120;
inline constexpr int IDC_FILTER_FLAG_CHECK = 1954;
inline constexpr int IDC_FILTER_FLAG_INCLUDE = 4296;
inline constexpr int IDC_FILTER_FLAG_PLACEHOLDER = 4298;
inline constexpr int IDC_FILTER_FLAG_LIST = 6624;
inline constexpr int IDC_FILTER_DATE_CHECK = 1948;
inline constexpr int IDC_FILTER_DATE_ENTRY = 2902;
inline constexpr int IDC_FILTER_DATE_START = 6638;
inline constexpr int IDC_FILTER_DATE_TO = 4944;
inline constexpr int IDC_FILTER_DATE_END = 4106;
inline constexpr int IDC_FILTER_MONTH_TIME_CHECK = 1962;
inline constexpr int IDC_FILTER_START_MONTH = 3280;
inline constexpr int IDC_FILTER_MONTH_DASH = 4976;
inline constexpr int IDC_FILTER_END_MONTH = 2866;
inline constexpr int IDC_FILTER_START_TIME = 3282;
inline constexpr int IDC_FILTER_TIME_DASH = 4996;
inline constexpr int IDC_FILTER_END_TIME = 2868;
inline constexpr int IDC_FILTER_WEEKDAY_CHECK = 1950;
inline constexpr int IDC_FILTER_WEEKDAY = 2794;
inline constexpr int IDC_FILTER_SECTOR_CHECK = 1952;
inline constexpr int IDC_FILTER_SECTOR = 3182;
inline constexpr int IDC_FILTER_SECTORS_LABEL = 3192;
inline constexpr int IDC_FILTER_SECTOR_COUNT = 3188;
inline constexpr int IDC_FILTER_DIRECTION_LABEL = 3430;
inline constexpr int IDC_FILTER_DIRECTION_DATASET = 3426;
inline constexpr int IDC_FILTER_DIRECTION_COLUMN = 3428;
inline constexpr int IDC_FILTER_DATA_CHECK = 1946;
inline constexpr int IDC_FILTER_DATA_DATASET = 2900;
inline constexpr int IDC_FILTER_DATA_COLUMN = 2904;
inline constexpr int IDC_FILTER_MIN_CHECK = 1958;
inline constexpr int IDC_FILTER_MIN_EDIT = 4230;
inline constexpr int IDC_FILTER_MIN_UNITS = 4232;
inline constexpr int IDC_FILTER_MAX_CHECK = 1956;
inline constexpr int IDC_FILTER_MAX_EDIT = 4226;
inline constexpr int IDC_FILTER_MAX_UNITS = 4228;
inline constexpr int IDC_FILTER_CONCURRENCY_CHECK = 2288;
inline constexpr int IDC_FILTER_CONCURRENCY_SCOPE = 2728;
inline constexpr int IDC_FILTER_CONCURRENCY_AND_IN = 3716;
inline constexpr int IDC_FILTER_CONCURRENCY_SPEED = 1870;
inline constexpr int IDC_FILTER_CONCURRENCY_DIRECTION = 1874;
inline constexpr int IDC_FILTER_CONCURRENCY_TEMPERATURE = 1872;
// Below the groups: what the filter leaves of the datasets the host serves.
inline constexpr int IDC_FILTER_REACH_NOTE = 5126;

class CSubdlgFilterSettings : public CDlgWorkbookBase {
 public:
  // The option groups, in their order on screen.
  enum EOptionGroup {
    FLAG_GROUP = 0,
    DATE_RANGE_GROUP,
    MONTH_TIME_GROUP,
    DAY_OF_WEEK_GROUP,
    DIRECTION_SECTOR_GROUP,
    DATA_COLUMN_GROUP,
    CONCURRENCY_GROUP,
    kOptionGroups
  };

  // What a host may switch for a group; not every switch means something
  // in every group.
  struct SOptionGroup {
    bool m_bVisible = true;
    bool m_bChecked = false;
    // Date range and month/time: the whole group can be disabled.
    bool m_bGroupEnabled = true;
  };

  // One entry of the date-range list.
  struct SDateRangeEntry {
    enum EKind : int { OVERLAP_PERIOD = 0, MEASUREMENT_PERIOD = 1, SPECIFIC = 2, YEAR = 3 };
    int m_nKind = SPECIFIC;
    std::string m_strName;
    // The measurement period's position, or the year.
    std::int64_t m_nIndex = 0;
    friend bool operator==(const SDateRangeEntry&, const SDateRangeEntry&) = default;
  };

  // Takes the criteria out of the pointer, which is left empty.
  CSubdlgFilterSettings(aeolyx_engine_lib::CWorkbook* pWorkbook,
                        std::unique_ptr<aeolyx_engine_lib::CFilterCriteria>& pCriteria, QWidget* pParent);
  ~CSubdlgFilterSettings() override;

  // Makes the panel's controls and turns it into a child window of the
  // parent it was made with; once.
  bool CreateSubdialog();
  bool IsCreated() const { return m_pCaption != nullptr; }

  std::string GetPaneTitle() const override { return "Filter Settings"; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;

  // A copy of the criteria replaces the owned ones.
  void SetFilterCriteria(const aeolyx_engine_lib::CFilterCriteria& criteria);
  // Sends the host WM_FILTER_SETTINGS_CHANGED, as every user edit does.
  void TellHostOfChange();
  // Null only when made without criteria.
  aeolyx_engine_lib::CFilterCriteria* GetFilterCriteria() const { return m_pCriteria.get(); }

  // The dataset the host analyses; an equal ID does nothing.
  void SetDatasetID(const std::string& datasetID);
  const std::string& GetDatasetID() const { return m_strHostDatasetID; }
  // The columns of the host's analysis, which give the measurement periods;
  // the host calls RefillEntryCombo and UpdateControlStates after.
  std::vector<aeolyx_engine_lib::TriKey> m_akAnalysedColumns;

  // Stores the visible switch and shows or hides the group's controls.
  void ShowOptionGroup(EOptionGroup group, bool bShow);
  SOptionGroup& GetOptionGroup(EOptionGroup group) { return m_aGroups[group]; }
  const SOptionGroup& GetOptionGroup(EOptionGroup group) const { return m_aGroups[group]; }

  // Further switches a host sets directly, then ArrangeControls and
  // UpdateControlStates (and FillScopeCombo after the offers).
  bool m_bEnabled = true;
  bool m_bMonthsEnabled = true;
  bool m_bTimesEnabled = true;
  std::int16_t m_nTimeStepMinutes = 30;
  bool m_bMinOn = true;
  bool m_bMaxOn = true;
  std::int32_t m_iConcurrencyMode = 0;
  bool m_bOfferWithinLayer = false;
  bool m_bOfferWithinDataset = false;
  bool m_bOfferAcrossDatasets = true;

  // A word-wrapped note below the groups, hidden while empty: whose
  // columns the filter reads and which datasets it leaves without a step,
  // where one filter serves several datasets.
  void ShowReachNote(const std::string& text);
  const QLabel* GetReachNote() const { return m_pReachNote; }

  void UpdateControlStates();
  // Every control as wide as its text needs, then the visible groups from
  // the top down. Nothing to do while no list, text, group or width
  // changed since the last arrangement.
  void ArrangeControls();
  // The panel's template width, or wider where its controls' texts need
  // it, and the height its shown rows need; a changed need asks the host
  // for a new layout.
  QSize sizeHint() const override;
  void RefillControls();
  void RefillEntryCombo();
  void FillScopeCombo();

  // The controls into the criteria (save) or the criteria into the
  // controls; nothing without criteria or before the panel is created.
  void UpdateData(bool bSaveAndValidate);

  const std::vector<SDateRangeEntry>& GetDateRangeEntries() const { return m_aDateRangeEntries; }
  // The workbook's list stamp as the last refresh found it; null before
  // the first.
  const std::string* GetListStampOfLastRefresh() const {
    return m_lastRefresh.has_value() ? &m_lastRefresh->m_strListStamp : nullptr;
  }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;

 private:
  // Makes one control of the template, numbered, placed in dialog units
  // and, when it shows text, captioned.
  template <class TControl>
  TControl* MakeControl(int nID, int x, int y, int cx, int cy, const QString& text = {});
  void CreateControls();
  void ConnectControls();
  void SetDefaults();
  // Shows the controls of the visible groups, hides the others.
  void ShowGroupsBySwitches();
  void SyncOptionsFromCriteria();

  // Every user edit: save, enabling, the change message to the parent.
  void OnFilterControlChanged();
  void UpdateUnitsLabels();
  bool IsPanelEnabled() const;
  std::vector<QWidget*> GetGroupControls(EOptionGroup group) const;
  // The group's controls that may be shown ("and in" and the icon boxes
  // never are).
  std::vector<QWidget*> GetShownGroupControls(EOptionGroup group) const;

  // Fills (subdlg_filter_settings_exchange.cpp).
  void RefillFlagList();
  void FillMonthAndTimeCombos();
  void FillDayOfWeekCombo();
  void RefillDirectionColumnCombo();
  void RefillDataColumnCombo();
  void RefillSectorCombo();
  // The dataset a sensor list shows while no criterion names one: the one
  // it shows, else the host's (the first active one without a host).
  std::string GetSensorDatasetToShow(const CComboBoxOfDatasets& combo) const;
  // The sensor lists whose criterion is not in force move to the host's
  // dataset, so that ticking their group filters the data analysed.
  void ShowHostSensors();
  std::vector<SDateRangeEntry> BuildDateRangeEntries() const;
  // The zone and the default period of the exchange.
  void FindDefaultPeriod(aeolyx_engine_lib::SDateTime& zone, aeolyx_engine_lib::CDateRange& period) const;
  aeolyx_engine_lib::CDateRange GetActiveOverallPeriod() const;
  // Shows the range's first and last day, the pickers limited to the
  // overall period of the active datasets.
  void SetDatePickers(const aeolyx_engine_lib::CDateRange& range);
  // Clears the date-range switch and box and sets the criteria to all data.
  void TurnDateRangeOff();
  void LoadControls();
  // The columns of the conditions in force that the lists cannot show (a
  // dataset left out of the active ones), noted after a fill or a load.
  void NoteUnlistedConditionColumns();
  void SaveControls();
  void SaveTimeCriterion();
  void SaveDataCriterion();

  // What a refresh fills the lists from: the workbook's list stamp and the
  // host's inputs. A refresh that finds the same as the last one keeps
  // every list and state as that one left them.
  struct SRefillInputs {
    std::string m_strListStamp;
    std::string m_strHostDatasetID;
    std::vector<aeolyx_engine_lib::TriKey> m_akAnalysedColumns;
    std::int16_t m_nTimeStepMinutes = 0;
    bool m_bOfferWithinLayer = false;
    bool m_bOfferWithinDataset = false;
    bool m_bOfferAcrossDatasets = false;
    friend bool operator==(const SRefillInputs&, const SRefillInputs&) = default;
  };
  SRefillInputs GetRefillInputs() const;

  std::unique_ptr<aeolyx_engine_lib::CFilterCriteria> m_pCriteria;
  QWidget* m_pHost;
  std::optional<SRefillInputs> m_lastRefresh;
  utilities::CTextFittedRows m_fittedRows;
  QSize m_sizeFitted;
  // Set by every change the arrangement reads: a list's entries, an
  // edit's or a label's text, a group shown or hidden, the font.
  bool m_bLayoutStale = true;
  int m_nArrangedWidth = -1;
  SOptionGroup m_aGroups[kOptionGroups];
  std::vector<SDateRangeEntry> m_aDateRangeEntries;
  std::size_t m_nActiveDatasetsAtLastRefresh = 0;
  std::string m_strHostDatasetID;
  std::int64_t m_nMeasurementPeriodIndex = 0;
  // Worked out at the start of every exchange.
  aeolyx_engine_lib::SDateTime m_dtExchangeZone;
  aeolyx_engine_lib::CDateRange m_exchangePeriod;
  // Fills and exchanges set controls: no user edit.
  bool m_bUpdating = false;
  // A condition names its column by dataset and column: where the lists
  // cannot show it, a list's entry of the same label (another dataset's)
  // is no choice of the user, and the condition keeps its column until
  // the user chooses one. Empty while the lists show it.
  aeolyx_engine_lib::TriKey m_kUnlistedDataColumn;
  aeolyx_engine_lib::TriKey m_kUnlistedDirectionColumn;
  // Likewise a period of no day of the data, which the pickers (limited to
  // the data) cannot show and would read back as its first day: it reads
  // as a period of no time until the user edits the dates, which show what
  // the pickers took of it. No start while the pickers show the period.
  aeolyx_engine_lib::CDateRange m_unshownPeriod;
  QDateTime m_unshownFirst;
  QDateTime m_unshownLast;

  cdxCRotBevelLine* m_pCaption = nullptr;
  QCheckBox* m_pchkFlag = nullptr;
  QLabel* m_pInclude = nullptr;
  QLabel* m_pFlagPlaceholder = nullptr;
  CCheckboxListOfFlags* m_pFlagList = nullptr;
  QCheckBox* m_pchkDateRange = nullptr;
  CComboBoxOfIntegers* m_pcmbDateEntry = nullptr;
  CAeolyxDateCtrl* m_pStartDate = nullptr;
  QLabel* m_pDateTo = nullptr;
  CAeolyxDateCtrl* m_pEndDate = nullptr;
  QCheckBox* m_pchkMonthTime = nullptr;
  CComboBoxOfIntegers* m_pcmbStartMonth = nullptr;
  QLabel* m_pMonthDash = nullptr;
  CComboBoxOfIntegers* m_pcmbEndMonth = nullptr;
  CComboBoxOfIntegers* m_pcmbStartTime = nullptr;
  QLabel* m_pTimeDash = nullptr;
  CComboBoxOfIntegers* m_pcmbEndTime = nullptr;
  QCheckBox* m_pchkWeekday = nullptr;
  CComboBoxOfIntegers* m_pcmbWeekday = nullptr;
  QCheckBox* m_pchkSector = nullptr;
  CComboBoxOfIntegers* m_pcmbSector = nullptr;
  QLabel* m_pSectorsLabel = nullptr;
  CComboBoxOfSectors* m_pcmbSectorCount = nullptr;
  QLabel* m_pDirectionLabel = nullptr;
  CComboBoxOfDatasets* m_pcmbDirectionDataset = nullptr;
  CComboBoxOfColumns* m_pcmbDirectionColumn = nullptr;
  QCheckBox* m_pchkData = nullptr;
  CComboBoxOfDatasets* m_pcmbDataDataset = nullptr;
  CComboBoxOfColumns* m_pcmbDataColumn = nullptr;
  QCheckBox* m_pchkMin = nullptr;
  CSmartEdit* m_pMinEdit = nullptr;
  QLabel* m_pMinUnits = nullptr;
  QCheckBox* m_pchkMax = nullptr;
  CSmartEdit* m_pMaxEdit = nullptr;
  QLabel* m_pMaxUnits = nullptr;
  QCheckBox* m_pchkConcurrency = nullptr;
  CComboBoxOfIntegers* m_pcmbScope = nullptr;
  QLabel* m_pAndIn = nullptr;
  QLabel* m_pReachNote = nullptr;
  QPushButton* m_pSpeedIcon = nullptr;
  QPushButton* m_pDirectionIcon = nullptr;
  QPushButton* m_pTemperatureIcon = nullptr;
};

}  // namespace ui
