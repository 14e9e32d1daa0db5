#pragma once
// The bin settings panel of a statistic: an optional fixed bin width, an
// optional fixed start of the first bin, and whether the first bin is half
// as wide. It keeps its own copy of the settings: the host copies them in
// before making the window and reads them back when told of a change.

#include <string>
#include <vector>

#include "engine/vocabulary/statistics/bin_settings.h"
#include "widgets/subdialogs/settings_subdialog.h"

class CSmartEdit;
class QCheckBox;
class QLabel;

namespace ui {

class ICallbackSubdlgBinSettings;

inline constexpr int IDD_SUBDLG_BIN_SETTINGS = 749;
inline constexpr int IDC_BIN_WIDTH_CHECK = 1814;
inline constexpr int IDC_BIN_WIDTH_EDIT = 1160;
inline constexpr int IDC_BIN_WIDTH_UNITS = 1162;
inline constexpr int IDC_BIN_START_CHECK = 1812;
inline constexpr int IDC_BIN_START_EDIT = 1156;
inline constexpr int IDC_BIN_START_UNITS = 1158;
inline constexpr int IDC_BIN_HALF_FIRST = 1810;

class CSubdlgBinSettings final : public CSettingsSubdialog {
 public:
  explicit CSubdlgBinSettings(QWidget* pHost);

  // Enables the controls by the switches and shows the units text.
  void UpdateControlStates() override;
  // In place of an unset width and start, shows those of the bins a unit
  // made from them (the second bin's width, as the first may be half; -1
  // without bins), then writes the controls.
  void ShowUnitBins(const std::vector<float>& afEdges);

  aeolyx_engine_lib::CBinSettings m_BinSettings;
  QString m_strUnits;
  // Not owned; null tells nobody.
  ICallbackSubdlgBinSettings* m_pCallback = nullptr;

 protected:
  void LoadControls() override;
  // A width of exactly 0 is stored as -1 (no fixed width); a text without a
  // number as not-a-number; the half first bin needs a fixed width.
  void SaveControls() override;
  // The switches as wide as their texts, the controls right of them moved
  // along, the panel as wide as its rows.
  void OnInitDialog() override;

 private:
  void OnEditChanged(CSmartEdit* pEdit);
  void OnBoxClicked();

  QCheckBox* m_pWidthCheck;
  CSmartEdit* m_pWidthEdit;
  QLabel* m_pWidthUnits;
  QCheckBox* m_pStartCheck;
  CSmartEdit* m_pStartEdit;
  QLabel* m_pStartUnits;
  QCheckBox* m_pHalfFirstCheck;
};

}  // namespace ui
