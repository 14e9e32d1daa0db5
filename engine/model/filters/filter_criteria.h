#pragma once
// The selection of time steps that an analysis, a statistics unit, an export
// or a modification works on: flags, time, direction sectors, data values,
// a data requirement, an optional grid and owned segment chain, a
// concurrency requirement and the columns that must hold valid data. The
// filter holds settings only; the workbook services turn it into steps.
//
// Statistics caches key their results on the filter's hash, which the
// filter keeps once computed. Every operation here that changes the filter
// releases the kept hash, and a kept hash is used only while the parts that
// holders change directly (the public parts and the time part handed out for
// change) still equal the ones it was computed for, so no change ever
// leaves a stale hash behind: a cache never finds another filter's results.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CWorkbook;
class ITimeSeries;

class CFilterCriteria {
 public:
  // What the data requirement asks of every involved column at each step.
  enum EDataRequirement : std::int32_t { MISSING_VALUES = 0, VALID_VALUES = 1, NO_REQUIREMENT = 2 };

  // No flag, sector or data criteria, every time step, data requirement 1,
  // no grid of its own, no owned chain, no concurrency, no required columns.
  CFilterCriteria() = default;
  explicit CFilterCriteria(const CFilterCriterionFlag& flagCriterion);
  // The frame's default filter: its flags (CFilterCriterionFlag for the
  // frame) and all of its time steps (the time part for the frame's series).
  explicit CFilterCriteria(const CDataFrame& frame);
  // The workbook's default filter: its flags and the overall date range of
  // its active datasets as the custom range (date mode 0).
  explicit CFilterCriteria(const CWorkbook& workbook);
  // Limited to the chain's steps, on the chain's grid when it has one.
  explicit CFilterCriteria(const CSegmentChain& chain);
  // Copies every setting; the copy keeps no hash.
  CFilterCriteria(const CFilterCriteria& other);
  CFilterCriteria& operator=(const CFilterCriteria& other);
  virtual ~CFilterCriteria();

  // Clears the flag criterion (not applied, every column), removes the sector
  // and data criteria and the owned chain, resets the time part, the
  // concurrency and the data requirement (1). The grid and the required
  // columns stay.
  void Reset();
  // False, changing nothing, when an owned chain's grid is not compatible
  // with it or when the filter already has this grid; otherwise the filter
  // takes it.
  bool SetTimeContext(const ITimeContext& grid);
  // Ignored when the filter has a grid that the chain's is not compatible
  // with; otherwise the filter takes the chain's grid and a copy of it.
  void SetSegmentChain(const CSegmentChain& chain);
  // Ignored when the filter has a grid that the chain's is not compatible
  // with; without an owned chain SetSegmentChain, with one on a grid
  // compatible with the chain's their intersection. The re-anchoring form
  // first resamples an owned chain on another grid onto the chain's. A
  // chain of no step, whatever its grid, leaves the filter no step: it
  // stands for one of no step on the filter's grid (else the owned chain's).
  void AndSegmentChain(const CSegmentChain& chain);
  // Drops the owned chain; the grid stays.
  void ClearSegmentChain();
  void AndSegmentChainReanchored(const CSegmentChain& chain);
  const CTimeContext& GetTimeContext() const { return m_timeContext; }
  const CSegmentChain* GetSegmentChain() const { return m_pSegmentChain.get(); }

  // The time part itself, for change: the kept hash is released first and
  // never outlives a change made through the reference.
  CFilterCriterionTime& GetTimeCriterionForChange();
  const CFilterCriterionTime& GetTimeCriterion() const { return m_timeCriterion; }

  // The columns in which every selected step must hold valid data (with
  // the data requirement at 1), each by its key.
  const std::vector<TriKey>& GetRequiredValidDataColumns() const { return m_akRequiredValidDataColumns; }
  // Makes the key the only required column. The key may be an entry of the
  // filter's own list; it is not checked against the workbook.
  void SetRequiredValidDataColumn(const TriKey& key);
  // The keys, in their order, become the required columns.
  void SetRequiredValidDataColumns(const std::vector<TriKey>& keys);
  void ClearRequiredValidDataColumns();

  // Not applied, both sets empty, every column.
  void ClearFlagCriterion();
  // Data criteria; each returns the new criterion's index.
  std::size_t AddDataCriterion(const CFilterCriterionData& criterion);
  std::size_t AddDataCriterionAtLeast(const TriKey& column, float value);
  std::size_t AddDataCriterionNotEqual(const TriKey& column, float value);
  std::size_t AddDataCriterionBetween(const TriKey& column, float lower, float upper, bool wrap);
  // The dataset's veer limit: the first dataset-level criterion of the
  // dataset, or a new one.
  void SetDatasetVeerLimit(const std::string& datasetID, float value);
  void ClearDataCriteria();
  // Appends the condition that the keyed direction lies in sector `sector`
  // of `sectors` equal ones (0 centred on north); earlier conditions stay.
  void AddDirectionSector(std::uint64_t sector, std::uint64_t sectors, const TriKey& directionColumn);

