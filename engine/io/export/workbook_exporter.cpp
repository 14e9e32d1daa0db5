#include "engine/io/export/workbook_exporter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <locale>
#include <regex>
#include <stdexcept>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/system/kind_registry.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/io/export/export_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/kind_names.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "platform/file_replacement.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

TKindRegistry<const SExportWriter*>& Writers() {
  static TKindRegistry<const SExportWriter*> registry;
  return registry;
}

// Ticks (100 ns) per microsecond.

// The filter of the export: the workbook's flag selection, replaced by the
// settings' flag IDs when they give any.
CFilterCriterionFlag MakeFlagFilter(const CWorkbook& workbook, const SFileExportSettings& settings) {
  CFilterCriterionFlag filter(workbook);
  filter.m_bApply = true;
  if (!settings.m_setIncludedFlagIDs.empty()) {
    filter.m_setSelectedFlagIDs = settings.m_setIncludedFlagIDs;
    RemoveFlagIDs(filter.m_setSelectedFlagIDs, settings.m_setExcludedFlagIDs);
    filter.m_setExcludedFlagIDs = settings.m_setExcludedFlagIDs;
  } else if (!settings.m_setExcludedFlagIDs.empty()) {
    // Only flags to leave out: the usual selection without them (never an
    // export that writes nothing at all).
    RemoveFlagIDs(filter.m_setSelectedFlagIDs, settings.m_setExcludedFlagIDs);
    filter.m_setExcludedFlagIDs.insert(settings.m_setExcludedFlagIDs.begin(), settings.m_setExcludedFlagIDs.end());
  }
  return filter;
}

std::string CheckDatasets(const CWorkbook& workbook, const SFileExportSettings& settings) {
  if (settings.m_asDatasetIDs.empty()) {
    return "ERROR: no dataset(s) to export";
  }
  for (const std::string& id : settings.m_asDatasetIDs) {
    if (workbook.GetDataset(id) != nullptr) {
      return {};
    }
  }
  return "ERROR: none of the dataset ID(s) in the export settings were found in the workbook";
}

CDateRange BoundingRange(const CDateRange& a, const CDateRange& b) {
  if (!a.GetStart().IsValid()) {
    return b;
  }
  SDateTime start = a.GetStart();
  SDateTime end = a.GetEnd();
  if (date_time_functions::IsBefore(b.GetStart(), start)) {
    start = b.GetStart();
  }
  if (date_time_functions::IsBefore(end, b.GetEnd())) {
    end = b.GetEnd();
  }
  date_time_functions::ConvertToTimeZoneOf(end, start);
  return CDateRange(start, end);
}

}  // namespace

void RegisterExportWriter(EExportKind kind, std::string_view name, const SExportWriter* writer) {
  Writers().Register(static_cast<std::int32_t>(kind), name, writer);
}

const SExportWriter* FindExportWriter(EExportKind kind) {
  return Writers().FindMake(static_cast<std::int32_t>(kind));
}

std::string_view GetExportWriterRegisteredName(EExportKind kind) {
  return Writers().FindName(static_cast<std::int32_t>(kind));
}

std::vector<EExportKind> GetExportWriterKinds() {
  std::vector<EExportKind> kinds;
  for (const std::int32_t kind : Writers().GetKinds()) {
    kinds.push_back(static_cast<EExportKind>(kind));
  }
  return kinds;
}

CWorkbookExporter::CWorkbookExporter(CWorkbook& workbook, const SFileExportSettings& settings)
    : m_workbook(workbook),
      m_settings(settings),
      m_errorText(CheckDatasets(workbook, settings)),
      m_flagFilter(MakeFlagFilter(workbook, settings)) {}

CWorkbookExporter::~CWorkbookExporter() = default;

std::ostream& CWorkbookExporter::GetFile() {
  if (m_pFile == nullptr) {
    throw std::logic_error("CWorkbookExporter::GetFile: no text file is open for this export kind");
  }
  return m_pFile->GetStream();
}

