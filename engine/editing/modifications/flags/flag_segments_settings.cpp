#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "platform/file_replacement.h"

#include <sstream>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <typeinfo>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "platform/file_replacement.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kSettingsSchema = 0;
constexpr std::uint16_t kInstructionSchema = 0;
// An instruction's record takes at least its schema, two counts, the type
// and the chain's schema.
constexpr std::uint64_t kMinimumInstructionBytes = 2 + 8 + 4 + 8 + 2;

constexpr const char* kSettingsElement = "flag_segments";
constexpr const char* kFlagsElement = "flags";

bool HasGrid(const ITimeContext& grid) { return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0; }

// a + b, held at the largest count instead of overflowing.
std::int64_t AddCounts(std::int64_t a, std::int64_t b) {
  return a > std::numeric_limits<std::int64_t>::max() - b ? std::numeric_limits<std::int64_t>::max() : a + b;
}

// Steps of the chain, each segment last - first + 1, held at the largest
// count for segments wider than an int64 can count.
std::int64_t CountTimeSteps(const CSegmentChain& chain) {
  std::int64_t total = 0;
  for (const CSegment& segment : chain.GetSegments()) {
    if (segment.m_iLast < segment.m_iFirst) {
      continue;
    }
    const std::uint64_t width =
        static_cast<std::uint64_t>(segment.m_iLast) - static_cast<std::uint64_t>(segment.m_iFirst);
    const std::int64_t steps = width >= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                   ? std::numeric_limits<std::int64_t>::max()
                                   : static_cast<std::int64_t>(width) + 1;
    total = AddCounts(total, steps);
  }
  return total;
}

std::int64_t MultiplyCount(std::int64_t steps, std::size_t columns) {
  if (columns == 0 || steps == 0) {
    return 0;
  }
  const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (static_cast<std::uint64_t>(steps) > limit / columns) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return steps * static_cast<std::int64_t>(columns);
}

// The items of the list, each given the type; remove items with an empty
// flag mean every flag.
void LoadInstructionList(cereal::XMLInputArchive& ar, const char* name, bool apply,
                         std::vector<SFlagInstruction>& instructions) {
  std::vector<SFlagInstruction> read;
  utilities::LoadXmlList(ar, name, read);
  for (SFlagInstruction& instruction : read) {
    if (apply) {
      instruction.m_iType = FLAG_INSTRUCTION_APPLY;
    } else {
      instruction.m_iType = instruction.m_idFlag.empty() ? FLAG_INSTRUCTION_REMOVE_ALL : FLAG_INSTRUCTION_REMOVE;
    }
    instructions.push_back(std::move(instruction));
  }
}

// Reports through the transmitter and to the debugger output.
void ReportReadFailure(const callbacks::CCallbackTransmitter& transmitter, const std::string& text) {
  transmitter.ReportStatus(text);
  utilities::OutputDebugText(text);
}

}  // namespace

// ---------------------------------------------------------------------------
// SFlagInstruction

SFlagInstruction::SFlagInstruction(std::string flagID, std::int32_t type, std::vector<std::string> columnIDs,
                                   CSegmentChain segments)
    : m_idFlag(std::move(flagID)),
      m_iType(type),
      m_asColumnIDs(std::move(columnIDs)),
      m_segments(std::move(segments)) {}

SFlagInstruction& SFlagInstruction::operator=(const SFlagInstruction& other) {
  if (this != &other) {
    m_idFlag = other.m_idFlag;
    m_iType = other.m_iType;
    m_asColumnIDs = other.m_asColumnIDs;
    // The chain with its grid: copied, then swapped into place.
    CSegmentChain segments(other.m_segments);
    m_segments.Swap(segments);
  }
  return *this;
}

bool SFlagInstruction::operator==(const SFlagInstruction& other) const {
  return m_idFlag == other.m_idFlag && m_iType == other.m_iType && m_asColumnIDs == other.m_asColumnIDs &&
         m_segments == other.m_segments;
}

void SFlagInstruction::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("flag", m_idFlag));
  ar.setNextName("column_IDs");
  ar.startNode();
  ar.appendAttribute("size", "dynamic");
  for (const std::string& columnID : m_asColumnIDs) {
    ar(cereal::make_nvp("value", columnID));
  }
  ar.finishNode();
  ar(cereal::make_nvp("segments", m_segments.ToIndexText()));
}

