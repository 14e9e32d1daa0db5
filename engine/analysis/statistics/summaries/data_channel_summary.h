#pragma once
// The data channels of one dataset as a logger's channel table: per
// visible measured or user-calculated column its label, height, units,
// the sensor's serial number, calibration scale and offset and boom
// orientation in effect at the end of the selected period, and its
// statistics under the filter.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/summaries/column_summary.h"
#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {

class CVizadivaDataChannelSummary : public CVizadivaUnitBase, public CVizadivaDiscerning {
 public:
  struct SDataChannelRecord : SColumnSummary {
    // Of the calibration in effect at the selection's end; 0 and empty
    // without calibration events.
    float m_fBoomOrientation = 0.0f;
    float m_fScale = 0.0f;
    float m_fOffset = 0.0f;
    std::string m_sSerialNumber;
  };

  ~CVizadivaDataChannelSummary() override;

  // The settings' dataset and filter; false, keeping the records, without
  // the dataset, its frame or a listed column. Automatic calculated
  // columns and columns that share another's calibration are not listed.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  // "  1.00000" with grouping; empty while no column has a calibration.
  std::string GetScaleText(std::size_t record) const;
  std::string GetOffsetText(std::size_t record) const;
  // " 90.0°"; empty while no column has an orientation worth showing.
  std::string GetBoomOrientationText(std::size_t record) const;

  std::vector<SDataChannelRecord> m_aChannels;
  SDateTime m_SelectionEnd;
  // Some column's calibration differs from scale 1 and offset 0.
  bool m_bHasCalibration = false;
  // Some measured column has an orientation between 0.5 and 359.5 degrees,
  // or more than one orientation period.
  bool m_bHasBoomOrientations = false;
};

}  // namespace aeolyx_engine_lib
