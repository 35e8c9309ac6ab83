/*
 * Lays out a version-3 compound file around one stream without copying the stream: the header goes
 * in Head, and everything after the stream's bytes goes in Tail. Sectors are numbered in file
 * order after the header. The stream's own sectors (or the mini-stream container that holds it)
 * come first. A mini allocation sector follows when the stream is short. Then come the one
 * directory sector, the allocation table sectors and any DIFAT sectors. BuildCompoundFile only
 * joins Head, the stream and Tail.
 */
#include "core/workbook/compound_file.h"

#include <cstdint>
#include <vector>

#include "core/workbook/bytes_out.h"
#include "core/workbook/compound_layout.h"
#include "core/workbook/workbook.h"

namespace core::workbook {
namespace {

using namespace compound;

// Version 3: 512-byte sectors, the header's size.
constexpr std::size_t kSector = kHeaderSize;
// 128 four-byte sector numbers fit in one 512-byte sector.
constexpr std::size_t kEntriesPerSector = kSector / 4;


// One 128-byte directory entry.
void PutEntry(std::string& out, std::u16string_view name, unsigned type, std::uint32_t child, std::uint32_t start,
              std::uint32_t size) {
  // The name field is 64 bytes of UTF-16 plus a zero terminator, zero-filled. The length counts
  // the terminator, so "Workbook" gives 18 and an empty name gives 0.
  const std::size_t at = out.size();
  for (char16_t c : name) Put16(out, c);
  if (!name.empty()) Put16(out, 0);
  out.resize(at + 64, '\0');
  Put16(out, name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2));
  Put8(out, type);
  Put8(out, type == 0 ? 0 : 1);  // black
  Put32(out, kNoStream);         // left sibling
  Put32(out, kNoStream);         // right sibling
  Put32(out, child);
  out.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, times
  Put32(out, start);
  Put32(out, size);
  // High 32 bits of the size, which are zero here; the entry totals exactly 128 bytes.
  Put32(out, 0);
}

}  // namespace

std::string BuildCompoundFile(std::u16string_view streamName, std::string_view stream) {
  const TCompoundFrame frame = BuildCompoundFrame(streamName, {stream});
  std::string file;
  file.reserve(frame.Head.size() + stream.size() + frame.Tail.size());
  return file.append(frame.Head).append(stream).append(frame.Tail);
}

