/*
 * Collects the rows of an imported file into time series sections and then has each section
 * prepared for use. BeginTextImport clears the container, opens the first section and settles
 * where its times come from; header and data rows follow, as texts or as numbers, and
 * PrepareRawData comes last. Header rows and text rows go to the section added last, numeric rows
 * to the section the caller passes. For numeric rows the container remembers the section and its
 * columns between calls, so steps that change sections or columns first clear m_pNumericSection.
 * Data from a legacy file is held instead of sections and takes precedence over them.
 */
#include "engine/io/import/sections/raw_data_container.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "platform/memory_advice.h"

namespace aeolyx_engine_lib {
namespace {

// The cells of the columns not skipped, at most one per column.
std::vector<std::string> KeptCells(const std::vector<bool>& skipped, const std::vector<std::string>& cells) {
  // Cells beyond the flags are dropped, and a short row gives a short result without padding:
  // flags {true, false, false} with the cells "a", "b" leave just "b".
  const std::size_t considered = std::min(cells.size(), skipped.size());
  // Room for the kept cells alone: a detection sample keeps a few of many
  // columns, and each row holds on to its room.
  std::vector<std::string> kept;
  const auto end = skipped.begin() + static_cast<std::ptrdiff_t>(considered);
  kept.reserve(static_cast<std::size_t>(std::count(skipped.begin(), end, false)));
  for (std::size_t i = 0; i < considered; ++i) {
    if (!skipped[i]) {
      kept.push_back(cells[i]);
    }
  }
  return kept;
}

}  // namespace

CRawDataContainer::CRawDataContainer() = default;

CRawDataContainer::~CRawDataContainer() = default;

void CRawDataContainer::Reset() {
  // Must go along with the sections: a later section could be created at the same address, and its
  // rows would then be written through the column pointers of the deleted one.
  m_pNumericSection = nullptr;
  m_apSections.clear();
  m_eTimeContextMode = ETimeContextMode::NOT_STARTED;
  m_eNumberStyle = shared_constants::ENumberStyle::UNKNOWN;
  m_pLegacyWorkbook.reset();
  m_pLegacyMCPFile.reset();
}

// Takes ownership. While a workbook is held, GetRawDataKind reports it whatever the sections
// contain.
void CRawDataContainer::SetLegacyWorkbook(std::unique_ptr<LegacyFileOpen::SLegacyWindDataSequence> workbook) {
  m_pLegacyWorkbook = std::move(workbook);
}

void CRawDataContainer::SetLegacyMCPFile(std::unique_ptr<LegacyFileOpen::SLegacyAeolyxMCPFile> file) {
  m_pLegacyMCPFile = std::move(file);
}

// Starts a new import and returns whether rows can be read with these settings. The time mode is
// chosen in this order: a prescribed start and step, times implied for files without any date
// parts, and last the times read from the rows.
bool CRawDataContainer::BeginTextImport(const CTextFileReadSettings& settings, const std::vector<bool>& skippedColumns,
                                        std::size_t expectedLines, bool numeric) {
  Reset();
  m_eNumberStyle = settings.m_eNumberStyle.value;
  // The old content and mode are already gone at this point, even when the answer is false.
  if (skippedColumns.empty() || expectedLines == 0) {
    return false;
  }
  SFileTimeSeriesSection* section = AddSection(skippedColumns, expectedLines, numeric);
  const CTimeSeriesConfigParameters& series = settings.m_timeSeriesConfig;
  // A prescribed context needs both a valid start and a step other than zero; with only one of
  // them the times have to come from the file.
  if (series.m_startTime.IsSet() && series.m_startTime.value.m_bValid && series.m_timeStep.IsSet() &&
      series.m_timeStep.value != 0) {
    section->SetTimeContext(
        CTimeContext(SDateTime(series.m_timeZone.value, series.m_startTime.value), series.m_timeStep.value));
    m_eTimeContextMode = ETimeContextMode::PRESCRIBED;
    return true;
  }
  const auto finest = static_cast<std::int32_t>(settings.m_dateTimeConfiguration.value.GetFinestPart());
  // The finest part configured is coarser than a day, so the rows cannot be placed in time. Only
  // text rows with no date part at all, a finest part of 0, go on with implied times.
  if (finest < static_cast<std::int32_t>(date_time_parsing::EDateTimePart::DayOfMonth)) {
    if (finest != 0 || numeric) {
      return false;
    }
    // The implied series starts on 1 January 2000 and has hourly steps. The product is formed in
    // 64 bits, since a single day already has 864'000'000'000 ticks.
    const std::int64_t start = std::int64_t{date_time_functions::DaysFromCivil(2000, 1, 1)} * kTicksPerDay;
    section->SetTimeContext(CTimeContext(SDateTime::FromTicks(start), kMicrosecondsPerHour));
    m_eTimeContextMode = ETimeContextMode::IMPLIED;
    return true;
  }
  m_eTimeContextMode = settings.m_bAmbiguousDates ? ETimeContextMode::READ_AMBIGUOUS : ETimeContextMode::READ;
  return true;
}

SFileTimeSeriesSection* CRawDataContainer::AddSection(const std::vector<bool>& skippedColumns,
                                                      std::size_t expectedLines, bool numeric) {
  // A prescribed start and step describe one series only. The first section passes because
  // BeginTextImport sets the mode after adding it.
  if (m_eTimeContextMode == ETimeContextMode::PRESCRIBED && !m_apSections.empty()) {
    throw callbacks::general_exception("ERROR_IMPORT_NEW_TIMESERIES_WITH_PRESCRIBED_CONTEXT");
  }
  m_pNumericSection = nullptr;
  auto section = std::make_unique<SFileTimeSeriesSection>();
  section->m_abSkippedColumns = skippedColumns;
  section->ReserveTimeSteps(expectedLines);
  if (!numeric) {
    section->m_aasDataRowTexts.reserve(expectedLines);
  } else {
    // Every column gets an entry under its number in the file, so header cells can be matched
    // later. A skipped one is marked by its ID and gets no vector, which is how the numeric rows
    // pass it over.
    for (std::size_t c = 0; c < skippedColumns.size(); ++c) {
      SColumnDataAndMetaData& column = section->m_columnData.m_mapColumns[c];
      if (skippedColumns[c]) {
        column.m_sColumnID = kSkippedColumnID;
      } else {
        column.GetValuesToEdit().reserve(expectedLines);
      }
    }
  }
  m_apSections.push_back(std::move(section));
  // The section lives on the heap, so the pointer stays valid when more sections are added. It
  // ends with Reset or when PrepareRawData removes the section.
  return m_apSections.back().get();
}

void CRawDataContainer::AddHeaderRow(const std::vector<std::string>& cells) {
  SFileTimeSeriesSection* section = GetLastSection();
  if (section == nullptr) {
    return;
  }
  SectionColumnMap& columns = section->m_columnData.m_mapColumns;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Looked up with find, since a subscript would create a column for each surplus header cell.
    // Cells are counted by their place in the file, skipped columns included.
    const auto found = columns.find(i);
    if (found != columns.end()) {
      found->second.m_asHeaderTexts.push_back(cells[i]);
    }
  }
}

