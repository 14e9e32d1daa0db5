#pragma once
// The time shift that best aligns each of several datasets with a
// reference dataset: the primary speed, direction and temperature columns
// of each are correlated with the reference's at a range of lags, and the
// shift is the lag of the highest r^2 when it gains enough over no shift.
// The optimal-time-offset dialog runs it and shows its results.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/statistics/r_squared.h"

namespace aeolyx_engine_lib {

class CVizadivaCrossCorrelationVersusLag;
class CWorkbook;

struct SOptimalTimeOffsetEntry {
  std::string m_sDatasetID;
  std::string m_sNickname;  // of the current frame; empty until found
  std::int32_t m_iColor = 0;
  // Null when either dataset lacks the primary column of the type.
  std::shared_ptr<CVizadivaCrossCorrelationVersusLag> m_pSpeed;
  std::shared_ptr<CVizadivaCrossCorrelationVersusLag> m_pDirection;
  std::shared_ptr<CVizadivaCrossCorrelationVersusLag> m_pTemperature;
};

class CVizadivaOptimalTimeOffsets : public callbacks::CCallbackTransmitter {
 public:
  // Gain in percent of the best r^2 over the one at lag 0 that a shift
  // needs to be recommended.
  static constexpr float kLeastIncreasePercent = 0.1f;

  ~CVizadivaOptimalTimeOffsets() override;

  // One entry per listed dataset but the reference, in list order.
  void Generate(const CWorkbook& workbook, const std::string& referenceID, const std::vector<std::string>& datasetIDs);

  // Entry index into m_aDatasets; type 3 speed, 5 direction, 6
  // temperature. An index or type outside them, or no result, gives 0.
  // The recommended shift: the best lag of the first kind of result the
  // entry has (speed, direction, temperature), 0 unless it gains enough.
  std::int64_t GetOptimalOffset(std::size_t index) const;
  float GetOptimalOffsetMinutes(std::size_t index) const;
  float GetOptimalOffsetHours(std::size_t index) const;
  std::int64_t GetBestLag(std::size_t index, std::int32_t type) const;
  float GetRSquaredAtZeroLag(std::size_t index, std::int32_t type) const;
  // The same with the pairs it came from; of no pair without a result.
  CRSquared GetZeroLagRSquared(std::size_t index, std::int32_t type) const;
  float GetMaxRSquared(std::size_t index, std::int32_t type) const;
  float GetRSquaredIncrease(std::size_t index, std::int32_t type) const;

  SOptimalTimeOffsetEntry m_Reference;  // its results stay null
  std::vector<SOptimalTimeOffsetEntry> m_aDatasets;

 private:
  const CVizadivaCrossCorrelationVersusLag* GetResults(std::size_t index, std::int32_t type) const;
};

}  // namespace aeolyx_engine_lib
