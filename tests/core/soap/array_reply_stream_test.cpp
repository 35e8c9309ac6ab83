// The list reply read as it streams in, against the reader that takes the
// reply whole: the same items or the same refusal, whatever the pieces the
// reply comes in; the rarer forms handed back to the whole reader; a reply
// cut short gives the items it held whole.
#include "core/soap/array_reply_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/soap/envelope_reader.h"
#include "core/soap/envelope_writer.h"
#include "core/soap/soap_error.h"
#include "core/soap/xml_reader.h"
#include "core/soap/xml_stream_reader.h"

namespace {

using namespace core::soap;

// Wraps a body in a SOAP 1.1 envelope with a header and the schema-instance and encoding prefixes
// that the test bodies use.
std::string Envelope(const std::string& body) {
  return "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/' "
         "xmlns:i='http://www.w3.org/2001/XMLSchema-instance' "
         "xmlns:enc='http://schemas.xmlsoap.org/soap/encoding/'><e:Header><h/></e:Header><e:Body>" +
         body + "</e:Body></e:Envelope>";
}

// The document in pieces of `piece` bytes.
XmlSource Pieces(const std::string& doc, std::size_t piece) {
  // The position lives in a shared_ptr, so every copy of the returned function advances the same
  // one. doc is captured by reference and must outlive the source.
  auto at = std::make_shared<std::size_t>(0);
  return [&doc, piece, at]() {
    // std::min keeps substr from throwing once the position is past the end; from then on every
    // call returns an empty view.
    const std::string_view next = std::string_view(doc).substr(std::min(*at, doc.size()), piece);
    *at += next.size();
    return next;
  };
}

// NotStreamed arises only from the stream reader's NotStreamable, when it hands a reply back to
// the whole reader.
enum class Outcome { Items, NotStreamed, Fault, Error };

struct Streamed {
  Outcome outcome = Outcome::Items;
  StringArray items;
  // progress is filled by the stream reader: the number of items delivered and, once read, the
  // length the array announced.
  ArrayReplyStream progress;
};

Streamed Stream(const std::string& doc, std::size_t piece) {
  Streamed s;
  // The catch clauses are tried in order, so NotStreamable and Fault are matched before Error.
  try {
    // Each item is moved into items in the order it is read.
    ReadArrayReplyStream(Pieces(doc, piece), [&](std::u16string&& item) { s.items.push_back(std::move(item)); },
                         s.progress);
  } catch (const NotStreamable&) {
    s.outcome = Outcome::NotStreamed;
  } catch (const Fault&) {
    s.outcome = Outcome::Fault;
  } catch (const Error&) {
    s.outcome = Outcome::Error;
  }
  return s;
}

Streamed Whole(const std::string& doc) {
  Streamed s;
  try {
    // For RecvSMS the whole reader's result is expected to hold a StringArray.
    s.items = std::get<StringArray>(ReadReply(doc, Operation::RecvSMS));
  } catch (const Fault&) {
    s.outcome = Outcome::Fault;
  } catch (const Error&) {
    s.outcome = Outcome::Error;
  }
  return s;
}

// Streamed in any pieces, the reply reads as the whole reader reads it, or
// is handed back to it.
void ExpectAsWhole(const std::string& doc) {
  // The whole reader gives the reference outcome, which is read once per document.
  const Streamed whole = Whole(doc);
  // Pieces of 1 byte split every tag and every UTF-8 sequence, 3 and 64 split them unevenly, and
  // doc.size() + 1 hands the whole reply over in one piece.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{64}, doc.size() + 1}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    const Streamed s = Stream(doc, piece);
    // A hand-back is acceptable for any document and any piece size; nothing more is checked for
    // that piece size.
    if (s.outcome == Outcome::NotStreamed) continue;
    EXPECT_EQ(s.outcome, whole.outcome);
    if (s.outcome == Outcome::Items) {
      EXPECT_EQ(s.items, whole.items);
      // The counter in progress must agree with the items the callback actually got.
      EXPECT_EQ(s.progress.items, whole.items.size());
    }
  }
}

