// The Meteodyn time series: a first line naming the columns ("VD", or
// "VDSIGMA" with the speed's standard deviation), then one fixed-width line
// per complete step: speed (m/s, as Meteodyn reads it), direction, the
// deviation when there is one, time and date, each right-aligned in its
// field. Numbers are never grouped.

#include <algorithm>
#include <cstdio>
#include <iomanip>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/meteodyn_export.h"
#include "engine/io/export/speed_series_columns.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kMeteodynPreviewLines = 1000;

bool WriteMeteodynFile(CWorkbookExporter& exporter, bool preview) {
  SSpeedSeries series;
  if (!ReadSpeedSeries(exporter, series)) {
    return false;
  }
  const CDataColumn* speed = series.m_pSpeed;
  const CDataColumn* direction = series.m_pDirection;
  const CDataColumn* deviation = series.m_pDeviation;
  const CSmartSegment& records = series.m_records;
  const auto isComplete = [&series, deviation](std::size_t row) {
    return series.m_abSpeed[row] && series.m_abDirection[row] && (deviation == nullptr || series.m_abDeviation[row]);
  };
  std::size_t first = 0;
  const auto steps = static_cast<std::size_t>(std::max<std::int64_t>(records.GetNumberOfTimeSteps(), 0));
  while (first < steps && !isComplete(first)) {
    ++first;
  }
  // A file of the heading alone holds no record to model from.
  if (first == steps) {
    exporter.ReportError("ERROR_EXPORT_NO_COMPLETE_TIME_STEP", speed->GetLabel(true), 3);
    return false;
  }
  std::ostream& file = exporter.GetFile();
  file << (deviation != nullptr ? "VDSIGMA\n" : "VD\n");
  std::size_t written = 0;
  const std::int64_t stepTicks = records.GetTimeStep() * kTicksPerMicrosecond;
  for (std::size_t row = first; row < steps; ++row) {
    if (!isComplete(row)) {
      continue;
    }
    const auto i = static_cast<std::int64_t>(row);
    const SDateTimeFields time =
        date_time_functions::TicksToCalendarFieldsRounded(records.GetStart().GetTicks() + i * stepTicks);
    // Room for any value of the fields, so that no text is ever cut.
    char date[36];
    char clock[36];
    std::snprintf(date, sizeof(date), "%02d-%02d-%04d", time.tm_mday, time.tm_mon + 1, time.tm_year + 1900);
    std::snprintf(clock, sizeof(clock), "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    file << std::setw(13) << utilities::FormatFixed(ToMetresPerSecond(speed->GetValue(records, i), *speed), 2)
         << std::setw(11) << utilities::FormatFixed(direction->GetValue(records, i), 0);
    if (deviation != nullptr) {
      file << std::setw(16)
           << utilities::FormatFixed(ToMetresPerSecond(deviation->GetValue(records, i), *deviation), 2);
    }
    file << std::setw(12) << clock << std::setw(12) << date << '\n';
    if (preview && ++written == kMeteodynPreviewLines) {
      break;
    }
  }
  return true;
}

}  // namespace

void RegisterMeteodynExport() {
  static const SExportWriter writer{&WriteMeteodynFile, false};
  RegisterExportWriter(EExportKind::METEODYN_TIMSIGMA, "METEODYN_TIMSIGMA", &writer);
}

}  // namespace aeolyx_engine_lib
