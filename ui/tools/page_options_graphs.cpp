/*
 * Builds a page of wind rose and time series graph defaults and carries its values between the
 * controls and the user preferences. The constructor creates and fills the controls, OnInitDialog
 * selects the kept column types and ties the right-axis lists to the left ones, and ShowValues
 * loads the rest. Edits go back in two steps: TakeValues copies the controls into the taken
 * members and may refuse, then StoreValues writes those members without looking at the controls.
 * The order of GetAxes is shared by the lists and the taken axis values, so one index must mean
 * the same axis in all three.
 */
#include "ui/tools/page_options_graphs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/lists/column_type_collection.h"
#include "widgets/program_icons.h"
#include "ui/tools/options_controls.h"

namespace ui {
namespace {

using Preferences = aeolyx_engine_lib::IEngineLibUserPreferences;

// The generic column picture, for "<none>".
constexpr int kNoTypeIconID = 122;
constexpr int kMostSectors = 360;
// Kept in the opposite sense to the check box: 1 shows watermarks, while a checked box hides them.
constexpr const char* kWatermarksKey = "ShowWatermarks";
constexpr const char* kDrawingStyleKey = "DefaultWindRoseDrawingStyle";

// Selects the item that carries the value, or nothing when none does.
void SelectExactly(CComboBoxOfIntegers& combo, std::int64_t value) {
  // The search stops at the first match, so of two items with the same value the upper one is
  // selected.
  int nFound = -1;
  for (int n = 0; n < combo.count() && nFound < 0; ++n) {
    if (combo.GetItemData(n) == value) {
      nFound = n;
    }
  }
  // An index of -1 leaves a Qt combo box without a current item, so a value that is not in the
  // list shows as blank rather than as some other choice.
  combo.setCurrentIndex(nFound);
}

}  // namespace

// Even positions are left axes and the odd one after each is its right axis; UpdateRightAxisLists
// and the grid in the constructor depend on it. Each entry pairs the key that StoreValues writes
// with the getter that OnInitDialog reads, so both must concern the same setting.
const std::array<CPageOptionsGraphs::SAxis, CPageOptionsGraphs::kAxes>& CPageOptionsGraphs::GetAxes() {
  static const std::array<SAxis, kAxes> axes{{
      {1000, "TimeSeriesTopGraphLeftYAxis", &Preferences::GetTimeSeriesTopGraphLeftYAxis},
      {1001, "TimeSeriesTopGraphRightYAxis", &Preferences::GetTimeSeriesTopGraphRightYAxis},
      {1002, "TimeSeriesMiddleGraphLeftYAxis", &Preferences::GetTimeSeriesMiddleGraphLeftYAxis},
      {1003, "TimeSeriesMiddleGraphRightYAxis", &Preferences::GetTimeSeriesMiddleGraphRightYAxis},
      {1004, "TimeSeriesBottomGraphLeftYAxis", &Preferences::GetTimeSeriesBottomGraphLeftYAxis},
      {1005, "TimeSeriesBottomGraphRightYAxis", &Preferences::GetTimeSeriesBottomGraphRightYAxis},
  }};
  return axes;
}

// The position of an ID is the style value that is stored: 6346 stands for 0, 6348 for 1 and 6350
// for 2.
const std::array<int, 3>& CPageOptionsGraphs::GetDrawingStyleIDs() {
  static const std::array<int, 3> ids{6346, 6348, 6350};
  return ids;
}

CPageOptionsGraphs::CPageOptionsGraphs()
    : CPageOptions(kTemplateID, "Graphs"),
      m_pcmbSectors(new CComboBoxOfSectors(this)),
      m_pProfileHeight(options::MakeNumberEdit(this, kProfileHeightID, "Maximum height of vertical wind shear profile graph (m)", -1e6, 1e6, false)),
      m_pHideWatermarks(options::MakeCheck(this, kHideWatermarksID, "Hide watermarks in graphs")) {
  // This list is created directly and not through an options helper that takes an ID, so its ID is
  // set here.
  SetControlID(*m_pcmbSectors, kSectorsID);
  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QGridLayout;
  pTop->addWidget(options::MakeLabel(this, 6580, "Default number of direction sectors in wind roses"), 0, 0);
  pTop->addWidget(m_pcmbSectors, 0, 1);
  pTop->addWidget(options::MakeLabel(this, -1, "Maximum height of vertical wind shear profile graph (m)"), 1, 0);
  pTop->addWidget(m_pProfileHeight, 1, 1);
  pTop->setColumnStretch(2, 1);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pHideWatermarks);

