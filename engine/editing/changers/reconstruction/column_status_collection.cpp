/*
 * Works out, for each column that takes part in a reconstruction, which time steps are valid,
 * which are shaded and which are gaps to fill. The constructor merges target and further columns
 * into one ordered list and computes the statuses in parallel. Later calls work from those stored
 * statuses: GetColumnStatus hands out one for reading or updating, ChooseAnchorColumn ranks
 * candidates by recovery, and GetColumnsWithGapsLeft reports what is still open.
 */
#include <algorithm>
#include <memory>

#include "engine/analysis/calculated/sensors/calculated_column_sensor_pair.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

// Anchors need at least this recovery within the period.
constexpr float kLeastAnchorRecoveryInPeriod = 20.0f;

// Recovery in percent: 3 valid steps of 20 give 15. An empty period or frame gives 0 instead of a
// division by zero.
float Recovery(std::int64_t steps, std::int64_t of) {
  return of == 0 ? 0.0f : static_cast<float>(steps) * 100.0f / static_cast<float>(of);
}

}  // namespace

// Frame and period are kept as pointers, so both must outlive the collection.
CWorkhorseReconstruction::CColumnStatusCollection::CColumnStatusCollection(
    const CDataFrame& frame, const std::vector<std::string>& targetIDs, const std::vector<std::string>& furtherIDs,
    bool replaceFlaggedData, const CSegmentChain& period, bool rangeStartsBeforeEnd)
    : m_pDataFrame(&frame),
      m_bReplaceFlaggedData(replaceFlaggedData),
      m_pPeriod(&period),
      m_bRangeStartsBeforeEnd(rangeStartsBeforeEnd) {
  // Targets come first, then the further columns not yet named: targets C, A, B with further D, A,
  // C give C, A, B, D.
  std::vector<std::string> ids = targetIDs;
  for (const std::string& id : furtherIDs) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
    }
  }
  // A target named twice counts once.
  std::vector<std::string> unique;
  for (const std::string& id : ids) {
    if (std::find(unique.begin(), unique.end(), id) == unique.end()) {
      unique.push_back(id);
    }
  }
  // Each column's status reads the frame alone: they are made on every
  // core, and kept in the order named.
  m_aStatus.resize(unique.size());
  // The vector already has its final size, so each piece writes its own element and needs no lock.
  // The lambda captures locals by reference and relies on the pieces being finished before the
  // constructor returns.
  task_manager::RunPieces(task_manager::g_ThreadPool, unique.size(), platform::GetUsableProcessorCount(),
                          [&](std::size_t i) {
                            const bool isTarget =
                                std::find(targetIDs.begin(), targetIDs.end(), unique[i]) != targetIDs.end();
                            m_aStatus[i] = MakeColumnStatus(unique[i], isTarget);
                            m_aStatus[i].m_bStillToFill = isTarget;
                          });
}

CWorkhorseReconstruction::CColumnStatusCollection::~CColumnStatusCollection() = default;

