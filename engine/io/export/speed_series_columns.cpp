/*
 * Finds the speed, direction and deviation columns of an export and marks the steps at which each
 * has a value that passes the filter. ReadSpeedSeries works in a fixed order: the columns, the
 * period of the speed's frame, the records cut from that period, and last the masks, which are
 * sized by the records. All three masks have that one length, so an index means the same step in
 * each. The filter, offset and unit helpers stand apart from that path.
 */
#include "engine/io/export/speed_series_columns.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

CDateRange GetExportPeriodOfFrame(const CWorkbookExporter& exporter, const CDataFrame& frame) {
  // A file of one dataset: the period of record of the selected or exported
  // datasets would put another dataset's dates in its header.
  const CDateRange period = exporter.GetFrameDateRange(frame);
  // A period with just one valid end is replaced as a whole, so an end of the export is never
  // paired with one of the frame.
  return period.GetStart().IsValid() && period.GetEnd().IsValid() ? period : frame.GetDateRange();
}

CFilterCriteria MakeFrameExportFilter(const CWorkbookExporter& exporter, const CDataFrame& frame) {
  CFilterCriteria filter(exporter.GetFlagFilter());
  // The reset comes first, since it would otherwise undo the mode and range set below.
  filter.GetTimeCriterionForChange().Reset();
  filter.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode =
      CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  filter.GetTimeCriterionForChange().m_dateRangeFilter.SetDateRange(exporter.GetFrameDateRange(frame));
  filter.SetTimeContext(frame);
  return filter;
}

std::int64_t GetStepOffsetInFrame(const CSmartSegment& rows, const CDataFrame& frame) {
  const std::int64_t stepTicks = rows.GetTimeStep() * kTicksPerMicrosecond;
  // With steps of 10 minutes, rows that start one hour into the frame give 6. The test on the step
  // also keeps the division from meeting a zero.
  return stepTicks > 0 ? date_time_functions::GetDifference(rows.GetStart(), frame.GetStart()) / stepTicks : 0;
}

std::vector<bool> GetValidSteps(const CWorkbookExporter& exporter, const CDataColumn* column, const TriKey& key,
                                const CFilterCriteria& filter, const CSmartSegment& records) {
  std::vector<bool> valid;
  if (column != nullptr) {
    valid = GetFilteredSegmentChainForKeys(exporter.GetWorkbook(), {key}, filter, exporter.GetReceiver())
                .GetTimeStepMask(records);
  }
  // This gives an empty or short mask its full length, so callers can index it by any step of the
  // records.
  valid.resize(static_cast<std::size_t>(records.GetNumberOfTimeSteps()), false);
  return valid;
}

TriKey GetSiblingKey(const TriKey& key, const CDataColumn* column) {
  // A null column gives a key with an empty column ID. ReadSpeedSeries builds such a key for a
  // missing deviation, and GetValidSteps then leaves it unused.
  return TriKey(key.m_sDatasetID, key.m_sRevisionID, column != nullptr ? column->GetID() : std::string());
}

float ToMetresPerSecond(float value, const CDataColumn& column) {
  const std::int32_t units = column.GetUnits().m_iUnits;
  return units == 0 ? value : utilities::ConvertUnitsOfValue(value, units, ToCode(EUnit::METRES_PER_SECOND));
}

bool ReadSpeedSeries(CWorkbookExporter& exporter, SSpeedSeries& series) {
  const SFileExportSettings& settings = exporter.GetSettings();
  series.m_pSpeed = exporter.GetWorkbook().GetDataColumn(settings.m_kSpdColumn);
  series.m_pDirection = exporter.GetWorkbook().GetDataColumn(settings.m_kDirColumn);
  // A missing deviation is no error and is not tested here. On failure the column pointers may
  // already be set while the period, records and masks are not.
  if (series.m_pSpeed == nullptr || series.m_pDirection == nullptr || series.m_pSpeed->GetDataFrame() == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  const CDataFrame& frame = *series.m_pSpeed->GetDataFrame();
  series.m_pDeviation = series.m_pSpeed->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD));
  series.m_period = GetExportPeriodOfFrame(exporter, frame);
  series.m_records = frame.GetSmartSegment(series.m_period);
  // The period acts through the records alone.
  const CFilterCriteria filter(exporter.GetFlagFilter());
  series.m_abSpeed = GetValidSteps(exporter, series.m_pSpeed, settings.m_kSpdColumn, filter, series.m_records);
  series.m_abDirection =
      GetValidSteps(exporter, series.m_pDirection, settings.m_kDirColumn, filter, series.m_records);
  series.m_abDeviation = GetValidSteps(exporter, series.m_pDeviation,
                                       GetSiblingKey(settings.m_kSpdColumn, series.m_pDeviation), filter,
                                       series.m_records);
  return true;
}

}  // namespace aeolyx_engine_lib
