#pragma once
// The interfaces of objects that settings files hold as one element (XML)
// or member (JSON) of their own: IAeolyxXMLclass for objects that write and
// read XML with their own code (column descriptions, flags, column keys);
// IAeolyxTextArchiveClass for objects whose content the archive templates
// write in XML and JSON alike, which only name their element.

#include "engine/foundation/archives/archive_fwd.h"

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

class IAeolyxTextArchiveClass {
 public:
  // The element's name when the object is saved alone.
  virtual const char* GetElementName() const = 0;
  virtual ~IAeolyxTextArchiveClass() = default;

 protected:
  IAeolyxTextArchiveClass() = default;
  IAeolyxTextArchiveClass(const IAeolyxTextArchiveClass&) = default;
  IAeolyxTextArchiveClass& operator=(const IAeolyxTextArchiveClass&) = default;
};

}  // namespace cereal
