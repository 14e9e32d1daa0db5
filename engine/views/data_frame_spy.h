#pragma once
// The read-only query view of one data frame: the model's answers of
// CDataFrameQuery and those that need the analyses (statistics, the shear
// model evaluated, the generated columns), with the view's state: the colours
// handed out to new columns, the changer at work and one background job that
// fills the statistics caches of all columns. The frame makes it on first
// request (CDataFrame::GetSpy, defined here) and keeps it until it goes; a
// copy of a frame gets a fresh one.

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/model/frame/attachment.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/power_curve_validity_settings.h"

namespace task_manager {
enum ETaskResults : std::int32_t;
}  // namespace task_manager

namespace aeolyx_engine_lib {

class CGingerbreadColumnContainer;
class CStatsDataColumn;
class CVizadivaSettingsWindShear;
class CVizadivaWindShearProfileComposite;
class IDataFrameChangerBase;

class CDataFrameSpy : public CDataFrameQuery, public IAttachment {
 public:
  // The colours handed out one after the other to new columns.
  static constexpr std::array<std::uint32_t, 26> DefaultPalette = {
      0xFFA3F0, 0xDC7500, 0x003F99, 0x5C004C, 0x191919, 0x315C00, 0x48CE2B, 0x99CCFF, 0x808080,
      0xB5FF94, 0x007C8F, 0x00CC9D, 0x8800C2, 0x803300, 0x05A4FF, 0xBBA8FF, 0x006642, 0x1000FF,
      0xF2F15E, 0x8F9900, 0x66FFE0, 0xFF0A74, 0x000099, 0x80FFFF, 0x00FFFF, 0x0550FF};

  explicit CDataFrameSpy(const CDataFrame* frame);
  CDataFrameSpy(const CDataFrameSpy&) = delete;
  CDataFrameSpy& operator=(const CDataFrameSpy&) = delete;
  // Stops the background job first.
  virtual ~CDataFrameSpy();

  // The column's statistics under the filter from its cache; an empty
  // record for an unknown ID.
  CStatsDataColumn GetColumnStats(const std::string& columnID, const CFilterCriteria& filter,
                                  bool withDistribution) const;
  // Drops the calendar chains once no kind is being built, the generated
  // columns, the power-curve-validity columns and the shear-model
  // composite; changers call it when they finish.
  void ClearCaches();
  // The frame's generated shear and veer columns: an empty container on
  // first request, kept until the caches are cleared.
  CGingerbreadColumnContainer& GetGingerbreadColumnContainer() const;
  // The power-curve-validity columns derived from the frame (orphan
  // columns, found by ID; adding one keeps the others where they are): kept
  // with the generated columns until the caches are cleared.
  std::deque<CDataColumn>& GetPCVColumnCache() const;
  // The column of a power-curve-validity variable (pcv_columns.h).
  CDataColumn* GetPCVColumn(const CModSettingsFlagPowerCurveValidity::CSettingAndDefinition& definition,
                            const CDataColumn* speed) const;
  // ---- Generated shear and veer columns (data_frame_spy_generated.cpp) ----
  // The generated shear column of the settings, made on first request:
  // with selector 1 the power-law exponent, otherwise the surface
  // roughness; of the settings' height pair when they name one of the
  // set's combinations, else of the whole profile. A caller that reads
  // only this one parameter of the settings may have a set made now fit
  // it alone.
  const CDataColumn& GetShearColumn(std::int32_t selector, const CVizadivaSettingsWindShear& settings,
                                    bool fitSelectedOnly = false) const;
  // The frame's veer rate per step: its first shear-direction column, else
  // the generated signed veer column of its mean directions (the veer
  // settings' defaults) when its visible ones stand at two or more
  // heights; null otherwise.
  const CDataColumn* GetVeerColumn() const;
  // The frame's shear model evaluated (data_frame_spy_composite.cpp): made
  // on first request from the frame's model (a model initialised for the
  // frame while it has none) and kept until the caches are cleared. A
  // reader keeps the pointer while it reads; clearing only drops the
  // view's share.
  std::shared_ptr<const CVizadivaWindShearProfileComposite> GetShearProfileComposite() const;
  // The settings' per-sector displacement heights weighted by how often the
  // wind blew from each sector (the settings' direction column, the frame's
  // default filter); 0 when no step counts.
  float GetSectorWeightedDisplacementHeight() const;
  // True when the frame has columns and none of them (calculated ones only
  // when asked) lacks a value at a step or has a step under a flag that is
  // excluded from calculations: a gap filling would find nothing to do.
  bool HasNothingToFill(bool includeCalculated) const;
  // False, with 0 and 25, when no column of the key has values.
  bool GetRangeOfValues(const STypeSubtypeKey& key, const CFilterCriteria& filter, float& minimum,
                        float& maximum) const;

  // ---- Background statistics (data_frame_spy_background.cpp) ----
  // Stops a running job, then computes the statistics of every column
  // (last to first) into the column caches on a thread of its own.
  void StartBackgroundWork();
  // Asks a running job to stop before its next column, without waiting.
  void RaiseBackgroundStopFlag() { m_bStopBackgroundWork = true; }
  // Raises the stop flag and waits for a running job, which ends before
  // its next column; the job's result and errors are dropped.
  void StopBackgroundWork();
  // The job's result once it ended (2 finished, 4 stopped), taking it;
  // nothing while it runs or when there is none.
  std::optional<task_manager::ETaskResults> TakeBackgroundResult();
  // Waits for the job to end without stopping it and takes its result;
  // nothing when there is no job.
  std::optional<task_manager::ETaskResults> WaitForBackgroundWork();

  std::array<std::uint32_t, 26> m_aPalette = DefaultPalette;
  std::int64_t m_iPaletteCursor = -1;  // the colour handed out last; -1 none yet
  // The changer working on the frame now; it resets the pointer when it ends.
  IDataFrameChangerBase* m_pActiveChanger = nullptr;

 private:
  // The frame was cleared: the composite goes.
  void ClearCache(std::int32_t mode) override;
  // The frame is about to change or go: the background job ends.
  void StopWork() override { StopBackgroundWork(); }
  task_manager::ETaskResults RunBackgroundWork();

  // Made under its own lock: computing it asks the view for columns.
  mutable std::mutex m_compositeMutex;
  mutable std::shared_ptr<const CVizadivaWindShearProfileComposite> m_pShearProfileComposite;
  // The background job: read between columns.
  std::atomic<bool> m_bStopBackgroundWork{false};
  std::future<task_manager::ETaskResults> m_backgroundJob;
  // Start and stop may come from different threads.
  std::mutex m_backgroundMutex;
};

// Lets a filter's veer limit read the veer column the query view builds for
// a frame without one of its own (RegisterVeerColumnBuilder).
void RegisterBuiltVeerColumns();

}  // namespace aeolyx_engine_lib
