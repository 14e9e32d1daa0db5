// A section's way from what the readers collected to finished numeric
// columns: text rows that look numeric are converted, the format reads the
// header, the columns are cleaned and grouped, the time stamps are fixed and
// the calibrations move into per-column sequences.


#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/import/repeated_stamps_warning.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using shared_constants::ENumberStyle;

// Sampling of text rows stops once this many cells were seen: bounded by
// the cells, not by time, so that a busy machine decides as a quiet one.
constexpr double kSampleCells = 2'000'000.0;

callbacks::CCallbackTransmitter MakeTransmitter(const SFileTimeSeriesSection::ReceiverPtr& receiver) {
  callbacks::CCallbackTransmitter transmitter;
  transmitter.SetCallbackReceiver(receiver);
  return transmitter;
}

// Whether sampled text rows are numbers (or date-times) enough to convert.
bool LooksNumeric(const std::vector<std::vector<std::string>>& rows) {
  // A table with 100 filled cells passes with at most 20 texts if it also has more than 10 numbers
  // or, on average, more than 0.8 date cells a row. Without rows all sums are 0, the strict
  // comparisons fail and the answer is false.
  double nonEmpty = 0.0;
  double numbers = 0.0;
  double texts = 0.0;
  double dateLike = 0.0;
  for (const std::vector<std::string>& row : rows) {
    double rowNumbers = 0.0;
    double words = 0.0;
    double withBlank = 0.0;
    double rowDates = 0.0;
    nonEmpty += static_cast<double>(utilities::ClassifyTexts(row, rowNumbers, words, withBlank, rowDates));
    numbers += rowNumbers;
    texts += words + withBlank;
    dateLike += rowDates;
    // Tested after a whole row, so the row that crosses the limit still counts in full.
    if (nonEmpty > kSampleCells) {
      break;
    }
  }
  const double dateCellsPerRow = rows.empty() ? 0.0 : dateLike / static_cast<double>(rows.size());
  return texts <= 0.2 * nonEmpty && (numbers > 0.1 * nonEmpty || dateCellsPerRow > 0.8);
}

using CalibrationSequence = CEventSequence<CCalibrationEvent>;

// An event with a scale of 0 (which would wipe the data out) enters with a
// scale of 1; true when it was repaired.
bool RepairScale(CCalibrationEvent& event) {
  if (event.m_fScale != 0.0f) {
    return false;
  }
  event.m_fScale = 1.0f;
  return true;
}

// Adds the event from the instant on unless the event already in effect
// there is equal to it.
void AddCalibration(CalibrationSequence& sequence, std::int64_t instant, const CCalibrationEvent& event) {
  // The event just before the first later one is in effect at the instant, even when it starts
  // exactly there. With an event of scale 1 at tick 100, the same event at 200 changes nothing,
  // while one of scale 2 is inserted at 200 or replaces the old one at 100.
  auto& events = sequence.GetEvents();
  auto after = events.upper_bound(instant);
  if (after != events.begin() && std::prev(after)->second == event) {
    return;
  }
  events.insert_or_assign(instant, event);
}

}  // namespace

// Searches the file name alone, without its folders. A matched pattern whose text cannot be parsed
// leaves the zone unset, because the plain search for UTC is tried only when the pattern does not
// match.
void DetectUtcOffsetFromFileName(CTextFileReadSettings& settings) {
  const std::string name = file_functions::GetFileNameFromPath(settings.m_sFilePath);
  auto& zone = settings.m_timeSeriesConfig.m_timeZone;
  utilities::StringList groups;
  if (utilities::RegexMatchGroups(utilities::BoundForRegex(name), std::string(kUtcOffsetPattern), true, groups) == 2) {
    if (const std::optional<std::int32_t> offset = date_time_functions::ParseTimeZoneText(groups[1])) {
      zone.Set(offset, EHowValueZidSet::DETECTED);
    }
  } else if (name.find("UTC") != std::string::npos) {
    zone.Set(0, EHowValueZidSet::DETECTED);
  }
}

// False means that the section cannot be used: text rows are left over, or a later step failed or
// was cancelled. Calibrations come last because they are dated from the time grid, which is
// settled only once ProcessSection has repaired the stamps.
bool SFileTimeSeriesSection::PrepareSection(CImportFileFormatHandler& formats, CTextFileReadSettings& settings,
                                            ENumberStyle style, const ReceiverPtr& receiver) {
  if (GetRawDataKind() == ERawDataKind::TEXT_ROWS && !GetTimeStatsToEdit().IsIrregular() &&
      LooksNumeric(m_aasDataRowTexts)) {
    ConvertTextRowsToNumbers(style);
  }
  // Conversion empties the text rows, so rows still present were not eligible or did not look
  // numeric.
  if (!m_aasDataRowTexts.empty()) {
    return false;
  }
  const callbacks::CCallbackTransmitter transmitter = MakeTransmitter(receiver);
  transmitter.ReportStatus("Preparing numeric data...");
  transmitter.FlushLog();
  if (!ProcessSection(formats, settings, receiver)) {
    return false;
  }
  ApplyCalibrationEvents(receiver);
  return true;
}

