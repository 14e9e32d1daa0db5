#pragma once
// Flagging by hand (modification kind 200002): instructions that put a flag
// on columns over time steps, take it off, or take every flag off. A
// flagging session applies one pending instruction per user action and its
// revision gathers them as the recorded instructions; the flag segments
// file (XML, root "virarurar", element "flag_segments") carries pending
// instructions for one dataset together with the definitions of the flags
// they name.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_class.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFlag;
class ITimeContext;

enum EFlagInstructionType : std::int32_t {
  FLAG_INSTRUCTION_APPLY = 0,
  FLAG_INSTRUCTION_REMOVE = 1,
  FLAG_INSTRUCTION_REMOVE_ALL = 2,
};

struct SFlagInstruction final : public cereal::IAeolyxXMLclass {
  SFlagInstruction() = default;
  SFlagInstruction(std::string flagID, std::int32_t type, std::vector<std::string> columnIDs, CSegmentChain segments);
  SFlagInstruction(const SFlagInstruction& other) = default;
  SFlagInstruction& operator=(const SFlagInstruction& other);

  const char* GetElementName() const override { return "flag_instruction"; }
  // "flag", "column_IDs" (items "value") and "segments" (the index text
  // "0,99|150|200,300"). Reading needs all three and leaves the segments
  // without a grid: the file's time context is given afterwards.
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;
  // u16 schema 0, flag ID, type, column IDs, the chain's binary record.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool operator==(const SFlagInstruction& other) const;

  std::string m_idFlag;  // not used by FLAG_INSTRUCTION_REMOVE_ALL
  std::int32_t m_iType = FLAG_INSTRUCTION_APPLY;
  std::vector<std::string> m_asColumnIDs;
  CSegmentChain m_segments;
};

// Totals of the recorded instructions of one type and flag.
struct SFlagInstructionSummary {
  std::int32_t m_iType = 0;
  std::string m_idFlag;
  std::int64_t m_iTimeSteps = 0;           // columns x steps, summed
  std::vector<std::string> m_asColumnIDs;  // repeats kept
};

class CModSettingsFlagSegments final : public IModSettings, public callbacks::CCallbackTransmitter {
 public:
  CModSettingsFlagSegments();
  CModSettingsFlagSegments(const CModSettingsFlagSegments& other) = default;
  // The common part and the recorded list; the pending list only when the
  // other's holds instructions (absent otherwise). The modified-at-start
  // flag stays.
  CModSettingsFlagSegments& operator=(const CModSettingsFlagSegments& other);

  // u16 schema 0, the common part, the recorded instructions. The pending
  // list and the modified-at-start flag are not part of the record.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;
  // The step's pending instructions go to the end of this copy's recorded
  // list.
  bool AppendSessionInstructions(const IModSettings& step) override;
  bool RestoresSavedStateOnCancel() const override { return !m_bModifiedAtStart; }

  // A new session: a new GUID tag, the dataset, session step 0, no pending
  // list and no recorded instructions.
  void StartSession(const std::string& datasetID, bool modifiedAtStart);
  // The pending list holds exactly a copy of the instruction.
  void SetPendingInstruction(const SFlagInstruction& instruction);
  // The pending list becomes present and empty (the close of a session).
  void ResetPendingInstructions();

  // Puts every pending instruction on the grid: a chain with a grid of its
  // own is re-anchored on the grid's reference date, one without takes the
  // grid. False, changing nothing, for a grid without a valid reference
  // date or positive step, or without pending instructions.
  bool AlignToTimeContext(const ITimeContext& grid);
  // AlignToTimeContext with the frame's grid, so that the indices count
  // from the frame's reference date.
  bool PrepareForDataFrame(const CDataFrame& frame);

  // The distinct types of the recorded instructions, ascending.
  std::vector<std::int32_t> GetInstructionTypes() const;
  // One record per recorded type and recorded flag ID (both ascending),
  // combinations without instructions included (count 0, no columns).
  std::vector<SFlagInstructionSummary> SummarizeInstructions() const;

  // Writes the flag segments file: "flag_segments" (the pending
  // instructions, re-anchored on the first one's reference date) and
  // "flags". False, after a line on the debugger output, on failure, and
  // when the stream is no longer good once the document is written.
  bool ExportXMLFile(std::ostream& stream, const std::vector<CFlag>& flags);
  // The same into a file, which is replaced only by a complete document.
  bool ExportXMLFile(const std::string& path, const std::vector<CFlag>& flags);
  // Reads a flag segments file into these settings (a new session with the
  // file's instructions pending, on the file's time context) and the flags
  // it defines. False silently when the file does not open; false after a
  // report through the transmitter when it cannot be read.
  bool ImportXMLFile(const std::string& path, std::vector<CFlag>& flags);

  // Every instruction applied in this revision's session.
  std::vector<SFlagInstruction> m_aRecordedInstructions;
  // The instructions of the current application; absent between sessions.
  std::optional<std::vector<SFlagInstruction>> m_oPendingInstructions;
  // Whether the dataset had unsaved changes when the session started.
  bool m_bModifiedAtStart = true;

 private:
  void SaveXml(cereal::XMLOutputArchive& ar);
  void LoadXmlVersion1(cereal::XMLInputArchive& ar);
};

}  // namespace aeolyx_engine_lib
