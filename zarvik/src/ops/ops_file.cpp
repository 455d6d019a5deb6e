// File operators: open and close files, list directories, test for files,
// create directories. File names are UTF-8 and are resolved against the
// library's current directory.
#include "core/operator_registry.h"
#include "ops/file_handle.h"
#include "ops/ops_common.h"

#include <zarvik/zerror.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <utility>

namespace zarvik {

namespace {

void DestroyFileStream(void* payload) {
  auto* stream = static_cast<FileStream*>(payload);
  if (stream->fp) std::fclose(stream->fp);
  delete stream;
}

}  // namespace

const Zhandle_type kFileHandleType = {"file", &DestroyFileStream};

Zerror GetFileStream(const OpCall& call, int i, FileStream** stream) {
  Zphandle handle = nullptr;
  Zerror err = call.GetHandle(i, &handle);
  if (err != Z_MSG_TRUE) return err;
  if (!ZHandleIsValid(handle)) return Z_ERR_BAD_HANDLE;
  if (ZHandleType(handle) != &kFileHandleType) return Z_ERR_WRONG_HANDLE_TYPE;
  auto* s = static_cast<FileStream*>(ZHandlePayload(handle));
  if (!s || !s->fp) return Z_ERR_BAD_HANDLE;
  *stream = s;
  return Z_MSG_TRUE;
}

namespace {

struct OpenMode {
  const char* name;
  const char* fopen_mode;
  bool binary, readable, writable;
};

const OpenMode kOpenModes[] = {
    {"input", "r", false, true, false},          {"output", "w", false, false, true},
    {"append", "a", false, false, true},         {"input_binary", "rb", true, true, false},
    {"output_binary", "wb", true, false, true},  {"append_binary", "ab", true, false, true},
};

Zerror OpenFile(OpCall& call) {
  std::string name, type;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(1, &type)) != Z_MSG_TRUE) return err;
  const OpenMode* mode = nullptr;
  for (const OpenMode& m : kOpenModes)
    if (type == m.name) mode = &m;
  if (!mode) return OpCall::WrongValue(1);
  if (name.empty()) return OpCall::WrongValue(0);
  std::string path;
  if ((err = ResolveFileName(name, &path)) != Z_MSG_TRUE) return err;
  if (IsDirectory(path)) return Z_ERR_FILE_OPEN;
  if (mode->readable && !IsRegularFile(path)) return Z_ERR_NOT_FOUND;
  FILE* fp = std::fopen(path.c_str(), mode->fopen_mode);
  if (!fp) return errno == ENOENT && mode->readable ? Z_ERR_NOT_FOUND : Z_ERR_FILE_OPEN;
  auto* stream = new FileStream{fp, path, mode->binary, mode->readable, mode->writable};
  Zphandle handle = nullptr;
  if ((err = ZHandleCreate(&kFileHandleType, stream, &handle)) != Z_MSG_TRUE) {
    DestroyFileStream(stream);
    return err;
  }
  call.SetOutHandle(0, handle);
  return Z_MSG_TRUE;
}

// Closes the file at once; the handle stays until its last reference goes
// but every later use of it fails.
Zerror CloseFile(OpCall& call) {
  FileStream* stream = nullptr;
  Zerror err = GetFileStream(call, 0, &stream);
  if (err != Z_MSG_TRUE) return err;
  bool ok = std::fclose(stream->fp) == 0;
  stream->fp = nullptr;
  return ok || !stream->writable ? Z_MSG_TRUE : Z_ERR_FILE_WRITE;
}

struct ListOptions {
  bool files = false;
  bool directories = false;
  bool recursive = false;
  bool follow_links = false;
  long max_depth = -1;  // -1: no limit (with "recursive")
};

Zerror ParseListOptions(const std::vector<std::string>& options, ListOptions* out) {
  for (const std::string& option : options) {
    if (option == "files") {
      out->files = true;
    } else if (option == "directories") {
      out->directories = true;
    } else if (option == "recursive") {
      out->recursive = true;
    } else if (option == "follow_links") {
      out->follow_links = true;
    } else if (option.rfind("max_depth ", 0) == 0) {
      char* end = nullptr;
      long depth = std::strtol(option.c_str() + 10, &end, 10);
      if (end == option.c_str() + 10 || *end != '\0' || depth < 0) return OpCall::WrongValue(1);
      out->max_depth = depth;
    } else {
      return OpCall::WrongValue(1);
    }
  }
  if (!out->files && !out->directories) out->files = out->directories = true;
  return Z_MSG_TRUE;
}

using DirId = std::pair<dev_t, ino_t>;

