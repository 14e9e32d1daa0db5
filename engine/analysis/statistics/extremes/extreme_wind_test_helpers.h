#pragma once
// A mast for the extreme-wind tests: one dataset of ten-minute steps with a
// mean speed column "WS" in the chosen units, optionally its gust column
// "WSMAX" (a maximum linked to it) and a direction column "WD". Speeds are
// given in m/s and stored in the column's units. The base wind repeats a
// ramp from 2 to 8 m/s (mean 5) every 37 steps; storms are runs of steps
// at their peak speed.

#include <cstdint>

#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib::testing {

inline constexpr std::uint64_t kStepsPerDay = 144;

struct SExtremeWindMast {
  SExtremeWindMast(const char* start, std::uint64_t steps, EUnit units = EUnit::METRES_PER_SECOND,
                   bool withGusts = true, bool withDirection = true)
      : m_units(units) {
    CDataFrame& frame = *AddDataset(m_workbook, "Mast", start, steps).m_pDataFrame;
    m_pSpeed = &AddColumn(frame, "WS", 3, 1, 80.0f);
    m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
    if (withGusts) {
      m_pGusts = &AddColumn(frame, "WSMAX", 3, 4, 80.0f);
      m_pGusts->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
      Link(*m_pSpeed, *m_pGusts, LINK_TO_STATISTIC);
      Link(*m_pGusts, *m_pSpeed, LINK_TO_MEAN);
    }
    if (withDirection) {
      m_pDirection = &AddColumn(frame, "WD", 5, 1, 78.0f);
      std::vector<float>& directions = m_pDirection->GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < steps; ++i) {
        directions[i] = static_cast<float>((i * 7) % 360);
      }
    }
    for (std::uint64_t i = 0; i < steps; ++i) {
      SetSpeed(i, 2.0f + static_cast<float>(i % 37) / 6.0f);
    }
  }

  // Speeds in m/s; the gust 1.4 times the mean.
  void SetSpeed(std::uint64_t step, float metresPerSecond) {
    const std::int32_t units = ToCode(m_units);
    m_pSpeed->GetValuesForWriting(TestWriteKey())[step] =
        utilities::ConvertUnitsOfValue(metresPerSecond, ToCode(EUnit::METRES_PER_SECOND), units);
    if (m_pGusts != nullptr) {
      m_pGusts->GetValuesForWriting(TestWriteKey())[step] =
          utilities::ConvertUnitsOfValue(1.4f * metresPerSecond, ToCode(EUnit::METRES_PER_SECOND), units);
    }
  }
  void SetRun(std::uint64_t first, std::uint64_t count, float metresPerSecond) {
    for (std::uint64_t i = first; i < first + count; ++i) {
      SetSpeed(i, metresPerSecond);
    }
  }

  CVizadivaSettingsExtremeWind Settings() const {
    CVizadivaSettingsExtremeWind settings(m_workbook);
    settings.m_kSpeedColumn = m_pSpeed->GetTriKey();
    return settings;
  }

  EUnit m_units;
  CWorkbook m_workbook;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pGusts = nullptr;
  CDataColumn* m_pDirection = nullptr;
};

}  // namespace aeolyx_engine_lib::testing