void SFlagInstruction::load(cereal::XMLInputArchive& ar) {
  std::string flagID;
  std::vector<std::string> columnIDs;
  std::string segments;
  ar(cereal::make_nvp("flag", flagID), cereal::make_nvp("column_IDs", columnIDs),
     cereal::make_nvp("segments", segments));
  m_idFlag = std::move(flagID);
  m_asColumnIDs = std::move(columnIDs);
  m_segments = CSegmentChain::FromIndexText(segments);
}

void SFlagInstruction::save(cereal::BinaryOutputArchive& ar) const {
  ar(kInstructionSchema, m_idFlag, m_iType, static_cast<std::uint64_t>(m_asColumnIDs.size()));
  for (const std::string& columnID : m_asColumnIDs) {
    ar(columnID);
  }
  m_segments.save(ar);
}

void SFlagInstruction::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kInstructionSchema, "SFlagInstruction");
  utilities::LoadArchiveText(ar, m_idFlag);
  ar(m_iType);
  m_asColumnIDs = utilities::LoadArchiveTextList(ar);
  m_segments.load(ar);
}

// ---------------------------------------------------------------------------
// CModSettingsFlagSegments

CModSettingsFlagSegments::CModSettingsFlagSegments() : IModSettings(MOD_KIND_FLAG_SEGMENTS) {}

CModSettingsFlagSegments& CModSettingsFlagSegments::operator=(const CModSettingsFlagSegments& other) {
  if (this == &other) {
    return *this;
  }
  IModSettings::operator=(other);
  m_aRecordedInstructions = other.m_aRecordedInstructions;
  m_oPendingInstructions.reset();
  if (other.m_oPendingInstructions && !other.m_oPendingInstructions->empty()) {
    m_oPendingInstructions = *other.m_oPendingInstructions;
  }
  return *this;
}

void CModSettingsFlagSegments::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSettingsSchema);
  SaveCommon(ar);
  ar(static_cast<std::uint64_t>(m_aRecordedInstructions.size()));
  for (const SFlagInstruction& instruction : m_aRecordedInstructions) {
    instruction.save(ar);
  }
}

void CModSettingsFlagSegments::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSettingsSchema, "CModSettingsFlagSegments");
  serialize(ar);
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kMinimumInstructionBytes);
  m_aRecordedInstructions.assign(static_cast<std::size_t>(count), SFlagInstruction());
  for (SFlagInstruction& instruction : m_aRecordedInstructions) {
    instruction.load(ar);
  }
}

std::unique_ptr<IModSettings> CModSettingsFlagSegments::Clone() const {
  return std::make_unique<CModSettingsFlagSegments>(*this);
}

bool CModSettingsFlagSegments::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsFlagSegments&>(other);
  return m_aRecordedInstructions == settings.m_aRecordedInstructions &&
         m_oPendingInstructions == settings.m_oPendingInstructions;
}

bool CModSettingsFlagSegments::AppendSessionInstructions(const IModSettings& step) {
  const auto* settings = dynamic_cast<const CModSettingsFlagSegments*>(&step);
  if (settings == nullptr) {
    return false;
  }
  if (settings->m_oPendingInstructions) {
    // Copied first: the step may be this object.
    const std::vector<SFlagInstruction> pending = *settings->m_oPendingInstructions;
    m_aRecordedInstructions.insert(m_aRecordedInstructions.end(), pending.begin(), pending.end());
  }
  return true;
}

void CModSettingsFlagSegments::StartSession(const std::string& datasetID, bool modifiedAtStart) {
  m_bModifiedAtStart = modifiedAtStart;
  m_sSessionTag = utilities::CreateGUIDText();
  m_idDataset = datasetID;
  m_iSessionStep = 0;
  m_oPendingInstructions.reset();
  m_aRecordedInstructions.clear();
}

void CModSettingsFlagSegments::SetPendingInstruction(const SFlagInstruction& instruction) {
  m_oPendingInstructions.emplace(1, instruction);
}

void CModSettingsFlagSegments::ResetPendingInstructions() { m_oPendingInstructions.emplace(); }

