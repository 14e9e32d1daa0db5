#pragma once
// The program's identity, defined once for every part of the shell.

#include <cstdint>

inline constexpr const char* g_strProductName = "Aeolyte";
// The word from which the workbook extension and the program's own file
// names are formed.
inline constexpr const char* g_strProductShortName = "aeolyx";
inline constexpr const char* g_strProductVersion = "5.2.14";
inline constexpr const char* g_strBuildDate = "May 6, 2024";
inline constexpr std::uint32_t g_uVersionMajor = 5;
inline constexpr std::uint32_t g_uVersionMinor = 2;
inline constexpr std::uint32_t g_uVersionBuild = 14;
// The company under which the user's settings are kept.
inline constexpr const char* g_strCompanyKey = "ZK Zuderuveve";
// The help's contents page, in the folder of help pages that ships in the
// program's folder.
inline constexpr const char* g_strHelpFileName = "help/index.html";
