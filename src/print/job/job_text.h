// Text helpers of the printer job: CR LF lines, the 8-bit code page of the
// job (Windows-1252) and the cleaning of user texts that go into it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace print {

// Appends lines to a job text, each ended by CR LF.
class JobLines {
 public:
  explicit JobLines(std::string& out) : out_(out) {}
  JobLines& Line(std::string_view line);
  JobLines& Lines(std::initializer_list<std::string_view> lines);
  // A block of text written with '\n' line ends (a raw literal): every line
  // is written with CR LF. One leading '\n' (the literal's first line break)
  // is skipped; the block must end with '\n'.
  JobLines& Block(std::string_view text);
  // Text that already carries its own CR LF ends.
  JobLines& Raw(std::string_view bytes);
  JobLines& Empty() { return Line({}); }

 private:
  std::string& out_;
};

// Turns a UTF-8 text from the user interface into a single line of the job's
// 8-bit code page: control characters (below 0x20, 0x7F and the C1 range)
// are removed, characters Windows-1252 cannot hold and broken UTF-8 become
// '?', and the result is cut to at most maxBytes bytes. A file name can thus
// never end a comment line and start PostScript or PJL of its own.
std::string SanitizeJobText(std::string_view utf8, std::size_t maxBytes);

// Windows-1252 bytes back to UTF-8 (for spoolers that take UTF-8 names),
// at most maxBytes bytes of whole characters.
std::string Cp1252ToUtf8(std::string_view bytes, std::size_t maxBytes = std::string_view::npos);

// A comment line of the job may hold no more than 255 characters (its line
// end not counted), so the title is at most what follows its keyword.
inline constexpr std::size_t kMaxCommentLineChars = 255;
inline constexpr std::string_view kTitleComment = "%%Title: ";
inline constexpr std::size_t kMaxJobTitleChars = kMaxCommentLineChars - kTitleComment.size();

// The spooler keeps a document name of at most 255 bytes (UTF-8) and drops
// a longer one altogether.
inline constexpr std::size_t kMaxDocumentNameBytes = 255;

} // namespace print