std::int32_t CWorkbookExporter::ExportToTextFile(bool preview, void* previewResults) {
  if (!m_errorText.empty()) {
    ReportStatus(m_errorText);
  }
  if (m_settings.m_asDatasetIDs.empty()) {
    return kExportFailed;
  }
  const EExportKind kind = m_settings.m_eFormat;
  const SExportWriter* writer = FindExportWriter(kind);
  if (writer == nullptr) {
    // Nothing is written, so the file stays as it was. Kinds 0 and 8 have
    // no writer by design; any other kind says that its writer is missing.
    if (kind != EExportKind::NA && kind != EExportKind::CUSTOM_ALDO_VESKERMAN) {
      ReportError(kExportKindNotAvailableKey,
                  "No writer for the export kind " +
                      std::string(GetEnumName(ExportKindNames, static_cast<std::int32_t>(kind))) + ".",
                  3);
    }
    return kExportFailed;
  }
  if (writer->m_bMakesItsOwnFile && preview) {
    return kExportFailed;
  }
  ComputeStaleCalculatedColumns();
  if (!writer->m_bMakesItsOwnFile) {
    m_pFile = std::make_unique<platform::CFileReplacement>(m_settings.m_sFileName);
    if (!m_pFile->IsOpen()) {
      // No working file beside the target (no such folder, no permission):
      // said with the system's reason, as a failed write is.
      ReportError("ERROR_EXPORT_UNABLE_TO_WRITE_FILE", m_settings.m_sFileName + ": " + m_pFile->GetErrorText(), 3);
      m_pFile.reset();
      return kExportFailed;
    }
  }
  m_previewResults = previewResults;
  bool succeeded = false;
  try {
    succeeded = writer->m_write(*this, preview);
  } catch (const callbacks::general_exception& e) {
    // The writer's own failure, with its key and detail (a receiver keeps
    // one report per key, so one made already is not repeated).
    succeeded = false;
    ReportException(e);
  } catch (const std::exception& e) {
    succeeded = false;
    if (!HasExceptions()) {
      ReportError("ERROR_EXPORT_UNKNOWN",
                  std::string("CWorkbookExporter::ExportToTextFile threw error. Details: `") + e.what() + "`.", 0);
    }
  } catch (...) {
    succeeded = false;
    ReportException(callbacks::general_exception("ERROR_EXPORT_UNKNOWN"));
  }
  if (m_pFile != nullptr) {
    // Only a complete file replaces the target; a failed one is dropped
    // with the working file.
    if (succeeded && !m_pFile->Commit()) {
      ReportError("ERROR_EXPORT_UNABLE_TO_WRITE_FILE", m_settings.m_sFileName + ": " + m_pFile->GetErrorText(), 3);
      succeeded = false;
    }
    m_pFile.reset();
  }
  if (!succeeded) {
    return kExportFailed;
  }
  // A preview's file is the program's own, for the page to read: no word
  // of it goes to the user.
  if (!preview) {
    ReportStatus("Successful export to `" + m_settings.m_sFileName + "`\n");
  }
  return kExportSucceeded;
}

void CWorkbookExporter::ComputeStaleCalculatedColumns() {
  for (CDataset* dataset : m_workbook.GetAllDatasets()) {
    if (dataset->m_pDataFrame == nullptr) {
      continue;
    }
    CDataFrameChangerDoNothingOnDestruction recalculation(*dataset->m_pDataFrame);
    recalculation.SetCallbackReceiver(GetReceiver());
    if (recalculation.RecalculateStaleCalculatedColumns()) {
      // Frames resampled from the stale values would still hold them.
      dataset->m_lstResampledDataFrames.clear();
    }
  }
}

CDateRange CWorkbookExporter::GetExportDateRange() const {
  const auto& keys = m_settings.m_oakColumnsToExport;
  const bool hasColumns = keys.has_value() && !keys->empty();
  switch (m_settings.m_eDateRangeType) {
    case EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS:
      return m_workbook.GetSpy().GetOverallDateRange(m_workbook.GetDatasetIDs(true));
    case EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS:
      if (hasColumns) {
        CDateRange range;
        for (const TriKey& key : *keys) {
          const CDataColumn* column = m_workbook.GetDataColumn(key);
          if (column != nullptr && column->GetDataFrame() != nullptr) {
            range = BoundingRange(range, column->GetDateRange());
          }
        }
        return range.GetStart().IsValid() ? range : m_workbook.GetSpy().GetOverallDateRange({});
      }
      break;
    case EDateRangeType::OVERLAPPING_POR_EXPORTED_DATASETS:
      if (hasColumns) {
        std::vector<std::string> datasetIDs = GetDatasetIDsOfKeys(*keys);
        if (datasetIDs.empty()) {
          datasetIDs = m_workbook.GetDatasetIDs(false);
        }
        return m_workbook.GetSpy().GetCommonDateRange(datasetIDs);
      }
      break;
    default: break;
  }
  return m_settings.m_drSpecifiedDateRange;
}

CTimeContext CWorkbookExporter::GetExportTimeContext() const {
  if (!m_settings.m_oakColumnsToExport.has_value()) {
    return m_workbook.GetSpy().GetFirstDatasetTimeContext();
  }
  const CTimeContext common = m_workbook.GetSpy().GetTimeContextOfDatasets(GetDatasetIDsOfKeys(*m_settings.m_oakColumnsToExport));
  return GetExportGrid(common.GetReferenceDate().m_oiUTCOffsetMinutes);
}

