// Recursive-descent parser of the logic language: statements, the readable assignment and
// comparison forms, and conditions brought into the form the bytecode can hold.
#include <cctype>
#include <memory>
#include <string_view>

#include "compiler/logic_syntax.h"

namespace {
// Builds the statement list by recursive descent over a token vector, with a cursor and a nesting
// count as the only state. Assignments and comparisons are rewritten on the spot into calls of
// named commands and tests, so the result has no separate form for them. A condition is first read
// as a tree of Expr, then flattened by items() into groups of alternatives that must all hold. Any
// error is thrown as a SyntaxError and caught in logic_parse, so parsing ends at the first one.
struct SyntaxError {
  BuildError error;
};

// A condition as written, before it is brought into the and-of-or-groups form.
struct Expr {
  // `test` is filled only for Kind::test; not_ has exactly one kid, and and_ and or_ have two or
  // more. Parentheses leave no node of their own.
  enum class Kind { test, not_, and_, or_ } kind = Kind::test;
  TestCall test;
  std::vector<Expr> kids;
  SourcePos pos;
};

// A name counts as an operand only when one of these letters is followed by digits alone: v30
// does, while v, view and v3a do not.
constexpr std::string_view kPrefixes = "vfoismc";

// "v12" -> 'v', 12; false for a name that is no prefixed number.
bool prefixed(const std::string& name, char& prefix, long& value) {
  if (name.size() < 2 || kPrefixes.find(name[0]) == std::string_view::npos) return false;
  long v = 0;
  for (size_t k = 1; k < name.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(name[k]))) return false;
    v = std::min(v * 10 + (name[k] - '0'), 1L << 40);
  }
  prefix = name[0];
  value = v;
  return true;
}

std::string shown(const Token& t) {
  switch (t.kind) {
    case TokenKind::end: return "the end of the file";
    case TokenKind::text: return "a text";
    case TokenKind::number: return t.text;
    default: return "'" + t.text + "'";
  }
}

// ---- the and-of-or-groups form ----
constexpr const char* kExpressible =
    "a condition is tests joined by &&, each of which may be a group of tests joined by ||";

// A test with its negations; `outer` is where the outermost ! stands, reported when it
// negates a group.
TestCall literal(const Expr& e, const SourcePos& outer) {
  // Each ! flips the flag, so !!f5 is plain f5 again. A comparison may arrive already negated: in
  // !(v30 != 5) the inner test is a negated equal.n, and the flip makes it a plain one.
  if (e.kind == Expr::Kind::test) return e.test;
  if (e.kind == Expr::Kind::not_) {
    TestCall t = literal(e.kids[0], outer);
    t.negated = !t.negated;
    return t;
  }
  throw SyntaxError{error_at(outer, std::string("! can only stand before a single test (write !(a || b) as !a && !b): ") + kExpressible)};
}

// Nested || flattens, so a || (b || c) is one group of three tests. An && at any depth inside the
// group is refused, as a group holds only single tests.
void or_group(const Expr& e, CondItem& out) {
  if (e.kind == Expr::Kind::or_) {
    for (const Expr& kid : e.kids) or_group(kid, out);
  } else if (e.kind == Expr::Kind::and_) {
    throw SyntaxError{error_at(e.pos, std::string("&& inside a group joined by || cannot be expressed: ") + kExpressible)};
  } else {
    out.push_back(literal(e, e.pos));
  }
}

// Whatever is not an && starts a group of its own, even a lone test: (a || b) && !c gives the two
// groups {a, b} and {!c}.
void items(const Expr& e, CondItems& out) {
  if (e.kind == Expr::Kind::and_) {
    for (const Expr& kid : e.kids) items(kid, out);
  } else {
    out.emplace_back();
    or_group(e, out.back());
  }
}

// Deeper blocks or parentheses than any program needs: an error, not a deep recursion.
constexpr int kMaxNesting = 200;

// `toks` must end with an `end` token: peek() and next() rely on it to stop, and an empty vector
// has no last token to fall back on.
struct Parser {
  const std::vector<Token>& toks;
  size_t k = 0;
  int depth = 0;

  // Counts one level of nesting for the life of a block or a parenthesis.
  struct Nest {
    Parser& p;
    // Both statement() and unary() take a level, so each ! counts as well as each parenthesis. In
    // a chain of else if, every further if sits in the else block of the one before and goes one
    // level deeper.
    explicit Nest(Parser& parser) : p(parser) {
      if (++p.depth > kMaxNesting) p.fail("less nesting (blocks and parentheses go " + std::to_string(kMaxNesting) + " deep at most)");
    }
    ~Nest() { --p.depth; }
  };

