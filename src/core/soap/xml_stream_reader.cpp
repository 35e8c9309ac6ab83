/*
 * Parses an XML document that arrives in pieces from an XmlSource and reports it as events to an
 * XmlStreamHandler. StreamParser pulls pieces into buf_ through Fill, which runs each piece
 * through Utf8Check before any parsing and drops bytes already consumed, while base_ keeps offsets
 * counted from the document's start. Document walks the prolog, the root element and what trails
 * it. Element resolves names against scope_, a stack of namespace bindings that each start tag
 * pushes and its end cuts back, and recurses through Content. Hand turns a handler's refusal into
 * an XmlError at the current offset.
 */
#include "core/soap/xml_stream_reader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/soap/soap_error.h"

namespace core::soap {

namespace {

// The fixed URIs of the xml prefix and of namespace declarations; the parser holds one shared copy
// of each.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
// Text is handed on in pieces of about this size, so a long run costs no more.
constexpr std::size_t kTextPiece = 64u << 10;

// Encodes a code point as one to four UTF-8 bytes. Its only caller has already passed the value
// through IsXmlChar. Example: 0xE9 takes the two-byte branch, giving C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The Char production of XML 1.0.
bool IsXmlChar(std::uint32_t cp) {
  if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  if (cp == 0xFFFE || cp == 0xFFFF) return false;
  return cp <= 0x10FFFF;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Any byte from 0x80 up counts as a name byte, so non-ASCII names pass without a per-code-point
// name check; Utf8Check has already validated them as UTF-8.
bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Checks the bytes as they come: a sequence may be split between pieces.
class Utf8Check {
 public:
  // Keeps a half-read sequence in need_, length_ and cp_ across calls, so a character split
  // between two pieces is still checked whole. base is the document offset of bytes[0], and errors
  // report the sequence's lead byte through start_.
  void Feed(std::string_view bytes, std::size_t base) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (need_ == 0) {
        start_ = base + i;
        if (b < 0x80) {
          if (!IsXmlChar(b)) throw XmlError("character not allowed in XML", start_);
          continue;
        }
        // Lead bytes C0 and C1 can only start overlong two-byte forms, and F5 to FF lie past
        // U+10FFFF. These bytes, and any stray continuation byte, fall to the error branch.
        if (b >= 0xC2 && b <= 0xDF) {
          cp_ = b & 0x1F;
          length_ = need_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
          cp_ = b & 0x0F;
          length_ = need_ = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
          cp_ = b & 0x07;
          length_ = need_ = 3;
        } else {
          throw XmlError("invalid UTF-8", start_);
        }
        continue;
      }
      if ((b & 0xC0) != 0x80) throw XmlError("invalid UTF-8", start_);
      cp_ = (cp_ << 6) | (b & 0x3F);
      if (--need_ > 0) continue;
      // Overlong three- and four-byte forms are caught by value. E0 80 80 decodes to 0, which is
      // below 0x800. Surrogates and F4 sequences past 0x10FFFF fail IsXmlChar.
      const bool overlong = (length_ == 2 && cp_ < 0x800) || (length_ == 3 && cp_ < 0x10000);
      if (overlong || !IsXmlChar(cp_)) throw XmlError("character not allowed in XML", start_);
    }
  }
  // A sequence still waiting for continuation bytes at the source's end means the document ended
  // inside a character.
  void Finish() const {
    if (need_ > 0) throw XmlError("truncated UTF-8 sequence", start_);
  }

 private:
  int need_ = 0;
  int length_ = 0;
  std::uint32_t cp_ = 0;
  std::size_t start_ = 0;
};

class StreamParser {
 public:
  StreamParser(const XmlSource& source, XmlStreamHandler& handler, const XmlStreamLimits& limits)
      : source_(source),
        handler_(handler),
        limits_(limits),
        xmlNs_(std::make_shared<const std::string>(kXmlNamespace)),
        xmlnsNs_(std::make_shared<const std::string>(kXmlnsNamespace)) {}

  // After the root element, only white space, comments and PIs may follow. Example: '<a/>x' fails
  // at offset 4 with "content after the root element".
  void Document() {
    if (Starts("\xEF\xBB\xBF")) pos_ += 3;
    Prolog();
    if (AtEnd() || Peek() != '<') Fail("no root element");
    Element(1);
    Misc();
    if (!AtEnd()) Fail("content after the root element");
  }

