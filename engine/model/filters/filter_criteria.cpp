/*
 * Holds a filter's settings and keeps three things in step with them: the grid, the owned segment
 * chain and the cached hash. Changes made through the methods release the cached hash, while
 * direct changes to the public parts or the time part are noticed when GetHash compares them with
 * the snapshot stored beside the hash. A chain is accepted only if its grid fits the filter's, and
 * CAndedHashes repeats those decisions to predict hashes without changing the filter. A new
 * setting has to be carried through copying, equality, hashing, saving and loading alike.
 */
#include "engine/model/filters/filter_criteria.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {
namespace {

// Written at the head of each record. A change to the record's layout needs a higher number and a
// matching branch in load, or records already stored would be read in the wrong order.
constexpr std::uint16_t kSchema = 2;

// Fields not set here, such as the dataset-level mark, keep the criterion's defaults. Comparisons
// with a single limit pass MissingValue as the second.
CFilterCriterionData MakeDataCriterion(std::int32_t code, const TriKey& column, float first, float second,
                                       bool wrap) {
  CFilterCriterionData criterion;
  criterion.m_iComparison = code;
  criterion.m_fFirstLimit = first;
  criterion.m_fSecondLimit = second;
  criterion.m_bWrap = wrap;
  criterion.m_kColumn = column;
  return criterion;
}

// Tells a grid that has been set from one that has not. Callers skip the compatibility check when
// the filter has no grid, so that its first chain can supply one.
bool IsValidGrid(const ITimeContext& grid) { return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0; }

// What an And with the chain narrows the filter by. A chain of no step may
// have no grid, or another one, and still leaves no step: it is taken on the
// filter's grid (else the owned chain's), where every case of the And
// applies it.
CSegmentChain GetOperandOfAnd(const CSegmentChain& chain, const CTimeContext& grid, const CSegmentChain* owned) {
  if (!chain.IsEmpty()) {
    return chain;
  }
  if (IsValidGrid(grid)) {
    return CSegmentChain(grid);
  }
  // With neither a filter grid nor an owned chain there is no grid to lend, so the chain of no
  // step is passed on with whatever grid it has.
  return owned != nullptr ? CSegmentChain(static_cast<const ITimeContext&>(*owned)) : chain;
}

}  // namespace

CFilterCriteria::CFilterCriteria(const CFilterCriterionFlag& flagCriterion) : m_flagCriterion(flagCriterion) {}

CFilterCriteria::CFilterCriteria(const CDataFrame& frame) : m_flagCriterion(frame), m_timeCriterion(frame) {}

CFilterCriteria::CFilterCriteria(const CWorkbook& workbook) : m_flagCriterion(workbook) {
  // Only the range is stored; the date mode is not touched. GetDateRangeForWorkbook reads the
  // custom range in CUSTOM_RANGE mode alone, so the range waits there until a holder switches the
  // mode.
  m_timeCriterion.m_dateRangeFilter.m_customRange = CWorkbookQuery(&workbook).GetOverallDateRange(workbook.GetDatasetIDs(true));
}

// The new filter has no grid yet, so SetSegmentChain has nothing to check the chain against and
// takes it.
CFilterCriteria::CFilterCriteria(const CSegmentChain& chain) {
  SetSegmentChain(chain);
  if (IsValidGrid(chain)) {
    SetTimeContext(chain);
  }
}

// The members start from their defaults and are then assigned. The mutex cannot be copied, and the
// owned chain needs a copy of its own, which the assignment makes.
CFilterCriteria::CFilterCriteria(const CFilterCriteria& other) { *this = other; }

