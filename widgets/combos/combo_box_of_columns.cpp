#include "widgets/combos/combo_box_of_columns.h"

#include <set>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace ui {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::TriKey;
using COption = CComboBoxOfColumns::CColumnOption;

namespace {

bool SpanDatasets(const std::vector<CDataColumn*>& columns) {
  std::set<std::string> datasets;
  for (const CDataColumn* column : columns) {
    datasets.insert(column->GetDataFrame() != nullptr ? column->GetDataFrame()->GetDatasetID() : std::string());
  }
  return datasets.size() > 1;
}

std::vector<COption> MakeColumnOptions(const std::vector<CDataColumn*>& columns, bool bWithDatasetNames) {
  std::vector<COption> options;
  options.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    COption option;
    option.SetColumnKey(column->GetTriKey());
    option.m_strText = column->GetLabel(bWithDatasetNames);
    options.push_back(std::move(option));
  }
  return options;
}

// The label without dataset name of the key's column; empty when the key
// does not resolve.
std::string LabelOfKey(const aeolyx_engine_lib::CWorkbook* pWorkbook, const TriKey& key) {
  const CDataColumn* column = pWorkbook != nullptr ? pWorkbook->GetDataColumn(key) : nullptr;
  return column != nullptr ? column->GetLabel(false) : std::string();
}

}  // namespace

COption::CColumnOption(const CColumnOption& other)
    : m_strText(other.m_strText),
      m_nID(other.m_nID),
      m_pKey(other.m_pKey ? std::make_unique<TriKey>(*other.m_pKey) : nullptr) {}

COption& COption::operator=(const CColumnOption& other) {
  if (this != &other) {
    m_strText = other.m_strText;
    m_nID = other.m_nID;
    m_pKey = other.m_pKey ? std::make_unique<TriKey>(*other.m_pKey) : nullptr;
  }
  return *this;
}

COption::~CColumnOption() = default;

void COption::SetColumnKey(const TriKey& key) {
  m_strText.clear();
  m_nID = 0;
  m_pKey = std::make_unique<TriKey>(key);
}

bool operator==(const COption& a, const COption& b) {
  if (a.m_strText != b.m_strText || a.m_nID != b.m_nID || (a.m_pKey == nullptr) != (b.m_pKey == nullptr)) {
    return false;
  }
  return a.m_pKey == nullptr || *a.m_pKey == *b.m_pKey;
}

void CComboBoxOfColumns::FillFromWorkbook(const aeolyx_engine_lib::CWorkbook& workbook,
                                          const aeolyx_engine_lib::CColumnExpression& query,
                                          bool bAlwaysShowDatasetNames) {
  const std::vector<CDataColumn*> columns = aeolyx_engine_lib::CColumnFinderWB(&workbook).FindColumns(query);
  SetOptions(&workbook, MakeColumnOptions(columns, bAlwaysShowDatasetNames || SpanDatasets(columns)));
}

void CComboBoxOfColumns::FillFromWorkbookWithSpecialOptions(const std::vector<CColumnOption>& specialOptions,
                                                            const aeolyx_engine_lib::CWorkbook& workbook,
                                                            const aeolyx_engine_lib::CColumnExpression& query) {
  const std::vector<CDataColumn*> columns = aeolyx_engine_lib::CColumnFinderWB(&workbook).FindColumns(query);
  std::vector<CColumnOption> options = specialOptions;
  for (CColumnOption& option : MakeColumnOptions(columns, SpanDatasets(columns))) {
    options.push_back(std::move(option));
  }
  SetOptions(&workbook, options);
}

void CComboBoxOfColumns::FillFromColumnKeys(const aeolyx_engine_lib::CWorkbook& workbook,
                                            const std::vector<TriKey>& keys, bool bAlwaysShowDatasetNames) {
  std::vector<CDataColumn*> columns;
  for (const TriKey& key : keys) {
    if (CDataColumn* column = workbook.GetDataColumn(key)) {
      columns.push_back(column);
    }
  }
  std::set<std::string> datasets;
  for (const TriKey& key : keys) {
    datasets.insert(key.m_sDatasetID);
  }
  SetOptions(&workbook, MakeColumnOptions(columns, bAlwaysShowDatasetNames || datasets.size() > 1));
}

void CComboBoxOfColumns::FillFromDataFrame(const aeolyx_engine_lib::CDataFrame& frame,
                                           const aeolyx_engine_lib::CColumnExpression& query) {
  FillFromDataColumns(frame, aeolyx_engine_lib::CColumnFinderDF(&frame).FindColumns(query));
}

void CComboBoxOfColumns::FillFromDataColumns(const aeolyx_engine_lib::CDataFrame& frame,
                                             const std::vector<CDataColumn*>& columns) {
  const aeolyx_engine_lib::CDataset* dataset = frame.GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    return;
  }
  SetOptions(dataset->m_pWorkbook, MakeColumnOptions(columns, false));
}

