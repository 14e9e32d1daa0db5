/*
 * Offers the defaults for wind shear and vertical extrapolation in combo lists and carries them
 * between those lists and the user preferences. GetRows describes the kinds of data, and its index
 * also selects the method list, the table list and the taken values of a row. The constructor
 * fills the lists, so that ShowValues finds items to select. TakeValues then copies the selections
 * into members, and StoreValues writes those members under the keys of the rows.
 */
#include "ui/tools/page_options_shear.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/tools/options_controls.h"

namespace ui {
namespace {

using Preferences = aeolyx_engine_lib::IEngineLibUserPreferences;

// The shear law's keys, and the aggregation methods in the order the
// program lists them everywhere: the aggregate profiles first.
constexpr std::array<std::int32_t, 2> kShearLaws{0, 1};
// Position and value differ here: the first item carries 2 and the third carries 0. Code that
// reads the list must therefore use the item data, not the index.
constexpr std::array<std::int32_t, 4> kAggregationMethods{2, 3, 0, 1};

// The numbers are the stored table types, so new items may go anywhere in the list but existing
// numbers must stay. With the flags in GetRows, Speed offers nine tables, Speed SD and Temperature
// seven each, and Direction five.
void FillLookupTables(CComboBoxOfIntegers& combo, bool bSectorTimeTables, bool bRatioTables) {
  combo.AddItem("constant", 0);
  combo.AddItem("by month", 1);
  combo.AddItem("by hour of day", 2);
  combo.AddItem("by direction sector", 3);
  // Placed beside the plain sector table, which puts 7 ahead of 4: for Speed, "by month and hour
  // of day" is at index 5 but carries 4.
  if (bRatioTables) {
    combo.AddItem("by direction sector - VMR", 7);
  }
  combo.AddItem("by month and hour of day", 4);
  if (bSectorTimeTables) {
    combo.AddItem("by direction sector and month", 5);
    combo.AddItem("by direction sector and hour of day", 6);
  }
  // Depends on the ratio flag alone, so a row with only that flag set would get this table without
  // types 5 and 6.
  if (bRatioTables) {
    combo.AddItem("by direction sector and hour of day - VMR", 8);
  }
}

}  // namespace

// The order is that of the lines on the page. Each row holds a key to write and a getter to read
// for both of its lists, and the two must concern the same setting or a stored choice would not
// show again. Raising kRows without adding a row would leave null getters, which ShowValues calls.
const std::array<CPageOptionsShear::SRow, CPageOptionsShear::kRows>& CPageOptionsShear::GetRows() {
  static const std::array<SRow, kRows> rows{{
      {6918, "Speed", 3248, "DefaultShearEvaluationMethodSpeed", &Preferences::GetDefaultShearEvaluationMethodSpeed,
       3030, "DefaultShearLookupTableTypeSpeed", &Preferences::GetDefaultShearLookupTableTypeSpeed, true, true},
      {6920, "Speed SD", 3250, "DefaultShearEvaluationMethodSpeedSD",
       &Preferences::GetDefaultShearEvaluationMethodSpeedSD, 3032, "DefaultShearLookupTableTypeSpeedSD",
       &Preferences::GetDefaultShearLookupTableTypeSpeedSD, true, false},
      {6930, "Direction", 3254, "DefaultShearEvaluationMethodDirection",
       &Preferences::GetDefaultShearEvaluationMethodDirection, 3038, "DefaultShearLookupTableTypeDirection",
       &Preferences::GetDefaultShearLookupTableTypeDirection, false, false},
      {6928, "Temperature", 3252, "DefaultShearEvaluationMethodTemperature",
       &Preferences::GetDefaultShearEvaluationMethodTemperature, 3036, "DefaultShearLookupTableTypeTemperature",
       &Preferences::GetDefaultShearLookupTableTypeTemperature, true, false},
  }};
  return rows;
}

CPageOptionsShear::CPageOptionsShear()
    : CPageOptions(kTemplateID, "Shear"),
      m_pcmbShearLaw(options::MakeIntegerList(this, kShearLawID)),
      m_pcmbAggregation(options::MakeIntegerList(this, kAggregationID)) {
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(options::MakeHeading(this, 5042, "General shear settings"));
  auto* pGeneral = new QGridLayout;
  pGeneral->addWidget(options::MakeLabel(this, 3926, "Default wind shear profile"), 0, 0);
  pGeneral->addWidget(m_pcmbShearLaw, 0, 1);
  pGeneral->addWidget(options::MakeLabel(this, 3924, "Default shear aggregation method"), 1, 0);
  pGeneral->addWidget(m_pcmbAggregation, 1, 1);
  pGeneral->setColumnStretch(2, 1);
  pLayout->addLayout(pGeneral);
  pLayout->addWidget(options::MakeHeading(this, 5092, "Vertical extrapolation default settings"));
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(options::MakeLabel(this, 3912, "Data Type"), 0, 0);
  pGrid->addWidget(options::MakeLabel(this, 3916, "Use Shear Parameter"), 0, 1);
  pGrid->addWidget(options::MakeLabel(this, 3918, "Lookup Table Type"), 0, 2);
  for (std::size_t n = 0; n < kRows; ++n) {
    const SRow& row = GetRows()[n];
    const int nLine = static_cast<int>(n) + 1;
    m_apMethods[n] = options::MakeIntegerList(this, row.m_nMethodID);
    m_apTables[n] = options::MakeIntegerList(this, row.m_nTableID);
    pGrid->addWidget(options::MakeLabel(this, row.m_nLabelID, row.m_szLabel), nLine, 0);
    pGrid->addWidget(m_apMethods[n], nLine, 1);
    pGrid->addWidget(m_apTables[n], nLine, 2);
  }
  pGrid->setColumnStretch(3, 1);
  pLayout->addLayout(pGrid);
  pLayout->addStretch(1);
  // Filled here, so that the page asks for the room its items need.
  const Preferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // The names come from the preferences, while the law's own key travels as item data and is what
  // gets stored.
  for (const std::int32_t law : kShearLaws) {
    m_pcmbShearLaw->AddItem(preferences.GetShearLawName(law), law);
  }
  for (const std::int32_t method : kAggregationMethods) {
    m_pcmbAggregation->AddItem(preferences.GetShearAggregationMethodName(method, false), method);
  }
  // A second pass over the rows, possible only once the loop above has created all the lists.
  for (std::size_t n = 0; n < kRows; ++n) {
    // The values 0 and 1 are what is stored for the method. Nothing in this class ties the table
    // list to them: a table type can be chosen and is stored even when the method is 0.
    m_apMethods[n]->AddItem("calculated in each time step", 0);
    m_apMethods[n]->AddItem("from lookup table", 1);
    FillLookupTables(*m_apTables[n], GetRows()[n].m_bSectorTimeTables, GetRows()[n].m_bRatioTables);
  }
}

bool CPageOptionsShear::OnInitDialog() {
  CPageOptions::OnInitDialog();
  const char* szLawTip = "This setting affects the Wind Shear Analysis window";
  // The labels are not kept in members, so they are looked up by ID; 3926 and 3924 must match the
  // IDs given to MakeLabel in the constructor.
  m_ToolTip.AddTool(FindControl(*this, 3926), szLawTip);
  m_ToolTip.AddTool(m_pcmbShearLaw, szLawTip);
  m_ToolTip.AddTool(FindControl(*this, 3924),
                    "This setting affects the calculation of mean speed shear, and whether displacement height can "
                    "vary");
  m_ToolTip.AddTool(m_pcmbAggregation,
                    "This setting affects the calculation of mean shear, and whether displacement height can vary");
  return true;
}

// Selects by item data, so the kept numbers need not follow the order of the items: a kept
// aggregation method of 3 selects the second item.
void CPageOptionsShear::ShowValues() {
  const Preferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  m_pcmbShearLaw->SelectItemData(preferences.GetDefaultShearProfileLogLawOrPowerLaw());
  m_pcmbAggregation->SelectItemData(preferences.GetDefaultSAMSpeed());
  for (std::size_t n = 0; n < kRows; ++n) {
    // Calls the row's getter through its member pointer; the outer parentheses are needed because
    // a call binds tighter than the .* operator.
    m_apMethods[n]->SelectItemData((preferences.*GetRows()[n].m_pfnMethod)());
    m_apTables[n]->SelectItemData((preferences.*GetRows()[n].m_pfnTable)());
  }
}

// Never refuses, as the page has only lists and no typed input to check; the rejection is
// therefore left untouched.
bool CPageOptionsShear::TakeValues(SOptionsRejection& /*rejection*/) {
  m_nTakenShearLaw = options::SelectedItemData(*m_pcmbShearLaw);
  m_nTakenAggregation = options::SelectedItemData(*m_pcmbAggregation);
  for (std::size_t n = 0; n < kRows; ++n) {
    m_anTakenMethods[n] = options::SelectedItemData(*m_apMethods[n]);
    m_anTakenTables[n] = options::SelectedItemData(*m_apTables[n]);
  }
  return true;
}

// Writes what TakeValues last copied, not what the lists show now. Without a TakeValues before it,
// the initial members would be written: law 1 and 0 for everything else.
void CPageOptionsShear::StoreValues() {
  options::WriteInt(options::kSettings, "DefaultShearProfileLogLawOrPowerLaw", m_nTakenShearLaw);
  options::WriteInt(options::kSettings, "DefaultSAMSpeed", m_nTakenAggregation);
  for (std::size_t n = 0; n < kRows; ++n) {
    // Method and table type go under separate keys, so each is read back on its own by the getters
    // of the same row.
    options::WriteInt(options::kSettings, GetRows()[n].m_szMethodKey, m_anTakenMethods[n]);
    options::WriteInt(options::kSettings, GetRows()[n].m_szTableKey, m_anTakenTables[n]);
  }
}

}  // namespace ui
