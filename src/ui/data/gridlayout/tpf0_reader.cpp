/*
 * Pulls column settings out of the class library's binary component stream. Reader walks a byte
 * view with a position, and each read checks the bytes left, raising ELayoutError through Damaged
 * rather than reading past the end. ReadValue decodes one tagged value. It keeps only integers,
 * booleans, strings and identifiers, and skips the rest, including nested lists and collections up
 * to kMaxDepth. ReadTpf0Layout reads the object header, then the top-level properties. It decodes
 * the Columns collection item by item through ApplyProperty and skips every other property.
 */
#include "ui/data/gridlayout/tpf0_reader.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "base/properties/properties.h"
#include "base/text/encoding.h"
#include "base/text/wide.h"

namespace gridlayout {
namespace {

// Value tags of the stream.
enum Tag : std::uint8_t {
  vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6, vaIdent = 7,
  vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13, vaCollection = 14,
  vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19, vaUTF8String = 20, vaDouble = 21
};

// Bounds nested lists and collections, so deeply nested input ends in an error instead of deep
// recursion.
constexpr int kMaxDepth = 16;
constexpr std::size_t kMaxColumns = 4096;

// Values the column properties can take; everything else is skipped.
struct Ident {
  std::string name;
};
using Value = std::variant<std::monostate, std::int64_t, bool, std::u16string, Ident>;

// A damaged title may hold a lone surrogate, which no text file can carry.
std::u16string WellFormed(std::u16string s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool high = s[i] >= 0xD800 && s[i] <= 0xDBFF;
    const bool low = s[i] >= 0xDC00 && s[i] <= 0xDFFF;
    // A high surrogate followed by a low one is kept as a pair; any other surrogate becomes
    // U+FFFD.
    if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      s[i] = 0xFFFD;
    }
  }
  return s;
}

[[noreturn]] void Damaged(const char* what) { throw ELayoutError(std::string("damaged layout stream: ") + what); }

class Reader {
 public:
  explicit Reader(std::string_view bytes) : b_(bytes) {}

  bool AtEnd() const { return pos_ >= b_.size(); }
  std::uint8_t PeekByte() const {
    if (AtEnd()) Damaged("unexpected end");
    return static_cast<std::uint8_t>(b_[pos_]);
  }
  std::uint8_t Byte() {
    const std::uint8_t v = PeekByte();
    ++pos_;
    return v;
  }
  std::string_view Bytes(std::size_t n) {
    // Comparing with the bytes left, rather than pos_ + n with the size, keeps the check from
    // overflowing.
    if (n > b_.size() - pos_) Damaged("a length runs past the end");
    const std::string_view v = b_.substr(pos_, n);
    pos_ += n;
    return v;
  }
  std::int64_t Signed(std::size_t n) {
    const std::string_view raw = Bytes(n);
    std::uint64_t u = 0;
    // Bytes are read little-endian: 0x34 0x12 reads as 0x1234.
    for (std::size_t i = 0; i < n; ++i) u |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(raw[i])) << (8 * i);
    // The single byte 0xFF becomes -1.
    if (n < 8 && (u >> (8 * n - 1)) & 1) u |= ~std::uint64_t{0} << (8 * n);  // sign extension
    return static_cast<std::int64_t>(u);
  }
  std::size_t Length32() {
    const std::int64_t n = Signed(4);
    // A negative 32-bit length is rejected; Bytes then checks that the rest fits.
    if (n < 0) Damaged("a negative length");
    return static_cast<std::size_t>(n);
  }
  // The length is one byte, so a short string holds at most 255 bytes.
  std::string ShortString() { return std::string(Bytes(Byte())); }

  Value ReadValue(int depth) {
    if (depth > kMaxDepth) Damaged("nested too deep");
    switch (Byte()) {
      case vaNull:
      case vaNil:
        return std::monostate{};
      case vaInt8: return Signed(1);
      case vaInt16: return Signed(2);
      case vaInt32: return Signed(4);
      case vaInt64: return Signed(8);
      case vaFalse: return false;
      case vaTrue: return true;
      case vaIdent: return Ident{ShortString()};
      case vaString: return base::text::FromGbk(Bytes(Byte()));
      case vaLString: return base::text::FromGbk(Bytes(Length32()));
      case vaUTF8String: return base::text::FromUtf8(Bytes(Length32()));
      case vaWString: {
        const std::size_t chars = Length32();
        // The count is checked before multiplying, so chars * 2 cannot overflow and a huge count
        // fails before the string is allocated.
        if (chars > (b_.size() - pos_) / 2) Damaged("a length runs past the end");
        const std::string_view raw = Bytes(chars * 2);
        std::u16string s(chars, u'\0');
        // Each character is two bytes, low byte first.
        for (std::size_t i = 0; i < chars; ++i)
          s[i] = static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                       (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
        return WellFormed(std::move(s));
      }
      // Values of no use here are skipped by their fixed or stated size.
      case vaExtended: Bytes(10); return std::monostate{};
      case vaSingle: Bytes(4); return std::monostate{};
      case vaCurrency:
      case vaDate:
      case vaDouble: Bytes(8); return std::monostate{};
      case vaBinary: Bytes(Length32()); return std::monostate{};
      case vaSet:
        // A set is a run of names ended by an empty one.
        while (!ShortString().empty()) {
        }
        return std::monostate{};
      // Items are read and dropped up to the closing vaNull, which the next step consumes.
      case vaList:
        while (PeekByte() != vaNull) ReadValue(depth + 1);
        Byte();
        return std::monostate{};
      case vaCollection:
        SkipCollection(depth + 1);
        return std::monostate{};
      default:
        Damaged("unknown value tag");
    }
  }

  // Items: [index] vaList property* vaNull, until vaNull.
  template <typename OnProperty>
  void ReadCollection(int depth, OnProperty onItem) {
    if (depth > kMaxDepth) Damaged("nested too deep");
    while (PeekByte() != vaNull) {
      const std::uint8_t next = PeekByte();
      // An item may open with an integer index, which is read and dropped.
      if (next == vaInt8 || next == vaInt16 || next == vaInt32) ReadValue(depth);
      if (Byte() != vaList) Damaged("a collection item without its list");
      // onItem must consume the item's properties and their closing vaNull.
      onItem(depth);
    }
    Byte();
  }

  void SkipCollection(int depth) {
    ReadCollection(depth, [this](int d) { SkipProperties(d); });
  }

  void SkipProperties(int depth) {
    while (PeekByte() != vaNull) {
      ShortString();
      ReadValue(depth + 1);
    }
    Byte();
  }

 private:
  std::string_view b_;
  std::size_t pos_ = 0;
};

