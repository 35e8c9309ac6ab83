#include "skin/engine/skin_manager_link.h"

namespace skin {

namespace {

// The one manager of the program and the code that makes it.
struct TManagerHolder {
  std::unique_ptr<ISkinManager> manager;
  TSkinManagerFactory factory;
};

TManagerHolder& Holder() {
  static TManagerHolder holder;
  return holder;
}

}  // namespace

ISkinManager* SkinManager() { return Holder().manager.get(); }

ISkinManager* EnsureSkinManager() {
  TManagerHolder& h = Holder();
  if (!h.manager && h.factory) h.manager = h.factory();
  return h.manager.get();
}

void SetSkinManagerFactory(TSkinManagerFactory factory) { Holder().factory = std::move(factory); }

void FreeSkinManager() {
  // Moved out first: a manager's destructor may ask for the manager.
  std::unique_ptr<ISkinManager> gone = std::move(Holder().manager);
}

}  // namespace skin
