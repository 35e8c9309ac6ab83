/*
 * Reads a compound file far enough to return its workbook stream. TContainer's constructor checks
 * the header and reads the allocation table from the header slots and then the DIFAT chain. It
 * reads the directory last, since the directory is reached through the table. WorkbookStream then
 * finds a root child named Workbook or Book and reads it through the mini stream or the regular
 * sectors. Every chain is bounded by the sector count and checked for loops and length, and damage
 * throws EWorkbookDamage; a stream whose sectors lie in order comes back as a view into the
 * caller's bytes.
 */
#include "core/workbook/compound_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/workbook/compound_layout.h"
#include "core/workbook/workbook_damage.h"

namespace core::workbook {
namespace {

using namespace compound;

enum EntryType : unsigned { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

[[noreturn]] void Damaged(const std::string& what) { throw EWorkbookDamage("文件已损坏：" + what); }

// Unused entries get only Type set; the other fields keep these defaults.
struct TEntry {
  std::u16string Name;
  unsigned Type = kUnused;
  std::uint32_t Left = kNoStream, Right = kNoStream, Child = kNoStream;
  std::uint32_t Start = 0;
  std::uint32_t Size = 0;
};

class TContainer {
 public:
  explicit TContainer(std::string_view file) {
    if (!IsCompoundFile(file)) Damaged("不是复合文档。");
    const auto* h = reinterpret_cast<const unsigned char*>(file.data());
    // Fixed header offsets: major version at 26, byte order at 28, sector shift at 30, mini-sector
    // shift at 32. Only 512-byte sectors with version 3 and 4096-byte sectors with version 4 pass.
    const unsigned major = Get16(h + 26);
    if (major != 3 && major != 4) Damaged("复合文档版本未知。");
    if (Get16(h + 28) != 0xFFFE) Damaged("复合文档字节序标记错误。");
    const unsigned shift = Get16(h + 30);
    if (!((shift == 9 && major == 3) || (shift == 12 && major == 4))) Damaged("扇区大小错误。");
    if (Get16(h + 32) != 6) Damaged("短扇区大小错误。");
    // The 4096 cutoff that WorkbookStream uses must match the one the file declares.
    if (Get32(h + 56) != kMiniCutoff) Damaged("短流界限错误。");
    version_ = major;
    sectorSize_ = std::size_t{1} << shift;
    // The header takes the first sector; a short last sector reads as if
    // padded with zeros.
    sectorCount_ = file.size() > sectorSize_ ? CeilDiv(file.size() - sectorSize_, sectorSize_) : 0;
    file_ = file;
    // A 1000-byte file with 512-byte sectors has one sector, of which only 488 bytes are in the
    // file, so a zero-padded copy is kept.
    if (sectorCount_ > 0 && file.size() < sectorSize_ * (sectorCount_ + 1)) {
      lastSector_.assign(file.substr(sectorSize_ * sectorCount_));
      lastSector_.resize(sectorSize_, '\0');
    }
    // Order matters: fat_ must be filled before the directory chain can be followed.
    ReadFat(h);
    ReadDirectory(Get32(h + 48));
    // Only stored here; both values are checked when a short stream is read.
    miniFatStart_ = Get32(h + 60);
    miniFatSectors_ = Get32(h + 64);
  }

