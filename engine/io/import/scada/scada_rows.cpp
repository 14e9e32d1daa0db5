// The reader of SCADA files: one time-series section per turbine, found by
// the text of the turbine-identifier column, each with the file's header
// lines and labels and the stamps and values of its own rows.
#include <unordered_map>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::EDateTimeParserType;

constexpr std::uint64_t kProgressSteps = 100'000;
constexpr std::uint64_t kProgressIntervalMs = 1000;
// The rows must form a usable series at the first check past this many
// lines (by lines, not by time, so that a busy machine reads what a quiet
// one does).
constexpr std::uint64_t kScadaPlausibilityLines = 10'000;
constexpr std::uint64_t kLinesPerCheck = 256;

}  // namespace

bool CMemoryMappedImportFile::ReadSCADADataRows(const CTextFileReadSettings& settings, CRawDataContainer& container) {
  StartReadingPass();
  const std::int64_t idColumn = settings.m_iScadaUniqueIdColumn.value;
  if (idColumn < 0) {
    return false;
  }
  const ETimeContextMode mode = container.GetTimeContextMode();
  if (mode != ETimeContextMode::READ && mode != ETimeContextMode::READ_AMBIGUOUS) {
    WriteToLog("Quit scada import because the settings had prescribed dates.");
    return false;
  }
  std::vector<bool> mask;
  MarkNonNumericColumns(settings, mask);
  container.Reset();
  container.SetNumberStyle(settings.m_eNumberStyle.value);
  container.SetTimeContextMode(ETimeContextMode::READ);
  ReportStatus("Parsing SCADA file...");
  ThrowIfCancelled();
  callbacks::CProgressTask progress(GetReceiver(), "Parsing text file", kProgressSteps, kProgressIntervalMs);
  MoveToFirstNonEmptyLine();
  const date_time_parsing::CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const date_time_parsing::CRowStampReader stamps(configuration);
  const char delimiter = settings.m_cDelimiter.value;
  const std::uint64_t columnCount = m_nDelimitersPerLine + 1;
  const auto idCell = static_cast<std::size_t>(idColumn);

  std::vector<std::string> headerLines;
  std::vector<FieldList> labelRows;
  std::unordered_map<std::string, SFileTimeSeriesSection*> sectionOfTurbine;
  std::uint64_t unreadableInRow = 0;
  std::uint64_t processed = 0;
  bool checked = false;
  FieldList fields;
  std::string line;
  SDateTimeFields calendar;
  EDateTimeParserType failed = EDateTimeParserType::None;
  const auto findSection = [&sectionOfTurbine](const std::string& id) -> SFileTimeSeriesSection* {
    const auto found = sectionOfTurbine.find(id);
    return found == sectionOfTurbine.end() ? nullptr : found->second;
  };
  while (!IsPastEnd()) {
    if (IsInHeaderText()) {
      ReadLine(line);
      headerLines.push_back(line);
    } else if (IsInLabelLines()) {
      ReadLabelFields(settings, fields);
      labelRows.push_back(fields);
    } else {
      SplitLine(fields, delimiter);
      std::int64_t ticks = 0;
      const bool readable = ReadRowTimeStamp(fields, stamps, configuration, calendar, failed, ticks);
      const bool continues = !readable && date_time_functions::AreCalendarFieldsValid(calendar) && unreadableInRow == 0;
      const bool looksLikeData = !readable && !continues && LooksLikeDataRow(fields, columnCount);
      if ((readable || continues || looksLikeData) && idCell >= fields.size()) {
        NoteRowProblem(ERowProblem::NO_TURBINE_ID);  // too short to name its turbine
      } else if (readable) {
        SFileTimeSeriesSection* section = findSection(fields[idCell]);
        if (section == nullptr) {
          // Vectors grow with the rows: a farm of many turbines with few
          // rows each must not reserve room for every row per turbine.
          section = container.AddSection(mask, 0, true);
          // The detection placed the names line below the header lines
          // (KeepHeaderLinesOutOfTable): both are taken as it found them.
          section->GetHeaderLines() = headerLines;
          for (const FieldList& labels : labelRows) {
            container.AddHeaderRow(labels);
          }
          section->SetSectionName(fields[idCell]);
          sectionOfTurbine.emplace(fields[idCell], section);
        }
        section->AddTimeStamp(ticks);
        AddRowValues(container, *section, fields, delimiter);
        unreadableInRow = 0;
      } else if (continues) {
        // A later stamp column failed: kept only when it continues its
        // turbine's series exactly.
        ticks = date_time_functions::CalendarFieldsToTicks(calendar).m_iTicks;
        SFileTimeSeriesSection* section = findSection(fields[idCell]);
        const CTimeStampList* stamps = section != nullptr ? &section->m_aTimeStamps : nullptr;
        if (stamps != nullptr &&
            (stamps->empty() || ticks == stamps->back().m_iTicks + 10 * stamps->back().m_iStep)) {
          section->AddTimeStamp(ticks);
          AddRowValues(container, *section, fields, delimiter);
        } else {
          NoteRowProblem(ERowProblem::UNREADABLE_TIME_STAMP);
        }
      } else if (looksLikeData) {
        // Never stored under a time the row does not give.
        unreadableInRow += IsDateParserKind(failed) ? 1 : 0;
        NoteRowProblem(ERowProblem::UNREADABLE_TIME_STAMP);
      } else {
        WriteToLog("Failed to read this line during SCADA import: " + ReadWholeLine());
      }
    }
    if (!checked && processed % kLinesPerCheck == 0 && processed > kScadaPlausibilityLines) {
      checked = true;
      SFileTimeSeriesSection* last = container.GetLastSection();
      if (last == nullptr || !last->IsConsistentTimeSeries()) {
        ReportStatus("Quit the SCADA import process on row " + std::to_string(processed));
        return false;
      }
    }
    ThrowIfCancelled();
    progress.SetProgress(static_cast<std::uint64_t>(GetFractionRead() * static_cast<float>(kProgressSteps)));
    ++processed;
    MoveToNextNonEmptyLine();
  }
  ReportStatus("Finished parsing SCADA file");
  return true;
}

}  // namespace aeolyx_engine_lib
