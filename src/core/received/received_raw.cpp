/*
 * Keeps the raw reply file. TRawReplyWriter writes the magic line, the account and the moment as
 * items on the first piece, then one item per body piece. On the empty piece it forces the file to
 * disk and closes it, and only then counts the reply whole. DecodeRawReply checks a file held in
 * memory, while TRawReplyReader walks the same layout from disk and hands the body back at most 64
 * KiB at a time. Both readers take a reply as whole only when the empty item is found and nothing
 * follows it.
 */
#include "core/received/received_raw.h"

#include <stdexcept>

#include "base/text/encoding.h"
#include "core/received/spool_items.h"

namespace core {

namespace {

using spool_items::AppendItem;
using spool_items::ReadItem;

// Both readers tell a head that is cut short from a foreign file by whether the bytes start with
// this line.
constexpr std::string_view kMagic = "SMSRAW 1\n";

}  // namespace

std::filesystem::path ReceivedRawFile(const std::filesystem::path& logFolder) { return logFolder / "received.raw"; }

void TRawReplyWriter::Closer::operator()(std::FILE* f) const { spool_items::FileCloser()(f); }

TRawReplyWriter::TRawReplyWriter(std::filesystem::path file, std::u16string loginId, std::u16string receivedAt)
    : file_(std::move(file)), loginId_(std::move(loginId)), receivedAt_(std::move(receivedAt)) {}

TRawReplyWriter::~TRawReplyWriter() = default;

void TRawReplyWriter::Close() { out_.reset(); }

void TRawReplyWriter::Add(std::string_view piece) {
  // out_ was released when the closing empty piece was written, so a later piece has no file to go
  // to.
  if (whole_) throw std::runtime_error("the raw reply " + file_.string() + " is already whole");
  std::string bytes;
  // The file is created only on the first piece, and the head goes out in the same write as that
  // piece. A failure to make the folder is left for the open to report.
  if (!out_) {
    std::error_code ec;
    std::filesystem::create_directory(file_.parent_path(), ec);
    spool_items::TFile f = spool_items::OpenForWriting(file_);
    if (!f) throw std::runtime_error("cannot create " + file_.string());
    out_.reset(f.release());
    bytes = kMagic;
    AppendItem(bytes, base::text::ToUtf8(loginId_));
    AppendItem(bytes, base::text::ToUtf8(receivedAt_));
  }
  AppendItem(bytes, piece);
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_.get()) != bytes.size())
    throw std::runtime_error("cannot write " + file_.string());
  // Only the empty piece ends the body and forces it to disk.
  if (!piece.empty()) return;
  // The body is whole: on the disk before anything decodes it.
  const bool forced = spool_items::ForceToDisk(out_.get());
  // The file is closed even when forcing failed, so the handle is not left open. whole_ stays
  // false if either step fails.
  const bool closed = std::fclose(out_.release()) == 0;
  if (!forced || !closed) throw std::runtime_error("cannot write " + file_.string());
  whole_ = true;
}

TRawReply DecodeRawReply(std::string_view bytes) {
  TRawReply result;
  std::size_t pos = 0;
  const auto head = spool_items::ReadHead(bytes, kMagic, pos);
  if (!head) {
    result.Damage = bytes.starts_with(kMagic) ? u"the head of the raw reply cannot be read" : u"not a raw reply";
    return result;
  }
  result.LoginId = base::text::FromUtf8(head->LoginId);
  result.ReceivedAt = base::text::FromUtf8(head->ReceivedAt);
  for (;;) {
    const auto piece = ReadItem(bytes, pos);
    if (!piece) {
      result.Damage = u"the reply is cut short after " + base::text::FromUtf8(std::to_string(result.Body.size())) +
                      u" bytes";
      return result;
    }
    if (piece->empty()) break;
    result.Body += *piece;
  }
  if (pos != bytes.size()) {
    result.Damage = u"bytes follow the end of the reply";
    return result;
  }
  result.Whole = true;
  return result;
}

namespace {

// Body bytes handed on at a time.
constexpr std::size_t kPieceBytes = 64u << 10;
// The head's items are short; a longer one is damage.
constexpr std::size_t kMaxHeadItemBytes = 4096;

}  // namespace

TRawReplyReader::TRawReplyReader(const std::filesystem::path& file) : in_(spool_items::OpenForReading(file)) {
  if (!in_) throw std::runtime_error("cannot read " + file.string());
  items_.emplace(in_.get());
}

TRawReplyReader::~TRawReplyReader() = default;

bool TRawReplyReader::ReadHead() {
  std::string magic(kMagic.size(), '\0');
  const bool isRaw = std::fread(magic.data(), 1, magic.size(), in_.get()) == magic.size() && magic == kMagic;
  std::optional<std::string> login, moment;
  std::size_t length = 0;
  // Each head item is read only if the one before it was, and each is capped at 4096 bytes, so a
  // damaged length cannot make the reader allocate without bound.
  if (isRaw && items_->Begin(length) == spool_items::TItemReader::Head::Item) login = items_->Whole(kMaxHeadItemBytes);
  if (login && items_->Begin(length) == spool_items::TItemReader::Head::Item) moment = items_->Whole(kMaxHeadItemBytes);
  if (!moment || !spool_items::IsMomentShape(*moment)) {
    damage_ = isRaw ? u"the head of the raw reply cannot be read" : u"not a raw reply";
    ended_ = true;
    return false;
  }
  loginId_ = base::text::FromUtf8(*login);
  receivedAt_ = base::text::FromUtf8(*moment);
  return true;
}

std::string_view TRawReplyReader::Next() {
  piece_.clear();
  while (!ended_) {
    if (!inPiece_) {
      std::size_t length = 0;
      if (items_->Begin(length) != spool_items::TItemReader::Head::Item) {
        damage_ = u"the reply is cut short after " + base::text::FromUtf8(std::to_string(bodyBytes_)) + u" bytes";
        ended_ = true;
        break;
      }
      // The empty item ends the body. AtEnd then tells a whole reply apart from one with bytes
      // after its end.
      if (length == 0) {
        ended_ = true;
        if (items_->AtEnd()) {
          whole_ = true;
        } else {
          damage_ = u"bytes follow the end of the reply";
        }
        break;
      }
      inPiece_ = true;
    }
    // An item longer than 64 KiB is handed on over several calls, and inPiece_ keeps it open
    // between them.
    const bool read = items_->Read(kPieceBytes, piece_);
    if (!read) {
      // What was read of the piece is the body's last bytes.
      bodyBytes_ += piece_.size();
      damage_ = u"the reply is cut short after " + base::text::FromUtf8(std::to_string(bodyBytes_)) + u" bytes";
      ended_ = true;
      return piece_;
    }
    if (items_->Left() == 0) inPiece_ = false;
    if (!piece_.empty()) {
      bodyBytes_ += piece_.size();
      return piece_;
    }
  }
  return {};
}

}  // namespace core
