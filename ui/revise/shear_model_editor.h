#pragma once
// The shear-model editor that Revise > Shear Model and Configure Workbook
// carry: the workbook's datasets with the shear model proposed for each,
// the edits of the models of the selected datasets at once (height layers,
// the columns shear is calculated from, the extrapolation), the sections
// the selected datasets do not share replaced by their share buttons, and
// beside them the observed shear of the checked datasets and their
// modelled profiles as plots or tables. The editor works on copies of the
// models: nothing reaches the workbook while it is open.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/workbook/shear_model.h"
#include "ui/analysis/dlg_analyze.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace aeolyx_engine_lib {
class CVizadivaSettingsWindShear;
class CVizadivaWindShearProfileCaboodle;
class CVizadivaWindShearProfileByHourCaboodle;
class CVizadivaWindShearProfileByMonthOfYearCaboodle;
class CVizadivaWindShearProfileByMonthOfDatasetCaboodle;
class CVizadivaWindShearProfileBySectorCaboodle;
class CVizadivaWindShearProfileCompositeCaboodle;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CGridFormattedData;
class CGridFormatter;
class CListBoxOfIntegers;
class CListCtrlDatasetsWithShearModel;
class CPlotWindShearByHour;
class CPlotWindShearByMonthOfDataset;
class CPlotWindShearByMonthOfYear;
class CPlotWindShearBySector;
class CPlotWindShearProfile;

inline constexpr int IDC_SHEAR_DATASETS_LABEL = 5086;
inline constexpr int IDC_SHEAR_DATASETS = 5332;
inline constexpr int IDC_SHEAR_EDITOR_HEADING = 5232;
inline constexpr int IDC_SHEAR_SHARE_LAYERS = 1584;
inline constexpr int IDC_SHEAR_LAYER_LABEL = 2976;
inline constexpr int IDC_SHEAR_LAYERS = 5354;
inline constexpr int IDC_SHEAR_ADD_LAYER = 1202;
inline constexpr int IDC_SHEAR_REMOVE_LAYER = 1538;
inline constexpr int IDC_SHEAR_UPPER_LABEL = 6956;
inline constexpr int IDC_SHEAR_UPPER = 6954;
inline constexpr int IDC_SHEAR_LOWER_LABEL = 5402;
inline constexpr int IDC_SHEAR_LOWER = 5400;
inline constexpr int IDC_SHEAR_CALCULATE_LABEL = 1720;
inline constexpr int IDC_SHEAR_ALL_VISIBLE = 5808;
inline constexpr int IDC_SHEAR_SPECIFIC = 5810;
inline constexpr int IDC_SHEAR_SHARE_CALCULATION = 1578;
inline constexpr int IDC_SHEAR_HEIGHT_HEADING = 6786;
// Row i (0 to 7) of the calculation columns: its box, label, list and
// height edit.
constexpr int ShearRowBoxID(int nRow) { return 1818 + 2 * nRow; }
constexpr int ShearRowLabelID(int nRow) { return 2592 + 4 * nRow; }
constexpr int ShearRowListID(int nRow) { return 2590 + 4 * nRow; }
constexpr int ShearRowHeightID(int nRow) { return 1692 + 2 * nRow; }
inline constexpr int IDC_SHEAR_AGGREGATION_LABEL = 3164;
inline constexpr int IDC_SHEAR_AGGREGATION = 3162;
inline constexpr int IDC_SHEAR_EXTRAPOLATION_LABEL = 4178;
inline constexpr int IDC_SHEAR_SHARE_EXTRAPOLATION = 1580;
inline constexpr int IDC_SHEAR_BASIS_LABEL = 2876;
inline constexpr int IDC_SHEAR_BASIS = 2874;
inline constexpr int IDC_SHEAR_USE_CALCULATED = 5896;
inline constexpr int IDC_SHEAR_ADJUST = 5898;
inline constexpr int IDC_SHEAR_USE_FIXED = 5900;
inline constexpr int IDC_SHEAR_PERCENT = 6558;
inline constexpr int IDC_SHEAR_PERCENT_LABEL = 6560;
inline constexpr int IDC_SHEAR_FIXED = 4280;
inline constexpr int IDC_SHEAR_SHARE_NOTES = 1586;
inline constexpr int IDC_SHEAR_NOTES_LABEL = 5600;
inline constexpr int IDC_SHEAR_NOTES = 5598;
inline constexpr int IDC_SHEAR_WARNING_ICON = 6996;
inline constexpr int IDC_SHEAR_WARNING_TEXT = 6998;
inline constexpr int IDC_SHEAR_DISPLAY_LABEL = 2840;
inline constexpr int IDC_SHEAR_DISPLAY = 2834;
inline constexpr int IDC_SHEAR_FORMAT_LABEL = 4328;
inline constexpr int kShearRows = 8;