  TWorkbookStream WorkbookStream() const {
    const TEntry* found = nullptr;
    // Workbook is searched among all root children before Book, and names compare without ASCII
    // case.
    for (std::u16string_view wanted : {std::u16string_view(u"Workbook"), std::u16string_view(u"Book")}) {
      for (const TEntry* e : rootChildren_)
        if (SameName(e->Name, wanted)) {
          found = e;
          break;
        }
      if (found) break;
    }
    if (!found) Damaged("找不到工作簿数据流。");
    if (found->Type != kStream) Damaged("工作簿数据流类型错误。");
    TWorkbookStream out;
    // The returned name has a fixed spelling, whatever case the file used.
    out.Name = SameName(found->Name, u"Workbook") ? u"Workbook" : u"Book";
    // Streams below 4096 bytes live in the mini stream, and so does an empty one.
    if (found->Size < kMiniCutoff) {
      out.Copy = ReadMini(*found);
      out.Copied = true;
      return out;
    }
    const auto chain = Chain(fat_, found->Start, sectorCount_, "工作簿数据流");
    CheckLength(chain, found->Size, sectorSize_, "工作簿数据流");
    // Consecutive sector numbers mean the stream's bytes are contiguous in the file, starting at
    // the offset of its start sector.
    const bool inOrder = std::adjacent_find(chain.begin(), chain.end(), [](std::uint32_t a, std::uint32_t b) {
                           return b != a + 1;
                         }) == chain.end();
    const std::size_t at = (std::size_t{found->Start} + 1) * sectorSize_;
    // The size check keeps the view inside the file when the last sector is short; otherwise the
    // padded copy is gathered.
    if (inOrder && at + found->Size <= file_.size()) {
      out.InFile = file_.substr(at, found->Size);
    } else {
      out.Copy = Gather(chain, found->Size);
      out.Copied = true;
    }
    return out;
  }

 private:
  // Only A-Z fold to lower case; every other character must match exactly.
  static bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
      if (lower(a[i]) != lower(b[i])) return false;
    return true;
  }

  // Sectors are read where they lie in the file; only a short last one from
  // its padded copy.
  const unsigned char* Sector(std::uint32_t id) const {
    // Sector n starts n+1 sector sizes in because the header takes the first sector. Callers keep
    // id below sectorCount_, so the fallback is only ever the short last sector.
    const std::size_t at = (std::size_t{id} + 1) * sectorSize_;
    const char* p = at + sectorSize_ <= file_.size() ? file_.data() + at : lastSector_.data();
    return reinterpret_cast<const unsigned char*>(p);
  }

  // The sector numbers holding the allocation table: the first 109 in the
  // header, the rest in the chain of DIFAT sectors.
  void ReadFat(const unsigned char* h) {
    // Each count is capped by the file's sector count below, so the loops stay bounded.
    const std::uint32_t fatSectors = Get32(h + 44);
    std::uint32_t difatSector = Get32(h + 68);
    const std::uint32_t difatSectors = Get32(h + 72);
    if (fatSectors == 0 || fatSectors > sectorCount_) Damaged("分配表扇区数超出文件。");
    if (difatSectors > sectorCount_) Damaged("主分配表扇区数超出文件。");
    std::vector<std::uint32_t> fatIds;
    // Header slots start at offset 76, and only as many are taken as the table has sectors.
    for (std::size_t i = 0; i < kHeaderDifatSlots && fatIds.size() < fatSectors; ++i) fatIds.push_back(Get32(h + 76 + 4 * i));
    const std::size_t perSector = sectorSize_ / 4;
    std::vector<bool> seen(sectorCount_, false);
    std::uint32_t difatRead = 0;
    while (fatIds.size() < fatSectors) {
      if (difatSector >= sectorCount_) Damaged("主分配表扇区链越出文件。");
      // seen catches a loop, and difatRead catches a chain longer than the header claims.
      if (seen[difatSector] || ++difatRead > difatSectors) Damaged("主分配表扇区链过长或成环。");
      seen[difatSector] = true;
      const unsigned char* s = Sector(difatSector);
      // The last word of a DIFAT sector links the next one, so each DIFAT sector holds perSector-1
      // table numbers (127 with 512-byte sectors).
      for (std::size_t i = 0; i + 1 < perSector && fatIds.size() < fatSectors; ++i) fatIds.push_back(Get32(s + 4 * i));
      difatSector = Get32(s + 4 * (perSector - 1));
    }
    fat_.reserve(fatIds.size() * perSector);
    for (std::uint32_t id : fatIds) {
      // A free or special mark in a slot fails here, because it is above any sector number.
      if (id >= sectorCount_) Damaged("分配表扇区越出文件。");
      const unsigned char* s = Sector(id);
      for (std::size_t i = 0; i < perSector; ++i) fat_.push_back(Get32(s + 4 * i));
    }
  }

