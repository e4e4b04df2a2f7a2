// The pictures and sounds made at build time: raw little-endian samples and RGBA pixels, one
// file per name.
#include "art/PrebuiltAssets.h"

#include <sys/stat.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"

namespace lumo::pathgrid {

namespace {

// Maps a sound or picture name to a file below one folder and moves raw samples or pixels between
// that file and memory. The files have no header, so their size is the only description of what
// they hold: the readers check it before they allocate, then again on the bytes that arrive.
// Reading uses the folder kept by SetFolder, while writing takes its own folder as an argument.
// Every path is built only after the name has passed SafeName.
static_assert(std::endian::native == std::endian::little, "the files hold little-endian floats as they lie in memory");
static_assert(sizeof(float) == 4);

// A static inside the function is made on the first call, so the folder can be set even while
// other globals are still being constructed.
std::string& Folder() {
  static std::string folder;
  return folder;
}

// Names are the game's own (sound and picture tables); anything that could leave the folder is
// refused all the same.
bool SafeName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  // Slashes and dots fail here, so a name can't add a folder level. The cast matters because
  // isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

std::string SoundPath(const std::string& folder, std::string_view name) {
  return folder + "/sounds/" + std::string(name) + ".f32";
}
std::string PicturePath(const std::string& folder, std::string_view name) {
  return folder + "/art/" + std::string(name) + ".rgba";
}

// The size of a regular file, or -1.
long long RegularFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

// Exactly `bytes` from a regular file of that size; a file changed since it was measured fails.
bool ReadExactly(const std::string& path, char* out, size_t bytes) {
  std::string fault;
  const std::optional<std::string> data = engine::FileStorage::ReadAllText(path, bytes, &fault);
  // The size was measured by an earlier call, so it is compared again before the copy fills
  // exactly that many bytes of the caller's buffer.
  if (!data || data->size() != bytes) return false;
  std::memcpy(out, data->data(), bytes);
  return true;
}

bool WriteFile(const std::string& folder, const std::string& path, const char* data, size_t bytes) {
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, opening the file below fails
  // and reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Flushing here brings out errors of buffered data while they can still be returned; the
  // destructor would swallow them.
  if (!out || !out.write(data, static_cast<std::streamsize>(bytes)) || !out.flush()) {
    std::fprintf(stderr, "pathgrid: cannot write %s (under %s)\n", path.c_str(), folder.c_str());
    return false;
  }
  return true;
}

}  // namespace

void PrebuiltAssets::SetFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& PrebuiltAssets::folder() { return Folder(); }

int PrebuiltAssets::SoundFrames(std::string_view name) {
  if (Folder().empty() || !SafeName(name)) return -1;
  const long long size = RegularFileSize(SoundPath(Folder(), name));
  // The limit is tested before the cast, so the count fits an int. An empty file passes as 0
  // frames, which differs from the -1 for no usable file.
  if (size < 0 || size % 4 != 0 || size / 4 > kMaxSoundFrames) return -1;
  return static_cast<int>(size / 4);
}

std::optional<std::vector<float>> PrebuiltAssets::ReadSound(std::string_view name) {
  const int frames = SoundFrames(name);
  if (frames < 0) return std::nullopt;
  std::vector<float> samples(static_cast<size_t>(frames));
  const std::string path = SoundPath(Folder(), name);
  if (!ReadExactly(path, reinterpret_cast<char*>(samples.data()), samples.size() * 4)) return std::nullopt;
  // NaN compares false with everything, so the range test alone would let it through; isfinite
  // catches it.
  for (float s : samples)
    if (!std::isfinite(s) || std::fabs(s) > 1.0f) {
      engine::Log::Warning("[PrebuiltAssets] " + path + " holds samples out of range; the sound is made again");
      return std::nullopt;
    }
  return samples;
}

std::optional<std::vector<uint8_t>> PrebuiltAssets::ReadPicture(std::string_view name, int width, int height) {
  if (Folder().empty() || !SafeName(name) || width <= 0 || height <= 0) return std::nullopt;
  const std::string path = PicturePath(Folder(), name);
  // Widening before multiplying keeps the product out of int range trouble; a 256 x 256 picture
  // must be exactly 262144 bytes.
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (RegularFileSize(path) != static_cast<long long>(bytes)) return std::nullopt;
  std::vector<uint8_t> rgba(bytes);
  if (!ReadExactly(path, reinterpret_cast<char*>(rgba.data()), bytes)) return std::nullopt;
  return rgba;
}

bool PrebuiltAssets::WriteSound(const std::string& folder, std::string_view name, const std::vector<float>& samples) {
  if (!SafeName(name)) return false;
  return WriteFile(folder, SoundPath(folder, name), reinterpret_cast<const char*>(samples.data()), samples.size() * 4);
}

bool PrebuiltAssets::WritePicture(const std::string& folder, std::string_view name, const std::vector<uint8_t>& rgba) {
  if (!SafeName(name)) return false;
  return WriteFile(folder, PicturePath(folder, name), reinterpret_cast<const char*>(rgba.data()), rgba.size());
}

}  // namespace lumo::pathgrid
