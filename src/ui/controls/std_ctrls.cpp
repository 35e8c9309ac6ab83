/*
 * Wraps the standard system controls on the framework's control classes, along with a self-drawn
 * label and group box. Each windowed control picks its system class and styles in CreateParams and
 * copies state kept in fields into a new window in CreateHandleDone. The combo and list boxes also
 * read their state back in DestroyWnd, so it survives RecreateWnd. Notifications that the parent
 * reflects back arrive as CN_ messages in each WndProc, which turns them into Click, OnChange and
 * similar events. CN_CTLCOLOR messages are answered with ControlBrush.
 */
#include "ui/controls/std_ctrls.h"

#include <algorithm>

#include <windowsx.h>

#include "ui/exception.h"
#include "ui/forms.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_scoped.h"

namespace ui {

namespace {
// Property names for the label's Alignment values.
const std::vector<std::wstring> kAlignments{L"taLeftJustify", L"taRightJustify", L"taCenter"};

int CompareText(const std::wstring& a, const std::wstring& b) {
  // A case-insensitive, locale-aware comparison. CompareStringW returns 1, 2 or 3 for less, equal
  // or greater, so subtracting CSTR_EQUAL gives -1, 0 or 1. A failed call returns 0 and so
  // compares as less.
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                        static_cast<int>(b.size())) - CSTR_EQUAL;
}
}  // namespace

// --- Label -----------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TCustomLabel::SetAlignment(TAlignment v) {
  alignment_ = v;
  Invalidate();
}
void TCustomLabel::SetLayout(TTextLayout v) {
  layout_ = v;
  Invalidate();
}
void TCustomLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}
void TCustomLabel::SetWordWrap(bool v) {
  // Wrapping changes the measured height, so the size is worked out again before the repaint.
  wordWrap_ = v;
  AdjustSize();
  Invalidate();
}
void TCustomLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustSize();
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustSize();
}

UINT TCustomLabel::DrawFlags() const {
  UINT flags = DT_EXPANDTABS | DT_NOPREFIX;
  flags |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
  if (alignment_ == TAlignment::taCenter) flags |= DT_CENTER;
  if (alignment_ == TAlignment::taRightJustify) flags |= DT_RIGHT;
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  return flags;
}

void TCustomLabel::AdjustSize() {
  // With AutoSize off or during loading, the bounds stay as they were set.
  if (!autoSize_ || IsLoading()) return;
  TClientDC screen;
  TCanvas canvas(screen.Handle());
  canvas.Font.Assign(Font());
  // With wrapping, the width is kept and only the height is measured. Without it, width 0 lets
  // DT_CALCRECT report the text's own width.
  RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
  // An empty caption is measured as a space, so the label keeps the height of one line.
  const std::wstring text = Caption().empty() ? L" " : Caption();
  canvas.DrawText(r, text, DrawFlags() | DT_CALCRECT);
  // The canvas lets go of the borrowed DC before screen goes out of scope.
  canvas.SetHandle(nullptr);
  SetBounds(Left(), Top(), wordWrap_ ? Width() : RectWidth(r), RectHeight(r));
}

void TCustomLabel::Paint() {
  TCanvas& c = Canvas();
  RECT r = ClientRect();
  if (!transparent_) {
    c.Brush.Color = Color();
    c.FillRect(r);
  }
  c.Brush.Style = TBrushStyle::bsClear;
  if (!Enabled()) c.Font.SetColor(clGrayText);
  if (layout_ != TTextLayout::tlTop) {
    RECT calc = r;
    // Measures the text in the client width to find the spare height. Example: a client area 40
    // high with text 16 high gives extra 24, so the text moves down 12 when centred or 24 at the
    // bottom.
    c.DrawText(calc, Caption(), DrawFlags() | DT_CALCRECT);
    const int extra = RectHeight(r) - RectHeight(calc);
    r.top += layout_ == TTextLayout::tlCenter ? extra / 2 : extra;
  }
  c.DrawText(r, Caption(), DrawFlags());
}

void TCustomLabel::DefineProperties(TPropertyList& list) const {
  TGraphicControl::DefineProperties(list);
  list.Enumeration("Alignment", kAlignments, &TCustomLabel::Alignment, &TCustomLabel::SetAlignment);
  list.Enumeration("Layout", {L"tlTop", L"tlCenter", L"tlBottom"}, &TCustomLabel::Layout, &TCustomLabel::SetLayout);
  list.Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent);
  list.Boolean("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap);
  list.Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize);
}

