// Where read_image looks for images named without a full path.
//
// The list is the system parameter "image_dir" when it was set; otherwise
// the directories of the environment variable ZARVIKIMAGES when it is set
// and not empty; otherwise the program's own resources/images directory and
// the OpenCV example data directory. Lists are separated by ':' or ';' (the
// form other tools write); empty parts are dropped.
#ifndef ZARVIK_OPS_IMAGE_DIRS_H
#define ZARVIK_OPS_IMAGE_DIRS_H

#include <zarvik/ztypes.h>

#include <string>
#include <vector>

namespace zarvik {

std::vector<std::string> ImageDirectories();

// The list without the system parameter, joined with ':' (the parameter's
// default value).
std::string DefaultImageDirectoriesText();

// Extensions tried in order after the name as given ("png", "tif", ...).
const std::vector<std::string>& ImageExtensions();

// Finds the file of `name`: an absolute name as given or with one of the
// extensions; a relative name first against the library's current
// directory, then in each image directory. Z_ERR_NOT_FOUND when none exists.
Zerror FindImageFile(const std::string& name, std::string* path);

}  // namespace zarvik

#endif