CFilterCriteria& CFilterCriteria::operator=(const CFilterCriteria& other) {
  if (this == &other) {
    return *this;
  }
  // This filter's kept hash belongs to the old settings. The other's kept hash is not taken over
  // either, so the first GetHash after a copy computes it afresh.
  ReleaseCachedHash();
  m_flagCriterion = other.m_flagCriterion;
  m_timeCriterion.CopyFrom(other.m_timeCriterion);
  m_sectorCriteria = other.m_sectorCriteria;
  m_aDataCriteria = other.m_aDataCriteria;
  m_iDataRequirement = other.m_iDataRequirement;
  m_timeContext = other.m_timeContext;
  // Each filter owns its chain alone: narrowing one through AndSegmentChain must not narrow the
  // other.
  m_pSegmentChain = other.m_pSegmentChain ? std::make_unique<CSegmentChain>(*other.m_pSegmentChain) : nullptr;
  m_concurrency = other.m_concurrency;
  m_akRequiredValidDataColumns = other.m_akRequiredValidDataColumns;
  return *this;
}

CFilterCriteria::~CFilterCriteria() = default;

// Since the grid survives, a chain set after Reset is still checked against it and is ignored if
// it does not fit.
void CFilterCriteria::Reset() {
  ReleaseCachedHash();
  ClearFlagCriterion();
  m_sectorCriteria.m_aSectors.clear();
  m_aDataCriteria.clear();
  m_timeCriterion.Reset();
  m_pSegmentChain.reset();
  m_concurrency.m_aMeasurementTypes.clear();
  m_iDataRequirement = VALID_VALUES;
  m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
}

// False therefore means either refused or already in place; a caller that needs to know which has
// to compare the grids. The hash is released only after both tests, so a call that changes nothing
// keeps it.
bool CFilterCriteria::SetTimeContext(const ITimeContext& grid) {
  if (m_pSegmentChain && !date_time_functions::AreTimeContextsCompatible(*m_pSegmentChain, grid)) {
    return false;
  }
  if (date_time_functions::AreTimeContextsIdentical(m_timeContext, grid)) {
    return false;
  }
  ReleaseCachedHash();
  m_timeContext.SetTimeContext(grid);
  return true;
}

void CFilterCriteria::SetSegmentChain(const CSegmentChain& chain) {
  if (IsValidGrid(m_timeContext) && !date_time_functions::AreTimeContextsCompatible(m_timeContext, chain)) {
    return;
  }
  ReleaseCachedHash();
  // The chain is stored before the grid is taken, because SetTimeContext checks the new grid
  // against the owned chain. In the other order a previous chain could refuse the grid.
  m_pSegmentChain = std::make_unique<CSegmentChain>(chain);
  SetTimeContext(chain);
}

void CFilterCriteria::ClearSegmentChain() {
  ReleaseCachedHash();
  m_pSegmentChain.reset();
}

// Replaces or narrows the owned chain, and leaves filter and kept hash alone when the grids do not
// fit. CAndedHashes::Get repeats these cases, so a change to the conditions here has to be made
// there too.
void CFilterCriteria::AndSegmentChain(const CSegmentChain& given) {
  const CSegmentChain chain = GetOperandOfAnd(given, m_timeContext, m_pSegmentChain.get());
  if (IsValidGrid(m_timeContext) && !date_time_functions::AreTimeContextsCompatible(m_timeContext, chain)) {
    return;
  }
  // Having no owned chain means no restriction by chain, so the intersection is the operand
  // itself, and SetSegmentChain also takes its grid.
  if (!m_pSegmentChain) {
    SetSegmentChain(chain);
  } else if (chain.IsEmpty() || date_time_functions::AreTimeContextsCompatible(*m_pSegmentChain, chain)) {
    ReleaseCachedHash();
    // Only the chain is narrowed; the filter's grid stays as it is, and CAndedHashes::Get relies
    // on that when it hashes the filter's own grid in this case.
    m_pSegmentChain->And(chain);
  }
}

