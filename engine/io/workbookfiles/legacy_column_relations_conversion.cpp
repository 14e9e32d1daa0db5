// What ties the columns of an older workbook to each other, restored once
// every column is in the new frame: statistic, turbulence and quality
// links, the associated speed and direction columns, and the check of the
// older calculated-column kinds.
#include <algorithm>
#include <bit>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_profiles.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_speed_ratio.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_ti.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_wpd.h"
#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"
#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/io/workbookfiles/legacy/legacy_calculated_columns.h"
#include "engine/io/workbookfiles/legacy/legacy_data_column.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {
namespace legacy_relations {

constexpr std::int32_t kNearestColumn = LegacyFileOpen::kNoAssociatedColumn;
constexpr std::int32_t kAssociatedSpeed = LegacyFileOpen::kRelatedAssociated;
constexpr std::int32_t kAssociatedDirection = 9;

// The column at an older position; null for a column left out or for no
// position. A position the file never had is a lookup error.
CDataColumn* ColumnAt(std::int64_t index, const std::map<std::uint64_t, CDataColumn*>& columns) {
  // The sign is tested before the cast, since -1 as an unsigned key would be a huge number and the
  // lookup would throw std::out_of_range instead of meaning "no column". A left-out column must
  // therefore be in the map with a null value, not be absent from it.
  return index < 0 ? nullptr : columns.at(static_cast<std::uint64_t>(index));
}

// The roles a definition's inputs take from the older definition's column
// positions; a position whose column was left out leaves its role empty.
struct SRoleInputs {
  // Both members are references, so the definition and the map must outlive this object. It is
  // built as a temporary for a single SetLegacyInputs call.
  CCalculatedColumnDefinition& m_definition;
  const std::map<std::uint64_t, CDataColumn*>& m_columns;

  // Const although it changes the definition, because only the reference is const here. A role is
  // left as the new definition had it when there is no column to give.
  void Set(std::int32_t role, std::int64_t index) const {
    if (const CDataColumn* column = ColumnAt(index, m_columns)) {
      m_definition.SetInputColumn(role, column->GetTriKey());
    }
  }
  template <typename TIndex>
  void List(const std::vector<TIndex>& indexes) const {
    // Skipped positions leave no gap: {2, -1, 5} adds column 2 and then column 5, in the older
    // order.
    for (const TIndex index : indexes) {
      if (const CDataColumn* column = ColumnAt(static_cast<std::int64_t>(index), m_columns)) {
        m_definition.AddInputColumn(INPUT_LIST_COLUMN, column->GetTriKey());
      }
    }
  }
};

// The older records keep some settings as their raw 4 bytes.
float AsFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }
// The bits are reinterpreted, not converted: 0xFFFFFFFF becomes -1. Which of AsFloat and AsInt
// applies depends on the field alone, and a mix-up compiles silently: the bits of 1.0F read
// through AsInt are 1065353216.
std::int32_t AsInt(std::uint32_t bits) { return std::bit_cast<std::int32_t>(bits); }

template <typename TLegacy>
const TLegacy* As(const LegacyFileOpen::CCalculatedColumnDefinition& legacy) {
  // Null when the older object is of another class than the caller expects. Callers test for it,
  // so a record whose type code and class disagree loses its inputs or settings instead of being
  // read as the wrong class.
  return dynamic_cast<const TLegacy*>(&legacy);
}

