#pragma once
// One small bar chart per reference compared with a long-term adjustment's
// on-site dataset: the speed R² (in percent) and the Weibull A, Weibull k
// and wind-rose discrepancies.

#include <memory>
#include <vector>

#include "plotting/plot_aggregated_curvilinear.h"
#include "plotting/plot_bar_chart.h"

namespace aeolyx_engine_lib {
struct SReferenceCandidateExtraResults;
}

namespace ui {

class CPlotOnsiteReferenceDiscrepancyBarCharts : public plotting::MPlotAggregatedBarChart {
 public:
  CPlotOnsiteReferenceDiscrepancyBarCharts();
  ~CPlotOnsiteReferenceDiscrepancyBarCharts() override;

  // A chart per record, in order; no records leave the charts as they were.
  void SetData(const std::vector<aeolyx_engine_lib::SReferenceCandidateExtraResults>& records);
  // Chart i from record i; a chart beyond the records gets no title.
  void FillChart(const std::vector<aeolyx_engine_lib::SReferenceCandidateExtraResults>& records, std::size_t i);

  const std::vector<std::shared_ptr<plotting::MPlotBarChart>>& GetCharts() const { return m_apCharts; }

 private:
  std::vector<std::shared_ptr<plotting::MPlotBarChart>> m_apCharts;
};

}  // namespace ui
