// The MCP algorithms of a long-term adjustment fitted on its concurrent
// data, and the list of speed algorithms.

#include <algorithm>
#include <map>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The quantity label that every speed algorithm carries in its settings, set both when it is added
// and when colours are assigned.
constexpr char kSpeedLabel[] = "Speed";

// A fit of the algorithm, forgotten by a run without a package.
void Forget(CMCPAlgorithm* algorithm, const CWorkbook* workbook) {
  // The list of speed algorithms may hold null entries. Once the package is gone, the Run methods
  // below see the algorithm as not fitted and fit it again on the next demand.
  if (algorithm != nullptr) {
    algorithm->Run(workbook, nullptr);
  }
}

}  // namespace

// Null means that the adjustment itself is unusable: no workbook, no target dataset or an invalid
// reference option. In other cases a package comes back, though its keys are set only for the
// columns that were found, so a package is no proof that a fit is possible.
std::unique_ptr<CMCPDataPackage> CLongTermAdjustment::CreateMCPDataPackage(std::int32_t type,
                                                                           const CMCPAlgorithmSettings& settings) const {
  if (m_pWorkbook == nullptr || m_pWorkbook->GetDataset(m_sTargetDatasetID) == nullptr ||
      !CWorkbookQuery(m_pWorkbook).IsReferenceOptionValid(m_referenceOption, m_sTargetDatasetID)) {
    return nullptr;
  }
  auto package = std::make_unique<CMCPDataPackage>();
  if (const CDataColumn* target = GetTargetColumn(type, COMPARISON_FRAME)) {
    package->m_kTarget = target->GetTriKey();
  }
  const CDataFrame* reference = GetReferenceDataset() != nullptr ? GetDataFrame(REFERENCE, COMPARISON_FRAME) : nullptr;
  if (reference == nullptr) {
    return package;
  }
  // The reference statistics are reset once the new key is in place, so that they do not outlive
  // the column they belong to.
  if (const CDataColumn* column = GetColumn(REFERENCE, COMPARISON_FRAME, type)) {
    package->m_kReference = column->GetTriKey();
    package->ResetReferenceStats();
  }
  // The direction of the reference is looked up for every type, since speed and temperature
  // relations can also be divided by direction sector.
  const CDataColumn* direction = GetColumn(REFERENCE, COMPARISON_FRAME, ToCode(EMeasurementType::WD));
  if (direction != nullptr) {
    package->m_kReferenceDirection = direction->GetTriKey();
  }
  CSegmentChain chain(static_cast<const ITimeContext&>(*reference));
  // Fits draw on the unrestricted figures, so the restriction that a user puts on the displayed
  // comparison does not change them.
  const CConcurrentData& concurrent = GetFigures(false).GetConcurrentData(*this, type);
  if (concurrent.m_pChain != nullptr) {
    chain = *concurrent.m_pChain;
    // With more than one sector each step needs a reference direction to be assigned to a
    // division, so steps without one are dropped. With a single sector the direction does not
    // matter and they stay.
    if (settings.m_nDirectionSectors > 1 && direction != nullptr) {
      chain = GetFilteredSegmentChain(*reference, {direction->GetID()}, CFilterCriteria(chain), GetReceiver());
    }
  }
  package->m_ConcurrentPeriod = chain;
  return package;
}

// Fits a speed algorithm at most once: a data package already held marks it as done, until
// ResetAlgorithmFits takes it away. The lock spans the check and the run, so two threads cannot
// both start the same fit. An index outside the list or a null entry is ignored.
void CLongTermAdjustment::RunMCPAlgorithm(std::size_t index) {
  const std::lock_guard lock(m_fitsMutex);
  if (index >= m_apSpeedAlgorithms.size() || m_apSpeedAlgorithms[index] == nullptr ||
      m_apSpeedAlgorithms[index]->GetDataPackage() != nullptr) {
    return;
  }
  CMCPAlgorithm& algorithm = *m_apSpeedAlgorithms[index];
  std::unique_ptr<CMCPDataPackage> package = CreateMCPDataPackage(ToCode(EMeasurementType::HWS), algorithm.GetSettings());
  if (package != nullptr) {
    package->m_bUseLowerLimit = true;
    package->m_fLowerLimit = 0.0f;
    // The minimum per division follows the comparison step and replaces what the settings held. It
    // is changed on a clone that goes back through SetSettings, and only if it differs, because
    // the change also discards the tested state: earlier tests were made under another minimum.
    std::unique_ptr<CMCPAlgorithmSettings> settings = algorithm.GetSettings().Clone();
    settings->m_nMinimumTimeStepsPerDivision = GetSpeedLeastPerDivision();
    if (settings->m_nMinimumTimeStepsPerDivision != algorithm.GetSettings().m_nMinimumTimeStepsPerDivision) {
      algorithm.SetSettings(*settings, true);
      algorithm.SetTested(false);
    }
  }
  // Runs after the settings are final and takes ownership of the package. If no package could be
  // made, the algorithm remains unfitted and a later call tries again.
  algorithm.Run(m_pWorkbook, std::move(package));
}

