// The XML form of flag rules and the rule files that hold one rule with its
// flag: written in the current form, read in it and in three older ones.

#include <cmath>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/flags/legacy_flag_rule_criteria.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/flags/legacy_flag.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "platform/file_replacement.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// Rule files keep more decimals than settings files: thresholds are
// compared with values as stored.
constexpr int kRuleFileFloatDecimals = 6;
// Forms 1 to 3 share this element name; only its "version" attribute tells them apart. The oldest
// form is recognised by its element name alone.
constexpr const char* kRuleElement = "flag_rule";
constexpr const char* kOldestRuleElement = "flag_rule_properties";
// Looked for in forms 2 and 3 only. The older two accept an element of any name behind the rule.
constexpr const char* kFlagsElement = "flags";

// The number becomes the element's text and the unit its attribute, so 30 minutes are written as
// <time_interval uom="MINUTES">30</time_interval>.
void SaveTimeInterval(cereal::XMLOutputArchive& ar, const CFlagRuleBase& rule) {
  ar.setNextName("time_interval");
  ar.startNode();
  ar.appendAttribute("uom", std::string(GetEnumName(TimeIntervalNames, rule.m_eTimeIntervalUnit)).c_str());
  ar.saveValue(rule.m_iTimeInterval);
  ar.finishNode();
}

// The element of that name, or (null name) the next element whatever its
// name: the interval, its unit in "uom" (an unknown unit reads as NA).
void LoadTimeInterval(cereal::XMLInputArchive& ar, const char* name, CFlagRuleBase& rule) {
  // Lives outside the branch because name may point into it, and the archive needs that text until
  // startNode has used it.
  std::string next;
  if (name == nullptr) {
    next = utilities::GetNextXmlChildName(ar).value_or("");
    // No element left and an empty name both end here. The exception makes ImportXMLFile return
    // false.
    if (next.empty()) {
      throw cereal::Exception("XML Parsing failed - the time interval of the flag rule is missing");
    }
    name = next.c_str();
  }
  ar.setNextName(name);
  ar.startNode();
  rule.m_eTimeIntervalUnit =
      GetEnumFromName<ETimeInterval>(TimeIntervalNames, utilities::GetXmlAttribute(ar, "uom").value_or(""));
  ar.loadValue(rule.m_iTimeInterval);
  ar.finishNode();
}

// These three elements carry the same names in all four forms. A missing one makes the archive
// throw, which refuses the whole file.
void LoadRuleTexts(cereal::XMLInputArchive& ar, CFlagRuleDefinition& rule) {
  ar(cereal::make_nvp("flag_rule_family_id", rule.m_iFamilyID), cereal::make_nvp("flag_rule_name", rule.m_sName),
     cereal::make_nvp("flag_rule_notes", rule.m_sNotes));
}

// Forms 1 and 2: older criterion records and column references.
template <typename TCriterionRecord>
void LoadOlderRuleForm(cereal::XMLInputArchive& ar, const char* intervalName, CFlagRuleDefinition& rule) {
  LoadRuleTexts(ar, rule);
  // Has to follow the texts directly: with a null name the element next in the file is taken as
  // the interval, and in form 1 that is the one behind the notes.
  LoadTimeInterval(ar, intervalName, rule);
  ar(cereal::make_nvp("flag_id", rule.m_idFlag));
  utilities::ForEachXmlListItem(ar, "search_criteria", [&ar, &rule](std::size_t) {
    // A fresh record for each item, so a child missing from one criterion keeps its default
    // instead of the previous criterion's value.
    TCriterionRecord record;
    record.LoadXml(ar);
    rule.m_aCriteria.emplace_back(record);
  });
  utilities::ForEachXmlListItem(ar, "columns_to_flag", [&ar, &rule](std::size_t) {
    SDataColumnHandleV5 handle;
    handle.LoadXml(ar);
    rule.m_aColumnsToFlag.emplace_back(handle);
  });
}

