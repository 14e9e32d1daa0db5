#include "ui/analysis/dataset_scope.h"

#include "engine/model/filters/filter_criteria.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {

void StartWithinEachDataset(aeolyx_engine_lib::CFilterCriteria& criteria) {
  criteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::WITHIN_DATASETS;
}

void KeepADatasetScope(aeolyx_engine_lib::CFilterCriteria& criteria) {
  if (criteria.m_concurrency.m_iMode == aeolyx_engine_lib::CConcurrencyRequirement::NONE) {
    StartWithinEachDataset(criteria);
  }
}

void OfferDatasetScopes(CSubdlgFilterSettings* pFilter, bool bAcrossDatasets) {
  if (pFilter == nullptr || !pFilter->IsCreated()) {
    return;
  }
  pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, true);
  pFilter->ArrangeControls();
  pFilter->m_bOfferAcrossDatasets = bAcrossDatasets;
  pFilter->m_bOfferWithinDataset = true;
  pFilter->FillScopeCombo();
  pFilter->UpdateControlStates();
}

}  // namespace ui