// --- Buttons ----------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TButtonControl::WndProc(TMessage& m) {
  if (m.Msg == CN_CTLCOLORBTN || m.Msg == CN_CTLCOLORSTATIC) {
    // The brush from ControlBrush paints the button's background in the control's colour. The DC
    // arrives in WParam.
    m.Result = reinterpret_cast<LRESULT>(ControlBrush(reinterpret_cast<HDC>(m.WParam)));
    return;
  }
  TWinControl::WndProc(m);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::SetDefault(bool v) {
  default_ = v;
  // A live window changes its default frame in place. CreateParams reads the field for any new
  // window.
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.SystemClass = L"BUTTON";
  p.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::Click() {
  // A non-zero ModalResult is handed to the form before the base Click runs.
  if (ModalResult != mrNone)
    if (TCustomForm* form = ParentForm()) form->ModalResult = ModalResult;
  TButtonControl::Click();
}

void TButton::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND) {
    if (HIWORD(m.WParam) == BN_CLICKED) Click();
    // Other command codes stop here and do not reach the base handler.
    return;
  }
  if (m.Msg == CM_DIALOGKEY && CanFocus()) {
    const WORD key = static_cast<WORD>(m.WParam);
    // Tells whether the focus is on some button. If it is, Return belongs to that button rather
    // than to the default one.
    const bool focusedButton = As<TButton>(FindControl(GetFocus())) != nullptr;
    // Return clicks the focused button, or the default button when no button has focus. Esc clicks
    // a Cancel button. Result 1 marks the key as taken.
    if ((key == VK_RETURN && (Focused() || (default_ && !focusedButton))) || (key == VK_ESCAPE && Cancel)) {
      Click();
      m.Result = 1;
    }
    // A dialog key this button does not take still returns without the base handler, leaving
    // Result unchanged.
    return;
  }
  TButtonControl::WndProc(m);
}

void TButton::DefineProperties(TPropertyList& list) const {
  TButtonControl::DefineProperties(list);
  list.Boolean("Default", &TButton::Default, &TButton::SetDefault);
  list.Boolean<TButton>("Cancel", [](const TButton& b) { return b.Cancel; },
                        [](TButton& b, bool v) { b.Cancel = v; });
  list.Integer<TButton>("ModalResult", [](const TButton& b) { return b.ModalResult; },
                        [](TButton& b, std::int64_t v) { b.ModalResult = static_cast<TModalResult>(v); });
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetParentColor(true);
}

void TCustomCheckBox::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.SystemClass = L"BUTTON";
  // BS_3STATE and BS_CHECKBOX are not automatic styles. The system leaves the check alone, and
  // WndProc sets the next state.
  p.Style |= AllowGrayed ? BS_3STATE : BS_CHECKBOX;
  if (Alignment == TAlignment::taLeftJustify) p.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateHandleDone() {
  // Copies state_ into the new window, because a recreated window starts without the old one's
  // check.
  SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

void TCustomCheckBox::SetState(TCheckBoxState v) {
  if (v == state_) return;
  state_ = v;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(v), 0);
  // Click runs on every real change, whether it comes from code or from the user.
  Click();
}

void TCustomCheckBox::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND) {
    if (HIWORD(m.WParam) == BN_CLICKED) {
      switch (state_) {
        case TCheckBoxState::cbUnchecked:
          // With AllowGrayed, the states cycle unchecked, grayed, checked and back to unchecked.
          // Without it, unchecked and checked alternate.
          SetState(AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
          break;
        case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
        case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
      }
    }
    return;
  }
  TButtonControl::WndProc(m);
}

void TCustomCheckBox::DefineProperties(TPropertyList& list) const {
  TButtonControl::DefineProperties(list);
  list.Enumeration("State", {L"cbUnchecked", L"cbChecked", L"cbGrayed"}, &TCustomCheckBox::State, &TCustomCheckBox::SetState);
  list.Boolean("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked);
  list.Enumeration<TCustomCheckBox, TAlignment>(
      "Alignment", {L"taLeftJustify", L"taRightJustify"},
      [](const TCustomCheckBox& c) { return c.Alignment; },
      [](TCustomCheckBox& c, TAlignment v) { c.Alignment = v; });
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
  SetParentColor(true);
}

void TRadioButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.SystemClass = L"BUTTON";
  // BS_RADIOBUTTON is not automatic, so the system neither checks the button nor unchecks its
  // siblings. SetChecked does both.
  p.Style |= BS_RADIOBUTTON;
}

void TRadioButton::CreateHandleDone() { SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : 0, 0); }

void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, v ? BST_CHECKED : 0, 0);
  // Unchecking runs no Click. Only the button that becomes checked reports.
  if (!v) return;
  if (Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* other = As<TRadioButton>(Parent()->Controls(i)); other && other != this) other->SetChecked(false);
  }
  Click();
}

void TRadioButton::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND) {
    if (HIWORD(m.WParam) == BN_CLICKED) SetChecked(true);
    return;
  }
  TButtonControl::WndProc(m);
}

void TRadioButton::DefineProperties(TPropertyList& list) const {
  TButtonControl::DefineProperties(list);
  list.Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked);
}

