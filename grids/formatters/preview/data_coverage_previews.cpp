/*
 * Builds the data coverage previews: recovery along several dimensions, missing and flagged data,
 * column metadata and the data frame itself. MakeCoverageTable holds the steps they share: it
 * creates fresh units, gathers the visible columns into the settings and calls the table's own
 * lambda. That lambda runs Generate on the units it needs, then builds a formatter from them. A
 * null formatter means no result; otherwise the instance keeps the units together with the
 * formatter. Nothing computed for one table is reused by another.
 */
#include <memory>
#include <utility>

#include "engine/analysis/statistics/base/primary_data_columns.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/flags/flagged_records.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"
#include "engine/analysis/statistics/recovery/missing_data.h"
#include "engine/analysis/statistics/summaries/data_column_metadata.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/column_metadata_tables.h"
#include "grids/formatters/data_frame_table.h"
#include "grids/formatters/data_recovery_tables.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/kestran_data_recovery_tables.h"
#include "grids/formatters/missing_data_table.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

namespace engine = aeolyx_engine_lib;

// The units a data-coverage table reads, computed for the dataset's
// primary columns under its default filter, as the window computes them.
struct SCoverageUnits {
  // A table fills only the units its lambda names, and the others stay as constructed. With all of
  // them in one object, a single shared pointer keeps alive everything a formatter was built from,
  // even for the month and hour table, which reads three units.
  engine::CVizadivaDataRecoveryByBin m_ByBin;
  engine::CVizadivaDataRecoveryByHour m_ByHour;
  engine::CVizadivaDataRecoveryByMonth m_ByMonth;
  engine::CVizadivaDataRecoveryBySector m_BySector;
  engine::CVizadivaDataRecoveryByMonthOfDataSet m_ByMonthOfDataSet;
  engine::CVizadivaDataRecoveryByHeight m_ByHeight;
  engine::CVizadivaDataRecoveryByMonthAndHour m_ByMonthAndHour;
  engine::CVizadivaDataRecoveryByYearAndMonth m_ByYearAndMonth;
  engine::CVizadivaMissingData m_Missing;
  engine::CVizadivaKESTRANDRRByColumnAndMonth m_KestranByColumn;
  engine::CVizadivaKESTRANDRRByHeightAndMonth m_KestranByHeight;
  engine::CVizadivaDataRecoveryStats m_Stats;
  engine::CVizadivaFlaggedData m_FlaggedData;
  engine::CVizadivaFlaggedRecords m_FlaggedRecords;
  engine::CVizadivaDataColumnMetadata m_Metadata;
  engine::CVizadivaPrimaryDataColumns m_PrimaryColumns;
};

// `make` (units, workbook, dataset, settings, rate decimals) computes what
// its table needs and returns the formatter, or null without a result.
template <class FMake>
SPreviewTable MakeCoverageTable(const char* title, FMake make) {
  // A copy of make is stored in the lambda, so it can run once per build, long after this function
  // has returned. It must therefore be copyable and must not refer to locals of the registering
  // function.
  return {QString::fromUtf8(title), [make](const engine::CWorkbook& workbook, const engine::CDataset& dataset) {
            auto pUnits = std::make_shared<SCoverageUnits>();
            engine::CVizadivaSettings settings(dataset);
            // The window's selection: every shown column of the frame.
            for (const engine::CDataColumn* column : dataset.m_pDataFrame->GetColumns()) {
              // Only visible columns join the selection. The statistics, metadata and primary
              // column tables do not pass this list on; they work from the frame.
              if (column->IsVisible()) {
                settings.m_akColumns.push_back(column->GetTriKey());
              }
            }
            SPreviewTableInstance instance;
            // The units are passed by reference, so the results land in the object that pUnits
            // owns. The number of decimals is read at each build, not at registration.
            instance.m_pFormatter =
                make(*pUnits, workbook, dataset, settings, engine::GetUserPreferences().GetDecimalsDRR());
            // Without a formatter nothing needs the units, and they are freed when the lambda
            // ends.
            if (instance.m_pFormatter != nullptr) {
              instance.m_pUnit = std::move(pUnits);
            }
            return instance;
          }};
}

// First constructor argument of the formatters made by MadeIf and of the two tables that combine
// two dimensions; the Kestran formatters do not take it.
constexpr std::int32_t kRate = 0;

template <class TFormatter, class TUnit>
std::unique_ptr<CGridFormatter> MadeIf(bool made, int decimals, const TUnit& unit) {
  // The unit arrives by reference, and callers run Generate in the same argument list. The order
  // in which arguments are evaluated does not matter, since this body starts only after Generate
  // has finished. When made is false, the null result travels back through MakeCoverageTable as an
  // instance without a table.
  return made ? std::make_unique<TFormatter>(kRate, decimals, unit) : nullptr;
}

}  // namespace

