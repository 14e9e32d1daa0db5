/*
 * Gives nine text formats their file type values. Each class passes its own EFileTypes value to
 * TFileTypeIdentity on top of SFileImportFormatText and adds no members, so behaviour comes from
 * those bases and the classes differ here only in that value. All are final, so a variant needs a
 * class and type value of its own.
 */
#pragma once
// Text formats recognised by marker texts, with their own sentinel values.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextASCConvertedWindTable final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ASC_CONV_WT> {};

class CFileTypeTextASCTower final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ASC_TOWER> {};

class CFileTypeTextBreeze final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::BREEZE> {};

class CFileTypeTextDEWI final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::DEWI> {};

class CFileTypeTextEDF final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::EDF> {};

class CFileTypeTextEnXco final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ENXCO> {};

class CFileTypeTextGSOD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::GSOD> {};

class CFileTypeTextVBAR final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::VBAR> {};

class CFileTypeTextQML final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::QML> {};

}  // namespace aeolyx_engine_lib