// --- Edits ------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = L"EDIT";
  p.Style |= ES_AUTOHSCROLL | ES_LEFT;
  // The password style is chosen at creation, and CreateHandleDone then sets the character itself.
  if (passwordChar_) p.Style |= ES_PASSWORD;
  if (readOnly_) p.Style |= ES_READONLY;
  if (borderStyle_ == TBorderStyle::bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateHandleDone() {
  HWND h = Handle();
  if (passwordChar_) SendMessageW(h, EM_SETPASSWORDCHAR, passwordChar_, 0);
  // A limit of 0 makes EM_LIMITTEXT use the system's default maximum, not a limit of zero
  // characters.
  SendMessageW(h, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetPasswordChar(wchar_t c) {
  if (c == passwordChar_) return;
  // Only a switch between no character and some character changes the style and needs a new
  // window. One character replacing another is sent directly.
  const bool styleChange = (c == 0) != (passwordChar_ == 0);
  passwordChar_ = c;
  if (!HandleAllocated()) return;
  if (styleChange) {
    RecreateWnd();
  } else {
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, c, 0);
    Invalidate();
  }
}

void TCustomEdit::SetMaxLength(int n) {
  maxLength_ = std::max(0, n);
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetReadOnly(bool v) {
  readOnly_ = v;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, v, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle v) {
  if (v == borderStyle_) return;
  borderStyle_ = v;
  RecreateWnd();
}

int TCustomEdit::SelStart() {
  DWORD start = 0;
  // Only the start is asked for, and the null LPARAM leaves the end out.
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

int TCustomEdit::SelLength() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The edit control reports start at or before end, so the length is not negative.
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSel(int start, int length) {
  // SetSel(0, -1) sends 0 and -1, which selects the whole text.
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), length < 0 ? -1 : start + length);
}

void TCustomEdit::DoEnter() {
  // A one-line text reached from the keyboard (or focused by the program) is
  // selected whole, so that typing replaces it; a click places the caret.
  if (HandleAllocated() && !(GetWindowLongW(Handle(), GWL_STYLE) & ES_MULTILINE) && GetKeyState(VK_LBUTTON) >= 0)
    SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      // Only EN_CHANGE is used. Other command codes stop here.
      if (HIWORD(m.WParam) == EN_CHANGE) Change();
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      m.Result = reinterpret_cast<LRESULT>(ControlBrush(reinterpret_cast<HDC>(m.WParam)));
      return;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

void TCustomEdit::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.String("Text", &TCustomEdit::Text, &TCustomEdit::SetText);
  list.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength);
  list.Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly);
  list.Enumeration("BorderStyle", {L"bsNone", L"bsSingle"}, &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle);
}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 185, 89); }

void TCustomMemo::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  // Auto horizontal scroll is cleared first and added back only without word wrap, because a
  // multi-line edit with ES_AUTOHSCROLL does not wrap.
  p.Style &= ~ES_AUTOHSCROLL;
  p.Style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  if (!WordWrap) p.Style |= ES_AUTOHSCROLL;
  if (ScrollBars == TScrollStyle::ssVertical || ScrollBars == TScrollStyle::ssBoth) p.Style |= WS_VSCROLL;
  if (ScrollBars == TScrollStyle::ssHorizontal || ScrollBars == TScrollStyle::ssBoth) p.Style |= WS_HSCROLL;
}

// Return starts a new line. Tab moves on to the next control and Esc
// cancels the window, as in any dialog: a tab character has no place in the
// texts the program keeps. (The control asks for every key, Esc included.)
bool TCustomMemo::WantsKey(WORD key) {
  if (key == VK_TAB || key == VK_ESCAPE) return false;
  return key == VK_RETURN || TCustomEdit::WantsKey(key);
}

void TCustomMemo::TextChanged() {
  // A multi-line edit sends no EN_CHANGE for text set through WM_SETTEXT, so the memo raises
  // OnChange here as well.
  TCustomEdit::TextChanged();
  Change();
}

int TCustomMemo::LineCount() { return static_cast<int>(SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0)); }

std::wstring TCustomMemo::Line(int index) {
  // EM_LINEINDEX gives the character offset where the line starts, or -1 for a line past the end.
  const LRESULT start = SendMessageW(Handle(), EM_LINEINDEX, static_cast<WPARAM>(index), 0);
  if (start < 0) return {};
  const LRESULT length = SendMessageW(Handle(), EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // EM_GETLINE reads the buffer's size from its first word, so the size is written there before
  // the call. The buffer holds at least two characters, so that word fits even for an empty line.
  std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 1)) + 1, L'\0');
  *reinterpret_cast<WORD*>(text.data()) = static_cast<WORD>(text.size());
  const LRESULT got = SendMessageW(Handle(), EM_GETLINE, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(text.data()));
  // The returned count has no terminator, so the string is cut to the line's exact length, which
  // is 0 for an empty line.
  text.resize(static_cast<size_t>(got));
  return text;
}

void TCustomMemo::AppendLine(const std::wstring& line) {
  std::wstring text = Text();
  // Lines are joined with CR LF, and an empty memo gets no leading break.
  if (!text.empty()) text += L"\r\n";
  SetText(text + line);
}

