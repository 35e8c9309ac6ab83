/*
 * Turns the command line into Options and into data of the SmsService passed in. Accounts, queued
 * messages, groups, cards and texts go into the service as each flag is read. Port, files, fault
 * and style settings land in the returned Options. Flag names and error texts are converted from
 * UTF-16 to UTF-8, and every error is a std::invalid_argument whose message names the flag.
 */
#include "options.h"

#include <stdexcept>

#include "base/text/encoding.h"

namespace standin {

// Printed as it is for --help, -h or /?.
const char kUsage[] =
    "Stand-in SMS web service (SOAP 1.1 over HTTP on 127.0.0.1 only).\n"
    "\n"
    "usage: sms_standin [options]\n"
    "  --port N                 listen on port N (default 9080; 0 picks a free one)\n"
    "  --port-file FILE         write the port listened on to FILE once ready\n"
    "  --log FILE               append the request log to FILE (default: standard output)\n"
    "  --account USER:PWD[:N]   an account with balance N (default 1000); repeatable\n"
    "  --message USER,SENDER,TIME,TEXT\n"
    "                           queue a message for USER to receive; repeatable\n"
    "  --group ID,PARENT,NAME[,MOBILE...]\n"
    "                           a number group (PARENT -1 for a top group); repeatable\n"
    "  --card NUMBER:PWD:N      a charge card worth N messages; repeatable\n"
    "  --latest-version V       GetNewVersion offers V to clients with another version\n"
    "  --notice TEXT            the GetNotice text, also shown on the page GET /notice\n"
    "  --support TEXT           the GetSupportContact text (\"name|phone\")\n"
    "  --fault MODE             none, soap, http500, malformed, truncated, slow, drop\n"
    "  --fault-count N          apply the fault to N SOAP requests only\n"
    "  --fault-from K           start the fault with the K-th SOAP request (default 1)\n"
    "  --delay MS               delay of the slow reply (default 5000)\n"
    "  --style inline|multiref  how replies carry their values (default inline)\n"
    "  --proxy-auth USER:PWD    as a proxy, demand these Basic credentials\n"
    "  --help                   this text\n"
    "\n"
    "Requests whose target is an absolute URI are answered as a proxy would\n"
    "(recorded with their Proxy-Authorization) and served here whatever the host.\n"
    "GET <service path>?wsdl returns the service description.\n"
    "\n"
    "Control paths (GET, or POST with a UTF-8 body where noted):\n"
    "  /control/fault?mode=MODE[&count=N][&from=K]\n"
    "                                       the K-th SOAP request from now and the\n"
    "                                       ones after fail (N of them, or all)\n"
    "  /control/recover                     no more faults   /control/delay?ms=N\n"
    "  /control/style?value=inline|multiref\n"
    "  /control/message?user=USER           POST body: SENDER,TIME,TEXT\n"
    "  /control/canned?op=NAME[&clear=1]    POST body: the result (array items one a line)\n"
    "  /control/account?user=U&pwd=P&balance=N\n"
    "  /control/balance?user=USER           the account's balance\n"
    "  /control/last                        the last SOAP request as received\n"
    "  /control/quit                        stop the service\n";

namespace {

// Splits at sep into at most maxParts pieces, and the last piece keeps the rest with its
// separators: Split("u:p:5:x", ':', 3) gives "u", "p", "5:x". Empty pieces are kept, and a string
// with no separator comes back as one piece.
std::vector<std::u16string> Split(const std::u16string& s, char16_t sep, std::size_t maxParts) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  // Stopping one short of maxParts leaves room for the final remainder piece.
  while (parts.size() + 1 < maxParts) {
    const std::size_t at = s.find(sep, start);
    if (at == std::u16string::npos) break;
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(s.substr(start));
  return parts;
}

std::int64_t Number(const std::u16string& text, const char* what) {
  // Every bad number becomes an invalid_argument that names the flag it came from.
  const auto n = ParseInteger(text);
  if (!n) throw std::invalid_argument(std::string(what) + ": not a number: " + base::text::ToUtf8(text));
  return *n;
}

}  // namespace

Options ParseCommandLine(const std::vector<std::u16string>& args, SmsService& service) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string flag = base::text::ToUtf8(args[i]);
    // Help flags take no value; help is only recorded, so the flags after it are still parsed and
    // checked.
    if (flag == "--help" || flag == "-h" || flag == "/?") {
      o.help = true;
      continue;
    }
    // Every other flag takes the next argument as its value, so an unknown flag in last place
    // fails here rather than as unknown.
    if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value (see --help)");
    const std::u16string& value = args[++i];
    if (flag == "--port") {
      const auto port = Number(value, "--port");
      // 0 is accepted; the usage text describes it as picking a free port.
      if (port < 0 || port > 65535) throw std::invalid_argument("--port: out of range");
      o.port = static_cast<int>(port);
    } else if (flag == "--port-file") {
      o.portFile = base::text::ToWide(value);
    } else if (flag == "--log") {
      o.logFile = base::text::ToWide(value);
    } else if (flag == "--account") {
      const auto parts = Split(value, u':', 3);
      if (parts.size() < 2 || parts[0].empty()) throw std::invalid_argument("--account: USER:PWD[:BALANCE]");
      // "alice:pw" gets a balance of 1000. The user must not be empty, but the password may be.
      // "a:b:5:x" fails because its third piece is "5:x".
      service.AddAccount(parts[0], parts[1], parts.size() > 2 ? Number(parts[2], "--account") : 1000);
    } else if (flag == "--message") {
      const auto parts = Split(value, u',', 2);
      if (parts.size() < 2) throw std::invalid_argument("--message: USER,SENDER,TIME,TEXT");
      // Only the user is split off, so "u,s,t,text" passes "s,t,text" to QueueMessage whole and
      // commas inside the text survive.
      service.QueueMessage(parts[0], parts[1]);
    } else if (flag == "--group") {
      // Pieces after the third are mobile numbers; past 1000 pieces, the remainder stays joined in
      // the last one.
      const auto parts = Split(value, u',', 1000);
      if (parts.size() < 3) throw std::invalid_argument("--group: ID,PARENT,NAME[,MOBILE...]");
      // ID and PARENT are kept as text and are not checked as numbers here.
      NumberGroup g{parts[0], parts[1], parts[2], {}};
      g.mobiles.assign(parts.begin() + 3, parts.end());
      service.AddGroup(std::move(g));
    } else if (flag == "--card") {
      const auto parts = Split(value, u':', 3);
      // Because of the limit of three pieces, any extra colon ends up in N, which Number then
      // rejects.
      if (parts.size() != 3) throw std::invalid_argument("--card: NUMBER:PWD:N");
      service.AddCard(parts[0], Card{parts[1], Number(parts[2], "--card")});
    } else if (flag == "--latest-version") {
      service.SetLatestVersion(value);
    } else if (flag == "--notice") {
      service.SetNotice(value);
    } else if (flag == "--support") {
      service.SetSupportContact(value);
    } else if (flag == "--fault") {
      // The names accepted are those of ParseFaultMode's table.
      const auto mode = ParseFaultMode(base::text::ToUtf8(value));
      if (!mode) throw std::invalid_argument("--fault: unknown mode " + base::text::ToUtf8(value));
      o.fault = *mode;
    } else if (flag == "--fault-count") {
      o.faultCount = static_cast<int>(Number(value, "--fault-count"));
    } else if (flag == "--fault-from") {
      const auto from = Number(value, "--fault-from");
      // This upper bound keeps the value within an int for the cast.
      if (from < 1 || from > 1000000000) throw std::invalid_argument("--fault-from: 1 or more");
      o.faultFrom = static_cast<int>(from);
    } else if (flag == "--delay") {
      o.delayMs = static_cast<int>(Number(value, "--delay"));
    } else if (flag == "--style") {
      // The comparison is exact and case-sensitive.
      if (value == u"inline") {
        o.style = core::soap::ReplyStyle::Inline;
      } else if (value == u"multiref") {
        o.style = core::soap::ReplyStyle::MultiRef;
      } else {
        throw std::invalid_argument("--style: inline or multiref");
      }
    } else if (flag == "--proxy-auth") {
      // The split makes two pieces, so the password may contain colons: "u:p:q" gives user "u" and
      // password "p:q".
      const auto parts = Split(value, u':', 2);
      if (parts.size() != 2) throw std::invalid_argument("--proxy-auth: USER:PWD");
      o.proxyAuth = std::make_pair(base::text::ToUtf8(parts[0]), base::text::ToUtf8(parts[1]));
    } else {
      // Entries added to the service by earlier flags stay there when this throws.
      throw std::invalid_argument("unknown option " + flag + " (see --help)");
    }
  }
  return o;
}

}  // namespace standin
