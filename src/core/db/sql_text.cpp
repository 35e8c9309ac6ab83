/*
 * Splits SQL text into tokens and reads shapes from the statement. For INSERT, REPLACE and UPDATE
 * it finds the table and the column values that are written as a lone parameter or quoted literal.
 * For a plain SELECT it finds the table and the select items. It also lists the named parameters.
 * The Lexer keeps source offsets on each token, so a caller can find a literal, the end of the
 * select list or the end of the FROM table in the original text. Each parser walks the token
 * vector by index and tracks parenthesis depth to skip nested parts. On any form it does not
 * recognise, it returns with the shape filled only as far as it got.
 */
#include "core/db/sql_text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace core::db {
namespace {

// End means the text is used up. Tokenize stops at it and never stores it.
enum class TokenKind { Word, QuotedName, Literal, Parameter, Punct, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::u16string value;  // words and names unquoted; punctuation as written
  // `begin` and `end` are offsets into the source text, and `end` points just past the token,
  // closing quote included.
  std::size_t begin = 0;
  std::size_t end = 0;
};

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Any character at or above 0x80 counts as a word character, so unquoted non-ASCII names are read
// as one word.
bool IsWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'$' || c >= 0x80;
}

// A tokenizer for the parts of SQLite's grammar that matter here. Unclosed
// literals or comments run to the end of the text (SQLite will refuse them
// when the statement is prepared).
class Lexer {
 public:
  explicit Lexer(std::u16string_view sql) : sql_(sql) {}

  // A parameter needs ':', '@' or '$' followed by a word character, so ':name' gives Parameter
  // "name" while a lone ':' or '?' is punctuation. A number such as 12.5 gives Literal "12", Punct
  // "." and Literal "5", because '.' is not a word character.
  Token Next() {
    SkipBlanks();
    Token t;
    t.begin = pos_;
    if (pos_ >= sql_.size()) {
      t.end = pos_;
      return t;
    }
    const char16_t c = sql_[pos_];
    if (c == u'\'') {
      t.kind = TokenKind::Literal;
      t.value = Quoted(u'\'');
    } else if (c == u'"' || c == u'`') {
      t.kind = TokenKind::QuotedName;
      t.value = Quoted(c);
    } else if (c == u'[') {
      t.kind = TokenKind::QuotedName;
      // Bracketed names have no escape, so the first ']' closes them.
      const std::size_t close = sql_.find(u']', pos_ + 1);
      const std::size_t stop = close == std::u16string_view::npos ? sql_.size() : close;
      t.value = std::u16string(sql_.substr(pos_ + 1, stop - pos_ - 1));
      pos_ = close == std::u16string_view::npos ? sql_.size() : close + 1;
    } else if ((c == u':' || c == u'@' || c == u'$') && pos_ + 1 < sql_.size() && IsWordChar(sql_[pos_ + 1])) {
      t.kind = TokenKind::Parameter;
      ++pos_;
      t.value = Word();
    } else if (IsWordChar(c)) {
      // A token that starts with a digit is a Literal even when letters follow it, so 1abc is one
      // Literal.
      t.kind = (c >= u'0' && c <= u'9') ? TokenKind::Literal : TokenKind::Word;
      t.value = Word();
    } else {
      t.kind = TokenKind::Punct;
      t.value = std::u16string(1, c);
      ++pos_;
    }
    t.end = pos_;
    return t;
  }

