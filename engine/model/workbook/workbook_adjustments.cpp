#include <algorithm>
#include <atomic>
#include <set>

#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_adjustment.h"

namespace aeolyx_engine_lib {
namespace {

std::atomic<FMakeWorkbookAdjustment> g_makeAdjustment{nullptr};

}  // namespace

void RegisterWorkbookAdjustmentMaker(FMakeWorkbookAdjustment make) { g_makeAdjustment.store(make); }

std::unique_ptr<IWorkbookAdjustment> MakeWorkbookAdjustment(CWorkbook& workbook) {
  const FMakeWorkbookAdjustment make = g_makeAdjustment.load();
  return make != nullptr ? make(workbook) : nullptr;
}

void RenumberWorkbookAdjustments(const std::vector<std::unique_ptr<IWorkbookAdjustment>>& adjustments,
                                 std::int64_t lowestNewID) {
  if (adjustments.empty()) {
    return;
  }
  const auto [smallest, largest] = std::minmax_element(
      adjustments.begin(), adjustments.end(),
      [](const auto& left, const auto& right) { return left->GetID() < right->GetID(); });
  const std::int64_t lowest = (*smallest)->GetID();
  const std::int64_t highest = (*largest)->GetID();
  if (lowest >= lowestNewID) {
    return;
  }
  // One shift for all at once is what moving each ID from the largest down
  // gives, without a pass over every number between IDs read from a file.
  // The sum wraps rather than overflows for such IDs.
  const auto shifted = [lowest, lowestNewID](std::int64_t id) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lowestNewID) + static_cast<std::uint64_t>(id) -
                                     static_cast<std::uint64_t>(lowest));
  };
  for (const auto& adjustment : adjustments) {
    const CReferenceOption& reference = adjustment->GetReferenceOption();
    const auto referenced = static_cast<std::int64_t>(reference.m_nAdjustmentID);
    if (reference.m_eKind == EReferenceOption::ADJUSTMENT && referenced >= lowest && referenced <= highest) {
      adjustment->ReferToAdjustment(shifted(referenced));
    }
    adjustment->SetID(shifted(adjustment->GetID()));
  }
}

void CWorkbook::MoveLongTermAdjustmentsFrom(CWorkbook& source) {
  std::erase(source.m_apAdjustments, nullptr);
  if (!m_apAdjustments.empty() && !source.m_apAdjustments.empty()) {
    const auto largest = std::max_element(
        m_apAdjustments.begin(), m_apAdjustments.end(),
        [](const auto& left, const auto& right) { return left->GetID() < right->GetID(); });
    RenumberWorkbookAdjustments(source.m_apAdjustments, (*largest)->GetID() + 1);
  }
  for (std::unique_ptr<IWorkbookAdjustment>& adjustment : source.m_apAdjustments) {
    adjustment->SetWorkbook(this);
    m_apAdjustments.push_back(std::move(adjustment));
  }
  source.m_apAdjustments.clear();
}

bool CWorkbook::RemoveLongTermAdjustmentsOfDataset(const std::string& datasetID) {
  const std::size_t removed = std::erase_if(m_apAdjustments, [&datasetID](const auto& adjustment) {
    return adjustment->UsesDataset(datasetID);
  });
  ReactToChangeInListOfDatasets();
  return removed != 0;
}

bool CWorkbook::RemoveInvalidLongTermAdjustments() {
  // Every adjustment is checked before any goes: an adjustment that takes
  // another as its reference is judged with that one still in the list.
  std::set<std::int64_t> invalid;
  for (const auto& adjustment : m_apAdjustments) {
    if (!adjustment->RefreshAndCheckValidity()) {
      invalid.insert(adjustment->GetID());
    }
  }
  return std::erase_if(m_apAdjustments,
                       [&invalid](const auto& adjustment) { return invalid.contains(adjustment->GetID()); }) != 0;
}

}  // namespace aeolyx_engine_lib
