/*
 * Turns cell texts into floats, summarises columns of values and judges whether a section's time
 * stamps form a usable regular series. Two caches carry the work: a column's statistics follow its
 * values, and the section's time statistics follow its stamp list, so a change to either has to
 * drop the cache before the next question is asked. IsConsistentTimeSeries, GetTimeGrid and
 * IsDescending first look for a prescribed step in the time context and otherwise draw on the time
 * statistics. While rows are being placed, column lengths and coverage come from the placed row
 * count, not from the vector sizes.
 */
#include "engine/io/import/sections/file_time_series_section.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/reading/short_decimal.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/imported_rows.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

using import_numbers::ConvertShortDecimal;
using shared_constants::ENumberStyle;

// For a main step of 10, 20 or 60 minutes, IsConsistentTimeSeries is content with a single
// well-covered column; other steps need most columns to be covered.
constexpr std::array<std::int64_t, 3> kGridSteps = {10 * kMicrosecondsPerMinute, 20 * kMicrosecondsPerMinute,
                                                    60 * kMicrosecondsPerMinute};
// Longer cells are not numbers of a measurement file; they go the slow way.
constexpr std::size_t kMaxFastCell = 64;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Succeeds only when the number reaches exactly to the end: from_chars reads 12 from "12abc" but
// stops before the end, so the result is false.
bool ConvertGeneral(const char* p, const char* end, const char* readableEnd, float& value) {
  if (ConvertShortDecimal(p, end, readableEnd, value)) {
    return true;
  }
  const auto result = std::from_chars(p, end, value);
  if (result.ec == std::errc::result_out_of_range && result.ptr == end) {
    // Beyond the range of a float ("1e39"): infinite, which the caller
    // counts; a tiny number becomes 0.
    double wide = 0.0;
    // from_chars reports the same error for too large and too small, and leaves the value unset.
    // The wider type tells them apart: "1e-60" is a valid double and becomes 0 as a float.
    const auto again = std::from_chars(p, end, wide);
    // Text too large even for a double, such as "-1e400", takes its infinity from the leading
    // sign.
    value = static_cast<float>(again.ec == std::errc() ? wide : (*p == '-' ? -HUGE_VAL : HUGE_VAL));
    return true;
  }
  return result.ec == std::errc() && result.ptr == end;
}

// The plain conversion: the whole text after leading blanks, an optional
// '+' and the number, with the style's decimal separator.
bool ConvertPlain(std::string_view text, std::size_t readable, ENumberStyle style, float& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  const char* readableEnd = p + readable;
  // from_chars skips no blanks and accepts no leading '+', so both are stepped over here.
  while (p < end && IsBlank(*p)) {
    ++p;
  }
  if (p < end && *p == '+') {
    ++p;
    // Without this test "+-5" would be read as -5, since from_chars does accept a minus.
    if (p < end && *p == '-') {
      return false;
    }
  }
  if (style == ENumberStyle::WESTERN) {
    return ConvertGeneral(p, end, readableEnd, value);
  }
  // Decimal comma: a copy with the separators exchanged, so that a point
  // ends the number as it does where the comma is the decimal separator.
  std::array<char, kMaxFastCell> buffer{};
  const auto length = static_cast<std::size_t>(end - p);
  // The copy below must fit the fixed buffer. A longer cell is refused here and goes on to
  // ConvertShaped.
  if (length > buffer.size()) {
    return false;
  }
  // "1,5" becomes "1.5". "1.234,5" becomes "1,234.5", where from_chars stops at the comma, which
  // leaves the thousands separators to ConvertShaped.
  for (std::size_t i = 0; i < length; ++i) {
    buffer[i] = p[i] == ',' ? '.' : (p[i] == '.' ? ',' : p[i]);
  }
  // The readable end is that of the whole buffer, which is zero-filled behind the text, so reading
  // a full word past a short cell stays within initialised memory.
  return ConvertGeneral(buffer.data(), buffer.data() + length, buffer.data() + buffer.size(), value);
}

