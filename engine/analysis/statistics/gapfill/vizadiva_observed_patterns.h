#pragma once
// The vertical patterns observed in a data frame for each day of the year
// and hour of the day, with which gap filling carries a value measured at
// one height to another height of the same frame: the shear of the mean
// speed (power law or log law) and of its standard deviation (power law),
// the veer of the direction and the gradient of the temperature. Each
// day-of-year by hour table is built on first use from the columns that
// the gap-filling settings name as pattern references, and kept until the
// unit ends; the unit does not notice later changes to the frame.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace callbacks {
class CTextReport;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CModSettingsReconstruction;
class CVizadivaTemperatureProfileByHourByDayOfYear;
class CVizadivaWindShearProfileByHourByDayOfYear;
class CVizadivaWindVeerProfileByHourByDayOfYear;

class CVizadivaObservedPatterns : public callbacks::CCallbackTransmitter {
 public:
  // Neither the frame nor the settings are owned; they outlive the unit. A
  // nonzero `powerLaw` moves mean speeds with the power law, else with the
  // log law.
  CVizadivaObservedPatterns(const CDataFrame& frame, const CModSettingsReconstruction& settings,
                            std::int32_t powerLaw);
  ~CVizadivaObservedPatterns() override;

  // The value of the kind (mean speed, speed standard deviation, mean
  // direction, mean temperature) moved from the source height to the
  // destination (metres) with the pattern of the day (1 to 365) and hour
  // (0 to 23). False when there is none: another kind, a day or hour
  // outside the table, a cell without a valid fit; the out value is then 0
  // (-999999 for temperatures).
  bool GetValueAtHeight(const STypeSubtypeKey& kind, float value, float sourceHeight, float destinationHeight,
                        float displacementHeight, std::int32_t dayOfYear, std::int32_t hour, float& out);
  bool GetSpeedAtHeight(float value, float sourceHeight, float destinationHeight, float displacementHeight,
                        std::int32_t dayOfYear, std::int32_t hour, float& out);

  // Builds the table GetValueAtHeight uses for the kind when it is
  // missing, so that calls after it only read the unit and may run on
  // several threads at once.
  void BuildTableOfKind(const STypeSubtypeKey& kind);

  // Each builds its table anew; the result of its generation.
  bool BuildSpeedShearTable();
  bool BuildSpeedSDShearTable();
  bool BuildVeerTable();
  bool BuildTemperatureGradientTable();

  // The shear table of mean speeds (subtype 1: exponents with the power
  // law, else roughness lengths) or of their standard deviations (subtype
  // 2: exponents) into the report, built first when missing.
  void WriteShearTable(callbacks::CTextReport& report, std::int32_t subtype);

 private:
  std::string MakeAnalyzingText(const std::string& topic) const;
  bool BuildShearTable(std::int32_t subtype, std::unique_ptr<CVizadivaWindShearProfileByHourByDayOfYear>& table);

  std::unique_ptr<CVizadivaWindShearProfileByHourByDayOfYear> m_pSpeedShear;
  std::unique_ptr<CVizadivaWindShearProfileByHourByDayOfYear> m_pSpeedSDShear;
  std::unique_ptr<CVizadivaTemperatureProfileByHourByDayOfYear> m_pTemperatureGradient;
  std::unique_ptr<CVizadivaWindVeerProfileByHourByDayOfYear> m_pVeer;
  const CDataFrame* m_pDataFrame;
  const CModSettingsReconstruction* m_pSettings;
  std::int32_t m_bPowerLaw;
};

}  // namespace aeolyx_engine_lib
