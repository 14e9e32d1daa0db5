// The settings records of an older MCP file as current ones: its MCP
// algorithms with their settings, and the vertical extrapolation of its
// scaling inputs with the shear-parameter source of each quantity. Older
// records keep their floating-point values as raw 4-byte words.
#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_algorithms.h"
#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_settings.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/io/workbookfiles/workbook_importer.h"

namespace aeolyx_engine_lib {
namespace {
namespace legacy_mcp_settings {

using LegacyFileOpen::SLegacyVELookupTable;

// The most divisions a current settings record accepts (its stored form
// refuses more), and the most speed bins.
constexpr std::int32_t kMostLegacyDivisions = 360;
// Bounds the bin count in CopyPiecewiseLinear, where 0 bins are refused too; the division counts
// may be 0.
constexpr std::int32_t kMostLegacySpeedBins = 100000;
// Relative for values above 1 in magnitude and absolute below: a target of 80 may differ by 0.008,
// one of 0.5 by 0.0001.
constexpr float kScaleTargetTolerance = 1e-4F;

// A count of divisions that a damaged file could make enormous.
std::uint64_t CheckedDivisions(std::int32_t count) {
  // The accepted range is 0 to kMostLegacyDivisions, both ends included. The sign has to be tested
  // before the cast below, which would turn -1 into 18446744073709551615.
  if (count < 0 || count > kMostLegacyDivisions) {
    throw callbacks::general_exception(LegacyFileOpen::kLegacyDamagedKey);
  }
  return static_cast<std::uint64_t>(count);
}

// The code is carried over by number, so this fits only enumerations whose values agree with the
// older codes from 0 to `last`. Callers pass the highest enumerator as `last`; adding an
// enumerator after it means changing the call as well. `what` only names the setting in the error
// text.
template <typename TEnum>
TEnum CheckedEnum(std::int32_t code, std::int32_t last, const char* what) {
  if (code < 0 || code > last) {
    throw std::out_of_range(std::string("No current code for the older ") + what + " " + std::to_string(code));
  }
  return static_cast<TEnum>(code);
}

// The bits are taken over, not the number: the word 1065353216 (0x3F800000) becomes 1.0F. The two
// overloads exist because some older fields hold their words unsigned and others signed.
float AsFloat(std::uint32_t word) { return std::bit_cast<float>(word); }
float AsFloat(std::int32_t word) { return std::bit_cast<float>(word); }

// Picks the AsFloat overload by the element type. Order and length are kept, so callers can judge
// a table by the size of the result, and an empty list gives an empty result.
template <typename TWord>
std::vector<float> AsFloats(const std::vector<TWord>& words) {
  std::vector<float> values;
  values.reserve(words.size());
  for (const TWord word : words) {
    values.push_back(AsFloat(word));
  }
  return values;
}

// The sectors, year divisions, cutoff and abbreviation every older
// settings record has.
void CopyCommonSettings(const LegacyFileOpen::SMCPAlgorithmSettings& legacy, CMCPAlgorithmSettings& settings) {
  // Either count may throw. ApplyLegacySettings hands in a clone, so the algorithm's own settings
  // are still untouched then.
  settings.m_nDirectionSectors = CheckedDivisions(legacy.m_nSectors);
  settings.m_nYearDivisions = CheckedDivisions(legacy.m_nYearDivisions);
  settings.m_fCutoffSpeed = legacy.m_fCutoffSpeed;
  // The older switches are numbers here; a value other than 0 counts as on.
  settings.m_bUseCutoff = legacy.m_bUseCutoff != 0;
  settings.m_sAbbreviation = legacy.m_sAbbreviation;
}

// Both sides of the kind a copy needs, or null.
template <typename TCurrent, typename TLegacy>
std::pair<TCurrent*, const TLegacy*> Kinds(CMCPAlgorithmSettings& settings,
                                           const LegacyFileOpen::SMCPAlgorithmSettings* legacy) {
  // A cast of a pointer gives null on a mismatch instead of throwing, and a null `legacy` stays
  // null.
  auto* current = dynamic_cast<TCurrent*>(&settings);
  const auto* older = dynamic_cast<const TLegacy*>(legacy);
  // Both are null unless both casts succeed, which is why the copy functions test `current` alone
  // before they use `older`.
  return current != nullptr && older != nullptr ? std::pair{current, older}
                                                : std::pair<TCurrent*, const TLegacy*>{nullptr, nullptr};
}

// Shared by the four algorithm types that OwnSettingsCopy sends here. When one of the records is
// of another kind nothing is copied, and the cloned settings keep the value they had.
void CopyLinear(CMCPAlgorithmSettings& settings, const LegacyFileOpen::SMCPAlgorithmSettings* legacy) {
  if (auto [current, older] = Kinds<CMCPAlgorithmSettingsLinear, LegacyFileOpen::SMCPAlgorithmSettingsLinear>(
          settings, legacy);
      current != nullptr) {
    current->m_bForceZeroIntercept = older->m_bForceZeroIntercept != 0;
  }
}

// Reached by type through OwnSettingsCopy and directly from ConvertLegacyConstantOffsetAlgorithm.
// The minimum speed is copied even when its switch is off, so the number is kept for later use.
void CopyConstantOffset(CMCPAlgorithmSettings& settings, const LegacyFileOpen::SMCPAlgorithmSettings* legacy) {
  if (auto [current, older] =
          Kinds<CMCPAlgorithmSettingsConstantOffset, LegacyFileOpen::SMCPAlgorithmSettingsConstantOffset>(settings,
                                                                                                         legacy);
      current != nullptr) {
    current->m_bUseMinimumSpeed = older->m_bFlag != 0;
    current->m_fMinimumSpeed = older->m_fMinimumSpeed;
  }
}

void CopyPiecewiseLinear(CMCPAlgorithmSettings& settings, const LegacyFileOpen::SMCPAlgorithmSettings* legacy) {
  if (auto [current, older] =
          Kinds<CMCPAlgorithmSettingsPiecewiseLinear, LegacyFileOpen::SMCPAlgorithmSettingsPiecewiseLinear>(settings,
                                                                                                           legacy);
      current != nullptr) {
    // At least one bin is needed. The check comes before the assignment, so a refused count never
    // enters the settings.
    if (older->m_nValue2 < 1 || older->m_nValue2 > kMostLegacySpeedBins) {
      throw callbacks::general_exception(LegacyFileOpen::kLegacyDamagedKey);
    }
    current->m_nWindSpeedBins = older->m_nValue2;
  }
}

// The older record holds three whole numbers: the two bin sizes and the
// moving-average window, in that order; the JPD window keeps its default.
void CopyMatrix(CMCPAlgorithmSettings& settings, const LegacyFileOpen::SMCPAlgorithmSettings* legacy) {
  if (auto [current, older] =
          Kinds<CMCPAlgorithmSettingsMatrix, LegacyFileOpen::SMCPAlgorithmSettingsMatrix>(settings, legacy);
      current != nullptr) {
    // These three are true whole numbers and are converted by value, so 2 becomes 2.0F. AsFloat
    // would be wrong here, as it would read the same 2 as a bit pattern.
    current->m_fReferenceBinSize = static_cast<float>(older->m_nValue2);
    current->m_fTargetBinSize = static_cast<float>(older->m_nValue3);
    current->m_fMovingAverageWindowHours = static_cast<float>(older->m_nValue4);
  }
}

// The algorithm's settings with the older ones copied in: the common part,
// then the part of the kind when both records are of it.
void ApplyLegacySettings(CMCPAlgorithm& algorithm, const LegacyFileOpen::SMCPAlgorithmSettings* legacy,
                         void (*copyOwn)(CMCPAlgorithmSettings&, const LegacyFileOpen::SMCPAlgorithmSettings*)) {
  // An older algorithm without a settings record keeps the settings the new algorithm was created
  // with.
  if (legacy == nullptr) {
    return;
  }
  // The changes are made on a clone and handed back in one step at the end, so an exception from a
  // count or bin check leaves the algorithm as it was. The clone has to be of the algorithm's own
  // settings class, or the casts in Kinds find no match and the specific part is skipped.
  std::unique_ptr<CMCPAlgorithmSettings> settings = algorithm.GetSettings().Clone();
  CopyCommonSettings(*legacy, *settings);
  // Null stands for a type with nothing beyond the common settings, as OwnSettingsCopy returns it.
  if (copyOwn != nullptr) {
    copyOwn(*settings, legacy);
  }
  algorithm.SetSettings(*settings, true);
}

// What each older type copies beyond the common settings; the Weibull fit
// and the speed sort copy nothing more.
using FCopyOwn = void (*)(CMCPAlgorithmSettings&, const LegacyFileOpen::SMCPAlgorithmSettings*);
// The result goes straight to ApplyLegacySettings, which accepts null. A type that gains settings
// of its own needs a case here, or the default drops them without an error.
FCopyOwn OwnSettingsCopy(EMCPAlgorithm type) {
  switch (type) {
    case EMCPAlgorithm::LINEAR_LEAST_SQUARES:
    case EMCPAlgorithm::TOTAL_LEAST_SQUARES:
    case EMCPAlgorithm::VARIANCE_RATIO:
    case EMCPAlgorithm::BULK_SPEED_RATIO:
      return CopyLinear;
    case EMCPAlgorithm::VERTICAL_SLICE:
      return CopyPiecewiseLinear;
    case EMCPAlgorithm::MATRIX_TIME_SERIES:
      return CopyMatrix;
    case EMCPAlgorithm::CONSTANT_OFFSET:
      return CopyConstantOffset;
    default:
      return nullptr;
  }
}

// ---- Lookup tables ----

// A table of `divisions` lists (one per month or hour) of sector values as
// one list per sector of `divisions` values; empty when the lists differ
// in length, are empty or hold more sectors than a table may.
std::vector<std::vector<float>> SectorListsOf(const SLegacyVELookupTable& table, std::size_t divisions) {
  // With 12 divisions of 16 sectors the result is 16 lists of 12 values, and the value of division
  // 3, sector 5 moves from m_aTables[3].m_auValues[5] to lists[5][3].
  if (table.m_aTables.size() != divisions || table.m_aTables.empty()) {
    return {};
  }
  // The first list sets the sector count that the others must match. The upper limit is checked
  // before the allocation below, so a damaged count cannot make it large.
  const std::size_t sectors = table.m_aTables.front().m_auValues.size();
  if (sectors == 0 || sectors > CVizadivaShearParameterBySector::kMostSectors) {
    return {};
  }
  std::vector<std::vector<float>> lists(sectors, std::vector<float>(divisions));
  for (std::size_t division = 0; division < divisions; ++division) {
    const auto& values = table.m_aTables[division].m_auValues;
    // Gives up the whole table, including what was already copied, so a caller never sees one that
    // is partly filled with zeros.
    if (values.size() != sectors) {
      return {};
    }
    for (std::size_t sector = 0; sector < sectors; ++sector) {
      lists[sector][division] = AsFloat(values[sector]);
    }
  }
  return lists;
}

// Serves table classes whose SetValues takes the lists per sector and reports whether it accepted
// them. Null means that the older lists were unusable or that the table refused them; SetUserTable
// then sets nothing.
template <typename TTable>
std::unique_ptr<TTable> SectorAndTimeTable(const SLegacyVELookupTable& legacy, std::size_t divisions) {
  auto table = std::make_unique<TTable>();
  const auto lists = SectorListsOf(legacy, divisions);
  return !lists.empty() && table->SetValues(lists) ? std::move(table) : nullptr;
}

// The user's table of the lookup type, from the older values; a table
// that does not hold what the type needs is dropped.
void SetUserTable(const SLegacyVELookupTable& legacy, ELookupTableType type, CShearParameterSource& source) {
  // The one-dimensional types (constant, month, hour, sector) read the record's own m_auValues,
  // while the combined types read the nested m_aTables. The caller has already checked `type`. A
  // table of the wrong size leaves `source` without that table and raises no error.
  constexpr std::size_t kMonths = CVizadivaShearParameterByMonth::kMonths;
  constexpr std::size_t kHours = CVizadivaShearParameterByHour::kHours;
  const std::vector<float> values = AsFloats(legacy.m_auValues);
  switch (type) {
    case ELookupTableType::CONSTANT:
      // Only the first value counts; further ones are ignored.
      if (!values.empty()) {
        source.SetShearParameterConstant(values.front());
      }
      return;
    case ELookupTableType::BY_MONTH:
      // The count must match exactly, so a shorter list is dropped and not padded.
      if (values.size() == kMonths) {
        CVizadivaShearParameterByMonth table;
        table.m_afValues = values;
        table.SetState(0);
        source.SetShearParametersByMonth(table);
      }
      return;
    case ELookupTableType::BY_HOUR:
      // The size check also protects the copy below, which writes into the table's existing values
      // without growing them.
      if (values.size() == kHours) {
        CVizadivaShearParameterByHour table;
        std::copy(values.begin(), values.end(), table.m_afValues.begin());
        table.SetState(0);
        source.SetShearParametersByHour(table);
      }
      return;
    case ELookupTableType::BY_MONTH_AND_HOUR: {
      // Checked before the loop indexes the months, since m_aTables has whatever length the file
      // gave it.
      if (legacy.m_aTables.size() != kMonths) {
        return;
      }
      // Rows are gathered here first and reach `source` only after the last month has passed its
      // check, so one month with a wrong number of hours drops the table whole.
      CVizadivaShearParameterByMonthAndHour::Rows rows{};
      for (std::size_t month = 0; month < kMonths; ++month) {
        const auto& hours = legacy.m_aTables[month].m_auValues;
        if (hours.size() != kHours) {
          return;
        }
        // The lambda is needed because AsFloat is overloaded: its bare name would not tell the
        // algorithm which version to take.
        std::transform(hours.begin(), hours.end(), rows[month].begin(),
                       [](std::uint32_t word) { return AsFloat(word); });
      }
      CVizadivaShearParameterByMonthAndHour table;
      table.SetValues(rows);
      source.SetShearParametersByMonthAndHour(table);
      return;
    }
    case ELookupTableType::BY_MONTH_AND_SECTOR:
      // The pointer is null, and the branch skipped, when the lists do not form a full table.
      if (auto table = SectorAndTimeTable<CVizadivaShearParameterBySectorAndMonth>(legacy, kMonths)) {
        source.SetShearParametersBySectorAndMonth(*table);
      }
      return;
    case ELookupTableType::BY_HOUR_AND_SECTOR:
    // The two hour-and-sector types have the same layout and differ only in the setter that takes
    // the table; the two sector types below work the same way.
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS:
      if (auto table = SectorAndTimeTable<CVizadivaShearParameterBySectorAndHour>(legacy, kHours)) {
        type == ELookupTableType::BY_HOUR_AND_SECTOR ? source.SetShearParametersBySectorAndHour(*table)
                                                     : source.SetShearParametersBySectorAndHourTS(*table);
      }
      return;
    case ELookupTableType::BY_SECTOR:
    case ELookupTableType::BY_SECTOR_TS:
      // The number of sectors is not fixed, so a list from 1 up to kMostSectors values is taken as
      // it is.
      if (!values.empty() && values.size() <= CVizadivaShearParameterBySector::kMostSectors) {
        CVizadivaShearParameterBySector table;
        table.m_afValues = values;
        table.SetState(0);
        type == ELookupTableType::BY_SECTOR ? source.SetShearParametersBySector(table)
                                            : source.SetShearParametersBySectorTS(table);
      }
      return;
  }
}

// Compares by position, so the same targets in another order count as different. The scale comes
// from `a` alone, which makes the order of the arguments matter slightly near the limit.
bool DiffersBeyondTolerance(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) {
    return true;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // For 80 against 80.005 the scale is 80 and the limit 0.008, so they count as equal; 80.01
    // does not. The floor of 1 keeps the limit from shrinking to nothing near 0.
    const float scale = std::max(std::fabs(a[i]), 1.0F);
    // Written as a negated "within" test so that a value that is not a number, whose comparisons
    // are false, counts as different.
    if (!(std::fabs(a[i] - b[i]) <= kScaleTargetTolerance * scale)) {
      return true;
    }
  }
  return false;
}

}  // namespace legacy_mcp_settings
}  // namespace

