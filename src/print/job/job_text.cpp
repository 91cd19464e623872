/*
 * Writes job text as CR LF lines through a JobLines that appends to the caller's string, and
 * converts between UTF-8 and Windows-1252. Sanitizing decodes each UTF-8 sequence, maps it to one
 * code-page byte or drops it, and stops at the byte limit. The reverse direction expands each
 * byte, turns unassigned bytes into '?', and never goes past its limit with half a character.
 */
#include "print/job/job_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace print {

JobLines& JobLines::Line(std::string_view line) {
  out_.append(line);
  out_.append("\r\n");
  return *this;
}

JobLines& JobLines::Lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) Line(line);
  return *this;
}

// Example: "\na\n\nb\n" writes "a", an empty line and "b". A text holding only "\n" writes
// nothing, and a last piece without '\n' still becomes a line.
JobLines& JobLines::Block(std::string_view text) {
  if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) { // a block without its final line break
      Line(text);
      break;
    }
    Line(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return *this;
}

JobLines& JobLines::Raw(std::string_view bytes) {
  out_.append(bytes);
  return *this;
}

namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F; 0 where the byte is
// unassigned.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence; returns the code point or -1 for broken input
// and advances `pos` past what it consumed.
long DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  long cp = 0;
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else return -1;
  for (int i = 0; i < extra; ++i) {
    // A missing or wrong continuation byte gives -1 with pos left on that byte, so the next call
    // reads it as a lead byte of its own.
    if (pos >= text.size()) return -1;
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  // Overlong forms fail the least value each length may carry: "\xC0\xAF" decodes to 0x2F, below
  // 0x80, so it gives -1. Values past 0x10FFFF and surrogates are refused too.
  static constexpr long kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

// The Windows-1252 byte of a code point: -1 for a control character (to be
// dropped), '?' for a character the code page cannot hold.
int ToCp1252(long cp) {
  if (cp < 0) return '?';
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) return -1;
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // A hit at index i of the table gives byte 0x80 + i; its zero entries are skipped.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  }
  if (cp == 0x2028 || cp == 0x2029) return -1; // line and paragraph separators
  return '?';
}

// Writes only the one- to three-byte forms; in this file its input always comes from a single byte
// or the table, below 0x10000.
void AppendUtf8(std::string& out, long cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

} // namespace

std::string SanitizeJobText(std::string_view utf8, std::size_t maxBytes) {
  std::string out;
  std::size_t pos = 0;
  // Each pass adds at most one byte, so the result never exceeds maxBytes; a maxBytes of 0 gives
  // an empty text.
  while (pos < utf8.size() && out.size() < maxBytes) {
    const int byte = ToCp1252(DecodeUtf8(utf8, pos));
    if (byte >= 0) out.push_back(static_cast<char>(byte));
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes, std::size_t maxBytes) {
  std::string out;
  out.reserve(std::min(bytes.size() * 3, maxBytes));
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    long cp = b;
    if (b >= 0x80 && b <= 0x9F) cp = kHighControls[b - 0x80] != 0 ? kHighControls[b - 0x80] : '?';
    const std::size_t before = out.size();
    AppendUtf8(out, cp);
    // Example: with maxBytes 4 and two bytes that expand to 2 and then 3 UTF-8 bytes, the second
    // would make 5, so it is taken back and only the first character is returned.
    if (out.size() > maxBytes) { // never half a character
      out.resize(before);
      break;
    }
  }
  return out;
}

} // namespace print