// The special entries of "Extrapolate from".
inline constexpr int kBasisLineOfBestFit = -7547;
inline constexpr int kBasisHighestColumn = -2171;
inline constexpr int kBasisLowestColumn = -3415;
inline constexpr int kBasisPrimaryColumn = -6732;

struct SDatasetShearModel {
  std::string m_sDatasetID;
  aeolyx_engine_lib::CShearModel m_model;
  bool operator==(const SDatasetShearModel& other) const = default;
};

// What the dialog carrying the editor adds: the shear model dialog its
// filter section, the configure-workbook dialog nothing.
class IShearModelEditorHost {
 public:
  virtual ~IShearModelEditorHost() = default;
  // The dialog's own controls read, before the models take them.
  virtual void ReadHostControls() {}
  // Into one selected model, while the dialog's settings are shared.
  virtual void WriteHostSettings(aeolyx_engine_lib::CShearModel& /*model*/) {}
  // From the current model (null without one) into the dialog's controls.
  virtual void LoadHostControls(const aeolyx_engine_lib::CShearModel* /*pCurrent*/) {}
  // After the selection changed, before the display is computed.
  virtual void RefreshHostForSelection() {}
  // Into the display's analysis settings.
  virtual void PrepareAnalysisSettings(aeolyx_engine_lib::CVizadivaSettingsWindShear& /*settings*/) {}
  virtual void UpdateHostControls() {}
  // Enabled while the models differ from those the dialog opened with.
  virtual QPushButton* GetOKButton() const = 0;
};

class CShearModelEditor final : public QWidget {
 public:
  enum EDisplay : int {
    OBSERVED = 1,
    BY_MONTH_OF_YEAR = 2,
    BY_MONTH_OF_DATASET = 3,
    BY_HOUR = 4,
    BY_SECTOR = 5,
    MODELED = 7,
  };
  enum EFormat : int { GRAPH = 0, TABLE = 1 };
  // The table windows by their placeholder.
  static constexpr std::array<int, 14> kTableIDs = {4660, 4666, 4668, 4662, 4670, 4632, 4650,
                                                    4638, 4654, 4636, 4652, 4640, 4656, 4664};

  // One entry per dataset of the workbook, in its order, with a copy of
  // the model of its current frame (made on first use); the copy that
  // decides OK's state is taken here.
  CShearModelEditor(aeolyx_engine_lib::CWorkbook& workbook, IShearModelEditorHost& host, QWidget* pParent);
  ~CShearModelEditor() override;

  // The column under the dataset list, where a dialog adds its own rows.
  QBoxLayout& GetListColumn() const { return *m_pListColumn; }

  // The dialog's initialisation: the lists filled, the rows checked and
  // selected (the incoming lists), the first refresh.
  void Initialise();

  // The controls into every selected model, or the current model into the
  // controls.
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  void FillDatasetList();
  void RefreshForDatasetSelection();
  // New analysis settings for the checked datasets, every unit discarded,
  // the chosen one computed and shown.
  void Recompute();

