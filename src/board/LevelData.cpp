// One level of a pack, read lazily from its level file.
#include "board/LevelData.h"

#include "board/LevelCheck.h"

#include "engine/core/Json.h"
#include "engine/platform/TextAsset.h"

namespace lumo::pathgrid {

namespace {

// Turns the text of a level file into an id, a grid and lines, each stage running on first request
// and marked done by a flag. The text is fetched first, its first line gives the id, and the rest
// is parsed as JSON. Refusal then runs the parse and LevelCheck together and keeps the verdict.
// Errors found here leave through Fail as a LevelParseError; the getters let it pass to the
// caller, whereas Refusal stores its message as the answer.
constexpr const char* kWhitespace = " \t\r\n\v\f";

std::string Trim(std::string_view text) {
  const size_t begin = text.find_first_not_of(kWhitespace);
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(kWhitespace);
  // The end index is that of the last kept character, hence the + 1: " a1\r" has begin 1 and end
  // 2, giving two characters, "a1". This also drops the carriage return of a Windows line ending.
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

LevelData::LevelData(std::shared_ptr<const engine::TextAsset> levelFile, std::string packId, int32_t levelIndex)
    : levelFile(std::move(levelFile)), packId(std::move(packId)), levelIndex(levelIndex) {
  // The plain name would mean the constructor's parameter, which has already been moved from and
  // is empty.
  if (this->levelFile) levelFileName = this->levelFile->name;
}

std::string LevelData::DisplayName() const {
  // Reads the id field directly instead of calling Id(), which could fail and come back here while
  // an error is being worded.
  std::string name = id ? "\"" + *id + "\" " : std::string();
  if (!levelFileName.empty()) return name + "(file \"" + levelFileName + "\")";
  return name + "(#" + std::to_string(levelIndex) + " of pack \"" + packId + "\")";
}

void LevelData::Fail(const std::string& reason) const {
  throw LevelParseError("[LevelData] Level " + DisplayName() + ": " + reason);
}

const std::string& LevelData::LevelFileText() {
  // The asset is read once; afterwards only the string remains.
  if ((!levelFileText || levelFileText->empty()) && levelFile) {
    levelFileText = levelFile->Text();
    levelFile.reset();
  }
  // Only a level that had no asset ends here. A file with empty text passes and is treated as
  // having no contents.
  if (!levelFileText) Fail("the level has no file");
  return *levelFileText;
}

const std::optional<std::string>& LevelData::Id() {
  ParseLevelId();
  return id;
}

void LevelData::ParseLevelId() {
  if (isIdParsed) return;
  const std::string& text = LevelFileText();
  const size_t lineFeed = text.find('\n');
  // Without a line feed, or with one as the very first character, there is no id line and id stays
  // unset.
  if (lineFeed != std::string::npos && lineFeed >= 1) id = Trim(std::string_view(text).substr(0, lineFeed));
  // Set last, so a throw while fetching the text leaves the stage open for another try.
  isIdParsed = true;
}

int32_t LevelData::GridRows() {
  ParseLevelFile();
  return gridRows;
}

int32_t LevelData::GridCols() {
  ParseLevelFile();
  return gridCols;
}

const LevelData::CellKinds& LevelData::GridCells() {
  // A lasting empty table, so that a reference can be returned even when the file held no JSON
  // part.
  static const CellKinds kNone;
  ParseLevelFile();
  return gridCells ? *gridCells : kNone;
}

const LevelData::LinePositionList& LevelData::LinePositions() {
  static const LinePositionList kNone;
  ParseLevelFile();
  return linePositions ? *linePositions : kNone;
}

const std::vector<int32_t>& LevelData::LineCoordinateCounts() {
  ParseLevelFile();
  return lineCoordinateCounts;
}

bool LevelData::IsPlayable() { return !Refusal().has_value(); }

const std::optional<std::string>& LevelData::Refusal() {
  if (isChecked) return refusal;
  try {
    ParseLevelFile();
    // The parse has succeeded by now, so the two getters return stored data at once.
    refusal = LevelCheck::FindFault(gridRows, gridCols, GridCells(), LinePositions(), lineCoordinateCounts);
  } catch (const LevelParseError& e) {
    refusal = e.what();
  }
  // A parse error stays the answer: the file does not change while the game runs.
  isChecked = true;
  return refusal;
}

void LevelData::ParseLevelFile() {
  if (isFileParsed) return;
  ParseLevelId();  // so that an error can name the level
  const std::string& text = LevelFileText();
  const size_t lineFeed = text.find('\n');
  // A file with a single line has no JSON part. It still counts as parsed, with 0 rows and 0
  // columns, and Refusal then reports it through the size check.
  if (lineFeed != std::string::npos) {
    engine::Json root;
    try {
      root = engine::Json::Parse(Trim(std::string_view(text).substr(lineFeed + 1)));
    } catch (const std::exception& e) {
      Fail(std::string("the JSON reader rejects it: ") + e.what());
    }
    // Blank contents hold no members (an empty board); anything but an object is no level.
    if (root.Exists() && !root.IsObject()) Fail("its contents are not a JSON object");
    // Parse into locals first so that a failure leaves nothing half-set.
    const int32_t rows = root["rows"].AsInt();
    const int32_t cols = root["cols"].AsInt();
    CellKinds cells = ParseGridCells(root["cells"]);
    std::vector<int32_t> counts;
    // The counts go into a local as well, and are moved into the member only after both lists have
    // been read.
    LinePositionList lines = ParseLinePositions(root["line_coords"], counts);
    gridRows = rows;
    gridCols = cols;
    gridCells = std::move(cells);
    linePositions = std::move(lines);
    lineCoordinateCounts = std::move(counts);
  }
  // Not reached when anything above throws, so the next access parses again.
  isFileParsed = true;
}

LevelData::CellKinds LevelData::ParseGridCells(const engine::Json& cellsJson) const {
  // Absent (or null) reads as an empty list; anything else must be a list.
  if (!cellsJson.IsNull() && !cellsJson.IsArray()) Fail("\"cells\" is not an array");
  CellKinds cells;
  const int rowCount = cellsJson.Count();
  cells.reserve(static_cast<size_t>(rowCount));
  for (int r = 0; r < rowCount; ++r) {
    const engine::Json rowJson = cellsJson[r];
    if (!rowJson.IsArray()) Fail("row " + std::to_string(r) + " of \"cells\" is not an array");
    // Rows are stored at the length they have in the file; LevelCheck compares them with the
    // column count.
    std::vector<int32_t>& row = cells.emplace_back();
    const int count = rowJson.Count();
    row.reserve(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) row.push_back(rowJson[c].AsInt());
  }
  return cells;
}

LevelData::LinePositionList LevelData::ParseLinePositions(const engine::Json& allLineCoordsJson,
                                                          std::vector<int32_t>& counts) const {
  if (!allLineCoordsJson.IsNull() && !allLineCoordsJson.IsArray()) Fail("\"line_coords\" is not an array");
  LinePositionList lines;
  const int lineCount = allLineCoordsJson.Count();
  lines.reserve(static_cast<size_t>(lineCount));
  for (int i = 0; i < lineCount; ++i) {
    const engine::Json coords = allLineCoordsJson[i];
    if (!coords.IsArray()) Fail("line " + std::to_string(i) + " of \"line_coords\" is not an array");
    Positions& line = lines.emplace_back();
    const int count = coords.Count();
    // Added once per line in step with lines, so that counts[i] belongs to lines[i].
    counts.push_back(count);
    line.reserve(static_cast<size_t>(count + 1) / 2);
    // An odd count leaves the last row without a column, which reads as 0.
    for (int j = 0; j < count; j += 2) {
      // For example, [0,1,0,2,3] becomes (0,1), (0,2) and (3,0) with a recorded count of 5, from
      // which LevelCheck can tell the made-up column.
      line.emplace_back(coords[j].AsInt(), j + 1 < count ? coords[j + 1].AsInt() : 0);
    }
  }
  return lines;
}

}  // namespace lumo::pathgrid
