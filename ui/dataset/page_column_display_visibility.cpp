#include "ui/dataset/page_column_display_visibility.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "widgets/control_ids.h"
#include "widgets/lists/column_type_collection.h"

namespace ui {
namespace {

using Visibility = aeolyx_engine_lib::CColumnDisplaySettings::CColumnVisibilitySettings;

// The boxes in the order a save takes them: mean, minimum, maximum, SD.
constexpr std::array<int, 4> kSaveOrder{0, 3, 2, 1};

}  // namespace

const std::array<CPageColumnDisplayVisibility::SRowIDs, CPageColumnDisplayVisibility::kRows>&
CPageColumnDisplayVisibility::GetRowIDs() {
  static const std::array<SRowIDs, kRows> ids{{
      {6878, {2156, 2324, 2114, 2200}}, {6880, {2158, 2326, 2116, 2202}}, {6902, {2180, 2348, 2138, 2224}},
      {6904, {2182, 2350, 2140, 2226}}, {6906, {2184, 2352, 2142, 2228}}, {6908, {2186, 2354, 2144, 2230}},
      {6910, {2188, 2356, 2146, 2232}}, {6912, {2190, 2358, 2148, 2234}}, {6914, {2192, 2360, 2150, 2236}},
      {6916, {2194, 2362, 2152, 2238}}, {6882, {2160, 2328, 2118, 2204}}, {6884, {2162, 2330, 2120, 2206}},
      {6886, {2164, 2332, 2122, 2208}}, {6888, {2166, 2334, 2124, 2210}}, {6890, {2168, 2336, 2126, 2212}},
      {6892, {2170, 2338, 2128, 2214}}, {6894, {2172, 2340, 2130, 2216}}, {6896, {2174, 2342, 2132, 2218}},
      {6898, {2176, 2344, 2134, 2220}}, {6900, {2178, 2346, 2136, 2222}},
  }};
  return ids;
}

CPageColumnDisplayVisibility::CPageColumnDisplayVisibility(aeolyx_engine_lib::CColumnDisplaySettings& settings,
                                                           bool bReadOnly, CDlgColumnDisplaySettings& dialog)
    : CPageColumnDisplay(kTemplateID, "Visibility", settings, bReadOnly, dialog) {
  auto* pLayout = new QGridLayout(this);
  const std::array<std::pair<int, const char*>, 4> headings{
      {{6738, "Mean"}, {6740, "SD"}, {6744, "Max"}, {6742, "Min"}}};
  for (std::size_t n = 0; n < headings.size(); ++n) {
    auto* pHeading = new QLabel(QString::fromUtf8(headings[n].second), this);
    SetControlID(*pHeading, headings[n].first);
    pLayout->addWidget(pHeading, 0, static_cast<int>(n) + 1, Qt::AlignHCenter);
  }
  // The rows the collection's pickable types take, in its order.
  const CColumnTypeCollection types;
  auto type = types.begin();
  for (int nRow = 0; nRow < kRows; ++nRow) {
    SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
    const SRowIDs& ids = GetRowIDs()[static_cast<std::size_t>(nRow)];
    row.m_pLabel = new QLabel(this);
    SetControlID(*row.m_pLabel, ids.m_nLabelID);
    pLayout->addWidget(row.m_pLabel, nRow + 1, 0);
    for (std::size_t box = 0; box < row.m_apBoxes.size(); ++box) {
      row.m_apBoxes[box] = new QCheckBox(this);
      SetControlID(*row.m_apBoxes[box], ids.m_anBoxIDs[box]);
      pLayout->addWidget(row.m_apBoxes[box], nRow + 1, static_cast<int>(box) + 1, Qt::AlignHCenter);
      connect(row.m_apBoxes[box], &QCheckBox::clicked, this, [this] { OnBoxClicked(); });
    }
    while (type != types.end() && !type->m_bListed) {
      ++type;
    }
    if (type != types.end()) {
      row.m_bUsed = true;
      row.m_iType = type->m_iType;
      row.m_pLabel->setText(QString::fromStdString(type->m_strLongName));
      ++type;
    }
    row.m_pLabel->setVisible(row.m_bUsed);
    for (QCheckBox* pBox : row.m_apBoxes) {
      pBox->setVisible(row.m_bUsed);
    }
  }
  pLayout->setColumnStretch(5, 1);
  pLayout->setRowStretch(kRows + 1, 1);
}

void CPageColumnDisplayVisibility::LoadData() {
  const Visibility& visibility = m_settings.m_VisibilitySettings;
  for (SRow& row : m_aRows) {
    const auto entry = std::find_if(visibility.m_aHiddenTypes.begin(), visibility.m_aHiddenTypes.end(),
                                    [&row](const Visibility::STypeVizSettings& hidden) {
                                      return hidden.m_eType == row.m_iType;
                                    });
    for (std::size_t box = 0; box < row.m_apBoxes.size(); ++box) {
      const bool bHidden = entry != visibility.m_aHiddenTypes.end() &&
                           std::find(entry->m_aeSubtypes.begin(), entry->m_aeSubtypes.end(), kSubtypeOfBox[box]) !=
                               entry->m_aeSubtypes.end();
      const QSignalBlocker blocker(row.m_apBoxes[box]);
      row.m_apBoxes[box]->setChecked(!bHidden);
    }
  }
}

// Built from the rows alone, so hidden subtypes of types without a row are
// dropped.
void CPageColumnDisplayVisibility::SaveData() {
  Visibility visibility = m_settings.m_VisibilitySettings;
  visibility.m_aHiddenTypes.clear();
  for (const SRow& row : m_aRows) {
    for (const int box : kSaveOrder) {
      if (row.m_apBoxes[static_cast<std::size_t>(box)]->isChecked()) {
        continue;
      }
      auto entry = std::find_if(visibility.m_aHiddenTypes.begin(), visibility.m_aHiddenTypes.end(),
                                [&row](const Visibility::STypeVizSettings& hidden) {
                                  return hidden.m_eType == row.m_iType;
                                });
      if (entry == visibility.m_aHiddenTypes.end()) {
        visibility.m_aHiddenTypes.push_back({row.m_iType, {}});
        entry = std::prev(visibility.m_aHiddenTypes.end());
      }
      const std::int32_t subtype = kSubtypeOfBox[static_cast<std::size_t>(box)];
      if (std::find(entry->m_aeSubtypes.begin(), entry->m_aeSubtypes.end(), subtype) == entry->m_aeSubtypes.end()) {
        entry->m_aeSubtypes.push_back(subtype);
      }
    }
  }
  StoreIfChanged(m_settings.m_VisibilitySettings, visibility);
}

void CPageColumnDisplayVisibility::OnBoxClicked() {
  SaveData();
  UpdateControlStates();
}

void CPageColumnDisplayVisibility::UpdateControlStates() {
  for (SRow& row : m_aRows) {
    for (QCheckBox* pBox : row.m_apBoxes) {
      pBox->setEnabled(!m_bReadOnly);
    }
  }
}

}  // namespace ui
