#pragma once
// What the pages of the Flag Icing Events window share: the workbook and
// the window's runner, the page's message row, the labels of the two
// temperature columns, the number fields whose last valid value stays in
// force, and the flag settings group of the two detection pages (flags,
// columns to flag, the Flag button and the table of flagged steps).

#include <memory>
#include <string>

#include "engine/analysis/statistics/flags/flagged_records.h"
#include "widgets/dialogs/smart_property_page.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CDlgPopUpStatus;

namespace aeolyx_engine_lib {
class CDataFrame;
class TriKey;
class CModSettingsFlagIcingEvents;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfFlags;
class CGridFormattedData;
class CIcingEventsHelper;
class cdxCRotBevelLine;

inline constexpr int IDC_ICING_TEMPERATURE = 3342;
inline constexpr int IDC_ICING_GAP = 1052;
// The longest admissible gap the gap fields take: a year.
inline constexpr double kLongestIcingGapHours = 8760.0;
inline constexpr int IDC_ICING_DETECTION_GRID = 4436;
inline constexpr int IDC_ICING_FORMATION_FLAG = 2926;
inline constexpr int IDC_ICING_APPLY_PRESENCE = 1986;
inline constexpr int IDC_ICING_PRESENCE_FLAG = 2930;
inline constexpr int IDC_ICING_COLUMNS = 2514;
inline constexpr int IDC_ICING_SELECT_ALL = 2364;
inline constexpr int IDC_ICING_FLAG_RESULTS_GRID = 4482;
inline constexpr int IDC_ICING_MESSAGE_ICON = 6996;
inline constexpr int IDC_ICING_MESSAGE = 6998;

enum EIcingSeverity : int { SEVERITY_NONE = 0, SEVERITY_NOTICE = 2, SEVERITY_ERROR = 3 };

class CPageFlagIcingEvents : public CSmartPropertyPage {
 public:
  CPageFlagIcingEvents(aeolyx_engine_lib::CWorkbook& workbook, CIcingEventsHelper& helper, int nTemplateID);
  ~CPageFlagIcingEvents() override;

  int GetHelpContextID() const override { return GetTemplateID(); }
  // The window's observed dataset changed.
  virtual void UpdatePage() {}

  // The display labels of the two settings' temperature columns; empty
  // when a key names no column.
  std::string GetObservedTemperatureLabel() const;
  std::string GetReferenceTemperatureLabel() const;
  // The display label of the key's column; empty without one.
  std::string GetColumnLabel(const aeolyx_engine_lib::TriKey& key) const;

  int GetSeverity() const { return m_nSeverity; }
  const std::string& GetMessage() const { return m_sMessage; }

  // The property a number field carries while its text holds no number.
  static constexpr const char* kInvalidEntryProperty = "invalidEntry";

 protected:
  void AddMessageRow(QBoxLayout& layout);
  // The warning icon for errors, the information icon otherwise; icon and
  // text only with a severity and a message.
  void ShowMessage();
  // The field's number into the value; a text without one leaves the value
  // and marks the field until it holds a number again.
  static void ReadNumberField(QLineEdit& field, float& value);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  CIcingEventsHelper& m_helper;
  int m_nSeverity = SEVERITY_NONE;
  std::string m_sMessage;

 private:
  QLabel* m_pMessageIcon = nullptr;
  QLabel* m_pMessageText = nullptr;
};

// The flag settings group of a detection page, on the page's dataset.
class CIcingFlagControls {
 public:
  CIcingFlagControls(QWidget* pPage, int nFlagButtonID, const char* flagButtonText);

  void AddTo(QBoxLayout& layout);
  // The dataset's flags and mean columns, none ticked; empty lists
  // without the frame.
  void Fill(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataFrame* pFrame);
  // The flags, the presence switch and the ticked columns.
  void Read(aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings) const;
  // The flags and the presence switch; the ticks too when asked.
  void Load(const aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings, bool bTicks);
  // The steps of the ticked columns carrying the flags in use.
  void UpdateResults(const aeolyx_engine_lib::CDataFrame* pFrame,
                           const aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings);
  // The group enabled and its tables shown when usable; the presence flag
  // with its switch; the button enabled as asked.
  void UpdateControls(bool bUsable, bool bPresence, bool bCanFlag);
  void SetVisible(bool bVisible);
  void ToggleAll();

  CComboBoxOfFlags* m_pFormationFlag;
  QCheckBox* m_pApplyPresence;
  CComboBoxOfFlags* m_pPresenceFlag;
  CCheckboxListOfColumns* m_pColumns;
  QCheckBox* m_pSelectAll;
  QPushButton* m_pFlag;
  CGridFormattedData* m_pResults;
  aeolyx_engine_lib::CVizadivaFlaggedRecords m_flaggedRecords;

 private:
  cdxCRotBevelLine* m_pTitle;
  QLabel* m_pApply;
  QLabel* m_pDuringFormation;
  QLabel* m_pDuringPresence;
  QLabel* m_pTo;
  cdxCRotBevelLine* m_pResultsTitle;
};

// A detection page: its settings in the runner, edited through its
// controls, and the flag settings group with its handlers.
class CPageFlagIcingDetection : public CPageFlagIcingEvents {
 public:
  CPageFlagIcingDetection(aeolyx_engine_lib::CWorkbook& workbook, CIcingEventsHelper& helper, int nTemplateID,
                          int nFlagButtonID, const char* flagButtonText);

  // Controls into the page's settings in the runner (the analyses run
  // again when they changed), or the settings into the controls.
  virtual void UpdateData(bool bSave) = 0;
  bool IsFlagSettingsUsable() const { return m_bFlagSettingsUsable; }
  // The page has been shown and holds its controls.
  bool IsLoaded() const { return !m_bUpdating; }

 protected:
  virtual aeolyx_engine_lib::CModSettingsFlagIcingEvents& GetSettings() const = 0;
  // The column without which the settings are not applied.
  virtual const aeolyx_engine_lib::TriKey& GetRequiredKey() const = 0;
  virtual const aeolyx_engine_lib::CDataFrame* FindFrame() const = 0;
  virtual void UpdateDetectionGrids() = 0;
  // Checks first.
  virtual void UpdateControls() = 0;

  void UpdateFlagResultsGrid();
  // Nothing while the controls are loaded.
  void OnSettingChanged(bool bDetection);
  // The settings applied as a step of the window's session.
  void OnFlagDataset();
  // The flag group's controls to their handlers; the subclass's own
  // detection controls it connects itself.
  void ConnectFlagControls();
  // The status pop-up over the page that hears one detection; the caller
  // drops it when the detection ends. Dropped, it hides and goes back to
  // the page, which gets it again at the next keystroke: one kept while
  // the window is idle stays on screen and takes the window's keys.
  std::shared_ptr<CDlgPopUpStatus> MakeStatusPopUp();

  // From construction until the end of OnInitDialog, and while the
  // controls are being loaded.
  bool m_bUpdating = true;
  bool m_bFlagSettingsUsable = true;
  CIcingFlagControls m_flags;
};

// A group title with its control number.
cdxCRotBevelLine* MakeIcingTitle(QWidget* pParent, int nID, const char* text);

// Three empty texts.
bool IsEmptyKey(const aeolyx_engine_lib::TriKey& key);

// Applies the settings to their dataset as a step of the window's session:
// the session's earlier revision on top of the dataset is replaced.
void ApplyIcingSessionStep(aeolyx_engine_lib::CWorkbook& workbook,
                           const aeolyx_engine_lib::CModSettingsFlagIcingEvents& settings);

}  // namespace ui