void ApplyProperty(TColumnLayout& column, const std::string& name, const Value& value) {
  if (name == "FieldName") {
    if (auto s = std::get_if<std::u16string>(&value)) column.FieldName = *s;
  } else if (name == "Title.Caption") {
    if (auto s = std::get_if<std::u16string>(&value)) column.TitleCaption = *s;
  } else if (name == "Title.Alignment") {
    if (auto id = std::get_if<Ident>(&value)) {
      if (id->name == "taLeftJustify") column.TitleAlignment = TAlignment::taLeftJustify;
      else if (id->name == "taRightJustify") column.TitleAlignment = TAlignment::taRightJustify;
      else if (id->name == "taCenter") column.TitleAlignment = TAlignment::taCenter;
    }
  } else if (name == "Width") {
    // A width outside -1 to 100000 is ignored, keeping the default of 64.
    if (auto n = std::get_if<std::int64_t>(&value); n && *n >= -1 && *n <= 100000) column.Width = static_cast<int>(*n);
  } else if (name == "Visible") {
    if (auto b = std::get_if<bool>(&value)) column.Visible = *b;
  } else if (name == "Color") {
    // A colour may be a number, taken as its low 32 bits, or an identifier resolved by
    // base::StringToColor. An identifier it does not resolve leaves the colour unchanged.
    if (auto n = std::get_if<std::int64_t>(&value)) column.Color = static_cast<std::uint32_t>(*n);
    if (auto id = std::get_if<Ident>(&value))
      if (auto c = base::StringToColor(base::text::WideFromUtf8(id->name)))
        column.Color = static_cast<std::uint32_t>(*c);
  }
}

}  // namespace

bool IsTpf0Stream(std::string_view bytes) { return bytes.substr(0, 4) == "TPF0"; }

TColumnLayoutList ReadTpf0Layout(std::string_view bytes) {
  if (!IsTpf0Stream(bytes)) throw ELayoutError("not a component stream");
  Reader r(bytes.substr(4));
  // Object header: optional flags prefix (with a child position), class, name.
  const std::uint8_t first = r.PeekByte();
  // A first byte with the high four bits set is a flags byte, not a class-name length. Flag 0x02
  // means a position value follows.
  if ((first & 0xF0) == 0xF0) {
    r.Byte();
    if (first & 0x02) r.ReadValue(0);
  }
  r.ShortString();  // class name
  r.ShortString();  // object name

  std::optional<TColumnLayoutList> columns;
  while (r.PeekByte() != vaNull) {
    const std::string property = r.ShortString();
    // Only a Columns property that holds a collection is decoded; if it occurs twice, the later
    // list wins.
    if (property == "Columns" && r.PeekByte() == vaCollection) {
      r.Byte();
      TColumnLayoutList list;
      r.ReadCollection(1, [&](int depth) {
        // The limit is checked before each item is added, so the list never exceeds kMaxColumns.
        if (list.size() >= kMaxColumns) Damaged("too many columns");
        // Properties the stream leaves out keep TColumnLayout's defaults.
        TColumnLayout column;
        while (r.PeekByte() != vaNull) {
          const std::string name = r.ShortString();
          ApplyProperty(column, name, r.ReadValue(depth + 1));
        }
        r.Byte();
        list.push_back(std::move(column));
      });
      columns = std::move(list);
    } else {
      r.ReadValue(1);
    }
  }
  r.Byte();  // end of the properties
  // The object's list of child objects must end at once.
  if (r.Byte() != vaNull) Damaged("unexpected child objects");
  // A stream without Columns is an error; an empty collection gives an empty list.
  if (!columns) throw ELayoutError("the layout stream holds no columns");
  return *columns;
}

}  // namespace gridlayout
