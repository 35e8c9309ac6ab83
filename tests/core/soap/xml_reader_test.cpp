#include "core/soap/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "core/soap/soap_error.h"

namespace {

using core::soap::ParseXml;
using core::soap::XmlElement;
using core::soap::XmlError;
using core::soap::XmlLimits;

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
  for (const Case& c : cases) EXPECT_EQ(ParseXml(c.xml).text, c.text) << c.xml;
}

TEST(XmlReader, NormalisesWhiteSpaceInAttributes) {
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
  for (const char* xml : bad) EXPECT_THROW(ParseXml(xml), XmlError) << xml;
}

TEST(XmlReader, KeepsToItsLimits) {
  XmlLimits limits;
  limits.maxDepth = 8;
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "<a>";
  for (int i = 0; i < 9; ++i) deep += "</a>";
  EXPECT_THROW(ParseXml(deep, limits), XmlError);
  limits.maxDepth = 9;
  EXPECT_NO_THROW(ParseXml(deep, limits));

  limits.maxElements = 3;
  EXPECT_THROW(ParseXml("<a><b/><b/><b/></a>", limits), XmlError);
  limits.maxBytes = 10;
  EXPECT_THROW(ParseXml("<a>0123456789</a>", limits), XmlError);

  // A million nested elements must end in an error, not a stack overflow.
  std::string hostile(1u << 20, '<');
  EXPECT_THROW(ParseXml(hostile), XmlError);
  std::string opens;
  for (int i = 0; i < 100000; ++i) opens += "<a>";
  EXPECT_THROW(ParseXml(opens), XmlError);
}

}  // namespace
