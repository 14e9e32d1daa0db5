#pragma once
// The pages of Correct Tower Distortion: each belongs to the dialog, which
// holds the settings the pages edit, the chosen dataset and the preview;
// the results pages show the table the dialog's preview gives them.

#include <string>

#include "widgets/dialogs/smart_property_page.h"

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

class CDlgReviseCorrectTowerDistortion;
class CGridFormattedData;

inline constexpr int IDD_CTD_ANNEX_S_RESULTS = 674;
inline constexpr int IDD_CTD_ANNEX_S_SETTINGS = 675;
inline constexpr int IDD_CTD_DEWI_RESULTS = 676;
inline constexpr int IDD_CTD_DEWI_SETTINGS = 677;
inline constexpr int IDC_CTD_RESULTS_GRID = 4594;
inline constexpr int IDC_CTD_RESULTS_TEXT = 5408;

class CPageReviseCTDBase : public CSmartPropertyPage {
 public:
  CPageReviseCTDBase(CDlgReviseCorrectTowerDistortion& host, int nTemplateID);

  int GetHelpContextID() const override { return GetTemplateID(); }
  // The dialog chose another dataset: lists, combos and views reload.
  virtual void OnDatasetChanged() = 0;
  virtual void ShowControls() {}

  // The current frame of the dataset the dialog chose; none without one.
  const aeolyx_engine_lib::CDataFrame* GetDataFrame() const;
  // "'<label>' shaded" of the column of that frame; empty without a frame.
  std::string GetShadedLabel(const std::string& columnID) const;

 protected:
  CDlgReviseCorrectTowerDistortion* m_pHost;  // owns the page
};

// The Results tab of either method: the before-and-after table of the
// dialog's last preview of that method.
class CPageReviseCTDResults final : public CPageReviseCTDBase {
 public:
  CPageReviseCTDResults(CDlgReviseCorrectTowerDistortion& host, int nTemplateID);

  void OnDatasetChanged() override {}
  CGridFormattedData& GetGrid() const { return *m_pGrid; }

  // The table shows the extremes too.
  bool m_bWideGrid = true;

 private:
  CGridFormattedData* m_pGrid;
};

}  // namespace ui