 private:
  void SkipBlanks() {
    while (pos_ < sql_.size()) {
      const char16_t c = sql_[pos_];
      if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v') {
        ++pos_;
      } else if (c == u'-' && pos_ + 1 < sql_.size() && sql_[pos_ + 1] == u'-') {
        // A line comment ends after its newline. Without a newline it runs to the end of the text.
        const std::size_t eol = sql_.find(u'\n', pos_);
        pos_ = eol == std::u16string_view::npos ? sql_.size() : eol + 1;
      } else if (c == u'/' && pos_ + 1 < sql_.size() && sql_[pos_ + 1] == u'*') {
        const std::size_t close = sql_.find(u"*/", pos_ + 2);
        pos_ = close == std::u16string_view::npos ? sql_.size() : close + 2;
      } else {
        return;
      }
    }
  }

  std::u16string Word() {
    const std::size_t start = pos_;
    while (pos_ < sql_.size() && IsWordChar(sql_[pos_])) ++pos_;
    return std::u16string(sql_.substr(start, pos_ - start));
  }

  // A quote doubled inside the quotes stands for itself.
  std::u16string Quoted(char16_t quote) {
    // Skips the opening quote. For example, 'it''s' gives it's, and pos_ is left just past the
    // closing quote.
    std::u16string out;
    ++pos_;
    while (pos_ < sql_.size()) {
      if (sql_[pos_] == quote) {
        if (pos_ + 1 < sql_.size() && sql_[pos_ + 1] == quote) {
          out += quote;
          pos_ += 2;
          continue;
        }
        ++pos_;
        return out;
      }
      out += sql_[pos_++];
    }
    return out;
  }

  std::u16string_view sql_;
  std::size_t pos_ = 0;
};

std::vector<Token> Tokenize(std::u16string_view sql) {
  std::vector<Token> tokens;
  Lexer lexer(sql);
  for (;;) {
    Token t = lexer.Next();
    if (t.kind == TokenKind::End) break;
    tokens.push_back(std::move(t));
  }
  return tokens;
}

// Only unquoted words count as keywords, so "select" written as a quoted name is never taken for
// one.
bool IsKeyword(const Token& t, std::u16string_view word) {
  return t.kind == TokenKind::Word && SameSqlName(t.value, word);
}

bool IsPunct(const Token& t, char16_t c) { return t.kind == TokenKind::Punct && t.value.size() == 1 && t.value[0] == c; }

bool IsName(const Token& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName; }

// Words that can follow a table name but are not its alias.
bool IsClauseWord(const Token& t) {
  // "not" is listed for NOT INDEXED, and "indexed" for INDEXED BY.
  static constexpr std::u16string_view kWords[] = {
      u"where", u"order", u"group", u"having", u"limit", u"join", u"left", u"right", u"inner", u"outer",
      u"cross", u"natural", u"full", u"union", u"intersect", u"except", u"window", u"on", u"using", u"indexed", u"not"};
  if (t.kind != TokenKind::Word) return false;
  for (auto w : kWords)
    if (SameSqlName(t.value, w)) return true;
  return false;
}

// Numbers are Literals too. Only a token whose source text starts with a single quote is a quoted
// literal, because `value` holds the unquoted text.
bool IsQuotedLiteral(const Token& t, std::u16string_view sql) {
  return t.kind == TokenKind::Literal && t.begin < sql.size() && sql[t.begin] == u'\'';
}

// A parameter or quoted literal alone between first and last, or nothing.
std::optional<TWrittenValue> LoneValue(const std::vector<Token>& tokens, std::size_t first, std::size_t last,
                                       std::u16string_view sql) {
  // The value must be exactly one token. 'a' || 'b' is three tokens and gives nullopt, so written
  // expressions are never reported.
  if (last != first + 1) return std::nullopt;
  const Token& t = tokens[first];
  TWrittenValue v;
  if (t.kind == TokenKind::Parameter) {
    v.parameter = t.value;
    return v;
  }
  if (!IsQuotedLiteral(t, sql)) return std::nullopt;
  v.literalBegin = t.begin;
  v.literalEnd = t.end;
  v.literal = t.value;
  return v;
}

// Ends of the comma-separated items from `i` (just past an opening
// parenthesis) to the matching close; npos when it is never closed.
std::size_t SplitItems(const std::vector<Token>& tokens, std::size_t i, std::vector<std::pair<std::size_t, std::size_t>>& items) {
  // Example: with i just past the '(' of (a, f(b, c)), the items are [a] and [f(b, c)], and the
  // index of the outer ')' is returned. An empty () yields one empty item.
  int depth = 0;
  std::size_t start = i;
  for (; i < tokens.size(); ++i) {
    if (IsPunct(tokens[i], u'(')) ++depth;
    if (IsPunct(tokens[i], u')')) {
      if (depth == 0) {
        items.emplace_back(start, i);
        return i;
      }
      --depth;
    }
    if (depth == 0 && IsPunct(tokens[i], u',')) {
      items.emplace_back(start, i);
      start = i + 1;
    }
  }
  return std::string::npos;
}