// Follows the same rule of one fit per package as the speed algorithms, but under the minimum per
// division of the algorithm's own settings.
void CLongTermAdjustment::RunDirectionAlgorithm() {
  const std::lock_guard lock(m_fitsMutex);
  if (m_pDirectionAlgorithm != nullptr && m_pDirectionAlgorithm->GetDataPackage() == nullptr) {
    m_pDirectionAlgorithm->Run(m_pWorkbook,
                               CreateMCPDataPackage(ToCode(EMeasurementType::WD), m_pDirectionAlgorithm->GetSettings()));
  }
}

void CLongTermAdjustment::RunTMPAlgorithm() {
  const std::lock_guard lock(m_fitsMutex);
  if (m_pTemperatureAlgorithm != nullptr && m_pTemperatureAlgorithm->GetDataPackage() == nullptr) {
    m_pTemperatureAlgorithm->Run(
        m_pWorkbook, CreateMCPDataPackage(ToCode(EMeasurementType::TMP), m_pTemperatureAlgorithm->GetSettings()));
  }
}

// Builds the package from the speed settings of the pathway inputs, which must be present.
// CopyZKSettingsFromInputs gives the algorithm those same settings, so the package and the fit
// agree on the number of direction sectors.
void CLongTermAdjustment::RunZKHWSAlgorithm() {
  const std::lock_guard lock(m_fitsMutex);
  if (m_zkSpeedAlgorithm.GetDataPackage() == nullptr) {
    m_zkSpeedAlgorithm.Run(m_pWorkbook,
                           CreateMCPDataPackage(ToCode(EMeasurementType::HWS), m_pPathwayInputs->m_speedSettings));
  }
}

void CLongTermAdjustment::RunZKTMPAlgorithm() {
  const std::lock_guard lock(m_fitsMutex);
  if (m_zkTemperatureAlgorithm.GetDataPackage() == nullptr) {
    m_zkTemperatureAlgorithm.Run(
        m_pWorkbook, CreateMCPDataPackage(ToCode(EMeasurementType::TMP), m_pPathwayInputs->m_temperatureSettings));
  }
}

// The settings are forced in, and the tested state is cleared because it belonged to the settings
// before.
void CLongTermAdjustment::CopyZKSettingsFromInputs() {
  m_zkSpeedAlgorithm.SetSettings(m_pPathwayInputs->m_speedSettings, true);
  m_zkSpeedAlgorithm.SetTested(false);
  m_zkTemperatureAlgorithm.SetSettings(m_pPathwayInputs->m_temperatureSettings, true);
  m_zkTemperatureAlgorithm.SetTested(false);
}

// Takes ownership of the inputs and copies from them at once, so they must not be null.
void CLongTermAdjustment::SetPathwayInputs(std::unique_ptr<CZKPathwayInputs> inputs) {
  m_pPathwayInputs = std::move(inputs);
  CopyZKSettingsFromInputs();
}

// Holds the lock over all the algorithms, so that no Run method can fit one of them halfway
// through. Nothing is fitted again here; that happens on the next demand.
void CLongTermAdjustment::ResetAlgorithmFits() {
  const std::lock_guard lock(m_fitsMutex);
  for (const auto& algorithm : m_apSpeedAlgorithms) {
    Forget(algorithm.get(), m_pWorkbook);
  }
  Forget(m_pDirectionAlgorithm.get(), m_pWorkbook);
  Forget(m_pTemperatureAlgorithm.get(), m_pWorkbook);
  Forget(&m_zkSpeedAlgorithm, m_pWorkbook);
  Forget(&m_zkTemperatureAlgorithm, m_pWorkbook);
}

