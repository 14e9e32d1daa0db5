/*
 * Builds a long-term adjustment's derived figures on request and caches them in a fixed tree of
 * side, frame and period. A request picks its node by index, and the node looks for a held result
 * under its own mutex and builds one if it is missing or no longer fits. The summary of a period
 * reaches back into the tree for its chains, so a period's lock may be held while a frame's or the
 * tree's lock is taken. Copies and resets therefore never hold a frame's or the tree's lock while
 * they take a period's. The references and pointers handed out point into the cache and end with
 * the reset or rebuild that replaces the result.
 */
#include "engine/editing/modifications/longterm/fascinating_data.h"

#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Index into m_apConcurrent. Any type other than direction and temperature lands in slot 0, which
// must agree with MakeConcurrentData, where the same types are computed as speed.
std::size_t ConcurrentSlot(std::int32_t type) {
  return type == ToCode(EMeasurementType::WD) ? 1 : type == ToCode(EMeasurementType::TMP) ? 2 : 0;
}

// Deep copy of a held result. Null stays null, so a figure not yet computed in the source is
// computed by the copy on its own first request.
template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& held) {
  return held != nullptr ? std::make_unique<T>(*held) : nullptr;
}

// Copies element by element because an array of unique_ptr cannot be assigned from a const one.
template <class T, std::size_t N>
void CopyEach(std::array<std::unique_ptr<T>, N>& copies, const std::array<std::unique_ptr<T>, N>& held) {
  for (std::size_t i = 0; i < N; ++i) {
    copies[i] = CopyOf(held[i]);
  }
}

// The step in whole minutes, half a minute rounding up.
std::int64_t WholeMinutes(std::int64_t microseconds) {
  // Adding half a minute before the integer division does the rounding: 90 s gives (90,000,000 +
  // 30,000,000) / 60,000,000 = 2, while 89 s gives 119,000,000 / 60,000,000 = 1.
  return (microseconds + kMicrosecondsPerMinute / 2) / kMicrosecondsPerMinute;
}

}  // namespace

// The selection fields are const and can be read without the lock. The mutex is not copied: the
// new object starts with an unlocked one of its own.
CFascinatingData::CFascinatingData(const CFascinatingData& other)
    : m_bRestricted(other.m_bRestricted),
      m_iSide(other.m_iSide),
      m_iFrame(other.m_iFrame),
      m_iPeriod(other.m_iPeriod),
      m_iType(other.m_iType) {
  // Another thread may be filling the source, so the three pointers are read only under its lock.
  const std::lock_guard lock(other.m_mutex);
  m_pFrequency = CopyOf(other.m_pFrequency);
  m_pDiurnalProfile = CopyOf(other.m_pDiurnalProfile);
  m_pMonthlyProfile = CopyOf(other.m_pMonthlyProfile);
}

CFascinatingData::~CFascinatingData() = default;

// The caller's function runs only when nothing is held; later calls ignore it and get the first
// result. It runs with m_mutex locked, and std::mutex is not recursive, so it must not ask this
// same object for any figure.
CVizadivaFrequencyByBin& CFascinatingData::GetFrequencyByBin(
    const std::function<void(CVizadivaFrequencyByBin&)>& fill) {
  const std::lock_guard lock(m_mutex);
  if (m_pFrequency == nullptr) {
    // Filled in a local first: if the function throws, the member stays null and the next request
    // starts again.
    auto frequency = std::make_unique<CVizadivaFrequencyByBin>();
    fill(*frequency);
    m_pFrequency = std::move(frequency);
  }
  return *m_pFrequency;
}

// Works like GetFrequencyByBin and shares its mutex, so a function filling the one figure must not
// request the other from the same object.
CVizadivaSingleMonthlyProfile& CFascinatingData::GetMonthlyProfile(
    const std::function<void(CVizadivaSingleMonthlyProfile&)>& fill) {
  const std::lock_guard lock(m_mutex);
  if (m_pMonthlyProfile == nullptr) {
    auto profile = std::make_unique<CVizadivaSingleMonthlyProfile>();
    fill(*profile);
    m_pMonthlyProfile = std::move(profile);
  }
  return *m_pMonthlyProfile;
}

