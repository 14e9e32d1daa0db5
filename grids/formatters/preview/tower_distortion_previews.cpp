/*
 * Makes the preview tables that compare speed sensors by wind direction sector. Each Make function
 * returns a title with a lambda that does no work until it is called with a workbook and a
 * dataset; it then picks the columns, computes the result and wraps it in a formatter. When
 * columns or results are missing, the lambda returns an instance without a formatter, which the
 * preview window takes as no table. The lambdas dereference the dataset's frame, so a dataset
 * without one must be filtered out before the call.
 */
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/sector_ratio_tables.h"
#include "grids/formatters/tower_distortion_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CVizadivaTowerDistortion;
using aeolyx_engine_lib::EMeasurementType;

// The dataset's mean speeds in pairs (first and second, third and fourth,
// ...) with its first vane, as the tower-distortion window lists them.
std::vector<CVizadivaTowerDistortion::CSensorPairData> GetSensorPairs(const aeolyx_engine_lib::CDataset& dataset) {
  const auto speeds = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS);
  const auto vanes = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::WD);
  std::vector<CVizadivaTowerDistortion::CSensorPairData> pairs;
  // With five speeds the loop makes the pairs 0-1 and 2-3 and leaves the fifth out, as i + 1 would
  // be 5. Adding on the left instead of subtracting from size() avoids a wrap to a huge number
  // when there are no speeds. Without a vane the list stays empty.
  for (std::size_t i = 0; !vanes.empty() && i + 1 < speeds.size(); i += 2) {
    pairs.emplace_back(speeds[i]->GetTriKey(), speeds[i + 1]->GetTriKey(), vanes.front()->GetTriKey());
  }
  return pairs;
}

// The first pair's entries of the period kind (the whole record, or by
// year), shown by the formatter `make` makes.
template <class TMake>
SPreviewTable MakePairPreview(const char* title, std::int32_t kind, TMake make) {
  return {QString::fromUtf8(title),
          [kind, make](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            // The pairs are shared so that they can go into m_pUnit and live on beside the
            // formatter made from their results.
            auto pPairs = std::make_shared<std::vector<CVizadivaTowerDistortion::CSensorPairData>>(
                GetSensorPairs(dataset));
            if (pPairs->empty()) {
              return instance;
            }
            const STowerDistortionEntries& entries = pPairs->front().GetPeriodResults(
                workbook, kind, aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame), {});
            // The emptiness test must come first, because front() on an empty list is undefined.
            // The bins of the ratio decide for the difference tables too, which are made from the
            // same entries.
            if (!entries.empty() && !entries.front().m_RatioBySector.m_aBins.empty()) {
              instance.m_pFormatter = make(entries);
              instance.m_pUnit = std::move(pPairs);
            }
            return instance;
          }};
}

// Every pair's whole record side by side.
template <class TFormatter>
SPreviewTable MakePairsPreview(const char* title) {
  return {QString::fromUtf8(title),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pPairs = std::make_shared<std::vector<CVizadivaTowerDistortion::CSensorPairData>>(
                GetSensorPairs(dataset));
            auto pFormatter = std::make_unique<TFormatter>(1, TFormatter::kSummaryRows, 3);
            // Taken by reference, so that whatever a pair computes and keeps stays in the pairs
            // that m_pUnit later holds; a copy would be gone after each pass.
            for (auto& pair : *pPairs) {
              if (const auto* whole = pair.GetWholePeriodResult(
                      workbook, aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame), {})) {
                // Decided at compile time: the branch not taken is not instantiated, so each
                // formatter only needs an AddUnit for its own kind of result.
                if constexpr (std::is_same_v<TFormatter, CGridFormatterRatioBySectorMultiple>) {
                  pFormatter->AddUnit(whole->m_RatioBySector);
                } else {
                  pFormatter->AddUnit(whole->m_DifferenceBySector);
                }
              }
            }
            // One column or none counts as no table, and the pairs are then released together with
            // the formatter.
            if (pFormatter->GetNumberOfColumns() > 1) {
              instance.m_pFormatter = std::move(pFormatter);
              instance.m_pUnit = std::move(pPairs);
            }
            return instance;
          }};
}

