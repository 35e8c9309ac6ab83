/*
 * Installs five callbacks on the compose page. Each callback that reads the database first calls
 * DatabaseOrWarn and returns an empty answer when it fails. Dialogs are made without an owner and
 * are freed by their unique_ptr when the callback returns. SourcesChanged is called once, after
 * all five are set.
 */
#include "mainwindow/compose_sources.h"

#include <memory>

#include "addressbook/add_group_import.h"
#include "addressbook/compose_roads.h"
#include "addressbook/create_number.h"
#include "messaging/history/sms_history.h"
#include "messaging/phrases/phrase_picker.h"
#include "messaging/send_sms.h"
#include "shared/routines/database_guard.h"

namespace mainwindow {

namespace {

// A dialog made for one showing and freed after it, whatever the answer.
template <class Form>
std::unique_ptr<Form> MakeDialog() {
  // No owner, so the unique_ptr alone frees the form, even when the caller only cancels.
  return std::unique_ptr<Form>(ui::CreateForm<Form>(nullptr));
}

}  // namespace

void WireComposeSources(messaging::TfrmSendSMS& page) {
  // The address book, its groups and the sent history live in the database.
  page.OnPickContacts = []() -> std::vector<std::wstring> {
    if (!shared::DatabaseOrWarn()) return {};
    return addressbook::PickContacts();
  };
  page.OnPickGroupMobiles = []() -> std::vector<std::wstring> {
    if (!shared::DatabaseOrWarn()) return {};
    const auto dialog = MakeDialog<addressbook::TfrmAddGroupImport>();
    if (dialog->ShowModal() != ui::mrOk) return {};
    return addressbook::GroupMobiles(dialog->CheckedGroupIds());
  };
  // The number-range dialog reads no database, so it needs no check.
  page.OnAskNumberRange = []() -> std::optional<messaging::TfrmSendSMS::TNumberRange> {
    const auto dialog = MakeDialog<addressbook::TfrmCreateNumber>();
    if (dialog->ShowModal() != ui::mrOk) return std::nullopt;
    return messaging::TfrmSendSMS::TNumberRange{dialog->StartNum, dialog->EndNum, dialog->Tails};
  };
  page.OnPickHistory = []() -> std::optional<messaging::TfrmSendSMS::TPickedHistory> {
    if (!shared::DatabaseOrWarn()) return std::nullopt;
    const auto picked = messaging::PickSentHistory();
    if (!picked) return std::nullopt;
    return messaging::TfrmSendSMS::TPickedHistory{picked->SendList, picked->ListCount};
  };
  page.OnPickPhrase = []() -> std::optional<std::wstring> {
    if (!shared::DatabaseOrWarn()) return std::nullopt;
    return messaging::PickPhrase();
  };
  // Called once, after every source is set.
  page.SourcesChanged();
}

}  // namespace mainwindow