// Runs on several threads at once, so it must go on reading just the frame, the period and the
// replace setting, and writing nothing but its local status.
CWorkhorseReconstruction::SColumnStatus CWorkhorseReconstruction::CColumnStatusCollection::MakeColumnStatus(
    const std::string& columnID, bool isTarget) const {
  const CDataFrame& frame = *m_pDataFrame;
  SColumnStatus status;
  status.m_sColumnID = columnID;
  status.m_bIsTarget = isTarget;
  status.m_pValidData = std::make_unique<CSegmentChain>(GetFilteredSegmentChainDefault(frame, {columnID}));
  status.m_pValidDataInPeriod = std::make_unique<CSegmentChain>(*status.m_pValidData);
  status.m_pValidDataInPeriod->And(*m_pPeriod);

  CSegmentChain shaded(frame);
  const CDataColumn* column = frame.FindColumnByID(columnID);
  const std::string& shadingFlag = GetTowerShadingFlagID(frame);
  if (column != nullptr) {
    if (const CSegmentChain* flagged = column->GetFlaggedSegments().FindChain(shadingFlag); flagged != nullptr) {
      shaded = *flagged;
      // A shading flag on a step without a value doesn't count: with steps 5 and 7 flagged and 7
      // missing, just 5 is shaded.
      shaded.And(*column->GetCache().GetSegmentChain(CDataColumnCache::VALID));
    }
  }
  status.m_pValidOrShaded = std::make_unique<CSegmentChain>(*status.m_pValidData);
  status.m_pValidOrShaded->Or(shaded);
  CSegmentChain shadedInPeriod = shaded;
  shadedInPeriod.And(*m_pPeriod);
  status.m_bHasShadedDataInPeriod = !shadedInPeriod.IsEmpty();

  // Gaps start as the whole period and are cut down. For a period of steps 2 to 9 with 2 and 7
  // missing, 4 iced and 5 shaded, replacing flagged data leaves 2, 4 and 7, otherwise 2 and 7.
  // Without replacement, a column the frame lacks keeps the whole period as its gaps.
  status.m_pGaps = std::make_unique<CSegmentChain>(*m_pPeriod);
  if (m_bReplaceFlaggedData) {
    status.m_pGaps->Not(*status.m_pValidOrShaded);
  } else if (column != nullptr) {
    status.m_pGaps->And(*column->GetCache().GetSegmentChain(CDataColumnCache::MISSING));
  }
  return status;
}

// The pointer leads into the stored statuses, so a caller that clears m_bStillToFill or the gaps
// changes what GetColumnsWithGapsLeft returns next. Null for an ID that isn't in the collection.
CWorkhorseReconstruction::SColumnStatus* CWorkhorseReconstruction::CColumnStatusCollection::GetColumnStatus(
    const std::string& columnID) {
  const auto found = std::find_if(m_aStatus.begin(), m_aStatus.end(),
                                  [&](const SColumnStatus& status) { return status.m_sColumnID == columnID; });
  return found == m_aStatus.end() ? nullptr : &*found;
}

std::string CWorkhorseReconstruction::CColumnStatusCollection::ChooseAnchorColumn(
    const std::vector<std::string>& candidateIDs) {
  struct SRecovery {
    // Points into candidateIDs, which outlives this list; the chosen ID is returned as a copy.
    const std::string* m_pID;
    float m_fInPeriod;
    float m_fOverall;
  };
  std::vector<SRecovery> recoveries;
  for (const std::string& id : candidateIDs) {
    const SColumnStatus* status = GetColumnStatus(id);
    if (status == nullptr) {
      continue;
    }
    recoveries.push_back({&id,
                          Recovery(status->m_pValidDataInPeriod->GetNumberOfTimeSteps(),
                                   m_pPeriod->GetNumberOfTimeSteps()),
                          Recovery(status->m_pValidData->GetNumberOfTimeSteps(),
                                   m_pDataFrame->GetNumberOfTimeSteps())});
  }
  // No candidates, or none in the collection, gives an empty ID.
  if (recoveries.empty()) {
    return {};
  }
  const auto byPeriod = std::max_element(recoveries.begin(), recoveries.end(), [](const auto& a, const auto& b) {
    return a.m_fInPeriod < b.m_fInPeriod;  // the first of equal maxima
  });
  // If the best recovery in the period is below the limit, so are the others, and the whole frame
  // decides instead: 15 % against 10 % in the period, but 7.5 % against 55 % overall, picks the
  // second.
  if (byPeriod->m_fInPeriod >= kLeastAnchorRecoveryInPeriod) {
    return *byPeriod->m_pID;
  }
  return *std::max_element(recoveries.begin(), recoveries.end(), [](const auto& a, const auto& b) {
            return a.m_fOverall < b.m_fOverall;
          })->m_pID;
}

std::vector<std::string> CWorkhorseReconstruction::CColumnStatusCollection::GetColumnsWithGapsLeft() const {
  std::vector<std::string> ids;
  for (const SColumnStatus& status : m_aStatus) {
    // Further columns start with m_bStillToFill false, so their gaps aren't reported unless a
    // caller sets it.
    if (status.m_bStillToFill && !status.m_pGaps->IsEmpty()) {
      ids.push_back(status.m_sColumnID);
    }
  }
  return ids;
}

}  // namespace aeolyx_engine_lib
