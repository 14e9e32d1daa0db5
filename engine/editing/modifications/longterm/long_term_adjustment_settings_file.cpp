// The settings-file content of a long-term adjustment in both text forms.

#include "engine/editing/modifications/longterm/long_term_adjustment_settings_file.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_action.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/text_archive_lists.h"
#include "engine/foundation/archives/text_archive_values.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {

namespace {

// More speed algorithms than any adjustment holds: a count above it is a
// damaged file, refused before anything is made.
constexpr std::size_t kMostSpeedAlgorithms = 256;

// Covers writing only, as the readers leave the difference between the two forms to LoadTextList.
template <class TArchive>
constexpr bool kIsXml = std::is_same_v<TArchive, cereal::XMLOutputArchive>;

// The work inside the named node, writing or reading.
template <class TArchive, class TWork>
void InNode(TArchive& ar, const char* key, TWork work) {
  // The name has to be set first, because startNode uses it for the node it opens.
  ar.setNextName(key);
  ar.startNode();
  work();
  ar.finishNode();
}

template <class TArchive>
void SaveOptionalRange(TArchive& ar, const char* key, const COptionalDateRange& range) {
  // An unset range writes no node at all; its absence is what LoadOptionalRange takes as switched
  // off.
  if (range.IsSet()) {
    ar(cereal::make_nvp(key, range.GetRange()));
  }
}

// Present sets the restriction to the range read; absent switches it off.
template <class TArchive>
void LoadOptionalRange(TArchive& ar, const char* key, COptionalDateRange& range) {
  if (utilities::HasKey(ar, key)) {
    // Read into a local first, so a range that fails to parse doesn't replace the one already
    // held.
    CDateRange read;
    ar(cereal::make_nvp(key, read));
    range = COptionalDateRange(read, true);
  } else {
    // Only the switch goes off. The dates stay, so they are still there if the restriction is
    // switched on again.
    range = COptionalDateRange(range.GetRange(), false);
  }
}

template <class TArchive, class TValue>
void LoadIfPresent(TArchive& ar, const char* key, TValue& value) {
  // An absent key leaves the value alone. As ReadSettings starts from a copy of the adjustment,
  // that means the adjustment's present setting is kept.
  if (utilities::HasKey(ar, key)) {
    ar(cereal::make_nvp(key, value));
  }
}

template <class TArchive>
void SaveAlgorithm(TArchive& ar, const char* key, const CMCPAlgorithm& algorithm) {
  InNode(ar, key, [&] { SaveMCPAlgorithm(ar, algorithm); });
}

template <class TArchive>
std::unique_ptr<CMCPAlgorithm> LoadAlgorithm(TArchive& ar, const char* key) {
  std::unique_ptr<CMCPAlgorithm> algorithm;
  InNode(ar, key, [&] { algorithm = LoadMCPAlgorithm(ar); });
  return algorithm;
}

// A new unfitted algorithm of the type with the read algorithm's settings:
// the direction and temperature relations are of one method each.
std::unique_ptr<CMCPAlgorithm> AsAlgorithmOfType(const CMCPAlgorithm& read, EMCPAlgorithm type) {
  // Only the settings are taken over, not the type read: a direction entry of another method still
  // ends up as CONSTANT_OFFSET.
  std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(type);
  algorithm->SetSettings(read.GetSettings(), true);
  return algorithm;
}

template <class TArchive>
void SaveExtension(TArchive& ar, const CLongTermAdjustment& adjustment) {
  // The speed list is an array in JSON; in XML its elements are named.
  ar.setNextName("speed_algorithm_settings");
  ar.startNode();
  // In JSON the size tag is what makes the open node an array, so it has to come before the first
  // element, and is written for an empty list too.
  ar(cereal::make_size_tag(static_cast<cereal::size_type>(adjustment.m_apSpeedAlgorithms.size())));
  for (const auto& algorithm : adjustment.m_apSpeedAlgorithms) {
    if constexpr (kIsXml<TArchive>) {
      ar.setNextName("algorithm_settings");
    }
    ar.startNode();
    SaveMCPAlgorithm(ar, *algorithm);
    ar.finishNode();
  }
  ar.finishNode();
  if (adjustment.m_pDirectionAlgorithm != nullptr) {
    SaveAlgorithm(ar, "direction_algorithm_settings", *adjustment.m_pDirectionAlgorithm);
  }
  if (adjustment.m_pTemperatureAlgorithm != nullptr) {
    SaveAlgorithm(ar, "temperature_algorithm_settings", *adjustment.m_pTemperatureAlgorithm);
  }
  // The choice is saved by abbreviation and not by position. An index past the end, as with an
  // empty list, writes no entry.
  if (adjustment.m_nSynthesisAlgorithmIndex < adjustment.m_apSpeedAlgorithms.size()) {
    ar(cereal::make_nvp("speed_algorithm_for_synthesis",
                        adjustment.m_apSpeedAlgorithms[adjustment.m_nSynthesisAlgorithmIndex]->GetAbbreviation()));
  }
  ar(cereal::make_nvp("overwrite_measured_data", adjustment.m_bOverwriteMeasuredData),
     cereal::make_nvp("requested_extended_date_range", adjustment.m_requestedExtendedDateRange));
}

template <class TArchive>
void LoadExtension(TArchive& ar, CLongTermAdjustment& adjustment) {
  // The speed list is the one entry this node must have; the others may be missing.
  if (!utilities::HasKey(ar, "speed_algorithm_settings")) {
    throw callbacks::general_exception(
        "ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
        "The 'settings_to_use_correlation_to_extend' node must have a 'speed_algorithm_settings' node.", 3);
  }
  std::vector<std::unique_ptr<CMCPAlgorithm>> speeds;
  // The list is built aside and moved in only when complete, so an entry that fails to load leaves
  // the adjustment's list as it was. The count is checked against the limit before reserve sees
  // it.
  utilities::LoadTextList(
      ar, "speed_algorithm_settings", kMostSpeedAlgorithms, [&](std::size_t count) { speeds.reserve(count); },
      [&](TArchive& entry, std::size_t) { speeds.push_back(LoadMCPAlgorithm(entry)); });
  adjustment.m_apSpeedAlgorithms = std::move(speeds);
  if (utilities::HasKey(ar, "direction_algorithm_settings")) {
    adjustment.m_pDirectionAlgorithm =
        AsAlgorithmOfType(*LoadAlgorithm(ar, "direction_algorithm_settings"), EMCPAlgorithm::CONSTANT_OFFSET);
  }
  if (utilities::HasKey(ar, "temperature_algorithm_settings")) {
    adjustment.m_pTemperatureAlgorithm = AsAlgorithmOfType(*LoadAlgorithm(ar, "temperature_algorithm_settings"),
                                                           EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  }
  // Zero stands when the key is absent or no algorithm has the abbreviation read. Otherwise the
  // first match wins: if the second of three matches, the index becomes 1.
  adjustment.m_nSynthesisAlgorithmIndex = 0;
  if (utilities::HasKey(ar, "speed_algorithm_for_synthesis")) {
    std::string abbreviation;
    ar(cereal::make_nvp("speed_algorithm_for_synthesis", abbreviation));
    for (std::size_t i = 0; i < adjustment.m_apSpeedAlgorithms.size(); ++i) {
      if (adjustment.m_apSpeedAlgorithms[i]->GetAbbreviation() == abbreviation) {
        adjustment.m_nSynthesisAlgorithmIndex = i;
        break;
      }
    }
  }
  if (utilities::HasKey(ar, "overwrite_measured_data")) {
    adjustment.m_bOverwriteMeasuredData = utilities::LoadTextArchiveBool(ar, "overwrite_measured_data");
  }
  LoadIfPresent(ar, "requested_extended_date_range", adjustment.m_requestedExtendedDateRange);
}

template <class TArchive>
void SaveAction(TArchive& ar, const SAction& action) {
  // A type without a name in the map is written under the map's first name, so the entry always
  // has a text the reader can compare.
  const auto name = action.m_mapTypeNames.find(action.m_eType);
  ar(cereal::make_nvp("type", name != action.m_mapTypeNames.end() ? name->second
                                                                   : action.m_mapTypeNames.begin()->second),
     cereal::make_nvp("export_filename", action.m_sExportFilename));
  // The scale settings are written for this type alone, and LoadAction looks for them on the same
  // condition; the two must be changed together.
  if (action.m_eType == SAction::SCALE_ONSITE_DATASET) {
    InNode(ar, "dataset_scale_settings", [&] {
      ar(cereal::make_nvp("spd_settings", action.m_scaleSettings.m_speed),
         cereal::make_nvp("tmp_settings", action.m_scaleSettings.m_temperature));
    });
  }
}

template <class TArchive>
std::unique_ptr<SAction> LoadAction(TArchive& ar) {
  auto action = std::make_unique<SAction>();
  std::string type;
  ar(cereal::make_nvp("type", type));
  // Any text other than the export name is read as scaling, and the node with the scale settings
  // must then be present.
  action->m_eType = type == action->m_mapTypeNames.at(SAction::EXPORT_EXTENDED_DATASET)
                        ? SAction::EXPORT_EXTENDED_DATASET
                        : SAction::SCALE_ONSITE_DATASET;
  LoadIfPresent(ar, "export_filename", action->m_sExportFilename);
  if (action->m_eType == SAction::SCALE_ONSITE_DATASET) {
    InNode(ar, "dataset_scale_settings", [&] {
      ar(cereal::make_nvp("spd_settings", action->m_scaleSettings.m_speed),
         cereal::make_nvp("tmp_settings", action->m_scaleSettings.m_temperature));
    });
  }
  return action;
}

template <class TArchive>
void WriteSettings(const CLongTermAdjustment& adjustment, TArchive& ar) {
  // The action is written beside this node, not inside it, and ReadSettingsInto looks for it
  // there.
  InNode(ar, "settings", [&] {
    ar(cereal::make_nvp("onsite_dataset", adjustment.m_sTargetDatasetID),
       cereal::make_nvp("onsite_spd_column", adjustment.m_sTargetSpeedColumnID),
       cereal::make_nvp("onsite_dir_column", adjustment.m_sTargetDirectionColumnID),
       cereal::make_nvp("onsite_tmp_column", adjustment.m_sTargetTemperatureColumnID));
    InNode(ar, "reference_dataset_option", [&] { adjustment.m_referenceOption.SaveMembers(ar); });
    ar(cereal::make_nvp("reference_spd_column", adjustment.m_sReferenceSpeedColumnID),
       cereal::make_nvp("reference_dir_column", adjustment.m_sReferenceDirectionColumnID),
       cereal::make_nvp("reference_tmp_column", adjustment.m_sReferenceTemperatureColumnID));
    SaveOptionalRange(ar, "reference_data_restriction", adjustment.m_referenceDataRestriction);
    ar(cereal::make_nvp("description", adjustment.m_sDescription),
       cereal::make_nvp("time_step_of_comparison_minutes", adjustment.m_nTimeStepOfComparisonMinutes),
       cereal::make_nvp("time_step_of_comparison_chosen", adjustment.m_bTimeStepOfComparisonChosen));
    SaveOptionalRange(ar, "concurrent_data_restriction", adjustment.m_concurrentDataRestriction);
    // The method has no entry of its own: which of the two nodes is written tells the reader which
    // method it was. A new method would need a node name of its own.
    if (adjustment.m_eMethod == CLongTermAdjustment::EXTENSION_BY_MCP) {
      InNode(ar, "extension_settings", [&] { SaveExtension(ar, adjustment); });
    } else if (adjustment.m_eMethod == CLongTermAdjustment::SCALING && adjustment.m_pPathwayInputs != nullptr) {
      ar(cereal::make_nvp("scaling_target_settings", *adjustment.m_pPathwayInputs));
    }
  });
  if (adjustment.m_pAction != nullptr) {
    InNode(ar, "action", [&] { SaveAction(ar, *adjustment.m_pAction); });
  }
}

template <class TArchive>
void ReadSettingsInto(CLongTermAdjustment& adjustment, TArchive& ar) {
  // Entries read directly must be in the file, and a missing one throws: the target dataset, the
  // reference option and the comparison time step. Those read with LoadIfPresent may be left out.
  InNode(ar, "settings", [&] {
    ar(cereal::make_nvp("onsite_dataset", adjustment.m_sTargetDatasetID));
    LoadIfPresent(ar, "onsite_spd_column", adjustment.m_sTargetSpeedColumnID);
    LoadIfPresent(ar, "onsite_dir_column", adjustment.m_sTargetDirectionColumnID);
    LoadIfPresent(ar, "onsite_tmp_column", adjustment.m_sTargetTemperatureColumnID);
    InNode(ar, "reference_dataset_option", [&] { adjustment.m_referenceOption.LoadMembers(ar); });
    LoadIfPresent(ar, "reference_spd_column", adjustment.m_sReferenceSpeedColumnID);
    LoadIfPresent(ar, "reference_dir_column", adjustment.m_sReferenceDirectionColumnID);
    LoadIfPresent(ar, "reference_tmp_column", adjustment.m_sReferenceTemperatureColumnID);
    LoadOptionalRange(ar, "reference_data_restriction", adjustment.m_referenceDataRestriction);
    LoadIfPresent(ar, "description", adjustment.m_sDescription);
    ar(cereal::make_nvp("time_step_of_comparison_minutes", adjustment.m_nTimeStepOfComparisonMinutes));
    // Files of before the choice was kept hold a step as derived.
    adjustment.m_bTimeStepOfComparisonChosen = false;
    LoadIfPresent(ar, "time_step_of_comparison_chosen", adjustment.m_bTimeStepOfComparisonChosen);
    LoadOptionalRange(ar, "concurrent_data_restriction", adjustment.m_concurrentDataRestriction);
    // This key is tested first, so a file holding both nodes is read as scaling.
    if (utilities::HasKey(ar, "scaling_target_settings")) {
      adjustment.m_eMethod = CLongTermAdjustment::SCALING;
      // Inputs that already exist are read into rather than replaced; new ones are made only where
      // there are none.
      if (adjustment.m_pPathwayInputs == nullptr) {
        adjustment.m_pPathwayInputs = std::make_unique<CZKPathwayInputs>();
      }
      ar(cereal::make_nvp("scaling_target_settings", *adjustment.m_pPathwayInputs));
    } else {
      adjustment.m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
      // A file without this node still selects the extension, and the algorithms already held stay
      // as they are.
      if (utilities::HasKey(ar, "extension_settings")) {
        InNode(ar, "extension_settings", [&] { LoadExtension(ar, adjustment); });
      }
    }
  });
  // Without an action in the file, the one copied from the adjustment stays.
  if (utilities::HasKey(ar, "action")) {
    InNode(ar, "action", [&] { adjustment.m_pAction = LoadAction(ar); });
  }
}

// Every setting of one adjustment given to another through the workbook
// record, which ends with the after-load step; the action is not part of
// the record.
void CopySettings(const CLongTermAdjustment& from, CLongTermAdjustment& to) {
  // The record passes through memory in binary form. Each archive has its own scope, so the
  // writing one is finished before the reading one starts on the same stream.
  std::stringstream bytes;
  {
    cereal::BinaryOutputArchive out(bytes);
    from.save(out);
  }
  {
    cereal::BinaryInputArchive in(bytes);
    to.load(in);
  }
  // The action is copied as an object of its own, so the two adjustments never share one. A null
  // source clears the destination's action too.
  to.m_pAction = from.m_pAction != nullptr ? std::make_unique<SAction>(*from.m_pAction) : nullptr;
}

// The file is read into a scratch adjustment that starts with the present settings, so absent keys
// keep their values. An error while parsing throws before the second copy, which leaves the
// caller's adjustment unchanged instead of half read.
template <class TArchive>
void ReadSettings(CLongTermAdjustment& adjustment, TArchive& ar) {
  CLongTermAdjustment scratch(adjustment.m_pWorkbook);
  CopySettings(adjustment, scratch);
  ReadSettingsInto(scratch, ar);
  CopySettings(scratch, adjustment);
}

}  // namespace

SAction::~SAction() = default;

// These four functions are the way in from outside. Each fixes one archive type, so the templates
// above can stay private to this file, and both text forms share one list of keys.
void WriteSettingsXML(const CLongTermAdjustment& adjustment, cereal::XMLOutputArchive& ar) {
  WriteSettings(adjustment, ar);
}

void WriteSettingsJSON(const CLongTermAdjustment& adjustment, cereal::JSONOutputArchive& ar) {
  WriteSettings(adjustment, ar);
}

// A failed read throws out of here with the adjustment as it was, so the caller can report the
// error and carry on with the old settings.
void ReadSettingsXML(CLongTermAdjustment& adjustment, cereal::XMLInputArchive& ar) { ReadSettings(adjustment, ar); }

void ReadSettingsJSON(CLongTermAdjustment& adjustment, cereal::JSONInputArchive& ar) {
  ReadSettings(adjustment, ar);
}

}  // namespace aeolyx_engine_lib
