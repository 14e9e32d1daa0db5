/*
 * Gathers the cells of an imported text file into sections, either as numbers per column or as
 * rows of texts. BeginTextImport empties the container, opens the first section and settles where
 * its time steps come from. Header and data rows then go to the newest section and are dropped
 * when there is none, except that the rows of numbers are written to the section the caller
 * passes.
 */
#include "engine/import/raw_data_container.h"

#include <algorithm>

#include "engine/foundation/general_exception.h"
#include "engine/timeseries/missing_value.h"
#include "engine/timeseries/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kHourMicroseconds = 3'600'000'000;

// The cells of the columns not skipped, at most one per column.
std::vector<std::string> KeptCells(const std::vector<bool>& skipped, const std::vector<std::string>& cells) {
  // The loop ends with the shorter list, so cells beyond the known columns are dropped. With
  // skipped {false, true, false} and cells a, b, c, d the result is a, c.
  std::vector<std::string> kept;
  kept.reserve(cells.size());
  for (std::size_t i = 0; i < cells.size() && i < skipped.size(); ++i) {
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
  m_apSections.clear();
  m_eTimeContextMode = ETimeContextMode::NOT_STARTED;
  m_eNumberStyle = shared_constants::ENumberStyle::UNKNOWN;
}

bool CRawDataContainer::BeginTextImport(const CTextFileReadSettings& settings, const std::vector<bool>& skippedColumns,
                                        std::size_t expectedLines, bool numeric) {
  // Reset sets the number style to UNKNOWN and the mode to NOT_STARTED, so it has to run before
  // either is set. It also lets AddSection pass its check after an earlier prescribed import.
  Reset();
  m_eNumberStyle = settings.m_eNumberStyle.value;
  if (skippedColumns.empty() || expectedLines == 0) {
    return false;
  }
  SFileTimeSeriesSection* section = AddSection(skippedColumns, expectedLines, numeric);
  const CTimeSeriesConfigParameters& series = settings.m_timeSeriesConfig;
  // A valid start time together with a step other than 0 takes precedence over dates in the file.
  // If either is missing, the settings' date parts decide below.
  if (series.m_startTime.IsSet() && series.m_startTime.value.m_bValid && series.m_timeStep.IsSet() &&
      series.m_timeStep.value != 0) {
    section->SetTimeContext(
        CTimeContext(SDateTime(series.m_timeZone.value, series.m_startTime.value), series.m_timeStep.value));
    m_eTimeContextMode = ETimeContextMode::PRESCRIBED;
    return true;
  }
  const auto finest = static_cast<std::int32_t>(settings.m_dateTimeConfiguration.value.GetFinestPart());
  // Without a day the rows cannot be dated from the file. Only a text import whose finest part is
  // 0 goes on, with a made-up clock that starts on 1 January 2000 and steps by one hour.
  if (finest < static_cast<std::int32_t>(date_time_parsing::EDateTimePart::DayOfMonth)) {
    if (finest != 0 || numeric) {
      return false;
    }
    const std::int64_t start = std::int64_t{date_time_functions::DaysFromCivil(2000, 1, 1)} * kTicksPerDay;
    section->SetTimeContext(CTimeContext(SDateTime::FromTicks(start), kHourMicroseconds));
    m_eTimeContextMode = ETimeContextMode::IMPLIED;
    return true;
  }
  m_eTimeContextMode = settings.m_bAmbiguousDates ? ETimeContextMode::READ_AMBIGUOUS : ETimeContextMode::READ;
  return true;
}

SFileTimeSeriesSection* CRawDataContainer::AddSection(const std::vector<bool>& skippedColumns,
                                                      std::size_t expectedLines, bool numeric) {
  // A prescribed start and step serve one section only. The first section passes because
  // BeginTextImport sets this mode after adding it.
  if (m_eTimeContextMode == ETimeContextMode::PRESCRIBED && !m_apSections.empty()) {
    throw callbacks::general_exception("ERROR_IMPORT_NEW_TIMESERIES_WITH_PRESCRIBED_CONTEXT");
  }
  auto section = std::make_unique<SFileTimeSeriesSection>();
  section->m_abSkippedColumns = skippedColumns;
  section->ReserveTimeSteps(expectedLines);
  if (!numeric) {
    section->m_aasDataRowTexts.reserve(expectedLines);
  } else {
    // Skipped columns get an entry too, so the map's keys stay equal to the cell positions in the
    // file.
    for (std::size_t c = 0; c < skippedColumns.size(); ++c) {
      SColumnDataAndMetaData& column = section->m_columnData.m_mapColumns[c];
      if (skippedColumns[c]) {
        column.m_sColumnID = "Column skipped";
      } else {
        column.GetValuesToEdit().reserve(expectedLines);
      }
    }
  }
  // The container owns the section. The returned pointer survives later additions, which move only
  // the owning pointers, but not a Reset.
  m_apSections.push_back(std::move(section));
  return m_apSections.back().get();
}

void CRawDataContainer::AddHeaderRow(const std::vector<std::string>& cells) {
  SFileTimeSeriesSection* section = GetLastSection();
  if (section == nullptr) {
    return;
  }
  SectionColumnMap& columns = section->m_columnData.m_mapColumns;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto found = columns.find(i);
    if (found != columns.end()) {
      found->second.m_asHeaderTexts.push_back(cells[i]);
    }
  }
}

void CRawDataContainer::AddHeaderRowTexts(const std::vector<std::string>& cells) {
  if (SFileTimeSeriesSection* section = GetLastSection()) {
    section->m_aasHeaderRowTexts.push_back(KeptCells(section->m_abSkippedColumns, cells));
  }
}

void CRawDataContainer::AddDataRowNumbers(SFileTimeSeriesSection& section, const std::vector<std::string>& cells) {
  // The section's own conversion (ParseValue), without a virtual call per
  // cell.
  for (auto& [number, column] : section.m_columnData.m_mapColumns) {
    if (!column.m_pValues) {
      continue;
    }
    // An empty cell or a row that is too short still adds a value, which keeps the columns equally
    // long. Cells "1", "", "3" for four kept columns add 1, missing, 3, missing.
    const bool present = number < cells.size() && !cells[number].empty();
    column.GetValuesToEdit().push_back(present ? ParseCellValue(cells[number], m_eNumberStyle) : MissingValue);
  }
}

void CRawDataContainer::AddDataRowTexts(const std::vector<std::string>& cells) {
  SFileTimeSeriesSection* section = GetLastSection();
  if (section == nullptr) {
    return;
  }
  std::vector<std::string> row = KeptCells(section->m_abSkippedColumns, cells);
  // The counts cover kept cells only and are taken before the row is moved away.
  section->m_nMinimumCellCount = std::min(section->m_nMinimumCellCount, row.size());
  section->m_nMaximumCellCount = std::max(section->m_nMaximumCellCount, row.size());
  section->m_aasDataRowTexts.push_back(std::move(row));
}

ERawDataKind CRawDataContainer::GetRawDataKind() const {
  if (m_apSections.empty()) {
    return ERawDataKind::EMPTY;
  }
  // One invalid section makes the whole import invalid; otherwise the newest section speaks for
  // all.
  for (const auto& section : m_apSections) {
    if (section->GetRawDataKind() == ERawDataKind::INVALID) {
      return ERawDataKind::INVALID;
    }
  }
  return m_apSections.back()->GetRawDataKind();
}

}  // namespace aeolyx_engine_lib
