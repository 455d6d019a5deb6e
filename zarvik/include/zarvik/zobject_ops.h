/* Zarvik vision library: object-mode forms of the iconic operators the
 * engine calls on its own (facts of objects, regions, hit tests, files), and
 * the writers of control values and handles.
 *
 * Object-mode forms take plain values. Where an operator answers per object,
 * they report the answer for the first object. Output keys and handles are
 * written only on success and then belong to the caller; out pointers that
 * are null are not written. */
#ifndef ZARVIK_ZOBJECT_OPS_H
#define ZARVIK_ZOBJECT_OPS_H

#include "ztypes.h"
#include "zerror.h"

ZARVIK_BEGIN_C

/* Size of the buffer get_image_type and get_image_pointer1 write the pixel
 * type name into (with the terminating zero). */
#define Z_TYPE_NAME_BUFFER 32

/* ---- Facts of objects ---- */
ZARVIK_API Zerror area_center(Zkey regions, Zlong* area, double* row, double* column);
ZARVIK_API Zerror get_image_size(Zkey image, Zlong* width, Zlong* height);
ZARVIK_API Zerror get_image_type(Zkey image, char* type);
ZARVIK_API Zerror get_image_pointer1(Zkey image, Zlong* pointer, char* type, Zlong* width, Zlong* height);
ZARVIK_API Zerror count_channels(Zkey image, Zlong* channels);
ZARVIK_API Zerror access_channel(Zkey multi_channel_image, Zkey* image, Zlong channel);
ZARVIK_API Zerror min_max_gray(Zkey regions, Zkey image, double percent, double* min, double* max, double* range);
ZARVIK_API Zerror complex_to_real(Zkey image_complex, Zkey* image_real, Zkey* image_imaginary);
ZARVIK_API Zerror vector_field_to_real(Zkey vector_field, Zkey* row, Zkey* col);

/* ---- Regions and contours ---- */
ZARVIK_API Zerror get_domain(Zkey image, Zkey* domain);
ZARVIK_API Zerror union1(Zkey regions, Zkey* region_union);
ZARVIK_API Zerror union2(Zkey region1, Zkey region2, Zkey* region_union);
ZARVIK_API Zerror dilation_rectangle1(Zkey region, Zkey* region_dilation, Zlong width, Zlong height);
/* is_inside: 1 when the point lies in at least one of the regions. */
ZARVIK_API Zerror test_region_point(Zkey regions, Zlong row, Zlong column, Zlong* is_inside);
ZARVIK_API Zerror crop_contours_xld(Zkey contours, Zkey* cropped_contours, double row1, double col1, double row2,
                                    double col2, const char* close_contours);
/* Polygons approximating contours; type "ramer" with the largest distance
 * alpha (pixels) of a contour point from its polygon. */
ZARVIK_API Zerror gen_polygons_xld(Zkey contours, Zkey* polygons, const char* type, double alpha);
/* Pairs of polygon segments that are parallel (see the operator's
 * description); merge must be "false". */
ZARVIK_API Zerror gen_parallels_xld(Zkey polygons, Zkey* parallels, double len, double dist, double alpha,
                                    const char* merge);

/* ---- Files of objects ---- */
ZARVIK_API Zerror write_image(Zkey image, const char* format, Zlong fill_color, const char* file_name);
ZARVIK_API Zerror write_region(Zkey region, const char* file_name);
ZARVIK_API Zerror write_object(Zkey object, const char* file_name);
ZARVIK_API Zerror write_contour_xld_dxf(Zkey contours, const char* file_name);
ZARVIK_API Zerror write_polygon_xld_dxf(Zkey polygons, const char* file_name);
ZARVIK_API Zerror serialize_object(Zkey object, Zphandle* serialized_item);
ZARVIK_API Zerror open_file(const char* file_name, const char* file_type, Zphandle* file);
ZARVIK_API Zerror fwrite_serialized_item(Zphandle file, Zphandle serialized_item);
/* These two end the handle's use and also drop the reference that
 * open_file or serialize_object handed out. */
ZARVIK_API Zerror close_file(Zphandle file);
ZARVIK_API Zerror clear_serialized_item(Zphandle serialized_item);

/* ---- Writers of control values and handles ----
 * Each takes the value and a one-string file name tuple and returns 2 or an
 * error number. Files of write_tuple and write_dict are serialized items
 * (see zserial.h): tag "ZTUP" or "ZDCT", version 1, body:
 *   tuple  uint64 n, then per element a uint8 type (0 undefined: nothing
 *          more, 1 integer: int64,
 *          2 real: double, 4 string: uint32 length and UTF-8 bytes,
 *          16 handle: uint8 kind 0 = null handle, 1 = a dictionary followed
 *          by its body)
 *   dict   uint64 n entries in key order of first setting; per entry the key
 *          (uint8 0: int64, 1: string), then uint8 0 and a tuple body, or
 *          uint8 1, uint64 size and an object item ("ZOBJ", zserial.h)
 * A handle of another kind inside the value: Z_ERR_HANDLE_KIND_UNSUPPORTED.
 * Without an extension write_tuple appends ".tup" and write_dict ".zdict". */
ZARVIK_API Zerror T_write_tuple(Zctuple tuple, Zctuple file_name);
ZARVIK_API Zerror T_write_dict(Zctuple dict_handle, Zctuple file_name, Zctuple gen_param_name,
                               Zctuple gen_param_value);
/* Handle kinds the library does not have: Z_ERR_HANDLE_KIND_UNSUPPORTED. */
ZARVIK_API Zerror T_write_matrix(Zctuple matrix_id, Zctuple file_format, Zctuple file_name);
ZARVIK_API Zerror T_write_object_model_3d(Zctuple object_model_3d, Zctuple file_type, Zctuple file_name,
                                          Zctuple gen_param_name, Zctuple gen_param_value);
ZARVIK_API Zerror T_write_message(Zctuple message_handle, Zctuple file_name, Zctuple gen_param_name,
                                  Zctuple gen_param_value);
ZARVIK_API Zerror T_write_bar_code_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_calib_data(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_camera_setup_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_class_box(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_class_gmm(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_class_knn(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_class_mlp(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_class_svm(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_class_train_data(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_component_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_data_code_2d_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_deformable_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_descriptor_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_funct_1d(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_measure(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_metrology_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_ncc_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_ocr(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_ocr_class_knn(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_ocr_class_mlp(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_ocr_class_svm(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_dl_classifier(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_ocv(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_cam_par(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_pose(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_sample_identifier(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_shape_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_shape_model_3d(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_surface_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_deformable_surface_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_template(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_training_components(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_variation_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_sheet_of_light_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_distance_transform_xld(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_texture_inspection_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_deep_counting_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_dl_model(Zctuple handle, Zctuple file_name);
ZARVIK_API Zerror T_write_deep_ocr(Zctuple handle, Zctuple file_name);

ZARVIK_END_C

#endif
