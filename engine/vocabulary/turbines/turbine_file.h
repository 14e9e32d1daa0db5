#pragma once
// Turbine files (".wtp") as the turbine library reads and writes them.
// Files come from outside: a model is read into a scratch copy and kept only
// when the whole file loaded, and a file's name, made from the model's
// description, never leads out of the library folder.

#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CTurbineProperties;

// The model read from the file; false, with the model unchanged, when the
// file does not load (missing or damaged, a required element missing, a
// list or the file larger than a turbine file may be); failures go to the
// receiver.
bool LoadTurbineFile(const std::string& path, CTurbineProperties& model,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// The path of the model's file in the folder: the folder, a separator and
// GetFileName().
std::string GetTurbineFilePath(const std::string& folder, const CTurbineProperties& model);

}  // namespace aeolyx_engine_lib
