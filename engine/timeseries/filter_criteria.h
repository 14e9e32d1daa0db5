#pragma once
// The selection of time steps that an analysis, a statistics unit, an export
// or a modification works on: flags, time, direction sectors, data values,
// a data requirement, an optional grid and owned segment chain, a
// concurrency requirement and the columns that must hold valid data. The
// filter holds settings only; the workbook services turn it into steps.
//
// Statistics caches key their results on the filter's hash, which the
// filter keeps once computed. Every operation here that changes the filter
// releases the kept hash, and a kept hash is used only while the time part
// still equals the one it was computed for, so changes made through the
// time part (GetTimeCriterionForChange) never leave a stale hash behind.
// The public parts are also changed directly by their holders; such a
// change leaves a kept hash as it is.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/flags/tri_key.h"
#include "engine/foundation/archive_fwd.h"
#include "engine/timeseries/filter_criterion_data.h"
#include "engine/timeseries/filter_criterion_flag.h"
#include "engine/timeseries/filter_criterion_time.h"
#include "engine/timeseries/segment_chain.h"
#include "engine/timeseries/time_context.h"

namespace aeolyx_engine_lib {

class CDataFrame;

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
  void ClearRequiredValidDataColumns();

  // The 64-bit hash of every setting (the hour limit excepted), computed on
  // first request and kept; safe to ask from several threads at once.
  std::uint64_t GetHash() const;
  bool HasCachedHash() const;

  // Every setting equal (the hour limit excepted); grids identical, owned
  // chains both absent or equal.
  bool operator==(const CFilterCriteria& other) const;

  // u16 schema 2, the flag block, the time part, the sector block, the data
  // criteria, the data requirement, the grid, the owned chain when there is
  // one, the concurrency block and, from schema 1 on, the required columns.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  CFilterCriterionFlag m_flagCriterion;
  CFilterCriteriaDirectionSector m_sectorCriteria;
  std::vector<CFilterCriterionData> m_aDataCriteria;
  std::int32_t m_iDataRequirement = VALID_VALUES;
  CConcurrencyRequirement m_concurrency;

 private:
  struct SCachedHash {
    std::uint64_t m_nValue;
    // The time part the value was computed for.
    CFilterCriterionTime m_timeCriterion;
  };

  void ReleaseCachedHash();
  std::uint64_t ComputeHash() const;

  CFilterCriterionTime m_timeCriterion;
  CTimeContext m_timeContext;  // unset: the grid of the data
  std::unique_ptr<CSegmentChain> m_pSegmentChain;
  std::vector<TriKey> m_akRequiredValidDataColumns;
  mutable std::mutex m_hashMutex;
  mutable std::unique_ptr<SCachedHash> m_pCachedHash;
};

}  // namespace aeolyx_engine_lib
