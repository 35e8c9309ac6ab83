/* Configuration of the spreadsheet reader library for the MinGW build. */
#define VERSION "1.0.6"
