// Displaying iconic objects in a window with its graphics context.
#ifndef ZARVIK_WINDOW_DISPLAY_H
#define ZARVIK_WINDOW_DISPLAY_H

#include "iconic/object_store.h"
#include "window/window.h"

namespace zarvik {

enum class DisplayKind {
  Any,     // disp_obj: images, regions and XLD objects
  Image,   // disp_image: one-channel display of images
  Color,   // disp_color: three-channel images as colour
  Region,  // disp_region
  Xld,     // disp_xld
};

// Draws the objects into the window's back buffer; the i-th object takes
// colour i modulo the number of colours. Z_ERR_ICONIC_BASE + 1 when an
// object is not of the kind or cannot be shown. With the window's
// "graphics_stack" on, the display is remembered for Redraw.
Zerror DisplayObjects(Window& window, const ObjectList& objects, DisplayKind kind);

// Clears the window and replays its graphics stack (after a change of the
// part or of the size).
void Redraw(Window& window);

// The shape names set_shape accepts.
const std::vector<std::string>& ShapeNames();

}  // namespace zarvik

#endif
