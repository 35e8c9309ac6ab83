// The stand-in is as strict as the real service, so a client fault cannot
// pass against it: it reads chunked request bodies, answers only operations
// of the service's namespace, describes the string array as SOAP arrays are
// described, and reads canned lists whatever their line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/soap/envelope_reader.h"
#include "core/soap/envelope_writer.h"
#include "core/soap/soap_error.h"
#include "core/soap/xml_reader.h"
#include "core/webservice/get_sms_web_service.h"
#include "core/webservice/web_service_error.h"
#include "support/standin/standin_process.h"

namespace {

using namespace core;
using testing_standin::RawExchange;
using testing_standin::StandinProcess;

// Every raw request in this file is sent to this path.
constexpr char kPath[] = "/smsservice/services/SmsWebService";

// The status line is the text before the first CR LF; BodyOf returns empty text when the reply has
// no end of headers.
std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }
std::string BodyOf(const std::string& reply) {
  const std::size_t split = reply.find("\r\n\r\n");
  return split == std::string::npos ? std::string() : reply.substr(split + 4);
}

// Each given header must end in CR LF; the extra CR LF here closes the header block before the
// body.
std::string ChunkedPost(const std::string& headers, const std::string& chunkedBody) {
  return std::string("POST ") + kPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n" +
         "SOAPAction: \"\"\r\n" + headers + "\r\n" + chunkedBody;
}

// The body cut into chunks of `size` bytes, hex sizes, one with an extension.
std::string Chunked(const std::string& body, std::size_t size) {
  std::string out;
  char hex[16];
  // Each chunk's size is written in uppercase hex, e.g. a size of 300 gives "12C"; the last piece
  // may be shorter than size.
  for (std::size_t at = 0; at < body.size(); at += size) {
    const std::string piece = body.substr(at, size);
    std::snprintf(hex, sizeof hex, "%zX", piece.size());
    out += hex;
    // Only the first chunk carries an extension, so the reader is tried with and without one.
    if (at == 0) out += ";name=value";
    out += "\r\n" + piece + "\r\n";
  }
  // The zero-size chunk ends the body, followed by a trailer field and the empty line that ends
  // the trailers.
  return out + "0\r\nX-Trailer: t\r\n\r\n";
}

TEST(StandinStrictness, ReadsChunkedRequestBodies) {
  StandinProcess standin({L"--account", L"u:p:5"});
  const std::vector<core::soap::Value> args = {std::u16string(u"u"), std::u16string(u"p")};
  const std::string request = core::soap::WriteRequest(core::soap::Operation::AccountBalance, args);
  // Sizes of 7, 300 and the whole request give many chunks, a few, and exactly one.
  for (const std::size_t size : {std::size_t{7}, std::size_t{300}, request.size()}) {
    SCOPED_TRACE(size);
    const std::string reply =
        RawExchange(standin.Port(), ChunkedPost("Transfer-Encoding: chunked\r\n", Chunked(request, size)));
    ASSERT_EQ(StatusLine(reply), "HTTP/1.1 200 OK") << reply;
    // The reply must decode to the same value a call with plainly framed bodies gets.
    EXPECT_EQ(core::soap::ReadReply(BodyOf(reply), core::soap::Operation::AccountBalance),
              core::soap::Value(std::u16string(u"0,5")));
  }
}

TEST(StandinStrictness, RefusesBadlyFramedBodies) {
  StandinProcess standin({L"--account", L"u:p:5"});
  const std::vector<core::soap::Value> args = {std::u16string(u"u"), std::u16string(u"p")};
  const std::string request = core::soap::WriteRequest(core::soap::Operation::AccountBalance, args);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"chunk size not hexadecimal", ChunkedPost("Transfer-Encoding: chunked\r\n", "zz\r\n" + request + "\r\n0\r\n\r\n")},
      {"chunk longer than its size", ChunkedPost("Transfer-Encoding: chunked\r\n", "3\r\nabcdef\r\n0\r\n\r\n")},
      {"connection closed inside the body", ChunkedPost("Transfer-Encoding: chunked\r\n", "ff\r\nabc")},
      {"no last chunk", ChunkedPost("Transfer-Encoding: chunked\r\n", "3\r\nabc\r\n")},
      {"both framings", ChunkedPost("Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", Chunked(request, 50))},
      {"an unknown transfer coding", ChunkedPost("Transfer-Encoding: gzip\r\n", "abc")},
  };
  // Each badly framed request must be answered with 400 Bad Request rather than read as a call.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatusLine(RawExchange(standin.Port(), c.bytes)), "HTTP/1.1 400 Bad Request");
  }
}