// Lists `dir` (its name as shown in results, ending in '/'); `real` is the
// same directory resolved for access. Directories on the current descent
// are remembered so that followed links cannot loop.
void ListDirectory(const std::string& shown, const std::string& real, long depth, const ListOptions& options,
                   std::set<DirId>* ancestors, std::vector<std::string>* result) {
  DIR* dir = ::opendir(real.c_str());
  if (!dir) return;
  std::vector<std::string> subdirs;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = real + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      if (!options.follow_links || ::stat(path.c_str(), &st) != 0) continue;
    }
    if (S_ISDIR(st.st_mode)) {
      if (options.directories) result->push_back(shown + name + "/");
      bool deeper = options.recursive && (options.max_depth < 0 || depth < options.max_depth);
      if (deeper && !ancestors->count({st.st_dev, st.st_ino})) subdirs.push_back(name);
    } else if (options.files) {
      result->push_back(shown + name);
    }
  }
  ::closedir(dir);
  for (const std::string& name : subdirs) {
    std::string path = real + name;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) continue;
    DirId id{st.st_dev, st.st_ino};
    ancestors->insert(id);
    ListDirectory(shown + name + "/", path + "/", depth + 1, options, ancestors, result);
    ancestors->erase(id);
  }
}

Zerror ListFiles(OpCall& call) {
  std::string directory;
  std::vector<std::string> option_texts;
  Zerror err = call.GetString(0, &directory);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetStrings(1, &option_texts)) != Z_MSG_TRUE) return err;
  ListOptions options;
  if ((err = ParseListOptions(option_texts, &options)) != Z_MSG_TRUE) return err;
  if (directory.empty()) directory = ".";
  std::string real;
  if ((err = ResolveFileName(directory, &real)) != Z_MSG_TRUE) return err;
  struct stat st;
  if (::stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Z_ERR_NOT_FOUND;
  if (directory.back() != '/') directory += '/';
  if (real.back() != '/') real += '/';
  std::set<DirId> ancestors = {{st.st_dev, st.st_ino}};
  std::vector<std::string> result;
  ListDirectory(directory, real, 1, options, &ancestors, &result);
  std::sort(result.begin(), result.end());
  call.SetOutStrings(0, result);
  return Z_MSG_TRUE;
}

Zerror FileExists(OpCall& call) {
  std::string name, path;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  if (name.empty()) {
    call.SetOutInt(0, 0);
    return Z_MSG_TRUE;
  }
  if ((err = ResolveFileName(name, &path)) != Z_MSG_TRUE) return err;
  struct stat st;
  call.SetOutInt(0, ::stat(path.c_str(), &st) == 0 ? 1 : 0);
  return Z_MSG_TRUE;
}

Zerror MakeDir(OpCall& call) {
  std::string name, path;
  Zerror err = call.GetString(0, &name);
  if (err != Z_MSG_TRUE) return err;
  if (name.empty()) return OpCall::WrongValue(0);
  if ((err = ResolveFileName(name, &path)) != Z_MSG_TRUE) return err;
  if (::mkdir(path.c_str(), 0777) != 0) return errno == ENOENT ? Z_ERR_NOT_FOUND : Z_ERR_FILE_WRITE;
  return Z_MSG_TRUE;
}

constexpr ParamClass IC = ParamClass::InputControl;
constexpr ParamClass OC = ParamClass::OutputControl;

const OperatorRegistrar reg_open_file({
    "open_file", "File", "Text", "Open a file in text or binary format.", "foundation",
    {
        {IC, "FileName", "filename", "string", "standard", "", "Name of the file to open (UTF-8).", false, ""},
        {IC, "FileType", "string", "string", "output",
         "input,output,append,input_binary,output_binary,append_binary",
         "Reading, writing or appending; the _binary forms do not translate line ends.", false, ""},
        {OC, "FileHandle", "file", "handle", "", "", "Handle of the open file.", false, ""},
    },
    &OpenFile});

const OperatorRegistrar reg_close_file({
    "close_file", "File", "Text", "Close a file.", "foundation",
    {
        {IC, "FileHandle", "file", "handle", "", "", "Handle of the file; it cannot be used afterwards.", false, ""},
    },
    &CloseFile});

const OperatorRegistrar reg_list_files({
    "list_files", "File", "Misc", "List all files in a directory.", "foundation",
    {
        {IC, "Directory", "filename.dir", "string", ".", "", "Directory to list.", false, ""},
        {IC, "Options", "string", "string", "files",
         "files,directories,recursive,follow_links,max_depth 1,max_depth 2,max_depth 5",
         "What to list: \"files\", \"directories\" (both when neither is given), \"recursive\" "
         "to descend into subdirectories, \"follow_links\" to treat symbolic links as their targets "
         "(otherwise they are skipped), \"max_depth N\" to limit the descent.",
         false, ""},
        {OC, "Files", "filename", "string", "", "",
         "Paths found, the directory as given followed by the name; directories end with \"/\". "
         "Sorted in byte order.",
         false, ""},
    },
    &ListFiles});

const OperatorRegistrar reg_file_exists({
    "file_exists", "File", "Misc", "Check whether a file exists.", "foundation",
    {
        {IC, "FileName", "filename", "string", "", "", "Name of the file or directory.", false, ""},
        {OC, "FileExists", "integer", "integer", "", "", "1 when it exists, otherwise 0.", false, ""},
    },
    &FileExists});

const OperatorRegistrar reg_make_dir({
    "make_dir", "File", "Misc", "Create a directory.", "foundation",
    {
        {IC, "DirName", "filename.dir", "string", "", "",
         "Name of the new directory; its parent must exist and the directory itself must not.", false, ""},
    },
    &MakeDir});

}  // namespace
}  // namespace zarvik
