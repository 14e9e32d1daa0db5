// Finding the turbine-identifier column of a SCADA file: from a sample of
// rows read as text, then by scanning the file for a column whose text
// changes while the time stamp stays, then (for files named so) for a
// column of few distinct texts. A column is accepted only when its turbines
// report over the same period.
#include <algorithm>
#include <optional>
#include <set>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/scada/scada_id_search.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::EDateTimeParserType;
constexpr std::int64_t kNone = SSCADAIdColumnSearch::kNoColumn;

// Also the mark of a complete read: fewer sample rows than this are taken to be the whole file.
constexpr std::uint64_t kSampleRows = 5000;
constexpr std::uint64_t kLinesPerChoice = 1000;
constexpr std::uint64_t kMinimumLinesForShares = 5000;
constexpr std::uint64_t kMinimumLinesForDistinct = 2000;
constexpr std::size_t kMaxDistinctIdentifiers = 500;
constexpr std::uint64_t kMaxUnreadableFirstLines = 100;
// The lines the validation of a candidate reads at most, in the detection
// window.
constexpr std::uint64_t kValidationLines = 2'000'000;

// Without lines the share is zero, which avoids a division by zero.
double Share(std::uint64_t count, std::uint64_t lines) {
  return lines == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(lines);
}

}  // namespace

std::string CMemoryMappedImportFile::DescribeScadaSearch(const SSCADAIdColumnSearch& search) const {
  return utilities::FormatFixed(GetFractionRead() * 100.0, 1, 3) + "% of the file (" +
         std::to_string(search.m_nLinesChecked) + " lines). Only checked up to column number " +
         std::to_string(search.m_nColumnsToCheck) + " in the file.";
}

