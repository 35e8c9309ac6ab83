// Resource ids of the program's own resources (shared by app.rc and the code).
#pragma once

#define IDI_PROGRAM 1
