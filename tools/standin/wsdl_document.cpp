/*
 * Builds the WSDL text in one pass over the operation table. Each operation writes its request and
 * response messages straight into the output, while its port-type and binding entries collect in
 * two separate strings that are appended only after the loop, since the document needs every
 * message before the port type and the binding. Parameter and result kinds become XSD type names
 * through TypeName.
 */
#include "wsdl_document.h"

#include "core/soap/operations.h"
#include "core/soap/soap_names.h"
#include "core/soap/xml_escape.h"

namespace standin {

namespace {

using core::soap::ValueKind;

// String arrays refer to the ArrayOfString type declared in the schema section, so both must keep
// the same name; the return after the switch covers values outside the listed cases.
const char* TypeName(ValueKind kind) {
  switch (kind) {
    case ValueKind::String: return "xsd:string";
    case ValueKind::Int: return "xsd:int";
    case ValueKind::StringArray: return "tns:ArrayOfString";
  }
  return "xsd:string";
}

}  // namespace

std::string WsdlDocument(std::string_view address) {
  const std::string ns(core::soap::kServiceNs);
  // One encoded body element, built once, serves as both input and output of every operation's
  // binding.
  const std::string body = "<wsdlsoap:body use=\"encoded\" encodingStyle=\"" +
                           std::string(core::soap::kEncodingNs) + "\" namespace=\"" + ns + "\"/>";
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<wsdl:definitions targetNamespace=\"" + ns + "\" xmlns:tns=\"" + ns +
      "\" xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:wsdlsoap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soapenc=\"" + std::string(core::soap::kEncodingNs) +
      "\"><wsdl:types><schema targetNamespace=\"" + ns +
      "\" xmlns=\"http://www.w3.org/2001/XMLSchema\"><complexType name=\"ArrayOfString\"><complexContent>"
      "<restriction base=\"soapenc:Array\"><attribute ref=\"soapenc:arrayType\" wsdl:arrayType=\"xsd:string[]\"/>"
      "</restriction></complexContent></complexType></schema></wsdl:types>";
  // Kept apart from the output until the loop ends so that all port-type entries follow all
  // messages.
  std::string portType = "<wsdl:portType name=\"SmsWebService\">";
  std::string binding =
      "<wsdl:binding name=\"SmsWebServiceSoapBinding\" type=\"tns:SmsWebService\">"
      "<wsdlsoap:binding style=\"rpc\" transport=\"http://schemas.xmlsoap.org/soap/http\"/>";
  for (const auto& spec : core::soap::AllOperations()) {
    const std::string name(spec.name);
    out += "<wsdl:message name=\"" + name + "Request\">";
    for (const auto& p : spec.params)
      out += "<wsdl:part name=\"" + std::string(p.name) + "\" type=\"" + TypeName(p.kind) + "\"/>";
    out += "</wsdl:message><wsdl:message name=\"" + name + "Response\"><wsdl:part name=\"" + name +
           "Return\" type=\"" + TypeName(spec.result) + "\"/></wsdl:message>";
    portType += "<wsdl:operation name=\"" + name + "\"><wsdl:input message=\"tns:" + name +
                "Request\"/><wsdl:output message=\"tns:" + name + "Response\"/></wsdl:operation>";
    binding += "<wsdl:operation name=\"" + name + "\"><wsdlsoap:operation soapAction=\"\"/><wsdl:input>" + body +
               "</wsdl:input><wsdl:output>" + body + "</wsdl:output></wsdl:operation>";
  }
  out += portType + "</wsdl:portType>" + binding + "</wsdl:binding>";
  out += "<wsdl:service name=\"SmsWebServiceService\"><wsdl:port name=\"SmsWebService\" "
         "binding=\"tns:SmsWebServiceSoapBinding\"><wsdlsoap:address location=\"" +
         core::soap::Escaped(address) + "\"/></wsdl:port></wsdl:service></wsdl:definitions>";
  return out;
}

}  // namespace standin
