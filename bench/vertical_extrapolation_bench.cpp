// The vertical extrapolation's per-step shear parameter and the frame's
// generated shear column, on ten years of 10-minute steps. Each is
// measured beside its anchor in the same run: the same tables indexed by a
// plain loop with the same sector arithmetic, and the shear computation
// called alone on the same columns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using T = ELookupTableType;

// Ten years of 365.25 days at 144 steps a day: 3652.5 * 144 = 525,960. The step arrays and the
// columns of the shear mast are filled to this length, and both lookup loops run over it, so their
// times cover equal work.
constexpr std::size_t kSteps = 525'960;
// Sizes every sector table and is also the n handed to PlainSector, so the plain loop's sector
// indices stay within the tables.
constexpr std::size_t kSectors = 16;

// Month, hour and a wandering direction of every step.
struct SSteps {
  // Months are 30 days of 144 steps and, like the hours, count from 0 so that they index the
  // tables directly. Step 4320 is the first of month 1, and month 0 returns after 360 days, so
  // these months drift from the calendar.
  SSteps() {
    for (std::size_t i = 0; i < kSteps; ++i) {
      m_aiMonth.push_back(static_cast<std::int32_t>((i / (144 * 30)) % 12));
      m_aiHour.push_back(static_cast<std::int32_t>((i / 6) % 24));
      // The 7.3 degree stride changes the direction at each step and wraps at 360: step 50 gives
      // 365 - 360 = 5 degrees.
      m_afDirection.push_back(static_cast<float>(std::fmod(static_cast<double>(i) * 7.3, 360.0)));
    }
  }
  std::vector<std::int32_t> m_aiMonth;
  std::vector<std::int32_t> m_aiHour;
  std::vector<float> m_afDirection;
};

const SSteps& Steps() {
  // Built on the first call and kept for the whole run; the benchmarks call this before their
  // timed loops, so filling the arrays is not measured.
  static const SSteps* steps = new SSteps();
  return *steps;
}

// The offset sets the tables apart while k separates the entries within one: offset 2 with 16
// entries runs from 2.1 to 2.115.
std::vector<float> Values(std::size_t count, float offset) {
  std::vector<float> values;
  for (std::size_t k = 0; k < count; ++k) {
    values.push_back(0.1f + offset + 0.001f * static_cast<float>(k));
  }
  return values;
}

CVizadivaShearParameterBySector Sectors(float offset) {
  CVizadivaShearParameterBySector table;
  table.m_afValues = Values(kSectors, offset);
  table.SetState(0);
  return table;
}

// One sector table for each month or hour, the count coming from TTable itself. With offset 2,
// table 3 is built with offset 5, so its sector 5 holds 0.1 + 5 + 0.005 = 5.105.
template <class TTable>
TTable SectorsByTime(float offset) {
  TTable table;
  for (std::size_t k = 0; k < table.m_aTables.size(); ++k) {
    table.m_aTables[k] = Sectors(offset + static_cast<float>(k));
  }
  table.SetState(0);
  return table;
}

// A user's tables of every type.
CShearParameterSource& Source() {
  static CShearParameterSource* source = [] {
    auto* made = new CShearParameterSource();
    made->m_bUserSpecified = true;
    made->SetShearParameterConstant(0.14f);
    CVizadivaShearParameterByMonth months;
    months.m_afValues = Values(12, 0.0f);
    months.SetState(0);
    made->SetShearParametersByMonth(months);
    CVizadivaShearParameterByHour hours;
    const std::vector<float> hourly = Values(24, 0.0f);
    // The copy overwrites elements in place and cannot grow the destination, which must already
    // hold 24 values.
    std::copy(hourly.begin(), hourly.end(), hours.m_afValues.begin());
    hours.SetState(0);
    made->SetShearParametersByHour(hours);
    CVizadivaShearParameterByMonthAndHour monthsAndHours;
    // All months share the one hourly table, so this lookup's result varies with the hour alone.
    for (auto& month : monthsAndHours.m_aTables) {
      month = hours;
    }
    monthsAndHours.SetState(0);
    made->SetShearParametersByMonthAndHour(monthsAndHours);
    made->SetShearParametersBySector(Sectors(0.0f));
    made->SetShearParametersBySectorTS(Sectors(1.0f));
    made->SetShearParametersBySectorAndMonth(SectorsByTime<CVizadivaShearParameterBySectorAndMonth>(2.0f));
    made->SetShearParametersBySectorAndHour(SectorsByTime<CVizadivaShearParameterBySectorAndHour>(3.0f));
    made->SetShearParametersBySectorAndHourTS(SectorsByTime<CVizadivaShearParameterBySectorAndHour>(4.0f));
    return made;
  }();
  return *source;
}

