#include "core/soap/xml_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/soap/soap_error.h"

namespace core::soap {

XmlError::XmlError(const std::string& reason, std::size_t offset)
    : Error("malformed XML at byte " + std::to_string(offset) + ": " + reason), offset_(offset) {}

const XmlAttribute* XmlElement::Attribute(std::string_view ns_, std::string_view local_) const {
  for (const XmlAttribute& a : attributes)
    if (a.ns == ns_ && a.local == local_) return &a;
  return nullptr;
}

const XmlElement* XmlElement::Child(std::string_view local_) const {
  for (const XmlElement& c : children)
    if (c.local == local_) return &c;
  return nullptr;
}

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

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

// Checks the whole input once, so the parser below can work on bytes.
void CheckUtf8(std::string_view in, std::size_t base) {
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    std::uint32_t cp;
    std::size_t len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      cp = b & 0x1F;
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      cp = b & 0x0F;
      len = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      cp = b & 0x07;
      len = 4;
    } else {
      throw XmlError("invalid UTF-8", base + i);
    }
    if (i + len > in.size()) throw XmlError("truncated UTF-8 sequence", base + i);
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(in[i + k]);
      if ((c & 0xC0) != 0x80) throw XmlError("invalid UTF-8", base + i);
      cp = (cp << 6) | (c & 0x3F);
    }
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || !IsXmlChar(cp)) throw XmlError("character not allowed in XML", base + i);
    i += len;
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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

class Parser {
 public:
  Parser(std::string_view in, std::size_t base, const XmlLimits& limits)
      : in_(in), base_(base), limits_(limits) {}

  XmlElement Document() {
    Prolog();
    if (AtEnd() || Peek() != '<') Fail("no root element");
    Charge(sizeof(XmlElement));
    XmlElement root = Element(1);
    Misc();
    if (!AtEnd()) Fail("content after the root element");
    return root;
  }

  XmlStats Stats() const { return {elements_, peakBytes_}; }

 private:
  struct Binding {
    std::string prefix;
    XmlNamespace uri;
  };

  // What the tree holds: element and attribute slots (vector capacity, so
  // growth slack counts), the heap parts of its strings and the shared
  // namespace URIs. Charged before a vector grows, so the old and the new
  // buffer both count while both exist.
  void Charge(std::size_t bytes) {
    if (bytes > limits_.maxNodeBytes - nodeBytes_)
      Fail("the document needs more than " + std::to_string(limits_.maxNodeBytes) +
           " bytes of memory, more than the reader allows");
    nodeBytes_ += bytes;
    peakBytes_ = std::max(peakBytes_, nodeBytes_);
  }

  static std::size_t HeapBytes(const std::string& s) {
    static const std::size_t inlineCapacity = std::string().capacity();
    return s.capacity() > inlineCapacity ? s.capacity() + 1 : 0;
  }

  // Room for one more item, growing by half rather than doubling.
  template <typename T>
  void MakeRoom(std::vector<T>& v) {
    if (v.size() < v.capacity()) return;
    const std::size_t old = v.capacity();
    const std::size_t grown = old + old / 2 + 1;
    Charge(grown * sizeof(T));
    v.reserve(grown);
    nodeBytes_ -= (grown + old) * sizeof(T);
    Charge(v.capacity() * sizeof(T));
  }

  void ChargeStrings(const XmlElement& e) {
    std::size_t bytes = HeapBytes(e.qname) + HeapBytes(e.local) + HeapBytes(e.text);
    for (const XmlAttribute& a : e.attributes) bytes += HeapBytes(a.qname) + HeapBytes(a.local) + HeapBytes(a.value);
    Charge(bytes);
  }

  // One shared copy of each namespace URI.
  XmlNamespace Intern(std::string_view uri) {
    if (uri.empty()) return {};
    const auto found = namespaces_.find(uri);
    if (found != namespaces_.end()) return found->second;
    auto shared = std::make_shared<const std::string>(uri);
    Charge(sizeof(std::string) + HeapBytes(*shared) + kSharedOverhead);
    XmlNamespace ns(std::move(shared));
    namespaces_.emplace(std::string(uri), ns);
    return ns;
  }
  static constexpr std::size_t kSharedOverhead = 32;

