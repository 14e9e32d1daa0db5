/*
 * Answers questions about a workbook's adjustments by walking the workbook's own list on each
 * call, with nothing cached here. Lookups by id go through one search, and the reference check and
 * the shade choice build on it. Pointers handed out stay owned by the workbook, so they are good
 * only while it keeps the adjustment.
 */
#include <algorithm>
#include <vector>

#include "engine/foundation/display/colors.h"
#include "engine/model/frame/data_frame.h"

#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_adjustment.h"
#include "engine/model/workbook/workbook_query.h"

namespace aeolyx_engine_lib {

IWorkbookAdjustment::~IWorkbookAdjustment() = default;

// Stops at the first entry with the id and steps over empty slots. Null means no match, so callers
// test the result before use.
const IWorkbookAdjustment* CWorkbookQuery::FindAdjustment(std::int64_t adjustmentID) const {
  for (const auto& adjustment : m_pWorkbook->m_apAdjustments) {
    if (adjustment != nullptr && adjustment->GetID() == adjustmentID) {
      return adjustment.get();
    }
  }
  return nullptr;
}

bool CWorkbookQuery::IsReferenceOptionValid(const CReferenceOption& option, const std::string& targetDatasetID) const {
  switch (option.m_eKind) {
    case EReferenceOption::NONE:
      return m_pWorkbook->GetDataset(targetDatasetID) != nullptr;
    case EReferenceOption::DATASET:
      return m_pWorkbook->GetDataset(option.m_sDatasetID) != nullptr;
    // Two things must hold: the referenced adjustment exists, and so does the dataset it targets.
    // Finding the adjustment alone is not enough.
    case EReferenceOption::ADJUSTMENT: {
      const IWorkbookAdjustment* reference = FindAdjustment(static_cast<std::int64_t>(option.m_nAdjustmentID));
      return reference != nullptr && m_pWorkbook->GetDataset(reference->GetTargetDatasetID()) != nullptr;
    }
  }
  return false;
}

// Tells apart adjustments that share a target dataset and a reference option. An adjustment alone
// in its group needs no suffix, and an id outside the group gets none either.
std::string CWorkbookQuery::GetAdjustmentNameSuffix(std::int64_t adjustmentID, const std::string& targetDatasetID,
                                                    const CReferenceOption& option) const {
  std::vector<std::int64_t> alike;
  for (const auto& adjustment : m_pWorkbook->m_apAdjustments) {
    if (adjustment != nullptr && adjustment->GetTargetDatasetID() == targetDatasetID &&
        adjustment->GetReferenceOption() == option) {
      alike.push_back(adjustment->GetID());
    }
  }
  // Sorting makes the letters follow the ids, not the order of the workbook's list.
  std::sort(alike.begin(), alike.end());
  const auto found = std::find(alike.begin(), alike.end(), adjustmentID);
  if (alike.size() < 2 || found == alike.end()) {
    return {};
  }
  const auto position = static_cast<std::size_t>(found - alike.begin());
  std::string suffix;
  if (position == 0) {
    return suffix;
  }
  // The first of the group stays bare, then position 1 gives B, 25 gives Z, 26 gives AA and 28
  // gives AC.
  if (position / 26 != 0) {
    suffix += static_cast<char>(64 + position / 26);
  }
  suffix += static_cast<char>(65 + position % 26);
  return suffix;
}

std::vector<CReferenceOption> CWorkbookQuery::GetReferenceOptions(const std::string& leftOutDatasetID) const {
  std::vector<CReferenceOption> options;
  for (const std::string& id : m_pWorkbook->GetLongTermReferenceDatasetIDs()) {
    if (id != leftOutDatasetID) {
      options.emplace_back(EReferenceOption::DATASET, id, kNoReferenceAdjustmentID);
    }
  }
  return options;
}

std::vector<const IWorkbookAdjustment*> CWorkbookQuery::GetSelectedAdjustments() const {
  std::vector<const IWorkbookAdjustment*> selected;
  for (const auto& adjustment : m_pWorkbook->m_apAdjustments) {
    if (adjustment->IsSelected()) {
      selected.push_back(adjustment.get());
    }
  }
  return selected;
}

std::vector<std::int64_t> CWorkbookQuery::GetSelectedAdjustmentIDs() const {
  std::vector<std::int64_t> ids;
  for (const IWorkbookAdjustment* adjustment : GetSelectedAdjustments()) {
    ids.push_back(adjustment->GetID());
  }
  return ids;
}

std::vector<std::int64_t> CWorkbookQuery::GetAdjustmentIDs() const {
  std::vector<std::int64_t> ids;
  for (const auto& adjustment : m_pWorkbook->m_apAdjustments) {
    ids.push_back(adjustment->GetID());
  }
  return ids;
}

// Finds direct references only: an adjustment that refers to one of the results is not followed
// further.
std::vector<std::int64_t> CWorkbookQuery::GetAdjustmentIDsReferencing(std::int64_t adjustmentID) const {
  std::vector<std::int64_t> ids;
  for (const auto& adjustment : m_pWorkbook->m_apAdjustments) {
    const CReferenceOption& reference = adjustment->GetReferenceOption();
    if (reference.m_eKind == EReferenceOption::ADJUSTMENT &&
        reference.m_nAdjustmentID == static_cast<std::uint64_t>(adjustmentID)) {
      ids.push_back(adjustment->GetID());
    }
  }
  return ids;
}

// Shades are dealt out among the listed adjustments with the same target. For ids 4, 7 and 9,
// where 7 targets another dataset, 9 has position 1 of 2. An id missing from the list keeps
// position 0 and so takes the first shade if others share its target.
std::uint32_t CWorkbookQuery::GetAdjustmentColor(const std::vector<std::int64_t>& adjustmentIDs,
                                                 std::int64_t adjustmentID) const {
  const IWorkbookAdjustment* adjustment = FindAdjustment(adjustmentID);
  const CDataFrame* target =
      adjustment != nullptr ? GetCurrentFrame(*m_pWorkbook, adjustment->GetTargetDatasetID()) : nullptr;
  if (target == nullptr) {
    return 0;
  }
  std::size_t count = 0;
  std::size_t position = 0;
  for (const std::int64_t id : adjustmentIDs) {
    const IWorkbookAdjustment* listed = FindAdjustment(id);
    if (listed == nullptr || listed->GetTargetDatasetID() != adjustment->GetTargetDatasetID()) {
      continue;
    }
    if (id == adjustmentID) {
      position = count;  // the last occurrence counts
    }
    ++count;
  }
  if (count == 0) {
    return 0;
  }
  const std::vector<std::uint32_t> shades = utilities::GetColorShades(target->GetMetadata().m_crColor, count);
  return position < shades.size() ? shades[position] : 0;
}

}  // namespace aeolyx_engine_lib
