// Replacing the whole content of a small file (settings, INI files) so that a
// failure never leaves it half written.
#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace platform {

// The file a write really changes: a symbolic link is followed to its final
// target (which need not exist yet), so the link itself stays a link.
std::filesystem::path ResolveWriteTarget(const std::filesystem::path& file);

// Writes `bytes` as the new content of `file` (links followed). Normally a
// temporary file in the target's folder is written, flushed and renamed over
// the target, so the old content stays whole until the new one is complete.
// When the folder may not be written but the file may (a shared file in a
// read-only folder), the file is overwritten in place: the new content first,
// then the old tail cut off, then flushed. A new file gets `newFileMode`; an
// existing one keeps its mode. Returns 0 or the errno value of the failure.
int RewriteFile(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode = 0644);

} // namespace platform
