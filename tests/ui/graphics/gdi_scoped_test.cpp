// Scoped GDI helpers: what they select comes back out at the end of their
// scope, what they own is deleted, and a move hands the duty over once.
#include "ui/graphics/gdi_scoped.h"

#include <gtest/gtest.h>

#include <utility>

#include "ui/graphics/canvas.h"

namespace ui::testing {
namespace {

// GetObjectType returns 0 once a handle no longer names a GDI object, which is how these tests see
// a deletion.
bool Deleted(HGDIOBJ object) { return GetObjectType(object) == 0; }

// The bitmap is declared before the DC, so it is built first and destroyed after the DC has let go
// of it.
struct GdiScopedTest : ::testing::Test {
  TOwnedBitmap bitmap{CreateBitmap(8, 8, 1, 1, nullptr)};
  TMemoryDC dc{nullptr, bitmap.get()};
  HGDIOBJ stockPen = nullptr;
  HGDIOBJ stockBrush = nullptr;
  HGDIOBJ stockFont = nullptr;
  // SetUp records the pen, brush and font that a fresh memory DC starts with. The tests compare
  // against these after each scope ends.
  void SetUp() override {
    ASSERT_TRUE(dc.Valid());
    stockPen = GetCurrentObject(dc.Handle(), OBJ_PEN);
    stockBrush = GetCurrentObject(dc.Handle(), OBJ_BRUSH);
    stockFont = GetCurrentObject(dc.Handle(), OBJ_FONT);
  }
};

// TSelectedObject puts back the DC's previous pen at scope end but leaves the pen itself alive,
// because deleting it is TOwnedPen's job.
TEST_F(GdiScopedTest, SelectionIsUndoneAtScopeEnd) {
  const TOwnedPen pen(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  {
    const TSelectedObject selected(dc.Handle(), pen.get());
    EXPECT_TRUE(selected.Selected());
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_PEN), pen.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_PEN), stockPen);
  EXPECT_FALSE(Deleted(pen.get()));
}

TEST_F(GdiScopedTest, MovedSelectionIsUndoneOnceByItsNewOwner) {
  const TOwnedBrush brush(CreateSolidBrush(RGB(0, 0, 255)));
  TSelectedObject outer;
  {
    TSelectedObject inner(dc.Handle(), brush.get());
    // After the move only outer holds the selection, so inner's destructor must not undo anything.
    outer = std::move(inner);
    EXPECT_FALSE(inner.Selected());
  }
  // The moved-from one went without undoing anything.
  EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BRUSH), brush.get());
  outer.Restore();
  EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BRUSH), stockBrush);
}

// Move assignment first undoes the selection it replaces, taking red out of dc, and then takes
// over second's selection in the other DC.
TEST_F(GdiScopedTest, MoveAssignmentUndoesTheSelectionItReplaces) {
  const TOwnedPen red(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  const TOwnedPen green(CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
  TSelectedObject first(dc.Handle(), red.get());
  {
    TMemoryDC other(nullptr);
    TSelectedObject second(other.Handle(), green.get());
    first = std::move(second);  // red comes out of dc, green stays in `other` until first goes
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_PEN), stockPen);
    EXPECT_EQ(GetCurrentObject(other.Handle(), OBJ_PEN), green.get());
    // Restore on the new owner undoes green in the other DC, so first's later destruction has
    // nothing left to undo.
    first.Restore();
    EXPECT_NE(GetCurrentObject(other.Handle(), OBJ_PEN), green.get());
  }
}

// Owned handles are deleted when their owners leave scope. The raw copies kept outside show that
// deletion through GetObjectType.
TEST_F(GdiScopedTest, OwnedObjectsAreDeletedAtScopeEnd) {
  HGDIOBJ brush = nullptr;
  HGDIOBJ region = nullptr;
  {
    const TOwnedBrush b(CreateSolidBrush(RGB(1, 2, 3)));
    const TOwnedRegion r(CreateRectRgn(0, 0, 4, 4));
    brush = b.get();
    region = r.get();
    EXPECT_FALSE(Deleted(brush));
    EXPECT_FALSE(Deleted(region));
  }
  EXPECT_TRUE(Deleted(brush));
  EXPECT_TRUE(Deleted(region));
}

// Destroying the menu bar also destroys the drop-down appended to it, which is why that drop-down
// has no owner of its own.
TEST(OwnedMenuTest, AMenuGoesWithItsDropDownsAndAMoveHandsItOver) {
  HMENU bar = nullptr;
  HMENU dropDown = nullptr;
  TOwnedMenu kept;
  {
    TOwnedMenu menu(CreateMenu());
    ASSERT_NE(menu, nullptr);
    dropDown = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown), L"文件"));
    bar = menu.get();
    TOwnedMenu other(CreatePopupMenu());
    // A moved-from TOwnedMenu compares equal to nullptr, so its destructor does nothing.
    kept = std::move(other);
    EXPECT_EQ(other, nullptr);
  }
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(dropDown));
  // The moved one stays until its new owner goes.
  HMENU moved = kept.get();
  EXPECT_TRUE(IsMenu(moved));
  kept.reset();
  EXPECT_FALSE(IsMenu(moved));
}

// A bitmap can be selected into only one DC at a time. Creating a second DC for the same picture
// after the first is gone therefore shows that the first one released it.
TEST_F(GdiScopedTest, MemoryDcSelectsItsBitmapAndGoesAway) {
  HDC handle = nullptr;
  const TOwnedBitmap picture(CreateBitmap(4, 4, 1, 1, nullptr));
  {
    TMemoryDC first(nullptr, picture.get());
    ASSERT_TRUE(first.Valid());
    EXPECT_EQ(GetCurrentObject(first.Handle(), OBJ_BITMAP), picture.get());
    TMemoryDC moved = std::move(first);
    EXPECT_EQ(first.Handle(), nullptr);
    EXPECT_FALSE(first.Valid());
    EXPECT_TRUE(moved.Valid());
    handle = moved.Handle();
  }
  EXPECT_TRUE(Deleted(handle));
  // Out of its DC, the bitmap can be selected elsewhere and deleted.
  TMemoryDC again(nullptr, picture.get());
  // This DC is valid only because the moved DC, once deleted, no longer holds the picture.
  EXPECT_TRUE(again.Valid());
  // A memory DC created with a null bitmap reports itself not valid.
  EXPECT_FALSE(TMemoryDC(nullptr, nullptr).Valid());
}

// TClientDC with no arguments gives a screen DC. A positive LOGPIXELSY shows it answers real
// device queries, and a move leaves the source with a null handle.
TEST(ClientDcTest, ScreenDcAndMove) {
  TClientDC screen;
  ASSERT_NE(screen.Handle(), nullptr);
  EXPECT_GT(GetDeviceCaps(screen.Handle(), LOGPIXELSY), 0);
  TClientDC moved = std::move(screen);
  EXPECT_EQ(screen.Handle(), nullptr);
  EXPECT_NE(moved.Handle(), nullptr);
}

TEST_F(GdiScopedTest, CanvasPutsBackWhatItSelected) {
  {
    TCanvas canvas(dc.Handle());
    canvas.TextOut(0, 0, L"号");
    // The canvas keeps its font selected after TextOut for as long as it lives. Its pen and brush,
    // however, are back to stock right after each drawing call.
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_FONT), canvas.Font.Handle());
    canvas.Rectangle(RECT{0, 0, 4, 4});
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 3);
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_PEN), stockPen);
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BRUSH), stockBrush);
  }
  // When the canvas goes away, the DC's stock font is put back as well.
  EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_FONT), stockFont);
}

}  // namespace
}  // namespace ui::testing