// A number written with thousands separators or other shapes of the style.
float ConvertShaped(std::string_view text, ENumberStyle style) {
  const std::string trimmed = utilities::Trim(text);
  // Words and lone signs end here as missing, before any number shape is tried.
  if (!utilities::HasDigit(trimmed)) {
    return MissingValue;
  }
  // The first shape that belongs to the style and matches decides; later ones are not tried.
  for (std::size_t entry = 0; entry < utilities::NumberStyles.size(); ++entry) {
    if (utilities::NumberStyles[entry].style == style && utilities::MatchesNumberStyle(entry, trimmed)) {
      return static_cast<float>(utilities::StringToDouble(trimmed, style == ENumberStyle::EUROPEAN, MissingValue));
    }
  }
  return MissingValue;
}

}  // namespace

float ReadCellNumber(std::string_view text, ENumberStyle style, std::size_t readable) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  float value = 0.0f;
  // Nearly every cell of a file: a short decimal with a point.
  if (style == ENumberStyle::WESTERN && ConvertShortDecimal(begin, end, begin + std::max(readable, text.size()), value)) {
    return value;
  }
  // Comes before the test for empty text, so an empty cell in any other style is missing and not
  // 0.
  if (style != ENumberStyle::WESTERN && style != ENumberStyle::EUROPEAN) {
    return MissingValue;
  }
  if (text.empty()) {
    return 0.0f;
  }
  // The larger of the two sizes is passed, so a `readable` smaller than the text cannot place the
  // readable end inside it.
  if (!ConvertPlain(text, std::max(readable, text.size()), style, value)) {
    value = ConvertShaped(text, style);
  }
  return value;
}

float ParseCellValue(std::string_view text, ENumberStyle style, std::size_t readable) {
  const float value = ReadCellNumber(text, style, readable);
  // Infinities and NaN must not reach a column: ComputeStats leaves out only MissingValue, so one
  // such value would spoil the sums of the whole column.
  return std::isfinite(value) ? value : MissingValue;
}

// ---- SColumnDataAndMetaData -----------------------------------------------------

namespace {

// Zeros and a missing fraction of 1 for no values.
SColumnDataAndMetaData::SFloatColumnStats ComputeStats(const float* values, std::size_t count) {
  SColumnDataAndMetaData::SFloatColumnStats statistics;
  if (count == 0) {
    return statistics;
  }
  double sum = 0.0;
  double squares = 0.0;
  std::size_t present = 0;
  float minimum = 0.0f;
  float maximum = 0.0f;
  for (const float value : std::span<const float>(values, count)) {
    // Exact comparison works because a missing value is stored as this very constant, not
    // calculated.
    if (value == MissingValue) {
      continue;
    }
    // The first present value sets both limits, so the initial 0 never counts: 5 and 7 give a
    // minimum of 5.
    minimum = present == 0 ? value : std::min(minimum, value);
    maximum = present == 0 ? value : std::max(maximum, value);
    sum += value;
    squares += static_cast<double>(value) * value;
    ++present;
  }
  if (present > 0) {
    const double mean = sum / static_cast<double>(present);
    statistics.m_fMinimum = minimum;
    statistics.m_fMaximum = maximum;
    statistics.m_fMean = static_cast<float>(mean);
    // Mean of the squares less the square of the mean: 1, 2 and 3 give 14/3 - 4, about 0.67.
    // Rounding can push nearly constant values slightly below 0, hence the lower bound.
    statistics.m_fVariance = static_cast<float>(std::max(0.0, squares / static_cast<double>(present) - mean * mean));
  }
  // Also reached when every value is missing: the fraction is then 1 and the other figures stay 0.
  // One missing of four gives 0.25.
  statistics.m_fMissingFraction = static_cast<float>(count - present) / static_cast<float>(count);
  return statistics;
}

}  // namespace