// --- Combo box --------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TCustomComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = L"COMBOBOX";
  p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  p.Style |= style_ == TComboBoxStyle::csDropDownList ? CBS_DROPDOWNLIST
             : style_ == TComboBoxStyle::csSimple     ? CBS_SIMPLE
                                                      : CBS_DROPDOWN;
  // The height of the dropped list is part of the window height.
  if (style_ != TComboBoxStyle::csSimple) p.Height = Height() + 18 * DropDownCount;
}

void TCustomComboBox::CreateHandleDone() {
  HWND h = Handle();
  // Items kept in items_ are added again to every new window, followed by the selection.
  for (const auto& item : items_) SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.Text.c_str()));
  SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TCustomComboBox::DestroyWnd() {
  // The selection is read back before the window goes, so a recreated window can restore it.
  itemIndex_ = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
  TWinControl::DestroyWnd();
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
  if (v == style_) return;
  style_ = v;
  RecreateWnd();
}

int TCustomComboBox::Add(const std::wstring& text, std::intptr_t data) {
  items_.push_back({text, data});
  // Without CBS_SORT the window appends at the end, as items_ does, so Count() - 1 is the new
  // item's index in both.
  if (HandleAllocated()) SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return Count() - 1;
}

void TCustomComboBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  if (HandleAllocated()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

int TCustomComboBox::IndexOf(const std::wstring& text) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].Text == text) return i;
  return -1;
}

int TCustomComboBox::ItemIndex() {
  // With a window, the live selection wins and is cached. Without one, the last cached value is
  // returned.
  if (HandleAllocated()) itemIndex_ = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
  return itemIndex_;
}

void TCustomComboBox::SetItemIndex(int index) {
  // An out-of-range index becomes -1, meaning no selection. text_ is set only for a real item, so
  // -1 keeps the old text.
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (index >= 0) text_ = items_[static_cast<size_t>(index)].Text;
}

void TCustomComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      switch (HIWORD(m.WParam)) {
        case CBN_SELCHANGE:
          // itemIndex_ is refreshed from the window before OnSelect and then OnChange run.
          itemIndex_ = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
          if (OnSelect) OnSelect(this);
          if (OnChange) OnChange(this);
          break;
        case CBN_EDITCHANGE:
          if (OnChange) OnChange(this);
          break;
        default:
          break;
      }
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORSTATIC:
      m.Result = reinterpret_cast<LRESULT>(ControlBrush(reinterpret_cast<HDC>(m.WParam)));
      return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // The combo box's own edit and list report to it, not to our parent.
      m.Result = reinterpret_cast<LRESULT>(ControlBrush(reinterpret_cast<HDC>(m.WParam)));
      return;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

void TCustomComboBox::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Enumeration("Style", {L"csDropDown", L"csSimple", L"csDropDownList"}, &TCustomComboBox::Style, &TCustomComboBox::SetStyle);
  list.Integer<TCustomComboBox>(
      "ItemIndex", [](const TCustomComboBox& c) { return const_cast<TCustomComboBox&>(c).ItemIndex(); },
      [](TCustomComboBox& c, std::int64_t v) { c.SetItemIndex(static_cast<int>(v)); });
}

// --- List box ---------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
}

void TCustomListBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = L"LISTBOX";
  // LBS_NOINTEGRALHEIGHT lets the list take any height rather than a whole number of rows.
  p.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  if (MultiSelect) p.Style |= LBS_EXTENDEDSEL;
  if (Columns > 0) p.Style |= LBS_MULTICOLUMN | WS_HSCROLL;
  // The system list keeps no texts of an owner-data list, only its count
  // and selection; we draw each entry from OnData.
  if (style_ == TListBoxStyle::lbVirtual) p.Style |= LBS_OWNERDRAWFIXED | LBS_NODATA;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateHandleDone() {
  HWND h = Handle();
  // Each column gets an equal share of the width less 4 pixels, and at least 1. A width of 121
  // with 3 columns gives 39.
  if (Columns > 0) SendMessageW(h, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, (Width() - 4) / Columns)), 0);
  UpdateItemHeight();
  if (style_ == TListBoxStyle::lbVirtual) {
    SendMessageW(h, LB_SETCOUNT, static_cast<WPARAM>(count_), 0);
  } else {
    // LB_INITSTORAGE reserves room for all the strings before they are added one by one.
    SendMessageW(h, LB_INITSTORAGE, items_.size(), 0);
    for (const auto& item : items_) SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.Text.c_str()));
  }
  if (MultiSelect) {
    for (size_t i = 0; i < selected_.size(); ++i)
      if (selected_[i]) SendMessageW(h, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    // In a multi-select list the kept index is the caret row, not a selection. In a single-select
    // list it is the selection.
    SendMessageW(h, LB_SETCARETINDEX, static_cast<WPARAM>(itemIndex_), FALSE);
  } else {
    SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
  }
  // The top row is restored last, once the entries exist.
  SendMessageW(h, LB_SETTOPINDEX, static_cast<WPARAM>(topIndex_), 0);
}