CTimeContext CWorkbookExporter::GetExportGrid(std::optional<std::int32_t> zone) const {
  const SDateTime reference = SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(
                                                       date_time_functions::DaysFromCivil(1900, 1, 1), 0, 0, 0, 0),
                                                   zone);
  return CTimeContext(reference, static_cast<std::int64_t>(m_settings.m_iExportTimeStepInMinutes) * kMicrosecondsPerMinute);
}

CDateRange GetFrameDateRange(const CDataFrame& frame, const SFileExportSettings& settings) {
  switch (settings.m_eDateRangeType) {
    case EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS:
    case EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS:
    case EDateRangeType::OVERLAPPING_POR_EXPORTED_DATASETS:
      return frame.GetDateRange();
    default:
      return settings.m_drSpecifiedDateRange;
  }
}

CDateRange CWorkbookExporter::GetFrameDateRange(const CDataFrame& frame) const {
  return aeolyx_engine_lib::GetFrameDateRange(frame, m_settings);
}

CDataColumn* CWorkbookExporter::GetExportColumn(const TriKey& key) const {
  if (m_settings.m_iExportTimeStepInMinutes < 1) {
    return m_workbook.GetDataColumn(key);
  }
  return m_workbook.GetResampledDataColumn(key, GetExportTimeContext(), GetReceiver());
}

std::string CWorkbookExporter::GetDefaultExportFileName(const std::string& defaultName) const {
  if (m_settings.m_eFormat != EExportKind::EPE || m_settings.m_asDatasetIDs.empty()) {
    return defaultName;
  }
  const CDataset* dataset = m_workbook.GetDataset(m_settings.m_asDatasetIDs.front());
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return defaultName;
  }
  const CDateRange period = GetFrameDateRange(*dataset->m_pDataFrame);
  const auto day = [](const SDateTime& value, std::int64_t ticks) {
    const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(value.GetTicks() + ticks);
    char text[32];  // room for any month and day, so that no name is ever cut
    std::snprintf(text, sizeof(text), "%04d%02d%02d", std::clamp(fields.tm_year + 1900, 0, 9999), fields.tm_mon + 1,
                  fields.tm_mday);
    return std::string(text);
  };
  const bool valid = period.GetStart().IsValid() && period.GetEnd().IsValid();
  return dataset->m_sDatasetID + "_" + day(period.GetStart(), valid ? 1 : 0) + "_" +
         day(period.GetEnd(), valid ? -1 : 0) + ".txt";
}

void CWorkbookExporter::BuildColumnTables(const std::vector<CDataColumn*>& columns, const CSmartSegment& rows) {
  m_aColumnTables.clear();
  m_mapColumnTableIndex.clear();
  if (columns.empty() || columns.front()->GetDataFrame() == nullptr) {
    return;
  }
  const CFilterCriterionFlag frameFlags(*columns.front()->GetDataFrame());
  for (const CDataColumn* column : columns) {
    SColumnTables tables;
    if (column->GetDataFrame() != nullptr) {
      const CDataColumnCache& cache = column->GetCache();
      CSegmentChain passing = *cache.GetSegmentChain(CDataColumnCache::VALID);
      passing.And(*cache.GetFlagSelectionChain(frameFlags));
      tables.m_abValid = passing.GetTimeStepMask(rows);
      std::vector<std::string> flagIDs;
      for (const auto& entry : column->GetFlaggedSegments().GetChains()) {
        flagIDs.push_back(entry.first);
      }
      std::sort(flagIDs.begin(), flagIDs.end());
      for (std::string& flagID : flagIDs) {
        SFlagMask mask;
        mask.m_abSteps = column->GetFlaggedSegments().GetSegmentChainForFlag(flagID).GetTimeStepMask(rows);
        if (std::find(mask.m_abSteps.begin(), mask.m_abSteps.end(), true) != mask.m_abSteps.end()) {
          mask.m_bSelected = m_flagFilter.m_setSelectedFlagIDs.count(flagID) != 0;
          mask.m_bExcluded = m_flagFilter.m_setExcludedFlagIDs.count(flagID) != 0;
          mask.m_idFlag = std::move(flagID);
          tables.m_aFlagMasks.push_back(std::move(mask));
        }
      }
    }
    m_mapColumnTableIndex.emplace(column->GetTriKey(), m_aColumnTables.size());
    m_aColumnTables.push_back(std::move(tables));
  }
}

const CWorkbookExporter::SColumnTables* CWorkbookExporter::FindColumnTables(const CDataColumn& column) const {
  const auto it = m_mapColumnTableIndex.find(column.GetTriKey());
  return it != m_mapColumnTableIndex.end() ? &m_aColumnTables[it->second] : nullptr;
}

