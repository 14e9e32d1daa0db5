// The WindSim files: six labelled header lines (version, site, period,
// UTM position, coordinate system, height), then either one tab-separated
// record per step (TWS) or the frequency distribution by speed bin and
// sector (WWS). Speeds are written in m/s, as WindSim reads them, and no
// number is ever grouped.

#include <cmath>
#include <string_view>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/speed_series_columns.h"
#include "engine/io/export/windsim_exports.h"
#include "engine/io/export/windsim_wws_table.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kPreviewRecords = 1000;

// The label in a field of 19 characters, then ": ".
std::string Label(std::string_view name) {
  std::string label(name);
  label.resize(19, ' ');
  return label + ": ";
}

// Three significant digits: 80.0, 9.50, 120.
std::string HeightText(float metres) {
  const int order = utilities::GetOrderOfMagnitude(std::fabs(metres));
  return order < 2 ? utilities::FormatFixed(metres, 2 - order, static_cast<std::size_t>(4 - order))
                   : utilities::FormatFixed(metres, 0, 1);
}

// The six lines both files begin with; the period's end is exclusive.
void WriteHeader(std::ostream& file, std::string_view version, const SFileExportSettings& settings,
                 const CDateRange& period, const char* datePattern, const CDataColumn& speed) {
  const CLocation& location = speed.GetDataFrame()->GetMetadata().m_location;
  file << Label("version") << version << '\n';
  file << Label("site name") << settings.m_sAltFileName << '\n';
  file << Label("measurement period") << date_time_functions::FormatWithPattern(period.GetStart().GetTicks(), datePattern)
       << " - " << date_time_functions::FormatWithPattern(period.GetEnd().GetTicks(), datePattern) << '\n';
  file << Label("site position") << location.m_UTM.FormatEasting() << ' ' << location.m_UTM.FormatNorthing() << '\n';
  file << Label("coordinate system") << 3 << '\n';
  file << Label("measurement height") << HeightText(speed.GetHeightInMetres()) << '\n';
}

bool WriteTWSFile(CWorkbookExporter& exporter, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  SSpeedSeries series;
  if (!ReadSpeedSeries(exporter, series) || !CheckExportLocationKnown(exporter, *series.m_pSpeed->GetDataFrame())) {
    return false;
  }
  const CDataColumn* speed = series.m_pSpeed;
  const CDataColumn* direction = series.m_pDirection;
  const CDataColumn* deviation = series.m_pDeviation;
  const CSmartSegment& records = series.m_records;
  const CDateRange& period = series.m_period;

  const bool complete = settings.m_iVersion48Or49 == 0;
  const std::string missingSpeed = complete ? " " : "-1.00";
  const std::string missingDirection = complete ? " " : "-1.0";
  std::ostream& file = exporter.GetFile();
  WriteHeader(file, complete ? "48" : "49", settings, period, "%d/%m/%Y %H:%M", *speed);
  file << "\nrec nr:\tyear:\tmon:\tdate:\thour:\tmin:\tdir:\tspeed:" << (deviation != nullptr ? "\tSDspeed:" : "")
       << '\n';
  std::size_t written = 0;
  const std::int64_t stepTicks = records.GetTimeStep() * kTicksPerMicrosecond;
  for (std::int64_t i = 0; i < records.GetNumberOfTimeSteps(); ++i) {
    const auto row = static_cast<std::size_t>(i);
    const bool hasSpeed = series.m_abSpeed[row];
    const bool hasDirection = series.m_abDirection[row];
    const bool hasDeviation = series.m_abDeviation[row];
    const bool written49 = deviation != nullptr || hasSpeed || hasDirection;
    if (complete ? !(hasSpeed && hasDirection && (deviation == nullptr || hasDeviation)) : !written49) {
      continue;
    }
    const SDateTimeFields time =
        date_time_functions::TicksToCalendarFieldsRounded(records.GetStart().GetTicks() + i * stepTicks);
    char stamp[96];  // room for any value of the fields, so that no text is ever cut
    std::snprintf(stamp, sizeof(stamp), "%lld\t%04d\t%02d\t%02d\t%02d\t%02d", static_cast<long long>(i + 1),
                  time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min);
    file << stamp << '\t'
         << (hasDirection ? utilities::FormatFixed(direction->GetValue(records, i), 1, 3) : missingDirection) << '\t'
         << (hasSpeed ? utilities::FormatFixed(ToMetresPerSecond(speed->GetValue(records, i), *speed), 2, 4)
                      : missingSpeed);
    if (deviation != nullptr) {
      file << '\t'
           << (hasDeviation ? utilities::FormatFixed(ToMetresPerSecond(deviation->GetValue(records, i), *deviation), 2)
                            : missingSpeed);
    }
    file << '\n';
    if (preview && ++written == kPreviewRecords) {
      break;
    }
  }
  return true;
}

