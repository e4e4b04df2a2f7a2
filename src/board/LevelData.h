// One level of a pack, read lazily from its level file (an id line, then a JSON object).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/CellPos.h"

namespace engine {
struct TextAsset;
class Json;
}  // namespace engine

namespace lumo::pathgrid {

// A level file the board cannot read: names the level and the reason.
class LevelParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelData {
 public:
  using Positions = std::vector<CellPos>;
  using LinePositionList = std::vector<Positions>;
  using CellKinds = std::vector<std::vector<int32_t>>;

  // Stores the asset and where the level belongs; reads nothing yet.
  LevelData(std::shared_ptr<const engine::TextAsset> levelFile, std::string packId, int32_t levelIndex);

  // The first line of the file, trimmed; none when the file has no usable first line.
  // Throws LevelParseError when the level has no text at all.
  const std::optional<std::string>& Id();
  const std::string& PackId() const { return packId; }
  int32_t LevelIndex() const { return levelIndex; }

  // The parsed contents (parsed on first use of any of them; empty when the file holds
  // none). Throw LevelParseError for a file the JSON reader rejects or whose "cells" or
  // "line_coords" are not arrays of arrays; the next access tries again.
  int32_t GridRows();
  int32_t GridCols();
  const CellKinds& GridCells();
  const LinePositionList& LinePositions();
  // How many numbers each line of "line_coords" held (an odd count is a fault of the file).
  const std::vector<int32_t>& LineCoordinateCounts();

  // Whether the board may play the level: it parses and passes the level check. Cheap after
  // the first call (the answer is kept), so that menus can show a refused level as unavailable.
  bool IsPlayable();
  // Why the level is refused (the parse error or the check's fault), none when it is playable.
  const std::optional<std::string>& Refusal();

  // What names the level in error lines: its id when known, and its file (or place in its pack).
  std::string DisplayName() const;

 private:
  const std::string& LevelFileText();
  void ParseLevelId();
  void ParseLevelFile();
  CellKinds ParseGridCells(const engine::Json& cellsJson) const;
  LinePositionList ParseLinePositions(const engine::Json& allLineCoordsJson, std::vector<int32_t>& counts) const;
  [[noreturn]] void Fail(const std::string& reason) const;

  std::shared_ptr<const engine::TextAsset> levelFile;
  std::optional<std::string> levelFileText;
  bool isIdParsed = false;
  bool isFileParsed = false;
  std::optional<std::string> id;
  int32_t gridRows = 0;
  int32_t gridCols = 0;
  std::optional<CellKinds> gridCells;
  std::optional<LinePositionList> linePositions;
  std::vector<int32_t> lineCoordinateCounts;
  bool isChecked = false;
  std::optional<std::string> refusal;
  std::string packId;
  int32_t levelIndex = 0;
  // Kept after the asset is dropped so that errors can name the file.
  std::string levelFileName;
};

}  // namespace lumo::pathgrid