TEST(ArrayReplyStream, ReadsWhatTheWholeReaderReads) {
  const std::string cases[] = {
      WriteReply(Operation::RecvSMS, StringArray{u"sender,sendtime,content", u"13800000001,2026-03-04 01:02:03,你好,明天见",
                                                 u"", u"<&>\r\n😀"}),
      WriteReply(Operation::RecvSMS, StringArray{u"h", u"1,2,三"}, ReplyStyle::MultiRef),
      WriteReply(Operation::RecvSMS, StringArray{u"h"}),
      WriteReply(Operation::RecvSMS, StringArray{}),
      Envelope("<r><a><s>h</s><s>1,2,3</s></a></r>"),
      Envelope("<r><a enc:arrayType='xsd:string[3]'><i>h</i><i i:nil='true'/><i i:nil='1'>ignored<x/></i></a></r>"),
      Envelope("<r><a i:nil='true'/></r>"),
      Envelope("<r><a href='#arr'/></r><m id='arr' enc:root='0'><i>x</i><i><![CDATA[<y>]]>&#x4F60;</i></m>"),
      Envelope("<!-- c --><r enc:root='1'><a>  <i>x<?pi?>y</i>  </a><b/></r>"),
      // Refused alike.
      "<html><body>Service Unavailable</body></html>",
      "<e:Envelope xmlns:e='http://www.w3.org/2003/05/soap-envelope'><e:Body><r><a/></r></e:Body></e:Envelope>",
      "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'/>",
      Envelope(""),
      Envelope("<r/>"),
      Envelope("<r><a><i><j/></i></a></r>"),
      Envelope("<r><a href='http://x/y'/></r>"),
      Envelope("<r><a><i>x</i></a></r>").substr(0, 200),
      Envelope("<r><a enc:arrayType='xsd:string[2,2]'><i>x</i></a></r>"),
      Envelope("<r><a><i>x</i></a></r><e:Fault><faultcode>e:Server</faultcode></e:Fault>"),
      WriteFault("soap:Server", u"密码错误"),
      // Read only whole: handed back.
      Envelope("<r><a enc:arrayType='xsd:string[5]' enc:offset='[2]'><i>third</i></a></r>"),
      Envelope("<r><a><i enc:position='[1]'>b</i></a></r>"),
      Envelope("<m id='arr' enc:root='0'><i>x</i></m><r><a href='#arr'/></r>"),
  };
  // A case goes to ExpectAsWhole, whether it should be read, refused or handed back.
  for (const std::string& doc : cases) {
    SCOPED_TRACE(doc);
    ExpectAsWhole(doc);
  }
}

TEST(ArrayReplyStream, HandsBackTheFormsReadOnlyWhole) {
  // The first case inserts nothing with replace, so it is the writer's multi-ref reply unchanged;
  // the others use offsets, positions, a value placed before its reference, and a chain of
  // references.
  const std::string cases[] = {
      WriteReply(Operation::RecvSMS, StringArray{u"h", u"x"}, ReplyStyle::MultiRef).replace(0, 0, ""),
      Envelope("<r><a enc:arrayType='xsd:string[5]' enc:offset='[2]'><i>third</i></a></r>"),
      Envelope("<r><a><i>a</i><i enc:position='[3]'>b</i></a></r>"),
      Envelope("<m id='arr' enc:root='0'><i>x</i></m><r><a href='#arr'/></r>"),
      Envelope("<r><a href='#p'/></r><m id='p' enc:root='0' href='#q'/><m id='q' enc:root='0'><i>x</i></m>"),
  };
  // The service's multi-ref style puts every item in a value of its own.
  EXPECT_EQ(Stream(cases[0], 5).outcome, Outcome::NotStreamed);
  for (const std::string& doc : cases) {
    SCOPED_TRACE(doc);
    // At pieces of 7 each form must be handed back and never read or refused.
    EXPECT_EQ(Stream(doc, 7).outcome, Outcome::NotStreamed);
  }
}

