#pragma once
// Icing of sensors: the time steps with icing conditions (ice formation:
// below 0 °C and within 1 °C of the dew point, or above a critical
// ice-accretion rate) and the steps after them while the ice is assumed to
// stay (ice presence: below 1 °C, without a longer gap in the data),
// counted by calendar month; and the comparison of an observed dataset
// with a reference dataset in hours, month by month and overall.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CModSettingsFlagIcingEvents;
class CVizadivaConfusionMatrix;

struct SIcingMonthCounts {
  std::uint64_t m_nFormationTimeSteps = 0;
  std::uint64_t m_nPresenceTimeSteps = 0;
};

class CVizadivaIcingEvents : public CVizadiva {
 public:
  CVizadivaIcingEvents() = default;
  CVizadivaIcingEvents(const CVizadivaIcingEvents& other);
  CVizadivaIcingEvents& operator=(const CVizadivaIcingEvents& other);
  ~CVizadivaIcingEvents() override;

  // Replaces every result. Without the temperature column the unit stays
  // empty; without its frame only the range is set; without the humidity
  // (or accretion-rate) column the chains stay empty.
  void DetectIcingEvents(const CWorkbook& workbook, const CModSettingsFlagIcingEvents& settings);

  // 1 to 12, of the analysed range's start on its own wall clock.
  std::int32_t GetStartMonth() const;
  std::int32_t GetYearOfMonth(std::size_t index) const;
  std::int32_t GetMonthOfMonth(std::size_t index) const;

  std::unique_ptr<CSegmentChain> m_pFormationChain;
  std::unique_ptr<CSegmentChain> m_pPresenceChain;  // formation included
  std::unique_ptr<CSegmentChain> m_pValidChain;     // every column of the method has a value
  CDateRange m_drAnalysed;                          // of the temperature column
  std::vector<SIcingMonthCounts> m_aMonthCounts;    // per calendar month of the range
  std::uint64_t m_nFormationTimeSteps = 0;
  std::uint64_t m_nPresenceTimeSteps = 0;

 private:
  // Walks the valid steps; false when a column is missing.
  bool Detect(const CWorkbook& workbook, const CModSettingsFlagIcingEvents& settings, bool dewPoint);
};

struct SIcingComparison {
  bool m_bObservedHasData = false;
  float m_fObservedHours = 0.0f;
  float m_fObservedHoursWithReferenceData = 0.0f;
  bool m_bReferenceHasData = false;
  float m_fReferenceHours = 0.0f;
  float m_fReferenceHoursWithObservedData = 0.0f;
  float m_fBothHours = 0.0f;
};

struct SIcingComparisonMonth {
  SIcingComparison m_formation;
  SIcingComparison m_presence;
};

class CVizadivaIcingComparison : public CVizadiva {
 public:
  ~CVizadivaIcingComparison() override;

  // Detects on the observed side and compares in the zone of the
  // workbook's first dataset; the caller detects on the reference side
  // first.
  void RunObserved(const CWorkbook& workbook, const CModSettingsFlagIcingEvents& settings);
  // Month by month over the combined range and overall; false when the
  // range touches no month or a chain is missing.
  bool Compare(std::optional<std::int32_t> utcOffsetMinutes);
  // The envelope of the valid ranges; the observed one when neither is.
  CDateRange GetCombinedRange() const;
  std::int32_t GetStartMonth() const;
  std::int32_t GetYearOfMonth(std::size_t index) const;
  std::int32_t GetMonthOfMonth(std::size_t index) const;
  // Hours of both, of the reference only (where the observed side has
  // data), of the observed only (where the reference has data) and of
  // neither; the observed dataset is the first classification. False,
  // changing nothing, without the valid chains.
  bool FillConfusionMatrix(const CSegmentChain& observed, const CSegmentChain& reference,
                           CVizadivaConfusionMatrix& matrix) const;

  CVizadivaIcingEvents m_observed;
  CVizadivaIcingEvents m_reference;
  std::vector<SIcingComparisonMonth> m_aMonths;
  SIcingComparisonMonth m_total;

 private:
  SIcingComparison CompareInMonth(const CSegmentChain& observed, const CSegmentChain& reference,
                                  const CDateRange& month) const;
};

}  // namespace aeolyx_engine_lib
