#pragma once
// Columns that no data frame holds but that can be computed for every step
// of a frame's columns: the power-law shear exponent and surface roughness
// of the speed profile, the exponent alone, and the veer rate of the
// direction profile. The container keeps each generated column under the
// settings it was made for, so that a later request with equal settings
// finds it; a frame's query view owns one and drops it with its caches.
// Entries are never removed while the container lives, so an index into a
// list stays valid.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/analysis/workhorses/shear_parameter_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/attachment.h"
#include "engine/vocabulary/settings/optional_float.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;
class CVizadivaSettingsWindVeer;

class CGingerbreadColumnContainer : public IAttachment {
 public:
  // What identifies a generated shear column.
  struct SShearColumnKey {
    bool m_bVeerFilter = false;  // the settings enforce a maximum veer
    std::vector<std::string> m_asColumnIDs;  // the frame's speed columns, in order
    std::int32_t m_iMeasurementType = 0;
    std::int32_t m_iSubtype = 0;  // of the speeds: 1 mean, 2 standard deviation
    CFilterCriterionFlag m_flagCriterion;
    std::int32_t m_iConcurrencyMode = 0;  // of the settings' filter
    COptionalFloat m_ofDisplacementHeightOverride;

    bool operator==(const SShearColumnKey& other) const;
  };
  // The exponent and roughness of the key's columns, and the same for each
  // two-height combination of them when the settings ask for those.
  struct SShearColumnEntry : SShearParameterColumns {
    // The pair of the combination at the index; the entry's own pair for
    // an index outside them (-1: the whole profile).
    const SShearParameterColumns& GetPairForHeightPair(std::int32_t index) const;
    // Fills the veer column from the direction columns standing with the
    // highest and the lowest of the key's speeds (the first direction within
    // the frame's colocation threshold of each), under the key's flag
    // criterion: "Veer_" and the two direction IDs, upper first. False,
    // leaving it as it is, with fewer than two speeds, without a direction
    // at either end, or with the upper direction less than 1 m above the
    // lower (heights above the frame's displacement height).
    bool CalculateVeerColumn(const CDataFrame& frame);

    std::vector<SShearParameterColumns> m_aHeightPairs;
    CDataColumn m_veerColumn;  // between the highest and lowest directions, with the veer filter
    SShearColumnKey m_key;
  };
  struct SPowerLawColumnEntry {
    CDataColumn m_exponentColumn;
    SShearColumnKey m_key;
  };
  struct SVeerColumnEntry {
    CDataColumn m_column;
    bool m_bAbsolute = false;
    std::vector<std::string> m_asColumnIDs;  // the frame's direction columns
    CFilterCriterionFlag m_flagCriterion;
  };

  // Empty lists over the frame's columns.
  explicit CGingerbreadColumnContainer(const CDataFrame* frame) : m_pDataFrame(frame) {}
  CGingerbreadColumnContainer(const CGingerbreadColumnContainer&) = delete;
  CGingerbreadColumnContainer& operator=(const CGingerbreadColumnContainer&) = delete;
  // The veer entries go first, then the speed standard deviation and the
  // exponent-only ones, then the shear entries.
  ~CGingerbreadColumnContainer() override;

  // The frame changed: every set goes (in the destructor's order), so that
  // the next request makes it from the frame as it is now.
  void ClearCache(std::int32_t mode) override;

  const CDataFrame* GetDataFrame() const { return m_pDataFrame; }

  // The index of the shear column set made for settings like these (the
  // same profile columns, subtype, veer switch, flag criterion, concurrency
  // and displacement override), made now when there is none: per time step
  // the power-law exponent and the roughness length of the speeds
  // (CalculateTimeSeriesShearColumns), and, when the settings ask for them,
  // the same for each two-height column combination. Asked for one
  // parameter only, a set fitted for that one alone serves (made so when
  // none serves). Several analyses may ask at once; a set is made once.
  std::size_t GetOrCreateShearColumn(const CVizadivaSettingsWindShear& settings,
                                     EShearParameters parameters = EShearParameters::BOTH);
  // A set by index; sets never move or go while the container lives.
  const SShearColumnEntry& GetShearEntry(std::size_t index) const;

