#pragma once
// "Correlate Temperature": the sectors and yearly divisions of the
// adjustment's temperature regression, its parameters in a table, and the
// concurrent temperatures with the fitted line for one division or as one
// small plot per sector.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/longterm/page_revise_lta_base.h"

class QLabel;

namespace aeolyx_engine_lib {
class CMCPAlgorithmPropertiesLinear;
class CMCPAlgorithmSettingsLinear;
}  // namespace aeolyx_engine_lib

namespace plotting {
class MPlot;
class MPlotAggregatedPlotCurvilinear;
class MPlotCurvilinear;
}  // namespace plotting

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;

class CPageReviseLTACorrelateTMP : public CPageReviseLTABase {
 public:
  static constexpr int kTemplateID = 737;
  static constexpr int kSectorCountID = 3188;
  static constexpr int kYearCountID = 3474;
  static constexpr int kSectorID = 2856;
  static constexpr int kYearID = 2860;
  static constexpr int kTableID = 6770;

  CPageReviseLTACorrelateTMP(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                             QWidget* pParent = nullptr);
  ~CPageReviseLTACorrelateTMP() override;

  void UpdateFromAdjustment() override;
  void UpdateControls() override;

  // -1 for "<all sectors>" or none.
  int GetSelectedSector() const;
  int GetSelectedYearDivision() const;
  const CGridFormatter* GetTableFormatter() const { return m_pFormatter.get(); }
  const plotting::MPlotCurvilinear& GetPlot() const { return *m_pPlot; }
  const std::vector<std::shared_ptr<plotting::MPlot>>& GetSectorPlots() const { return m_aSectorPlots; }

 protected:
  bool OnInitDialog() override;

 private:
  // The regression, fitted first with concurrent temperatures; null
  // without the adjustment or linear settings.
  const aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear* FitRegression(
      const aeolyx_engine_lib::CMCPAlgorithmSettingsLinear** ppSettings) const;
  void LoadSettings();
  void SaveSettings();
  void FillSectorCombo();
  void FillYearDivisionCombo();
  void UpdateCurveFitPlot();
  void CreateSectorPlots(int nSectors);
  void UpdateSectorPlots();
  void UpdateResults();

  QLabel* m_pSectorCountLabel;
  CComboBoxOfSectors* m_pSectorCount;
  QLabel* m_pYearCountLabel;
  CComboBoxOfIntegers* m_pYearCount;
  QLabel* m_pSectorLabel;
  CComboBoxOfIntegers* m_pSector;
  QLabel* m_pYearLabel;
  CComboBoxOfIntegers* m_pYear;
  CGridFormattedData* m_pTable;
  plotting::MPlotCurvilinear* m_pPlot;
  plotting::MPlotAggregatedPlotCurvilinear* m_pSectorPanel;
  std::vector<std::shared_ptr<plotting::MPlot>> m_aSectorPlots;
  std::unique_ptr<CGridFormatter> m_pFormatter;
  // The table reads these copies.
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmSettingsLinear> m_pTableSettings;
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear> m_pTableProperties;
  bool m_bLoading = false;
};

}  // namespace ui
