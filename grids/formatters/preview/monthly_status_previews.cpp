/*
 * Registers previews of the monthly status tables, all made by one template. Its lambda sets the
 * month and filter, generates the unit over the whole workbook, builds the formatter on it and
 * keeps the unit in the instance. The unit must outlast that formatter.
 */
#include <memory>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/monthly_status_tables.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {

namespace {

// The tables of the month the dataset's record starts in, over the whole
// workbook; the flag application's unit leaves its rows to be read whatever
// it answers.
template <class TUnit, class TFormatter, class... TArgs>
SPreviewTable MakeMonthTable(const char* title, TArgs... args) {
  return {QString::fromUtf8(title),
          [args...](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            aeolyx_engine_lib::CVizadivaSettings settings(dataset);
            const aeolyx_engine_lib::SDateTimeFields start(dataset.m_pDataFrame->GetStart().m_tp);
            // The fields count years from 1900 and months from zero, so a start in March 2021
            // holds 121 and 2 and becomes 2021 and 3. A record starting on the last day of a month
            // still selects that month.
            settings.m_YearMonth = aeolyx_engine_lib::CYearMonth(start.tm_year + 1900, start.tm_mon + 1);
            settings.m_FilterCriteria = aeolyx_engine_lib::CFilterCriteria(workbook);
            auto pUnit = std::make_shared<TUnit>();
            pUnit->Generate(workbook, settings);
            SPreviewTableInstance instance;
            // The formatter is built on the unit before the shared pointer is moved from.
            instance.m_pFormatter = std::make_unique<TFormatter>(*pUnit, args...);
            instance.m_pUnit = std::move(pUnit);
            return instance;
          }};
}

}  // namespace

void RegisterMonthlyStatusPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeMonthTable<aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR, CGridFormatterMonthlyMeanSpeedAndDCR>(
      "Monthly Speed and DCR"));
  registry.Add(MakeMonthTable<aeolyx_engine_lib::CVizadivaMonthlyFlagApplication, CGridFormatterMonthlyFlagApplication>(
      "Monthly Flag Application"));
  // The same unit and formatter serve two tables; the last argument turns the second one into the
  // legend.
  registry.Add(MakeMonthTable<aeolyx_engine_lib::CVizadivaMonthlyProjectStatus, CGridFormatterMonthlyProjectStatus>(
      "Monthly Project Status", false));
  registry.Add(MakeMonthTable<aeolyx_engine_lib::CVizadivaMonthlyProjectStatus, CGridFormatterMonthlyProjectStatus>(
      "Monthly Project Status Legend", true));
}

}  // namespace ui::preview
