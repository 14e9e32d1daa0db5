#pragma once
// The settings of gap filling ("reconstruction"): those of one run on one
// dataset (modification kind 100017), and those the window for gap filling
// across datasets edits for the whole workbook, from which the per-dataset
// ones are cut. Both keep a small record of each dataset they touch, so
// that they can still name and colour a dataset that has left the workbook.
// The work itself is the gap-filling workhorse's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDataset;
class CWorkbook;
class CWorkbookSettingsReconstruction;

// The kinds gap filling fills, in this order: speed mean and standard
// deviation, direction mean, temperature mean.
const std::vector<STypeSubtypeKey>& GetReconstructableKinds();

class CDatasetMetadata {
 public:
  CDatasetMetadata() = default;
  CDatasetMetadata(std::string datasetID, std::string nickname, std::uint32_t color)
      : m_sDatasetID(std::move(datasetID)), m_sNickname(std::move(nickname)), m_uColor(color) {}
  CDatasetMetadata(const CDatasetMetadata&) = default;
  CDatasetMetadata& operator=(const CDatasetMetadata&) = default;
  virtual ~CDatasetMetadata();

  friend bool operator==(const CDatasetMetadata& a, const CDatasetMetadata& b) {
    return a.m_sDatasetID == b.m_sDatasetID && a.m_sNickname == b.m_sNickname && a.m_uColor == b.m_uColor;
  }
  // The dataset's ID, with the nickname and colour of its current frame
  // (empty and 0 without dataset or frame).
  static CDatasetMetadata Of(const CWorkbook& workbook, const std::string& datasetID);

  std::string m_sDatasetID;
  std::string m_sNickname;
  std::uint32_t m_uColor = 0;
};

// The fields both gap-filling settings hold: the three MCP fits, the
// options, the marks, the MCP references and the records of the datasets
// touched. The per-dataset settings take all of them over from the
// workbook-level ones.
struct SReconstructionCommonSettings {
  // The reset's fits and options: the speed and temperature fits, the
  // cutoff (3.0, not set), minimum R² 0.5, flagged data replaced. The
  // direction fit is left as it is.
  void ResetFitsAndOptions();
  // The same mark for all four groups of filled steps.
  void SetAllFlagIDs(const std::string& flagID);
  // Every field but the direction fit; minimum R² within the float
  // tolerance, flag IDs in any letter case.
  bool HasSameFitsOptionsAndMarks(const SReconstructionCommonSettings& other) const;

  EMCPAlgorithm m_eSpeedAlgorithm = EMCPAlgorithm::TOTAL_LEAST_SQUARES;
  COptionalFloat m_cutoffWindSpeed;
  std::uint64_t m_nSpeedSectors = 12;
  // The workbook-level defaults until a reset, a copy or a load sets them.
  EMCPAlgorithm m_eDirectionAlgorithm = EMCPAlgorithm::CONSTANT_OFFSET;
  std::uint64_t m_nDirectionSectors = 1;
  EMCPAlgorithm m_eTemperatureAlgorithm = EMCPAlgorithm::TOTAL_LEAST_SQUARES;
  std::uint64_t m_nTemperatureSectors = 1;
  float m_fMinimumRSquared = 0.5f;
  bool m_bReplaceFlaggedData = true;
  COptionalDateRange m_dateRange;
  bool m_bFlagReconstructedData = false;
  std::string m_idFlagAcrossDatasets;
  std::string m_idFlagWithinDataset;
  std::string m_idFlagWithinDataset2;
  std::string m_idFlagMarkov;
  std::vector<TriKey> m_akMCPReferenceColumns;
  std::vector<CDatasetMetadata> m_aMetadata;
};

