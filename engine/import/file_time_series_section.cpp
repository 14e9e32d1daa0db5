/*
 * Turns cell texts into floats and judges whether a section's time stamps form a usable series.
 * ParseCellValue tries the exact conversion first and the number shapes of the style only when
 * that fails. Both kinds of statistics are computed on first request and cached: a column's until
 * its values are replaced or fetched for editing, the time statistics until a stamp is added.
 * IsConsistentTimeSeries and IsDescending judge by these caches, so the stamps and column values
 * must be in place before either is asked.
 */
#include "engine/import/file_time_series_section.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/foundation/general_exception.h"
#include "engine/foundation/string_utilities.h"
#include "engine/import/rdc_time_stats.h"
#include "engine/timeseries/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using shared_constants::ENumberStyle;

// A minute in microseconds, the unit of the steps that AddTimeStamp stores.
constexpr std::int64_t kMinute = 60'000'000;
constexpr std::array<std::int64_t, 3> kGridSteps = {10 * kMinute, 20 * kMinute, 60 * kMinute};
// Longer cells are not numbers of a measurement file; they go the slow way.
constexpr std::size_t kMaxFastCell = 64;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The plain conversion: the whole text after leading blanks, an optional
// '+' and the number, with the style's decimal separator.
bool ConvertPlain(std::string_view text, ENumberStyle style, float& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsBlank(*p)) {
    ++p;
  }
  // std::from_chars takes no plus sign, so it is skipped here; "+-5" is refused because the rest
  // would otherwise read as -5.
  if (p < end && *p == '+') {
    ++p;
    if (p < end && *p == '-') {
      return false;
    }
  }
  if (style == ENumberStyle::WESTERN) {
    const auto result = std::from_chars(p, end, value);
    // The number must reach the end of the text: "1,234" stops at the comma and "12 " at the
    // blank, and both go on to ConvertShaped.
    return result.ec == std::errc() && result.ptr == end;
  }
  // Decimal comma: a copy with the separators exchanged, so that a point
  // ends the number as it does where the comma is the decimal separator.
  std::array<char, kMaxFastCell> buffer{};
  const auto length = static_cast<std::size_t>(end - p);
  if (length > buffer.size()) {
    return false;
  }
  for (std::size_t i = 0; i < length; ++i) {
    // "1,5" becomes "1.5" and converts; "1.234,5" becomes "1,234.5", stops after the 1 and is left
    // to ConvertShaped.
    buffer[i] = p[i] == ',' ? '.' : (p[i] == '.' ? ',' : p[i]);
  }
  const auto result = std::from_chars(buffer.data(), buffer.data() + length, value);
  return result.ec == std::errc() && result.ptr == buffer.data() + length;
}

// A number written with thousands separators or other shapes of the style.
float ConvertShaped(std::string_view text, ENumberStyle style) {
  const std::string trimmed = utilities::Trim(text);
  if (!utilities::HasDigit(trimmed)) {
    return MissingValue;
  }
  for (std::size_t entry = 0; entry < utilities::NumberStyles.size(); ++entry) {
    if (utilities::NumberStyles[entry].style == style && utilities::MatchesNumberStyle(entry, trimmed)) {
      return static_cast<float>(utilities::StringToDouble(trimmed, style == ENumberStyle::EUROPEAN, MissingValue));
    }
  }
  return MissingValue;
}

}  // namespace

float ParseCellValue(std::string_view text, ENumberStyle style) {
  if (style != ENumberStyle::WESTERN && style != ENumberStyle::EUROPEAN) {
    return MissingValue;
  }
  // Only a text of length zero gives 0; one of blanks fails in ConvertPlain and goes on to
  // ConvertShaped.
  if (text.empty()) {
    return 0.0f;
  }
  float value = 0.0f;
  // A failed ConvertPlain may have left a partial number in the value, such as 1 from "1,234", so
  // the result of ConvertShaped must overwrite it.
  if (!ConvertPlain(text, style, value)) {
    value = ConvertShaped(text, style);
  }
  // std::from_chars accepts "nan" as a number. NaN equals nothing, so GetStats would not skip it
  // and the sums would become NaN.
  return std::isnan(value) ? MissingValue : value;
}

// ---- SColumnDataAndMetaData -----------------------------------------------------

const SColumnDataAndMetaData::SFloatColumnStats& SColumnDataAndMetaData::GetStats() {
  if (m_pStatistics) {
    return *m_pStatistics;
  }
  auto statistics = std::make_shared<SFloatColumnStats>();
  if (m_pValues && !m_pValues->empty()) {
    double sum = 0.0;
    double squares = 0.0;
    std::size_t present = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
    for (const float value : *m_pValues) {
      if (value == MissingValue) {
        continue;
      }
      // The first present value sets both limits; starting from 0 would give a wrong minimum for a
      // column of positive values.
      minimum = present == 0 ? value : std::min(minimum, value);
      maximum = present == 0 ? value : std::max(maximum, value);
      sum += value;
      squares += static_cast<double>(value) * value;
      ++present;
    }
    if (present > 0) {
      const double mean = sum / static_cast<double>(present);
      statistics->m_fMinimum = minimum;
      statistics->m_fMaximum = maximum;
      statistics->m_fMean = static_cast<float>(mean);
      // Mean of the squares less the square of the mean: 1 and 3 give 10 / 2 - 2 * 2 = 1. Rounding
      // can push a constant column slightly below zero, hence the lower limit.
      statistics->m_fVariance = static_cast<float>(std::max(0.0, squares / static_cast<double>(present) - mean * mean));
    }
    statistics->m_fMissingFraction =
        static_cast<float>(m_pValues->size() - present) / static_cast<float>(m_pValues->size());
  }
  m_pStatistics = std::move(statistics);
  return *m_pStatistics;
}

