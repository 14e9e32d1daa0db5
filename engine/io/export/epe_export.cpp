// The EPE met-mast file in its three layouts: a header in ISO-8859-1 that
// names the station, its period and each channel in Portuguese, a line of
// channel numbers, then one line per step with date, time, the interval
// error code (AMA layouts) and the values with a decimal comma. The layout
// holds one station, so the exported columns must all come from one
// dataset: another dataset's column would get a channel line but no field.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/latin1_text.h"
#include "engine/io/export/epe_channels.h"
#include "engine/io/export/epe_export.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/speed_series_columns.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Limits just the data lines of a preview; the header, with its end date, still describes the
// whole period.
constexpr std::int64_t kEpePreviewLines = 1000;
// Takes the place of a header date when the period has no such step.
constexpr char kInvalidDateTime[] = "<invalid date/time>";

// What differs between the AMA and the certification layouts.
struct SLayout {
  bool m_bAMA = false;
  bool m_bColon = false;  // after channel numbers, the 2021 certification layout only
  std::string m_sDescriptionSeparator;
  std::string m_sDataSeparator;
  std::string m_sPrefix;
  std::string m_sMissing;
  // A channel number, not an index: 1 and 2 are date and time, and the AMA layouts use 3 for the
  // error code, so values start at CH04 or C03.
  std::size_t m_nFirstDataChannel = 0;
};

// EEPEFormat::NA falls into the certification branches: no colon, "|" between data fields and "NA"
// for a missing value.
SLayout GetLayout(const SFileExportSettings& settings) {
  SLayout layout;
  layout.m_bAMA = IsAMAFamily(settings.m_eEPEFormat);
  layout.m_bColon = settings.m_eEPEFormat == EEPEFormat::CERTIFICATION_2021;
  // The delimiter of the settings separates just the header descriptions of the certification
  // layouts; data lines take the fixed separator chosen below.
  layout.m_sDescriptionSeparator = layout.m_bAMA ? " " : std::string(1, settings.m_cDelimiter);
  layout.m_sDataSeparator = settings.m_eEPEFormat == EEPEFormat::CERTIFICATION_2021 ? "\t" : "|";
  layout.m_sPrefix = layout.m_bAMA ? "CH" : "C";
  layout.m_sMissing = layout.m_bAMA ? "-" : "NA";
  layout.m_nFirstDataChannel = layout.m_bAMA ? 4 : 3;
  return layout;
}

// Computes each step from the start instead of adding up, so no rounding error accumulates over a
// long period. The time step is in microseconds and is scaled to ticks first.
SDateTimeFields FieldsOfStep(const CSmartSegment& rows, std::int64_t step) {
  return date_time_functions::TicksToCalendarFieldsRounded(rows.GetStart().GetTicks() +
                                                           step * rows.GetTimeStep() * kTicksPerMicrosecond);
}