CVizadivaDiurnalProfile& CFascinatingData::GetDiurnalProfile(const CLongTermAdjustment& adjustment) {
  const std::lock_guard lock(m_mutex);
  if (m_pDiurnalProfile == nullptr) {
    auto profile = std::make_unique<CVizadivaDiurnalProfile>();
    // Anything but speed gets degrees Celsius. That suffices because CFascinatingDataByType
    // creates these objects for speed and temperature only.
    const bool speed = m_iType == ToCode(EMeasurementType::HWS);
    profile->m_iUnits = ToCode(speed ? EUnit::METRES_PER_SECOND : EUnit::DEGREES_CELSIUS);
    // The adjustment does the calculation for this object's own selection while m_mutex is held,
    // so the calculation must not come back to this object for a figure.
    adjustment.CalculateDiurnalProfile(m_iSide, m_iFrame, m_iPeriod, m_iType, *profile, m_bRestricted);
    m_pDiurnalProfile = std::move(profile);
  }
  return *m_pDiurnalProfile;
}

// Waits for a fill in progress, then frees the results. References obtained earlier from the
// getters dangle afterwards, so callers must have finished with them.
void CFascinatingData::Reset() {
  const std::lock_guard lock(m_mutex);
  m_pFrequency.reset();
  m_pDiurnalProfile.reset();
  m_pMonthlyProfile.reset();
}

// Both column holders get the same selection as the period and differ only in type. Direction has
// no column holder; its figure is the frequency by sector held here.
CFascinatingDataByType::CFascinatingDataByType(bool restricted, std::int32_t side, std::int32_t frame,
                                               std::int32_t period)
    : m_bRestricted(restricted),
      m_iSide(side),
      m_iFrame(frame),
      m_iPeriod(period),
      m_speed(restricted, side, frame, period, ToCode(EMeasurementType::HWS)),
      m_temperature(restricted, side, frame, period, ToCode(EMeasurementType::TMP)) {}

// The column holders are copied in the initializer list, each under its own source lock, before
// the lock of the period itself is taken for the remaining results.
CFascinatingDataByType::CFascinatingDataByType(const CFascinatingDataByType& other)
    : m_bRestricted(other.m_bRestricted),
      m_iSide(other.m_iSide),
      m_iFrame(other.m_iFrame),
      m_iPeriod(other.m_iPeriod),
      m_speed(other.m_speed),
      m_temperature(other.m_temperature) {
  const std::lock_guard lock(other.m_mutex);
  m_pFrequencyBySector = CopyOf(other.m_pFrequencyBySector);
  m_pStatisticsBySector = CopyOf(other.m_pStatisticsBySector);
  m_pDataFrameStats = CopyOf(other.m_pDataFrameStats);
}

CFascinatingDataByType::~CFascinatingDataByType() = default;

// Takes the column holders' locks while holding the period's. Code working under a column holder's
// lock must not wait for this period in turn.
void CFascinatingDataByType::Reset() {
  const std::lock_guard lock(m_mutex);
  m_speed.Reset();
  m_temperature.Reset();
  m_pDataFrameStats.reset();
  m_pFrequencyBySector.reset();
  m_pStatisticsBySector.reset();
}

// Without the frame, a default summary is stored and returned, and it stays until Reset even if
// the frame appears later.
const CDataFrameStats& CFascinatingDataByType::GetDataFrameStats(const CLongTermAdjustment& adjustment) {
  const std::lock_guard lock(m_mutex);
  if (m_pDataFrameStats != nullptr) {
    return *m_pDataFrameStats;
  }
  auto stats = std::make_unique<CDataFrameStats>();
  if (const CDataFrame* frame = adjustment.GetDataFrame(m_iSide, m_iFrame)) {
    CFascinatingDataAS& tree = adjustment.GetFigures(m_bRestricted);
    // A missing column yields an empty ID, so the summary still receives all three quantities.
    const auto id = [&](std::int32_t type) {
      const CDataColumn* column = adjustment.GetColumn(m_iSide, m_iFrame, type);
      return column != nullptr ? column->GetID() : std::string();
    };
    const std::string speed = id(ToCode(EMeasurementType::HWS));
    const std::string direction = id(ToCode(EMeasurementType::WD));
    const std::string temperature = id(ToCode(EMeasurementType::TMP));
    // Dereferencing is allowed because the frame was found above: the tree returns null only when
    // the frame is missing, and otherwise at least an empty chain. The reference points to the
    // chain held by the tree, which takes the frame's or the tree's lock while this period's lock
    // is held.
    const auto chain = [&](std::int32_t type) -> const CSegmentChain& {
      return *tree.GetChain(adjustment, m_iSide, m_iFrame, m_iPeriod, type);
    };
    stats->Calculate(*frame, {speed, chain(ToCode(EMeasurementType::HWS))}, {direction, chain(ToCode(EMeasurementType::WD))},
                     {temperature, chain(ToCode(EMeasurementType::TMP))}, adjustment.GetReceiver());
  }
  m_pDataFrameStats = std::move(stats);
  return *m_pDataFrameStats;
}

