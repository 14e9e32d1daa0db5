#include "ui/dataset/page_column_display_order.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "widgets/control_ids.h"
#include "widgets/lists/column_type_collection.h"

namespace ui {
namespace {

using Settings = aeolyx_engine_lib::CColumnDisplaySettings;
using Order = Settings::CColumnOrderSettings;
using aeolyx_engine_lib::EColumnHeightOrder;
using aeolyx_engine_lib::EColumnOrderOption;

// A control with its number and text.
template <class T>
T* MakeTextControl(QWidget* pParent, int nID, const char* text) {
  auto* pControl = MakeControlWithID<T>(pParent, nID);
  pControl->setText(QString::fromUtf8(text));
  return pControl;
}

}  // namespace

CPageColumnDisplayOrder::CPageColumnDisplayOrder(aeolyx_engine_lib::CColumnDisplaySettings& settings, bool bReadOnly,
                                                 CDlgColumnDisplaySettings& dialog)
    : CPageColumnDisplay(kTemplateID, "Order", settings, bReadOnly, dialog),
      m_pNative(MakeTextControl<QRadioButton>(this, kNativeID, "in native order")),
      m_pByProperty(MakeTextControl<QRadioButton>(this, kByPropertyID, "ordered by property")),
      m_pHighestFirst(MakeTextControl<QRadioButton>(this, kHighestFirstID, "highest to lowest")),
      m_pLowestFirst(MakeTextControl<QRadioButton>(this, kLowestFirstID, "lowest to highest")),
      m_pHeightLabel(MakeLabelWithID(this, kHeightLabelID, "Measurement height order")) {
  auto* pOrderGroup = new QButtonGroup(this);
  pOrderGroup->addButton(m_pNative);
  pOrderGroup->addButton(m_pByProperty);
  auto* pHeightGroup = new QButtonGroup(this);
  pHeightGroup->addButton(m_pHighestFirst);
  pHeightGroup->addButton(m_pLowestFirst);

  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("List columns"), this), 0, 0, 1, 6);
  pLayout->addWidget(m_pNative, 1, 0, 1, 6);
  pLayout->addWidget(m_pByProperty, 2, 0, 1, 6);
  for (std::size_t n = 0; n < kLists.size(); ++n) {
    SList& list = m_aLists[n];
    const SListIDs& ids = kLists[n];
    list.m_pLabel = MakeLabelWithID(this, ids.m_nLabelID, ids.m_szLabel);
    list.m_pList = MakeControlWithID<QListWidget>(this, ids.m_nListID);
    list.m_pUp = MakeMoveButton(this, ids.m_nUpID, true);
    list.m_pDown = MakeMoveButton(this, ids.m_nDownID, false);
    const int nColumn = static_cast<int>(n) * 2;
    pLayout->addWidget(list.m_pLabel, 3, nColumn, 1, 2);
    pLayout->addWidget(list.m_pList, 4, nColumn, 2, 1);
    pLayout->addWidget(list.m_pUp, 4, nColumn + 1, Qt::AlignBottom);
    pLayout->addWidget(list.m_pDown, 5, nColumn + 1, Qt::AlignTop);
    const EList eList = static_cast<EList>(n);
    connect(list.m_pList, &QListWidget::currentRowChanged, this, [this, eList](int nRow) {
      if (!m_bLoading) {
        m_aLists[static_cast<std::size_t>(eList)].m_nSelection = nRow;
        OnControlChanged();
      }
    });
    connect(list.m_pUp, &QPushButton::clicked, this, [this, eList] { OnMove(eList, true); });
    connect(list.m_pDown, &QPushButton::clicked, this, [this, eList] { OnMove(eList, false); });
  }
  pLayout->addWidget(m_pHeightLabel, 6, 0, 1, 6);
  pLayout->addWidget(m_pHighestFirst, 7, 0, 1, 6);
  pLayout->addWidget(m_pLowestFirst, 8, 0, 1, 6);
  pLayout->setRowStretch(5, 1);
  for (QRadioButton* pRadio : {m_pNative, m_pByProperty, m_pHighestFirst, m_pLowestFirst}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  }
}

bool CPageColumnDisplayOrder::OnSetActive() {
  if (IsCreated()) {
    LoadData();
    SaveData();
    UpdateControlStates();
  }
  return true;
}