void CFilterCriteria::AndSegmentChainReanchored(const CSegmentChain& chain) {
  // A chain of no step needs no resampling: nothing is left on any grid.
  if (!chain.IsEmpty() && m_pSegmentChain &&
      !date_time_functions::AreTimeContextsCompatible(*m_pSegmentChain, chain) &&
      (!IsValidGrid(m_timeContext) || date_time_functions::AreTimeContextsCompatible(m_timeContext, chain))) {
    // The conversion works on a copy, so a failed one leaves the filter uncut, with its chain and
    // kept hash as they were.
    CSegmentChain reanchored = *m_pSegmentChain;
    if (!reanchored.ConvertToTimeContext(chain)) {
      return;
    }
    ReleaseCachedHash();
    *m_pSegmentChain = std::move(reanchored);
  }
  AndSegmentChain(chain);
}

void CFilterCriteria::ClearFlagCriterion() {
  ReleaseCachedHash();
  m_flagCriterion = CFilterCriterionFlag();
}

std::size_t CFilterCriteria::AddDataCriterion(const CFilterCriterionData& criterion) {
  ReleaseCachedHash();
  m_aDataCriteria.push_back(criterion);
  // The index is a position in the list, so it holds only until criteria are removed or reordered.
  return m_aDataCriteria.size() - 1;
}

std::size_t CFilterCriteria::AddDataCriterionAtLeast(const TriKey& column, float value) {
  return AddDataCriterion(MakeDataCriterion(CFilterCriterionData::AT_LEAST, column, value, MissingValue, false));
}

std::size_t CFilterCriteria::AddDataCriterionNotEqual(const TriKey& column, float value) {
  return AddDataCriterion(MakeDataCriterion(CFilterCriterionData::NOT_EQUAL_TO, column, value, MissingValue, false));
}

std::size_t CFilterCriteria::AddDataCriterionBetween(const TriKey& column, float lower, float upper, bool wrap) {
  return AddDataCriterion(MakeDataCriterion(CFilterCriterionData::BETWEEN, column, lower, upper, wrap));
}

void CFilterCriteria::SetDatasetVeerLimit(const std::string& datasetID, float value) {
  ReleaseCachedHash();
  for (CFilterCriterionData& criterion : m_aDataCriteria) {
    // The dataset-level test keeps an ordinary criterion on one of the dataset's columns from
    // being overwritten. Setting a dataset's limit to 3 and later to 5 leaves one criterion, with
    // 5.
    if (criterion.m_bDatasetLevel && criterion.m_kColumn.m_sDatasetID == datasetID) {
      criterion.SetDatasetVeerLimit(datasetID, value);
      return;
    }
  }
  m_aDataCriteria.emplace_back().SetDatasetVeerLimit(datasetID, value);
}

void CFilterCriteria::ClearDataCriteria() {
  ReleaseCachedHash();
  m_aDataCriteria.clear();
}

// Neither number is checked here. A count of 0 is stored as given, and the filter then selects no
// step.
void CFilterCriteria::AddDirectionSector(std::uint64_t sector, std::uint64_t sectors, const TriKey& directionColumn) {
  ReleaseCachedHash();
  CFilterCriterionDirectionSector& condition = m_sectorCriteria.m_aSectors.emplace_back();
  condition.m_iSector = sector;
  condition.m_nSectors = sectors;
  condition.m_kDirectionColumn = directionColumn;
}

std::vector<TriKey> CFilterCriteria::GetReferencedColumnKeys() const {
  std::vector<TriKey> keys;
  const auto add = [&keys](const TriKey& key) {
    // Keys stay in the order in which they are first met: sectors, data criteria, required
    // columns. A direction used by two sectors and also required appears once, at the first
    // sector's place. The search is linear, which suits the short lists a filter holds.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      keys.push_back(key);
    }
  };
  for (const CFilterCriterionDirectionSector& sector : m_sectorCriteria.m_aSectors) {
    add(sector.m_kDirectionColumn);
  }
  for (const CFilterCriterionData& criterion : m_aDataCriteria) {
    if (!criterion.m_bDatasetLevel) {
      add(criterion.m_kColumn);
    }
  }
  for (const TriKey& key : m_akRequiredValidDataColumns) {
    add(key);
  }
  return keys;
}