// The sector count acts as the cache key. With 12 sectors held, a request for 16 replaces the
// object, and references to the 12-sector result end there.
const CVizadivaFrequencyBySector& CFascinatingDataByType::GetFrequencyBySector(const CLongTermAdjustment& adjustment,
                                                                             std::size_t sectors) {
  const std::lock_guard lock(m_mutex);
  if (m_pFrequencyBySector != nullptr && m_pFrequencyBySector->GetSectors().size() == sectors) {
    return *m_pFrequencyBySector;
  }
  auto frequency = std::make_unique<CVizadivaFrequencyBySector>();
  const std::int32_t direction = ToCode(EMeasurementType::WD);
  const CDataFrame* frame = adjustment.GetDataFrame(m_iSide, m_iFrame);
  const CDataColumn* column = adjustment.GetColumn(m_iSide, m_iFrame, direction);
  // The direction must exist on the comparison frame as well, even when this period belongs to the
  // side's own frame. If a part is missing, the frequency is stored without being calculated.
  if (frame != nullptr && column != nullptr &&
      adjustment.GetColumn(m_iSide, CLongTermAdjustment::COMPARISON_FRAME, direction) != nullptr) {
    // This chain is a local object obtained from the adjustment, and the filter built from it
    // limits the count to the steps in the chain.
    const CSegmentChain chain = adjustment.GetSegmentChain(m_iSide, m_iFrame, m_iPeriod, direction, m_bRestricted);
    frequency->Calculate(*frame, column->GetID(), CFilterCriteria(chain), sectors);
  }
  m_pFrequencyBySector = std::move(frequency);
  return *m_pFrequencyBySector;
}

// The function is not told the sector count, so it must itself fill m_aSectors with exactly that
// many entries. If it fills 12 for a request of 16, the size check fails again and every such
// request refills.
const CVizadivaStatisticsBySector& CFascinatingDataByType::GetStatisticsBySector(
    std::size_t sectors, const std::function<void(CVizadivaStatisticsBySector&)>& fill) {
  const std::lock_guard lock(m_mutex);
  if (m_pStatisticsBySector == nullptr || m_pStatisticsBySector->m_aSectors.size() != sectors) {
    auto statistics = std::make_unique<CVizadivaStatisticsBySector>();
    fill(*statistics);
    m_pStatisticsBySector = std::move(statistics);
  }
  return *m_pStatisticsBySector;
}

// The position in m_periods must equal the period number passed to the element, since GetByType
// selects by position while the element computes by its stored number.
CFascinatingDataCO::CFascinatingDataCO(bool restricted, std::int32_t side, std::int32_t frame)
    : m_bRestricted(restricted),
      m_iSide(side),
      m_iFrame(frame),
      m_periods{CFascinatingDataByType(restricted, side, frame, 0), CFascinatingDataByType(restricted, side, frame, 1)} {}

// The periods are copied, each under its own lock, before the frame's lock is taken. Copying them
// under it would reverse the order used by GetDataFrameStats and could deadlock.
CFascinatingDataCO::CFascinatingDataCO(const CFascinatingDataCO& other)
    : m_bRestricted(other.m_bRestricted), m_iSide(other.m_iSide), m_iFrame(other.m_iFrame), m_periods(other.m_periods) {
  const std::lock_guard lock(other.m_mutex);
  CopyEach(m_apChains, other.m_apChains);
}

