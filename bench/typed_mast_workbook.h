#pragma once
// For the benchmarks of windows that need typed columns: the analysis
// windows' workbook of the ten-year mast file with "Ch1_Avg" as an 80 m
// speed, "Ch2_Avg" its maximum, "Ch3_Avg" its turbulence intensity and
// "Ch4_Avg" a vane at 78 m; and whatever a pane shows drawn at the plot
// size.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/plot.h"
#include "plotting/plot_with_legend.h"

namespace aeolyx_engine_lib::bench {

// The frame's column IDs in the file's order.
inline std::vector<std::string> GetColumnIDs(const CDataFrame& frame) {
  std::vector<std::string> ids;
  for (const CDataColumn* pColumn : frame.GetColumns()) {
    ids.push_back(pColumn->GetID());
  }
  return ids;
}

// Typed once per run.
inline CWorkbook& TypedMastWorkbook() {
  static CWorkbook& workbook = []() -> CWorkbook& {
    CWorkbook& typed = AnalysisWindowEnvironment().workbook;
    CDataFrame& frame = *typed.GetFirstDataset()->m_pDataFrame;
    const std::vector<std::string> ids = GetColumnIDs(frame);
    CDataFrameChangerBasic changer(frame);
    changer.SetColumnType(ids[0], ToCode(EMeasurementType::HWS));
    changer.SetColumnHeight(ids[0], 80.0f);
    changer.SetStatisticColumn(ids[0], ids[1], ToCode(EMeasurementSubtype::MAX));
    changer.SetColumnType(ids[2], ToCode(EMeasurementType::TI));
    changer.SetColumnHeight(ids[2], 80.0f);
    changer.SetColumnType(ids[3], ToCode(EMeasurementType::WD));
    changer.SetColumnHeight(ids[3], 78.0f);
    frame.FindColumnByID(ids[0])->AddLink(LINK_TO_TI, frame.FindColumnByID(ids[2]), true);
    return typed;
  }();
  return workbook;
}

// A plot with or without its legend, or another widget painted whole.
inline void RenderShown(QWidget& shown) {
  if (auto* pWithLegend = dynamic_cast<plotting::MPlotWithLegend*>(&shown)) {
    RenderAtPlotSize(pWithLegend->GetPlot());
  } else if (auto* pPlot = dynamic_cast<plotting::MPlot*>(&shown)) {
    RenderAtPlotSize(*pPlot);
  } else {
    QImage image(kPlotWidth, kPlotHeight, QImage::Format_ARGB32_Premultiplied);
    shown.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

}  // namespace aeolyx_engine_lib::bench