CDateRange CFilterCriteria::GetDateRangeForWorkbook(const CWorkbook& workbook,
                                                    const std::vector<std::string>& datasetIDs) const {
  const CFilterCriterionTime::CDateRangeFilter& dates = m_timeCriterion.m_dateRangeFilter;
  // The date mode takes precedence: a single chosen year counts only if neither the overlap nor
  // the custom range applies.
  if (dates.m_iDateMode == CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD) {
    return CWorkbookQuery(&workbook).GetCommonDateRange(datasetIDs);
  }
  if (dates.m_iDateMode == CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE) {
    return dates.m_customRange;
  }
  const std::vector<CYearMonth>& entries = m_timeCriterion.m_yearMonths.m_aMonths;
  // Two or more entries, or one with a negative year, do not name one year and fall through to the
  // overall range. Of a single entry only the year is read.
  if (entries.size() == 1 && entries.front().m_iYear >= 0) {
    // Stays a default date when the workbook has no dataset or its first one has no frame.
    SDateTime zone;
    if (!workbook.m_apDatasets.empty() && workbook.m_apDatasets.front()->m_pDataFrame != nullptr) {
      zone = workbook.m_apDatasets.front()->m_pDataFrame->GetReferenceDate();
    }
    CDateRange year = CDateRange::Year(static_cast<std::int32_t>(entries.front().m_iYear), zone);
    // Clipped to the active datasets, not to the IDs passed in. With data from March 2019 to June
    // 2020, the year 2020 becomes January to June 2020.
    year.Intersect(CWorkbookQuery(&workbook).GetOverallDateRange(workbook.GetDatasetIDs(true)), true);
    return year;
  }
  return CWorkbookQuery(&workbook).GetOverallDateRange(datasetIDs);
}

CDateRange CFilterCriteria::GetDateRange(const CDataFrame& frame) const {
  const CDataset* dataset = frame.GetDataset();
  // The overlap needs the other datasets, so a frame without a dataset or workbook falls back to
  // its own selection. That path builds the selected steps twice, once for each end.
  if (m_timeCriterion.m_dateRangeFilter.m_iDateMode == CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD &&
      dataset != nullptr && dataset->m_pWorkbook != nullptr) {
    return CWorkbookQuery(dataset->m_pWorkbook).GetCommonDateRange(dataset->m_pWorkbook->GetDatasetIDs(true));
  }
  return CDateRange(GetSelectionStart(frame), GetSelectionEnd(frame));
}

// Only the time part and the owned chain count here; flags, sectors and data values are not
// applied. The period derived from this can thus be wider than the steps the whole filter keeps.
CSegmentChain CFilterCriteria::GetSelectedTimeSteps(const ITimeSeries& series) const {
  CSegmentChain chain =
      GetSegmentChainForTimeCriterion(series, m_timeCriterion, m_timeCriterion.GetEffectiveDateRange(series));
  if (m_pSegmentChain != nullptr) {
    chain.And(*m_pSegmentChain);
  }
  return chain;
}

SDateTime CFilterCriteria::GetSelectionStart(const ITimeSeries& series) const {
  const CSegmentChain chain = GetSelectedTimeSteps(series);
  if (!chain.IsEmpty()) {
    return chain.GetStart();
  }
  // A chain of no step has no start to give, so the period falls back to what was asked for or,
  // failing that, to the series. GetSelectionEnd mirrors this, and the two have to stay alike for
  // a range to fit together.
  const CFilterCriterionTime::CDateRangeFilter& dates = m_timeCriterion.m_dateRangeFilter;
  return dates.m_iDateMode == CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE ? dates.m_customRange.GetStart()
                                                                                   : series.GetStart();
}

SDateTime CFilterCriteria::GetSelectionEnd(const ITimeSeries& series) const {
  const CSegmentChain chain = GetSelectedTimeSteps(series);
  if (!chain.IsEmpty()) {
    return chain.GetEnd();
  }
  const CFilterCriterionTime::CDateRangeFilter& dates = m_timeCriterion.m_dateRangeFilter;
  return dates.m_iDateMode == CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE ? dates.m_customRange.GetEnd()
                                                                                   : series.GetEnd();
}

