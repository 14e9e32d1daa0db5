/*
 * Registers four inflow angle tables, by hour, month, sector and speed, from one maker template.
 * When a table is made, the frame's vertical speed columns are first paired with horizontal ones,
 * and the unit then generates its statistics from those pairs. The unit type sets the division,
 * and the formatter type has to match it. A failed Generate leaves the instance empty.
 */
#include <cmath>
#include <memory>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_inflow_angle.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/inflow_angle_tables.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// Each mean vertical speed of the frame with the mean horizontal speed
// nearest its height; no pairs without both.
aeolyx_engine_lib::CVizadivaSettingsInflowAngle MakeSettings(const aeolyx_engine_lib::CDataFrame& frame) {
  using aeolyx_engine_lib::CDataColumn;
  using aeolyx_engine_lib::EMeasurementType;
  aeolyx_engine_lib::CVizadivaSettingsInflowAngle settings(frame);
  for (const CDataColumn* vertical : GetMeanColumns(frame, EMeasurementType::VWS)) {
    const CDataColumn* nearest = nullptr;
    for (const CDataColumn* horizontal : GetMeanColumns(frame, EMeasurementType::HWS)) {
      // Strictly less keeps the earlier column on a tie: for a vertical sensor at 80 m with
      // horizontal ones at 60 m and 100 m, both 20 m off, the one listed first stays. The null
      // test lets the first candidate in without a comparison.
      if (nearest == nullptr || std::fabs(horizontal->GetHeightInMetres() - vertical->GetHeightInMetres()) <
                                    std::fabs(nearest->GetHeightInMetres() - vertical->GetHeightInMetres())) {
        nearest = horizontal;
      }
    }
    // nearest is null only when no mean horizontal speed was found. One horizontal column may
    // serve several vertical ones.
    if (nearest != nullptr) {
      // emplace_back returns the new pair, which SetColumns then fills in place, vertical column
      // first.
      settings.m_aSensorPairs.emplace_back().SetColumns(frame, vertical->GetID(), nearest->GetID());
    }
  }
  return settings;
}

// The inflow angles of the dataset's pairs in the unit's division.
template <class TUnit, class TFormatter>
SPreviewTable MakeInflowAnglePreview(const char* title) {
  return {QString::fromUtf8(title),
          [](const aeolyx_engine_lib::CWorkbook& /*workbook*/, const aeolyx_engine_lib::CDataset& dataset) {
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            auto pUnit = std::make_shared<TUnit>();
            SPreviewTableInstance instance;
            if (pUnit->Generate(frame, MakeSettings(frame), "")) {
              // Read each time a table is made, so a changed preference shows in the next preview
              // without registering again.
              const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
              instance.m_pFormatter =
                  std::make_unique<TFormatter>(*pUnit, preferences.GetDecimalsHWS(), preferences.GetDecimalsVWS(), 3,
                                               CGridFormatterInflowAngle::INFLOW_ANGLE);
              instance.m_pUnit = std::move(pUnit);
            }
            return instance;
          }};
}

}  // namespace

void RegisterInflowAnglePreviews(CPreviewTableRegistry& registry) {
  using namespace aeolyx_engine_lib;
  registry.Add(MakeInflowAnglePreview<CVizadivaInflowAngleByHour, CGridFormatterInflowAngleByHour>(
      "Inflow Angle by Hour"));
  registry.Add(MakeInflowAnglePreview<CVizadivaInflowAngleByMonth, CGridFormatterInflowAngleByMonth>(
      "Inflow Angle by Month"));
  registry.Add(MakeInflowAnglePreview<CVizadivaInflowAngleBySector, CGridFormatterInflowAngleBySector>(
      "Inflow Angle by Sector"));
  registry.Add(MakeInflowAnglePreview<CVizadivaInflowAngleBySpeed, CGridFormatterInflowAngleBySpeed>(
      "Inflow Angle by Speed"));
}

}  // namespace ui::preview
