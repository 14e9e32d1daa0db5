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

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CPlotJPDSurface;

class CDlgMCPAlgorithmSettingsMatrix final : public CDlgMCPAlgorithmSettings {
 public:
  static constexpr int kReferenceBinID = 6384;
  static constexpr int kTargetBinID = 6782;
  static constexpr int kWindowID = 2532;
  static constexpr int kTableRadioID = 5970;
  static constexpr int kGraphRadioID = 5968;
  static constexpr int kTableID = 4362;
  static constexpr int kGraphID = 502;
  // 1 the table, 2 the graph.
  enum EDisplay { JPD_TABLE = 1, JPD_GRAPH = 2 };

  CDlgMCPAlgorithmSettingsMatrix(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                 aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm, QWidget* pParent);
  ~CDlgMCPAlgorithmSettingsMatrix() override;

  bool Refresh() override;
  void UpdateControls() override;
  bool OffersAllSectors() const override { return false; }
  int GetDisplay() const { return m_nDisplay; }
  const CGridFormatter* GetTableFormatter() const { return m_pFormatter.get(); }
  const CPlotJPDSurface& GetGraph() const { return *m_pGraph; }

 protected:
  void CreateChildWindows() override;
  void DoDataExchange(bool bSave) override;

 private:
  void UpdateJPDViews();

  QLineEdit* m_pReferenceBin;
  QLabel* m_pReferenceUnit;
  QLineEdit* m_pTargetBin;
  QLabel* m_pTargetUnit;
  QLineEdit* m_pWindow;
  QRadioButton* m_pTableRadio;
  QRadioButton* m_pGraphRadio;
  int m_nDisplay = JPD_GRAPH;
  CGridFormattedData* m_pTable = nullptr;
  CPlotJPDSurface* m_pGraph = nullptr;
  std::unique_ptr<CGridFormatter> m_pFormatter;
  // The formatter reads this copy, which stays until the next table.
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmProperties> m_pTableProperties;
};

}  // namespace ui
