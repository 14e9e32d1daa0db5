#pragma once
// A customer table: per mean wind-speed column of one dataset, highest
// first, the statistics under the filter of the column, of its minimum and
// maximum child columns and of its turbulence-intensity column.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaKESTRANMinMeanMaxSpeed : public CVizadivaDiscerning {
 public:
  class CDataColumnStats {
   public:
    CDataColumnStats() = default;
    CDataColumnStats(const CDataColumnStats&) = default;
    CDataColumnStats& operator=(const CDataColumnStats&) = default;
    virtual ~CDataColumnStats();

    std::string m_sLabel;  // without the frame's name
    float m_fHeightInMetres = 0.0f;
    CStatsDataColumn m_MeanStats;
    CStatsDataColumn m_MinStats;  // default without a minimum child
    CStatsDataColumn m_MaxStats;  // default without a maximum child
    CStatsDataColumn m_TIStats;   // the measured column, else the calculated one
  };

  ~CVizadivaKESTRANMinMeanMaxSpeed() override;

  // False, keeping the results, when the dataset or its frame is missing.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  std::vector<CDataColumnStats> m_aColumnStats;
  std::int32_t m_iUnits = 0;            // of the first column; 0 without one
  std::int32_t m_iTimeStepMinutes = 0;  // the frame's step, nearest whole minute
};

}  // namespace aeolyx_engine_lib
