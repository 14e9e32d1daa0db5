#pragma once
// The workbook's datasets in two tables: every active dataset with its
// site, period of record in years and quantity of data (with totals), and
// the monitoring locations (masts, met stations, lidars and sodars) with
// their site, period and the heights of wind speed, direction, temperature
// and pressure.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;

// What both tables show of a dataset.
struct SDatasetSummaryRow {
  // The dataset's ID, and its current frame's nickname, site and period.
  SDatasetSummaryRow(const std::string& datasetID, const CDataFrame& frame);

  std::string m_idDataset;
  std::string m_sNickname;
  CLocation m_location;
  CDateRange m_period;
};

class CVizadivaWorkbookSummary : public CVizadivaDiscerning {
 public:
  struct SWorkbookSummaryRow : SDatasetSummaryRow {
    using SDatasetSummaryRow::SDatasetSummaryRow;

    float m_fYears = 0.0f;  // in years of 365.24 days
    std::int64_t m_nDataPoints = 0;  // columns x time steps
  };

  ~CVizadivaWorkbookSummary() override;

  // A row per active dataset with a current frame, in workbook order; false
  // without an active dataset. The settings are not used.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  float m_fTotalYears = 0.0f;
  std::int64_t m_nTotalDataPoints = 0;
  std::vector<SWorkbookSummaryRow> m_aRows;
};

class CVizadivaWRADatasetsSummary : public CVizadivaDiscerning {
 public:
  struct SMonitoringLocationRow : SDatasetSummaryRow {
    using SDatasetSummaryRow::SDatasetSummaryRow;

    // Heights in metres of the visible mean columns, highest first; NaN for
    // a height that does not convert to metres.
    std::vector<float> m_afSpeedHeights;
    std::vector<float> m_afDirectionHeights;
    std::vector<float> m_afTemperatureHeights;
    std::vector<float> m_afPressureHeights;
    bool m_bSameSpeedAndDirectionHeights = false;
  };

  ~CVizadivaWRADatasetsSummary() override;

  // A row per active monitoring location with a current frame; false
  // without one. The settings are not used.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  std::string m_sUTMZone;  // of the workbook's first dataset
  std::vector<SMonitoringLocationRow> m_aRows;
};

}  // namespace aeolyx_engine_lib
