#include "engine/io/export/export_selection_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/foundation/dates/date_time.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kLeastSeparation = 0.1f;  // m between the speed sensors of two groups
constexpr float kLargestSpread = 20.0f;   // m from a group's speed sensor to its other sensors

// The column's height in metres when the frame holds it.
std::optional<float> HeightOf(const CDataFrame& frame, const std::string& id) {
  if (id.empty() || frame.FindColumnByID(id) == nullptr) {
    return std::nullopt;
  }
  return CDataFrameQuery(&frame).GetColumnHeightInMetres(id);
}

std::int32_t CheckHeightGroups(const CDataFrame& frame, const SFileExportSettings& settings, bool& isError,
                               bool& isWarning, std::string& message) {
  const auto& groups = settings.m_layoutraHeightGroups;
  if (groups.empty()) {
    message = "You must select at least one measurement height to export an MM2 file.";
    isError = true;
    return kExportSelectionNoHeightGroup;
  }
  std::vector<float> heights;
  std::size_t differing = 0;
  for (const SFileExportSettings::SLayoutraColumnIDs& group : groups) {
    const std::optional<float> speed = HeightOf(frame, group.m_idSpeed);
    heights.push_back(speed.value_or(0.0f));
    if (!speed) {
      continue;
    }
    float spread = 0.0f;
    for (const std::string* id : {&group.m_idDirection, &group.m_idTemperature}) {
      if (const std::optional<float> other = HeightOf(frame, *id)) {
        spread = std::max(spread, std::fabs(*other - *speed));
      }
    }
    differing += spread >= kLargestSpread ? 1 : 0;
  }
  std::sort(heights.begin(), heights.end());
  for (std::size_t i = 1; i < heights.size(); ++i) {
    if (heights[i] - heights[i - 1] < kLeastSeparation) {
      message = "Data columns must be at least 0.1 m apart in height.";
      isError = true;
      return kExportSelectionHeightsTooClose;
    }
  }
  if (differing == 0) {
    return kExportSelectionFits;
  }
  if (differing > 1) {
    message = "Columns in " + std::to_string(differing) + " exported groups differ significantly in height.";
  } else {
    message = groups.size() == 1 ? "Exported columns differ significantly in height."
                                 : "Columns in one exported group differ significantly in height.";
  }
  message += " The vertical extrapolation window can create columns at the appropriate heights.";
  isWarning = true;
  return kExportSelectionHeightsDiffer;
}

// The range the date check judges. A writer of whole days covers the days
// that hold the data: a range that reaches into the data is judged from
// the data's first step when it starts on that step's day, and to its last
// when it ends on that one's; a day beyond them still does not pass.
CDateRange GetCheckedDateRange(const CDataFrame& frame, const SFileExportSettings& settings) {
  const CDateRange range = GetFrameDateRange(frame, settings);
  const SExportWriter* writer = FindExportWriter(settings.m_eFormat);
  using date_time_functions::IsBefore;
  if (writer == nullptr || !writer->m_bWritesWholeDays || !range.IsValid() || !frame.IsValid() ||
      !IsBefore(range.GetStart(), frame.GetEnd()) || !IsBefore(frame.GetStart(), range.GetEnd())) {
    return range;
  }
  const CDateRange days = CDateRange::WholeDays(frame);
  SDateTime start = range.GetStart();
  if (!IsBefore(start, days.GetStart()) && IsBefore(start, frame.GetStart())) {
    start = frame.GetStart();
  }
  SDateTime end = range.GetEnd();
  if (!IsBefore(days.GetEnd(), end) && IsBefore(frame.GetEnd(), end)) {
    end = frame.GetEnd();
  }
  return CDateRange(start, end);
}

}  // namespace

std::int32_t CheckExportSelection(const CDataFrame& frame, const SFileExportSettings& settings, bool& isError,
                                  bool& isWarning, std::string& message) {
  isError = false;
  isWarning = false;
  message.clear();
  if (frame.GetSpy().CheckDateRange(GetCheckedDateRange(frame, settings), message)) {
    return kExportSelectionDateRangeDoesNotFit;
  }
  if (settings.m_eFormat != EExportKind::LAYOUTRA) {
    return kExportSelectionFits;
  }
  return CheckHeightGroups(frame, settings, isError, isWarning, message);
}

}  // namespace aeolyx_engine_lib
