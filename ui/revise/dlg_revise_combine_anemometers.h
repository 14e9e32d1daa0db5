#pragma once
// Combine Anemometers: the pairs of mean speed columns at one height of a
// dataset, which of them to combine and in which order, by which method
// (average, primary and backup, by boom orientation, or reconstructed and
// averaged), and whether the sensors are hidden afterwards. The method,
// the hide choice and the sector count are remembered in the profile; the
// settings go to and come from XML files.

#include <array>

#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;

inline constexpr int IDD_REVISE_COMBINE_ANEMOMETERS = 592;
inline constexpr int IDC_COMBINE_ANEMOMETERS_METHOD = 2718;
inline constexpr int IDC_COMBINE_ANEMOMETERS_OFFSET_LABEL = 5626;
inline constexpr int IDC_COMBINE_ANEMOMETERS_OFFSET = 5624;
inline constexpr int IDC_COMBINE_ANEMOMETERS_OFFSET_UNIT = 5628;
inline constexpr int IDC_COMBINE_ANEMOMETERS_REGRESSION_LABEL = 3192;
inline constexpr int IDC_COMBINE_ANEMOMETERS_SECTORS = 3188;
inline constexpr int IDC_COMBINE_ANEMOMETERS_SECTORS_LABEL = 3202;
inline constexpr int IDC_COMBINE_ANEMOMETERS_FIRST_HEADING = 4792;
inline constexpr int IDC_COMBINE_ANEMOMETERS_SECOND_HEADING = 4796;
// Row i of the pairs: its controls are these plus 2i.
inline constexpr int IDC_COMBINE_ANEMOMETERS_CHECK = 1846;
inline constexpr int IDC_COMBINE_ANEMOMETERS_FIRST = 4252;
inline constexpr int IDC_COMBINE_ANEMOMETERS_SWAP = 1618;
inline constexpr int IDC_COMBINE_ANEMOMETERS_SECOND = 6476;
inline constexpr int IDC_COMBINE_ANEMOMETERS_HIDE = 2020;
inline constexpr int IDC_COMBINE_ANEMOMETERS_STATUS_ICON = 6996;
inline constexpr int IDC_COMBINE_ANEMOMETERS_STATUS_TEXT = 6998;

class CDlgReviseCombineAnemometers final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-CombineAnemometers";
  static constexpr const char* kProfileSection = "DlgReviseCombineAnemometers";
  static constexpr int kRows = 10;

  explicit CDlgReviseCombineAnemometers(aeolyx_engine_lib::CWorkbook* pWorkbook);
  // Writes the method, the hide choice and the sectors to the profile,
  // after OK and Cancel alike.
  ~CDlgReviseCombineAnemometers() override;

  void RefreshForDataset() override;
  // OK reads the controls into the settings first; nothing while OK is
  // disabled.
  void accept() override;
  // True reads the controls into the settings, false shows the settings.
  void UpdateData(bool bSave);

  // The first and second column of pair n change places.
  void SwapPair(int nPair);
  void ExportSettings();
  void ImportSettings();

  aeolyx_engine_lib::CModSettingsCombineAnemometers m_settings;

 protected:
  bool OnInitDialog() override;

 private:
  struct SPairRow {
    QCheckBox* pCheck = nullptr;
    QLabel* pFirst = nullptr;
    QPushButton* pSwap = nullptr;
    QLabel* pSecond = nullptr;
  };

  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  int ShownRows() const;
  void FillMethods();
  void UpdateState();
  // Reads the controls, shows them again and updates the state.
  void Exchange();

  CComboBoxOfIntegers* m_pMethod;
  QLabel* m_pFirstHeading;
  QLabel* m_pSecondHeading;
  std::array<SPairRow, kRows> m_rows;
  QLabel* m_pOffsetLabel;
  QLineEdit* m_pOffset;
  QLabel* m_pOffsetUnit;
  QLabel* m_pRegressionLabel;
  CComboBoxOfSectors* m_pSectors;
  QLabel* m_pSectorsLabel;
  QCheckBox* m_pHide;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
};

}  // namespace ui
