#pragma once
// The Flagging page of the Power Curve Validity window: the flag each
// considered variable sets on the hub-height speed column, and a preview
// of the time steps each flag would mark, computed in the background. The
// preview is reused while neither the settings nor the frame's default
// filter changed, so that switching pages does not recompute.

#include <array>
#include <memory>
#include <vector>

#include "engine/model/modifications/power_curve_validity_settings.h"
#include "widgets/status/sluggish.h"
#include "ui/flags/page_flag_power_curve_validity.h"

class CTextProgressCtrl;
class QLabel;

namespace aeolyx_engine_lib {
class CFilterCriteria;
}

namespace ui {

class CComboBoxOfFlags;
class CGridSegmentChains;
struct SNamedSegmentChain;

inline constexpr int IDD_PCV_FLAGGING = 702;
inline constexpr int IDC_PCV_HUB_SPEED = 4810;
inline constexpr int IDC_PCV_PREVIEW = 4480;
inline constexpr int IDC_PCV_PREVIEW_LINE = 5124;
inline constexpr int IDC_PCV_PROGRESS = 5748;
inline constexpr int IDC_PCV_FLAGGING_NOTE_ICON = 6996;
inline constexpr int IDC_PCV_FLAGGING_NOTE = 6998;
// The flag combos and their labels, by variable.
inline constexpr std::array<int, 6> kPcvFlagCombos = {2948, 2920, 2946, 2944, 2950, 2924};
inline constexpr std::array<int, 6> kPcvFlagLabels = {1174, 1166, 1172, 1170, 1176, 1168};

// The preview's rows: per flag, in the order the results first meet it,
// the union of the out-of-range steps of the variables it flags, then
// "All", the union of every row.
std::vector<SNamedSegmentChain> MakeFlagPresenceRows(
    const aeolyx_engine_lib::CDataFrame& frame, const aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity& settings,
    const aeolyx_engine_lib::CVizadivaPowerCurveValidity& unit);

class CPageFlagPowerCurveValidityFlagging final : public CPageFlagPowerCurveValidity, public ISluggish {
 public:
  CPageFlagPowerCurveValidityFlagging(aeolyx_engine_lib::CWorkbook& workbook, CPowerCurveValidityHelper& helper,
                                      CDlgFlagPowerCurveValidity& parent);
  ~CPageFlagPowerCurveValidityFlagging() override;

  void UpdatePage() override;
  void UpdateData(bool bSave) override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  // How many computations the page started; a reused preview starts none.
  int GetComputationCount() const { return m_nComputations; }

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* pEvent) override;
  void OnSluggishStart() override;
  unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) override;

 private:
  void FillFlagCombos();
  void RefreshResults();
  void FillFlagPresenceGrid();
  void UpdateControls();
  void OnFlagSelChange();

  bool m_bInitialised = false;
  QLabel* m_pHubSpeed;
  std::array<CComboBoxOfFlags*, 6> m_apFlags{};
  std::array<QLabel*, 6> m_apFlagLabels{};
  QLabel* m_pPreviewLine;
  CGridSegmentChains* m_pPreview;
  QLabel* m_pNoteIcon;
  QLabel* m_pNote;
  CTextProgressCtrl* m_pProgress;
  int m_nComputations = 0;
};

}  // namespace ui
