/*
 * Writes chosen columns of one frame as a tab-separated table with a row per time step, dated by
 * month, day and time of day. The writer finds the frame through the first key, FindColumns
 * settles which columns take part, and TimeOfDayText forms the time. Columns, decimals and the
 * exporter's flag tables are parallel lists, so an index must mean the same column in all three.
 * The flag tables have to be built before the first value is tested.
 */
#include "engine/io/export/representative_year_export.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

// Counts data rows only, without the two lines above them: an hourly year of 8760 steps is cut to
// 1000.
constexpr std::int64_t kRepresentativeYearPreviewLines = 1000;

// The keys' columns of the first key's frame, in key order; keys of
// another dataset or revision give nothing.
std::vector<CDataColumn*> FindColumns(const CWorkbook& workbook, const std::vector<TriKey>& keys) {
  std::vector<CDataColumn*> columns;
  for (const TriKey& key : keys) {
    // The first key sets the dataset and revision for the rest. An empty list never enters the
    // loop, so front() is not called on it.
    if (key.m_sDatasetID != keys.front().m_sDatasetID || key.m_sRevisionID != keys.front().m_sRevisionID) {
      continue;
    }
    if (CDataColumn* column = workbook.GetDataColumn(key)) {
      columns.push_back(column);
    }
  }
  return columns;
}

// The time of day as finely as the grid needs: minutes, seconds or
// microseconds.
std::string TimeOfDayText(const SDateTimeFields& fields, const ITimeContext& grid) {
  const std::int64_t step = grid.GetTimeStep();
  // The start matters as much as the step: a 10-minute grid that starts at 00:00:30 needs seconds
  // in every row, though its step is whole minutes.
  const std::int64_t phase = grid.GetReferenceDate().GetTicks() / kTicksPerMicrosecond;
  char text[32];
  if (step % kMicrosecondsPerMinute == 0 && phase % kMicrosecondsPerMinute == 0) {
    std::snprintf(text, sizeof(text), "%02d:%02d", fields.tm_hour, fields.tm_min);
  } else if (step % kMicrosecondsPerSecond == 0 && phase % kMicrosecondsPerSecond == 0) {
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", fields.tm_hour, fields.tm_min, fields.tm_sec);
  } else {
    // Nanoseconds are cut to microseconds, so 250000000 is written as 250000.
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d.%06lld", fields.tm_hour, fields.tm_min, fields.tm_sec,
                  static_cast<long long>(fields.m_iNanoseconds / 1000));
  }
  return text;
}

// Returns false before writing anything if no column is chosen or the first key leads to no frame.
// A later key that finds no column just drops out of the table.
bool WriteRepresentativeYear(CWorkbookExporter& exporter, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  if (!settings.m_oakColumnsToExport || settings.m_oakColumnsToExport->empty()) {
    return false;
  }
  const CDataColumn* first = exporter.GetWorkbook().GetDataColumn(settings.m_oakColumnsToExport->front());
  const CDataFrame* frame = first == nullptr ? nullptr : first->GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> columns = FindColumns(exporter.GetWorkbook(), *settings.m_oakColumnsToExport);
  std::vector<std::int32_t> decimals;
  std::ostream& file = exporter.GetFile();
  // Even an empty error text leaves its own line, so the heading does not move up to the first
  // line.
  file << exporter.GetErrorText() << "\nMonth\tDay\tTime";
  for (const CDataColumn* column : columns) {
    decimals.push_back(CDataColumnSpy(column).GetDisplayDecimalPlaces());
    const std::string units = column->GetUnitsText();
    // A column without units keeps its bare label, with no empty parentheses.
    file << '\t' << column->GetLabel(false) << (units.empty() ? "" : " (" + units + ")");
  }
  file << '\n';

  const CDateRange period = exporter.GetExportDateRange();
  // The period is used only if both its ends are valid; otherwise the table covers the whole
  // frame.
  const CSmartSegment rows = period.GetStart().IsValid() && period.GetEnd().IsValid()
                                 ? frame->GetSmartSegment(period)
                                 : CSmartSegment(*frame);
  const std::int64_t count = preview ? std::min(rows.GetNumberOfTimeSteps(), kRepresentativeYearPreviewLines) : rows.GetNumberOfTimeSteps();
  const std::int64_t stepTicks = rows.GetTimeStep() * kTicksPerMicrosecond;
  // Which steps of each column the export's flag selection lets through.
  exporter.BuildColumnTables(columns, rows);
  const std::vector<CWorkbookExporter::SColumnTables>& passing = exporter.GetColumnTables();
  for (std::int64_t row = 0; row < count; ++row) {
    // Each time is worked out from the segment's start, not the frame's, as a chosen period may
    // begin later.
    const std::int64_t ticks = rows.GetReferenceDate().GetTicks() + row * stepTicks;
    const SDateTimeFields day = date_time_functions::TicksToCalendarFieldsRounded(ticks);
    char date[16];
    std::snprintf(date, sizeof(date), "%02d\t%02d\t", day.tm_mon + 1, day.tm_mday);
    // The precision comes from the whole frame, so it does not change with the chosen period.
    file << date << TimeOfDayText(date_time_functions::TicksToCalendarFields(ticks), *frame);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // Plain fixed notation, never grouped: the table is read as
      // tab-separated numbers. A missing value, and a value the selection
      // leaves out, is the export's missing-data text.
      const float value = columns[c]->GetValue(rows, row);
      // The row counts from the start of the segment, the same segment the flag tables were built
      // on.
      file << '\t'
           << (value != MissingValue && exporter.IsValueExported(passing[c], static_cast<std::size_t>(row))
                   ? utilities::FormatFixed(value, decimals[c])
                   : settings.m_sMissingDataIndicator);
    }
    file << '\n';
  }
  return true;
}

}  // namespace

void RegisterRepresentativeYearExport() {
  // Static, because the registry is given a pointer to it that must stay valid after this function
  // returns.
  static const SExportWriter writer{&WriteRepresentativeYear, false};
  RegisterExportWriter(EExportKind::REPRESENTATIVE_YEAR, "REPRESENTATIVE_YEAR", &writer);
}

}  // namespace aeolyx_engine_lib
