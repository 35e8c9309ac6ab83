/*
 * Keeps an in-memory SMS account service and answers each SOAP operation from it. Handle returns a
 * canned reply when one is set for the operation and otherwise dispatches to a per-operation
 * method. Main accounts and sub-accounts share one map keyed by name, a sub-account naming its
 * main account in parent, and most operations first authenticate arguments 0 and 1 as name and
 * password. Replies are status strings of a digit and a comma, integer codes, or string arrays
 * whose first item is a header row.
 */
#include "sms_service.h"

#include <algorithm>

namespace standin {

using core::soap::Operation;
using core::soap::StringArray;
using core::soap::Value;

namespace {

// Status replies: a digit, a comma, then the balance on success or a message.
const std::u16string kBadLogin = u"1,用户名或密码错误";
const std::u16string kNoBalance = u"2,余额不足";
const std::u16string kNoSubAccount = u"3,子帐户不存在";
const std::u16string kPaused = u"4,帐户已停用";
const std::u16string kSubAccountExists = u"5,子帐户已存在";
const std::u16string kBadArgument = u"6,参数错误";
const std::u16string kBadCard = u"7,充值卡无效";

// The login reply's limits: small sends left, small-send limit, fourth
// value, and the single-message lengths for operator codes 0 to 3.
constexpr std::u16string_view kLoginLimits = u"|100|100|0|70|70|70|56";

// Throws std::bad_variant_access when the argument is not text.
const std::u16string& Text(const Value& v) { return std::get<std::u16string>(v); }

// Digits are ASCII, so widening each char gives the same UTF-16 text.
std::u16string Decimal(std::int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::vector<std::u16string> SplitNumbers(const std::u16string& list) {
  std::vector<std::u16string> numbers;
  std::size_t start = 0;
  // Empty entries are skipped: "138,,139," gives two numbers and an empty list gives none.
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(u',', start), list.size());
    if (comma > start) numbers.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return numbers;
}

}  // namespace

std::optional<std::int64_t> ParseInteger(std::u16string_view text) {
  // At most 12 characters keeps the value below 10^12, well inside int64. No plus sign or spaces
  // are accepted and "-" alone fails; e.g. u"-42" gives -42.
  if (text.empty() || text.size() > 12) return std::nullopt;
  bool negative = false;
  if (text.front() == u'-') {
    negative = true;
    text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
  }
  std::int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return negative ? -value : value;
}

void SmsService::AddAccount(const std::u16string& user, const std::u16string& password, std::int64_t balance) {
  // operator[] creates the account when missing; an existing one keeps its parent, status and
  // other fields and only gets the new password and balance.
  Account& a = accounts_[user];
  a.password = password;
  a.balance = balance;
}

void SmsService::QueueMessage(const std::u16string& user, const std::u16string& record) {
  inbox_[user].push_back(record);
}

void SmsService::AddGroup(NumberGroup group) { groups_.push_back(std::move(group)); }

void SmsService::AddCard(const std::u16string& number, Card card) { cards_[number] = std::move(card); }

void SmsService::SetCannedReply(Operation op, Value value) { canned_[op] = std::move(value); }

void SmsService::ClearCannedReply(Operation op) { canned_.erase(op); }

const Account* SmsService::FindAccount(const std::u16string& user) const {
  const auto it = accounts_.find(user);
  return it == accounts_.end() ? nullptr : &it->second;
}

Account* SmsService::Authenticate(const std::u16string& user, const std::u16string& password) {
  const auto it = accounts_.find(user);
  if (it == accounts_.end() || it->second.password != password) return nullptr;
  return &it->second;
}

Account* SmsService::SubAccountOf(const std::u16string& parent, const std::u16string& name) {
  const auto it = accounts_.find(name);
  if (it == accounts_.end() || it->second.parent != parent) return nullptr;
  return &it->second;
}

std::u16string SmsService::Status(const Account& account) const { return u"0," + Decimal(account.balance); }

Value SmsService::Handle(const core::soap::Request& request, const std::u16string& clientIp) {
  // A canned reply wins over everything, authentication included, and stays until cleared.
  if (const auto it = canned_.find(request.op); it != canned_.end()) return it->second;
  const Args& a = request.args;
  switch (request.op) {
    case Operation::SendSMS: return SendSMS(a);
    case Operation::RecvSMS: return RecvSMS(a);
    case Operation::ChangePwd: return ChangePwd(a);
    case Operation::AccountCharge: return AccountCharge(a);
    case Operation::Login: return Login(a);
    case Operation::AccountBalance: return AccountBalance(a);
    case Operation::CreateSubAccount: return CreateSubAccount(a);
    case Operation::DeleteSubAccount: return DeleteSubAccount(a);
    case Operation::PauseSubAccount: return SetSubAccountStatus(a, 1);
    case Operation::ChargeSubAccount: return ChargeSubAccount(a);
    case Operation::ChangeSubAccountPwd: return ChangeSubAccountPwd(a);
    case Operation::SubAccount: return SubAccount(a);
    case Operation::SubAccountSendList: return SubAccountSendList(a);
    case Operation::GetNewVersion: return GetNewVersion(a);
    case Operation::GetNotice: return GetNotice(a);
    case Operation::GetMobileGroups: return GetMobileGroups(a);
    case Operation::GetMobiles: return GetMobiles(a);
    case Operation::RestartSubAccount: return SetSubAccountStatus(a, 0);
    // The address Serve passed in for the connection's peer.
    case Operation::getClientIp: return clientIp;
    case Operation::GetSupportContact: return GetSupportContact(a);
  }
  // Reached only for an operation value outside the listed cases.
  return std::u16string();
}

std::u16string SmsService::SendSMS(const Args& a) {
  Account* account = Authenticate(Text(a[0]), Text(a[1]));
  if (!account) return kBadLogin;
  // Checks run in order login, status, arguments, balance, and the first failure decides the
  // reply.
  if (account->status != 0) return kPaused;
  const auto numbers = SplitNumbers(Text(a[2]));
  if (numbers.empty() || Text(a[3]).empty()) return kBadArgument;
  // Each number costs one unit: sending to "138,139" with a balance of 10 leaves 8 and returns
  // "0,8".
  const auto cost = static_cast<std::int64_t>(numbers.size());
  if (account->balance < cost) return kNoBalance;
  account->balance -= cost;
  account->sent += cost;
  return Status(*account);
}

StringArray SmsService::RecvSMS(const Args& a) {
  // The header row is always sent, alone when the login fails.
  StringArray reply{u"sender,sendtime,content"};
  if (!Authenticate(Text(a[0]), Text(a[1]))) return reply;
  auto& queue = inbox_[Text(a[0])];
  reply.insert(reply.end(), queue.begin(), queue.end());
  // Messages are delivered once: the queue is emptied after being copied.
  queue.clear();
  return reply;
}

std::int32_t SmsService::ChangePwd(const Args& a) {
  Account* account = Authenticate(Text(a[0]), Text(a[1]));
  // Codes: 1 bad login, 2 empty new password, 0 done.
  if (!account) return 1;
  if (Text(a[2]).empty()) return 2;
  account->password = Text(a[2]);
  return 0;
}

std::u16string SmsService::AccountCharge(const Args& a) {
  Account* account = Authenticate(Text(a[0]), Text(a[1]));
  if (!account) return kBadLogin;
  const auto card = cards_.find(Text(a[2]));
  if (card == cards_.end() || card->second.password != Text(a[3])) return kBadCard;
  account->balance += card->second.amount;
  // A card is used up: it is erased after its amount is credited.
  cards_.erase(card);
  return Status(*account);
}

std::u16string SmsService::Login(const Args& a) {
  Account* account = Authenticate(Text(a[0]), Text(a[1]));
  if (!account) return kBadLogin;
  if (account->status != 0) return kPaused;
  // Flag 1: a main account; 0: a sub-account.
  const std::u16string flag = account->parent.empty() ? u"1" : u"0";
  // Example: a main account with balance 1000 gets "0,1,1000|100|100|0|70|70|70|56".
  return u"0," + flag + u"," + Decimal(account->balance) + std::u16string(kLoginLimits);
}

std::u16string SmsService::AccountBalance(const Args& a) {
  const Account* account = Authenticate(Text(a[0]), Text(a[1]));
  return account ? Status(*account) : kBadLogin;
}

std::u16string SmsService::CreateSubAccount(const Args& a) {
  Account* parent = Authenticate(Text(a[0]), Text(a[1]));
  if (!parent) return kBadLogin;
  const std::u16string& name = Text(a[2]);
  const auto type = ParseInteger(Text(a[4]));
  const auto balance = ParseInteger(Text(a[5]));
  // Commas are refused in names because SubAccount joins its rows with commas; the type must be 0,
  // 1 or 2 and the opening balance must not be negative.
  if (name.empty() || name.find(u',') != std::u16string::npos || !type || *type < 0 || *type > 2 || !balance ||
      *balance < 0)
    return kBadArgument;
  // Names share one map with main accounts, so a sub-account cannot take the name of any existing
  // account.
  if (accounts_.count(name)) return kSubAccountExists;
  if (parent->balance < *balance) return kNoBalance;
  // The opening balance moves from the parent, so the total over both accounts is unchanged.
  parent->balance -= *balance;
  Account sub;
  sub.password = Text(a[3]);
  sub.balance = *balance;
  sub.parent = Text(a[0]);
  sub.type = static_cast<int>(*type);
  sub.address = Text(a[6]);
  sub.phone = Text(a[7]);
  accounts_[name] = std::move(sub);
  return Status(*parent);
}

std::u16string SmsService::DeleteSubAccount(const Args& a) {
  Account* parent = Authenticate(Text(a[0]), Text(a[1]));
  if (!parent) return kBadLogin;
  // SubAccountOf finds only a sub-account whose parent is the caller, so one main account cannot
  // reach another's.
  Account* sub = SubAccountOf(Text(a[0]), Text(a[2]));
  if (!sub) return kNoSubAccount;
  // The parent's reply shows the balance after the sub-account's balance is added back.
  parent->balance += sub->balance;  // the unused balance goes back
  const std::u16string status = Status(*parent);
  accounts_.erase(Text(a[2]));
  return status;
}

std::u16string SmsService::SetSubAccountStatus(const Args& a, int status) {
  Account* parent = Authenticate(Text(a[0]), Text(a[1]));
  if (!parent) return kBadLogin;
  Account* sub = SubAccountOf(Text(a[0]), Text(a[2]));
  if (!sub) return kNoSubAccount;
  // 1 pauses and 0 restarts; Login and SendSMS refuse any account whose status is not 0.
  sub->status = status;
  return Status(*parent);
}

std::u16string SmsService::ChargeSubAccount(const Args& a) {
  Account* parent = Authenticate(Text(a[0]), Text(a[1]));
  if (!parent) return kBadLogin;
  Account* sub = SubAccountOf(Text(a[0]), Text(a[2]));
  if (!sub) return kNoSubAccount;
  const auto count = ParseInteger(Text(a[3]));
  // Only a positive whole amount moves from parent to sub-account.
  if (!count || *count <= 0) return kBadArgument;
  if (parent->balance < *count) return kNoBalance;
  parent->balance -= *count;
  sub->balance += *count;
  return Status(*parent);
}

std::int32_t SmsService::ChangeSubAccountPwd(const Args& a) {
  // Codes: 1 bad login, 3 no such sub-account, 2 empty new password, 0 done.
  if (!Authenticate(Text(a[0]), Text(a[1]))) return 1;
  Account* sub = SubAccountOf(Text(a[0]), Text(a[2]));
  if (!sub) return 3;
  if (Text(a[3]).empty()) return 2;
  sub->password = Text(a[3]);
  return 0;
}

StringArray SmsService::SubAccount(const Args& a) {
  StringArray reply{u"loginid,address,phone,balance,type,status"};
  if (!Authenticate(Text(a[0]), Text(a[1]))) return reply;
  // One row per sub-account of the caller, in the map's iteration order.
  for (const auto& [name, sub] : accounts_) {
    if (sub.parent != Text(a[0])) continue;
    reply.push_back(name + u"," + sub.address + u"," + sub.phone + u"," + Decimal(sub.balance) + u"," +
                    Decimal(sub.type) + u"," + Decimal(sub.status));
  }
  return reply;
}

std::int32_t SmsService::SubAccountSendList(const Args& a) {
  if (!Authenticate(Text(a[0]), Text(a[1]))) return -1;
  const Account* sub = SubAccountOf(Text(a[0]), Text(a[2]));
  // -1 answers both a failed login and an unknown sub-account.
  return sub ? static_cast<std::int32_t>(sub->sent) : -1;
}

std::u16string SmsService::GetNewVersion(const Args& a) const {
  // No login is needed; an empty reply means no version is set or the client already has it.
  if (latestVersion_.empty() || Text(a[0]) == latestVersion_) return {};
  return latestVersion_;
}

std::u16string SmsService::GetNotice(const Args& a) {
  return Authenticate(Text(a[0]), Text(a[1])) ? notice_ : std::u16string();
}

StringArray SmsService::GetMobileGroups(const Args& a) {
  StringArray reply{u"groupid,parentid,groupname,mobilecount"};
  if (!Authenticate(Text(a[0]), Text(a[1]))) return reply;
  for (const NumberGroup& g : groups_)
    reply.push_back(g.id + u"," + g.parentId + u"," + g.name + u"," +
                    Decimal(static_cast<std::int64_t>(g.mobiles.size())));
  return reply;
}

StringArray SmsService::GetMobiles(const Args& a) {
  StringArray reply{u"id,mobile"};
  if (!Authenticate(Text(a[0]), Text(a[1]))) return reply;
  // Argument 3 is read as an int32; a count of 0 or less lists no numbers.
  const std::int32_t count = std::get<std::int32_t>(a[3]);
  for (const NumberGroup& g : groups_) {
    if (g.id != Text(a[2])) continue;
    // Numbering starts at 1 and restarts for each group whose id matches.
    for (std::size_t i = 0; i < g.mobiles.size() && static_cast<std::int64_t>(i) < count; ++i)
      reply.push_back(Decimal(static_cast<std::int64_t>(i + 1)) + u"," + g.mobiles[i]);
  }
  return reply;
}

std::u16string SmsService::GetSupportContact(const Args& a) {
  // A failed login gets an empty string, as in GetNotice.
  return Authenticate(Text(a[0]), Text(a[1])) ? supportContact_ : std::u16string();
}

}  // namespace standin
