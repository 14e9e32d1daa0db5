#pragma once
// Settings files in XML: an XML declaration, the program's root element and
// inside it one element per object, named by the object.

#include <memory>
#include <string>

#include "engine/foundation/xml_class.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

// Reads the object from its element of the file. False on failure, after
// reporting to the receiver (when it is still there) as a status text and,
// for most failures, an error; the object may then be partly filled.
bool LoadFromXMLFile(const std::string& path, cereal::IAeolyxXMLclass& object,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
