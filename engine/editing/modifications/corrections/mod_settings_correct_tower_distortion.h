#pragma once
// Removing what the mast does to anemometer readings (modification kind
// 100011): both anemometers of each chosen pair mounted 180 degrees apart
// corrected by the sine of the direction fitted after Annex S, or one
// shaded anemometer scaled inside its wedge of directions by its ratio to
// a control; optionally within a period and flagging the corrected steps.
// Kept in revisions and written to and read from XML settings files.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/editing/modifications/corrections/annex_s_settings.h"
#include "engine/editing/modifications/corrections/dewi_settings.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CModResultsBeforeAndAfter;

class CModSettingsCorrectTowerDistortion final : public IModSettings, public cereal::IAeolyxXMLclass {
 public:
  enum EAction : std::int32_t {
    CORRECT_DISTORTION_IEC_ANNEX_S = 0,
    CORRECT_SHADING_BY_COMPARISON_TO_CONTROL = 1,
  };

  CModSettingsCorrectTowerDistortion();
  CModSettingsCorrectTowerDistortion(const CModSettingsCorrectTowerDistortion&) = default;
  CModSettingsCorrectTowerDistortion& operator=(const CModSettingsCorrectTowerDistortion&) = default;
  ~CModSettingsCorrectTowerDistortion() override;

  // Schema 11: the common part, the action (i32), the period, the flag
  // switch and ID, the Annex S block and the control-comparison block.
  // Schema-10 records hold the Annex S pairs and switch (no schema) before
  // the flag members and no control-comparison block; older ones neither.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // "correct_tower_distortion_settings".
  const char* GetElementName() const override;
  // "dataset_id", "action" by name (an action without a name is written as
  // the first), "settings" (the action's object), "date_range" when set,
  // "apply_flag" (the flag ID) when on. Reading needs "action"; an unknown
  // name throws callbacks::general_exception "ERROR_SETTINGS_UNKNOWN_NAME"
  // before anything changes. With "settings" the period and the flag are
  // read (absent: unset and off); without it, Annex S loses its pairs and
  // the control comparison returns to its defaults.
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  // Takes the pairs and the switch, the pairs' calculations reset; false,
  // changing nothing, when both are already equal.
  bool SetAnnexSSettings(const CAnnexSSettings& settings);

  // Corrects the frame's columns by the action (tower_distortion_apply.cpp),
  // recording the statistics of every column before and, when anything was
  // corrected, after; whether anything was.
  bool ApplyToDataFrame(CDataFrame& frame, CModResultsBeforeAndAfter& results) const;

  std::int32_t m_iAction = CORRECT_DISTORTION_IEC_ANNEX_S;
  COptionalDateRange m_dateRange;
  bool m_bApplyFlag = false;
  std::string m_idFlag;
  CAnnexSSettings m_AnnexS;
  CDEWISettings m_DEWI;
};

}  // namespace aeolyx_engine_lib
