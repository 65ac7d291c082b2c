// Directive handling over the token stream: includes read and lexed in place, defines
// substituted as they are met, fixed message numbers collected.
#include "compiler/logic_preprocess.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Turns the source and its includes into one token stream without directives. file() lexes a text
// and walks its tokens: ordinary ones pass through substitute() into the output, while a directive
// takes the rest of its line and goes to its handler. An include calls file() again on the same
// Preprocessor, so defines and message numbers are shared by all the files, and a define holds
// only from its own line on. A bad directive does not stop the walk, so one run can report
// several.
constexpr int kMaxIncludeDepth = 16;  // deeper than any real program: an include loop

struct Preprocessor {
  Preprocessed& out;
  BuildErrors& errors;
  std::map<std::string, std::vector<Token>> defines;
  SourcePos end;  // the end of the main file

  bool fail(const SourcePos& pos, const std::string& message) {
    errors.push_back(error_at(pos, message));
    return false;
  }

  // The tokens after the directive at `k` up to the end of its line.
  static std::vector<Token> rest_of_line(const std::vector<Token>& toks, size_t& k) {
    // A directive ends with its line and has no continuation. `k` is left on the first token of a
    // later line, or on `end`.
    const SourcePos& at = toks[k].pos;
    std::vector<Token> line;
    for (++k; toks[k].kind != TokenKind::end && toks[k].pos.line == at.line; ++k)
      line.push_back(toks[k]);
    return line;
  }

  // The replacement is not looked up again; chains work because define() has already expanded the
  // value.
  void substitute(const Token& t, std::vector<Token>& into) const {
    auto it = t.kind == TokenKind::name ? defines.find(t.text) : defines.end();
    if (it == defines.end()) {
      into.push_back(t);
      return;
    }
    for (Token r : it->second) {  // a use reports errors at the use
      r.pos = t.pos;
      into.push_back(r);
    }
  }

  bool define(const Token& d, const std::vector<Token>& line) {
    // The name is taken as written, without substitution, so that a second #define of it is
    // noticed below.
    if (line.empty() || line[0].kind != TokenKind::name)
      return fail(d.pos, "#define: expected a name and its value");
    if (line.size() < 2) return fail(line[0].pos, "#define " + line[0].text + ": expected a value after the name");
    if (defines.count(line[0].text)) return fail(line[0].pos, line[0].text + " is defined twice");
    std::vector<Token> value;
    // Only earlier defines count: after #define A 5, #define B A stores 5, but in the opposite
    // order B stays the name A. This also keeps a define that names itself from looping.
    for (size_t k = 1; k < line.size(); ++k) substitute(line[k], value);
    defines[line[0].text] = value;
    return true;
  }

  // Substitutes before checking the form, so with #define N 4 the line #message N "a" "b" gives
  // message 4 the text "ab".
  bool message(const Token& d, const std::vector<Token>& raw) {
    std::vector<Token> line;
    for (const Token& t : raw) {
      std::vector<Token> one;
      substitute(t, one);
      for (Token& u : one)  // texts side by side are one text
        if (u.kind == TokenKind::text && !line.empty() && line.back().kind == TokenKind::text) line.back().text += u.text;
        else line.push_back(std::move(u));
    }
    if (line.size() != 2 || line[0].kind != TokenKind::number || line[1].kind != TokenKind::text)
      return fail(d.pos, "#message: expected a message number and a text in quotes");
    if (line[0].value < 1 || line[0].value > 255)
      return fail(line[0].pos, "message number " + line[0].text + " is out of range: expected 1 to 255");
    const int n = int(line[0].value);
    if (out.messages.count(n)) return fail(line[0].pos, "message " + line[0].text + " is defined twice");
    out.messages[n] = FixedMessage{line[1].text, line[0].pos};
    return true;
  }

  bool message_count(const Token& d, const std::vector<Token>& raw) {
    std::vector<Token> line;
    for (const Token& t : raw) substitute(t, line);
    if (line.size() != 1 || line[0].kind != TokenKind::number)
      return fail(d.pos, "#messages: expected the number of message slots");
    // No lower check is needed, since a number token is never negative; 0 is a legal count.
    if (line[0].value > 255)
      return fail(line[0].pos, "message count " + line[0].text + " is out of range: expected 0 to 255");
    // A count of 0 or more means that an earlier #messages has set it.
    if (out.message_count >= 0) return fail(d.pos, "#messages is given twice");
    out.message_count = int(line[0].value);
    out.message_count_pos = line[0].pos;
    return true;
  }

  // The file name must be a quoted text on the line itself, as defines are not applied here.
  bool include(const Token& d, const std::vector<Token>& line, const std::string& dir, int depth) {
    if (line.size() != 1 || line[0].kind != TokenKind::text)
      return fail(d.pos, "#include: expected a file name in quotes");
    // The main file has depth 0, so this is what ends a chain of files that include each other.
    if (depth >= kMaxIncludeDepth)
      return fail(d.pos, "#include \"" + line[0].text + "\" is nested too deeply: do the files include each other?");
    // An absolute name replaces `dir` altogether, by the rules of the path operator.
    const std::filesystem::path path = std::filesystem::path(dir) / line[0].text;
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(line[0].pos, "cannot read the included file \"" + path.string() + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    // Passes on the included file's own directory, so its includes are resolved from there.
    return file(path.string(), text.str(), path.parent_path().string(), depth + 1);
  }

  bool file(const std::string& name, const std::string& text, const std::string& dir, int depth) {
    std::vector<Token> toks;
    if (!logic_lex(name, text, toks, errors)) return false;
    // Only the main file sets it, so an error at the end of the stream points there and not into
    // an include.
    if (depth == 0) end = toks.back().pos;
    bool ok = true;
    for (size_t k = 0; toks[k].kind != TokenKind::end;) {
      const Token d = toks[k];
      if (d.kind != TokenKind::directive) {
        substitute(d, out.tokens);
        ++k;
        continue;
      }
      const std::vector<Token> line = rest_of_line(toks, k);
      // The handler stands left of && so that it runs even after an earlier directive failed.
      if (d.text == "define") ok = define(d, line) && ok;
      else if (d.text == "message") ok = message(d, line) && ok;
      else if (d.text == "messages") ok = message_count(d, line) && ok;
      else if (d.text == "include") ok = include(d, line, dir, depth) && ok;
      else ok = fail(d.pos, "unknown directive #" + d.text + ": expected #define, #include, #message or #messages");
    }
    return ok;
  }
};
}  // namespace

bool logic_preprocess(const std::string& name, const std::string& text, const std::string& dir,
                      Preprocessed& out, BuildErrors& errors) {
  Preprocessor pp{out, errors, {}, {name, 0, 0}};
  const bool ok = pp.file(name, text, dir, 0);
  out.tokens.push_back(Token{TokenKind::end, "", 0, pp.end});
  return ok;
}
