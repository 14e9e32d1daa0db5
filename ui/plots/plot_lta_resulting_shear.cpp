/*
 * Draws, for the long-term adjustments found in a workbook, a shear curve and a set of marker
 * points in one shared colour. SetData rebuilds the series from nothing: it takes the points from
 * the adjustment and the composite profile from the target dataset's data frame, then lets
 * MakeScaledCurve tie the two together with a single factor. The plot is refreshed once, after the
 * last adjustment.
 */
#include "ui/plots/plot_lta_resulting_shear.h"

#include <memory>
#include <string>

#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {

namespace {

constexpr char kHeightUnits[] = "m";
constexpr float kCurveTop = 200.0f;  // m

// The composite's curve up to 200 m through the lowest long-term point
// (unscaled when the composite has no positive speed there); empty when
// it cannot be computed.
void MakeScaledCurve(const aeolyx_engine_lib::CVizadivaWindShearProfileComposite& composite, float lowestHeight,
                     float lowestSpeed, std::vector<float>& speeds, std::vector<float>& heights) {
  const float atLowest = composite.GetSpeedAtHeight(lowestHeight);
  // Scaling also needs a composite with layers, and as many of them as its shear model has height
  // layers. Otherwise the curve keeps its own speeds, even where the speed at the lowest point is
  // positive.
  const bool matches = !composite.GetLayers().empty() &&
                       composite.GetLayers().size() == composite.GetShearModel().GetHeightLayers().size();
  // With a lowest point of 6.6 m/s and a composite speed of 6.0 there, the factor is 1.1 and a
  // curve speed of 8.0 becomes 8.8. The test for a positive speed also keeps zero out of the
  // division.
  const float scale = matches && atLowest > 0.0f ? lowestSpeed / atLowest : 1.0f;
  if (!composite.GetCurve(kCurveTop, heights, speeds)) {
    heights.clear();
    speeds.clear();
    return;
  }
  for (float& speed : speeds) {
    // MissingValue marks a gap and is compared exactly, so scaling it would turn the gap into an
    // ordinary number.
    if (speed != aeolyx_engine_lib::MissingValue) {
      speed *= scale;
    }
  }
}

}  // namespace

CPlotLTAResultingShear::CPlotLTAResultingShear() {
  SetTitle("Resulting Wind Shear Profile");
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "MoMM Wind Speed";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "m/s";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Height Above Ground";
  SetAnalysisStyle();
  GetSettings().m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_LEFT;
}

CPlotLTAResultingShear::~CPlotLTAResultingShear() = default;

void CPlotLTAResultingShear::SetData(aeolyx_engine_lib::CWorkbook& workbook,
                                     const std::vector<std::int64_t>& adjustmentIDs) {
  RemoveAllSeries();
  const aeolyx_engine_lib::CWorkbookQuery query(&workbook);
  for (const std::int64_t id : adjustmentIDs) {
    aeolyx_engine_lib::CLongTermAdjustment* adjustment = aeolyx_engine_lib::FindLongTermAdjustment(workbook, id);
    if (adjustment == nullptr) {
      continue;
    }
    const auto color = static_cast<platform::ColorRef>(query.GetAdjustmentColor(adjustmentIDs, id));
    const std::string name = adjustment->GetDisplayName();
    std::vector<float> pointHeights;
    std::vector<float> pointSpeeds;
    adjustment->GetLongTermSpeedsAtHeights(pointHeights, pointSpeeds);
    const aeolyx_engine_lib::CDataset* target = workbook.GetDataset(adjustment->GetTargetDatasetID());
    // Both vectors are tested because front() on an empty vector is undefined. When this fails no
    // curve is added, but the marker series below still is.
    if (target != nullptr && target->m_pDataFrame != nullptr && !pointHeights.empty() && !pointSpeeds.empty()) {
      std::vector<float> speeds;
      std::vector<float> heights;
      // The shared pointer keeps the composite alive while the curve is made. Without a composite
      // the vectors stay empty and the named series is added without points.
      if (const std::shared_ptr<const aeolyx_engine_lib::CVizadivaWindShearProfileComposite> composite =
              aeolyx_engine_lib::CDataFrameSpy(target->m_pDataFrame.get()).GetShearProfileComposite()) {
        // The first point anchors the scale, so the adjustment has to deliver its points lowest
        // first.
        MakeScaledCurve(*composite, pointHeights.front(), pointSpeeds.front(), speeds, heights);
      }
      AddXYSeries(speeds, heights, color, name, kHeightUnits, true, plotting::STYLE_LINE, false);
    }
    AddXYSeries(pointSpeeds, pointHeights, color, "", kHeightUnits, true, plotting::STYLE_MARKERS, false);
  }
  Refresh();
}

}  // namespace ui
