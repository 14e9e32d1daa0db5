#pragma once
// The choice of the workbook's long-term reference datasets, and of the
// data to ignore before and after two dates, with the period of record of
// the chosen datasets, the long-term period that results and the chosen
// datasets' coverage within it. The dialog changes nothing: its opener
// reads the choices after OK.

#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "widgets/dialogs/html_help_dialog.h"

class QCheckBox;
class QLabel;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace plotting {
class CDataCoverage;
}

namespace ui {

class CAeolyxDateCtrl;
class CCheckboxListOfDatasets;

class CDlgLTALongTermReferenceDatasets : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 580;
  static constexpr const char* kPlacementSection = "DlgLTALongTermReferenceDatasets";
  static constexpr int kListID = 5332;
  static constexpr int kSelectAllID = 2364;
  static constexpr int kIgnoreBeforeID = 2034;
  static constexpr int kIgnoreAfterID = 2032;
  static constexpr int kBeforePickerID = 4244;
  static constexpr int kAfterPickerID = 4220;
  static constexpr int kPorRangeID = 5632;
  static constexpr int kResultRangeID = 6420;

  CDlgLTALongTermReferenceDatasets(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgLTALongTermReferenceDatasets() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // The choices, read back from the controls on OK; an unticked box gives
  // an invalid time point. The end is exclusive: the first instant no
  // longer used.
  aeolyx_engine_lib::STimePoint GetIgnoreBefore() const;
  aeolyx_engine_lib::STimePoint GetIgnoreAfter() const;

  std::vector<std::string> m_aReferenceDatasetIDs;
  bool m_bIgnoreBefore = false;
  bool m_bIgnoreAfter = false;
  aeolyx_engine_lib::STimePoint m_dtIgnoreBefore;
  aeolyx_engine_lib::STimePoint m_dtIgnoreAfter;

  void accept() override;

 protected:
  bool OnInitDialog() override;

 private:
  // Controls to members.
  void ReadControls();
  void OnChoiceChanged();
  void UpdateTexts();
  void UpdateCoverage();

  aeolyx_engine_lib::CWorkbook& m_workbook;
  QCheckBox* m_pSelectAll;
  CCheckboxListOfDatasets* m_pList;
  QCheckBox* m_pIgnoreBefore;
  CAeolyxDateCtrl* m_pBefore;
  QCheckBox* m_pIgnoreAfter;
  CAeolyxDateCtrl* m_pAfter;
  QLabel* m_pPorRange;
  QLabel* m_pPorLength;
  QLabel* m_pResultRange;
  QLabel* m_pResultLength;
  plotting::CDataCoverage* m_pCoverage;
  bool m_bFillingList = false;
};

}  // namespace ui