class CModSettingsReconstruction final : public IModSettings,
                                         public cereal::IAeolyxTextArchiveClass,
                                         public SReconstructionCommonSettings {
 public:
  CModSettingsReconstruction();
  CModSettingsReconstruction(const CModSettingsReconstruction& other);
  // Every field. Another kind: std::runtime_error "Error in
  // IModSettings::operator=".
  CModSettingsReconstruction& operator=(const CModSettingsReconstruction& other);
  ~CModSettingsReconstruction() override;

  // "reconstruction_settings".
  const char* GetElementName() const override;

  // Defaults for a fill of the dataset (absent: no dataset): its whole
  // period (not set as a restriction), its synthesized-data flag for every
  // mark, its mean speed, direction and temperature columns as pattern
  // references; run-time mode 4. The direction fit keeps its values.
  void ResetForDataset(const CDataset* dataset);
  // The dataset's part of the workbook-level settings: its columns to fill
  // and pattern references, all MCP references and metadata, every option.
  void SetFromWorkbookSettings(const std::string& datasetID, const CWorkbookSettingsReconstruction& workbookSettings);
  // The pattern references that name columns of the frame of the kind's
  // type; for a kind other than the mean, each replaced by its sibling of
  // the kind's subtype.
  std::vector<std::string> GetPatternReferenceColumns(const CDataFrame& frame, const STypeSubtypeKey& kind) const;
  // The columns to fill, found the same way.
  std::vector<std::string> GetColumnsToReconstructOfKind(const CDataFrame& frame, const STypeSubtypeKey& kind) const;
  // Without the keys and records of the settings' own dataset.
  std::vector<TriKey> GetMCPReferenceColumnsOfOtherDatasets() const;
  std::vector<CDatasetMetadata> GetMetadataOfOtherDatasets() const;

  // Binary: u16 schema 2, the common part, then every field in declared
  // order. Schemas 1 (no MCP fields) and 0 (the first form) are read too.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  // Every field; minimum R² within the float tolerance, flag IDs in any
  // letter case.
  bool IsEqualTo(const IModSettings& other) const override;
  // Settings files: the dataset, mechanism, options, marks and column
  // lists by key; not the MCP fields or the metadata.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  EReconstructionMechanism m_eMechanism = EReconstructionMechanism::PATTERN_BASED;
  // Column IDs of the settings' own dataset.
  std::vector<std::string> m_asColumnsToReconstruct;
  std::vector<std::string> m_asPatternReferenceColumns;

 private:
  template <class TArchive>
  void SaveText(TArchive& ar) const;
  template <class TArchive>
  void LoadText(TArchive& ar);
};

class CWorkbookSettingsReconstruction final : public cereal::IAeolyxTextArchiveClass,
                                               public SReconstructionCommonSettings {
 public:
  CWorkbookSettingsReconstruction();
  CWorkbookSettingsReconstruction(const CWorkbookSettingsReconstruction&) = default;
  CWorkbookSettingsReconstruction& operator=(const CWorkbookSettingsReconstruction&) = default;
  ~CWorkbookSettingsReconstruction() override;

  // "workbook_reconstruction_settings".
  const char* GetElementName() const override;

  // Fits, options and marks; minimum R² within the float tolerance, flag
  // IDs in any letter case, the key lists in order, the metadata records.
  // The direction fit is not compared.
  bool operator==(const CWorkbookSettingsReconstruction& other) const;

  void Reset();
  // Defaults for the workbook: the synthesized-data flag most datasets
  // share, the columns with steps to fill, and the default references.
  void FillFromWorkbook(const CWorkbook& workbook);
  // False, and nothing touched, for the list held already; otherwise stores
  // it, refreshes the metadata and, while no restriction is set, takes the
  // overall period of their datasets. True then.
  bool SetColumnsToReconstruct(const CWorkbook& workbook, const std::vector<TriKey>& keys);
  // One record per dataset of the involved keys, in first-seen order.
  void RefreshMetadata(const CWorkbook& workbook);
  // The columns to fill of the kind's type; for a kind other than the mean
  // each replaced by its sibling of the kind's subtype.
  std::vector<TriKey> GetColumnsToReconstructOfKind(const CWorkbook& workbook, const STypeSubtypeKey& kind) const;
  // The MCP references of the key's column's type in other datasets.
  std::vector<TriKey> GetMCPReferenceColumnsFor(const CWorkbook& workbook, const TriKey& key) const;
  // Columns to fill, then MCP and pattern references not yet listed, that
  // resolve, in the workbook's dataset order.
  std::vector<TriKey> GetInvolvedColumns(const CWorkbook& workbook) const;

  // Settings files, by key; not the direction fit, the second within-dataset
  // mark or the metadata.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  // Full keys: columns of any dataset.
  std::vector<TriKey> m_akColumnsToReconstruct;
  std::vector<TriKey> m_akPatternReferenceColumns;

 private:
  template <class TArchive>
  void SaveText(TArchive& ar) const;
  template <class TArchive>
  void LoadText(TArchive& ar);
};

}  // namespace aeolyx_engine_lib
