#pragma once
// The monthly means of chosen columns: per column the statistics of each
// calendar month of the filtered period with 12-month rolling means. The
// columns come from datasets and a type, or as a list of keys. The monthly
// tables and plots address months by their index from the first month of
// the date range.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;
class TriKey;
struct SCaboodleDatasetRecord;

struct SMonthlyMeansVizadiva {
  CVizadivaPeriodStatsMonthly m_Unit;
  std::string m_sLabel;        // with the frame's name when several datasets take part
  std::string m_sDatasetName;  // the dataset's file name
  std::int32_t m_iColor = 0;
  std::int32_t m_iTypeColor = 0xFFFFFF;  // the type's colour for a mean column
};

class CVizadivaMonthlyMeansCaboodle : public callbacks::CCallbackTransmitter {
 public:
  ~CVizadivaMonthlyMeansCaboodle() override;

  // The option 0 computes each month of the record with rolling means,
  // any other the months of the year. False for no datasets (keys) and when
  // cancelled, with no records then.
  bool GenerateVizadivasForDatasets(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                                    const CFilterCriteria& filter, const std::int32_t* columnType, bool primaryOnly,
                                    std::int32_t option, float minCoverage);
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter,
                         std::int32_t option, float minCoverage);

  // Calendar year and month (1..12) of month index i from the start of the
  // date range.
  std::int32_t GetYear(std::int32_t month) const;
  std::int32_t GetMonth(std::int32_t month) const;
  // The period of record r for month index i; -1 when there is none.
  std::int32_t GetPeriodIndex(std::uint64_t record, std::int32_t month) const;

  std::int32_t m_eColumnType = 0;
  std::vector<SMonthlyMeansVizadiva> m_aVizadivas;
  std::string m_sUnits;
  CDateRange m_DateRange;
  float m_fMinDataCoverage = 0.0f;  // percent
  std::string m_sDescription;

 private:
  // Months since January of year 0 of month index i.
  std::int32_t GetCalendarMonth(std::int32_t month) const;
  // The records' columns, in order; false when cancelled.
  bool ComputeRecords(const CWorkbook& workbook, std::vector<SCaboodleDatasetRecord>& records,
                      const CFilterCriteria& filter, bool severalDatasets, std::int32_t option);
};

}  // namespace aeolyx_engine_lib