// Reads the form whose kinds and units are stored as numbers and whose lists have names of their
// own. Its criteria go through the V2 record, so one conversion to the current criterion serves
// both.
void LoadRuleForm0(cereal::XMLInputArchive& ar, CFlagRuleDefinition& rule) {
  std::int32_t schema = 0;
  std::int32_t unit = 0;
  ar(cereal::make_nvp("schema", schema));
  LoadRuleTexts(ar, rule);
  ar(cereal::make_nvp("time_interval", rule.m_iTimeInterval), cereal::make_nvp("time_interval_units", unit),
     cereal::make_nvp("flag_id", rule.m_idFlag));
  // The file holds the enumerator's number, not its name: 1 reads as MINUTES. The numeric values
  // of ETimeInterval are therefore part of this file form and must not be reordered.
  rule.m_eTimeIntervalUnit = static_cast<ETimeInterval>(unit);
  utilities::ForEachXmlListItem(ar, "criteria_table", [&ar, &rule](std::size_t) {
    LegacyFileOpen::SFlagRuleCriterionFamilyV0 record;
    record.LoadXml(ar);
    rule.m_aCriteria.emplace_back(record.ToFamilyV2());
  });
  utilities::ForEachXmlListItem(ar, "columns_to_flag_table", [&ar, &rule](std::size_t) {
    SDataColumnHandleV5 handle;
    handle.LoadXmlForm0(ar);
    rule.m_aColumnsToFlag.emplace_back(handle);
  });
}

// Forms 0 and 1 keep the rule's flag as a list of older flag records in
// the element after the rule; the first record is the flag when its number
// is not 0.
void LoadOlderFlag(cereal::XMLInputArchive& ar, CFlag& flag) {
  // Taken by position, not by name. This works only after the rule element has been closed, when
  // the next child is the one behind it.
  const std::optional<std::string> element = utilities::GetNextXmlChildName(ar);
  if (!element) {
    return;
  }
  ar.setNextName(element->c_str());
  ar.startNode();
  cereal::size_type count = 0;
  ar.loadSize(count);
  if (count > 0) {
    // No name is set, so the first child is entered whatever it is called. Later records in the
    // list are not read.
    ar.startNode();
    LegacyFileOpen::SLegacyFlag older;
    older.LoadFromLegacyXML(ar);
    ar.finishNode();
    // With number 0 the flag stays as the caller passed it, and ReadRuleFile then copies its ID
    // into the rule.
    if (older.m_iID != 0) {
      flag = FlagFromLegacyFlag(older);
    }
  }
  ar.finishNode();
}

// The first flag of "flags" whose ID is the rule's (letter case ignored).
void LoadCurrentFlag(cereal::XMLInputArchive& ar, const std::string& flagID, CFlag& flag) {
  // The element is optional, since ExportXMLFile leaves it out when it is given no flag. The flag
  // then keeps the values it came with.
  if (!utilities::HasXmlChild(ar, kFlagsElement)) {
    return;
  }
  std::vector<CFlag> flags;
  utilities::LoadXmlList(ar, kFlagsElement, flags);
  for (const CFlag& candidate : flags) {
    // A rule with the ID "icing" takes a flag stored as "ICING". Without a match the flag is left
    // alone and the rule still keeps its ID.
    if (utilities::AreEqualIgnoringCase(candidate.m_sFlagID, flagID)) {
      flag = candidate;
      return;
    }
  }
}

// The form of the root's first element: 0 to 3; nullopt for a file that
// holds no flag rule.
std::optional<int> StartRuleElement(cereal::XMLInputArchive& ar) {
  const std::optional<std::string> element = utilities::GetNextXmlChildName(ar);
  // An empty optional equals no text, so a root without children fails this test and is turned
  // away by the next one.
  if (element == kOldestRuleElement) {
    ar.setNextName(kOldestRuleElement);
    // The element stays open on success, because the form's loader reads its children.
    // ReadRuleFile closes it afterwards.
    ar.startNode();
    return 0;
  }
  if (element != kRuleElement) {
    return std::nullopt;
  }
  ar.setNextName(kRuleElement);
  ar.startNode();
  // Rounded to a whole number before the range check, so "2.6" is read as form 3, while "4" and
  // "0" fall outside 1 to 3.
  const double version = utilities::RoundToDecimals(
      utilities::StringToDouble(utilities::GetXmlAttribute(ar, "version").value_or("")), 0);
  if (std::isnan(version) || version < 1.0 || version > 3.0) {
    return std::nullopt;
  }
  return static_cast<int>(version);
}