// The older combination named its columns or asked for every static
// column of one type around its own; only the kinds that take many inputs
// keep such a search, the others are left without inputs.
void SetCombinedInputs(const LegacyFileOpen::CCalculatedColumnDefinitionCombineColumns& combine,
                       const SRoleInputs& inputs, const CDataColumn& column) {
  if (combine.m_bSpecificColumns != 0) {
    inputs.List(combine.m_aiColumns);
    return;
  }
  // The older type and subtype codes are translated first, because the search compares against the
  // codes of the current frame.
  const STypeSubtypeKey typeKey{GetCurrentMeasurementType(combine.m_iMeasurementType),
                                GetCurrentMeasurementSubtype(combine.m_iSubtype)};
  // The cast to a reference throws std::bad_cast if the new definition is no combination, so this
  // function may only be reached for kinds whose current class derives from it.
  auto& definition = dynamic_cast<CCalculatedColumnDefinitionCombineColumns&>(inputs.m_definition);
  // These kinds return before the specific-columns flag is cleared, so they keep the flag their
  // constructor gave them and do not end up in search mode without a search.
  if (const std::int32_t kind = definition.m_iTypeCode; kind == 302 || kind > 305) {
    return;
  }
  CColumnExpression search("", typeKey, EColumnVisibilityFilter::ANY, EColumnOriginFilter::STATIC,
                           EColumnSortOrder::NONE);
  // The search is anchored at the calculated column itself, so the column must already have its
  // key in the new frame.
  search.m_kColumnAnchor = column.GetTriKey();
  definition.m_bSpecificColumns = false;
  definition.SetInputExpression(INPUT_LIST_COLUMN, search);
}

