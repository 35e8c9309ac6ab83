// The main window's parts: tool bar, client area, status bar, actions, menu,
// timers and the modem port component.
#include "mainwindow/main_form.h"

#include "mainwindow/action_look.h"
#include "serialport/comm.h"
#include "skin/engine/main_skin_data.h"
#include "shared/browser/web_browser.h"
#include "ui/application.h"
#include "ui/child_control.h"

namespace mainwindow {

// The single main window; the destructor sets this back to null only while it still points at that
// window.
TfrmMainForm* frmMainForm = nullptr;

namespace {

// Creates a menu item owned by owner and appends it under parent; an empty name leaves the item
// unnamed, as the "-" items below are.
ui::TMenuItem* Item(base::TComponent* owner, ui::TMenuItem* parent, const wchar_t* name, const wchar_t* caption) {
  auto* item = new ui::TMenuItem(owner);
  if (name[0] != L'\0') item->SetName(name);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

// The action is owned by the list's owner, not by the list, and joins the list only through
// SetActionList.
ui::TAction* NewAction(ui::TActionList* list, const wchar_t* name, const wchar_t* caption) {
  auto* action = new ui::TAction(list->Owner());
  action->SetName(name);
  action->SetCaption(caption);
  action->SetActionList(list);
  return action;
}

}  // namespace

// Order matters here: actions are built first because the tool bar and menu bind to them, and the
// event handlers are attached last, after every part they touch exists.
TfrmMainForm::TfrmMainForm(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmMainForm");
  SetBounds(0, 0, 800, 600);
  // The icon is taken only when an application object exists; otherwise the window keeps its
  // default icon.
  if (ui::Application) Icon = ui::Application->Icon().Handle();

  BuildActions();
  BuildToolBar();
  BuildStatusBar();
  BuildClientArea();
  BuildMenu();

  // Timer1 ticks once a second into Timer1Timer and is left enabled; timRec starts stopped and
  // only ArmReceiveTimer starts it.
  Timer1 = new ui::TTimer(this);
  Timer1->SetName(L"Timer1");
  Timer1->SetInterval(1000);
  Timer1->SetOnTimer([this](base::TComponent* sender) { Timer1Timer(sender); });
  timRec = new ui::TTimer(this);
  timRec->SetName(L"timRec");
  timRec->SetEnabled(false);
  timRec->SetOnTimer([this](base::TComponent* sender) { timRecTimer(sender); });

  BuildModem();
  BuildCallPanel();
  SkinData = skin::CreateMainSkinData(this);
  SkinData->SetName(L"SkinData");

  BindTools();

  // Attached after BindTools, so no handler can run against a half-built window.
  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
  OnShow = [this](base::TComponent* sender) { FormShow(sender); };
  OnClose = [this](base::TComponent* sender, ui::TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](base::TComponent* sender) { FormDestroy(sender); };
  OnResize = [this](base::TComponent* sender) { FormResize(sender); };
}

TfrmMainForm::~TfrmMainForm() {
  DoDestroy();  // while this window's own members are alive
  // Another instance being destroyed leaves the global pointing at the live window.
  if (frmMainForm == this) frmMainForm = nullptr;
}

void TfrmMainForm::BuildActions() {
  actButtons = new ui::TActionList(this);
  actButtons->SetName(L"actButtons");
  actSendSMS = NewAction(actButtons, L"actSendSMS", L"发送短信");
  actRecSMS = NewAction(actButtons, L"actRecSMS", L"接收短信");
  actHistory = NewAction(actButtons, L"actHistory", L"历史记录");
  actAddress = NewAction(actButtons, L"actAddress", L"通讯录");
  actAccountManage = NewAction(actButtons, L"actAccountManage", L"帐户管理");
  actPhrase = NewAction(actButtons, L"actPhrase", L"短语管理");
  actBalance = NewAction(actButtons, L"actBalance", L"余额查询");
  actUpdate = NewAction(actButtons, L"actUpdate", L"在线升级");
  actQuit = NewAction(actButtons, L"actQuit", L"退出");
  actPassword = NewAction(actButtons, L"actPassword", L"修改密码");
  actChargeUp = NewAction(actButtons, L"actChargeUp", L"帐户充值");
  actExcelSMS = NewAction(actButtons, L"actExcelSMS", L"Excel短信");

  actSendSMS->OnExecute = [this](base::TComponent* sender) { actSendSMSExecute(sender); };
  actExcelSMS->OnExecute = [this](base::TComponent* sender) { actExcelSMSExecute(sender); };
  actQuit->OnExecute = [this](base::TComponent* sender) { actQuitExecute(sender); };
  actRecSMS->OnExecute = [this](base::TComponent* sender) { actRecSMSExecute(sender); };
  actHistory->OnExecute = [this](base::TComponent* sender) { actHistoryExecute(sender); };
  // 帐户充值 has no handler of its own; it runs whatever actAccountManage runs.
  actChargeUp->OnExecute = [this](base::TComponent*) { actAccountManage->Execute(); };

  actAddress->OnExecute = [this](base::TComponent* sender) { actAddressExecute(sender); };
  actPassword->OnExecute = [this](base::TComponent* sender) { actPasswordExecute(sender); };
  actPhrase->OnExecute = [this](base::TComponent* sender) { actPhraseExecute(sender); };
}

void TfrmMainForm::BuildToolBar() {
  ToolBar1 = ui::NewChild<ui::TToolBar>(this, L"ToolBar1", this);
  ToolBar1->SetAlign(ui::TAlign::alTop);
  ToolBar1->SetShowCaptions(true);
  ToolBar1->SetFlat(true);
  ToolBar1->SetButtonHeight(54);
  ToolBar1->SetButtonWidth(72);
  ToolBar1->SetHeight(58);

  // Each button made this way takes its caption and click from its action.
  auto button = [this](const wchar_t* name, ui::TAction* action) {
    auto* b = ui::NewChild<ui::TToolButton>(ToolBar1, name, this);
    b->SetAction(action);
    return b;
  };
  btnNewSMS = button(L"btnNewSMS", actSendSMS);
  btnRecSMS = button(L"btnRecSMS", actRecSMS);
  btnHistory = ui::NewChild<ui::TToolButton>(ToolBar1, L"btnHistory", this);
  // Bound through BindKeepingLook with its own caption 短信管理 rather than the action's 历史记录.
  BindKeepingLook(actHistory, btnHistory, L"短信管理", true);
  btnAddress = button(L"btnAddress", actAddress);
  btnAccount = ui::NewChild<ui::TToolButton>(ToolBar1, L"btnAccount", this);
  // Passing the action's own caption keeps the button's text the same as the action's.
  BindKeepingLook(actAccountManage, btnAccount, actAccountManage->Caption(), false);
  btnPhrase = button(L"btnPhrase", actPhrase);
  // This button runs actBalance, not actChargeUp.
  btnChargeUp = button(L"btnChargeUp", actBalance);
  btnUpdate = button(L"btnUpdate", actUpdate);
  btnQuit = button(L"btnQuit", actQuit);

  // Right-aligned inside the tool bar, so the buttons keep the left part; its caption starts empty
  // and is filled later.
  pnlSupport = ui::NewChild<ui::TPanel>(ToolBar1, L"pnlSupport", this);
  pnlSupport->SetAlign(ui::TAlign::alRight);
  pnlSupport->SetWidth(420);
  pnlSupport->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlSupport->SetParentFont(false);
  pnlSupport->Font().SetStyle(ui::fsBold);
  // In a narrow window the name and the telephone go on two lines.
  pnlSupport->WordWrap = true;
  pnlSupport->SetCaption(L"");
}

void TfrmMainForm::BuildStatusBar() {
  staMain = ui::NewChild<ui::TStatusBar>(this, L"staMain", this);
  staMain->SetAlign(ui::TAlign::alBottom);
  const struct {
    int width;
    const wchar_t* text;
  } panels[] = {{200, L"日期"}, {200, L""}, {400, L"CopyRight"}, {50, L""}};
  for (const auto& p : panels) {
    ui::TStatusPanel& panel = staMain->AddPanel();
    panel.Width = p.width;
    panel.Text = p.text;
  }
}

void TfrmMainForm::BuildClientArea() {
  Panel1 = ui::NewChild<ui::TPanel>(this, L"Panel1", this);
  Panel1->SetAlign(ui::TAlign::alClient);
  Panel1->SetBevelOuter(ui::TBevelCut::bvNone);
  Panel1->SetCaption(L"");

  // pnlRight and its splitter are both right-aligned inside Panel1; the panel starts hidden, which
  // leaves pnlMain the whole width.
  pnlRight = ui::NewChild<ui::TPanel>(Panel1, L"pnlRight", this);
  pnlRight->SetWidth(240);
  pnlRight->SetAlign(ui::TAlign::alRight);
  pnlRight->SetCaption(L"");
  pnlRight->Hide();
  Splitter1 = ui::NewChild<ui::TSplitter>(Panel1, L"Splitter1", this);
  Splitter1->SetWidth(3);
  Splitter1->SetAlign(ui::TAlign::alRight);

  pnlMain = ui::NewChild<ui::TScrollPanel>(Panel1, L"pnlMain", this);
  pnlMain->SetAlign(ui::TAlign::alClient);
  pnlMain->SetBevelOuter(ui::TBevelCut::bvLowered);
  pnlMain->SetCaption(L"");
  // pnlMain asks for the front page's smallest size, so it shows scroll bars only when it is
  // smaller than that page.
  pnlMain->ContentMinSize = [this] { return FrontPageMinSize(); };
  // Scrolling moves the page, so the notice panel is placed again to follow it.
  pnlMain->OnScroll = [this](base::TComponent*) { PlaceNotice(); };

  // The notice panel is a child of Panel1, not of pnlMain, so it floats above the hosted pages;
  // these starting bounds hold only until PlaceNotice moves it.
  pnlGonggao = ui::NewChild<ui::TPanel>(Panel1, L"pnlGonggao", this);
  pnlGonggao->SetBounds(5, 200, 196, 153);
  pnlGonggao->SetCaption(L"");
  lblGonggao = ui::NewChild<ui::TLabel>(pnlGonggao, L"lblGonggao", this);
  lblGonggao->SetAlign(ui::TAlign::alTop);
  lblGonggao->SetParentFont(false);
  lblGonggao->Font().SetColor(ui::clWhite);
  lblGonggao->SetColor(ui::clNavy);
  lblGonggao->SetCaption(L"公告栏");
  WebBrowser2 = ui::NewChild<shared::TWebBrowser>(pnlGonggao, L"WebBrowser2", this);
  WebBrowser2->SetAlign(ui::TAlign::alClient);
}

void TfrmMainForm::BuildMenu() {
  MainMenu1 = new ui::TMainMenu(this);
  MainMenu1->SetName(L"MainMenu1");
  ui::TMenuItem* root = MainMenu1->Items();

  mnuSystem = Item(this, root, L"mnuSystem", L"系统");
  mnuReConnect = Item(this, mnuSystem, L"mnuReConnect", L"连接服务器");
  mnuReConnect->OnClick = [this](base::TComponent* sender) { mnuReConnectClick(sender); };
  N16 = Item(this, mnuSystem, L"N16", L"系统设置");
  N16->OnClick = [this](base::TComponent* sender) { N16Click(sender); };
  // The empty caption is filled by BindKeepingLook with 口令修改.
  N2 = Item(this, mnuSystem, L"N2", L"");
  BindKeepingLook(actPassword, N2, L"口令修改", true);
  // These "-" items have no name and no handler.
  Item(this, mnuSystem, L"", L"-");
  N26 = Item(this, mnuSystem, L"N26", L"数据库备份");
  N27 = Item(this, mnuSystem, L"N27", L"数据库恢复");
  Item(this, mnuSystem, L"", L"-");
  N3 = Item(this, mnuSystem, L"N3", L"");
  // N3 takes its caption and click from actQuit, as the tool bar's btnQuit does.
  N3->SetAction(actQuit);

  mnuSkin = Item(this, root, L"mnuSkin", L"皮肤");
  // The three arrays run in step: for i = 2 the item is N7, captioned 复古灰, with Tag 2.
  const wchar_t* faces[] = {L"香蕉黄", L"海洋蓝", L"复古灰", L"太空蓝"};
  ui::TMenuItem** faceItems[] = {&N5, &N6, &N7, &N8};
  const wchar_t* faceNames[] = {L"N5", L"N6", L"N7", L"N8"};
  for (int i = 0; i < 4; ++i) {
    ui::TMenuItem* face = Item(this, mnuSkin, faceNames[i], faces[i]);
    // SelectFace gets only the sender, so the Tag is how it tells which of the four skins was
    // picked.
    face->Tag = i;
    face->SetRadioItem(true);
    // GroupIndex 1 with RadioItem and AutoCheck keeps exactly one of the four checked as the user
    // clicks.
    face->GroupIndex = 1;
    face->AutoCheck = true;
    face->OnClick = [this](base::TComponent* sender) { SelectFace(sender); };
    *faceItems[i] = face;
  }
  // N8 is checked by default; LoadSkinFromConfig can check a different item later.
  N8->SetChecked(true);

  mnuSMS = Item(this, root, L"mnuSMS", L"短信");
  N10 = Item(this, mnuSMS, L"N10", L"");
  BindKeepingLook(actSendSMS, N10, L"发短信", true);
  N14 = Item(this, mnuSMS, L"N14", L"");
  // N14 shares actRecSMS with btnRecSMS, so both run the same receive.
  N14->SetAction(actRecSMS);
  N11 = Item(this, mnuSMS, L"N11", L"");
  BindKeepingLook(actHistory, N11, L"短信管理", true);
  N22 = Item(this, mnuSMS, L"N22", L"短信签名");
  Item(this, mnuSMS, L"", L"-");
  N31 = Item(this, mnuSMS, L"N31", L"号码归属设置");
  N31->OnClick = [this](base::TComponent* sender) { N31Click(sender); };

  mnuAddressBook = Item(this, root, L"mnuAddressBook", L"通讯录");
  N13 = Item(this, mnuAddressBook, L"N13", L"");
  BindKeepingLook(actAddress, N13, L"通讯录管理", true);

  mnuAccount = Item(this, root, L"mnuAccount", L"帐户");
  mnuSubAccount = Item(this, mnuAccount, L"mnuSubAccount", L"");
  // Both account items keep their actions' own captions.
  BindKeepingLook(actAccountManage, mnuSubAccount, actAccountManage->Caption(), false);
  mnuChargeUp = Item(this, mnuAccount, L"mnuChargeUp", L"");
  BindKeepingLook(actChargeUp, mnuChargeUp, actChargeUp->Caption(), false);
  N21 = Item(this, mnuAccount, L"N21", L"");
  N21->SetAction(actBalance);

  // The 数据库 menu and its three items are built but hidden.
  N20 = Item(this, root, L"N20", L"数据库");
  N20->SetVisible(false);
  N23 = Item(this, N20, L"N23", L"备份");
  N24 = Item(this, N20, L"N24", L"恢复");
  N25 = Item(this, N20, L"N25", L"压缩/修复");

  mnuAbout = Item(this, root, L"mnuAbout", L"关于");
  N18 = Item(this, mnuAbout, L"N18", L"");
  N18->SetAction(actUpdate);
  N19 = Item(this, mnuAbout, L"N19", L"关于...");
  N19->OnClick = [this](base::TComponent* sender) { N19Click(sender); };
  // The menu is set on the window only after every item exists.
  SetMenu(MainMenu1);
}

}  // namespace mainwindow
