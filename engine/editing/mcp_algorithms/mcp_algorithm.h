#pragma once
// A measure-correlate-predict algorithm: it relates a short target series
// to a long reference series on their concurrent steps and then predicts
// the target from the reference over any other steps. It owns its
// settings (the divisions and options), its fitted properties, the data
// package it last ran with, an optional bootstrap seed and the state of
// its performance test. Run takes a package and fits; Apply writes
// predictions into a column. Every method (mcp_methods.h) is a subclass;
// CreateMCPAlgorithm makes one by its type id.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/kinds/mcp_methods.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CMCPAlgorithmProperties;
class CMCPAlgorithmSettings;
class CMCPDataPackage;
class CSegmentChain;
class CWorkbook;
// The performance test's results, inputs and scenarios: built with the
// performance test.
class CMCPAlgorithmTestResultsAggregate;
class CMCPPerformanceTestInputs;
class CMCPPerformanceTestScenario;

class CMCPAlgorithm : public callbacks::CCallbackTransmitter {
 public:
  // What Apply did; gap filling fills the key and the number when it
  // reports.
  struct ApplyResult {
    std::int32_t m_iStatus = 3;  // 0 done, 3 not possible
    std::uint64_t m_nProcessed = 0;
    TriKey m_kColumn;
    std::int32_t m_iNumber = 0;
  };

  CMCPAlgorithm& operator=(const CMCPAlgorithm&) = delete;
  ~CMCPAlgorithm() override;

  // Predictions of the properties over the chain's steps into the
  // destination column, from the package's reference and direction
  // resampled onto the package's grid, within the package's limits; with
  // `mark` the written steps get the frame's synthesized-data flag. A step
  // whose reference is missing is neither written nor flagged nor counted.
  // Status 3 and nothing written without a package, when a key does not
  // resolve or the destination has no such column.
  virtual void Apply(ApplyResult& result, const CWorkbook& workbook, const CMCPAlgorithmProperties& properties,
                     const CSegmentChain& chain, CDataFrame& destination, const std::string& columnID,
                     bool mark) const = 0;
  virtual EMCPAlgorithm GetAlgorithmType() const = 0;
  // A test scenario's relative cost against the other methods', so that
  // the costliest scenario jobs are queued first: most methods make a pass
  // or two over the steps (0).
  virtual std::int32_t GetScenarioCost() const { return 0; }
  // The settings' abbreviation.
  virtual std::string GetAbbreviation() const;
  // "Linear Least Squares (LLS)".
  virtual std::string GetNameAndAbbreviation() const;
  // "Algorithm name: " name "\nSettings:\n" and the settings' description.
  virtual std::string GetDescription() const;
  // The name, " with " and the settings' short description.
  virtual std::string GetSummary() const;
  // The properties' equation text; empty without properties.
  virtual std::string GetPropertiesDescription() const;
  // The method's colour, red in the lowest byte.
  virtual std::uint32_t GetColor() const;
  // Fits the properties on the chain's steps; whether a fit was made.
  virtual bool Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties, const CSegmentChain& chain) = 0;
  // A deep copy: settings, properties, package and seed; the test state
  // is shared.
  virtual std::unique_ptr<CMCPAlgorithm> Clone() const = 0;

  // The settings become a clone of these unless, without `force`, they are
  // equal to the current ones (false). The fit is kept; the test is no
  // longer finished.
  bool SetSettings(const CMCPAlgorithmSettings& settings, bool force = false);
  // The settings with n direction sectors; false when they had them.
  bool SetDirectionSectors(std::uint64_t sectors);
  void SetProperties(std::unique_ptr<CMCPAlgorithmProperties> properties);
  const CMCPAlgorithmSettings& GetSettings() const { return *m_pSettings; }
  const CMCPAlgorithmProperties& GetProperties() const { return *m_pProperties; }
  CMCPAlgorithmProperties& GetPropertiesForWriting() { return *m_pProperties; }
  const CMCPDataPackage* GetDataPackage() const { return m_pDataPackage.get(); }

  // Takes the package (destroying the one before), empties the properties
  // in the settings' grid and fits on its concurrent period: false, the
  // properties reset to one division, without a package, a workbook, a
  // target key or a reference key. The package stays whatever the result.
  bool Run(const CWorkbook* workbook, std::unique_ptr<CMCPDataPackage> package);

  // Draws the algorithm's seed from the shared state (one integer in
  // -1,000,000 .. 1,000,000, the state advanced) and drops the fit and the
  // package; the caller runs the algorithm again.
  void SetBootstrapSeed(std::atomic<std::int32_t>& sharedState);
  bool HasBootstrapSeed() const { return m_pBootstrapSeed != nullptr; }
  // Without a seed 0 .. n - 1 in order; with one n draws with replacement,
  // the seed advancing, so that each fit draws another sample.
  std::vector<std::int64_t> DrawSampleIndices(std::int64_t n);

  std::string GetName() const { return GetAlgorithmDisplayName(GetAlgorithmType()); }
  static std::string GetAlgorithmDisplayName(EMCPAlgorithm algorithm);
  // The methods gap filling offers for a column type: direction [8], wind
  // speed [0, 1, 2, 3, 4, 6, 7], any other [0, 1, 2, 7].
  static std::vector<EMCPAlgorithm> GetAlgorithmTypesForColumnType(std::int32_t measurementType);

  // The performance test: new results, one per scenario of the inputs'
  // test type, when the algorithm has its package, the workbook both of
  // its datasets and the inputs their measured power; none otherwise. The
  // sectors of the reference direction are taken from `alike` (another
  // algorithm's results of the same test) when it has them for the same
  // reference, direction and range, else made.
  void CreateTestResults(const CWorkbook& workbook, const CMCPPerformanceTestInputs& inputs,
                         const CMCPAlgorithmTestResultsAggregate* alike = nullptr);
  // The scenario's result: a copy of the properties fitted on its training
  // period predicts its test period; the errors of speed and power over
  // the whole period, by sector, hour and month; with several scenarios
  // only the statistics stay. False, leaving
  // the result not completed, when the test is finished or cancelled, the
  // algorithm or scenario cannot run or the fit fails.
  bool RunTestScenario(const CWorkbook& workbook, std::size_t scenarioIndex, const CMCPPerformanceTestInputs& inputs,
                       const CMCPPerformanceTestScenario& scenario, bool severalScenarios, float upperSpeedEdge);
  // The results of the current test; null before one.
  CMCPAlgorithmTestResultsAggregate* GetTestResults() const { return m_pTestResults.get(); }
  // The results and the tested and finished marks go, as before any test;
  // whether there were results or a mark to drop.
  bool ClearTestResults();
  bool IsTestFinished() const { return m_bTestFinished; }
  void SetTestFinished(bool finished) { m_bTestFinished = finished; }
  bool IsTested() const { return m_bTested; }
  void SetTested(bool tested) { m_bTested = tested; }

  // Binary: u16 schema 0 ("MCP algorithm"), the settings as a polymorphic
  // pointer. Reading accepts only the registered settings classes and
  // leaves the properties unfitted; a record without settings keeps the
  // default settings.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 protected:
  CMCPAlgorithm(std::unique_ptr<CMCPAlgorithmSettings> settings);
  CMCPAlgorithm(const CMCPAlgorithm& other);

  // The properties' division grid and below-cutoff division from the
  // settings, every list and fit empty.
  void PrepareProperties(CMCPAlgorithmProperties& properties) const;
  std::int32_t* GetBootstrapSeed() { return m_pBootstrapSeed.get(); }

  std::unique_ptr<CMCPAlgorithmSettings> m_pSettings;
  std::unique_ptr<CMCPAlgorithmProperties> m_pProperties;
  // Read by the test's pool workers while the window may set them.
  std::atomic<bool> m_bTestFinished{false};
  std::atomic<bool> m_bTested{false};
  std::shared_ptr<CMCPAlgorithmTestResultsAggregate> m_pTestResults;
  std::unique_ptr<std::int32_t> m_pBootstrapSeed;
  std::unique_ptr<CMCPDataPackage> m_pDataPackage;
};

