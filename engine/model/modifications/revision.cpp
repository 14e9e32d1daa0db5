/*
 * Records one modification as binary snapshots and restores objects from them. Each object writes
 * itself through its own save into a stream buffer, once to count the bytes and once to store
 * them, and load reads them back. A revision is filled either in two steps, Begin before the
 * change and SetResults after it, or at once by Record. Beside the bytes it may hold live copies
 * of settings and results, which let later steps with the same session tag join it. Copies of a
 * revision lose these live copies, moves carry them along.
 */
#include "engine/model/modifications/revision.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <istream>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/streams/memory_streambuf.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/mod_settings_text_file_read.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "platform/memory_advice.h"

namespace aeolyx_engine_lib {
namespace {

// Version 3 writes the frame snapshot's value arrays that the archive wrote
// before (the frame's own) as references to them.
constexpr std::uint16_t kRevisionVersion = 3;

// Counts what an archive writes, storing nothing.
class CByteCounter final : public std::streambuf {
 public:
  std::uint64_t m_nBytes = 0;

 protected:
  // No put area is ever set, so single characters arrive here and blocks in xsputn. Both have to
  // count, or the room reserved from the total would be too small.
  int_type overflow(int_type ch) override {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      ++m_nBytes;
    }
    // Returning eof would tell the stream that the write failed, so even an eof argument is
    // answered with another value.
    return traits_type::not_eof(ch);
  }
  std::streamsize xsputn(const char* /*bytes*/, std::streamsize count) override {
    m_nBytes += static_cast<std::uint64_t>(count);
    return count;
  }
};

// Appends what an archive writes to a byte vector whose room is reserved.
class CByteAppender final : public std::streambuf {
 public:
  explicit CByteAppender(std::vector<std::uint8_t>& target) : m_pTarget(&target) {}

 protected:
  int_type overflow(int_type ch) override {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      m_pTarget->push_back(static_cast<std::uint8_t>(traits_type::to_char_type(ch)));
    }
    return traits_type::not_eof(ch);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
    // The second pass writes what the first one counted, so this insert stays within the reserved
    // room. A longer write would still be stored correctly, at the price of a reallocation.
    m_pTarget->insert(m_pTarget->end(), first, first + count);
    return count;
  }

 private:
  std::vector<std::uint8_t>* m_pTarget;
};

// The include-values switch travels inside the archive, because save takes no such argument.
// Neither byte buffer holds anything back, so no flush is needed before the stream goes.
template <typename TObject>
void WriteTo(std::streambuf& buffer, const TObject& object, bool includeValues) {
  std::ostream stream(&buffer);
  utilities::CBinaryOutputArchive ar(stream, includeValues);
  object.save(ar);
}

// Measured first, so that a snapshot of a large frame is allocated once and
// never copied while it grows.
template <typename TObject>
std::vector<std::uint8_t> WriteBytes(const TObject& object, bool includeValues) {
  CByteCounter counter;
  WriteTo(counter, object, includeValues);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(counter.m_nBytes));
  // Placed between the reserve, which gives the block its address, and the first byte written to
  // it.
  platform::AdviseLargeSequentialWrite(bytes.data(), bytes.capacity());
  CByteAppender appender(bytes);
  WriteTo(appender, object, includeValues);
  return bytes;
}

// A failure inside load leaves here as an exception; TryReadBytes turns it into an answer. Bytes
// left over after load are not looked at.
template <typename TObject>
void ReadBytes(const std::vector<std::uint8_t>& bytes, TObject& object) {
  const char* first = reinterpret_cast<const char*>(bytes.data());
  utilities::file_import_streambuf buffer(first, first + bytes.size());
  std::istream stream(&buffer);
  utilities::CBinaryInputArchive ar(stream);
  object.load(ar);
}

// The same reading for packed bytes, whose stream exists only inside the callback. With both
// overloads TryReadBytes can serve the frame snapshot as well as the plain byte vectors.
template <typename TObject>
void ReadBytes(const utilities::CPackedBytes& bytes, TObject& object) {
  bytes.Read([&object](std::istream& stream) {
    utilities::CBinaryInputArchive ar(stream);
    object.load(ar);
  });
}