// The cache is not checked against the values. Whoever changes them must call GetValuesToEdit
// after the last GetStats; writing through a reference kept from earlier leaves old figures in
// place.
const SColumnDataAndMetaData::SFloatColumnStats& SColumnDataAndMetaData::GetStats() {
  if (!m_pStatistics) {
    m_pStatistics = m_pValues ? std::make_shared<SFloatColumnStats>(ComputeStats(m_pValues->data(), m_pValues->size()))
                              : std::make_shared<SFloatColumnStats>();
  }
  return *m_pStatistics;
}

void SColumnDataAndMetaData::CreateValues() {
  m_pValues = std::make_shared<std::vector<float>>();
  m_pStatistics.reset();
}

std::int32_t GetNextFamilyNumber(const SectionColumnMap& columns) {
  std::int32_t next = 0;
  for (const auto& [number, column] : columns) {
    // The -1 of a column without a family never passes this test. Families 0 and 2 give 3; the
    // unused 1 is not handed out.
    if (column.m_nFamily >= next) {
      next = column.m_nFamily + 1;
    }
  }
  return next;
}

// ---- IDataAdder, SFileTimeSeriesSection -----------------------------------------

IDataAdder::~IDataAdder() = default;

SFileTimeSeriesSection::SFileTimeSeriesSection() = default;

SFileTimeSeriesSection::~SFileTimeSeriesSection() = default;

float SFileTimeSeriesSection::ParseValue(std::string_view text, ENumberStyle style) {
  return ParseCellValue(text, style);
}

// The statistics describe the list as it was, so they go with each new stamp. Code that edits the
// list through GetTimeStamps has to drop them itself.
void SFileTimeSeriesSection::AddTimeStamp(std::int64_t ticks) {
  m_aTimeStamps.Append(ticks);
  m_pTimeStatistics.reset();
}

void SFileTimeSeriesSection::AddTimeStampWithStep(const STimeStampEntry& entry) { AddTimeStamp(entry.m_iTicks); }

// Settles the zone between stamps and settings, and may write the stamps' zone back into the
// settings.
void SFileTimeSeriesSection::TakeTimeZone(CTextFileReadSettings& settings) {
  SSettingValue<std::optional<std::int32_t>>& configured = settings.m_timeSeriesConfig.m_timeZone;
  if (!m_oiStampZone) {
    if (configured.IsSet()) {
      m_columnData.m_oiUTCOffsetMinutes = configured.value;
    }
    return;
  }
  // Stamps that name their zone are read in it: the header's zone is for
  // stamps that do not. A zone the user chose holds, the stamps moved into
  // it.
  if (configured.how_value_zid_set == EHowValueZidSet::BY_USER && configured.value &&
      *configured.value != *m_oiStampZone) {
    // The shift keeps the instant: 12:00 in zone +120 becomes 11:00 when the user chose +60, a
    // shift of -60 minutes.
    const std::int64_t shift = std::int64_t{*configured.value - *m_oiStampZone} * kTicksPerMinute;
    for (std::int64_t& ticks : m_aTimeStamps.GetTicksToEdit()) {
      ticks += shift;
    }
    m_pTimeStatistics.reset();
    // With the new zone recorded, a second call finds both equal and does not shift the stamps
    // again.
    m_oiStampZone = configured.value;
  } else {
    configured.Set(m_oiStampZone, EHowValueZidSet::FILETYPE);
  }
  m_columnData.m_oiUTCOffsetMinutes = m_oiStampZone;
}