// A new algorithm of the type with its default settings; null for an id
// outside the table.
std::unique_ptr<CMCPAlgorithm> CreateMCPAlgorithm(EMCPAlgorithm algorithm);
// What reading a stored algorithm of a method that is not built throws.
inline constexpr char kMCPAlgorithmNotAvailableKey[] = "ERROR_MCP_ALGORITHM_NOT_AVAILABLE";

// Text archives: "algorithm_type" with the enumeration name, then the
// settings' members. Reading an unknown name (or "<unknown>") throws
// callbacks::general_exception "ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
// "Unknown MCP algorithem type." (3); a method of the table that is not
// built throws kMCPAlgorithmNotAvailableKey with its display name. The
// algorithm read is unfitted.
void SaveMCPAlgorithm(cereal::JSONOutputArchive& ar, const CMCPAlgorithm& algorithm);
void SaveMCPAlgorithm(cereal::XMLOutputArchive& ar, const CMCPAlgorithm& algorithm);
std::unique_ptr<CMCPAlgorithm> LoadMCPAlgorithm(cereal::JSONInputArchive& ar);
std::unique_ptr<CMCPAlgorithm> LoadMCPAlgorithm(cereal::XMLInputArchive& ar);
// Binary with the type id (i32) first, as the adjustments store their
// speed algorithms; an id outside the table throws the same error.
void SaveMCPAlgorithmWithType(cereal::BinaryOutputArchive& ar, const CMCPAlgorithm& algorithm);
std::unique_ptr<CMCPAlgorithm> LoadMCPAlgorithmWithType(cereal::BinaryInputArchive& ar);

}  // namespace aeolyx_engine_lib