void TCustomListBox::DestroyWnd() {
  HWND h = Handle();
  // Before the window goes, the state a new window needs is read back: the caret or selected row,
  // the top row and, for multi-select, each selected row as a flag in selected_.
  itemIndex_ = static_cast<int>(SendMessageW(h, MultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
  topIndex_ = static_cast<int>(SendMessageW(h, LB_GETTOPINDEX, 0, 0));
  if (MultiSelect) {
    const std::vector<int> selected = SelectedIndexes();
    selected_.assign(static_cast<size_t>(Count()), false);
    for (int i : selected) selected_[static_cast<size_t>(i)] = true;
  }
  TWinControl::DestroyWnd();
}

void TCustomListBox::UpdateItemHeight() {
  TEXTMETRICW tm{};
  {
    TClientDC screen;
    TSelectedObject font(screen.Handle(), Font().Handle());
    GetTextMetricsW(screen.Handle(), &tm);
  }
  // Rows are the font's height plus 2 pixels, and at least 14.
  itemHeight_ = std::max<int>(tm.tmHeight + 2, 14);
  textHeight_ = tm.tmHeight;
  // Linked fonts may draw a character wider than the font's own widest, but
  // none wider than an em.
  widestChar_ = std::max<int>(tm.tmMaxCharWidth, tm.tmHeight) + tm.tmOverhang;
  // Only owner-drawn lists take their fixed item height from here.
  if (HandleAllocated() && OwnerDrawn()) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
}

void TCustomListBox::FontChanged() {
  TWinControl::FontChanged();
  UpdateItemHeight();
}

void TCustomListBox::SetStyle(TListBoxStyle v) {
  if (v == style_) return;
  if (v == TListBoxStyle::lbVirtual && !CanBeVirtual())
    throw Exception(L"A " + WideFromUtf8(ClassName()) + L" cannot hold owner data");
  // Whatever was listed belonged to the old style's keeper.
  items_.clear();
  selected_.clear();
  count_ = 0;
  itemIndex_ = -1;
  topIndex_ = 0;
  style_ = v;
  // The new style reaches the window only through CreateParams, so a live window is recreated.
  if (HandleAllocated()) RecreateWnd();
}

int TCustomListBox::Count() const {
  return style_ == TListBoxStyle::lbVirtual ? count_ : static_cast<int>(items_.size());
}

void TCustomListBox::SetCount(int count) {
  if (style_ != TListBoxStyle::lbVirtual) throw Exception(L"The count of a list with stored items follows its items");
  if (count < 0) throw Exception(L"List count " + std::to_wstring(count) + L" is not valid");
  count_ = count;
  // Flags and indexes past the new end are dropped. For example, cutting a list to 5 turns an item
  // index of 9 into -1 and a top row of 9 into 0.
  if (selected_.size() > static_cast<size_t>(count)) selected_.resize(static_cast<size_t>(count));
  if (itemIndex_ >= count) itemIndex_ = -1;
  if (topIndex_ >= count) topIndex_ = 0;
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETCOUNT, static_cast<WPARAM>(count), 0);
}

void TCustomListBox::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw Exception(L"List index out of bounds (" + std::to_wstring(index) + L")");
}

void TCustomListBox::RequireStored(const wchar_t* operation) const {
  if (style_ == TListBoxStyle::lbVirtual)
    throw Exception(std::wstring(operation) + L" is not possible on an owner-data list");
}

TCustomListBox::TListBoxItem& TCustomListBox::Entry(int index) {
  RequireStored(L"Reading a stored item");
  CheckIndex(index);
  return items_[static_cast<size_t>(index)];
}

std::wstring TCustomListBox::Item(int index) const {
  CheckIndex(index);
  // A stored list returns its own text. An owner-data list asks OnData, and with no handler set
  // the result is an empty string.
  if (style_ != TListBoxStyle::lbVirtual) return items_[static_cast<size_t>(index)].Text;
  std::wstring text;
  if (OnData) OnData(const_cast<TCustomListBox*>(this), index, text);
  return text;
}

std::intptr_t TCustomListBox::ItemData(int index) const {
  CheckIndex(index);
  if (style_ != TListBoxStyle::lbVirtual) return items_[static_cast<size_t>(index)].Data;
  std::intptr_t data = 0;
  // As with Item: with no OnDataObject, an owner-data row's data is 0.
  if (OnDataObject) OnDataObject(const_cast<TCustomListBox*>(this), index, data);
  return data;
}

void TCustomListBox::SetSorted(bool v) {
  if (v == sorted_) return;
  sorted_ = v;
  // Turning sorting off leaves the current order as it is.
  if (!v) return;
  // stable_sort keeps texts that compare equal in their old order. The window has no sort style,
  // so it is recreated to show the new order.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TListBoxItem& a, const TListBoxItem& b) { return CompareText(a.Text, b.Text) < 0; });
  if (HandleAllocated()) RecreateWnd();
}

