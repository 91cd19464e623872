#include "image/colour/icc_profiles.h"

#include "platform/program_folders.h"
#include "platform/regular_file.h"

#include <limits>

#include <system_error>

namespace image {

namespace {

// Several threads convert parts of one picture with the same transform; the
// transform's one-pixel cache would be shared state between them. Without
// it every pixel is computed, giving the same values.
constexpr cmsUInt32Number kSharedFlags = cmsFLAGS_NOCACHE;

void LogToSink(cmsContext context, cmsUInt32Number, const char* text) {
  auto* sink = static_cast<std::string*>(cmsGetContextUserData(context));
  if (sink && text) *sink = text; // keep the latest: it names the real cause
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

ProfileHandle OpenProfile(cmsContext context, std::string_view setting, std::string_view defaultName,
                          std::string& error) {
  const auto path = ResolveProfilePath(setting, defaultName);
  const std::string shown(setting.empty() ? defaultName : setting);
  if (!path) {
    if (error.empty()) error = "ICC profile not found: " + shown;
    return nullptr;
  }
  // Read through our own open: the file may have been replaced by a FIFO
  // since it was found, and the library's open would wait on it.
  std::string bytes;
  ProfileHandle profile;
  if (platform::ReadRegularFile(*path, bytes) && bytes.size() <= std::numeric_limits<cmsUInt32Number>::max())
    profile.reset(cmsOpenProfileFromMemTHR(context, bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
  if (!profile && error.empty()) {
    const auto* log = static_cast<std::string*>(cmsGetContextUserData(context));
    error = "ICC profile cannot be read: " + path->string();
    if (log && !log->empty()) error += " (" + *log + ")";
  }
  return profile;
}

} // namespace

std::vector<std::filesystem::path> ProfileFolders() {
  std::vector<std::filesystem::path> folders;
  for (const auto& base : {platform::ProgramFolder(), platform::UserDataFolder(),
                           platform::CommonDataFolder()}) {
    if (base.empty()) continue;
    folders.push_back(base / "profiles");
    folders.push_back(base);
  }
  return folders;
}

std::optional<std::filesystem::path> ResolveProfilePath(std::string_view setting,
                                                        std::string_view defaultName) {
  const std::filesystem::path name(std::string(setting.empty() ? defaultName : setting));
  if (name.is_absolute()) {
    if (IsFile(name)) return name;
    return std::nullopt;
  }
  for (const auto& folder : ProfileFolders()) {
    const auto candidate = folder / name;
    if (IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

ColourTransform ColourTransform::Open(const ProfileNames& names, bool printDirection,
                                      std::string& error) {
  ColourTransform result;
  error.clear();
  result.log_ = std::make_unique<std::string>();
  result.context_.reset(cmsCreateContext(nullptr, result.log_.get()));
  if (!result.context_) {
    error = "Colour management could not start";
    return result;
  }
  auto context = static_cast<cmsContext>(result.context_.get());
  cmsSetLogErrorHandlerTHR(context, LogToSink);

  ProfileHandle in = OpenProfile(context, names.input, kDefaultInputProfile, error);
  ProfileHandle out = OpenProfile(context, names.output, kDefaultOutputProfile, error);
  if (in && out) {
    if (printDirection) {
      result.transform_.reset(cmsCreateTransformTHR(context, in.get(), TYPE_RGBA_8, out.get(),
                                                    TYPE_CMYK_8, INTENT_PERCEPTUAL, kSharedFlags));
    } else {
      result.transform_.reset(cmsCreateTransformTHR(context, out.get(), TYPE_CMYKA_8, in.get(),
                                                    TYPE_BGRA_8, INTENT_PERCEPTUAL, kSharedFlags));
    }
    if (!result.transform_ && error.empty()) {
      error = result.log_->empty() ? "The ICC profiles cannot be combined" : *result.log_;
    }
  }
  if (!result.transform_ && error.empty()) error = *result.log_;
  // Profiles are closed at once; the transform keeps what it needs.
  return result;
}

} // namespace image