  // The drawing style is kept but not offered.
  std::vector<QWidget*> hidden{options::MakeHeading(this, 5280, "Default wind rose settings"),
                               options::MakeLabel(this, -1, "Drawing style"),
                               options::MakeHeading(this, 5182, "Other graph settings")};
  // The group makes the three buttons exclusive, so TakeValues finds at most one of them checked.
  auto* pStyles = new QButtonGroup(this);
  const std::array<const char*, 3> styles{"Point-to-point", "Pie slices", "Outlined pie slices"};
  for (std::size_t n = 0; n < styles.size(); ++n) {
    m_apDrawingStyles[n] = options::MakeRadio(this, GetDrawingStyleIDs()[n], styles[n]);
    pStyles->addButton(m_apDrawingStyles[n], static_cast<int>(n));
    hidden.push_back(m_apDrawingStyles[n]);
  }
  // These controls are children of the page but in no layout; left visible, they would be drawn
  // over the others. Hidden buttons still hold their checked state, which is how the style passes
  // from ShowValues to TakeValues.
  for (QWidget* pControl : hidden) {
    pControl->hide();
  }

  pLayout->addWidget(options::MakeHeading(this, 5092, "Default time series graph contents"));
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(options::MakeLabel(this, 3920, "Left Y-Axis"), 0, 1);
  pGrid->addWidget(options::MakeLabel(this, 3922, "Right Y-Axis"), 0, 2);
  const std::array<std::pair<int, const char*>, 3> rows{
      {{6854, "Top graph"}, {5474, "Middle graph"}, {1186, "Bottom graph"}}};
  for (std::size_t nRow = 0; nRow < rows.size(); ++nRow) {
    const int nLine = static_cast<int>(nRow) + 1;
    pGrid->addWidget(options::MakeLabel(this, rows[nRow].first, rows[nRow].second), nLine, 0);
    for (std::size_t nSide = 0; nSide < 2; ++nSide) {
      // Row and side give the index into GetAxes: the right axis of the middle graph is 2 * 1 + 1
      // = 3, the list with ID 1003.
      const std::size_t nAxis = 2 * nRow + nSide;
      m_apAxes[nAxis] = options::MakeIntegerList(this, GetAxes()[nAxis].m_nListID);
      pGrid->addWidget(m_apAxes[nAxis], nLine, static_cast<int>(nSide) + 1);
    }
  }
  pGrid->setColumnStretch(1, 1);
  pGrid->setColumnStretch(2, 1);
  pLayout->addLayout(pGrid);
  pLayout->addStretch(1);
  // Filled here, so that the page asks for the room its items need.
  m_pcmbSectors->Fill(kMostSectors, false);
  // Has to follow the grid loop, since it walks m_apAxes and the pointers are null until that loop
  // has set them.
  FillTimeSeriesLists();
}

bool CPageOptionsGraphs::OnInitDialog() {
  const Preferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  for (std::size_t n = 0; n < kAxes; ++n) {
    // ShowValues leaves the axis lists alone, so this is where their kept types are selected.
    SelectExactly(*m_apAxes[n], (preferences.*GetAxes()[n].m_pfnRead)());
    // A change of one list changes only what the right-axis lists offer,
    // so that the page's other edits stay.
    connect(m_apAxes[n], QOverload<int>::of(&QComboBox::activated), this, [this] { UpdateRightAxisLists(); });
  }
  CPageOptions::OnInitDialog();
  // Qt sends activated only for a choice by the user, not for the selections made above, so the
  // first state of the right lists is set by this call.
  UpdateRightAxisLists();
  return true;
}

