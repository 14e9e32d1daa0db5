#pragma once
// One quantity's tab of the vertical extrapolation (speed, speed SD,
// direction, temperature): how its vertical parameter is obtained in every
// target height, calculated in each time step from columns at several
// heights (with a restriction) or looked up in a table that the user types
// in or generates from the host's frame; the columns it is calculated from
// and the one it carries; after a run, the new columns' results. The four
// kinds differ only in their texts and settings member. A tab reads the
// host's frame and changes only the settings member it is given.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/units/measurement_types.h"
#include "platform/gridkit/ug_ctrl.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CSmartEdit;

namespace aeolyx_engine_lib {
class CModSettingsVerticalExtrapolation;
class CShearParameterSource;
class CVESettingsType;
class CVESettingsTypeSpeed;
}  // namespace aeolyx_engine_lib

namespace ui {

class CCommonCheckListBox;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CGridTableShearParameterByHour;
class CGridTableShearParameterByMonth;
class CGridTableShearParameterByMonthAndHour;
class CGridTableShearParameterBySector;
class CGridTableShearParameterBySectorAndHour;
class CGridTableShearParameterBySectorAndMonth;
class ICallbackVerticalExtrapolation;

inline constexpr int IDD_REVISE_VERTICAL_EXTRAPOLATION_TAB = 623;
inline constexpr int IDC_VE_TAB_METHOD_LABEL = 2880;
inline constexpr int IDC_VE_TAB_METHOD = 2878;
inline constexpr int IDC_VE_TAB_RESTRICTION = 3150;
inline constexpr int IDC_VE_TAB_RANGE_MIN = 6410;
inline constexpr int IDC_VE_TAB_RANGE_MAX = 6408;
inline constexpr int IDC_VE_TAB_RANGE_TO = 6412;
inline constexpr int IDC_VE_TAB_RANGE_UNIT = 6414;
inline constexpr int IDC_VE_TAB_DEVIATIONS = 6416;
inline constexpr int IDC_VE_TAB_DEVIATIONS_LABEL = 6418;
inline constexpr int IDC_VE_TAB_KIND_LABEL = 3034;
inline constexpr int IDC_VE_TAB_KIND = 3028;
inline constexpr int IDC_VE_TAB_DIRECTION_LABEL = 3430;
inline constexpr int IDC_VE_TAB_DIRECTION = 3428;
inline constexpr int IDC_VE_TAB_SECTORS_LABEL = 3192;
inline constexpr int IDC_VE_TAB_SECTORS = 3188;
inline constexpr int IDC_VE_TAB_VALUES_LABEL = 5394;
inline constexpr int IDC_VE_TAB_LAYER_LABEL = 3020;
inline constexpr int IDC_VE_TAB_LAYER = 3018;
inline constexpr int IDC_VE_TAB_TYPED_IN = 6018;
inline constexpr int IDC_VE_TAB_CALCULATED = 6016;
inline constexpr int IDC_VE_TAB_COLUMNS_LABEL = 1708;
inline constexpr int IDC_VE_TAB_COLUMNS = 2526;
inline constexpr int IDC_VE_TAB_SELECT_ALL = 2372;
inline constexpr int IDC_VE_TAB_NOTE = 4864;
inline constexpr int IDC_VE_TAB_EXCLUDE_LABEL = 6951;
inline constexpr int IDC_VE_TAB_MAX_VEER = 6949;
inline constexpr int IDC_VE_TAB_MAX_VEER_EDIT = 6950;
inline constexpr int IDC_VE_TAB_MAX_VEER_UNIT = 5450;
inline constexpr int IDC_VE_TAB_MIN_SPEED = 2155;
inline constexpr int IDC_VE_TAB_MIN_SPEED_EDIT = 5449;
inline constexpr int IDC_VE_TAB_MIN_SPEED_UNIT = 5520;
inline constexpr int IDC_VE_TAB_SOURCE_LABEL = 1070;
inline constexpr int IDC_VE_TAB_SOURCE = 2564;
inline constexpr int IDC_VE_TAB_RESULTS = 4566;
inline constexpr int IDC_VE_TAB_GENERATE = 1468;
inline constexpr int IDC_VE_TAB_CONSTANT_LABEL = 3720;
inline constexpr int IDC_VE_TAB_CONSTANT = 3718;
inline constexpr int IDC_VE_TAB_GRID_MONTH = 4392;
inline constexpr int IDC_VE_TAB_GRID_HOUR = 4388;
inline constexpr int IDC_VE_TAB_GRID_SECTOR = 4398;
inline constexpr int IDC_VE_TAB_GRID_MONTH_HOUR = 4394;
inline constexpr int IDC_VE_TAB_GRID_SECTOR_MONTH = 4396;
inline constexpr int IDC_VE_TAB_GRID_SECTOR_HOUR = 4390;
inline constexpr int IDC_VE_TAB_LOOKUP_CAPTION = 5392;

// The texts of a quantity's parameter: its name, the two words of the
// one-dimensional grids' headings, and its unit (empty for none); and the
// values it may take (a typed constant, the restriction's range).
struct SVerticalParameterTexts {
  std::string m_sName;
  std::string m_sFirstWord;
  std::string m_sSecondWord;
  std::string m_sUnit;
  double m_fMin = 0.0;
  double m_fMax = 0.0;
};

class CDlgReviseVerticalExtrapolationTab : public CHTMLHelpDialog,
                                           public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  // The special "Extrapolate from" entry.
  static constexpr int kLineOfBestFitID = -1;

