// The program's database as the windows meet it. The main window opens it at
// start-up; when the file cannot be opened the user is told once, by name and
// reason, and the program goes on without it. From then on every road that
// needs the database asks here first and says it is not open instead of going
// on; roads that run by themselves (timers) pass quietly.
#pragma once

#include <string>

namespace base {
class TComponent;
}
namespace core::db {
class TADOConnection;
}

namespace shared {

// Makes core::db::dmData (owned by `owner`) on the database beside the program.
// When the file cannot be opened: one error box ("错误") naming the file and
// the reason, a log line, dmData left empty and the reason kept for the
// warnings below. True when the database is open.
bool OpenProgramDatabase(base::TComponent* owner);

// The open connection, or nullptr when there is none.
core::db::TADOConnection* Database();

// The open connection; when there is none, one warning ("警示") saying the
// database is not open and why, and nullptr.
core::db::TADOConnection* DatabaseOrWarn();

// The warning's text: what cannot be done, and the reason kept at start-up.
std::wstring DatabaseUnavailableText();

}  // namespace shared