  // Every dataset's model, edited or not.
  const std::vector<SDatasetShearModel>& GetWorkingList() const { return m_aModels; }
  bool IsModified() const { return m_aModels != m_aReference; }
  // In row order.
  std::vector<std::string> GetSelectedIDs() const;
  std::vector<std::string> GetCheckedIDs() const;
  std::vector<aeolyx_engine_lib::CShearModel*> GetSelectedModels();
  // The first selected dataset's model; null without a selection.
  aeolyx_engine_lib::CShearModel* GetCurrentModel();
  // The selected layer's index, -1 without one.
  int GetSelectedLayer() const;
  const CWarningStatus& GetWarningStatus() const { return m_warning; }

  // Lists exchanged with the caller: in before Initialise, out after each
  // refresh for a new selection.
  std::vector<std::string> m_aIncomingCheckedIDs;
  std::vector<std::string> m_aIncomingSelectedIDs;
  std::vector<std::string> m_aOutgoingCheckedIDs;
  std::vector<std::string> m_aOutgoingSelectedIDs;

  // ---- The display area (shear_model_editor_displays.cpp) ----
  int GetDisplay() const;
  int GetFormat() const { return m_nFormat; }
  // How many units were computed since the editor was made.
  int GetUnitsComputed() const { return m_nUnitsComputed; }
  const aeolyx_engine_lib::CVizadivaSettingsWindShear* GetAnalysisSettings() const { return m_pSettings.get(); }
  const aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle* GetCompositeUnit() const {
    return m_pComposite.get();
  }
  // The plot or table windows shown now.
  std::vector<QWidget*> GetShownDisplays() const;
  CGridFormattedData* GetTable(int nPlaceholderID) const;
  CPlotWindShearProfile* GetModeledPlot() const { return m_pPlotModeled; }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void CreateEditorControls(QBoxLayout& column);
  void CreateDisplayControls(QBoxLayout& column);
  void ConnectHandlers();
  // The refresh after an edit: the controls read, the display recomputed.
  void OnEdited();
  void OnLayerSelected();
  void OnLayerEndEdited();
  void OnAddLayer();
  void OnRemoveLayer();
  void OnShareLayers();
  // The calculation or the extrapolation settings.
  void OnShareColumns(bool bCalculation);
  void OnShareNotes();
  void OnDisplayChanged();
  void OnListChanged();
  // The question before the share drops columns other datasets lack.
  bool ConfirmColumnRemoval(const std::vector<std::string>& columnIDs, bool bCalculation);
  void FillHeightLayerList(bool bKeep);
  void FillCalculationColumnLists();
  void FillExtrapolationSourceList();
  // A number with six significant digits, kept whole until the user edits
  // it (kept_numbers.h). The edit the user is typing in keeps its text: a
  // rewrite would move the cursor and swallow a decimal point half typed.
  void SetEditNumber(QLineEdit& edit, float value) const;
  // The handler of an edit's text change, with the edit marked as typed in.
  void ConnectTyping(QLineEdit& edit, std::function<void()> handler);
  void DeclareNumberFields();
  std::string GetOptionText(const aeolyx_engine_lib::CShearModel::CCalculationColumn& option) const;
  std::vector<std::pair<std::string, aeolyx_engine_lib::CShearModel>> GetModelPairs() const;
  std::vector<int> GetSelectedRows() const;
  bool AreLayersShared();
  bool IsCalculationShared();
  bool IsExtrapolationShared();
  bool AreNotesShared();

  void FillDisplayList();
  void DiscardDisplayUnits();
  void ComputeDisplayUnit();
  void DrawPlots();
  void FillTables();
  void ShowTable(int nPlaceholderID, std::unique_ptr<CGridFormatter> pFormatter);
  void UpdateDisplayControls();
  void ArrangeDisplays();
  std::vector<int> GetShownTableIDs() const;
  QWidget* GetShownPlot() const;