// The dataset's first mean speed against its second by the first vane's
// 16 sectors: their means and ratio, and the regression of one on the
// other.
SPreviewTable MakeSpeedRatioPreview() {
  return {QStringLiteral("Speed Ratio by Sector"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            const auto speeds = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS, 2);
            const auto vanes = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::WD, 1);
            // The ratio needs two speeds and one vane; this test also guards the indexes 0 and 1
            // used below.
            if (speeds.size() < 2 || vanes.empty()) {
              return instance;
            }
            const aeolyx_engine_lib::CFilterCriteria filter(*dataset.m_pDataFrame);
            aeolyx_engine_lib::CVizadivaSpeedRatioBySector result;
            result.m_sLabelFirst = speeds[0]->GetLabel(false);
            result.m_sLabelSecond = speeds[1]->GetLabel(false);
            // Both speeds are sorted into 16 sectors by the same vane and under the same filter,
            // so that a sector of one stands against the same sector of the other. If the first
            // call fails, || skips the second, and no table is made.
            if (!result.m_SectorStatsFirst.GenerateForKeys(workbook, speeds[0]->GetTriKey(), vanes[0]->GetTriKey(),
                                                           filter, 16, false) ||
                !result.m_SectorStatsSecond.GenerateForKeys(workbook, speeds[1]->GetTriKey(), vanes[0]->GetTriKey(),
                                                            filter, 16, false)) {
              return instance;
            }
            result.CalculateRatios();
            instance.m_pFormatter = std::make_unique<CGridFormatterSpeedRatioBySector>(
                result, aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS());
            return instance;
          }};
}

// Regression counterpart of the speed ratio, with the same two speeds and vane but a unit that
// computes the sectors itself. The unit is shared, so it stays with the formatter in m_pUnit.
SPreviewTable MakeRegressionPreview() {
  return {QStringLiteral("Regression by Sector"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            const auto speeds = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS, 2);
            const auto vanes = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::WD, 1);
            if (speeds.size() < 2 || vanes.empty()) {
              return instance;
            }
            aeolyx_engine_lib::CVizadivaSettingsRegressionBySector settings;
            // The second speed is x and the first is y, so the regression gives the first speed as
            // a function of the second.
            settings.m_kColumnX = speeds[1]->GetTriKey();
            settings.m_kColumnY = speeds[0]->GetTriKey();
            settings.m_kWDColumn = vanes[0]->GetTriKey();
            settings.m_iSectors = 16;
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaRegressionBySector>();
            if (pUnit->Generate(workbook, settings, nullptr)) {
              instance.m_pFormatter =
                  std::make_unique<CGridFormatterRegressionBySector>(*pUnit, platform::MakeColorRef(255, 220, 220));
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

// Adds eight tables: four for the first pair, two for all pairs side by side, then the speed ratio
// and the regression. The flag passed to the formatters of the first four is true for the whole
// record and false for the tables per year.
void RegisterTowerDistortionPreviews(CPreviewTableRegistry& registry) {
  const std::int32_t whole = 0;
  registry.Add(MakePairPreview("Ratio by Sector", whole, [](const STowerDistortionEntries& entries) {
    return std::make_unique<CGridFormatterRatioBySector>(entries, true, QStringLiteral("Ratio of wind speeds"));
  }));
  registry.Add(MakePairPreview("Ratio by Sector per Year", CVizadivaTowerDistortion::kByYear,
                               [](const STowerDistortionEntries& entries) {
                                 return std::make_unique<CGridFormatterRatioBySector>(
                                     entries, false, QStringLiteral("Ratio of wind speeds"));
                               }));
  registry.Add(MakePairPreview("Difference by Sector", whole, [](const STowerDistortionEntries& entries) {
    return std::make_unique<CGridFormatterDifferenceBySector>(entries, true,
                                                              QStringLiteral("Difference between wind speeds"));
  }));
  registry.Add(MakePairPreview("Difference by Sector per Year", CVizadivaTowerDistortion::kByYear,
                               [](const STowerDistortionEntries& entries) {
                                 return std::make_unique<CGridFormatterDifferenceBySector>(
                                     entries, false, QStringLiteral("Difference between wind speeds"));
                               }));
  registry.Add(MakePairsPreview<CGridFormatterRatioBySectorMultiple>("Ratios of Anemometer Pairs"));
  registry.Add(MakePairsPreview<CGridFormatterDifferenceBySectorMultiple>("Differences of Anemometer Pairs"));
  registry.Add(MakeSpeedRatioPreview());
  registry.Add(MakeRegressionPreview());
}

}  // namespace ui::preview