// An aggregate call of this select (not of a subquery inside it) between
// first and last: count, sum, total, avg, group_concat, and min or max with
// one argument (with more they compare their arguments, row by row).
bool HasAggregate(const std::vector<Token>& tokens, std::size_t first, std::size_t last) {
  static constexpr std::u16string_view kAlways[] = {u"count", u"sum", u"total", u"avg", u"group_concat"};
  // The stack holds one entry for each open parenthesis. A call counts only when no enclosing
  // parenthesis starts a SELECT.
  std::vector<bool> subquery;  // per open parenthesis: does it hold a select?
  auto inSubquery = [&] { return std::find(subquery.begin(), subquery.end(), true) != subquery.end(); };
  for (std::size_t i = first; i < last; ++i) {
    const Token& t = tokens[i];
    if (IsPunct(t, u'(')) {
      subquery.push_back(i + 1 < last && IsKeyword(tokens[i + 1], u"select"));
      continue;
    }
    if (IsPunct(t, u')')) {
      if (!subquery.empty()) subquery.pop_back();
      continue;
    }
    // A word counts as a call only when '(' follows it directly inside the range.
    if (t.kind != TokenKind::Word || i + 1 >= last || !IsPunct(tokens[i + 1], u'(') || inSubquery()) continue;
    bool aggregate = false;
    for (auto name : kAlways) aggregate = aggregate || SameSqlName(t.value, name);
    if (!aggregate && (SameSqlName(t.value, u"min") || SameSqlName(t.value, u"max"))) {
      // One argument: no comma at the call's own level.
      aggregate = true;
      // The call's own '(' brings the depth to 1. max(a, b) has a comma at depth 1 and is not an
      // aggregate, while max(f(a, b)) has its comma at depth 2 and is one.
      int depth = 0;
      for (std::size_t k = i + 1; k < last; ++k) {
        if (IsPunct(tokens[k], u'(')) ++depth;
        if (IsPunct(tokens[k], u')') && --depth == 0) break;
        if (depth == 1 && IsPunct(tokens[k], u',')) aggregate = false;
      }
    }
    if (aggregate) return true;
  }
  return false;
}

// An item is a Column only when it is a bare column name, optionally qualified and optionally
// aliased. For example, t.name AS n gives column "name", but name COLLATE nocase and a + b keep
// the default kind.
TSelectItem ClassifyItem(const std::vector<Token>& tokens, std::size_t first, std::size_t last) {
  TSelectItem item;
  const std::size_t n = last - first;
  auto at = [&](std::size_t i) -> const Token& { return tokens[first + i]; };
  if (n == 1 && IsPunct(at(0), u'*')) {
    item.kind = TSelectItem::Kind::Star;
    return item;
  }
  if (n == 3 && IsName(at(0)) && IsPunct(at(1), u'.') && IsPunct(at(2), u'*')) {
    item.kind = TSelectItem::Kind::Star;
    return item;
  }
  // [qualifier .] column [[AS] alias]
  std::size_t i = 0;
  if (n >= 3 && IsName(at(0)) && IsPunct(at(1), u'.')) i = 2;
  if (i >= n || !IsName(at(i))) return item;
  const std::u16string column = at(i).value;
  const std::size_t rest = n - i - 1;
  // A single name after the column is an alias unless it is COLLATE. Two tokens after it are an
  // alias only in the form AS name.
  const bool plain = rest == 0 || (rest == 1 && IsName(at(i + 1)) && !IsKeyword(at(i + 1), u"collate")) ||
                     (rest == 2 && IsKeyword(at(i + 1), u"as") && IsName(at(i + 2)));
  if (!plain) return item;
  item.kind = TSelectItem::Kind::Column;
  item.column = column;
  return item;
}

