#pragma once
// The Resampling page of the options sheet: the least data coverage of
// five ranges of longer time steps (0 to 100 %), how standard deviations
// are averaged, and the two-stage daily averaging. Resampled data are kept
// in the workbook, so the page remembers whether any of these changed;
// the opener makes them again after OK.

#include <array>
#include <cstdint>

#include "ui/tools/page_options.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace aeolyx_engine_lib {
class IEngineLibUserPreferences;
}

namespace ui {

class CPageOptionsAveraging : public CPageOptions {
 public:
  static constexpr int kTemplateID = 729;
  static constexpr std::size_t kRanges = 5;
  static constexpr int kTwoStageID = 2456;

  struct SRange {
    int m_nLabelID;
    const char* m_szLabel;
    int m_nEditID;
    int m_nPercentID;
    const char* m_szKey;
    float (aeolyx_engine_lib::IEngineLibUserPreferences::*m_pfnRead)() const;
    const char* m_szTip;
  };
  static const std::array<SRange, kRanges>& GetRanges();
  // The radio buttons of the averaging of standard deviations, by the
  // stored index.
  static const std::array<int, 3>& GetMethodIDs();

  CPageOptionsAveraging();

  bool TakeValues(SOptionsRejection& rejection) override;
  void StoreValues() override;
  // Set once a stored value differed from what was there; stays set.
  bool IsSettingsChanged() const { return m_bSettingsChanged; }

  // Equal within a relative 1e-4, or within 1e-4 of zero when either is
  // zero; not-a-number equals nothing.
  static bool IsSameSetting(double stored, double taken);

 protected:
  bool OnInitDialog() override;
  void ShowValues() override;

 private:
  std::int32_t GetCheckedMethod() const;

  std::array<QLineEdit*, kRanges> m_apEdits{};
  std::array<QRadioButton*, 3> m_apMethods{};
  QCheckBox* m_pTwoStage;
  std::array<double, kRanges> m_afTaken{};
  std::int32_t m_nTakenMethod = 1;
  bool m_bTakenTwoStage = false;
  bool m_bSettingsChanged = false;
};

}  // namespace ui
