// TfrmSendSMS ("短信发送"): the compose page, hosted on the send page's first
// tab. The recipients live in a store owned by the page (every entry keeps
// the number that is sent and knows the text that is shown); the list
// `lstMobileList` is an owner-data view over it, so a million numbers cost
// no list items and no per-item window messages. Every source adds its
// numbers in one bulk call; the send road takes one snapshot of them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/number_import.h"
#include "core/messaging/recipient_store.h"
#include "core/messaging/split.h"
#include "core/workbook/workbook.h"
#include "ui/controls/buttons.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"
#include "ui/menus.h"
#include "ui/timer.h"

namespace messaging {

class TfrmSendSMS : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmSendSMS, ui::TForm)
 public:
  explicit TfrmSendSMS(base::TComponent* owner);
  ~TfrmSendSMS() override;

  // Left column: the recipient sources and list upkeep.
  ui::TPanel* pnlLeft;
  ui::TLabel* lblInput;       // "手工输入："
  ui::TEdit* edtInput;
  ui::TLabel* lblInputHint;   // "（输入号码，按回车添加）"
  ui::TButton* btnPhoneAdd;
  ui::TButton* btnTextfileInput;
  ui::TButton* btnExcelImport;
  ui::TButton* btnAddressInput;
  ui::TButton* btnAddressGroupImport;
  ui::TButton* btnInputParagraph;
  ui::TButton* btnHistoryInput;
  ui::TButton* btnKUImport;
  ui::TButton* btnDeleteMobile;
  ui::TButton* btnClearMobileList;
  ui::TButton* btnFilterNumber;
  ui::TButton* btnReCal;

  // The recipient list.
  ui::TPanel* pnlList;
  ui::TLabel* lblListHeader;  // "Ctrl+V或点右键完成粘贴号码"
  ui::TListBox* lstMobileList;
  ui::TLabel* lblMobileCountCaption;  // "手机号码个数："
  ui::TLabel* lblMobileCount;
  ui::TPopupMenu* pmPaste;
  ui::TMenuItem* niPaste;

  // Right-hand panel: the message.
  ui::TPanel* pnlSMS;
  ui::TSpeedButton* btnInputSign;
  ui::TLabel* lblSign;
  ui::TCheckBox* chkSign;
  ui::TMemo* memContent;
  ui::TLabel* lblLength;
  ui::TLabel* lblLengthLimit;
  ui::TRadioButton* rbtnSingle;
  ui::TRadioButton* rbtnMuilt;
  ui::TCheckBox* chkUePage;
  ui::TCheckBox* chkScheTime;
  ui::TPanel* pnlScheDule;
  ui::TDateTimePicker* datScheDate;
  ui::TComboBox* cbbHour;  // "00" .. "23"
  ui::TComboBox* cbbMin;   // "00", "05", .. "55"
  ui::TButton* btnClearContent;
  ui::TButton* btnSelectPhrase = nullptr;  // made after the sources' buttons
  ui::TButton* btnPreviewContent;
  ui::TButton* btnSendSMS;

  ui::TTimer* Timer1;  // the birthday offer, once, 2000 ms after creation

  // The shared add-to-list routine: the number is normalized ("01x" loses
  // its trunk 0, "010" stays), listed and lowers LengthLimit. No validity test.
  void AddMobileToList(const std::wstring& Number);
  // Many numbers at once (address book, message store, number ranges).
  void AddMobilesToList(const std::vector<std::wstring>& Numbers);
  // Replaces the list with these numbers as they are (trimmed only): the
  // message store's resend.
  void ReplaceMobileList(std::vector<std::wstring> Numbers);
  // The numbers as sent, in list order.
  std::vector<std::wstring> MobileList() const;
  core::messaging::TRecipientStore& Recipients() { return *FRecipients; }

  // The sources that live on other pages (the address book's picker and
  // group list, its number-range dialog, the sent history as a picker). The
  // main window fills them as it makes this page; a source left empty keeps
  // its button switched off.
  struct TNumberRange {
    std::wstring StartNum, EndNum, Tails;
  };
  struct TPickedHistory {
    std::wstring SendList;  // the number, or the number-list file's path
    int ListCount = 0;
  };
  std::function<std::vector<std::wstring>()> OnPickContacts;       // valid mobiles, after OK
  std::function<std::vector<std::wstring>()> OnPickGroupMobiles;   // valid mobiles of the checked groups
  std::function<std::optional<TNumberRange>()> OnAskNumberRange;   // the range dialog's values, after OK
  std::function<std::optional<TPickedHistory>()> OnPickHistory;    // the chosen send, after OK
  std::function<std::optional<std::wstring>()> OnPickPhrase;       // the chosen phrase's text, after OK
  // Switches the buttons of the sources above on or off as they are filled.
  void SourcesChanged();

  int SignLength = 0;
  int LengthLimit = 70;
  int PartLength = 0;
  core::messaging::TPartLists PartLists;

  // The left column (sources and list) ends the foot room above the page's
  // bottom; the message column keeps its design width of 661.
  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

  // True while btnSendSMSClick runs (the main window refuses to close).
  bool Sending() const { return FSending; }

  // Handlers.
  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void FormResize(base::TComponent* Sender);
  void FormDestroy(base::TComponent* Sender);
  void LoadSignSettings();
  void chkSignClick(base::TComponent* Sender);
  void btnInputSignClick(base::TComponent* Sender);
  // SignLength by the page's rule: the signature's length while chkSign is
  // ticked, else 0.
  void RecomputeSignLength();
  void memContentChange(base::TComponent* Sender);
  void memContentKeyPress(base::TComponent* Sender, wchar_t& Key);
  void rbtnSingleClick(base::TComponent* Sender);
  void chkScheTimeClick(base::TComponent* Sender);
  void edtInputKeyPress(base::TComponent* Sender, wchar_t& Key);
  void btnPhoneAddClick(base::TComponent* Sender);
  void btnTextfileInputClick(base::TComponent* Sender);
  void pmPastePopup(base::TComponent* Sender);
  void niPasteClick(base::TComponent* Sender);
  void btnExcelImportClick(base::TComponent* Sender);
  void btnInputParagraphClick(base::TComponent* Sender);
  void btnAddressInputClick(base::TComponent* Sender);
  void btnAddressGroupImportClick(base::TComponent* Sender);
  void btnHistoryInputClick(base::TComponent* Sender);
  void btnKUImportClick(base::TComponent* Sender);
  void btnDeleteMobileClick(base::TComponent* Sender);
  void btnClearMobileListClick(base::TComponent* Sender);
  void btnFilterNumberClick(base::TComponent* Sender);
  void btnReCalClick(base::TComponent* Sender);
  void btnClearContentClick(base::TComponent* Sender);
  void btnSelectPhraseClick(base::TComponent* Sender);
  void btnPreviewContentClick(base::TComponent* Sender);
  void btnSendSMSClick(base::TComponent* Sender);
  void Timer1Timer(base::TComponent* Sender);

  // Where "Excel导入" opens workbooks: the real files unless a test sets
  // another source.
  core::workbook::IWorkbookFiles* WorkbookFiles = nullptr;
  // The number column of the picker's chosen sheet, from row 1 (2 with a
  // title row) through its last used row; valid numbers only.
  void ImportFromPicker(class TfrmSelectFileName& picker);

  // Numbers from text (file or clipboard) through the shared rules; rejects
  // go to the reject file with the offer to open it.
  void ImportNumbersText(const std::u16string& text);
  void ImportNumbersFromTextFile(const std::wstring& FileName);
  // The generated range (the number-range dialog's three texts).
  void GenerateSegmentNumbers(const std::wstring& Start, const std::wstring& End, const std::wstring& Tails);
  // The service's number library: a group's numbers, shown masked.
  void AddLibraryNumbers(const std::wstring& GroupId, int Count);
  // The library picker with its tree, made once from the service's groups;
  // nullptr when the service lists none.
  class TfrmsmsMobileLibSelect* PrepareLibraryPicker();
  // The split of the current text for every operator into PartLists;
  // false (after a warning) when an operator's limit cannot split it.
  bool SplitContentByOperator();
  std::u16string ComposeContentWithSign() const;
  bool SingleMode() const { return rbtnSingle->Checked(); }

  // The folder the reject file is written to.
  static std::filesystem::path RejectFolder();

 private:
  void BuildControls();
  void TakeImport(core::messaging::TNumberImport& import);
  void BuildSendControls();
  void RefreshList();
  void RefreshCount();
  void SendRoad();
  // Lays the list and its count out in the list column's height.
  void FitList();
  static constexpr int kListTop = 20, kLeastList = 120, kCountGap = 6, kCountHeight = 14, kListMargin = 8;

  int FRememberedWidth = 661;
  SIZE FFootRoom{0, 0};
  std::vector<std::pair<ui::TControl*, int>> FDesignLefts;
  std::unique_ptr<core::messaging::TRecipientStore> FRecipients;
  bool FSending = false;
  std::unique_ptr<core::workbook::IWorkbookFiles> FXlsFiles;
};

// The one compose page; reset when it goes.
extern TfrmSendSMS* frmSendSMS;

}  // namespace messaging
