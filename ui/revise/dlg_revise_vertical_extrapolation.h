#pragma once
// Revise > Vertical Extrapolation: for one dataset, speed (with its
// standard deviation), direction and temperature synthesised at the heights
// the user lists, optionally scaled to per-height targets and flagged; one
// tab per quantity says how its vertical parameter is obtained. Unlike the
// other Revise dialogs it applies its settings itself: Extrapolate applies
// them as a tagged preview (a repeated preview replaces the last one) and
// keeps the window open with the results on the tabs; OK keeps the
// preview, or applies finally after changes; Cancel undoes the preview.
// Every application is one revision of the dataset.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "platform/gridkit/ug_ctrl.h"
#include "ui/revise/dlg_revise.h"
#include "ui/revise/vertical_extrapolation_host.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;

namespace aeolyx_engine_lib {
class CModResultsNewDataColumns;
}

namespace ui {

class CAeolyxDateCtrl;
class CComboBoxOfFlags;
class CDlgReviseVerticalExtrapolationTab;
class CGridVerticalExtrapolationHeights;

inline constexpr int IDD_REVISE_VERTICAL_EXTRAPOLATION = 622;
inline constexpr int IDC_VE_SYNTHESIZE_SPEED = 2436;
inline constexpr int IDC_VE_SYNTHESIZE_DIRECTION = 2434;
inline constexpr int IDC_VE_SYNTHESIZE_TEMPERATURE = 2438;
inline constexpr int IDC_VE_HEIGHTS = 4500;
inline constexpr int IDC_VE_SCALE_SPEED = 2316;
inline constexpr int IDC_VE_SCALE_TEMPERATURE = 2318;
inline constexpr int IDC_VE_FLAG = 1990;
inline constexpr int IDC_VE_FLAG_COMBO = 2914;
inline constexpr int IDC_VE_FILTER_DATES = 1944;
inline constexpr int IDC_VE_FROM_LABEL = 6640;
inline constexpr int IDC_VE_FROM = 6638;
inline constexpr int IDC_VE_TO_LABEL = 4108;
inline constexpr int IDC_VE_TO = 4106;
inline constexpr int IDC_VE_DISPLACEMENT = 2398;
inline constexpr int IDC_VE_DISPLACEMENT_EDIT = 3972;
inline constexpr int IDC_VE_DISPLACEMENT_UNIT = 3974;
inline constexpr int IDC_VE_TABS = 6766;
inline constexpr int IDC_VE_STATUS_ICON = 6996;
inline constexpr int IDC_VE_STATUS_TEXT = 6998;
inline constexpr int IDC_VE_MASTER_LABEL = 3848;
inline constexpr int IDC_VE_EXTRAPOLATE = 1458;
inline constexpr int IDC_VE_TEST = 1646;

class CDlgReviseVerticalExtrapolation final : public CDlgRevise,
                                              public platform::gridkit::CUGCtrl::ICallbackUltimateGrid,
                                              public ICallbackVerticalExtrapolation {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-VerticalExtrapolation";
  static constexpr const char* kRunName = "VerticalExtrapolation";

  CDlgReviseVerticalExtrapolation(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgReviseVerticalExtrapolation() override;

  // The chosen dataset's settings are made afresh; a preview of the dataset
  // chosen before is kept or undone as the user answers.
  void RefreshForDataset() override;
  // Keeps the preview when nothing changed since, otherwise applies finally.
  void accept() override;
  // Ending with Cancel undoes this run's preview.
  void done(int nResult) override;

  // Apply as a preview and keep the window open.
  void Extrapolate();
  void OpenTest();
  void ExportSettings();
  void ImportSettings();

  // ICallbackVerticalExtrapolation.
  void OnSettingsChanged() override;
  void UpdateStatus() override;
  aeolyx_engine_lib::CWorkbook* GetWorkbook() const override { return m_pWorkbook; }
  aeolyx_engine_lib::CDataFrame* GetDataFrame() const override;
  std::string GetHostDatasetID() const override { return m_strDatasetID; }

  void OnGridCellChanged(int row, int col) override;

  const aeolyx_engine_lib::CModSettingsVerticalExtrapolation& GetSettings() const { return m_settings; }
  const std::shared_ptr<aeolyx_engine_lib::CModResultsNewDataColumns>& GetResults() const { return m_pResults; }
  CDlgReviseVerticalExtrapolationTab& GetTab(std::size_t index) const { return *m_apTabs[index]; }
  const std::string& GetStatusText() const { return m_strStatus; }
  bool IsStatusError() const { return m_bStatusError; }

 protected:
  bool OnInitDialog() override;

 private:
  // At least the size the filled tabs need where the screen has room for
  // it; else the body scrolls.
  void KeepRoomForTheTabs();
  void BuildControls();
  // The controls into the settings (true) or back (false).
  void ExchangeData(bool bSave);
  void Refresh();
  // One application in the settings' session step; keeps the results.
  void Run();
  // The tagged preview of the dataset the settings name is taken back.
  void UndoPreview();
  bool IsPreviewOnTop() const;
  void OnControlChanged();
  void ShowTab(int nIndex);

  aeolyx_engine_lib::CModSettingsVerticalExtrapolation m_settings;
  aeolyx_engine_lib::CModSettingsVerticalExtrapolation m_lastRun;
  std::shared_ptr<aeolyx_engine_lib::CModResultsNewDataColumns> m_pResults;
  std::array<CDlgReviseVerticalExtrapolationTab*, 4> m_apTabs{};
  std::vector<float> m_afHeights;

  bool m_bInitialised = false;
  bool m_bRunning = false;
  bool m_bApplied = false;
  bool m_bFailed = false;
  bool m_bUnchanged = false;
  // The control notifications are ignored while the dialog writes them.
  bool m_bFilling = false;
  std::string m_strStatus;
  bool m_bStatusError = true;

  QCheckBox* m_pSynthesizeSpeed = nullptr;
  QCheckBox* m_pSynthesizeDirection = nullptr;
  QCheckBox* m_pSynthesizeTemperature = nullptr;
  CGridVerticalExtrapolationHeights* m_pHeights = nullptr;
  QCheckBox* m_pScaleSpeed = nullptr;
  QCheckBox* m_pScaleTemperature = nullptr;
  QCheckBox* m_pFlag = nullptr;
  CComboBoxOfFlags* m_pFlags = nullptr;
  QCheckBox* m_pFilterDates = nullptr;
  QLabel* m_pFromLabel = nullptr;
  CAeolyxDateCtrl* m_pFrom = nullptr;
  QLabel* m_pToLabel = nullptr;
  CAeolyxDateCtrl* m_pTo = nullptr;
  QCheckBox* m_pDisplacement = nullptr;
  QLineEdit* m_pDisplacementEdit = nullptr;
  QLabel* m_pDisplacementUnit = nullptr;
  QTabWidget* m_pTabs = nullptr;
  // Holds the choices at the left and the tabs.
  QScrollArea* m_pScroller = nullptr;
  QLabel* m_pStatusIcon = nullptr;
  QLabel* m_pStatusText = nullptr;
  QLabel* m_pMasterLabel = nullptr;
  QPushButton* m_pExtrapolate = nullptr;
  QPushButton* m_pTest = nullptr;
};

}  // namespace ui
