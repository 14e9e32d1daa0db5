#pragma once
// What a long-term adjustment takes as its reference: nothing, a dataset,
// or another long-term adjustment. A plain value, copied freely; its text
// form is written by the adjustment settings that hold it, as members of
// their own element or object.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/settings/long_term_enums.h"

namespace aeolyx_engine_lib {

// "NONE", "DATASET", "ADJUSTMENT"; an option outside the table gives "NONE".
std::string GetReferenceOptionName(EReferenceOption option);
// The option of exactly that name; any other text gives NONE.
EReferenceOption GetReferenceOptionFromName(std::string_view name);

class CReferenceOption {
 public:
  CReferenceOption() = default;
  CReferenceOption(EReferenceOption kind, std::string datasetID, std::uint64_t adjustmentID)
      : m_eKind(kind), m_sDatasetID(std::move(datasetID)), m_nAdjustmentID(adjustmentID) {}
  CReferenceOption(const CReferenceOption&) = default;
  CReferenceOption& operator=(const CReferenceOption&) = default;
  virtual ~CReferenceOption();

  // Kind, dataset ID (exactly) and adjustment ID; not the version.
  bool operator==(const CReferenceOption& other) const {
    return m_eKind == other.m_eKind && m_sDatasetID == other.m_sDatasetID && m_nAdjustmentID == other.m_nAdjustmentID;
  }

  // "reference_option" by name; "dataset_id" for a dataset,
  // "long_term_adjustment_ID" (decimal in XML, an unsigned integer in JSON)
  // for an adjustment.
  void SaveMembers(cereal::XMLOutputArchive& ar) const;
  void SaveMembers(cereal::JSONOutputArchive& ar) const;
  // "reference_option" must be there; an unknown name reads as NONE. A
  // dataset takes "dataset_id", else the older "dataset_ID", when not
  // empty; an adjustment needs "long_term_adjustment_ID", which in XML must
  // be unsigned decimal digits within 64 bits (anything else raises the
  // archive's exception). Fields that are not read keep their values.
  void LoadMembers(cereal::XMLInputArchive& ar);
  void LoadMembers(cereal::JSONInputArchive& ar);

  std::uint16_t m_nVersion = 0;
  EReferenceOption m_eKind = EReferenceOption::NONE;
  std::string m_sDatasetID;
  std::uint64_t m_nAdjustmentID = 0;
};

}  // namespace aeolyx_engine_lib
