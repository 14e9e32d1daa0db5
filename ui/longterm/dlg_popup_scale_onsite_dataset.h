#pragma once
// "Scale Onsite Dataset": how the onsite speeds and temperatures are to be
// scaled to the level of the extended dataset, not at all, by one scale
// and offset or by one per calendar month, each calculated from the
// adjustment's statistics before and after the extension or typed in. It
// shows the monthly means before, extended and as scaled, with the
// predicted statistics, and edits settings of its own, which the opener
// reads after OK; the workbook is not touched.

#include <memory>

#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/scale_predicted_results.h"
#include "platform/gridkit/ug_ctrl.h"
#include "widgets/dialogs/html_help_dialog.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CGridTableScaleOffsetByMonth;
class CPlotMonthlyMeans;

class CDlgPopupScaleOnsiteDataset : public CHTMLHelpDialog,
                                    public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  static constexpr int kTemplateID = 613;
  // The controls of one quantity: speed, then temperature.
  struct SIDs {
    int m_nScale;
    int m_nOverall;
    int m_nByMonth;
    int m_nFromMeans;
    int m_nFromMoMMs;
    int m_nOverallManually;
    int m_nMonthlyFromMeans;
    int m_nMonthlyManually;
    int m_nScaleEdit;
    int m_nOffsetLabel;
    int m_nOffsetEdit;
    int m_nMonthTable;
  };
  static constexpr SIDs kSpeedIDs{2314, 6208, 6206, 5956, 5958, 5960, 5962, 5964, 4848, 4846, 4844, 4512};
  static constexpr SIDs kTemperatureIDs{2320, 6212, 6210, 6310, 6312, 6314, 6316, 6318, 6844, 6842, 6840, 4748};
  static constexpr int kSpeedPlotID = 1725;
  static constexpr int kTemperaturePlotID = 1726;
  static constexpr int kBeforeAfterID = 4380;
  static constexpr int kExportID = 1456;

  // The statistics must outlive the dialog.
  explicit CDlgPopupScaleOnsiteDataset(const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& beforeAfter,
                                       QWidget* pParent = nullptr);
  ~CDlgPopupScaleOnsiteDataset() override;

  int GetHelpContextID() const override { return kTemplateID; }
  const aeolyx_engine_lib::CDatasetScaleSettings& GetSettings() const { return m_settings; }
  const aeolyx_engine_lib::CDataFrameScalePredictedResults& GetPredictedResults() const { return m_results; }

  void OnExportXML();
  void OnGridCellChanged(int row, int col) override;

 protected:
  bool OnInitDialog() override;
  void accept() override;

 private:
  // The controls of one quantity.
  struct SQuantity {
    QCheckBox* m_pScale = nullptr;
    QRadioButton* m_pOverall = nullptr;
    QRadioButton* m_pByMonth = nullptr;
    QLabel* m_pOverallHeading = nullptr;
    QButtonGroup* m_pOverallSource = nullptr;
    QLabel* m_pMonthlyHeading = nullptr;
    QButtonGroup* m_pMonthlySource = nullptr;
    QLabel* m_pScaleLabel = nullptr;
    QLineEdit* m_pScaleEdit = nullptr;
    QLabel* m_pOffsetLabel = nullptr;
    QLineEdit* m_pOffsetEdit = nullptr;
    CGridTableScaleOffsetByMonth* m_pMonths = nullptr;
    CPlotMonthlyMeans* m_pPlot = nullptr;
    bool m_bTemperature = false;
  };
  QWidget* MakeQuantityBox(SQuantity& quantity, const SIDs& ids, const char* szScaleText);
  aeolyx_engine_lib::CColumnTypeScaleSettings& SettingsOf(const SQuantity& quantity);
  bool HasValues(const SQuantity& quantity) const;
  // The controls to the settings, and the calculated factors with them.
  void SaveControls();
  void SaveControls(SQuantity& quantity);
  void LoadControls();
  void LoadControls(SQuantity& quantity);
  void UpdateControls();
  void UpdatePrediction();
  void UpdatePlots();
  // A choice changed: saved, shown, predicted; with `reload` the
  // recalculated factors appear in the edits and tables.
  void OnChoice(bool reload);

  const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter* m_pBeforeAfter;
  aeolyx_engine_lib::CDatasetScaleSettings m_settings;
  aeolyx_engine_lib::CDataFrameScalePredictedResults m_results;
  SQuantity m_speed;
  SQuantity m_temperature;
  CGridFormattedData* m_pGridBeforeAfter = nullptr;
  std::unique_ptr<CGridFormatter> m_pBeforeAfterFormatter;
  QPushButton* m_pOK = nullptr;
  QPushButton* m_pExportXML = nullptr;
  bool m_bMaster = false;
  bool m_bUpdating = false;
};

}  // namespace ui
