/*
 * Tests the SOAP request writer and reader, the reply writer and reader, and fault handling across
 * every operation that AllOperations lists. Requests built from sample arguments are checked for
 * their RPC/encoded shape and then read back. Replies are written in both the inline and the
 * multi-ref style and must read back equal. Hand-written envelopes cover the forms the reply
 * reader must accept and the forms it must refuse with an Error that is not a Fault.
 * Request-reader errors must quote the name or text at fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/soap/envelope_reader.h"
#include "core/soap/envelope_writer.h"
#include "core/soap/soap_error.h"
#include "core/soap/soap_names.h"
#include "core/soap/xml_reader.h"

namespace {

using namespace core::soap;

// Chinese text with CR LF, markup characters and a surrogate pair: what a
// message body may hold.
const std::u16string kTricky = u"您好,\r\n第二行 <b>&amp; \"q\" 'a'\t😀";

// Builds one argument per parameter, in spec order: -42 for an Int, otherwise the parameter name
// widened byte by byte, then "=", then kTricky. A parameter "pwd" gives u"pwd=" followed by
// kTricky, so every string argument is distinct and carries CR LF, markup and a surrogate pair
// through the writer.
std::vector<Value> SampleArgs(const OperationSpec& spec) {
  std::vector<Value> args;
  for (const ParamSpec& p : spec.params) {
    if (p.kind == ValueKind::Int)
      args.emplace_back(std::int32_t{-42});
    else
      args.emplace_back(std::u16string(p.name.begin(), p.name.end()) + u"=" + kTricky);
  }
  return args;
}

TEST(SoapRequest, EveryOperationGoesOutInRpcEncodedForm) {
  for (const OperationSpec& spec : AllOperations()) {
    // Names the operation in any failure below, since one test body covers them all.
    SCOPED_TRACE(std::string(spec.name));
    const std::vector<Value> args = SampleArgs(spec);
    const std::string xml = WriteRequest(spec.op, args);
    EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // A literal CR in the output would be normalised to LF by any XML reader, so the CR in kTricky
    // must go out as a character reference.
    EXPECT_EQ(xml.find('\r'), std::string::npos) << "a raw CR would arrive as LF";

    const XmlElement root = ParseXml(xml);
    ASSERT_EQ(root.ns, kEnvelopeNs);
    // at(0) throws rather than reading past the end when the envelope has no child. It also
    // requires Body to be the first child, so the writer emits no Header.
    const XmlElement& body = root.children.at(0);
    ASSERT_EQ(body.local, "Body");
    // encodingStyle is looked up in the envelope namespace and on Body, not on the call element.
    ASSERT_NE(body.Attribute(kEnvelopeNs, "encodingStyle"), nullptr);
    EXPECT_EQ(body.Attribute(kEnvelopeNs, "encodingStyle")->value, kEncodingNs);
    ASSERT_EQ(body.children.size(), 1u);
    const XmlElement& call = body.children[0];
    EXPECT_EQ(call.local, spec.name);
    EXPECT_EQ(call.ns, kServiceNs);
    ASSERT_EQ(call.children.size(), spec.params.size());
    for (std::size_t i = 0; i < spec.params.size(); ++i) {
      const XmlElement& accessor = call.children[i];
      // Accessors are compared by qname, so they must carry no prefix and must appear in the order
      // of spec.params.
      EXPECT_EQ(accessor.qname, spec.params[i].name) << "unqualified, in order";
      const XmlAttribute* type = accessor.Attribute(kXsiNs, "type");
      ASSERT_NE(type, nullptr);
      // The xsi:type value is compared as literal text, so the writer must use exactly the "xsd"
      // prefix.
      EXPECT_EQ(type->value, spec.params[i].kind == ValueKind::Int ? "xsd:int" : "xsd:string");
    }

    // Reading the request back must recover the operation and every argument unchanged, including
    // the CR LF and the surrogate pair.
    const Request back = ReadRequest(xml);
    EXPECT_EQ(back.op, spec.op);
    EXPECT_EQ(back.args, args);
  }
}

TEST(SoapRequest, EscapesMarkupAndCarriageReturns) {
  const std::string xml = WriteRequest(
      Operation::GetNewVersion, std::vector<Value>{std::u16string(u"a<b>&\"c\"\r\nd")});
  // Markup goes out as named entities and CR as &#xD;, while LF stays literal because XML keeps a
  // literal LF as it is.
  EXPECT_NE(xml.find("a&lt;b&gt;&amp;&quot;c&quot;&#xD;\nd"), std::string::npos) << xml;
}

TEST(SoapRequest, RefusesWhatCannotTravel) {
  // A control character has no XML form: an error, not a silently changed text.
  EXPECT_THROW(WriteRequest(Operation::GetNewVersion, std::vector<Value>{std::u16string(u"a\x01z")}), Error);
  // A wrong argument count is a caller's mistake and is thrown as std::invalid_argument, unlike
  // the unencodable text above, which is thrown as Error.
  EXPECT_THROW(WriteRequest(Operation::GetNewVersion, std::vector<Value>{}), std::invalid_argument);
  // An int where a string parameter is expected is also std::invalid_argument.
  EXPECT_THROW(WriteRequest(Operation::GetNewVersion, std::vector<Value>{std::int32_t{1}}), std::invalid_argument);
}

TEST(SoapReply, RoundTripsInBothStyles) {
  // The records include an empty item and an embedded CR LF, so empty strings and line ends must
  // survive inside arrays.
  const StringArray records = {u"header", u"13800000000,2024-01-02 03:04:05,你好,\r\n再见", u"", kTricky};
  // The minimum int32 is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int.
  const struct {
    Operation op;
    Value value;
  } cases[] = {
      {Operation::SendSMS, std::u16string(u"0,1234")},
      {Operation::GetNotice, kTricky},
      {Operation::GetNotice, std::u16string()},
      {Operation::ChangePwd, std::int32_t{-2147483647 - 1}},
      {Operation::RecvSMS, records},
      {Operation::SubAccount, StringArray{}},
  };
  for (const auto& c : cases) {
    // Each value must survive both reply styles, so the reader has to follow multi-ref hrefs as
    // well as read inline values.
    for (ReplyStyle style : {ReplyStyle::Inline, ReplyStyle::MultiRef}) {
      const std::string xml = WriteReply(c.op, c.value, style);
      EXPECT_EQ(ReadReply(xml, c.op), c.value) << xml;
    }
  }
}

// The prefixes e, i and enc differ from the writer's own, so the reader must match on namespace
// URIs. The unknown element in the Header must be skipped. extraNs goes inside the start tag and
// must begin with a blank.
std::string Envelope(const std::string& body, const std::string& extraNs = "") {
  return "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/' "
         "xmlns:i='http://www.w3.org/2001/XMLSchema-instance' "
         "xmlns:enc='http://schemas.xmlsoap.org/soap/encoding/'" +
         extraNs + "><e:Header><h/></e:Header><e:Body>" + body + "</e:Body></e:Envelope>";
}

TEST(SoapReply, AcceptsTheFormsServicesWrite) {
  const struct {
    const char* name;
    Operation op;
    std::string xml;
    Value expected;
  } cases[] = {
      {"any accessor name", Operation::Login, Envelope("<x:Whatever xmlns:x='urn:q'><out>0,1,5|6</out></x:Whatever>"),
       std::u16string(u"0,1,5|6")},
      {"plain array without types", Operation::RecvSMS, Envelope("<r><a><s>h</s><s>1,2,3</s></a></r>"),
       StringArray{u"h", u"1,2,3"}},
      {"nil items and a nil text", Operation::GetMobiles,
       Envelope("<r><a enc:arrayType='xsd:string[3]'><i>h</i><i i:nil='true'/><i i:nil='1'>ignored</i></a></r>"),
       StringArray{u"h", u"", u""}},
      {"nil array", Operation::GetMobileGroups, Envelope("<r><a i:nil='true'/></r>"), StringArray{}},
      {"nil text", Operation::GetSupportContact, Envelope("<r><a i:nil='true'/></r>"), std::u16string()},
      {"1999 schema null", Operation::GetNotice,
       Envelope("<r><a o:null='1' xmlns:o='http://www.w3.org/1999/XMLSchema-instance'/></r>"), std::u16string()},
      {"multi-ref chain before the reply", Operation::SubAccount,
       Envelope("<m id='s1' enc:root='0'>one</m><r><a href='#arr'/></r>"
                "<m id='arr' enc:root='0'><i href='#s1'/><i href='#s2'/></m><m id='s2' enc:root='0' href='#s3'/>"
                "<m id='s3' enc:root='0'>three</m>"),
       StringArray{u"one", u"three"}},
      {"integer with white space", Operation::SubAccountSendList, Envelope("<r><a> +17\n</a></r>"),
       std::int32_t{17}},
      {"entities and CR", Operation::GetNotice, Envelope("<r><a>&#x4F60;&#xD;\n&lt;</a></r>"),
       std::u16string(u"你\r\n<")},
      {"partially transmitted array", Operation::RecvSMS,
       Envelope("<r><a enc:arrayType='xsd:string[5]' enc:offset='[2]'><i>third</i><i>fourth</i></a></r>"),
       StringArray{u"", u"", u"third", u"fourth", u""}},
      {"sparse array", Operation::GetMobiles,
       Envelope("<r><a enc:arrayType='xsd:string[4]'><i enc:position='[2]'>c</i><i enc:position='[0]'>a</i>"
                "</a></r>"),
       StringArray{u"a", u"", u"c", u""}},
      {"positions and an offset without a declared size", Operation::SubAccount,
       Envelope("<r><a enc:arrayType='xsd:string[]' enc:offset='[1]'><i>b</i><i enc:position='[3]'>d</i><i>e</i>"
                "</a></r>"),
       StringArray{u"", u"b", u"", u"d", u"e"}},
      {"sparse multi-ref items", Operation::GetMobileGroups,
       Envelope("<r><a href='#arr'/></r><m id='arr' enc:root='0' enc:arrayType='xsd:string[3]'>"
                "<i enc:position='[1]' href='#s'/></m><m id='s' enc:root='0'>b</m>"),
       StringArray{u"", u"b", u""}},
  };
  // Among these cases, nil items and arrays read as empty strings and empty arrays, and href
  // chains are followed (s2 leads to s3). With offset [2] and a declared size of 5, the items land
  // at 2 and 3 and the rest are empty. Without a declared size the length is the last index + 1:
  // offset [1] puts b at 1, position [3] puts d at 3, e follows at 4, giving 5 items.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadReply(c.xml, c.op), c.expected);
  }
}

TEST(SoapReply, RefusesWhatIsNoReply) {
  const struct {
    const char* name;
    Operation op;
    std::string xml;
  } cases[] = {
      {"not an envelope", Operation::GetNotice, "<html><body>Service Unavailable</body></html>"},
      {"SOAP 1.2", Operation::GetNotice,
       "<e:Envelope xmlns:e='http://www.w3.org/2003/05/soap-envelope'><e:Body><r><a>x</a></r></e:Body></e:Envelope>"},
      {"no Body", Operation::GetNotice, "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'/>"},
      {"empty Body", Operation::GetNotice, Envelope("")},
      {"no result", Operation::GetNotice, Envelope("<r/>")},
      {"text holding elements", Operation::GetNotice, Envelope("<r><a><b>x</b></a></r>")},
      {"array item holding elements", Operation::RecvSMS, Envelope("<r><a><i><j/></i></a></r>")},
      {"integer not a number", Operation::ChangePwd, Envelope("<r><a>12x</a></r>")},
      {"integer out of range", Operation::ChangePwd, Envelope("<r><a>2147483648</a></r>")},
      {"integer nil", Operation::ChangePwd, Envelope("<r><a i:nil='true'/></r>")},
      {"missing reference", Operation::GetNotice, Envelope("<r><a href='#nowhere'/></r>")},
      {"outside reference", Operation::GetNotice, Envelope("<r><a href='http://x/y'/></r>")},
      {"reference cycle", Operation::GetNotice,
       Envelope("<r><a href='#p'/></r><m id='p' enc:root='0' href='#q'/><m id='q' enc:root='0' href='#p'/>")},
      {"id used twice", Operation::GetNotice,
       Envelope("<r><a href='#p'/></r><m id='p' enc:root='0'>1</m><m id='p' enc:root='0'>2</m>")},
      {"truncated", Operation::GetNotice, Envelope("<r><a>x</a></r>").substr(0, 150)},
      {"array position beyond the declared size", Operation::RecvSMS,
       Envelope("<r><a enc:arrayType='xsd:string[2]'><i enc:position='[2]'>x</i></a></r>")},
      {"array offset beyond the declared size", Operation::RecvSMS,
       Envelope("<r><a enc:arrayType='xsd:string[2]' enc:offset='[2]'><i>x</i></a></r>")},
      {"two array items at one position", Operation::RecvSMS,
       Envelope("<r><a enc:arrayType='xsd:string[3]'><i>x</i><i enc:position='[0]'>y</i></a></r>")},
      {"array position not of the form [n]", Operation::RecvSMS,
       Envelope("<r><a><i enc:position='1'>x</i></a></r>")},
      {"two-dimensional array position", Operation::RecvSMS,
       Envelope("<r><a enc:arrayType='xsd:string[2,2]'><i enc:position='[0,1]'>x</i></a></r>")},
      {"sparse array declaring more items than the reader takes", Operation::RecvSMS,
       Envelope("<r><a enc:arrayType='xsd:string[100000000]' enc:offset='[0]'><i>x</i></a></r>")},
      {"sparse array position beyond what the reader takes", Operation::RecvSMS,
       Envelope("<r><a><i enc:position='[999999999]'>x</i></a></r>")},
  };
  // The cases include a reference cycle, an id used twice, and declared sizes or positions of
  // 100000000 and 999999999. Each must end in an error rather than an allocation of that size.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadReply(c.xml, c.op);
      ADD_FAILURE() << "accepted";
    } catch (const Fault&) {
      ADD_FAILURE() << "reported as a SOAP Fault";
    } catch (const Error&) {
    }
  }
}

TEST(SoapReply, FaultBecomesAnException) {
  const std::string handWritten = Envelope(
      "<e:Fault><faultcode>e:Server</faultcode><faultstring>数据库不可用 &amp; more</faultstring>"
      "<detail><x:info xmlns:x='urn:x'>stack</x:info></detail></e:Fault>");
  try {
    ReadReply(handWritten, Operation::SendSMS);
    FAIL() << "no exception";
  } catch (const Fault& f) {
    // The faultcode keeps the prefix it was written with; it is not resolved to a namespace.
    EXPECT_EQ(f.Code(), u"e:Server");
    EXPECT_EQ(f.Message(), u"数据库不可用 & more");
    // Detail yields the text of the element nested inside detail.
    EXPECT_EQ(f.Detail(), u"stack");
    // what() must carry the fault message, so a log of the exception shows the server's text.
    EXPECT_NE(std::string(f.what()).find("数据库不可用"), std::string::npos);
  }

  // WriteFault is given a bare code, and the reader sees it prefixed with "soapenv:". The CR LF in
  // the message must survive the round trip.
  const std::string written = WriteFault("Client", u"参数错误\r\n<User>", u"detail");
  try {
    ReadReply(written, Operation::RecvSMS);
    FAIL() << "no exception";
  } catch (const Fault& f) {
    EXPECT_EQ(f.Code(), u"soapenv:Client");
    EXPECT_EQ(f.Message(), u"参数错误\r\n<User>");
    EXPECT_EQ(f.Detail(), u"detail");
  }
}

// Each error message must quote what went wrong: the unknown operation, the expected parameter
// "Pwd" where the request has "pwd" (so names match case-sensitively), and the text "ten" that is
// no integer.
TEST(SoapRequestReader, NamesTheProblemInABadRequest) {
  const struct {
    std::string xml;
    const char* mention;
  } cases[] = {
      {Envelope("<n:Nope xmlns:n='urn:x'/>"), "Nope"},
      {Envelope("<n:Login xmlns:n='urn:x'><User>u</User><pwd>p</pwd><CardAddress/></n:Login>"), "Pwd"},
      {Envelope("<n:GetMobiles xmlns:n='urn:x'><usr>u</usr><pwd>p</pwd><groupId>1</groupId><count>ten</count>"
                "</n:GetMobiles>"),
       "ten"},
  };
  for (const auto& c : cases) {
    try {
      ReadRequest(c.xml);
      ADD_FAILURE() << "accepted " << c.xml;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
  }
}

}  // namespace
