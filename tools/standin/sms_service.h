// The stand-in's model of the provider's service: accounts with passwords
// and balances that sends consume, sub-accounts, a queue of messages waiting
// to be received, number groups, and the replies of all twenty operations in
// the forms the client parses. Not thread-safe; the server serialises calls.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/soap/envelope_reader.h"
#include "core/soap/operations.h"

namespace standin {

struct Account {
  std::u16string password;
  std::int64_t balance = 0;
  std::u16string parent;  // empty for a main account
  int type = 0;           // 0 ordinary, 1 agent, 2 test
  int status = 0;         // 0 active, 1 paused
  std::u16string address;
  std::u16string phone;
  std::int64_t sent = 0;
};

struct NumberGroup {
  std::u16string id;
  std::u16string parentId;  // "-1" for a top group
  std::u16string name;
  std::vector<std::u16string> mobiles;
};

struct Card {
  std::u16string password;
  std::int64_t amount = 0;
};

class SmsService {
 public:
  void AddAccount(const std::u16string& user, const std::u16string& password, std::int64_t balance);
  // `record` is "sender,send time,text".
  void QueueMessage(const std::u16string& user, const std::u16string& record);
  void AddGroup(NumberGroup group);
  void AddCard(const std::u16string& number, Card card);
  void SetLatestVersion(std::u16string version) { latestVersion_ = std::move(version); }
  void SetNotice(std::u16string notice) { notice_ = std::move(notice); }
  const std::u16string& Notice() const { return notice_; }
  void SetSupportContact(std::u16string contact) { supportContact_ = std::move(contact); }
  // A fixed result for one operation, returned instead of the modelled one.
  void SetCannedReply(core::soap::Operation op, core::soap::Value value);
  void ClearCannedReply(core::soap::Operation op);

  const Account* FindAccount(const std::u16string& user) const;

  core::soap::Value Handle(const core::soap::Request& request, const std::u16string& clientIp);

 private:
  using Args = std::vector<core::soap::Value>;
  Account* Authenticate(const std::u16string& user, const std::u16string& password);
  Account* SubAccountOf(const std::u16string& parent, const std::u16string& name);
  std::u16string Status(const Account& account) const;

  std::u16string SendSMS(const Args& a);
  core::soap::StringArray RecvSMS(const Args& a);
  std::int32_t ChangePwd(const Args& a);
  std::u16string AccountCharge(const Args& a);
  std::u16string Login(const Args& a);
  std::u16string AccountBalance(const Args& a);
  std::u16string CreateSubAccount(const Args& a);
  std::u16string DeleteSubAccount(const Args& a);
  std::u16string SetSubAccountStatus(const Args& a, int status);
  std::u16string ChargeSubAccount(const Args& a);
  std::int32_t ChangeSubAccountPwd(const Args& a);
  core::soap::StringArray SubAccount(const Args& a);
  std::int32_t SubAccountSendList(const Args& a);
  std::u16string GetNewVersion(const Args& a) const;
  std::u16string GetNotice(const Args& a);
  core::soap::StringArray GetMobileGroups(const Args& a);
  core::soap::StringArray GetMobiles(const Args& a);
  std::u16string GetSupportContact(const Args& a);

  std::map<std::u16string, Account> accounts_;
  std::map<std::u16string, std::deque<std::u16string>> inbox_;
  std::vector<NumberGroup> groups_;
  std::map<std::u16string, Card> cards_;
  std::u16string latestVersion_;
  std::u16string notice_ = u"欢迎使用短信服务。";
  std::u16string supportContact_ = u"短信服务中心|010-12345678";
  std::map<core::soap::Operation, core::soap::Value> canned_;
};

// The decimal value of a whole text, when it is one.
std::optional<std::int64_t> ParseInteger(std::u16string_view text);

}  // namespace standin
