/*
 * Fills a sensor pair from a frame and gives new settings their starting filter and sector count.
 * A pair holds its own copy of the height, labels and colours, so later changes to the columns
 * reach it only when SetColumns runs again.
 */
#include "engine/analysis/statistics/turbulence/vizadiva_settings_inflow_angle.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"

namespace aeolyx_engine_lib {
namespace {

// Both outputs are written even without a column, so a pair that is set again keeps nothing of its
// earlier one.
void TakeLabelAndColor(const CDataColumn* column, std::string& label, std::int32_t& color) {
  label = column != nullptr ? column->GetLabel(false) : std::string();
  color = column != nullptr ? GetDisplayColor(*column) : 0;
}

}  // namespace

CVizadivaSettingsInflowAngle::CSensorPair::~CSensorPair() = default;

// The vertical ID comes first; both are strings, so a swapped call still compiles.
void CVizadivaSettingsInflowAngle::CSensorPair::SetColumns(const CDataFrame& frame, const std::string& vwsColumnID,
                                                           const std::string& hwsColumnID) {
  m_idHWSColumn = hwsColumnID;
  m_idVWSColumn = vwsColumnID;
  m_fHeightInMetres = CDataFrameQuery(&frame).GetColumnHeightInMetres(vwsColumnID);
  TakeLabelAndColor(frame.FindColumnByID(hwsColumnID), m_sHWSLabel, m_iHWSColor);
  TakeLabelAndColor(frame.FindColumnByID(vwsColumnID), m_sVWSLabel, m_iVWSColor);
}

CVizadivaSettingsInflowAngle::CVizadivaSettingsInflowAngle(const CDataFrame& frame)
    : m_iSectors(GetDefaultDirectionSectors()), m_FilterCriteria(frame) {}

CVizadivaSettingsInflowAngle::~CVizadivaSettingsInflowAngle() = default;

}  // namespace aeolyx_engine_lib
