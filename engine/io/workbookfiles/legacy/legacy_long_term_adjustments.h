#pragma once
// The long-term adjustments of an older MCP file: each relates an on-site
// dataset to a reference through MCP algorithms, with two fitted
// algorithms, inputs of the vertical-extrapolation pathway and a result
// table; the container holds them with the two dataset families. Datasets
// are named by their index among the family's workbooks that were read.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_file_properties.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_algorithms.h"
#include "engine/io/workbookfiles/legacy/legacy_values.h"
#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_settings.h"

namespace LegacyFileOpen {

class CLegacyArchive;

struct SLegacyLTARow {
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = -1;
  std::uint8_t m_bSwitch1 = 0;
  std::uint8_t m_bSwitch2 = 0;
  std::int32_t m_nValue3 = 0;
  std::uint8_t m_bSwitch3 = 0;
  std::int32_t m_nValue4 = 0;
  std::int32_t m_nValue5 = 0;
  std::string m_sText1;
  std::string m_sText2;
  SLegacyColumnStats m_stats1;
  SLegacyColumnStats m_stats2;
};

// The inputs of the vertical-extrapolation pathway, with the settings of
// their extrapolation when they hold them.
struct SLegacyBKROTabInputs {
  void Read(CLegacyArchive& ar);
  // The form of single inputs of MCP-input schemas 3 to 6; with
  // `singleValues` one value of each list is stored.
  void ReadOlderForm(CLegacyArchive& ar, bool singleValues);

  std::int32_t m_nSchema = 0;
  std::shared_ptr<SMCPAlgorithmSettingsLinear> m_pSpeedSettings;
  std::shared_ptr<SMCPAlgorithmSettingsLinear> m_pTemperatureSettings;
  std::vector<std::uint32_t> m_anByHeight1;  // raw 4 bytes, one per target height
  std::vector<std::uint32_t> m_anByHeight2;
  std::string m_sText;  // from schema 2
  std::uint8_t m_bSwitch1 = 0;
  std::uint32_t m_fValue1 = 0;
  std::uint8_t m_bSwitch2 = 0;
  std::uint32_t m_fValue2 = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> m_aYearMonths;
  std::uint8_t m_bFlag = 0;
  // Empty when the inputs hold none; the older form always has them, with
  // one target height of 80 m when it stores none.
  std::shared_ptr<SLegacyModSettingsVerticalExtrapolation> m_pExtrapolation;

 private:
  void ReadSwitchesAndMonths(CLegacyArchive& ar);
  // The extrapolation settings' presence byte, then the settings; whether
  // they were stored.
  bool ReadExtrapolation(CLegacyArchive& ar);
};

struct SLegacyMultiMCPInputs;

// What an older adjustment takes as its reference.
enum ELegacyReferenceKind : std::int32_t {
  kLegacyReferenceNone = 0,
  kLegacyReferenceOnsite = 1,      // a dataset of the on-site family
  kLegacyReferenceLongTerm = 2,    // a dataset of the long-term family
  kLegacyReferenceAdjustment = 3,  // another adjustment, by its ID
};

struct SLegacyLongTermAdjustment {
  void Read(CLegacyArchive& ar);

  SLegacyMultiMCPInputs* m_pOwner = nullptr;
  std::int32_t m_nID = 0;
  std::int32_t m_nSchema = 0;
  std::int32_t m_nOnsiteDataset = 0;
  std::int32_t m_nReferenceKind = kLegacyReferenceNone;  // an ELegacyReferenceKind
  std::int32_t m_nReference = -1;  // a family index, or the other adjustment's ID
  std::string m_sName;
  std::uint8_t m_bSwitch1 = 0;
  std::uint8_t m_bSwitch2 = 0;
  SLegacyDateRange m_period1;
  std::int32_t m_nValue1 = 0;
  std::vector<std::shared_ptr<SMCPAlgorithm>> m_aAlgorithms;
  SMCPAlgorithmConstantOffset m_offsetAlgorithm = MakeOffsetAlgorithm();
  SMCPAlgorithmLinearLeastSquares m_linearAlgorithm = MakeLinearAlgorithm();
  std::int32_t m_nValue2 = 0;
  std::uint8_t m_bSwitch3 = 0;
  SLegacyDateRange m_period2;
  SLegacyBKROTabInputs m_pathway;
  std::int32_t m_nValue3 = 0;
  std::int32_t m_nValue4 = -1;
  std::int32_t m_nValue5 = 0;
  std::vector<SLegacyLTARow> m_aRows;

  SMCPAlgorithmSettingsConstantOffset& GetOffsetSettings();
  SMCPAlgorithmSettingsLinear& GetLinearSettings();

 private:
  static SMCPAlgorithmConstantOffset MakeOffsetAlgorithm();
  static SMCPAlgorithmLinearLeastSquares MakeLinearAlgorithm();
};

struct SLegacyMultiMCPInputs {
  // The container with its own schema: both families, then the
  // adjustments (or, below schema 9, one single input). Adjustments that
  // point at a dataset or adjustment that is not there are dropped.
  void Read(CLegacyArchive& ar, TOpenedPaths& opened);

  std::int32_t m_nSchema = 0;
  SDatasetFamily m_onsite;
  SDatasetFamily m_longTerm;
  std::vector<SLegacyLongTermAdjustment> m_adjustments;  // file order

 private:
  void ReadSingleInput(CLegacyArchive& ar, std::int32_t schema);
  bool IsOnsite(std::int32_t index) const;
  bool IsLongTerm(std::int32_t index) const;
  bool IsValid(const SLegacyLongTermAdjustment& adjustment) const;
};

}  // namespace LegacyFileOpen
