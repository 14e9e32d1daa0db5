// The searches of a section of text rows for the turbine-identifier column
// of a SCADA file.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/scada/scada_id_search.h"
#include "engine/io/import/sections/file_time_series_section.h"

namespace aeolyx_engine_lib {
namespace {

// Rows compared between two attempts at a choice. The row test starts at the second row, so
// counting from zero the first attempt falls at row 1001 of the sample.
constexpr std::uint64_t kRowsPerChoice = 1000;
// Rows counted before the shares of changes alone may choose a column.
constexpr std::uint64_t kMinimumRowsForShares = 4000;

}  // namespace

// Takes the commonest number of successive rows with one time stamp as the number of turbines,
// then looks for a column with about that many distinct texts. Needs the sample alone and leaves
// no state behind.
std::int64_t SFileTimeSeriesSection::FindScadaIdColumnByRepeatCount(std::size_t columnLimit) const {
  constexpr std::int64_t kNone = SSCADAIdColumnSearch::kNoColumn;
  if (GetRawDataKind() != ERawDataKind::TEXT_ROWS || m_aasDataRowTexts.size() != m_aTimeStamps.size()) {
    return kNone;
  }
  // Runs of rows that share a time stamp: the number of turbines.
  std::map<std::uint64_t, std::uint64_t> runLengths;
  std::uint64_t zeroSteps = 0;
  for (std::size_t i = 1; i < m_aTimeStamps.size(); ++i) {
    if (m_aTimeStamps.Step(i) == 0) {
      ++zeroSteps;
    } else {
      // A run of n rows has n - 1 zero steps, hence the one added: three rows at 10:00 give two
      // zero steps and a run of 3. Unrepeated stamps are not recorded, nor is the sample's last
      // run, which no later step closes.
      if (zeroSteps > 0) {
        ++runLengths[zeroSteps + 1];
      }
      zeroSteps = 0;
    }
  }
  if (runLengths.empty()) {
    return kNone;
  }
  // The map is ordered by length and max_element returns the first maximum, so of equally frequent
  // lengths the shorter wins.
  const auto mostFrequent = std::max_element(runLengths.begin(), runLengths.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
  const std::uint64_t turbines = mostFrequent->first;

  // The distinct texts of each column kept; a row too short for a column
  // simply adds nothing to it.
  const std::size_t columns = std::min(m_abSkippedColumns.size(), columnLimit);
  std::map<std::size_t, std::size_t> cellOfColumn;
  // The row texts leave out the skipped columns, so a file column and its cell differ: with column
  // 0 skipped, column 1 is cell 0 and column 2 is cell 1.
  for (std::size_t j = 0, cell = 0; j < columns; ++j) {
    if (!m_abSkippedColumns[j]) {
      cellOfColumn[j] = cell++;
    }
  }
  std::map<std::size_t, std::set<std::string>> distinct;
  for (const std::vector<std::string>& row : m_aasDataRowTexts) {
    for (const auto& [column, cell] : cellOfColumn) {
      if (cell < row.size()) {
        distinct[column].insert(row[cell]);
      }
    }
  }
  std::vector<std::pair<std::size_t, std::uint64_t>> kept;  // column, distinct texts
  for (const auto& [column, texts] : distinct) {
    if (texts.size() >= turbines && texts.size() <= 2 * turbines) {
      kept.emplace_back(column, texts.size());
    }
  }
  if (kept.empty()) {
    return kNone;
  }
  if (kept.size() == 1) {
    // A single column may exceed the turbine count by a tenth of its own texts, cut to a whole
    // number: 22 texts for 20 turbines pass (tolerance 2), 9 for 8 do not (tolerance 0). The
    // difference cannot wrap, as a kept count is at least the turbine count.
    const std::uint64_t e = kept.front().second;
    const auto tolerance = static_cast<std::uint64_t>(std::trunc(static_cast<float>(e) * 0.1f));
    return e == turbines || e - turbines <= tolerance ? static_cast<std::int64_t>(kept.front().first) : kNone;
  }
  if (std::none_of(kept.begin(), kept.end(), [turbines](const auto& k) { return k.second == turbines; })) {
    return kNone;
  }
  const std::vector<std::string>& first = m_aasDataRowTexts.front();
  for (const auto& [column, count] : kept) {
    const std::size_t cell = cellOfColumn[column];
    if (cell < first.size() && HasAsciiLetter(first[cell])) {
      return static_cast<std::int64_t>(column);
    }
  }
  return static_cast<std::int64_t>(kept.front().first);
}

// Makes each column that is not skipped a candidate in the search, starting from its text in the
// first row, or an empty one if that row is too short. The caller therefore compares from the
// second row on.
std::map<std::size_t, std::size_t> SFileTimeSeriesSection::MapCellIndices(SSCADAIdColumnSearch& search) const {
  std::map<std::size_t, std::size_t> cells;
  const std::size_t columns = std::min<std::size_t>(m_abSkippedColumns.size(), search.m_nColumnsToCheck);
  const std::vector<std::string>* first = m_aasDataRowTexts.empty() ? nullptr : &m_aasDataRowTexts.front();
  for (std::size_t j = 0, cell = 0; j < columns; ++j) {
    if (m_abSkippedColumns[j]) {
      continue;
    }
    cells[j] = cell;
    search.m_mapCandidates[static_cast<std::int64_t>(j)].m_sLastValue =
        first != nullptr && cell < first->size() ? (*first)[cell] : std::string();
    ++cell;
  }
  return cells;
}

std::int64_t SFileTimeSeriesSection::FindScadaIdColumnByRowTest(SSCADAIdColumnSearch& search) const {
  if (GetRawDataKind() != ERawDataKind::TEXT_ROWS || m_aasDataRowTexts.size() != m_aTimeStamps.size()) {
    return SSCADAIdColumnSearch::kNoColumn;
  }
  const std::map<std::size_t, std::size_t> cells = MapCellIndices(search);
  for (std::size_t r = 1; r < m_aasDataRowTexts.size(); ++r) {
    const std::vector<std::string>& row = m_aasDataRowTexts[r];
    for (const auto& [column, cell] : cells) {
      // Cells rise with their columns, so the later ones lie past the end of this row too.
      if (cell >= row.size()) {
        break;
      }
      const auto found = search.m_mapCandidates.find(static_cast<std::int64_t>(column));
      if (found != search.m_mapCandidates.end()) {
        // The candidate still holds the earlier text while its counts are updated, so the new text
        // must be stored afterwards.
        UpdateCandidateCounts(found->second, row[cell], search.m_nTimeStepMicrosec, m_aTimeStamps.Step(r));
        found->second.m_sLastValue = row[cell];
      }
    }
    search.m_nPreviousTicks = m_aTimeStamps.Ticks(r);
    if (++search.m_nLinesChecked % kRowsPerChoice == 0) {
      const std::int64_t chosen = ChooseScadaIdCandidate(search);
      if (chosen != SSCADAIdColumnSearch::kNoColumn) {
        return chosen;
      }
      if (search.m_nLinesChecked >= search.m_nLineLimit || search.m_mapCandidates.empty()) {
        return SSCADAIdColumnSearch::kNoColumn;
      }
    }
  }
  return SSCADAIdColumnSearch::kNoColumn;
}

// A full sample of 5000 rows gives 4999 comparisons and so a last attempt at 4000, which this
// lower minimum still lets count.
std::int64_t SFileTimeSeriesSection::ChooseScadaIdCandidate(SSCADAIdColumnSearch& search) const {
  return ChooseIdColumnByChangeCounts(search, kMinimumRowsForShares);
}

}  // namespace aeolyx_engine_lib
