#pragma once
// How much of the possible data the analysed columns hold, broken down by
// one kind of interval at a time: a bin of another column, the height,
// the hour, the month, month and hour, the month of the dataset's period,
// the sector, year and month. Each plot draws the chosen quantity (1 valid
// points, 2 possible points, any other the recovery rate in percent) for
// all columns together, drawn wider, and for each column, or for each
// month or year. Bins without possible points are gaps.

#include <cstdint>

#include "plotting/plot_curvilinear.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaDataRecoveryByBin;
class CVizadivaDataRecoveryByHeight;
class CVizadivaDataRecoveryByHour;
class CVizadivaDataRecoveryByMonth;
class CVizadivaDataRecoveryByMonthAndHour;
class CVizadivaDataRecoveryByMonthOfDataSet;
class CVizadivaDataRecoveryBySector;
class CVizadivaDataRecoveryByYearAndMonth;
class CWorkbook;
class ITimeSeries;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotDataRecoveryByBin : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotDataRecoveryByBin();
  ~CPlotDataRecoveryByBin() override;
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByBin& unit, const aeolyx_engine_lib::CWorkbook& workbook,
               std::int32_t quantity);
};

class CPlotDataRecoveryByHeight : public plotting::MPlotCurvilinear {
 public:
  CPlotDataRecoveryByHeight();
  ~CPlotDataRecoveryByHeight() override;
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByHeight& unit, std::int32_t quantity);
};

class CPlotDataRecoveryByHour : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotDataRecoveryByHour();
  ~CPlotDataRecoveryByHour() override;
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& unit, const aeolyx_engine_lib::CWorkbook& workbook,
               std::int32_t quantity);
};

class CPlotDataRecoveryByMonth : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotDataRecoveryByMonth();
  ~CPlotDataRecoveryByMonth() override;
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& unit,
               const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity);
};

class CPlotDataRecoveryByMonthAndHour : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotDataRecoveryByMonthAndHour();
  ~CPlotDataRecoveryByMonthAndHour() override;
  // One line per calendar month over the hours, after all months together.
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour& unit,
               const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& allMonths, std::int32_t quantity);
};

class CPlotDataRecoveryByMonthOfDataSet : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotDataRecoveryByMonthOfDataSet();
  ~CPlotDataRecoveryByMonthOfDataSet() override;
  // The months of the first column's dataset from its first month on.
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet& unit,
               const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity);
};

class CPlotDataRecoveryBySector : public plotting::MPlotRoseWithLegend {
 public:
  CPlotDataRecoveryBySector();
  ~CPlotDataRecoveryBySector() override;
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryBySector& unit,
               const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity);
};

class CPlotDataRecoveryByYearAndMonth : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotDataRecoveryByYearAndMonth();
  ~CPlotDataRecoveryByYearAndMonth() override;
  // One line per calendar year of the span over the months, after all
  // years together: the span of the time series, or of the workbook's
  // active datasets (nothing without one).
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth& unit,
               const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& allYears,
               const aeolyx_engine_lib::ITimeSeries& series, std::int32_t quantity);
  void SetData(const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth& unit,
               const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& allYears,
               const aeolyx_engine_lib::CWorkbook& workbook, std::int32_t quantity);
};

}  // namespace ui
