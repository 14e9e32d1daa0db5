#pragma once
// The outcome of one MCP algorithm on one scenario of a performance test:
// its predictions over the test period with their errors, the power a
// turbine makes at the predicted speeds, and the error statistics of both.

#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_error_statistics.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CTurbineProperties;

// The air density at which the performance test reads the power curve.
inline constexpr float kTestAirDensity = 1.225f;  // kg/m3

class CMCPAlgorithmTestResults : public callbacks::CCallbackTransmitter {
 public:
  static constexpr char kSpeedPredicted[] = "SpeedPredicted";
  static constexpr char kSpeedError[] = "SpeedError";
  static constexpr char kPowerPredicted[] = "PowerPredicted";
  static constexpr char kPowerError[] = "PowerError";

  CMCPAlgorithmTestResults();
  ~CMCPAlgorithmTestResults() override;

  // The statistics, the column IDs and the completed mark; the
  // abbreviation and the predictions stay.
  void Reset();

  // The predictions frame on the target's grid, named "Predictions", with
  // the four columns all missing: predicted speed and its error in the
  // target's speed units at the target speed's height, predicted power and
  // its error in kW.
  void PreparePredictions(const CDataFrame& target, const std::string& targetSpeedID);
  // Predicted minus measured where both are there; false without the
  // columns.
  bool CalculateSpeedErrors(const CDataFrame& target, const std::string& targetSpeedID);
  // The turbine's power at each predicted speed (in m/s, 1.225 kg/m3), and
  // its difference from the measured power where that is there.
  void CalculatePowerPredictions(const CDataColumn& measuredPower, const CTurbineProperties& turbine);
  // The whole-period statistics and distributions (predicted and measured
  // from 0 to the upper edge); false without the columns.
  bool CalculateSpeedStatistics(const CDataFrame& target, const std::string& targetSpeedID, float upperSpeedEdge);
  bool CalculatePowerStatistics(const CDataColumn& measuredPower, float upperPowerEdge);
  // The same divided: by month of year (12) and hour of day (24, only on a
  // grid aligned with whole hours of the zone), on the whole-period edges;
  // false without the columns.
  bool CalculateSpeedStatisticsByMonth(const CDataFrame& target, const std::string& targetSpeedID,
                                       const SDateTime& zone);
  bool CalculatePowerStatisticsByMonth(const CDataColumn& measuredPower, const SDateTime& zone);
  bool CalculateSpeedStatisticsByHourOfDay(const CDataFrame& target, const std::string& targetSpeedID,
                                           const SDateTime& zone);
  bool CalculatePowerStatisticsByHourOfDay(const CDataColumn& measuredPower, const SDateTime& zone);
  // By twelve sectors of the reference direction over the predictions'
  // period; false without a reference direction mean.
  bool CalculateSpeedStatisticsByDirectionSector(const CDataFrame& target, const std::string& targetSpeedID,
                                                 const CDataFrame& reference, const std::string& directionID);
  bool CalculatePowerStatisticsByDirectionSector(const CDataColumn& measuredPower, const CDataFrame& reference,
                                                 const std::string& directionID);
  // The same on sectors made beforehand by MakeSectorChains over the
  // predictions' range (a test makes them once for all its scenarios);
  // false without sectors.
  bool CalculateSpeedStatisticsByDirectionSector(const CDataFrame& target, const std::string& targetSpeedID,
                                                 const std::vector<CSegmentChain>& sectors);
  bool CalculatePowerStatisticsByDirectionSector(const CDataColumn& measuredPower,
                                                 const std::vector<CSegmentChain>& sectors);

  // The steps of each of twelve sectors of the reference direction mean
  // inside the range; none without a direction mean of that ID.
  static std::vector<CSegmentChain> MakeSectorChains(const CDataFrame& reference, const std::string& directionID,
                                                     const CDateRange& range,
                                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

  std::string m_sAbbreviation;
  CDataFrame m_predictions;
  std::string m_idSpeedPredicted;
  std::string m_idSpeedError;
  std::string m_idPowerPredicted;
  std::string m_idPowerError;
  CMCPAlgorithmTestResultsStatistics m_statistics;
  bool m_bCompleted = false;
  // The key of why no relation of the method was made from the scenario's
  // training pairs (fewer than its least): the scenario gives no figure.
  std::string m_sRefusalKey;

 private:
  CSegmentChain GetValidSteps(const std::string& columnID) const;
  std::vector<CSegmentChain> GetMonthChains(const SDateTime& zone) const;
  std::vector<CSegmentChain> GetHourChains(const SDateTime& zone) const;
  // One element per chain over its steps with an error: measured values
  // of the column, predicted and error values of the predictions.
  void CalculateDivided(std::int32_t key, const std::vector<CSegmentChain>& chains, const CDataColumn& measured,
                        const std::string& predictedID, const std::string& errorID, const std::vector<float>& edges);
};

}  // namespace aeolyx_engine_lib