// The code selects the class, the class brings its default settings, and the older settings are
// then laid over them. A type without a current algorithm ends in std::out_of_range, while a
// damaged count inside the settings raises general_exception.
std::unique_ptr<CMCPAlgorithm> CWorkbookImporter::ConvertLegacyMCPAlgorithm(
    const LegacyFileOpen::SMCPAlgorithm& legacy) {
  namespace lm = legacy_mcp_settings;
  // The older type codes are the current ones.
  const auto type = lm::CheckedEnum<EMCPAlgorithm>(
      legacy.GetType(), static_cast<std::int32_t>(EMCPAlgorithm::CONSTANT_OFFSET), "MCP algorithm type");
  std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(type);
  if (algorithm == nullptr) {
    throw std::out_of_range("No current MCP algorithm for the older type " + std::to_string(legacy.GetType()));
  }
  // The settings pointer may be null, in which case the defaults stay.
  lm::ApplyLegacySettings(*algorithm, legacy.m_pSettings.get(), lm::OwnSettingsCopy(type));
  return algorithm;
}

// For callers that need the concrete class. The type is fixed by the signature, so no code is
// looked up and the copy function is named directly.
std::unique_ptr<CMCPAlgorithmConstantOffset> CWorkbookImporter::ConvertLegacyConstantOffsetAlgorithm(
    const LegacyFileOpen::SMCPAlgorithmConstantOffset& legacy) {
  namespace lm = legacy_mcp_settings;
  auto algorithm = std::make_unique<CMCPAlgorithmConstantOffset>();
  lm::ApplyLegacySettings(*algorithm, legacy.m_pSettings.get(), lm::CopyConstantOffset);
  return algorithm;
}

