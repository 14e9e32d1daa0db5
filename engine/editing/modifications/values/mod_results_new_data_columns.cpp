/*
 * Collects one record per added column, with its ID, type, subtype, label, units text and a list
 * of statistics. Records come in through AddResults, directly or by way of RecordNewColumn, which
 * reads the figures from a column. The lookups by ID share Find, which returns the first match,
 * and differ in how they treat a missing record. Within a record the order of the statistics has
 * meaning: the first is the intermediate one and the last the final one. The save and load methods
 * use the same field order and have to be changed together.
 */
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <stdexcept>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Written once for the whole list and again at the head of each record, so raising it changes both
// places.
constexpr std::uint16_t kNewColumnsVersion = 10;
// The smallest record: version, type, subtype and three text lengths and
// the statistics count.
constexpr std::uint64_t kNewColumnsMinimumRecordBytes = 2 + 4 + 4 + 4 * 8;
// The smallest statistics record (version 0): versions, figures and a units
// record with an empty label.
constexpr std::uint64_t kMinimumStatisticsBytes = 2 + 2 + 8 + 4 * 4 + 8 + 4 + 4 + 2 + 4 + 4 + 4 + 2 + 4 + 8;

}  // namespace

CModResultsNewDataColumns::CDataColumnResults::~CDataColumnResults() = default;

CModResultsNewDataColumns::CModResultsNewDataColumns() : IModResults(MOD_RESULTS_NEW_DATA_COLUMNS) {}

void CModResultsNewDataColumns::save(cereal::BinaryOutputArchive& ar) const {
  ar(kNewColumnsVersion, static_cast<std::uint64_t>(m_aResults.size()));
  for (const CDataColumnResults& record : m_aResults) {
    ar(kNewColumnsVersion, record.m_idColumn, record.m_iType, record.m_iSubtype, record.m_sLabel, record.m_sUnitsText);
    ar(static_cast<std::uint64_t>(record.m_aStatistics.size()));
    for (const CStatsDataColumn& statistics : record.m_aStatistics) {
      statistics.save(ar);
    }
  }
}

void CModResultsNewDataColumns::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kNewColumnsVersion, "CModResultsNewDataColumns");
  // The second argument is the least a record can take: 2 + 4 + 4 + 4 * 8 = 42 bytes, with empty
  // texts and no statistics.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kNewColumnsMinimumRecordBytes);
  m_aResults.resize(static_cast<std::size_t>(count));
  for (CDataColumnResults& record : m_aResults) {
    utilities::LoadArchiveSchema(ar, kNewColumnsVersion, "CModResultsNewDataColumns::CDataColumnResults");
    utilities::LoadArchiveText(ar, record.m_idColumn);
    ar(record.m_iType, record.m_iSubtype);
    utilities::LoadArchiveText(ar, record.m_sLabel);
    utilities::LoadArchiveText(ar, record.m_sUnitsText);
    // The statistics have their own count within the record, and zero is allowed: such a record is
    // found by GetResults, but GetFinalStats throws for it.
    record.m_aStatistics.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumStatisticsBytes)));
    for (CStatsDataColumn& statistics : record.m_aStatistics) {
      statistics.load(ar);
    }
  }
}

std::unique_ptr<IModResults> CModResultsNewDataColumns::Clone() const {
  return std::make_unique<CModResultsNewDataColumns>(*this);
}

void CModResultsNewDataColumns::AddResults(const std::string& columnID, std::int32_t type, std::int32_t subtype,
                                           const std::string& label, const std::string& unitsText,
                                           const CStatsDataColumn& statistics) {
  // With a list of one, GetIntermediateStats and GetFinalStats return the same element.
  AddResults(columnID, type, subtype, label, unitsText, std::vector<CStatsDataColumn>{statistics});
}

