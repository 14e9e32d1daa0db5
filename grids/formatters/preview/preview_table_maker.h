#pragma once
// For the families' registration files: a preview table from a unit that
// generates from the workbook and the dataset's settings.

#include <memory>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {

template <class TUnit, class TFormatter, class... TArgs>
SPreviewTable MakePreviewTable(const char* title, TArgs... args) {
  return {QString::fromUtf8(title),
          [args...](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            auto pUnit = std::make_shared<TUnit>();
            SPreviewTableInstance instance;
            if (pUnit->Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset))) {
              instance.m_pFormatter = std::make_unique<TFormatter>(*pUnit, args...);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace ui::preview
