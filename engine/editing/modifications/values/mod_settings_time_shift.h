#pragma once
// Moving data in time (modification kind 100012): the whole dataset to a
// new start, every value keeping its index, or the values of chosen columns
// inside a date range by whole time steps. The settings are also written
// to and read from XML and JSON settings files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_class.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/settings/modification_enums.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CModSettingsTimeShift final : public IModSettings, public cereal::IAeolyxXMLclass {
 public:
  CModSettingsTimeShift();
  CModSettingsTimeShift(const CModSettingsTimeShift&) = default;
  CModSettingsTimeShift& operator=(const CModSettingsTimeShift&) = default;
  ~CModSettingsTimeShift() override;

  // Schema 10: the common part, the column IDs, the new start date, the
  // type (i32), the steps (i64), the date range and the stored switch (u8).
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // "time_shift_settings".
  const char* GetElementName() const override;
  // "dataset_id", "time_shift_type" by name, then "new_start_date" for a
  // whole-dataset shift, or "column_IDs", "time_steps_to_shift" and
  // "date_range" for a segment. Reading reads nothing without
  // "time_shift_type"; an unknown type name throws
  // callbacks::general_exception "ERROR_SETTINGS_UNKNOWN_NAME" before
  // anything changes. A whole-dataset shift without "new_start_date" gets
  // an unset date and no steps.
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  ETimeShiftType m_eTimeShiftType = ETimeShiftType::SHIFT_ENTIRE_DATASET;
  SDateTime m_newStartDate;                // SHIFT_ENTIRE_DATASET
  std::vector<std::string> m_asColumnIDs;  // SHIFT_SPECIFIC_SEGMENT
  std::int64_t m_iTimeStepsToShift = 0;    // positive moves values later
  CDateRange m_dateRange;                  // SHIFT_SPECIFIC_SEGMENT
  // Stored in the binary record only and read by nothing; kept so that a
  // record is written back as it was read.
  bool m_bStoredSwitch = true;
};

}  // namespace aeolyx_engine_lib
