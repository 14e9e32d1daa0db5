#include "engine/analysis/statistics/vizadiva_settings_inflow_angle.h"

#include "engine/analysis/statistics/column_display_color.h"
#include "engine/analysis/statistics/vizadiva_settings.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_frame_query.h"

namespace aeolyx_engine_lib {
namespace {

void TakeLabelAndColor(const CDataColumn* column, std::string& label, std::int32_t& color) {
  label = column != nullptr ? column->GetLabel(false) : std::string();
  color = column != nullptr ? GetDisplayColor(*column) : 0;
}

}  // namespace

CVizadivaSettingsInflowAngle::CSensorPair::~CSensorPair() = default;

void CVizadivaSettingsInflowAngle::CSensorPair::Set(const CDataFrame& frame, const std::string& pairedColumnID,
                                                    const std::string& columnID) {
  m_idColumn = columnID;
  m_idPairedColumn = pairedColumnID;
  m_fPairedHeightM = CDataFrameQuery(&frame).GetColumnHeightInMetres(pairedColumnID);
  TakeLabelAndColor(frame.FindColumnByID(columnID), m_sColumnLabel, m_iColumnColor);
  TakeLabelAndColor(frame.FindColumnByID(pairedColumnID), m_sPairedColumnLabel, m_iPairedColumnColor);
}

CVizadivaSettingsInflowAngle::CVizadivaSettingsInflowAngle(const CDataFrame& frame)
    : m_iSectors(static_cast<std::int64_t>(GetDefaultDirectionSectors())), m_FilterCriteria(frame) {}

CVizadivaSettingsInflowAngle::~CVizadivaSettingsInflowAngle() = default;

}  // namespace aeolyx_engine_lib
