/*
 * Checks the message lookup in two ways: through the process-wide catalogue, which shows that the
 * program's own tables hold the expected sentences, and through a catalogue built from short
 * tables written in the test, which pins down the rules of the parser. Because an unknown key
 * comes back unchanged, a result equal to the key stands for "no message" throughout.
 */
#include "app/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/kinds/mcp_methods.h"

namespace {

const CMessageCatalogue& Catalogue() { return CMessageCatalogue::Get(); }

TEST(MessageCatalogue, ProgramTablesGiveTheSentencesOfErrorsAndWarnings) {
  // This entry comes from the constructor and not from a table; no table line could replace it,
  // since its key begins with neither counting prefix.
  EXPECT_EQ(Catalogue().GetMessage("na"), "Unknown Error");
  EXPECT_EQ(Catalogue().GetMessage("ERROR_LFO_AEOLYX_DAMAGED"), "The Aeolyte file appears to be damaged.");
  EXPECT_EQ(Catalogue().GetMessage("ERROR_IMPORT_CANCELLED"), "Import process was cancelled.");
  EXPECT_EQ(Catalogue().GetMessage("ERROR_ZPH2CSV_NOT_FOUND"), "Could not find 'ZPH2CSV.exe' to convert ZPH file.");
  EXPECT_EQ(Catalogue().GetMessage("WARNING_ZEPHIR_FILE_CONVERSOIN_ZID_INCOMPLETE"),
            "ZPH file conversion was incomplete");
  EXPECT_EQ(Catalogue().GetMessage("WARNING_DB_DATASET_PROPERTIES_DIDNT_MATCH_OVERWRITE"),
            "User asked to be warned if dataset properties didn't match - overwrote existing properties");
}

// Every reason an MCP method of the table gives has its sentence.
TEST(MessageCatalogue, EveryReasonOfTheMCPMethodTableHasASentence) {
  for (const aeolyx_engine_lib::SMCPMethod& method : aeolyx_engine_lib::kMCPMethods) {
    for (const std::string_view key : {method.m_sTooFewPairsKey, method.m_sNotFittedKey}) {
      // An empty key means the method gives no such reason, so there is no sentence to look for.
      if (!key.empty()) {
        SCOPED_TRACE(std::string(key));
        EXPECT_NE(Catalogue().GetMessage(std::string(key)), key);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with this prefix"; otherwise the result is npos.
        EXPECT_EQ(Catalogue().GetMessage(std::string(key)).rfind("No relation of " + std::string(method.m_sDisplayName) +
                                                                 " was made: ",
                                                             0),
                  0u);
      }
    }
  }
}

TEST(MessageCatalogue, UnknownKeysAreShownUnchanged) {
  // An empty key, a key in the wrong case, one with a leading space and one that is in no table:
  // nothing is trimmed or folded before the comparison.
  for (const std::string key : {"", "error_lfo_aeolyx_damaged", " ERROR_LFO_AEOLYX_DAMAGED", "ERROR_NOT_LISTED"}) {
    EXPECT_EQ(Catalogue().GetMessage(key), key);
  }
}

TEST(MessageCatalogue, ExceptionsAddTheirDetailOnlyToUnknownKeys) {
  // The key is known, so the detail "disk full" is dropped.
  EXPECT_EQ(
      Catalogue().GetMessageForException(callbacks::general_exception("ERROR_UNABLE_TO_SAVE_WORKBOOK", "disk full")),
      "Aeolyte could not save the workbook.");
  EXPECT_EQ(Catalogue().GetMessageForException(callbacks::general_exception("X", "D")), "X, Detail: D");
  EXPECT_EQ(Catalogue().GetMessageForException(callbacks::general_exception("X")), "X");
}

TEST(MessageCatalogue, OnlyErrorAndWarningLinesWithATabCount) {
  const CMessageCatalogue catalogue(
      "\n// Only lines that start with \"ERROR\" or \"WARNING\" get processed\n\n"
      "// a group\n"
      "ERROR_A\t\"First.\"\n"
      "INFO_B\t\"Not counted.\"\n"
      "ERROR_NO_TEXT\n"
      "ERROR_SPLIT\t\"one\ttwo\"\r\n"
      "ERROR_A\t\t\"Replaced.\"\n"
      "ERROR_EMPTY\t\"\"",
      "\nWARNING_C\t\"Warned.\"");
  // The later line wins, and its two tabs are skipped together, so no empty first text comes
  // before "Replaced.".
  EXPECT_EQ(catalogue.GetMessage("ERROR_A"), "Replaced.");
  EXPECT_EQ(catalogue.GetMessage("INFO_B"), "INFO_B");
  EXPECT_EQ(catalogue.GetMessage("ERROR_NO_TEXT"), "ERROR_NO_TEXT");
  // The tab inside the quotes splits the message into "one" and "two", and the lookup returns the
  // first.
  EXPECT_EQ(catalogue.GetMessage("ERROR_SPLIT"), "one");
  // The quotes are left out, so the stored text is empty and the key is shown instead. The line
  // also ends the table without a line break, yet is still parsed.
  EXPECT_EQ(catalogue.GetMessage("ERROR_EMPTY"), "ERROR_EMPTY");
  EXPECT_EQ(catalogue.GetMessage("WARNING_C"), "Warned.");
  EXPECT_EQ(catalogue.GetMessage("na"), "Unknown Error");
}

}  // namespace