bool CComboBoxOfColumns::ReplaceOptions(const std::vector<CColumnOption>& options, CColumnOption& remembered) {
  remembered = GetSelectedOption();
  // The same list keeps its entries and its selection.
  if (count() == static_cast<int>(options.size()) && (&options == &m_aOptions || options == m_aOptions)) {
    return currentIndex() >= 0;
  }
  blockSignals(true);
  clear();
  if (&options != &m_aOptions) {
    m_aOptions = options;
  }
  setUpdatesEnabled(false);
  for (std::size_t i = 0; i < m_aOptions.size(); ++i) {
    AddItem(m_aOptions[i].m_strText, static_cast<std::int64_t>(i));
  }
  bool bFound = false;
  for (std::size_t i = 0; i < m_aOptions.size(); ++i) {
    if (m_aOptions[i] == remembered) {
      setCurrentIndex(static_cast<int>(i));
      bFound = true;
      break;
    }
  }
  if (!bFound) {
    setCurrentIndex(-1);
  }
  blockSignals(false);
  return bFound;
}

void CComboBoxOfColumns::SetOptions(const aeolyx_engine_lib::CWorkbook* pWorkbook,
                                    const std::vector<CColumnOption>& options) {
  CColumnOption remembered;
  if (!ReplaceOptions(options, remembered)) {
    blockSignals(true);
    if (remembered.GetColumnKey() != nullptr) {
      SelectColumnKey(pWorkbook, *remembered.GetColumnKey());
    } else {
      SelectSpecialOption(remembered.m_nID);
    }
    if (currentIndex() < 0) {
      SelectFirst();
    }
    blockSignals(false);
  }
  setUpdatesEnabled(true);
  update();
}

void CComboBoxOfColumns::SetOptionsWithoutWorkbook(const std::vector<CColumnOption>& options) {
  CColumnOption remembered;
  ReplaceOptions(options, remembered);
  setUpdatesEnabled(true);
  update();
}

COption CComboBoxOfColumns::GetSelectedOption() const {
  std::int64_t index = -1;
  if (!GetSelectedItemData(index) || index < 0 || index >= static_cast<std::int64_t>(m_aOptions.size())) {
    return {};
  }
  return m_aOptions[static_cast<std::size_t>(index)];
}

TriKey CComboBoxOfColumns::GetSelectedColumnKey() const {
  // Read in place: a copy of the option (its text and key) was most of the
  // cost, and windows ask for the key many times a refresh.
  std::int64_t index = -1;
  if (!GetSelectedItemData(index) || index < 0 || index >= static_cast<std::int64_t>(m_aOptions.size())) {
    return {};
  }
  const TriKey* pKey = m_aOptions[static_cast<std::size_t>(index)].GetColumnKey();
  return pKey != nullptr ? *pKey : TriKey();
}

void CComboBoxOfColumns::SelectFirst() {
  if (count() > 0) {
    setCurrentIndex(0);
  }
}

bool CComboBoxOfColumns::SelectColumnKey(const aeolyx_engine_lib::CWorkbook* pWorkbook, const TriKey& key) {
  for (std::size_t i = 0; i < m_aOptions.size(); ++i) {
    if (m_aOptions[i].GetColumnKey() != nullptr && *m_aOptions[i].GetColumnKey() == key) {
      setCurrentIndex(static_cast<int>(i));
      return true;
    }
  }
  // A choice survives a change of dataset through its label.
  const std::string label = LabelOfKey(pWorkbook, key);
  std::vector<std::string> labels;
  labels.reserve(m_aOptions.size());
  for (const CColumnOption& option : m_aOptions) {
    labels.push_back(option.GetColumnKey() != nullptr ? LabelOfKey(pWorkbook, *option.GetColumnKey()) : std::string());
  }
  for (const bool bSameRevision : {true, false}) {
    for (std::size_t i = 0; i < m_aOptions.size(); ++i) {
      const TriKey optionKey = m_aOptions[i].GetColumnKey() != nullptr ? *m_aOptions[i].GetColumnKey() : TriKey();
      if ((!bSameRevision || optionKey.m_sRevisionID == key.m_sRevisionID) && labels[i] == label) {
        setCurrentIndex(static_cast<int>(i));
        return true;
      }
    }
  }
  SelectFirst();
  return false;
}

bool CComboBoxOfColumns::SelectDataColumn(const aeolyx_engine_lib::CDataFrame& frame, const std::string& columnID) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  const aeolyx_engine_lib::CDataset* dataset = frame.GetDataset();
  if (column != nullptr && dataset != nullptr && dataset->m_pWorkbook != nullptr) {
    return SelectColumnKey(dataset->m_pWorkbook, column->GetTriKey());
  }
  SelectFirst();
  return false;
}

bool CComboBoxOfColumns::SelectOption(const CColumnOption& option) {
  if (option.GetColumnKey() == nullptr) {
    return SelectSpecialOption(option.m_nID);
  }
  for (std::size_t i = 0; i < m_aOptions.size(); ++i) {
    if (m_aOptions[i].GetColumnKey() != nullptr && *m_aOptions[i].GetColumnKey() == *option.GetColumnKey()) {
      setCurrentIndex(static_cast<int>(i));
      return true;
    }
  }
  SelectFirst();
  return false;
}

bool CComboBoxOfColumns::SelectSpecialOption(int nID) {
  for (std::size_t i = 0; i < m_aOptions.size(); ++i) {
    if (m_aOptions[i].IsSpecial() && m_aOptions[i].m_nID == nID) {
      setCurrentIndex(static_cast<int>(i));
      return true;
    }
  }
  SelectFirst();
  return false;
}

}  // namespace ui
