/*
 * Computes the results of a long-term analysis when they are first asked for and keeps them for
 * later calls. SetInputs stores the inputs and drops the results that depend on what changed; each
 * getter then builds what is absent from the workbook and those inputs. SetInputs must run before
 * any getter except GetTypicalityTest, because the others use the stored settings unchecked. The
 * object owns what the getters return, so those pointers end with the next drop. Nothing here
 * watches the workbook, so a change in its data calls for Reset.
 */
#include "engine/analysis/statistics/long_term_analysis.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/by_year_units.h"
#include "engine/analysis/statistics/column_of_key.h"
#include "engine/analysis/statistics/statistics_by_year_and_month.h"
#include "engine/analysis/statistics/vizadiva_typicality.h"
#include "engine/analysis/statistics/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/vizadiva_period_stats_quarterly.h"
#include "engine/analysis/statistics/vizadiva_settings.h"
#include "engine/analysis/statistics/vizadiva_trend_tests.h"
#include "engine/foundation/engine_user_preferences.h"
#include "engine/model/data_column.h"
#include "engine/model/workbook.h"

namespace aeolyx_engine_lib {

// The workbook is kept by pointer and read whenever a result is built, so it must not be null and
// must stay alive while getters are called.
CVizadivaLongTermAnalysis::CVizadivaLongTermAnalysis(const CWorkbook* workbook) : m_pWorkbook(workbook) { Reset(); }

CVizadivaLongTermAnalysis::~CVizadivaLongTermAnalysis() = default;

// Drops the results but keeps the settings, direction and sector count, so the next getter
// rebuilds from the same inputs. A newly added result has to be dropped here too, or it would
// outlive a change of settings.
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

// Returns true when either group of inputs changed. Going from 12 to 16 sectors with equal
// settings drops the sector table alone, as no other result reads the direction or the sector
// count.
bool CVizadivaLongTermAnalysis::SetInputs(const CVizadivaSettings& settings, const TriKey& direction,
                                          std::int64_t sectors) {
  bool changed = false;
  if (m_pSettings == nullptr || *m_pSettings != settings) {
    // The settings are copied, so later edits to the caller's object take effect only through
    // another call.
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

// The object is kept whatever Generate made of it, so the next call returns it without computing
// again until Reset drops it. The getters below work the same way.
CVizadivaStatisticsByYearAndMonth* CVizadivaLongTermAnalysis::GetStatisticsByYearAndMonth() {
  if (m_pStatisticsByYearAndMonth == nullptr) {
    m_pStatisticsByYearAndMonth = std::make_unique<CVizadivaStatisticsByYearAndMonth>();
    m_pStatisticsByYearAndMonth->Generate(*m_pWorkbook, *m_pSettings);
  }
  return m_pStatisticsByYearAndMonth.get();
}

// GetTrendTestsAnnual reads this same object, so the annual statistics are computed once,
// whichever of the two is asked for first.
CVizadivaPeriodStatsAnnual* CVizadivaLongTermAnalysis::GetPeriodStatsAnnual() {
  if (m_pPeriodStatsAnnual == nullptr) {
    m_pPeriodStatsAnnual = std::make_unique<CVizadivaPeriodStatsAnnual>();
    m_pPeriodStatsAnnual->Generate(*m_pWorkbook, *m_pSettings);
  }
  return m_pPeriodStatsAnnual.get();
}

CVizadivaPeriodStatsQuarterly* CVizadivaLongTermAnalysis::GetPeriodStatsQuarterly() {
  if (m_pPeriodStatsQuarterly == nullptr) {
    m_pPeriodStatsQuarterly = std::make_unique<CVizadivaPeriodStatsQuarterly>();
    m_pPeriodStatsQuarterly->Generate(*m_pWorkbook, *m_pSettings);
  }
  return m_pPeriodStatsQuarterly.get();
}

CVizadivaPeriodStatsMonthly* CVizadivaLongTermAnalysis::GetPeriodStatsMonthly() {
  if (m_pPeriodStatsMonthly == nullptr) {
    m_pPeriodStatsMonthly = std::make_unique<CVizadivaPeriodStatsMonthly>();
    m_pPeriodStatsMonthly->Generate(*m_pWorkbook, *m_pSettings);
  }
  return m_pPeriodStatsMonthly.get();
}

CVizadivaFrequencyBySectorAndYear* CVizadivaLongTermAnalysis::GetFrequencyBySectorAndYear() {
  if (m_pFrequencyBySectorAndYear == nullptr) {
    m_pFrequencyBySectorAndYear = std::make_unique<CVizadivaFrequencyBySectorAndYear>();
    // Takes only the filter from the settings, plus the direction and sector count, which is why
    // SetInputs can drop this result on its own.
    m_pFrequencyBySectorAndYear->Generate(*m_pWorkbook, m_pSettings->m_FilterCriteria, m_kDirectionColumn,
                                          m_iSectors);
  }
  return m_pFrequencyBySectorAndYear.get();
}

CVizadivaDiurnalProfileByYear* CVizadivaLongTermAnalysis::GetDiurnalProfileByYear() {
  if (m_pDiurnalProfileByYear == nullptr) {
    m_pDiurnalProfileByYear = std::make_unique<CVizadivaDiurnalProfileByYear>();
    m_pDiurnalProfileByYear->Generate(*m_pWorkbook, *m_pSettings);
  }
  return m_pDiurnalProfileByYear.get();
}

CVizadivaFrequencyByBinAndYear* CVizadivaLongTermAnalysis::GetFrequencyByBinAndYear() {
  if (m_pFrequencyByBinAndYear == nullptr) {
    m_pFrequencyByBinAndYear = std::make_unique<CVizadivaFrequencyByBinAndYear>();
    m_pFrequencyByBinAndYear->Generate(*m_pWorkbook, *m_pSettings);
  }
  return m_pFrequencyByBinAndYear.get();
}

// Turns period statistics into a series of times and means and runs the tests on it. The caller
// must pass the kind that belongs to the statistics, since nothing here compares the two.
std::unique_ptr<CVizadivaTrendTests> CVizadivaLongTermAnalysis::MakeTrendTests(const CVizadivaPeriodStats& periods,
                                                                              std::int32_t periodKind) const {
  auto tests = std::make_unique<CVizadivaTrendTests>();
  std::vector<float> times;
  std::vector<float> means;
  // The minimum coverage is a user preference read at this moment, so changing it affects tests
  // already built only after Reset.
  periods.GetSeries(GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month(), times, means);
  const CDataColumn* primary = m_pWorkbook->GetDataColumn(m_pSettings->m_kValueColumn);
  // The column is looked up for its units alone; without it the tests still run, with units 0.
  tests->Generate(times, means, primary != nullptr ? primary->GetUnits().m_iUnits : 0, periodKind);
  return tests;
}

CVizadivaTrendTests* CVizadivaLongTermAnalysis::GetTrendTestsAnnual() {
  if (m_pTrendTestsAnnual == nullptr) {
    m_pTrendTestsAnnual = MakeTrendTests(*GetPeriodStatsAnnual(), TREND_PERIOD_ANNUAL);
  }
  return m_pTrendTestsAnnual.get();
}

CVizadivaTrendTests* CVizadivaLongTermAnalysis::GetTrendTestsQuarterly() {
  if (m_pTrendTestsQuarterly == nullptr) {
    // The period statistics come through their getter, so they are built on demand here and then
    // shared with direct callers.
    m_pTrendTestsQuarterly = MakeTrendTests(*GetPeriodStatsQuarterly(), TREND_PERIOD_QUARTERLY);
  }
  return m_pTrendTestsQuarterly.get();
}

CVizadivaTrendTests* CVizadivaLongTermAnalysis::GetTrendTestsMonthly() {
  if (m_pTrendTestsMonthly == nullptr) {
    m_pTrendTestsMonthly = MakeTrendTests(*GetPeriodStatsMonthly(), TREND_PERIOD_MONTHLY);
  }
  return m_pTrendTestsMonthly.get();
}

// Never returns null: the test object is stored before anything is checked, and each early return
// hands it out uncalculated.
CVizadivaTypicalityTest* CVizadivaLongTermAnalysis::GetTypicalityTest() {
  if (m_pTypicalityTest != nullptr) {
    return m_pTypicalityTest.get();
  }
  m_pTypicalityTest = std::make_unique<CVizadivaTypicalityTest>();
  // An empty test stored here does not linger, because the first SetInputs finds no settings and
  // calls Reset.
  if (m_pSettings == nullptr) {
    return m_pTypicalityTest.get();
  }
  const TriKey& key = m_pSettings->m_kValueColumn;
  const CDataFrame* frame = FindFrameOfKeyRevision(*m_pWorkbook, key);
  // The uncalculated test stays stored, so a frame that appears later is noticed only after Reset.
  if (frame == nullptr) {
    return m_pTypicalityTest.get();
  }
  const std::vector<std::string> ids{key.m_sColumnID};
  CVizadivaTypicality typicality;
  // The test builds on the typicality, so it is calculated only when that succeeded, and with the
  // same frame, filter and column so that both describe the same data.
  if (typicality.Calculate(*frame, m_pSettings->m_FilterCriteria, ids)) {
    m_pTypicalityTest->Calculate(*frame, m_pSettings->m_FilterCriteria, ids, typicality);
  }
  return m_pTypicalityTest.get();
}

}  // namespace aeolyx_engine_lib
