// The grid on which every table is shown, on Qt's offscreen platform.
//
// Showing a formatter of 10,000 rows by 20 columns (texts, colours,
// alignments of every cell) is measured against filling a
// QStandardItemModel with the same texts in the same run (target: within
// 3 times the anchor and under 300 ms). The lazy loader shows a formatter
// of 525,960 rows, ten years of ten-minute steps, and scrolls it by pages
// (targets: first display under 50 ms, a page under 5 ms, whatever the
// row count). Copy Table of 10,000 by 20 cells is measured against joining
// the same texts in a plain loop (target: within 2 times).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <memory>
#include <vector>

#include "bench/offscreen_application.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"

namespace {

constexpr int kRows = 10'000;
constexpr int kCols = 20;
constexpr int kTenYearsOfTenMinutes = 525'960;

// Texts made once, as a formatter over a finished statistics unit answers
// them from its cached rows.
class CPreparedFormatter final : public ui::CGridFormatterBasic {
 public:
  CPreparedFormatter(int rows, int cols) : m_nRows(rows), m_nCols(cols) {
    m_texts.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        m_texts.push_back(QString::number(row * 0.25 + col, 'f', 3));
      }
    }
  }
  int GetNumberOfColumns() const override { return m_nCols; }
  int GetNumberOfRows() const override { return m_nRows; }
  QString GetColumnHeadingText(int col, int /*headingRow*/) const override { return QString::number(col); }
  QString GetRowHeadingText(int row, int /*headingCol*/) const override { return QString::number(row + 1); }
  QString GetCellText(int col, int row) const override {
    return m_texts[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(col)];
  }
  const std::vector<QString>& Texts() const { return m_texts; }

 private:
  int m_nRows;
  int m_nCols;
  std::vector<QString> m_texts;
};

// Texts made when asked: a time series of ten years.
class CLongFormatter final : public ui::CGridFormatterBasic {
 public:
  explicit CLongFormatter(int rows) : m_nRows(rows) {}
  int GetNumberOfColumns() const override { return 6; }
  int GetNumberOfRows() const override { return m_nRows; }
  QString GetColumnHeadingText(int col, int /*headingRow*/) const override { return QString::number(col); }
  QString GetRowHeadingText(int row, int /*headingCol*/) const override { return QString::number(row); }
  QString GetCellText(int col, int row) const override { return QString::number(row * 0.1 + col, 'f', 2); }

 private:
  int m_nRows;
};

const CPreparedFormatter& LargeTable() {
  static const CPreparedFormatter formatter(kRows, kCols);
  return formatter;
}

void BM_DisplayFormatter(benchmark::State& state) {
  EnsureOffscreenApplication();
  CPreparedFormatter formatter = LargeTable();
  ui::CGridFormattedData grid;
  grid.resize(1200, 800);
  grid.show();
  for (auto _ : state) {
    grid.DisplayFormatter(formatter, false);
  }
  state.counters["cells"] = static_cast<double>(kRows) * kCols;
}
BENCHMARK(BM_DisplayFormatter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorStandardItemModelOfTheSameTexts(benchmark::State& state) {
  EnsureOffscreenApplication();
  const std::vector<QString>& texts = LargeTable().Texts();
  for (auto _ : state) {
    QStandardItemModel model(kRows, kCols);
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        model.setItem(row, col, new QStandardItem(texts[static_cast<std::size_t>(row * kCols + col)]));
      }
    }
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_AnchorStandardItemModelOfTheSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LazyLoaderFirstDisplay(benchmark::State& state) {
  EnsureOffscreenApplication();
  CLongFormatter formatter(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto pGrid = std::make_unique<ui::CGridFormattedDataLazyLoader>();
    pGrid->resize(1200, 800);
    pGrid->show();
    state.ResumeTiming();
    pGrid->DisplayFormatter(formatter, false);
    state.PauseTiming();
    state.counters["rows"] = pGrid->GetNumberOfRows();
    state.counters["filled_rows"] = pGrid->GetBottomRow() - pGrid->GetTopRow() + 1;
    state.counters["bottom_row_text"] = pGrid->GetText(0, pGrid->GetBottomRow()).toDouble();
    pGrid.reset();
    state.ResumeTiming();
  }
}
// One year and ten years of ten-minute steps.
BENCHMARK(BM_LazyLoaderFirstDisplay)
    ->Arg(52'560)
    ->Arg(kTenYearsOfTenMinutes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LazyLoaderPageScroll(benchmark::State& state) {
  EnsureOffscreenApplication();
  CLongFormatter formatter(static_cast<int>(state.range(0)));
  ui::CGridFormattedDataLazyLoader grid;
  grid.m_pFormatter = &formatter;
  grid.resize(1200, 800);
  grid.show();
  grid.DisplayFormatter(formatter, false);
  QScrollBar* pBar = grid.verticalScrollBar();
  const int page = pBar->pageStep();
  int top = 0;
  for (auto _ : state) {
    top = top + page > pBar->maximum() ? 0 : top + page;
    pBar->setValue(top);
  }
  state.counters["rows_per_page"] = page;
}
BENCHMARK(BM_LazyLoaderPageScroll)
    ->Arg(52'560)
    ->Arg(kTenYearsOfTenMinutes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_CopyTable(benchmark::State& state) {
  EnsureOffscreenApplication();
  CPreparedFormatter formatter = LargeTable();
  ui::CGridFormattedData grid;
  grid.resize(1200, 800);
  grid.show();
  grid.DisplayFormatter(formatter, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid.GetTableText(false));
  }
}
BENCHMARK(BM_CopyTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorJoinTheSameTexts(benchmark::State& state) {
  const std::vector<QString>& texts = LargeTable().Texts();
  for (auto _ : state) {
    QString text;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        if (col > 0) {
          text += QLatin1Char('\t');
        }
        text += texts[static_cast<std::size_t>(row * kCols + col)];
      }
      if (row + 1 < kRows) {
        text += QLatin1Char('\n');
      }
    }
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_AnchorJoinTheSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
