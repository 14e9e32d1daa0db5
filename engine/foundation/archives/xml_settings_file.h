#pragma once
// Settings files: an XML declaration, the program's root element
// "virarurar" (version="2", created_by= the program and its version) and
// inside it one element per object, named by the object; or, in JSON (a
// path ending in ".json", any letter case), one top-level object with one
// member per object.

#include <functional>
#include <memory>
#include <string>

#include "engine/foundation/archives/xml_class.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

// The product name, a blank and the version "major.minor.build".
std::string GetSettingsFileCreatorText();
// Whether the path's extension is "json" in any letter case.
bool IsJsonSettingsPath(const std::string& path);

// Writes the object into a new XML settings file (replacing the file), with
// CR LF line ends. False, after reporting "ERROR_XML_FILE_UNABLE_TO_CREATE_FILE"
// to the receiver, when the file cannot be written. An exception of the
// object's save passes to the caller and leaves the file untouched.
bool SaveToXMLFile(const std::string& path, const cereal::IAeolyxXMLclass& object,
                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// As SaveToXMLFile, for files that hold secrets: the file is replaced only
// when written whole, and it is readable and writable by its owner alone.
bool SaveToXMLFileForOwner(const std::string& path, const cereal::IAeolyxXMLclass& object,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// Reads the object from its element of the file. False on failure, after
// reporting to the receiver (when it is still there) as a status text and,
// for most failures, an error; the object may then be partly filled.
bool LoadFromXMLFile(const std::string& path, cereal::IAeolyxXMLclass& object,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// Whether the settings file (XML, or JSON by its extension) holds an object
// of that element name. Failures give false and go to the debugger output.
bool FileContainsElement(const std::string& path, const std::string& elementName);

// Files of text-archive objects, XML or JSON by the path's extension; the
// functions write and read the object's content.
using XmlSaveFunction = std::function<void(cereal::XMLOutputArchive&)>;
using JsonSaveFunction = std::function<void(cereal::JSONOutputArchive&)>;
using XmlLoadFunction = std::function<void(cereal::XMLInputArchive&)>;
using JsonLoadFunction = std::function<void(cereal::JSONInputArchive&)>;

// As SaveToXMLFile, in the form the path asks for.
bool SaveTextArchiveFile(const std::string& path, const std::string& elementName, const XmlSaveFunction& saveXml,
                         const JsonSaveFunction& saveJson, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// Reads the element (XML, a child of the root) or the top-level member
// (JSON) of that name. False on failure, reported as LoadFromXMLFile does.
bool LoadTextArchiveFile(const std::string& path, const std::string& elementName, const XmlLoadFunction& loadXml,
                         const JsonLoadFunction& loadJson, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// The same for an object with save and load members for both archives.
template <typename T>
bool SaveTextArchiveFile(const std::string& path, const T& object,
                         const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return SaveTextArchiveFile(
      path, object.GetElementName(), [&object](cereal::XMLOutputArchive& ar) { object.save(ar); },
      [&object](cereal::JSONOutputArchive& ar) { object.save(ar); }, receiver);
}
template <typename T>
bool LoadTextArchiveFile(const std::string& path, T& object,
                         const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return LoadTextArchiveFile(
      path, object.GetElementName(), [&object](cereal::XMLInputArchive& ar) { object.load(ar); },
      [&object](cereal::JSONInputArchive& ar) { object.load(ar); }, receiver);
}

}  // namespace aeolyx_engine_lib
