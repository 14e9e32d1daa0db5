#pragma once
// The program's XML writer for settings files: cereal's XML output archive
// whose root element carries the file version and the program that wrote
// it, and whose floating-point numbers read in scientific notation with four
// decimals (0.1 is written 1.0000e-01). This header pulls cereal in: .cpp
// files only.

#include <iosfwd>
#include <string>

#include <cereal/archives/xml.hpp>

namespace utilities {

class CSettingsXMLOutputArchive final : public cereal::XMLOutputArchive {
 public:
  // Indented, no type attributes, size="dynamic" on lists of variable
  // length; the root gets version="2" and created_by=`createdBy`.
  CSettingsXMLOutputArchive(std::ostream& stream, const std::string& createdBy);
};

}  // namespace utilities
