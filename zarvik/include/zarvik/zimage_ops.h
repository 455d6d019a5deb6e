/* Zarvik vision library: tuple-mode forms of image and contour operators.
 * Control parameters are tuples passed by value, iconic inputs are object
 * keys; outputs are written only on success (the old contents of an out
 * tuple are released, an out key receives a new key the caller owns). */
#ifndef ZARVIK_ZIMAGE_OPS_H
#define ZARVIK_ZIMAGE_OPS_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* Gray values of the images at the points (per image, point, channel). */
ZARVIK_API Zerror T_get_grayval(Zkey image, Zctuple row, Zctuple column, Zctuple* grayval);

/* Corner points of one polygon and the length and direction of the
 * segment leaving each corner. */
ZARVIK_API Zerror T_get_polygon_xld(Zkey polygon, Zctuple* row, Zctuple* col, Zctuple* length, Zctuple* phi);
/* A contour through the points. */
ZARVIK_API Zerror T_gen_contour_polygon_xld(Zkey* contour, Zctuple row, Zctuple col);
/* The two polygons of one parallel object. */
ZARVIK_API Zerror T_get_parallels_xld(Zkey parallels, Zctuple* row1, Zctuple* col1, Zctuple* length1,
                                      Zctuple* phi1, Zctuple* row2, Zctuple* col2, Zctuple* length2,
                                      Zctuple* phi2);

ZARVIK_END_C

#endif
