#pragma once
// "Correlate Direction": how the adjustment relates onsite to reference
// direction (the constant-offset direction relation: sectors and a
// minimum speed), with the mean veer of each reference sector in a table,
// the overall R2, and the relation as direction against direction, veer
// against direction or a veer rose.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/longterm/page_revise_lta_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace aeolyx_engine_lib {
class CMCPAlgorithmPropertiesConstantOffset;
class CMCPAlgorithmSettingsConstantOffset;
}  // namespace aeolyx_engine_lib

namespace plotting {
class MPlotCurvilinear;
class MPlotRose;
}  // namespace plotting

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;

class CPageReviseLTACorrelateWD : public CPageReviseLTABase {
 public:
  static constexpr int kTemplateID = 738;
  static constexpr int kSectorsID = 3188;
  static constexpr int kUseCutoffID = 2424;
  static constexpr int kCutoffID = 4068;
  static constexpr int kR2ID = 4980;
  static constexpr int kPointsID = 4932;
  static constexpr int kTableID = 4728;
  static constexpr int kPlotTypeID = 3092;
  static constexpr int kPolarID = 6154;
  static constexpr int kCartesianID = 5812;
  static constexpr int kDirectionPlotID = 601;
  static constexpr int kVeerPlotID = 602;
  static constexpr int kVeerRoseID = 603;

  CPageReviseLTACorrelateWD(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                            QWidget* pParent = nullptr);
  ~CPageReviseLTACorrelateWD() override;

  void UpdateFromAdjustment() override;
  void UpdateControls() override;

  // 0 direction against direction, 1 veer against direction; -1 none.
  int GetSelectedPlotType() const;
  const std::vector<float>& GetVeer() const { return m_afVeer; }
  const CGridFormatter* GetTableFormatter() const { return m_pFormatter.get(); }
  const plotting::MPlotCurvilinear& GetDirectionPlot() const { return *m_pDirectionPlot; }
  const plotting::MPlotCurvilinear& GetVeerPlot() const { return *m_pVeerPlot; }
  const plotting::MPlotRose& GetVeerRose() const { return *m_pVeerRose; }
  // The offset a sector's lines show: its own with enough points, else
  // the overall one.
  static float GetSectorOffset(const aeolyx_engine_lib::CMCPAlgorithmPropertiesConstantOffset& properties,
                               const aeolyx_engine_lib::CMCPAlgorithmSettingsConstantOffset& settings,
                               std::int32_t sector);

 protected:
  bool OnInitDialog() override;

 private:
  // The adjustment's relation, fitted first with concurrent directions.
  const aeolyx_engine_lib::CMCPAlgorithmPropertiesConstantOffset* FitRelation(
      const aeolyx_engine_lib::CMCPAlgorithmSettingsConstantOffset** ppSettings) const;
  void LoadSettings();
  void SaveSettings();
  void RefreshViews();
  void UpdateOverallFit();
  void FillVeerTable();
  void UpdatePlots();
  void UpdateDirectionPlot();
  void UpdateVeerPlot();
  void UpdateVeerRose();

  QLabel* m_pSectorsLabel;
  CComboBoxOfSectors* m_pSectors;
  QCheckBox* m_pUseCutoff;
  QLineEdit* m_pCutoff;
  QLabel* m_pCutoffUnit;
  QLabel* m_pR2Label;
  QLabel* m_pR2;
  QLabel* m_pPoints;
  CGridFormattedData* m_pTable;
  QLabel* m_pPlotTypeLabel;
  CComboBoxOfIntegers* m_pPlotType;
  QRadioButton* m_pPolar;
  QRadioButton* m_pCartesian;
  int m_nVeerPlotKind = 1;
  plotting::MPlotCurvilinear* m_pDirectionPlot;
  plotting::MPlotCurvilinear* m_pVeerPlot;
  plotting::MPlotRose* m_pVeerRose;
  std::vector<float> m_afVeer;
  std::unique_ptr<CGridFormatter> m_pFormatter;
  bool m_bLoading = false;
};

}  // namespace ui
