/*
 * Fills two drop-down lists, one with the database connection files of a folder and one with the
 * ODBC data sources of the machine. In both, the item data is a position in a vector of records,
 * so the rows can be sorted or shifted without touching the records, and a value outside the
 * vector counts as no choice. FillFromFolder loads, sorts, selects and only then reports refused
 * files. FillSources shows what m_aSources holds, so the sources must be in place before it is
 * called.
 */
#include "widgets/combos/combo_box_of_db_connections.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/db_connection_file.h"
#include "platform/odbc_calls.h"
#include "platform/text_conversion.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"

namespace ui {

CComboBoxOfDBconnections::CComboBoxOfDBconnections(QWidget* pParent) : CComboBoxOfIntegers(pParent) {}

namespace {

constexpr std::string_view kRefusedKey = "ERROR_DB_CONNECTION_FILE_REFUSED";
constexpr const char* kRefusedMark = " (refused: click Edit to mend it)";

// The files the user was told of: each once for the program's run, in
// whichever window's list it was refused first.
std::set<std::string>& ToldRefusals() {
  static std::set<std::string> told;
  return told;
}

}  // namespace

// The previous choice is not kept: the first entry in sorted order is selected. A caller that
// wants another one follows with SelectConnectionByName.
void CComboBoxOfDBconnections::FillFromFolder(const std::string& folder) {
  clear();
  m_aConnections.clear();
  std::vector<std::pair<std::string, std::int64_t>> entries;
  std::vector<std::string> refusals;
  for (const std::string& path : file_functions::FindFiles(folder, "*.xml")) {
    aeolyx_engine_lib::SDBConnectionProperties properties;
    // A new receiver for each file keeps the exceptions examined below to that file alone.
    const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
    std::string label;
    if (!aeolyx_engine_lib::LoadDBConnectionFile(path, properties, pReceiver)) {
      bool mendable = false;
      for (const callbacks::general_exception& refusal : pReceiver->GetExceptions()) {
        const std::string_view key(refusal.what());
        mendable = mendable || key == kRefusedKey;
        // The insert comes last so that a path is marked as told only for these two kinds of
        // failure. It succeeds once per path, so a second matching exception of the same file adds
        // no text.
        if ((key == kRefusedKey || key == "ERROR_DB_CONNECTION_FILE_DAMAGED") && ToldRefusals().insert(path).second) {
          refusals.push_back(refusal.GetDetail());
        }
      }
      // A refused string is listed, marked, for Edit to mend; connecting
      // through it is refused with the reason.
      if (!mendable) continue;
      // The mark goes into the shown text only. The record's name stays bare, so
      // SelectConnectionByName still finds it.
      label = properties.m_sName + kRefusedMark;
    } else {
      label = properties.m_sName;
    }
    // The size before the push is the position the record is about to get. The files "Beta" and
    // "alpha", found in this order, carry 0 and 1; after sorting, row 0 is "alpha" with 1.
    entries.emplace_back(label, static_cast<std::int64_t>(m_aConnections.size()));
    m_aConnections.push_back(std::move(properties));
  }
  // Sorted by name, letter case ignored; the item data keep the records.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    // Names that differ only in case compare as equal, and the stable sort leaves them in the
    // order they were found.
    return QString::fromStdString(a.first).compare(QString::fromStdString(b.first), Qt::CaseInsensitive) < 0;
  });
  for (const auto& [name, index] : entries) {
    AddItem(name, index);
  }
  setCurrentIndex(entries.empty() ? -1 : 0);
  // The message comes last, when the list is complete and has its selection.
  TellRefusals(refusals);
}

