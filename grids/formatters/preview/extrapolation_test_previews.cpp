/*
 * Builds three previews of an extrapolation test, by hour, by month and by direction sector. Each
 * takes the same pair of speeds from GetComparedSpeeds, calculates one profile or set of
 * statistics per speed and adds it to the formatter under a fixed name. A table is returned only
 * if both speeds succeed, so a comparison with one side missing does not appear. The calculated
 * results are locals of the loop, and no unit is stored in the instance.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/extrapolation_test_tables.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::EMeasurementType;

// The test compares an extrapolated with an expected speed; the dataset's
// first two mean speeds stand for them.
std::vector<const CDataColumn*> GetComparedSpeeds(const aeolyx_engine_lib::CDataset& dataset) {
  const std::vector<const CDataColumn*> speeds = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS, 2);
  // The result has two columns or none. A dataset with a single speed yields an empty vector, so
  // the loops in the callers do not run and their formatters stay empty.
  return speeds.size() == 2 ? speeds : std::vector<const CDataColumn*>();
}

// The order matches the order of the columns: the first speed gets the first name. There must be a
// name for each column that GetComparedSpeeds can return.
constexpr const char* kComparedNames[] = {"Extrapolated Speed", "Expected Speed"};

SPreviewTable MakeDiurnalTestPreview() {
  return {QStringLiteral("Extrapolation Test by Hour"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pFormatter = std::make_unique<CGridFormatterExtrapolationDiurnalProfile>();
            for (const CDataColumn* column : GetComparedSpeeds(dataset)) {
              aeolyx_engine_lib::CVizadivaDiurnalProfile profile;
              // If either speed fails, the instance is returned without a formatter, and a profile
              // already added for the first speed is dropped with it.
              if (!profile.Calculate(*dataset.m_pDataFrame, column->GetID(),
                                     aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame))) {
                return instance;
              }
              // The number of profiles already held picks the name. It is 0 for the first speed,
              // giving "Extrapolated Speed", and 1 for the second, giving "Expected Speed". This
              // relies on AddProfile adding one entry per call.
              pFormatter->AddProfile(profile, kComparedNames[pFormatter->m_aData.size()],
                                     aeolyx_engine_lib::GetDomainPreferences().GetPreferredDecimals(
                                         {aeolyx_engine_lib::ToCode(column->GetMeasurementType()),
                                          aeolyx_engine_lib::ToCode(column->GetMeasurementSubtype())}),
                                     0);
            }
            // Still empty only when the loop had no speeds to go through, since a failed
            // calculation has returned already.
            if (!pFormatter->m_aData.empty()) {
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

SPreviewTable MakeMonthlyTestPreview() {
  return {QStringLiteral("Extrapolation Test by Month"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pFormatter = std::make_unique<CGridFormatterExtrapolationTestMonthlyProfile>();
            for (const CDataColumn* column : GetComparedSpeeds(dataset)) {
              aeolyx_engine_lib::CVizadivaSingleMonthlyProfile profile;
              if (!profile.Calculate(*dataset.m_pDataFrame, column->GetID(),
                                     aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame))) {
                return instance;
              }
              // The index is evaluated before AddProfile runs, so it counts only the earlier
              // profiles.
              pFormatter->AddProfile(profile, kComparedNames[pFormatter->m_ansProfiles.size()]);
            }
            if (!pFormatter->m_ansProfiles.empty()) {
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

// By twelve sectors of the dataset's first mean direction.
SPreviewTable MakeSectorTestPreview() {
  return {QStringLiteral("Extrapolation Test by Sector"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            const auto directions = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::WD, 1);
            // Checked before directions.front() is used below, which would be undefined on an
            // empty vector.
            if (directions.empty()) {
              return instance;
            }
            auto pFormatter = std::make_unique<CGridFormatterExtrapolationTestBySector>();
            for (const CDataColumn* column : GetComparedSpeeds(dataset)) {
              aeolyx_engine_lib::CVizadivaStatisticsBySector statistics;
              // Both speeds are sorted by the same direction column and the same number of
              // sectors, so their rows can be compared sector by sector. The columns are given as
              // keys because this calculation takes the workbook, whereas the hourly and monthly
              // ones take the frame and a column ID.
              if (!statistics.GenerateForKeys(workbook, column->GetTriKey(), directions.front()->GetTriKey(),
                                              aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame), 12, false)) {
                return instance;
              }
              pFormatter->AddStatistics(statistics, kComparedNames[pFormatter->m_ansStatistics.size()]);
            }
            if (!pFormatter->m_ansStatistics.empty()) {
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

}  // namespace

void RegisterExtrapolationTestPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeDiurnalTestPreview());
  registry.Add(MakeMonthlyTestPreview());
  registry.Add(MakeSectorTestPreview());
}

}  // namespace ui::preview
