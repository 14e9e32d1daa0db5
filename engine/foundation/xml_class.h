#pragma once
// The interface of every object that is stored as one XML element of its
// own (settings files, column descriptions, flags): its element name and
// how it writes and reads the element's content.

#include "engine/foundation/archive_fwd.h"

namespace cereal {

class IAeolyxXMLclass {
 public:
  virtual const char* GetElementName() const = 0;
  virtual void save(XMLOutputArchive& ar) const = 0;
  virtual void load(XMLInputArchive& ar) = 0;
  virtual ~IAeolyxXMLclass() = default;

 protected:
  IAeolyxXMLclass() = default;
  IAeolyxXMLclass(const IAeolyxXMLclass&) = default;
  IAeolyxXMLclass& operator=(const IAeolyxXMLclass&) = default;
};

}  // namespace cereal
