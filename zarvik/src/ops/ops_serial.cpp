// Serialized items: their handles, the item operators and the
// serialization of iconic objects.
#include "ops/file_handle.h"
#include "iconic/iconic_ops.h"
#include "ops/object_codec.h"
#include "ops/serialized_item.h"

#include <zarvik/zerror.h>
#include <zarvik/zserial.h>

#include <sys/stat.h>

#include <cstring>

namespace zarvik {

void WriteItemHeader(const ItemHeader& header, unsigned char* out) {
  std::memcpy(out, header.tag, 4);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<unsigned char>(header.version >> (8 * i));
  for (int i = 0; i < 8; ++i) out[8 + i] = static_cast<unsigned char>(header.body_size >> (8 * i));
}

bool ReadItemHeader(const unsigned char* bytes, ItemHeader* header) {
  std::memcpy(header->tag, bytes, 4);
  if (header->tag[0] != 'Z') return false;
  for (char c : header->tag)
    if (c < 0x21 || c > 0x7e) return false;
  header->version = 0;
  for (int i = 0; i < 4; ++i) header->version |= uint32_t(bytes[4 + i]) << (8 * i);
  header->body_size = 0;
  for (int i = 0; i < 8; ++i) header->body_size |= uint64_t(bytes[8 + i]) << (8 * i);
  return header->body_size <= kMaxItemBodySize;
}

namespace {

void DestroyItem(void* payload) { delete static_cast<SerializedItem*>(payload); }

}  // namespace

const Zhandle_type kSerializedItemHandleType = {"serialized_item", &DestroyItem};

namespace {

Zerror WrapItem(SerializedItem* item, Zphandle* handle) {
  Zerror err = ZHandleCreate(&kSerializedItemHandleType, item, handle);
  if (err != Z_MSG_TRUE) delete item;
  return err;
}

}  // namespace

Zerror CreateItemHandle(std::vector<unsigned char> bytes, Zphandle* handle) {
  ItemHeader header;
  if (bytes.size() < kItemHeaderSize || !ReadItemHeader(bytes.data(), &header) ||
      header.body_size != bytes.size() - kItemHeaderSize)
    return Z_ERR_WRONG_VALUE_BASE + 1;
  auto* item = new SerializedItem;
  item->owned = std::move(bytes);
  item->data = item->owned.data();
  item->size = item->owned.size();
  return WrapItem(item, handle);
}

Zerror GetSerializedItem(const OpCall& call, int i, SerializedItem** item) {
  Zphandle handle = nullptr;
  Zerror err = call.GetHandle(i, &handle);
  if (err != Z_MSG_TRUE) return err;
  if (!ZHandleIsValid(handle)) return Z_ERR_BAD_HANDLE;
  if (ZHandleType(handle) != &kSerializedItemHandleType) return Z_ERR_WRONG_HANDLE_TYPE;
  auto* it = static_cast<SerializedItem*>(ZHandlePayload(handle));
  if (!it || !it->data) return Z_ERR_BAD_HANDLE;
  *item = it;
  return Z_MSG_TRUE;
}

namespace {

Zerror SerializeObject(OpCall& call) {
  ObjectList objects;
  Zerror err = GetInObjects(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  Zphandle handle = nullptr;
  if ((err = CreateItemHandle(EncodeObjects(objects), &handle)) != Z_MSG_TRUE) return err;
  call.SetOutHandle(0, handle);
  return Z_MSG_TRUE;
}

Zerror DeserializeObject(OpCall& call) {
  SerializedItem* item = nullptr;
  Zerror err = GetSerializedItem(call, 0, &item);
  if (err != Z_MSG_TRUE) return err;
  ObjectList objects;
  if (!DecodeObjects(item->data, item->size, &objects)) return OpCall::WrongValue(0);
  SetOutObjects(call, 0, std::move(objects));
  return Z_MSG_TRUE;
}

// The item refers to (copy "false") or copies (copy "true") the caller's
// bytes; only the header's 16 + body-size bytes are ever read.
Zerror CreateSerializedItemPtr(OpCall& call) {
  Zlong address = 0, size = 0;
  std::string copy;
  Zerror err = call.GetInt(0, &address);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(1, &size)) != Z_MSG_TRUE) return err;
  if ((err = call.GetString(2, &copy)) != Z_MSG_TRUE) return err;
  if (copy != "true" && copy != "false") return OpCall::WrongValue(2);
  if (address == 0) return OpCall::WrongValue(0);
  if (size < static_cast<Zlong>(kItemHeaderSize)) return OpCall::WrongValue(1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(address));
  ItemHeader header;
  if (!ReadItemHeader(bytes, &header)) return OpCall::WrongValue(0);
  if (header.body_size > static_cast<uint64_t>(size) - kItemHeaderSize) return OpCall::WrongValue(1);
  auto* item = new SerializedItem;
  item->size = kItemHeaderSize + header.body_size;
  if (copy == "true") {
    item->owned.assign(bytes, bytes + item->size);
    item->data = item->owned.data();
  } else {
    item->data = bytes;
  }
  Zphandle handle = nullptr;
  if ((err = WrapItem(item, &handle)) != Z_MSG_TRUE) return err;
  call.SetOutHandle(0, handle);
  return Z_MSG_TRUE;
}

// Frees the bytes at once; later uses of the handle fail.
Zerror ClearSerializedItem(OpCall& call) {
  SerializedItem* item = nullptr;
  Zerror err = GetSerializedItem(call, 0, &item);
  if (err != Z_MSG_TRUE) return err;
  std::vector<unsigned char>().swap(item->owned);
  item->data = nullptr;
  item->size = 0;
  return Z_MSG_TRUE;
}

Zerror FwriteSerializedItem(OpCall& call) {
  FileStream* stream = nullptr;
  SerializedItem* item = nullptr;
  Zerror err = GetFileStream(call, 0, &stream);
  if (err != Z_MSG_TRUE) return err;
  if (!stream->writable) return Z_ERR_WRONG_HANDLE_TYPE;
  if ((err = GetSerializedItem(call, 1, &item)) != Z_MSG_TRUE) return err;
  if (std::fwrite(item->data, 1, item->size, stream->fp) != item->size) return Z_ERR_FILE_WRITE;
  return std::fflush(stream->fp) == 0 ? Z_MSG_TRUE : Z_ERR_FILE_WRITE;
}

// Reads one item at the file position. A header whose body would run past
// the end of the file is refused before anything is allocated.
Zerror FreadSerializedItem(OpCall& call) {
  FileStream* stream = nullptr;
  Zerror err = GetFileStream(call, 0, &stream);
  if (err != Z_MSG_TRUE) return err;
  if (!stream->readable) return Z_ERR_WRONG_HANDLE_TYPE;
  std::vector<unsigned char> bytes(kItemHeaderSize);
  if (std::fread(bytes.data(), 1, kItemHeaderSize, stream->fp) != kItemHeaderSize) return Z_ERR_FILE_READ;
  ItemHeader header;
  if (!ReadItemHeader(bytes.data(), &header)) return Z_ERR_FILE_READ;
  struct stat st;
  long position = std::ftell(stream->fp);
  if (::fstat(fileno(stream->fp), &st) == 0 && S_ISREG(st.st_mode) && position >= 0 &&
      header.body_size > static_cast<uint64_t>(st.st_size - position))
    return Z_ERR_FILE_READ;
  bytes.resize(kItemHeaderSize + header.body_size);
  if (std::fread(bytes.data() + kItemHeaderSize, 1, header.body_size, stream->fp) != header.body_size)
    return Z_ERR_FILE_READ;
  Zphandle handle = nullptr;
  if ((err = CreateItemHandle(std::move(bytes), &handle)) != Z_MSG_TRUE) return err;
  call.SetOutHandle(0, handle);
  return Z_MSG_TRUE;
}

constexpr ParamClass IO = ParamClass::InputObject;
constexpr ParamClass OO = ParamClass::OutputObject;
constexpr ParamClass IC = ParamClass::InputControl;
constexpr ParamClass OC = ParamClass::OutputControl;

const OperatorRegistrar reg_serialize_object({
    "serialize_object", "File", "Serialized Item", "Serialize an iconic object.", "foundation",
    {
        {IO, "Object", "object", "object", "", "", "Objects to serialize (images, regions, XLD).", false, ""},
        {OC, "SerializedItemHandle", "serialized_item", "handle", "", "", "Handle of the serialized item.", false,
         ""},
    },
    &SerializeObject});

const OperatorRegistrar reg_deserialize_object({
    "deserialize_object", "File", "Serialized Item", "Deserialize a serialized iconic object.", "foundation",
    {
        {OO, "Object", "object", "object", "", "", "Objects restored from the item.", false, ""},
        {IC, "SerializedItemHandle", "serialized_item", "handle", "", "", "Handle of a serialized iconic object.",
         false, ""},
    },
    &DeserializeObject});

const OperatorRegistrar reg_create_serialized_item_ptr({
    "create_serialized_item_ptr", "File", "Serialized Item",
    "Create a serialized item from the bytes at a memory address.", "foundation",
    {
        {IC, "Pointer", "pointer", "integer", "", "", "Address of the first byte of the item's header.", false, ""},
        {IC, "Size", "integer", "integer", "", "", "Number of bytes available at the address.", false, ""},
        {IC, "Copy", "string", "string", "true", "true,false",
         "\"true\" copies the bytes; \"false\" refers to them, so they must outlive the item.", false, ""},
        {OC, "SerializedItemHandle", "serialized_item", "handle", "", "", "Handle of the serialized item.", false,
         ""},
    },
    &CreateSerializedItemPtr});

const OperatorRegistrar reg_clear_serialized_item({
    "clear_serialized_item", "File", "Serialized Item", "Delete a serialized item and free its memory.",
    "foundation",
    {
        {IC, "SerializedItemHandle", "serialized_item", "handle", "", "", "Handle of the serialized item.", false,
         ""},
    },
    &ClearSerializedItem});

const OperatorRegistrar reg_fwrite_serialized_item({
    "fwrite_serialized_item", "File", "Serialized Item", "Write a serialized item to a file.", "foundation",
    {
        {IC, "FileHandle", "file", "handle", "", "", "Handle of a file opened for writing.", false, ""},
        {IC, "SerializedItemHandle", "serialized_item", "handle", "", "", "Handle of the serialized item.", false,
         ""},
    },
    &FwriteSerializedItem});

const OperatorRegistrar reg_fread_serialized_item({
    "fread_serialized_item", "File", "Serialized Item", "Read a serialized item from a file.", "foundation",
    {
        {IC, "FileHandle", "file", "handle", "", "", "Handle of a file opened for reading.", false, ""},
        {OC, "SerializedItemHandle", "serialized_item", "handle", "", "", "Handle of the serialized item read.",
         false, ""},
    },
    &FreadSerializedItem});

}  // namespace
}  // namespace zarvik

extern "C" Zerror ZGetSerializedSize(const void* header, int64_t* body_size) {
  zarvik::ItemHeader h;
  if (!header || !body_size || !zarvik::ReadItemHeader(static_cast<const unsigned char*>(header), &h))
    return Z_ERR_WRONG_VALUE_BASE + 1;
  *body_size = static_cast<int64_t>(h.body_size);
  return Z_MSG_TRUE;
}
