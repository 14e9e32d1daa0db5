#include "engine/editing/changers/representative_year_derived_columns.h"

#include <algorithm>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {

namespace {

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Whether the definition names a column of another dataset than the
// frame's: the year, a dataset of its own, holds none to compute it from.
bool ReadsAnotherDataset(const CDataColumn& column, const std::string& datasetID) {
  const auto elsewhere = [&datasetID](const std::string& id) {
    return !id.empty() && id != "*" && id != datasetID;
  };
  for (const SCalculatedColumnInput& input : column.GetCalculator()->GetDefinition()->m_aInputs) {
    if (elsewhere(input.m_expression.m_idLimitingDatasetID) ||
        std::any_of(input.m_expression.m_akLimitingColumns.begin(), input.m_expression.m_akLimitingColumns.end(),
                    [&elsewhere](const TriKey& key) { return elsewhere(key.m_sDatasetID); })) {
      return true;
    }
  }
  return false;
}

}  // namespace

CRepresentativeYearDerivedColumns::CRepresentativeYearDerivedColumns(const CDataFrame& source,
                                                                     const std::vector<std::string>& listed)
    : m_asListed(listed) {
  const std::string datasetID = source.GetDatasetID();
  // A calculated column that reads another dataset is generated with the
  // year from its record's values, as a stored one is.
  const auto computable = [&](const CDataColumn& column) {
    if (!column.IsCalculated()) {
      return false;
    }
    if (ReadsAnotherDataset(column, datasetID)) {
      m_asGeneratedAsStored.push_back(column.GetID());
      return false;
    }
    return true;
  };
  std::vector<const CDataColumn*> pending;
  for (const std::string& id : listed) {
    const CDataColumn* column = source.FindColumnByID(id);
    if (column != nullptr && computable(*column)) {
      pending.push_back(column);
    }
  }
  while (!pending.empty()) {
    const CDataColumn* column = pending.back();
    pending.pop_back();
    for (const CDataColumn* input : column->GetInputColumns()) {
      // A column of another dataset cannot be generated with the year.
      if (input == nullptr || input == column || input->GetDataFrame() != &source || IsKept(input->GetID())) {
        continue;
      }
      const bool computed = computable(*input);
      m_aInputs.emplace_back(input->GetID(), computed);
      if (computed) {
        pending.push_back(input);
      }
    }
  }
}

std::vector<std::string> CRepresentativeYearDerivedColumns::GetUnlistedStoredInputs() const {
  std::vector<std::string> ids;
  for (const auto& [id, calculated] : m_aInputs) {
    if (!calculated) {
      ids.push_back(id);
    }
  }
  return ids;
}

bool CRepresentativeYearDerivedColumns::IsKept(const std::string& id) const {
  return Holds(m_asListed, id) ||
         std::any_of(m_aInputs.begin(), m_aInputs.end(), [&id](const auto& input) { return input.first == id; });
}

void CRepresentativeYearDerivedColumns::KeepDefinitions(CDataFrame& frame) {
  m_aDefinitions.clear();
  for (CDataColumn* column : frame.GetColumns()) {
    if (column == nullptr || !column->IsCalculated()) {
      continue;
    }
    if (Holds(m_asGeneratedAsStored, column->GetID())) {
      // Its record's values stay, to be filled in with the year's.
      column->DetachCalculator();
    } else if (IsKept(column->GetID())) {
      m_aDefinitions.emplace_back(column->GetID(), column->GetCalculator()->CloneDefinition());
    }
  }
}

void CRepresentativeYearDerivedColumns::RecalculateIn(
    CDataFrame& year, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  if (m_aDefinitions.empty() && m_aInputs.empty()) {
    return;
  }
  CDataFrameChangerComplete changer(year);
  changer.SetCallbackReceiver(receiver);
  for (const auto& [id, definition] : m_aDefinitions) {
    if (CDataColumn* column = changer.GetColumn(id); column != nullptr && definition != nullptr) {
      CDataColumnChangerForConfigChanges(*column).SetCalculatedColumnDefinition(definition.get());
    }
  }
  // The values the year was generated with go: a column that cannot be
  // computed is missing, not left with them. Then the columns are computed
  // and become stored ones again.
  changer.InvalidateCalculatedColumns();
  changer.FreezeCalculatedColumns();
  bool removed = false;
  for (auto input = m_aInputs.rbegin(); input != m_aInputs.rend(); ++input) {
    if (changer.GetColumn(input->first) != nullptr) {
      removed = changer.RemoveColumn(input->first) || removed;
    }
  }
  if (removed) {
    changer.PruneColumnLinks();
  }
}

}  // namespace aeolyx_engine_lib
