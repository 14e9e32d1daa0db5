#pragma once
// Combine Direction Sensors: up to ten vanes of a dataset ranked from the
// primary one down, the label of the combined column, and whether the
// vanes are hidden afterwards (remembered in the profile).

#include <array>
#include <string>
#include <vector>

#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {

class CComboBoxOfColumnIDs;

inline constexpr int IDD_REVISE_COMBINE_DIRECTION_SENSORS = 593;
inline constexpr int IDC_COMBINE_DIRECTIONS_LABEL = 4014;
inline constexpr int IDC_COMBINE_DIRECTIONS_CAPTION = 5228;
inline constexpr int IDC_COMBINE_DIRECTIONS_HIDE = 2020;
inline constexpr int IDC_COMBINE_DIRECTIONS_STATUS_ICON = 6996;
inline constexpr int IDC_COMBINE_DIRECTIONS_STATUS_TEXT = 6998;
// The ranks' combos take the IDs of their labels plus one.
inline constexpr std::array<int, 10> kCombineDirectionsRankLabels = {3122, 2574, 2540, 2542, 2544,
                                                                     2546, 2548, 2550, 2552, 2538};

class CDlgReviseCombineDirectionSensors final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-CombineDirectionSensors";
  static constexpr const char* kProfileSection = "DlgReviseCombineDirectionSensors";
  static constexpr int kRanks = 10;

  explicit CDlgReviseCombineDirectionSensors(aeolyx_engine_lib::CWorkbook* pWorkbook);
  // Writes the hide choice to the profile, after OK and Cancel alike.
  ~CDlgReviseCombineDirectionSensors() override;

  void RefreshForDataset() override;
  // OK reads the controls into the settings first; nothing while OK is
  // disabled.
  void accept() override;
  // True reads the controls into the settings, false shows the settings.
  void UpdateData(bool bSave);

  CComboBoxOfColumnIDs& GetRankCombo(int nRank) const { return *m_apCombos[static_cast<std::size_t>(nRank)]; }

  aeolyx_engine_lib::CModSettingsCombineDirectionSensors m_settings;

 protected:
  bool OnInitDialog() override;

 private:
  void UpdateState();

  std::array<QLabel*, kRanks> m_apLabels{};
  std::array<CComboBoxOfColumnIDs*, kRanks> m_apCombos{};
  // What every combo offers since the last refresh, in the frame's order.
  std::vector<std::string> m_asOffered;
  QLineEdit* m_pLabel;
  QCheckBox* m_pHide;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
};

}  // namespace ui