TCompoundFrame BuildCompoundFrame(std::u16string_view streamName, const std::vector<std::string_view>& streamPieces) {
  // 31 units plus the terminator fill the 64-byte name field.
  if (streamName.size() > 31) throw EWorkbookError("stream name too long");
  std::size_t streamSize = 0;
  for (std::string_view piece : streamPieces) streamSize += piece.size();
  if (streamSize > 0x7FFFFFFFu) throw EWorkbookError("工作簿过大。");
  // Streams of up to 4095 bytes go to the mini stream.
  const bool mini = streamSize < kMiniCutoff;

  // Sectors before the allocation tables: stream data (or the mini stream
  // and its one table sector), then the directory sector. `body` holds what
  // follows the stream's own (padded) sectors.
  const std::size_t streamSectors = CeilDiv(streamSize, kSector);
  std::string body;
  std::vector<std::uint32_t> fat;
  // Links `count` sectors from `first` one to the next and marks the last as end of chain; a count
  // of 0 writes nothing.
  auto chain = [&fat](std::size_t first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      fat[first + i] = i + 1 == count ? kEndOfChain : static_cast<std::uint32_t>(first + i + 1);
  };
  std::uint32_t streamStart = 0, rootStart = kEndOfChain, rootSize = 0;
  std::uint32_t miniFatStart = kEndOfChain, miniFatCount = 0;
  std::size_t dataSectors;
  if (mini) {
    // The stream's bytes become the mini stream itself, with mini sectors 0..n-1 in order in
    // container sectors 0..container-1, so the same bytes sit between Head and Tail in both cases.
    // For 1000 bytes: 16 mini sectors, root size 1024, container sectors 0-1, mini table sector 2,
    // directory sector 3.
    const std::size_t miniSectors = CeilDiv(streamSize, kMiniSectorSize);
    const std::size_t container = streamSectors;
    std::string miniFat;
    for (std::size_t i = 0; i < kEntriesPerSector; ++i)
      Put32(miniFat, i < miniSectors ? (i + 1 == miniSectors ? kEndOfChain : static_cast<std::uint32_t>(i + 1))
                                     : kFreeSect);
    // One mini table sector holds 128 links (8192 bytes), more than a stream below 4096 bytes can
    // need.
    body = miniFat;
    // An empty stream needs no container, so the root gets no start sector.
    rootStart = container == 0 ? kEndOfChain : 0;
    rootSize = static_cast<std::uint32_t>(miniSectors * kMiniSectorSize);
    miniFatStart = static_cast<std::uint32_t>(container);
    miniFatCount = 1;
    dataSectors = container + 1;
    // The extra slot is for the directory sector, which is linked below.
    fat.assign(dataSectors + 1, kFreeSect);
    chain(0, container);
    chain(container, 1);
  } else {
    dataSectors = streamSectors;
    fat.assign(dataSectors + 1, kFreeSect);
    chain(0, dataSectors);
  }
  const std::size_t dirSector = dataSectors;
  // The root's child is entry 1, the stream, which starts at sector 0 (or mini sector 0). Two
  // unused entries fill the directory sector's four slots.
  PutEntry(body, u"Root Entry", 5, 1, rootStart, rootSize);
  PutEntry(body, streamName, 2, kNoStream, mini ? 0 : streamStart, static_cast<std::uint32_t>(streamSize));
  PutEntry(body, u"", 0, kNoStream, 0, 0);
  PutEntry(body, u"", 0, kNoStream, 0, 0);
  chain(dirSector, 1);

  // Allocation table sectors, and the extra table-of-tables sectors that more
  // than 109 of them need.
  const std::size_t used = dataSectors + 1;
  std::size_t fatCount = 1, difCount = 0;
  // Grows fatCount until the table covers every used sector plus its own sectors and the DIFAT
  // ones. Each DIFAT sector names 127 table sectors and links the next. With 21 used sectors, one
  // table sector of 128 entries covers 21 + 1.
  for (;;) {
    difCount = fatCount > kHeaderDifatSlots ? CeilDiv(fatCount - kHeaderDifatSlots, kEntriesPerSector - 1) : 0;
    if (fatCount * kEntriesPerSector >= used + fatCount + difCount) break;
    ++fatCount;
  }
  const std::size_t fatFirst = used, difFirst = used + fatCount;
  // Table entries past the last sector read as free.
  fat.resize(fatCount * kEntriesPerSector, kFreeSect);
  for (std::size_t i = 0; i < fatCount; ++i) fat[fatFirst + i] = kFatSect;
  for (std::size_t i = 0; i < difCount; ++i) fat[difFirst + i] = kDifSect;

  std::string out;
  out.reserve(kSector);
  out.append(kSignature, 8);
  out.append(16, '\0');
  Put16(out, 0x003E);
  Put16(out, 0x0003);
  Put16(out, 0xFFFE);
  Put16(out, 9);  // 512-byte sectors
  Put16(out, 6);  // 64-byte mini sectors
  out.append(6, '\0');
  Put32(out, 0);  // directory sectors (always 0 in version 3)
  Put32(out, static_cast<std::uint32_t>(fatCount));
  Put32(out, static_cast<std::uint32_t>(dirSector));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(kMiniCutoff));
  Put32(out, miniFatStart);
  Put32(out, miniFatCount);
  // With no DIFAT sectors the chain start is end of chain; header slots past fatCount are marked
  // free.
  Put32(out, difCount ? static_cast<std::uint32_t>(difFirst) : kEndOfChain);
  Put32(out, static_cast<std::uint32_t>(difCount));
  for (std::size_t i = 0; i < kHeaderDifatSlots; ++i)
    Put32(out, i < fatCount ? static_cast<std::uint32_t>(fatFirst + i) : kFreeSect);
  TCompoundFrame frame;
  frame.Head = std::move(out);
  std::string& tail = frame.Tail;
  tail.reserve(kSector + body.size() + (fatCount + difCount) * kSector);
  // Pads the last stream sector: 1000 bytes gives 24 zeros, and an exact multiple of 512 gives
  // none.
  tail.append((kSector - streamSize % kSector) % kSector, '\0');
  tail += body;
  for (std::uint32_t entry : fat) Put32(tail, entry);
  // Each DIFAT sector holds the next 127 table sector numbers after the header's 109, then the
  // number of the next DIFAT sector or end of chain.
  for (std::size_t d = 0; d < difCount; ++d) {
    for (std::size_t i = 0; i < kEntriesPerSector - 1; ++i) {
      const std::size_t n = kHeaderDifatSlots + d * (kEntriesPerSector - 1) + i;
      Put32(tail, n < fatCount ? static_cast<std::uint32_t>(fatFirst + n) : kFreeSect);
    }
    Put32(tail, d + 1 < difCount ? static_cast<std::uint32_t>(difFirst + d + 1) : kEndOfChain);
  }
  return frame;
}

}  // namespace core::workbook