// The inputs of the kinds that name their columns by role.
void SetLegacyInputs(std::int32_t kind, const LegacyFileOpen::CCalculatedColumnDefinition& legacy,
                     const SRoleInputs& inputs, const CDataColumn& column, const CDataFrame& frame) {
  // The kind is the current code, not the older one: 300 to 309 are what
  // GetCurrentCalculatedColumnKind makes of the older 100 to 109. The whole range shares one older
  // class and is settled here, before the switch.
  if (kind >= 300 && kind <= 309) {
    if (const auto* combine = As<LegacyFileOpen::CCalculatedColumnDefinitionCombineColumns>(legacy)) {
      SetCombinedInputs(*combine, inputs, column);
    }
    return;
  }
  switch (kind) {
    case 100:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionAccumulation>(legacy)) {
        inputs.Set(INPUT_FIRST_SOURCE, d->m_iSourceColumn);
      }
      break;
    case 400:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionCombineByBoomOrientation>(legacy)) {
        const CDataColumn* first = ColumnAt(d->m_iFirstSensorColumn, inputs.m_columns);
        const CDataColumn* second = ColumnAt(d->m_iSecondSensorColumn, inputs.m_columns);
        // The two sensors are set as a pair or not at all, so losing one column leaves both roles
        // empty. The direction below is independent and is set either way.
        if (first != nullptr && second != nullptr) {
          dynamic_cast<CCalculatedColumnDefinitionCombineByBoomOrientation&>(inputs.m_definition)
              .SetSensorColumnIDs(first->GetID(), second->GetID());
        }
        inputs.Set(INPUT_DIRECTION, d->m_iDirectionColumn);
      }
      break;
    case 600:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionDAWS>(legacy)) {
        if (const CDataColumn* speed = ColumnAt(d->m_iSpeedColumn, inputs.m_columns)) {
          // Only the speed column is taken from the older record. The current definition gets the
          // frame as well and sets its inputs from that column, so the frame must already hold the
          // columns.
          dynamic_cast<CCalculatedColumnDefinitionDAWS&>(inputs.m_definition)
              .SetInputsFromSpeedColumnID(frame, speed->GetID());
        }
      }
      break;
    case 700:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionDewpoint>(legacy)) {
        inputs.Set(INPUT_TEMPERATURE, d->m_iTemperatureColumn);
      }
      break;
    case 900:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionEWAirDensity>(legacy)) {
        inputs.Set(INPUT_SPEED, d->m_iSpeedColumn);
      }
      // The air density is not read from the older definition here. The first mean air density
      // column in frame order is taken, so with two of them the second is ignored, and with none
      // the role stays empty.
      for (const CDataColumn* column : frame.GetColumns()) {
        if (column->GetMeasurementType() == EMeasurementType::AIR_DENSITY &&
            column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
          inputs.m_definition.SetInputColumn(INPUT_AIR_DENSITY, column->GetTriKey());
          break;
        }
      }
      break;
    case 1000:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionFirstDifference>(legacy)) {
        inputs.Set(INPUT_FIRST_SOURCE, d->m_iSourceColumn);
      }
      break;
    case 1100:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionInflowAngle>(legacy)) {
        inputs.Set(INPUT_SPEED, d->m_iHorizontalSpeedColumn);
        inputs.Set(INPUT_VERTICAL_SPEED, d->m_iVerticalSpeedColumn);
      }
      break;
    case 1200:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionMovingAverage>(legacy)) {
        inputs.Set(INPUT_FIRST_SOURCE, d->m_iSourceColumn);
      }
      break;
    case 1300:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionPiecewiseLinearFunction>(legacy)) {
        inputs.Set(INPUT_FIRST_SOURCE, d->m_iSourceColumn);
      }
      break;
    case 1400:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionPolynomialFunction>(legacy)) {
        inputs.Set(INPUT_FIRST_SOURCE, d->m_iSourceColumn);
      }
      break;
    case 1500:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionReconstructAndAverage>(legacy)) {
        inputs.Set(INPUT_FIRST_SOURCE, d->m_iFirstSensorColumn);
        inputs.Set(INPUT_SECOND_SOURCE, d->m_iSecondSensorColumn);
        inputs.Set(INPUT_DIRECTION, d->m_iDirectionColumn);
      }
      break;
    case 1510:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionReconstructAndAverageSD>(legacy)) {
        inputs.Set(INPUT_FIRST_SOURCE, d->m_iFirstSensorColumn);
        inputs.Set(INPUT_SECOND_SOURCE, d->m_iSecondSensorColumn);
      }
      break;
    case 1600:
      // Its list holds raw 4 bytes: a position of -1 is no column, not
      // one past four billion.
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionREWS>(legacy)) {
        std::vector<std::int32_t> indexes(d->m_auList.size());
        std::transform(d->m_auList.begin(), d->m_auList.end(), indexes.begin(), AsInt);
        inputs.List(indexes);
      }
      break;
    case 1800:
    case 1810:
    case 1811:
      // The list counts only when the older option is off. SetLegacySettings turns the same option
      // into m_bUseAllColumns, so the two functions must read it alike: if one changed alone, a
      // column could have neither a list nor the automatic selection. The direction and
      // temperature cases below follow the same rule.
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionShearSpeed>(legacy);
          d != nullptr && d->m_bOption == 0) {
        inputs.List(d->m_aiColumns);
      }
      break;
    case 1900:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionShearDirection>(legacy);
          d != nullptr && d->m_bOption == 0) {
        inputs.List(d->m_aiColumns);
      }
      break;
    case 2000:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionShearTemperature>(legacy);
          d != nullptr && d->m_bOption == 0) {
        inputs.List(d->m_aiColumns);
      }
      break;
    case 4000:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionSpeedRatio>(legacy)) {
        const CDataColumn* numerator = ColumnAt(d->m_iNumeratorColumn, inputs.m_columns);
        const CDataColumn* denominator = ColumnAt(d->m_iDenominatorColumn, inputs.m_columns);
        // The ratio needs both columns at once, so one left-out column leaves numerator and
        // denominator both unset.
        if (numerator != nullptr && denominator != nullptr) {
          dynamic_cast<CCalculatedColumnDefinitionSpeedRatio&>(inputs.m_definition)
              .SetSpeedColumnIDs(frame, numerator->GetID(), denominator->GetID());
        }
      }
      break;
    case 4100:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionTI>(legacy)) {
        // Unlike the ratio, each role stands alone here: a left-out deviation column still leaves
        // the speed in place.
        inputs.Set(INPUT_SPEED, d->m_iSpeedColumn);
        inputs.Set(INPUT_SPEED_SD, d->m_iSpeedSDColumn);
      }
      break;
    case 4200:
      if (const auto* d = As<LegacyFileOpen::CCalculatedColumnDefinitionWPD>(legacy)) {
        inputs.Set(INPUT_SPEED, d->m_iSpeedColumn);
        inputs.Set(INPUT_AIR_DENSITY, d->m_iAirDensityColumn);
      }
      break;
    // Kinds such as 200, 500 to 503, 800, 1700 and 3000 to 3008 get no inputs here, and neither
    // does an unknown one.
    default:
      break;
  }
}


