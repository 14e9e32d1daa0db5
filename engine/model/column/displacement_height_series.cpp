// The displacement heights of a frame's time steps: what a displacement
// height column holds and what the shear fits use.

#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
// Returns null unless the height varies by sector. An empty stored id falls back on the frame's
// primary WD column.
CDataColumn* CDisplacementHeightSettings::GetDirectionColumn(const CDataFrame& frame) const {
  if (m_eVariation != EDisplacementHeightVariation::VARIES_BY_SECTOR) {
    return nullptr;
  }
  return frame.FindColumnByID(m_sDirectionColumnId.empty()
                                  ? CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(ToCode(EMeasurementType::WD))
                                  : m_sDirectionColumnId);
}

// Each step starts with the constant height, so a step that no sector or month entry covers keeps
// it.
std::vector<float> CDisplacementHeightSettings::GetHeightsPerTimeStep(const CDataFrame& frame) const {
  std::vector<float> heights(frame.GetNumberOfTimeSteps(), m_fHeight);
  if (m_eVariation == EDisplacementHeightVariation::VARIES_BY_SECTOR) {
    const CDataColumn* direction = GetDirectionColumn(frame);
    if (direction == nullptr || m_afSectorHeights.empty()) {
      return heights;
    }
    // Sectors share the circle equally: 12 heights make each 30 degrees wide.
    const float width = 360.0f / static_cast<float>(m_afSectorHeights.size());
    const CSegmentChain valid = GetFilteredSegmentChain(frame, {direction->GetID()}, CFilterCriteria(frame));
    for (const std::int64_t step : valid.GetTimeStepIndices()) {
      // Skips steps outside either array, since the value list may be shorter than the frame.
      if (step < 0 || static_cast<std::uint64_t>(step) >= heights.size() ||
          static_cast<std::uint64_t>(step) >= direction->GetValues().size()) {
        continue;
      }
      float d = direction->GetValues()[static_cast<std::size_t>(step)];
      // A direction of 360, or a hair above it through rounding, is north and counts as 0.
      if (d >= 360.0f && d < 360.001f) {
        d = 0.0f;
      }
      // Written as a negation so that NaN is skipped too.
      if (!(d >= 0.0f && d < 360.0f)) {
        continue;
      }
      // Sectors are centred on their directions, hence the half-width shift. With 12 sectors, 350
      // becomes 365, wraps to 5 and falls in sector 0, while 20 becomes 35 and falls in sector 1.
      float a = d + width / 2.0f;
      if (a >= 360.0f) {
        a -= 360.0f;
      }
      // The cap keeps a quotient rounded up to the sector count inside the list.
      const std::size_t sector =
          std::min(static_cast<std::size_t>(a / width), m_afSectorHeights.size() - 1);
      heights[static_cast<std::size_t>(step)] = m_afSectorHeights[sector];
    }
  } else if (m_eVariation == EDisplacementHeightVariation::VARIES_BY_MONTH) {
    for (std::size_t i = 0; i < heights.size(); ++i) {
      const std::int32_t month =
          date_time_functions::BreakDownDateTime(frame.GetRecordCentreTime(static_cast<std::int64_t>(i))).tm_mon;
      // The month indexes the list directly, so 0 takes the first entry.
      if (month >= 0 && static_cast<std::size_t>(month) < m_afMonthlyHeights.size()) {
        heights[i] = m_afMonthlyHeights[static_cast<std::size_t>(month)];
      }
    }
  }
  return heights;
}

}  // namespace aeolyx_engine_lib