TEST(ArrayReplyStream, AReplyCutShortGivesTheItemsItHeldWholeAndWhatItAnnounced) {
  StringArray sent{u"sender,sendtime,content"};
  // The reply holds a header line and 50 records, 51 items in all, which is long enough for the
  // three cuts to land inside the array.
  for (int i = 0; i < 50; ++i) sent.push_back(u"1380000" + std::u16string(4, u'0' + i % 10) + u",2026-03-04 01:02:03,第" + std::u16string(1, u'0' + i % 10) + u"条");
  const std::string doc = WriteReply(Operation::RecvSMS, sent);
  // The cuts fall at a third, at half, and 30 bytes before the end.
  for (const std::size_t cut : {doc.size() / 3, doc.size() / 2, doc.size() - 30}) {
    SCOPED_TRACE(cut);
    const std::string head = doc.substr(0, cut);
    // Every item whose end tag came is whole.
    std::size_t whole = 0;
    // Counts the closing item tags inside the cut; this relies on the writer naming each element
    // item.
    for (std::size_t at = head.find("</item>"); at != std::string::npos; at = head.find("</item>", at + 1)) ++whole;
    // At 8192 bytes a piece, the cut reply arrives in one piece or a few.
    const Streamed s = Stream(head, 8192);
    // A cut reply is an Error, not a hand-back, and the items read before the cut are still
    // delivered.
    EXPECT_EQ(s.outcome, Outcome::Error);
    ASSERT_EQ(s.items.size(), whole);
    EXPECT_EQ(s.progress.items, whole);
    EXPECT_EQ(s.items, StringArray(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(whole)));
    // The announced length lies in the array's start tag before every cut, so declared is 51 each
    // time.
    ASSERT_TRUE(s.progress.declared.has_value());
    EXPECT_EQ(*s.progress.declared, sent.size());
  }
}

TEST(ArrayReplyStream, ReadsTheSeedRepliesOfTheFuzzerAsTheWholeReaderDoes) {
  // SMS_TEST_DATA_DIR has to be defined when the test is built; the seeds are files in its
  // reply_corpus folder.
  const std::filesystem::path corpus = std::filesystem::path(SMS_TEST_DATA_DIR) / "reply_corpus";
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // An empty file has no operation byte, so it is skipped.
    if (bytes.empty()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ExpectAsWhole(bytes.substr(1));  // the fuzzer's first byte picks the operation
    ++read;
  }
  // At least six seeds must have been read, so an emptied corpus cannot pass unnoticed.
  EXPECT_GT(read, 5);
}

// The stream reader takes the well-formed documents and refuses the others,
// whatever the pieces they come in; the tree reader, built on it, agrees.
class Recorder : public XmlStreamHandler {
 public:
  // Recorder drops every event; the checks only look at whether reading throws.
  void Start(const XmlElement&, int) override {}
  void Text(std::string_view, int) override {}
  void End(const XmlElement&, int) override {}
};