std::vector<float> AsFloats(const std::vector<std::uint32_t>& bits) {
  std::vector<float> values;
  values.reserve(bits.size());
  std::transform(bits.begin(), bits.end(), std::back_inserter(values), AsFloat);
  return values;
}

// The settings of the kinds whose older settings have a current place.
void SetLegacySettings(const LegacyFileOpen::CCalculatedColumnDefinition& legacy, const CDataColumn& column,
                       CCalculatedColumnDefinition& definition) {
  namespace lfo = LegacyFileOpen;
  // The class of the new definition picks the branch and at most one branch runs. If one of these
  // classes derives from another, the derived one must be tested first, or the base branch would
  // take it.
  if (auto* ti = dynamic_cast<CCalculatedColumnDefinitionTI*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionTI>(legacy)) {
      ti->m_bDetrend = d->m_bOption != 0;
    }
  } else if (auto* shear = dynamic_cast<CCalculatedColumnDefinitionShearSpeed*>(&definition)) {
    // The older automatic selection takes every speed column of the
    // column's subtype; otherwise the listed columns are the inputs.
    shear->m_nSpeedSubtype = column.GetSubtype();
    const auto* d = As<lfo::CCalculatedColumnDefinitionShearSpeed>(legacy);
    // The flag is written even when the older object is of another class, and is then false, so
    // the constructor's default never survives. The two branches below do the same.
    shear->m_bUseAllColumns = d != nullptr && d->m_bOption != 0;
  } else if (auto* veer = dynamic_cast<CCalculatedColumnDefinitionShearDirection*>(&definition)) {
    // Left on, the listed directions would be ignored for every direction.
    const auto* d = As<lfo::CCalculatedColumnDefinitionShearDirection>(legacy);
    veer->m_bUseAllColumns = d != nullptr && d->m_bOption != 0;
  } else if (auto* gradient = dynamic_cast<CCalculatedColumnDefinitionShearTemperature*>(&definition)) {
    const auto* d = As<lfo::CCalculatedColumnDefinitionShearTemperature>(legacy);
    gradient->m_bUseAllColumns = d != nullptr && d->m_bOption != 0;
  } else if (auto* calendar = dynamic_cast<CCalculatedColumnDefinitionDateTime*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionDateTime>(legacy)) {
      calendar->m_iWeekStart = d->m_iOption;
    }
  } else if (auto* sum = dynamic_cast<CCalculatedColumnDefinitionAccumulation*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionAccumulation>(legacy)) {
      const std::int32_t period = AsInt(d->m_uMode);
      // A period outside 0 to YEARLY is stored as -1, so an unknown code cannot pass as a valid
      // period.
      sum->m_ePeriod = period >= 0 && period <= CCalculatedColumnDefinitionAccumulation::YEARLY ? period : -1;
      sum->m_iWeekStart = AsInt(d->m_uFirst);
      sum->m_fScaleFactor = AsFloat(d->m_uSecond);
    }
  } else if (auto* density = dynamic_cast<CCalculatedColumnDefinitionAirDensity*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionAirDensity>(legacy)) {
      density->m_eHeightMode = d->m_iMode;
      // The older field is declared as an integer but carries the bits of a float. A plain
      // conversion would turn a stored 100.0F into 1120403456.0F. The default humidity below is
      // kept the same way.
      density->m_fHeight = std::bit_cast<float>(d->m_iValue);
      density->m_bAssumeDryAir = d->m_bFirst != 0;
      density->m_bUseMeasuredRH = d->m_bSecond != 0;
      density->m_fDefaultRH = std::bit_cast<float>(d->m_iThirdValue);
      density->m_bSynthesizeTemperature = d->m_abFurther[0] != 0;
      density->m_bSynthesizePressure = d->m_abFurther[1] != 0;
      density->m_bFlagSynthetic = d->m_abFurther[2] != 0;
    }
  } else if (auto* boom = dynamic_cast<CCalculatedColumnDefinitionCombineByBoomOrientation*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionCombineByBoomOrientation>(legacy)) {
      boom->m_fOptimalBoomOffset = d->m_fBoomAngle;
    }
  } else if (auto* daws = dynamic_cast<CCalculatedColumnDefinitionDAWS*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionDAWS>(legacy)) {
      daws->m_fTargetAirDensity = AsFloat(d->m_uReferenceAirDensity);
    }
  } else if (auto* average = dynamic_cast<CCalculatedColumnDefinitionMovingAverage*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionMovingAverage>(legacy)) {
      // One older array mixes types: the first three entries are integers and the fourth is a
      // float, so each index needs its own reader.
      average->m_iWindowOption = AsInt(d->m_auParameters[0]);
      average->m_eAlignment = AsInt(d->m_auParameters[1]);
      average->m_iWindowSize = AsInt(d->m_auParameters[2]);
      average->m_fMinimumRecovery = AsFloat(d->m_auParameters[3]);
    }
  } else if (auto* piecewise = dynamic_cast<CCalculatedColumnDefinitionPiecewiseLinearFunction*>(&definition)) {
    // Lists the current function cannot hold leave it without points, which
    // its input check reports.
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionPiecewiseLinearFunction>(legacy)) {
      piecewise->SetPoints(AsFloats(d->m_auX), AsFloats(d->m_auY));
    }
  } else if (auto* polynomial = dynamic_cast<CCalculatedColumnDefinitionPolynomialFunction*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionPolynomialFunction>(legacy)) {
      polynomial->m_afCoefficients = AsFloats(d->m_auCoefficients);
    }
  } else if (auto* reconstruct = dynamic_cast<CCalculatedColumnDefinitionReconstructAndAverage*>(&definition)) {
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionReconstructAndAverage>(legacy)) {
      reconstruct->m_iNumSectors = AsInt(d->m_auParameters[0]);
      reconstruct->m_iMinOccurrences = AsInt(d->m_auParameters[1]);
      reconstruct->m_fMinR2 = AsFloat(d->m_auParameters[2]);
    }
  } else if (auto* rews = dynamic_cast<CCalculatedColumnDefinitionREWS*>(&definition)) {
    // The older dialog allowed a hub below 5 m and a rotor below 1 m, which
    // give no disk to slice; a stored value that is no number too.
    if (const auto* d = As<lfo::CCalculatedColumnDefinitionREWS>(legacy)) {
      const float hub = AsFloat(d->m_auFirst[0]);
      const float diameter = AsFloat(d->m_auFirst[1]);
      // The comparison is written so that NaN, for which every comparison is false, takes the
      // lower limit; std::max(hub, 5.0F) would return the NaN. A hub of 3 becomes 5 and one of 80
      // stays 80. The diameter is treated alike with a limit of 1.
      rews->m_fHubHeight = hub > 5.0F ? hub : 5.0F;
      rews->m_fRotorDiameter = diameter > 1.0F ? diameter : 1.0F;
      rews->m_bCubeMean = d->m_uFourth != 0;
    }
  }
}

}  // namespace legacy_relations
}  // namespace

