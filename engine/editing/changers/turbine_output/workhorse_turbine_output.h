#pragma once
// The turbine-output workhorse: simulated power of wind turbines from the
// speed data of one dataset. For every turbine entry it writes two power
// columns (kW): one without curtailment and one in which curtailed steps
// give nothing. On the way it corrects the power curve for air density,
// applies temperature derating and shutdown, and simulates high-wind
// cut-out and restart from gust-factor, peak-gust and minimum-speed columns
// derived from the speed data; it can scale a speed column to a target mean
// first. It never writes into the user's workbook: it works on a private
// copy of the dataset, where the window reads the columns back.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CSegmentChain;
struct SUnitConversion;

// The settings the turbine-output window passes in.
struct STurbineOutputSettings {
  bool m_bAdjustForAirDensity = true;       // density of each step from the air-density column
  bool m_bModelTemperatureEffects = false;  // the turbines' shutdown and derating
  TriKey m_kTemperatureColumn;
  bool m_bApplyHighWindHysteresis = false;
  std::int32_t m_eHighWindHysteresisApproach = 3;  // EHighWindHysteresisApproach
  std::vector<SSpeedColumnAtHeight> m_aSpeedColumns;
  std::set<std::string> m_setCurtailmentFlags;
  // The mean the speed column is scaled to first; null for no scaling.
  const float* m_pfTargetMeanSpeed = nullptr;
};

// One issue of the input check.
struct STurbineOutputIssue {
  enum ESeverity : std::int32_t { SEVERITY_ERROR = 0, SEVERITY_WARNING = 1, SEVERITY_NOTE = 2 };
  enum ECode : std::int32_t {
    MISSING_HUB_HEIGHT = 0,
    NO_TEMPERATURE_COLUMN = 1,
    NO_AIR_DENSITY_COLUMN = 2,
    NO_VALID_AIR_DENSITY = 3,
    SOME_AIR_DENSITY_MISSING = 4,
    NO_GUST_DATA = 5,
    NO_SPEED_SD_DATA = 6,
    GUSTS_FROM_SPEED_SD = 7,
    NO_DERATING_CURVE = 8,
    NO_CUT_OUT_CONDITIONS = 9,
    NO_RESTART_CONDITIONS = 10,
    HYSTERESIS_NOT_ENABLED = 11,
    NO_TEMPERATURE_EFFECTS = 12,
    HYSTERESIS_WITH_SCALING = 13,
  };

  std::int32_t m_eSeverity = SEVERITY_ERROR;
  std::int32_t m_eCode = 0;
  bool m_bMarked = false;  // codes 7 to 12
  std::string m_sSubject;  // the entry's label for entry-level issues
  std::string m_sPrefix;   // codes 5, 6 and 7
  std::string m_sText;     // codes 0 and 4
};

struct STurbineOutputCheck {
  std::vector<float> m_afMissingHubHeights;  // ascending, without repeats
  std::vector<STurbineOutputIssue> m_aIssues;  // errors, warnings, notes
};

// One high-wind condition with its gust-factor column and its peak-gust
// (cut-out) or minimum-speed (restart) column.
struct SHighWindHysteresisColumn {
  float m_fThresholdSpeed = 0.0f;  // m/s
  float m_fPeriod = 0.0f;          // s
  CDataColumn* m_pGustFactorColumn = nullptr;
  CDataColumn* m_pConditionColumn = nullptr;
};

struct SHighWindHysteresisColumnSet {
  std::string m_sPowerColumnID;  // the entry's column without curtailment
  std::vector<SHighWindHysteresisColumn> m_aCutOutColumns;
  std::vector<SHighWindHysteresisColumn> m_aRestartColumns;
};

struct SScaledSpeedRecord {
  std::string m_sColumnID;
  float m_fMeanSpeed = 0.0f;
};

class CWorkhorseTurbineOutput : public callbacks::CCallbackTransmitter {
 public:
  // Results of RecalculateAllTurbineOutput.
  enum EResult : int {
    ALL_CALCULATED = 1,
    SOME_CALCULATED = 2,
    NONE_CALCULATED = 3,
    NOTHING_TO_CALCULATE = 4,
    NO_DATA = 5,
  };

  CWorkhorseTurbineOutput(std::int64_t sourceWorkbookSerial, const std::string& datasetID);
  ~CWorkhorseTurbineOutput() override;

  // Empties the private workbook and copies the dataset into it, its
  // calculated columns computed and then frozen, so later changes to the
  // private frame never compute them again; false without such a dataset.
  bool CopyDatasetIntoPrivateWorkbook(const CWorkbook& source, const std::string& datasetID);