  const Token& peek(size_t ahead = 0) const {
    // Looking ahead past the last token gives the `end` token again.
    return toks[std::min(k + ahead, toks.size() - 1)];
  }
  const Token& next() {
    const Token& t = peek();
    // `end` is never passed, so a loop that waits for a closing token still sees it and can report
    // it.
    if (t.kind != TokenKind::end) ++k;
    return t;
  }
  bool is(std::string_view punct, size_t ahead = 0) const {
    return peek(ahead).kind == TokenKind::punct && peek(ahead).text == punct;
  }
  bool is_name(std::string_view name) const {
    return peek().kind == TokenKind::name && peek().text == name;
  }
  // Throws at the current token. Being noreturn lets functions with a result, such as arg(), end
  // in a call to it.
  [[noreturn]] void fail(const std::string& expected) const {
    throw SyntaxError{error_at(peek().pos, "syntax error: expected " + expected + ", found " + shown(peek()))};
  }
  void expect(std::string_view punct, const std::string& what) {
    if (!is(punct)) fail(what);
    next();
  }

  // A variable or flag operand at the start of a readable form.
  bool operand_ahead(char prefix) const {
    // Only looks: the token stays in place for arg() to read.
    char p;
    long v;
    return peek().kind == TokenKind::name && prefixed(peek().text, p, v) && p == prefix;
  }

  Arg arg() {
    const Token& t = next();
    Arg a;
    a.pos = t.pos;
    if (t.kind == TokenKind::number) {
      a.value = t.value;
      a.text = t.text;
      return a;
    }
    if (t.kind == TokenKind::text) {
      a.prefix = '"';
      a.text = t.text;
      while (peek().kind == TokenKind::text) a.text += next().text;  // "a" "b" is "ab", for long texts
      return a;
    }
    if (t.kind == TokenKind::name && prefixed(t.text, a.prefix, a.value)) {
      a.text = t.text;
      return a;
    }
    // Accepted in the arguments of every command and test; the 'w' prefix marks the word for
    // whoever checks the operands.
    if (t.kind == TokenKind::name && (t.text == "anyword" || t.text == "rol")) {
      a.prefix = 'w';
      a.text = t.text;
      return a;
    }
    --k;
    fail("an operand (a number, v12, f5, o1, i3, s1, m4, c7 or a text)");
  }

  std::vector<Arg> args() {
    expect("(", "'(' before the arguments");
    std::vector<Arg> out;
    // The comma operator passes the ')' before the list is returned. An empty list is legal, but a
    // trailing comma is not, since arg() then meets the ')'.
    if (is(")")) return next(), out;
    for (;;) {
      out.push_back(arg());
      if (is(")")) return next(), out;
      expect(",", "',' or ')' after an argument");
    }
  }

  Statement command(const SourcePos& pos, const std::string& name, std::vector<Arg> a) {
    Statement s;
    s.pos = pos;
    s.name = name;
    s.args = std::move(a);
    return s;
  }

