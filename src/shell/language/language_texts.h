// The numbered user-interface texts and the language files that replace them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

constexpr int kLastBuiltInText = 312;

// The program-wide table; Text(n) is "" for a number the table lacks.
std::vector<std::string>& LanguageTexts();
const std::string& Text(int number);

// Creates the table anew with the numbers 0..last, all empty.
void CreateLanguageTexts(int last = kLastBuiltInText);

// A name the loader looks up in the program folder: not empty, no folder
// part, no "..". The extension is not checked.
bool IsLanguageFileName(std::string_view name);

// Fills the table from a language file in the program folder, or from the
// built-in texts when the file is missing or out of date (with a message),
// or silently when the name is empty or reaches out of the program folder.
void LoadLanguageFile(std::string_view fileName);
// 0 when line 1 of the file contains "V3", else 1.
int CheckLanguageFileVersion(std::string_view fileName);
void LoadDefaultTexts();

// Standard Base64, four characters at a time; characters outside the
// alphabet (and "=") count as 0; trailing zero bytes are removed.
std::string DecodeBase64Text(std::string_view text);

// Decodes one language-file entry into its number and text (UTF-8).
struct LanguageEntry {
  int number = 0;
  std::string text;
};
LanguageEntry DecodeLanguageEntry(std::string_view base64);

// "\n" becomes CR LF, except in placeholders beginning "\num".
std::string EscapeLanguageText(std::string_view text);

} // namespace shell