// Validity is checked first, so the concurrent data is not worked out for an adjustment that is
// not usable. Only the unrestricted pairs count.
bool CLongTermAdjustment::HasConcurrentData(std::int32_t type) const {
  return IsValid() && !GetFigures(false).GetConcurrentData(*this, type).m_afTarget.empty();
}

std::size_t CLongTermAdjustment::CountConcurrentPairs(std::int32_t type) const {
  return IsValid() ? GetFigures(false).GetConcurrentData(*this, type).m_afTarget.size() : 0;
}

// Judges by the speed algorithm of the pathway without running it. Before its fit only the number
// and nature of the pairs can speak against it; after its fit the fitted properties can as well.
std::string CLongTermAdjustment::GetWhyNotAdjustable() const {
  return GetWhyNotFitted(m_zkSpeedAlgorithm, ToCode(EMeasurementType::HWS));
}

std::int64_t CLongTermAdjustment::GetSpeedLeastPerDivision() const {
  // Enough points per division for about a day of comparison steps.
  const std::int64_t perDay = 1440 / std::max(m_nTimeStepOfComparisonMinutes, 1);
  // The result stays between 8 and 50. Ten-minute steps give 144 a day and so 50, hourly steps
  // give 24, and four-hourly steps give 6 and so 8. A step of zero or less counts as one minute,
  // which also avoids a division by zero.
  return perDay < 8 ? 8 : std::min<std::int64_t>(perDay, 50);
}

// Membership of the list is decided by address, so a copy of a speed algorithm would be judged by
// its own settings. So is the pathway's speed algorithm, which is not in the list.
std::int64_t CLongTermAdjustment::GetLeastPerDivision(const CMCPAlgorithm& algorithm) const {
  // A speed method runs under the least of the comparison step, whatever
  // its settings held before.
  const bool speed = std::any_of(m_apSpeedAlgorithms.begin(), m_apSpeedAlgorithms.end(),
                                 [&algorithm](const auto& own) { return own.get() == &algorithm; });
  return speed ? GetSpeedLeastPerDivision() : algorithm.GetSettings().m_nMinimumTimeStepsPerDivision;
}

// An empty text means that nothing speaks against the fit. The reasons are tried in order: an
// invalid adjustment, then pairs that cannot support the relation, then a fit that was run and
// gave none.
std::string CLongTermAdjustment::GetWhyNotFitted(const CMCPAlgorithm& algorithm, std::int32_t type) const {
  if (!IsValid()) {
    return WhyNoAdjustmentFromPairs(0);
  }
  const std::int64_t least = GetLeastPerDivision(algorithm);
  // The second condition stops here when the algorithm has not been run: the text is then empty,
  // as the pairs are sufficient and there is no fit to judge yet.
  if (std::string why = WhyNoRelationFromPairs(GetFigures(false).GetConcurrentData(*this, type).m_afReference,
                                               algorithm.GetAlgorithmType(), least, type);
      !why.empty() || algorithm.GetDataPackage() == nullptr) {
    return why;
  }
  return WhyNoRelationWasFitted(algorithm.GetProperties(), algorithm.GetAlgorithmType(), least);
}

// Not const, because it may have to fit the chosen algorithm to learn the answer. An index without
// an algorithm yields no reason here, while GetAlgorithmForSynthesis returns null for it.
std::string CLongTermAdjustment::GetWhyNotSynthesizable() {
  if (std::string why = GetWhyNotAdjustable(); !why.empty()) {
    return why;
  }
  const auto index = static_cast<std::size_t>(m_nSynthesisAlgorithmIndex);
  if (index >= m_apSpeedAlgorithms.size() || m_apSpeedAlgorithms[index] == nullptr) {
    return {};
  }
  // Fitted before the question is asked; otherwise GetWhyNotFitted could judge the pairs only.
  RunMCPAlgorithm(index);
  return GetWhyNotFitted(*m_apSpeedAlgorithms[index], ToCode(EMeasurementType::HWS));
}

std::string CLongTermAdjustment::GetWhyNotTestable() {
  if (std::string why = GetWhyNotAdjustable(); !why.empty()) {
    return why;
  }
  // One algorithm that cannot be fitted leaves the others to be tested.
  const std::vector<std::string> refusals = GetWhyAlgorithmsNotTested();
  if (std::any_of(refusals.begin(), refusals.end(), [](const std::string& why) { return why.empty(); })) {
    return {};
  }
  // Every algorithm was refused, so the reason of the first stands for all. An empty list gives an
  // empty text.
  return refusals.empty() ? std::string() : refusals.front();
}