 private:
  // An empty prefix is the default namespace; an empty uri undeclares it.
  struct Binding {
    std::string prefix;
    XmlNamespace uri;
  };

  // At least `n` bytes from the current position in the buffer; false when
  // the document ends first. Only what is not read yet is kept.
  bool Fill(std::size_t n) {
    // Loops because a piece may be shorter than n. Consumed bytes are erased only when more must
    // be read, and base_ grows by the same amount, so Offset stays a document offset. An empty
    // piece ends the source for good: eof_ stops further calls, and Finish checks that no UTF-8
    // sequence was cut off.
    while (buf_.size() - pos_ < n) {
      if (eof_) return false;
      if (pos_ > 0) {
        buf_.erase(0, pos_);
        base_ += pos_;
        pos_ = 0;
      }
      const std::string_view piece = source_();
      if (piece.empty()) {
        eof_ = true;
        utf8_.Finish();
        continue;
      }
      // The offset passed is that of the piece's first byte in the document, so a bad byte fails
      // as soon as it arrives, before parsing reaches it.
      utf8_.Feed(piece, base_ + buf_.size());
      buf_.append(piece);
    }
    return true;
  }

  std::size_t Offset() const { return base_ + pos_; }
  [[noreturn]] void Fail(const std::string& reason) const { throw XmlError(reason, Offset()); }
  [[noreturn]] void FailAt(std::size_t offset, const std::string& reason) const { throw XmlError(reason, offset); }
  // AtEnd also loads the next piece, so Peek is valid only after AtEnd returned false or Fill or
  // Starts succeeded.
  bool AtEnd() { return !Fill(1); }
  char Peek() const { return buf_[pos_]; }
  // Near the document's end Fill fails and Starts is false, so nothing past buf_ is compared.
  bool Starts(std::string_view s) { return Fill(s.size()) && std::string_view(buf_).substr(pos_, s.size()) == s; }
  void Expect(std::string_view s) {
    if (!Starts(s)) Fail("expected '" + std::string(s) + "'");
    pos_ += s.size();
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) ++pos_;
  }
  // Past the next `end`; false when the document ends first.
  bool SkipPast(std::string_view end) {
    // Tests for the end string at every position, so one split across pieces is still found.
    for (;;) {
      if (Starts(end)) {
        pos_ += end.size();
        return true;
      }
      if (AtEnd()) return false;
      ++pos_;
    }
  }
  // A handler's refusal becomes an error at the place reached.
  template <typename Call>
  void Hand(Call&& call) {
    // Only XmlRefusal is converted; anything else the handler throws passes on as thrown. The
    // offset is where parsing stands, e.g. just past the start tag's '>' for Start.
    try {
      call();
    } catch (const XmlRefusal& refusal) {
      Fail(refusal.what());
    }
  }

  // tagBytes_ is reset at each start tag, end tag, PI and XML declaration. It counts name bytes,
  // decoded attribute-value bytes and declaration text, not white space or quotes.
  void ChargeTag(std::size_t bytes) {
    tagBytes_ += bytes;
    if (tagBytes_ > limits_.maxTagBytes)
      Fail("a tag longer than " + std::to_string(limits_.maxTagBytes) + " bytes, more than the reader takes");
  }

  void Prolog() {
    // '<?xml' is the declaration only when white space follows, so '<?xml-stylesheet' is an
    // ordinary PI, and '<?xml?>' reaches ProcessingInstruction and is refused there.
    if (Starts("<?xml") && Fill(6) && IsSpace(buf_[pos_ + 5])) XmlDeclaration();
    Misc();
    // Checked after Misc, so a DOCTYPE behind comments is refused too.
    if (Starts("<!DOCTYPE")) Fail("document type declarations are not accepted");
  }

  void Misc() {
    for (;;) {
      SkipSpace();
      if (Starts("<!--")) {
        Comment();
      } else if (Starts("<?")) {
        ProcessingInstruction();
      } else {
        return;
      }
    }
  }

