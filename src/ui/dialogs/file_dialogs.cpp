/*
 * Shows the system open or save dialog, or, while a TFileDialogScript is alive, answers Execute
 * from that script without showing anything. A scripted call and a real one both end the same way:
 * they set Files, then FileName, then FilterIndex, and a save dialog then gets its default
 * extension. Scripts form a stack through g_script and previous_, so the one made last answers
 * first. A real dialog is owned by the active form's root window and is centred over that window
 * by a hook.
 */
#include "ui/dialogs/file_dialogs.h"

#include <commdlg.h>

#include <algorithm>

#include "ui/application.h"
#include "ui/dialogs/dialog_filter.h"
#include "ui/dialogs/dialog_result.h"
#include "ui/exception.h"
#include "ui/forms.h"
#include "base/text/encoding.h"

namespace ui {

namespace {
// The innermost live script, or null when no script is alive; each script's previous_ links it to
// the one below.
TFileDialogScript* g_script = nullptr;

// Centres the dialog over the window that owns it, as the program's own
// dialogs stand, kept inside the work area.
UINT_PTR CALLBACK CentreOnOwner(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != CDN_INITDONE) return 0;
  HWND dialog = GetParent(hook);
  HWND owner = GetWindow(dialog, GW_OWNER);
  RECT area{}, box{};
  if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &area) || !GetWindowRect(dialog, &box)) return 0;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = box.right - box.left, height = box.bottom - box.top;
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  x = std::max<int>(work.left, std::min<int>(x, work.right - width));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}
}  // namespace

// Scripts nest: each one hides the one before it until it is destroyed, so they must end in the
// reverse order of their making.
TFileDialogScript::TFileDialogScript() : previous_(g_script) { g_script = this; }
TFileDialogScript::~TFileDialogScript() { g_script = previous_; }

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
  if (g_script) {
    // The call is recorded before the answer is looked at, so a call that finds the script empty
    // still shows up in Calls().
    g_script->calls_.push_back({IsSave(), Filter, FilterIndex, FileName, InitialDir, Title, Options});
    if (g_script->answers_.empty()) return false;
    TFileDialogScript::Reply reply = std::move(g_script->answers_.front());
    g_script->answers_.pop_front();
    if (!reply.FileName) return false;
    FileName = *reply.FileName;
    // A scripted answer is always a single file, even when multi-select is on.
    Files = {FileName};
    FilterIndex = reply.FilterIndex;
    AddDefaultExtension();
    return true;
  }

  // Multi-select answers hold a folder and many names: leave them room.
  std::wstring buffer = FileName;
  // The buffer starts with the current FileName and must keep at least one spare character for the
  // terminating null. Example: a 10-character name without multi-select gets max(11, 260 * 4) =
  // 1040 characters.
  buffer.resize(std::max<size_t>(buffer.size() + 1, (Options & ofAllowMultiSelect) ? 65536 : MAX_PATH * 4), L'\0');
  const std::wstring filter = base::text::ToWide(PlatformFilter(base::text::FromWide(Filter)));
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  HWND owner = nullptr;
  // The owner is the active form, or else the main form. GA_ROOT climbs from an embedded form to
  // its top-level window, which the hook then centres the dialog over.
  if (Screen && Screen->ActiveForm()) owner = Screen->ActiveForm()->Handle();
  else if (Application && Application->MainForm()) owner = Application->MainForm()->Handle();
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK;
  ofn.lpfnHook = CentreOnOwner;
  if (Options & ofReadOnly) ofn.Flags |= OFN_READONLY;
  if (Options & ofOverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (Options & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
  if (Options & ofNoChangeDir) ofn.Flags |= OFN_NOCHANGEDIR;
  if (Options & ofAllowMultiSelect) ofn.Flags |= OFN_ALLOWMULTISELECT;
  if (Options & ofPathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
  if (Options & ofFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;

  const BOOL ok = IsSave() ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) {
    // A zero extended error means the user cancelled or closed the dialog. Any other value is a
    // real failure and is thrown.
    const DWORD error = CommDlgExtendedError();
    if (error != 0) throw Exception(L"The file dialog failed (error " + std::to_wstring(error) + L")");
    return false;
  }
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  // The view spans the whole buffer with its embedded nulls, because a multi-select answer holds
  // the folder and the names one after another. nFileOffset is where the first name begins.
  const std::u16string_view answer(reinterpret_cast<const char16_t*>(buffer.data()), buffer.size());
  Files.clear();
  for (const std::u16string& path : ChosenPaths(answer, ofn.nFileOffset, (Options & ofAllowMultiSelect) != 0))
    Files.push_back(base::text::ToWide(path));
  if (Files.empty()) return false;
  FileName = Files.front();
  AddDefaultExtension();
  return true;
}

void TOpenDialog::AddDefaultExtension() {
  // Only save dialogs get an extension added. Callers have filled Files before this runs, so
  // Files.front() exists.
  if (!IsSave()) return;
  using base::text::FromWide;
  using base::text::ToWide;
  // DefaultExt "xls" becomes ".xls". When DefaultExt is empty, the extension is taken from the
  // filter chosen at FilterIndex.
  const std::u16string extension =
      DefaultExt.empty() ? FilterExtension(FromWide(Filter), FilterIndex) : u"." + FromWide(DefaultExt);
  for (std::wstring& name : Files) name = ToWide(WithDefaultExtension(FromWide(name), extension));
  FileName = Files.front();
}

}  // namespace ui