const CDataFrame& EmptyFrame() {
  static const CDataFrame* frame = new CDataFrame();
  return *frame;
}

void BM_ShearParameterForTimeStep(benchmark::State& state) {
  const auto type = static_cast<T>(state.range(0));
  const SSteps& steps = Steps();
  // Fetched ahead of the loop so that building the tables is not timed.
  CShearParameterSource& source = Source();
  for (auto _ : state) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < kSteps; ++i) {
      sum += source.GetShearParameterForTimeStep(EmptyFrame(), 0, steps.m_aiMonth[i], steps.m_aiHour[i],
                                                        steps.m_afDirection[i], type);
    }
    // Keeps the sum observable, or the compiler could drop the loop that computes it.
    benchmark::DoNotOptimize(sum);
  }
  state.counters["steps"] = static_cast<double>(kSteps);
}
// Both ends are included, giving nine runs whose argument is cast to the table type. The plain
// loop registers the same range, so runs with equal arguments are the pairs to compare.
BENCHMARK(BM_ShearParameterForTimeStep)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The sector arithmetic of the lookup, written out.
std::size_t PlainSector(float d, std::size_t n) {
  // Written as a negation so that NaN, which fails every comparison, lands in sector 0 along with
  // negative and too large directions.
  if (!(d >= 0.0f) || d >= 360.001f) {
    return 0;
  }
  if (d >= 360.0f) {
    d = 0.0f;
  }
  const float w = 360.0f / static_cast<float>(n);
  // The half-width shift centres sector 0 on north. With 16 sectors w is 22.5, so 100 degrees
  // becomes 111.25 / 22.5 = 4.94, sector 4.
  float x = d + w / 2.0f;
  // Without this wrap 350 degrees would give 361.25 / 22.5 = 16.06 and index past the last sector;
  // wrapped, it is 1.25 and falls in sector 0.
  if (x >= 360.0f) {
    x -= 360.0f;
  }
  return static_cast<std::size_t>(x / w);
}

