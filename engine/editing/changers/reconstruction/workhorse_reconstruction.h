#pragma once
// Gap filling ("reconstruction") of target columns from other data: the
// bookkeeping of one run over a data frame and the filling mechanisms,
// each of which writes the values it finds into the column to fill and
// takes the steps it filled out of that column's gaps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CWorkhorseReconstruction : public callbacks::CCallbackTransmitter {
 public:
  // What one column of a run has and lacks; the chains lie on the frame's
  // time context.
  struct SColumnStatus {
    std::string m_sColumnID;
    bool m_bIsTarget = false;
    bool m_bStillToFill = false;  // the driver has yet to handle it
    // Passing the frame's default filter.
    std::unique_ptr<CSegmentChain> m_pValidData;
    std::unique_ptr<CSegmentChain> m_pValidDataInPeriod;
    // Valid, or tower-shaded and holding a value.
    std::unique_ptr<CSegmentChain> m_pValidOrShaded;
    // The steps of the period still to fill; only ever shrinks.
    std::unique_ptr<CSegmentChain> m_pGaps;
    bool m_bHasShadedDataInPeriod = false;
  };

  // The columns of one run over one frame, targets first, each once.
  class CColumnStatusCollection {
   public:
    // With `replaceFlaggedData` every step of the period without valid
    // data is a gap (tower-shaded steps holding a value excepted);
    // without it only missing values are. The frame and the period must
    // outlive the collection.
    CColumnStatusCollection(const CDataFrame& frame, const std::vector<std::string>& targetIDs,
                            const std::vector<std::string>& furtherIDs, bool replaceFlaggedData,
                            const CSegmentChain& period, bool rangeStartsBeforeEnd);
    virtual ~CColumnStatusCollection();

    // Null for an ID not in the collection.
    SColumnStatus* GetColumnStatus(const std::string& columnID);
    // The candidate with the highest recovery within the period (the first
    // among equals); below 20 % there, the highest over the whole frame
    // instead. Empty for no candidates.
    std::string ChooseAnchorColumn(const std::vector<std::string>& candidateIDs);
    // The targets still to fill that have gaps, in collection order.
    std::vector<std::string> GetColumnsWithGapsLeft() const;

    const std::vector<SColumnStatus>& GetStatuses() const { return m_aStatus; }
    bool RangeStartsBeforeEnd() const { return m_bRangeStartsBeforeEnd; }

   private:
    SColumnStatus MakeColumnStatus(const std::string& columnID, bool isTarget) const;

    const CDataFrame* m_pDataFrame;
    bool m_bReplaceFlaggedData;
    const CSegmentChain* m_pPeriod;
    bool m_bRangeStartsBeforeEnd;
    std::vector<SColumnStatus> m_aStatus;
  };
};

}  // namespace aeolyx_engine_lib