std::vector<std::pair<std::string, int>> CPageColumnDisplayOrder::GetItems(EList eList) const {
  const Order& order = m_settings.m_OrderSettings;
  std::vector<std::pair<std::string, int>> items;
  if (eList == PROPERTIES) {
    for (const auto component : order.m_aePropertyOrder) {
      items.emplace_back(Settings::GetComponentName(static_cast<std::int32_t>(component)), static_cast<int>(component));
    }
    return items;
  }
  const CColumnTypeCollection types;
  if (eList == TYPES) {
    for (const std::int32_t type : order.m_aeTypeOrder) {
      items.emplace_back(types.GetTypeNames(type).m_strLongName, type);
    }
  } else {
    for (const std::int32_t subtype : order.m_aeSubtypeOrder) {
      items.emplace_back(types.GetSubtypeNames(subtype).m_strShortName, subtype);
    }
  }
  return items;
}

std::size_t CPageColumnDisplayOrder::GetFieldSize(EList eList) const {
  const Order& order = m_settings.m_OrderSettings;
  switch (eList) {
    case PROPERTIES:
      return order.m_aePropertyOrder.size();
    case TYPES:
      return order.m_aeTypeOrder.size();
    case SUBTYPES:
      return order.m_aeSubtypeOrder.size();
  }
  return 0;
}

void CPageColumnDisplayOrder::LoadData() {
  m_bLoading = true;
  const Order& order = m_settings.m_OrderSettings;
  (order.m_eColumnOrderOption != EColumnOrderOption::NATIVE ? m_pByProperty : m_pNative)->setChecked(true);
  (order.m_eColumnHeightOrder == EColumnHeightOrder::BOTTOM_TO_TOP ? m_pLowestFirst : m_pHighestFirst)
      ->setChecked(true);
  for (std::size_t n = 0; n < m_aLists.size(); ++n) {
    FillListWithSelection(*m_aLists[n].m_pList, GetItems(static_cast<EList>(n)), m_aLists[n].m_nSelection);
  }
  m_bLoading = false;
}

void CPageColumnDisplayOrder::SaveData() {
  Order order = m_settings.m_OrderSettings;
  order.m_eColumnOrderOption = m_pByProperty->isChecked() ? EColumnOrderOption::BY_PROPERTY : EColumnOrderOption::NATIVE;
  order.m_eColumnHeightOrder =
      m_pLowestFirst->isChecked() ? EColumnHeightOrder::BOTTOM_TO_TOP : EColumnHeightOrder::TOP_TO_BOTTOM;
  StoreIfChanged(m_settings.m_OrderSettings, order);
}

void CPageColumnDisplayOrder::OnControlChanged() {
  if (m_bLoading) {
    return;
  }
  SaveData();
  UpdateControlStates();
}

void CPageColumnDisplayOrder::OnMove(EList eList, bool bUp) {
  Order order = m_settings.m_OrderSettings;
  SList& list = m_aLists[static_cast<std::size_t>(eList)];
  const int nSelected = GetListSelection(*list.m_pList);
  const int nTarget = eList == PROPERTIES ? MoveEntry(order.m_aePropertyOrder, nSelected, bUp)
                      : eList == TYPES    ? MoveEntry(order.m_aeTypeOrder, nSelected, bUp)
                                          : MoveEntry(order.m_aeSubtypeOrder, nSelected, bUp);
  if (nTarget < 0) {
    return;
  }
  StoreIfChanged(m_settings.m_OrderSettings, order);
  list.m_nSelection = nTarget;
  LoadData();
  UpdateControlStates();
}

void CPageColumnDisplayOrder::UpdateControlStates() {
  const bool bSortable =
      !m_bReadOnly && m_settings.m_OrderSettings.m_eColumnOrderOption == EColumnOrderOption::BY_PROPERTY;
  m_pNative->setEnabled(!m_bReadOnly);
  m_pByProperty->setEnabled(!m_bReadOnly);
  for (std::size_t n = 0; n < m_aLists.size(); ++n) {
    SList& list = m_aLists[n];
    const int nSelection = GetListSelection(*list.m_pList);
    list.m_pLabel->setEnabled(bSortable);
    list.m_pList->setEnabled(bSortable);
    list.m_pUp->setEnabled(bSortable && nSelection > 0);
    list.m_pDown->setEnabled(bSortable && nSelection >= 0 &&
                             static_cast<std::size_t>(nSelection) + 1 < GetFieldSize(static_cast<EList>(n)));
  }
  m_pHeightLabel->setEnabled(bSortable);
  m_pHighestFirst->setEnabled(bSortable);
  m_pLowestFirst->setEnabled(bSortable);
  NotifyDialog();
}

}  // namespace ui
