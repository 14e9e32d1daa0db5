// The runners that combine sensors into calculated columns: anemometers
// (kind 100007) and wind vanes (kind 100008).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using CAnemometers = CModSettingsCombineAnemometers;

// Turns existing sensor columns into calculated columns: speeds pair by pair, directions from one
// ordered list. Each runner first checks its settings, then, inside the scope of a frame changer,
// adds columns of missing values with a definition, links statistics to their mean and hides the
// sources if asked. Once that scope has closed, the stale columns are calculated, and then the new
// ones are recorded in the results. IDs, not pointers, are carried from adding to recording,
// because a column may get another ID than the one requested.
constexpr std::int32_t kHidden = static_cast<std::int32_t>(EColumnVisibility::HIDDEN);

// What a new column is, before its values are calculated.
struct SNewColumn {
  // The ID asked for. The frame may give another when it is taken, so later steps use what
  // AddCalculatedColumn returns.
  std::string m_sID;
  std::int32_t m_iType = 0;
  std::int32_t m_iSubtype = 0;
  SUnits m_units;  // code 0: the type's own
  // In the unit of GetHeight, not in metres.
  float m_fHeight = 0.0f;
};

// A new calculated column of missing values, made outside the frame and
// added to it under a unique ID; the ID it got, empty when refused.
std::string AddCalculatedColumn(IDataFrameChangerBase& changer, const SNewColumn& what,
                                const CCalculatedColumnDefinition& definition) {
  CDataColumn orphan;
  {
    // The inner block ends this changer before the finished column is handed to the frame.
    CDataColumnChangerForOrphans column(orphan);
    column.SetColumnID(what.m_sID);
    column.SetType(what.m_iType);
    // Set after the type, so that units given here replace the ones that come with it.
    if (what.m_units.m_iUnits != 0) {
      column.SetUnits(what.m_units);
    }
    column.SetSubtype(what.m_iSubtype);
    column.SetHeight(what.m_fHeight);
    // As long as the frame's grid, so the column fits the others before it has been calculated.
    column.FillValues(changer.GetDataFrame().GetNumberOfTimeSteps(), MissingValue);
    // The caller owns the definition, and in both runners it is gone soon after this function
    // returns.
    column.SetCalculatedColumnDefinition(&definition);
  }
  const CDataColumn* added = changer.AddColumn(orphan, true);
  return added != nullptr ? added->GetID() : std::string();
}

// The definition of one combined speed column by the settings' method;
// `direction` only for the methods that read it.
std::unique_ptr<CCalculatedColumnDefinition> MakeSpeedDefinition(const CAnemometers& settings,
                                                                 const CDataFrame& frame, const std::string& first,
                                                                 const std::string& second,
                                                                 const std::string& direction, bool isMean) {
  // Each branch calls InitialiseForDataFrame before it sets column IDs and options. The order of
  // first and second is passed on unchanged, which matters where one sensor has priority.
  switch (settings.m_iCombinationMethod) {
    case CAnemometers::BY_BOOM_ORIENTATION: {
      auto definition = std::make_unique<CCalculatedColumnDefinitionCombineByBoomOrientation>();
      definition->InitialiseForDataFrame(frame);
      definition->SetSensorColumnIDs(first, second);
      // May be empty when the frame has no mean direction column near the pair's height; it is
      // passed on as it is.
      definition->SetDirectionColumnID(direction);
      definition->m_fOptimalBoomOffset = settings.m_fOptimalOffsetInDegrees;
      return definition;
    }
    case CAnemometers::RECONSTRUCT_AND_AVERAGE: {
      // SD and maximum columns have a definition of their own, which is given neither a direction
      // nor a number of sectors.
      if (!isMean) {
        auto definition = std::make_unique<CCalculatedColumnDefinitionReconstructAndAverageSDMax>();
        definition->InitialiseForDataFrame(frame);
        definition->SetFirstSourceColumnID(first);
        definition->SetSecondColumnID(second);
        return definition;
      }
      auto definition = std::make_unique<CCalculatedColumnDefinitionReconstructAndAverage>();
      definition->InitialiseForDataFrame(frame);
      definition->SetFirstSourceColumnID(first);
      definition->SetSecondColumnID(second);
      definition->SetDirectionColumnID(direction);
      definition->m_iNumSectors = settings.m_iSectors;
      return definition;
    }
    default: {
      // Averaging, and any method without a name, as the settings file
      // writes it.
      auto definition = std::make_unique<CCalculatedColumnDefinitionCombineColumns>(
          settings.m_iCombinationMethod == CAnemometers::PRIMARY_BACKUP ? kCalculatedTypeCombinePrimaryBackup
                                                                          : kCalculatedTypeCombineAverage);
      definition->InitialiseForDataFrame(frame);
      // For primary and backup the first sensor wins where both have data: 6 and 8 give 6, where
      // averaging gives 7.
      definition->SetPrimaryAndBackupColumns(first, second);
      return definition;
    }
  }
}

