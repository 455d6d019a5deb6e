// Operators on object tuples: counting, selecting, copying, releasing,
// comparing and classifying objects.
#include "iconic/iconic_ops.h"

#include <opencv2/core.hpp>

#include <cstring>

namespace zarvik {
namespace {

Zerror CountObj(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInObjects(call, 0, &objs); err != Z_MSG_TRUE) return err;
  call.SetOutInt(0, static_cast<Zlong>(objs.size()));
  return Z_MSG_TRUE;
}

Zerror SelectObj(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInObjects(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> index;
  if (Zerror err = call.GetInts(0, &index); err != Z_MSG_TRUE) return err;
  ObjectList out;
  out.reserve(index.size());
  for (Zlong i : index) {
    if (i < 1 || i > static_cast<Zlong>(objs.size())) return OpCall::WrongValue(0);
    out.push_back(objs[static_cast<size_t>(i - 1)]);
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

// Reads the input objects and the (1-based index, number) pair of control
// inputs 0 and 1 that select a range of them; number -1 means "to the end".
// Index n + 1 with nothing left selects an empty range.
Zerror GetObjectRange(OpCall& call, ObjectList* objs, Zlong* first, Zlong* num) {
  if (Zerror err = GetInObjects(call, 0, objs); err != Z_MSG_TRUE) return err;
  Zlong index;
  if (Zerror err = call.GetInt(0, &index); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetInt(1, num); err != Z_MSG_TRUE) return err;
  const auto n = static_cast<Zlong>(objs->size());
  if (*num == -1) *num = n - index + 1;
  if (index < 1 || index > n + 1) return OpCall::WrongValue(0);
  if (*num < 0 || index - 1 + *num > n) return OpCall::WrongValue(1);
  *first = index - 1;
  return Z_MSG_TRUE;
}

Zerror CopyObj(OpCall& call) {
  ObjectList objs;
  Zlong first, num;
  if (Zerror err = GetObjectRange(call, &objs, &first, &num); err != Z_MSG_TRUE) return err;
  SetOutObjects(call, 0, ObjectList(objs.begin() + first, objs.begin() + (first + num)));
  return Z_MSG_TRUE;
}

Zerror CopyImage(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  ObjectList out;
  out.reserve(objs.size());
  for (const ObjectPtr& o : objs) out.push_back(MakeObject(o->AsImage().DeepCopy()));
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror ClearObj(OpCall& call) {
  const Zkey key = call.InObj(0);
  if (key == Z_NO_OBJECT || key == Z_KEY_NOT_PRODUCED) return Z_MSG_TRUE;
  return StoreRelease(key) ? Z_MSG_TRUE : WrongIconic(0);
}

Zerror GenEmptyObj(OpCall& call) {
  call.SetOutObj(0, StoreCreateEmpty());
  return Z_MSG_TRUE;
}

Zerror ConcatObj(OpCall& call) {
  ObjectList a, b;
  if (Zerror err = GetInObjects(call, 0, &a); err != Z_MSG_TRUE) return err;
  if (Zerror err = GetInObjects(call, 1, &b); err != Z_MSG_TRUE) return err;
  a.insert(a.end(), b.begin(), b.end());
  SetOutObjects(call, 0, std::move(a));
  return Z_MSG_TRUE;
}

Zerror AccessChannel(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> channels;
  if (Zerror err = call.GetInts(0, &channels); err != Z_MSG_TRUE) return err;
  if (channels.size() == 1 && objs.size() != 1) channels.assign(objs.size(), channels[0]);
  if (channels.size() != objs.size()) return OpCall::WrongCount(0);
  ObjectList out;
  for (size_t i = 0; i < objs.size(); ++i) {
    const Image& image = objs[i]->AsImage();
    if (channels[i] < 1 || channels[i] > image.NumChannels()) return OpCall::WrongValue(0);
    out.push_back(MakeObject(image.SelectChannel(static_cast<int>(channels[i] - 1))));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror CountChannels(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInImages(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> counts;
  for (const ObjectPtr& o : objs) counts.push_back(o->AsImage().NumChannels());
  call.SetOutInts(0, counts);
  return Z_MSG_TRUE;
}

bool SamePixels(const cv::Mat& a, const cv::Mat& b) {
  if (a.data == b.data && a.step[0] == b.step[0]) return true;
  const size_t row_bytes = static_cast<size_t>(a.cols) * a.elemSize();
  for (int r = 0; r < a.rows; ++r)
    if (std::memcmp(a.ptr(r), b.ptr(r), row_bytes) != 0) return false;
  return true;
}

bool EqualObjects(const IconicObject& a, const IconicObject& b) {
  if (&a == &b) return true;
  if (a.Class() != b.Class()) return false;
  switch (a.Class()) {
    case ObjClass::Region:
      return a.AsRegion() == b.AsRegion();
    case ObjClass::Image: {
      const Image& x = a.AsImage();
      const Image& y = b.AsImage();
      if (x.type() != y.type() || x.width() != y.width() || x.height() != y.height() ||
          x.NumChannels() != y.NumChannels() || x.Domain() != y.Domain())
        return false;
      for (int c = 0; c < x.NumChannels(); ++c)
        if (!SamePixels(x.Channel(c), y.Channel(c))) return false;
      return true;
    }
    case ObjClass::XldCont:
      return a.AsContour().rows == b.AsContour().rows && a.AsContour().cols == b.AsContour().cols &&
             a.AsContour().point_attribs == b.AsContour().point_attribs;
    case ObjClass::XldPoly:
      return a.AsPolygon().rows == b.AsPolygon().rows && a.AsPolygon().cols == b.AsPolygon().cols;
    default: {
      const XldParallels& x = a.AsParallels();
      const XldParallels& y = b.AsParallels();
      return x.first.rows == y.first.rows && x.first.cols == y.first.cols && x.second.rows == y.second.rows &&
             x.second.cols == y.second.cols && x.quality == y.quality;
    }
  }
}

Zerror TestEqualObj(OpCall& call) {
  ObjectList a, b;
  if (Zerror err = GetInObjects(call, 0, &a); err != Z_MSG_TRUE) return err;
  if (Zerror err = GetInObjects(call, 1, &b); err != Z_MSG_TRUE) return err;
  bool equal = a.size() == b.size();
  for (size_t i = 0; equal && i < a.size(); ++i) equal = EqualObjects(*a[i], *b[i]);
  call.SetOutInt(0, equal ? 1 : 0);
  return Z_MSG_TRUE;
}

Zerror GetObjClass(OpCall& call) {
  ObjectList objs;
  if (Zerror err = GetInObjects(call, 0, &objs); err != Z_MSG_TRUE) return err;
  std::vector<std::string> names;
  for (const ObjectPtr& o : objs) names.emplace_back(o->ClassName());
  call.SetOutStrings(0, names);
  return Z_MSG_TRUE;
}

Zerror ObjToInteger(OpCall& call) {
  ObjectList objs;
  Zlong first, num;
  if (Zerror err = GetObjectRange(call, &objs, &first, &num); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> keys;
  for (Zlong i = first; i < first + num; ++i)
    keys.push_back(static_cast<Zlong>(reinterpret_cast<intptr_t>(objs[static_cast<size_t>(i)]->Surrogate())));
  call.SetOutInts(0, keys);
  return Z_MSG_TRUE;
}

const ParamSpec kObjects = InObj("Objects", "object", "Objects to work on.");

const OperatorRegistrar reg_count_obj({
    "count_obj", "Object", "Information", "Number of objects in a tuple.", "foundation",
    {kObjects, OutCtl("Number", "integer", "integer", "Number of objects.")},
    &CountObj});

const OperatorRegistrar reg_select_obj({
    "select_obj", "Object", "Manipulation", "Select objects from an object tuple.", "foundation",
    {InObj("Objects", "object", "Input objects."),
     OutObj("ObjectSelected", "object", "Selected objects, in the order of the indices."),
     InCtl("Index", "integer", "integer", "1", "1,2,3,4,5",
           "Indices of the objects to select, starting at 1.")},
    &SelectObj});

const OperatorRegistrar reg_copy_obj({
    "copy_obj", "Object", "Manipulation", "Copy an iconic object in the object store.", "foundation",
    {InObj("Objects", "object", "Objects to be copied."),
     OutObj("ObjectsSelected", "object", "Copied objects; pixel data is shared, not duplicated."),
     InCtl("Index", "integer", "integer", "1", "1,2,3,4,5", "Index of the first object to copy, starting at 1."),
     InCtl("NumObj", "integer", "integer", "1", "-1,1,2,3,4,5",
           "Number of objects to copy; -1 copies all objects from Index on.")},
    &CopyObj});

const OperatorRegistrar reg_copy_image({
    "copy_image", "Image", "Format", "Copy an image and allocate new memory for it.", "foundation",
    {InObj("Image", "image", "Input images."),
     OutObj("DupImage", "image", "Copies of the images with their own pixel data and the same domains.")},
    &CopyImage});

const OperatorRegistrar reg_clear_obj({
    "clear_obj", "Object", "Manipulation", "Delete an iconic object from the object store.", "foundation",
    {InObj("Objects", "object", "Objects to be deleted; the key is invalid afterwards.")},
    &ClearObj});

const OperatorRegistrar reg_gen_empty_obj({
    "gen_empty_obj", "Object", "Creation", "Create an empty object tuple.", "foundation",
    {OutObj("EmptyObject", "object", "Object tuple without objects.")},
    &GenEmptyObj});

const OperatorRegistrar reg_concat_obj({
    "concat_obj", "Object", "Manipulation", "Concatenate two iconic object tuples.", "foundation",
    {InObj("Objects1", "object", "First object tuple."), InObj("Objects2", "object", "Second object tuple."),
     OutObj("ObjectsConcat", "object", "The objects of Objects1 followed by those of Objects2.")},
    &ConcatObj});

const OperatorRegistrar reg_access_channel({
    "access_channel", "Image", "Channel", "Access a channel of a multi-channel image.", "foundation",
    {InObj("MultiChannelImage", "image", "Multi-channel images."),
     OutObj("Image", "image", "The selected channel of each image, with the image's domain."),
     InCtl("Channel", "channel", "integer", "1", "1,2,3", "Index of the channel, starting at 1.")},
    &AccessChannel});

const OperatorRegistrar reg_count_channels({
    "count_channels", "Image", "Channel", "Count the channels of images.", "foundation",
    {InObj("MultiChannelImage", "image", "Images to examine."),
     OutCtl("Channels", "integer", "integer", "Number of channels of each image.")},
    &CountChannels});

const OperatorRegistrar reg_test_equal_obj({
    "test_equal_obj", "Object", "Information", "Compare the content of two object tuples.", "foundation",
    {InObj("Objects1", "object", "First object tuple."), InObj("Objects2", "object", "Second object tuple."),
     OutCtl("IsEqual", "integer", "integer",
            "1 when both tuples hold the same number of objects and corresponding objects are equal in class and "
            "content (pixels, domains, runs or points); else 0.")},
    &TestEqualObj});

const OperatorRegistrar reg_get_obj_class({
    "get_obj_class", "Object", "Information", "Name of the class of iconic objects.", "foundation",
    {InObj("Object", "object", "Objects to examine."),
     OutCtl("Class", "string", "string",
            "Class of each object: \"image\", \"region\", \"xld_cont\", \"xld_poly\", \"xld_parallel\", "
            "\"xld_mod_parallel\" or \"xld_ext_parallel\".")},
    &GetObjClass});

const OperatorRegistrar reg_obj_to_integer({
    "obj_to_integer", "Object", "Information", "Convert objects into integer surrogates.", "foundation",
    {InObj("Objects", "object", "Objects whose surrogates are wanted."),
     InCtl("Index", "integer", "integer", "1", "1,2,3", "Index of the first object, starting at 1."),
     InCtl("Number", "integer", "integer", "-1", "-1,1,2,3",
           "Number of objects; -1 means all objects from Index on."),
     OutCtl("SurrogateTuple", "integer", "integer",
            "One surrogate per object: the address of a record describing the object alone; valid as long as "
            "the object exists.")},
    &ObjToInteger});

}  // namespace
}  // namespace zarvik
