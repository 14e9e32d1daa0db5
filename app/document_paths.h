#pragma once
// The file names the document chooses: the name a converted older
// workbook is saved under, and the name the save dialog proposes.

#include <string>

// The document template's texts, in the order of its string: the window
// title, the document's name, the name of a new document, the file
// dialogs' filter name and extension, and the file type's ID and name.
enum class EDocString { WindowTitle, DocName, FileNewName, FilterName, FilterExt, RegFileTypeID, RegFileTypeName };
std::string GetDocString(EDocString index);

// "aeolyx": the template's filter extension without its dot.
std::string GetWorkbookExtension();
// The save dialog's filter: the workbook files, then all files.
std::string GetSaveFileFilter();

// For a path whose extension is exactly "aeolyx" (letter case counts): the
// same folder and title with "_v5.aeolyx", so that saving a converted
// older workbook leaves the older file as it was. Empty otherwise.
std::string GetConvertedWorkbookPath(const std::string& path);

// Where a save goes. `bPrompt` asks the save dialog with `sPath` proposed;
// otherwise `sPath` is written without asking.
struct SSavePathChoice {
  bool m_bPrompt = false;
  std::string m_sPath;
};

// The save of a document with the current path and title to the new path
// (empty for a save-as): a new path with the workbook extension (any
// letter case) is written as it is; a document without a path proposes its
// title cut at the first ':', '/' or '\' with ".aeolyx"; otherwise the
// current path is proposed, as it is when replacing a workbook file, else
// with its extension replaced by the workbook's (data.txt: data.aeolyx).
SSavePathChoice ChooseSavePath(const std::string& newPath, const std::string& currentPath, const std::string& title,
                               bool replace);