  // What the data and the entries allow (empty without entries or data).
  STurbineOutputCheck ValidateInputs(const STurbineOutputSettings& settings,
                                     const std::vector<STurbineOutputEntry>& entries) const;
  // Dataset-level issues; true when the check holds an error.
  bool CheckDataset(const STurbineOutputSettings& settings, STurbineOutputCheck& check) const;
  // Missing hub heights and entry-level issues, then the issues sorted by
  // severity; true when the check holds a warning.
  bool CheckTurbineEntries(const std::vector<STurbineOutputEntry>& entries, const STurbineOutputSettings& settings,
                           STurbineOutputCheck& check) const;

  // Both power columns of every stale entry whose hub height has speed
  // data; the speed is scaled first when the settings ask for it.
  int RecalculateAllTurbineOutput(STurbineOutputSettings& settings, const STurbineOutputCheck& check,
                                  std::vector<STurbineOutputEntry>& entries);
  // Both power columns of one entry from the speed column; sets its status.
  bool GenerateWTOColumn(const CDataColumn& speed, const CFilterCriteria& filter,
                         const STurbineOutputSettings& settings, STurbineOutputEntry& entry);

  // Scales the one speed column all entries use to the target mean; false
  // when nothing was scaled (no target, several columns, already scaled,
  // the mean already the target).
  bool PrepareScaledSpeedColumn(STurbineOutputSettings& settings, const std::vector<STurbineOutputEntry>& entries);
  bool ScaleSpeedColumn(SSpeedColumnAtHeight& column, float targetMeanSpeed);

  // Deletes the column and the hysteresis columns set kept under its ID.
  void RemoveTurbineOutputColumn(const std::string& columnID);

  // ---- High-wind hysteresis gust columns (workhorse_turbine_output_gusts.cpp) ----
  // The columns of every condition of the entry's turbine, as one set.
  void GenerateHighWindHysteresisColumns(const CDataColumn& speed, const CSegmentChain& usable, std::int32_t approach,
                                         const STurbineOutputEntry& entry);
  // The reference three-second gust factor and the usable steps that have
  // turbulence or maximum data.
  void ComputeReferenceGustFactor(const CDataColumn& speed, const CSegmentChain& usable, float& gustFactor,
                                  CSegmentChain& gustSteps) const;
  bool GenerateGFColumn(const CDataColumn& speed, const CSegmentChain& gustSteps, SHighWindHysteresisColumn& condition,
                        std::int32_t approach, const std::string& columnID, float referenceGustFactor);
  bool GeneratePeakGustColumn(const CDataColumn& speed, const std::string& gustFactorColumnID,
                              const CSegmentChain& usable, const std::string& columnID,
                              SHighWindHysteresisColumn& condition);
  bool GenerateMinSpeedColumn(const CDataColumn& speed, const std::string& gustFactorColumnID,
                              const CSegmentChain& usable, const std::string& columnID,
                              SHighWindHysteresisColumn& condition);

  CDataFrame* GetDataFrame() const { return m_pDataFrame; }
  const std::vector<SHighWindHysteresisColumnSet>& GetHysteresisColumnSets() const { return m_aHysteresisColumnSets; }
  std::int64_t GetSourceWorkbookSerial() const { return m_nSourceWorkbookSerial; }
  const std::string& GetDatasetID() const { return m_sDatasetID; }

 private:
  // The step in seconds as the conditions' periods are compared with it.
  float GetTimeStepSeconds() const;
  // From the frame's speed unit to m/s.
  SUnitConversion GetSpeedConversion() const;
  // The frame's column of that ID, or a new one (subtype 0, height, units,
  // colour, missing values); null when it cannot be made.
  CDataColumn* FindOrCreateColumn(const std::string& id, std::int32_t type, float height, std::int32_t units,
                                  std::uint32_t colour);
  bool GenerateConditionColumn(const CDataColumn& speed, const std::string& gustFactorColumnID,
                               const CSegmentChain& usable, const std::string& columnID,
                               SHighWindHysteresisColumn& condition, bool peak);

  std::int64_t m_nSourceWorkbookSerial;
  std::string m_sDatasetID;
  CWorkbook m_workbook;
  CDataFrame* m_pDataFrame = nullptr;
  std::vector<SHighWindHysteresisColumnSet> m_aHysteresisColumnSets;
  std::unique_ptr<SScaledSpeedRecord> m_pLastScaling;
};

// The one workhorse of the process: kept when it was made from the same
// workbook for the same dataset (false), otherwise made anew (whether it
// found the dataset). Emptying its workbook (IWorkbookChanger::
// EmptyWorkbook) destroys it.
bool PrepareTurbineOutputWorkhorse(const CWorkbook& workbook, const std::string& datasetID);
CWorkhorseTurbineOutput* GetTurbineOutputWorkhorse();
void DestroyTurbineOutputWorkhorse();

}  // namespace aeolyx_engine_lib