void CRawDataContainer::AddHeaderRowTexts(const std::vector<std::string>& cells) {
  if (SFileTimeSeriesSection* section = GetLastSection()) {
    // Reduced in the same way as the data rows, so that header and data cells share their
    // positions.
    section->m_aasHeaderRowTexts.push_back(KeptCells(section->m_abSkippedColumns, cells));
  }
}

// Adds one value to each column that has a vector, so the columns grow together even when a row is
// short. Returns how many cells held a number that is not finite.
std::size_t CRawDataContainer::AddDataRowNumbers(SFileTimeSeriesSection& section,
                                                 const std::vector<std::string>& cells) {
  // The section's own conversion (ParseValue), without a virtual call per
  // cell.
  if (m_pNumericSection != &section) {
    m_aNumericColumns.clear();
    for (auto& [number, column] : section.m_columnData.m_mapColumns) {
      if (column.m_pValues) {
        m_aNumericColumns.emplace_back(number, &column);
      }
    }
    m_pNumericSection = &section;
  }
  std::size_t notFinite = 0;
  for (const auto& [number, column] : m_aNumericColumns) {
    float value = MissingValue;
    // An empty or absent cell is stored as missing and not counted. A cell such as "1e39" is
    // stored as missing too, but raises the count.
    if (number < cells.size() && !cells[number].empty()) {
      value = ReadCellNumber(cells[number], m_eNumberStyle, cells[number].size());
      if (!std::isfinite(value)) {
        value = MissingValue;
        ++notFinite;
      }
    }
    std::vector<float>& values = column->GetValuesToEdit();
    // Between BeginPlacedRows and EndPlacedRows the vectors are already filled up, so a row
    // overwrites its place. Once a vector is full, the row number equals its size and appending
    // puts the value in the right position.
    if (section.m_onPlacedRows && *section.m_onPlacedRows < values.size()) {
      values[*section.m_onPlacedRows] = value;
    } else {
      values.push_back(value);
    }
  }
  // Moves on only after all columns have their value, as they share this one row number.
  if (section.m_onPlacedRows) {
    ++*section.m_onPlacedRows;
  }
  return notFinite;
}