// False for a file that is no rule file; the archive's exceptions pass.
bool ReadRuleFile(std::istream& stream, CFlagRuleDefinition& rule, CFlag& flag) {
  // The constructor parses the whole stream, so text that is not XML throws here before any rule
  // field is touched.
  utilities::CXMLInputArchive ar(stream);
  const std::optional<int> form = StartRuleElement(ar);
  if (!form) {
    return false;
  }
  switch (*form) {
    case 0:
      LoadRuleForm0(ar, rule);
      break;
    case 1:
      // The null name lets the interval element have any name, such as "interval"; form 2 insists
      // on "time_interval".
      LoadOlderRuleForm<LegacyFileOpen::SFlagRuleCriterionFamilyV1>(ar, nullptr, rule);
      break;
    case 2:
      LoadOlderRuleForm<LegacyFileOpen::SFlagRuleCriterionFamilyV2>(ar, "time_interval", rule);
      break;
    default:
      rule.load(ar);
      break;
  }
  // Closes the element that StartRuleElement opened. The flag is its sibling, so neither flag
  // loader would find it while the rule is still open.
  ar.finishNode();
  if (*form <= 1) {
    LoadOlderFlag(ar, flag);
    // In the two oldest forms the flag record decides the ID: the rule's own "flag_id" text is
    // overwritten, and becomes empty when no flag was taken.
    rule.m_idFlag = flag.m_sFlagID;
  } else {
    LoadCurrentFlag(ar, rule.m_idFlag, flag);
  }
  return true;
}

// Runs the operation; an exception becomes false and a line of the
// debugger output naming the operation.
template <typename TOperation>
bool RunReportingExceptions(const char* operation, const TOperation& run) {
  const std::string where = std::string(" in CFlagRuleDefinition::") + operation + ".";
  try {
    // A plain false from the operation is passed on without any debugger output; only exceptions
    // are reported.
    return run();
  } catch (const cereal::Exception& e) {
    utilities::OutputDebugText("Caught cereal::Exception" + where + " e.what = '" + e.what() + "'");
  } catch (const std::exception& e) {
    utilities::OutputDebugText("Caught std::exception" + where + " e.what = '" + e.what() + "'");
  } catch (...) {
    utilities::OutputDebugText("Caught unknown exception" + where);
  }
  return false;
}

}  // namespace

void CFlagRuleCriteriaDefinition::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("criterion_type", std::string(GetEnumName(CriterionTypeNames, m_eType))),
     cereal::make_nvp("comparison", std::string(GetEnumName(ComparisonNames, m_eComparison))));
  // Decides how many values are written. A comparison that uses none gets no "parameters" element
  // at all, so load must treat that element as optional.
  const std::int32_t parameterCount = GetComparisonParameterCount(m_eComparison);
  if (parameterCount > 0) {
    std::vector<float> parameters{m_fParameter1};
    if (parameterCount > 1) {
      parameters.push_back(m_fParameter2);
    }
    utilities::SaveXmlListItems(ar, "parameters", "value", parameters,
                                [](cereal::XMLOutputArchive& archive, float value) { archive.saveValue(value); });
  }
  std::vector<CColumnExpressionForFlagRule> expressions{m_columnExpression1};
  // A second column left over on a one-column kind is dropped here and reads back as the default
  // expression.
  if (IsTwoColumnKind()) {
    expressions.push_back(m_columnExpression2);
  }
  utilities::SaveXmlList(ar, "column_expressions", expressions);
}

void CFlagRuleCriteriaDefinition::load(cereal::XMLInputArchive& ar) {
  m_eType = GetEnumFromName<ECriterionType>(CriterionTypeNames, utilities::LoadXmlText(ar, "criterion_type"));
  m_eComparison = GetEnumFromName<EComparison>(ComparisonNames, utilities::LoadXmlText(ar, "comparison"));
  // Without the element both parameters keep what the object held, which is 0 for a newly made
  // criterion.
  if (utilities::HasXmlChild(ar, "parameters")) {
    utilities::ForEachXmlListItem(
        ar, "parameters",
        [this, &ar](std::size_t index) { ar.loadValue(index == 0 ? m_fParameter1 : m_fParameter2); }, 2);
  }
  // Unlike the parameters, this list is read without first asking whether it exists. Index 0 fills
  // the first expression and a later one the second.
  utilities::ForEachXmlListItem(
      ar, "column_expressions",
      [this, &ar](std::size_t index) { (index == 0 ? m_columnExpression1 : m_columnExpression2).load(ar); }, 2);
}