  // Collects the text up to '?>' and checks only an encoding pseudo-attribute, if present. Its
  // quoted value must be utf-8, utf8 or us-ascii in any letter case, so encoding = 'UTF-8' passes
  // and encoding="latin1" fails.
  void XmlDeclaration() {
    pos_ += 5;
    tagBytes_ = 0;
    std::string decl;
    for (;;) {
      if (Starts("?>")) break;
      if (AtEnd()) Fail("unterminated XML declaration");
      ChargeTag(1);
      decl += Peek();
      ++pos_;
    }
    // A plain substring search: the first occurrence of "encoding" is taken.
    const std::size_t at = decl.find("encoding");
    if (at != std::string::npos) {
      std::size_t i = at + 8;
      while (i < decl.size() && IsSpace(decl[i])) ++i;
      if (i >= decl.size() || decl[i] != '=') Fail("bad encoding declaration");
      ++i;
      while (i < decl.size() && IsSpace(decl[i])) ++i;
      if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) Fail("bad encoding declaration");
      const char quote = decl[i++];
      const std::size_t close = decl.find(quote, i);
      if (close == std::string::npos) Fail("bad encoding declaration");
      const std::string_view name = std::string_view(decl).substr(i, close - i);
      if (!EqualsNoCase(name, "utf-8") && !EqualsNoCase(name, "utf8") && !EqualsNoCase(name, "us-ascii"))
        Fail("unsupported encoding '" + std::string(name) + "'");
    }
    pos_ += 2;
  }

  // SkipPast stops at the first '--', so a '--' inside a comment that is not followed by '>'
  // fails.
  void Comment() {
    pos_ += 4;
    if (!SkipPast("--")) Fail("unterminated comment");
    Expect(">");
  }

  // The target must start right after '<?'. The rest up to '?>' is skipped and not reported to the
  // handler. A target of xml in any case is refused, since Prolog has already taken the only place
  // a declaration may stand.
  void ProcessingInstruction() {
    pos_ += 2;
    const std::size_t nameStart = Offset();
    tagBytes_ = 0;
    const std::string target = Name();
    if (EqualsNoCase(target, "xml")) FailAt(nameStart, "misplaced XML declaration");
    if (!SkipPast("?>")) Fail("unterminated processing instruction");
  }

  // Stops at the first byte that cannot continue a name and leaves that byte unread.
  std::string Name() {
    if (AtEnd() || !IsNameStart(Peek())) Fail("name expected");
    std::string name;
    while (!AtEnd() && IsNameChar(Peek())) {
      ChargeTag(1);
      name += Peek();
      ++pos_;
    }
    return name;
  }

  // After '&': appends the referenced character.
  void Reference(std::string& out) {
    // start is the offset of the '&'. At most 12 bytes are examined, so a reference with more than
    // 11 bytes before ';' fails as bad; '&#x0000000041;' fails this way because of its leading
    // zeros.
    const std::size_t start = Offset();
    ++pos_;
    Fill(12);
    // Every reference this reader knows is short.
    const std::string_view ahead = std::string_view(buf_).substr(pos_, 12);
    const std::size_t semi = ahead.find(';');
    if (semi == std::string_view::npos) Fail("bad entity reference");
    const std::string ref(ahead.substr(0, semi));
    pos_ += semi + 1;
    if (ref == "lt") {
      out += '<';
    } else if (ref == "gt") {
      out += '>';
    } else if (ref == "amp") {
      out += '&';
    } else if (ref == "quot") {
      out += '"';
    } else if (ref == "apos") {
      out += '\'';
    } else if (ref.size() > 1 && ref[0] == '#') {
      // Only a lowercase x marks hexadecimal, so '&#X41;' fails on the digit X.
      const bool hex = ref[1] == 'x';
      const std::string_view digits = std::string_view(ref).substr(hex ? 2 : 1);
      if (digits.empty()) FailAt(start, "bad character reference");
      std::uint32_t cp = 0;
      for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
          d = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
          d = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
          d = c - 'A' + 10;
        } else {
          FailAt(start, "bad character reference");
        }
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        // Accumulation stops once the value passes 0x10FFFF, so cp cannot overflow, and the value
        // is refused below. Example: '&#x41;' gives 0x41 and appends 'A'.
        if (cp > 0x10FFFF) break;
      }
      // '&#0;' and '&#xD800;' fail. '&#xD;' appends a CR directly, untouched by line-end
      // normalisation.
      if (!IsXmlChar(cp)) FailAt(start, "character reference to a character XML does not allow");
      AppendUtf8(out, cp);
    } else {
      FailAt(start, "unknown entity '" + ref + "'");
    }
  }

  // Literal CR LF and lone CR become LF, as an XML processor must.
  void AppendLiteral(std::string& out) {
    // A CR followed by LF, even when the LF comes in the next piece, becomes one LF.
    const char c = Peek();
    ++pos_;
    if (c == '\r') {
      out += '\n';
      if (!AtEnd() && Peek() == '\n') ++pos_;
    } else {
      out += c;
    }
  }

  // Decodes references and normalises white space. Each literal tab, LF, CR or CR LF becomes one
  // blank, while characters from references such as '&#xA;' stay as they are. Each step charges
  // the bytes it added to the tag budget.
  std::string AttributeValue() {
    if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("quoted attribute value expected");
    const char quote = Peek();
    ++pos_;
    std::string value;
    for (;;) {
      if (AtEnd()) Fail("unterminated attribute value");
      const char c = Peek();
      if (c == quote) {
        ++pos_;
        return value;
      }
      if (c == '<') Fail("'<' in attribute value");
      const std::size_t before = value.size();
      if (c == '&') {
        Reference(value);
      } else if (c == '\t' || c == '\n' || c == '\r') {
        // Attribute-value normalisation: each white-space character is a blank.
        if (c == '\r' && Fill(2) && buf_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        value += ' ';
      } else {
        value += c;
        ++pos_;
      }
      ChargeTag(value.size() - before);
    }
  }

  // 'a:b' splits into a and b, while ':b', 'a:' and 'a:b:c' fail. An unprefixed name gets an empty
  // prefix.
  void Split(const std::string& qname, std::string& prefix, std::string& local) const {
    const std::size_t colon = qname.find(':');
    if (colon == std::string::npos) {
      prefix.clear();
      local = qname;
      return;
    }
    prefix = qname.substr(0, colon);
    local = qname.substr(colon + 1);
    if (prefix.empty() || local.empty() || local.find(':') != std::string::npos)
      Fail("bad qualified name '" + qname + "'");
  }

  // Each declaration gets its own shared string. An empty URI, accepted only for xmlns="", gives
  // no namespace.
  XmlNamespace Declared(const std::string& uri) const {
    if (uri.empty()) return {};
    return XmlNamespace(std::make_shared<const std::string>(uri));
  }

  // Searches from the innermost binding outward, so a redeclared prefix shadows the outer one. An
  // undeclared empty prefix means no namespace; any other undeclared prefix returns false.
  bool Lookup(const std::string& prefix, XmlNamespace& uri) const {
    if (prefix == "xml") {
      uri = XmlNamespace(xmlNs_);
      return true;
    }
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it) {
      if (it->prefix == prefix) {
        uri = it->uri;
        return true;
      }
    }
    if (prefix.empty()) {
      uri = {};
      return true;
    }
    return false;
  }

  // The depth check bounds the recursion through Content. scopeMark lets this element's own
  // bindings be dropped at its end.
  void Element(int depth) {
    if (depth > limits_.maxDepth) Fail("elements nested too deeply");
    Expect("<");
    tagBytes_ = 0;
    XmlElement e;
    e.qname = Name();
    const std::size_t scopeMark = scope_.size();

    bool empty = false;
    for (;;) {
      const std::size_t before = Offset();
      SkipSpace();
      if (AtEnd()) Fail("unterminated start tag");
      if (Starts("/>")) {
        pos_ += 2;
        empty = true;
        break;
      }
      if (Peek() == '>') {
        ++pos_;
        break;
      }
      // before was taken ahead of SkipSpace, so '<a b="1"c="2">' fails here.
      if (Offset() == before) Fail("white space expected between attributes");
      XmlAttribute a;
      a.qname = Name();
      SkipSpace();
      Expect("=");
      SkipSpace();
      a.value = AttributeValue();
      for (const XmlAttribute& other : e.attributes)
        if (other.qname == a.qname) Fail("duplicate attribute '" + a.qname + "'");
      // At most maxAttributes attributes are kept per tag, declarations included.
      if (e.attributes.size() >= limits_.maxAttributes) Fail("too many attributes");
      // Declarations enter scope_ while the tag is still being read. They therefore apply to the
      // element's name and to every attribute, whatever order they are written in.
      if (a.qname == "xmlns") {
        scope_.push_back({"", Declared(a.value)});
      } else if (a.qname.starts_with("xmlns:")) {
        const std::string prefix = a.qname.substr(6);
        if (prefix.empty() || a.value.empty()) Fail("bad namespace declaration");
        scope_.push_back({prefix, Declared(a.value)});
      }
      e.attributes.push_back(std::move(a));
    }

    // Names are resolved only once the whole tag is read. Unprefixed attributes get no namespace,
    // not the default one.
    std::string prefix;
    Split(e.qname, prefix, e.local);
    if (!Lookup(prefix, e.ns)) Fail("undeclared namespace prefix '" + prefix + "'");
    for (XmlAttribute& a : e.attributes) {
      if (a.qname == "xmlns") {
        a.ns = XmlNamespace(xmlnsNs_);
        a.local = "xmlns";
        continue;
      }
      Split(a.qname, prefix, a.local);
      if (prefix == "xmlns") {
        a.ns = XmlNamespace(xmlnsNs_);
      } else if (prefix.empty()) {
        a.ns = {};
      } else if (!Lookup(prefix, a.ns)) {
        Fail("undeclared namespace prefix '" + prefix + "'");
      }
    }
    // Two attributes with different prefixes bound to the same URI and the same local name are
    // duplicates. Unprefixed ones were already compared by written name.
    for (std::size_t i = 0; i < e.attributes.size(); ++i)
      for (std::size_t j = i + 1; j < e.attributes.size(); ++j)
        if (!e.attributes[i].ns.empty() && e.attributes[i].ns == e.attributes[j].ns &&
            e.attributes[i].local == e.attributes[j].local)
          Fail("duplicate attribute '" + e.attributes[j].qname + "'");

    // The handler sees e with its children and text empty. The bindings are cut back before End,
    // so later siblings do not see this element's declarations.
    Hand([&] { handler_.Start(e, depth); });
    if (!empty) Content(e, depth);
    scope_.resize(scopeMark);
    Hand([&] { handler_.End(e, depth); });
  }

  // Text is gathered across references, CDATA and comments. It is handed on when a child or the
  // end tag begins, or once it reaches kTextPiece bytes, so a piece holds at most kTextPiece plus
  // three bytes.
  void Content(const XmlElement& e, int depth) {
    std::string text;
    auto flush = [&] {
      if (text.empty()) return;
      Hand([&] { handler_.Text(text, depth); });
      text.clear();
    };
    for (;;) {
      if (AtEnd()) Fail("unterminated element '" + e.qname + "'");
      const char c = Peek();
      if (c == '<') {
        if (Starts("</")) {
          flush();
          pos_ += 2;
          tagBytes_ = 0;
          const std::string closing = Name();
          // Matched by name as written, so '<p:a>' must close with '</p:a>' even if another prefix
          // has the same URI.
          if (closing != e.qname) Fail("end tag '" + closing + "' does not match '" + e.qname + "'");
          SkipSpace();
          Expect(">");
          return;
        }
        if (Starts("<!--")) {
          // Comments and PIs do not flush, so the text on both sides reaches the handler as one
          // run.
          Comment();
        } else if (Starts("<![CDATA[")) {
          pos_ += 9;
          for (;;) {
            if (Starts("]]>")) {
              pos_ += 3;
              break;
            }
            if (AtEnd()) Fail("unterminated CDATA section");
            AppendLiteral(text);
            if (text.size() >= kTextPiece) flush();
          }
        } else if (Starts("<?")) {
          ProcessingInstruction();
        } else if (Starts("<!")) {
          Fail("markup declaration inside an element");
        } else {
          flush();
          Element(depth + 1);
        }
      } else if (c == '&') {
        Reference(text);
      } else {
        // A lone ']' is ordinary text.
        if (c == ']' && Starts("]]>")) Fail("']]>' in text");
        AppendLiteral(text);
      }
      if (text.size() >= kTextPiece) flush();
    }
  }

  // These are references, so the caller's source, handler and limits must outlive the parser.
  const XmlSource& source_;
  XmlStreamHandler& handler_;
  const XmlStreamLimits& limits_;
  std::shared_ptr<const std::string> xmlNs_;
  std::shared_ptr<const std::string> xmlnsNs_;
  std::string buf_;
  std::size_t pos_ = 0;
  std::size_t base_ = 0;  // the document offset of buf_[0]
  bool eof_ = false;
  Utf8Check utf8_;
  std::size_t tagBytes_ = 0;
  // The bindings of all open elements, outermost first.
  std::vector<Binding> scope_;
};

}  // namespace

void ReadXmlStream(const XmlSource& source, XmlStreamHandler& handler, const XmlStreamLimits& limits) {
  StreamParser(source, handler, limits).Document();
}

}  // namespace core::soap