std::int32_t GetCurrentCalculatedColumnKind(std::int32_t legacyKind) {
  // The map is built once, on the first call. Older and current codes overlap, so a kind must be
  // translated exactly once: older 1300 becomes 1600, but 1600 passed in again would be taken for
  // an older code and become 4000.
  static const std::map<std::int32_t, std::int32_t> kKinds = [] {
    std::map<std::int32_t, std::int32_t> kinds{
        {300, 200},   {301, 800},   {400, 4200},  {500, 4100},  {600, 1800},  {601, 1810},  {602, 1900},  {603, 2000},
        {604, 1811},  {700, 600},   {800, 1200},  {900, 100},   {1000, 1400}, {1100, 1300}, {1300, 1600}, {1500, 400},
        {1550, 1500}, {1560, 1510}, {1600, 4000}, {1700, 1100}, {1800, 700},  {1900, 1700}, {2000, 1000}, {2100, 900},
    };
    // These three families keep their order, so the offset carries over: older 104 becomes 304,
    // 202 becomes 502 and 1205 becomes 3005.
    for (std::int32_t i = 0; i <= 9; ++i) {
      kinds[100 + i] = 300 + i;
    }
    for (std::int32_t i = 0; i <= 3; ++i) {
      kinds[200 + i] = 500 + i;
    }
    for (std::int32_t i = 0; i <= 8; ++i) {
      kinds[1200 + i] = 3000 + i;
    }
    return kinds;
  }();
  const auto found = kKinds.find(legacyKind);
  if (found == kKinds.end()) {
    // An unknown kind ends the conversion with an exception, whereas a known kind for which the
    // factory returns nothing is passed over quietly by the caller.
    throw std::out_of_range("No current calculated-column kind for the older kind " + std::to_string(legacyKind));
  }
  return found->second;
}

