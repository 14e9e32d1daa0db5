/*
 * Gives four file types their own class over the shared text format: each passes a different
 * EFileTypes value to TFileTypeIdentity and adds no member, so nothing else here tells them apart.
 */
#pragma once
// Campbell TOA5, WindPortal, WindCollector and Fulcrum3D files.

#include "engine/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextFulcrum3D final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::FULCRUM_3D> {};

class CFileTypeTextWindCollector final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_COLLECTOR> {};

class CFileTypeTextWindPortal final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_PORTAL> {};

class CFileTypeTextCampbellTOA5 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::CAMPBELL_TOA5> {};

}  // namespace aeolyx_engine_lib
