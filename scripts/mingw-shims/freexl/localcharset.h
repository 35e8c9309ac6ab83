/* Not used by the library on this platform; present because it is included. */
#ifndef SMS_SHIM_LOCALCHARSET_H
#define SMS_SHIM_LOCALCHARSET_H
#endif