// A frame snapshot with values this large keeps the columns' values shared
// with the frame instead of copying them: the change recording it (an
// import) neither copies nor compresses them, the values are held once
// until a later change writes a column (which then writes into a copy of
// its own), and a save compresses the bytes it meets twice once.
constexpr std::uint64_t kSharedFrameBytes = std::uint64_t{1} << 20;

// The limit is compared with the whole record, structure included: 1,048,576 counted bytes are
// composed with shared values, 1,048,575 are written to a plain vector. Without values there is
// nothing to share, so the count is skipped here and WriteBytes does its own.
utilities::CPackedBytes PackFrameSnapshot(const CDataFrame& frame, bool includeValues) {
  if (includeValues) {
    CByteCounter counter;
    WriteTo(counter, frame, includeValues);
    if (counter.m_nBytes >= kSharedFrameBytes) {
      return utilities::CPackedBytes::Compose([&frame](std::ostream& stream) { WriteTo(*stream.rdbuf(), frame, true); });
    }
  }
  return utilities::CPackedBytes(WriteBytes(frame, includeValues));
}

SDateTime NowInUTC() {
  SDateTime now = SDateTime::Now();
  now.m_oiUTCOffsetMinutes = 0;
  return now;
}

// Restores one part; a reading failure answers false.
template <typename TBytes, typename TObject>
bool TryReadBytes(const TBytes& bytes, TObject& object) {
  // Cereal's own exception is a runtime_error and is caught here, while others, such as a failed
  // allocation, pass through. After false the object may be partly filled, so callers must not use
  // it as restored.
  try {
    ReadBytes(bytes, object);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

std::vector<std::uint8_t> WriteSnapshot(const IModSettings& settings) { return WriteBytes(settings, true); }
std::vector<std::uint8_t> WriteSnapshot(const IModResults& results) { return WriteBytes(results, true); }
std::vector<std::uint8_t> WriteSnapshot(const CDataFrame& frame, bool includeValues) {
  return WriteBytes(frame, includeValues);
}
void ReadSnapshot(const std::vector<std::uint8_t>& bytes, IModSettings& settings) { ReadBytes(bytes, settings); }
void ReadSnapshot(const std::vector<std::uint8_t>& bytes, IModResults& results) { ReadBytes(bytes, results); }
void ReadSnapshot(const std::vector<std::uint8_t>& bytes, CDataFrame& frame) { ReadBytes(bytes, frame); }

// The move operations start from this constructor too, so a moved-from revision has a GUID of its
// own and no snapshots.
CRevision::CRevision()
    : m_sGUID(utilities::CreateGUIDText()), m_dtCreated(NowInUTC()), m_sUserName(GetUserPreferences().GetUserName()) {}

// The copy keeps GUID and ID and so counts as the same revision. Without the kept copies it cannot
// take further session steps. A new field has to be added here and in Swap, or copies lose it
// without a sign.
CRevision::CRevision(const CRevision& other)
    : m_iSettingsKind(other.m_iSettingsKind),
      m_iResultsType(other.m_iResultsType),
      m_idRevision(other.m_idRevision),
      m_sGUID(other.m_sGUID),
      m_dtCreated(other.m_dtCreated),
      m_sDescription(other.m_sDescription),
      m_sUserName(other.m_sUserName),
      m_dtStart(other.m_dtStart),
      m_dtEnd(other.m_dtEnd),
      m_bHasValues(other.m_bHasValues),
      m_bKeepValues(other.m_bKeepValues),
      m_bNoRestore(other.m_bNoRestore),
      m_frameSnapshot(other.m_frameSnapshot),
      m_abSettingsSnapshot(other.m_abSettingsSnapshot),
      m_abResultsSnapshot(other.m_abResultsSnapshot),
      m_pOlderRecord(other.m_pOlderRecord ? std::make_unique<std::vector<std::uint8_t>>(*other.m_pOlderRecord)
                                          : nullptr) {}

CRevision& CRevision::operator=(const CRevision& other) {
  if (this != &other) {
    // Everything that can fail happens while the copy is built, so a failure leaves this revision
    // as it was. The swap then also takes away the kept copies held here, since the fresh copy has
    // none.
    CRevision copy(other);
    Swap(copy);
  }
  return *this;
}

CRevision::CRevision(CRevision&& other) noexcept : CRevision() { Swap(other); }

CRevision& CRevision::operator=(CRevision&& other) noexcept {
  if (this != &other) {
    // Two swaps, so that the source does not end up with this revision's old contents. With A here
    // and B in the source, the first swap puts A into the temporary, the second brings B here and
    // leaves the source a default revision; A dies with the temporary.
    CRevision empty;
    Swap(empty);
    Swap(other);
  }
  return *this;
}

// Defined here because the header only declares the settings and results types, and a unique_ptr
// needs the full type to delete its object.
CRevision::~CRevision() = default;

// Copy assignment and both moves rest on this list: a field left out would keep its old value in
// all three.
void CRevision::Swap(CRevision& other) noexcept {
  using std::swap;
  swap(m_iSettingsKind, other.m_iSettingsKind);
  swap(m_iResultsType, other.m_iResultsType);
  swap(m_idRevision, other.m_idRevision);
  swap(m_sGUID, other.m_sGUID);
  swap(m_dtCreated, other.m_dtCreated);
  swap(m_sDescription, other.m_sDescription);
  swap(m_sUserName, other.m_sUserName);
  swap(m_dtStart, other.m_dtStart);
  swap(m_dtEnd, other.m_dtEnd);
  swap(m_bHasValues, other.m_bHasValues);
  swap(m_bKeepValues, other.m_bKeepValues);
  swap(m_bNoRestore, other.m_bNoRestore);
  swap(m_frameSnapshot, other.m_frameSnapshot);
  swap(m_abSettingsSnapshot, other.m_abSettingsSnapshot);
  swap(m_abResultsSnapshot, other.m_abResultsSnapshot);
  swap(m_pOlderRecord, other.m_pOlderRecord);
  swap(m_pKeptSettings, other.m_pKeptSettings);
  swap(m_pKeptResults, other.m_pKeptResults);
}

// Must run before the change touches the frame, as the snapshot is the state an undo goes back to.
// Results are left alone here, so the later SetResults takes effect only on a revision that has
// none yet.
bool CRevision::Begin(const IModSettings& settings, const CDataFrame& frame) {
  m_iSettingsKind = settings.GetKind();
  m_sUserName = settings.m_sUserName;
  m_sDescription.clear();
  m_dtCreated = NowInUTC();
  m_dtStart = m_dtCreated;
  m_bNoRestore = false;
  // Comes before the settings snapshot, which is written from the kept copy when there is one. For
  // a configuration change that copy holds only the reduced session record, so the bytes do too.
  // The answer false just means that nothing was kept.
  KeepSettingsCopy(settings);
  m_abSettingsSnapshot = WriteSnapshot(m_pKeptSettings ? *m_pKeptSettings : settings);
  m_bHasValues = settings.StoresDataFrameValues();
  m_frameSnapshot = PackFrameSnapshot(frame, m_bHasValues);
  return true;
}

bool CRevision::Record(const IModSettings& settings, const IModResults& results, const CDataFrame& frame,
                       const SDateTime& start, const SDateTime& end) {
  m_iSettingsKind = settings.GetKind();
  m_sUserName = settings.m_sUserName;
  m_iResultsType = results.GetResultsType();
  m_dtCreated = NowInUTC();
  m_sDescription.clear();
  m_dtStart = start;
  m_dtEnd = end;
  m_bNoRestore = false;
  // Unlike in Begin, the snapshot is taken from the given settings themselves; a copy is kept
  // afterwards, and only when they carry a session tag.
  m_abSettingsSnapshot = WriteSnapshot(settings);
  m_abResultsSnapshot = WriteSnapshot(results);
  m_bHasValues = settings.StoresDataFrameValues();
  m_frameSnapshot = PackFrameSnapshot(frame, m_bHasValues);
  if (!settings.m_sSessionTag.empty()) {
    KeepSettingsCopy(settings);
  }
  return true;
}

// Results are recorded once: a snapshot that is not empty blocks a second call, which then changes
// neither the type nor the end time.
bool CRevision::SetResults(const IModResults& results) {
  if (!m_abResultsSnapshot.empty()) {
    return false;
  }
  m_iResultsType = results.GetResultsType();
  m_dtEnd = NowInUTC();
  // Only a tagged session needs live results to merge later steps into. Settings may be kept
  // without a tag, so the tag is tested as well as the pointer.
  if (m_pKeptSettings && !m_pKeptSettings->m_sSessionTag.empty() && !m_pKeptResults) {
    KeepResultsCopy(results);
  }
  m_abResultsSnapshot = WriteSnapshot(results);
  return true;
}

bool CRevision::SetID(const std::string& id) {
  if (m_idRevision == id) {
    return false;
  }
  m_idRevision = id;
  return true;
}

// True does not prove that anything was read: with three null pointers, or with a kind that
// differs, the parts are skipped and the answer is still true.
bool CRevision::LoadSnapshots(IModSettings* settings, IModResults* results, CDataFrame* frame) const {
  if ((m_pOlderRecord && !m_pOlderRecord->empty()) || m_bNoRestore) {
    return false;
  }
  bool restored = true;
  // The bytes are the record of one concrete type, so they are offered only to an object of the
  // recorded kind.
  if (settings != nullptr && settings->GetKind() == m_iSettingsKind && !m_abSettingsSnapshot.empty()) {
    // The read stands left of the && so that it runs even after an earlier part failed. If the
    // settings fail and the frame loads, the frame is restored and the answer is false.
    restored = TryReadBytes(m_abSettingsSnapshot, *settings) && restored;
  }
  if (results != nullptr && results->GetResultsType() == m_iResultsType && !m_abResultsSnapshot.empty()) {
    restored = TryReadBytes(m_abResultsSnapshot, *results) && restored;
  }
  if (frame != nullptr && !m_frameSnapshot.IsEmpty()) {
    restored = TryReadBytes(m_frameSnapshot, *frame) && restored;
  }
  return restored;
}

// An empty tag never matches, otherwise two unrelated modifications without a tag would count as
// one session.
bool CRevision::UpdateKeptSettings(const IModSettings& settings) {
  if (m_pKeptSettings && !m_pKeptSettings->m_sSessionTag.empty() &&
      m_pKeptSettings->m_sSessionTag == settings.m_sSessionTag && m_pKeptSettings->GetKind() == settings.GetKind()) {
    return KeepSettingsCopy(settings);
  }
  return false;
}

bool CRevision::KeepSettingsCopy(const IModSettings& settings) {
  switch (settings.GetKind()) {
    case MOD_KIND_SPECIAL_ADJUSTMENTS:
    case MOD_KIND_FLAG_ICING_EVENTS:
      // The latest settings of the session replace the kept ones, unless they describe the same
      // modification already.
      if (!m_pKeptSettings || !m_pKeptSettings->IsSameModification(settings)) {
        m_pKeptSettings = settings.Clone();
      }
      return true;
    case MOD_KIND_VERTICAL_EXTRAPOLATION:
    case MOD_KIND_RECONSTRUCTION:
      // The first step's settings stand for the whole session; later steps leave them as they are.
      if (!m_pKeptSettings) {
        m_pKeptSettings = settings.Clone();
      }
      return true;
    case MOD_KIND_CONFIG_CHANGE:
      // Only what the record stores is kept: the common part and the new
      // dataset ID, so that undoing the session can give back the old ID.
      if (!m_pKeptSettings) {
        m_pKeptSettings = CreateModSettings(MOD_KIND_CONFIG_CHANGE);
      }
      if (m_pKeptSettings == nullptr) {
        return false;
      }
      // Runs on every step, the first included, because the object created above is still blank.
      m_pKeptSettings->KeepSessionRecordOf(settings);
      return true;
    case MOD_KIND_FLAG_SEGMENTS: {
      // A later step adds its instructions to the kept ones, but only under the same tag. With
      // another tag the append is not tried and the kept copy stays unchanged.
      if (m_pKeptSettings) {
        return m_pKeptSettings->m_sSessionTag == settings.m_sSessionTag &&
               m_pKeptSettings->AppendSessionInstructions(settings);
      }
      std::unique_ptr<IModSettings> copy = settings.Clone();
      // The append doubles as a test of the type. It works on a local clone, so a refusal leaves
      // no kept settings behind.
      if (!copy->AppendSessionInstructions(settings)) {
        return false;  // not flag-segment settings
      }
      m_pKeptSettings = std::move(copy);
      return true;
    }
    default:
      return false;
  }
}

bool CRevision::KeepResultsCopy(const IModResults& results) {
  switch (results.GetResultsType()) {
    case MOD_RESULTS_BEFORE_AND_AFTER:
      // The first step is kept whole, and each later one is merged into it with the kept settings
      // at hand. That pointer may be null.
      if (m_pKeptResults) {
        return m_pKeptResults->MergeSessionStep(results, m_pKeptSettings.get());
      }
      m_pKeptResults = results.Clone();
      return true;
    case MOD_RESULTS_CONFIG_CHANGE:
      if (!m_pKeptResults) {
        m_pKeptResults = results.Clone();
      }
      // The first step is merged as well, right after being cloned, so it goes through the same
      // work as the later ones.
      return m_pKeptResults->MergeSessionStep(results, m_pKeptSettings.get());
    case MOD_RESULTS_NEW_DATA_COLUMNS:
      // Such a session takes one step only: a second finds results kept already and is refused.
      if (m_pKeptResults) {
        return false;
      }
      m_pKeptResults = results.Clone();
      return true;
    // Accepted without keeping anything, so the kept results stay as they were.
    case MOD_RESULTS_EXECUTE_FLAG_RULES:
      return true;
    default:
      return false;
  }
}

// The structure is separated from the values by loading the frame and writing it again with the
// switch off. The flag is cleared only after that worked, so it keeps matching the bytes.
// m_bKeepValues is not asked here, but once the values are gone it makes CanBeUndone answer false.
bool CRevision::DropValues() {
  if (!m_bHasValues) {
    return false;
  }
  CDataFrame frame;
  if (!TryReadBytes(m_frameSnapshot, frame)) {
    return false;
  }
  m_frameSnapshot = WriteSnapshot(frame, false);
  m_bHasValues = false;
  return true;
}

bool CRevision::SnapshotFrame(const CDataFrame& frame, bool includeValues) {
  m_frameSnapshot = PackFrameSnapshot(frame, includeValues);
  m_bHasValues = includeValues;
  return true;
}

// Reads into a local object first, so the caller's settings are untouched whenever the answer is
// false.
bool CRevision::GetTextFileReadSettings(CTextFileReadSettings& settings) const {
  if (m_iSettingsKind != MOD_KIND_TEXT_FILE_READ) {
    return false;
  }
  CModSettingsTextFileRead restored;
  if (!TryReadBytes(m_abSettingsSnapshot, restored)) {
    return false;
  }
  settings = restored.m_textFileReadSettings;
  return true;
}

float CRevision::GetSizeInKB() const {
  // With a frame snapshot of 2,097,152 bytes and 512 bytes each for settings and results, the
  // answer is 2,098,176 / 1024 = 2049.
  const std::size_t bytes = m_pOlderRecord ? m_pOlderRecord->size()
                                           : m_frameSnapshot.GetSize() + m_abSettingsSnapshot.size() +
                                                 m_abResultsSnapshot.size();
  return static_cast<float>(bytes) / 1024.0f;
}

bool CRevision::CanBeUndone() const {
  // Missing values bar the undo only where the change needs them: values dropped with
  // m_bKeepValues unset still answer true.
  return !(m_pOlderRecord && !m_pOlderRecord->empty()) && !(!m_bHasValues && m_bKeepValues);
}

// The order of these writes is the format, and load has to read in the same order. A field added
// later needs a higher version and a test of it in load.
void CRevision::save(cereal::BinaryOutputArchive& ar) const {
  ar(kRevisionVersion, m_iSettingsKind, m_iResultsType, m_idRevision, m_sGUID);
  // Qualified because the member function save hides the free functions of that name.
  aeolyx_engine_lib::save(ar, m_dtCreated);
  ar(m_sDescription, m_sUserName);
  aeolyx_engine_lib::save(ar, m_dtStart);
  aeolyx_engine_lib::save(ar, m_dtEnd);
  ar(m_bHasValues, m_bNoRestore);
  m_frameSnapshot.SaveReferring(ar);
  utilities::SaveByteValues(ar, m_abSettingsSnapshot);
  utilities::SaveByteValues(ar, m_abResultsSnapshot);
  ar(m_pOlderRecord != nullptr);
  if (m_pOlderRecord) {
    utilities::SaveByteValues(ar, *m_pOlderRecord);
  }
  ar(m_bKeepValues);
}

void CRevision::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t version = utilities::LoadArchiveSchema(ar, kRevisionVersion, "CRevision");
  ar(m_iSettingsKind, m_iResultsType);
  utilities::LoadArchiveText(ar, m_idRevision);
  // Version 0 records have no GUID, so the one given by the constructor stays.
  if (version != 0) {
    utilities::LoadArchiveText(ar, m_sGUID);
  }
  aeolyx_engine_lib::load(ar, m_dtCreated);
  utilities::LoadArchiveText(ar, m_sDescription);
  utilities::LoadArchiveText(ar, m_sUserName);
  aeolyx_engine_lib::load(ar, m_dtStart);
  aeolyx_engine_lib::load(ar, m_dtEnd);
  utilities::LoadBool(ar, m_bHasValues);
  utilities::LoadBool(ar, m_bNoRestore);
  if (version > 2) {
    // The values the frame holds too are the frame's (offered by the
    // dataset), shared as they were when the snapshot was taken.
    m_frameSnapshot.LoadReferring(ar);
  } else if (m_bHasValues) {
    // Read as a frame while it comes, as a restore reads it: its columns'
    // values are held once, shared with the frame's equal ones (held once,
    // compressed once by a save, as when the snapshot was taken).
    m_frameSnapshot.LoadRecorded(ar, kSharedFrameBytes, [](std::istream& stream) {
      CDataFrame frame;
      utilities::CBinaryInputArchive records(stream);
      frame.load(records);
    });
  } else {
    m_frameSnapshot.load(ar);
  }
  utilities::LoadByteValues(ar, m_abSettingsSnapshot);
  utilities::LoadByteValues(ar, m_abResultsSnapshot);
  bool olderRecordPresent = false;
  utilities::LoadBool(ar, olderRecordPresent);
  if (olderRecordPresent) {
    // Filled as a local and then moved in, so a read that fails halfway does not leave a partial
    // record in the member.
    auto olderRecord = std::make_unique<std::vector<std::uint8_t>>();
    utilities::LoadByteValues(ar, *olderRecord);
    m_pOlderRecord = std::move(olderRecord);
  } else {
    m_pOlderRecord.reset();
  }
  // Reset first, since versions 0 and 1 do not store the flag and the object may hold an older
  // value. Versions 2 and 3 read it.
  m_bKeepValues = false;
  if (version > 1) {
    utilities::LoadBool(ar, m_bKeepValues);
  }
}

}  // namespace aeolyx_engine_lib