int TCustomListBox::Add(const std::wstring& text, std::intptr_t data) {
  RequireStored(L"Adding an item");
  size_t at = items_.size();
  // upper_bound places a new text after all texts that compare equal to it. For example, adding
  // "b" to a, B, c puts it at index 2, after B.
  if (sorted_)
    at = static_cast<size_t>(std::upper_bound(items_.begin(), items_.end(), text,
                                              [](const std::wstring& t, const TListBoxItem& e) {
                                                return CompareText(t, e.Text) < 0;
                                              }) - items_.begin());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), TListBoxItem{text, data});
  // selected_ may be shorter than the list. Only an insert inside it has to shift flags, and one
  // past its end needs none.
  if (at < selected_.size()) selected_.insert(selected_.begin() + static_cast<std::ptrdiff_t>(at), false);
  // The text goes in at the same index, so the window keeps the order of items_.
  if (HandleAllocated())
    SendMessageW(Handle(), LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(text.c_str()));
  return static_cast<int>(at);
}

void TCustomListBox::Delete(int index) {
  RequireStored(L"Deleting an item");
  // An out-of-range index is ignored here, while reading an item throws.
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  if (static_cast<size_t>(index) < selected_.size()) selected_.erase(selected_.begin() + index);
  if (HandleAllocated()) SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void TCustomListBox::Clear() {
  // Clear works in both styles, emptying the stored items and zeroing the owner-data count.
  items_.clear();
  count_ = 0;
  selected_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
  if (HandleAllocated()) SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
}

int TCustomListBox::IndexOf(const std::wstring& text) const {
  RequireStored(L"Searching the items");
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].Text == text) return i;
  return -1;
}

int TCustomListBox::ItemIndex() {
  if (HandleAllocated())
    itemIndex_ = static_cast<int>(SendMessageW(Handle(), MultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
  return itemIndex_;
}

void TCustomListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  if (!HandleAllocated()) return;
  if (MultiSelect)
    SendMessageW(Handle(), LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
  else
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TCustomListBox::Selected(int index) {
  if (index < 0 || index >= Count()) return false;
  // With a window, LB_GETSEL answers for both selection modes. Without one, multi-select reads the
  // flags and single-select compares with the stored index.
  if (HandleAllocated()) return SendMessageW(Handle(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
  return MultiSelect ? (static_cast<size_t>(index) < selected_.size() && selected_[static_cast<size_t>(index)])
                     : index == itemIndex_;
}

void TCustomListBox::SetSelected(int index, bool value) {
  if (index < 0 || index >= Count()) return;
  if (!MultiSelect) {
    // In single-select, value false clears the selection whichever row is selected.
    SetItemIndex(value ? index : -1);
    return;
  }
  // selected_ grows to the full count when needed, with the new rows unselected.
  if (selected_.size() < static_cast<size_t>(Count())) selected_.resize(static_cast<size_t>(Count()), false);
  selected_[static_cast<size_t>(index)] = value;
  // LB_SETSEL takes the flag in WParam and the row in LParam.
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETSEL, value, index);
}

int TCustomListBox::SelCount() {
  if (!MultiSelect) return ItemIndex() >= 0 ? 1 : 0;
  if (HandleAllocated()) return static_cast<int>(SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0));
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

std::vector<int> TCustomListBox::SelectedIndexes() {
  std::vector<int> result;
  if (!MultiSelect) {
    if (ItemIndex() >= 0) result.push_back(ItemIndex());
    return result;
  }
  if (!HandleAllocated()) {
    for (size_t i = 0; i < selected_.size(); ++i)
      if (selected_[i]) result.push_back(static_cast<int>(i));
    return result;
  }
  // The array is sized from LB_GETSELCOUNT, then cut to the count LB_GETSELITEMS actually wrote,
  // and sorted in ascending order.
  result.resize(static_cast<size_t>(SelCount()));
  if (result.empty()) return result;
  const LRESULT n = SendMessageW(Handle(), LB_GETSELITEMS, result.size(), reinterpret_cast<LPARAM>(result.data()));
  result.resize(n > 0 ? static_cast<size_t>(n) : 0);
  std::sort(result.begin(), result.end());
  return result;
}

void TCustomListBox::SelectAll() {
  if (!MultiSelect || Count() == 0) return;
  selected_.assign(static_cast<size_t>(Count()), true);
  // The range is given first-to-last, which selects it.
  if (HandleAllocated()) SendMessageW(Handle(), LB_SELITEMRANGEEX, 0, static_cast<LPARAM>(Count() - 1));
}

void TCustomListBox::ClearSelection() {
  if (!MultiSelect) {
    SetItemIndex(-1);
    return;
  }
  selected_.assign(static_cast<size_t>(Count()), false);
  // A range given last-to-first deselects it.
  if (HandleAllocated() && Count() > 0)
    SendMessageW(Handle(), LB_SELITEMRANGEEX, static_cast<WPARAM>(Count() - 1), 0);
}

int TCustomListBox::TopIndex() {
  if (HandleAllocated()) topIndex_ = static_cast<int>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0));
  return topIndex_;
}

void TCustomListBox::SetTopIndex(int index) {
  // An out-of-range top row is ignored and leaves topIndex_ as it was.
  if (index < 0 || index >= Count()) return;
  topIndex_ = index;
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

void TCustomListBox::InvalidateItem(int index) {
  if (!HandleAllocated()) return;
  RECT r;
  // A row with no rectangle returns LB_ERR and nothing is invalidated. FALSE leaves the background
  // alone, because the owner draw fills the whole row.
  if (SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
    InvalidateRect(Handle(), &r, FALSE);
}

void TCustomListBox::DrawItemText(HDC dc, RECT r, int index, bool selected) {
  const COLORREF back = ColorToRGB(selected ? clHighlight : Color());
  const COLORREF fore = ColorToRGB(selected ? clHighlightText : Font().Color());
  const std::wstring text = Item(index);
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  TSelectedObject font(dc, Font().Handle());
  RECT box = r;
  box.left += 2;
  // A text too short to reach the row's end even in its widest characters
  // needs no ellipsis, so no measuring: one call fills the row and writes
  // it where the centred single line goes.
  if (static_cast<long long>(text.size()) * widestChar_ <= box.right - box.left) {
    // Example: 10 characters with widestChar_ 16 need at most 160 pixels, so a row 200 wide takes
    // this path. A row 20 high with text 16 high puts the text 2 pixels below the top.
    ExtTextOutW(dc, box.left, r.top + (r.bottom - r.top - textHeight_) / 2, ETO_OPAQUE | ETO_CLIPPED, &r, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    return;
  }
  // For a longer text, the row is filled with the background first, then DrawTextW writes the text
  // transparently over it and ends it with an ellipsis if it is too wide.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TCustomListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  // itemID -1 comes when the list has no items. An ID at or past Count is treated the same way.
  if (item.itemID == static_cast<UINT>(-1) || static_cast<int>(item.itemID) >= Count()) {
    // An empty list still shows where the focus is.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &r);
    return;
  }
  DrawItemText(item.hDC, r, static_cast<int>(item.itemID), (item.itemState & ODS_SELECTED) != 0);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &r);
}

void TCustomListBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      // A selection change becomes Click. A double-click notification runs OnDblClick.
      if (HIWORD(m.WParam) == LBN_SELCHANGE) Click();
      if (HIWORD(m.WParam) == LBN_DBLCLK && OnDblClick) OnDblClick(this);
      return;
    case CN_CTLCOLORLISTBOX:
      m.Result = reinterpret_cast<LRESULT>(ControlBrush(reinterpret_cast<HDC>(m.WParam)));
      return;
    case CN_DRAWITEM:
      if (OwnerDrawn()) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam));
        m.Result = TRUE;
      }
      return;
    case CN_MEASUREITEM:
      // Owner-drawn rows take their height from itemHeight_, which is measured from the font.
      reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)->itemHeight = static_cast<UINT>(itemHeight_);
      m.Result = TRUE;
      return;
    case WM_LBUTTONDBLCLK:
      // OnDblClick comes from the list's own notification.
      TWinControl::DefaultHandler(m);
      return;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

