/*
 * Copies each flagged stretch of the chosen columns into one flat list, along with the time grid
 * of the frame it came from. The other methods work from that list and grid, so Generate has to
 * run first, and a new run changes what a row index refers to. Both makers of removal instructions
 * pass their entries through AddToFlagInstructions, which merges the stretches of one column and
 * flag, while date ranges are read off the grid without merging.
 */
#include "engine/editing/flags/flagged_segments.h"

#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kProgressIntervalMs = 500;
// A starting capacity, not a limit: the list still grows past it.
constexpr std::size_t kReservedInstructions = 50;
constexpr const char* kInstructionsTask = "Creating segment chains";

}  // namespace

CVizadivaFlaggedSegments::~CVizadivaFlaggedSegments() = default;

bool CVizadivaFlaggedSegments::Generate(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                        const std::set<std::string>& flagIDs) {
  m_aFlaggedSegments.clear();
  // Keeps the grid with the list, so that later calls can turn step indices into chains and dates
  // without being handed the frame again.
  m_TimeContext = CSmartSegment(static_cast<const ITimeContext&>(frame), std::int64_t{0});
  const std::vector<CDataColumn*> columns = frame.FindColumnsByIDs(columnIDs);
  callbacks::CProgressTask progress(GetReceiver(), "Generating Flagged Segments", columns.size(), kProgressIntervalMs);
  for (const CDataColumn* column : columns) {
    const std::string label = column->GetLabel(false);
    for (const std::string& flagID : flagIDs) {
      // Null when the column does not carry this flag, which is no error: the pair just adds no
      // rows.
      const CSegmentChain* chain = column->GetFlaggedSegments().FindChain(flagID);
      if (chain == nullptr) {
        continue;
      }
      // One row per segment: a chain of steps 2-3, 7-7 and 12-15 gives three rows with the same
      // column and flag.
      for (const CSegment& segment : chain->GetSegments()) {
        m_aFlaggedSegments.push_back({column->GetID(), label, flagID, segment});
      }
    }
    progress.Step();
  }
  return true;
}

void CVizadivaFlaggedSegments::AddToFlagInstructions(const SFlaggedSegment& entry,
                                                     std::vector<SFlagInstruction>& instructions) const {
  const CSegmentChain stretch(m_TimeContext, entry.m_Segment);
  // An entry without a flag ID skips the search and gets an instruction of its own.
  if (!entry.m_sFlagID.empty()) {
    for (SFlagInstruction& instruction : instructions) {
      // The check for an empty column list must stay ahead of front(), which is undefined on an
      // empty vector.
      if (utilities::AreEqualIgnoringCase(instruction.m_idFlag, entry.m_sFlagID) &&
          !instruction.m_asColumnIDs.empty() && instruction.m_asColumnIDs.front() == entry.m_sColumnID) {
        instruction.m_segments.Or(stretch);
        return;
      }
    }
  }
  instructions.emplace_back(entry.m_sFlagID, FLAG_INSTRUCTION_REMOVE, std::vector<std::string>{entry.m_sColumnID},
                            stretch);
}

std::unique_ptr<std::vector<SFlagInstruction>> CVizadivaFlaggedSegments::MakeFlagInstructions() const {
  auto instructions = std::make_unique<std::vector<SFlagInstruction>>();
  instructions->reserve(kReservedInstructions);
  callbacks::CProgressTask progress(GetReceiver(), kInstructionsTask, m_aFlaggedSegments.size(), kProgressIntervalMs);
  for (const SFlaggedSegment& entry : m_aFlaggedSegments) {
    AddToFlagInstructions(entry, *instructions);
    progress.Step();
  }
  return instructions;
}

std::unique_ptr<std::vector<SFlagInstruction>> CVizadivaFlaggedSegments::MakeFlagInstructionsForRows(
    std::vector<std::size_t> rows) const {
  auto instructions = std::make_unique<std::vector<SFlagInstruction>>();
  // An empty selection gives an empty list, not null, unlike the date ranges below.
  if (rows.empty()) {
    return instructions;
  }
  instructions->reserve(kReservedInstructions);
  callbacks::CProgressTask progress(GetReceiver(), kInstructionsTask, rows.size(), kProgressIntervalMs);
  for (const std::size_t row : rows) {
    // A row the list no longer holds names no stretch.
    if (row < m_aFlaggedSegments.size()) {
      AddToFlagInstructions(m_aFlaggedSegments[row], *instructions);
    }
    // Counts skipped rows too, since the total given to the task is the number of rows asked for.
    progress.Step();
  }
  return instructions;
}

std::unique_ptr<std::vector<CDateRange>> CVizadivaFlaggedSegments::GetDateRangesForRows(
    std::vector<std::size_t> rows) const {
  auto ranges = std::make_unique<std::vector<CDateRange>>();
  const CSegmentChain grid(static_cast<const ITimeContext&>(m_TimeContext));
  for (const std::size_t row : rows) {
    if (row < m_aFlaggedSegments.size()) {
      // Ranges follow the order of the rows asked for, and a row named twice gives its range
      // twice.
      ranges->push_back(grid.GetDateRangeOfSegment(m_aFlaggedSegments[row].m_Segment));
    }
  }
  if (ranges->empty()) {
    return nullptr;
  }
  return ranges;
}

}  // namespace aeolyx_engine_lib
