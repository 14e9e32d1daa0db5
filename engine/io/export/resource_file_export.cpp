// The program's own resource file: an identification header, the site
// notes, a metadata block per channel (every mean column of the frame),
// then one line per step of the whole frame with each channel's mean and
// its linked deviation, maximum and minimum. A value at a step the export's
// flag selection leaves out is replaced by the code the description of the
// step's first flag declares ("Code: 17 icing"), or by the missing-data
// indicator.

#include <algorithm>
#include <locale>
#include <map>
#include <regex>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/channel_metadata_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/resource_file_export.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kResourceFilePreviewLines = 1002;

const char* GetSubtypeWord(std::int32_t subtype) {
  static const char* const words[] = {"unknown", "average", "std_dev", "Min", "Max"};
  return subtype >= 0 && subtype <= 4 ? words[subtype] : words[0];
}

// One field of the table: a channel's mean or one of its statistics.
struct SOutputColumn {
  std::uint64_t m_nChannel = 0;
  const CDataColumn* m_pColumn = nullptr;
  std::int32_t m_iDecimals = 0;
};

// The user's decimals for the column's kind of value; -1 for none.
std::int32_t GetPreferredDecimals(const CDataColumn& column) {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  switch (static_cast<EMeasurementType>(column.GetType())) {
    case EMeasurementType::HWS:
      return column.GetSubtype() == ToCode(EMeasurementSubtype::MAX) ? preferences.GetDecimalsHWSMax()
                                                                      : preferences.GetDecimalsHWS();
    case EMeasurementType::VWS: return preferences.GetDecimalsVWS();
    case EMeasurementType::WD: return preferences.GetDecimalsWindDirection();
    case EMeasurementType::TMP: return preferences.GetDecimalsTemperature();
    case EMeasurementType::PRES: return preferences.GetDecimalsAirPressure();
    case EMeasurementType::RH: return preferences.GetDecimalsRH();
    case EMeasurementType::TI: return preferences.GetDecimalsTI();
    case EMeasurementType::AIR_DENSITY:
    case EMeasurementType::EWAD: return preferences.GetDecimalsAirDensity();
    case EMeasurementType::GHI:
    case EMeasurementType::DHI:
    case EMeasurementType::DNI: return preferences.GetDecimalsSolarRadiation();
    default: return -1;
  }
}

// Four significant digits of the larger of the extremes, or the user's
// decimals for the kind of value when those are more.
std::int32_t GetResourceFileDecimals(const CDataFrame& frame, const CDataColumn& column) {
  const CStatsDataColumn stats = frame.GetSpy().GetColumnStats(column.GetID(), CFilterCriteria(frame), false);
  const int order =
      std::max(utilities::GetOrderOfMagnitude(stats.m_fMin), utilities::GetOrderOfMagnitude(stats.m_fMax));
  return std::max({0, 4 - order, GetPreferredDecimals(column)});
}

// Flag ID to the code its description declares.
std::map<std::string, std::string> GetFlagCodes(const CDataFrame& frame) {
  static const std::regex pattern("^Code:[^0-9-]{0,3}([0-9-]+).*", std::regex::icase);
  std::map<std::string, std::string> codes;
  for (const CFlag& flag : frame.GetFlagManager().GetFlagList()) {
    std::smatch match;
    if (std::regex_match(flag.m_sDescription, match, pattern)) {
      codes[flag.m_sFlagID] = match[1].str();
    }
  }
  return codes;
}

void WriteHeader(std::ostream& file) {
  file << "ZK Zuderuveve Resource File\nSchema: 1\n";
  // The short date, HH:MM:SS and the offset right after the seconds.
  file << "Created on: "
       << date_time_functions::FormatDateTime(date_time_functions::ToLocalTime(SDateTime::Now()), 2, 5, ' ', true,
                                              false)
       << '\n';
  const std::string product = GetUserPreferences().GetProductName();
  if (!product.empty()) {
    const std::string version = utilities::GetVersionText();
    file << "Created by: " << product << (version.empty() ? "" : " " + version) << '\n';
  }
  file << '\n';
}

