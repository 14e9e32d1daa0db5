#pragma once
// What the extension method of a long-term adjustment produces: the
// extended dataset that continues the target over the requested period,
// its statistics and, per column type, the text of the fitted relation
// that filled it. Any change to what the synthesis depends on makes the
// outputs stale and drops the dataset; the next synthesis makes them anew.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataset;

class CMCPOutputs : public callbacks::CCallbackTransmitter {
 public:
  CMCPOutputs();
  CMCPOutputs(const CMCPOutputs&) = delete;
  CMCPOutputs& operator=(const CMCPOutputs&) = delete;
  ~CMCPOutputs() override;

  // Stale, and without the extended dataset.
  void Invalidate();

  bool m_bStatisticsOutOfDate = true;
  std::unique_ptr<CDataset> m_pExtendedDataset;
  CDataFrameStats m_statsExtended;
  std::map<std::int32_t, std::string> m_mapAlgorithmDescriptions;  // by column type
};

}  // namespace aeolyx_engine_lib
