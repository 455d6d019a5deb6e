/* Thread run-time of exported C programs. Exported programs include it
 * always; parallel calls are not exported yet, so it only names the
 * run-time's version. */
#ifndef ZARVIKC_ZEPHTHREAD_H
#define ZARVIKC_ZEPHTHREAD_H

#define ZEPHTHREAD_C_VERSION 1

#endif