void SFileTimeSeriesSection::ThrowIfGapsGrowHundredfold(std::int64_t stepTicks) const {
  if (m_aTimeStamps.size() < 2 || stepTicks <= 0) {
    return;
  }
  const std::vector<std::int64_t>& ticks = m_aTimeStamps.GetTicks();
  const auto [earliest, latest] = std::minmax_element(ticks.begin(), ticks.end());
  // Unsigned subtraction, because the distance between two extreme stamps could overflow a signed
  // number.
  const std::uint64_t span = static_cast<std::uint64_t>(*latest) - static_cast<std::uint64_t>(*earliest);
  // Both ends count: a span of 60 minutes at a 10-minute step is 7 time steps.
  const std::uint64_t steps = span / static_cast<std::uint64_t>(stepTicks) + 1;
  const std::uint64_t rows = m_aTimeStamps.size();
  if (steps <= kMostStepsPerImportedRow * rows) {
    return;
  }
  std::size_t gapEnd = 1;
  for (std::size_t i = 2; i < m_aTimeStamps.size(); ++i) {
    // Of equally large gaps the first is named.
    if (ticks[i] - ticks[i - 1] > ticks[gapEnd] - ticks[gapEnd - 1]) {
      gapEnd = i;
    }
  }
  const auto text = [](std::int64_t at) {
    return date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(at));
  };
  throw callbacks::general_exception(
      "ERROR_IMPORT_GAPS_WOULD_GROW_DATASET_HUNDREDFOLD",
      std::to_string(rows) + " rows would fill " + std::to_string(steps) + " time steps; the largest gap runs from " +
          text(ticks[gapEnd - 1]) + " to " + text(ticks[gapEnd]),
      0);
}

// The order of the tests matters: a section holding both rows and columns is invalid whatever else
// is true, and stamps alone are recognised before the section could pass as empty. With no skip
// marks at all, all_of is true, so stamps then also give TIME_STAMPS_ONLY.
ERawDataKind SFileTimeSeriesSection::GetRawDataKind() const {
  const int held = (m_aasDataRowTexts.empty() ? 0 : 1) + (m_columnData.m_mapColumns.empty() ? 0 : 1);
  if (held == 2) {
    return ERawDataKind::INVALID;
  }
  if (!m_aTimeStamps.empty() &&
      std::all_of(m_abSkippedColumns.begin(), m_abSkippedColumns.end(), [](bool skipped) { return skipped; })) {
    return ERawDataKind::TIME_STAMPS_ONLY;
  }
  if (held == 0) {
    return ERawDataKind::EMPTY;
  }
  if (GetLongestColumnLength() > 0) {
    return ERawDataKind::NUMERIC_COLUMNS;
  }
  const bool anyCell = std::any_of(m_aasDataRowTexts.begin(), m_aasDataRowTexts.end(),
                                   [](const std::vector<std::string>& row) { return !row.empty(); });
  return anyCell ? ERawDataKind::TEXT_ROWS : ERawDataKind::EMPTY;
}

CRDCTimeStats& SFileTimeSeriesSection::GetTimeStatsToEdit() {
  // A copied section shares the pointer to statistics that refer to the other section's stamps.
  // Comparing the list address makes the copy calculate its own.
  if (m_pTimeStatistics && m_pTimeStatistics->m_pStampList == &m_aTimeStamps) {
    return *m_pTimeStatistics;
  }
  if (GetRawDataKind() == ERawDataKind::INVALID) {
    throw callbacks::general_exception("ERROR_IMPORT_RAWDATA_CONTAINER_INVALID",
                                       "SFileTimeSeriesSection::GetTimeStatsToEdit", 0);
  }
  m_pTimeStatistics = std::make_shared<CRDCTimeStats>(&m_aTimeStamps, CRDCTimeStats::kImportStepRangeYears);
  m_pTimeStatistics->CalculateTimeStats();
  return *m_pTimeStatistics;
}

