#pragma once
// The calibration history of a data frame's columns over a date range, as
// calibration periods: spans in which a column's calibration does not
// change. Per column, each column gets the periods of its own events; with
// common periods every column shares the boundaries of all columns' events,
// so that period i is the same span for every column (the NetCDF export's
// calibration-period dimension). As a table unit it lists the per-column
// periods of the settings' dataset over the filter's period.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaCalibrationHistory : public CVizadivaDiscerning {
 public:
  class CColumnCalibrationHistoryPeriod {
   public:
    virtual ~CColumnCalibrationHistoryPeriod() = default;
    CDateRange m_drPeriod;
    CCalibrationEvent m_event;
  };
  class CColumnCalibrationHistory {
   public:
    virtual ~CColumnCalibrationHistory() = default;
    std::string m_idColumn;
    std::string m_strLabel;  // without the frame's name
    std::vector<CColumnCalibrationHistoryPeriod> m_aPeriods;
  };

  CVizadivaCalibrationHistory() = default;
  ~CVizadivaCalibrationHistory() override;

  // The current frame of the settings' dataset over the period the filter
  // covers there, per column; false, changing nothing, without dataset or
  // frame.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool AllowsRequireValidData() const override { return false; }

  // Replaces the histories; always true. Per column: the frame's columns
  // that keep a history of their own (not a statistic of a mean column;
  // calculated ones only when asked), each with a period per event that
  // touches the range. Common periods: the frame's visible columns
  // (calculated ones only when asked), each with a period per boundary and
  // the event in effect at it (the first event before any, a default
  // calibration for a column without events).
  bool Calculate(const CDataFrame& frame, const CDateRange& range, bool commonPeriods, bool includeCalculated);

  // Common periods: the first column's period count; per column: the sum.
  std::size_t GetRowCount() const;
  std::vector<std::string> GetColumnIDs() const;
  std::vector<std::size_t> GetPeriodCounts() const;
  // The period at the row of the columns' periods laid end to end; null
  // from GetRowCount on.
  const CColumnCalibrationHistoryPeriod* GetPeriodAtRow(std::size_t row) const;
  // Null for an index past the list.
  const CColumnCalibrationHistory* GetColumnHistory(std::size_t index) const;
  const std::vector<CColumnCalibrationHistory>& GetColumnHistories() const { return m_aColumnHistories; }
  bool HasCommonPeriods() const { return m_bCommonPeriods; }

 private:
  std::vector<CColumnCalibrationHistory> m_aColumnHistories;
  bool m_bCommonPeriods = false;
};

}  // namespace aeolyx_engine_lib
