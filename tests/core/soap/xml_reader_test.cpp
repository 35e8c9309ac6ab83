/*
 * Tests ParseXml: namespace resolution, decoding of text and attributes, refusal of malformed
 * input, the depth, element and byte limits, and the node-memory accounting reported in XmlStats.
 * Memory is checked against maxNodeBytes and against the linear bound kNodeBytesPerInputByte times
 * the input size plus kNodeBytesFixed. Under AddressSanitizer the real heap growth is also
 * compared with the reported peak.
 */
#include "core/soap/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "core/soap/envelope_reader.h"
#include "core/soap/soap_error.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
// Defined only when AddressSanitizer is present, because __sanitizer_get_current_allocated_bytes
// comes from its allocator interface.
#define SMS_HEAP_COUNTER 1
#endif
#endif

namespace {

using core::soap::ParseXml;
using core::soap::XmlElement;
using core::soap::XmlError;
using core::soap::XmlLimits;
using core::soap::XmlStats;

// The namespace is long enough that a string holding it cannot be stored inline, so any
// per-element copy of it would show up as heap use.
constexpr const char* kLongNs = "http://www.example.invalid/smsservice/services/a-namespace-long-enough-for-the-heap";

// <r> holding `count` copies of `item`, all in one long default namespace.
std::string Flood(const std::string& item, std::size_t count) {
  // The default namespace and the prefix t are both bound to kLongNs, so prefixed and unprefixed
  // items resolve alike.
  std::string doc = std::string("<r xmlns='") + kLongNs + "' xmlns:t='" + kLongNs + "'>";
  // The extra 4 bytes are for the closing "</r>".
  doc.reserve(doc.size() + item.size() * count + 4);
  for (std::size_t i = 0; i < count; ++i) doc += item;
  return doc + "</r>";
}

TEST(XmlReader, ResolvesNamespacesWhateverThePrefix) {
  const XmlElement root = ParseXml(
      "<?xml version='1.0' encoding='utf-8'?>\n<!-- lead -->"
      "<a:root xmlns:a='urn:one' xmlns='urn:default'><inner a:attr='1' plain='2'/>"
      "<b:x xmlns:b='urn:one'/></a:root>");
  EXPECT_EQ(root.ns, "urn:one");
  EXPECT_EQ(root.local, "root");
  ASSERT_EQ(root.children.size(), 2u);
  const XmlElement& inner = root.children[0];
  EXPECT_EQ(inner.ns, "urn:default");
  ASSERT_NE(inner.Attribute("urn:one", "attr"), nullptr);
  EXPECT_EQ(inner.Attribute("urn:one", "attr")->value, "1");
  // Unprefixed attributes are in no namespace, not the default one.
  ASSERT_NE(inner.Attribute("", "plain"), nullptr);
  // b is bound to the same URI as a, so the namespaces are equal while qname keeps the prefix as
  // written.
  EXPECT_EQ(root.children[1].ns, "urn:one");
  EXPECT_EQ(root.children[1].qname, "b:x");
}

TEST(XmlReader, DecodesTextAsAnXmlProcessorMust) {
  struct Case {
    const char* xml;
    std::string text;
  } cases[] = {
      {"<t>&lt;&gt;&amp;&quot;&apos;</t>", "<>&\"'"},
      {"<t>&#65;&#x4e2d;&#x1F600;</t>", "A\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"<t>a\r\nb\rc\nd</t>", "a\nb\nc\nd"},  // literal line ends become LF
      {"<t>a&#xD;&#xA;b&#13;</t>", "a\r\nb\r"},  // referenced CR survives
      {"<t><![CDATA[<x>&amp;]]></t>", "<x>&amp;"},
      {"<t>one<!-- c --><?pi data?>two</t>", "onetwo"},
      {"\xEF\xBB\xBF<t>bom</t>", "bom"},
      {"<t>\xE7\x9F\xAD\xE4\xBF\xA1</t>", "\xE7\x9F\xAD\xE4\xBF\xA1"},
  };
  // Literal CR LF and lone CR become LF, while referenced CRs are kept. CDATA is kept raw.
  // Comments and processing instructions are dropped and the text around them is joined. A leading
  // BOM is skipped.
  for (const Case& c : cases) EXPECT_EQ(ParseXml(c.xml).text, c.text) << c.xml;
}

TEST(XmlReader, NormalisesWhiteSpaceInAttributes) {
  // The tab becomes a blank, and CR LF, first normalised to LF, becomes a single blank. The
  // referenced CR is kept, so "x\ty\r\nz&#xD;" reads as "x y z\r".
  const XmlElement e = ParseXml("<t a=\"x\ty\r\nz&#xD;\"/>");
  EXPECT_EQ(e.Attribute("", "a")->value, "x y z\r");
}

TEST(XmlReader, RefusesWhatIsNotWellFormed) {
  const char* bad[] = {
      "",
      "just text",
      "<a>",
      "<a></b>",
      "<a><b></a></b>",
      "<a x='1' x='2'/>",
      "<a xmlns:p='u' xmlns:q='u' p:x='1' q:x='2'/>",
      "<p:a/>",
      "<a x=1/>",
      "<a x='<'/>",
      "<a>&unknown;</a>",
      "<a>&#0;</a>",
      "<a>&#xD800;</a>",
      "<a>&#x110000;</a>",
      "<a>& </a>",
      "<a>x]]>y</a>",
      "<a/><b/>",
      "<a/>trailing",
      "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>",
      "<?xml version='1.0' encoding='ISO-8859-1'?><a/>",
      "<a>\xC3</a>",
      "<a>\xC0\xAF</a>",
      "<a>\xED\xA0\x80</a>",
      "<a>\x01</a>",
      "<a><!-- x -- y --></a>",
      "<a><![CDATA[open</a>",
      "<a b='1'c='2'/>",
  };
  // The refused forms include a duplicate attribute reached through two prefixes bound to one URI,
  // an undeclared prefix, DOCTYPE entities, an encoding other than UTF-8, truncated, overlong or
  // surrogate UTF-8, and references to NUL, to a surrogate or to a code point beyond the Unicode
  // range.
  for (const char* xml : bad) EXPECT_THROW(ParseXml(xml), XmlError) << xml;
}

TEST(XmlReader, KeepsToItsLimits) {
  XmlLimits limits;
  limits.maxDepth = 8;
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "<a>";
  for (int i = 0; i < 9; ++i) deep += "</a>";
  // Nine nested elements fail under maxDepth 8 and pass under 9, so the depth counts the root and
  // the limit is inclusive.
  EXPECT_THROW(ParseXml(deep, limits), XmlError);
  limits.maxDepth = 9;
  EXPECT_NO_THROW(ParseXml(deep, limits));

  limits.maxElements = 3;
  EXPECT_THROW(ParseXml("<a><b/><b/><b/></a>", limits), XmlError);
  limits.maxBytes = 10;
  // The input here is 17 bytes, so it fails the 10-byte maxBytes limit even though it holds a
  // single element.
  EXPECT_THROW(ParseXml("<a>0123456789</a>", limits), XmlError);

  // A million nested elements must end in an error, not a stack overflow.
  std::string hostile(1u << 20, '<');
  // Default limits must turn a megabyte of "<" into an XmlError rather than a stack overflow.
  EXPECT_THROW(ParseXml(hostile), XmlError);
  std::string opens;
  for (int i = 0; i < 100000; ++i) opens += "<a>";
  // A hundred thousand unclosed opening tags must also end in an XmlError.
  EXPECT_THROW(ParseXml(opens), XmlError);
}

TEST(XmlReader, BoundsTheMemoryOfAFloodOfEmptyElements) {
  // Four megabytes of "<a/>": a million elements, each of which once held
  // its own copy of the namespace and a vector slot of spare room.
  const std::string flood = Flood("<a/>", 1000000);
  // Under the default limits, a million empty elements must fail with a message that mentions
  // memory.
  try {
    (void)ParseXml(flood);
    ADD_FAILURE() << "a million empty elements were read into memory";
  } catch (const XmlError& e) {
    EXPECT_NE(std::string(e.what()).find("memory"), std::string::npos) << e.what();
  }
  // The reply reader refuses it the same way, as an error, not a result.
  try {
    (void)core::soap::ReadReply("<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>" +
                                    flood + "</e:Body></e:Envelope>",
                                core::soap::Operation::RecvSMS);
    ADD_FAILURE() << "the flood was read as a reply";
  } catch (const core::soap::Error& e) {
    EXPECT_NE(std::string(e.what()).find("memory"), std::string::npos) << e.what();
  }

  XmlLimits small;
  small.maxNodeBytes = 1u << 20;
  XmlStats stats;
  EXPECT_NO_THROW(ParseXml(Flood("<a/>", 1000), small, &stats));
  // The peak exceeds 1000 times sizeof(XmlElement), which shows that each element, even an empty
  // one, is counted.
  EXPECT_GT(stats.peakNodeBytes, 1000u * sizeof(XmlElement)) << "every element is counted";
  // Twenty thousand elements exceed the 1 MiB cap that a thousand stay within.
  EXPECT_THROW(ParseXml(Flood("<a/>", 20000), small), XmlError);
}

TEST(XmlReader, TreeMemoryStaysWithinAMultipleOfTheInput) {
  const struct {
    const char* name;
    std::string doc;
  } cases[] = {
      {"list items as replies carry them",
       Flood("<item xsi:type='xsd:string' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
             "13800000001,2024-05-06 07:08:09,\xE4\xBD\xA0\xE5\xA5\xBD</item>",
             20000)},
      {"empty elements", Flood("<a/>", 50000)},
      {"prefixed empty elements", Flood("<t:a/>", 50000)},
      {"attributes", Flood("<a b='' c='' d='' e='' f=''/>", 20000)},
      {"long names", Flood("<t:a-name-longer-than-any-inline-string/>", 20000)},
      {"nested", [] {
         std::string d;
         for (int i = 0; i < 60; ++i) d += "<a x='1'>text that needs the heap to live in<b/>";
         for (int i = 0; i < 60; ++i) d += "</a>";
         return Flood(d, 200);
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XmlLimits roomy;
    // With maxNodeBytes set this high, only the linear bound checked below can fail.
    roomy.maxNodeBytes = std::size_t{1} << 30;
    XmlStats stats;
#ifdef SMS_HEAP_COUNTER
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
#endif
    {
      const XmlElement root = ParseXml(c.doc, roomy, &stats);
      EXPECT_EQ(root.ns, kLongNs);
#ifdef SMS_HEAP_COUNTER
      // The accounting covers what the tree really holds.
      const std::size_t held = __sanitizer_get_current_allocated_bytes() - before;
      // Under AddressSanitizer, the heap the tree actually holds must not exceed what the
      // accounting reported.
      EXPECT_LE(held, stats.peakNodeBytes);
#endif
    }
    EXPECT_LE(stats.peakNodeBytes, core::soap::kNodeBytesPerInputByte * c.doc.size() + core::soap::kNodeBytesFixed);
  }
  // Ordinary list replies take under ten times their size.
  XmlStats stats;
  const std::string list = cases[0].doc;
  ASSERT_NO_THROW(ParseXml(list, {}, &stats));
  // An empty XmlLimits means the defaults, under which a plain list reply must take less than ten
  // times its size.
  EXPECT_LT(stats.peakNodeBytes, 10 * list.size());
}

}  // namespace