// The result runs parallel to the list of speed algorithms, one text for each position. Null
// entries keep an empty text. A reason that concerns the whole adjustment is repeated for every
// position, and no algorithm is run.
std::vector<std::string> CLongTermAdjustment::GetWhyAlgorithmsNotTested() {
  std::vector<std::string> refusals(m_apSpeedAlgorithms.size());
  if (std::string why = GetWhyNotAdjustable(); !why.empty()) {
    std::fill(refusals.begin(), refusals.end(), why);
    return refusals;
  }
  for (std::size_t i = 0; i < m_apSpeedAlgorithms.size(); ++i) {
    if (const CMCPAlgorithm* algorithm = m_apSpeedAlgorithms[i].get()) {
      RunMCPAlgorithm(i);
      refusals[i] = GetWhyNotFitted(*algorithm, ToCode(EMeasurementType::HWS));
    }
  }
  return refusals;
}

// Takes the range from the first of speed, direction and temperature that has concurrent data and
// a chain, and does not merge them. Whether there is data is decided on the unrestricted pairs;
// only the range itself follows the restriction. With no such quantity the range is a default one.
CDateRange CLongTermAdjustment::GetConcurrentDateRange(bool restricted) const {
  for (const std::int32_t type :
       {ToCode(EMeasurementType::HWS), ToCode(EMeasurementType::WD), ToCode(EMeasurementType::TMP)}) {
    if (HasConcurrentData(type)) {
      const CConcurrentData& data = GetFigures(restricted).GetConcurrentData(*this, type);
      if (data.m_pChain != nullptr) {
        return CDateRange(data.m_pChain->GetStart(), data.m_pChain->GetEnd());
      }
    }
  }
  return CDateRange();
}

// When speed and direction both have concurrent data, the result holds the restricted steps that
// they share. Temperature plays no part.
CSegmentChain CLongTermAdjustment::GetRestrictedConcurrentSegmentChain() const {
  CSegmentChain chain;
  CFascinatingDataAS& restricted = GetFigures(true);
  if (HasConcurrentData(ToCode(EMeasurementType::HWS))) {
    const CConcurrentData& speed = restricted.GetConcurrentData(*this, ToCode(EMeasurementType::HWS));
    if (speed.m_pChain != nullptr) {
      chain = *speed.m_pChain;
    }
  }
  if (HasConcurrentData(ToCode(EMeasurementType::WD))) {
    const CConcurrentData& direction = restricted.GetConcurrentData(*this, ToCode(EMeasurementType::WD));
    if (direction.m_pChain != nullptr) {
      chain.And(*direction.m_pChain);
    }
  }
  return chain;
}

// Fits the algorithm on first demand and returns a pointer that the adjustment still owns. Without
// concurrent data no fit is started and the algorithm comes back as it stands, so a caller cannot
// take a non-null result for a fitted one. Any type other than direction and temperature means
// speed.
CMCPAlgorithm* CLongTermAdjustment::GetAlgorithmForSynthesis(std::int32_t type) {
  if (type == ToCode(EMeasurementType::WD)) {
    if (HasConcurrentData(type)) {
      RunDirectionAlgorithm();
    }
    return m_pDirectionAlgorithm.get();
  }
  if (type == ToCode(EMeasurementType::TMP)) {
    if (HasConcurrentData(type)) {
      RunTMPAlgorithm();
    }
    return m_pTemperatureAlgorithm.get();
  }
  // Checked before the list is accessed, as the stored index may point past its end.
  if (m_nSynthesisAlgorithmIndex >= m_apSpeedAlgorithms.size()) {
    return nullptr;
  }
  if (HasConcurrentData(ToCode(EMeasurementType::HWS))) {
    RunMCPAlgorithm(static_cast<std::size_t>(m_nSynthesisAlgorithmIndex));
  }
  return m_apSpeedAlgorithms[static_cast<std::size_t>(m_nSynthesisAlgorithmIndex)].get();
}

// May start a fit, since it goes through GetAlgorithmForSynthesis. The result is null both without
// an algorithm and when its settings are of another kind than a constant offset.
const CMCPAlgorithmSettingsConstantOffset* CLongTermAdjustment::GetDirectionAlgorithmSettings() {
  const CMCPAlgorithm* algorithm = GetAlgorithmForSynthesis(ToCode(EMeasurementType::WD));
  return algorithm != nullptr ? dynamic_cast<const CMCPAlgorithmSettingsConstantOffset*>(&algorithm->GetSettings())
                              : nullptr;
}