TEST(StandinStrictness, AnOperationOutsideTheServiceNamespaceGetsAFault) {
  StandinProcess standin({L"--account", L"u:p:5"});
  auto rio = std::make_shared<THTTPRIO>();
  const auto s = GetSmsWebService(false, standin.Url(), rio);
  // The default namespace is answered first, so each later fault can come from the namespace
  // alone.
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5");
  // None of these namespaces may be answered; each must bring a client fault whose text names the
  // namespace.
  for (const char* wrong : {"urn:another-service", "http://smsservice.sms/", "http://SMSSERVICE.sms"}) {
    SCOPED_TRACE(wrong);
    // Changing the shared rio changes the requests s sends, since s was built on that rio.
    rio->Namespace = wrong;
    try {
      s->AccountBalance(L"u", L"p");
      ADD_FAILURE() << "answered a call in another namespace";
    } catch (const ESoapFault& f) {
      EXPECT_EQ(f.FaultCode(), L"soapenv:Client");
      EXPECT_NE(f.FaultString().find(L"namespace"), std::wstring::npos) << f.FaultString();
    }
  }
}

// The search walks wsdl:types, then each schema, then the complexType named ArrayOfString, and
// takes the restriction inside its complexContent.
TEST(StandinStrictness, DescriptionDeclaresTheStringArrayWithWsdlArrayType) {
  StandinProcess standin;
  const std::string wsdl = testing_standin::RawHttp(standin.Port(), "GET", std::string(kPath) + "?wsdl", "");
  const core::soap::XmlElement root = core::soap::ParseXml(wsdl);
  constexpr std::string_view kWsdl = "http://schemas.xmlsoap.org/wsdl/";
  constexpr std::string_view kSchema = "http://www.w3.org/2001/XMLSchema";
  // restriction stays null when no such type exists, which the first ASSERT then reports with the
  // whole description.
  const core::soap::XmlElement* restriction = nullptr;
  for (const auto& types : root.children) {
    if (types.ns != kWsdl || types.local != "types") continue;
    for (const auto& schema : types.children)
      for (const auto& type : schema.children) {
        const auto* name = type.Attribute("", "name");
        if (type.ns == kSchema && type.local == "complexType" && name && name->value == "ArrayOfString")
          if (const auto* content = type.Child("complexContent")) restriction = content->Child("restriction");
      }
  }
  ASSERT_NE(restriction, nullptr) << wsdl;
  ASSERT_NE(restriction->Attribute("", "base"), nullptr);
  EXPECT_EQ(restriction->Attribute("", "base")->value, "soapenc:Array");
  const core::soap::XmlElement* attribute = restriction->Child("attribute");
  ASSERT_NE(attribute, nullptr);
  ASSERT_NE(attribute->Attribute("", "ref"), nullptr);
  EXPECT_EQ(attribute->Attribute("", "ref")->value, "soapenc:arrayType");
  // arrayType is looked up by the WSDL namespace rather than by a prefix, so it passes whatever
  // prefix the description binds to that namespace.
  const auto* arrayType = attribute->Attribute(kWsdl, "arrayType");
  ASSERT_NE(arrayType, nullptr) << "arrayType must be the attribute of the WSDL namespace";
  EXPECT_EQ(arrayType->value, "xsd:string[]");
}

TEST(StandinStrictness, CannedListsSplitOnCrLfAndLf) {
  StandinProcess standin({L"--account", L"u:p"});
  const auto s = GetSmsWebService(false, standin.Url());
  const struct {
    const char* body;
    ArrayOfString expected;
  } cases[] = {
      {"header\r\nfirst,1\r\n\r\nlast", {L"header", L"first,1", L"", L"last"}},
      {"header\nfirst,1\r\nlast\r\n", {L"header", L"first,1", L"last", L""}},
      {"header\rstill header", {L"header\rstill header"}},
  };
  // CR LF and a bare LF both end an item, a lone CR does not, and a line end at the very end
  // yields a final empty item.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The canned body becomes the reply of GetMobileGroups for the call that follows.
    standin.Control("canned?op=GetMobileGroups", c.body);
    EXPECT_EQ(s->GetMobileGroups(L"u", L"p"), c.expected);
  }
}

}  // namespace