// The table is set only after the column list and VALUES have been seen, so INSERT ... SELECT or
// DEFAULT VALUES leaves it empty. Values beyond the column count are ignored, and values that are
// not lone are skipped without moving the column pairing.
void ParseInsert(const std::vector<Token>& tokens, std::size_t i, std::u16string_view sql, TWriteShape& shape) {
  if (i >= tokens.size() || !IsKeyword(tokens[i], u"into")) return;
  ++i;
  if (i >= tokens.size() || !IsName(tokens[i])) return;
  const std::u16string table = tokens[i].value;
  ++i;
  if (i < tokens.size() && IsPunct(tokens[i], u'.')) return;  // schema-qualified
  if (i >= tokens.size() || !IsPunct(tokens[i], u'(')) return;
  std::vector<std::pair<std::size_t, std::size_t>> columnItems;
  i = SplitItems(tokens, i + 1, columnItems);
  if (i == std::string::npos) return;
  std::vector<std::u16string> columns;
  for (const auto& [first, last] : columnItems) {
    if (last != first + 1 || !IsName(tokens[first])) return;
    columns.push_back(tokens[first].value);
  }
  ++i;
  if (i >= tokens.size() || !IsKeyword(tokens[i], u"values")) return;
  ++i;
  shape.table = table;
  // One or more rows of values.
  while (i < tokens.size() && IsPunct(tokens[i], u'(')) {
    std::vector<std::pair<std::size_t, std::size_t>> valueItems;
    i = SplitItems(tokens, i + 1, valueItems);
    if (i == std::string::npos) return;
    for (std::size_t k = 0; k < valueItems.size() && k < columns.size(); ++k) {
      if (auto v = LoneValue(tokens, valueItems[k].first, valueItems[k].second, sql)) {
        v->column = columns[k];
        shape.values.push_back(std::move(*v));
      }
    }
    ++i;
    // A comma after a row leads to the next row. Anything else, such as ON CONFLICT or ';', ends
    // the parse.
    if (i < tokens.size() && IsPunct(tokens[i], u',')) ++i;
    else break;
  }
}

void ParseUpdate(const std::vector<Token>& tokens, std::size_t i, std::u16string_view sql, TWriteShape& shape) {
  // Skips OR and the conflict word that follows it, as in UPDATE OR REPLACE.
  if (i < tokens.size() && IsKeyword(tokens[i], u"or")) i += 2;
  if (i >= tokens.size() || !IsName(tokens[i])) return;
  const std::u16string table = tokens[i].value;
  ++i;
  if (i < tokens.size() && IsPunct(tokens[i], u'.')) return;  // schema-qualified
  if (i >= tokens.size() || !IsKeyword(tokens[i], u"set")) return;
  ++i;
  shape.table = table;
  // The loop collects one `column = value` assignment at each depth-0 comma. It stops at depth-0
  // WHERE, FROM, RETURNING or ';', or at the end of the tokens.
  int depth = 0;
  std::size_t start = i;
  for (;; ++i) {
    const bool atEnd = i >= tokens.size();
    if (!atEnd && IsPunct(tokens[i], u'(')) ++depth;
    if (!atEnd && IsPunct(tokens[i], u')')) --depth;
    const bool stop = atEnd || (depth == 0 && (IsKeyword(tokens[i], u"where") || IsKeyword(tokens[i], u"from") ||
                                               IsKeyword(tokens[i], u"returning") || IsPunct(tokens[i], u';')));
    if (stop || (depth == 0 && IsPunct(tokens[i], u','))) {
      // column = value
      if (i >= start + 3 && IsName(tokens[start]) && IsPunct(tokens[start + 1], u'=')) {
        if (auto v = LoneValue(tokens, start + 2, i, sql)) {
          v->column = tokens[start].value;
          shape.values.push_back(std::move(*v));
        }
      }
      start = i + 1;
    }
    if (stop) return;
  }
}

}  // namespace

// REPLACE is handled like INSERT. Any other leading word returns an empty shape.
TWriteShape ParseWriteShape(std::u16string_view sql) {
  TWriteShape shape;
  const std::vector<Token> tokens = Tokenize(sql);
  if (tokens.empty()) return shape;
  if (IsKeyword(tokens[0], u"insert") || IsKeyword(tokens[0], u"replace")) {
    std::size_t i = 1;
    if (i < tokens.size() && IsKeyword(tokens[i], u"or")) i += 2;
    ParseInsert(tokens, i, sql, shape);
  } else if (IsKeyword(tokens[0], u"update")) {
    ParseUpdate(tokens, 1, sql, shape);
  }
  return shape;
}

