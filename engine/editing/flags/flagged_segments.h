#pragma once
// Every stretch of steps at which chosen columns of a frame carry chosen
// flags, for the inspect-and-remove dialog: the rows it lists, the flag
// instructions that take the flags off all or the selected rows, and the
// date ranges of selected rows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;

struct SFlaggedSegment {
  std::string m_sColumnID;
  std::string m_sColumnLabel;  // without the frame's name
  std::string m_sFlagID;
  CSegment m_Segment;  // on the grid of the frame of the last run
};

class CVizadivaFlaggedSegments : public CVizadiva {
 public:
  CVizadivaFlaggedSegments() = default;
  CVizadivaFlaggedSegments(const CVizadivaFlaggedSegments&) = default;
  CVizadivaFlaggedSegments& operator=(const CVizadivaFlaggedSegments&) = default;
  // A list hands its tens of thousands of entries on without copying them.
  CVizadivaFlaggedSegments(CVizadivaFlaggedSegments&&) = default;
  CVizadivaFlaggedSegments& operator=(CVizadivaFlaggedSegments&&) = default;
  ~CVizadivaFlaggedSegments() override;

  // By column (in list order, unknown IDs skipped), then flag (ascending),
  // then time; always true.
  bool Generate(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                const std::set<std::string>& flagIDs);

  // Instructions that remove the flags of all entries, or of the entries
  // at the indices (indices past the list are skipped): one per column and
  // flag, with the union of its stretches, in the order of first mention.
  std::unique_ptr<std::vector<SFlagInstruction>> MakeFlagInstructions() const;
  std::unique_ptr<std::vector<SFlagInstruction>> MakeFlagInstructionsForRows(std::vector<std::size_t> rows) const;
  // The span of each entry at the indices (past the list skipped); null
  // when none is left.
  std::unique_ptr<std::vector<CDateRange>> GetDateRangesForRows(std::vector<std::size_t> rows) const;
  // Adds the entry's stretch to the first instruction for its flag (any
  // letter case) and exactly its column, or appends a new one.
  void AddToFlagInstructions(const SFlaggedSegment& entry, std::vector<SFlagInstruction>& instructions) const;

  std::vector<SFlaggedSegment> m_aFlaggedSegments;
  CSmartSegment m_TimeContext;  // only its grid: that of the frame of the last run
};

}  // namespace aeolyx_engine_lib
