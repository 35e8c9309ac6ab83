/*
 * TBrowserSite answers the control's container calls for one parent window. Create starts OLE,
 * makes the site, creates the WebBrowser control, gives it the site, activates it in place over
 * the parent's client area and takes its IWebBrowser2. If any step fails, Create returns nullptr
 * and the half-built host's destructor undoes whatever was obtained, in reverse order.
 * BrowserEngineAvailable probes once by creating the HTML document object.
 */
#include "shared/browser/browser_host.h"

#include <exdisp.h>
#include <ole2.h>
#include <oleauto.h>

#include "shared/browser/web_browser.h"

namespace shared {

// The container side the control talks to: client site, in-place site and
// frame, all answering for the one parent window.
class TBrowserSite : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  // The parent window is not owned; the site only reports it.
  explicit TBrowserSite(HWND parent) : parent_(parent) {}
  virtual ~TBrowserSite() = default;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // IUnknown is always answered through the IOleClientSite base, so every IUnknown query returns
    // the same pointer, as COM identity requires.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
      *out = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
      *out = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceFrame || riid == IID_IOleInPlaceUIWindow)
      *out = static_cast<IOleInPlaceFrame*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    // Each successful query adds a reference that the caller releases.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    // The object deletes itself on the last release; left is returned because this is gone by
    // then.
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // There is no container object: the out pointer is cleared and E_NOINTERFACE returned.
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** c) override {
    *c = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (shared by the in-place site and the frame)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = parent_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame handed out is this same object, so the reference the caller will release is added
    // here.
    AddRef();
    *doc = nullptr;
    // A null document window means the frame serves as the only UI window; position and clip are
    // both the whole client area.
    GetClientRect(parent_, pos);
    GetClientRect(parent_, clip);
    info->fMDIApp = FALSE;
    info->hwndFrame = parent_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow / IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE tells the control the frame did not handle the keystroke.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  HWND parent_;
  // Starts at 1 for the host's reference, released in ~TBrowserHost.
  ULONG refs_ = 1;
};

namespace {

// The HTML document object of the system's browser engine.
constexpr CLSID kHtmlDocument = {0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};

// OLE for the calling thread while alive; false when it could not start.
bool StartOle() {
  const HRESULT hr = OleInitialize(nullptr);
  return SUCCEEDED(hr);  // S_FALSE: already started here, still counted
}

}  // namespace

bool BrowserEngineAvailable() {
  // A function-local static is initialised once, thread-safely, so the probe runs a single time
  // per process.
  static const bool available = [] {
    if (!StartOle()) return false;
    IUnknown* document = nullptr;
    const HRESULT hr =
        CoCreateInstance(kHtmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&document));
    if (document) document->Release();
    // OLE was started only for the probe and is shut down again to balance it.
    OleUninitialize();
    return SUCCEEDED(hr);
  }();
  return available;
}

std::unique_ptr<TBrowserHost> TBrowserHost::Create(HWND parent) {
  // The constructor is private, so the host is made with new rather than make_unique.
  std::unique_ptr<TBrowserHost> host(new TBrowserHost());
  host->oleReady_ = StartOle();
  // Returning here runs the destructor with oleReady_ false, so OleUninitialize is not called.
  if (!host->oleReady_) return nullptr;
  host->site_ = new TBrowserSite(parent);
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(&host->object_))))
    return nullptr;
  // From here the control keeps its own reference to the site.
  if (FAILED(host->object_->SetClientSite(host->site_))) return nullptr;
  OleSetContainedObject(host->object_, TRUE);
  RECT client{};
  GetClientRect(parent, &client);
  // The control is activated in place over the parent's current client rectangle.
  if (FAILED(host->object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, host->site_, 0, parent, &client)))
    return nullptr;
  if (FAILED(host->object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&host->browser_))))
    return nullptr;
  // On every earlier return the unique_ptr destroys the host, releasing whatever interfaces it had
  // obtained.
  return host;
}

TBrowserHost::~TBrowserHost() {
  // Teardown runs in reverse of Create: browser interface, in-place deactivation, close without
  // saving, then detaching the site so the control drops its reference, then the object, the
  // site's initial reference and finally OLE.
  if (browser_) browser_->Release();
  if (object_) {
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
      inPlace->InPlaceDeactivate();
      inPlace->Release();
    }
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    object_->Release();
  }
  if (site_) site_->Release();
  if (oleReady_) OleUninitialize();
}

void TBrowserHost::Navigate(const std::wstring& url) {
  if (!browser_) return;
  // Navigate takes a BSTR, so the address is copied into one and freed after the call.
  BSTR address = SysAllocString(url.c_str());
  // A VT_EMPTY variant stands for each optional argument: flags, target frame, post data and
  // headers.
  VARIANT empty;
  VariantInit(&empty);
  browser_->Navigate(address, &empty, &empty, &empty, &empty);
  SysFreeString(address);
}

void TBrowserHost::Resize(const RECT& client) {
  if (!object_) return;
  IOleInPlaceObject* inPlace = nullptr;
  if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
    // The same rectangle is used for position and clip, so the control fills the given area.
    inPlace->SetObjectRects(&client, &client);
    inPlace->Release();
  }
}

}  // namespace shared
