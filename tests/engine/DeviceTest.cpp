// The device id: made once, kept in the data folder, remade (with a warning) when unreadable.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/PlatformServices.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace engine;
namespace {

bool IsHexId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(Device, IdIsMadeOnceAndKeptAcrossRuns) {
  engine::testing::TempFolder dir;
  PlatformServices::Reset(dir.path());
  std::string id = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(id)) << id;
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  PlatformServices::Reset(dir.path());  // a new run over the same data folder
  EXPECT_EQ(Device::UniqueIdentifier(), id);

  engine::testing::TempFolder other;
  PlatformServices::Reset(other.path());
  EXPECT_NE(Device::UniqueIdentifier(), id);
}

TEST(Device, UnreadableIdIsReplacedWithAWarning) {
  engine::testing::TempFolder dir;
  PlatformServices::Reset(dir.path());
  ASSERT_TRUE(FileStorage::WriteAllText(dir / "device_id", "not an id"));
  engine::testing::LogCapture log;
  std::string id = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(id));
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_EQ(FileStorage::ReadAllText(dir / "device_id"), id);
}

}  // namespace
}  // namespace lumo::test