void TCustomListBox::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Boolean("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted);
  list.Integer<TCustomListBox>(
      "ItemIndex", [](const TCustomListBox& l) { return const_cast<TCustomListBox&>(l).ItemIndex(); },
      [](TCustomListBox& l, std::int64_t v) { l.SetItemIndex(static_cast<int>(v)); });
  // MultiSelect and Columns are listed with a getter only.
  list.Boolean<TCustomListBox>("MultiSelect", [](const TCustomListBox& l) { return l.MultiSelect; });
  list.Integer<TCustomListBox>("Columns", [](const TCustomListBox& l) { return l.Columns; });
}

// --- Check list box -----------------------------------------------------------

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomListBox(owner) {}

void TCheckListBox::CreateParams(TCreateParams& p) {
  TCustomListBox::CreateParams(p);
  // LBS_HASSTRINGS keeps the texts in the window alongside owner draw, so the string messages used
  // by the base class still apply.
  p.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
}

// The width of the check column: the system's check size plus 4 pixels.
int TCheckListBox::CheckWidth() const { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

TCheckBoxState TCheckListBox::State(int index) const {
  // Reads through Entry, which throws on an owner-data list or an out-of-range index.
  return const_cast<TCheckListBox*>(this)->Entry(index).State;
}

void TCheckListBox::SetState(int index, TCheckBoxState state) {
  TListBoxItem& e = Entry(index);
  if (e.State == state) return;
  e.State = state;
  // Only the changed row is repainted.
  InvalidateItem(index);
}

void TCheckListBox::SetChecked(int index, bool value) {
  SetState(index, value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCheckListBox::ToggleClickCheck(int index) {
  // An out-of-range row, including -1 when nothing is selected, or a disabled list does nothing.
  if (index < 0 || index >= Count() || !Enabled()) return;
  TCheckBoxState next = TCheckBoxState::cbUnchecked;
  switch (State(index)) {
    case TCheckBoxState::cbUnchecked:
      next = TCheckBoxState::cbChecked;
      break;
    case TCheckBoxState::cbChecked:
      // The cycle runs unchecked, checked, then grayed when AllowGrayed is set, then unchecked.
      // Each step changes the state, so SetState always repaints the row.
      next = AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked;
      break;
    case TCheckBoxState::cbGrayed:
      next = TCheckBoxState::cbUnchecked;
      break;
  }
  SetState(index, next);
  if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1) || static_cast<int>(item.itemID) >= Count()) {
    TCustomListBox::DrawItem(item);
    return;
  }
  const int index = static_cast<int>(item.itemID);
  RECT box = item.rcItem;
  box.right = box.left + CheckWidth();
  SetBkColor(item.hDC, ColorToRGB(Color()));
  // ETO_OPAQUE with no text fills the check column with the background colour.
  ExtTextOutW(item.hDC, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
  // The check uses the system size, shrunk to fit a short row with a pixel spare above and below.
  // For example, a row 14 high with a check of 13 gives 12.
  const int size = std::min<int>(GetSystemMetrics(SM_CXMENUCHECK), RectHeight(item.rcItem) - 2);
  RECT check{box.left + 2, box.top + (RectHeight(box) - size) / 2, 0, 0};
  check.right = check.left + size;
  check.bottom = check.top + size;
  UINT flags = DFCS_BUTTONCHECK | DFCS_FLAT;
  const TCheckBoxState state = State(index);
  if (state != TCheckBoxState::cbUnchecked) flags |= DFCS_CHECKED;
  // A grayed state draws as checked and inactive. In a disabled list every box is drawn inactive.
  if (state == TCheckBoxState::cbGrayed || !Enabled()) flags |= DFCS_INACTIVE;
  DrawFrameControl(item.hDC, &check, DFC_BUTTON, flags);
  RECT text = item.rcItem;
  text.left = box.right;
  DrawItemText(item.hDC, text, index, (item.itemState & ODS_SELECTED) != 0);
  // The focus rectangle covers only the text part, not the check column.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &text);
}

void TCheckListBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A click on the box checks; anywhere else only selects.
      const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      // The hit test runs before the base handler. A high word of 0 means the point lies inside a
      // row, whose index is in the low word.
      const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, m.LParam);
      const int index = LOWORD(hit);
      TCustomListBox::WndProc(m);
      // The base handler has already selected the row. The check toggles only when the point lies
      // in the check column.
      if (HIWORD(hit) == 0 && p.x >= 0 && p.x < CheckWidth()) ToggleClickCheck(index);
      return;
    }
    default:
      break;
  }
  TCustomListBox::WndProc(m);
}

