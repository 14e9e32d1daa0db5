// The WRA CSV export: the mean wind-speed, direction and temperature columns
// of one dataset in whole days, each value followed by its standard
// deviation (when the column has one) and a quality code from its flags.

#include "engine/io/export/wra_export.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <ostream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/export/column_reader.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Limits the data rows of a preview; the header line comes on top of it.
constexpr std::int64_t kWraPreviewRows = 1002;
constexpr std::int32_t kMissingDataCode = -999;
// The quality table gives the same number to flags matching "filler", so -996 in the file does not
// by itself prove that a row lies outside the data.
constexpr std::int32_t kOutsideDataCode = -996;


// The number in fixed notation with the decimals (six for -1), at least
// decimals + 2 characters wide, in the system's number format without
// grouping.
std::string FormatNumber(float value, std::int32_t decimals, char point) {
  const int places = decimals < 0 ? 6 : decimals;
  char buffer[64];
  // The 64 characters are enough for any float with six decimals: the largest has 39 digits, which
  // makes 47 characters with sign, point and decimals. If a larger number of decimals does not
  // fit, the text is left empty and the padding below turns it into blanks.
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed, places);
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  // std::to_chars ignores locales and always writes '.', so the system's decimal point has to be
  // put in afterwards.
  std::replace(text.begin(), text.end(), '.', point);
  const std::size_t width = places > 0 ? static_cast<std::size_t>(places) + 2 : 1;
  if (text.size() < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

SDateTime MidnightAtOrBefore(const SDateTime& value) {
  return date_time_functions::FloorToTimeStep(value, kMicrosecondsPerDay);
}

// Whole days around the data, narrowed to the specified range's days when
// that lies inside the data.
CDateRange GetWRAPeriod(const CDataFrame& frame, const SFileExportSettings& settings) {
  // Each end of the specified range is tested by itself and must lie strictly inside the data;
  // otherwise that side keeps its whole-day limit. Data from 1 January 06:00 to 10 March 14:00
  // gives 1 January 00:00 to 11 March 00:00, and a specified start of 3 February 08:00 moves only
  // the start, to 3 February 00:00.
  const SDateTime dataStart = frame.GetStart();
  const SDateTime dataEnd = frame.GetEnd();
  const CDateRange days = CDateRange::WholeDays(frame);
  SDateTime start = days.GetStart();
  SDateTime end = days.GetEnd();
  if (settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE) {
    const CDateRange& specified = settings.m_drSpecifiedDateRange;
    using date_time_functions::IsBefore;
    if (specified.GetStart().IsValid() && IsBefore(dataStart, specified.GetStart()) &&
        IsBefore(specified.GetStart(), dataEnd)) {
      SDateTime first = specified.GetStart();
      // Converted before rounding down, so that the midnight is one of the data's time zone and
      // not of the zone the range was given in.
      date_time_functions::ConvertToTimeZoneOf(first, dataStart);
      start = MidnightAtOrBefore(first);
    }
    if (specified.GetEnd().IsValid() && IsBefore(dataStart, specified.GetEnd()) &&
        IsBefore(specified.GetEnd(), dataEnd)) {
      // The end is exclusive, so one tick is taken off before the day is found. An end of 20
      // February 00:00 falls back into the 19th and stays 20 February 00:00, while 20 February
      // 00:10 becomes 21 February 00:00. Without the step back, an end at midnight would add a
      // whole day.
      SDateTime last = date_time_functions::AddTicks(specified.GetEnd(), -1);
      date_time_functions::ConvertToTimeZoneOf(last, dataStart);
      end = date_time_functions::AddTicks(MidnightAtOrBefore(last), kTicksPerDay);
    }
  }
  return CDateRange(start, end);
}

// What the row loop needs for one exported column. m_pSD is null when the column has no linked
// standard deviation, and then both the header and the rows leave out that field.
struct SWRAColumn {
  const CDataColumn* m_pColumn = nullptr;
  const CDataColumn* m_pSD = nullptr;
  std::int32_t m_iDecimals = -1;
  // The first quality-table entry each flag mask of the column matches.
  std::vector<std::size_t> m_anFirstEntryOfMask;
};

const CDataColumn* FindSD(const CDataColumn& column) {
  return column.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD));
}