bool SFileTimeSeriesSection::IsConsistentTimeSeries() {
  if (m_timeContext.GetTimeStep() != 0) {
    return true;
  }
  // Without a single stamp there is no series to use.
  if (m_aTimeStamps.empty()) {
    return false;
  }
  const CRDCTimeStats& statistics = GetTimeStatsToEdit();
  if (statistics.IsIrregular()) {
    return false;
  }
  // Steps that all fit the main step, or at most 2 percent one-off steps, are enough without
  // looking at the columns.
  if (statistics.AreStepsMultiplesOfMainStep() ||
      statistics.m_dOneOffStepFraction <= static_cast<double>(0.02f)) {
    return true;
  }
  // Stamps running backwards have a negative main step, while the grid steps are positive.
  const std::int64_t step = std::abs(statistics.GetMainTimeStep());
  if (std::find(kGridSteps.begin(), kGridSteps.end(), step) != kGridSteps.end()) {
    return GetRawDataKind() == ERawDataKind::TIME_STAMPS_ONLY || CountColumnsWithCoverage(0.8f) > 0;
  }
  const std::size_t covered = CountColumnsWithCoverage(0.8f);
  const std::size_t withData = CountColumnsWithCoverage(0.0f);
  // With ten columns that hold data, eight must be covered. The first test avoids dividing by 0,
  // and makes a section without data unusable at these steps.
  return withData > 0 && static_cast<float>(covered) / static_cast<float>(withData) >= 0.8f;
}

std::size_t SFileTimeSeriesSection::CountColumnsWithCoverage(float coverage) {
  coverage = std::clamp(coverage, 0.0f, 1.0f);
  std::size_t count = 0;
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    if (!column.m_pValues) {
      continue;
    }
    // Of rows written in place, only those that hold values so far.
    const float missing = m_onPlacedRows ? ComputeStats(column.m_pValues->data(), *m_onPlacedRows).m_fMissingFraction
                                         : column.GetStats().m_fMissingFraction;
    const bool any = m_onPlacedRows ? *m_onPlacedRows > 0 : !column.m_pValues->empty();
    // A coverage of 0 asks for at least one present value, as the missing fraction must then be
    // below 1.
    if (any && missing < 1.0f - coverage) {
      ++count;
    }
  }
  return count;
}

std::size_t SFileTimeSeriesSection::GetLongestColumnLength() const {
  std::size_t longest = 0;
  for (const auto& [number, column] : m_columnData.m_mapColumns) {
    if (column.m_pValues) {
      longest = std::max(longest, m_onPlacedRows ? *m_onPlacedRows : column.m_pValues->size());
    }
  }
  return longest;
}

CSmartSegment SFileTimeSeriesSection::GetTimeGrid() {
  // A prescribed step needs no stamps: the longest column alone gives the number of steps, and the
  // zone stays that of the time context.
  if (m_timeContext.GetTimeStep() != 0) {
    return CSmartSegment(m_timeContext, static_cast<std::int64_t>(GetLongestColumnLength()));
  }
  CRDCTimeStats& statistics = GetTimeStatsToEdit();
  if (statistics.IsIrregular() || !DetectTimeStampPhase(statistics, m_aTimeStamps)) {
    return CSmartSegment();
  }
  CSmartSegment grid = statistics.GetTimeGrid();
  const SDateTime& start = grid.GetReferenceDate();
  const std::optional<std::int32_t>& zone = m_columnData.m_oiUTCOffsetMinutes;
  // The grid is left as it is when no zone is known, its start is invalid or it already carries
  // the zone.
  if (!zone || !start.IsValid() || start.m_oiUTCOffsetMinutes == zone) {
    return grid;
  }
  // The stamps are the section's local times: the zone is named, not
  // converted into.
  return CSmartSegment(CTimeContext(SDateTime(zone, start.m_tp), grid.GetTimeStep()), grid.GetNumberOfTimeSteps());
}

bool SFileTimeSeriesSection::IsDescending(std::int64_t& mainStep) {
  const CRDCTimeStats& statistics = GetTimeStatsToEdit();
  // The reference taken above stays valid, as IsConsistentTimeSeries uses the same cached
  // statistics.
  mainStep = IsConsistentTimeSeries() ? statistics.GetMainTimeStep() : 0;
  if (mainStep != 0) {
    return !statistics.m_aStepsByCount.empty() && statistics.m_aStepsByCount.front().first < 0;
  }
  // Six negative steps against one positive count as descending, five against one do not; without
  // any steps the answer is false.
  return statistics.m_nNegativeSteps > 5 * statistics.m_nPositiveSteps;
}

}  // namespace aeolyx_engine_lib
