// Program entry.
#include <windows.h>

#include "app/program_main.h"
#include "ui/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return app::ProgramMain();
  } catch (...) {
    // Any exception escaping the program is reported, and the process then exits with 1.
    ui::HandleEscapedException();
    return 1;
  }
}