CFilterCriterionTime& CFilterCriteria::GetTimeCriterionForChange() {
  // A change made later through the reference releases nothing; SCachedHash::IsFor catches it,
  // because it compares the time part too.
  ReleaseCachedHash();
  return m_timeCriterion;
}

void CFilterCriteria::SetRequiredValidDataColumn(const TriKey& key) {
  ReleaseCachedHash();
  // The copy is made before the old entries go: the key may be one of them.
  std::vector<TriKey> columns{key};
  m_akRequiredValidDataColumns.swap(columns);
}

void CFilterCriteria::SetRequiredValidDataColumns(const std::vector<TriKey>& keys) {
  ReleaseCachedHash();
  // Copying before the swap lets the caller pass the filter's own list, and a copy that throws
  // leaves that list intact.
  std::vector<TriKey> columns(keys);
  m_akRequiredValidDataColumns.swap(columns);
}

void CFilterCriteria::ClearRequiredValidDataColumns() {
  ReleaseCachedHash();
  m_akRequiredValidDataColumns.clear();
}

// Snapshots only the parts that can change without a method of the filter being called. Grid,
// owned chain and required columns are left out because the methods that change them release the
// hash. A new public setting has to be added here and in IsFor.
CFilterCriteria::SCachedHash::SCachedHash(const CFilterCriteria& filter)
    : m_nValue(filter.ComputeHash()),
      m_flagCriterion(filter.m_flagCriterion),
      m_timeCriterion(filter.m_timeCriterion),
      m_sectorCriteria(filter.m_sectorCriteria),
      m_aDataCriteria(filter.m_aDataCriteria),
      m_iDataRequirement(filter.m_iDataRequirement),
      m_concurrency(filter.m_concurrency) {}

// Relies on each part's equality. Whatever a part's comparison ignores, its hash has to ignore as
// well, or a changed setting would go on returning the old value.
bool CFilterCriteria::SCachedHash::IsFor(const CFilterCriteria& filter) const {
  return m_iDataRequirement == filter.m_iDataRequirement && m_flagCriterion == filter.m_flagCriterion &&
         m_timeCriterion == filter.m_timeCriterion && m_sectorCriteria == filter.m_sectorCriteria &&
         m_aDataCriteria == filter.m_aDataCriteria && m_concurrency == filter.m_concurrency;
}

std::uint64_t CFilterCriteria::GetHash() const {
  // Held during the computation, so threads asking at the same time wait and then share one
  // result. It guards the kept hash, not the settings, which must not change meanwhile. The mutex
  // is not recursive: nothing called from here may ask for GetHash or release the hash on the same
  // filter.
  const std::lock_guard lock(m_hashMutex);
  // A hash kept for other parts is stale: holders change the public parts
  // and the time part directly.
  if (!m_pCachedHash || !m_pCachedHash->IsFor(*this)) {
    m_pCachedHash = std::make_unique<SCachedHash>(*this);
  }
  return m_pCachedHash->m_nValue;
}

bool CFilterCriteria::HasCachedHash() const {
  const std::lock_guard lock(m_hashMutex);
  // Tells that a hash is kept, not that it is current: after a direct change to a public part this
  // stays true, and the next GetHash replaces the value.
  return m_pCachedHash != nullptr;
}

void CFilterCriteria::ReleaseCachedHash() {
  const std::lock_guard lock(m_hashMutex);
  m_pCachedHash.reset();
}

