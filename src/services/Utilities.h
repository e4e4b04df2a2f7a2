// Small static helpers of the framework: the save writer here, easing and canvas look-ups
// from the UI half (src/ui/UtilitiesUI.cpp).
#pragma once

#include <string>

#include "services/SaveValue.h"

namespace engine {
class Transform;
class Canvas;
class Camera;
}  // namespace engine

namespace lumo {

class Utilities {
 public:
  // JSON text of a save value: dictionaries in insertion order, lists, strings, booleans and
  // integers, with no whitespace. Quotes, backslashes and control characters inside keys
  // and strings get the standard JSON escapes and broken UTF-8 becomes U+FFFD, so any string
  // reads back; plain ids are written exactly as they are. With addQuoteEscapes the text is
  // ready to sit inside another JSON string: the writer's own quotes become \" and the
  // contents of keys and strings are escaped once more.
  static std::string ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes);
  // A dictionary written in place (through the SaveValue form it would be copied whole first).
  static std::string ConvertToJsonString(const SaveDictionary& data, bool addQuoteEscapes);
  // The same, appended to `out` (one buffer for a whole file).
  static void AppendJsonString(std::string& out, const SaveValue& data, bool addQuoteEscapes);
  static void AppendJsonString(std::string& out, const SaveDictionary& data, bool addQuoteEscapes);

  // Easing used by UI animations (definitions in src/ui/UtilitiesUI.cpp).
  static float EaseIn(float t);   // t^3
  static float EaseOut(float t);  // 1 - (1 - t)^3
  // Nearest canvas on the transform or its ancestors, or null.
  static engine::Canvas* GetCanvas(engine::Transform* transform);
  // That canvas's camera; null when there is no canvas or it draws as a screen overlay.
  static engine::Camera* GetCanvasCamera(engine::Transform* transform);
};

}  // namespace lumo
