#include "platform/ini_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <unordered_map>

#include "platform/file_rewrite.h"
#include "platform/number_forms.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

enum class Encoding { Utf8, Utf8Bom, Utf16Le };

// The file as lines, each with its own line ending kept, so that a rewrite
// leaves every untouched line byte for byte as it was.
struct IniText {
  Encoding encoding = Encoding::Utf8;
  std::vector<std::string> lines; // each including its "\n" or "\r\n" (the last may have none)
  std::string newline = "\r\n";
};

IniText ParseText(const std::string& bytes) {
  IniText t;
  std::string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    t.encoding = Encoding::Utf16Le;
    text = Utf16LeToUtf8(std::string_view(bytes).substr(2));
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    t.encoding = Encoding::Utf8Bom;
    text = bytes.substr(3);
  } else {
    text = bytes;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto nl = text.find('\n', pos);
    const auto end = nl == std::string::npos ? text.size() : nl + 1;
    t.lines.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  if (text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos) t.newline = "\n";
  return t;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// "[name]" -> name; false for other lines.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return false;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

// "key=value" -> key, value; false for comments, blanks and other lines.
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const auto t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

// Index of the first line of the first matching section's body, or -1.
// `end` receives the index one past the section's last line.
int FindSection(const IniText& t, std::string_view section, int& end) {
  int start = -1;
  for (int i = 0; i < static_cast<int>(t.lines.size()); ++i) {
    std::string_view name;
    if (!SectionName(t.lines[i], name)) continue;
    if (start >= 0) {
      end = i;
      return start;
    }
    if (EqualsNoCase(name, section)) start = i + 1;
  }
  end = static_cast<int>(t.lines.size());
  return start;
}

int FindKey(const IniText& t, int from, int to, std::string_view key) {
  for (int i = from; i < to; ++i) {
    std::string_view k, v;
    if (KeyLine(t.lines[i], k, v) && EqualsNoCase(k, key)) return i;
  }
  return -1;
}

std::string CutChars(std::string_view value, int maxChars) {
  std::size_t i = 0;
  int count = 0;
  while (i < value.size() && count < maxChars) {
    const auto c = static_cast<unsigned char>(value[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  return std::string(value.substr(0, std::min(i, value.size())));
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

int ErrnoToCode(int err) {
  switch (err) {
    case ENOENT: return kIniPathNotFound;
    case ENOTDIR: return kIniPathNotFound;
    case EACCES:
    case EPERM: return kIniAccessDenied;
    case EROFS: return kIniWriteProtected;
    default: return err;
  }
}

// A file whose owner may not write it counts as read-only, also for root:
// that is what the user meant by making it read-only.
int CheckWritable(const std::filesystem::path& file, bool& exists, mode_t& mode) {
  struct stat st {};
  exists = ::stat(file.c_str(), &st) == 0;
  if (!exists) {
    if (errno != ENOENT) return ErrnoToCode(errno);
    struct stat dir {};
    const auto parent = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (::stat(parent.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) return kIniPathNotFound;
    mode = 0644;
    return kIniOk;
  }
  mode = st.st_mode & 07777;
  if (!S_ISREG(st.st_mode)) return kIniAccessDenied;
  if ((st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0) {
    return errno == EROFS ? kIniWriteProtected : kIniAccessDenied;
  }
  return kIniOk;
}

std::string Serialise(const IniText& t) {
  std::string text;
  for (const auto& l : t.lines) text += l;
  switch (t.encoding) {
    case Encoding::Utf8: return text;
    case Encoding::Utf8Bom: return "\xEF\xBB\xBF" + text;
    case Encoding::Utf16Le: return "\xFF\xFE" + Utf8ToUtf16Le(text);
  }
  return text;
}

bool LoadForWrite(const std::filesystem::path& file, bool exists, IniText& t) {
  if (!exists) return true;
  std::string bytes;
  if (!ReadRegularFile(file, bytes)) return false;
  t = ParseText(bytes);
  return true;
}

void EnsureLastLineEnds(IniText& t) {
  if (!t.lines.empty() && t.lines.back().back() != '\n') t.lines.back() += t.newline;
}

// Inserts a key line after the last non-blank line of the section body.
void InsertKey(IniText& t, int start, int end, const std::string& line) {
  int at = end;
  while (at > start && Trim(t.lines[at - 1]).empty()) --at;
  if (at == static_cast<int>(t.lines.size())) EnsureLastLineEnds(t);
  if (at > 0 && t.lines[at - 1].back() != '\n') t.lines[at - 1] += t.newline;
  t.lines.insert(t.lines.begin() + at, line);
}

bool IsValidEdit(std::string_view section, std::string_view key, const std::string_view* value) {
  return !HasLineBreak(section) && !HasLineBreak(key) && section.find(']') == std::string_view::npos &&
         key.find('=') == std::string_view::npos && !Trim(key).empty() && !(value && HasLineBreak(*value));
}

// A key line given a new value; the key keeps its spelling, the line its ending.
void SetLine(std::string& line, std::string_view value) {
  std::string_view k, v;
  KeyLine(line, k, v);
  const std::string ending = line.ends_with("\r\n") ? "\r\n" : (line.ends_with("\n") ? "\n" : "");
  line = std::string(k) + "=" + std::string(value) + ending;
}

// One key set (or removed when `value` is null) in the text.
void ApplyEdit(IniText& t, std::string_view section, std::string_view key, const std::string_view* value) {
  int end = 0;
  const int start = FindSection(t, section, end);
  const int at = start >= 0 ? FindKey(t, start, end, key) : -1;
  if (!value) {
    if (at >= 0) t.lines.erase(t.lines.begin() + at);
  } else if (at >= 0) {
    SetLine(t.lines[at], *value);
  } else if (start >= 0) {
    InsertKey(t, start, end, std::string(key) + "=" + std::string(*value) + t.newline);
  } else {
    EnsureLastLineEnds(t);
    t.lines.push_back("[" + std::string(section) + "]" + t.newline);
    t.lines.push_back(std::string(key) + "=" + std::string(*value) + t.newline);
  }
}

struct Edit {
  std::string_view section, key;
  const std::string_view* value; // null: remove the key
};

// A batch (a whole section rewritten) would search the text and insert a
// line once per value, quadratic in the keys. It is laid out in one pass
// instead: sections and keys are indexed as a lookup finds them (names
// lower-cased, first occurrence only), and the keys the batch adds are kept
// per section until the text is rebuilt, where single writes would have
// put them: after the section's last non-blank line, new sections at the end.
class BatchLayout {
public:
  explicit BatchLayout(IniText& t) : t_(t) {
    int slot = -1, bodyStart = 0;
    for (int i = 0; i < static_cast<int>(t.lines.size()); ++i) {
      std::string_view name, k, v;
      if (SectionName(t.lines[i], name)) {
        if (slot >= 0) CloseBody(slot, bodyStart, i);
        const auto [it, fresh] = sections_.emplace(AsciiLower(name), static_cast<int>(slots_.size()));
        slot = fresh ? it->second : -1; // a repeated section is never looked into
        if (fresh) slots_.emplace_back();
        bodyStart = i + 1;
      } else if (slot >= 0 && KeyLine(t.lines[i], k, v)) {
        keys_.emplace(KeyName(slot, k), KeyRef{i, -1, slot});
      }
    }
    if (slot >= 0) CloseBody(slot, bodyStart, static_cast<int>(t.lines.size()));
    fileSlots_ = static_cast<int>(slots_.size());
  }

  void Set(std::string_view section, std::string_view key, std::string_view value) {
    const auto found = sections_.find(AsciiLower(section));
    const int slot = found != sections_.end() ? found->second : AddSection(section);
    if (const auto k = keys_.find(KeyName(slot, key)); k != keys_.end()) {
      const KeyRef& ref = k->second;
      SetLine(ref.line >= 0 ? t_.lines[ref.line] : slots_[ref.slot].added[ref.added], value);
      return;
    }
    auto& added = slots_[slot].added;
    added.push_back(std::string(key) + "=" + std::string(value) + t_.newline);
    std::string_view k, v;
    if (KeyLine(added.back(), k, v)) keys_.emplace(KeyName(slot, k), KeyRef{-1, static_cast<int>(added.size()) - 1, slot});
  }

  void Finish() {
    std::vector<std::string> out;
    out.reserve(t_.lines.size() + keys_.size());
    // A line that follows the file's unterminated last line ends it first.
    const auto insert = [&](std::string& line) {
      if (!out.empty() && out.back().back() != '\n') out.back() += t_.newline;
      out.push_back(std::move(line));
    };
    int next = 0;
    for (int i = 0; i <= static_cast<int>(t_.lines.size()); ++i) {
      for (; next < fileSlots_ && slots_[next].insertAt == i; ++next)
        for (std::string& l : slots_[next].added) insert(l);
      if (i < static_cast<int>(t_.lines.size())) out.push_back(std::move(t_.lines[i]));
    }
    for (int s = fileSlots_; s < static_cast<int>(slots_.size()); ++s) {
      insert(slots_[s].header);
      for (std::string& l : slots_[s].added) insert(l);
    }
    t_.lines = std::move(out);
  }

private:
  struct Slot {
    int insertAt = -1;              // line before which added keys go
    std::string header;             // of a section the batch adds
    std::vector<std::string> added; // key lines the batch adds
  };
  struct KeyRef {
    int line = -1, added = -1, slot = -1; // a line of the file, or one added to the slot
  };

  static std::string KeyName(int slot, std::string_view key) { return std::to_string(slot) + "\n" + AsciiLower(key); }

  void CloseBody(int slot, int start, int end) {
    while (end > start && Trim(t_.lines[end - 1]).empty()) --end;
    slots_[slot].insertAt = end;
  }

  // A section no lookup finds goes at the end; it is found later under the
  // name its header reads as, unless an earlier section has that name.
  int AddSection(std::string_view section) {
    const int slot = static_cast<int>(slots_.size());
    slots_.push_back({-1, "[" + std::string(section) + "]" + t_.newline, {}});
    std::string_view name;
    if (SectionName(slots_.back().header, name)) sections_.emplace(AsciiLower(name), slot);
    return slot;
  }

  IniText& t_;
  std::vector<Slot> slots_;
  int fileSlots_ = 0;
  std::unordered_map<std::string, int> sections_;
  std::unordered_map<std::string, KeyRef> keys_;
};

// A value whose key line would read as a section header would change the
// sections that later values fall into: such a batch is applied value by
// value, as are removals.
bool NeedsOneByOne(const Edit& e) {
  std::string_view name;
  return !e.value || SectionName(std::string(e.key) + "=" + std::string(*e.value), name);
}

void ApplyEdits(IniText& t, std::span<const Edit> edits) {
  if (std::any_of(edits.begin(), edits.end(), NeedsOneByOne)) {
    for (const Edit& e : edits) ApplyEdit(t, e.section, e.key, e.value);
    return;
  }
  BatchLayout layout(t);
  for (const Edit& e : edits) layout.Set(e.section, e.key, *e.value);
  layout.Finish();
}

// All edits or none: every one is checked before the file is touched, and
// the file is written once.
int Modify(const std::filesystem::path& file, std::span<const Edit> edits) {
  for (const Edit& e : edits)
    if (!IsValidEdit(e.section, e.key, e.value)) return kIniInvalidData;
  bool exists = false;
  mode_t mode = 0644;
  if (int rc = CheckWritable(file, exists, mode); rc != kIniOk) return rc;
  IniText t;
  if (!LoadForWrite(file, exists, t)) return kIniAccessDenied;
  ApplyEdits(t, edits);
  if (const int err = RewriteFile(file, Serialise(t), mode); err != 0) return ErrnoToCode(err);
  return kIniOk;
}

// Edits pointing into `values`, whose texts `texts` holds.
std::vector<Edit> EditsOf(std::span<const IniEdit> values, std::vector<std::string_view>& texts) {
  texts.clear();
  texts.reserve(values.size());
  for (const IniEdit& v : values) texts.emplace_back(v.value);
  std::vector<Edit> edits;
  edits.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) edits.push_back({values[i].section, values[i].key, &texts[i]});
  return edits;
}

// A FIFO or device named as an INI file (a settings file the user chose)
// reads as an unreadable file instead of waiting for a writer. Pending
// values are laid into the text as a write would lay them, so a read sees
// them where the file would hold them once written; an invalid one is
// left out, as a write would refuse it.
bool LoadForRead(const std::filesystem::path& file, IniText& t, std::span<const IniEdit> pending) {
  std::string bytes;
  const bool read = ReadRegularFile(file, bytes);
  if (read) t = ParseText(bytes);
  if (pending.empty()) return read;
  std::vector<std::string_view> texts;
  std::vector<Edit> edits = EditsOf(pending, texts);
  std::erase_if(edits, [](const Edit& e) { return !IsValidEdit(e.section, e.key, e.value); });
  ApplyEdits(t, edits);
  return true;
}

// The value of the key's line, trimmed, whole and with its quotes.
IniRead LineValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::span<const IniEdit> pending) {
  IniText t;
  if (!LoadForRead(file, t, pending)) return {};
  int end = 0;
  const int start = FindSection(t, section, end);
  if (start < 0) return {};
  const int at = FindKey(t, start, end, key);
  if (at < 0) return {};
  std::string_view k, v;
  KeyLine(t.lines[at], k, v);
  return {std::string(v), true};
}

std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return std::string(v);
}

} // namespace

IniRead IniReadValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     int maxChars, std::span<const IniEdit> pending) {
  IniRead r = LineValue(file, section, key, pending);
  if (r.found) r.value = CutChars(Unquote(r.value), maxChars);
  return r;
}

IniRead IniReadValueAsWritten(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              int maxChars) {
  IniRead r = LineValue(file, section, key, {});
  if (r.found) r.value = CutChars(r.value, maxChars);
  return r;
}

std::string IniValueReadingBackAs(std::string_view value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const bool changed = !value.empty() && (blank(value.front()) || blank(value.back()) || Unquote(value) != value);
  return changed ? "\"" + std::string(value) + "\"" : std::string(value);
}

int IniWriteValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::string_view value) {
  const Edit edit{section, key, &value};
  return Modify(file, std::span(&edit, 1));
}

int IniWriteValues(const std::filesystem::path& file, std::span<const IniEdit> values) {
  std::vector<std::string_view> texts;
  return Modify(file, EditsOf(values, texts));
}

int IniDeleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key) {
  const Edit edit{section, key, nullptr};
  return Modify(file, std::span(&edit, 1));
}

std::vector<std::pair<std::string, std::string>> IniReadSection(const std::filesystem::path& file,
                                                                std::string_view section,
                                                                std::span<const IniEdit> pending) {
  std::vector<std::pair<std::string, std::string>> out;
  IniText t;
  if (!LoadForRead(file, t, pending)) return out;
  int end = 0;
  const int start = FindSection(t, section, end);
  for (int i = start; start >= 0 && i < end; ++i) {
    std::string_view k, v;
    if (KeyLine(t.lines[i], k, v)) out.emplace_back(std::string(k), CutChars(Unquote(v), kIniMaxValueChars));
  }
  return out;
}

std::vector<std::string> IniSectionNames(const std::filesystem::path& file) {
  std::vector<std::string> out;
  IniText t;
  if (!LoadForRead(file, t, {})) return out;
  for (const auto& l : t.lines) {
    std::string_view name;
    if (SectionName(l, name)) out.emplace_back(name);
  }
  return out;
}

} // namespace platform