// Runs the searches from the cheapest to the costliest and stops at the first column that
// TryUniqueIdCandidate accepts, which also writes it to the settings. The first two use the sample
// in memory, the later ones scan the file. One search object passes through them all, so columns
// rejected by one stay rejected for the next.
bool CMemoryMappedImportFile::DetectSCADAUniqueIdColumn(CTextFileReadSettings& settings) {
  ThrowUnlessOpen();
  // A column set by stronger means than detection is left alone, as is a file whose type is
  // already set to something other than zero.
  const bool idColumnOpen = settings.m_iScadaUniqueIdColumn.how_value_zid_set <= EHowValueZidSet::DETECTED;
  const bool fileTypeOpen = !settings.m_eFileType.IsSet() || settings.m_eFileType.value == 0;
  if (!idColumnOpen || !fileTypeOpen) {
    return false;
  }
  ReportStatus("Checking for SCADA file format...");
  // The columns up to three past the last time-stamp column (the first
  // three without one) are searched: a sample of a wide file keeps no
  // others.
  const std::uint64_t lastStampColumn = settings.m_dateTimeConfiguration.value.GetLastColumn();
  CRawDataContainer sample;
  if (!ReadDataRowsAsText(settings, sample, kSampleRows, lastStampColumn + 4)) {
    WriteToLog("Failed to import any rows from file when looking for SCADA unique identifier column");
    return false;
  }
  if (sample.GetSections().size() != 1 || sample.GetLastSection()->GetRawDataKind() != ERawDataKind::TEXT_ROWS) {
    return false;
  }
  SFileTimeSeriesSection& section = *sample.GetLastSection();
  if (section.m_aasDataRowTexts.size() < kSampleRows) {
    // The whole file was read: stamps that only increase or only decrease
    // belong to a single series.
    const CRDCTimeStats& statistics = section.GetTimeStatsToEdit();
    // One repeated stamp is still taken as a single series; from two on, the repeats may come from
    // several turbines and the search goes on.
    const bool monotonic = statistics.m_nZeroSteps < 2 &&
                           ((statistics.m_nPositiveSteps == 0 && statistics.m_nNegativeSteps > 0) ||
                            (statistics.m_nPositiveSteps > 0 && statistics.m_nNegativeSteps == 0));
    if (monotonic) {
      WriteToLog("Time steps were monotonically increasing or decreasing when looking for SCADA unique identifier "
                 "column");
      return false;
    }
    if (statistics.IsIrregular()) {
      WriteToLog("Looked like random time steps when looking for SCADA unique identifier column");
      return false;
    }
  }

  SSCADAIdColumnSearch search;
  search.m_nColumnsToCheck = std::min<std::uint64_t>(section.m_abSkippedColumns.size(), lastStampColumn + 4);
  const CTimeSeriesConfigParameters& series = settings.m_timeSeriesConfig;
  // A time step already in the settings is taken over and the rows are then assumed to ascend; the
  // sample's own order is not asked for.
  if (series.m_timeStep.IsSet() && series.m_timeStep.value != 0) {
    search.m_nTimeStepMicrosec = series.m_timeStep.value;
    search.m_bAscending = true;
  } else {
    search.m_bAscending = !section.IsDescending(search.m_nTimeStepMicrosec);
  }
  if (search.m_nColumnsToCheck <= 1) {
    WriteToLog("Only found a single data column when looking for SCADA unique identifier column");
    return false;
  }
  if (TryUniqueIdCandidate(search, settings, section.FindScadaIdColumnByRepeatCount(search.m_nColumnsToCheck))) {
    return true;
  }
  if (TryUniqueIdCandidate(search, settings, section.FindScadaIdColumnByRowTest(search))) {
    return true;
  }
  // The sample searches above run for either order of time, whereas the file scans below are
  // reached with ascending stamps alone.
  if (!search.m_bAscending) {
    WriteToLog("Quit SCADA unique ID column detection because file did not seem to have increasing time steps.");
    return false;
  }
  // Sets the search back for a scan from the first data line. The rejected columns, the time step
  // and the column limit stay. Without the reset, counts of the previous search would mix with the
  // new ones, and the quick scan would not take fresh starting texts, as it does so when there are
  // no candidates.
  const auto restart = [this, &search] {
    search.m_mapCandidates.clear();
    search.m_nLinesChecked = 0;
    search.m_pStartLine = m_pDataStart != nullptr ? m_pDataStart : m_pFirstChar;
    search.m_nLineLimit = m_nScadaScanLines;
  };
  restart();
  if (TryUniqueIdCandidate(search, settings, QuickScanForUniqueIdColumn(settings, search))) {
    return true;
  }
  if (search.m_mapCandidates.empty() || GetFractionRead() * 100.0f >= 100.0f) {
    WriteToLog("No candidates for a SCADA unique ID column after checking " + utilities::FormatFixed(GetFractionRead() * 100.0, 1, 3) +
               "% of the file (" + std::to_string(search.m_nLinesChecked) +
               " lines). Only checked the up to column number " + std::to_string(search.m_nColumnsToCheck) +
               " in the file.");
    return false;
  }
  // Works on the candidates and counts the quick scan left in the search, so it has to come before
  // the next restart.
  if (TryUniqueIdCandidate(search, settings, BreakUniqueIdTie(search))) {
    return true;
  }
  if (!utilities::RegexSearch(file_functions::GetFileNameFromPath(settings.m_sFilePath), "scada", false)) {
    WriteToLog("Omitted intensive checking when looking for SCADA unique identifier column because filename did not "
               "contain 'scada'.");
    return false;
  }
  restart();
  // The order matters: the intensive scan stores its counts in the candidates before it returns
  // without a choice, and the tie break on the right of the || then reads them.
  if (TryUniqueIdCandidate(search, settings,
                           IntensiveScanForUniqueIdColumn(settings.m_cDelimiter.value, search,
                                                          section.m_abSkippedColumns)) ||
      TryUniqueIdCandidate(search, settings, BreakUniqueIdTie(search))) {
    return true;
  }
  // A file named so but without a turbine column is read as an ordinary
  // file; the user learns why it was not read per turbine.
  const std::string text = "Failed to find a SCADA unique ID column after checking " + DescribeScadaSearch(search);
  WriteToLog(text);
  ReportException(callbacks::general_exception("WARNING_IMPORT_SCADA_UNIQUE_ID_COLUMN_NOT_FOUND", text, 1));
  return false;
}

// Checks a proposed column first by its number and then against the file's rows. A column that
// fails on the rows is remembered, so that a later search proposing it again does not cause the
// same lines to be read once more.
bool CMemoryMappedImportFile::TryUniqueIdCandidate(SSCADAIdColumnSearch& search, CTextFileReadSettings& settings,
                                                   std::int64_t column) {
  if (!IsUniqueIdCandidateEligible(settings, search.m_anRejectedColumns, column)) {
    return false;
  }
  // Ticks are tenths of a microsecond, hence the factor: a step of ten minutes is 600,000,000
  // microseconds or 6,000,000,000 ticks.
  if (ValidateUniqueIdColumn(settings, column, search.m_nTimeStepMicrosec * 10)) {
    settings.m_iScadaUniqueIdColumn.Set(column, EHowValueZidSet::DETECTED);
    return true;
  }
  search.m_anRejectedColumns.push_back(column);
  return false;
}

