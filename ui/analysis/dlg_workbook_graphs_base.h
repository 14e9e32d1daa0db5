#pragma once
// What both summary-graph windows of the workbook share: the coverage
// strip of the primary columns across the top and, below it, the wind
// shear profile, the wind rose, the monthly profile and the diurnal
// profile in two columns of two, shown while the workbook holds an active
// dataset. Each refresh message recomputes them all.

#include "widgets/panes/dlg_workbook_base.h"

namespace plotting {
class CDataCoverage;
}

namespace ui {

class CPlotDiurnalProfile;
class CPlotFrequencyBySector;
class CPlotMonthlyMeansProfile;
class CPlotWindShearProfile;
struct SWorkbookSummaryUnits;

inline constexpr int IDD_WORKBOOK_GRAPHS = 663;
inline constexpr int IDD_WORKBOOK_GRAPHS_TESTER = 664;

inline constexpr int IDC_SUMMARY_ROSE = 1000;
inline constexpr int IDC_SUMMARY_SHEAR = 1001;
inline constexpr int IDC_SUMMARY_MONTHLY = 1003;
inline constexpr int IDC_SUMMARY_DIURNAL = 1004;
inline constexpr int IDC_SUMMARY_COVERAGE = 1005;

inline constexpr const char* kSummaryCoverageTitle = "Data Coverage in All Primary Columns";

class CDlgWorkbookGraphsBase : public CDlgWorkbookBase {
 public:
  CDlgWorkbookGraphsBase(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, QWidget* pParent);
  ~CDlgWorkbookGraphsBase() override;

  // The graphs shown when the workbook has an active dataset (and
  // AreGraphsReady), hidden otherwise.
  virtual void ShowGraphs();
  // The strip across the top, at most a fifth of the height, the four
  // graphs below it.
  void LayoutGraphs();

  plotting::CDataCoverage& GetCoverage() const { return *m_pCoverage; }
  CPlotWindShearProfile& GetShearPlot() const { return *m_pShear; }
  CPlotFrequencyBySector& GetRosePlot() const { return *m_pRose; }
  CPlotMonthlyMeansProfile& GetMonthlyPlot() const { return *m_pMonthly; }
  CPlotDiurnalProfile& GetDiurnalPlot() const { return *m_pDiurnal; }

 protected:
  bool HasActiveDataset() const;
  // Whether the graphs hold a finished computation; always by default.
  virtual bool AreGraphsReady() const { return true; }
  // Every graph empty.
  void ClearGraphs();
  // Each graph from its unit; the strip also takes its title.
  void LoadCoverage(const SWorkbookSummaryUnits& units);
  void LoadShear(const SWorkbookSummaryUnits& units);
  void LoadRose(const SWorkbookSummaryUnits& units);
  void LoadMonthly(const SWorkbookSummaryUnits& units);
  void LoadDiurnal(const SWorkbookSummaryUnits& units);

  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

  // Children of the window.
  plotting::CDataCoverage* m_pCoverage;
  CPlotFrequencyBySector* m_pRose;
  CPlotWindShearProfile* m_pShear;
  CPlotMonthlyMeansProfile* m_pMonthly;
  CPlotDiurnalProfile* m_pDiurnal;
};

}  // namespace ui