// Prepares the numeric columns so that rows can be written in place instead of appended. The
// capacity is an estimate and may turn out too small or too large; EndPlacedRows must follow to
// cut the vectors to the rows really read.
void CRawDataContainer::BeginPlacedRows(SFileTimeSeriesSection& section, std::size_t capacity, std::uint32_t threads) {
  std::size_t rows = 0;
  std::vector<std::vector<float>*> columns;
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (column.m_pValues) {
      rows = std::max(rows, column.m_pValues->size());
      // The access for writing is taken here, on the calling thread, so that each parallel piece
      // touches nothing but its own vector.
      columns.push_back(&column.GetValuesToEdit());
    }
  }
  // Each column on its own: filling the pages is most of a large file's
  // room, and one thread alone takes a good part of the reading's time.
  task_manager::RunPieces(task_manager::g_ThreadPool, columns.size(), threads, [&](std::size_t index) {
    std::vector<float>& values = *columns[index];
    values.reserve(std::max(rows, capacity));  // none when the room suffices
    // Its pages made present in one call: a fault per page costs more
    // than filling them.
    platform::PrepareLargeWrite(values.data(), values.capacity() * sizeof(float));
    // Values already present stay; the rest, including the gap in a column shorter than the
    // longest, becomes missing. Filling up to the capacity needs no further allocation.
    values.resize(values.capacity(), MissingValue);
  });
  // New rows continue after the longest column.
  section.m_onPlacedRows = rows;
  m_pNumericSection = nullptr;
}

void CRawDataContainer::EndPlacedRows(SFileTimeSeriesSection& section) {
  if (!section.m_onPlacedRows) {
    return;
  }
  // Copied before the reset, which returns later rows to plain appending. Calling this without a
  // preceding BeginPlacedRows changes nothing.
  const std::size_t rows = *section.m_onPlacedRows;
  section.m_onPlacedRows.reset();
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (!column.m_pValues) {
      continue;
    }
    std::vector<float>& values = column.GetValuesToEdit();
    // Cuts off the filler, which would otherwise count as missing rows at the end.
    values.resize(rows);
    // Room left by an estimate well above the rows goes back.
    if (values.capacity() - rows > rows / 8) {
      values.shrink_to_fit();
    }
  }
}

void CRawDataContainer::AddDataRowTexts(const std::vector<std::string>& cells) {
  SFileTimeSeriesSection* section = GetLastSection();
  if (section == nullptr) {
    return;
  }
  std::vector<std::string> row = KeptCells(section->m_abSkippedColumns, cells);
  // Counts the kept cells, not those in the file. Different minimum and maximum values show that
  // the rows are uneven.
  section->m_nMinimumCellCount = std::min(section->m_nMinimumCellCount, row.size());
  section->m_nMaximumCellCount = std::max(section->m_nMaximumCellCount, row.size());
  section->m_aasDataRowTexts.push_back(std::move(row));
}

