#pragma once
// The panels of the MCP methods that fit, in each division, the target as
// a curve of the reference: the "Regression parameters" table of the
// method's formatter and the "Curve fit by sector" plot (one division's
// points with the fitted curve, or one small plot per sector for
// "<all sectors>"). The methods differ in their settings' own controls,
// their table and, for speed sort, one more series.

#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/kinds/mcp_methods.h"
#include "platform/draw_context.h"
#include "ui/longterm/dlg_mcp_algorithm_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plotting {
class MPlot;
class MPlotAggregatedPlotCurvilinear;
class MPlotCurvilinear;
}  // namespace plotting

namespace ui {

class CGridFormattedData;
class CGridFormatter;

class CDlgMCPAlgorithmSettingsSimpleCurveFit : public CDlgMCPAlgorithmSettings {
 public:
  static constexpr int kForceZeroID = 2000;
  static constexpr int kUseCutoffID = 2424;
  static constexpr int kCutoffSpeedID = 4068;
  static constexpr int kMinimumPointsID = 5496;
  static constexpr int kPlotID = 1000;
  static constexpr int kSectorPlotsID = 1001;
  static constexpr int kTableID = 6770;

  // What a method shows beyond the base: the force-zero box, the cutoff
  // group.
  struct SOwnControls {
    bool m_bForceZeroIntercept = false;
    bool m_bCutoff = false;
  };

  ~CDlgMCPAlgorithmSettingsSimpleCurveFit() override;

  bool Refresh() override;
  void UpdateControls() override;

  const plotting::MPlotCurvilinear& GetPlot() const { return *m_pPlot; }
  const plotting::MPlotAggregatedPlotCurvilinear& GetSectorPlots() const { return *m_pSectorPlots; }
  const CGridFormattedData& GetTable() const { return *m_pTable; }
  // The table's formatter now shown; null before a fit of the kind.
  const CGridFormatter* GetTableFormatter() const { return m_pFormatter.get(); }
  // With concurrent data, fewer concurrent points in all than the method
  // makes its relation from, or a fit of them that was not made: the fit's
  // figures mean nothing, and the panel says so instead of drawing it.
  bool HasTooFewPointsForAFit() const;
  // The method shown, whose least pairs decide whether a fit is made.
  aeolyx_engine_lib::EMCPAlgorithm GetMethod() const;
  // The onsite speed's unit, fitted or not; empty without the column.
  std::string GetSpeedUnitsText() const;

 protected:
  CDlgMCPAlgorithmSettingsSimpleCurveFit(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                         aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, int nTemplateID,
                                         SOwnControls own, QWidget* pParent);

