#pragma once
// Enters the reader of the files that older append records list into the
// workbook's query view; part of the io layer's registration.

namespace aeolyx_engine_lib {

void RegisterOlderAppendFilesReading();

}  // namespace aeolyx_engine_lib
