#include "widgets/combos/combo_box_of_reference_ltas.h"

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_adjustment.h"
#include "engine/views/workbook_spy.h"

namespace ui {

using aeolyx_engine_lib::CReferenceOption;
using aeolyx_engine_lib::EReferenceOption;
using aeolyx_engine_lib::kNoReferenceAdjustmentID;

void CComboBoxOfReferenceLTAs::FillReferences(const aeolyx_engine_lib::CWorkbook& workbook,
                                              const aeolyx_engine_lib::CLongTermAdjustment& adjustment) {
  const CReferenceOption remembered = GetSelectedReference();
  ClearReferences();
  CItems items;
  const auto add = [&](const std::string& text, CReferenceOption reference) {
    items.emplace_back(text, static_cast<std::int64_t>(m_aReferences.size()));
    m_aReferences.push_back(std::move(reference));
  };
  add("<none>", CReferenceOption(EReferenceOption::NONE, "", kNoReferenceAdjustmentID));
  const aeolyx_engine_lib::CWorkbookSpy& spy = workbook.GetSpy();
  for (const std::string& datasetID : workbook.GetDatasetIDs(false)) {
    if (datasetID != adjustment.GetTargetDatasetID()) {
      add(spy.GetDatasetNickname(datasetID), CReferenceOption(EReferenceOption::DATASET, datasetID, kNoReferenceAdjustmentID));
    }
  }
  for (const auto& entry : workbook.m_apAdjustments) {
    const auto* pOther = dynamic_cast<const aeolyx_engine_lib::CLongTermAdjustment*>(entry.get());
    if (pOther == nullptr || pOther->GetID() == adjustment.GetID() ||
        pOther->GetReferenceOption().m_eKind == EReferenceOption::ADJUSTMENT) {
      continue;
    }
    add(pOther->GetDisplayName(),
        CReferenceOption(EReferenceOption::ADJUSTMENT, "", static_cast<std::uint64_t>(pOther->GetID())));
  }
  for (const auto& [text, data] : items) {
    AddItem(text, data);
  }
  if (!SelectReference(remembered)) {
    setCurrentIndex(0);
  }
}

void CComboBoxOfReferenceLTAs::ClearReferences() {
  clear();
  m_aReferences.clear();
}

CReferenceOption CComboBoxOfReferenceLTAs::GetSelectedReference() const {
  std::int64_t index = 0;
  if (GetSelectedItemData(index) && index >= 0 && static_cast<std::size_t>(index) < m_aReferences.size()) {
    return m_aReferences[static_cast<std::size_t>(index)];
  }
  return CReferenceOption(EReferenceOption::NONE, "", kNoReferenceAdjustmentID);
}

bool CComboBoxOfReferenceLTAs::SelectReference(const CReferenceOption& reference) {
  for (std::size_t i = 0; i < m_aReferences.size(); ++i) {
    const CReferenceOption& entry = m_aReferences[i];
    const bool bSame = entry.m_eKind == reference.m_eKind &&
                       (entry.m_eKind != EReferenceOption::DATASET || entry.m_sDatasetID == reference.m_sDatasetID) &&
                       (entry.m_eKind != EReferenceOption::ADJUSTMENT || entry.m_nAdjustmentID == reference.m_nAdjustmentID);
    if (bSame) {
      setCurrentIndex(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

}  // namespace ui
