/*
 * Keeps a list of per-column entries that hold a column's statistics from before and after a
 * change to its values. RecordBefore fills the list ahead of the change, and RecordAfter then
 * looks up the same IDs and fills in the second half. MergeLater joins the results of successive
 * steps, keeping the earliest "before" and taking the latest "after". The column ID is the only
 * link between entries, frame columns and later results, so it has to stay the same from one
 * recording to the next. The save and load methods mirror each other field by field.
 */
#include "engine/editing/modifications/values/mod_results_before_and_after.h"

#include <cereal/archives/binary.hpp>
#include <stdexcept>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kVersion = 0;
// Entry version 1 is the one that carries a label. The entry version is separate from kVersion, so
// the layout of an entry can change while the outer record stays at 0.
constexpr std::uint16_t kEntryVersion = 1;
// The smallest entry: its version, two text lengths, the units record and
// two statistics records of the oldest form.
constexpr std::uint64_t kMinimumEntryBytes = 2 + 8 + 8 + 2 + 4 + 8 + 2 * (2 + 2 + 8 + 4 * 4);

// Stands for "no data" wherever a column is missing on one side. The count is 0, but not all
// figures are: the Weibull k of empty statistics is 2.
CStatsDataColumn EmptyStatistics() {
  CStatsDataColumn stats;
  stats.Reset();
  return stats;
}

// The column's statistics under its frame's default filter, without the
// distribution: the record shows counts, means and extremes, and a median
// and fit of every shown column cost more than the rest together.
CStatsDataColumn StatisticsUnderDefaultFilter(const CDataColumn& column, const CDataFrame& frame) {
  // The filter is a temporary that lives until the end of this statement, and the result is copied
  // out, so an entry owns its statistics and stays valid after the frame changes.
  return *CDataColumn::ComputeStats(column, CFilterCriteria(frame), false, {});
}

// A column without a custom label is recorded under its ID, as "Speed" is, while "Dir" with the
// custom label "Vane north" is recorded as "Vane north".
std::string GetRecordedLabel(const CDataColumn& column) {
  if (!column.GetTextProperty(CDataColumn::CUSTOM_LABEL, {}).empty()) {
    return column.GetLabel(false);
  }
  return column.GetID();
}

}  // namespace

CModResultsBeforeAndAfter::CModResultsBeforeAndAfter() : IModResults(MOD_RESULTS_BEFORE_AND_AFTER) {}

void CModResultsBeforeAndAfter::save(cereal::BinaryOutputArchive& ar) const {
  ar(kVersion);
  SaveHeader(ar);
  ar(static_cast<std::uint64_t>(m_aData.size()));
  for (const SFascinatingData& entry : m_aData) {
    // The units record is written by hand here, with its own version 0 ahead of the code and the
    // text. load reads the same order, so a field added here needs a new entry version and a
    // matching branch there.
    ar(kEntryVersion, entry.m_idColumn, entry.m_sLabel, std::uint16_t{0}, entry.m_units.m_iUnits, entry.m_units.m_sUnits);
    entry.m_statsBefore.save(ar);
    entry.m_statsAfter.save(ar);
  }
}

void CModResultsBeforeAndAfter::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kVersion, "CModResultsBeforeAndAfter");
  // Takes up the header that SaveHeader wrote between the version and the entry count; the count
  // can only be read after it.
  serialize(ar);
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kMinimumEntryBytes);
  // Entries already in the list survive the resize and are overwritten in place, so the loop has
  // to assign each field, even one that an older entry lacks.
  m_aData.resize(static_cast<std::size_t>(count));
  for (SFascinatingData& entry : m_aData) {
    const std::uint16_t version =
        utilities::LoadArchiveSchema(ar, kEntryVersion, "CModResultsBeforeAndAfter::SFascinatingData");
    utilities::LoadArchiveText(ar, entry.m_idColumn);
    if (version >= 1) {
      utilities::LoadArchiveText(ar, entry.m_sLabel);
    } else {
      // Without this assignment an object loaded a second time would keep the label of its
      // previous entry.
      entry.m_sLabel = entry.m_idColumn;
    }
    std::uint16_t unitsVersion = 0;
    ar(unitsVersion, entry.m_units.m_iUnits);
    utilities::LoadArchiveText(ar, entry.m_units.m_sUnits);
    entry.m_statsBefore.load(ar);
    entry.m_statsAfter.load(ar);
  }
}

std::unique_ptr<IModResults> CModResultsBeforeAndAfter::Clone() const {
  return std::make_unique<CModResultsBeforeAndAfter>(*this);
}