  [[noreturn]] void Fail(const std::string& reason) const { throw XmlError(reason, base_ + pos_); }
  bool AtEnd() const { return pos_ >= in_.size(); }
  char Peek() const { return in_[pos_]; }
  bool Starts(std::string_view s) const { return in_.substr(pos_).starts_with(s); }
  void Expect(std::string_view s) {
    if (!Starts(s)) Fail("expected '" + std::string(s) + "'");
    pos_ += s.size();
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) ++pos_;
  }

  void Prolog() {
    if (Starts("<?xml") && in_.size() > pos_ + 5 && IsSpace(in_[pos_ + 5])) XmlDeclaration();
    Misc();
    if (Starts("<!DOCTYPE")) Fail("document type declarations are not accepted");
  }

  // Comments, processing instructions and white space outside the root.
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

  void XmlDeclaration() {
    pos_ += 5;
    const std::size_t end = in_.find("?>", pos_);
    if (end == std::string_view::npos) Fail("unterminated XML declaration");
    const std::string_view decl = in_.substr(pos_, end - pos_);
    const std::size_t at = decl.find("encoding");
    if (at != std::string_view::npos) {
      std::size_t i = at + 8;
      while (i < decl.size() && IsSpace(decl[i])) ++i;
      if (i >= decl.size() || decl[i] != '=') Fail("bad encoding declaration");
      ++i;
      while (i < decl.size() && IsSpace(decl[i])) ++i;
      if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) Fail("bad encoding declaration");
      const char quote = decl[i++];
      const std::size_t close = decl.find(quote, i);
      if (close == std::string_view::npos) Fail("bad encoding declaration");
      const std::string_view name = decl.substr(i, close - i);
      if (!EqualsNoCase(name, "utf-8") && !EqualsNoCase(name, "utf8") && !EqualsNoCase(name, "us-ascii"))
        Fail("unsupported encoding '" + std::string(name) + "'");
    }
    pos_ = end + 2;
  }

  void Comment() {
    pos_ += 4;
    const std::size_t end = in_.find("--", pos_);
    if (end == std::string_view::npos) Fail("unterminated comment");
    pos_ = end;
    Expect("-->");
  }

  void ProcessingInstruction() {
    pos_ += 2;
    const std::size_t nameStart = pos_;
    const std::string target = Name();
    if (EqualsNoCase(target, "xml")) {
      pos_ = nameStart;
      Fail("misplaced XML declaration");
    }
    const std::size_t end = in_.find("?>", pos_);
    if (end == std::string_view::npos) Fail("unterminated processing instruction");
    pos_ = end + 2;
  }

  std::string Name() {
    if (AtEnd() || !IsNameStart(Peek())) Fail("name expected");
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(Peek())) ++pos_;
    return std::string(in_.substr(start, pos_ - start));
  }

  // After '&': appends the referenced character.
  void Reference(std::string& out) {
    const std::size_t start = pos_;
    ++pos_;
    // Every reference this reader knows is short; looking further would make
    // a run of bare '&' quadratic.
    const std::size_t semi = in_.substr(pos_, 12).find(';');
    if (semi == std::string_view::npos) Fail("bad entity reference");
    const std::string_view ref = in_.substr(pos_, semi);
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
      const bool hex = ref[1] == 'x';
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) {
        pos_ = start;
        Fail("bad character reference");
      }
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
          pos_ = start;
          Fail("bad character reference");
        }
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        if (cp > 0x10FFFF) break;
      }
      if (!IsXmlChar(cp)) {
        pos_ = start;
        Fail("character reference to a character XML does not allow");
      }
      AppendUtf8(out, cp);
    } else {
      pos_ = start;
      Fail("unknown entity '" + std::string(ref) + "'");
    }
  }

  // Literal CR LF and lone CR become LF, as an XML processor must.
  void AppendLiteral(std::string& out) {
    const char c = Peek();
    ++pos_;
    if (c == '\r') {
      out += '\n';
      if (!AtEnd() && Peek() == '\n') ++pos_;
    } else {
      out += c;
    }
  }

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
      if (c == '&') {
        Reference(value);
      } else if (c == '\t' || c == '\n' || c == '\r') {
        // Attribute-value normalisation: each white-space character is a blank.
        if (c == '\r' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        value += ' ';
      } else {
        value += c;
        ++pos_;
      }
    }
  }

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

  bool Lookup(const std::string& prefix, XmlNamespace& uri) {
    if (prefix == "xml") {
      uri = Intern(kXmlNamespace);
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

  XmlElement Element(int depth) {
    if (depth > limits_.maxDepth) Fail("elements nested too deeply");
    if (++elements_ > limits_.maxElements) Fail("too many elements");
    Expect("<");
    XmlElement e;
    e.qname = Name();
    const std::size_t scopeMark = scope_.size();

    bool empty = false;
    for (;;) {
      const std::size_t before = pos_;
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
      if (pos_ == before) Fail("white space expected between attributes");
      XmlAttribute a;
      a.qname = Name();
      SkipSpace();
      Expect("=");
      SkipSpace();
      a.value = AttributeValue();
      for (const XmlAttribute& other : e.attributes)
        if (other.qname == a.qname) Fail("duplicate attribute '" + a.qname + "'");
      if (e.attributes.size() >= limits_.maxAttributes) Fail("too many attributes");
      if (a.qname == "xmlns") {
        scope_.push_back({"", Intern(a.value)});
      } else if (a.qname.starts_with("xmlns:")) {
        const std::string prefix = a.qname.substr(6);
        if (prefix.empty() || a.value.empty()) Fail("bad namespace declaration");
        scope_.push_back({prefix, Intern(a.value)});
      }
      MakeRoom(e.attributes);
      e.attributes.push_back(std::move(a));
    }

    // Names resolve once every declaration of this start tag is known.
    std::string prefix;
    Split(e.qname, prefix, e.local);
    if (!Lookup(prefix, e.ns)) Fail("undeclared namespace prefix '" + prefix + "'");
    for (XmlAttribute& a : e.attributes) {
      if (a.qname == "xmlns") {
        a.ns = Intern(kXmlnsNamespace);
        a.local = "xmlns";
        continue;
      }
      Split(a.qname, prefix, a.local);
      if (prefix == "xmlns") {
        a.ns = Intern(kXmlnsNamespace);
      } else if (prefix.empty()) {
        a.ns = {};  // unprefixed attributes are in no namespace
      } else if (!Lookup(prefix, a.ns)) {
        Fail("undeclared namespace prefix '" + prefix + "'");
      }
    }
    for (std::size_t i = 0; i < e.attributes.size(); ++i)
      for (std::size_t j = i + 1; j < e.attributes.size(); ++j)
        if (!e.attributes[i].ns.empty() && e.attributes[i].ns == e.attributes[j].ns &&
            e.attributes[i].local == e.attributes[j].local)
          Fail("duplicate attribute '" + e.attributes[j].qname + "'");

    if (!empty) Content(e, depth);
    scope_.resize(scopeMark);
    ChargeStrings(e);
    return e;
  }

  void Content(XmlElement& e, int depth) {
    for (;;) {
      if (AtEnd()) Fail("unterminated element '" + e.qname + "'");
      const char c = Peek();
      if (c == '<') {
        if (Starts("</")) {
          pos_ += 2;
          const std::string closing = Name();
          if (closing != e.qname) Fail("end tag '" + closing + "' does not match '" + e.qname + "'");
          SkipSpace();
          Expect(">");
          return;
        }
        if (Starts("<!--")) {
          Comment();
        } else if (Starts("<![CDATA[")) {
          pos_ += 9;
          const std::size_t end = in_.find("]]>", pos_);
          if (end == std::string_view::npos) Fail("unterminated CDATA section");
          while (pos_ < end) AppendLiteral(e.text);
          pos_ = end + 3;
        } else if (Starts("<?")) {
          ProcessingInstruction();
        } else if (Starts("<!")) {
          Fail("markup declaration inside an element");
        } else {
          XmlElement child = Element(depth + 1);
          MakeRoom(e.children);
          e.children.push_back(std::move(child));
        }
      } else if (c == '&') {
        Reference(e.text);
      } else {
        if (Starts("]]>")) Fail("']]>' in text");
        AppendLiteral(e.text);
      }
    }
  }

  std::string_view in_;
  std::size_t base_;
  const XmlLimits& limits_;
  std::size_t pos_ = 0;
  std::size_t elements_ = 0;
  std::size_t nodeBytes_ = 0;
  std::size_t peakBytes_ = 0;
  std::vector<Binding> scope_;
  std::map<std::string, XmlNamespace, std::less<>> namespaces_;
};

}  // namespace

XmlElement ParseXml(std::string_view utf8, const XmlLimits& limits, XmlStats* stats) {
  if (utf8.size() > limits.maxBytes) throw XmlError("document larger than the reader accepts", limits.maxBytes);
  std::size_t base = 0;
  if (utf8.starts_with("\xEF\xBB\xBF")) base = 3;
  const std::string_view body = utf8.substr(base);
  CheckUtf8(body, base);
  Parser parser(body, base, limits);
  try {
    XmlElement root = parser.Document();
    if (stats) *stats = parser.Stats();
    return root;
  } catch (const XmlError&) {
    if (stats) *stats = parser.Stats();
    throw;
  }
}

}  // namespace core::soap