// Builds the current definition completely before attaching it to the column: kind, flags, inputs,
// then settings. Every column named by the older definition must already be in the frame, as
// inputs are stored by key or ID and some are looked up in the frame.
void CWorkbookImporter::ConvertLegacyCalculatedColumnDefinition(
    CDataFrameChangerForImport& changer, CDataColumn& column, const std::map<std::uint64_t, CDataColumn*>& columns,
    const LegacyFileOpen::CCalculatedColumnDefinition& legacy) {
  namespace lr = legacy_relations;
  const std::int32_t kind = GetCurrentCalculatedColumnKind(legacy.m_iTypeCode);
  std::unique_ptr<CCalculatedColumnDefinition> definition = CreateCalculatedColumnDefinition(kind);
  // The Richardson number has no definition: the column keeps its missing
  // values.
  if (definition == nullptr) {
    return;
  }
  // Both lists hold current codes and are compared with the translated kind. Kind 4100, for
  // example, covers the older 500, and looking up the older code here would match the wrong kinds.
  static constexpr std::int32_t kAutoGeneratedKinds[] = {200, 800, 4000, 4100, 4200};
  static constexpr std::int32_t kUnfilteredKinds[] = {700, 900, 1100};
  definition->m_bAutoGenerated =
      std::find(std::begin(kAutoGeneratedKinds), std::end(kAutoGeneratedKinds), kind) != std::end(kAutoGeneratedKinds);
  // Both flags are assigned for every kind, true or false, so nothing of the factory's defaults
  // remains in them.
  definition->m_bUnfilteredInputs =
      std::find(std::begin(kUnfilteredKinds), std::end(kUnfilteredKinds), kind) != std::end(kUnfilteredKinds);
  lr::SetLegacyInputs(kind, legacy, lr::SRoleInputs{*definition, columns}, column, changer.GetDataFrame());
  lr::SetLegacySettings(legacy, column, *definition);
  // The unique_ptr keeps ownership and destroys this object when the function returns, so the raw
  // pointer passed here is only good for the length of the call.
  CDataColumnChangerForConfigChanges(column).SetCalculatedColumnDefinition(definition.get());
  // These kinds say what the column holds, whatever the older type was.
  if (kind == 4100) {
    column.GetTypeForWriting(changer.WriteKey()) = ToCode(EMeasurementType::TI);
  } else if (kind == 4200) {
    column.GetTypeForWriting(changer.WriteKey()) = ToCode(EMeasurementType::WPD);
  }
}