  // The index of the exponent-only column made for the same profile columns
  // and flag criterion (other settings do not matter), made now when there
  // is none: per time step the power-law exponent of the speeds, kept
  // unbound to the frame.
  std::size_t GetOrCreatePowerLawColumn(const CVizadivaSettingsWindShear& settings);
  // An exponent-only column by index; entries never move or go while the
  // container lives.
  const SPowerLawColumnEntry& GetPowerLawEntry(std::size_t index) const;

  // The index of the speed standard deviation shear column made for
  // settings like these (matched as the shear sets are), made now when
  // there is none: per time step the power-law exponent of the standard
  // deviations the settings name ("Power Law Exponent"), kept unbound to
  // the frame.
  std::size_t GetOrCreateSpeedSDShearColumn(const CVizadivaSettingsWindShear& settings);
  // A speed standard deviation shear column by index; entries never move
  // or go while the container lives.
  const SPowerLawColumnEntry& GetSpeedSDShearEntry(std::size_t index) const;

  // The index of the veer column made for settings like these (the same
  // direction columns and flag criterion) and the same absolute switch,
  // made now when there is none: per time step the veer rate of the
  // directions that pass the flag criterion ("Wind Veer Rate", or with
  // `absolute` its magnitude, "Absolute Value of Wind Veer Rate"), bound
  // to the frame. Several analyses may ask at once; a column is made once.
  std::size_t GetOrCreateVeerColumn(const CVizadivaSettingsWindVeer& settings, bool absolute);
  // A veer column by index; entries never move or go while the container
  // lives.
  const SVeerColumnEntry& GetVeerEntry(std::size_t index) const;
  // The veer rate per step of the frame's direction columns that the
  // settings name, under the settings' flag criterion, into the output (a
  // column of no frame): CalculateTimeSeriesVeer's answer.
  bool CalculateVeerColumnForFrame(const CVizadivaSettingsWindVeer& settings, bool absolute,
                                   CDataColumn& output) const;

  // Not to be read while another thread may add a set.
  const std::vector<std::unique_ptr<SShearColumnEntry>>& GetShearEntries() const { return m_aShearEntries; }
  const std::vector<std::unique_ptr<SPowerLawColumnEntry>>& GetPowerLawEntries() const { return m_aPowerLawEntries; }
  const std::vector<std::unique_ptr<SPowerLawColumnEntry>>& GetSpeedSDShearEntries() const {
    return m_aSpeedSDShearEntries;
  }
  const std::vector<std::unique_ptr<SVeerColumnEntry>>& GetVeerEntries() const { return m_aVeerEntries; }
  // The power-curve-validity columns derived from the frame (orphan
  // columns, found by ID; adding one keeps the others where they are).
  std::deque<CDataColumn>& GetPCVColumnCache() { return m_aPCVColumns; }
  // The derived power-curve-validity column with this ID; when there is
  // none, `derive` fills a new one, kept when it answers true and dropped
  // otherwise (null), so that failed requests leave nothing behind.
  // Searched and made under a lock: the analyses ask from pool workers.
  CDataColumn* FindOrDerivePCVColumn(const std::string& id, const std::function<bool(CDataColumn&)>& derive);

 private:
  const CDataFrame* m_pDataFrame;  // never owned
  mutable std::mutex m_shearMutex;  // guards the list of shear sets
  mutable std::mutex m_powerLawMutex;  // guards the list of exponent-only columns
  mutable std::mutex m_veerMutex;   // guards the list of veer columns
  mutable std::mutex m_speedSDShearMutex;  // guards the list of speed standard deviation shear columns
  std::vector<std::unique_ptr<SShearColumnEntry>> m_aShearEntries;
  std::vector<std::unique_ptr<SPowerLawColumnEntry>> m_aPowerLawEntries;
  std::vector<std::unique_ptr<SVeerColumnEntry>> m_aVeerEntries;
  std::vector<std::unique_ptr<SPowerLawColumnEntry>> m_aSpeedSDShearEntries;
  mutable std::mutex m_pcvMutex;  // guards the power-curve-validity columns
  std::deque<CDataColumn> m_aPCVColumns;
};

// The frame's container, made empty on first request and kept with the
// frame; the frame's ClearDerivedObjects empties it.
CGingerbreadColumnContainer& GetGingerbreadColumnContainer(const CDataFrame& frame);

}  // namespace aeolyx_engine_lib
