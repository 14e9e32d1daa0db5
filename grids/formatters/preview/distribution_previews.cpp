/*
 * Offers Weibull, bin and direction statistics through the general table maker, and two frequency
 * distribution previews through lambdas of their own. Those two need more than one column, so they
 * pick the mean wind speeds themselves and return an instance without a formatter when there are
 * too few. The first keeps its result in the instance beside the formatter, while the second hands
 * its two results to the formatter and keeps no unit.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "grids/formatters/bin_and_sector_tables.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/weibull_by_month_table.h"

namespace ui::preview {
namespace {

// Every mean wind speed of the dataset on common bins.
SPreviewTable MakeFrequencyByBinCaboodlePreview() {
  return {QStringLiteral("Frequency Distributions"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            std::vector<aeolyx_engine_lib::TriKey> keys;
            for (const aeolyx_engine_lib::CDataColumn* column : GetMeanColumns(frame, aeolyx_engine_lib::EMeasurementType::HWS)) {
              keys.push_back(column->GetTriKey());
            }
            SPreviewTableInstance instance;
            // Leaving here means that GenerateVizadivas is not called with an empty key list. A
            // single speed is enough for this table, unlike the one below.
            if (keys.empty()) {
              return instance;
            }
            auto pResult = std::make_shared<aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle>();
            pResult->GenerateVizadivas(workbook, aeolyx_engine_lib::CFilterCriteria(frame), keys,
                                       aeolyx_engine_lib::CBinSettings(), false);
            auto pFormatter = std::make_unique<CGridFormatterFrequencyByBinCaboodle>(*pResult);
            // PrepareBins is called while the pointer still has the concrete formatter type, and
            // after GenerateVizadivas has filled the result the formatter was built from.
            pFormatter->PrepareBins();
            instance.m_pFormatter = std::move(pFormatter);
            instance.m_pUnit = std::move(pResult);
            return instance;
          }};
}

// The first two mean wind speeds, the second on the first one's bins, as
// a long-term adjustment page compares two series.
SPreviewTable MakeMultipleFrequencyByBinPreview() {
  return {QStringLiteral("Two Frequency Distributions"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            const auto columns = GetMeanColumns(frame, aeolyx_engine_lib::EMeasurementType::HWS, 2);
            SPreviewTableInstance instance;
            const aeolyx_engine_lib::CFilterCriteria filter(frame);
            aeolyx_engine_lib::CVizadivaFrequencyByBin first;
            aeolyx_engine_lib::CVizadivaFrequencyByBin second;
            // The order of these tests matters: the count guards both index reads, and the second
            // calculation takes the edges that the first one produced. With one speed column
            // nothing is calculated; if the first calculation fails, the second is skipped.
            if (columns.size() < 2 ||
                !first.Calculate(frame, columns[0]->GetID(), filter, aeolyx_engine_lib::CBinSettings()) ||
                !second.CalculateWithEdges(frame, columns[1]->GetID(), filter, 1.0f, first.m_afEdges, false)) {
              return instance;
            }
            auto pFormatter = std::make_unique<CGridFormatterMultipleTableFrequencyByBin>();
            const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
            // The two results are locals that end with this lambda, and m_pUnit stays unset, so
            // the formatter has to hold for itself whatever it needs after AddTable. The order of
            // the calls puts the column that defined the bins first.
            pFormatter->AddTable(first, QString::fromStdString(columns[0]->GetLabel(false)), white);
            pFormatter->AddTable(second, QString::fromStdString(columns[1]->GetLabel(false)), white);
            instance.m_pFormatter = std::move(pFormatter);
            return instance;
          }};
}

}  // namespace

void RegisterDistributionPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaWeibullParametersBySensorAndMonth,
                                CGridFormatterWeibullParametersBySensorAndMonth>("Weibull Statistics by Month"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsByBin, CGridFormatterStatisticsByBin>(
      "Statistics by Bin"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaStatisticsBySector, CGridFormatterStatisticsBySector>(
      "Directional Statistics"));
  registry.Add(MakeFrequencyByBinCaboodlePreview());
  registry.Add(MakeMultipleFrequencyByBinPreview());
}

}  // namespace ui::preview