// The least-squares counterpart of the function above, with the same treatment of missing
// settings.
std::unique_ptr<CMCPAlgorithmLinearLeastSquares> CWorkbookImporter::ConvertLegacyLinearLeastSquaresAlgorithm(
    const LegacyFileOpen::SMCPAlgorithmLinearLeastSquares& legacy) {
  namespace lm = legacy_mcp_settings;
  auto algorithm = std::make_unique<CMCPAlgorithmLinearLeastSquares>();
  lm::ApplyLegacySettings(*algorithm, legacy.m_pSettings.get(), lm::CopyLinear);
  return algorithm;
}

// The older quantity record in its order: the method and table type, the
// sectors and direction column, the column carried from, the restriction
// (kind, bounds, deviations), the optional statistics of the parameter,
// both limits, the scaling, the columns calculated from and the user's
// table.
void CWorkbookImporter::ConvertLegacyShearSettings(const LegacyFileOpen::SLegacyVESettingsForQuantity& legacy,
                                                   const std::map<std::uint64_t, CDataColumn*>& columns,
                                                   CVESettingsType& setting) {
  namespace lm = legacy_mcp_settings;
  // Not range-checked like the codes below: 0 means calculation in each step and any other number
  // the lookup table.
  setting.shear_evaluation_method = legacy.m_nParameterSource == 0 ? EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP
                                                                   : EShearEvaluationMethod::LOOKUP_TABLE;
  // Read whichever method is chosen, so a code out of range fails the conversion even for a
  // quantity calculated in each step. SetUserTable further down relies on this being set.
  setting.lookup_table_type = lm::CheckedEnum<ELookupTableType>(
      legacy.m_nTableType, static_cast<std::int32_t>(ELookupTableType::BY_HOUR_AND_SECTOR_TS), "lookup-table type");
  const std::uint64_t sectors = lm::CheckedDivisions(legacy.m_nValue1);
  // A negative index or a column left out of the conversion gives an empty ID; an index the map
  // does not know throws std::out_of_range.
  const std::string direction = GetConvertedColumnID(legacy.m_nValue2, columns);
  // The calculated parameters are discarded only on a real change of sectors or direction column.
  if (sectors != setting.sectors || direction != setting.WD_column) {
    setting.sectors = sectors;
    setting.WD_column = direction;
    setting.ResetCalculatedShearParameters();
  }

  // Gathered apart from `setting` and handed over by SetSingleSource once its columns and table
  // are complete.
  CShearParameterSource source;
  source.column_from_which_to_extrapolate = GetConvertedColumnID(legacy.m_nValue3, columns);
  for (const std::int32_t index : legacy.m_anList2) {
    // A column the conversion left out has nothing to calculate from.
    if (std::string id = GetConvertedColumnID(index, columns); !id.empty()) {
      source.columns_from_which_to_calculate.push_back(std::move(id));
    }
  }
  setting.shear_parameter_restriction_type = lm::CheckedEnum<EShearParameterRestrictionType>(
      legacy.m_nValue4, static_cast<std::int32_t>(EShearParameterRestrictionType::RELATIVE), "restriction type");
  // The field is declared as a whole number but holds the bits of a float: 0.1F is stored as
  // 1036831949, which an ordinary conversion would turn into a limit above a billion.
  setting.restriction_absolute_min = lm::AsFloat(legacy.m_nValue5);
  setting.m_fRestrictionAbsoluteMax = lm::AsFloat(legacy.m_nValue6);
  setting.restriction_relative = lm::AsFloat(legacy.m_nValue7);
  // Switch and value are stored separately, so the speed is carried over even when its limit is
  // off. The veer limit below follows the same rule.
  setting.SetMinSpeedPresent(legacy.m_bSwitch1 != 0);
  setting.SetMinSpeed(lm::AsFloat(legacy.m_nValue8));
  setting.SetMaxVeerPresent(legacy.m_bSwitch2 != 0);
  setting.SetMaxVeer(lm::AsFloat(legacy.m_nValue9));
  setting.scale_to_option =
      lm::CheckedEnum<EScaleToOption>(legacy.m_nValue10, static_cast<std::int32_t>(EScaleToOption::SCALE_TO_MOMM),
                                      "scale-to option");
  // The targets already in the setting stay when the older ones agree within the tolerance, so
  // rounding alone does not replace them.
  if (const std::vector<float> targets = lm::AsFloats(legacy.m_anList1);
      lm::DiffersBeyondTolerance(targets, setting.scale_to_targets)) {
    setting.scale_to_targets = targets;
  }
  source.m_bUserSpecified = legacy.m_bHasTable != 0;
  if (source.m_bUserSpecified) {
    lm::SetUserTable(legacy.m_table, setting.lookup_table_type, source);
  }
  setting.SetSingleSource(source);
  // A copied source starts without statistics: the older ones go on the
  // layer itself.
  if (legacy.m_pPairs != nullptr && !setting.layers.empty()) {
    auto statistics = std::make_unique<CStatsWithDistribution>();
    const auto& figures = legacy.m_pPairs->m_anValues;
    // The first figure is a real whole number, unlike the four after it, which hold float bits. A
    // negative count becomes 0, because the unsigned cast would turn it into an enormous one.
    statistics->m_nCount = static_cast<std::uint64_t>(std::max(figures.at(0), 0));
    statistics->m_fMean = lm::AsFloat(figures.at(1));
    statistics->m_fMin = lm::AsFloat(figures.at(2));
    statistics->m_fMax = lm::AsFloat(figures.at(3));
    statistics->m_fSD = lm::AsFloat(figures.at(4));
    statistics->m_afDistributionValues = lm::AsFloats(legacy.m_pPairs->m_anFirst);
    statistics->m_afDistributionPercentages = lm::AsFloats(legacy.m_pPairs->m_anSecond);
    setting.layers.front().m_pStatistics = std::move(statistics);
  }
}

