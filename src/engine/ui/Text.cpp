// UI labels: runs, lines and measurement.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// Each run is measured on its own and the widths are added, so a colour change splits the
// measurement too. A line without runs gives 0.
float RunsWidth(const std::vector<TextRun>& line, const Font& font, int size) {
  float w = 0.0f;
  for (const TextRun& run : line) w += font.MeasureWidth(run.text, size);
  return w;
}

// Neighbouring pieces of one colour grow into a single run. Empty pieces are refused, so no run in
// a line is empty; Lines() depends on that when it reads the last character of the last run.
void AppendToLine(std::vector<TextRun>& line, const TextRun& piece) {
  if (piece.text.empty()) return;
  if (!line.empty() && line.back().colored == piece.colored && (!piece.colored || line.back().color == piece.color)) {
    line.back().text += piece.text;
  } else {
    line.push_back(piece);
  }
}

// Drops spaces at the end of a wrapped line.
void TrimTrailingSpaces(std::vector<TextRun>& line) {
  // A run made of spaces alone is removed whole and the search goes on in the run before it.
  while (!line.empty()) {
    std::string& s = line.back().text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) break;
    line.pop_back();
  }
}

}  // namespace

const std::shared_ptr<Font>& Text::effectiveFont() const { return font ? font : Font::Default(); }

std::vector<TextRun> Text::runs() const {
  if (richText) return RichText::Parse(text);
  if (text.empty()) return {};
  return {TextRun{text, Color(), false}};
}

std::string Text::displayedText() const { return richText ? RichText::StripTags(text) : text; }

std::vector<std::vector<TextRun>> Text::Lines(float width) const {
  const Font& f = *effectiveFont();
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && width >= 0.0f;
  std::vector<std::vector<TextRun>> lines(1);
  // Words keep their trailing space so that joining them back gives the original text.
  for (const TextRun& run : runs()) {
    size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        lines.emplace_back();
        ++i;
        continue;
      }
      size_t end = run.text.find_first_of(" \n", i);
      if (end == std::string::npos)
        end = run.text.size();
      else if (run.text[end] == ' ')
        ++end;
      TextRun word{run.text.substr(i, end - i), run.color, run.colored};
      i = end;
      std::vector<TextRun>& line = lines.back();
      if (wrap && !line.empty()) {
        std::string bare = word.text;
        while (!bare.empty() && bare.back() == ' ') bare.pop_back();
        // Only a word that starts a new word can move down; a run boundary inside a word
        // (a colour change) stays on the line.
        bool startsWord = line.back().text.back() == ' ';
        // The word is measured without its trailing spaces, which may hang over the edge. With
        // width 100, a line of 60 and a bare word of 38 the sum is 98 and the word stays; at 41 it
        // moves down.
        if (startsWord && RunsWidth(line, f, fontSize) + f.MeasureWidth(bare, fontSize) > width) {
          TrimTrailingSpaces(line);
          lines.emplace_back();
        }
      }
      AppendToLine(lines.back(), word);
    }
  }
  // An empty text gives no lines, while a lone line break gives two empty ones.
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  return lines;
}

std::vector<std::vector<TextRun>> Text::Lines() const {
  RectTransform* rt = rectTransform();
  // Without a rectangle the negative width turns wrapping off.
  return Lines(rt ? rt->rect().width : -1.0f);
}

float Text::preferredWidth() const {
  const Font& f = *effectiveFont();
  float widest = 0.0f;
  // The negative width makes the result independent of the current rectangle.
  for (const auto& line : Lines(-1.0f)) widest = std::max(widest, RunsWidth(line, f, fontSize));
  return widest;
}

float Text::preferredHeight() const {
  // The height follows the wrapping, so the rectangle's width has to be settled before this is
  // asked.
  size_t count = Lines().size();
  return static_cast<float>(count) * effectiveFont()->LineHeight(fontSize) * lineSpacing;
}

}  // namespace engine
