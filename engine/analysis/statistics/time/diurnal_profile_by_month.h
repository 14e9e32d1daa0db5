#pragma once
// One diurnal profile per calendar month for each selected column: the
// diurnal-profile window's profiles by month. With a concurrency
// requirement, the columns of each measurement type are analysed over the
// time steps where all of them pass the filter together.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

class CVizadivaDiurnalProfileByMonth {
 public:
  CVizadivaDiurnalProfileByMonth() = default;
  virtual ~CVizadivaDiurnalProfileByMonth();

  // The profile of each month (January first) of the keyed column, each on
  // a copy of the filter limited to the month; months whose calculation
  // fails keep their reset profile. True when any month succeeded.
  bool Calculate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

  std::array<CVizadivaDiurnalProfile, 12> m_aMonths;
};

class CVizadivaDiurnalProfileByMonthCaboodle : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaDiurnalProfileByMonthCaboodle() = default;
  ~CVizadivaDiurnalProfileByMonthCaboodle() override;

  // The profiles by month of each key, which replace that key's earlier
  // ones (other keys keep theirs). With a concurrency requirement each type
  // of column shares the steps its columns pass together; a key whose
  // column is not found is skipped. True when at least one key was handled
  // (a type had columns); false for no keys.
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter);

  // The profiles of the key; null when it was never generated.
  const CVizadivaDiurnalProfileByMonth* GetProfiles(const TriKey& key) const;

  std::map<TriKey, std::unique_ptr<CVizadivaDiurnalProfileByMonth>> m_Profiles;

 private:
  // Status, a new entry for the key, its months on the filter; one step.
  void Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter);
};

}  // namespace aeolyx_engine_lib