CFascinatingDataCO::~CFascinatingDataCO() = default;

// A held chain is found by slot alone and the type is not compared, so each slot must always be
// requested with the same type. A missing frame returns null and stores nothing, so the next
// request looks again.
const CSegmentChain* CFascinatingDataCO::GetChain(const CLongTermAdjustment& adjustment, std::size_t slot,
                                                  std::int32_t type) {
  const std::lock_guard lock(m_mutex);
  if (m_apChains[slot] != nullptr) {
    return m_apChains[slot].get();
  }
  const CDataFrame* frame = adjustment.GetDataFrame(m_iSide, m_iFrame);
  if (frame == nullptr) {
    return nullptr;
  }
  // Starts as an empty chain on the frame's time grid, and stays so if the column is missing. Type
  // 0 skips the column lookup, which is how the placeholder is made.
  auto chain = std::make_unique<CSegmentChain>(static_cast<const ITimeContext&>(*frame));
  const CDataColumn* column = type != 0 ? adjustment.GetColumn(m_iSide, m_iFrame, type) : nullptr;
  if (column != nullptr) {
    // The filter is a local copy, so narrowing it to the comparison range leaves the adjustment's
    // criteria unchanged. In the restricted tree an unset range means no narrowing.
    CFilterCriteria filter = adjustment.GetFilterCriteria(*frame);
    if (m_bRestricted && adjustment.m_comparisonDateRange.IsSet()) {
      filter.GetTimeCriterionForChange().RestrictToDateRange(adjustment.m_comparisonDateRange.GetRange());
    }
    *chain = GetFilteredSegmentChain(*frame, {column->GetID()}, filter, adjustment.GetReceiver());
  }
  m_apChains[slot] = std::move(chain);
  return m_apChains[slot].get();
}

const CSegmentChain* CFascinatingDataCO::GetSpeedChain(const CLongTermAdjustment& adjustment) {
  return GetChain(adjustment, 0, ToCode(EMeasurementType::HWS));
}
const CSegmentChain* CFascinatingDataCO::GetDirectionChain(const CLongTermAdjustment& adjustment) {
  return GetChain(adjustment, 1, ToCode(EMeasurementType::WD));
}
const CSegmentChain* CFascinatingDataCO::GetTemperatureChain(const CLongTermAdjustment& adjustment) {
  return GetChain(adjustment, 2, ToCode(EMeasurementType::TMP));
}
// Has slot 3 to itself, so it cannot replace or be mistaken for the chain of a real quantity.
const CSegmentChain* CFascinatingDataCO::GetPlaceholderChain(const CLongTermAdjustment& adjustment) {
  return GetChain(adjustment, 3, 0);
}

void CFascinatingDataCO::Reset() {
  {
    // The inner block releases the frame's lock before the periods are reset. A thread in
    // GetDataFrameStats holds a period's lock while it waits for this one, so holding both here
    // could deadlock.
    const std::lock_guard lock(m_mutex);
    for (auto& chain : m_apChains) {
      chain.reset();
    }
  }
  for (CFascinatingDataByType& period : m_periods) {
    period.Reset();
  }
}

// Has no mutex because it caches nothing itself; the results lie in its frames, which do their own
// locking.
CFascinatingDataOP::CFascinatingDataOP(bool restricted, std::int32_t side)
    : m_bRestricted(restricted),
      m_iSide(side),
      m_frames{CFascinatingDataCO(restricted, side, 0), CFascinatingDataCO(restricted, side, 1)} {}

CFascinatingDataOP::~CFascinatingDataOP() = default;

// m_range is not set here. The restricted tree needs it from the adjustment before concurrent data
// is first requested.
CFascinatingDataAS::CFascinatingDataAS(bool restricted)
    : m_bRestricted(restricted), m_sides{CFascinatingDataOP(restricted, 0), CFascinatingDataOP(restricted, 1)} {}

