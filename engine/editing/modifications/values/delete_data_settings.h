#pragma once
// Deleting data from one dataset (modification kind 100006): either whole
// columns, or the values of chosen columns over a selection of time steps
// (a date range, or the steps outside it). When every column is cleared at
// the start or the end of the frame, the frame is shortened there. The
// calculated columns follow the deletion.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_class.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/modification_enums.h"
#include "engine/vocabulary/time/date_range.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CModResultsBeforeAndAfter;
class IDataFrameChangerBase;

class CModSettingsDeleteData final : public IModSettings, public cereal::IAeolyxTextArchiveClass {
 public:
  // What the settings would do to one dataset's current frame.
  class CPreviewOfEffect {
   public:
    CPreviewOfEffect() = default;
    CPreviewOfEffect(const CModSettingsDeleteData& settings, const CDataFrame& frame);
    CPreviewOfEffect(const CPreviewOfEffect& other);
    CPreviewOfEffect& operator=(const CPreviewOfEffect& other);
    virtual ~CPreviewOfEffect();

    void Compute(const CDataFrame& frame, const CModSettingsDeleteData& settings);

    std::string m_idDataset;
    std::string m_sNickname;
    std::vector<std::string> m_asColumnsToRemove;  // only when deleting columns
    // Absent when deleting columns and for an unknown mechanism.
    std::unique_ptr<CSegmentChain> m_pSelectedSteps;
    CSegmentChain m_keptSteps;
    // The column list covers the frame (computed only when flags are ignored).
    bool m_bAllColumns = false;
    std::uint64_t m_nStepsRemovedAtStart = 0;
    std::uint64_t m_nStepsRemovedAtEnd = 0;
  };

  CModSettingsDeleteData();

  // Schema 11: the common part, the mechanism, the column IDs, the date
  // range, the mode and the flag IDs. Schema 10 and older store the
  // mechanism as one byte (not 0: DELETE_COLUMNS).
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // "dataset_delete_data_settings".
  const char* GetElementName() const override;
  // The text form (the common part is not in it): "delete_mechanism" and
  // "delete_mode" by name, "date_range" when the range has a start,
  // "flag_IDs" when there are flags. Reading keeps the mechanism, the mode
  // and the range where they are absent (the range also where its texts do
  // not parse) and empties the flags where they are absent; an unknown
  // mechanism or mode name throws "ERROR_SETTINGS_UNKNOWN_NAME" before
  // anything changes.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  // Records the frame's columns before, deletes, records them after when
  // anything changed (the list is emptied otherwise); whether the results
  // show an effect.
  bool Apply(CDataFrame& frame, CModResultsBeforeAndAfter& results,
             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {}) const;
  // Performs the deletion on a complete changer that reports to the
  // receiver; whether anything changed. Columns that the frame lacks are
  // skipped. Removing columns prepares the calculated columns (the
  // automatic ones of removed columns go); then every calculated column is
  // computed anew from what is left.
  bool DeleteFromDataFrame(CDataFrame& frame, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {}) const;

  EDeleteMechanism m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE;
  EDeleteMode m_eDeleteMode = EDeleteMode::IGNORE_FLAGS;
  std::vector<std::string> m_asColumnIDs;
  CDateRange m_dateRange;
  std::set<std::string> m_asFlagIDs;

 private:
  // On the changer, which finishes when the caller's scope ends.
  bool Delete(IDataFrameChangerBase& changer) const;
};

}  // namespace aeolyx_engine_lib