ERawDataKind CRawDataContainer::GetRawDataKind() const {
  if (m_pLegacyWorkbook != nullptr) {
    return ERawDataKind::OLDER_WORKBOOK;
  }
  if (m_pLegacyMCPFile != nullptr) {
    return ERawDataKind::OLDER_MCP_FILE;
  }
  if (m_apSections.empty()) {
    return ERawDataKind::EMPTY;
  }
  // One invalid section makes the whole container invalid. Otherwise the section added last
  // decides the kind.
  for (const auto& section : m_apSections) {
    if (section->GetRawDataKind() == ERawDataKind::INVALID) {
      return ERawDataKind::INVALID;
    }
  }
  return m_apSections.back()->GetRawDataKind();
}

// Converts the collected sections and returns whether there is something to go on with. Legacy
// data and bare time stamps need no conversion. Without any section the loop below does not run
// and the result is false.
bool CRawDataContainer::PrepareRawData(CImportFileFormatHandler& formats, CTextFileReadSettings& settings) {
  m_pNumericSection = nullptr;  // the preparation removes columns
  switch (GetRawDataKind()) {
    case ERawDataKind::INVALID:
      throw callbacks::general_exception("ERROR_IMPORT_RAWDATA_CONTAINER_INVALID", 0);
    case ERawDataKind::OLDER_WORKBOOK:
    case ERawDataKind::OLDER_MCP_FILE:
    case ERawDataKind::TIME_STAMPS_ONLY:
      return true;
    default:
      break;
  }
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  if (m_apSections.size() == 1) {
    // A lone section passes its result straight on and stays in the container even if it fails;
    // among several sections, a failed one is removed.
    return m_apSections.front()->PrepareSection(formats, settings, m_eNumberStyle, receiver);
  }
  const std::size_t count = m_apSections.size();
  ReportStatus("Converting data from " + std::to_string(count) + " time series into datasets...");
  FlushLog();
  callbacks::CProgressTask task(receiver, "Prepare raw data", count, 100);
  // Names a section in the log: by its name, else by its number.
  const auto describe = [](const SFileTimeSeriesSection& section, std::size_t number, const char* numbered) {
    const std::string& name = section.m_columnData.m_sName;
    return name.empty() ? std::string(numbered) + std::to_string(number) : " `" + name + "` time series";
  };
  std::size_t number = 0;
  for (auto it = m_apSections.begin(); it != m_apSections.end() && !IsCancelled();) {
    // Counts the sections in their original order, so the numbers in the log do not shift when
    // earlier ones are removed.
    ++number;
    SFileTimeSeriesSection& section = **it;
    if (HasLogFile()) {
      WriteToLog("Preparing data for" + describe(section, number, " time series number "));
    }
    const bool prepared = section.PrepareSection(formats, settings, m_eNumberStyle, receiver);
    if (!prepared || IsCancelled()) {
      if (HasLogFile()) {
        const std::string& name = section.m_columnData.m_sName;
        WriteToLog("Failed to prepare raw data" + (name.empty() ? " for time series number " + std::to_string(number)
                                                                : " for `" + name + "` time series"));
      }
      // erase returns the section that follows, hence no increment here. A cancel also removes the
      // section in hand, while those not yet reached stay.
      it = m_apSections.erase(it);
    } else {
      ++it;
    }
    task.Step();
  }
  return !m_apSections.empty();
}

// Always throws. It reads errno, so it has to be called directly after the failed system call,
// before another call can change the value.
void CRawDataContainer::ThrowFileMappingError(bool binaryFile) {
  // A file another program holds locked.
  if (errno == EBUSY || errno == ETXTBSY) {
    throw callbacks::general_exception("ERROR_MMF_FILE_SHARING_VIOLATION", 0);
  }
  throw callbacks::general_exception(
      binaryFile ? "ERROR_IMPORT_FAILED_TO_IMPORT_BINARY_FILE" : "ERROR_MMF_UNABLE_TO_MAP_MEMORY", 0);
}

}  // namespace aeolyx_engine_lib
