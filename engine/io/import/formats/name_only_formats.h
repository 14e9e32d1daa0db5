/*
 * Declares a set of text file types, each a final class with an empty body that ties the shared
 * text format base to its own EFileTypes value, so that whatever they do is inherited through
 * TFileTypeIdentity.
 */
#pragma once
// C99 files, and formats recognised by their name only.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextC99 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::C99> {};

class CFileTypeTextEPW final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::EPW> {};

class CFileTypeTextMGM_D final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::MGM_D> {};

class CFileTypeTextMGM_R final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::MGM_R> {};

class CFileTypeTextNSD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NSD> {};

// The enumerator is TM2 here and TM3 in the next class, spelled differently from the class names.
class CFileTypeTextTMY2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TM2> {};

class CFileTypeTextTMY3 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TM3> {};

class CFileTypeTextSCADA final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::SCADA> {};

}  // namespace aeolyx_engine_lib
