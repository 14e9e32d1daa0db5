/*
 * Copies, stores and merges the recorded answer of a configuration change. The copy constructor
 * and the closing step of a session both take the frame through StoreDataFrame, while assignment
 * leaves the frame alone. save and load have to keep the same order: results header, own schema,
 * entry count, the texts of each entry, frame.
 */
#include "engine/editing/modifications/config/mod_results_config_change.h"

#include <cereal/archives/binary.hpp>
#include <stdexcept>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kConfigChangeResultsSchema = 0;
// The least an entry takes: the lengths of its two texts.
constexpr std::uint64_t kLeastEntryBytes = 16;

}  // namespace

CModResultsConfigChange::CModResultsConfigChange() : IModResults(MOD_RESULTS_CONFIG_CHANGE) {}

CModResultsConfigChange::CModResultsConfigChange(const CModResultsConfigChange& other)
    : IModResults(other), m_bChanged(other.m_bChanged), m_aEntries(other.m_aEntries) {
  StoreDataFrame(other.m_dataFrame);
}

// The base assignment comes first because it throws for another results type; the cast below
// relies on that check.
CModResultsConfigChange& CModResultsConfigChange::operator=(const IModResults& other) {
  IModResults::operator=(other);
  m_aEntries = static_cast<const CModResultsConfigChange&>(other).m_aEntries;
  return *this;
}

CModResultsConfigChange& CModResultsConfigChange::operator=(const CModResultsConfigChange& other) {
  // The cast selects the overload for the base type. Without it this operator would call itself
  // without end.
  return *this = static_cast<const IModResults&>(other);
}

CModResultsConfigChange::~CModResultsConfigChange() = default;

void CModResultsConfigChange::save(cereal::BinaryOutputArchive& ar) const {
  SaveHeader(ar);
  ar(kConfigChangeResultsSchema, static_cast<std::uint64_t>(m_aEntries.size()));
  for (const SEntry& entry : m_aEntries) {
    ar(entry.m_sFirst, entry.m_sSecond);
  }
  m_dataFrame.save(ar);
}

void CModResultsConfigChange::load(cereal::BinaryInputArchive& ar) {
  serialize(ar);
  utilities::LoadArchiveSchema(ar, kConfigChangeResultsSchema, "CModResultsConfigChange");
  // The entries are read into a local list and swapped in last, so a record that breaks off in a
  // text or in the frame leaves the old entries in place.
  std::vector<SEntry> entries(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kLeastEntryBytes)));
  for (SEntry& entry : entries) {
    utilities::LoadArchiveText(ar, entry.m_sFirst);
    utilities::LoadArchiveText(ar, entry.m_sSecond);
  }
  m_dataFrame.load(ar);
  m_aEntries.swap(entries);
}

std::unique_ptr<IModResults> CModResultsConfigChange::Clone() const {
  return std::make_unique<CModResultsConfigChange>(*this);
}

// Both types are checked before anything changes, so a refused step leaves this object untouched.
// The changed switch only ever goes from false to true here.
bool CModResultsConfigChange::MergeSessionStep(const IModResults& step, const IModSettings* sessionSettings) {
  const auto* results = dynamic_cast<const CModResultsConfigChange*>(&step);
  const auto* settings = dynamic_cast<const CModSettingsConfigChange*>(sessionSettings);
  if (results == nullptr || settings == nullptr) {
    return false;
  }
  m_bChanged = m_bChanged || results->m_bChanged;
  // Steps before the close pass on only their changed switch. When the step is this very object
  // its frame is already the right one, and copying it onto itself is skipped.
  if (settings->m_iSessionStep == kSessionStepClose && results != this) {
    StoreDataFrame(results->m_dataFrame);
  }
  return true;
}

void CModResultsConfigChange::StoreDataFrame(const CDataFrame& frame) {
  CDataFrameChangerDoNothingOnDestruction changer(m_dataFrame);
  changer.AssignDataFrame(frame);
}

}  // namespace aeolyx_engine_lib