  // A chain through `table` from `start` over `units` addressable units:
  // every link inside, no unit twice, ending in the end-of-chain mark.
  static std::vector<std::uint32_t> Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                          std::size_t units, const char* what) {
    std::vector<std::uint32_t> chain;
    std::vector<bool> seen(units, false);
    // A start of end of chain gives an empty chain. A free mark fails the bounds check, since it
    // exceeds any count.
    for (std::uint32_t id = start; id != kEndOfChain; id = table[id]) {
      // units bounds the addressable sectors and table.size() bounds the entries the table holds;
      // both must pass before table[id] is read.
      if (id >= units || id >= table.size()) Damaged(std::string(what) + "的扇区链越出文件。");
      if (seen[id]) Damaged(std::string(what) + "的扇区链成环。");
      seen[id] = true;
      chain.push_back(id);
    }
    return chain;
  }

  static void CheckLength(const std::vector<std::uint32_t>& chain, std::size_t size, std::size_t unit,
                          const char* what) {
    // A 5000-byte stream in 512-byte sectors needs exactly 10 links; more or fewer fail.
    if (chain.size() != CeilDiv(size, unit)) Damaged(std::string(what) + "的扇区链长度与其大小不符。");
  }

  std::string ReadRegular(std::uint32_t start, std::uint32_t size, const char* what) const {
    // A size of zero reads nothing, whatever the start sector.
    if (size == 0) return {};
    const auto chain = Chain(fat_, start, sectorCount_, what);
    CheckLength(chain, size, sectorSize_, what);
    return Gather(chain, size);
  }

  // The first `size` bytes of the sectors of a checked chain.
  std::string Gather(const std::vector<std::uint32_t>& chain, std::size_t size) const {
    std::string out;
    out.reserve(chain.size() * sectorSize_);
    // Whole sectors are copied, then cut to size, which drops the unused end of the last sector.
    for (std::uint32_t id : chain) out.append(reinterpret_cast<const char*>(Sector(id)), sectorSize_);
    out.resize(size);
    return out;
  }

  std::string ReadMini(const TEntry& stream) const {
    if (stream.Size == 0) return {};
    const TEntry& root = entries_[0];
    // The root entry's regular chain holds the mini-stream container.
    const std::string miniStream = ReadRegular(root.Start, root.Size, "短流容器");
    const auto miniFatChain = Chain(fat_, miniFatStart_, sectorCount_, "短流分配表");
    // The mini table chain must be exactly as long as the header's count.
    if (miniFatChain.size() != miniFatSectors_) Damaged("短流分配表的扇区链长度与其扇区数不符。");
    std::vector<std::uint32_t> miniFat;
    for (std::uint32_t id : miniFatChain) {
      const unsigned char* s = Sector(id);
      for (std::size_t i = 0; i < sectorSize_ / 4; ++i) miniFat.push_back(Get32(s + 4 * i));
    }
    // Mini sectors are addressable only inside the container: a root size of 1024 gives 16.
    const std::size_t miniSectors = CeilDiv(miniStream.size(), kMiniSectorSize);
    const auto chain = Chain(miniFat, stream.Start, miniSectors, "工作簿数据流");
    CheckLength(chain, stream.Size, kMiniSectorSize, "工作簿数据流");
    std::string out;
    for (std::uint32_t id : chain) {
      // Mini sector n lies at n × 64 in the container.
      const std::size_t at = std::size_t{id} * kMiniSectorSize;
      out.append(miniStream, at, kMiniSectorSize);
    }
    out.resize(stream.Size);
    return out;
  }