// Refuses a negative number, a column rejected before, a time-stamp column and a column with a
// description set by stronger means than detection. Descriptions that were merely detected do not
// rule a column out, nor does a list too short to reach it.
bool CMemoryMappedImportFile::IsUniqueIdCandidateEligible(const CTextFileReadSettings& settings,
                                                          const std::vector<std::int64_t>& rejected,
                                                          std::int64_t column) const {
  if (column < 0 || std::find(rejected.begin(), rejected.end(), column) != rejected.end() ||
      settings.m_dateTimeConfiguration.value.GetParsers().count(static_cast<std::uint64_t>(column)) != 0) {
    return false;
  }
  const std::vector<SColumnMetaDataForXML>& descriptions = settings.m_vColumns.value;
  if (settings.m_vColumns.how_value_zid_set <= EHowValueZidSet::DETECTED || descriptions.empty() ||
      static_cast<std::size_t>(column) >= descriptions.size()) {
    return true;
  }
  return !descriptions[static_cast<std::size_t>(column)].HasAnyField();
}

// Collects the time steps of each identifier in the candidate column and accepts it when all have
// the same steps or some two overlap. It also accepts when there is nothing to judge by: no time
// step, or no line with both an identifier and a stamp on the grid. It moves the cursor and
// overwrites the scratch fields, so a scan must position itself anew afterwards.
bool CMemoryMappedImportFile::ValidateUniqueIdColumn(const CTextFileReadSettings& settings, std::int64_t column,
                                                     std::int64_t stepTicks) {
  if (stepTicks < 1) {
    return true;
  }
  const date_time_parsing::CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const date_time_parsing::CRowStampReader stamps(configuration);
  const auto idCell = static_cast<std::uint64_t>(column);
  // The identifier and every time-stamp column.
  const std::uint64_t fieldsNeeded =
      std::max(idCell, configuration.IsEmpty() ? 0 : configuration.GetLastColumn()) + 1;
  std::map<std::string, CSegmentChain> stepsOfTurbine;
  std::optional<std::int64_t> origin;
  SDateTimeFields calendar;
  EDateTimeParserType failed = EDateTimeParserType::None;
  MoveToDataStart();
  for (std::uint64_t line = 1; !IsPastEnd() && line <= kValidationLines && IsInDetectionWindow(m_pCursor); ++line) {
    SplitLine(m_asScratchFields, settings.m_cDelimiter.value, fieldsNeeded);
    std::int64_t ticks = 0;
    if (idCell < m_asScratchFields.size() &&
        ReadRowTimeStamp(m_asScratchFields, stamps, configuration, calendar, failed, ticks)) {
      // The first readable stamp becomes the common origin of all turbines, without which their
      // step numbers could not be compared. With a step of ten minutes and an origin of 00:00,
      // 00:30 is step 3, while 00:35 is passed over. Earlier stamps give negative steps.
      if (!origin) {
        origin = ticks;
      }
      const std::string& id = m_asScratchFields[idCell];
      const std::int64_t offset = ticks - *origin;
      // A stamp off the grid of the origin has no time step to add.
      if (!id.empty() && offset % stepTicks == 0) {
        auto found = stepsOfTurbine.find(id);
        if (found == stepsOfTurbine.end()) {
          found = stepsOfTurbine
                      .emplace(id, CSegmentChain(CTimeContext(SDateTime::FromTicks(*origin), stepTicks / 10)))
                      .first;
        }
        found->second.AddTimeStep(offset / stepTicks);
      }
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  if (stepsOfTurbine.empty()) {
    return true;
  }
  // A column with a single identifier is compared with itself here, so its time steps cannot speak
  // against it.
  const CSegmentChain& first = stepsOfTurbine.begin()->second;
  if (std::all_of(stepsOfTurbine.begin(), stepsOfTurbine.end(),
                  [&first](const auto& entry) { return entry.second.IsEqual(first); })) {
    return true;
  }
  // The turbines of a farm report over the same period: some two of them
  // overlap.
  for (auto a = stepsOfTurbine.begin(); a != stepsOfTurbine.end(); ++a) {
    // Starting after a leaves out comparing a chain with itself and meeting a pair twice; 50
    // turbines make at most 1225 comparisons.
    for (auto b = std::next(a); b != stepsOfTurbine.end(); ++b) {
      if (a->second.Overlaps(b->second)) {
        return true;
      }
    }
  }
  return false;
}

// Takes the fields of the first line with a readable stamp as starting texts, then counts for each
// column how its text changes from line to line against the advance of time. Returns a column as
// soon as the counts single one out; otherwise the candidates and counts stay in the search for
// the tie break.
std::int64_t CMemoryMappedImportFile::QuickScanForUniqueIdColumn(const CTextFileReadSettings& settings,
                                                                 SSCADAIdColumnSearch& search) {
  const date_time_parsing::CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const date_time_parsing::CRowStampReader stamps(configuration);
  const char delimiter = settings.m_cDelimiter.value;
  SDateTimeFields calendar;
  EDateTimeParserType failed = EDateTimeParserType::None;
  std::int64_t ticks = 0;
  MoveToLineAt(search.m_pStartLine);
  if (search.m_mapCandidates.empty()) {
    while (true) {
      if (IsPastEnd()) {
        return kNone;
      }
      SplitLine(m_asScratchFields, delimiter, search.m_nColumnsToCheck);
      if (ReadRowTimeStamp(m_asScratchFields, stamps, configuration, calendar, failed, ticks)) {
        search.m_nPreviousTicks = ticks;
        for (std::size_t i = 0; i < m_asScratchFields.size(); ++i) {
          if (IsUniqueIdCandidateEligible(settings, search.m_anRejectedColumns, static_cast<std::int64_t>(i))) {
            search.m_mapCandidates[static_cast<std::int64_t>(i)].m_sLastValue = m_asScratchFields[i];
          }
        }
        break;
      }
      // Gives up at the 101st unreadable line. The lines passed over until then remain in the
      // number checked and so in the base of the later shares.
      if (++search.m_nLinesChecked > kMaxUnreadableFirstLines) {
        WriteToLog("Failed to parse a date in the first 100 lines when checking the file for SCADA characteristics.");
        return kNone;
      }
      if (!MoveToNextNonEmptyLine()) {
        return kNone;
      }
    }
  }
  while (MoveToNextNonEmptyLine() && IsInDetectionWindow(m_pCursor)) {
    SplitLine(m_asScratchFields, delimiter, search.m_nColumnsToCheck);
    if (ReadRowTimeStamp(m_asScratchFields, stamps, configuration, calendar, failed, ticks)) {
      // Ticks become microseconds, the unit of the search's time step. The advance runs from the
      // last readable stamp, as lines without one leave the previous ticks unchanged.
      const std::int64_t advance = (ticks - search.m_nPreviousTicks) / 10;
      for (auto& [column, candidate] : search.m_mapCandidates) {
        // A line too short for the column leaves its counts and last text as they are, so the next
        // long enough line is compared with an older one.
        if (static_cast<std::size_t>(column) < m_asScratchFields.size()) {
          const std::string& text = m_asScratchFields[static_cast<std::size_t>(column)];
          UpdateCandidateCounts(candidate, text, search.m_nTimeStepMicrosec, advance);
          candidate.m_sLastValue = text;
        }
      }
      search.m_nPreviousTicks = ticks;
    }
    if (++search.m_nLinesChecked % kLinesPerChoice == 0) {
      const std::int64_t chosen = PickUniqueIdFromChangeCounts(search);
      if (chosen != kNone) {
        return chosen;
      }
      // Tested at whole thousands of lines, so a limit in between is overrun up to the next
      // thousand.
      if (search.m_nLinesChecked >= search.m_nLineLimit || search.m_mapCandidates.empty()) {
        return kNone;
      }
    }
  }
  return kNone;
}

std::int64_t CMemoryMappedImportFile::PickUniqueIdFromChangeCounts(SSCADAIdColumnSearch& search) {
  return ChooseIdColumnByChangeCounts(search, kMinimumLinesForShares);
}

// Ignores time stamps and gathers the distinct texts of each column not masked, since identifiers
// recur while measured values mostly differ. Memory grows with the distinct texts until the
// regular choice drops the columns that have too many.
std::int64_t CMemoryMappedImportFile::IntensiveScanForUniqueIdColumn(char delimiter, SSCADAIdColumnSearch& search,
                                                                     const std::vector<bool>& mask) {
  std::map<std::int64_t, std::set<std::string>> distinct;
  MoveToLineAt(search.m_pStartLine);
  if (IsPastEnd()) {
    return kNone;
  }
  SplitLine(m_asScratchFields, delimiter, search.m_nColumnsToCheck);
  for (std::size_t i = 0; i < m_asScratchFields.size(); ++i) {
    if (i < mask.size() && !mask[i]) {
      search.m_mapCandidates[static_cast<std::int64_t>(i)].m_sLastValue = m_asScratchFields[i];
      distinct[static_cast<std::int64_t>(i)].insert(m_asScratchFields[i]);
    }
  }
  ++search.m_nLinesChecked;
  while (!search.m_mapCandidates.empty() && MoveToNextNonEmptyLine() && IsInDetectionWindow(m_pCursor)) {
    SplitLine(m_asScratchFields, delimiter, search.m_nColumnsToCheck);
    for (auto& [column, candidate] : search.m_mapCandidates) {
      if (static_cast<std::size_t>(column) < m_asScratchFields.size()) {
        candidate.m_sLastValue = m_asScratchFields[static_cast<std::size_t>(column)];
        distinct[column].insert(candidate.m_sLastValue);
      }
    }
    if (++search.m_nLinesChecked % kLinesPerChoice == 0) {
      const std::int64_t chosen = PickUniqueIdFromDistinctValues(distinct, search);
      if (chosen != kNone) {
        return chosen;
      }
      // Leaves the loop rather than the method, so that the counts for the tie break are still set
      // below.
      if (search.m_nLinesChecked >= search.m_nLineLimit) {
        break;
      }
    }
  }
  // Few distinct texts over many lines count like changes within a stamp.
  for (auto& [column, candidate] : search.m_mapCandidates) {
    // With 40 texts in 10,000 lines this gives 9960, a share of 0.996 that passes the tie break's
    // bound of 0.9. A line adds at most one text to a column, so the difference cannot fall below
    // zero.
    candidate.m_nChangesWithoutAdvance = search.m_nLinesChecked - distinct[column].size();
  }
  return kNone;
}

// Drops unsuitable columns from the search for good and returns the one left, if it is alone. With
// several left the scan goes on, and the tie break may decide later.
std::int64_t CMemoryMappedImportFile::PickUniqueIdFromDistinctValues(
    const std::map<std::int64_t, std::set<std::string>>& distinct, SSCADAIdColumnSearch& search) {
  const std::uint64_t lines = search.m_nLinesChecked;
  const auto distinctOf = [&distinct](std::int64_t column) -> const std::set<std::string>& {
    // Static, because the lambda returns a reference that must outlive the call when the column
    // has no texts.
    static const std::set<std::string> none;
    const auto found = distinct.find(column);
    return found == distinct.end() ? none : found->second;
  };
  // At 1000 lines a column with 501 distinct texts goes and one with 500 stays.
  std::erase_if(search.m_mapCandidates, [&](const auto& entry) {
    return Share(distinctOf(entry.first).size(), lines) > 0.5;
  });
  // Choices fall at whole thousands and 2000 itself is still too few, so the first column can be
  // returned at 3000 lines.
  if (lines <= kMinimumLinesForDistinct) {
    return kNone;
  }
  std::erase_if(search.m_mapCandidates, [&](const auto& entry) {
    const std::set<std::string>& texts = distinctOf(entry.first);
    return texts.size() > kMaxDistinctIdentifiers ||
           utilities::AreMostlyNumbers(std::vector<std::string>(texts.begin(), texts.end()));
  });
  return search.m_mapCandidates.size() == 1 ? search.m_mapCandidates.begin()->first : kNone;
}

// Decides between two or more candidates by the shares both scans leave behind. The pointers
// collected here refer into the search's map, which must not change until the choice is made.
std::int64_t CMemoryMappedImportFile::BreakUniqueIdTie(SSCADAIdColumnSearch& search) {
  if (search.m_mapCandidates.size() <= 1) {
    return kNone;
  }
  const std::uint64_t lines = search.m_nLinesChecked;
  std::vector<std::pair<std::int64_t, const SSCADAIdCandidate*>> qualifying;
  for (const auto& [column, candidate] : search.m_mapCandidates) {
    // Of 10,000 lines, fewer than 1000 may count as repeats or step changes and more than 9000
    // must count as changes without advance.
    if (Share(candidate.m_nRepeatsOrStepChanges, lines) < 0.1 && Share(candidate.m_nChangesWithoutAdvance, lines) > 0.9) {
      qualifying.emplace_back(column, &candidate);
    }
  }
  if (qualifying.empty()) {
    WriteToLog("Failed to find any potential columns while looking for a SCADA unique ID column.Checked " +
               DescribeScadaSearch(search));
    return kNone;
  }
  if (qualifying.size() == 1) {
    return qualifying.front().first;
  }
  // A text with a letter looks more like a name than a number does, so the lowest such column
  // wins. Failing that, the longest last text decides, and among equally long ones the lowest
  // column.
  for (const auto& [column, candidate] : qualifying) {
    if (HasAsciiLetter(candidate->m_sLastValue)) {
      return column;
    }
  }
  const auto longest = std::max_element(qualifying.begin(), qualifying.end(), [](const auto& a, const auto& b) {
    return a.second->m_sLastValue.size() < b.second->m_sLastValue.size();
  });
  return longest->first;
}

}  // namespace aeolyx_engine_lib