  ~CDlgReviseVerticalExtrapolationTab() override;

  int GetHelpContextID() const override { return IDD_REVISE_VERTICAL_EXTRAPOLATION_TAB; }

  // The grids get their windows and the lists their entries; once, after
  // the host placed the tab.
  virtual void Create();
  // After the host's dataset changed and its settings were initialised for
  // the new frame.
  virtual void RefreshForDataset();
  // The show and enable rules; asks the host for a status update once the
  // tab is ready.
  void UpdateControls();
  // The current layer's table of the current kind, computed from the
  // host's frame (the host runs this before every run).
  void GenerateLookupTable();
  // The controls into the settings member (true) or back (false).
  void ExchangeData(bool bSave);
  // The current kind's values in the constant edit or its grid.
  void ShowLookupTable();

  // The host's run results for this tab's quantity; null hides them.
  void ShowResults(CGridFormatter* pFormatter);

  const std::string& GetTabText() const { return m_sTabText; }
  const aeolyx_engine_lib::STypeSubtypeKey& GetTypeKey() const { return m_kType; }
  const SVerticalParameterTexts& GetParameterTexts() const { return m_texts; }
  std::size_t GetCurrentLayer() const { return m_nLayer; }
  bool IsTypedInOnly() const { return m_bTypedInOnly; }
  bool HasResults() const { return m_bHasResults; }

  // Follows the host's synthesise switch of the quantity.
  bool m_bEnabled = true;
  bool m_bHasResults = false;

  void OnGridCellChanged(int row, int col) override;

 protected:
  // A page of its host's tabs: Escape is the host's, which cancels the
  // host dialog; the dialog base would take it here and hide the page.
  void reject() override {}

  CDlgReviseVerticalExtrapolationTab(ICallbackVerticalExtrapolation& host,
                                     aeolyx_engine_lib::CVESettingsType& settings, std::string tabText,
                                     SVerticalParameterTexts texts, bool bSectorCombinations, QWidget* pParent);

  // The texts of the method label, the range unit and the constant label.
  void ApplyParameterTexts();
  // The range's rules: the end last changed not beyond the other.
  void KeepRangeInOrder(const QLineEdit* pChanged);

  ICallbackVerticalExtrapolation& m_host;
  aeolyx_engine_lib::CVESettingsType& m_settings;
  SVerticalParameterTexts m_texts;
  // The two-dimensional grids' data columns (wider for roughness lengths).
  int m_nTwoDimensionalColumnWidth = 0;

 private:
  bool IsSpeedPage() const;
  aeolyx_engine_lib::CShearParameterSource* GetLayer() const;
  std::int32_t GetKind() const;
  bool IsMethodCalculated() const;
  std::int32_t GetRestriction() const;
  // Every layer's values typed in, or calculated from columns in some.
  bool NeedsCalculationColumns() const;

  void BuildControls();
  void FillMethodList();
  void FillLookupTableTypeList();
  void FillLayerList();
  void FillExtrapolationSourceList();
  void FillColumnsList();
  void ShowDeviationStatistics();
  void ShowKindControls();
  void ShowCalculatedLookupTable();
  void WriteLookupTable();
  // The current kind's table of the layer, computed first when outdated.
  void DisplayTable();
  // A table of zeros of the current kind stored in the typed-in layer.
  void StoreZeroTable(aeolyx_engine_lib::CShearParameterSource& layer) const;
  void ReadTypedInTable(aeolyx_engine_lib::CShearParameterSource& layer) const;
  void ShowConstant(float value);
  void SetGridEditable();

  void OnChange(bool bShowData = true);
  void OnMethodChosen();
  void OnKindChosen();
  void OnLayerChosen();
  void OnSectorsChosen();
  void OnSelectAll();
  void OnGenerate();

