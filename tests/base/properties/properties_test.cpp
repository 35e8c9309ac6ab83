// Published properties by name, on a small component of our own so the
// rules are seen apart from any control.
#include "base/properties/properties.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace base {
namespace {

// The ordinals 0, 1 and 2 follow the order of the names given to Enumeration, which is why the
// text "1" writes stSquare and "3" is refused.
enum class TShape { stCircle, stSquare, stRoundRect };

// A persistent object with no properties of its own; the Picture property reads as this class
// name.
class TPicture : public TPersistent {
 public:
  std::string_view ClassName() const override { return "TPicture"; }
};

class TSample : public TComponent, public IPublished {
  SMS_CLASS(TSample, TComponent)
 public:
  using TComponent::TComponent;
  std::int64_t Width = 10;
  TShape Shape = TShape::stCircle;
  // Bit i stands for the i-th name given to Set, so 0b0011 reads as [akLeft,akTop].
  std::int64_t Anchors = 0b0011;  // akLeft, akTop
  std::wstring Caption = L"旧";
  bool Flat = false;
  // Published with a getter only, so every write to it is refused.
  std::int64_t Version = 3;
  // Stored signed: 0xFF00000F as a 32-bit integer is 4278190095 - 4294967296 = -16777201, the
  // decimal text the colour test writes for clBtnFace.
  std::int32_t Color = static_cast<std::int32_t>(0xFF00000F);  // clBtnFace
  TPicture Picture;
  // Each entry pairs a name with a getter and, where writes are allowed, a setter; an entry
  // without a setter is read-only.
  void DefineProperties(TPropertyList& list) const override {
    list.Integer<TSample>("Width", [](const TSample& s) { return s.Width; },
                          [](TSample& s, std::int64_t v) { s.Width = v; });
    list.Enumeration<TSample, TShape>("Shape", {L"stCircle", L"stSquare", L"stRoundRect"},
                                      [](const TSample& s) { return s.Shape; },
                                      [](TSample& s, TShape v) { s.Shape = v; });
    list.Set<TSample>("Anchors", {L"akLeft", L"akTop", L"akRight", L"akBottom"},
                      [](const TSample& s) { return s.Anchors; }, [](TSample& s, std::int64_t v) { s.Anchors = v; });
    list.String<TSample>("Caption", [](const TSample& s) { return s.Caption; },
                         [](TSample& s, const std::wstring& v) { s.Caption = v; });
    list.Boolean<TSample>("Flat", [](const TSample& s) { return s.Flat; }, [](TSample& s, bool v) { s.Flat = v; });
    list.Integer<TSample>("Version", [](const TSample& s) { return s.Version; });  // read-only
    list.Color<TSample>("Color", [](const TSample& s) { return s.Color; },
                        [](TSample& s, std::int64_t v) { s.Color = static_cast<std::int32_t>(v); });
    list.Object<TSample>("Picture", [](const TSample& s) {
      // The getter is handed a const sample, so the const_cast is what lets the reference carry a
      // mutable pointer to the member; the test compares that pointer with &s.Picture.
      return TObjectRef{nullptr, const_cast<TPicture*>(&s.Picture)};
    });
  }
};

// A descendant that publishes Width again, doubled: the later definition wins.
class TDoubled : public TSample {
  SMS_CLASS(TDoubled, TSample)
 public:
  using TSample::TSample;
  void DefineProperties(TPropertyList& list) const override {
    TSample::DefineProperties(list);
    // Registered in another case, yet it replaces the inherited Width because names compare
    // without case; it has no setter, so Width reads as 10 * 2 = 20 and cannot be written.
    list.Integer<TDoubled>("WIDTH", [](const TDoubled& s) { return s.Width * 2; });
  }
};

TEST(Properties, ReadEveryKindAsTextIgnoringTheCaseOfTheName) {
  TSample s(nullptr);
  struct Case {
    const char* name;
    const wchar_t* text;
  } cases[] = {{"width", L"10"},      {"SHAPE", L"stCircle"}, {"anchors", L"[akLeft,akTop]"},
               {"Caption", L"旧"},    {"flat", L"False"},     {"Picture", L"TPicture"},
               {"Missing", L""}};
  // Names are matched without case, and an unknown name reads as empty text rather than failing.
  for (const Case& c : cases) EXPECT_EQ(GetPropAsString(&s, c.name), c.text) << c.name;
  EXPECT_EQ(GetOrdProp(&s, "Shape"), 0);
  // -1 is the answer for anything that is not an ordinal: a text, an unknown name, or a null
  // object.
  EXPECT_EQ(GetOrdProp(&s, "Caption"), -1) << "a text is not an ordinal";
  EXPECT_EQ(GetOrdProp(&s, "Missing"), -1);
  EXPECT_EQ(GetStrProp(&s, "Width"), L"") << "only texts read as texts";
  EXPECT_EQ(GetObjectProp(&s, "Picture").Object, &s.Picture);
  EXPECT_TRUE(GetObjectProp(&s, "Caption").Empty());
  EXPECT_EQ(GetOrdProp(nullptr, "Width"), -1);
  EXPECT_FALSE(IsPublishedProp(nullptr, "Width"));

  TComponent plain(nullptr);
  // TComponent itself implements no IPublished, so not even its Name is found.
  EXPECT_FALSE(IsPublishedProp(&plain, "Name")) << "a component that publishes nothing";
}

TEST(Properties, WritesFromTextChangeNothingWhenTheTextDoesNotFit) {
  struct Case {
    const char* name;
    const wchar_t* write;
    bool accepted;
    const wchar_t* after;
  } cases[] = {
      {"Width", L" -25 ", true, L"-25"},
      {"Width", L"12px", false, L"10"},
      {"Width", L"", false, L"10"},
      {"Width", L"1234567890123456789", false, L"10"},  // would overflow
      {"Shape", L"STROUNDRECT", true, L"stRoundRect"},
      {"Shape", L"1", true, L"stSquare"},
      {"Shape", L"3", false, L"stCircle"},
      {"Shape", L"bsNone", false, L"stCircle"},
      {"Anchors", L"[akRight, akBottom]", true, L"[akRight,akBottom]"},
      {"Anchors", L"[]", true, L"[]"},
      {"Anchors", L"[akLeft,akMiddle]", false, L"[akLeft,akTop]"},
      {"Anchors", L"akLeft", false, L"[akLeft,akTop]"},
      {"Flat", L"true", true, L"True"},
      {"Flat", L"yes", false, L"False"},
      {"Caption", L"新", true, L"新"},
      {"Version", L"4", false, L"3"},
      {"Picture", L"TPicture", false, L"TPicture"},
      {"Missing", L"1", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // A fresh sample for each case, so a refused write is checked against the default value and
    // not against the previous case.
    TSample s(nullptr);
    EXPECT_EQ(SetPropByName(&s, c.name, c.write), c.accepted);
    EXPECT_EQ(GetPropAsString(&s, c.name), c.after);
  }
  TSample s(nullptr);
  // The name matches in lower case, and ordinal 2 selects stRoundRect.
  EXPECT_TRUE(SetOrdProp(&s, "shape", 2));
  EXPECT_EQ(s.Shape, TShape::stRoundRect);
  // A read-only property refuses ordinal writes as well as text writes.
  EXPECT_FALSE(SetOrdProp(&s, "Version", 9));
  EXPECT_FALSE(SetOrdProp(nullptr, "Width", 9));
}

TEST(ColorIdents, EveryIdentifierReadsBackUnderItsOwnNameInAnyCase) {
  for (const TColorIdent& ident : ColorIdents()) {
    const std::wstring name(ident.Name);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // Reading a value back under this name proves that no two identifiers share one value, or the
    // first of them would be named.
    EXPECT_EQ(ColorToString(ident.Value), name) << "another identifier has the same value";
    std::wstring upper = name;
    for (wchar_t& ch : upper) ch = static_cast<wchar_t>(std::towupper(ch));
    EXPECT_EQ(StringToColor(upper), ident.Value);
  }
  // Values other code depends on: the system colours are 0xFF000000 plus the
  // system's colour index (25 has none), the rest RGB as 0x00BBGGRR.
  struct Case {
    const wchar_t* name;
    std::uint32_t value;
  } cases[] = {{L"clScrollBar", 0xFF000000}, {L"clBtnFace", 0xFF00000F},     {L"clInfoBk", 0xFF000018},
               {L"clHotLight", 0xFF00001A},  {L"clMenuBar", 0xFF00001E},     {L"clRed", 0x0000FF},
               {L"clMaroon", 0x000080},      {L"clMoneyGreen", 0xC0DCC0},    {L"clSkyBlue", 0xF0CAA6},
               {L"clCream", 0xF0FBFF},       {L"clMedGray", 0xA4A0A0},       {L"clNone", 0x1FFFFFFF},
               {L"clDefault", 0x20000000}};
  // The expected value is cast to int32 because colours are held signed; clBtnFace is compared as
  // -16777201.
  for (const Case& c : cases) EXPECT_EQ(StringToColor(c.name), static_cast<std::int32_t>(c.value)) << c.value;
}

TEST(Properties, AColourIsAnIntegerReadAndWrittenByIdentifierOrNumber) {
  constexpr std::int64_t kBtnFace = static_cast<std::int32_t>(0xFF00000F);
  struct Case {
    const wchar_t* write;
    bool accepted;
    const wchar_t* after;
    // A colour is read back under its identifier when one exists, and otherwise as $ with eight
    // hex digits: 12345 gives $00003039 and -1 gives $FFFFFFFF. A leading $ marks hex, while 0x,
    // bare names without cl and more than 32 bits are refused.
    std::int64_t ordinal;
  } cases[] = {
      {L"clRed", true, L"clRed", 0x0000FF},
      {L"CLBTNFACE", true, L"clBtnFace", kBtnFace},
      {L"clwindowtext", true, L"clWindowText", static_cast<std::int32_t>(0xFF000008)},
      {L"255", true, L"clRed", 255},
      {L"-16777201", true, L"clBtnFace", kBtnFace},
      {L"$00FF00FF", true, L"clFuchsia", 0xFF00FF},
      {L"$ff00000f", true, L"clBtnFace", kBtnFace},
      {L" $FF ", true, L"clRed", 255},
      {L"$00D8E9EC", true, L"$00D8E9EC", 0xD8E9EC},  // no name: a number again
      {L"12345", true, L"$00003039", 12345},
      {L"-1", true, L"$FFFFFFFF", -1},
      {L"clReddish", false, L"clBtnFace", kBtnFace},
      {L"Red", false, L"clBtnFace", kBtnFace},
      {L"", false, L"clBtnFace", kBtnFace},
      {L"$", false, L"clBtnFace", kBtnFace},
      {L"$12G", false, L"clBtnFace", kBtnFace},
      {L"$1FF00000F", false, L"clBtnFace", kBtnFace},  // more than 32 bits
      {L"4294967295", false, L"clBtnFace", kBtnFace},
      {L"0x0000FF", false, L"clBtnFace", kBtnFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(L"write ") + c.write);
    TSample s(nullptr);
    // The property name is matched in lower case here too.
    EXPECT_EQ(SetPropByName(&s, "color", c.write), c.accepted);
    EXPECT_EQ(GetPropAsString(&s, "Color"), c.after);
    EXPECT_EQ(GetOrdProp(&s, "Color"), c.ordinal);
  }
  // Code that asks for the kind still finds an integer.
  TSample s(nullptr);
  ASSERT_TRUE(GetPropInfo(&s, "Color"));
  // Color is registered through Color, yet its kind is still an integer, so code that only knows
  // integers can handle it.
  EXPECT_EQ(GetPropInfo(&s, "Color")->Kind, TTypeKind::tkInteger);
  EXPECT_TRUE(SetOrdProp(&s, "Color", 0xC0C0C0));
  // 0xC0C0C0 has an identifier, so an ordinal write is named like a text write.
  EXPECT_EQ(GetPropAsString(&s, "Color"), L"clSilver");
  // Plain integers keep their decimal text.
  EXPECT_FALSE(SetPropByName(&s, "Width", L"$10"));
  // The hex and identifier forms belong to colours only; a plain integer accepts decimal text
  // alone.
  EXPECT_FALSE(SetPropByName(&s, "Width", L"clRed"));
}

TEST(Properties, ALaterDefinitionOfANameReplacesTheEarlierOne) {
  TDoubled d(nullptr);
  EXPECT_EQ(GetOrdProp(&d, "Width"), 20);
  EXPECT_FALSE(SetPropByName(&d, "Width", L"5")) << "the replacement is read-only";
  const TPropertyList list = PublishedProperties(&d);
  int widths = 0;
  // The replaced entry is gone from the list rather than hidden behind the new one.
  for (const TPropInfo& p : list.Items()) widths += SameClassName(p.Name, "width") ? 1 : 0;
  EXPECT_EQ(widths, 1);
}

// Published through member getter and setter pairs, one of each kind, with a
// getter in the base and the setter in the descendant.
class TPairBase : public TComponent, public IPublished {
  // The same kinds as TSample, published through member functions instead of lambdas; the fields
  // are protected so that a descendant's setter can reach level_.
  SMS_CLASS(TPairBase, TComponent)
 public:
  using TComponent::TComponent;
  bool ReadOnly() const { return readOnly_; }
  // Counts every call, so the test can tell that one write through the property calls the setter
  // exactly once.
  void SetReadOnly(bool v) { readOnly_ = v; ++writes; }
  int Columns() const { return columns_; }
  void SetColumns(int v) { columns_ = v; }
  TShape Shape() const { return shape_; }
  void SetShape(TShape v) { shape_ = v; }
  const std::wstring& Title() const { return title_; }
  void SetTitle(const std::wstring& v) { title_ = v; }
  std::int32_t Color() const { return color_; }
  void SetColor(std::int32_t v) { color_ = v; }
  int Count() const { return 7; }
  int writes = 0;

 protected:
  bool readOnly_ = false;
  int columns_ = 1;
  TShape shape_ = TShape::stCircle;
  std::wstring title_ = L"标题";
  // 0xFF is pure red in 0x00BBGGRR, so Color first reads as clRed; after clBlue is written it
  // holds 0xFF0000.
  std::int32_t color_ = 0xFF;
  int level_ = 2;
};

class TPairs : public TPairBase {
  SMS_CLASS(TPairs, TPairBase)
 public:
  using TPairBase::TPairBase;
  int Level() const { return level_; }
  // Takes a long where the getter hands back an int, and stores ten times the value, so the test
  // can see that this setter ran: writing 3 leaves 30.
  void SetLevel(long v) { level_ = static_cast<int>(v) * 10; }
  void DefineProperties(TPropertyList& list) const override {
    list.Boolean("ReadOnly", &TPairBase::ReadOnly, &TPairBase::SetReadOnly);
    list.Integer("Columns", &TPairBase::Columns, &TPairBase::SetColumns);
    list.Enumeration("Shape", {L"stCircle", L"stSquare", L"stRoundRect"}, &TPairBase::Shape, &TPairBase::SetShape);
    list.String("Title", &TPairBase::Title, &TPairBase::SetTitle);
    list.Color("Color", &TPairBase::Color, &TPairBase::SetColor);
    list.Integer("Count", &TPairBase::Count);  // read-only
    // Reads go through Count and always answer 7, while writes reach SetLevel; the test therefore
    // checks Level() directly.
    list.Integer("Level", &TPairBase::Count, &TPairs::SetLevel);  // base getter, derived setter
  }
};

TEST(Properties, MemberPairsReadAndWriteThroughTheMembers) {
  TPairs p(nullptr);
  struct Case {
    const char* name;
    const wchar_t* before;
    const wchar_t* write;
    const wchar_t* after;
  } cases[] = {
      {"ReadOnly", L"False", L"True", L"True"},
      {"Columns", L"1", L"4", L"4"},
      {"Shape", L"stCircle", L"stRoundRect", L"stRoundRect"},
      {"Title", L"标题", L"新标题", L"新标题"},
      {"Color", L"clRed", L"clBlue", L"clBlue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All five cases share one object, so each read after a write shows the value just set.
    EXPECT_EQ(GetPropAsString(&p, c.name), c.before);
    EXPECT_TRUE(SetPropByName(&p, c.name, c.write));
    EXPECT_EQ(GetPropAsString(&p, c.name), c.after);
  }
  EXPECT_TRUE(p.ReadOnly());
  // Only ReadOnly's setter counts writes, and it was called once.
  EXPECT_EQ(p.writes, 1);
  EXPECT_EQ(p.Columns(), 4);
  EXPECT_EQ(p.Shape(), TShape::stRoundRect);
  EXPECT_EQ(p.Title(), L"新标题");
  EXPECT_EQ(p.Color(), 0xFF0000);
  EXPECT_EQ(GetPropInfo(&p, "Shape")->Kind, TTypeKind::tkEnumeration);
  EXPECT_EQ(GetPropInfo(&p, "ReadOnly")->Kind, TTypeKind::tkBoolean);
}

TEST(Properties, MemberGetterWithoutSetterIsReadOnly) {
  TPairs p(nullptr);
  EXPECT_EQ(GetOrdProp(&p, "Count"), 7);
  EXPECT_FALSE(SetPropByName(&p, "Count", L"9"));
  EXPECT_FALSE(SetOrdProp(&p, "Count", 9));
  EXPECT_EQ(GetOrdProp(&p, "Count"), 7);
  // A base getter with a descendant's setter: the setter is reached.
  EXPECT_TRUE(SetOrdProp(&p, "Level", 3));
  EXPECT_EQ(p.Level(), 30);
}

}  // namespace
}  // namespace base