bool CModSettingsFlagSegments::AlignToTimeContext(const ITimeContext& grid) {
  if (!HasGrid(grid) || !m_oPendingInstructions || m_oPendingInstructions->empty()) {
    return false;
  }
  for (SFlagInstruction& instruction : *m_oPendingInstructions) {
    if (HasGrid(instruction.m_segments)) {
      instruction.m_segments.SetReferenceDate(grid.GetReferenceDate());
    } else {
      instruction.m_segments.SetTimeContext(grid);
    }
  }
  return true;
}

bool CModSettingsFlagSegments::PrepareForDataFrame(const CDataFrame& frame) { return AlignToTimeContext(frame); }

std::vector<std::int32_t> CModSettingsFlagSegments::GetInstructionTypes() const {
  std::set<std::int32_t> types;
  for (const SFlagInstruction& instruction : m_aRecordedInstructions) {
    types.insert(instruction.m_iType);
  }
  return {types.begin(), types.end()};
}

std::vector<SFlagInstructionSummary> CModSettingsFlagSegments::SummarizeInstructions() const {
  std::set<std::string> flagIDs;
  for (const SFlagInstruction& instruction : m_aRecordedInstructions) {
    flagIDs.insert(instruction.m_idFlag);
  }
  std::vector<SFlagInstructionSummary> summaries;
  for (const std::int32_t type : GetInstructionTypes()) {
    for (const std::string& flagID : flagIDs) {
      SFlagInstructionSummary summary;
      summary.m_iType = type;
      summary.m_idFlag = flagID;
      for (const SFlagInstruction& instruction : m_aRecordedInstructions) {
        if (instruction.m_iType != type || instruction.m_idFlag != flagID) {
          continue;
        }
        summary.m_asColumnIDs.insert(summary.m_asColumnIDs.end(), instruction.m_asColumnIDs.begin(),
                                     instruction.m_asColumnIDs.end());
        summary.m_iTimeSteps = AddCounts(summary.m_iTimeSteps, MultiplyCount(CountTimeSteps(instruction.m_segments),
                                                                             instruction.m_asColumnIDs.size()));
      }
      summaries.push_back(std::move(summary));
    }
  }
  return summaries;
}

void CModSettingsFlagSegments::SaveXml(cereal::XMLOutputArchive& ar) {
  ar.appendAttribute("version", "1");
  ar(cereal::make_nvp("dataset_id", m_idDataset));
  std::vector<SFlagInstruction> applying;
  std::vector<SFlagInstruction> removing;
  if (m_oPendingInstructions && !m_oPendingInstructions->empty()) {
    const CTimeContext grid(m_oPendingInstructions->front().m_segments.GetReferenceDate(),
                            m_oPendingInstructions->front().m_segments.GetTimeStep());
    for (SFlagInstruction& instruction : *m_oPendingInstructions) {
      instruction.m_segments.SetReferenceDate(grid.GetReferenceDate());
    }
    ar.setNextName("time_context");
    ar.startNode();
    grid.save(ar);
    ar.finishNode();
    for (const SFlagInstruction& instruction : *m_oPendingInstructions) {
      if (instruction.m_iType == FLAG_INSTRUCTION_APPLY) {
        applying.push_back(instruction);
      } else {
        removing.push_back(instruction);
        if (instruction.m_iType != FLAG_INSTRUCTION_REMOVE) {
          removing.back().m_idFlag.clear();
        }
      }
    }
  }
  ar.setNextName("flag_instructions");
  ar.startNode();
  utilities::SaveXmlList(ar, "apply_flags", applying);
  utilities::SaveXmlList(ar, "remove_flags", removing);
  ar.finishNode();
}

bool CModSettingsFlagSegments::ExportXMLFile(std::ostream& stream, const std::vector<CFlag>& flags) {
  try {
    {
      utilities::CSettingsXMLOutputArchive ar(stream, GetSettingsFileCreatorText());
      ar.setNextName(kSettingsElement);
      ar.startNode();
      SaveXml(ar);
      ar.finishNode();
      utilities::SaveXmlList(ar, kFlagsElement, flags);
    }
    // The archive writes the document when it closes; only then does the
    // stream tell whether every byte went out.
    stream.flush();
    return stream.good();
  } catch (const cereal::Exception& e) {
    utilities::OutputDebugText(
        std::string("Caught cereal::Exception in CModSettingsFlagSegments::ExportXMLFile. e.what = '") + e.what() +
        "'");
  } catch (const std::exception& e) {
    utilities::OutputDebugText(
        std::string("Caught std::exception in CModSettingsFlagSegments::ExportXMLFile. e.what = '") + e.what() + "'");
  } catch (...) {
    utilities::OutputDebugText("Caught unknown exception in CModSettingsFlagSegments::ExportXMLFile.");
  }
  return false;
}