// Needs the translation of the dataset's frame to be finished: its flag names and column map are
// used to turn older numbers into current IDs.
std::unique_ptr<CModSettingsVerticalExtrapolation> CWorkbookImporter::ConvertLegacyVerticalExtrapolation(
    const LegacyFileOpen::SLegacyModSettingsVerticalExtrapolation& legacy, const std::string& datasetID,
    const SLegacyTranslation& onsite) {
  auto settings = std::make_unique<CModSettingsVerticalExtrapolation>();
  if (settings->m_idDataset != datasetID) {
    settings->m_idDataset = datasetID;
  }
  // A negative id is sorted out before the cast, which would turn -1 into 65535, a key the map
  // could hold.
  const auto flag = legacy.m_nFlagId >= 0 ? onsite.m_mapFlagNames.find(static_cast<std::uint16_t>(legacy.m_nFlagId))
                                          : onsite.m_mapFlagNames.end();
  // An id the map does not know leaves the flag name empty and is no error.
  settings->apply_flag = flag != onsite.m_mapFlagNames.end() ? flag->second : std::string();
  settings->synthesize_speed_data = legacy.m_bSpeed != 0;
  settings->synthesize_direction_data = legacy.m_bDirection != 0;
  settings->synthesize_temperature_data = legacy.m_bTemperature != 0;
  settings->m_bApplyFlag = legacy.m_bFlagSynthetic != 0;
  // The older settings limited the synthesis to their period when asked.
  settings->date_range = COptionalDateRange(ConvertLegacyDateRange(legacy.m_period), legacy.m_bLimitToPeriod != 0);
  // The older heights go after those the new settings already hold, and the joined list is passed
  // on as one.
  std::vector<float> heights = settings->requested_heights;
  heights.insert(heights.end(), legacy.m_afHeights.begin(), legacy.m_afHeights.end());
  settings->SetRequestedHeights(heights);
  // The shear law is set for the speed only; 0 is the logarithmic law and any other number the
  // power law.
  settings->speed_settings.shear_law = legacy.m_nShearProfile != 0 ? EShearLaw::POWER_LAW : EShearLaw::LOG_LAW;
  // The four quantities share one record layout and one conversion. A code out of range in one of
  // them throws, and then no settings are returned at all.
  ConvertLegacyShearSettings(legacy.m_speed, onsite.m_mapColumns, settings->speed_settings);
  ConvertLegacyShearSettings(legacy.m_speedSD, onsite.m_mapColumns, settings->speedSD_settings);
  ConvertLegacyShearSettings(legacy.m_direction, onsite.m_mapColumns, settings->direction_settings);
  ConvertLegacyShearSettings(legacy.m_temperature, onsite.m_mapColumns, settings->temperature_settings);
  return settings;
}

}  // namespace aeolyx_engine_lib
