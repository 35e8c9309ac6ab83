// Every way a call can fail ends as an exception of the web-service error
// family, and the next call works again.
#include <gtest/gtest.h>

#include "core/webservice/get_sms_web_service.h"
#include "core/webservice/web_service_error.h"
#include "support/standin/standin_process.h"

namespace {

using namespace core;
using testing_standin::StandinProcess;

// Passes only when the call throws Expected with a non-empty message; a success or any other
// std::exception is a failure.
template <typename Expected>
void ExpectFailure(SmsWebService& s, const char* what) {
  try {
    s.AccountBalance(L"u", L"p");
    ADD_FAILURE() << what << ": the call succeeded";
  } catch (const Expected& e) {
    EXPECT_FALSE(e.Message().empty()) << what;
  } catch (const std::exception& e) {
    ADD_FAILURE() << what << ": wrong error: " << e.what();
  }
}

TEST(WebServiceFailure, EachFaultOfTheServiceSurfacesAsItsError) {
  StandinProcess standin({L"--account", L"u:p:5"});
  auto rio = std::make_shared<THTTPRIO>();
  // A receive time-out of 1000 ms lets the slow case, delayed by 4000 ms, fail well before its
  // reply would come.
  rio->HTTPWebNode().ReceiveTimeout = 1000;
  const auto s = GetSmsWebService(false, standin.Url(), rio);

  // count=1 makes the fault hit the next request only, which the successful call after the catch
  // confirms.
  standin.Control("fault?mode=soap&count=1");
  try {
    s->AccountBalance(L"u", L"p");
    ADD_FAILURE() << "no Fault";
  } catch (const ESoapFault& f) {
    EXPECT_EQ(f.FaultCode(), L"soapenv:Server");
    EXPECT_EQ(f.FaultString(), L"服务暂时不可用（模拟故障）");
  }
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5") << "the fault was for one call only";

  standin.Control("fault?mode=http500&count=1");
  try {
    s->AccountBalance(L"u", L"p");
    ADD_FAILURE() << "no HTTP error";
  } catch (const EHttpError& e) {
    EXPECT_EQ(e.Status(), 500);
  }

  standin.Control("fault?mode=malformed&count=1");
  ExpectFailure<EBadReply>(*s, "malformed XML");
  standin.Control("fault?mode=truncated&count=1");
  ExpectFailure<ETransportError>(*s, "truncated reply");
  standin.Control("fault?mode=drop&count=1");
  ExpectFailure<ETransportError>(*s, "dropped connection");
  // The delay must be set before the slow mode, so the reply to that request arrives after the
  // time-out.
  standin.Control("delay?ms=4000");
  standin.Control("fault?mode=slow&count=1");
  ExpectFailure<ETransportError>(*s, "reply slower than the receive time-out");

  // After six kinds of failure the same service object still answers; none of them leaves it
  // unusable.
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5");
}

template <typename Expected>
void ExpectCallsFail(SmsWebService& s, int calls, const char* what) {
  // Each call is checked on its own, so one call that succeeds among the failures is reported.
  for (int i = 0; i < calls; ++i) ExpectFailure<Expected>(s, what);
}

TEST(WebServiceFailure, ServiceFailsFromTheKthRequestOnUntilToldToRecover) {
  StandinProcess standin({L"--account", L"u:p:5"});
  auto rio = std::make_shared<THTTPRIO>();
  rio->HTTPWebNode().ReceiveTimeout = 2000;
  const auto s = GetSmsWebService(false, standin.Url(), rio);
  const struct {
    const char* mode;
    void (*expectFailures)(SmsWebService&, int, const char*);
  } cases[] = {
      {"soap", &ExpectCallsFail<ESoapFault>},
      {"http500", &ExpectCallsFail<EHttpError>},
      {"drop", &ExpectCallsFail<ETransportError>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Request numbers count from this command: each loop pass sees its own requests 1 and 2
    // succeed although earlier passes made calls.
    standin.Control(std::string("fault?mode=") + c.mode + "&from=3");
    EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5") << "request 1";
    EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5") << "request 2";
    c.expectFailures(*s, 4, "requests 3 to 6");
    standin.Control("recover");
    // Without a count the fault lasts until recover, so the four failures before it show it does
    // not end by itself.
    EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5") << "after recovering";
    EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5");
  }
  // From K for a count of requests: K-th and the one after only.
  standin.Control("fault?mode=soap&from=2&count=2");
  // With from=2 and count=2, request 1 succeeds, requests 2 and 3 fail, and request 4 succeeds
  // again.
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5");
  ExpectCallsFail<ESoapFault>(*s, 2, "requests 2 and 3");
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5");
  // A from of 0 is refused by the control call, which shows up as std::runtime_error.
  EXPECT_THROW(standin.Control("fault?mode=soap&from=0"), std::runtime_error) << "request numbers start at 1";
}

TEST(WebServiceFailure, FaultFromTheCommandLineCountsFromTheStart) {
  // A fault given on the command line counts from the process start, so request 1 succeeds and
  // failures begin at request 2.
  StandinProcess standin({L"--account", L"u:p:5", L"--fault", L"http500", L"--fault-from", L"2"});
  const auto s = GetSmsWebService(false, standin.Url());
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5");
  // Without a count the failures go on past the third request until recover is sent.
  ExpectCallsFail<EHttpError>(*s, 3, "requests 2 to 4");
  standin.Control("recover");
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,5");
}

TEST(WebServiceFailure, ServiceDownAndBadAddressesAreTransportErrors) {
  // No service is started on this port, so the connection cannot be answered.
  const int port = testing_standin::UnusedPort();
  const auto down =
      GetSmsWebService(false, L"http://127.0.0.1:" + std::to_wstring(port) + L"/smsservice/services/SmsWebService");
  ExpectFailure<ETransportError>(*down, "service down");
  // A non-HTTP scheme and an unparseable address must fail as transport errors too, not as some
  // other exception type.
  ExpectFailure<ETransportError>(*GetSmsWebService(false, L"ftp://127.0.0.1/x"), "not http");
  ExpectFailure<ETransportError>(*GetSmsWebService(false, L"not an address"), "not an address");
}

TEST(WebServiceFailure, TextThatXmlCannotCarryIsRefusedBeforeSending) {
  StandinProcess standin({L"--account", L"u:p"});
  const auto s = GetSmsWebService(false, standin.Url());
  // The BEL control character cannot appear in XML 1.0 text, so the call is refused with
  // EWebServiceError.
  EXPECT_THROW(s->SendSMS(L"u", L"p", L"13800000000", std::wstring(L"bell\x07"), L"", L"1"), EWebServiceError);
  // An empty last request body shows the refusal came before anything was sent.
  EXPECT_EQ(standin.LastRequest().body, "") << "nothing was sent";
}

// The same process acts as proxy and answers the call, and it requires the given proxy
// credentials.
TEST(WebServiceProxy, CallsGoThroughTheProxyWithItsCredentials) {
  StandinProcess proxy({L"--account", L"u:p:3", L"--proxy-auth", L"puser:ppwd"});
  // The service host does not resolve: only the proxy can have answered.
  const std::wstring endpoint = L"http://sms.standin.invalid:9080/smsservice/services/SmsWebService";
  auto rio = std::make_shared<THTTPRIO>();
  rio->HTTPWebNode().Proxy = L"127.0.0.1:" + std::to_wstring(proxy.Port());
  rio->HTTPWebNode().UserName = L"puser";
  rio->HTTPWebNode().Password = L"ppwd";
  const auto s = GetSmsWebService(false, endpoint, rio);
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,3");
  const auto received = proxy.LastRequest();
  // Through a proxy the request line holds the absolute URI rather than only the path, which shows
  // the call went by the proxy.
  EXPECT_EQ(received.requestLine, "POST http://sms.standin.invalid:9080/smsservice/services/SmsWebService HTTP/1.1");
  // The header carries the configured proxy user and password in the Basic scheme.
  EXPECT_EQ(received.Header("Proxy-Authorization"), "Basic cHVzZXI6cHB3ZA==");

  // The new password takes effect on the next call of s through the shared rio; 407 is the status
  // for proxy authentication required.
  rio->HTTPWebNode().Password = L"wrong";
  try {
    s->AccountBalance(L"u", L"p");
    ADD_FAILURE() << "the proxy let wrong credentials through";
  } catch (const EHttpError& e) {
    EXPECT_EQ(e.Status(), 407);
  }
}

TEST(GetSmsWebService, EndpointRule) {
  auto rio = std::make_shared<THTTPRIO>();
  // An empty endpoint selects the default address, and the given rio itself is returned as the
  // service.
  const auto s = GetSmsWebService(false, L"", rio);
  EXPECT_EQ(s.get(), rio.get()) << "the given transport is the service";
  EXPECT_EQ(rio->URL, L"http://localhost:9080/smsservice/services/SmsWebService");
  // With the description flag the URL is cleared, the address goes to WSDLLocation with a ?wsdl
  // query, and the service and port names are set.
  GetSmsWebService(true, L"", rio);
  EXPECT_EQ(rio->URL, L"");
  EXPECT_EQ(rio->WSDLLocation, L"http://localhost:9080/smsservice/services/SmsWebService?wsdl");
  EXPECT_EQ(rio->Service, L"SmsWebServiceService");
  EXPECT_EQ(rio->Port, L"SmsWebService");
  // The same rio is reused, so each call of GetSmsWebService overwrites its fields from the
  // previous one.
  GetSmsWebService(false, L"http://configured/x", rio);
  EXPECT_EQ(rio->URL, L"http://configured/x") << "the [URL] sms value is used unchanged";
}

TEST(GetSmsWebService, WithTheDescriptionTheAddressIsReadFromIt) {
  StandinProcess standin({L"--account", L"u:p:9"});
  const auto s = GetSmsWebService(true, standin.Url(L"/smsservice/services/SmsWebService?wsdl"));
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,9");
  // The POST goes to the path read from the description, not to the ?wsdl address that was given.
  EXPECT_EQ(standin.LastRequest().requestLine, "POST /smsservice/services/SmsWebService HTTP/1.1");
}

}  // namespace
