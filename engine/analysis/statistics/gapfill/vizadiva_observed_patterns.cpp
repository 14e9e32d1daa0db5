/*
 * Carries a value from one height to another with the vertical pattern fitted for its day of the
 * year and hour. A query picks the table of its kind, builds it if its pointer is still null,
 * finds the cell and applies the power law, the log law or a straight line in height. The table
 * pointers are the state the methods share. A table stays in place even when its generation
 * returned false, so later queries do not build it again and the fit of the single cell decides.
 * Building takes no lock, so BuildTableOfKind must run before threads share the unit.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"

#include <cmath>

#include "engine/analysis/statistics/profiles/profiles_by_day_of_year.h"
#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr STypeSubtypeKey kSpeedMean = MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN);
constexpr STypeSubtypeKey kSpeedSD = MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD);
constexpr STypeSubtypeKey kDirectionMean = MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN);
constexpr STypeSubtypeKey kTemperatureMean = MakeTypeKey(EMeasurementType::TMP, EMeasurementSubtype::MEAN);

// The cell of a day (1 to 365) and hour (0 to 23); -1 outside the year.
std::int64_t GetCellIndex(std::int32_t dayOfYear, std::int32_t hour) {
  if (dayOfYear < 1 || hour < 0 || hour > 23) {
    return -1;
  }
  // Day 1 hour 0 is cell 0 and day 365 hour 23 is 364 * 24 + 23 = 8759; day 366 hour 0 would be
  // 8760, past the table. The day is widened first so that a huge day cannot overflow 32 bits.
  const std::int64_t cell = (static_cast<std::int64_t>(dayOfYear) - 1) * 24 + hour;
  return cell < static_cast<std::int64_t>(kDayHourCells) ? cell : -1;
}

// The table must have been built, since it is dereferenced unchecked. Null means a day or hour
// outside the year or a table with too few cells. The pointer leads into the table and dies when
// that table is built anew.
template <typename TTable>
const auto* FindCell(const std::unique_ptr<TTable>& table, std::int32_t dayOfYear, std::int32_t hour) {
  const std::int64_t cell = GetCellIndex(dayOfYear, hour);
  return cell >= 0 && static_cast<std::size_t>(cell) < table->m_aCells.size()
             ? &table->m_aCells[static_cast<std::size_t>(cell)]
             : nullptr;
}

// ((t - z) / (s - z))^alpha v above the displacement height; v at or below.
float MoveByPowerLaw(float value, float exponent, float source, float destination, float displacement) {
  const float above = source - displacement;
  const float target = destination - displacement;
  // Both heights must lie above the displacement, or the division by zero or the power of a
  // negative ratio would give no usable number. For example 10 at 40 m with exponent 0.2 and no
  // displacement becomes 2^0.2 * 10 = 11.49 at 80 m.
  return above > 0.0f && target > 0.0f ? std::pow(target / above, exponent) * value : value;
}

}  // namespace

CVizadivaObservedPatterns::CVizadivaObservedPatterns(const CDataFrame& frame,
                                                     const CModSettingsReconstruction& settings,
                                                     std::int32_t powerLaw)
    : m_pDataFrame(&frame), m_pSettings(&settings), m_bPowerLaw(powerLaw) {}

// Defined here because the header only declares the table classes, and unique_ptr needs them
// complete to delete them.
CVizadivaObservedPatterns::~CVizadivaObservedPatterns() = default;

std::string CVizadivaObservedPatterns::MakeAnalyzingText(const std::string& topic) const {
  // A frame without a dataset has no name to show, and the text then ends in plain dots:
  // "Analyzing speed shear..." instead of "Analyzing speed shear in 'Mast'...".
  const std::string name = m_pDataFrame->GetDataset() != nullptr ? CDataFrameQuery(m_pDataFrame).GetDatasetName() : "";
  return "Analyzing " + topic + (name.empty() ? "..." : " in '" + name + "'...");
}

// Serves both shear tables; the caller passes the member to fill. The old table is replaced before
// generation starts, so the member is set whatever the result, and cells found earlier are gone.
bool CVizadivaObservedPatterns::BuildShearTable(std::int32_t subtype,
                                                std::unique_ptr<CVizadivaWindShearProfileByHourByDayOfYear>& table) {
  const bool mean = subtype == ToCode(EMeasurementSubtype::MEAN);
  ReportStatus(MakeAnalyzingText(mean ? "speed shear" : "speed SD shear"));
  table = std::make_unique<CVizadivaWindShearProfileByHourByDayOfYear>();
  table->SetCallbackReceiver(GetReceiver());
  CVizadivaSettingsWindShear settings(*m_pDataFrame, subtype, false);
  // The settings take column keys while the reconstruction settings name columns by ID, hence the
  // conversion. Mean speeds and spreads each get the reference columns of their own kind.
  settings.m_akColumnsFromWhichToCalculate = CDataFrameQuery(m_pDataFrame).GetColumnKeysFromIDs(
      m_pSettings->GetPatternReferenceColumns(*m_pDataFrame, mean ? kSpeedMean : kSpeedSD));
  settings.m_akAdditionalColumnsToQuery.clear();
  return table->Generate(*m_pDataFrame, settings);
}

bool CVizadivaObservedPatterns::BuildSpeedShearTable() {
  return BuildShearTable(ToCode(EMeasurementSubtype::MEAN), m_pSpeedShear);
}

bool CVizadivaObservedPatterns::BuildSpeedSDShearTable() {
  return BuildShearTable(ToCode(EMeasurementSubtype::SD), m_pSpeedSDShear);
}

bool CVizadivaObservedPatterns::BuildVeerTable() {
  ReportStatus(MakeAnalyzingText("direction shear"));
  m_pVeer = std::make_unique<CVizadivaWindVeerProfileByHourByDayOfYear>();
  m_pVeer->SetCallbackReceiver(GetReceiver());
  CVizadivaSettingsWindVeer settings(*m_pDataFrame);
  // Only the veer sets its concurrency mode here; shear and temperature keep what their settings
  // start with.
  settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  settings.m_akDirectionColumns = CDataFrameQuery(m_pDataFrame).GetColumnKeysFromIDs(
      m_pSettings->GetPatternReferenceColumns(*m_pDataFrame, kDirectionMean));
  return m_pVeer->Generate(*m_pDataFrame, settings);
}

bool CVizadivaObservedPatterns::BuildTemperatureGradientTable() {
  ReportStatus(MakeAnalyzingText("temperature shear"));
  m_pTemperatureGradient = std::make_unique<CVizadivaTemperatureProfileByHourByDayOfYear>();
  m_pTemperatureGradient->SetCallbackReceiver(GetReceiver());
  CVizadivaSettingsTemperatureGradient settings(*m_pDataFrame);
  // Unlike shear and veer, this takes the column IDs as they are, without conversion to keys.
  settings.m_asTemperatureColumnIDs = m_pSettings->GetPatternReferenceColumns(*m_pDataFrame, kTemperatureMean);
  return m_pTemperatureGradient->Generate(*m_pDataFrame, settings);
}

bool CVizadivaObservedPatterns::GetSpeedAtHeight(float value, float sourceHeight, float destinationHeight,
                                                 float displacementHeight, std::int32_t dayOfYear, std::int32_t hour,
                                                 float& out) {
  // The result of the build is not looked at: without a usable fit the checks on the cell below
  // return false.
  if (!m_pSpeedShear) {
    BuildSpeedShearTable();
  }
  out = 0.0f;
  const CVizadivaWindShearProfile* cell = FindCell(m_pSpeedShear, dayOfYear, hour);
  if (cell == nullptr) {
    return false;
  }
  // The parameter means an exponent for the power law and a roughness length for the log law, and
  // each law has its own pair of check and getter. Keep the pairs together when changing either
  // branch.
  if (m_bPowerLaw != 0) {
    if (!cell->HasValidShearParameters()) {
      return false;
    }
    out = MoveByPowerLaw(value, cell->GetShearParameters().m_fParameter, sourceHeight, destinationHeight,
                         displacementHeight);
    return true;
  }
  if (!cell->AreShearParametersValid()) {
    return false;
  }
  out = ExtrapolateSpeedByLogLaw(cell->LookUpShearParameters().m_fParameter, value, sourceHeight, destinationHeight,
                                 displacementHeight);
  return true;
}

// Does nothing for a table that exists, even one whose generation failed, nor for a kind without a
// pattern.
void CVizadivaObservedPatterns::BuildTableOfKind(const STypeSubtypeKey& kind) {
  if (kind == kSpeedMean && !m_pSpeedShear) {
    BuildSpeedShearTable();
  } else if (kind == kSpeedSD && !m_pSpeedSDShear) {
    BuildSpeedSDShearTable();
  } else if (kind == kDirectionMean && !m_pVeer) {
    BuildVeerTable();
  } else if (kind == kTemperatureMean && !m_pTemperatureGradient) {
    BuildTemperatureGradientTable();
  }
}

bool CVizadivaObservedPatterns::GetValueAtHeight(const STypeSubtypeKey& kind, float value, float sourceHeight,
                                                 float destinationHeight, float displacementHeight,
                                                 std::int32_t dayOfYear, std::int32_t hour, float& out) {
  if (kind == kSpeedMean) {
    return GetSpeedAtHeight(value, sourceHeight, destinationHeight, displacementHeight, dayOfYear, hour, out);
  }
  if (kind == kSpeedSD) {
    // Spreads always follow the power law.
    if (!m_pSpeedSDShear) {
      BuildSpeedSDShearTable();
    }
    // Cleared before the cell is looked up, so that each failure below leaves 0. The input value
    // is a copy, so a caller may pass the same variable for both.
    out = 0.0f;
    const CVizadivaWindShearProfile* cell = FindCell(m_pSpeedSDShear, dayOfYear, hour);
    if (cell == nullptr || !cell->HasValidShearParameters()) {
      return false;
    }
    out = MoveByPowerLaw(value, cell->GetShearParameters().m_fParameter, sourceHeight, destinationHeight,
                         displacementHeight);
    return true;
  }
  if (kind == kDirectionMean) {
    if (!m_pVeer) {
      BuildVeerTable();
    }
    out = 0.0f;
    const CVizadivaWindVeerProfile* cell = FindCell(m_pVeer, dayOfYear, hour);
    if (cell == nullptr || !cell->IsFitValid()) {
      return false;
    }
    // The veer rate is in degrees per 100 m, and the displacement height plays no part. With 20
    // degrees per 100 m, 355 at 40 m becomes 40 * 20 / 100 + 355 = 363 at 80 m, which is
    // normalized to 3.
    out = utilities::NormalizeDirection((destinationHeight - sourceHeight) * cell->GetVeerRate() / 100.0f + value);
    return true;
  }
  if (kind == kTemperatureMean) {
    if (!m_pTemperatureGradient) {
      BuildTemperatureGradientTable();
    }
    // Zero is an ordinary temperature, so a failure is marked with the missing value instead.
    out = MissingValue;
    const CVizadivaTemperatureProfile* cell = FindCell(m_pTemperatureGradient, dayOfYear, hour);
    if (cell == nullptr || !cell->m_bFitValid) {
      return false;
    }
    // With a gradient of -0.65 per 100 m, 12 degrees at 2 m become 78 * -0.65 / 100 + 12 = 11.49
    // at 80 m.
    out = (destinationHeight - sourceHeight) * cell->m_fGradient / 100.0f + value;
    return true;
  }
  // Another kind ends here without a write to the out value.
  return false;
}

void CVizadivaObservedPatterns::WriteShearTable(callbacks::CTextReport& report, std::int32_t subtype) {
  const bool mean = subtype == ToCode(EMeasurementSubtype::MEAN);
  // A reference to the member itself, so that a table built for the report also serves later
  // queries.
  std::unique_ptr<CVizadivaWindShearProfileByHourByDayOfYear>& table = mean ? m_pSpeedShear : m_pSpeedSDShear;
  if (!table) {
    BuildShearTable(subtype, table);
  }
  const bool power = !mean || m_bPowerLaw != 0;
  table->WriteParameterTable(report, power ? CVizadivaWindShearProfileByHourByDayOfYear::POWER_LAW_EXPONENT
                                           : CVizadivaWindShearProfileByHourByDayOfYear::ROUGHNESS_LENGTH);
}

}  // namespace aeolyx_engine_lib
