#include "widgets/combos/column_combos.h"

#include <algorithm>
#include <sstream>

#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {
namespace {

constexpr std::int64_t kNoneItem = -1;

void SelectFirstOrNothing(QComboBox& combo) { combo.setCurrentIndex(combo.count() > 0 ? 0 : -1); }

}  // namespace

void CComboBoxOfColumnIDs::Fill(const std::vector<std::string>& columnIDs, const std::string& idToSelect,
                                bool bWithNone) {
  const std::string remembered = GetSelectedColumnID();
  clear();
  m_asColumnIDs = columnIDs;
  if (bWithNone) {
    AddItem("<None>", kNoneItem);
  }
  for (std::size_t i = 0; i < m_asColumnIDs.size(); ++i) {
    AddItem(m_asColumnIDs[i], static_cast<std::int64_t>(i));
  }
  for (const std::string& wanted : {idToSelect, remembered}) {
    const auto found = std::find(m_asColumnIDs.begin(), m_asColumnIDs.end(), wanted);
    if (!wanted.empty() && found != m_asColumnIDs.end()) {
      SelectItemData(found - m_asColumnIDs.begin());
      return;
    }
  }
  SelectFirstOrNothing(*this);
}

std::string CComboBoxOfColumnIDs::GetSelectedColumnID() const {
  std::int64_t index = kNoneItem;
  if (!GetSelectedItemData(index) || index < 0 || index >= static_cast<std::int64_t>(m_asColumnIDs.size())) {
    return {};
  }
  return m_asColumnIDs[static_cast<std::size_t>(index)];
}

void CComboBoxOfFlags::FillFromFlags(const std::vector<aeolyx_engine_lib::CFlag>& flags) {
  std::set<std::string> flagIDs;
  for (const aeolyx_engine_lib::CFlag& flag : flags) {
    flagIDs.insert(flag.m_sFlagID);
  }
  FillFromFlagIDs(flagIDs);
}

void CComboBoxOfFlags::FillFromFlagIDs(const std::set<std::string>& flagIDs) {
  const std::string remembered = GetSelectedFlagID();
  clear();
  m_asFlagIDs.assign(flagIDs.begin(), flagIDs.end());
  for (std::size_t i = 0; i < m_asFlagIDs.size(); ++i) {
    addItem(QString::fromStdString(m_asFlagIDs[i]), QVariant::fromValue<qint64>(static_cast<qint64>(i)));
  }
  if (remembered.empty() || !SelectFlagID(remembered)) {
    SelectFirstOrNothing(*this);
  }
}

std::string CComboBoxOfFlags::GetSelectedFlagID() const {
  const int nIndex = currentIndex();
  if (nIndex < 0) {
    return {};
  }
  const qint64 item = itemData(nIndex).value<qint64>();
  return item >= 0 && item < static_cast<qint64>(m_asFlagIDs.size()) ? m_asFlagIDs[static_cast<std::size_t>(item)]
                                                                      : std::string();
}

bool CComboBoxOfFlags::SelectFlagID(const std::string& flagID) {
  for (int n = 0; n < count(); ++n) {
    const qint64 item = itemData(n).value<qint64>();
    if (item >= 0 && item < static_cast<qint64>(m_asFlagIDs.size()) &&
        m_asFlagIDs[static_cast<std::size_t>(item)] == flagID) {
      setCurrentIndex(n);
      return true;
    }
  }
  SelectFirstOrNothing(*this);
  return false;
}

void CComboBoxOfColumnTypes::FillFromWorkbook(const aeolyx_engine_lib::CWorkbook* pWorkbook, bool bWithAll,
                                              int nNameForm) {
  if (pWorkbook == nullptr) {
    FillWithAllTypes();
    return;
  }
  std::vector<std::int32_t> types = aeolyx_engine_lib::CWorkbookQuery(pWorkbook).GetTypesWithPrimaryColumn();
  if (bWithAll) {
    types.insert(types.begin(), 0);
  }
  FillFromTypes(types, nNameForm);
}

void CComboBoxOfColumnTypes::FillWithAllTypes() {
  std::vector<std::int32_t> types;
  for (const aeolyx_engine_lib::EMeasurementType type : aeolyx_engine_lib::GetAllMeasurementTypes()) {
    if (type != aeolyx_engine_lib::EMeasurementType::NA) {
      types.push_back(static_cast<std::int32_t>(type));
    }
  }
  FillFromTypes(types, 1);
}

