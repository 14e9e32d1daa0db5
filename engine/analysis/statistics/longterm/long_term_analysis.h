#pragma once
// The engine side of the long-term patterns window: for one primary
// column, filter and set of analysis settings, the eleven units its views
// show, each computed on the first request and kept until the inputs
// change. A change of direction column or sector count renews only the
// frequency rose by year.

#include <cstdint>
#include <memory>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CVizadivaDiurnalProfileByYear;
class CVizadivaFrequencyByBinAndYear;
class CVizadivaFrequencyBySectorAndYear;
class CVizadivaPeriodStats;
class CVizadivaPeriodStatsAnnual;
class CVizadivaPeriodStatsMonthly;
class CVizadivaPeriodStatsQuarterly;
class CVizadivaSettings;
class CVizadivaStatisticsByYearAndMonth;
class CVizadivaTrendTests;
class CVizadivaTypicalityTest;
class CWorkbook;

class CVizadivaLongTermAnalysis : public callbacks::CCallbackTransmitter {
 public:
  explicit CVizadivaLongTermAnalysis(const CWorkbook* workbook);
  ~CVizadivaLongTermAnalysis() override;

  // True when anything changed: other settings drop every unit, another
  // direction column or sector count only the frequency rose by year.
  bool SetInputs(const CVizadivaSettings& settings, const TriKey& direction, std::int64_t sectors);
  // Drops every unit.
  void Reset();

  // Each unit, computed on the first call; the pointer stays valid until a
  // change of inputs or a reset. All but the typicality test need inputs.
  CVizadivaStatisticsByYearAndMonth* GetStatisticsByYearAndMonth();
  CVizadivaPeriodStatsAnnual* GetPeriodStatsAnnual();
  CVizadivaPeriodStatsQuarterly* GetPeriodStatsQuarterly();
  CVizadivaPeriodStatsMonthly* GetPeriodStatsMonthly();
  CVizadivaFrequencyBySectorAndYear* GetFrequencyBySectorAndYear();
  CVizadivaDiurnalProfileByYear* GetDiurnalProfileByYear();
  CVizadivaFrequencyByBinAndYear* GetFrequencyByBinAndYear();
  CVizadivaTrendTests* GetTrendTestsAnnual();
  CVizadivaTrendTests* GetTrendTestsQuarterly();
  CVizadivaTrendTests* GetTrendTestsMonthly();
  CVizadivaTypicalityTest* GetTypicalityTest();

 private:
  // Trend tests on the period series, periods below the coverage
  // preference as missing.
  void Calculate(CVizadivaTrendTests& tests, const CVizadivaPeriodStats& periods, std::int32_t periodKind) const;

  const CWorkbook* m_pWorkbook;
  std::unique_ptr<CVizadivaSettings> m_pSettings;
  TriKey m_kDirectionColumn;
  std::int64_t m_iSectors = 0;
  std::unique_ptr<CVizadivaStatisticsByYearAndMonth> m_pStatisticsByYearAndMonth;
  std::unique_ptr<CVizadivaPeriodStatsAnnual> m_pPeriodStatsAnnual;
  std::unique_ptr<CVizadivaPeriodStatsQuarterly> m_pPeriodStatsQuarterly;
  std::unique_ptr<CVizadivaPeriodStatsMonthly> m_pPeriodStatsMonthly;
  std::unique_ptr<CVizadivaFrequencyBySectorAndYear> m_pFrequencyBySectorAndYear;
  std::unique_ptr<CVizadivaDiurnalProfileByYear> m_pDiurnalProfileByYear;
  std::unique_ptr<CVizadivaFrequencyByBinAndYear> m_pFrequencyByBinAndYear;
  std::unique_ptr<CVizadivaTrendTests> m_pTrendTestsAnnual;
  std::unique_ptr<CVizadivaTrendTests> m_pTrendTestsQuarterly;
  std::unique_ptr<CVizadivaTrendTests> m_pTrendTestsMonthly;
  std::unique_ptr<CVizadivaTypicalityTest> m_pTypicalityTest;
};

}  // namespace aeolyx_engine_lib