  // v30 = 5; v30 += v31; v30++; *v30 = 5; v30 = *v31; f5 = true; ...
  Statement assignment() {
    // The command name is put together from the operator and the kind of the value: v30 += v31
    // gives "add" and 'v', so addv(v30, v31), and v30 *= 2 gives mult.n(v30, 2).
    const SourcePos pos = peek().pos;
    const bool indirect = is("*");
    if (indirect) next();
    // A flag may start an assignment only without '*', since only variables have an indirect form.
    if (!operand_ahead('v') && !(operand_ahead('f') && !indirect)) fail("a variable after '*'");
    const Arg target = arg();
    if (target.prefix == 'f') {
      expect("=", "'=' after the flag");
      const Token& v = next();
      if (v.kind != TokenKind::name || (v.text != "true" && v.text != "false")) {
        --k;
        fail("true or false");
      }
      expect(";", "';' after the assignment");
      return command(pos, v.text == "true" ? "set" : "reset", {target});
    }
    if (!indirect && (is("++") || is("--"))) {
      const bool up = next().text == "++";
      expect(";", "';' after " + std::string(up ? "++" : "--"));
      return command(pos, up ? "increment" : "decrement", {target});
    }
    static constexpr std::string_view kOps[][2] = {
        {"=", "assign"}, {"+=", "add"}, {"-=", "sub"}, {"*=", "mult."}, {"/=", "div."}};
    // Stays empty when no operator matches. is() compares the whole token, so "=" does not match
    // "==" and at most one row applies.
    std::string base;
    for (auto& op : kOps)
      if (is(op[0])) base = op[1];
    // Through '*' only a plain = exists, so *v30 += 1 is refused here.
    if (base.empty() || (indirect && base != "assign"))
      fail(indirect ? "'=' after the variable" : "'=', '+=', '-=', '*=', '/=', '++' or '--' after the variable");
    next();
    // A '*' on the right is taken only in v30 = *v31; after += or with a '*' on the left it is
    // left for arg(), which rejects it.
    const bool from_indirect = base == "assign" && !indirect && is("*");
    if (from_indirect) next();
    const Arg value = arg();
    if (value.prefix != 0 && value.prefix != 'v') {
      k--;
      fail("a number or a variable");
    }
    if (from_indirect && value.prefix != 'v') {
      k--;
      fail("a variable after '*'");
    }
    expect(";", "';' after the assignment");
    const char kind = value.prefix == 'v' ? 'v' : 'n';
    std::string name;
    // The indirect names replace `base` altogether: *v30 = 5 gives lindirectn, *v30 = v31 gives
    // lindirectv and v30 = *v31 gives rindirect.
    if (indirect) name = kind == 'v' ? "lindirectv" : "lindirectn";
    else if (from_indirect) name = "rindirect";
    else name = base + kind;
    return command(pos, name, {target, value});
  }

  Statements body() {
    // Without braces exactly one statement is the block. A label counts as one, so in if (f5)
    // again: print(1); only the label belongs to the if.
    if (!is("{")) return Statements{statement()};
    const SourcePos open = next().pos;
    Statements out;
    while (!is("}")) {
      if (peek().kind == TokenKind::end)  // the brace left open says where the '}' is missing
        throw SyntaxError{error_at(open, "syntax error: the block opened here is not closed: expected '}' "
                                         "before the end of the file")};
      out.push_back(statement());
    }
    next();
    return out;
  }

  Statement statement() {
    const Nest nest(*this);
    const Token& t = peek();
    Statement s;
    s.pos = t.pos;
    // Must come before the name checks, because v30 and f5 are name tokens too and would otherwise
    // be read as commands.
    if (is("*") || operand_ahead('v') || operand_ahead('f')) return assignment();
    if (t.kind != TokenKind::name) fail("a statement");
    if (t.text == "if") {
      next();
      s.kind = Statement::Kind::if_;
      expect("(", "'(' after if");
      // The whole tree is read first and flattened after, so a syntax error in the condition is
      // reported before a shape the bytecode cannot hold.
      items(condition(), s.cond);
      expect(")", "')' after the condition");
      s.then_block = body();
      // The innermost if still being read looks for the else first, so in if (a) if (b) x(); else
      // y(); the else belongs to b.
      if (is_name("else")) {
        next();
        s.has_else = true;
        s.else_block = body();
      }
      return s;
    }
    // An else that follows an if's block was already taken above, so one that gets here has no if.
    if (t.text == "else") fail("a statement ('else' must follow the block of an if)");
    if (t.text == "while" || t.text == "for" || t.text == "do" || t.text == "switch")
      fail("a statement (there is no " + t.text + ": loop with a label and goto, choose with if and else)");
    next();
    if (t.text == "goto") {
      s.kind = Statement::Kind::goto_;
      if (peek().kind != TokenKind::name) fail("a label name after goto");
      s.pos = peek().pos;  // an unknown label is reported where its name stands
      s.name = next().text;
      expect(";", "';' after the goto");
      return s;
    }
    if (t.text == "return") {
      s.kind = Statement::Kind::return_;
      if (is("(") && is(")", 1)) k += 2;  // return(); names the command row, as every other command is written
      expect(";", "';' after return");
      return s;
    }
    // Tested after the keywords, so none of them can name a label. The label takes no ';', and
    // what follows it is a statement of its own.
    if (is(":")) {
      next();
      s.kind = Statement::Kind::label;
      s.name = t.text;
      return s;
    }
    // bytes(...) is read like a command call; its values are not checked here.
    s.kind = t.text == "bytes" ? Statement::Kind::bytes : Statement::Kind::command;
    s.name = t.text;
    s.args = args();
    expect(";", "';' after the command");
    return s;
  }

