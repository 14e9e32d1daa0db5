#pragma once
// Analyze > Wind Turbine Output: up to twenty library turbines, each at a
// hub height and in a colour of its own, simulated on one dataset and
// compared in a summary table, with their power curves and the messages
// that say what cannot be simulated. Each window owns its workhorse, which
// works on a private copy of the dataset: the workbook never changes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "ui/turbines/turbine_library.h"
#include "widgets/combos/combo_box_list.h"
#include "widgets/panes/dlg_workbook_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plotting {
class MPlotCurvilinear;
}

namespace ui {

class CCheckboxListOfFlags;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CGridFormattedData;
class CListCtrlTurbineShortlist;
class cdxCRotBevelLine;

inline constexpr int IDD_TURBINE_OUTPUT = 646;

inline constexpr int IDC_TURBINE_OUTPUT_LIST = 5376;
inline constexpr int IDC_TURBINE_OUTPUT_ADD = 1596;
inline constexpr int IDC_TURBINE_OUTPUT_EDIT = 1598;
inline constexpr int IDC_TURBINE_OUTPUT_VIEW = 1600;
inline constexpr int IDC_TURBINE_OUTPUT_REMOVE = 1602;
inline constexpr int IDC_TURBINE_OUTPUT_EXPAND = 1440;
inline constexpr int IDC_TURBINE_OUTPUT_SENSORS = 500;
inline constexpr int IDC_TURBINE_OUTPUT_DENSITY = 1896;
inline constexpr int IDC_TURBINE_OUTPUT_TEMPERATURE = 2448;
inline constexpr int IDC_TURBINE_OUTPUT_TEMPERATURE_COLUMN = 3298;
inline constexpr int IDC_TURBINE_OUTPUT_HYSTERESIS = 2022;
inline constexpr int IDC_TURBINE_OUTPUT_APPROACH = 2988;
inline constexpr int IDC_TURBINE_OUTPUT_LOSS = 5664;
inline constexpr int IDC_TURBINE_OUTPUT_LOSS_CALCULATOR = 1248;
inline constexpr int IDC_TURBINE_OUTPUT_FLAGS = 7764;
inline constexpr int IDC_TURBINE_OUTPUT_SCALE = 2312;
inline constexpr int IDC_TURBINE_OUTPUT_SCALE_VALUE = 6460;
inline constexpr int IDC_TURBINE_OUTPUT_CALCULATE = 1246;
inline constexpr int IDC_TURBINE_OUTPUT_AUTOMATIC = 1834;
inline constexpr int IDC_TURBINE_OUTPUT_MESSAGE_ICON = 4884;
inline constexpr int IDC_TURBINE_OUTPUT_MESSAGE = 6994;
inline constexpr int IDC_TURBINE_OUTPUT_GRID = 4728;
inline constexpr int IDC_TURBINE_OUTPUT_DETAILED = 1428;
inline constexpr int IDC_TURBINE_OUTPUT_PLOT = 99;

class CDlgTurbineOutput final : public CDlgWorkbookBase, public IComboBoxListCallBack {
 public:
  // Availability, wake effects, turbine performance, electrical,
  // environmental, curtailment, other (%).
  using LossFactors = std::array<float, 7>;

