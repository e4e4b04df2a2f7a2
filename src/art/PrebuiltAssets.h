// The pictures and sounds made once at build time into a folder beside the programs: where
// that folder is, writing them there, and reading them back (anything missing or damaged is
// made by code again, so a program without the folder still has all of them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::pathgrid {

class PrebuiltAssets {
 public:
  // The folder the program reads from; empty (the default) reads nothing.
  static void SetFolder(std::string folder);
  static const std::string& folder();

  // A sound's mono samples, or nullopt when the folder has no sound of that name or its file
  // is damaged (not whole samples, beyond kMaxSoundFrames, or not finite).
  static std::optional<std::vector<float>> ReadSound(std::string_view name);
  // How many frames the sound's file holds, read from its size alone; -1 when there is none.
  static int SoundFrames(std::string_view name);
  // A picture's RGBA pixels, or nullopt when there is none of that name and size.
  static std::optional<std::vector<uint8_t>> ReadPicture(std::string_view name, int width, int height);

  // Into `folder` (made when missing); false after a line on stderr when a file cannot be
  // written.
  static bool WriteSound(const std::string& folder, std::string_view name, const std::vector<float>& samples);
  static bool WritePicture(const std::string& folder, std::string_view name, const std::vector<uint8_t>& rgba);

  static constexpr int kMaxSoundFrames = 44100 * 120;  // two minutes at the game's rate
};

}  // namespace lumo::pathgrid
