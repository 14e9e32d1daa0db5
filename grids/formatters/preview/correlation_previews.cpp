/*
 * Builds four correlation previews: one by direction sector for a single dataset, and three that
 * present a matrix over the whole workbook. The three matrix tables share one template, which
 * computes the unit and leaves the choice of formatter to the callable it is given. Results are
 * not shared between tables, so each build runs Generate again. If Generate fails, the instance
 * has no formatter.
 */
#include <memory>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/correlation_tables.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

// The dataset's first two mean speeds in 12 sectors of its first vane,
// with the dominant sectors as the remote-sensing comparison shows them.
SPreviewTable MakeCorrelationBySectorPreview() {
  return {QStringLiteral("Correlation by Sector"),
          [](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            const auto speeds = GetMeanColumns(frame, EMeasurementType::HWS);
            const auto vanes = GetMeanColumns(frame, EMeasurementType::WD);
            SPreviewTableInstance instance;
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaCorrelationBySector>();
            // Both counts are checked before Generate, because its arguments read speeds[0],
            // speeds[1] and vanes[0]. A dataset with two speeds but no vane therefore gives no
            // table.
            if (speeds.size() >= 2 && !vanes.empty() &&
                pUnit->Generate(workbook, speeds[0]->GetTriKey(), speeds[1]->GetTriKey(), vanes[0]->GetTriKey(),
                                aeolyx_engine_lib::CFilterCriteria(frame), 12)) {
              instance.m_pFormatter = std::make_unique<CGridFormatterCorrelationBySector>(*pUnit, true);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

// Every mean speed of the workbook's datasets, in the table `make` makes.
template <class TMake>
SPreviewTable MakeCorrelationMatrixPreview(const char* title, TMake make) {
  // The callable is captured by copy because the lambda outlives this function. The title is
  // converted to a QString at once, so its pointer need not last.
  return {QString::fromUtf8(title),
          [make](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& /*dataset*/) {
            SPreviewTableInstance instance;
            auto pUnit = std::make_shared<aeolyx_engine_lib::CVizadivaCorrelationMatrix>();
            const aeolyx_engine_lib::STypeSubtypeKey speeds{aeolyx_engine_lib::ToCode(EMeasurementType::HWS),
                                                            aeolyx_engine_lib::ToCode(EMeasurementSubtype::MEAN)};
            // The filter is made from the workbook and the dataset argument is ignored, so the
            // preview does not depend on which dataset is chosen.
            if (pUnit->Generate(workbook, speeds, aeolyx_engine_lib::CFilterCriteria(workbook))) {
              std::vector<aeolyx_engine_lib::TriKey> keys;
              // The keys are taken from the finished unit instead of a separate column search, so
              // the formatter is asked for exactly the columns the matrix holds, in the same
              // order.
              for (const aeolyx_engine_lib::SCorrelationMatrixColumn& column : pUnit->m_aColumns) {
                keys.push_back(column.m_kColumn);
              }
              // The unit is lent to the callable first and moved into the instance afterwards; in
              // the reverse order *pUnit would dereference a null pointer.
              instance.m_pFormatter = make(*pUnit, keys);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

void RegisterCorrelationPreviews(CPreviewTableRegistry& registry) {
  using aeolyx_engine_lib::CVizadivaCorrelationMatrix;
  using Keys = std::vector<aeolyx_engine_lib::TriKey>;
  registry.Add(MakeCorrelationBySectorPreview());
  registry.Add(MakeCorrelationMatrixPreview(
      "Correlation Matrix", [](const CVizadivaCorrelationMatrix& unit, const Keys& keys) {
    return std::make_unique<CGridFormatterCorrelationMatrix>(unit, keys, true);
  }));
  // Same unit and formatter as the table above; only the last argument differs, and it selects the
  // time step counts in place of the correlations.
  registry.Add(MakeCorrelationMatrixPreview(
      "Concurrent Time Steps Matrix", [](const CVizadivaCorrelationMatrix& unit, const Keys& keys) {
        return std::make_unique<CGridFormatterCorrelationMatrix>(unit, keys, false);
      }));
  registry.Add(MakeCorrelationMatrixPreview(
      "Correlation vs. Distance", [](const CVizadivaCorrelationMatrix& unit, const Keys& keys) {
        return std::make_unique<CGridFormatterCorrelationVsDistance>(unit, keys);
      }));
}

}  // namespace ui::preview
