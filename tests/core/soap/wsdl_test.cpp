/*
 * Tests FindServiceAddress, which returns the SOAP address location of a named port inside a named
 * service. The sample has a port of the same name in another service and a second port ahead of
 * the wanted one, so a match must depend on both names.
 */
#include "core/soap/wsdl.h"

#include <gtest/gtest.h>

#include "core/soap/soap_error.h"

namespace {

using core::soap::Error;
using core::soap::FindServiceAddress;

const char* kWsdl =
    "<w:definitions xmlns:w='http://schemas.xmlsoap.org/wsdl/' xmlns:s='http://schemas.xmlsoap.org/wsdl/soap/'>"
    "<w:service name='Other'><w:port name='SmsWebService'><s:address location='http://wrong/'/></w:port></w:service>"
    "<w:service name='SmsWebServiceService'>"
    "<w:port name='Second'><s:address location='http://second/'/></w:port>"
    "<w:port name='SmsWebService'><s:address location='http://host:9080/smsservice/services/SmsWebService'/>"
    "</w:port></w:service></w:definitions>";

TEST(Wsdl, FindsTheAddressOfTheNamedPort) {
  EXPECT_EQ(FindServiceAddress(kWsdl, "SmsWebServiceService", "SmsWebService"),
            "http://host:9080/smsservice/services/SmsWebService");
  EXPECT_EQ(FindServiceAddress(kWsdl, "SmsWebServiceService", "Second"), "http://second/");
}

TEST(Wsdl, NoSuchPortOrNoDescriptionIsAnError) {
  // A missing port, a missing service, or a document that is no WSDL each throw Error rather than
  // returning an empty address.
  EXPECT_THROW(FindServiceAddress(kWsdl, "SmsWebServiceService", "Missing"), Error);
  EXPECT_THROW(FindServiceAddress(kWsdl, "Missing", "SmsWebService"), Error);
  EXPECT_THROW(FindServiceAddress("<html/>", "SmsWebServiceService", "SmsWebService"), Error);
}

}  // namespace