void CComboBoxOfColumnTypes::FillFromTypes(const std::vector<std::int32_t>& types, int nNameForm) {
  const std::int32_t remembered = GetSelectedType();
  const bool bHadSelection = currentIndex() >= 0;
  m_anTypes.clear();
  std::copy_if(types.begin(), types.end(), std::back_inserter(m_anTypes),
               [](std::int32_t type) { return type != static_cast<std::int32_t>(aeolyx_engine_lib::EMeasurementType::OTHER); });
  clear();
  for (std::size_t i = 0; i < m_anTypes.size(); ++i) {
    std::string name = "<all>";
    if (m_anTypes[i] != 0) {
      const aeolyx_engine_lib::SDisplayNames names =
          aeolyx_engine_lib::GetDefaultTypeNames(static_cast<aeolyx_engine_lib::EMeasurementType>(m_anTypes[i]));
      name = std::string(nNameForm == 0 ? names.m_sShort : nNameForm == 2 ? names.m_sLongName : names.m_sName);
    }
    AddItem(m_bPrimaryColumnsWording ? "primary " + name + " columns" : name, static_cast<std::int64_t>(i));
  }
  const auto found = std::find(m_anTypes.begin(), m_anTypes.end(), remembered);
  if (bHadSelection && found != m_anTypes.end()) {
    SelectItemData(found - m_anTypes.begin());
  } else {
    SelectFirstOrNothing(*this);
  }
}

std::int32_t CComboBoxOfColumnTypes::GetSelectedType() const {
  std::int64_t index = -1;
  if (!GetSelectedItemData(index) || index < 0 || index >= static_cast<std::int64_t>(m_anTypes.size())) {
    return 0;
  }
  return m_anTypes[static_cast<std::size_t>(index)];
}

bool CComboBoxOfColumnTypes::SelectType(std::int32_t type) {
  const auto it = std::find(m_anTypes.begin(), m_anTypes.end(), type);
  return it != m_anTypes.end() && SelectItemData(static_cast<std::int64_t>(it - m_anTypes.begin()));
}

void CComboBoxOfColumnArrays::FillFromColumnArrays(const aeolyx_engine_lib::CWorkbook& workbook,
                                                   const std::vector<std::vector<aeolyx_engine_lib::TriKey>>& arrays) {
  std::int64_t remembered = -1;
  if (!GetSelectedItemData(remembered)) {
    remembered = -1;
  }
  clear();
  m_aArrays.clear();
  setUpdatesEnabled(false);
  for (const std::vector<aeolyx_engine_lib::TriKey>& keys : arrays) {
    if (keys.empty() || std::find(m_aArrays.begin(), m_aArrays.end(), keys) != m_aArrays.end()) {
      continue;
    }
    const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(keys.front().m_sDatasetID);
    const aeolyx_engine_lib::CDataFrame* pFrame = pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
    // The current frame; an empty revision names it too.
    const std::string& revision = keys.front().m_sRevisionID;
    if (pFrame == nullptr || (!revision.empty() && pFrame->GetRevisionID() != revision)) {
      continue;
    }
    std::vector<std::string> columnIDs;
    for (const aeolyx_engine_lib::TriKey& key : keys) {
      if (pFrame->FindColumnByID(key.m_sColumnID) != nullptr) {
        columnIDs.push_back(key.m_sColumnID);
      }
    }
    const std::vector<float> heights = aeolyx_engine_lib::CDataFrameQuery(pFrame).GetDistinctHeights(
        columnIDs, pFrame->GetMetadata().m_fColocationThreshold, false);
    if (heights.size() != 2) {
      continue;
    }
    // Heights as a text stream writes a float: 80 and 60.5.
    std::ostringstream text;
    text << aeolyx_engine_lib::CWorkbookQuery(&workbook).GetDatasetNickname(pDataset->m_sDatasetID) << ' '
         << heights[0] << "m & " << heights[1] << 'm';
    m_aArrays.push_back(keys);
    AddItem(text.str(), static_cast<std::int64_t>(m_aArrays.size() - 1));
  }
  if (!SelectItemData(remembered)) {
    SelectFirstOrNothing(*this);
  }
  setUpdatesEnabled(true);
  update();
}

const std::vector<aeolyx_engine_lib::TriKey>* CComboBoxOfColumnArrays::GetSelectedArray() const {
  std::int64_t index = -1;
  if (!GetSelectedItemData(index) || index < 0 || index >= static_cast<std::int64_t>(m_aArrays.size())) {
    return nullptr;
  }
  return &m_aArrays[static_cast<std::size_t>(index)];
}

std::string CComboBoxOfColumnArrays::GetSelectedDatasetID() const {
  const std::vector<aeolyx_engine_lib::TriKey>* pArray = GetSelectedArray();
  return pArray != nullptr && !pArray->empty() ? pArray->front().m_sDatasetID : std::string();
}

std::vector<std::string> CComboBoxOfColumnArrays::GetSelectedColumnIDs() const {
  const std::vector<aeolyx_engine_lib::TriKey>* pArray = GetSelectedArray();
  std::vector<std::string> ids;
  if (pArray == nullptr || pArray->empty() || pArray->front().m_sDatasetID.empty()) {
    return ids;
  }
  for (const aeolyx_engine_lib::TriKey& key : *pArray) {
    if (key.m_sDatasetID == pArray->front().m_sDatasetID) {
      ids.push_back(key.m_sColumnID);
    }
  }
  return ids;
}

}  // namespace ui
