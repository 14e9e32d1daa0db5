// The coverage picture of a reconstructed column: ten years of ten-minute
// steps (525,960), the column's valid steps with 400 gaps of two days or
// 4,000 gaps of half a day (the argument), ten sources each filling a
// tenth of them, built and drawn into 1000 x 400, beside its anchor from
// the same run, the same rectangles filled through QPainter::fillRect in a
// plain loop.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/model/column/data_column.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "platform/draw_context.h"
#include "ui/plots/plot_reconstruction_data_coverage.h"

namespace {

using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;

// 3652.5 days of 144 steps, so leap days are averaged in.
constexpr std::int64_t kTenYearSteps = 525'960;
constexpr int kSources = 10;
constexpr int kWidth = 1000;
constexpr int kHeight = 400;

// Builds one column's coverage with no reconstruction run: the constructor writes the valid steps
// and each source's filled steps straight into the results. The benchmarks need all three members
// together, since the key names a column of this workbook and the results are filed under it.
struct SReconstructedMast {
  explicit SReconstructedMast(std::int64_t gaps) {
    aeolyx_engine_lib::CDataset& dataset =
        aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", "2015-01-01T00:00:00Z", kTenYearSteps);
    const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
    key = aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS80", 3, 1, 80.0f).GetTriKey();
    // Gap g spans a third of the spacing from g x spacing + 10; source s
    // fills the gaps g with g mod 10 = s.
    const std::int64_t spacing = kTenYearSteps / gaps;
    // Integer division: 400 gaps give a spacing of 1314 and a length of 438 steps, 4000 gaps give
    // 131 and 43. The length stays below the spacing, so gaps never touch and a valid segment lies
    // between any two.
    const std::int64_t length = spacing / 3;
    CSegmentChain before(frame);
    std::vector<CSegmentChain> filled(kSources, CSegmentChain(frame));
    // The first step not yet covered by a valid segment or a gap. With 400 gaps, steps 0 to 9 are
    // valid, gap 0 takes 10 to 447, and the next valid segment runs from 448 to 1323. Segments are
    // thus appended in ascending order without overlap.
    std::int64_t next = 0;
    for (std::int64_t g = 0; g < gaps; ++g) {
      const std::int64_t first = g * spacing + 10;
      before.AppendSegment(CSegment(next, first - 1));
      filled[static_cast<std::size_t>(g % kSources)].AppendSegment(CSegment(first, first + length - 1));
      next = first + length;
    }
    // The valid tail after the last gap, which also takes up the steps lost to the rounded
    // spacing: with 400 gaps it runs from 524734 to 525959.
    before.AppendSegment(CSegment(next, kTenYearSteps - 1));
    aeolyx_engine_lib::CModResultsReconstruction& mast = results.FindOrAddDatasetResults({key.m_sDatasetID, "Mast"});
    for (int s = 0; s < kSources; ++s) {
      aeolyx_engine_lib::SReconstructionResultsMCPBased source;
      source.m_sSourceColumnLabel = "Reference " + std::to_string(s);
      // Each source gets a colour of its own, and the parts stay within 0 to 255: source 9 has
      // 180, 120 and 65.
      source.m_uSourceColor = platform::MakeColorRef(20 * s, 120, 200 - 15 * s);
      source.m_rSquared = aeolyx_engine_lib::CRSquared(0.9f - 0.02f * static_cast<float>(s), 100'000);
      source.m_filledSteps = filled[static_cast<std::size_t>(s)];
      mast.AddMCPBasedResults(workbook, key, source);
    }
    results.SetValidBefore(workbook, key, &before);
  }

  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::TriKey key;
  aeolyx_engine_lib::CWorkbookResultsReconstruction results;
};

// The first call builds both masts, whichever is asked for, and they are kept until the program
// ends. Callers fetch theirs before the timed loop, so building is not measured. Any argument
// other than 400 selects the mast with 4000 gaps.
const SReconstructedMast& Mast(std::int64_t gaps) {
  static const SReconstructedMast* pFew = new SReconstructedMast(400);
  static const SReconstructedMast* pMany = new SReconstructedMast(4000);
  return gaps == 400 ? *pFew : *pMany;
}

void ReconstructionCoverageBuildAndDraw(benchmark::State& state) {
  EnsureOffscreenApplication();
  const SReconstructedMast& mast = Mast(state.range(0));
  ui::CPlotReconstructionDataCoverage coverage;
  coverage.SetPlotSize(kWidth, kHeight);
  for (auto _ : state) {
    // Inside the loop, so that turning the results into rows is timed along with the drawing.
    if (!coverage.SetData(mast.workbook, &mast.results, mast.key)) {
      state.SkipWithError("no coverage rows");
      break;
    }
    platform::CImageDC dc(kWidth, kHeight);
    coverage.Draw(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
  state.counters["rows"] = static_cast<double>(coverage.GetRowCount());
}
BENCHMARK(ReconstructionCoverageBuildAndDraw)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

// The rows are set once before timing, so the difference from the benchmark above is the cost of
// SetData. The image is still made anew in each iteration, as it is there.
void ReconstructionCoverageDrawOnly(benchmark::State& state) {
  EnsureOffscreenApplication();
  const SReconstructedMast& mast = Mast(state.range(0));
  ui::CPlotReconstructionDataCoverage coverage;
  coverage.SetPlotSize(kWidth, kHeight);
  coverage.SetData(mast.workbook, &mast.results, mast.key);
  for (auto _ : state) {
    platform::CImageDC dc(kWidth, kHeight);
    coverage.Draw(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(ReconstructionCoverageDrawOnly)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

// Its anchor: per row its whole range in a tint, then each segment of its
// chain in the row's colour, through QPainter::fillRect in a plain loop.
void PlainLoopFillingCoverageRects(benchmark::State& state) {
  EnsureOffscreenApplication();
  const SReconstructedMast& mast = Mast(state.range(0));
  ui::CPlotReconstructionDataCoverage coverage;
  coverage.SetPlotSize(kWidth, kHeight);
  coverage.SetData(mast.workbook, &mast.results, mast.key);
  platform::CImageDC probe(kWidth, kHeight);
  // Drawn once, untimed, so the rectangles below come from a plot already drawn at the measured
  // size.
  coverage.Draw(probe);
  std::vector<QRect> rects;
  std::vector<QColor> colours;
  // The lowest byte is red, then green, then blue: 0xB97814 becomes red 20, green 120, blue 185.
  const auto toQColor = [](platform::ColorRef c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
  };
  for (int row = 0; row < coverage.GetRowCount(); ++row) {
    const auto& object = *coverage.GetRows()[static_cast<std::size_t>(row)];
    platform::SPixelRect r;
    coverage.GetSpanRect(row, object.m_drRowRange.GetStart(), object.m_drRowRange.GetEnd(), r);
    // A QRect made from two points includes both, whereas the right and bottom edges here are
    // exclusive, hence the minus one: edges 10 and 15 cover pixels 10 to 14. The tint goes in
    // ahead of the row's segments because later rectangles paint over earlier ones.
    rects.emplace_back(QPoint(r.nLeft, r.nTop), QPoint(r.nRight - 1, r.nBottom - 1));
    colours.push_back(toQColor(plotting::CDateRangeViewerSegmentChain::GetTintA(object.m_crColor)));
    for (const CSegment& segment : object.m_Chain.GetSegments()) {
      const aeolyx_engine_lib::CDateRange span = object.m_Chain.GetDateRangeOfSegment(segment);
      coverage.GetSpanRect(row, span.GetStart(), span.GetEnd(), r);
      rects.emplace_back(QPoint(r.nLeft, r.nTop), QPoint(r.nRight - 1, r.nBottom - 1));
      // Pushed in step with the rectangle, as the loop below pairs the two vectors by index.
      colours.push_back(toQColor(object.m_crColor));
    }
  }
  for (auto _ : state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the background must be filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      painter.fillRect(rects[i], colours[i]);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  // One per row plus one per segment, the number of fillRect calls in an iteration.
  state.counters["rects"] = static_cast<double>(rects.size());
}
BENCHMARK(PlainLoopFillingCoverageRects)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
