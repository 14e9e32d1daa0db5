#pragma once
// "LTA Results": the ticked scaling-target adjustments of the long-term
// adjustments window, run together (vertical extrapolation and long-term
// scaling), each with whether it can run and its extrapolation results,
// and three summaries over all of them: the speed projection summary, the
// validation spreadsheet and the resulting shear profiles. Modeless; the
// long-term adjustments window refreshes it after every change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class CDlgPopUpStatus;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CPlotLTAResultingShear;

class CDlgLTAAggregateResults : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 579;
  static constexpr int kDisplayID = 6961;
  static constexpr int kMessageID = 6428;
  static constexpr int kSynthesizeAllID = 6962;
  static constexpr int kSynthesizeThisID = 6963;
  static constexpr int kResultsGridID = 4594;
  static constexpr int kShearPlotID = 4577;
  static constexpr int kSpeedProjectionID = 4624;
  static constexpr int kValidationID = 4762;
  // The item data of an adjustment's entry: its ID plus this.
  static constexpr std::int64_t kAdjustmentEntryBase = 1000;

  CDlgLTAAggregateResults(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgLTAAggregateResults() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // After a change of the ticks or of an adjustment.
  void Refresh();
  void OnSynthesizeAll();
  void OnSynthesizeThis();
  // Every synthesized adjustment's MM file into a chosen folder; one MM
  // file of the chosen adjustment under a chosen name.
  void OnExportAllMMFiles();
  void OnExportSingleMMFile();
  // The scaled datasets of the ticked adjustments as one workbook file, or
  // added to the workbook (second copies under new IDs).
  void OnExportWorkbookFile();
  void OnAddDatasetsToWorkbook();
  // The warning after an MM-file export of the status, empty for none;
  // `existed`: a file of the path was there before.
  static std::string GetExportMessage(std::int32_t status, bool existed);
  // Selects the entry of the item data; false when none has it.
  bool SelectEntry(std::int64_t itemData);

  // Why the adjustment, which holds no results, shows none.
  static std::string GetAdjustmentStateMessage(aeolyx_engine_lib::CLongTermAdjustment& adjustment);
  // The text of a run's status for the message box.
  static std::string GetRunFailureMessage(std::int32_t status);
  const CGridFormatter* GetShownFormatter(int nGridID) const;

 protected:
  bool OnInitDialog() override;

 private:
  void FillList();
  bool ListNeedsRefill() const;
  std::vector<std::int64_t> GetScalingAdjustmentIDs() const;
  std::int64_t GetSelectedItemData() const;
  aeolyx_engine_lib::CLongTermAdjustment* GetSelectedAdjustment() const;
  void ShowSummaryView();
  // Writes the MM file and warns when it failed.
  void ExportMMFile(const aeolyx_engine_lib::CLongTermAdjustment& adjustment, const std::string& path);
  void Warn(const std::string& text);
  void ShowAdjustmentResults();
  void UpdateControls();
  // The run of one ready adjustment; its status.
  std::int32_t Synthesize(aeolyx_engine_lib::CLongTermAdjustment& adjustment,
                          const std::shared_ptr<::CDlgPopUpStatus>& pPopUp);
  void Show(CGridFormattedData& grid, std::unique_ptr<CGridFormatter>& kept, std::unique_ptr<CGridFormatter> formatter);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  QListWidget* m_pDisplay;
  QLabel* m_pMessage;
  QPushButton* m_pSynthesizeAll;
  QPushButton* m_pSynthesizeThis;
  QCheckBox* m_pUseBKROAirDensity;
  QPushButton* m_pExportAllMM;
  QPushButton* m_pExportSingleMM;
  QPushButton* m_pExportWorkbookFile;
  QPushButton* m_pAddDatasets;
  CGridFormattedData* m_pResults;
  CPlotLTAResultingShear* m_pShear;
  CGridFormattedData* m_pSpeedProjection;
  CGridFormattedData* m_pValidation;
  std::unique_ptr<CGridFormatter> m_pResultsFormatter;
  std::unique_ptr<CGridFormatter> m_pSpeedProjectionFormatter;
  std::unique_ptr<CGridFormatter> m_pValidationFormatter;
  bool m_bFillingList = false;
  bool m_bBusy = false;
};

}  // namespace ui
