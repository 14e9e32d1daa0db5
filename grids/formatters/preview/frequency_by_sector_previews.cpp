/*
 * Registers one preview table that sets the sector frequencies of up to two direction columns side
 * by side. The lambda offers the columns of the frame to Calculate in turn and keeps those it
 * accepts. With no accepted column the instance stays empty.
 */
#include <memory>

#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/frequency_by_sector_table.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

constexpr std::size_t kPreviewSectors = 16;

// The first two mean direction columns of the dataset in 16 sectors under
// the frame's filter, with their difference.
SPreviewTable MakeFrequencyBySectorPreview() {
  return {QStringLiteral("Occurrences and Frequency by Sector"),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            auto pFormatter = std::make_unique<CGridFormatterOccurrencesAndFrequencyBySector>(true, 2);
            for (const aeolyx_engine_lib::CDataColumn* column : frame.GetColumns()) {
              aeolyx_engine_lib::CVizadivaFrequencyBySector unit;
              // The size test comes first, so once two entries are in, the remaining columns are
              // passed over without a calculation.
              if (pFormatter->m_aData.size() < 2 &&
                  unit.Calculate(frame, column->GetID(), aeolyx_engine_lib::CFilterCriteria(frame), kPreviewSectors)) {
                pFormatter->AddEntry(unit, column->GetLabel(false));
              }
            }
            SPreviewTableInstance instance;
            if (!pFormatter->m_aData.empty()) {
              // m_pUnit stays unset: each unit lives for one pass of the loop, and the entries are
              // in the formatter's own m_aData.
              instance.m_pFormatter = std::move(pFormatter);
            }
            return instance;
          }};
}

}  // namespace

void RegisterFrequencyBySectorPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeFrequencyBySectorPreview());
}

}  // namespace ui::preview