bool WriteResourceFile(CWorkbookExporter& exporter, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  std::ostream& file = exporter.GetFile();
  WriteHeader(file);
  const std::string& datasetID = settings.m_asDatasetIDs.front();
  const CDataset* dataset = exporter.GetWorkbook().GetDataset(datasetID);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_DATASET_OF_FIRST_COLUMN", datasetID, 3);
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  exporter.WriteResourceFileSiteNotes(datasetID);
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  if (columns.empty()) {
    file << "***** No columns matched the export criteria *****";
    return true;
  }
  std::vector<CDataColumn*> channels;
  std::copy_if(columns.begin(), columns.end(), std::back_inserter(channels), [](const CDataColumn* column) {
    return column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
  });
  if (channels.empty()) {
    file << "***** No channels *****";
    return true;
  }
  for (std::size_t c = 0; c < channels.size(); ++c) {
    WriteChannelMetadata(file, c + 1, *channels[c]);
  }

  const CSmartSegment steps(frame);
  std::vector<SOutputColumn> outputs;
  std::vector<CDataColumn*> written;
  for (std::size_t c = 0; c < channels.size(); ++c) {
    std::vector<CDataColumn*> fields{channels[c]};
    for (const EMeasurementSubtype subtype :
         {EMeasurementSubtype::SD, EMeasurementSubtype::MAX, EMeasurementSubtype::MIN}) {
      if (CDataColumn* linked = channels[c]->FindLinkedColumnWithSubtype(ToCode(subtype))) {
        fields.push_back(linked);
      }
    }
    for (CDataColumn* column : fields) {
      outputs.push_back({c + 1, column, GetResourceFileDecimals(frame, *column)});
      written.push_back(column);
    }
  }
  // Which steps of each field the export's flag selection lets through.
  exporter.BuildColumnTables(written, steps);
  const std::vector<CWorkbookExporter::SColumnTables>& passing = exporter.GetColumnTables();
  const char delimiter = settings.m_cDelimiter;
  file << "Timestamp";
  for (const SOutputColumn& output : outputs) {
    file << delimiter << "CH" << output.m_nChannel << '_' << GetSubtypeWord(output.m_pColumn->GetSubtype());
  }
  file << '\n';

  const std::map<std::string, std::string> codes = GetFlagCodes(frame);
  std::vector<CFlagLookup> flags;
  for (const SOutputColumn& output : outputs) {
    flags.emplace_back(output.m_pColumn->GetFlaggedSegments());
  }
  // The user's decimal separator, as the system's export locale writes it.
  const char point = std::use_facet<std::numpunct<char>>(utilities::ExportLocaleSystem()).decimal_point();
  const std::int32_t timeStyle = date_time_functions::GetTimeStampPrecision(frame);
  const std::int64_t stepTicks = frame.GetTimeStep() * kTicksPerMicrosecond;
  const std::int64_t count =
      preview ? std::min(steps.GetNumberOfTimeSteps(), kResourceFilePreviewLines) : steps.GetNumberOfTimeSteps();
  const std::string& missing = settings.m_sMissingDataIndicator;
  std::string line;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto row = static_cast<std::size_t>(i);
    line = date_time_functions::FormatDateTime(date_time_functions::AddTicks(frame.GetReferenceDate(), i * stepTicks),
                                               date_time_functions::kDateStyleISO, timeStyle, ' ', false, false);
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      const SOutputColumn& output = outputs[o];
      line += delimiter;
      const float value = output.m_pColumn->GetValues()[row];
      if (value == MissingValue) {
        line += missing;
      } else if (!exporter.IsValueExported(passing[o], row)) {
        // The code of the first of the step's flags, in ID order.
        const std::set<std::string> ids = flags[o].GetFlagsAtIndex(i);
        const auto code = ids.empty() ? codes.end() : codes.find(*ids.begin());
        line += code != codes.end() ? code->second : missing;
      } else {
        std::string text = utilities::FormatFixed(value, output.m_iDecimals);
        std::replace(text.begin(), text.end(), '.', point);
        line += text;
      }
    }
    line += '\n';
    file << line;
  }
  return true;
}

}  // namespace

void RegisterResourceFileExport() {
  static const SExportWriter writer{&WriteResourceFile, false};
  RegisterExportWriter(EExportKind::BKRO, "BKRO", &writer);
}

}  // namespace aeolyx_engine_lib