// The statistic sibling of the subtype of both sensors, when both have one.
bool FindSiblings(const CDataColumn& first, const CDataColumn& second, EMeasurementSubtype subtype,
                  std::string& firstID, std::string& secondID) {
  const CDataColumn* a = first.FindLinkedColumnWithSubtype(ToCode(subtype));
  const CDataColumn* b = second.FindLinkedColumnWithSubtype(ToCode(subtype));
  // Both are needed, since a definition takes two sources. The output strings are written only on
  // success.
  if (a == nullptr || b == nullptr) {
    return false;
  }
  firstID = a->GetID();
  secondID = b->GetID();
  return true;
}

void RecordColumns(const CDataFrame& frame, const std::vector<std::string>& ids, CModResultsNewDataColumns& results) {
  for (const std::string& id : ids) {
    // An ID that is no longer in the frame is passed over; the rest are recorded in the order they
    // were added.
    if (const CDataColumn* column = frame.FindColumnByID(id)) {
      results.RecordNewColumn(*column);
    }
  }
}

}  // namespace

// Works through the pairs independently: one that is disabled or lacks a sensor is skipped and
// does not stop the others.
std::shared_ptr<IModResults> CDatasetChanger::CombineAnemometers(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsNewDataColumns>();
  const auto* combine = dynamic_cast<const CAnemometers*>(&settings);
  // none_of is true for an empty list as well, so settings without pairs also end here with an
  // empty result.
  if (combine == nullptr || combine->m_idDataset != m_pDataset->m_sDatasetID ||
      std::none_of(combine->m_aSensorPairs.begin(), combine->m_aSensorPairs.end(),
                   [](const CAnemometers::CCombineAnemometersObject& pair) { return pair.m_bEnabled; })) {
    return results;
  }
  // Kept outside the block because the IDs are needed after the changer is gone.
  std::vector<std::string> added;
  {
    CDataFrameChangerComplete changer(frame);
    changer.SetCallbackReceiver(GetReceiver());
    // Looked up once before a column is added, so the new speeds of all pairs share the units
    // already used in the frame.
    const SUnits units =
        frame.GetSpy().GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::HWS)));
    for (const CAnemometers::CCombineAnemometersObject& pair : combine->m_aSensorPairs) {
      // These pointers are read again after new columns have been added, for the statistic
      // siblings, so adding a column must not move the existing ones.
      const CDataColumn* first = frame.FindColumnByID(pair.m_sFirstColumn);
      const CDataColumn* second = frame.FindColumnByID(pair.m_sSecondColumn);
      if (!pair.m_bEnabled || first == nullptr || second == nullptr) {
        continue;
      }
      // The mean height is taken twice: in the frame's unit for the name and the new column, and
      // in metres for the search for a vane. Sensors at 59.5 and 60.5 give 60, at 59.5 and 40 give
      // 49.75.
      const float height = (first->GetHeight() + second->GetHeight()) * 0.5f;
      const float heightInMetres = (first->GetHeightInMetres() + second->GetHeightInMetres()) * 0.5f;
      const CDataColumn* vane = frame.GetSpy().FindColumnOfTypeAtHeight(
          {ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN)}, heightInMetres);
      const std::string direction = vane != nullptr ? vane->GetID() : std::string();
      const auto addSpeed = [&](const std::string& a, const std::string& b, EMeasurementSubtype subtype,
                                const char* statistic) {
        // Two pairs can arrive at the same name here; it is made unique when the column is added.
        const SNewColumn what{frame.GetSpy().MakeColumnIDForHeight("Speed", height, "cmb", statistic),
                              ToCode(EMeasurementType::HWS), ToCode(subtype), units, height};
        // The temporary definition lives to the end of this full expression, so it outlasts the
        // call that uses it.
        return AddCalculatedColumn(
            changer, what,
            *MakeSpeedDefinition(*combine, frame, a, b, direction, subtype == EMeasurementSubtype::MEAN));
      };
      // The mean comes first because the statistics are linked to it. If it is refused, the pair
      // gets no statistics and its sensors stay visible.
      const std::string mean = addSpeed(pair.m_sFirstColumn, pair.m_sSecondColumn, EMeasurementSubtype::MEAN, "");
      if (mean.empty()) {
        continue;
      }
      added.push_back(mean);
      for (const auto& [subtype, statistic] :
           {std::pair{EMeasurementSubtype::SD, "SD"}, std::pair{EMeasurementSubtype::MAX, "Max"}}) {
        std::string a;
        std::string b;
        // A statistic that only one sensor has is left out; the mean and the other statistic are
        // still made.
        if (!FindSiblings(*first, *second, subtype, a, b)) {
          continue;
        }
        const std::string id = addSpeed(a, b, subtype, statistic);
        if (!id.empty()) {
          changer.AddColumnLinkAndPrune(mean, id, LINK_TO_STATISTIC);
          added.push_back(id);
        }
      }
      // Reached only when the mean was added, so sensors are not hidden without a replacement.
      if (combine->m_bHideOriginalColumns) {
        changer.SetVisibilityMode(pair.m_sFirstColumn, kHidden);
        changer.SetVisibilityMode(pair.m_sSecondColumn, kHidden);
      }
    }
  }
  // Has to come after the changer's scope and before recording; until then the new columns hold
  // only missing values.
  RecalculateStaleColumns(frame);
  RecordColumns(frame, added, *results);
  return results;
}