  // ---- conditions ----
  // `part` joined by `op`: || joins conjunctions, && joins single terms.
  Expr joined(Expr (Parser::*part)(), std::string_view op, Expr::Kind kind) {
    // A single part is returned as it is, so no node has just one kid. a || b || c becomes one
    // node with three kids, placed where the first one stands.
    Expr first = (this->*part)();
    if (!is(op)) return first;
    Expr e{kind, {}, {}, first.pos};
    e.kids.push_back(std::move(first));
    while (is(op)) {
      next();
      e.kids.push_back((this->*part)());
    }
    return e;
  }
  // || is read outside and && inside, so && binds tighter: a || b && c is a or (b and c), which
  // or_group() then refuses.
  Expr condition() { return joined(&Parser::conjunction, "||", Expr::Kind::or_); }
  Expr conjunction() { return joined(&Parser::unary, "&&", Expr::Kind::and_); }

  Expr unary() {
    const Nest nest(*this);
    const SourcePos pos = peek().pos;
    if (is("!")) {
      next();
      // The ! takes only the next term: !a && b negates a alone, while !(a || b) negates the group
      // and is refused by literal().
      return Expr{Expr::Kind::not_, {}, {unary()}, pos};
    }
    if (is("(")) {
      next();
      Expr e = condition();
      expect(")", "')' or an operator");
      return e;
    }
    return Expr{Expr::Kind::test, test(), {}, pos};
  }

  // isset(f5), said("look"), f5, v30 == 5, v30 < v31, ...
  TestCall test() {
    TestCall t;
    t.pos = peek().pos;
    if (operand_ahead('f')) {
      t.name = "isset";
      t.args = {arg()};
      return t;
    }
    if (operand_ahead('v')) return comparison();
    // Returns only when no comparison operator follows the number; the check below then gives the
    // general error.
    if (peek().kind == TokenKind::number) number_first();
    if (peek().kind != TokenKind::name) fail("a test");
    t.name = next().text;
    t.args = args();
    return t;
  }

  // `2 == v2`: a comparison must name its variable first; the error gives the turned form.
  void number_first() const {
    // The operators are mirrored, not negated, because the two sides swap: for 2 < v2 the error
    // suggests v2 > 2.
    static constexpr std::string_view kTurned[][2] = {
        {"==", "=="}, {"!=", "!="}, {"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}};
    for (auto& op : kTurned) {
      if (!is(op[0], 1)) continue;
      const Token& right = peek(2);
      std::string turned = right.kind == TokenKind::name ? right.text : "the variable";
      turned += " " + std::string(op[1]) + " " + peek().text;
      fail("a variable on the left of " + std::string(op[0]) + " (the variable comes first: " + turned + ")");
    }
  }

  TestCall comparison() {
    TestCall t;
    t.pos = peek().pos;
    const Arg left = arg();
    // Three tests cover six operators: v30 <= 5 is written as not greater.n(v30, 5), and v30 >=
    // v31 as not less.v(v30, v31).
    static constexpr std::string_view kOps[][3] = {  // operator, test, negated
        {"==", "equal", ""}, {"!=", "equal", "!"}, {"<", "less", ""},
        {">", "greater", ""}, {"<=", "greater", "!"}, {">=", "less", "!"}};
    for (auto& op : kOps) {
      if (!is(op[0])) continue;
      next();
      const Arg right = arg();
      if (right.prefix != 0 && right.prefix != 'v') {
        --k;
        fail("a number or a variable after " + std::string(op[0]));
      }
      t.name = std::string(op[1]) + (right.prefix == 'v' ? ".v" : ".n");
      t.negated = !op[2].empty();
      t.args = {left, right};
      return t;
    }
    fail("a comparison (==, !=, <, >, <=, >=) after the variable");
  }
};

}  // namespace

// On failure `out` keeps the statements read before the error, so it is to be used only when the
// result is true.
bool logic_parse(const std::vector<Token>& tokens, Statements& out, BuildErrors& errors) {
  Parser p{tokens};
  try {
    while (p.peek().kind != TokenKind::end) out.push_back(p.statement());
  } catch (const SyntaxError& e) {
    errors.push_back(e.error);
    return false;
  }
  return true;
}