  CDlgTurbineOutput(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  // Keeps the settings, the loss factors and the shortlist in the profile.
  ~CDlgTurbineOutput() override;

  std::string GetPaneTitle() const override { return "Wind Turbine Output"; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnComboBoxListSelChange(int nRow) override;

  // The calculation pipeline: simulation of the stale entries, their
  // statistics, the power-output bins and frequencies; true when any
  // statistics or frequencies were computed. Nothing runs unless forced
  // or calculating automatically.
  bool RecalculateAllTurbineOutputWhereNecessary(bool bForce);
  // Whether a field holds a value it refuses: the actions that would use
  // it stay disabled and nothing is computed.
  bool HasRefusedField() const;
  // False, adding nothing, for a 21st entry or a duplicate.
  bool AppendShortlistEntry(const aeolyx_engine_lib::STurbineOutputEntry& entry);
  // Appends the library's model at the height, then (once the window is
  // open) calculates as an added turbine is.
  bool AddTurbineToShortlist(std::size_t libraryIndex, float hubHeight, std::uint32_t colour);
  // Removes the rows, highest first, with their output columns.
  void RemoveRows(std::vector<int> rows);
  // The entry's new model, height and colour (the shortlist dialog's
  // result); its results are made again.
  void ReplaceEntry(std::size_t index, const aeolyx_engine_lib::STurbineOutputEntry& entry);
  // Every entry's output and statistics are made again.
  void OnSettingsChanged();
  // The typed factor when it is a number from 0 to 100 %: the other losses
  // take it, the six factors before them 0. Otherwise the edit gets its
  // previous value back and the message says why; false then.
  bool SetOverallLoss(const QString& text);
  void SetLossFactors(const LossFactors& factors, float overall);
  // The sensor at the height of row nRow of the sensor list.
  void ChooseSensor(int nRow, int nChoice);
  void FillSummaryTable();
  void DrawPowerCurves();
  void ShowDetailedResults();
  void ShowLargePowerCurves();

  const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& GetShortlist() const { return m_aShortlist; }
  std::vector<aeolyx_engine_lib::STurbineOutputEntry>& GetShortlistToChange() { return m_aShortlist; }
  const aeolyx_engine_lib::STurbineOutputSettings& GetSettings() const { return m_settings; }
  aeolyx_engine_lib::STurbineOutputSettings& GetSettingsToChange() { return m_settings; }
  const aeolyx_engine_lib::STurbineOutputCheck& GetCheck() const { return m_check; }
  const LossFactors& GetLossFactors() const { return m_afLosses; }
  float GetOverallLoss() const { return m_fOverallLoss; }
  bool IsCalculatingAutomatically() const { return m_bAutomatic; }
  void SetCalculatingAutomatically(bool bAutomatic);
  const std::vector<float>& GetShortlistHubHeights() const { return m_afHubHeights; }
  const std::vector<float>& GetPowerOutputBinEdges() const { return m_afBinEdges; }
  const std::vector<std::uint32_t>& GetPalette() const { return m_aPalette; }
  std::uint32_t GetUnusedColour();
  aeolyx_engine_lib::CWorkhorseTurbineOutput* GetWorkhorse() const { return m_pWorkhorse.get(); }
  const CTurbineLibrary& GetLibrary() const { return m_library; }
  int GetWorkhorseStatus() const { return m_nWorkhorseStatus; }
  // The dataset's speed heights (m), ascending, without repeats.
  std::vector<float> GetDatasetSpeedHeights() const;
  std::string GetDatasetName() const;
  // Whether the entry's hub height lacks a speed sensor.
  bool IsHeightWithoutSensor(const aeolyx_engine_lib::STurbineOutputEntry& entry) const;
  // Entries whose statistics are current.
  std::size_t CountCurrentEntries() const;
  // The entries whose statistics another window recomputed under a filter
  // are made again over the whole dataset.
  void RecalculateFilteredStatistics(const std::vector<std::size_t>& indices);

  CListCtrlTurbineShortlist& GetList() const { return *m_pList; }
  CComboBoxList& GetSensorList() const { return *m_pSensors; }
  CGridFormattedData& GetGrid() const { return *m_pGrid; }
  CCheckboxListOfFlags& GetFlagList() const { return *m_pFlags; }
  QLabel& GetMessage() const { return *m_pMessage; }
  QPushButton& GetCalculateButton() const { return *m_pbtnCalculate; }
  QPushButton& GetDetailedButton() const { return *m_pbtnDetailed; }
  QPushButton& GetAddButton() const { return *m_pbtnAdd; }
  QCheckBox& GetScaleCheck() const { return *m_pchkScale; }
  QLineEdit& GetScaleEdit() const { return *m_pedtScale; }
  QLineEdit& GetLossEdit() const { return *m_pedtLoss; }
  QCheckBox& GetTemperatureCheck() const { return *m_pchkTemperature; }
  QCheckBox& GetHysteresisCheck() const { return *m_pchkHysteresis; }
  plotting::MPlotCurvilinear& GetPlot() const { return *m_pPlot; }

  static constexpr const char* kShortlistSection = "TurbineOutputWindow";
  static constexpr const char* kShortlistEntry = "TurbineOutputShortlist";
  static constexpr const char* kSettingsSection = "TurbineOutputSettings";

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void CreateControls();
  void LayoutControls();
  void LoadSettings();
  void SaveSettings() const;
  void ReadShortlist();
  void UpdateData(bool bSaveAndValidate);
  void UpdateControls();
  // The number fields that hold a text the window refuses.
  std::vector<QLineEdit*> GetRefusedFields() const;
  void CollectHubHeights();
  void FillSensorList();
  void FillTemperatureColumns();
  void FillHighWindHysteresisApproaches();
  void MarkEveryEntry();
  void RewriteRow(std::size_t index);
  void OnAdd();
  // The sensor list, the results and the power curves of a new entry.
  void AfterAdding();
  void OnEdit();
  void OnView();
  void OnLossCalculator();
  void OnCalculate(bool bForce);
  void AfterRecalculation(bool bRefill);
  const aeolyx_engine_lib::CDataFrame* GetDatasetFrame() const;
  std::string GetChosenDatasetID() const;

  std::vector<aeolyx_engine_lib::STurbineOutputEntry> m_aShortlist;
  aeolyx_engine_lib::STurbineOutputSettings m_settings;
  // The scaling target, pointed at by the settings while scaling is on.
  float m_fTargetMeanSpeed = 0.0f;
  bool m_bScale = false;
  LossFactors m_afLosses{3.0f, 6.0f, 6.0f, 2.0f, 0.0f, 0.0f, 0.0f};
  float m_fOverallLoss = 16.0f;
  bool m_bAutomatic = false;
  std::vector<std::string> m_astrSpeedColumns;
  std::vector<float> m_afHubHeights;
  std::vector<float> m_afBinEdges;
  std::vector<std::uint32_t> m_aPalette;
  aeolyx_engine_lib::STurbineOutputCheck m_check;
  int m_nWorkhorseStatus = 0;
  CTurbineLibrary m_library;
  std::unique_ptr<aeolyx_engine_lib::CWorkhorseTurbineOutput> m_pWorkhorse;
  bool m_bInitialising = true;
  bool m_bUpdatingList = false;
  // Why the last typed loss factor or scaling target was refused.
  std::string m_strLossProblem;
  std::string m_strScaleProblem;

  QLabel* m_plblTurbines = nullptr;
  CListCtrlTurbineShortlist* m_pList = nullptr;
  QPushButton* m_pbtnAdd = nullptr;
  QPushButton* m_pbtnEdit = nullptr;
  QPushButton* m_pbtnView = nullptr;
  QPushButton* m_pbtnRemove = nullptr;
  plotting::MPlotCurvilinear* m_pPlot = nullptr;
  QPushButton* m_pbtnExpand = nullptr;
  QLabel* m_plblSensors = nullptr;
  CComboBoxList* m_pSensors = nullptr;
  cdxCRotBevelLine* m_pbevSettings = nullptr;
  QCheckBox* m_pchkDensity = nullptr;
  QCheckBox* m_pchkTemperature = nullptr;
  CComboBoxOfColumns* m_pcmbTemperature = nullptr;
  QCheckBox* m_pchkHysteresis = nullptr;
  CComboBoxOfIntegers* m_pcmbApproach = nullptr;
  QLabel* m_plblLoss = nullptr;
  QLineEdit* m_pedtLoss = nullptr;
  QPushButton* m_pbtnLossCalculator = nullptr;
  QLabel* m_plblFlags = nullptr;
  CCheckboxListOfFlags* m_pFlags = nullptr;
  QCheckBox* m_pchkScale = nullptr;
  QLineEdit* m_pedtScale = nullptr;
  QPushButton* m_pbtnCalculate = nullptr;
  QCheckBox* m_pchkAutomatic = nullptr;
  QLabel* m_pMessageIcon = nullptr;
  QLabel* m_pMessage = nullptr;
  cdxCRotBevelLine* m_pbevResults = nullptr;
  CGridFormattedData* m_pGrid = nullptr;
  QPushButton* m_pbtnDetailed = nullptr;
};

}  // namespace ui