  std::string m_sTabText;
  aeolyx_engine_lib::STypeSubtypeKey m_kType;
  bool m_bSectorCombinations;
  std::size_t m_nLayer = 0;
  bool m_bReady = false;
  bool m_bTypedInOnly = false;
  bool m_bSuppressChangeHandling = false;
  bool m_bWritingConstant = false;
  bool m_bCreated = false;
  // The columns list's items, as column IDs.
  std::vector<std::string> m_asColumnIDs;

  QLabel* m_pMethodLabel = nullptr;
  CComboBoxOfIntegers* m_pMethod = nullptr;
  CComboBoxOfIntegers* m_pRestriction = nullptr;
  QLineEdit* m_pRangeMin = nullptr;
  QLineEdit* m_pRangeMax = nullptr;
  QLabel* m_pRangeTo = nullptr;
  QLabel* m_pRangeUnit = nullptr;
  QLineEdit* m_pDeviations = nullptr;
  QLabel* m_pDeviationsLabel = nullptr;
  QLabel* m_pKindLabel = nullptr;
  CComboBoxOfIntegers* m_pKind = nullptr;
  QLabel* m_pDirectionLabel = nullptr;
  CComboBoxOfColumns* m_pDirection = nullptr;
  QLabel* m_pSectorsLabel = nullptr;
  CComboBoxOfSectors* m_pSectors = nullptr;
  QLabel* m_pValuesLabel = nullptr;
  QLabel* m_pLayerLabel = nullptr;
  CComboBoxOfIntegers* m_pLayer = nullptr;
  QRadioButton* m_pTypedIn = nullptr;
  QRadioButton* m_pCalculated = nullptr;
  QLabel* m_pColumnsLabel = nullptr;
  CCommonCheckListBox* m_pColumns = nullptr;
  QCheckBox* m_pSelectAll = nullptr;
  QLabel* m_pNote = nullptr;
  QLabel* m_pExcludeLabel = nullptr;
  QCheckBox* m_pMaxVeer = nullptr;
  CSmartEdit* m_pMaxVeerEdit = nullptr;
  QLabel* m_pMaxVeerUnit = nullptr;
  QCheckBox* m_pMinSpeed = nullptr;
  CSmartEdit* m_pMinSpeedEdit = nullptr;
  QLabel* m_pMinSpeedUnit = nullptr;
  QLabel* m_pSourceLabel = nullptr;
  CComboBoxOfColumns* m_pSource = nullptr;
  CGridFormattedData* m_pResults = nullptr;
  QPushButton* m_pGenerate = nullptr;
  QLabel* m_pConstantLabel = nullptr;
  QLineEdit* m_pConstant = nullptr;
  QLabel* m_pLookupCaption = nullptr;
  CGridTableShearParameterByMonth* m_pGridMonth = nullptr;
  CGridTableShearParameterByHour* m_pGridHour = nullptr;
  CGridTableShearParameterBySector* m_pGridSector = nullptr;
  CGridTableShearParameterByMonthAndHour* m_pGridMonthHour = nullptr;
  CGridTableShearParameterBySectorAndMonth* m_pGridSectorMonth = nullptr;
  CGridTableShearParameterBySectorAndHour* m_pGridSectorHour = nullptr;
};

class CDlgReviseVerticalExtrapolationSpeed final : public CDlgReviseVerticalExtrapolationTab {
 public:
  CDlgReviseVerticalExtrapolationSpeed(ICallbackVerticalExtrapolation& host,
                                       aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
                                       QWidget* pParent);
  // Power law unless the speed settings use the log law: then surface
  // roughness, with wider two-dimensional grids.
  void SetParameterTexts();

 private:
  aeolyx_engine_lib::CVESettingsTypeSpeed& m_speed;
};

class CDlgReviseVerticalExtrapolationSpeedSD final : public CDlgReviseVerticalExtrapolationTab {
 public:
  CDlgReviseVerticalExtrapolationSpeedSD(ICallbackVerticalExtrapolation& host,
                                         aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
                                         QWidget* pParent);
};

class CDlgReviseVerticalExtrapolationDirection final : public CDlgReviseVerticalExtrapolationTab {
 public:
  CDlgReviseVerticalExtrapolationDirection(ICallbackVerticalExtrapolation& host,
                                           aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
                                           QWidget* pParent);
};

class CDlgReviseVerticalExtrapolationTemperature final : public CDlgReviseVerticalExtrapolationTab {
 public:
  CDlgReviseVerticalExtrapolationTemperature(ICallbackVerticalExtrapolation& host,
                                             aeolyx_engine_lib::CModSettingsVerticalExtrapolation& settings,
                                             QWidget* pParent);
};

}  // namespace ui
