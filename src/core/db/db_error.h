// The exception types of the data layer. Messages are UTF-8 so that they
// can travel through std::exception; the UI converts them for display.
#pragma once

#include <stdexcept>
#include <string>

namespace core::db {

class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
};

// A failure whose Text tells the user why in words (the message keeps the
// lower layers' English detail for the log).
class EToldDatabaseError : public EDatabaseError {
 public:
  EToldDatabaseError(const std::string& message, std::u16string text)
      : EDatabaseError(message), Text(std::move(text)) {}
  std::u16string Text;
};

// Why a database file could not be opened.
enum class TOpenFailure {
  Missing,       // no such file
  Inaccessible,  // there, but it cannot be read and written (held by another program, or no rights)
  Locked,        // another connection keeps it locked
  NotDatabase,   // not a database file, or a damaged one
  OtherVersion,  // a database of another schema version
  Other,
};

// Opening a database file failed: the file, the reason, SQLite's own text,
// and for OtherVersion the version the file has.
class EDatabaseOpenError : public EDatabaseError {
 public:
  EDatabaseOpenError(const std::string& message, std::u16string fileName, TOpenFailure reason, std::string detail,
                     int fileVersion = 0)
      : EDatabaseError(message),
        FileName(std::move(fileName)),
        Reason(reason),
        Detail(std::move(detail)),
        FileVersion(fileVersion) {}

  std::u16string FileName;
  TOpenFailure Reason;
  std::string Detail;  // SQLite's message (English), empty when it has none
  int FileVersion;
};

}  // namespace core::db
