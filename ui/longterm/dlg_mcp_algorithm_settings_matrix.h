#pragma once
// The panel of the matrix time-series method: its two bin sizes and its
// moving-average window, and the joint distribution of the chosen division
// as a table or a surface graph. It offers no "<all sectors>" and no
// time-of-day divisions.

#include "ui/longterm/dlg_mcp_algorithm_settings.h"

#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace plotting {
class CTripleTimeSeriesPlot;
}

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CPlotJPDSurface;

class CDlgMCPAlgorithmSettingsMatrix final : public CDlgMCPAlgorithmSettings {
 public:
  static constexpr int kReferenceBinID = 6384;
  static constexpr int kTargetBinID = 6782;
  static constexpr int kWindowID = 2532;
  static constexpr int kPercentilesRadioID = 6132;
  static constexpr int kTableRadioID = 5970;
  static constexpr int kGraphRadioID = 5968;
  static constexpr int kTableID = 4362;
  static constexpr int kGraphID = 502;
  static constexpr int kPercentilesID = 501;
  enum EDisplay { PERCENTILES_GRAPH = 0, JPD_TABLE = 1, JPD_GRAPH = 2 };

  CDlgMCPAlgorithmSettingsMatrix(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                 aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);
  ~CDlgMCPAlgorithmSettingsMatrix() override;

  bool Refresh() override;
  void UpdateControls() override;
  bool OffersAllSectors() const override { return false; }
  int GetDisplay() const { return m_nDisplay; }
  const CGridFormatter* GetTableFormatter() const { return m_pFormatter.get(); }
  const CPlotJPDSurface& GetGraph() const { return *m_pGraph; }
  const plotting::CTripleTimeSeriesPlot& GetPercentilesGraph() const { return *m_pPercentiles; }

 protected:
  void CreateChildWindows() override;
  void DoDataExchange(bool bSave) override;

 private:
  void UpdateJPDViews();
  // The fit's "Percentiles" column over time, read from the algorithm's
  // own properties; nothing unless the frame holds exactly that column.
  void UpdatePercentilesGraph();

  QLineEdit* m_pReferenceBin;
  QLabel* m_pReferenceUnit;
  QLineEdit* m_pTargetBin;
  QLabel* m_pTargetUnit;
  QLineEdit* m_pWindow;
  QRadioButton* m_pPercentilesRadio;
  QRadioButton* m_pTableRadio;
  QRadioButton* m_pGraphRadio;
  int m_nDisplay = JPD_GRAPH;
  CGridFormattedData* m_pTable = nullptr;
  CPlotJPDSurface* m_pGraph = nullptr;
  plotting::CTripleTimeSeriesPlot* m_pPercentiles = nullptr;
  std::unique_ptr<CGridFormatter> m_pFormatter;
  // The formatter reads this copy, which stays until the next table.
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmProperties> m_pTableProperties;
};

}  // namespace ui
