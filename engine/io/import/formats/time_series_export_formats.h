#pragma once
// Time series exported by Vortex, WindPro, WindSim (TWS) and BKR VMM.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextBKRVVM final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::BKRO_VMM> {};

class CFileTypeTextVORTEX final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::VORTEX> {};

class CFileTypeTextWindSimTWS final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WINDSIM_TWS> {};

class CFileTypeTextWindPro final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_PRO> {};

}  // namespace aeolyx_engine_lib
