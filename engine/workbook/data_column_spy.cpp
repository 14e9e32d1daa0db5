/*
 * Answers questions about one data column from its calculator, calibration events and date range,
 * and empties its result cache on request. The orientation periods are worked out anew on each
 * call, and the latest orientation is taken from that list.
 */
#include "engine/workbook/data_column_spy.h"

#include "engine/modifications/column_calculator.h"
#include "engine/timeseries/data_column.h"

namespace aeolyx_engine_lib {

CDataColumnSpy::~CDataColumnSpy() = default;

void CDataColumnSpy::Reset() { m_cache.Invalidate(1); }

bool CDataColumnSpy::IsSensorCombination() const {
  if (m_pColumn == nullptr || !m_pColumn->IsCalculated()) {
    return false;
  }
  const std::int32_t kind = m_pColumn->m_pCalculator->GetDefinition()->m_iTypeCode;
  // The range includes both ends, so 304 qualifies and 305 does not.
  return (kind >= 300 && kind <= 304) || kind == 400 || kind == 1500;
}

std::vector<SBoomOrientationPeriod> CDataColumnSpy::GetBoomOrientationPeriods() const {
  std::vector<SBoomOrientationPeriod> periods;
  if (m_pColumn == nullptr || m_pColumn->m_pDataFrame == nullptr) {
    return periods;
  }
  // Held in a local object, so the iterators used below stay valid for the whole loop.
  const CEventSequence<CCalibrationEvent> history = m_pColumn->GetCalibrationEvents();
  const CDateRange span = m_pColumn->GetDateRange();
  const auto& events = history.GetEvents();
  for (auto position = events.begin(); position != events.end(); ++position) {
    SBoomOrientationPeriod period{position->second.m_fBoomOrientation, {}};
    if (!history.GetEventDateRange(span, position, period.m_range)) {
      continue;
    }
    // The comparison is with the last period kept, so a skipped event does not interrupt a run.
    // Events of 90 degrees at 00:00 and 06:00 and of 270 at 12:00 give 90 from 00:00 to 12:00,
    // then 270.
    if (!periods.empty() && periods.back().m_fOrientation == period.m_fOrientation) {
      periods.back().m_range = CDateRange(periods.back().m_range.GetStart(), period.m_range.GetEnd());
    } else {
      periods.push_back(std::move(period));
    }
  }
  return periods;
}

float CDataColumnSpy::GetLatestBoomOrientation() const {
  const std::vector<SBoomOrientationPeriod> periods = GetBoomOrientationPeriods();
  if (periods.empty()) {
    return 0.0f;
  }
  // A sole period is used even when its range is not valid, since there is none before it to fall
  // back on.
  if (periods.size() >= 2 && !periods.back().m_range.IsValid()) {
    return periods[periods.size() - 2].m_fOrientation;
  }
  return periods.back().m_fOrientation;
}

}  // namespace aeolyx_engine_lib
