#pragma once
// The data-columns table of one dataset: per visible column of its current
// frame its label, units, height, colour, full statistics under the filter
// and the decimals to show them with.

#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/summaries/column_summary.h"

namespace aeolyx_engine_lib {

class CVizadivaDataColumns : public CVizadivaDiscerning, public CVizadivaUnitBase {
 public:
  using SColumnRow = SColumnSummary;

  ~CVizadivaDataColumns() override;

  // The settings' dataset and filter, the statistics with their
  // distribution; false, keeping the rows, without the dataset, its frame
  // or a visible column.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  std::vector<SColumnRow> m_aRows;  // in display order
};

}  // namespace aeolyx_engine_lib
