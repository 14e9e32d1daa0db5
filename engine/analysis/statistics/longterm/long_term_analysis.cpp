#include "engine/analysis/statistics/longterm/long_term_analysis.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/longterm/vizadiva_typicality.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// The stored unit, made and computed on the first request. Without inputs
// (no SetInputs yet) it stays empty rather than reading settings that do
// not exist.
template <typename TUnit, typename FCompute>
TUnit* GetOrCompute(std::unique_ptr<TUnit>& unit, bool hasInputs, FCompute compute) {
  if (unit == nullptr) {
    unit = std::make_unique<TUnit>();
    if (hasInputs) {
      compute(*unit);
    }
  }
  return unit.get();
}

}  // namespace

CVizadivaLongTermAnalysis::CVizadivaLongTermAnalysis(const CWorkbook* workbook) : m_pWorkbook(workbook) { Reset(); }

CVizadivaLongTermAnalysis::~CVizadivaLongTermAnalysis() = default;

void CVizadivaLongTermAnalysis::Reset() {
  m_pStatisticsByYearAndMonth.reset();
  m_pPeriodStatsAnnual.reset();
  m_pPeriodStatsQuarterly.reset();
  m_pPeriodStatsMonthly.reset();
  m_pFrequencyBySectorAndYear.reset();
  m_pDiurnalProfileByYear.reset();
  m_pFrequencyByBinAndYear.reset();
  m_pTrendTestsAnnual.reset();
  m_pTrendTestsQuarterly.reset();
  m_pTrendTestsMonthly.reset();
  m_pTypicalityTest.reset();
}

bool CVizadivaLongTermAnalysis::SetInputs(const CVizadivaSettings& settings, const TriKey& direction,
                                          std::int64_t sectors) {
  bool changed = false;
  if (m_pSettings == nullptr || *m_pSettings != settings) {
    m_pSettings = std::make_unique<CVizadivaSettings>(settings);
    Reset();
    changed = true;
  }
  if (direction == m_kDirectionColumn && sectors == m_iSectors) {
    return changed;
  }
  m_kDirectionColumn = direction;
  m_iSectors = sectors;
  m_pFrequencyBySectorAndYear.reset();
  return true;
}

CVizadivaStatisticsByYearAndMonth* CVizadivaLongTermAnalysis::GetStatisticsByYearAndMonth() {
  return GetOrCompute(m_pStatisticsByYearAndMonth, m_pSettings != nullptr,
                      [&](auto& unit) { unit.Generate(*m_pWorkbook, *m_pSettings); });
}

CVizadivaPeriodStatsAnnual* CVizadivaLongTermAnalysis::GetPeriodStatsAnnual() {
  return GetOrCompute(m_pPeriodStatsAnnual, m_pSettings != nullptr,
                      [&](auto& unit) { unit.Generate(*m_pWorkbook, *m_pSettings); });
}

CVizadivaPeriodStatsQuarterly* CVizadivaLongTermAnalysis::GetPeriodStatsQuarterly() {
  return GetOrCompute(m_pPeriodStatsQuarterly, m_pSettings != nullptr,
                      [&](auto& unit) { unit.Generate(*m_pWorkbook, *m_pSettings); });
}

CVizadivaPeriodStatsMonthly* CVizadivaLongTermAnalysis::GetPeriodStatsMonthly() {
  return GetOrCompute(m_pPeriodStatsMonthly, m_pSettings != nullptr,
                      [&](auto& unit) { unit.Generate(*m_pWorkbook, *m_pSettings); });
}

CVizadivaFrequencyBySectorAndYear* CVizadivaLongTermAnalysis::GetFrequencyBySectorAndYear() {
  return GetOrCompute(m_pFrequencyBySectorAndYear, m_pSettings != nullptr, [&](auto& unit) {
    unit.Generate(*m_pWorkbook, m_pSettings->m_FilterCriteria, m_kDirectionColumn, m_iSectors);
  });
}

CVizadivaDiurnalProfileByYear* CVizadivaLongTermAnalysis::GetDiurnalProfileByYear() {
  return GetOrCompute(m_pDiurnalProfileByYear, m_pSettings != nullptr,
                      [&](auto& unit) { unit.Generate(*m_pWorkbook, *m_pSettings); });
}

CVizadivaFrequencyByBinAndYear* CVizadivaLongTermAnalysis::GetFrequencyByBinAndYear() {
  return GetOrCompute(m_pFrequencyByBinAndYear, m_pSettings != nullptr,
                      [&](auto& unit) { unit.Generate(*m_pWorkbook, *m_pSettings); });
}

void CVizadivaLongTermAnalysis::Calculate(CVizadivaTrendTests& tests, const CVizadivaPeriodStats& periods,
                                          std::int32_t periodKind) const {
  std::vector<float> times;
  std::vector<float> means;
  periods.GetSeries(GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month(), times, means);
  const CDataColumn* primary = m_pWorkbook->GetDataColumn(m_pSettings->m_kValueColumn);
  tests.Generate(times, means, primary != nullptr ? primary->GetUnits().m_iUnits : 0, periodKind);
}

CVizadivaTrendTests* CVizadivaLongTermAnalysis::GetTrendTestsAnnual() {
  return GetOrCompute(m_pTrendTestsAnnual, m_pSettings != nullptr, [&](auto& unit) {
    Calculate(unit, *GetPeriodStatsAnnual(), TREND_PERIOD_ANNUAL);
  });
}

CVizadivaTrendTests* CVizadivaLongTermAnalysis::GetTrendTestsQuarterly() {
  return GetOrCompute(m_pTrendTestsQuarterly, m_pSettings != nullptr, [&](auto& unit) {
    Calculate(unit, *GetPeriodStatsQuarterly(), TREND_PERIOD_QUARTERLY);
  });
}

CVizadivaTrendTests* CVizadivaLongTermAnalysis::GetTrendTestsMonthly() {
  return GetOrCompute(m_pTrendTestsMonthly, m_pSettings != nullptr, [&](auto& unit) {
    Calculate(unit, *GetPeriodStatsMonthly(), TREND_PERIOD_MONTHLY);
  });
}

CVizadivaTypicalityTest* CVizadivaLongTermAnalysis::GetTypicalityTest() {
  return GetOrCompute(m_pTypicalityTest, m_pSettings != nullptr, [&](CVizadivaTypicalityTest& test) {
    const TriKey& key = m_pSettings->m_kValueColumn;
    const CDataFrame* frame = FindFrameOfKeyRevision(*m_pWorkbook, key);
    if (frame == nullptr) {
      return;
    }
    const std::vector<std::string> ids{key.m_sColumnID};
    CVizadivaTypicality typicality;
    if (typicality.Calculate(*frame, m_pSettings->m_FilterCriteria, ids)) {
      test.Calculate(*frame, m_pSettings->m_FilterCriteria, ids, typicality);
    }
  });
}

}  // namespace aeolyx_engine_lib
