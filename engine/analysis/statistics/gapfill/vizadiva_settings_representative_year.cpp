/*
 * Starts the settings from a frame's own filter and compares two of them by value; the column list
 * is compared in order, so the same columns in another order count as different settings.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"

namespace aeolyx_engine_lib {

CVizadivaSettingsRepresentativeYear::CVizadivaSettingsRepresentativeYear(const CDataFrame& frame)
    : m_FilterCriteria(frame) {}

CVizadivaSettingsRepresentativeYear::~CVizadivaSettingsRepresentativeYear() = default;

bool CVizadivaSettingsRepresentativeYear::operator==(const CVizadivaSettingsRepresentativeYear& other) const {
  return m_aidColumns == other.m_aidColumns && m_FilterCriteria == other.m_FilterCriteria &&
         m_iTimeStepMinutes == other.m_iTimeStepMinutes && m_iYears == other.m_iYears;
}

}  // namespace aeolyx_engine_lib