// The sides are copied before the tree's lock is taken, for the same lock order as in
// CFascinatingDataCO.
CFascinatingDataAS::CFascinatingDataAS(const CFascinatingDataAS& other)
    : m_bRestricted(other.m_bRestricted), m_range(other.m_range), m_sides(other.m_sides) {
  const std::lock_guard lock(other.m_mutex);
  CopyEach(m_apConcurrent, other.m_apConcurrent);
}

// Defined here because the header only forward-declares the test and comparison classes, and
// unique_ptr needs their complete types to delete them.
CFascinatingDataAS::~CFascinatingDataAS() = default;

const CConcurrentData& CFascinatingDataAS::GetConcurrentData(const CLongTermAdjustment& adjustment, std::int32_t type) {
  const std::lock_guard lock(m_mutex);
  std::unique_ptr<CConcurrentData>& held = m_apConcurrent[ConcurrentSlot(type)];
  // Data without a chain counts as current, so an empty result is not rebuilt on each request and
  // lasts until ResetData. With a chain, the step decides: 600,000,000 microseconds is 10 minutes,
  // so a comparison step changed to 60 forces a rebuild.
  const bool current = held != nullptr && (held->m_pChain == nullptr ||
                                           WholeMinutes(held->m_pChain->GetTimeStep()) ==
                                               adjustment.m_nTimeStepOfComparisonMinutes);
  if (!current) {
    // The new data is complete before the old is released, so if building throws, the old object
    // remains held.
    held = MakeConcurrentData(adjustment, type);
  }
  return *held;
}

// Takes no lock and leaves the cache alone, which lets GetConcurrentData call it with m_mutex
// already held.
std::unique_ptr<CConcurrentData> CFascinatingDataAS::MakeConcurrentData(const CLongTermAdjustment& adjustment,
                                                                        std::int32_t type) const {
  const std::int32_t quantity = type == ToCode(EMeasurementType::WD) || type == ToCode(EMeasurementType::TMP) ? type : ToCode(EMeasurementType::HWS);
  // The workbook is dereferenced further down, so its null check has to come first. The empty
  // object returned here keeps the result non-null for GetConcurrentData, which dereferences it.
  if (!adjustment.IsValid() || adjustment.m_pWorkbook == nullptr) {
    return std::make_unique<CConcurrentData>();
  }
  const CDataFrame* target = adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
  const CDataFrame* reference =
      adjustment.GetDataFrame(CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME);
  const CDataColumn* targetColumn = adjustment.GetTargetColumn(quantity, CLongTermAdjustment::COMPARISON_FRAME);
  const CDataColumn* referenceColumn =
      adjustment.GetColumn(CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME, quantity);
  if (target == nullptr || reference == nullptr || targetColumn == nullptr || referenceColumn == nullptr) {
    return std::make_unique<CConcurrentData>();
  }
  // Stays unset, meaning no restriction, unless the adjustment or this tree supplies a range. If
  // both do, their common part applies: January to June with a tree range of April to December
  // leaves April to June. The intersection changes only the local range.
  COptionalDateRange restriction;
  if (adjustment.m_concurrentDataRestriction.IsSet()) {
    CDateRange range = adjustment.m_concurrentDataRestriction.GetRange();
    if (m_bRestricted) {
      range.Intersect(m_range, true);
    }
    restriction = COptionalDateRange(range);
  } else if (m_bRestricted) {
    restriction = COptionalDateRange(m_range);
  }
  return std::make_unique<CConcurrentData>(*adjustment.m_pWorkbook, targetColumn->GetTriKey(),
                                           referenceColumn->GetTriKey(), *target, restriction,
                                           adjustment.GetReceiver());
}

// Zero selects the first element and any other value the second, so no argument can index outside
// the arrays; a period of 5 is treated as 1.
CFascinatingDataByType& CFascinatingDataAS::GetByType(std::int32_t side, std::int32_t frame, std::int32_t period) {
  return m_sides[side == 0 ? 0 : 1].m_frames[frame == 0 ? 0 : 1].m_periods[period == 0 ? 0 : 1];
}

