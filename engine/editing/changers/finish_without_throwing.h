#pragma once
// The finishing work of a changer runs in its destructor: a failure there
// is traced, never thrown, so that the user's workbook is not lost with the
// process.

#include <exception>
#include <string>

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {

template <typename TWork>
void FinishWithoutThrowing(const char* changer, TWork work) noexcept {
  try {
    work();
  } catch (const std::exception& exception) {
    utilities::OutputDebugText(std::string(changer) + " could not finish: " + exception.what() + "\n");
  } catch (...) {
    utilities::OutputDebugText(std::string(changer) + " could not finish\n");
  }
}

}  // namespace aeolyx_engine_lib
