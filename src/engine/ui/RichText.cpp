// Rich-text colour tags into runs.
#include "engine/ui/RichText.h"

#include <string>

namespace engine {

namespace {

// Turns label text into coloured runs in three steps: Tokenize cuts it into literals and tags,
// Match pairs the tags, and Parse replays the tokens with a stack of colours. Tokens are views
// into the caller's text, which must stay alive until the runs have copied their pieces. StripTags
// joins the same runs, so it drops exactly the tags that Parse honours.
constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Token {
  enum Kind { Literal, Open, Close } kind;
  std::string_view text;  // the source characters (a tag's own text when it falls back to literal)
  Color color;
  bool matched = false;
};

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t literalStart = 0, i = 0;
  auto flushLiteral = [&](size_t end) {
    if (end > literalStart) tokens.push_back({Token::Literal, s.substr(literalStart, end - literalStart), {}});
  };
  while (i < s.size()) {
    if (s[i] == '<') {
      // substr stops at the end of the text, so a cut-off tag just compares unequal.
      if (s.substr(i, kClose.size()) == kClose) {
        flushLiteral(i);
        tokens.push_back({Token::Close, s.substr(i, kClose.size()), {}});
        i += kClose.size();
        literalStart = i;
        continue;
      }
      if (s.substr(i, kOpenPrefix.size()) == kOpenPrefix) {
        size_t end = s.find('>', i + kOpenPrefix.size());
        // A tag without '>' or with a bad colour falls through to the single-character step and
        // stays in the current literal. Scanning resumes just after its '<', so in
        // "<color=<color=#FF0000>" the second tag is still found.
        if (end != std::string_view::npos) {
          auto color = RichText::ParseHexColor(s.substr(i + kOpenPrefix.size(), end - i - kOpenPrefix.size()));
          if (color) {
            flushLiteral(i);
            tokens.push_back({Token::Open, s.substr(i, end + 1 - i), *color});
            i = end + 1;
            literalStart = i;
            continue;
          }
        }
      }
    }
    ++i;
  }
  flushLiteral(s.size());
  return tokens;
}

// Pairs opening and closing tags; what stays unpaired turns back into literal text.
void Match(std::vector<Token>& tokens) {
  // Holds indices of openings still waiting. A closing tag takes the latest one, so with two
  // openings and one closing the inner pair matches and the outer opening becomes text.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == Token::Close && !open.empty()) {
      tokens[open.back()].matched = true;
      tokens[i].matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view hex) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Seven characters give three rounds and nine give four, so without alpha digits the fourth
  // channel stays 1. "#FF8000" yields 1, 128/255, 0 and 1.
  for (size_t c = 0; c * 2 + 1 < hex.size(); ++c) {
    int hi = HexDigit(hex[1 + c * 2]), lo = HexDigit(hex[2 + c * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
  std::vector<Token> tokens = Tokenize(text);
  Match(tokens);
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    bool colored = !stack.empty();
    Color color = colored ? stack.back() : Color();
    // The flag is compared as well as the colour, so untagged text never merges with text tagged
    // in the default colour.
    if (!runs.empty() && runs.back().colored == colored && (!colored || runs.back().color == color)) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), color, colored});
    }
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Literal || !t.matched) {
      append(t.text);
    } else if (t.kind == Token::Open) {
      stack.push_back(t.color);
    } else {
      // A matched closing tag has its opening earlier in the list, so the stack holds at least
      // that colour here.
      stack.pop_back();
    }
  }
  return runs;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const TextRun& run : Parse(text)) out += run.text;
  return out;
}

}  // namespace engine
