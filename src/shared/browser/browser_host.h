// The system browser control embedded in a window as an in-place OLE object:
// OLE is initialised on the calling (window) thread for the host's life.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

struct IOleObject;
struct IWebBrowser2;

namespace shared {

class TBrowserSite;

class TBrowserHost {
 public:
  // The control in-place active in `parent`, or nullptr when it cannot be made.
  static std::unique_ptr<TBrowserHost> Create(HWND parent);
  ~TBrowserHost();
  TBrowserHost(const TBrowserHost&) = delete;
  TBrowserHost& operator=(const TBrowserHost&) = delete;

  void Navigate(const std::wstring& url);
  void Resize(const RECT& client);

 private:
  TBrowserHost() = default;
  bool oleReady_ = false;
  TBrowserSite* site_ = nullptr;  // its own reference count; released here
  ::IOleObject* object_ = nullptr;
  ::IWebBrowser2* browser_ = nullptr;
};

}  // namespace shared
