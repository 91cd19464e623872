// ICC profiles through Little CMS: where a profile file is found, owners for
// the library's handles, and transforms whose library errors end up in our
// own error text instead of the library's global log.
#pragma once

#include <lcms2.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace image {

inline constexpr std::string_view kDefaultInputProfile = "sRGB.icm";
inline constexpr std::string_view kDefaultOutputProfile = "OKC711P2.ICM";

// The two profile settings ([Active] "ICM Profile In" / "ICM Profile Out");
// an empty value means the default name.
struct ProfileNames {
  std::string input;
  std::string output;
};

// Folders searched for a profile given by a bare or relative name, in order:
// the profiles folder beside the program, the program folder, then the
// per-user and the all-users data folders (each with its "profiles" folder
// first). The process's current folder is never searched.
std::vector<std::filesystem::path> ProfileFolders();

// The file to open for a setting: an absolute path as chosen, a bare or
// relative name in the first folder above that has it. No value when there
// is no such file.
std::optional<std::filesystem::path> ResolveProfilePath(std::string_view setting,
                                                        std::string_view defaultName);

struct ProfileCloser {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformDeleter {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
struct ContextDeleter {
  void operator()(void* context) const { cmsDeleteContext(static_cast<cmsContext>(context)); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;
using TransformHandle = std::unique_ptr<void, TransformDeleter>;
using ContextHandle = std::unique_ptr<void, ContextDeleter>;

// A ready transform with the library context it was made in. The context
// outlives the transform (members are destroyed in reverse order).
class ColourTransform {
public:
  cmsHTRANSFORM get() const { return transform_.get(); }
  explicit operator bool() const { return transform_ != nullptr; }

  // Opens both profiles (by the lookup above), creates the transform with
  // perceptual intent and no flags, and closes the profiles again. On
  // failure the result is empty and `error` tells why.
  static ColourTransform Open(const ProfileNames& names, bool printDirection,
                              std::string& error);

private:
  std::unique_ptr<std::string> log_; // the context's error sink
  ContextHandle context_;
  TransformHandle transform_;
};

} // namespace image