void CPageOptionsGraphs::FillTimeSeriesLists() {
  const CColumnTypeCollection types;
  const QIcon noType(LoadProgramIcon(kNoTypeIconID));
  for (CComboBoxOfIntegers* pList : m_apAxes) {
    pList->clear();
    pList->AddItem("<none>", 0);
    pList->setItemIcon(0, noType);
    for (const SColumnTypeEntry& type : types) {
      // A type that is not listed gets no item, so SelectExactly shows a blank for it.
      if (type.m_bListed) {
        pList->AddItem(type.m_strLongName, type.m_iType);
        pList->setItemIcon(pList->count() - 1, QIcon(LoadProgramIcon(type.m_nIconID)));
      }
    }
  }
}

void CPageOptionsGraphs::ShowValues() {
  const Preferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  const std::int32_t style = preferences.GetDefaultWindRoseDrawingStyle();
  for (std::size_t n = 0; n < m_apDrawingStyles.size(); ++n) {
    // An exclusive group ignores the unchecking of its checked button; checking another one is
    // what moves the mark, so the order of this loop does not matter.
    m_apDrawingStyles[n]->setChecked(static_cast<std::int32_t>(n) == style);
  }
  ShowKeptNumber(*m_pProfileHeight, preferences.GetVerticalWindShearProfileHeight());
  // Only 1 leaves the box clear. A kept 2 would check it just as 0 does, and would be stored as 0
  // afterwards.
  m_pHideWatermarks->setChecked(options::ReadInt(options::kSettings, kWatermarksKey, 1) != 1);
  m_pcmbSectors->SelectItemData(preferences.GetDefaultWindRoseDirectionSectors());
}

void CPageOptionsGraphs::UpdateRightAxisLists() {
  // Steps over the pairs 0 and 1, 2 and 3, 4 and 5, left before right.
  for (std::size_t nLeft = 0; nLeft < kAxes; nLeft += 2) {
    CComboBoxOfIntegers& right = *m_apAxes[nLeft + 1];
    std::int64_t type = 0;
    // Only a left list that reports type 0 closes its right one. If GetSelectedItemData returns
    // false, the right list stays open.
    const bool bOffered = !m_apAxes[nLeft]->GetSelectedItemData(type) || type != 0;
    right.setEnabled(bOffered);
    if (!bOffered) {
      right.SelectItemData(0);
    }
  }
}

bool CPageOptionsGraphs::TakeValues(SOptionsRejection& rejection) {
  // Taken before anything else, so a refused height leaves all the taken members as they were.
  const std::optional<double> height = options::TakeDecimal(*m_pProfileHeight, rejection);
  if (!height) {
    return false;
  }
  // A height below the least one is raised, not refused: 4 is taken as 10, while 25 stays 25.
  m_fTakenProfileHeight = std::max(*height, kLeastProfileHeight);
  m_nTakenDrawingStyle = -1;
  for (std::size_t n = 0; n < m_apDrawingStyles.size(); ++n) {
    if (m_apDrawingStyles[n]->isChecked()) {
      m_nTakenDrawingStyle = static_cast<std::int32_t>(n);
    }
  }
  m_bTakenHideWatermarks = m_pHideWatermarks->isChecked();
  m_nTakenSectors = options::SelectedItemData(*m_pcmbSectors);
  for (std::size_t n = 0; n < kAxes; ++n) {
    const std::int32_t type = options::SelectedItemData(*m_apAxes[n]);
    m_anTakenAxes[n] = type < 0 ? 0 : type;
  }
  return true;
}

// Relies on a TakeValues that returned true; before that the members hold only their initial
// values. The hidden drawing style is written along with the rest.
void CPageOptionsGraphs::StoreValues() {
  options::WriteInt(options::kSettings, kDrawingStyleKey, m_nTakenDrawingStyle);
  options::WriteInt(options::kSettings, "DefaultWindRoseDirectionSectors", m_nTakenSectors);
  options::WriteDecimal(options::kSettings, "VerticalWindShearProfileHeight", m_fTakenProfileHeight);
  options::WriteInt(options::kSettings, kWatermarksKey, m_bTakenHideWatermarks ? 0 : 1);
  for (std::size_t n = 0; n < kAxes; ++n) {
    options::WriteInt(options::kSettings, GetAxes()[n].m_szKey, m_anTakenAxes[n]);
  }
}

}  // namespace ui
