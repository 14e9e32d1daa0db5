// A settings file's record of a column applied to the column entry of a file
// section: the part of SColumnMetaDataForXML that needs the import.
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
// Only what the record carries is touched. The result tells whether a compared field really
// differed, so applying the same record again returns false.
bool SColumnMetaDataForXML::ApplyToColumnEntry(SColumnDataAndMetaData& entry) const {
  bool changed = false;
  const auto set = [&changed](auto& field, const auto& value) {
    if (!(field == value)) {
      field = value;
      changed = true;
    }
  };
  if (m_osColumnId) {
    set(entry.m_sColumnID, *m_osColumnId);
  }
  if (m_oiType) {
    set(entry.m_nMeasurementType, *m_oiType);
  }
  // A subtype other than the mean is passed over and leaves the entry's own in place.
  if (m_oiSubtype && *m_oiSubtype == ToCode(EMeasurementSubtype::MEAN)) {
    set(entry.m_nStatisticSubtype, ToCode(EMeasurementSubtype::MEAN));
  }
  // Code 0 keeps the text as the record spells it; any other code takes its text from the domain
  // preferences.
  if (m_oUnits) {
    set(entry.m_sUnits,
        m_oUnits->m_iCode != 0 ? GetDomainPreferences().GetUnitsText(m_oUnits->m_iCode) : m_oUnits->m_sText);
    set(entry.m_nUnits, m_oUnits->m_iCode);
  }
  if (m_ofHeight) {
    set(entry.m_fHeight, *m_ofHeight);
    set(entry.m_nHeightUnit, ToCode(EUnit::METRES));
  }
  if (m_oCalibration) {
    set(entry.m_calibrationSequence, *m_oCalibration);
    // Discards a single calibration left on the entry, so a scale of 3.0 falls back to the default
    // 1.0.
    entry.m_calibrationEvent = CCalibrationEvent();
  }
  return changed;
}

}  // namespace aeolyx_engine_lib