// The anchor: the same tables indexed in a plain loop.
void BM_ShearParameterPlainLoop(benchmark::State& state) {
  const auto type = static_cast<T>(state.range(0));
  const SSteps& steps = Steps();
  const CShearParameterSource& s = Source();
  for (auto _ : state) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < kSteps; ++i) {
      const auto month = static_cast<std::size_t>(steps.m_aiMonth[i]);
      const auto hour = static_cast<std::size_t>(steps.m_aiHour[i]);
      const float d = steps.m_afDirection[i];
      // The type is examined at every step, as the measured lookup also receives it with every
      // call. The tables are dereferenced unchecked, which relies on Source having set all of
      // them.
      switch (type) {
        case T::CONSTANT: sum += *s.shear_parameter_constant; break;
        case T::BY_MONTH: sum += s.shear_parameter_by_month->m_afValues[month]; break;
        case T::BY_HOUR: sum += s.shear_parameter_by_hour->m_afValues[hour]; break;
        case T::BY_MONTH_AND_HOUR: sum += s.shear_parameter_by_month_and_hour->m_aTables[month].m_afValues[hour]; break;
        case T::BY_SECTOR: sum += s.shear_parameter_by_sector->m_afValues[PlainSector(d, kSectors)]; break;
        case T::BY_SECTOR_TS: sum += s.shear_parameter_by_sector_ts->m_afValues[PlainSector(d, kSectors)]; break;
        case T::BY_MONTH_AND_SECTOR:
          sum += s.shear_parameter_by_sector_and_month->m_aTables[month].m_afValues[PlainSector(d, kSectors)];
          break;
        case T::BY_HOUR_AND_SECTOR:
          // The time picks the table and the direction the value in it. Step 50 has hour 8 and
          // direction 5, sector 0, so it adds 0.1 + 3 + 8 = 11.1.
          sum += s.shear_parameter_by_sector_and_hour->m_aTables[hour].m_afValues[PlainSector(d, kSectors)];
          break;
        case T::BY_HOUR_AND_SECTOR_TS:
          sum += s.shear_parameter_by_sector_and_hour_ts->m_aTables[hour].m_afValues[PlainSector(d, kSectors)];
          break;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ShearParameterPlainLoop)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// Four anemometers, 40 to 100 m, on a profile whose exponent drifts, with
// a gap now and then.
struct SShearMast {
  SShearMast() {
    testing::SetGrid(m_frame, "2010-01-01T00:00Z", testing::kTenMinutes, kSteps);
    for (const float z : {40.0f, 60.0f, 80.0f, 100.0f}) {
      CDataColumn& column = testing::AddColumn(m_frame, "WS" + std::to_string(static_cast<int>(z)), 3, 1, z);
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::size_t i = 0; i < kSteps; ++i) {
        // The exponent swings between 0.05 and 0.25 and the 40 m speed between 3 and 9. At step 0
        // they are 0.15 and 6, so the 80 m speed is 6 * 2^0.15, about 6.66.
        const double alpha = 0.15 + 0.1 * std::sin(static_cast<double>(i) / 500.0);
        const double v40 = 6.0 + 3.0 * std::sin(static_cast<double>(i) / 71.0);
        // Adding the height staggers the gaps: the first is at step 957 for 40 m and 897 for 100
        // m. No two columns miss the same step, so at least three speeds remain.
        values[i] = (i + static_cast<std::size_t>(z)) % 997 == 0
                        ? MissingValue
                        : static_cast<float>(v40 * std::pow(z / 40.0, alpha));
      }
      // Non-owning pointers into m_frame, in the same order as the keys in the settings, so both
      // shear benchmarks work on the same four columns.
      m_apSpeeds.push_back(&column);
      m_settings.m_akColumnsFromWhichToCalculate.push_back(column.GetTriKey());
    }
  }

  CDataFrame m_frame;
  std::vector<CDataColumn*> m_apSpeeds;
  // Must stay declared after m_frame, which its initializer reads. It is made before the
  // constructor body runs, while the frame has no columns yet; the body then adds the keys.
  CVizadivaSettingsWindShear m_settings{MakeSettings(m_frame)};

 private:
  static CVizadivaSettingsWindShear MakeSettings(const CDataFrame& frame) {
    CVizadivaSettingsWindShear settings(frame, 1, false);
    // Drops whatever the settings' constructor selected, leaving just the keys pushed later.
    settings.m_akColumnsFromWhichToCalculate.clear();
    settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
    return settings;
  }
};

// One mast serves both shear benchmarks, so whatever its frame and columns cache carries over from
// one to the other.
SShearMast& ShearMast() {
  static SShearMast* mast = new SShearMast();
  return *mast;
}

// Only the container is emptied: the columns keep their cached chains, as
// they do for the anchor.
void BM_ShearColumnColdContainer(benchmark::State& state) {
  SShearMast& mast = ShearMast();
  for (auto _ : state) {
    // Emptying the container is kept out of the time, yet it has to happen in each iteration, or
    // later ones could be handed the column already generated.
    state.PauseTiming();
    mast.m_frame.GetSpy().GetGingerbreadColumnContainer().ClearCache(0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(mast.m_frame.GetSpy().GetShearColumn(1, mast.m_settings).GetValues().data());
  }
}
BENCHMARK(BM_ShearColumnColdContainer)->Unit(benchmark::kMillisecond);

// The anchor: the shear computation alone on the same columns.
void BM_ShearColumnsComputedAlone(benchmark::State& state) {
  SShearMast& mast = ShearMast();
  for (auto _ : state) {
    // Fresh output columns in each iteration, so no result is carried over; making and destroying
    // them is part of the measured time.
    CDataColumn exponent;
    CDataColumn roughness;
    benchmark::DoNotOptimize(CalculateTimeSeriesShearColumns(mast.m_apSpeeds, mast.m_settings, &exponent, &roughness, {}));
  }
}
BENCHMARK(BM_ShearColumnsComputedAlone)->Unit(benchmark::kMillisecond);

}  // namespace