bool WriteWWSFile(CWorkbookExporter& exporter, bool /*preview: the distribution is written whole*/) {
  const SFileExportSettings& settings = exporter.GetSettings();
  const CWorkbook& workbook = exporter.GetWorkbook();
  const CDataColumn* speed = workbook.GetDataColumn(settings.m_kSpdColumn);
  if (speed == nullptr || speed->GetDataFrame() == nullptr ||
      workbook.GetDataset(settings.m_kSpdColumn.m_sDatasetID) == nullptr ||
      workbook.GetDataColumn(settings.m_kDirColumn) == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  if (!CheckExportLocationKnown(exporter, *speed->GetDataFrame())) {
    return false;
  }
  const CDateRange period = GetExportPeriodOfFrame(exporter, *speed->GetDataFrame());
  CVizadivaSettings unitSettings;
  unitSettings.m_idDataset = settings.m_kSpdColumn.m_sDatasetID;
  unitSettings.m_kValueColumn = settings.m_kSpdColumn;
  unitSettings.m_kBinColumn = settings.m_kSpdColumn;
  unitSettings.m_kWDColumn = settings.m_kDirColumn;
  unitSettings.m_iSectors = static_cast<std::uint64_t>(std::max<std::int64_t>(settings.m_nDirectionSectors, 0));
  if (settings.m_fWindSimWWSBinSize > 0.0f) {
    unitSettings.m_BinSettings.m_fBinWidth.SetValue(settings.m_fWindSimWWSBinSize);
  }
  unitSettings.m_FilterCriteria = CFilterCriteria(exporter.GetFlagFilter());
  unitSettings.m_FilterCriteria.GetTimeCriterionForChange().RestrictToDateRange(period);

  CVizadivaWindSimWWS table;
  table.SetCallbackReceiver(exporter.GetReceiver());
  // A distribution of no record would be frequencies of nothing, written as
  // zeros: refused like one that could not be calculated.
  if (!table.Calculate(workbook, unitSettings) || table.GetCount() == 0) {
    exporter.ReportError("ERROR_EXPORT_FREQUENCY_TABLE_NOT_CALCULATED", speed->GetLabel(true), 3);
    return false;
  }
  std::ostream& file = exporter.GetFile();
  WriteHeader(file, "43", settings, period, "%m/%d/%Y %H:%M", *speed);
  file << Label("number of sectors") << table.GetSectors() << '\n';
  file << Label("number of bins") << table.GetBins() << '\n';
  file << Label("total records") << table.GetCount() << "\n\n";
  constexpr const char* separator = "   ";
  file << separator;
  for (std::uint64_t k = 1; k <= table.GetSectors(); ++k) {
    file << separator << k;
  }
  file << '\n' << separator;
  for (std::size_t k = 0; k < table.GetSectors(); ++k) {
    file << separator << utilities::FormatFixed(table.GetSectorFrequency(k), 6, 8);
  }
  file << '\n';
  for (std::size_t b = 0; b < table.GetBins(); ++b) {
    file << b + 1 << separator << table.GetBinLowerEdgeText(b) << " - " << table.GetBinUpperEdgeText(b);
    for (std::size_t k = 0; k < table.GetSectors(); ++k) {
      file << separator << utilities::FormatFixed(table.GetFrequency(b, k), 6, 8);
    }
    file << '\n';
  }
  return true;
}

}  // namespace

void RegisterWindSimExports() {
  static const SExportWriter tws{&WriteTWSFile, false};
  static const SExportWriter wws{&WriteWWSFile, false};
  RegisterExportWriter(EExportKind::WINDSIM_TWS, "WINDSIM_TWS", &tws);
  RegisterExportWriter(EExportKind::WINDSIM_WWS, "WINDSIM_WWS", &wws);
}

}  // namespace aeolyx_engine_lib