std::uint64_t CFilterCriteria::CAndedHashes::Get(const CSegmentChain& given) {
  // The cases of AndSegmentChain, in its order.
  const CFilterCriteria& filter = m_filter;
  const CSegmentChain chain = GetOperandOfAnd(given, filter.m_timeContext, filter.m_pSegmentChain.get());
  if (IsValidGrid(filter.m_timeContext) &&
      !date_time_functions::AreTimeContextsCompatible(filter.m_timeContext, chain)) {
    // AndSegmentChain would ignore this chain, so the filter's present hash is the answer.
    return filter.GetHash();
  }
  CSegmentChain anded;
  // These defaults are the case without an owned chain, in which the filter would take over both
  // the chain and its grid.
  const CTimeContext* grid = &chain;
  const CSegmentChain* owned = &chain;
  if (filter.m_pSegmentChain) {
    if (!chain.IsEmpty() && !date_time_functions::AreTimeContextsCompatible(*filter.m_pSegmentChain, chain)) {
      return filter.GetHash();
    }
    // The intersection is made in a local copy, so the filter itself stays uncut for the next
    // chain.
    anded = *filter.m_pSegmentChain;
    anded.And(chain);
    grid = &filter.m_timeContext;
    owned = &anded;
  }
  const std::int64_t ticks = grid->GetReferenceDate().GetTicks();
  // The shared parts depend on the grid only through these two numbers. A hundred cells on one
  // grid hash the flags, time part, sectors and data criteria once; a chain that brings another
  // grid has them hashed again.
  if (!m_bHasShared || ticks != m_iSharedGridTicks || grid->GetTimeStep() != m_iSharedGridStep) {
    m_sharedParts = CHashAccumulator();
    filter.AddPartsBeforeChainToHash(m_sharedParts, *grid);
    m_bHasShared = true;
    m_iSharedGridTicks = ticks;
    m_iSharedGridStep = grid->GetTimeStep();
  }
  // Hashing continues from a copy of the accumulated state, so m_sharedParts remains reusable.
  CHashAccumulator hash = m_sharedParts;
  filter.AddChainAndLaterPartsToHash(hash, owned);
  return hash.GetValue();
}

// Feeds the same two halves in the same order as CAndedHashes::Get; the predicted and the actual
// hash agree only while both do so.
std::uint64_t CFilterCriteria::ComputeHash() const {
  CHashAccumulator hash;
  AddPartsBeforeChainToHash(hash, m_timeContext);
  AddChainAndLaterPartsToHash(hash, m_pSegmentChain.get());
  return hash.GetValue();
}

// Nothing that depends on the owned chain may be added here, since CAndedHashes reuses this half
// for many chains. The order of the additions is part of the hash value.
void CFilterCriteria::AddPartsBeforeChainToHash(CHashAccumulator& hash, const CTimeContext& grid) const {
  m_flagCriterion.AddToHash(hash);
  m_timeCriterion.AddToHash(hash);
  m_sectorCriteria.AddToHash(hash);
  hash.Add(m_iDataRequirement);
  hash.Add(grid.GetReferenceDate().GetTicks());
  hash.Add(grid.GetTimeStep());
  for (const CFilterCriterionData& criterion : m_aDataCriteria) {
    criterion.AddToHash(hash);
  }
}

void CFilterCriteria::AddChainAndLaterPartsToHash(CHashAccumulator& hash, const CSegmentChain* chain) const {
  // An absent chain adds nothing, whereas one of no step still adds its grid, so what is fed
  // differs between no restriction and nothing selected.
  if (chain != nullptr) {
    hash.Add(chain->GetReferenceDate().GetTicks());
    hash.Add(chain->GetTimeStep());
    const std::vector<CSegment>& segments = chain->GetSegments();
    // The segments are fed as one flat run of numbers: {0, 2} and {5, 6} give 0, 2, 5, 6, with
    // even positions taking the first step and odd ones the last.
    hash.AddEach(2 * segments.size(), [&segments](std::size_t i) {
      const CSegment& segment = segments[i / 2];
      return i % 2 == 0 ? segment.m_iFirst : segment.m_iLast;
    });
  }
  HashConcurrencyRequirement(hash, m_concurrency);
  for (const TriKey& key : m_akRequiredValidDataColumns) {
    hash.Add(key);
  }
}

