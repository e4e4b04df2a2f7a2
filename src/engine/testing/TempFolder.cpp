// TempFolder: mkdtemp on the way in, remove_all on the way out.
#include "engine/testing/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace engine::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pathgrid-test-XXXXXX").string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine::testing