bool TCheckListBox::DoKeyPress(wchar_t& key) {
  // Space toggles the current row's check. A key the base handled, or any other key, is left to
  // the usual handling.
  if (TCustomListBox::DoKeyPress(key)) return true;
  if (key != L' ') return false;
  ToggleClickCheck(ItemIndex());
  return true;
}

void TCheckListBox::DefineProperties(TPropertyList& list) const {
  TCustomListBox::DefineProperties(list);
  list.Boolean<TCheckListBox>("AllowGrayed", [](const TCheckListBox& l) { return l.AllowGrayed; },
                              [](TCheckListBox& l, bool v) { l.AllowGrayed = v; });
}

// --- Group box --------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 105); }

void TCustomGroupBox::AdjustClientRect(RECT& r) const {
  // Leaves 2 pixels of frame all round and the caption's height on top. For example, a font height
  // of -12 adds 16 at the top.
  const int textHeight = std::abs(Font().Height()) + 4;
  InflateRect(&r, -2, -2);
  r.top += textHeight;
}

void TCustomGroupBox::Paint() {
  TCanvas& c = Canvas();
  RECT r = ClientRect();
  c.Brush.Color = Color();
  c.FillRect(r);
  // An empty caption is measured as "0", so the frame still starts half a text line down.
  const SIZE text = c.TextExtent(Caption().empty() ? L"0" : Caption());
  RECT frame{r.left, r.top + text.cy / 2, r.right, r.bottom};
  DrawEdge(c.Handle(), &frame, EDGE_ETCHED, BF_RECT);
  if (!Caption().empty()) {
    // The caption's strip is cleared over the frame line, starting 8 pixels in, with 2 pixels of
    // margin on each side of the text.
    RECT t{8, 0, 8 + text.cx + 4, text.cy};
    c.Brush.Color = Color();
    c.FillRect(t);
    c.Brush.Style = TBrushStyle::bsClear;
    if (!Enabled()) c.Font.SetColor(clGrayText);
    c.TextOut(10, 0, Caption());
  }
}

void TCustomGroupBox::DefineProperties(TPropertyList& list) const { TCustomControl::DefineProperties(list); }

}  // namespace ui
