#pragma once
// The drop-down lists of the database dialogs: the saved connections of a
// folder (one settings file each), and the data sources unixODBC knows for
// the user and for the machine.

#include <string>
#include <vector>

#include "engine/vocabulary/import/db_connection_properties.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace platform {
class IOdbcCalls;
}

namespace ui {

// Sorted by name; entry i carries item data i, the index of its record.
class CComboBoxOfDBconnections : public CComboBoxOfIntegers {
 public:
  explicit CComboBoxOfDBconnections(QWidget* pParent = nullptr);

  // The "*.xml" connection files of the folder; unreadable and damaged
  // files are left out, and one whose string the grammar refuses is listed
  // marked as refused, for Edit to mend. The user is told of the files
  // refused in one message that names them all with the reasons, each
  // file once for the program's run, whichever list refused it first. The
  // alphabetically first connection is selected.
  void FillFromFolder(const std::string& folder);
  // A copy of the selected record; with nothing selected an empty record
  // of version -1.
  aeolyx_engine_lib::SDBConnectionProperties GetSelectedConnection() const;
  bool HasSelectedConnection() const;
  // The first connection of exactly that name; false, the selection kept,
  // when none has it.
  bool SelectConnectionByName(const std::string& name);

 private:
  // One message of the refusals' texts.
  void TellRefusals(const std::vector<std::string>& refusals);

  std::vector<aeolyx_engine_lib::SDBConnectionProperties> m_aConnections;
};

struct SODBCDataSource {
  bool m_bSystem = false;  // the machine's list, else the user's
  std::string m_strName;
  std::string m_strDescription;
};

// The user's data sources, then the machine's, as the driver manager lists
// them (odbc.ini of the user and of the system), without the names of the
// sample sources other systems list.
std::vector<SODBCDataSource> ListODBCDataSources(platform::IOdbcCalls& calls);

// Entry 0 is "<Select a source>" (item data -1); source i carries item
// data i and reads "[UserDSN] name" or "[SystemDSN] name".
class CComboBoxOfODBCDataSources : public CComboBoxOfIntegers {
 public:
  explicit CComboBoxOfODBCDataSources(QWidget* pParent = nullptr);

  void SetSources(std::vector<SODBCDataSource> sources) { m_aSources = std::move(sources); }
  const std::vector<SODBCDataSource>& GetSources() const { return m_aSources; }
  // Selects the prompt, then, with `selectByName`, the first source of
  // exactly that name.
  void FillSources(const std::string& name, bool selectByName);
  // An empty user source when nothing or the prompt is selected.
  SODBCDataSource GetSelectedSource() const;

 private:
  std::vector<SODBCDataSource> m_aSources;
};

}  // namespace ui