// Names of different lengths are unequal. Only ASCII letters are case-folded, so other characters
// must match exactly.
bool SameSqlName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Embedded double quotes are doubled. For example, my"col becomes "my""col".
std::u16string QuoteSqlName(std::u16string_view name) {
  std::u16string out = u"\"";
  for (char16_t c : name) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
  return out;
}

// Names are returned in the order they first appear. A repeat that differs only in ASCII case is
// dropped and the first spelling is kept.
std::vector<std::u16string> ParameterNames(std::u16string_view sql) {
  std::vector<std::u16string> names;
  Lexer lexer(sql);
  for (Token t = lexer.Next(); t.kind != TokenKind::End; t = lexer.Next()) {
    if (t.kind != TokenKind::Parameter) continue;
    bool known = false;
    for (const auto& n : names) known = known || SameSqlName(n, t.value);
    if (!known) names.push_back(t.value);
  }
  return names;
}

TSelectShape ParseSelectShape(std::u16string_view sql) {
  TSelectShape shape;
  const std::vector<Token> tokens = Tokenize(sql);
  std::size_t i = 0;
  if (i >= tokens.size() || !IsKeyword(tokens[i], u"select")) return shape;
  ++i;
  // DISTINCT returns before anything is filled.
  if (i < tokens.size() && (IsKeyword(tokens[i], u"distinct"))) return shape;
  if (i < tokens.size() && IsKeyword(tokens[i], u"all")) ++i;

  // The select list, split at commas outside parentheses, up to FROM.
  int depth = 0;
  bool aggregate = false;
  std::size_t itemStart = i;
  for (; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (IsPunct(t, u'(')) ++depth;
    if (IsPunct(t, u')')) --depth;
    // A ')' without a matching '(' means the text is not a select list this code can follow.
    if (depth < 0) return shape;
    if (depth == 0 && (IsPunct(t, u',') || IsKeyword(t, u"from"))) {
      // An empty item, as in SELECT , a or SELECT FROM, ends the parse.
      if (i == itemStart) return shape;
      // An aggregate folds many table rows into one result row.
      if (HasAggregate(tokens, itemStart, i)) aggregate = true;
      shape.items.push_back(ClassifyItem(tokens, itemStart, i));
      itemStart = i + 1;
      if (IsKeyword(t, u"from")) {
        // `listEnd` is the source offset where FROM begins, which is just past the select list and
        // its trailing blanks.
        shape.listEnd = t.begin;
        break;
      }
    }
  }
  // Without FROM, the items are filled but the table stays empty.
  if (i >= tokens.size()) return shape;
  ++i;  // past FROM

  if (i >= tokens.size() || !IsName(tokens[i])) return shape;
  shape.table = tokens[i].value;
  ++i;
  if (i < tokens.size() && IsPunct(tokens[i], u'.')) return shape;  // schema-qualified: not ours to edit
  if (i < tokens.size() && IsKeyword(tokens[i], u"as")) ++i;
  // A name that opens a clause, such as WHERE or JOIN, is not taken as an alias.
  if (i < tokens.size() && IsName(tokens[i]) && !IsClauseWord(tokens[i])) ++i;  // alias
  // `tokens[i - 1]` is the table name or its alias, and at least the table token has been
  // consumed.
  shape.fromEnd = tokens[i - 1].end;

  // What follows must not widen the row set beyond single table rows.
  depth = 0;
  for (std::size_t k = i; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (IsPunct(t, u'(')) ++depth;
    if (IsPunct(t, u')')) --depth;
    if (depth != 0) continue;
    // The first depth-0 token after the table must be WHERE, ORDER, LIMIT or ';'. A comma for a
    // second table, or JOIN, returns early. Nothing after the table is also accepted.
    if (k == i && !(IsKeyword(t, u"where") || IsKeyword(t, u"order") || IsKeyword(t, u"limit") || IsPunct(t, u';')))
      return shape;
    if (IsKeyword(t, u"group") || IsKeyword(t, u"having") || IsKeyword(t, u"union") ||
        IsKeyword(t, u"intersect") || IsKeyword(t, u"except") || IsKeyword(t, u"window"))
      return shape;
  }
  // `singleTable` stays false when the select list holds an aggregate.
  shape.singleTable = !aggregate;
  return shape;
}

}  // namespace core::db
