#pragma once
// Which steps of each column of a gap-filling run held valid data before
// the run changed anything: computed once at its start, then asked per
// column and grid, so that values written during the run never count as
// measured data.

#include <map>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CWorkbook;

class CVizadivaValidBeforeReconstruction : public CVizadiva {
 public:
  // The valid steps of one column on one grid.
  class CValidSegmentChain {
   public:
    // The steps on the grid at which the column passes the filter of its
    // own frame (its flags and time criterion); empty when the dataset,
    // the revision or its frame is missing.
    CValidSegmentChain(const CWorkbook& workbook, const TriKey& key, const CTimeContext& grid,
                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
    CValidSegmentChain(const CValidSegmentChain&) = default;
    CValidSegmentChain& operator=(const CValidSegmentChain&) = default;
    virtual ~CValidSegmentChain();

    CTimeContext m_timeContext;
    CSegmentChain m_chain;
  };

  ~CVizadivaValidBeforeReconstruction() override;

  // The grids of the columns to fill (one per group of compatible ones, in
  // order of first appearance), and for the columns to fill, the columns
  // the workbook fills beside them and the other columns, one chain per
  // grid. Replaces the lists of those columns and keeps the others. Always
  // true.
  bool Generate(const CWorkbook& workbook, const std::vector<TriKey>& keysToFill,
                const std::vector<TriKey>& otherKeys);
  // The chain of the key on the first of its grids compatible with the
  // given one; null for an unknown key or when none is compatible.
  const CSegmentChain* GetValidSegmentChain(const TriKey& key, const ITimeContext& grid) const;

  std::map<TriKey, std::vector<CValidSegmentChain>> m_mapValid;
};

}  // namespace aeolyx_engine_lib
