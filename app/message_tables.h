#pragma once
// The two text tables of the message catalogue: errors, then warnings.

extern const char* const g_szErrorMessageTable;
extern const char* const g_szWarningMessageTable;