bool CWorkbookExporter::IsValueExported(const CDataColumn& column, std::size_t row) const {
  const SColumnTables* tables = FindColumnTables(column);
  return tables != nullptr && IsValueExported(*tables, row);
}

bool CWorkbookExporter::IsValueExported(const SColumnTables& tables, std::size_t row) const {
  bool flagged = false;
  bool selected = false;
  bool excluded = false;
  for (const SFlagMask& mask : tables.m_aFlagMasks) {
    if (row < mask.m_abSteps.size() && mask.m_abSteps[row]) {
      flagged = true;
      selected = selected || mask.m_bSelected;
      excluded = excluded || mask.m_bExcluded;
    }
  }
  if (flagged) {
    // A step carrying a left-out flag stays out even when another of its
    // flags is taken in.
    return selected && !excluded;
  }
  const bool valid = row < tables.m_abValid.size() && tables.m_abValid[row];
  return valid && m_flagFilter.m_setSelectedFlagIDs.count(kUnflaggedDataFlagID) != 0;
}

std::string CWorkbookExporter::FormatExportValue(float value, std::int32_t decimals, bool useSystemSettings) {
  int places = decimals;
  if (places < 1) {
    places = std::max(0, 4 - utilities::GetOrderOfMagnitude(std::abs(static_cast<double>(value))));
  }
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed, places);
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  if (useSystemSettings) {
    const char point = std::use_facet<std::numpunct<char>>(utilities::ExportLocaleSystem()).decimal_point();
    std::replace(text.begin(), text.end(), '.', point);
  }
  const std::size_t width = places > 0 ? static_cast<std::size_t>(places) + 2 : 1;
  if (text.size() < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

std::string CWorkbookExporter::GetRowTimeStampText(const CSmartSegment& grid, std::int64_t row) const {
  const std::int64_t step = grid.GetTimeStep();
  std::int64_t microseconds = row * step;
  if (m_settings.m_iTimeStampMeaning == 2) {
    microseconds += step - step / 2;
  } else if (m_settings.m_iTimeStampMeaning == 3) {
    microseconds += step;
  }
  const std::int64_t ticks = grid.GetStart().GetTicks() + microseconds * kTicksPerMicrosecond;
  return date_time_functions::FormatExportDateTime(ticks, ' ', m_settings.m_dateDelimiter,
                                                   static_cast<std::int32_t>(m_settings.m_eDateFormatPattern),
                                                   static_cast<std::int32_t>(m_settings.m_eTimeFormatPattern));
}

struct CFlagQualityCodeTable::SPatterns {
  std::vector<std::regex> m_aCompiled;
};

CFlagQualityCodeTable::CFlagQualityCodeTable(std::vector<SEntry> entries)
    : m_aEntries(std::move(entries)), m_pPatterns(std::make_unique<SPatterns>()) {
  for (const SEntry& entry : m_aEntries) {
    m_pPatterns->m_aCompiled.emplace_back(entry.m_sPattern, std::regex::ECMAScript | std::regex::icase);
  }
}

CFlagQualityCodeTable::~CFlagQualityCodeTable() = default;

std::size_t CFlagQualityCodeTable::GetFirstEntryMatching(const std::string& flagID) {
  const auto found = m_mapFirstEntryOfFlag.find(flagID);
  if (found != m_mapFirstEntryOfFlag.end()) {
    return found->second;
  }
  std::size_t first = 0;
  while (first < m_aEntries.size() && !std::regex_search(flagID, m_pPatterns->m_aCompiled[first])) {
    ++first;
  }
  m_mapFirstEntryOfFlag.emplace(flagID, first);
  return first;
}

std::int32_t GetFlagQualityCode(CFlagQualityCodeTable& table, const ITimeContext& grid, const CDataColumn& column,
                                std::int64_t index) {
  if (column.GetValue(grid, index) == MissingValue) {
    return -999;
  }
  return table.GetCodeOfFlags(column.GetFlaggedSegments().GetFlagsAtTimeStep(grid, index));
}

std::map<std::string, std::string> GetFlagAbbreviations(const CDataFrame& frame) {
  utilities::StringList ids;
  for (const CFlag& flag : frame.GetFlagManager().GetFlagList()) {
    ids.push_back(flag.m_sFlagID);
  }
  const utilities::StringList codes = utilities::MakeSingleLetterCodes(ids);
  std::map<std::string, std::string> abbreviations;
  for (std::size_t i = 0; i < ids.size() && i < codes.size(); ++i) {
    abbreviations.emplace(ids[i], codes[i]);
  }
  return abbreviations;
}

}  // namespace aeolyx_engine_lib
