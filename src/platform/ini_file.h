// Private-profile INI files: "[Section]" lines followed by "Key=Value" lines.
//
// Rules callers rely on:
//  - section and key names compare without regard to ASCII case; the first
//    match wins and a rewrite keeps the existing spelling of the key;
//  - a missing file, section or key reads as the empty text (Found == false);
//    an unreadable file reads as missing keys;
//  - read values are trimmed of blanks and tabs, one pair of surrounding
//    double quotes is stripped, and the result is cut at `maxChars`
//    characters (254 unless a caller names a shorter limit);
//  - writes create the file, the section and the key as needed; new sections
//    go at the end; every other line is kept byte for byte;
//  - values holding CR or LF are refused (they could add lines);
//  - a write goes to a temporary file in the same folder that then replaces
//    the old file, so a failed write never loses what was there; a file
//    that may be written in a folder that refuses the new file or its
//    rename (a read-only or a shared sticky folder) is overwritten in
//    place; a symbolic link is written through to its target;
//  - text is UTF-8; a UTF-8 or UTF-16LE byte-order mark is accepted on read.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kIniMaxValueChars = 254;

struct IniRead {
  std::string value;  // empty when not found
  bool found = false; // the key exists (its value may still be empty)
};

// Error codes of a failed write, in the numbering the user sees.
enum IniError : int {
  kIniOk = 0,
  kIniFileNotFound = 2,
  kIniPathNotFound = 3,
  kIniAccessDenied = 5,
  kIniWriteProtected = 19,
  kIniInvalidData = 13, // value or name holding a line break, or too long
};

// One value to write: several of one file are written at once by
// IniWriteValues.
struct IniEdit {
  std::string section, key, value;
};

// `pending`: values to read as if they had been written to the file first
// (what a failed write could not store), by the same rules as a write.
IniRead IniReadValue(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, int maxChars = kIniMaxValueChars,
                     std::span<const IniEdit> pending = {});

// The value as the line holds it: trimmed and cut like IniReadValue, its
// surrounding quotes kept. For files an earlier writer filled with values
// that the quote rule changes.
IniRead IniReadValueAsWritten(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, int maxChars = kIniMaxValueChars);

// What to write so that IniReadValue reads `value` back: the value itself,
// or the value in quotes of its own where the reader would take off its
// blanks or a pair of surrounding quotes.
std::string IniValueReadingBackAs(std::string_view value);

// Returns kIniOk or the error code of the failure.
int IniWriteValue(const std::filesystem::path& file, std::string_view section,
                  std::string_view key, std::string_view value);

// Several values of one file at once: all are checked first, the file is
// read and written once, and on a failure none of them is written.
int IniWriteValues(const std::filesystem::path& file, std::span<const IniEdit> values);

// Removes a key (no error when it is missing).
int IniDeleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key);

// All key=value pairs of a section in file order (values as read).
std::vector<std::pair<std::string, std::string>> IniReadSection(const std::filesystem::path& file,
                                                                std::string_view section,
                                                                std::span<const IniEdit> pending = {});

// Names of all sections in file order.
std::vector<std::string> IniSectionNames(const std::filesystem::path& file);

} // namespace platform