// Writes into an element the caller has already opened. The version has to stay within the range
// StartRuleElement accepts, and the names have to match those in load.
void CFlagRuleDefinition::save(cereal::XMLOutputArchive& ar) const {
  ar.appendAttribute("version", "3");
  ar(cereal::make_nvp("flag_rule_family_id", m_iFamilyID), cereal::make_nvp("flag_rule_name", m_sName),
     cereal::make_nvp("flag_rule_notes", m_sNotes));
  SaveTimeInterval(ar, *this);
  ar(cereal::make_nvp("flag_id", m_idFlag));
  utilities::SaveXmlListItems(
      ar, "search_criteria", "value", m_aCriteria,
      [](cereal::XMLOutputArchive& archive, const CFlagRuleCriteriaDefinition& criterion) { criterion.save(archive); });
  utilities::SaveXmlList(ar, "columns_to_flag", m_aColumnsToFlag);
}

void CFlagRuleDefinition::load(cereal::XMLInputArchive& ar) {
  LoadRuleTexts(ar, *this);
  LoadTimeInterval(ar, "time_interval", *this);
  ar(cereal::make_nvp("flag_id", m_idFlag));
  // Both lists are gathered aside and swapped in last, so loading replaces earlier entries instead
  // of adding to them, and a throw leaves the old lists in place. The texts and the interval are
  // already overwritten by then.
  std::vector<CFlagRuleCriteriaDefinition> criteria;
  utilities::ForEachXmlListItem(ar, "search_criteria",
                                [&ar, &criteria](std::size_t) { criteria.emplace_back().load(ar); });
  std::vector<CColumnExpressionForFlagRule> columns;
  utilities::LoadXmlList(ar, "columns_to_flag", columns);
  m_aCriteria.swap(criteria);
  m_aColumnsToFlag.swap(columns);
}

bool CFlagRuleDefinition::ExportXMLFile(const std::string& path, const CFlag* flag) const {
  return RunReportingExceptions("ExportXMLFile", [&] {
    std::ostringstream document;
    {
      // The archive writes its text when it is destroyed, so the enclosing block must end before
      // document.str() is read; otherwise the text would be incomplete.
      utilities::CSettingsXMLOutputArchive ar(document, GetSettingsFileCreatorText(), kRuleFileFloatDecimals);
      ar.setNextName(kRuleElement);
      ar.startNode();
      save(ar);
      ar.finishNode();
      if (flag != nullptr) {
        utilities::SaveXmlList(ar, kFlagsElement, std::vector<CFlag>{*flag});
      }
    }
    // The document is complete before the file is touched, and it replaces
    // the file only when it was written whole.
    platform::CFileReplacement file(path);
    if (!file.IsOpen()) {
      return false;
    }
    file.GetStream() << document.str();
    return file.Commit();
  });
}

bool CFlagRuleDefinition::ImportXMLFile(const std::string& path, CFlag& flag) {
  // Happens before the file is opened, so the caller's flag loses its old values even when the
  // import fails.
  flag.Reset();
  std::ifstream file(platform::NativePath(path));
  if (!file) {
    return false;
  }
  return RunReportingExceptions("ImportXMLFile", [&] {
    CFlagRuleDefinition rule;
    // The file is read into copies, and both reach the caller only after ReadRuleFile has
    // succeeded. A file that breaks off halfway changes neither.
    CFlag ruleFlag = flag;
    if (!ReadRuleFile(file, rule, ruleFlag)) {
      return false;
    }
    rule.m_sSourcePath = path;
    *this = std::move(rule);
    flag = std::move(ruleFlag);
    return true;
  });
}

}  // namespace aeolyx_engine_lib
