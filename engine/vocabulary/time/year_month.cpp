#include "engine/vocabulary/time/year_month.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {

namespace {

bool HasMonth(const CYearMonth& entry) { return entry.m_iMonthOneIndexed >= 1 && entry.m_iMonthOneIndexed <= 12; }

CDateRange GetPeriod(const CYearMonth& entry, const SDateTime& zone) {
  const auto year = static_cast<std::int32_t>(entry.m_iYear);
  return HasMonth(entry) ? CDateRange::Month(year, static_cast<std::int32_t>(entry.m_iMonthOneIndexed), zone)
                         : CDateRange::Year(year, zone);
}

}  // namespace

CYearMonth::~CYearMonth() = default;

CDateRange CYearMonth::GetDateRange(const SDateTime& zone) const {
  return m_iYear >= 0 && HasMonth(*this) ? GetPeriod(*this, zone) : CDateRange();
}

std::int64_t CYearMonth::GetNumberOfTimeSteps(const ITimeSeries& series) const {
  const CDateRange month = GetDateRange(series.GetStart());
  return month.IsValid() ? CSmartSegment(series, month).GetNumberOfTimeSteps() : 0;
}

CYearMonthArray::~CYearMonthArray() = default;

std::vector<CDateRange> CYearMonthArray::GetDateRanges(const SDateTime& zone) const {
  std::vector<CDateRange> ranges;
  const CYearMonth* previous = nullptr;
  for (const CYearMonth& entry : m_aMonths) {
    if (entry.m_iYear < 0) {
      continue;
    }
    const CDateRange period = GetPeriod(entry, zone);
    const bool follows = previous != nullptr && HasMonth(*previous) && HasMonth(entry) &&
                         entry.m_iYear * 12 + entry.m_iMonthOneIndexed ==
                             previous->m_iYear * 12 + previous->m_iMonthOneIndexed + 1;
    if (follows) {
      ranges.back().SetEnd(period.GetEnd());
    } else {
      ranges.push_back(period);
    }
    previous = &entry;
  }
  return ranges;
}

CDateRange CYearMonthArray::GetOverallDateRange(const SDateTime& zone) const {
  if (m_aMonths.empty()) {
    return CDateRange();
  }
  const CYearMonth& first = m_aMonths.front();
  const CYearMonth& last = m_aMonths.back();
  if (first.m_iYear >= 0 && last.m_iYear >= 0 && HasMonth(first) && HasMonth(last)) {
    return CDateRange(GetPeriod(first, zone).GetStart(), GetPeriod(last, zone).GetEnd());
  }
  if (first.m_iYear >= 0 && !HasMonth(first) && !HasMonth(last)) {
    return CDateRange::Year(static_cast<std::int32_t>(first.m_iYear), zone);
  }
  return CDateRange();
}

std::int64_t CYearMonthArray::GetNumberOfTimeSteps(const ITimeSeries& series) const {
  std::int64_t steps = 0;
  for (const CYearMonth& month : m_aMonths) {
    steps += month.GetNumberOfTimeSteps(series);
  }
  return steps;
}

void CYearMonthArray::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_aMonths.size()));
  for (const CYearMonth& month : m_aMonths) {
    ar(std::uint16_t{0}, month.m_iYear, month.m_iMonthOneIndexed);
  }
}

void CYearMonthArray::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CYearMonthArray");
  std::uint64_t count = 0;
  ar(count);
  std::vector<CYearMonth> months;
  for (std::uint64_t i = 0; i < count; ++i) {
    utilities::LoadArchiveSchema(ar, 0, "CYearMonth");
    CYearMonth& month = months.emplace_back();
    ar(month.m_iYear, month.m_iMonthOneIndexed);
  }
  m_aMonths.swap(months);
}

}  // namespace aeolyx_engine_lib
