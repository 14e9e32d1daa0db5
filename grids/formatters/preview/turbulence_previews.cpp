/*
 * Makes the turbulence and turbine spacing previews, each as a title with a lambda that computes
 * its result when called. The three Make functions follow one path: compute into a shared unit,
 * decide whether there is something to show, build the formatter on the unit and move the unit
 * into the instance beside it. An instance returned without a formatter means no table. The
 * lambdas dereference the dataset's frame, so they need a dataset that has one.
 */
#include <memory>

#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/effective_turbulence_table.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "grids/formatters/turbulence_tables.h"

namespace ui::preview {
namespace {

// The dataset's speed columns under the default turbulence settings; no
// table when no column has turbulence values.
template <class TCaboodle, class TFormatter>
SPreviewTable MakeTurbulencePreview(const char* title) {
  return {QString::fromUtf8(title),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pResult = std::make_shared<TCaboodle>();
            SPreviewTableInstance instance;
            pResult->GenerateVizadivas(workbook, aeolyx_engine_lib::CVizadivaSettingsTurbulence(*dataset.m_pDataFrame),
                                       {});
            // One entry with values is enough for a table, and the formatter then gets the whole
            // result, including entries without values. With counts of 0, 0 and 144 the third
            // entry triggers it.
            for (const auto& entry : pResult->m_aEntries) {
              if (entry.m_turbulence.m_nValuesUsed > 0) {
                instance.m_pFormatter = std::make_unique<TFormatter>(*pResult);
                instance.m_pUnit = std::move(pResult);
                // Needed for more than speed: pResult is null after the move, and a second
                // matching entry would dereference it.
                break;
              }
            }
            return instance;
          }};
}

// The dataset's speed sensors by height; no table without a sensor level.
SPreviewTable MakeTurbulenceByHeightPreview() {
  return {QStringLiteral("Turbulence by Height"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pResult = std::make_shared<aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle>();
            SPreviewTableInstance instance;
            pResult->Generate(workbook, aeolyx_engine_lib::CVizadivaSettingsTurbulence(*dataset.m_pDataFrame), {});
            auto pFormatter = std::make_unique<CGridFormatterTurbulenceByHeight>(*pResult);
            // The formatter itself tells whether there is a level: it is built first and then
            // asked for its rows. With no rows, both it and the result are dropped on return.
            if (pFormatter->GetNumberOfRows() > 0) {
              instance.m_pFormatter = std::move(pFormatter);
              instance.m_pUnit = std::move(pResult);
            }
            return instance;
          }};
}

// The dataset's primary speed and direction under the default spacing
// settings, shown by the formatter the function makes.
template <class TMakeFormatter>
SPreviewTable MakeTurbineSpacingPreview(const char* title, TMakeFormatter makeFormatter) {
  return {QString::fromUtf8(title),
          [makeFormatter](const aeolyx_engine_lib::CWorkbook& /*workbook*/,
                          const aeolyx_engine_lib::CDataset& dataset) {
            // The workbook is not used, as the frame alone is enough; the parameter stays because
            // the makers share one signature.
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaTurbineSpacing>();
            SPreviewTableInstance instance;
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            // The settings are built from the same frame that is analysed. If the calculation
            // returns false, the instance goes back empty.
            if (pUnit->GenerateTurbineSpacing(frame, aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing(frame))) {
              // Must precede the move, which leaves pUnit null.
              instance.m_pFormatter = makeFormatter(*pUnit);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

void RegisterTurbulencePreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeTurbulencePreview<aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle, CGridFormatterTurbulenceByHour>(
      "Turbulence by Hour"));
  registry.Add(MakeTurbulencePreview<aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle, CGridFormatterTurbulenceByMonth>(
      "Turbulence by Month"));
  registry.Add(MakeTurbulencePreview<aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle, CGridFormatterTurbulenceBySector>(
      "Turbulence by Sector"));
  registry.Add(MakeTurbulencePreview<aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle, CGridFormatterTurbulenceBySpeed>(
      "Turbulence by Speed"));
  registry.Add(MakeTurbulenceByHeightPreview());
  using aeolyx_engine_lib::CVizadivaTurbineSpacing;
  registry.Add(MakeTurbineSpacingPreview("Turbine Spacing by Sector", [](const CVizadivaTurbineSpacing& unit) {
    return std::make_unique<CGridFormatterTurbineSpacingBySector>(unit);
  }));
  // Registers the detailed table first, then the compact one. The flag is captured by value, as
  // the lambda stays in the registry after the loop variable is gone.
  for (const bool details : {true, false}) {
    registry.Add(MakeTurbineSpacingPreview(
        details ? "Effective Turbulence by Speed" : "Effective Turbulence by Speed, Compact",
        [details](const CVizadivaTurbineSpacing& unit) {
          return std::make_unique<CGridFormatterEffectiveTurbulenceBySpeed>(unit, details);
        }));
  }
}

}  // namespace ui::preview