std::shared_ptr<IModResults> CDatasetChanger::CombineDirectionSensors(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsNewDataColumns>();
  const auto* combine = dynamic_cast<const CModSettingsCombineDirectionSensors*>(&settings);
  if (combine == nullptr || combine->m_idDataset != m_pDataset->m_sDatasetID || combine->m_asColumnIDs.empty()) {
    return results;
  }
  std::vector<std::string> added;
  {
    CDataFrameChangerComplete changer(frame);
    changer.SetCallbackReceiver(GetReceiver());
    const CDataColumn* first = frame.FindColumnByID(combine->m_asColumnIDs.front());
    // The first vane in the list gives the height; 0 if it is not in the frame.
    const float height = first != nullptr ? first->GetHeight() : 0.0f;
    // Gathered in the order of the vanes, so the SD column falls back in the same order as the
    // direction.
    std::vector<std::string> deviations;
    for (const std::string& id : combine->m_asColumnIDs) {
      const CDataColumn* vane = frame.FindColumnByID(id);
      if (const CDataColumn* sd = vane != nullptr ? vane->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD))
                                                  : nullptr) {
        deviations.push_back(sd->GetID());
      }
    }
    const SUnits degrees{ToCode(EUnit::DEGREES), {}};
    const auto addDirection = [&](const std::string& id, EMeasurementSubtype subtype,
                                  const std::vector<std::string>& inputs) {
      CCalculatedColumnDefinitionCombineColumns definition(kCalculatedTypeCombinePrimaryBackup);
      definition.InitialiseForDataFrame(frame);
      // Inputs are cleared after initialising, so that the list set next is the whole of what gets
      // combined.
      definition.ClearInputs();
      definition.SetCombinedColumns(inputs);
      return AddCalculatedColumn(changer, {id, ToCode(EMeasurementType::WD), ToCode(subtype), degrees, height},
                                 definition);
    };
    const std::string mean = addDirection(combine->m_sNewColumnName, EMeasurementSubtype::MEAN, combine->m_asColumnIDs);
    if (!mean.empty()) {
      added.push_back(mean);
      // One SD column alone has nothing to be combined with. The count is of vanes with an SD, not
      // of vanes listed.
      if (deviations.size() >= 2) {
        const std::string sd = addDirection(combine->m_sNewColumnName + " SD", EMeasurementSubtype::SD, deviations);
        if (!sd.empty()) {
          added.push_back(sd);
          changer.AddColumnLinkAndPrune(mean, sd, LINK_TO_STATISTIC);
        }
      }
      if (combine->m_bHideOriginalColumns) {
        std::vector<std::string> hidden = combine->m_asColumnIDs;
        // The SD columns are hidden with their vanes even when there was just one and no combined
        // SD was made.
        hidden.insert(hidden.end(), deviations.begin(), deviations.end());
        for (const std::string& id : hidden) {
          changer.SetVisibilityMode(id, kHidden);
        }
      }
    }
  }
  RecalculateStaleColumns(frame);
  RecordColumns(frame, added, *results);
  return results;
}

}  // namespace aeolyx_engine_lib