bool WriteWRA(CWorkbookExporter& exporter, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  // Only the first dataset ID is used; further ones are ignored.
  const CDataset* dataset =
      settings.m_asDatasetIDs.empty() ? nullptr : exporter.GetWorkbook().GetDataset(settings.m_asDatasetIDs.front());
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  std::vector<SWRAColumn> columns;
  const std::vector<CDataColumn*> plain = FindWRAExportColumns(frame, settings);
  for (CDataColumn* column : plain) {
    columns.push_back({column, FindSD(*column), column->GetPreferredUnits(), {}});
  }
  // Checked before the header is written, so that this failure adds nothing to the file. The
  // positive time step is also needed for the grid of rows below.
  if (columns.empty() || frame.GetTimeStep() <= 0) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  const char delimiter = settings.m_cDelimiter;
  std::ostream& file = exporter.GetFile();
  // The header fixes the number of fields per row: value, SD if linked, and flag code for each
  // column. A column "Speed" with a spread gives "Speed", "Speed SD" and "Speed Flag". Both
  // branches of the row loop must write the same fields in the same order.
  std::string line = "Timestamp";
  for (const SWRAColumn& column : columns) {
    const std::string label = column.m_pColumn->GetLabel(false);
    line += delimiter + label;
    if (column.m_pSD != nullptr) {
      line += delimiter + label + " SD";
    }
    line += delimiter + label + " Flag";
  }
  line += '\n';
  file << line;

  const CDateRange period = GetWRAPeriod(frame, settings);
  // The rows follow the frame's own time step; the export time step of the settings is not read
  // here.
  const CSmartSegment rows(period, frame.GetTimeStep());
  // Must come before GetColumnTables is read. Passing `plain`, which has the order of `columns`,
  // lets one index c serve both the tables and the columns.
  exporter.BuildColumnTables(plain, rows);
  CFlagQualityCodeTable table(GetWRAQualityCodeEntries());
  // The positions that `table` returns are looked up in this second list, so both must come from
  // the same function and keep the same order.
  const std::vector<CFlagQualityCodeTable::SEntry> entries = GetWRAQualityCodeEntries();
  std::vector<CColumnReader> values;
  std::vector<CColumnReader> spreads;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (const CWorkbookExporter::SFlagMask& mask : exporter.GetColumnTables()[c].m_aFlagMasks) {
      // The patterns are matched once per flag mask here, so the row loop only compares positions.
      // A flag that matches nothing gets the number of entries, which the loop reads as "no
      // entry".
      columns[c].m_anFirstEntryOfMask.push_back(table.GetFirstEntryMatching(mask.m_idFlag));
    }
    values.emplace_back(*columns[c].m_pColumn, rows);
    // A column without a spread gets a reader of its own values as a placeholder, to keep the
    // index aligned; the rows read it only when m_pSD is set.
    spreads.emplace_back(columns[c].m_pSD != nullptr ? *columns[c].m_pSD : *columns[c].m_pColumn, rows);
  }
  const char point = std::use_facet<std::numpunct<char>>(utilities::ExportLocaleSystem()).decimal_point();
  // Rows whose stamp lies before the data's start or at or after its end
  // are outside the data.
  const std::int64_t rowStart = rows.GetStart().GetTicks();
  const std::int64_t rowStep = rows.GetTimeStep() * kTicksPerMicrosecond;
  const std::int64_t dataStart = frame.GetStart().GetTicks();
  const std::int64_t dataEnd = frame.GetEnd().GetTicks();
  const std::int32_t timeStyle = date_time_functions::GetTimeStampPrecision(frame);
  std::int64_t count = rows.GetNumberOfTimeSteps();
  if (preview) {
    count = std::min(count, kWraPreviewRows);
  }
  const auto code = [](std::int32_t value) { return std::to_string(value); };
  for (std::int64_t i = 0; i < count; ++i) {
    line = date_time_functions::FormatDateTime(date_time_functions::GetTimeStamp(rows, i, 1), 1, timeStyle, ' ',
                                               false, false);
    const auto row = static_cast<std::size_t>(i);
    const std::int64_t stamp = rowStart + i * rowStep;
    // With data starting at 06:00 in ten-minute steps, the 36 rows from 00:00 to 05:50 of the
    // first day are outside.
    const bool outside = stamp < dataStart || stamp >= dataEnd;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const SWRAColumn& column = columns[c];
      line += delimiter;
      if (outside) {
        // Rows outside the data carry zeros, not the missing-data indicator; with two decimals a
        // column with a spread gets 0.00, 0.00 and -996.
        line += FormatNumber(0.0f, column.m_iDecimals, point);
        if (column.m_pSD != nullptr) {
          line += delimiter + FormatNumber(0.0f, column.m_iDecimals, point);
        }
        line += delimiter + code(kOutsideDataCode);
        continue;
      }
      // The first entry the flags set at the step match; none: no flag.
      bool flagged = false;
      std::size_t first = entries.size();
      const std::vector<CWorkbookExporter::SFlagMask>& masks = exporter.GetColumnTables()[c].m_aFlagMasks;
      for (std::size_t f = 0; f < masks.size(); ++f) {
        if (row < masks[f].m_abSteps.size() && masks[f].m_abSteps[row]) {
          flagged = true;
          // The position in the table decides, not the size of the code: "Icing" (position 3) and
          // "Tower shading" (position 5) on the same step give -991, not -993.
          first = std::min(first, column.m_anFirstEntryOfMask[f]);
        }
      }
      const float value = values[c][i];
      const bool missing = value == MissingValue;
      // A missing value is never written as a number and always has the
      // missing-data code, flagged or not.
      const std::int32_t flagCode =
          missing ? kMissingDataCode : (first < entries.size() ? entries[first].m_iCode : -1);
      // A flagged value is still written as a number; the flag shows only in the quality code.
      line += missing ? settings.m_sMissingDataIndicator : FormatNumber(value, column.m_iDecimals, point);
      // An unflagged value gets 0, a flagged one the code of its entry, or -1 when no pattern
      // matches.
      std::int32_t quality = flagged || missing ? flagCode : 0;
      if (column.m_pSD != nullptr) {
        const float sd = spreads[c][i];
        line += delimiter;
        if (sd != MissingValue) {
          line += FormatNumber(sd, column.m_iDecimals, point);
        } else {
          float substitute = 0.0f;
          // A missing spread overrides the code found so far: a value flagged as icing goes from
          // -991 to -999 although the value itself is written.
          quality = kMissingDataCode;
          // Code 0 on a flagged step comes only from the "synthesized" entry, and a missing value
          // cannot get here because its code is -999.
          if (flagged && flagCode == 0) {
            // Synthesized data without a spread of its own.
            const EMeasurementType type = column.m_pColumn->GetMeasurementType();
            substitute = type == EMeasurementType::WD ? 1.0f : type == EMeasurementType::TMP ? 0.1f : 0.0f;
            quality = 0;
          }
          line += FormatNumber(substitute, column.m_iDecimals, point);
        }
      }
      line += delimiter + code(quality);
    }
    line += '\n';
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
  return true;
}

}  // namespace

