// Reads a form description, line by line, into its objects and their
// properties. The first line it cannot read ends the reading with an
// Exception naming the source and the line, since a form built from half
// a description would show a window unlike the one its author wrote.
#include "ui/toolkit/description.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "numeric/portable.h"
#include "ui/toolkit/exception.h"

namespace toolkit {
namespace {

bool IsName(const String& word) {
  if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_'))
    return false;
  // The cast matters: isalnum is undefined for a negative char, which a UTF-8 byte can be.
  for (char c : word)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
  return true;
}

String Trim(const String& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == String::npos) return {};
  // A non-blank exists here, so the backward search cannot fail.
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Removes a comment, leaving any '#' inside a quoted string.
String StripComment(const String& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // There is no escape for a quote. After an unclosed one the rest of the line counts as quoted,
    // so a '#' there stays.
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// The words of a line, apart at blanks.
std::vector<String> Words(const String& line) {
  std::vector<String> words;
  const char* const blanks = " \t\n\v\f\r";
  for (auto first = line.find_first_not_of(blanks); first != String::npos;) {
    const auto end = line.find_first_of(blanks, first);
    // For the last word end is npos; the length is then too large and substr cuts it at the line's
    // end.
    words.push_back(line.substr(first, end - first));
    first = end == String::npos ? end : line.find_first_not_of(blanks, end);
  }
  return words;
}

class Parser {
 public:
  Parser(const String& source) : source_(source) {}

  // Never returns, so callers go on below a call knowing that their check held.
  [[noreturn]] void Fail(int line, const String& what) const {
    throw Exception(source_ + ", line " + std::to_string(line) + ": " + what);
  }

  PropertyValue Value(const String& text, int line) const {
    // The length check keeps a lone quote from being both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
      const String inner = text.substr(1, text.size() - 2);
      if (inner.find('"') != String::npos) Fail(line, "a string holds no '\"'");
      return {PropertyValue::kString, inner, 0, line};
    }
    // Names are tried before numbers, so a bare word such as nan is a name; 1.5 starts with a
    // digit and goes on to the number parser.
    if (IsName(text)) return {PropertyValue::kName, text, 0, line};
    double number = 0;
    if (!gyrodial::ParseDouble(text, number))
      Fail(line, "'" + text + "' is neither a number, a \"string\" nor a name");
    return {PropertyValue::kNumber, text, number, line};
  }

 private:
  String source_;
};

}  // namespace

FormDescription ParseFormDescription(const String& text, const String& source) {
  const Parser parser(source);
  FormDescription result;
  // The object that properties now go to: null until the form line, then the form, then the newest
  // component.
  ObjectDescription* current = nullptr;
  int line = 0;
  // Line by line: a last line needs no end of line.
  for (size_t start = 0; start < text.size();) {
    // Without a further newline end is the text's size, and start then passes it and ends the
    // loop. For "a\nb", start goes 0, 2, 4.
    const auto end = std::min(text.find('\n', start), text.size());
    const String raw = text.substr(start, end - start);
    start = end + 1;
    ++line;
    const String content = Trim(StripComment(raw));
    if (content.empty()) continue;
    std::vector<String> words = Words(content);
    // Padded with empty words so that indexes 1 to 3 exist; it comes before the references below
    // are taken, since resizing may move the words.
    words.resize(std::max<size_t>(words.size(), 4));
    const String& first = words[0];
    // Tested before any '=' is looked for, so a line "form = x" is taken as a form line and fails.
    if (first == "form" || first == "component") {
      const String &a = words[1], &b = words[2], &extra = words[3];
      if (first == "form") {
        if (current) parser.Fail(line, "the form must come first, once");
        if (a.empty() || !b.empty() || !IsName(a)) parser.Fail(line, "expected: form CLASS");
        result.form.className = a;
        current = &result.form;
      } else {
        if (!current) parser.Fail(line, "a component before the form");
        if (!IsName(a) || !IsName(b) || !extra.empty())
          parser.Fail(line, "expected: component NAME CLASS");
        for (const auto& c : result.components)
          if (c.name == a) parser.Fail(line, "a second component named " + a);
        result.components.push_back({a, b, {}});
        // Set again after each push_back, which may move the components and leave an older pointer
        // dangling.
        current = &result.components.back();
      }
      continue;
    }
    // The first '=' splits the line, so a quoted value may hold more of them: Caption = "a=b"
    // gives the name Caption and the string a=b.
    const auto equals = content.find('=');
    if (equals == String::npos) parser.Fail(line, "expected: NAME = VALUE");
    const String name = Trim(content.substr(0, equals));
    const String value = Trim(content.substr(equals + 1));
    if (!current) parser.Fail(line, "a property before the form");
    if (!IsName(name) || value.empty()) parser.Fail(line, "expected: NAME = VALUE");
    // Names must be unique within one object only; another component may use the same ones.
    for (const auto& p : current->properties)
      if (p.name == name) parser.Fail(line, "a second value for " + name);
    current->properties.push_back({name, parser.Value(value, line)});
  }
  // Reached with text that is empty or holds only blanks and comments; line is then the number of
  // lines read, 0 for empty text.
  if (!current) parser.Fail(line, "no form");
  return result;
}

}  // namespace toolkit
