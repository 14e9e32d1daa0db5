#pragma once
// The calculated columns of a representative year: the listed ones and the
// calculated columns they read. The year is generated with their stored
// columns frozen like any other; once its own values are final, each takes
// its definition back and is computed from them, so that a wind power
// density, a turbulence intensity or a density is that of the year's own
// speeds, deviations and temperatures.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;

class CRepresentativeYearDerivedColumns {
 public:
  // The calculated columns among the source's listed ones, and what they
  // read in the source, directly or through other calculated columns.
  CRepresentativeYearDerivedColumns(const CDataFrame& source, const std::vector<std::string>& listed);

  // The stored columns those read that are not listed: the year is
  // generated for them too, and they leave it at the end.
  std::vector<std::string> GetUnlistedStoredInputs() const;
  // A listed column or one the derived columns need until they are
  // computed.
  bool IsKept(const std::string& id) const;
  // Copies of the definitions of the frame's calculated columns among them;
  // taken before the frame is frozen. A calculated column that reads
  // another dataset keeps its record's values, as a stored column, to be
  // filled in with the year.
  void KeepDefinitions(CDataFrame& frame);
  // The definitions go back on the year's columns, which are computed from
  // the year's values and frozen again; then the columns that were not
  // listed go.
  void RecalculateIn(CDataFrame& year, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const;

 private:
  std::vector<std::string> m_asListed;
  std::vector<std::pair<std::string, bool>> m_aInputs;  // ID, whether computed with the year
  std::vector<std::string> m_asGeneratedAsStored;      // calculated, reading another dataset
  std::vector<std::pair<std::string, std::unique_ptr<CCalculatedColumnDefinition>>> m_aDefinitions;
};

}  // namespace aeolyx_engine_lib
