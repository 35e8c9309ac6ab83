// Writes SOAP 1.1 RPC/encoded envelopes (UTF-8): requests for the client,
// replies and faults for the stand-in service.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/soap/operations.h"
#include "core/soap/soap_names.h"

namespace core::soap {

// The call element in the service namespace, one accessor per parameter in
// the operation's order, each with its xsi:type. Throws std::invalid_argument
// when the arguments do not fit the operation, Error when a text holds a
// character XML cannot carry.
std::string WriteRequest(Operation op, std::span<const Value> args, std::string_view serviceNs = kServiceNs);

enum class ReplyStyle {
  Inline,    // the result written inside its accessor
  MultiRef,  // texts and arrays written as multiRef elements reached through
             // href="#id"; empty texts written as nil
};

std::string WriteReply(Operation op, const Value& result, ReplyStyle style = ReplyStyle::Inline,
                       std::string_view serviceNs = kServiceNs);

// faultcode is written qualified with the envelope prefix, e.g. "Server".
std::string WriteFault(std::string_view faultcode, std::u16string_view faultstring,
                       std::u16string_view detail = {});

}  // namespace core::soap