const CMCPAlgorithmSettingsLinear* CLongTermAdjustment::GetTMPAlgorithmSettings() {
  const CMCPAlgorithm* algorithm = GetAlgorithmForSynthesis(ToCode(EMeasurementType::TMP));
  return algorithm != nullptr ? dynamic_cast<const CMCPAlgorithmSettingsLinear*>(&algorithm->GetSettings()) : nullptr;
}

// Takes ownership of the algorithm, which must not be null. It is fitted right away, and the
// result is true even if no relation was found; GetWhyNotFitted tells about that.
bool CLongTermAdjustment::AddSpeedAlgorithm(std::unique_ptr<CMCPAlgorithm> algorithm) {
  std::unique_ptr<CMCPAlgorithmSettings> settings = algorithm->GetSettings().Clone();
  settings->m_sQuantityLabel = kSpeedLabel;
  settings->m_uDisplayColor = algorithm->GetColor();
  algorithm->SetSettings(*settings, true);
  m_apSpeedAlgorithms.push_back(std::move(algorithm));
  RunMCPAlgorithm(m_apSpeedAlgorithms.size() - 1);
  // Comes after the insertion, so that the new algorithm is counted when shades are shared out. An
  // older algorithm of the same base colour may change its shade.
  AssignSpeedAlgorithmColours();
  m_outputs.Invalidate();
  return true;
}

// Algorithms with one base colour get different shades of it, so that they can be told apart.
// Three of the same colour share out three shades in list order. The groups hold plain pointers,
// which stay valid because the list is not altered meanwhile.
void CLongTermAdjustment::AssignSpeedAlgorithmColours() {
  // Base colour -> the algorithms of that colour, in list order.
  std::map<std::uint32_t, std::vector<CMCPAlgorithm*>> groups;
  for (const auto& algorithm : m_apSpeedAlgorithms) {
    if (algorithm != nullptr) {
      groups[algorithm->GetColor()].push_back(algorithm.get());
    }
  }
  for (const auto& [color, members] : groups) {
    // One shade is requested for each member, so the position within the group can serve as the
    // index into the shades.
    const std::vector<std::uint32_t> shades = utilities::GetColorShades(color, members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      std::unique_ptr<CMCPAlgorithmSettings> settings = members[i]->GetSettings().Clone();
      settings->m_uDisplayColor = shades[i];
      settings->m_sQuantityLabel = kSpeedLabel;
      // Colour and label take no part in the settings' equality: forced.
      members[i]->SetSettings(*settings, true);
    }
  }
}

// Expects the algorithm to be out of the list already, so that the shades are shared out among
// those that remain. With resetIndex the synthesis goes back to the first algorithm. The outputs
// are invalidated in both cases.
void CLongTermAdjustment::OnSpeedAlgorithmRemoved(bool resetIndex) {
  AssignSpeedAlgorithmColours();
  if (resetIndex && m_nSynthesisAlgorithmIndex != 0) {
    m_nSynthesisAlgorithmIndex = 0;
  }
  m_outputs.Invalidate();
}

// Reaches only the speed algorithms in the list at this moment; one added later does not get the
// receiver from here.
void CLongTermAdjustment::SetCallbackReceiverOfSpeedAlgorithms(
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  for (const auto& algorithm : m_apSpeedAlgorithms) {
    if (algorithm != nullptr) {
      algorithm->SetCallbackReceiver(receiver);
    }
  }
}

// The fit comes first because RunMCPAlgorithm may change the minimum per division and then clears
// the tested state. Reading that state earlier could report results that belong to other settings.
bool CLongTermAdjustment::HasCompletedTestResults(std::size_t index) {
  if (HasConcurrentData(ToCode(EMeasurementType::HWS)) && index < m_apSpeedAlgorithms.size()) {
    RunMCPAlgorithm(index);
  }
  if (index >= m_apSpeedAlgorithms.size() || m_apSpeedAlgorithms[index] == nullptr) {
    return false;
  }
  const CMCPAlgorithm& algorithm = *m_apSpeedAlgorithms[index];
  // The tested flag alone is not enough: at least one test must have run to completion.
  return algorithm.IsTested() && algorithm.GetTestResults() != nullptr &&
         !algorithm.GetTestResults()->GetCompletedTestIndices().empty();
}

}  // namespace aeolyx_engine_lib
