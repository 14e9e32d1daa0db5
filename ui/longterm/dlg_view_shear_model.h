#pragma once
// "Shear Model": a dataset's shear model as it applies to one data frame,
// shown and not edited: the dataset, the model's filter and notes, the
// profiles of all its height layers, a table of the profile speeds and the
// list of the layers. Modal; the long-term extrapolation page opens it.

#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "widgets/dialogs/html_help_dialog.h"

class QLabel;

namespace aeolyx_engine_lib {
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CListCtrlShearModelLayers;
class CPlotWindShearProfile;

class CDlgViewShearModel : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 662;
  static constexpr int kDatasetID = 3788;
  static constexpr int kFilterID = 4234;
  static constexpr int kNotesID = 5598;
  static constexpr int kLayersID = 5356;
  static constexpr int kPlotID = 2348;
  static constexpr int kTableID = 4664;
  static constexpr const char* kPlacementSection = "WindowPlacement-ViewShearModel";

  // The frame (not owned) must outlive the dialog.
  CDlgViewShearModel(aeolyx_engine_lib::CDataFrame& frame, QWidget* pParent);
  ~CDlgViewShearModel() override;

  int GetHelpContextID() const override { return kTemplateID; }

  // The composite profiles of the frame's shear model, made before the
  // dialog is shown.
  void GenerateProfiles();

  // The width of the speeds table for a client width: two thirds of it
  // less the margins, at most 820 pixels.
  static int GetTableWidth(int nClientWidth);

  const CListCtrlShearModelLayers& GetLayersList() const { return *m_pLayers; }
  const CPlotWindShearProfile& GetProfilePlot() const { return *m_pPlot; }
  const CGridFormattedData& GetSpeedsTable() const { return *m_pTable; }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void LayoutControls();

  aeolyx_engine_lib::CDataFrame& m_frame;
  aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle m_caboodle;
  QLabel* m_pDataset;
  QLabel* m_pFilter;
  QLabel* m_pNotes;
  CPlotWindShearProfile* m_pPlot;
  CGridFormattedData* m_pTable;
  CListCtrlShearModelLayers* m_pLayers;
};

}  // namespace ui