bool CModSettingsFlagSegments::ExportXMLFile(const std::string& path, const std::vector<CFlag>& flags) {
  std::ostringstream document;
  if (!ExportXMLFile(document, flags)) {
    return false;
  }
  platform::CFileReplacement file(path);
  if (!file.IsOpen()) {
    return false;
  }
  file.GetStream() << document.str();
  return file.Commit();
}

void CModSettingsFlagSegments::LoadXmlVersion1(cereal::XMLInputArchive& ar) {
  try {
    if (utilities::HasXmlChild(ar, "dataset_id")) {
      ar(cereal::make_nvp("dataset_id", m_idDataset));
    } else if (utilities::HasXmlChild(ar, "dataset_ID")) {
      ar(cereal::make_nvp("dataset_ID", m_idDataset));
    }
    CTimeContext grid;
    if (utilities::HasXmlChild(ar, "time_context")) {
      ar.setNextName("time_context");
      ar.startNode();
      grid.load(ar);
      ar.finishNode();
    }
    if (utilities::HasXmlChild(ar, "flag_instructions")) {
      ar.setNextName("flag_instructions");
      ar.startNode();
      std::vector<SFlagInstruction> instructions;
      if (utilities::HasXmlChild(ar, "apply_flags")) {
        LoadInstructionList(ar, "apply_flags", true, instructions);
      }
      if (utilities::HasXmlChild(ar, "remove_flags")) {
        LoadInstructionList(ar, "remove_flags", false, instructions);
      }
      ar.finishNode();
      m_oPendingInstructions = std::move(instructions);
      if (grid.GetReferenceDate().IsValid()) {
        AlignToTimeContext(grid);
      }
    }
  } catch (const cereal::Exception& e) {
    ReportReadFailure(*this,
                      std::string("Failed to parse flag segments XML file. XML parse error: `") + e.what() + "`");
    throw;
  } catch (const std::exception& e) {
    ReportReadFailure(*this, std::string("Error while trying to parse flag segments XML file: `") + e.what() + "`");
    throw;
  } catch (...) {
    ReportReadFailure(*this, "Unknown error while trying to parse flag segments XML file.");
    throw;
  }
}

bool CModSettingsFlagSegments::ImportXMLFile(const std::string& path, std::vector<CFlag>& flags) {
  std::ifstream file(path);
  if (!file) {
    return false;
  }
  try {
    utilities::CXMLInputArchive ar(file);
    StartSession(std::string(), false);
    ar.setNextName(kSettingsElement);
    ar.startNode();
    const std::optional<std::string> versionText = utilities::GetXmlAttribute(ar, "version");
    const double version =
        versionText ? utilities::StringToDouble(*versionText) : std::numeric_limits<double>::quiet_NaN();
    if (!std::isnan(version) && std::round(version) == 1.0) {
      LoadXmlVersion1(ar);
    }
    ar.finishNode();
    flags.clear();
    if (utilities::GetNextXmlChildName(ar) == std::optional<std::string>(kFlagsElement)) {
      utilities::LoadXmlList(ar, kFlagsElement, flags);
    }
    return true;
  } catch (const cereal::Exception& e) {
    ReportReadFailure(*this,
                      "Failed to parse the `" + path + "` XML file for flag instructions. Details: `" + e.what() + "`");
  } catch (const std::exception& e) {
    ReportReadFailure(*this, "Error while trying to parse the `" + path +
                                 "` XML file for flag instructions. Details: `" + e.what() + "`");
  } catch (...) {
    ReportReadFailure(*this, "Unknow error while trying to parse the `" + path + "` XML file for flag instructions.");
  }
  return false;
}

}  // namespace aeolyx_engine_lib
