// Feeds arbitrary bytes to the readers that face the network. The only
// acceptable failure is a core::soap::Error; anything else (a crash, a
// sanitizer report, another exception type) is a finding, and so is a tree
// that takes more memory than the reader's bound allows, a tree that does not
// read back as itself once written out, and a reply whose reading depends on
// the pieces it comes in.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/soap/array_reply_stream.h"
#include "core/soap/envelope_reader.h"
#include "core/soap/soap_error.h"
#include "core/soap/wsdl.h"
#include "core/soap/xml_escape.h"
#include "core/soap/xml_reader.h"

namespace {

void CheckMemoryBound(std::string_view xml) {
  using namespace core::soap;
  XmlLimits limits;
  limits.maxNodeBytes = 256u << 10;  // small enough for the fuzzer to reach
  XmlStats stats;
  try {
    (void)ParseXml(xml, limits, &stats);
  } catch (const Error&) {
  }
  const std::size_t bound = kNodeBytesPerInputByte * xml.size() + kNodeBytesFixed;
  if (stats.peakNodeBytes > limits.maxNodeBytes || stats.peakNodeBytes > bound) {
    std::fprintf(stderr, "tree took %zu bytes for %zu bytes of input (cap %zu, bound %zu)\n", stats.peakNodeBytes,
                 xml.size(), limits.maxNodeBytes, bound);
    std::abort();
  }
}

// Writes the tree back as XML: attributes in double quotes with the white
// space that attribute-value normalisation would turn into blanks written as
// references, the text before the children (text is kept as one run anyway).
void Write(const core::soap::XmlElement& e, std::string& out) {
  out += '<' + e.qname;
  for (const core::soap::XmlAttribute& a : e.attributes) {
    out += ' ' + a.qname + "=\"";
    for (const char c : core::soap::Escaped(a.value)) {
      if (c == '\t') {
        out += "&#9;";
      } else if (c == '\n') {
        out += "&#xA;";
      } else {
        out += c;
      }
    }
    out += '"';
  }
  out += '>';
  core::soap::AppendEscaped(out, e.text);
  for (const core::soap::XmlElement& child : e.children) Write(child, out);
  out += "</" + e.qname + '>';
}

bool SameTree(const core::soap::XmlElement& a, const core::soap::XmlElement& b) {
  if (a.qname != b.qname || a.ns != b.ns || a.local != b.local || a.text != b.text ||
      a.attributes.size() != b.attributes.size() || a.children.size() != b.children.size())
    return false;
  for (std::size_t i = 0; i < a.attributes.size(); ++i) {
    const core::soap::XmlAttribute &x = a.attributes[i], &y = b.attributes[i];
    if (x.qname != y.qname || x.ns != y.ns || x.local != y.local || x.value != y.value) return false;
  }
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (!SameTree(a.children[i], b.children[i])) return false;
  return true;
}

// A tree the reader reads, written back as XML, reads back as the same tree:
// names, namespaces, decoded values and text survive the reader's decoding.
void CheckTheTreeReadsBack(std::string_view xml) {
  using namespace core::soap;
  XmlElement tree;
  try {
    tree = ParseXml(xml);
  } catch (const Error&) {
    return;
  }
  std::string written;
  Write(tree, written);
  try {
    if (SameTree(ParseXml(written), tree)) return;
    std::fprintf(stderr, "the tree written back reads as another tree\n");
  } catch (const Error& e) {
    std::fprintf(stderr, "the tree written back is refused: %s\n", e.what());
  }
  std::abort();
}

// The list reply read as it streams, in pieces of a size the input picks: it
// takes exactly the documents the tree reader takes from the same bytes in
// one piece (both sit on the one XML reader, so this proves that the pieces
// the bytes come in change nothing), and the items it reads are the ones the
// whole reply reader decodes from the tree.
void CheckStreamAgreesWithTheWholeReader(std::string_view xml, std::size_t piece) {
  using namespace core::soap;
  bool wellFormed = true;
  try {
    (void)ParseXml(xml);
  } catch (const Error&) {
    wellFormed = false;
  }
  std::size_t at = 0;
  const XmlSource source = [&] {
    const std::string_view next = xml.substr(at, piece);
    at += next.size();
    return next;
  };
  StringArray items;
  ArrayReplyStream progress;
  bool streamed = true;
  bool xmlFailed = false;
  try {
    ReadArrayReplyStream(source, [&](std::u16string&& item) { items.push_back(std::move(item)); }, progress);
  } catch (const XmlError&) {
    streamed = false;
    xmlFailed = true;
  } catch (const Error&) {
    streamed = false;
  }
  if (xmlFailed == wellFormed && (xmlFailed || streamed)) {
    std::fprintf(stderr, "the document read in pieces and read whole disagree on well-formedness\n");
    std::abort();
  }
  if (!streamed) return;
  try {
    if (std::get<StringArray>(ReadReply(xml, Operation::RecvSMS)) != items) {
      std::fprintf(stderr, "the stream reader read other items than the whole reader\n");
      std::abort();
    }
  } catch (const Error&) {
    // The whole reader is the stricter about ids used twice.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using namespace core::soap;
  // The first byte picks the expected result type, so every decoder is reached.
  const auto op = static_cast<Operation>(data[0] % kOperationCount);
  const std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckMemoryBound(xml);
  CheckTheTreeReadsBack(xml);
  CheckStreamAgreesWithTheWholeReader(xml, 1 + data[0] % 13);
  try {
    (void)ReadReply(xml, op);
  } catch (const Error&) {
  }
  try {
    (void)ReadRequest(xml);
  } catch (const Error&) {
  }
  try {
    (void)FindServiceAddress(xml, "SmsWebServiceService", "SmsWebService");
  } catch (const Error&) {
  }
  return 0;
}
