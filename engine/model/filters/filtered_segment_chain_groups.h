#pragma once
// The filtered time steps of one column split into groups by the column's
// value: one chain per direction sector, or one per bin between
// neighbouring edges, all on the filtered chain's grid. Each step goes into
// at most one group; a missing value, a direction outside 0 to 360 (360.001
// excluded) and a value outside the edges go into none. An empty list means
// no result.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filtered_segment_chain.h"

namespace aeolyx_engine_lib {

// `sectors` chains, sector 0 (centred on north) first; an empty list for 0
// or more than 360 sectors or a column the frame lacks.
std::vector<CSegmentChain> GetSegmentChainsBySector(const CDataFrame& frame, const std::string& directionColumnID,
                                                    const CFilterCriteria& filter, std::uint64_t sectors,
                                                    const FilterReceiver& receiver = {});
// The same over the workbook, the column taken on the filtered chain's grid.
std::vector<CSegmentChain> GetSegmentChainsBySectorForKey(const CWorkbook& workbook, const TriKey& directionColumn,
                                                          const CFilterCriteria& filter, std::uint64_t sectors,
                                                          const FilterReceiver& receiver = {});
// One chain per pair of neighbouring edges (ascending or descending), bin 0
// first; an empty list for fewer than 2 or more than 1001 edges, a column
// the frame lacks, or a filter on a grid the frame's is not compatible with.
std::vector<CSegmentChain> GetSegmentChainsByBins(const CDataFrame& frame, const std::string& columnID,
                                                  const CFilterCriteria& filter, const std::vector<float>& edges,
                                                  const FilterReceiver& receiver = {});
// The same over the workbook, the column taken on the filter's grid when
// it has one.
std::vector<CSegmentChain> GetSegmentChainsByBinsForKey(const CWorkbook& workbook, const TriKey& column,
                                                        const CFilterCriteria& filter, const std::vector<float>& edges,
                                                        const FilterReceiver& receiver = {});

}  // namespace aeolyx_engine_lib
