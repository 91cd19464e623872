#include "shell/language/language_texts.h"

#include <filesystem>
#include <system_error>

#include "platform/number_forms.h"
#include "platform/program_folders.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"
#include "platform/user_messages.h"
#include "resources/default_texts.h"

namespace shell {

namespace {

// A language file may name more texts than the built-in set, but a hostile
// count must not make the program allocate without bound.
constexpr int kMostTexts = 20000;

// Searching again after the inserted text keeps a replacement that contains from, such as "\n" in
// "\r\n", from being matched again.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
    s.replace(pos, from.size(), to);
}

// Bounded by both last and the table size, so a last beyond the table escapes only the texts that
// exist.
void EscapeRange(int last) {
  auto& texts = LanguageTexts();
  for (int i = 0; i <= last && i < static_cast<int>(texts.size()); ++i) texts[i] = EscapeLanguageText(texts[i]);
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // Characters outside the alphabet, "=" included, decode as 0 bits.
  return 0;
}

bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  // Drops the CR of a CR LF line ending so that markers and entries compare alike.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void StoreEntry(const LanguageEntry& e, int last) {
  // Numbers outside 0..last are dropped, which includes the clamped -1 and kMostTexts + 1 from
  // DecodeLanguageEntry.
  if (e.number >= 0 && e.number <= last) LanguageTexts()[e.number] = e.text;
}

// Entries from line 3 on; returns nothing, the table is filled in place. A
// line 3 that holds only the count carries no first entry, and the entries
// of the following lines are read all the same.
void ReadEntries(std::istream& in, const std::string& line3, int last) {
  if (const auto n = line3.find('N'); n != std::string::npos)
    StoreEntry(DecodeLanguageEntry(std::string_view(line3).substr(n + 1)), last);
  std::string line;
  for (int read = 1; ReadLine(in, line); ++read) {
    if (line.find(">>>") != std::string::npos) return;
    const auto entry = DecodeLanguageEntry(line);
    StoreEntry(entry, last);
    if (read == last + 1 || entry.number >= last) return;
  }
}

} // namespace

std::vector<std::string>& LanguageTexts() {
  // Built on first use with the numbers 0..kLastBuiltInText; a reference Text() returns into it
  // does not outlast CreateLanguageTexts or a resize.
  static std::vector<std::string> texts(kLastBuiltInText + 1);
  return texts;
}

const std::string& Text(int number) {
  static const std::string empty;
  const auto& texts = LanguageTexts();
  // Out-of-range numbers get a static empty string, so the returned reference stays valid.
  return number >= 0 && number < static_cast<int>(texts.size()) ? texts[number] : empty;
}

void CreateLanguageTexts(int last) { LanguageTexts().assign(static_cast<std::size_t>(last) + 1, std::string()); }

std::string EscapeLanguageText(std::string_view text) {
  std::string s(text);
  // "\num" is parked as "\zzz" so the "\n" pass cannot split it: "a\nb" gives "a", CR LF, "b"
  // while "\num1" stays.
  ReplaceAll(s, "\\num", "\\zzz");
  ReplaceAll(s, "\\n", "\r\n");
  ReplaceAll(s, "\\zzz", "\\num");
  return s;
}

std::string DecodeBase64Text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int v[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < 4 && i + k < text.size(); ++k) v[k] = Base64Value(text[i + k]);
    // "QQ==" gives v = {16, 16, 0, 0}: the bytes 65, 0, 0, and removing trailing zeros leaves "A".
    out.push_back(static_cast<char>((v[0] << 2) | (v[1] >> 4)));
    out.push_back(static_cast<char>(((v[1] & 15) << 4) | (v[2] >> 2)));
    out.push_back(static_cast<char>(((v[2] & 3) << 6) | v[3]));
  }
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

