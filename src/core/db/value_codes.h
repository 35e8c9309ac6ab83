// Value codes and fixed texts stored in the database's columns.
#pragma once

namespace core::db {

// smssendlist.smsfolder: built-in folders; any other value is a user folder's smsfolderid.
inline constexpr int kFolderReceived = 1;
inline constexpr int kFolderSent = 2;
inline constexpr int kFolderFailed = 3;
inline constexpr int kFolderSpreadsheetWaiting = 4;

// smssendlist.sendstatus
inline constexpr int kSendStatusFailed = 0;  // also: not yet sent
inline constexpr int kSendStatusAccepted = 1;

// smssendlist.smstype ("发送" is the column default)
inline constexpr char16_t kSmsTypeReceived[] = u"接收";
inline constexpr char16_t kSmsTypeSent[] = u"发送";
// A batch of the compose page handed to the service whose outcome never came
// back (the program went down meanwhile): the start after puts this mark on
// its row, which stays waiting in folder 4 for the user to check.
inline constexpr char16_t kSmsTypeOutcomeUnknown[] = u"结果未知";

// smssendlist.read
inline constexpr int kMessageUnread = 0;
inline constexpr int kMessageRead = 1;

// smsfolder.smsfoldertype (user folders get the column default)
inline constexpr int kFolderTypeBuiltIn = 0;
inline constexpr int kFolderTypeUser = 1;

// customer.sex
inline constexpr char16_t kSexMale[] = u"男";
inline constexpr char16_t kSexFemale[] = u"女";

// callHistory.customerId of a caller who is not a customer; hadin of bookings.
inline constexpr int kUnknownCustomerId = -1;
inline constexpr char16_t kBookingNotCheckedIn[] = u"未入住";
inline constexpr char16_t kBookingCheckedIn[] = u"已入住";

// subaccount.type (index = the service's account type code) and status.
inline constexpr const char16_t* kSubAccountTypes[] = {u"普通帐户", u"代理帐户", u"测试帐户"};
inline constexpr char16_t kSubAccountEnabled[] = u"启用";
inline constexpr char16_t kSubAccountDisabled[] = u"停用";

// customeruserdef holds exactly these five rows, in this order.
inline constexpr int kUserFieldCount = 5;

}  // namespace core::db