  aeolyx_engine_lib::CWorkbook& m_workbook;
  IShearModelEditorHost& m_host;
  std::vector<SDatasetShearModel> m_aModels;
  std::vector<SDatasetShearModel> m_aReference;
  std::vector<aeolyx_engine_lib::CShearModel::CCalculationColumn> m_aOptions;
  // Set while the editor refills its own lists: their notifications are
  // then no edits of the user.
  bool m_bSuppress = true;
  const QLineEdit* m_pTypingIn = nullptr;
  CWarningStatus m_warning;

  QBoxLayout* m_pListColumn = nullptr;
  CListCtrlDatasetsWithShearModel* m_pDatasets = nullptr;
  QLabel* m_pHeading = nullptr;
  QPushButton* m_pShareLayers = nullptr;
  QLabel* m_pLayerLabel = nullptr;
  CListBoxOfIntegers* m_pLayers = nullptr;
  QPushButton* m_pAddLayer = nullptr;
  QPushButton* m_pRemoveLayer = nullptr;
  QLabel* m_pUpperLabel = nullptr;
  QLineEdit* m_pUpper = nullptr;
  QLabel* m_pLowerLabel = nullptr;
  QLineEdit* m_pLower = nullptr;
  QLabel* m_pCalculateLabel = nullptr;
  QRadioButton* m_pAllVisible = nullptr;
  QRadioButton* m_pSpecific = nullptr;
  QPushButton* m_pShareCalculation = nullptr;
  QLabel* m_pHeightHeading = nullptr;
  std::array<QCheckBox*, kShearRows> m_apRowBoxes{};
  std::array<QLabel*, kShearRows> m_apRowLabels{};
  std::array<CComboBoxOfIntegers*, kShearRows> m_apRowLists{};
  std::array<QLineEdit*, kShearRows> m_apRowHeights{};
  QLabel* m_pAggregationLabel = nullptr;
  CComboBoxOfIntegers* m_pAggregation = nullptr;
  QLabel* m_pExtrapolationLabel = nullptr;
  QPushButton* m_pShareExtrapolation = nullptr;
  QLabel* m_pBasisLabel = nullptr;
  CComboBoxOfColumns* m_pBasis = nullptr;
  std::array<QRadioButton*, 3> m_apModes{};
  QLineEdit* m_pPercent = nullptr;
  QLabel* m_pPercentLabel = nullptr;
  QLineEdit* m_pFixed = nullptr;
  QPushButton* m_pShareNotes = nullptr;
  QLabel* m_pNotesLabel = nullptr;
  QPlainTextEdit* m_pNotes = nullptr;
  QLabel* m_pWarningIcon = nullptr;
  QLabel* m_pWarningText = nullptr;

  // The display area.
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsWindShear> m_pSettings;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle> m_pProfile;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle> m_pByHour;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle> m_pByMonthOfYear;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle> m_pByMonthOfDataset;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle> m_pBySector;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle> m_pComposite;
  int m_nFormat = GRAPH;
  int m_nUnitsComputed = 0;
  QLabel* m_pDisplayLabel = nullptr;
  CComboBoxOfIntegers* m_pDisplay = nullptr;
  QLabel* m_pFormatLabel = nullptr;
  QRadioButton* m_pGraph = nullptr;
  QRadioButton* m_pTable = nullptr;
  QWidget* m_pDisplayArea = nullptr;
  CPlotWindShearProfile* m_pPlotProfile = nullptr;
  CPlotWindShearByHour* m_pPlotByHour = nullptr;
  CPlotWindShearByMonthOfYear* m_pPlotByMonthOfYear = nullptr;
  CPlotWindShearByMonthOfDataset* m_pPlotByMonthOfDataset = nullptr;
  CPlotWindShearBySector* m_pPlotBySector = nullptr;
  CPlotWindShearProfile* m_pPlotModeled = nullptr;
  std::array<CGridFormattedData*, kTableIDs.size()> m_apTables{};
  std::array<std::unique_ptr<CGridFormatter>, kTableIDs.size()> m_apFormatters;
};

}  // namespace ui