void CComboBoxOfDBconnections::TellRefusals(const std::vector<std::string>& refusals) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (refusals.empty() || pPrompts == nullptr) return;
  std::string text;
  // All refusals go into one message, with an empty line between them.
  for (const std::string& refusal : refusals) text += (text.empty() ? "" : "\n\n") + refusal;
  pPrompts->ShowMessageBox({window(), text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
}

bool CComboBoxOfDBconnections::HasSelectedConnection() const {
  std::int64_t index = -1;
  return GetSelectedItemData(index) && index >= 0 && static_cast<std::size_t>(index) < m_aConnections.size();
}

aeolyx_engine_lib::SDBConnectionProperties CComboBoxOfDBconnections::GetSelectedConnection() const {
  std::int64_t index = -1;
  // The first call proves that the position is in range, the second fetches it. Without a choice
  // the caller gets a record with version -1 to test for.
  if (!HasSelectedConnection() || !GetSelectedItemData(index)) {
    aeolyx_engine_lib::SDBConnectionProperties none;
    none.m_iVersion = -1;
    return none;
  }
  return m_aConnections[static_cast<std::size_t>(index)];
}

// Compares the records' names, case included, and takes the first match in shown order. When
// nothing matches, the present selection stays.
bool CComboBoxOfDBconnections::SelectConnectionByName(const std::string& name) {
  for (int n = 0; n < count(); ++n) {
    const std::int64_t index = GetItemData(n);
    if (index >= 0 && static_cast<std::size_t>(index) < m_aConnections.size() &&
        m_aConnections[static_cast<std::size_t>(index)].m_sName == name) {
      setCurrentIndex(n);
      return true;
    }
  }
  return false;
}

namespace {

// Samples that other systems list among the data sources.
constexpr std::array<std::string_view, 5> kSkippedSources{"dBASE Files", "Excel Files", "ODBC Data Sources",
                                                          "Visio Database Samples", "MS Access Database"};

bool IsSkippedSource(const std::string& name) {
  return std::any_of(kSkippedSources.begin(), kSkippedSources.end(),
                     [&name](std::string_view skipped) { return utilities::AreEqualIgnoringCase(name, skipped); });
}

}  // namespace

// Lists the user's sources first, then the system's. If no environment can be allocated the result
// is empty; otherwise the handle is freed at the single exit below.
std::vector<SODBCDataSource> ListODBCDataSources(platform::IOdbcCalls& calls) {
  namespace odbc = platform::odbc;
  std::vector<SODBCDataSource> sources;
  platform::OdbcHandle env = nullptr;
  if (calls.AllocHandle(odbc::kHandleEnv, nullptr, &env) != odbc::kSuccess) {
    return sources;
  }
  // ODBC wants the version declared on the environment before other calls use it, so this has to
  // precede DataSources.
  calls.SetEnvAttr(env, odbc::kAttrOdbcVersion, odbc::kOdbcVersion3);
  for (const bool bSystem : {false, true}) {
    // Each pass starts its own enumeration with a "first" direction; carrying on with "next" from
    // the user pass would not restrict the second pass to system sources.
    std::uint16_t direction = bSystem ? odbc::kFetchFirstSystem : odbc::kFetchFirstUser;
    std::u16string name;
    std::u16string description;
    for (std::int16_t code = calls.DataSources(env, direction, name, description);
         code == odbc::kSuccess || code == odbc::kSuccessWithInfo;
         code = calls.DataSources(env, direction, name, description)) {
      // This is set before the loop's next call, and also for sources that are skipped, or the
      // enumeration would begin again at the first one.
      direction = odbc::kFetchNext;
      SODBCDataSource source{bSystem, platform::Utf8FromUtf16(name), platform::Utf8FromUtf16(description)};
      if (!source.m_strName.empty() && !IsSkippedSource(source.m_strName)) {
        sources.push_back(std::move(source));
      }
    }
  }
  calls.FreeHandle(odbc::kHandleEnv, env);
  return sources;
}

CComboBoxOfODBCDataSources::CComboBoxOfODBCDataSources(QWidget* pParent) : CComboBoxOfIntegers(pParent) {}

void CComboBoxOfODBCDataSources::FillSources(const std::string& name, bool selectByName) {
  clear();
  // The prompt occupies row 0 with -1 as data, so choosing it reads as no source.
  AddItem("<Select a source>", -1);
  for (std::size_t n = 0; n < m_aSources.size(); ++n) {
    AddItem(std::string(m_aSources[n].m_bSystem ? "[SystemDSN] " : "[UserDSN] ") + m_aSources[n].m_strName,
            static_cast<std::int64_t>(n));
  }
  setCurrentIndex(0);
  if (!selectByName) {
    return;
  }
  for (std::size_t n = 0; n < m_aSources.size(); ++n) {
    if (m_aSources[n].m_strName == name) {
      // The prompt shifts the rows by one: source 0 is at row 1. If a user and a system source
      // share the name, the first in m_aSources is taken; an unknown name leaves the prompt
      // selected.
      setCurrentIndex(static_cast<int>(n) + 1);
      return;
    }
  }
}

SODBCDataSource CComboBoxOfODBCDataSources::GetSelectedSource() const {
  std::int64_t index = -1;
  if (!GetSelectedItemData(index) || index < 0 || static_cast<std::size_t>(index) >= m_aSources.size()) {
    return {};
  }
  return m_aSources[static_cast<std::size_t>(index)];
}

}  // namespace ui