bool CModResultsBeforeAndAfter::MergeSessionStep(const IModResults& step, const IModSettings* /*sessionSettings*/) {
  // The cast gives null for results of another kind. The method then returns false and leaves this
  // object untouched.
  const auto* later = dynamic_cast<const CModResultsBeforeAndAfter*>(&step);
  if (later == nullptr) {
    return false;
  }
  MergeLater(*later);
  return true;
}

void CModResultsBeforeAndAfter::RecordBefore(const CDataFrame& frame) {
  const CColumnExpression visibleColumns("", STypeSubtypeKey{}, EColumnVisibilityFilter::VISIBLE,
                                         EColumnOriginFilter::ANY, EColumnSortOrder::DISPLAY_ORDER);
  std::vector<std::string> ids;
  for (const CDataColumn* column : frame.FindColumns(visibleColumns)) {
    ids.push_back(column->GetID());
  }
  // The other overload looks the columns up again by ID and drops the calculated ones, so the rule
  // for what is recorded stays in one place.
  RecordBefore(frame, ids);
}

void CModResultsBeforeAndAfter::RecordBefore(const CDataFrame& frame, const std::vector<std::string>& columnIDs) {
  // In a session of several steps this keeps the state from before the first step. A call that
  // recorded nothing leaves the list empty, so a later call can still record.
  if (!m_aData.empty()) {
    return;
  }
  std::vector<const CDataColumn*> recorded;
  for (const CDataColumn* column : frame.FindColumnsByIDs(columnIDs)) {
    if (!column->IsCalculated()) {
      recorded.push_back(column);
    }
  }
  // The list gets its full size before the pieces run. Each piece then writes only the entry of
  // its own index; growing the vector during the run would invalidate the references the other
  // pieces hold.
  m_aData.resize(recorded.size());
  // A session's first step records every shown column of the record, each
  // on its own: the columns' statistics are made side by side.
  utilities::RunPieces(recorded.size(), true, [&](std::size_t i) {
    SFascinatingData& entry = m_aData[i];
    entry.m_idColumn = recorded[i]->GetID();
    entry.m_sLabel = GetRecordedLabel(*recorded[i]);
    entry.m_units = recorded[i]->GetUnits();
    entry.m_statsBefore = StatisticsUnderDefaultFilter(*recorded[i], frame);
    entry.m_statsAfter = EmptyStatistics();
  });
}

// Goes by the recorded entries and not by the frame, so columns created since are not added. Label
// and units stay as they were at the "before" recording, and a second call replaces the earlier
// "after".
void CModResultsBeforeAndAfter::RecordAfter(const CDataFrame& frame) {
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  for (SFascinatingData& entry : m_aData) {
    const auto found = std::find_if(columns.begin(), columns.end(), [&entry](const CDataColumn* column) {
      return column->GetID() == entry.m_idColumn;
    });
    entry.m_statsAfter =
        found != columns.end() ? StatisticsUnderDefaultFilter(**found, frame) : EmptyStatistics();
  }
}

// Example: A 10 to 11 and B 12 to 13, merged with B 20 to 21 and C 30 to 31, give A 10 to empty, B
// 12 to 21 and C empty to 31.
void CModResultsBeforeAndAfter::MergeLater(const CModResultsBeforeAndAfter& later) {
  if (m_aData.empty()) {
    if (&later != this) {
      m_aData = later.m_aData;
    }
    return;
  }
  const auto findIn = [](const std::vector<SFascinatingData>& data, const std::string& id) {
    return std::find_if(data.begin(), data.end(), [&id](const SFascinatingData& entry) { return entry.m_idColumn == id; });
  };
  const std::vector<SFascinatingData> laterData = later.m_aData;  // `later` may be this object
  for (SFascinatingData& entry : m_aData) {
    const auto found = findIn(laterData, entry.m_idColumn);
    entry.m_statsAfter = found != laterData.end() ? found->m_statsAfter : EmptyStatistics();
  }
  for (const SFascinatingData& entry : laterData) {
    // The search covers the entries just appended too, so an ID that occurs twice in the later
    // result is added once and the IDs stay unique.
    if (findIn(m_aData, entry.m_idColumn) == m_aData.end()) {
      SFascinatingData& added = m_aData.emplace_back(entry);
      added.m_statsBefore = EmptyStatistics();
    }
  }
}

// The reference points into m_aData and ends its life when the list is cleared, reloaded or grown
// by a merge.
const CModResultsBeforeAndAfter::SFascinatingData& CModResultsBeforeAndAfter::GetColumnData(
    const std::string& columnID) const {
  for (const SFascinatingData& entry : m_aData) {
    if (entry.m_idColumn == columnID) {
      return entry;
    }
  }
  throw std::runtime_error("Unknow column ID in 'CModResultsBeforeAndAfter::GetColumnData'");
}

}  // namespace aeolyx_engine_lib
