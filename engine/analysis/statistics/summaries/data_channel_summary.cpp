/*
 * Lists the channels of a dataset with their statistics and the calibration in force at the end of
 * the selection. Generate finds the columns, sets the selection end and two flags, then fills one
 * record per column on top of the common column summary. The text getters read those flags, so
 * they return empty texts until Generate has succeeded. The flags describe the whole frame: one
 * calibrated column turns on the scale and offset texts of every record.
 */
#include "engine/analysis/statistics/summaries/data_channel_summary.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/time/event_sequence.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kIdentityTolerance = 0.0001f;

// An offset away from 0 or a scale away from 1 (a scale of 0 or an offset
// that is no number counts too).
bool IsCalibrated(const CCalibrationEvent& event) {
  // The comparisons are negated, not turned round, because any comparison with NaN is false and
  // NaN has to count as calibrated. The test for a scale of 0 comes before the division by it. A
  // scale of 1.00005 differs by about 0.00005 and passes as 1, while 1.001 differs by about 0.001
  // and does not.
  return !(std::fabs(event.m_fOffset) <= kIdentityTolerance) || event.m_fScale == 0.0f ||
         !(std::fabs((event.m_fScale - 1.0f) / event.m_fScale) <= kIdentityTolerance);
}

bool HasCalibratedColumn(const CDataFrame& frame) {
  for (const CDataColumn* column : frame.GetColumns()) {
    // All events count, whatever their date, and the visibility and origin limits of Generate do
    // not apply here. A calibration outside the selection therefore still turns the texts on.
    for (const auto& [ticks, event] : column->GetOwnCalibrationEvents().GetEvents()) {
      if (IsCalibrated(event)) {
        return true;
      }
    }
  }
  return false;
}

// Fixed notation of that width and decimals, digits grouped.
std::string FormatFixed(float value, int width, int decimals) {
  std::ostringstream stream;
  // The width is a minimum and is applied before the grouping: 1 with width 7 and 5 decimals gives
  // "1.00000", exactly seven characters, and longer numbers are not cut.
  stream << std::fixed << std::setprecision(decimals) << std::setw(width) << value;
  std::string text = stream.str();
  utilities::InsertDigitGrouping(text, false);
  return text;
}

}  // namespace

CVizadivaDataChannelSummary::~CVizadivaDataChannelSummary() = default;

std::string CVizadivaDataChannelSummary::GetScaleText(std::size_t record) const {
  // An index past the end gives an empty text, as it does in the two getters below.
  return m_bHasCalibration && record < m_aChannels.size() ? FormatFixed(m_aChannels[record].m_fScale, 7, 5)
                                                          : std::string();
}

std::string CVizadivaDataChannelSummary::GetOffsetText(std::size_t record) const {
  return m_bHasCalibration && record < m_aChannels.size() ? FormatFixed(m_aChannels[record].m_fOffset, 7, 5)
                                                          : std::string();
}

std::string CVizadivaDataChannelSummary::GetBoomOrientationText(std::size_t record) const {
  return m_bHasBoomOrientations && record < m_aChannels.size()
             ? FormatFixed(m_aChannels[record].m_fBoomOrientation, 3, 1) + "\xC2\xB0"
             : std::string();
}

bool CVizadivaDataChannelSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  CColumnExpression listed(std::string(), STypeSubtypeKey(), EColumnVisibilityFilter::VISIBLE,
                           EColumnOriginFilter::STATIC_OR_USER_GENERATED, EColumnSortOrder::DISPLAY_ORDER);
  listed.m_eSourceLinkFilter = ESourceLinkFilter::WITHOUT_SOURCE_LINK;
  const std::vector<CDataColumn*> columns = CColumnFinderDF(&frame).FindColumns(listed);
  // No member has been written up to here, so a failed call leaves the selection end, flags and
  // records of an earlier run consistent with each other.
  if (columns.empty()) {
    return false;
  }
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  m_SelectionEnd = filter.GetSelectionEnd(frame);
  m_bHasBoomOrientations = CDataFrameQuery(&frame).HasBoomOrientations();
  m_bHasCalibration = HasCalibratedColumn(frame);
  m_aChannels.clear();
  m_aChannels.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    SDataChannelRecord& record = m_aChannels.emplace_back();
    // Assigns only the base part of the record; the calibration fields keep their defaults until
    // the events are read.
    static_cast<SColumnSummary&>(record) = MakeColumnSummary(*column, filter, false, GetReceiver());
    const CEventSequence<CCalibrationEvent> events = column->GetCalibrationEvents();
    // A column without events keeps a scale of 0, not 1, and shows that 0 once another column has
    // turned the calibration texts on.
    if (!events.IsEmpty()) {
      std::int64_t ticks = 0;
      const CCalibrationEvent& event = events.GetEventAt(m_SelectionEnd, ticks)->second;
      record.m_fBoomOrientation = event.m_fBoomOrientation;
      record.m_fScale = event.m_fScale;
      record.m_fOffset = event.m_fOffset;
      record.m_sSerialNumber = event.m_sSerialNumber;
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
