/*
 * Turns marked-up text into a flat list of characters, pictures and breaks, each carrying the size
 * and colour in force where it stands. parseRichText moves through the string with one stack of
 * sizes and one of colours, and puts a tag it cannot read back as text. escapeRichText wraps text
 * so that this parser takes its tags literally, and plainRichText runs the parser and keeps only
 * the visible content.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Strips one pair of matching quotes. A lone or mismatched quote stays, and so do spaces inside
// the quotes.
std::string_view unquote(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

std::optional<float> number(std::string_view s) {
  s = trim(s);
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be consumed, so "12a" fails instead of giving 12. Empty input fails too.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<int> integer(std::string_view s) {
  s = trim(s);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a sprite tag's attributes: `="name" index=N`, ` name="name"` or `=N` (an index alone).
bool parseSprite(std::string_view attrs, std::string& name, int& index) {
  // Resetting first makes 0 the default index and leaves the name empty when only an index is
  // given. After a false return the outputs may be partly filled.
  name.clear();
  index = 0;
  attrs = trim(attrs);
  if (!attrs.empty() && attrs.front() == '=') {
    attrs.remove_prefix(1);
    attrs = trim(attrs);
    if (!attrs.empty() && (attrs.front() == '"' || attrs.front() == '\'')) {
      // The search starts at 1 to skip the opening quote. For "ab" in quotes, close is 3 and the
      // name is the 2 characters between.
      auto close = attrs.find(attrs.front(), 1);
      if (close == std::string_view::npos) return false;
      name = std::string(attrs.substr(1, close - 1));
      attrs.remove_prefix(close + 1);
    } else {
      auto end = attrs.find(' ');
      auto idx = integer(attrs.substr(0, end));
      if (!idx) return false;
      index = *idx;
      attrs = end == std::string_view::npos ? std::string_view() : attrs.substr(end);
    }
  }
  // Further attributes: index=N, name="x".
  while (!(attrs = trim(attrs)).empty()) {
    // Each pass removes one key with its value, so the loop ends. Leftover text without an equals
    // sign rejects the tag.
    auto eq = attrs.find('=');
    if (eq == std::string_view::npos) return false;
    auto key = trim(attrs.substr(0, eq));
    attrs.remove_prefix(eq + 1);
    attrs = trim(attrs);
    std::string_view value;
    if (!attrs.empty() && (attrs.front() == '"' || attrs.front() == '\'')) {
      auto close = attrs.find(attrs.front(), 1);
      if (close == std::string_view::npos) return false;
      value = attrs.substr(1, close - 1);
      attrs.remove_prefix(close + 1);
    } else {
      auto end = attrs.find(' ');
      value = attrs.substr(0, end);
      attrs = end == std::string_view::npos ? std::string_view() : attrs.substr(end);
    }
    if (key == "index") {
      auto idx = integer(value);
      if (!idx || *idx < 0) return false;
      index = *idx;
    } else if (key == "name") {
      name = std::string(value);
    } else if (key != "tint" && key != "color") {
      // The keys tint and color are let through and their values dropped; an unknown key rejects
      // the whole tag.
      return false;
    }
  }
  return true;
}

}  // namespace

bool parseColor(std::string_view text, Color& out) {
  text = unquote(text);
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int v[8];
    for (std::size_t i = 0; i < n; ++i)
      if ((v[i] = hexDigit(text[i])) < 0) return false;
    auto ch = [&](std::size_t i) {
      // The short forms double each digit: 8 becomes 8 * 17 = 136, the same as 88 in the long
      // form.
      return n <= 4 ? static_cast<float>(v[i] * 17) / 255.0f : static_cast<float>(v[i * 2] * 16 + v[i * 2 + 1]) / 255.0f;
    };
    out = {ch(0), ch(1), ch(2), (n == 4 || n == 8) ? ch(3) : 1.0f};
    return true;
  }
  static const std::pair<const char*, Color> names[] = {
      {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},       {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},      {"orange", {1, 0.647f, 0, 1}},
      {"purple", {0.627f, 0.125f, 0.941f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (auto& [n, c] : names) {
    // The match is exact and case-sensitive, so "Red" is not found. When nothing matches, out
    // keeps its old value.
    if (text == n) {
      out = c;
      return true;
    }
  }
  return false;
}

std::vector<RichItem> parseRichText(std::string_view text, float size, const Color& color, bool rich) {
  std::vector<RichItem> out;
  // The bottom entry of each stack is the caller's value and is never popped, so back() stays
  // valid after surplus closing tags.
  std::vector<float> sizes{size};
  std::vector<Color> colors{color};
  int source = 0;
  auto addChar = [&](char32_t cp) {
    RichItem it;
    if (cp == U'\n') {
      it.kind = RichItem::Kind::Break;
    } else {
      it.kind = RichItem::Kind::Char;
      it.cp = cp;
    }
    it.size = sizes.back();
    it.color = colors.back();
    // Breaks and pictures take a number just as characters do, while tags and dropped carriage
    // returns take none. The number therefore equals the item's position in the list.
    it.source = source++;
    out.push_back(std::move(it));
  };
  auto addText = [&](std::string_view s) {
    // Dropping the carriage return makes a Windows line ending count as one break.
    for (char32_t cp : decodeUtf8(s))
      if (cp != U'\r') addChar(cp);
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (!rich || text[i] != '<') {
      std::size_t next = rich ? text.find('<', i) : std::string_view::npos;
      if (next == std::string_view::npos) next = text.size();
      addText(text.substr(i, next - i));
      i = next;
      continue;
    }
    std::size_t close = text.find('>', i);
    std::size_t reopen = text.find('<', i + 1);
    // A '<' with no '>' after it, or with another '<' coming first, cannot open a tag. Only that
    // one character goes out as text, so a real tag further on is still recognised.
    if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
      addText(text.substr(i, 1));
      ++i;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool handled = true;
    if (tag == "noparse") {
      // Everything up to the closing tag stands for itself.
      constexpr std::string_view kEnd = "</noparse>";
      std::size_t end = text.find(kEnd, close + 1);
      // Without a closing tag the literal run reaches to the end of the text.
      if (end == std::string_view::npos) end = text.size();
      addText(text.substr(close + 1, end - close - 1));
      i = end == text.size() ? end : end + kEnd.size();
      continue;
    }
    if (tag == "/size") {
      if (sizes.size() > 1) sizes.pop_back();
    } else if (tag == "/color") {
      if (colors.size() > 1) colors.pop_back();
    } else if (tag == "br") {
      addChar(U'\n');
    } else if (tag.starts_with("size=")) {
      // Quotes come off before the unit is examined, because the percent sign or px may stand
      // inside them.
      std::string_view v = trim(unquote(tag.substr(5)));
      bool percent = !v.empty() && v.back() == '%';
      if (percent) v.remove_suffix(1);
      if (v.ends_with("px")) v.remove_suffix(2);
      auto n = number(v);
      if (n && *n >= 0) {
        // A percentage builds on the size in force: 150% within 32 gives 48, and 50% within that
        // gives 24.
        sizes.push_back(percent ? sizes.back() * *n / 100.0f : *n);
      } else {
        handled = false;
      }
    } else if (tag.starts_with("color=")) {
      Color c;
      if (parseColor(tag.substr(6), c)) {
        colors.push_back(c);
      } else {
        handled = false;
      }
    } else if (tag.starts_with("sprite")) {
      RichItem it;
      it.kind = RichItem::Kind::Sprite;
      // A tag that gives only an index names no picture set, so it too is shown as text.
      if (parseSprite(tag.substr(6), it.sprite, it.spriteIndex) && !it.sprite.empty()) {
        it.size = sizes.back();
        it.color = colors.back();
        it.source = source++;
        out.push_back(std::move(it));
      } else {
        handled = false;
      }
    } else {
      handled = false;
    }
    // Nothing has been pushed for a rejected tag, so it appears with its brackets in the size and
    // colour that held before it.
    if (!handled) addText(text.substr(i, close - i + 1));
    i = close + 1;
  }
  return out;
}

std::string escapeRichText(std::string_view plain) {
  // A closing tag inside the text is split across two quoted runs so that it stays text.
  constexpr std::string_view kEnd = "</noparse>";
  std::string out = "<noparse>";
  std::size_t i = 0;
  while (i < plain.size()) {
    std::size_t at = plain.find(kEnd, i);
    if (at == std::string_view::npos) {
      out.append(plain.substr(i));
      break;
    }
    // Ending this run after '<' and starting the next at '/' means that neither run holds a
    // complete closing tag. The search then resumes one character past the '<', so it moves
    // forward each time.
    out.append(plain.substr(i, at - i + 1));  // up to and including '<'
    out.append("</noparse><noparse>");
    i = at + 1;
  }
  out.append(kEnd);
  return out;
}

std::string plainRichText(std::string_view text) {
  std::string out;
  // Any size and colour would do here, since neither reaches the output.
  for (const RichItem& it : parseRichText(text, 32, Color{1, 1, 1, 1}, true)) {
    if (it.kind == RichItem::Kind::Break) {
      out.push_back('\n');
    } else if (it.kind == RichItem::Kind::Sprite) {
      out.append("[" + it.sprite + "]");
    } else {
      appendUtf8(out, it.cp);
    }
  }
  return out;
}

}  // namespace engine::ui
