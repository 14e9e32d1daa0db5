#pragma once
// The coverage strip of a data coverage analysis: a row per column over a
// common date axis, drawn in the column's colour where the column has
// data within the analysis's filter and tinted light where it lacks it.
// The host fixes the date range and refreshes when it needs to.

#include "plotting/data_coverage.h"

namespace aeolyx_engine_lib {
class CVizadivaMissingData;
}

namespace ui {

class CPlotMissingData : public plotting::CDataCoverage {
 public:
  using plotting::CDataCoverage::CDataCoverage;
  ~CPlotMissingData() override;

  // The result's columns replace every row.
  void SetData(const aeolyx_engine_lib::CVizadivaMissingData& result);
};

}  // namespace ui
