#pragma once
// The bin column of a breakdown by bin (of the shear, of the veer): the
// column a key names in its dataset's revision, found through the frame's
// workbook, and the bin edges over its range of values under a filter.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CBinSettings;
class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CWorkbook;
class TriKey;

struct SBinColumn {
  const CWorkbook* m_pWorkbook = nullptr;
  const CDataColumn* m_pColumn = nullptr;  // null when the key finds none
  bool m_bDirectional = false;             // a mean direction: bins wrap at north
};

// No column without a workbook, or when the key's dataset, revision or
// column is not there (a revision that cannot be rebuilt included).
SBinColumn FindBinColumn(const CDataFrame& frame, const TriKey& key);

// The bin column's filtered steps, and the edges over its range of values
// there (0 to 0 without values); no edges when they cannot be computed.
CSegmentChain GetBinEdges(const CDataColumn& column, const CFilterCriteria& filter, std::uint64_t fewestBins,
                          std::uint64_t mostBins, const CBinSettings& settings,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, std::vector<float>& edges);

}  // namespace aeolyx_engine_lib