LanguageEntry DecodeLanguageEntry(std::string_view base64) {
  std::string bytes = DecodeBase64Text(base64);
  // UTF-16 needs byte pairs, so an odd count gets a zero byte added.
  if (bytes.size() % 2) bytes.push_back('\0');
  std::string text = platform::Utf16LeToUtf8(bytes);
  const auto first = text.find_first_not_of('*');
  text = first == std::string::npos ? std::string() : text.substr(first);
  while (!text.empty() && text.back() == '*') text.pop_back();
  LanguageEntry e;
  const auto n = text.find('N');
  // Without an 'N' the number stays 0, so StoreEntry writes the text to entry 0, which the loader
  // later replaces with the program name.
  if (n == std::string::npos) {
    e.text = text;
    return e;
  }
  // The text before the first 'N' is rounded half to even and clamped to -1..kMostTexts + 1;
  // "12Nhello" gives number 12, text "hello".
  e.number = static_cast<int>(std::max(-1.0, std::min<double>(kMostTexts + 1,
                                platform::RoundHalfEven(platform::LeadingNumber(text.substr(0, n))))));
  e.text = text.substr(n + 1);
  return e;
}

void LoadDefaultTexts() {
  auto& texts = LanguageTexts();
  // Grows the table when needed but never shrinks it, so entries above kLastBuiltInText from a
  // larger file stay.
  if (static_cast<int>(texts.size()) <= kLastBuiltInText) texts.resize(kLastBuiltInText + 1);
  for (const auto& t : resources::DefaultTexts()) texts[t.number] = std::string(t.text);
  for (int n : resources::DefaultEmptyTextNumbers()) texts[n].clear();
  EscapeRange(kLastBuiltInText);
}

bool IsLanguageFileName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find_first_of("/\\:") != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

void LoadLanguageFile(std::string_view fileName) {
  // The name comes from an INI file anyone may edit: it may only name a
  // file in the program folder.
  if (!IsLanguageFileName(fileName)) {
    LoadDefaultTexts();
    LanguageTexts()[0] = "Quillmere Pro";
    return;
  }
  const auto path = platform::ProgramFolder() / platform::ProgramFileName(fileName);
  platform::RegularFileStream in(path);
  // Stays 0 in the default branches, where LoadDefaultTexts has already escaped its own range and
  // only entry 0 is escaped again below.
  int last = 0;
  std::string line1, line2, line3;
  if (!in) {
    platform::ShowUserMessage(path.string() + " Missing\r\nLoading defaults - Please set language once open",
                              "Quillmere", platform::MessageKind::Error);
    LoadDefaultTexts();
  } else if (ReadLine(in, line1), ReadLine(in, line2),
             line1.find("Brindlecast Language file V1") != std::string::npos ||
                 line1.find("Brindlecast Language file V2") != std::string::npos) {
    platform::ShowUserMessage("The Language file is out of date, please reinstall\r\nLoading Defaults", "Brindlecast",
                              platform::MessageKind::Warning);
    LoadDefaultTexts();
  } else if (line1.find("Brindlecast Language file V3") != std::string::npos) {
    ReadLine(in, line3);
    const double named = platform::RoundHalfEven(platform::LeadingNumber(line3));
    // A count above 312 is capped at kMostTexts, anything lower gives 312: "400" gives 400, "100"
    // gives 312, "50000" gives 20000.
    last = named > kLastBuiltInText ? static_cast<int>(std::min<double>(named, kMostTexts)) : kLastBuiltInText;
    CreateLanguageTexts(last);
    ReadEntries(in, line3, last);
  } else {
    // Not a language file at all: show the built-in texts rather than blanks.
    LoadDefaultTexts();
  }
  EscapeRange(last);
  // Set last, so no file can replace the name shown as text 0.
  LanguageTexts()[0] = "Quillmere Pro";
}

int CheckLanguageFileVersion(std::string_view fileName) {
  platform::RegularFileStream in(platform::ProgramFolder() / platform::ProgramFileName(fileName));
  std::string line1;
  if (!in || !ReadLine(in, line1)) return 1;
  return line1.find("V3") != std::string::npos ? 0 : 1;
}

} // namespace shell