std::string HeaderDateTime(const CSmartSegment& rows, std::int64_t step, bool ama) {
  // A period without steps fails here for both header dates: step 0 is not below the count 0, and
  // the last step is -1.
  if (!rows.GetStart().IsValid() || step < 0 || step >= rows.GetNumberOfTimeSteps()) {
    return kInvalidDateTime;
  }
  const SDateTimeFields t = FieldsOfStep(rows, step);
  char text[72];  // room for any value of the fields, so that no text is ever cut
  // The fields count years from 1900 and months from 0, so March 2021 is held as 121 and 2. The
  // certification format has no place for the seconds; printf ignores the surplus argument.
  std::snprintf(text, sizeof(text), ama ? "%04d%02d%02d%02d%02d%02d" : "%04d-%02d-%02d %02d:%02d",
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

// Pads the number to at least two digits: 4 gives "CH04" or "C04", and 100 would simply take
// three.
std::string ChannelName(const SLayout& layout, std::size_t number) {
  char text[24];
  std::snprintf(text, sizeof(text), "%02zu", number);
  return layout.m_sPrefix + text;
}

// The header as UTF-8 text, turned into ISO-8859-1 by the caller.
std::string MakeHeader(const SFileExportSettings& settings, const SLayout& layout, const std::string& titleLine,
                       const std::string& stationID, const CSmartSegment& rows,
                       const std::vector<SEPEChannel>& channels) {
  const std::string& d = layout.m_sDescriptionSeparator;
  const std::string colon = layout.m_bColon ? ":" : "";
  std::ostringstream header;
  // The title line is written even when the text is empty, so the station is on the second line in
  // this layout.
  if (settings.m_eEPEFormat == EEPEFormat::CERTIFICATION_2021) {
    header << titleLine << '\n';
  }
  header << (layout.m_bAMA ? "Estação" : "Torre:") << d << stationID << '\n';
  header << (layout.m_bAMA ? "Início" : "Data de início:") << d << HeaderDateTime(rows, 0, layout.m_bAMA) << '\n';
  // The end is the start of the last step, not the end of its interval: three ten-minute steps
  // from 00:00 give 00:20.
  header << (layout.m_bAMA ? "Fim" : "Data de fim:") << d
         << HeaderDateTime(rows, rows.GetNumberOfTimeSteps() - 1, layout.m_bAMA) << '\n';
  // Without channels the header stops after station and period; WriteEPEFile then reports the
  // error.
  if (channels.empty()) {
    return header.str();
  }
  header << ChannelName(layout, 1) << colon << d
         << "Dia do início do intervalo (de 10 minutos) de medição [AAAAMMDD]\n";
  header << ChannelName(layout, 2) << colon << d << "Horário do início do intervalo (de 10 minutos) de medição "
         << (layout.m_bAMA ? "[hhmmss]" : "[hhmm]");
  // Heads the heights that the labels of this layout carry after a tab, so it must come before the
  // line break of channel 2.
  if (settings.m_eEPEFormat == EEPEFormat::CERTIFICATION_2021) {
    header << "\tAltura (m)";
  }
  header << '\n';
  if (layout.m_bAMA) {
    // The name is spelled out here, so it has to agree with the prefix "CH" and with the first
    // data channel 4 set in GetLayout.
    header << "CH03 Código de erro do intervalo, com \"0\" indicando medição sem erro\n";
  }
  for (std::size_t c = 0; c < channels.size(); ++c) {
    header << ChannelName(layout, layout.m_nFirstDataChannel + c) << colon << d << channels[c].m_sLabel << '\n';
  }
  const std::string& s = layout.m_sDataSeparator;
  // The separator also follows the last name, as in the data lines, so both split into the same
  // number of fields.
  header << ChannelName(layout, 1) << s << ChannelName(layout, 2) << s;
  if (layout.m_bAMA) {
    header << ChannelName(layout, 3) << s;
  }
  for (std::size_t c = 0; c < channels.size(); ++c) {
    header << ChannelName(layout, layout.m_nFirstDataChannel + c) << s;
  }
  header << '\n';
  if (layout.m_bAMA) {
    header << "dados\n";
  }
  return header.str();
}

// How a channel's values are written: converted, then zero-filled to the
// width with the decimals.
struct SChannelData {
  // Not owned. It must be set before SetNumberFormat and ConvertForChannel, which dereference it.
  const CDataColumn* m_pColumn = nullptr;
  // One entry per exported step, counted from the start of the period and not of the frame.
  std::vector<bool> m_abValid;
  // A bit position, not the value it adds: code 1 adds 2 to the error code, code 6 adds 64.
  std::int64_t m_iCode = 0;
  // The least length of the whole text, with sign, comma and decimals: at width 4 with two
  // decimals 7.5 reads "7,50", while 1234.567 is not cut and reads "1234,57".
  int m_iWidth = 4;
  int m_iDecimals = 2;
  std::optional<EUnit> m_unit;  // none: written as stored
  float m_fFactor = 1.0f;
};

// A type without a branch here keeps the defaults: two decimals, width 4, and the value as stored.
void SetNumberFormat(SChannelData& channel) {
  const CDataColumn& column = *channel.m_pColumn;
  const std::int32_t type = column.GetType();
  if (type == ToCode(EMeasurementType::PRES)) {
    // Pressure reaches hectopascals by way of kilopascals times 10: 101.325 kPa becomes 1013.25
    // and is written as "1013".
    channel.m_iWidth = 4, channel.m_iDecimals = 0, channel.m_unit = EUnit::KILOPASCALS, channel.m_fFactor = 10.0f;
  } else if (type == ToCode(EMeasurementType::TMP)) {
    channel.m_iWidth = 3, channel.m_iDecimals = 1, channel.m_unit = EUnit::DEGREES_CELSIUS;
  } else if (type == ToCode(EMeasurementType::RH)) {
    channel.m_iWidth = 3, channel.m_iDecimals = 1;
  } else if (type == ToCode(EMeasurementType::WD)) {
    // The deviation is padded to three digits and the mean is not: 12.4 reads "012", but a
    // direction of 5 reads "5".
    channel.m_iWidth = column.GetSubtype() == ToCode(EMeasurementSubtype::SD) ? 3 : 1, channel.m_iDecimals = 0;
  } else if (type == ToCode(EMeasurementType::HWS)) {
    channel.m_unit = EUnit::METRES_PER_SECOND;
  }
}

// A value in the channel's unit, converted from the column's own (a column
// without a unit is taken to be in it).
float ConvertForChannel(float value, const SChannelData& channel) {
  const std::int32_t from = channel.m_pColumn->GetUnits().m_iUnits;
  // Unit code 0 skips the conversion but not the factor below, so a pressure of 95 without a unit
  // still becomes 950.
  if (channel.m_unit.has_value() && from != 0) {
    value = utilities::ConvertUnitsOfValue(value, from, ToCode(*channel.m_unit));
  }
  return value * channel.m_fFactor;
}

bool WriteEPEFile(CWorkbookExporter& exporter, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  if (!settings.m_oakColumnsToExport.has_value() || settings.m_oakColumnsToExport->empty()) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  const std::vector<TriKey>& keys = *settings.m_oakColumnsToExport;
  const TriKey& first = keys.front();
  CDataset* dataset = exporter.GetWorkbook().GetDataset(first.m_sDatasetID);
  // The revision is checked before its frame is requested; an unknown dataset and an unknown
  // revision end in the same error.
  const CDataFrame* frame =
      dataset != nullptr && dataset->HasRevision(first.m_sRevisionID) ? dataset->GetDataFrame(first.m_sRevisionID)
                                                                        : nullptr;
  if (frame == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_DATASET_OF_FIRST_COLUMN", first.m_sDatasetID, 3);
    return false;
  }
  // Row range, offset and values below all refer to the first key's frame, so another revision of
  // the same dataset is refused as well.
  for (const TriKey& key : keys) {
    if (key.m_sDatasetID != first.m_sDatasetID || key.m_sRevisionID != first.m_sRevisionID) {
      exporter.ReportError("ERROR_EXPORT_EPE_SEVERAL_DATASETS", key.m_sDatasetID, 3);
      return false;
    }
  }
  const SLayout layout = GetLayout(settings);
  const CEPEChannelArray channels = CollectEPEChannels(exporter.GetWorkbook(), keys, settings.m_eEPEFormat);
  const CSmartSegment rows = frame->GetSmartSegment(exporter.GetFrameDateRange(*frame));
  std::ostream& file = exporter.GetFile();
  // Only the header needs the conversion: the data lines consist of digits, signs, separators and
  // plain ASCII markers.
  file << utilities::Latin1FromUTF8(MakeHeader(settings, layout, exporter.GetErrorText(), dataset->m_sDatasetID,
                                               rows, channels.GetChannels()));
  // Possible although keys were given, for example when the selection holds just a linked
  // deviation such as "Spd80SD" without its mean.
  if (channels.GetChannels().empty()) {
    if (layout.m_bAMA) {
      file << "fimdados\n";
    }
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }

  const CFilterCriteria filter = MakeFrameExportFilter(exporter, *frame);
  std::vector<SChannelData> data;
  for (const SEPEChannel& channel : channels.GetChannels()) {
    SChannelData entry;
    entry.m_pColumn = exporter.GetWorkbook().GetDataColumn(channel.m_key);
    // Validity is found per channel, so a flagged mean can be missing while its linked deviation
    // is still written.
    entry.m_abValid = GetValidSteps(exporter, entry.m_pColumn, channel.m_key, filter, rows);
    entry.m_iCode = channel.m_iCode;
    SetNumberFormat(entry);
    data.push_back(std::move(entry));
  }
  const std::string& s = layout.m_sDataSeparator;
  // The channels are columns of this frame: their values by index.
  const std::int64_t frameOffset = GetStepOffsetInFrame(rows, *frame);
  const std::int64_t count =
      preview ? std::min(rows.GetNumberOfTimeSteps(), kEpePreviewLines) : rows.GetNumberOfTimeSteps();
  std::string line;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto row = static_cast<std::size_t>(i);
    const SDateTimeFields t = FieldsOfStep(rows, i);
    // Room for any value of the fields, so that no text is ever cut.
    char date[36];
    char clock[36];
    std::snprintf(date, sizeof(date), "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    std::snprintf(clock, sizeof(clock), layout.m_bAMA ? "%02d%02d%02d" : "%02d%02d", t.tm_hour, t.tm_min, t.tm_sec);
    line = date + s + clock + s;
    if (layout.m_bAMA) {
      std::uint64_t failed = 0;  // one bit per code of a channel that fails here
      for (const SChannelData& channel : data) {
        if (!channel.m_abValid[row]) {
          // A mean and its linked statistics share one code. With OR they set the bit once, where
          // adding would turn 2 into 4 and point to another code. The code must lie in 0 to 63 for
          // the shift to be defined.
          failed |= std::uint64_t{1} << channel.m_iCode;
        }
      }
      char code[32];
      // The bits are written as a decimal number of at least three digits: codes 1 and 6 failing
      // give 2 + 64, so "066".
      std::snprintf(code, sizeof(code), "%03llu", static_cast<unsigned long long>(failed));
      line += code + s;
    }
    for (const SChannelData& channel : data) {
      if (channel.m_abValid[row]) {
        // The loop counts from the start of the period, the values from the start of the frame: a
        // period that begins one step into the frame has offset 1, and its step 0 reads value 1.
        const float value = channel.m_pColumn->GetValues()[static_cast<std::size_t>(i + frameOffset)];
        line += FormatWithDecimalComma(ConvertForChannel(value, channel), channel.m_iWidth, channel.m_iDecimals);
      } else {
        // The marker keeps the field in place, so later channels stay under their numbers.
        line += layout.m_sMissing;
      }
      line += s;
    }
    line += '\n';
    file << line;
  }
  if (layout.m_bAMA) {
    file << "fimdados\n";
  }
  return true;
}

}  // namespace

void RegisterEPEExport() {
  // Static because the registry is handed its address, which has to stay valid after this function
  // returns.
  static const SExportWriter writer{&WriteEPEFile, false};
  RegisterExportWriter(EExportKind::EPE, "EPE", &writer);
}

}  // namespace aeolyx_engine_lib