std::vector<CFlagQualityCodeTable::SEntry> GetWRAQualityCodeEntries() {
  // The order is the priority. "synthesized" stands last, so its 0 applies only when no other
  // pattern matches a flag of the step; together with an icing flag the code is -991.
  return {{"missing", -999},     {"tower.*maint", -998}, {"sensor.*fail", -997}, {"(icing|ice)", -991},
          {"unknown", -990},     {"tower.*shad", -993},  {"filler", -996},       {"synthesized", 0}};
}

std::vector<CDataColumn*> FindWRAExportColumns(const CDataFrame& frame, const SFileExportSettings& settings) {
  std::vector<CDataColumn*> columns;
  // The order of the types sets the order of the columns in the file.
  for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::WD, EMeasurementType::TMP}) {
    const CColumnExpression expression(std::string(), STypeSubtypeKey{ToCode(type), ToCode(EMeasurementSubtype::MEAN)},
                                       EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY, EColumnSortOrder::NONE);
    for (CDataColumn* column : frame.FindColumns(expression)) {
      // With the setting off, columns without a linked spread are dropped, and a dataset left with
      // none makes the writer fail.
      if (settings.m_bExportWRAColumnsWithoutSD || FindSD(*column) != nullptr) {
        columns.push_back(column);
      }
    }
  }
  return columns;
}

void RegisterWRAExport() {
  // The false lets the exporter open the text file that WriteWRA gets from GetFile. The true has a
  // specified range checked against whole days, in line with GetWRAPeriod.
  static const SExportWriter writer{&WriteWRA, false, true};
  RegisterExportWriter(EExportKind::WRA, "WRA", &writer);
}

}  // namespace aeolyx_engine_lib
