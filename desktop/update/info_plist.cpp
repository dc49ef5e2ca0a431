/*
 * Finds one string in an XML property list in a single forward scan, without building a tree.
 * next_tag() yields one element tag at a time with its offsets in the text. plist_string() keeps
 * the names of the open elements on a stack, to tell the top-level dictionary from nested ones,
 * and remembers whether the last key there was the one asked for. Keys and values pass through
 * decode_entities() before they are compared or returned.
 */
#include "info_plist.h"

#include <vector>

namespace tervala::update {
namespace {

std::string decode_entities(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    auto semi = text.find(';', i);
    // Without a closing semicolon there is no entity, so the rest of the text is copied as it
    // stands.
    if (semi == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    std::string_view name = text.substr(i + 1, semi - i - 1);
    if (name == "amp")
      out.push_back('&');
    else if (name == "lt")
      out.push_back('<');
    else if (name == "gt")
      out.push_back('>');
    else if (name == "quot")
      out.push_back('"');
    else if (name == "apos")
      out.push_back('\'');
    else
      out.append(text.substr(i, semi - i + 1));
    // Resumes after the semicolon, so a decoded character is never decoded twice: "&amp;lt;"
    // becomes "&lt;" and stops there.
    i = semi;
  }
  return out;
}

struct tag {
  std::string name;
  bool closing = false;
  bool empty = false;  // <true/>
  std::size_t end = 0;
};

// The next element tag at or after `pos`, skipping declarations, comments and doctype.
std::optional<tag> next_tag(std::string_view xml, std::size_t pos, std::size_t* start) {
  while (true) {
    auto open = xml.find('<', pos);
    if (open == std::string_view::npos) return std::nullopt;
    if (xml.compare(open, 4, "<!--") == 0) {
      auto close = xml.find("-->", open + 4);
      if (close == std::string_view::npos) return std::nullopt;
      pos = close + 3;
      continue;
    }
    auto close = xml.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    if (xml[open + 1] == '?' || xml[open + 1] == '!') {
      pos = close + 1;
      continue;
    }
    tag t;
    std::string_view body = xml.substr(open + 1, close - open - 1);
    if (!body.empty() && body.front() == '/') {
      t.closing = true;
      body.remove_prefix(1);
    }
    if (!body.empty() && body.back() == '/') {
      t.empty = true;
      body.remove_suffix(1);
    }
    t.name = std::string(body.substr(0, body.find_first_of(" \t\r\n")));
    t.end = close + 1;
    *start = open;
    return t;
  }
}

}  // namespace

std::optional<std::string> plist_string(std::string_view xml, std::string_view key) {
  std::vector<std::string> stack;
  std::size_t pos = 0;
  std::size_t start = 0;
  bool want_value = false;
  while (auto t = next_tag(xml, pos, &start)) {
    pos = t->end;
    if (t->closing) {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    // Exactly two open elements, plist and then dict; a key inside a nested dict sees a deeper
    // stack and cannot match.
    bool top_level = stack.size() == 2 && stack[0] == "plist" && stack[1] == "dict";
    if (top_level && (t->name == "key" || t->name == "string") && !t->empty) {
      auto close = xml.find("</" + t->name + ">", pos);
      if (close == std::string_view::npos) return std::nullopt;
      std::string text = decode_entities(xml.substr(pos, close - pos));
      // This element was not pushed, so its closing tag must be skipped here or it would pop the
      // enclosing dict. The 3 counts the "</" and ">" around the name, which makes 6 characters
      // for a key.
      pos = close + t->name.size() + 3;
      if (t->name == "key") {
        want_value = text == key;
      } else if (want_value) {
        return text;
      }
      continue;
    }
    if (top_level && want_value) return std::nullopt;  // the key holds something else
    if (!t->empty) stack.push_back(t->name);
  }
  return std::nullopt;
}

}  // namespace tervala::update