bool CFilterCriteria::operator==(const CFilterCriteria& other) const {
  // The chains are compared by content, not by pointer. If just one filter has a chain, the second
  // branch gives false.
  const bool chainsEqual = m_pSegmentChain && other.m_pSegmentChain ? *m_pSegmentChain == *other.m_pSegmentChain
                                                                    : !m_pSegmentChain && !other.m_pSegmentChain;
  return m_flagCriterion == other.m_flagCriterion && m_timeCriterion == other.m_timeCriterion &&
         m_sectorCriteria == other.m_sectorCriteria && m_aDataCriteria == other.m_aDataCriteria &&
         m_iDataRequirement == other.m_iDataRequirement &&
         date_time_functions::AreTimeContextsIdentical(m_timeContext, other.m_timeContext) && chainsEqual &&
         m_concurrency == other.m_concurrency && m_akRequiredValidDataColumns == other.m_akRequiredValidDataColumns;
}

// The order of the writes is the record's format, and load has to read in the same order.
void CFilterCriteria::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  m_flagCriterion.save(ar);
  m_timeCriterion.save(ar);
  m_sectorCriteria.save(ar);
  // Counts are written as 64-bit numbers so that the record does not depend on the platform's
  // size_t.
  ar(static_cast<std::uint64_t>(m_aDataCriteria.size()));
  for (const CFilterCriterionData& criterion : m_aDataCriteria) {
    criterion.save(ar);
  }
  ar(m_iDataRequirement);
  m_timeContext.save(ar);
  // Tells load whether a chain follows; without it the next block could not be located.
  ar(static_cast<std::uint8_t>(m_pSegmentChain ? 1 : 0));
  if (m_pSegmentChain) {
    m_pSegmentChain->save(ar);
  }
  m_concurrency.save(ar);
  ar(static_cast<std::uint64_t>(m_akRequiredValidDataColumns.size()));
  for (const TriKey& key : m_akRequiredValidDataColumns) {
    key.save(ar);
  }
}

void CFilterCriteria::load(cereal::BinaryInputArchive& ar) {
  ReleaseCachedHash();
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, "filter criteria");
  // Read whole before anything changes, so that a damaged record keeps the
  // filter as it was.
  CFilterCriteria read;
  read.m_flagCriterion.load(ar);
  read.m_timeCriterion.load(ar);
  read.m_sectorCriteria.load(ar);
  std::uint64_t count = 0;
  ar(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    // The list grows entry by entry instead of being sized from the count, so a count larger than
    // the record holds ends in the archive's read error.
    read.m_aDataCriteria.emplace_back().load(ar);
  }
  ar(read.m_iDataRequirement);
  read.m_timeContext.load(ar);
  std::uint8_t hasChain = 0;
  ar(hasChain);
  if (hasChain != 0) {
    read.m_pSegmentChain = std::make_unique<CSegmentChain>();
    read.m_pSegmentChain->load(ar);
  }
  read.m_concurrency.load(ar);
  if (schema >= 1) {
    ar(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      read.m_akRequiredValidDataColumns.emplace_back().load(ar);
    }
  } else {
    // Records before the required columns existed keep the filter's own.
    read.m_akRequiredValidDataColumns = m_akRequiredValidDataColumns;
  }
  *this = read;
}

void SaveOptionalFilterCriteria(cereal::BinaryOutputArchive& ar, const CFilterCriteria* filter) {
  // The marker is written for an absent filter too, because the loading side reads it first to
  // decide whether a record follows.
  utilities::SaveOwnClassPointerStart(ar, filter != nullptr);
  if (filter != nullptr) {
    filter->save(ar);
  }
}

std::unique_ptr<CFilterCriteria> LoadOptionalFilterCriteria(cereal::BinaryInputArchive& ar,
                                                            const std::string& reader) {
  if (!utilities::LoadOwnClassPointerStart(ar, reader)) {
    return nullptr;
  }
  // The new filter has no required columns, so a record of a schema before 1 leaves that list
  // empty. If load throws, the filter is freed and the caller receives nothing.
  auto filter = std::make_unique<CFilterCriteria>();
  filter->load(ar);
  return filter;
}

}  // namespace aeolyx_engine_lib
