#pragma once
// The "Fonts" page of every plot settings dialog: the five font sizes,
// chosen from the presets on a "Small"-"Large" slider or typed directly.

#include <array>

#include "widgets/dialogs/smart_property_page.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace plotting {

class MPlotSettings;

class CPageMPlotFonts : public ui::CSmartPropertyPage {
 public:
  // The tab's text.
  static constexpr const char* kTitle = "Fonts";

  enum EMode : int { MODE_PRESETS = 0, MODE_DIRECT = 1 };

  // The record belongs to the dialog and outlives the page.
  explicit CPageMPlotFonts(MPlotSettings* pSettings);

  int GetHelpContextID() const override { return 713; }
  bool OnKillActive() override;

  // Loads the controls from the record, or saves them into it; a save that
  // meets a size that is no integer writes nothing and answers false.
  bool DoDataExchange(bool bSave);
  void UpdateControlStates();

  int GetMode() const { return m_nMode; }
  int GetPresetIndex() const { return m_nPresetIndex; }

 protected:
  bool OnInitDialog() override;

 private:
  // The preset with the smallest summed size difference, the lower on a
  // tie; -1 without presets.
  int FindNearestPreset() const;
  void MoveSliderQuietly(int nPosition);
  void OnModeClicked();
  void OnSliderMoved();

  MPlotSettings* m_pSettings;
  int m_nMode = MODE_PRESETS;
  int m_nPresetIndex = -1;
  bool m_bSuppressScroll = false;

  QRadioButton* m_pPresetsRadio;
  QRadioButton* m_pDirectRadio;
  QLabel* m_pSmallLabel;
  QSlider* m_pSlider;
  QLabel* m_pLargeLabel;
  std::array<QLabel*, 5> m_apSizeLabels{};
  std::array<QLineEdit*, 5> m_apSizeEdits{};
};

}  // namespace plotting