void CModResultsNewDataColumns::AddResults(const std::string& columnID, std::int32_t type, std::int32_t subtype,
                                           const std::string& label, const std::string& unitsText,
                                           const std::vector<CStatsDataColumn>& statistics) {
  // Appends without looking for the ID. A second record of the same ID is kept, but Find goes on
  // returning the first. The new element can move the storage, so pointers and references taken
  // from earlier lookups may end here, and the arguments must not refer to texts or statistics
  // inside m_aResults.
  CDataColumnResults& record = m_aResults.emplace_back();
  record.m_idColumn = columnID;
  record.m_iType = type;
  record.m_iSubtype = subtype;
  record.m_sLabel = label;
  record.m_sUnitsText = unitsText;
  record.m_aStatistics = statistics;
}

// The pointer is into m_aResults and not owned by the caller. Null means that no record has the
// ID; comparison is by exact text.
const CModResultsNewDataColumns::CDataColumnResults* CModResultsNewDataColumns::Find(
    const std::string& columnID) const {
  for (const CDataColumnResults& record : m_aResults) {
    if (record.m_idColumn == columnID) {
      return &record;
    }
  }
  return nullptr;
}

bool CModResultsNewDataColumns::HasResults(const std::string& columnID) const { return Find(columnID) != nullptr; }

// Unlike HasResults, this treats a missing ID as an error, so callers that are unsure ask
// HasResults first.
const CModResultsNewDataColumns::CDataColumnResults& CModResultsNewDataColumns::GetResults(
    const std::string& columnID) const {
  if (const CDataColumnResults* record = Find(columnID)) {
    return *record;
  }
  throw std::runtime_error("No results for column ID in CModResultsNewDataColumns::GetResults");
}

const CStatsDataColumn& CModResultsNewDataColumns::GetFinalStats(const std::string& columnID) const {
  const CDataColumnResults* record = Find(columnID);
  // The null test has to come first, since the second half reads the record. An empty list is
  // refused because back() on it is undefined.
  if (record == nullptr || record->m_aStatistics.empty()) {
    throw std::runtime_error("No results for column ID in CModResultsNewDataColumns::GetFinalStats");
  }
  return record->m_aStatistics.back();
}

const CStatsDataColumn& CModResultsNewDataColumns::GetIntermediateStats(const std::string& columnID) const {
  const CDataColumnResults* record = Find(columnID);
  // The same condition protects front(), and a record without statistics gives the same error as
  // an unknown ID.
  if (record == nullptr || record->m_aStatistics.empty()) {
    throw std::runtime_error("No results for column ID in CModResultsNewDataColumns::GetIntermediateStats");
  }
  return record->m_aStatistics.front();
}

std::vector<std::string> CModResultsNewDataColumns::GetColumnIDs(std::int32_t type, std::int32_t subtype) const {
  std::vector<std::string> ids;
  for (const CDataColumnResults& record : m_aResults) {
    // Type 0 selects all records and ignores the subtype. Otherwise both must match: type 3 with
    // subtype 0 finds only records whose subtype is 0, not all of type 3.
    if (type == 0 || (record.m_iType == type && record.m_iSubtype == subtype)) {
      ids.push_back(record.m_idColumn);
    }
  }
  return ids;
}

void CModResultsNewDataColumns::Clear(std::size_t capacity) {
  m_aResults.clear();
  // Makes room for the expected number of records, so that adding up to that many does not move
  // the storage. A smaller number than before does not give memory back.
  m_aResults.reserve(capacity);
}

void CModResultsNewDataColumns::RecordNewColumn(const CDataColumn& column) {
  // True only when type and subtype both match; the flag is passed on with the request for
  // statistics below.
  const bool meanSpeed = column.GetMeasurementType() == EMeasurementType::HWS &&
                         column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  // Stays as constructed when the column has no frame or no statistics come back. The record is
  // added all the same with this one element, so GetFinalStats finds something to return.
  CStatsDataColumn statistics;
  // The filter is built from the frame, so a column outside a frame cannot be asked for its
  // statistics here.
  if (column.GetDataFrame() != nullptr) {
    if (const auto stats = column.GetSpy().GetStatsForFilter(CFilterCriteria(*column.GetDataFrame()), meanSpeed)) {
      statistics = *stats;
    }
  }
  // The ID is passed twice: it also serves as the label of the record.
  AddResults(column.GetID(), column.GetType(), column.GetSubtype(), column.GetID(), column.GetUnitsText(), statistics);
}

}  // namespace aeolyx_engine_lib