  void CreateChildWindows() override;
  void DoDataExchange(bool bSave) override;
  // The method's table for the settings and properties; null when the
  // properties are of another kind.
  virtual std::unique_ptr<CGridFormatter> MakeTable(
      const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
      const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const = 0;
  virtual void PlotDivision(plotting::MPlotCurvilinear& plot, const aeolyx_engine_lib::CMCPDivision& data,
                            const aeolyx_engine_lib::CMCPDivision& fit, const std::string& title,
                            const std::string& units, bool bShowFitName);
  // The data's points as the method draws them before its curve.
  virtual void AddDataSeries(plotting::MPlotCurvilinear& plot, const std::vector<float>& reference,
                             const std::vector<float>& target, const std::string& units);
  void UpdatePlot();
  void UpdateTable();
  // The division the plot shows, and the one its fit comes from; all data
  // for "<all sectors>".
  const aeolyx_engine_lib::CMCPDivision& GetShownDivision() const { return *m_pShownDivision; }
  const aeolyx_engine_lib::CMCPDivision& GetShownFitDivision() const { return *m_pShownFitDivision; }

 private:
  // The division the fit comes from: the data's own, or all data when the
  // division holds fewer points than the minimum.
  aeolyx_engine_lib::CMCPDivision GetFitDivision(const aeolyx_engine_lib::CMCPDivision& data) const;
  void BuildSectorPlots(int nSectors);
  void PlotAllSectors();
  void OnViewChanged(QWidget* pCombo);

  SOwnControls m_own;
  QCheckBox* m_pForceZero = nullptr;
  QCheckBox* m_pUseCutoff = nullptr;
  QLineEdit* m_pCutoffSpeed = nullptr;
  QLabel* m_pCutoffUnit = nullptr;
  QLabel* m_pMinimumPoints = nullptr;
  plotting::MPlotCurvilinear* m_pPlot = nullptr;
  plotting::MPlotAggregatedPlotCurvilinear* m_pSectorPlots = nullptr;
  CGridFormattedData* m_pTable = nullptr;
  std::unique_ptr<CGridFormatter> m_pFormatter;
  // The formatter reads these copies, which stay until the next table.
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmSettings> m_pTableSettings;
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmProperties> m_pTableProperties;
  std::vector<std::shared_ptr<plotting::MPlot>> m_aSectorPlots;
  std::unique_ptr<aeolyx_engine_lib::CMCPDivision> m_pShownDivision;
  std::unique_ptr<aeolyx_engine_lib::CMCPDivision> m_pShownFitDivision;
};

// Linear and total least squares.
class CDlgMCPAlgorithmSettingsLinear final : public CDlgMCPAlgorithmSettingsSimpleCurveFit {
 public:
  CDlgMCPAlgorithmSettingsLinear(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                 aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);

 protected:
  std::unique_ptr<CGridFormatter> MakeTable(
      const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
      const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const override;
};

class CDlgMCPAlgorithmSettingsBulkSpeedRatio final : public CDlgMCPAlgorithmSettingsSimpleCurveFit {
 public:
  CDlgMCPAlgorithmSettingsBulkSpeedRatio(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                         aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);

 protected:
  std::unique_ptr<CGridFormatter> MakeTable(
      const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
      const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const override;
};

class CDlgMCPAlgorithmSettingsVarianceRatio final : public CDlgMCPAlgorithmSettingsSimpleCurveFit {
 public:
  CDlgMCPAlgorithmSettingsVarianceRatio(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                        aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);

 protected:
  std::unique_ptr<CGridFormatter> MakeTable(
      const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
      const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const override;
};

class CDlgMCPAlgorithmSettingsWeibullFit final : public CDlgMCPAlgorithmSettingsSimpleCurveFit {
 public:
  CDlgMCPAlgorithmSettingsWeibullFit(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                     aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);

 protected:
  std::unique_ptr<CGridFormatter> MakeTable(
      const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
      const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const override;
};

// Adds the "Sorted" series: both sides sorted on their own.
class CDlgMCPAlgorithmSettingsSpeedSort final : public CDlgMCPAlgorithmSettingsSimpleCurveFit {
 public:
  CDlgMCPAlgorithmSettingsSpeedSort(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                    aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);

 protected:
  std::unique_ptr<CGridFormatter> MakeTable(
      const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
      const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const override;
  void AddDataSeries(plotting::MPlotCurvilinear& plot, const std::vector<float>& reference,
                     const std::vector<float>& target, const std::string& units) override;
};

// The vertical slice: its number of speed bins, the R2 of the shown
// division's curve and the table of its bins.
class CDlgMCPAlgorithmSettingsPiecewiseLinear final : public CDlgMCPAlgorithmSettingsSimpleCurveFit {
 public:
  static constexpr int kBinsID = 4062;
  static constexpr int kR2ID = 5772;
  CDlgMCPAlgorithmSettingsPiecewiseLinear(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                          aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);

 protected:
  void DoDataExchange(bool bSave) override;
  std::unique_ptr<CGridFormatter> MakeTable(
      const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
      const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const override;

 private:
  QLineEdit* m_pBins;
  QLabel* m_pR2;
};

}  // namespace ui
