/*
 * Creates the dataset's frame, copies or drops its descriptive data, and hands out the results
 * kept by the top revision when a step is repeated.
 */
#include "engine/workbook/dataset.h"

#include "engine/modifications/data_frame.h"
#include "engine/modifications/mod_settings.h"
#include "engine/modifications/modification_kinds.h"

namespace aeolyx_engine_lib {

CDataset::CDataset() : m_pDataFrame(std::make_unique<CDataFrame>(this)) {}

// Defined here because destroying the owned frame needs the complete CDataFrame type, which the
// header only declares.
CDataset::~CDataset() = default;

void CDataset::CopyPropertiesFrom(const CDataset& source) {
  m_sDatasetID = source.m_sDatasetID;
  m_historyNotes = source.m_historyNotes;
  m_reviewerEvents = source.m_reviewerEvents;
  // A source link without a key is ignored, and this dataset then keeps the link it has.
  if (source.m_pDatabaseLink && !source.m_pDatabaseLink->m_sDatabaseKey.empty()) {
    m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>(*source.m_pDatabaseLink);
  }
}

void CDataset::DisconnectFromDatabase() { m_pDatabaseLink.reset(); }

std::unique_ptr<IModResults> CDataset::GetRepeatedStepResults(const IModSettings& settings) const {
  if (m_revisionStack.m_aRevisions.empty()) {
    return nullptr;
  }
  const CRevision& top = m_revisionStack.m_aRevisions.back();
  if (!top.m_pKeptSettings || !top.m_pKeptResults || !top.m_pKeptSettings->IsSameModification(settings)) {
    return nullptr;
  }
  // Just these two result types are offered for reuse; others count as no match.
  const std::int32_t type = top.m_pKeptResults->GetResultsType();
  if (type != MOD_RESULTS_BEFORE_AND_AFTER && type != MOD_RESULTS_NEW_DATA_COLUMNS) {
    return nullptr;
  }
  return top.m_pKeptResults->Clone();
}

}  // namespace aeolyx_engine_lib
