// The service description the stand-in serves at "<service path>?wsdl".
#pragma once

#include <string>
#include <string_view>

namespace standin {

// RPC/encoded WSDL 1.1 for the twenty operations, service
// "SmsWebServiceService", port "SmsWebService" at `address`.
std::string WsdlDocument(std::string_view address);

}  // namespace standin