void RegisterDataCoveragePreviews(CPreviewTableRegistry& registry) {
  using engine::CDataset;
  using engine::CVizadivaSettings;
  using engine::CWorkbook;
  // The by-bin, by-hour, by-month, by-sector and by-height tables follow this pattern and differ
  // only in unit and formatter. If Generate returns false here, MadeIf returns null and no table
  // appears.
  registry.Add(MakeCoverageTable("Data Recovery by Bin", [](SCoverageUnits& u, const CWorkbook& w, const CDataset&,
                                                             const CVizadivaSettings& s, int d) {
    return MadeIf<CGridFormatterDataRecoveryByBin>(u.m_ByBin.Generate(w, s), d, u.m_ByBin);
  }));
  registry.Add(MakeCoverageTable("Data Recovery by Hour", [](SCoverageUnits& u, const CWorkbook& w, const CDataset&,
                                                              const CVizadivaSettings& s, int d) {
    return MadeIf<CGridFormatterDataRecoveryByHour>(u.m_ByHour.Generate(w, s), d, u.m_ByHour);
  }));
  registry.Add(MakeCoverageTable("Data Recovery by Month", [](SCoverageUnits& u, const CWorkbook& w, const CDataset&,
                                                               const CVizadivaSettings& s, int d) {
    return MadeIf<CGridFormatterDataRecoveryByMonth>(u.m_ByMonth.Generate(w, s), d, u.m_ByMonth);
  }));
  registry.Add(MakeCoverageTable("Data Recovery by Sector", [](SCoverageUnits& u, const CWorkbook& w,
                                                                const CDataset&, const CVizadivaSettings& s, int d) {
    return MadeIf<CGridFormatterDataRecoveryBySector>(u.m_BySector.Generate(w, s), d, u.m_BySector);
  }));
  registry.Add(MakeCoverageTable("Data Recovery by Month of Dataset",
                                 [](SCoverageUnits& u, const CWorkbook&, const CDataset& dataset,
                                    const CVizadivaSettings& s, int d) {
                                   // This unit is computed from the dataset's frame, not from the
                                   // workbook, so the lambda names its dataset parameter and
                                   // leaves the workbook unnamed.
                                   return MadeIf<CGridFormatterDataRecoveryByMonthOfDataSet>(
                                       u.m_ByMonthOfDataSet.Generate(*dataset.m_pDataFrame, s), d,
                                       u.m_ByMonthOfDataSet);
                                 }));
  registry.Add(MakeCoverageTable("Data Recovery by Height", [](SCoverageUnits& u, const CWorkbook& w,
                                                                const CDataset&, const CVizadivaSettings& s, int d) {
    return MadeIf<CGridFormatterDataRecoveryByHeight>(u.m_ByHeight.Generate(w, s), d, u.m_ByHeight);
  }));
  // The return type is spelled out because the body returns both nullptr and a unique_ptr to a
  // derived formatter, and the compiler could not deduce one common type from these. Other lambdas
  // below with two such returns do the same.
  registry.Add(MakeCoverageTable(
      "Data Recovery by Month and Hour",
      [](SCoverageUnits& u, const CWorkbook& w, const CDataset&, const CVizadivaSettings& s,
         int d) -> std::unique_ptr<CGridFormatter> {
        // The formatter takes the by-month and by-hour results beside the combined one, so all
        // three must succeed. The || stops at the first failure: if by-month returns false,
        // by-hour is not computed.
        if (!u.m_ByMonthAndHour.Generate(w, s) || !u.m_ByMonth.Generate(w, s) || !u.m_ByHour.Generate(w, s)) {
          return nullptr;
        }
        return std::make_unique<CGridFormatterDataRecoveryByMonthAndHour>(kRate, d, u.m_ByMonthAndHour, u.m_ByMonth,
                                                                          u.m_ByHour);
      }));
  registry.Add(MakeCoverageTable(
      "Data Recovery by Year and Month",
      [](SCoverageUnits& u, const CWorkbook& w, const CDataset&, const CVizadivaSettings& s,
         int d) -> std::unique_ptr<CGridFormatter> {
        // The formatter needs the by-month unit too. It is generated here because each build
        // starts with new units, even if the by-month table has already been shown.
        if (!u.m_ByYearAndMonth.Generate(w, s) || !u.m_ByMonth.Generate(w, s)) {
          return nullptr;
        }
        return std::make_unique<CGridFormatterDataRecoveryByYearAndMonth>(kRate, d, u.m_ByYearAndMonth, u.m_ByMonth);
      }));
  registry.Add(MakeCoverageTable("Missing Data", [](SCoverageUnits& u, const CWorkbook& w, const CDataset&,
                                                     const CVizadivaSettings& s, int) {
    // A formatter is returned in any case, so a dataset without gaps gives a table with an empty
    // segment list, not a missing table. The list is a member of the unit, which the instance
    // keeps.
    u.m_Missing.Generate(w, s.m_akColumns, s.m_FilterCriteria);
    return std::make_unique<CGridFormatterMissingData>(u.m_Missing.m_aMissingDataSegments, w);
  }));
  registry.Add(MakeCoverageTable(
      "Kestran Data Recovery by Column",
      [](SCoverageUnits& u, const CWorkbook& w, const CDataset&, const CVizadivaSettings& s,
         int d) -> std::unique_ptr<CGridFormatter> {
        if (!u.m_KestranByColumn.Generate(w, s)) {
          return nullptr;
        }
        return std::make_unique<CGridFormatterKestranDRRByColumnAndMonth>(d, u.m_KestranByColumn);
      }));
  registry.Add(MakeCoverageTable("Kestran Data Recovery by Height",
                                 [](SCoverageUnits& u, const CWorkbook&, const CDataset& dataset,
                                    const CVizadivaSettings& s, int d) {
                                   // Unlike the by-column table, this one has no null result, so
                                   // the table is offered even when there is little to show.
                                   u.m_KestranByHeight.Generate(*dataset.m_pDataFrame, s);
                                   return std::make_unique<CGridFormatterKestranDRRByHeightAndMonth>(
                                       d, u.m_KestranByHeight);
                                 }));
  registry.Add(MakeCoverageTable("Data Recovery Statistics", [](SCoverageUnits& u, const CWorkbook&,
                                                                 const CDataset& dataset, const CVizadivaSettings& s,
                                                                 int) {
    // Of the settings, only the filter is used here; the column selection plays no part.
    u.m_Stats.Generate(*dataset.m_pDataFrame, s.m_FilterCriteria);
    return std::make_unique<CGridFormatterDataRecoveryStats>(u.m_Stats);
  }));
  registry.Add(MakeCoverageTable(
      "Flagged Data",
      [](SCoverageUnits& u, const CWorkbook& w, const CDataset&, const CVizadivaSettings& s,
         int) -> std::unique_ptr<CGridFormatter> {
        if (!u.m_FlaggedData.Generate(w, s)) {
          return nullptr;
        }
        return std::make_unique<CGridFormatterFlaggedData>(u.m_FlaggedData);
      }));
  registry.Add(MakeCoverageTable(
      "Flagged Records",
      [](SCoverageUnits& u, const CWorkbook& w, const CDataset&, const CVizadivaSettings& s,
         int) -> std::unique_ptr<CGridFormatter> {
        if (!u.m_FlaggedRecords.Generate(w, s)) {
          return nullptr;
        }
        return std::make_unique<CGridFormatterFlaggedRecords>(u.m_FlaggedRecords);
      }));
  registry.Add(MakeCoverageTable("Column Metadata", [](SCoverageUnits& u, const CWorkbook&, const CDataset& dataset,
                                                        const CVizadivaSettings&, int) {
    u.m_Metadata.Generate(*dataset.m_pDataFrame);
    return std::make_unique<CGridFormatterDataColumnMetadata>(u.m_Metadata, true, false);
  }));
  registry.Add(MakeCoverageTable("Data Frame", [](SCoverageUnits&, const CWorkbook&, const CDataset& dataset,
                                                   const CVizadivaSettings& s, int) {
    // No unit is generated for this table. The formatter gets a plain pointer that does not own
    // the frame, so the dataset must keep its frame for as long as the formatter is in use.
    auto pFormatter = std::make_unique<CGridFormatterDataFrame>();
    pFormatter->m_pDataFrame = dataset.m_pDataFrame.get();
    std::vector<std::string> ids;
    // The keys are reduced to their column IDs in the same order; the frame is already fixed by
    // the pointer set above.
    for (const engine::TriKey& key : s.m_akColumns) {
      ids.push_back(key.m_sColumnID);
    }
    pFormatter->SetColumnIDs(std::move(ids));
    return pFormatter;
  }));
  registry.Add(MakeCoverageTable("Primary Columns", [](SCoverageUnits& u, const CWorkbook&, const CDataset& dataset,
                                                        const CVizadivaSettings&, int) {
    u.m_PrimaryColumns.Generate(*dataset.m_pDataFrame);
    return std::make_unique<CGridFormatterPrimaryDataColumns>(u.m_PrimaryColumns);
  }));
}

}  // namespace ui::preview
