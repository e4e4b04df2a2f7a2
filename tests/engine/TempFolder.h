// The engine tests' temporary folder is the harness's one.
#pragma once

#include "engine/testing/TempFolder.h"

namespace engine::testsupport {
using engine::testing::TempFolder;
}  // namespace engine::testsupport
