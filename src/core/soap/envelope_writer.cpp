/*
 * Builds envelopes by appending text to a string, with every UTF-16 text converted to UTF-8 and
 * escaped. WriteRequest and WriteReply check the arguments or the result against the operation
 * table before writing anything. Requests use the SOAP-ENV prefix with encodingStyle on the Body.
 * Replies use soapenv with encodingStyle on the response element, and the multi-ref style writes
 * href accessors first and the values after them as multiRef elements marked root="0".
 */
#include "core/soap/envelope_writer.h"

#include <stdexcept>

#include "core/soap/xml_escape.h"
#include "base/text/encoding.h"

namespace core::soap {

namespace {

void AppendText(std::string& out, std::u16string_view text) { AppendEscaped(out, base::text::ToUtf8(text)); }

// The xsd, xsi and SOAP-ENC prefixes are always bound here, so the xsi:type and SOAP-ENC:arrayType
// attributes written later resolve in every envelope.
void OpenEnvelope(std::string& out, std::string_view env) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  out += "<";
  out += env;
  out += ":Envelope xmlns:";
  out += env;
  out += "=\"";
  out += kEnvelopeNs;
  out += "\" xmlns:xsd=\"";
  out += kXsdNs;
  out += "\" xmlns:xsi=\"";
  out += kXsiNs;
  out += "\" xmlns:SOAP-ENC=\"";
  out += kEncodingNs;
  out += "\">";
}

// An accessor with its value written inside it. `tns` is the prefix bound to
// the service namespace (for the ArrayOfString type name).
void AppendInline(std::string& out, std::string_view name, const Value& value, std::string_view tns) {
  out += '<';
  out += name;
  if (const auto* text = std::get_if<std::u16string>(&value)) {
    out += " xsi:type=\"xsd:string\">";
    AppendText(out, *text);
  } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
    out += " xsi:type=\"xsd:int\">";
    // The digits of an integer need no escaping.
    out += std::to_string(*number);
  } else {
    // The declared size is the item count, so three items give "xsd:string[3]", and an empty array
    // gives "[0]" with no children. Each item is an element named "item" typed xsd:string.
    const auto& items = std::get<StringArray>(value);
    out += " xsi:type=\"";
    out += tns;
    out += ":ArrayOfString\" SOAP-ENC:arrayType=\"xsd:string[" + std::to_string(items.size()) + "]\">";
    for (const std::u16string& item : items) {
      out += "<item xsi:type=\"xsd:string\">";
      AppendText(out, item);
      out += "</item>";
    }
  }
  out += "</";
  out += name;
  out += '>';
}

}  // namespace

std::string WriteRequest(Operation op, std::span<const Value> args, std::string_view serviceNs) {
  const OperationSpec& spec = Spec(op);
  // First the count is checked, then each kind by position. An error leaves nothing partly
  // written.
  if (args.size() != spec.params.size())
    throw std::invalid_argument(std::string(spec.name) + " takes " + std::to_string(spec.params.size()) +
                                " arguments");
  for (std::size_t i = 0; i < args.size(); ++i)
    if (KindOf(args[i]) != spec.params[i].kind)
      throw std::invalid_argument(std::string(spec.name) + ": argument " + std::string(spec.params[i].name) +
                                  " has the wrong type");
  std::string out;
  OpenEnvelope(out, "SOAP-ENV");
  out += "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"";
  out += kEncodingNs;
  // NS1 is bound on the call element itself. serviceNs is escaped because it becomes an attribute
  // value.
  out += "\"><NS1:";
  out += spec.name;
  out += " xmlns:NS1=\"";
  AppendEscaped(out, serviceNs);
  out += "\">";
  for (std::size_t i = 0; i < args.size(); ++i) AppendInline(out, spec.params[i].name, args[i], "NS1");
  out += "</NS1:";
  out += spec.name;
  out += "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return out;
}

std::string WriteReply(Operation op, const Value& result, ReplyStyle style, std::string_view serviceNs) {
  const OperationSpec& spec = Spec(op);
  if (KindOf(result) != spec.result)
    throw std::invalid_argument(std::string(spec.name) + ": result has the wrong type");
  const std::string accessor = ReturnName(op);
  std::string out;
  OpenEnvelope(out, "soapenv");
  out += "<soapenv:Body><ns1:";
  out += ResponseName(op);
  out += " soapenv:encodingStyle=\"";
  out += kEncodingNs;
  out += "\" xmlns:ns1=\"";
  AppendEscaped(out, serviceNs);
  out += "\">";

  // Integers are always written inline, even when the multi-ref style is asked for.
  if (style == ReplyStyle::Inline || spec.result == ValueKind::Int) {
    AppendInline(out, accessor, result, "ns1");
    out += "</ns1:" + ResponseName(op) + ">";
  } else {
    // The accessor is written empty and points to id0. The root="0" marking lets ReadReply's root
    // search skip the multiRef values and pick the response element.
    out += "<" + accessor + " href=\"#id0\"/></ns1:" + ResponseName(op) + ">";
    const std::string refAttrs = " SOAP-ENC:root=\"0\" soapenv:encodingStyle=\"" + std::string(kEncodingNs) + "\"";
    auto appendText = [&](const std::string& id, const std::u16string& text) {
      out += "<multiRef id=\"" + id + "\"" + refAttrs;
      // An empty text becomes nil, and DecodeString reads nil back as an empty text, so the value
      // survives a round trip.
      if (text.empty()) {
        out += " xsi:nil=\"true\"/>";
        return;
      }
      out += " xsi:type=\"xsd:string\">";
      AppendText(out, text);
      out += "</multiRef>";
    };
    if (const auto* text = std::get_if<std::u16string>(&result)) {
      appendText("id0", *text);
    } else {
      const auto& items = std::get<StringArray>(result);
      out += "<multiRef id=\"id0\"" + refAttrs + " xsi:type=\"ns2:ArrayOfString\" xmlns:ns2=\"";
      AppendEscaped(out, serviceNs);
      out += "\" SOAP-ENC:arrayType=\"xsd:string[" + std::to_string(items.size()) + "]\">";
      // The item at index i refers to id i+1: two items refer to id1 and id2, written after the
      // array's own id0.
      for (std::size_t i = 0; i < items.size(); ++i) out += "<item href=\"#id" + std::to_string(i + 1) + "\"/>";
      out += "</multiRef>";
      for (std::size_t i = 0; i < items.size(); ++i) appendText("id" + std::to_string(i + 1), items[i]);
    }
  }
  out += "</soapenv:Body></soapenv:Envelope>";
  return out;
}

// The faultcode is prefixed with soapenv:. The detail element is left out when empty, which
// ThrowFault reads back as an empty detail all the same.
std::string WriteFault(std::string_view faultcode, std::u16string_view faultstring, std::u16string_view detail) {
  std::string out;
  OpenEnvelope(out, "soapenv");
  out += "<soapenv:Body><soapenv:Fault><faultcode>soapenv:";
  AppendEscaped(out, faultcode);
  out += "</faultcode><faultstring>";
  AppendText(out, faultstring);
  out += "</faultstring>";
  if (!detail.empty()) {
    out += "<detail>";
    AppendText(out, detail);
    out += "</detail>";
  }
  out += "</soapenv:Fault></soapenv:Body></soapenv:Envelope>";
  return out;
}

}  // namespace core::soap
