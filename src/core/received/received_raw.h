// The raw reply of a receive call: the bytes of the service's reply body
// written to disk as they come off the wire, before anything decodes them.
// The service deletes what it hands over, so a program stopped between the
// reply and the spool loses nothing once the raw reply is whole on disk: the
// next start decodes it and stores its messages.
//
// File layout (bytes): the line "SMSRAW 1", then items as in the spool,
// each <decimal byte count> ":" <that many bytes> "\n": the account (UTF-8),
// the moment the reply came in ("YYYY-MM-DD hh:mm:ss"), then the body in
// the pieces it was read in, then an empty item that marks the body whole.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/received/spool_items.h"

namespace core {

// The raw reply's file in the log folder.
std::filesystem::path ReceivedRawFile(const std::filesystem::path& logFolder);

class TRawReplyWriter {
 public:
  // Nothing is written until the first piece comes.
  TRawReplyWriter(std::filesystem::path file, std::u16string loginId, std::u16string receivedAt);
  ~TRawReplyWriter();
  TRawReplyWriter(const TRawReplyWriter&) = delete;
  TRawReplyWriter& operator=(const TRawReplyWriter&) = delete;

  // A piece of the body; an empty piece ends the body, and the file is then
  // forced to the disk. Throws std::runtime_error when the file cannot be
  // written (what is there stays: a raw reply that is not whole is never
  // taken for one that is).
  void Add(std::string_view piece);
  // Closes a body that is not whole (the call failed on the wire); what was
  // written stays, to be found cut short.
  void Close();
  // True once the whole body is on disk.
  bool Whole() const { return whole_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const;
  };
  std::filesystem::path file_;
  std::u16string loginId_;
  std::u16string receivedAt_;
  std::unique_ptr<std::FILE, Closer> out_;
  bool whole_ = false;
};

struct TRawReply {
  std::u16string LoginId;
  std::u16string ReceivedAt;
  std::string Body;
  // False when the body was cut short (the program stopped while the reply
  // was on the wire) or the file is damaged; Damage then says how.
  bool Whole = false;
  std::u16string Damage;
};

// Never throws.
TRawReply DecodeRawReply(std::string_view bytes);

// Reads a raw reply from the disk a piece at a time: a reply of any size is
// read in bounded memory.
class TRawReplyReader {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit TRawReplyReader(const std::filesystem::path& file);
  ~TRawReplyReader();
  TRawReplyReader(const TRawReplyReader&) = delete;
  TRawReplyReader& operator=(const TRawReplyReader&) = delete;

  // False (Damage says why) when the head cannot be read.
  bool ReadHead();
  const std::u16string& LoginId() const { return loginId_; }
  const std::u16string& ReceivedAt() const { return receivedAt_; }
  // The next bytes of the body; empty at its end, and where the file is cut
  // short or damaged (Whole() is then false and Damage() says so).
  std::string_view Next();
  bool Whole() const { return whole_; }
  const std::u16string& Damage() const { return damage_; }

 private:
  spool_items::TFile in_;
  std::u16string loginId_;
  std::u16string receivedAt_;
  std::string piece_;
  std::size_t bodyBytes_ = 0;
  bool inPiece_ = false;
  bool ended_ = false;
  bool whole_ = false;
  std::u16string damage_;
  std::optional<spool_items::TItemReader> items_;
};

}  // namespace core
