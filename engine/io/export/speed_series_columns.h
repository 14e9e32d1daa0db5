#pragma once
// What the time-series exports of one speed column share: the export
// period of its frame, which steps of the record segment each column
// passes the export's flag filter at, and speeds in m/s.

#include <vector>

#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CWorkbookExporter;
class TriKey;

// The frame's own period for the period types that follow the data, else
// the specified range; the frame's own when that is not set.
CDateRange GetExportPeriodOfFrame(const CWorkbookExporter& exporter, const CDataFrame& frame);

// The export's flag filter with the frame's export period
// (CWorkbookExporter::GetFrameDateRange) as its custom range, on the
// frame's grid.
CFilterCriteria MakeFrameExportFilter(const CWorkbookExporter& exporter, const CDataFrame& frame);

// How many steps into the frame the rows start (0 for a grid without a
// step); the rows are steps of the frame.
std::int64_t GetStepOffsetInFrame(const CSmartSegment& rows, const CDataFrame& frame);

// One flag per step of the records: the column's key passes the filter and
// holds a value there. All clear for a null column or a chain on another
// grid.
std::vector<bool> GetValidSteps(const CWorkbookExporter& exporter, const CDataColumn* column, const TriKey& key,
                                const CFilterCriteria& filter, const CSmartSegment& records);

// The key of a column of the same dataset and revision as `key`.
TriKey GetSiblingKey(const TriKey& key, const CDataColumn* column);

// A speed of the column in m/s; a column without a unit is taken to be in
// m/s.
float ToMetresPerSecond(float value, const CDataColumn& column);

// The settings' speed and direction columns with the speed's linked
// standard deviation (null when it has none), the steps of the speed's
// frame over the export period, and where each column passes the flag
// filter.
struct SSpeedSeries {
  const CDataColumn* m_pSpeed = nullptr;
  const CDataColumn* m_pDirection = nullptr;
  const CDataColumn* m_pDeviation = nullptr;
  CDateRange m_period;
  CSmartSegment m_records;
  std::vector<bool> m_abSpeed;
  std::vector<bool> m_abDirection;
  std::vector<bool> m_abDeviation;
};

// False, reporting that there is nothing to export, when the speed or the
// direction column or the speed's frame is missing.
bool ReadSpeedSeries(CWorkbookExporter& exporter, SSpeedSeries& series);

}  // namespace aeolyx_engine_lib
