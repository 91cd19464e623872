// Replacing the whole content of a file (settings, INI files, the shape
// library) so that a failure never leaves it half written.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <sys/types.h>

namespace platform {

// The file a write really changes: a symbolic link is followed to its final
// target (which need not exist yet), so the link itself stays a link.
std::filesystem::path ResolveWriteTarget(const std::filesystem::path& file);

// Writes the new content to the open descriptor; returns 0 or an errno
// value. It may be called twice for one rewrite (see below), so it must be
// able to start again.
using ContentWriter = std::function<int(int fd)>;

// Writes the new content of `file` (links followed). Normally a temporary
// file ".NAME.qlmtmp-XXXXXX" in the target's folder is written, flushed and
// renamed over the target, so the old content stays whole until the new one
// is complete. When the folder refuses the temporary file or its rename (a
// read-only folder, or a shared sticky folder where the file belongs to
// someone else) but the file itself may be written, the file is overwritten
// in place: the new content first, then the old tail cut off, then flushed.
// In place, `write` gets the file itself: a writer that reads the old
// content as it goes must never write past what it has read. A new file
// gets `newFileMode`; an existing one keeps its mode. After a successful
// write, temporary files of this file that an interrupted earlier write left
// behind are removed: only names of that form, only plain files of this
// user. Returns 0 or the errno value of the failure.
int RewriteFile(const std::filesystem::path& file, const ContentWriter& write, mode_t newFileMode = 0644);
int RewriteFile(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode = 0644);

// Writes all of `bytes` to `fd`; 0 or the errno value of the failure.
int WriteAllBytes(int fd, std::string_view bytes);

// Tests only: the call that renames the temporary file over the target
// (rename(2) when null), so a refused rename can be shown without another
// user's files.
using RenameCall = int (*)(const char* from, const char* to);
void SetRewriteRenameForTests(RenameCall call);

} // namespace platform
