#pragma once
// Special Adjustments: the NRG #40 TI adjustment or the RM Young SD
// adjustment of chosen speed sensors of one dataset (one entry per sensor
// and calibration period), optionally within a date range. Every change
// applies the shown page's adjustment to the dataset as one tentative
// change with its table before and after; OK keeps it, Cancel withdraws
// it. The dataset holds exactly the tentative change the shown page
// describes, and none outlives the dialog unless OK kept it.

#include <memory>
#include <string>

#include "engine/model/modifications/special_adjustments_settings.h"
#include "ui/revise/dlg_revise.h"

class QLabel;

namespace aeolyx_engine_lib {
class CModResultsBeforeAndAfter;
}

namespace ui {

class CComboBoxOfIntegers;
class CPageSpecialAdjustments;

inline constexpr int IDD_REVISE_SPECIAL_ADJUSTMENTS = 616;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_TYPE_LABEL = 6832;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_TYPE = 2556;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_STATUS_ICON = 6996;
inline constexpr int IDC_SPECIAL_ADJUSTMENT_STATUS_TEXT = 6998;

class CDlgReviseSpecialAdjustments final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-SpecialAdjustments";

  explicit CDlgReviseSpecialAdjustments(aeolyx_engine_lib::CWorkbook* pWorkbook);
  // A tentative change still in a dataset is withdrawn: none outlives the
  // dialog unless OK kept it. The workbook must outlive the dialog.
  ~CDlgReviseSpecialAdjustments() override;

  // Another dataset: the tentative change leaves the dataset it was made
  // on, and both pages reload for the new one.
  void RefreshForDataset() override;
  // OK makes the shown page's adjustment permanent.
  void accept() override;
  // Cancel, Escape and Enter withdraw the tentative change; the dialog
  // ends only by the Cancel button.
  void reject() override;
  // Every way of ending without OK (the Cancel button among them)
  // withdraws the tentative change.
  void done(int nResult) override;

  // A page's settings applied as the tentative change (replacing the one
  // before); without a section the tentative change is withdrawn instead.
  // The table before and after, none when nothing was applied.
  std::shared_ptr<aeolyx_engine_lib::CModResultsBeforeAndAfter> ApplyToWorkbook(
      aeolyx_engine_lib::CModSettingsSpecialAdjustments settings);
  // The shown page reports whether OK may keep its adjustment.
  void SetWarning(const CPageSpecialAdjustments& page, bool bWarning, const std::string& text);

  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  const std::string& GetTag() const { return m_strTag; }
  int GetAdjustmentType() const { return m_nType; }
  CPageSpecialAdjustments& GetPage(int nType) const;

 protected:
  bool OnInitDialog() override;

 private:
  void OnTypeChosen();
  void ShowSelectedPage();
  void UpdateWarningDisplay();
  // The tentative change, if any, leaves the dataset it was made on.
  void WithdrawTentativeChange();

  CComboBoxOfIntegers* m_pType;
  CPageSpecialAdjustments* m_apPages[2];
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  int m_nType = aeolyx_engine_lib::CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI;
  bool m_bWarning = false;
  bool m_bKept = false;
  std::string m_strWarning;
  // Every change of one run carries it: the engine keeps them as one
  // tentative change.
  std::string m_strTag;
  // Where the tentative change is, empty when there is none.
  std::string m_strTentativeDatasetID;
};

}  // namespace ui
