// Any text through the JSON node: parse, then every read the game uses, recursively.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Json.h"

namespace {

// Reads each node as every type, whatever it holds, then descends into keys and elements. A
// JsonError ends only the enclosing array's loop, or else the whole input.
void Walk(const engine::Json& node, int depth) {
  (void)node.AsInt();
  (void)node.AsLong();
  (void)node.AsBool();
  (void)node.AsFloat();
  (void)node.AsString();
  (void)node.Dump();
  // Checked after the reads: nodes at depth 65 are still read, but not their children.
  if (depth > 64) return;
  for (const std::string& key : node.Keys()) Walk(node[key], depth + 1);
  try {
    for (engine::Json element : node.AsArray()) Walk(element, depth + 1);
  } catch (const engine::JsonError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    engine::Json root = engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    Walk(root, 0);
  } catch (const engine::JsonError&) {
  }
  return 0;
}