  // The columns the filter reads itself, each once: the sector criteria's
  // direction columns, the columns of the data criteria that are not
  // dataset-level, the required columns.
  std::vector<TriKey> GetReferencedColumnKeys() const;
  // The period the filter covers over the datasets: date mode 1 their
  // overlap, 2 the custom range; a choice of one year that year (in the
  // first dataset's zone) within the active datasets' overall range;
  // otherwise the datasets' overall range.
  CDateRange GetDateRangeForWorkbook(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs) const;
  // The period the filter selects over the frame: in date mode 1, for a
  // frame of a workbook's dataset, the common range of the active datasets;
  // otherwise from the selection's start to its end.
  CDateRange GetDateRange(const CDataFrame& frame) const;
  // The first selected step's start and the last one's end (the time part
  // over its effective range, then the owned chain); with no step selected
  // the custom range's start (end) in date mode 2, else the series' own.
  SDateTime GetSelectionStart(const ITimeSeries& series) const;
  SDateTime GetSelectionEnd(const ITimeSeries& series) const;

  // The 64-bit hash of every setting (the hour limit excepted), computed on
  // first request and kept; safe to ask from several threads at once.
  std::uint64_t GetHash() const;
  bool HasCachedHash() const;
  // The hashes the filter would have after AndSegmentChain of one chain
  // after another (a table's cells cut from one filter), with no copy of
  // the filter: the parts no cut changes are hashed once per grid. The
  // filter must outlive this and stay unchanged while it is used.
  class CAndedHashes {
   public:
    explicit CAndedHashes(const CFilterCriteria& filter) : m_filter(filter) {}
    std::uint64_t Get(const CSegmentChain& chain);

   private:
    const CFilterCriteria& m_filter;
    bool m_bHasShared = false;
    std::int64_t m_iSharedGridTicks = 0;
    std::int64_t m_iSharedGridStep = 0;
    CHashAccumulator m_sharedParts;
  };

  // Every setting equal (the hour limit excepted); grids identical, owned
  // chains both absent or equal.
  bool operator==(const CFilterCriteria& other) const;

  // u16 schema 2, the flag block, the time part, the sector block, the data
  // criteria, the data requirement, the grid, the owned chain when there is
  // one, the concurrency block and, from schema 1 on, the required columns.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // The filter in words (filter_description.cpp): with `withFlags` the flag
  // part first; the time part, the sectors, each data criterion labelled
  // through the workbook and the concurrency; with `withFlags` the owned
  // chain last. `withDatasetName` puts the dataset's name before labels.
  void Describe(const CWorkbook& workbook, bool withDatasetName, bool withFlags, std::ostream& os) const;

  CFilterCriterionFlag m_flagCriterion;
  CFilterCriteriaDirectionSector m_sectorCriteria;
  std::vector<CFilterCriterionData> m_aDataCriteria;
  std::int32_t m_iDataRequirement = VALID_VALUES;
  CConcurrencyRequirement m_concurrency;

 private:
  // The hash with the directly changeable parts it was computed for.
  struct SCachedHash {
    explicit SCachedHash(const CFilterCriteria& filter);
    bool IsFor(const CFilterCriteria& filter) const;

    std::uint64_t m_nValue;
    CFilterCriterionFlag m_flagCriterion;
    CFilterCriterionTime m_timeCriterion;
    CFilterCriteriaDirectionSector m_sectorCriteria;
    std::vector<CFilterCriterionData> m_aDataCriteria;
    std::int32_t m_iDataRequirement;
    CConcurrencyRequirement m_concurrency;
  };

  void ReleaseCachedHash();
  CSegmentChain GetSelectedTimeSteps(const ITimeSeries& series) const;
  std::uint64_t ComputeHash() const;
  // The hash's parts in its order: those before the owned chain (the grid
  // given in place of the filter's), then the chain and those after it.
  void AddPartsBeforeChainToHash(CHashAccumulator& hash, const CTimeContext& grid) const;
  void AddChainAndLaterPartsToHash(CHashAccumulator& hash, const CSegmentChain* chain) const;

  CFilterCriterionTime m_timeCriterion;
  CTimeContext m_timeContext;  // unset: the grid of the data
  std::unique_ptr<CSegmentChain> m_pSegmentChain;
  std::vector<TriKey> m_akRequiredValidDataColumns;
  mutable std::mutex m_hashMutex;
  mutable std::unique_ptr<SCachedHash> m_pCachedHash;
};

// A filter that a settings record owns and may lack, as cereal's record of a
// pointer of the filter's own class. Loading makes a new default filter
// and reads the record into it; an absent filter gives null, and a record
// of another class throws std::runtime_error naming the reader.
void SaveOptionalFilterCriteria(cereal::BinaryOutputArchive& ar, const CFilterCriteria* filter);
std::unique_ptr<CFilterCriteria> LoadOptionalFilterCriteria(cereal::BinaryInputArchive& ar,
                                                            const std::string& reader);

}  // namespace aeolyx_engine_lib