// Returns null only if the frame is missing. The frame is chosen without a lock since the arrays
// never change size; the called getters lock for themselves.
const CSegmentChain* CFascinatingDataAS::GetChain(const CLongTermAdjustment& adjustment, std::int32_t side,
                                                  std::int32_t frame, std::int32_t period, std::int32_t type) {
  CFascinatingDataCO& figures = m_sides[side == 0 ? 0 : 1].m_frames[frame == 0 ? 0 : 1];
  if (period == 0) {
    return type == ToCode(EMeasurementType::WD)     ? figures.GetDirectionChain(adjustment)
           : type == ToCode(EMeasurementType::TMP) ? figures.GetTemperatureChain(adjustment)
                                  : figures.GetSpeedChain(adjustment);
  }
  // Only the comparison frame has concurrent data. If that data has no chain, control falls
  // through to the placeholder, so the caller still gets an empty chain on the frame's grid.
  if (frame == CLongTermAdjustment::COMPARISON_FRAME) {
    const CConcurrentData& concurrent = GetConcurrentData(adjustment, type);
    if (concurrent.m_pChain != nullptr) {
      return concurrent.m_pChain.get();
    }
  }
  return figures.GetPlaceholderChain(adjustment);
}

// The tests have a mutex separate from m_mutex, so a long run does not hold up requests for
// concurrent data.
CVizadivaMCPDiscontinuityTest& CFascinatingDataAS::GetDiscontinuityTest(const CLongTermAdjustment& adjustment) {
  const std::lock_guard lock(m_testsMutex);
  if (m_pDiscontinuityTest == nullptr) {
    m_pDiscontinuityTest = std::make_unique<CVizadivaMCPDiscontinuityTest>(
        GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month());
    // The receiver has to be set before Generate for the run to have it.
    m_pDiscontinuityTest->SetCallbackReceiver(adjustment.GetReceiver());
    m_pDiscontinuityTest->Generate(adjustment, m_bRestricted);
  }
  return *m_pDiscontinuityTest;
}

// Shares m_testsMutex with the discontinuity test and the extra comparison, so building one of
// them must not request another from the same tree.
const CVizadivaOnsiteVsAllOtherDatasets& CFascinatingDataAS::GetOnsiteVsAllOtherDatasets(
    const CLongTermAdjustment& adjustment) {
  const std::lock_guard lock(m_testsMutex);
  if (m_pOnsiteVsOthers == nullptr) {
    m_pOnsiteVsOthers =
        std::make_unique<CVizadivaOnsiteVsAllOtherDatasets>(adjustment, m_bRestricted, adjustment.GetReceiver());
  }
  return *m_pOnsiteVsOthers;
}

const CVizadivaOnsiteVsAllOtherDatasetsExtra& CFascinatingDataAS::GetOnsiteVsAllOtherDatasetsExtra(
    const CLongTermAdjustment& adjustment, std::size_t sectors) {
  const std::lock_guard lock(m_testsMutex);
  // The sector count of the onsite frequency stands for the whole object; a different count
  // rebuilds everything in it.
  if (m_pOnsiteVsOthersExtra == nullptr ||
      m_pOnsiteVsOthersExtra->m_onsite.m_frequencyBySector.GetSectors().size() != sectors) {
    m_pOnsiteVsOthersExtra = std::make_unique<CVizadivaOnsiteVsAllOtherDatasetsExtra>(
        adjustment, sectors, m_bRestricted, adjustment.GetReceiver());
  }
  return *m_pOnsiteVsOthersExtra;
}

// Leaves the chains and concurrent data in place, just as ResetData leaves the tests. A change
// that affects both needs both calls.
void CFascinatingDataAS::ResetTests() {
  const std::lock_guard lock(m_testsMutex);
  m_pDiscontinuityTest.reset();
  m_pOnsiteVsOthers.reset();
  m_pOnsiteVsOthersExtra.reset();
}

void CFascinatingDataAS::ResetData() {
  {
    // Released before the frames are reset, because a period's summary may be waiting for this
    // lock with its own held.
    const std::lock_guard lock(m_mutex);
    for (auto& concurrent : m_apConcurrent) {
      concurrent.reset();
    }
  }
  for (CFascinatingDataOP& side : m_sides) {
    for (CFascinatingDataCO& frame : side.m_frames) {
      frame.Reset();
    }
  }
}

}  // namespace aeolyx_engine_lib