void SColumnDataAndMetaData::MakeValues() {
  // A new vector rather than a cleared one, so another holder of the old pointer keeps its values.
  m_pValues = std::make_shared<std::vector<float>>();
  m_pStatistics.reset();
}

std::vector<float>& SColumnDataAndMetaData::GetValuesToEdit() {
  m_pStatistics.reset();
  if (!m_pValues) {
    MakeValues();
  }
  return *m_pValues;
}

// ---- IDataAdder, SFileTimeSeriesSection -----------------------------------------

IDataAdder::~IDataAdder() = default;

SFileTimeSeriesSection::SFileTimeSeriesSection() = default;

SFileTimeSeriesSection::~SFileTimeSeriesSection() = default;

float SFileTimeSeriesSection::ParseValue(std::string_view text, ENumberStyle style) {
  return ParseCellValue(text, style);
}

void SFileTimeSeriesSection::AddTimeStamp(std::int64_t ticks) {
  // Ticks are tenths of a microsecond: stamps 6,000,000,000 ticks apart give a step of
  // 600,000,000, ten minutes. The step is negative when the stamps run backwards.
  const std::int64_t step = m_aTimeStamps.empty() ? 0 : (ticks - m_aTimeStamps.back().m_iTicks) / 10;
  m_aTimeStamps.push_back({ticks, step});
  m_pTimeStatistics.reset();
}

void SFileTimeSeriesSection::AddTimeStampWithStep(const STimeStampEntry& entry) {
  m_aTimeStamps.push_back({entry.m_iTicks, m_aTimeStamps.empty() ? 0 : entry.m_iStep});
  m_pTimeStatistics.reset();
}

ERawDataKind SFileTimeSeriesSection::GetRawDataKind() const {
  const int held = (m_aasDataRowTexts.empty() ? 0 : 1) + (m_columnData.m_mapColumns.empty() ? 0 : 1);
  if (held == 2) {
    return ERawDataKind::INVALID;
  }
  // std::all_of is true for an empty list, so stamps without any skip flags also give this kind.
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
  // The address test matters for a copied section: it shares the pointer, but those statistics
  // refer to the stamps of the source, so the copy makes its own.
  if (m_pTimeStatistics && m_pTimeStatistics->m_pTimeStamps == &m_aTimeStamps) {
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
  if (statistics.AreStepsMultiplesOfMainStep() ||
      statistics.m_dOneOffStepFraction <= static_cast<double>(0.02f)) {
    return true;
  }
  const std::int64_t step = std::abs(statistics.GetMainTimeStep());
  // At a step of 10, 20 or 60 minutes, forwards or backwards, one well-filled column is enough.
  if (std::find(kGridSteps.begin(), kGridSteps.end(), step) != kGridSteps.end()) {
    return GetRawDataKind() == ERawDataKind::TIME_STAMPS_ONLY || CountColumnsWithCoverage(0.8f) > 0;
  }
  const std::size_t covered = CountColumnsWithCoverage(0.8f);
  const std::size_t withData = CountColumnsWithCoverage(0.0f);
  // Other steps need four in five of the columns that hold any value to be well filled: 8 of 10
  // pass, 7 of 10 do not.
  return withData > 0 && static_cast<float>(covered) / static_cast<float>(withData) >= 0.8f;
}

std::size_t SFileTimeSeriesSection::CountColumnsWithCoverage(float coverage) {
  coverage = std::clamp(coverage, 0.0f, 1.0f);
  std::size_t count = 0;
  for (auto& [number, column] : m_columnData.m_mapColumns) {
    // The comparison is strict: coverage 0 counts a column with at least one present value, and
    // coverage 1 counts none, as no fraction lies below 0.
    if (column.m_pValues && !column.m_pValues->empty() && column.GetStats().m_fMissingFraction < 1.0f - coverage) {
      ++count;
    }
  }
  return count;
}

std::size_t SFileTimeSeriesSection::GetLongestColumnLength() const {
  std::size_t longest = 0;
  for (const auto& [number, column] : m_columnData.m_mapColumns) {
    if (column.m_pValues) {
      longest = std::max(longest, column.m_pValues->size());
    }
  }
  return longest;
}

bool SFileTimeSeriesSection::IsDescending(std::int64_t& mainStep) {
  const CRDCTimeStats& statistics = GetTimeStatsToEdit();
  mainStep = IsConsistentTimeSeries() ? statistics.GetMainTimeStep() : 0;
  if (mainStep != 0) {
    return !statistics.m_aStepsByCount.empty() && statistics.m_aStepsByCount.front().first < 0;
  }
  // Strictly more than five to one: with 2 positive steps, 10 negative ones are not enough but 11
  // are; without positive steps a single negative one decides.
  return statistics.m_nNegativeSteps > 5 * statistics.m_nPositiveSteps;
}

}  // namespace aeolyx_engine_lib
