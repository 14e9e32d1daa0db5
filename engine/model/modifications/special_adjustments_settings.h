#pragma once
// Sensor-specific corrections of chosen periods of mean horizontal wind
// speeds (modification kind 100010): the NRG #40 correction by the linked
// turbulence intensity, and the RM Young propeller-vane correction by the
// spread of the associated wind direction. The settings name the kind and
// one section (a column over one date range) per period to correct.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/time/date_range.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CModResultsBeforeAndAfter;

class CModSettingsSpecialAdjustments final : public IModSettings {
 public:
  enum EAdjustmentKind : std::int32_t {
    ADJUSTMENT_NRG40_TI = 0,     // "NRG #40 TI Adjustment"
    ADJUSTMENT_RM_YOUNG_SD = 1,  // "RM Young SD Adjustment"
  };

  // One column over one date range.
  class CColumnSection {
   public:
    CColumnSection() = default;
    CColumnSection(const std::string& columnID, const CDateRange& range);
    CColumnSection(const CColumnSection&) = default;
    CColumnSection& operator=(const CColumnSection&) = default;
    virtual ~CColumnSection();

    // Column ID, note (bytes), then the ranges as time spans.
    bool operator==(const CColumnSection& other) const;

    // The column's label in the frame (empty when it is not there), then
    // ", " and the range's text when the range is not the frame's whole
    // span.
    std::string GetDescription(const CDataFrame& frame) const;

    // Schema 10: the column ID, the note and the date range.
    void save(cereal::BinaryOutputArchive& ar) const;
    void load(cereal::BinaryInputArchive& ar);

    std::string m_idColumn;
    std::string m_sNote;  // kept and saved, never read
    CDateRange m_dateRange;
  };

  CModSettingsSpecialAdjustments();
  CModSettingsSpecialAdjustments(const CModSettingsSpecialAdjustments& other);
  CModSettingsSpecialAdjustments& operator=(const CModSettingsSpecialAdjustments& other);

  // Schema 10: the common part, the kind, the sections, the reserved flag
  // and text. Every item is read whatever the stored schema; the section
  // list takes the stored count.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  // The common part, the kind, the sections in order, the reserved members.
  bool IsEqualTo(const IModSettings& other) const override;

  // "NRG #40 TI Adjustment", "RM Young SD Adjustment"; empty for another code.
  static std::string GetAdjustmentKindName(std::int32_t kind);

  // Applies the adjustment to the frame of the settings' dataset: each
  // section's mean speed column over the steps of the section's range at
  // which the speed and its partner (turbulence intensity, or the standard
  // deviation of the associated direction) both hold valid data that the
  // frame's flags admit; a speed is read with its partner at the same step.
  // (Defined by the editing layer, which runs the change through a frame
  // changer, as is Apply.)
  // Sections without a suitable column or partner are skipped. Whether a
  // value changed; another dataset ID or an unknown kind changes nothing.
  // The receiver sees a progress task "PerformSpecialAdjustmentsNRG40" or
  // "PerformSpecialAdjustmentsRMYoung" with one step per section.
  bool ApplyToDataFrame(CDataFrame& frame, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {}) const;
  // The same, with the statistics of the sections' columns before and
  // after recorded in the results (emptied when nothing changed).
  bool Apply(CDataFrame& frame, CModResultsBeforeAndAfter& results,
             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {}) const;
  // "Performing NRG40 TI adjustment...", "Performing RM Young adjustment...";
  // empty for another kind.
  std::string GetStatusText() const;

  std::int32_t m_iAdjustmentKind = ADJUSTMENT_NRG40_TI;
  std::vector<CColumnSection> m_aSections;
  bool m_bReserved = false;
  std::string m_sReserved;
};

// The NRG #40 speed corrected by the turbulence intensity at the same step.
float AdjustSpeedForTurbulenceIntensity(float speed, float turbulenceIntensity);
// The RM Young speed corrected by the direction's standard deviation in
// degrees, limited to 0..30.
float AdjustSpeedForDirectionSpread(float speed, float directionSD);

}  // namespace aeolyx_engine_lib