TEST(XmlStreamReader, IsAsStrictAsTheTreeReader) {
  const std::string good[] = {
      "<?xml version='1.0' encoding='utf-8'?>\n<!-- lead --><a:r xmlns:a='urn:one'><i a:x='1'/></a:r>",
      "\xEF\xBB\xBF<t>bom</t>", "<t>&lt;&#x4e2d;&#x1F600;a\r\nb</t>", "<t><![CDATA[<x>&amp;]]></t>",
      "<t a=\"x\ty\r\nz&#xD;\"/>",
  };
  // The bad documents include duplicate attributes, even ones that clash only through two prefixes
  // bound to one namespace, and an undeclared prefix. Others have character references outside the
  // allowed range, a DTD, a non-UTF-8 encoding declaration, and overlong, truncated or surrogate
  // UTF-8.
  const std::string bad[] = {
      "", "just text", "<a>", "<a></b>", "<a><b></a></b>", "<a x='1' x='2'/>",
      "<a xmlns:p='u' xmlns:q='u' p:x='1' q:x='2'/>", "<p:a/>", "<a x=1/>", "<a x='<'/>", "<a>&unknown;</a>",
      "<a>&#0;</a>", "<a>&#xD800;</a>", "<a>&#x110000;</a>", "<a>& </a>", "<a>x]]>y</a>", "<a/><b/>",
      "<a/>trailing", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>",
      "<?xml version='1.0' encoding='ISO-8859-1'?><a/>", "<a>\xC3</a>", "<a>\xC0\xAF</a>", "<a>\xED\xA0\x80</a>",
      "<a>\x01</a>", "<a><!-- x -- y --></a>", "<a><![CDATA[open</a>", "<a b='1'c='2'/>", "<a>\xE4\xB8",
      "<?XmL x?><a/>", "<a><!ELEMENT x></a>",
  };
  // The tree reader is checked once, and the stream reader in pieces of 1 and 2 bytes and in one
  // piece.
  const auto check = [](const std::string& doc, bool wellFormed) {
    SCOPED_TRACE(doc);
    bool tree = true;
    try {
      (void)ParseXml(doc);
    } catch (const XmlError&) {
      tree = false;
    }
    EXPECT_EQ(tree, wellFormed) << "the tree reader";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, doc.size() + 1}) {
      Recorder r;
      bool stream = true;
      try {
        ReadXmlStream(Pieces(doc, piece), r);
      } catch (const XmlError&) {
        stream = false;
      }
      EXPECT_EQ(stream, wellFormed) << "in pieces of " << piece;
    }
  };
  for (const std::string& doc : good) check(doc, true);
  for (const std::string& doc : bad) check(doc, false);
}

// A handler's refusal ends the reading as an XmlError that gives its reason
// and the place reached; anything else it throws passes unchanged.
TEST(XmlStreamReader, TurnsAHandlersRefusalIntoAnXmlError) {
  class Refuser : public XmlStreamHandler {
   public:
    void Start(const XmlElement& e, int) override {
      if (e.local == "no") throw XmlRefusal("not this one");
    }
    void Text(std::string_view, int) override {}
    void End(const XmlElement& e, int) override {
      if (e.local == "late") throw std::logic_error("the handler's own");
    }
  } refuser;
  const std::string doc = "<r><a/><no x='1'/></r>";
  try {
    ReadXmlStream(Pieces(doc, 3), refuser);
    ADD_FAILURE() << "the refusal was ignored";
  } catch (const XmlError& e) {
    EXPECT_NE(std::string(e.what()).find("not this one"), std::string::npos) << e.what();
    // In "<r><a/><no x='1'/></r>" the "/></r>" starts at 16, so 18 is just past the refused tag's
    // "/>".
    EXPECT_EQ(e.Offset(), doc.find("/></r>") + 2) << "just after the refused start tag";
  }
  // An exception that is not an XmlRefusal reaches the caller as it is, not wrapped in XmlError.
  EXPECT_THROW(ReadXmlStream(Pieces("<r><late/></r>", 3), refuser), std::logic_error);
}

TEST(XmlStreamReader, KeepsToItsLimits) {
  Recorder r;
  XmlStreamLimits limits;
  limits.maxDepth = 8;
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "<a>";
  for (int i = 0; i < 9; ++i) deep += "</a>";
  // Nine nested elements exceed a maxDepth of 8 and fit a maxDepth of 9.
  EXPECT_THROW(ReadXmlStream(Pieces(deep, 4), r, limits), XmlError);
  limits.maxDepth = 9;
  EXPECT_NO_THROW(ReadXmlStream(Pieces(deep, 4), r, limits));
  limits.maxTagBytes = 64;
  // A start tag of more than 100 bytes is over the 64-byte limit.
  EXPECT_THROW(ReadXmlStream(Pieces("<a x='" + std::string(100, 'y') + "'/>", 4), r, limits), XmlError);
  std::string opens;
  for (int i = 0; i < 100000; ++i) opens += "<a>";
  // With the default limits, 100000 nested opens that never close must end in an XmlError.
  EXPECT_THROW(ReadXmlStream(Pieces(opens, 4096), r), XmlError);
}

}  // namespace
