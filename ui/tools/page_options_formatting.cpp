/*
 * Shows one whole-number edit for each quantity and stores the numbers of decimals typed there. A
 * single table of rows supplies label, edit, key and getter, and its index runs through the edits
 * and the taken numbers alike. ShowValues reads through the getters, TakeValues checks all edits
 * before keeping anything, and StoreValues writes what was kept, so it must follow a successful
 * TakeValues.
 */
#include "ui/tools/page_options_formatting.h"

#include <QGridLayout>
#include <QLineEdit>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/tools/options_controls.h"

namespace ui {

using Preferences = aeolyx_engine_lib::IEngineLibUserPreferences;

namespace {

// More decimals than a double holds show nothing new.
constexpr double kMostDecimals = 17;

}  // namespace

// The row order is the order on the page and has no effect on what is stored, since each number is
// stored under its own key. Getter and key of a row must belong to the same quantity.
const std::array<CPageOptionsFormatting::SRow, CPageOptionsFormatting::kRows>& CPageOptionsFormatting::GetRows() {
  static const std::array<SRow, kRows> rows{{
      {3874, "Wind speed", 3872, "DecimalsHWS", &Preferences::GetDecimalsHWS},
      {3878, "Max. wind speed", 3876, "DecimalsHWSMax", &Preferences::GetDecimalsHWSMax},
      {3900, "Vertical wind speed", 3898, "DecimalsVWS", &Preferences::GetDecimalsVWS},
      {3904, "Wind direction", 3902, "DecimalsWindDirection", &Preferences::GetDecimalsWindDirection},
      {3906, "Solar radiation", 3888, "DecimalsSolarRadiation", &Preferences::GetDecimalsSolarRadiation},
      {3892, "Temperature", 3890, "DecimalsTemperature", &Preferences::GetDecimalsTemperature},
      {3882, "Air pressure", 3880, "DecimalsAirPressure", &Preferences::GetDecimalsAirPressure},
      {3896, "Turbulence intensity", 3894, "DecimalsTI", &Preferences::GetDecimalsTI},
      {3886, "Relative humidity", 3884, "DecimalsRH", &Preferences::GetDecimalsRH},
      {3862, "Air density", 3860, "DecimalsAirDensity", &Preferences::GetDecimalsAirDensity},
      {3910, "Wind power density", 3908, "DecimalsWPD", &Preferences::GetDecimalsWPD},
      {3870, "Data recovery rate", 3868, "DecimalsDRR", &Preferences::GetDecimalsDRR},
      {3866, "Power law exponent", 3864, "DecimalsPowerLawExponent", &Preferences::GetDecimalsPowerLawExponent},
  }};
  return rows;
}

CPageOptionsFormatting::CPageOptionsFormatting() : CPageOptions(kTemplateID, "Formatting") {
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(options::MakeHeading(this, 5090, "Desired decimal places"), 0, 0, 1, 3);
  pLayout->addWidget(options::MakeLabel(this, 6582, "Data Type"), 1, 0);
  pLayout->addWidget(options::MakeLabel(this, 6584, "Decimals"), 1, 1);
  for (std::size_t n = 0; n < kRows; ++n) {
    const SRow& row = GetRows()[n];
    const int nLine = static_cast<int>(n) + 2;
    pLayout->addWidget(options::MakeLabel(this, row.m_nLabelID, row.m_szLabel), nLine, 0);
    // The limits are 0 and 17. The last argument is true for these whole numbers, while edits read
    // with TakeDecimal are made with false.
    m_apEdits[n] = options::MakeNumberEdit(this, row.m_nEditID, row.m_szLabel, 0, kMostDecimals, true);
    pLayout->addWidget(m_apEdits[n], nLine, 1);
  }
  pLayout->setColumnStretch(2, 1);
  pLayout->setRowStretch(static_cast<int>(kRows) + 2, 1);
}

void CPageOptionsFormatting::ShowValues() {
  const Preferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  for (std::size_t n = 0; n < kRows; ++n) {
    // The getter is a pointer to member, hence the call through the preferences object.
    m_apEdits[n]->setText(QString::number((preferences.*GetRows()[n].m_pfnRead)()));
  }
}

bool CPageOptionsFormatting::TakeValues(SOptionsRejection& rejection) {
  // Held locally until every row is accepted, so a refused edit cannot leave a mix of old and new
  // numbers.
  std::array<std::int32_t, kRows> taken{};
  for (std::size_t n = 0; n < kRows; ++n) {
    const std::optional<std::int32_t> decimals = options::TakeWholeNumber(*m_apEdits[n], rejection);
    if (!decimals) {
      return false;
    }
    taken[n] = *decimals;
  }
  m_anTaken = taken;
  return true;
}

// Writes all thirteen numbers without comparing them, and before any TakeValues they would all be
// 0.
void CPageOptionsFormatting::StoreValues() {
  for (std::size_t n = 0; n < kRows; ++n) {
    options::WriteInt(options::kSettings, GetRows()[n].m_szKey, m_anTaken[n]);
  }
}

}  // namespace ui
