/*
 * Writes and reads a reference option as members of a node its caller has opened. The kind decides
 * which ID, if any, goes with it. Saving shares one template, while loading is separate for each
 * format, because XML gives the adjustment ID as text to be parsed and JSON gives it as a number.
 */
#include "engine/vocabulary/settings/reference_option.h"

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

#include <limits>

#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kOption = "reference_option";
constexpr const char* kDatasetID = "dataset_id";
// Accepted when loading; saving writes "dataset_id". The two names differ in case alone.
constexpr const char* kOlderDatasetID = "dataset_ID";
constexpr const char* kAdjustmentID = "long_term_adjustment_ID";

// Digits only: a sign, a blank or a value beyond 64 bits would otherwise
// turn into another adjustment's ID.
std::uint64_t ParseAdjustmentID(const std::string& text) {
  // Without this check the loop would not run and an empty element would read as adjustment 0.
  if (text.empty()) {
    throw cereal::Exception("long_term_adjustment_ID is not an unsigned decimal number");
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      throw cereal::Exception("long_term_adjustment_ID is not an unsigned decimal number");
    }
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap around silently. At
    // 1844674407370955161 a digit 5 still fits and gives the largest 64-bit value, while a digit 6
    // lowers the limit to 1844674407370955160 and is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
      throw cereal::Exception("long_term_adjustment_ID is beyond 64 bits");
    }
    value = value * 10 + digit;
  }
  return value;
}

template <class TArchive>
void SaveOption(TArchive& ar, const CReferenceOption& option) {
  ar(cereal::make_nvp(kOption, GetReferenceOptionName(option.m_eKind)));
  if (option.m_eKind == EReferenceOption::DATASET) {
    ar(cereal::make_nvp(kDatasetID, option.m_sDatasetID));
  } else if (option.m_eKind == EReferenceOption::ADJUSTMENT) {
    ar(cereal::make_nvp(kAdjustmentID, option.m_nAdjustmentID));
  }
}

void KeepNonEmpty(std::string&& text, std::string& target) {
  if (!text.empty()) {
    target = std::move(text);
  }
}

}  // namespace

std::string GetReferenceOptionName(EReferenceOption option) {
  return std::string(GetEnumName(ReferenceOptionNames, option));
}

EReferenceOption GetReferenceOptionFromName(std::string_view name) {
  return GetEnumFromName<EReferenceOption>(ReferenceOptionNames, name);
}

CReferenceOption::~CReferenceOption() = default;

void CReferenceOption::SaveMembers(cereal::XMLOutputArchive& ar) const { SaveOption(ar, *this); }

void CReferenceOption::SaveMembers(cereal::JSONOutputArchive& ar) const { SaveOption(ar, *this); }

void CReferenceOption::LoadMembers(cereal::XMLInputArchive& ar) {
  // The kind is stored before the ID is read, so an exception from the ID leaves the new kind
  // beside the old ID.
  m_eKind = GetReferenceOptionFromName(utilities::LoadXmlText(ar, kOption));
  if (m_eKind == EReferenceOption::DATASET) {
    // Precedence goes by name, not position. A "dataset_id" that is present but empty still wins,
    // and the older name is then not consulted.
    if (utilities::HasXmlChild(ar, kDatasetID)) {
      KeepNonEmpty(utilities::LoadXmlText(ar, kDatasetID), m_sDatasetID);
    } else if (utilities::HasXmlChild(ar, kOlderDatasetID)) {
      KeepNonEmpty(utilities::LoadXmlText(ar, kOlderDatasetID), m_sDatasetID);
    }
  } else if (m_eKind == EReferenceOption::ADJUSTMENT) {
    m_nAdjustmentID = ParseAdjustmentID(utilities::LoadXmlText(ar, kAdjustmentID));
  }
}

void CReferenceOption::LoadMembers(cereal::JSONInputArchive& ar) {
  std::string name;
  // The result is ignored: a missing member is left to the named read below, which fails on it.
  utilities::TrySearch(ar, kOption);
  ar(cereal::make_nvp(kOption, name));
  m_eKind = GetReferenceOptionFromName(name);
  if (m_eKind == EReferenceOption::DATASET) {
    for (const char* member : {kDatasetID, kOlderDatasetID}) {
      if (utilities::TrySearch(ar, member)) {
        std::string text;
        ar(cereal::make_nvp(member, text));
        KeepNonEmpty(std::move(text), m_sDatasetID);
        break;
      }
    }
  } else if (m_eKind == EReferenceOption::ADJUSTMENT) {
    utilities::TrySearch(ar, kAdjustmentID);
    // Read into a local first, so a failed read leaves the stored ID as it was.
    std::uint64_t id = 0;
    ar(cereal::make_nvp(kAdjustmentID, id));
    m_nAdjustmentID = id;
  }
}

}  // namespace aeolyx_engine_lib