// Makes the links that rest on positions alone. For each column kept, the older record at the same
// position names its partners, and both are translated to current IDs through the map.
// ConvertLegacyColumnDefinitions deals with the remaining related keys.
void CWorkbookImporter::ConvertLegacyColumnLinks(CDataFrameChangerForImport& changer,
                                                 const std::map<std::uint64_t, CDataColumn*>& columns,
                                                 const std::vector<LegacyFileOpen::SLegacyDataColumn>& legacy) {
  namespace lr = legacy_relations;
  for (const auto& [index, column] : columns) {
    if (column == nullptr) {
      continue;
    }
    // The map's key is the older position and also the index into the older list; a key beyond
    // that list throws std::out_of_range.
    const LegacyFileOpen::SLegacyDataColumn& older = legacy.at(index);
    for (const auto& [kind, target] : older.m_relatedColumns) {
      // Keys 0 to 2 become statistic links and key 3 the turbulence link. The others are skipped
      // without an error because they need the checks made in ConvertLegacyColumnDefinitions.
      if (kind < 0 || kind > 3) {
        continue;
      }
      if (const CDataColumn* other = lr::ColumnAt(target, columns)) {
        changer.AddColumnLink(column->GetID(), other->GetID(), kind == 3 ? LINK_TO_TI : LINK_TO_STATISTIC);
      }
    }
    // Each extra index names a column that this one qualifies, so the link runs from this column
    // to the other. A negative index adds nothing.
    for (const std::int32_t child : older.m_aiExtraIndexes) {
      if (const CDataColumn* other = lr::ColumnAt(child, columns)) {
        changer.AddColumnLink(column->GetID(), other->GetID(), LINK_TO_QUALIFIED);
      }
    }
  }
}

// Handles what depends on more than a position: associated columns, the remaining links and the
// calculated definitions. It reads subtypes and existing links, so the columns must be typed and
// the statistic links made before it runs.
void CWorkbookImporter::ConvertLegacyColumnDefinitions(CDataFrameChangerForImport& changer,
                                                       const std::map<std::uint64_t, CDataColumn*>& columns,
                                                       const std::vector<LegacyFileOpen::SLegacyDataColumn>& legacy) {
  namespace lr = legacy_relations;
  const CDataFrame& frame = changer.GetDataFrame();
  for (const auto& [index, column] : columns) {
    if (column == nullptr) {
      continue;
    }
    const LegacyFileOpen::SLegacyDataColumn& older = legacy.at(index);
    for (const auto& [kind, target] : older.m_relatedColumns) {
      if (kind == lr::kAssociatedSpeed || kind == lr::kAssociatedDirection) {
        CColumnExpression expression;
        bool complete = true;
        // The marker for "nearest" is tested before the lookup, as it is a request for a search
        // and not a position in the map.
        if (target == lr::kNearestColumn) {
          const EMeasurementType type = kind == lr::kAssociatedSpeed ? EMeasurementType::HWS : EMeasurementType::WD;
          // The nearest column is not resolved now. The expression stores this column as its
          // anchor, the frame's colocation threshold and the wanted type: speed for one key,
          // direction for the other.
          expression.SetColumnAnchor(column->GetTriKey(), frame.GetMetadata().m_fColocationThreshold, ToCode(type));
        } else if (const CDataColumn* other = lr::ColumnAt(target, columns)) {
          expression.SetLimitingColumn(other->GetTriKey());
        } else {
          // A named column that was left out sets no expression at all; an empty one would stand
          // for a choice the older workbook did not make.
          complete = false;
        }
        // Only a mean finds associated columns; a statistic column follows
        // its mean's.
        if (complete && column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN &&
            !column->HasLinkOfKind(LINK_TO_MEAN)) {
          changer.SetColumnExpression(
              column->GetID(), kind == lr::kAssociatedSpeed ? ASSOCIATED_HWS_COLUMN : ASSOCIATED_WD_COLUMN, expression);
        }
      } else if (kind >= 4 && kind <= 7) {
        // Adding 3 turns the older key into the link kind, so key 5 gives link kind 8 and the
        // range 4 to 7 gives 7 to 10. This relies on the numeric values of the link kinds, which
        // must not be renumbered. A target that has a calculator gets no link.
        const CDataColumn* other = lr::ColumnAt(target, columns);
        if (other != nullptr && other->GetCalculator() == nullptr) {
          changer.AddColumnLink(column->GetID(), other->GetID(), kind + 3);
        }
      }
    }
    if (older.m_pDefinition) {
      if (older.m_bR == 0) {
        // The mismatch is only reported. The definition is converted all the same, so the column
        // is still a calculated one if its kind has a current definition.
        ReportStatus(kLegacyCalculatedMismatchText + older.m_sName);
      }
      ConvertLegacyCalculatedColumnDefinition(changer, *column, columns, *older.m_pDefinition);
    }
  }
}

}  // namespace aeolyx_engine_lib
