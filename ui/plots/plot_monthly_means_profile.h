#pragma once
// The monthly means of every mean column of one measurement type, in one
// dataset or across the workbook, titled after the quantity. Months below
// the preferred monthly coverage are gaps; a column without twelve months
// adds no series.

#include <cstdint>
#include <vector>

#include "ui/plots/plot_monthly_means.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrameSpy;
class CFilterCriteria;
class CVizadivaMonthlyMeansCaboodle;
class CWorkbook;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotMonthlyMeansProfile : public CPlotMonthlyMeans {
 public:
  CPlotMonthlyMeansProfile();
  ~CPlotMonthlyMeansProfile() override;

  // The dataset's mean columns of the type: through a caboodle when the
  // dataset is in a workbook (false when that fails), else column by
  // column. True when the plot was built.
  bool SetData(const aeolyx_engine_lib::CDataFrameSpy &spy, std::int32_t columnType,
               const aeolyx_engine_lib::CFilterCriteria &filter);
  // With one active dataset its mean columns of the type, with several the
  // primary column of the type of each.
  bool SetDataForWorkbook(const aeolyx_engine_lib::CWorkbook &workbook, std::int32_t columnType,
                          const aeolyx_engine_lib::CFilterCriteria &filter);
  // One series per unit of the caboodle; false for an empty caboodle.
  bool SetDataFromCaboodle(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle &caboodle);
  // One series per column, computed here; false without columns.
  bool SetDataFromColumns(const std::vector<aeolyx_engine_lib::CDataColumn *> &columns,
                          const aeolyx_engine_lib::CFilterCriteria &filter);

 private:
  // Title prefix and y label after the type's name.
  void NameAfterType(std::int32_t columnType);
  void AddColumnSeries(const aeolyx_engine_lib::CDataColumn &column, const aeolyx_engine_lib::CFilterCriteria &filter,
                       float minCoverage, bool severalDatasets);
  // Line and markers, the prefix as title, rescaled and redrawn.
  void FinishProfile();
  bool GenerateAndFill(const aeolyx_engine_lib::CWorkbook &workbook, const std::vector<aeolyx_engine_lib::TriKey> &keys,
                       const aeolyx_engine_lib::CFilterCriteria &filter);
};

}  // namespace ui
