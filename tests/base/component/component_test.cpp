/*
 * Checks the ownership and lifetime rules of TComponent through TProbe, a component that logs its
 * destruction and its Loaded call into a list the fixture installs, and keeps every component it
 * is told is being removed. The tests cover the order in which an owner frees what it owns, unique
 * names that ignore case, mutual free notification, the loading state, class identity by name, and
 * moving a component to another owner.
 */
#include "base/component/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using base::TComponent;
using base::TOperation;

// Points at the running fixture's list between SetUp and TearDown and is null otherwise; the
// probe's destructor and Loaded check it before logging.
std::vector<std::wstring>* gEvents = nullptr;

class TProbe : public TComponent {
  SMS_CLASS(TProbe, TComponent)
 public:
  explicit TProbe(TComponent* owner, std::wstring label) : TComponent(owner), label_(std::move(label)) {}
  // Logs before the base destructor runs, so an owner's own entry comes ahead of those of the
  // components it owns.
  ~TProbe() override {
    if (gEvents) gEvents->push_back(L"free " + label_);
  }
  std::vector<TComponent*> removed;

 protected:
  // Keeps only removals, so a test can count how often this probe was told another component is
  // going.
  void Notification(TComponent* c, TOperation op) override {
    if (op == TOperation::opRemove) removed.push_back(c);
  }
  void Loaded() override {
    if (gEvents) gEvents->push_back(L"loaded " + label_);
  }

 private:
  std::wstring label_;
};

class TProbeChild : public TProbe {
  SMS_CLASS(TProbeChild, TProbe)
 public:
  using TProbe::TProbe;
};

struct ComponentTest : ::testing::Test {
  std::vector<std::wstring> events;
  void SetUp() override { gEvents = &events; }
  void TearDown() override { gEvents = nullptr; }
};

// A derived destructor's body runs before the owned components go, exactly as
// code before "inherited" does in the class library; classes whose children
// need their state call DestroyComponents() first themselves.
TEST_F(ComponentTest, OwnerFreesOwnedComponentsLastFirst) {
  auto* owner = new TProbe(nullptr, L"owner");
  new TProbe(owner, L"a");
  auto* b = new TProbe(owner, L"b");
  new TProbe(b, L"b1");
  EXPECT_EQ(owner->ComponentCount(), 2);
  delete owner;
  // Traced: the owner's body logs first, then b, the last one added, whose body logs before it
  // frees its own b1, and a comes last.
  EXPECT_EQ(events, (std::vector<std::wstring>{L"free owner", L"free b", L"free b1", L"free a"}));
}

TEST_F(ComponentTest, FreeingAnOwnedComponentLeavesItsOwnerConsistent) {
  TProbe owner(nullptr, L"owner");
  auto* a = new TProbe(&owner, L"a");
  ASSERT_TRUE(a->SetName(L"btnSend"));
  // The lookup ignores case: the stored name btnSend is found as BTNSEND.
  EXPECT_EQ(owner.FindComponent(L"BTNSEND"), a);
  delete a;
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(owner.FindComponent(L"btnSend"), nullptr);
  ASSERT_EQ(owner.removed.size(), 1u);
}

TEST_F(ComponentTest, NamesAreUniqueWithinAnOwnerIgnoringCase) {
  TProbe owner(nullptr, L"owner");
  auto* a = new TProbe(&owner, L"a");
  auto* b = new TProbe(&owner, L"b");
  EXPECT_TRUE(a->SetName(L"edtMobile"));
  // Fails because a sibling already holds the name in another case, and b's name stays empty.
  EXPECT_FALSE(b->SetName(L"EDTMOBILE"));
  EXPECT_TRUE(b->Name().empty());
  EXPECT_TRUE(a->SetName(L"edtMobile"));  // renaming to its own name is fine
}

TEST_F(ComponentTest, FreeNotificationReachesTheWatcherAndUnlinksBothWays) {
  TProbe watcher(nullptr, L"watcher");
  auto* watched = new TProbe(nullptr, L"watched");
  watched->FreeNotification(&watcher);
  delete watched;
  ASSERT_EQ(watcher.removed.size(), 1u);
  EXPECT_EQ(watcher.removed[0], watched);

  // The watcher going first must not leave a dangling link in the watched one.
  auto* shortLived = new TProbe(nullptr, L"short");
  TProbe longLived(nullptr, L"long");
  // Here shortLived is the watcher, and it is freed first.
  longLived.FreeNotification(shortLived);
  delete shortLived;
  EXPECT_TRUE(longLived.removed.size() == 1u);  // told because the link is mutual
}

TEST_F(ComponentTest, LoadedRunsOnceForEveryComponentAfterLoading) {
  TProbe form(nullptr, L"form");
  new TProbe(&form, L"x");
  form.BeginLoading();
  EXPECT_TRUE(form.IsLoading());
  EXPECT_TRUE(form.Components(0)->IsLoading());
  form.EndLoading();
  // The second EndLoading adds no entries: Loaded runs once for the form and once for x, in that
  // order.
  form.EndLoading();
  EXPECT_EQ(events, (std::vector<std::wstring>{L"loaded form", L"loaded x"}));
  EXPECT_FALSE(form.Components(0)->IsLoading());
}

TEST_F(ComponentTest, ClassIdentityFollowsTheChain) {
  TProbeChild child(nullptr, L"c");
  EXPECT_EQ(child.ClassName(), "TProbeChild");
  // Class names match without regard to case.
  EXPECT_TRUE(child.InheritsFrom("tprobe"));
  EXPECT_TRUE(child.InheritsFrom("TComponent"));
  EXPECT_FALSE(child.InheritsFrom("TControl"));
  TComponent* base = &child;
  EXPECT_EQ(base::As<TProbe>(base), &child);
  TProbe plain(nullptr, L"p");
  EXPECT_EQ(base::As<TProbeChild>(&plain), nullptr);
}

TEST_F(ComponentTest, ChangeOwnerMovesTheComponent) {
  TProbe first(nullptr, L"first");
  TProbe second(nullptr, L"second");
  auto* c = new TProbe(&first, L"c");
  c->ChangeOwner(&second);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.ComponentCount(), 1);
  EXPECT_EQ(c->Owner(), &second);
}

}  // namespace
