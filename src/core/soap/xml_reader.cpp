#include "core/soap/xml_reader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/soap/soap_error.h"
#include "core/soap/xml_stream_reader.h"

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

// Builds the tree from the stream reader's start tags, text and end tags,
// within the element count and the memory the limits allow.
class TreeBuilder final : public XmlStreamHandler {
 public:
  explicit TreeBuilder(const XmlLimits& limits) : limits_(limits) {}

  void Start(const XmlElement& tag, int depth) override {
    if (++elements_ > limits_.maxElements) throw XmlRefusal("too many elements");
    if (depth == 1) Charge(sizeof(XmlElement));
    XmlElement e;
    e.qname = tag.qname;
    e.ns = Intern(tag.ns);
    e.local = tag.local;
    for (const XmlAttribute& a : tag.attributes) {
      if (a.qname == "xmlns" || a.qname.starts_with("xmlns:")) (void)Intern(a.value);
      MakeRoom(e.attributes);
      e.attributes.push_back({a.qname, Intern(a.ns), a.local, a.value});
    }
    open_.push_back(std::move(e));
  }

  void Text(std::string_view text, int) override { open_.back().text += text; }

  void End(const XmlElement&, int) override {
    XmlElement e = std::move(open_.back());
    open_.pop_back();
    ChargeStrings(e);
    if (open_.empty()) {
      root_ = std::move(e);
      return;
    }
    std::vector<XmlElement>& siblings = open_.back().children;
    MakeRoom(siblings);
    siblings.push_back(std::move(e));
  }

  XmlElement TakeRoot() { return std::move(root_); }
  XmlStats Stats() const { return {elements_, peakBytes_}; }

 private:
  // What the tree holds: element and attribute slots (vector capacity, so
  // growth slack counts), the heap parts of its strings and the shared
  // namespace URIs. Charged before a vector grows, so the old and the new
  // buffer both count while both exist.
  void Charge(std::size_t bytes) {
    if (bytes > limits_.maxNodeBytes - nodeBytes_)
      throw XmlRefusal("the document needs more than " + std::to_string(limits_.maxNodeBytes) +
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

  // One shared copy of each namespace URI for the whole tree.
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

  const XmlLimits& limits_;
  std::vector<XmlElement> open_;  // the open elements, the root first
  XmlElement root_;
  std::size_t elements_ = 0;
  std::size_t nodeBytes_ = 0;
  std::size_t peakBytes_ = 0;
  std::map<std::string, XmlNamespace, std::less<>> namespaces_;
};

}  // namespace

XmlElement ParseXml(std::string_view utf8, const XmlLimits& limits, XmlStats* stats) {
  if (utf8.size() > limits.maxBytes) throw XmlError("document larger than the reader accepts", limits.maxBytes);
  XmlStreamLimits streamLimits;
  streamLimits.maxDepth = limits.maxDepth;
  streamLimits.maxAttributes = limits.maxAttributes;
  // A tag is bounded by the document's size already.
  streamLimits.maxTagBytes = std::numeric_limits<std::size_t>::max();
  bool given = false;
  const XmlSource whole = [&] {
    if (given) return std::string_view();
    given = true;
    return utf8;
  };
  TreeBuilder builder(limits);
  try {
    ReadXmlStream(whole, builder, streamLimits);
  } catch (const XmlError&) {
    if (stats) *stats = builder.Stats();
    throw;
  }
  if (stats) *stats = builder.Stats();
  return builder.TakeRoot();
}

}  // namespace core::soap