void SFileTimeSeriesSection::ConvertTextRowsToNumbers(ENumberStyle style) {
  if (GetRawDataKind() != ERawDataKind::TEXT_ROWS) {
    return;
  }
  SectionColumnMap& columns = m_columnData.m_mapColumns;
  columns.clear();
  const std::size_t width = m_nMaximumCellCount;
  const std::size_t rows = m_aasDataRowTexts.size();
  // Collected once, so that the cell loop reaches a column without searching the map.
  std::vector<std::vector<float>*> values(width);
  for (std::size_t k = 0; k < width; ++k) {
    values[k] = &columns[k].GetValuesToEdit();
    // Filling first gives all columns the same length and covers empty cells and rows shorter than
    // the width. Cells beyond the width are ignored.
    values[k]->assign(rows, MissingValue);
  }
  for (std::size_t i = 0; i < rows; ++i) {
    const std::vector<std::string>& row = m_aasDataRowTexts[i];
    for (std::size_t k = 0; k < row.size() && k < width; ++k) {
      if (!row[k].empty()) {
        (*values[k])[i] = ParseCellValue(row[k], style);
      }
    }
  }
  // A short header row adds empty texts, so entry n of m_asHeaderTexts belongs to header row n in
  // all columns.
  for (const std::vector<std::string>& header : m_aasHeaderRowTexts) {
    for (std::size_t k = 0; k < width; ++k) {
      columns[k].m_asHeaderTexts.push_back(k < header.size() ? header[k] : std::string());
    }
  }
  // Swapping with a temporary releases the memory, which clear() need not do, and leaves the
  // emptiness that PrepareSection tests.
  std::vector<std::vector<std::string>>().swap(m_aasDataRowTexts);
}

bool SFileTimeSeriesSection::ProcessSection(CImportFileFormatHandler& formats, CTextFileReadSettings& settings,
                                            const ReceiverPtr& receiver) {
  const callbacks::CCallbackTransmitter transmitter = MakeTransmitter(receiver);
  transmitter.ReportStatus("Processing numeric data...");
  transmitter.ReportStatus("Processing metadata");
  // An unknown type merely skips the header here; the second lookup below ends the preparation,
  // because grouping needs the format.
  if (IFileImportFormat* format = formats.GetFileType(settings.m_eFileType.value)) {
    format->ProcessHeader(*this, settings);
  }
  RemoveEmptyColumns();
  CleanUpColumnLabels(receiver);
  if (transmitter.IsCancelled()) {
    return false;
  }
  // Asked after the header step, so a zone that is set by then wins over the file name.
  if (!settings.m_timeSeriesConfig.m_timeZone.IsSet()) {
    DetectUtcOffsetFromFileName(settings);
  }
  if (m_columnData.m_mapColumns.empty() || transmitter.IsCancelled()) {
    return false;
  }
  DecideHeightUnits(settings);
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    if (column.m_nStatisticSubtype == 0) {
      column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
    }
  }
  transmitter.ReportStatus("Assigning columns to groups...");
  IFileImportFormat* format = formats.GetFileType(settings.m_eFileType.value);
  if (format == nullptr) {
    return false;
  }
  AssignColumnsToGroups(*format);
  if (transmitter.IsCancelled()) {
    return false;
  }
  ApplyColumnMetadata(settings);
  TranslateFamiliesToColumnNumbers();
  AssignAssociatedColumns();
  if (transmitter.IsCancelled()) {
    return false;
  }
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    // Filled in after grouping and metadata, which therefore still see 0 for an untyped column.
    if (column.m_nMeasurementType == 0) {
      column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
    }
  }
  transmitter.ReportStatus("Handling column name and time step problems...");
  MakeColumnIdsUnique();
  if (transmitter.IsCancelled()) {
    return false;
  }
  if (!HandleTimeStepProblems(settings)) {
    return false;
  }
  // Sent only once the stamps are in order, so a section that fails above gives no such warning.
  if (m_oRepeatedStamps) {
    transmitter.ReportException(MakeRepeatedStampsWarning(*m_oRepeatedStamps));
  }
  return true;
}

// Afterwards each column holds at least one event, whether it came with a sequence or a single
// event, and its sequence carries the zone of the grid's start.
void SFileTimeSeriesSection::ApplyCalibrationEvents(const ReceiverPtr& receiver) {
  const CSmartSegment grid = GetTimeGrid();
  const SDateTime& start = grid.GetReferenceDate();
  const std::optional<std::int32_t>& sectionZone = m_columnData.m_oiUTCOffsetMinutes;
  utilities::StringList repaired;
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    CalibrationSequence rebuilt;
    rebuilt.SetTimeZone(start.m_oiUTCOffsetMinutes);
    bool zeroScale = false;
    CalibrationSequence& sequence = column.m_calibrationSequence;
    if (!sequence.GetEvents().empty()) {
      // Dates written without a zone are the section's local dates.
      if (sectionZone && sequence.GetTimeZone()) {
        sequence.SetTimeZone(sectionZone);
      }
      bool first = true;
      for (auto [instant, event] : sequence.GetEvents()) {
        // RepairScale stands first because || would otherwise skip it, and leave a later zero
        // scale in place, once zeroScale is true. The event is a copy, so the source sequence is
        // not changed.
        zeroScale = RepairScale(event) || zeroScale;
        // The first event moves to the start of the data, so that the data is calibrated from
        // there on; later events keep their instants.
        AddCalibration(rebuilt, first && start.IsValid() ? start.GetTicks() : instant, event);
        first = false;
      }
    } else {
      CCalibrationEvent event = column.m_calibrationEvent;
      zeroScale = RepairScale(event);
      AddCalibration(rebuilt, start.IsValid() ? start.GetTicks() : 0, event);
      // The single event now lives in the sequence; the reset keeps it from being held twice.
      column.m_calibrationEvent = CCalibrationEvent();
    }
    sequence = std::move(rebuilt);
    if (zeroScale) {
      repaired.push_back(column.m_sColumnID);
    }
  }
  if (!repaired.empty()) {
    MakeTransmitter(receiver).ReportException(callbacks::general_exception(
        "WARNING_ENCOUNTERED_ZERO_CALIBRATION_SCALE_FACTOR", utilities::JoinStrings(repaired, ", ")));
  }
}

}  // namespace aeolyx_engine_lib