  void ReadDirectory(std::uint32_t start) {
    const auto chain = Chain(fat_, start, sectorCount_, "目录");
    if (chain.empty()) Damaged("没有目录。");
    for (std::uint32_t id : chain)
      for (std::size_t at = 0; at + kEntrySize <= sectorSize_; at += kEntrySize) entries_.push_back(Entry(Sector(id) + at));
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const TEntry& e = entries_[i];
      if (e.Type == kUnused) continue;
      // An entry must have the root type at index 0 and nowhere else.
      if ((e.Type == kRoot) != (i == 0)) Damaged("目录的根项错误。");
      for (std::uint32_t link : {e.Left, e.Right, e.Child})
        if (link != kNoStream && link >= count) Damaged("目录项的链接越界。");
      if (e.Type == kStream && e.Child != kNoStream) Damaged("数据流目录项带有子项。");
    }
    // Also fails when entry 0 is unused, which the loop above skipped.
    if (entries_[0].Type != kRoot) Damaged("目录的根项错误。");
    // The root's children form one tree of siblings; every entry in it is
    // used and met once.
    std::vector<bool> seen(count, false);
    std::vector<std::uint32_t> pending;
    // Only the root's child and its left and right siblings are walked. Children of storages are
    // never collected, so only top-level streams can be found.
    if (entries_[0].Child != kNoStream) pending.push_back(entries_[0].Child);
    while (!pending.empty()) {
      const std::uint32_t id = pending.back();
      pending.pop_back();
      // id is below count because every pushed link came from a used entry whose links were
      // checked above.
      if (id == 0 || seen[id] || entries_[id].Type == kUnused) Damaged("目录树错误。");
      seen[id] = true;
      // These point into entries_, which is not resized after this, so they stay valid.
      rootChildren_.push_back(&entries_[id]);
      if (entries_[id].Left != kNoStream) pending.push_back(entries_[id].Left);
      if (entries_[id].Right != kNoStream) pending.push_back(entries_[id].Right);
    }
  }

  TEntry Entry(const unsigned char* p) const {
    TEntry e;
    e.Type = p[66];
    // The name byte count includes the terminator; at most 64 bytes means at most 31 characters.
    const unsigned nameBytes = Get16(p + 64);
    if (nameBytes > 64 || nameBytes % 2 != 0) Damaged("目录项名称长度错误。");
    // Unused entries return with only Type set, so their links and sizes are never read.
    if (e.Type == kUnused) return e;
    if (e.Type != kStorage && e.Type != kStream && e.Type != kRoot) Damaged("目录项类型未知。");
    if (nameBytes < 2) Damaged("目录项名称长度错误。");
    // A name byte count of 18 gives 8 characters, with the terminator read at bytes 16-17.
    const std::size_t chars = nameBytes / 2 - 1;
    if (Get16(p + 2 * chars) != 0) Damaged("目录项名称没有结束符。");
    for (std::size_t i = 0; i < chars; ++i) e.Name += static_cast<char16_t>(Get16(p + 2 * i));
    e.Left = Get32(p + 68);
    e.Right = Get32(p + 72);
    e.Child = Get32(p + 76);
    e.Start = Get32(p + 116);
    e.Size = Get32(p + 120);
    // Version 3 files keep only 32 bits of size; version 4 files may not
    // hold streams of 4 GiB or more here.
    if (version_ == 4 && Get32(p + 124) != 0) Damaged("数据流过大。");
    return e;
  }

  unsigned version_ = 3;
  std::size_t sectorSize_ = 512;
  std::size_t sectorCount_ = 0;
  // A view of the caller's bytes, which returned InFile views also point into.
  std::string_view file_;
  // Holds the last sector zero-padded when the file ends mid-sector; otherwise it stays empty.
  std::string lastSector_;
  std::vector<std::uint32_t> fat_;
  std::vector<TEntry> entries_;
  std::vector<const TEntry*> rootChildren_;
  std::uint32_t miniFatStart_ = kEndOfChain;
  std::uint32_t miniFatSectors_ = 0;
};

}  // namespace

bool IsCompoundFile(std::string_view file) {
  // Only the size and the signature are checked here; TContainer checks the header fields.
  return file.size() >= kHeaderSize && std::memcmp(file.data(), kSignature, 8) == 0;
}

// The container lives only for this call. The result either owns its copy or views the caller's
// file, which must outlive it.
TWorkbookStream ReadWorkbookStream(std::string_view file) { return TContainer(file).WorkbookStream(); }

}  // namespace core::workbook
