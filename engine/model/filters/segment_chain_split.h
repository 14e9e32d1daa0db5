#pragma once
// Splitting the time steps of a chain into groups by a column's value: one
// group per direction sector, or one per bin between consecutive edges.
// Every step goes into at most one group; a step whose value is missing or
// outside the sectors or the edges goes into none.

#include <cstdint>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;

// `sectors` chains on the chain's grid, sector 0 (centred on north) first,
// the sector of a value as GetDirectionSector gives it. An empty list for
// 0 or more than 360 sectors.
std::vector<CSegmentChain> SplitSegmentChainBySectors(const CDataColumn& column, const CSegmentChain& chain,
                                                      std::uint64_t sectors);
// In one pass: the steps of the chain at which the direction lies from 0
// up to but excluding 360 (`withDirection`), and those steps split into
// sectors as SplitSegmentChainBySectors splits them (no chains for 0 or
// more than 360 sectors).
void SplitSegmentChainByDirection(const CDataColumn& column, const CSegmentChain& chain, std::uint64_t sectors,
                                  CSegmentChain& withDirection, std::vector<CSegmentChain>& sectorChains);
// How many steps each of those chains would hold, without building them;
// any number of sectors.
std::vector<std::uint64_t> CountSegmentChainBySectors(const CDataColumn& column, const CSegmentChain& chain,
                                                      std::uint64_t sectors);
// One chain per pair of neighbouring edges (ascending or descending), on the
// chain's grid, bin 0 (between edges 0 and 1) first; a value goes into the
// bin of the lower index that FindBracketingIndices finds for it. An empty
// list for fewer than 2 or more than 1001 edges. A column on a grid that is
// not compatible with the chain's leaves every bin empty.
std::vector<CSegmentChain> SplitSegmentChainByBins(const CDataColumn& column, const CSegmentChain& chain,
                                                   const std::vector<float>& edges);
// One chain per pair of neighbouring edges, each holding the steps that a
// value criterion between the two edges keeps (CFilterCriterionData::Passes:
// edge i <= v < edge i + 1; with `wrapAtNorth` a bin whose lower edge lies
// above its upper one holds the directions from the lower edge past 360 and
// from 0 up to the upper edge). A step goes into the first bin that keeps
// its value. An empty list for fewer than 2 or more than 1001 edges.
std::vector<CSegmentChain> SplitSegmentChainByBinLimits(const CDataColumn& column, const CSegmentChain& chain,
                                                        const std::vector<float>& edges, bool wrapAtNorth);

}  // namespace aeolyx_engine_lib
